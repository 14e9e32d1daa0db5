/*
 * Keeps three registries (pane window makers by template, dialogs by command, and callbacks that
 * forget a workbook) and answers lookups from them. The registration methods fill them without a
 * lock, so filling must end before another thread reads. An unknown number gives a neutral answer:
 * null, 0, false or no action. A failure while a pane's window is built ends here as null, whereas
 * one from a command's dialog passes through to the caller.
 */
#include "widgets/panes/window_factory.h"

#include <exception>
#include <string>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/workbook/workbook.h"
#include "platform/debug_output.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"

namespace ui {

void CAnalysisWindowFactory::Add(int nDialogID, FMakeWindow makeWindow) { m_makers[nDialogID] = std::move(makeWindow); }

bool CAnalysisWindowFactory::Knows(int nDialogID) const { return m_makers.count(nDialogID) != 0; }

std::unique_ptr<IDlgForDockablePaneBase> CAnalysisWindowFactory::MakeWindow(int nDialogID,
                                                                            aeolyx_engine_lib::CWorkbook& workbook,
                                                                            QWidget* pParent) const {
  const auto it = m_makers.find(nDialogID);
  if (it == m_makers.end()) {
    return nullptr;
  }
  // Only exceptions derived from std::exception become null; anything else thrown still reaches
  // the caller.
  try {
    return it->second(workbook, pParent);
  } catch (const std::exception& e) {
    // A window that cannot be built gives no pane; the user sees nothing
    // open, as for a window the program does not have.
    platform::WriteDebugOutput("The window of template " + std::to_string(nDialogID) + " failed: " + e.what());
    return nullptr;
  }
}

void CAnalysisWindowFactory::AddCommandDialog(int nCommandID, ECommandAvailability availability,
                                              FRunDialog runDialog, int nTemplateID) {
  m_commandDialogs[nCommandID] = SCommandDialog{availability, std::move(runDialog), nTemplateID};
}

std::vector<int> CAnalysisWindowFactory::GetWindows() const {
  std::vector<int> templates;
  templates.reserve(m_makers.size());
  // The map iterates by rising key, which gives the promised order without a sort; an unordered
  // container would break it.
  for (const auto& [nDialogID, makeWindow] : m_makers) {
    templates.push_back(nDialogID);
  }
  return templates;
}

std::vector<int> CAnalysisWindowFactory::GetCommandDialogs() const {
  std::vector<int> commands;
  commands.reserve(m_commandDialogs.size());
  for (const auto& [nCommandID, dialog] : m_commandDialogs) {
    commands.push_back(nCommandID);
  }
  return commands;
}

// Scans the commands in rising order, so of two that share a template the lower wins: with 40 and
// 52 both registered for template 7, asking for 7 gives 40.
int CAnalysisWindowFactory::GetCommandOfTemplate(int nTemplateID) const {
  for (const auto& [nCommandID, dialog] : m_commandDialogs) {
    // 0 is what a dialog registered without a template carries, so asking for 0 must match none of
    // them.
    if (nTemplateID != 0 && dialog.m_nTemplateID == nTemplateID) {
      return nCommandID;
    }
  }
  return 0;
}

bool CAnalysisWindowFactory::IsCommandAvailable(int nCommandID, const aeolyx_engine_lib::CWorkbook& workbook) const {
  const auto it = m_commandDialogs.find(nCommandID);
  if (it == m_commandDialogs.end()) {
    return false;
  }
  // With two datasets of which one is active, the first three cases hold and
  // WITH_TWO_ACTIVE_DATASETS does not. An enumerator added without a case here leaves its commands
  // disabled through the final return.
  switch (it->second.m_eAvailability) {
    case ECommandAvailability::ALWAYS:
      return true;
    case ECommandAvailability::WITH_DATASET:
      return !workbook.m_apDatasets.empty();
    case ECommandAvailability::WITH_ACTIVE_DATASET:
      return !workbook.GetDatasetIDs(true).empty();
    case ECommandAvailability::WITH_TWO_ACTIVE_DATASETS:
      return workbook.GetDatasetIDs(true).size() >= 2;
    case ECommandAvailability::WITH_DATASET_IN_MASTER_MODE:
      return !workbook.m_apDatasets.empty() && aeolyx_engine_lib::GetUserPreferences().GetMaster();
  }
  return false;
}

// Availability is not checked here; a caller that depends on it asks IsCommandAvailable first.
void CAnalysisWindowFactory::RunCommandDialog(int nCommandID, const SCommandContext& context) const {
  const auto it = m_commandDialogs.find(nCommandID);
  if (it == m_commandDialogs.end()) {
    return;
  }
  it->second.m_runDialog(context);
}

void CAnalysisWindowFactory::AddWorkbookForgetter(FForgetWorkbook forget) {
  m_forgetters.push_back(std::move(forget));
}

void CAnalysisWindowFactory::ForgetWorkbook() const {
  // Runs in order of registration. A callback must not register another one, since growing the
  // vector would invalidate this loop, and one that throws keeps the later ones from running.
  for (const FForgetWorkbook& forget : m_forgetters) {
    forget();
  }
}

CAnalysisWindowFactory& GetProgramWindowFactory() {
  // Built at the first call, so registration functions may run in any order and still find it
  // constructed.
  static CAnalysisWindowFactory factory;
  return factory;
}

}  // namespace ui
