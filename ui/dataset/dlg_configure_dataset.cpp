/*
 * Runs a dialog that configures one dataset at a time, from the start of a visit to its keeping or
 * discarding. SetDataset resets the shared m_settings, the pages work on these through the dialog,
 * and ApplyConfigChange hands them to a workbook changer. OK, Cancel and a new choice in the list
 * all go through EndVisit, which needs the old dataset's settings and so must run before
 * SetDataset replaces them. UpdateUI derives the warning and the state of the OK button from the
 * settings, so it has to follow a change to them.
 */
#include "ui/dataset/dlg_configure_dataset.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/popup_status.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/dataset/page_config_basic_properties.h"
#include "ui/dataset/page_config_column_display.h"
#include "ui/dataset/page_config_columns.h"
#include "ui/dataset/page_config_displacement_height.h"
#include "ui/dataset/page_config_primary_columns.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDataset;

constexpr int kSheetPlaceholderID = 5760;
// The smallest size the user can give the dialog where the screen has
// room for it.
constexpr int kMinimumWidthTwips = 11500;
// A twip is 1/1440 inch, so at 96 pixels to the inch the pair comes to about 767 by 667 pixels.
// OnInitDialog takes the larger value for each side: pages that need 900 by 600 would give 900 by
// 667.
constexpr int kMinimumHeightTwips = 10000;
// The pop-up of an application updates at most this often.
constexpr std::uint64_t kPopUpIntervalMs = 50;

// What the user reads when an application failed: the exception's
// sentence, then its detail.
std::string DescribeFailure(const callbacks::general_exception& exception) {
  std::string text = GetExceptionSentence(exception);
  if (!exception.GetDetail().empty()) {
    text += "\nDetails: " + exception.GetDetail();
  }
  return text;
}

}  // namespace

// The order of the body matters: the controls exist before LayOutControls places them, the log is
// attached before the first line is written, and the settings name a dataset before the pages are
// made.
CDlgConfigureDataset::CDlgConfigureDataset(aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID,
                                           std::int32_t nTimeStampPosition, QWidget* pParent)
    : CDlgEmbeddedPropertySheet(kTemplateID, kSheetPlaceholderID, pParent),
      m_workbook(workbook),
      m_nTimeStampPosition(nTimeStampPosition),
      m_pcmbDatasets(new CComboBoxOfDatasets(this)),
      m_pImportingFile(new QLabel(this)),
      m_pWarningIcon(new QLabel(this)),
      m_pWarningText(new QLabel(this)),
      m_pHelp(MakeButton(this, IDHELP, "Help")),
      m_pOK(MakeButton(this, IDOK, "OK")),
      m_pCancel(MakeButton(this, IDCANCEL, "Cancel")) {
  setWindowTitle(QStringLiteral("Configure Dataset"));
  m_strPlacementSection = kPlacementSection;
  SetControlID(*m_pcmbDatasets, kDatasetComboID);
  SetControlID(*m_pImportingFile, kImportingFileID);
  SetControlID(*m_pWarningIcon, kWarningIconID);
  SetControlID(*m_pWarningText, kWarningTextID);
  m_pWarningText->setAlignment(Qt::AlignCenter);
  m_pWarningText->setWordWrap(true);
  // The template's size.
  resize(DialogUnitsToPixels(0, 0, 520, 380).size());
  m_pDatasetCaption = new QLabel(QStringLiteral("Dataset:"), this);
  m_pDebugExport = MakeButton(this, kDebugExportID, "DebugExport");
  connect(m_pDebugExport, &QPushButton::clicked, this, [this] { OnDebugExport(); });
  LayOutControls();
  m_pOK->setDefault(true);
  connect(m_pOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  // The activated signal comes only from the user's choice, not from code that fills or selects,
  // so refilling the list in OnDatasetChosen does not start a second change of dataset.
  connect(m_pcmbDatasets, QOverload<int>::of(&QComboBox::activated), this, [this] { OnDatasetChosen(); });

  if (aeolyx_engine_lib::GetUserPreferences().GetLoggingEnabled()) {
    m_pLog = SInvisibleLogger::Create();
    const std::string path = CDlgPopUpStatus::GetOperationLogPath(kLogName);
    // Without a path no file is opened, but the logger still becomes the callback receiver.
    if (!path.empty()) {
      m_pLog->OpenLogFile(utilities::WCharFromUTF8(path), true);
    }
    SetCallbackReceiver(m_pLog);
  }
  WriteToLogWithTimeStamp("Constructing Configure Dataset window");
  // No page exists yet, so this call only fills the settings. An unknown ID leaves them as
  // constructed, and OnInitDialog then turns to the dataset that the list selects.
  SetDataset(datasetID);
  // The pages ask it while they are made.
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // Only the value 1 makes a master; a missing entry reads as 0, and without a profile m_bMaster
    // stays false.
    m_bMaster = utilities::ReadProfileInt(*pApplication, "Settings", "Master", 0) == 1;
  }
  WriteToLogWithTimeStamp("Constructing tabs");
  // The order here is the order of the tabs. GetActiveConfigPage uses the sheet's active index on
  // this vector, and the profile keeps that index as the last tab, so both depend on it.
  m_apPages.push_back(new CPageConfigBasicProperties(m_nTimeStampPosition, *this));
  m_apPages.push_back(new CPageConfigColumns(*this));
  m_apPages.push_back(new CPageConfigPrimaryColumns(*this));
  m_apPages.push_back(new CPageConfigDisplacementHeight(*this));
  m_apPages.push_back(new CPageConfigColumnDisplay(*this));
  for (CPageConfig* pPage : m_apPages) {
    GetSheet().AddPage(pPage);
  }
  m_pDebugExport->setVisible(m_bMaster);
  // Its pages store each field as it is typed: a text a field refuses is
  // named under the field at once.
  ExplainNumberFieldsAsTyped(*this);
  WriteToLogWithTimeStamp("Finished construction");
}

CDlgConfigureDataset::~CDlgConfigureDataset() = default;

// The dataset is looked up by its ID at each call and not held, so callers have to expect null
// whenever the workbook has no dataset of that ID.
CDataset* CDlgConfigureDataset::GetDataset() const { return m_workbook.FindDataset(m_settings.m_idDataset); }

// The frame stays owned by the dataset; the pointer is for use at once, not for keeping across a
// change of the workbook.
CDataFrame* CDlgConfigureDataset::GetDataFrame() const {
  const CDataset* pDataset = GetDataset();
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

bool CDlgConfigureDataset::OnInitDialog() {
  const platform::CWaitCursor wait;
  WriteToLogWithTimeStamp("Initializing Config window");
  m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  // The sheet must not keep its own record of the last page: the dialog
  // keeps it under its own key.
  const bool bFocus = CDlgEmbeddedPropertySheet::OnInitDialog();
  GetSheet().m_strPageSection.clear();
  if (m_nTimeStampPosition != 0) {
    aeolyx_engine_lib::CTextFileReadSettings read;
    const CDataset* pDataset = GetDataset();
    // The file name is taken from the oldest end of the stack, the front revision, and only if
    // that revision yields text file settings; otherwise the label stays without text.
    if (pDataset != nullptr && !pDataset->m_revisionStack.m_aRevisions.empty() &&
        pDataset->m_revisionStack.m_aRevisions.front().GetTextFileReadSettings(read)) {
      m_pImportingFile->setText(
          QString::fromStdString("Importing file: " + file_functions::GetFileNameFromPath(read.m_sFilePath)));
    }
  }
  m_pcmbDatasets->FillFromWorkbookSelecting(m_workbook, m_settings.m_idDataset, false, false, false);
  const std::string selected = m_pcmbDatasets->GetSelectedDatasetID();
  // The list may settle on another dataset than the one asked for, as when the ID was empty or
  // unknown. The settings then follow the list, so that both name the same dataset.
  if (selected != m_settings.m_idDataset) {
    SetDataset(selected);
  }
  int nTab = 0;
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    nTab = utilities::ReadProfileInt(*pApplication, kTabSection, kTabEntry, 0);
  }
  // A stored index may no longer have a page, for instance 7 with five pages; the first tab is
  // shown then.
  GetSheet().SetActivePage(GetSheet().GetPage(nTab) != nullptr ? nTab : 0);
  UpdateUI();
  // The filled pages' least size where the screen has room for it.
  SetDesignMinimumSize(*this, GetLeastSizeUnscrolled(*this, *m_pScroller)
                                  .expandedTo(QSize(utilities::TwipsToPixelsX(kMinimumWidthTwips),
                                                    utilities::TwipsToPixelsY(kMinimumHeightTwips))));
  WriteToLogWithTimeStamp("Finished initializing");
  return bFocus;
}

void CDlgConfigureDataset::SetDataset(const std::string& datasetID) {
  // Cleared first, so that a dataset without a link, or an ID that is not found, does not inherit
  // the number of the dataset before it.
  m_nDatabaseInterfaceRevision = 0;
  if (const CDataset* pDataset = m_workbook.FindDataset(datasetID)) {
    // The modified state is handed over as it is before the visit's first edit; later it would
    // already include the visit's own changes.
    m_settings.Reset(pDataset, pDataset->IsModified());
    WriteToLogWithTimeStamp("Checking DB interface revision number");
    if (pDataset->m_pDatabaseLink != nullptr) {
      m_nDatabaseInterfaceRevision = pDataset->m_pDatabaseLink->m_iDatabaseInterfaceRevision;
    }
  }
  CPageConfig* pActive = GetActiveConfigPage();
  for (CPageConfig* pPage : m_apPages) {
    // Hidden pages only drop their record of what they showed, while the active page is refreshed
    // below, and only once the sheet is initialized.
    if (pPage != pActive) {
      pPage->ForgetShownDataset();
    }
  }
  if (pActive != nullptr && GetSheet().IsInitialized()) {
    pActive->ReactToDatasetSelection();
  }
  WriteToLogWithTimeStamp("Finished setting dataset");
}

bool CDlgConfigureDataset::IsConfigurationChanged() const {
  const CDataset* pDataset = GetDataset();
  if (pDataset == nullptr) {
    return false;
  }
  // A rename waits in the settings until the visit ends and leaves no revision before then, so it
  // needs its own test. Other edits are recognized by the session tag on the newest revision.
  if (m_settings.m_idNewDatasetID != m_settings.m_idDataset) {
    return true;
  }
  return pDataset->m_revisionStack.IsTopRevisionTagged(m_settings.m_sSessionTag);
}

void CDlgConfigureDataset::ApplyConfigChange(bool calculationFollows) {
  if (m_workbook.GetAllDatasets().empty()) {
    return;
  }
  // Background work of the pages is stopped before the changer starts to modify the workbook.
  for (CPageConfig* pPage : m_apPages) {
    pPage->StopBackgroundWork();
  }
  const std::shared_ptr<CDlgPopUpStatus> pStatus =
      CDlgPopUpStatus::Create(this, std::string(), false, kPopUpIntervalMs);
  std::shared_ptr<aeolyx_engine_lib::IModResults> results;
  {
    // The inner block ends the changer's life before the outcome is examined; the results and the
    // status object are declared outside it because they are still needed afterwards.
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook, pStatus);
    if (calculationFollows) {
      changer.LeaveUncalculatedFramesStopped();
    }
    results = changer.ModifyDataset(m_settings, changer.GetReceiver());
  }
  // Exceptions are shown only when there are no results; a change that gave results passes without
  // a message even if some were recorded.
  if (results || !pStatus->HasExceptions()) {
    return;
  }
  const std::vector<callbacks::general_exception> exceptions = pStatus->GetExceptions();
  // The first exception of code 3 goes before earlier ones of other codes. Codes 1, 3, 2 show the
  // second as a warning; codes 1, 2 show the first as information.
  const auto severe = std::find_if(exceptions.begin(), exceptions.end(),
                                   [](const callbacks::general_exception& e) { return e.GetCode() == 3; });
  const bool bSevere = severe != exceptions.end();
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox({this,
                              DescribeFailure(bSevere ? *severe : exceptions.front()),
                              {},
                              platform::EMessageBoxButtons::Ok,
                              bSevere ? platform::EMessageBoxIcon::Warning : platform::EMessageBoxIcon::Information});
  }
}

// Only the first column edit is examined, and only in single column mode; in other modes, or
// without a frame or an edit, nothing counts as invalid.
bool CDlgConfigureDataset::IsColumnRenameInvalid() const {
  const CDataFrame* pFrame = GetDataFrame();
  if (pFrame == nullptr || m_settings.m_eEditMode != aeolyx_engine_lib::CModSettingsConfigChange::SINGLE_COLUMN_EDIT ||
      m_settings.m_aColumnEdits.empty()) {
    return false;
  }
  const aeolyx_engine_lib::SColumnEdit& edit = m_settings.m_aColumnEdits.front();
  // A blank ID typed over a column's ID would read as its removal.
  if (edit.m_idNew.empty()) {
    // With an old ID "Temp" and a blank new one this is true, unless the edit carries a definition
    // or makes the column static.
    return !edit.m_idOld.empty() && !edit.m_pDefinition && !edit.m_bMakeStatic;
  }
  return m_settings.IsColumnRename() && !pFrame->CanRenameColumn(edit.m_idOld, edit.m_idNew);
}

void CDlgConfigureDataset::UpdateUI() {
  m_pImportingFile->setVisible(m_nTimeStampPosition != 0);
  // The warning is built anew at each call, so a corrected name clears it. An invalid dataset name
  // goes before an invalid column name, as the line has room for one message.
  m_warning = SWarningStatus();
  if (GetDataset() != nullptr && !m_workbook.IsValidNewDatasetID(m_settings.m_idDataset, m_settings.m_idNewDatasetID)) {
    m_warning = {kBlockingWarning, "Invalid dataset name. Press <Esc> to revert to original name."};
  } else if (IsColumnRenameInvalid()) {
    m_warning = {kBlockingWarning, "Invalid column name. Press <Esc> to revert to original name."};
  }
  m_pWarningText->setText(QString::fromStdString(m_warning.m_strText));
  const bool bShow = m_warning.m_iLevel != 0 && !m_warning.m_strText.empty();
  m_pWarningIcon->setVisible(bShow);
  m_pWarningText->setVisible(bShow);
  // Only level 3 disables the button. accept() relies on this state, so the name checks need not
  // be repeated there.
  m_pOK->setEnabled(m_warning.m_iLevel != kBlockingWarning);
}

void CDlgConfigureDataset::RevertDatasetName() {
  m_settings.m_idNewDatasetID = m_settings.m_idDataset;
  UpdateUI();
}

void CDlgConfigureDataset::CommitPageEdits() {
  // A page hidden since another dataset was chosen still holds the values
  // of the one it showed: they are no edits of this dataset.
  for (CPageConfig* pPage : m_apPages) {
    // The comparison uses the ID the visit began with, which a pending rename leaves unchanged.
    if (pPage->GetLastDatasetID() == m_settings.m_idDataset) {
      pPage->CommitEdits();
    }
  }
}

void CDlgConfigureDataset::EndVisit(std::int32_t nSessionStep) {
  // The test has to come before ClearSettings and the step after it: the first reads the settings
  // as the visit left them, and the second must be in place when ApplyConfigChange sends them.
  if (IsConfigurationChanged()) {
    m_settings.ClearSettings();
    m_settings.m_iSessionStep = nSessionStep;
    ApplyConfigChange();
  }
}

void CDlgConfigureDataset::accept() {
  // accept() can be reached without a click on the button, so a blocking warning is honored here
  // as well.
  if (!m_pOK->isEnabled()) {
    return;
  }
  const platform::CWaitCursor wait;
  // Values still held in the pages are committed first, since they may be the visit's only change
  // and EndVisit does nothing for an unchanged dataset. reject() leaves this out because it
  // discards the visit.
  CommitPageEdits();
  EndVisit(aeolyx_engine_lib::kSessionStepClose);
  CDlgEmbeddedPropertySheet::accept();
}

void CDlgConfigureDataset::reject() {
  const platform::CWaitCursor wait;
  EndVisit(aeolyx_engine_lib::kSessionStepCancel);
  CDlgEmbeddedPropertySheet::reject();
}

void CDlgConfigureDataset::keyPressEvent(QKeyEvent* pEvent) {
  if (pEvent->key() == Qt::Key_Escape) {
    // The active page has the first claim on Escape, which lets the key revert a name as the
    // warning promises. Only when the page does not use it does the key reach the base dialog.
    if (CPageConfig* pPage = GetActiveConfigPage(); pPage != nullptr && pPage->OnEscapeKey()) {
      pEvent->accept();
      return;
    }
  }
  CDlgEmbeddedPropertySheet::keyPressEvent(pEvent);
}

void CDlgConfigureDataset::OnDatasetChosen() {
  const std::string selected = m_pcmbDatasets->GetSelectedDatasetID();
  // The signal also comes when the current entry is chosen again; that must not end the visit.
  if (selected == m_settings.m_idDataset) {
    return;
  }
  const platform::CWaitCursor wait;
  CommitPageEdits();
  if (IsConfigurationChanged()) {
    std::string question;
    if (m_workbook.IsValidNewDatasetID(m_settings.m_idDataset, m_settings.m_idNewDatasetID)) {
      question = "Do you want to keep your changes to '" + m_settings.m_idDataset + "'?";
    } else {
      // The invalid name is dropped before the question, so it cannot be applied whatever the
      // answer. If it was the only change, EndVisit then finds nothing to apply.
      m_settings.m_idNewDatasetID = m_settings.m_idDataset;
      question =
          "The current dataset name is invalid and will be ignored. Do you want to keep the rest of your "
          "changes?";
    }
    platform::IUserPrompts* pPrompts = GetApplicationPrompts();
    // Without a prompt service nobody can answer, and the changes are discarded just as for No.
    const bool bKeep =
        pPrompts != nullptr &&
        pPrompts->ShowMessageBox(
            {this, question, {}, platform::EMessageBoxButtons::YesNo, platform::EMessageBoxIcon::Question}) ==
            platform::EPromptAnswer::Yes;
    EndVisit(bKeep ? aeolyx_engine_lib::kSessionStepClose : aeolyx_engine_lib::kSessionStepCancel);
    // A kept rename changed the list's IDs.
    m_pcmbDatasets->FillFromWorkbookSelecting(m_workbook, selected, false, false, false);
  }
  // This comes after EndVisit, because fresh settings would lose the old dataset's ID and the
  // session tag by which its edits are found.
  SetDataset(selected);
  UpdateUI();
  m_pcmbDatasets->setFocus();
}

void CDlgConfigureDataset::done(int nResult) {
  // QDialog closes through done() for OK and Cancel alike, so the tab is remembered in both cases,
  // and it is read before the base class closes the dialog.
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, kTabSection, kTabEntry, GetSheet().GetActiveIndex());
  }
  CDlgEmbeddedPropertySheet::done(nResult);
}

void CDlgConfigureDataset::LayOutControls() {
  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QHBoxLayout;
  pTop->addWidget(m_pDatasetCaption);
  pTop->addWidget(m_pcmbDatasets, 2);
  // The list and the label share spare width at 2 to 3; outside an import the label is hidden and
  // the list takes its part.
  pTop->addWidget(m_pImportingFile, 3);
  pLayout->addLayout(pTop);
  // Where the screen is smaller than the pages need, they scroll inside
  // the dialog.
  m_pScroller = &MakeBodyScroller(*this, GetSheet());
  pLayout->addWidget(m_pScroller, 1);
  // The sheet sits in the scroller, which has its own place in the layout, so the template's
  // placeholder is not shown.
  GetPlaceholder()->hide();
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(m_pHelp);
  pButtons->addWidget(m_pDebugExport);
  // The two stretches center the warning and still keep the button groups apart while it is
  // hidden.
  pButtons->addStretch(1);
  pButtons->addWidget(m_pWarningIcon);
  pButtons->addWidget(m_pWarningText, 4);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pOK);
  pButtons->addWidget(m_pCancel);
  pLayout->addLayout(pButtons);
}

// Gives null while no page is active or the vector is still empty, as during the constructor's
// call of SetDataset; callers have to check for it.
CPageConfig* CDlgConfigureDataset::GetActiveConfigPage() const {
  const int nActive = const_cast<CDlgConfigureDataset*>(this)->GetSheet().GetActiveIndex();
  return nActive >= 0 && static_cast<std::size_t>(nActive) < m_apPages.size()
             ? m_apPages[static_cast<std::size_t>(nActive)]
             : nullptr;
}

}  // namespace ui
