/*
 * Runs two modal dialogs and registers a command for each, so a registered command and a direct
 * call take the same path. The options path also brings the workbook up to date after an accepted
 * change to resampling; the other path touches no workbook.
 */
#include "ui/tools/tool_windows.h"

#include <QWidget>

#include "engine/editing/changers/workbook_changer.h"
#include "platform/wait_cursor.h"
#include "platform/window_messages.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/panes/window_factory.h"
#include "ui/tools/dlg_tool_standard_atmosphere.h"
#include "ui/tools/dlg_tools_options.h"

namespace ui {

int RunToolsOptionsDialog(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent) {
  CDlgToolsOptions dialog(pParent);
  dialog.m_strPlacementSection = CDlgToolsOptions::kPlacementSection;
  const int nResult = dialog.DoModal();
  // Cancel leaves the workbook alone, and so does OK without a resampling change.
  if (nResult == IDOK && dialog.IsResamplingChanged()) {
    {
      // The inner block ends the lives of the changer and the wait cursor before the refresh is
      // posted, so the workbook has reacted by then.
      const platform::CWaitCursor wait;
      aeolyx_engine_lib::CWorkbookChanger changer(workbook);
      changer.ReactToChangeInPreferences();
    }
    if (pParent != nullptr) {
      platform::PostWindowMessage(pParent->window(), platform::WMU_REFRESH);
    }
  }
  return nResult;
}

int RunStandardAtmosphereTool(QWidget* pParent) {
  CDlgToolStandardAtmosphere dialog(pParent);
  dialog.m_strPlacementSection = CDlgToolStandardAtmosphere::kPlacementSection;
  return dialog.DoModal();
}

void RegisterToolWindows(CAnalysisWindowFactory& windows) {
  windows.AddCommandDialog(command_ids::ID_TOOLS_STANDARD_ATMOSPHERE, ECommandAvailability::ALWAYS,
                           [](const SCommandContext& context) { RunStandardAtmosphereTool(context.m_pParent); });
  windows.AddCommandDialog(
      command_ids::ID_TOOLS_OPTIONS, ECommandAvailability::ALWAYS,
      [](const SCommandContext& context) { RunToolsOptionsDialog(context.m_workbook, context.m_pParent); });
}

}  // namespace ui
