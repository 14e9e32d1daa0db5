#include "app/main_frame_document_windows.h"

#include "app/aeolyte_doc.h"
#include "app/aeolyte_view.h"
#include "app/document_paths.h"
#include "app/main_frame.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/model/filters/filter_criteria.h"
#include "platform/user_prompts.h"
#include "platform/window_messages.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/dlg_alert_data_destination.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/popup_status.h"
#include "widgets/status/splash.h"
#include "ui/exchange/dlg_status_append.h"

using aeolyx_engine_lib::CWorkbookSettingsAddData;

namespace {

// The status pop-up of a save: its log's name, and its least time between
// two progress messages.
constexpr const char* kSaveLogName = "SaveWorkbook";
constexpr std::uint64_t kPopUpIncrementIntervalMs = 50;

platform::EPromptAnswer Ask(const platform::SMessageBoxRequest& request) {
  platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts();
  return pPrompts != nullptr ? pPrompts->ShowMessageBox(request) : platform::EPromptAnswer::Cancel;
}

}  // namespace

std::shared_ptr<CDlgSplash> CreateSplashStatus(QWidget* pParent) {
  auto pSplash = std::make_shared<CDlgSplash>();
  pSplash->setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  pSplash->CreateOverParent(pParent, !aeolyx_engine_lib::GetUserPreferences().IsStartupComplete());
  return pSplash;
}

void CMainFrameDocumentWindows::ShowFrameStatusText(const std::string& text) { m_frame.SetStatusText(text); }

void CMainFrameDocumentWindows::ShowMessageBox(const std::string& text, EMessageIcon icon) {
  Ask({&m_frame, text, {}, platform::EMessageBoxButtons::Ok,
       icon == EMessageIcon::Warning ? platform::EMessageBoxIcon::Warning : platform::EMessageBoxIcon::Information});
}

EMessageAnswer CMainFrameDocumentWindows::AskYesNoCancel(const std::string& text) {
  switch (Ask({&m_frame, text, {}, platform::EMessageBoxButtons::YesNoCancel, platform::EMessageBoxIcon::Warning})) {
    case platform::EPromptAnswer::Yes: return EMessageAnswer::Yes;
    case platform::EPromptAnswer::No: return EMessageAnswer::No;
    default: return EMessageAnswer::Cancel;
  }
}

void CMainFrameDocumentWindows::OnTitleChanged(const std::string& /*title*/) { m_frame.UpdateCommandUI(); }

void CMainFrameDocumentWindows::PostDatasetListChanged() {
  platform::PostWindowMessage(&m_frame, platform::WMU_DATASET_LIST_CHANGED);
}

std::shared_ptr<callbacks::ICallbackReceiver> CMainFrameDocumentWindows::CreateStatusWindow(bool forAppend) {
  if (!forAppend) {
    return CreateSplashStatus(&m_frame);
  }
  // The window of an earlier append goes when the next one starts.
  m_pLastAppendStatus = ui::CDlgStatusAppend::Create(&m_frame);
  return m_pLastAppendStatus;
}

std::shared_ptr<callbacks::ICallbackReceiver> CMainFrameDocumentWindows::CreateSaveStatusPopUp() {
  return CDlgPopUpStatus::Create(&m_frame, kSaveLogName, false, kPopUpIncrementIntervalMs);
}

std::optional<std::string> CMainFrameDocumentWindows::PromptForSavePath(const std::string& proposedPath,
                                                                        bool saveCopy) {
  platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return std::nullopt;
  }
  return pPrompts->ChooseFileToSave(
      {&m_frame, saveCopy ? "Save Copy As" : "Save As", GetSaveFileFilter(), GetWorkbookExtension(), proposedPath});
}

SDataDestination CMainFrameDocumentWindows::AskDataDestination(const aeolyx_engine_lib::CWorkbook& workbook,
                                                               EAddFilesRequest request,
                                                               const std::vector<std::string>& files) {
  ui::CDlgAlertDataDestination dialog(&workbook, static_cast<int>(request), &files, &m_frame);
  if (dialog.DoModal() != ui::IDOK) {
    return {};
  }
  switch (dialog.m_iDestination) {
    case ui::CDlgAlertDataDestination::NEW_DATASET_PER_FILE:
      return {true, CWorkbookSettingsAddData::MODE_ADD, {}};
    case ui::CDlgAlertDataDestination::SINGLE_NEW_DATASET:
      return {true, CWorkbookSettingsAddData::MODE_APPEND, {}};
    default:
      // The dialog lets the existing dataset be chosen without a dataset;
      // that cancels the import.
      if (dialog.m_strSelectedDatasetID.empty()) {
        return {};
      }
      return {true, CWorkbookSettingsAddData::MODE_APPEND, dialog.m_strSelectedDatasetID};
  }
}

void CMainFrameDocumentWindows::OnWorkbookReset() {
  // What the dialogs kept of the workbook that went is not the next one's.
  m_frame.GetWindowFactory().ForgetWorkbook();
  // The explorer and every pane show the emptied workbook at once.
  if (CAeolyteView* pView = m_frame.GetView()) {
    pView->OnDatasetListChanged();
  }
  // Each pane gets a new window of its kind, computed at once as a pane
  // just opened: the choices the window made in the workbook that went
  // (dataset, columns, options) go with it, even for a dataset of the same
  // ID in the next one.
  for (ui::CAeolytePane* pPane : m_frame.GetDockedPanes()) {
    if (pPane->GetDialog() == nullptr) {
      continue;
    }
    pPane->ReplaceWindow(
        m_frame.GetWindowFactory().MakeWindow(pPane->GetDialogID(), m_frame.GetDocument().GetWorkbook(), &m_frame));
    if (pPane->GetDialog() != nullptr) {
      platform::SendWindowMessage(pPane->GetDialog(), platform::WMU_REFRESH);
    }
  }
}

void CMainFrameDocumentWindows::OnFlagsKeptUnderNewIDs(
    const std::vector<std::pair<std::string, std::string>>& keptIDs) {
  for (ui::CAeolytePane* pPane : m_frame.GetDockedPanes()) {
    const auto* pFiltered = dynamic_cast<const ui::CDlgWorkbookFiltered*>(pPane->GetDialog());
    aeolyx_engine_lib::CFilterCriteria* pCriteria = pFiltered != nullptr ? pFiltered->GetFilterCriteria() : nullptr;
    if (pCriteria == nullptr) {
      continue;
    }
    for (const auto& [flagID, keptID] : keptIDs) {
      pCriteria->m_flagCriterion.AddFlagAlongside(flagID, keptID);
    }
  }
}

std::shared_ptr<callbacks::ICallbackReceiver> CMainFrameDocumentWindows::GetFrameStatusUpdater() {
  return m_frame.GetStatusUpdater();
}
