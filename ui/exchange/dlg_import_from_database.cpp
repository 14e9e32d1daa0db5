/*
 * Lets the user choose datasets in a database, from a native list or a web page, and adds them to
 * the open workbook. Selecting a connection in list mode connects, then starts a detached worker
 * that reads the dataset list; a timer polls for its end and fills the list on the dialog's own
 * thread. Ticks, filter and date pickers feed one selected range, from which the coverage strip,
 * the message line and the enabled controls are derived, so the strip has to be refreshed before
 * the controls. An import connects anew, builds a request and runs on the dialog's thread. Status
 * text gathers in one log, and the callback receiver is attached for the length of an operation,
 * since a live receiver counts as a running one.
 */
#include "ui/exchange/dlg_import_from_database.h"

#include <optional>

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_dataset_list.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/workbook/workbook.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "platform/window_message_event.h"
#include "plotting/date_range_viewer_segment_chain.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_db_connections.h"
#include "widgets/control_ids.h"
#include "widgets/controls/web_browser.h"
#include "widgets/lists/list_ctrl_datasets_import.h"
#include "widgets/registered_messages.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/exchange/connect_run.h"
#include "ui/exchange/database_dialog_controls.h"
#include "ui/exchange/database_import_warnings.h"
#include "ui/exchange/saved_connection_buttons.h"
#include "ui/exchange/saved_db_connections.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CWorkbookSettingsAddData;
using aeolyx_engine_lib::SDatasetParameters;

// A twip is 1/1440 inch, so 11000 by 6000 comes to about 733 by 400 pixels on a 96 dpi screen.
constexpr int kImportMinimumWidthTwips = 11000;
constexpr int kImportMinimumHeightTwips = 6000;
constexpr const char* kFailedToConnect = "Aeolyte failed to connect to the database.";
constexpr const char* kConnectCancelled = "The connection to the database was cancelled.";
// The engine's key of an item that a cancel left out.
constexpr const char* kImportCancelledKey = "ERROR_IMPORT_CANCELLED";
// The web-page mode was chosen, but the browser cannot show the page.
constexpr const char* kWebPageUnavailableKey = "ERROR_WEB_BROWSER_UNAVAILABLE";

// Year-month-day and hours:minutes:seconds with the zone's ISO suffix.
std::string WarningDateTime(const aeolyx_engine_lib::SDateTime& value) {
  return date_time_functions::FormatDateTime(value, 1, 5, ' ', true, false);
}

// The flag tells whether a range was stored at all; a stored range may still carry an invalid
// start, so both are asked.
bool HasStart(const CDateRange& range, bool bSet) { return bSet && range.GetStart().IsValid(); }

// Instants of different zones compare by the moment they stand for.
bool Before(const aeolyx_engine_lib::SDateTime& value, const aeolyx_engine_lib::SDateTime& other) {
  return date_time_functions::IsBefore(value, other);
}

// A start before the end: an empty intersection has no start at all.
bool HasTimeSteps(const CDateRange& range) {
  // The comparison is strict: a range from 10:00 to 10:00 has no time steps. BuildRequestFromList
  // makes just such a range for a dataset that the chosen dates miss.
  return range.GetStart().IsValid() && Before(range.GetStart(), range.GetEnd());
}

// A pause for the log to be read, the dialog painted and answering
// meanwhile; a cancel ends it.
void WaitAnswering(const callbacks::CCallbackTransmitter& transmitter, std::chrono::milliseconds span) {
  // The steady clock does not jump when the system time is changed, so the pause keeps its length.
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end && !transmitter.IsCancelled()) {
    // Pumping here lets a click on Cancel be handled inside the loop, where the next check of
    // IsCancelled sees it.
    utilities::PumpMessages();
    // The short sleep keeps the loop from using a whole core; the pause can run over by about one
    // such sleep.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Reads of the list running, the ones their dialog left included.
std::atomic<int>& RunningListReads() {
  // Atomic because the dialog's thread counts up and the detached workers count down. It belongs
  // to the process and not to a dialog, so it still counts a read whose dialog is gone.
  static std::atomic<int> running{0};
  return running;
}

// How often the dialog looks whether the read of the list ended.
constexpr int kListReadPollMs = 20;

}  // namespace

// The read of the list on a worker, on a connect of its own: a read the
// dialog leaves goes on alone with it and reaches nothing of the dialog.
struct CDlgImportFromDatabase::SListRead {
  // Shared with the read, so the connection stays alive as long as the dialog or the worker still
  // holds this object.
  std::shared_ptr<SConnectRun> m_pRun;
  // Written by the worker before m_bDone is set; read only once it is.
  std::vector<SDatasetParameters> m_datasets;
  // What the worker threw, kept so that OnRetrievalFinished can throw it again on the dialog's
  // thread.
  std::exception_ptr m_error;
  // Setting this atomic publishes the two plain fields above: a thread that reads true also sees
  // the finished list and error, without a lock.
  std::atomic<bool> m_bDone{false};
};

// Counts over all dialogs of the process, including reads that were given up but have not returned
// from the server yet.
int CDlgImportFromDatabase::GetRunningListReads() { return RunningListReads().load(); }

// Builds and wires the controls; the database is first contacted from OnInitDialog. The workbook's
// dataset count is taken here, so that a later, larger count shows that something was imported
// while the dialog was open.
CDlgImportFromDatabase::CDlgImportFromDatabase(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_workbook(workbook),
      m_strFolder(GetSavedConnectionsFolder()),
      m_bVerbose(aeolyx_engine_lib::GetUserPreferences().GetVerboseDBUpdates()),
      m_bWebMode(aeolyx_engine_lib::GetUserPreferences().GetUseWebpageForDBDatasetPage()),
      m_strWebPage(aeolyx_engine_lib::GetUserPreferences().GetWebpageForDatasetPage()),
      m_nInitialDatasetCount(workbook.GetAllDatasets().size()),
      m_pListReadPoll(new QTimer(this)),
      m_pConnections(MakeControlWithID<CComboBoxOfDBconnections>(this, kConnectionsID)),
      m_pButtons(new CSavedConnectionButtons(*this, *m_pConnections, m_strFolder, [this] { OnConnectionChanged(); })),
      m_pTest(MakeButton(this, kTestID, "Test")),
      m_pDescription(MakeReadOnlyText(this, kDescriptionID)),
      m_pFilter(MakeControlWithID<QLineEdit>(this, kFilterID)),
      m_pMatchCase(MakeControlWithID<QCheckBox>(this, kMatchCaseID)),
      m_pListLabel(MakeLabelWithID(this, 4956, "Datasets")),
      m_pList(MakeControlWithID<CListCtrlDatasetsImport>(this, kListID)),
      m_pRestrict(MakeControlWithID<QCheckBox>(this, kRestrictID)),
      m_pStartDate(MakeControlWithID<CAeolyxDateCtrl>(this, kStartDateID)),
      m_pStartTime(MakeControlWithID<CAeolyxTimeCtrl>(this, kStartTimeID)),
      m_pTo(MakeLabelWithID(this, 6852, "to")),
      m_pEndDate(MakeControlWithID<CAeolyxDateCtrl>(this, kEndDateID)),
      m_pEndTime(MakeControlWithID<CAeolyxTimeCtrl>(this, kEndTimeID)),
      m_pStrip(new plotting::CDateRangeViewerSegmentChain(this)),
      m_pLog(MakeReadOnlyText(this, kLogID)),
      m_pProgress(new QProgressBar(this)),
      m_pIcon(MakeLabelWithID(this, kIconID, "")),
      m_pMessage(MakeLabelWithID(this, kMessageID, "")),
      m_pImport(MakeButton(this, IDOK, "Import")),
      m_pCancel(MakeButton(this, IDCANCEL, "Cancel")) {
  setWindowTitle(QStringLiteral("Import From Database"));
  m_strPlacementSection = "WindowPlacement-ImportFromDatabase";
  PrepareConnectionsFolder(m_strFolder);
  SetControlID(*m_pStrip, kStripID);
  m_pMatchCase->setText(QStringLiteral("Match case"));
  m_pRestrict->setText(QStringLiteral("Import only time steps from"));
  m_pStartTime->setDisplayFormat(QStringLiteral("HH:mm"));
  m_pEndTime->setDisplayFormat(QStringLiteral("HH:mm"));
  m_pStrip->setMinimumHeight(60);

  auto* pLayout = new QVBoxLayout(this);
  QGridLayout* pTop = MakeConnectionGrid(
      this, m_pConnections, {m_pButtons->GetEdit(), m_pButtons->GetAdd(), m_pButtons->GetRemove(), m_pTest},
      m_pDescription);
  pTop->addWidget(MakeLabelWithID(this, 4958, "Filter datasets by name"), 2, 0);
  pTop->addWidget(m_pFilter, 2, 1, 1, 4);
  pTop->addWidget(m_pMatchCase, 2, 5);
  pLayout->addLayout(pTop);
  m_pEnlarge = MakeButton(this, kEnlargeID, "Enlarge");
  m_pEnlarge->hide();
  // The page's submit script, for those who set the page up; never shown.
  m_pSubmitScript = MakeButton(this, kSubmitScriptID, "Test");
  m_pSubmitScript->hide();
  if (m_bWebMode) {
    // Where the browser cannot be loaded or started, the list stands in
    // for the page, and the dialog says so once it shows.
    m_pBrowser = MakeWebBrowser(this, m_strWebFailure);
    // From here on the flag means that a page is really there, not merely that the preferences ask
    // for one. Other methods use m_pBrowser without a null check on the strength of it.
    m_bWebMode = m_pBrowser != nullptr;
  }
  if (m_bWebMode) {
    SetControlID(*m_pBrowser, kBrowserID);
    m_pBrowser->SetFailureHandler([this](const std::string& reason) { OnBrowserFailed(reason); });
    // Kept as a member so that OnBrowserFailed can take the row's stretch away when the list
    // replaces the page.
    m_pWebRow = new QHBoxLayout;
    m_pWebRow->addWidget(m_pBrowser, 1);
    m_pWebRow->addWidget(m_pEnlarge, 0, Qt::AlignTop);
    pLayout->addLayout(m_pWebRow, 1);
  }
  pLayout->addWidget(m_pListLabel);
  pLayout->addWidget(m_pList, 1);
  auto* pDates = new QHBoxLayout;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pRestrict, m_pStartDate, m_pStartTime, m_pTo,
                                                           m_pEndDate, m_pEndTime}) {
    pDates->addWidget(pControl);
  }
  pDates->addStretch(1);
  pLayout->addLayout(pDates);
  pLayout->addWidget(m_pStrip, 1);
  pLayout->addWidget(m_pLog, 1);
  // Per mille, so that a long import moves the bar visibly.
  m_pProgress->setRange(0, 1000);
  m_pProgress->hide();
  pLayout->addWidget(m_pProgress);
  AddMessageAndButtons(*pLayout, this, m_pIcon, m_pMessage, m_pCancel, m_pImport);
  setMinimumSize(utilities::TwipsToPixelsX(kImportMinimumWidthTwips), utilities::TwipsToPixelsY(kImportMinimumHeightTwips));

  m_pListReadPoll->setInterval(kListReadPollMs);
  // The timer fires on the dialog's thread, so the finished list reaches the widgets without any
  // locking.
  connect(m_pListReadPoll, &QTimer::timeout, this, [this] { OnListReadPoll(); });
  connect(m_pImport, &QPushButton::clicked, this, [this] { OnImport(); });
  connect(m_pEnlarge, &QPushButton::clicked, this, [this] { OnEnlarge(); });
  connect(m_pSubmitScript, &QPushButton::clicked, this, [this] { OnSubmitScript(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(m_pTest, &QPushButton::clicked, this, [this] { OnTestConnection(); });
  // Qt emits activated for a choice the user makes and not for one set by code, which is why
  // OnInitDialog calls OnConnectionChanged itself. Choosing the same entry again also emits it and
  // so reads the list anew.
  connect(m_pConnections, qOverload<int>(&QComboBox::activated), this, [this] { OnConnectionChanged(); });
  // The two calls belong together: ticks set during a refill are ignored by the check handler
  // below, so the range, strip and controls have to be brought up to date afterwards.
  connect(m_pFilter, &QLineEdit::textChanged, this, [this] {
    RefillList();
    FillDateRangeControls();
  });
  connect(m_pMatchCase, &QCheckBox::clicked, this, [this] {
    RefillList();
    FillDateRangeControls();
  });
  // Uses clicked and not toggled, because LoadPickers sets this box by code and must not set off
  // the handler again.
  connect(m_pRestrict, &QCheckBox::clicked, this, [this] {
    // Goes first, since it copies the box into m_bRestrictDates, which RefreshCoverage and
    // UpdateControls then read.
    SavePickers();
    RefreshCoverage();
    LoadPickers();
    UpdateControls();
    if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
        pApplication != nullptr && m_pConnections->HasSelectedConnection()) {
      WriteMostRecentConnection(*pApplication, kImportDialogSection, m_connection.m_sName);
    }
  });
  for (QDateTimeEdit* pPicker : std::initializer_list<QDateTimeEdit*>{m_pStartDate, m_pStartTime, m_pEndDate,
                                                                       m_pEndTime}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
      // Setting a picker by code emits dateTimeChanged as well; without this check LoadPickers
      // would call back into SavePickers halfway through its work.
      if (m_bLoadingPickers) {
        return;
      }
      SavePickers();
      RefreshCoverage();
      // Writes the saved range back, so that the date and the time control of each end hold the
      // same moment again.
      LoadPickers();
      UpdateControls();
    });
  }
  m_pList->SetCheckChangedHandler([this](int, bool) {
    // A refill sets many ticks in a row. They are skipped here, and whoever refills calls
    // FillDateRangeControls once at the end.
    if (!m_pList->IsFilling()) {
      OnRowTicked();
    }
  });
}

CDlgImportFromDatabase::~CDlgImportFromDatabase() {
  // Closing never waits for a server: a read still running ends alone.
  StopRetrieval();
  // StopRetrieval returns early when no list is being read, so the receiver is cleared here in
  // either case.
  SetCallbackReceiver({});
}

bool CDlgImportFromDatabase::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  m_ToolTip.AddTool(m_pFilter,
                    "Aeolyte will list only those datasets whose names match this search string. You can use "
                    "regular expressions (regex).");
  m_pStrip->SetAnalysisStyle();
  // The combo box needs its entries before the connection used last can be selected by name.
  m_pConnections->FillFromFolder(m_strFolder);
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_pConnections->SelectConnectionByName(ReadMostRecentConnection(*pApplication, kImportDialogSection));
  }
  m_pList->InitList();
  if (m_bWebMode) {
    StartWebMode();
  } else {
    // Does the first connect and starts the first read of the list. The note about the missing
    // page comes after it, when the dialog already stands in list mode.
    OnConnectionChanged();
    if (!m_strWebFailure.empty()) {
      SayWebPageUnavailable();
    }
  }
  return bFocus;
}

void CDlgImportFromDatabase::SayWebPageUnavailable() {
  // There may be no prompts object, in which case nothing is shown and the dialog simply goes on
  // in list mode.
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox(
        {this, aeolyx_engine_lib::GetUserPreferences().TranslateMessage(kWebPageUnavailableKey) + "\n\n" + m_strWebFailure,
         {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

// Turns a dialog in web mode into one in list mode for good. The first check makes a second
// failure report do nothing.
void CDlgImportFromDatabase::OnBrowserFailed(const std::string& reason) {
  if (!m_bWebMode) {
    return;
  }
  // An import in hand finishes first; the page is not needed for it.
  if (m_bBusy) {
    // Looks again every 100 ms until the import is over. The reason is copied into the lambda, and
    // with the dialog as context object the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(100, this, [this, reason] { OnBrowserFailed(reason); });
    return;
  }
  m_bWebMode = false;
  m_bLogEnlarged = false;
  m_strWebFailure = reason;
  // The control stays (this runs inside its own signal), out of sight.
  m_pBrowser->hide();
  m_pEnlarge->hide();
  if (auto* pLayout = qobject_cast<QBoxLayout*>(layout())) {
    // Without its stretch the row of the hidden page claims no share of the height, which then
    // goes to the list, strip and log.
    pLayout->setStretchFactor(m_pWebRow, 0);
  }
  for (QWidget* pControl : WebModeHiddenControls()) {
    pControl->show();
  }
  // Undoes the fixed height from LayOutWebMode. A fixed height sets both the minimum and the
  // maximum, so both have to be reset.
  m_pLog->setMinimumHeight(0);
  m_pLog->setMaximumHeight(QWIDGETSIZE_MAX);
  // With m_bWebMode now false, RestartRetrieval passes its check for web mode and reads the list
  // that was never needed before.
  OnConnectionChanged();
  SayWebPageUnavailable();
}

// StartWebMode hides these and OnBrowserFailed shows them again; one shared set keeps the two in
// step.
std::vector<QWidget*> CDlgImportFromDatabase::WebModeHiddenControls() const {
  return {m_pListLabel, m_pList, FindControl(*this, 4958), m_pFilter, m_pRestrict, m_pStartDate,
          m_pStartTime, m_pTo, m_pEndDate, m_pEndTime, m_pStrip};
}

void CDlgImportFromDatabase::StartWebMode() {
  for (QWidget* pControl : WebModeHiddenControls()) {
    pControl->hide();
  }
  AttachCallback("Aeolyx_DatabaseImportWebDlg.log");
  UpdateControls();
  WriteToLog("In CDlgImportFromDatabase::OnInitDialog, navigating to webpage: `" + m_strWebPage + "`");
  // Only the address of the preferences; an empty one leaves the page blank.
  m_pBrowser->Navigate(m_strWebPage);
  WriteToLog("Finished CDlgImportFromDatabase::OnInitDialog");
  DetachCallback();
  LayOutWebMode();
  // In web mode this takes over the selected connection and its user name, but RestartRetrieval
  // stops before it connects.
  OnConnectionChanged();
}

void CDlgImportFromDatabase::LayOutWebMode() {
  if (!m_bWebMode) {
    return;
  }
  // Activating the layout can cause resize events. The flag keeps resizeEvent from taking them for
  // the user's own resizing, which would end the enlarged log at once.
  m_bLayingOut = true;
  constexpr int kShrunkPage = 100;
  constexpr int kLogHeight = 96;
  // Page and log take turns in having a fixed height: with the log enlarged the page shrinks to
  // 100 pixels and the log is free to grow, otherwise the log stays at 96 and the page grows. Each
  // branch also lifts the limits the other one set.
  if (m_bLogEnlarged) {
    m_pBrowser->setFixedHeight(kShrunkPage);
    m_pLog->setMinimumHeight(0);
    m_pLog->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    m_pBrowser->setMinimumHeight(0);
    m_pBrowser->setMaximumHeight(QWIDGETSIZE_MAX);
    m_pLog->setFixedHeight(kLogHeight);
  }
  m_pEnlarge->setVisible(m_bLogEnlarged);
  if (layout() != nullptr) {
    // Applied now, while the flag is still set; a layout left to the event loop would resize the
    // children after the flag is cleared.
    layout()->activate();
  }
  m_bLayingOut = false;
}

void CDlgImportFromDatabase::OnEnlarge() {
  if (!m_bLogEnlarged) {
    return;
  }
  m_bLogEnlarged = false;
  LayOutWebMode();
  UpdateControls();
}

void CDlgImportFromDatabase::resizeEvent(QResizeEvent* pEvent) {
  CHTMLHelpDialog::resizeEvent(pEvent);
  // The user's new size gives the page its room back.
  if (m_bWebMode && m_bLogEnlarged && !m_bLayingOut) {
    m_bLogEnlarged = false;
    LayOutWebMode();
    UpdateControls();
  }
}

void CDlgImportFromDatabase::OnSubmitScript() {
  if (m_pBrowser == nullptr) {
    return;
  }
  // The script's answer may come after the dialog is gone. A QPointer turns null when its object
  // is destroyed, so the callback can tell.
  const QPointer<CDlgImportFromDatabase> pThis(this);
  m_pBrowser->CallScriptFunction(kSubmitScript, [pThis](std::optional<long long> result) {
    if (pThis == nullptr) {
      return;
    }
    const std::string name = kSubmitScript;
    // Tests whether a value is there, not what it is: a script that returns 0 is reported as
    // having returned 0, and just an empty result counts as a failure.
    pThis->m_pLog->setPlainText(QString::fromStdString(
        result ? "The '" + name + "' script returned " + std::to_string(*result) : "Failed to execute '" + name + "'."));
    pThis->m_pLog->repaint();
  });
}

// Makes a request for one dataset, the first record of the list that OnImport had read along with
// the connect. A null result means there is nothing to import, and the reason is already in the
// log.
std::unique_ptr<CWorkbookSettingsAddData> CDlgImportFromDatabase::BuildRequestFromWebPage(
    const std::vector<SDatasetParameters>& offered, const aeolyx_engine_lib::CDatabaseConnection& connection) {
  m_pLog->show();
  auto pSettings = std::make_unique<CWorkbookSettingsAddData>(CWorkbookSettingsAddData::MODE_ADD,
                                                               std::vector<std::string>{});
  pSettings->m_pDatabaseImportRequest = std::make_unique<aeolyx_engine_lib::SDatabaseImportRequest>();
  aeolyx_engine_lib::SDatabaseImportRequest& request = *pSettings->m_pDatabaseImportRequest;
  request.m_strDBUserName = m_strDBUserName;
  request.m_connectionProperties = m_connection;
  ReportStatus("Database creating dataset...");
  if (offered.empty()) {
    ReportStatus(connection.GetLastError());
    return nullptr;
  }
  // The page's dataset with the options the database keeps for it.
  aeolyx_engine_lib::SDatasetImportItem item;
  item.m_parameters = offered.front();
  // Asks the workbook by database key, so a dataset is recognised even if its name is different
  // there.
  if (m_workbook.FindDatasetByDatabaseKey(item.m_parameters.m_strDatasetID) != nullptr) {
    // As the list marks and skips it: the page's dataset is in the
    // workbook already, and the dialog stays to say so.
    ReportStatus("You have already imported the `" + item.m_parameters.m_strDatasetName + "` (" +
                 item.m_parameters.m_strDatasetID +
                 ") dataset: the workbook holds it. Choose another dataset on the page.");
    return nullptr;
  }
  // Any range that came with the record is dropped. With a time zone, the dataset's full span from
  // start to end is requested instead; without one, no range is requested.
  item.m_parameters.m_requestedRange.reset();
  if (item.m_parameters.m_timeZone.has_value()) {
    const auto start = aeolyx_engine_lib::SDateTime::FromTicks(item.m_parameters.m_start, item.m_parameters.m_timeZone);
    CDateRange range(start, start);
    range.SetEnd(aeolyx_engine_lib::SDateTime::FromTicks(item.m_parameters.m_end, item.m_parameters.m_timeZone));
    item.m_parameters.m_requestedRange = range;
  }
  request.m_aItems.push_back(std::move(item));
  return pSettings;
}

// Each operation gets a receiver of its own that writes to the shared m_log. The transmitter is
// watched through a weak pointer, so m_pCallback is what keeps the receiver alive until
// DetachCallback.
void CDlgImportFromDatabase::AttachCallback(const std::string& logFileName) {
  m_pCallback = SDBInteractionCallback::Create(m_log, this);
  if (aeolyx_engine_lib::GetUserPreferences().GetLoggingEnabled()) {
    m_pCallback->OpenDialogLog(logFileName);
  }
  SetCallbackReceiver(m_pCallback);
}

// May be called twice: OnImport does so after RunDatabaseImport already has, and the second call
// finds nothing left to release.
void CDlgImportFromDatabase::DetachCallback() {
  SetCallbackReceiver({});
  m_pCallback.reset();
}

void CDlgImportFromDatabase::ShowProgress(float fraction, const std::string& task) {
  // Clamped first, so a fraction a little outside 0 to 1 cannot leave the bar's range: 0.5 sets
  // 500 and shows 50%, while 1.2 sets 1000.
  m_pProgress->setValue(static_cast<int>(std::clamp(fraction, 0.0f, 1.0f) * 1000.0f));
  // Progress reports go on arriving until the import notices the cancel; without this choice the
  // next one would overwrite the text that reject() has set.
  m_pProgress->setFormat(m_pCallback != nullptr && m_pCallback->IsCancelRequested() ? QStringLiteral("Cancelling...")
                                       : QString::fromStdString(task) + QStringLiteral(": %p%"));
}

// True from AttachCallback to DetachCallback. A path that forgets to detach would leave reject()
// refusing to close the dialog.
bool CDlgImportFromDatabase::IsOperationRunning() const { return !GetReceiver().expired(); }

void CDlgImportFromDatabase::ClearLog() { ClearLogText(*m_pLog, m_log); }

void CDlgImportFromDatabase::ShowLog() { ShowLogText(*m_pLog, m_log); }

void CDlgImportFromDatabase::OnConnectionChanged() {
  // This copy is what the list read, the connection test and the import all use.
  m_connection = m_pConnections->GetSelectedConnection();
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
      pApplication != nullptr && m_pConnections->HasSelectedConnection()) {
    // Remembered before connecting, so a connection that fails is still selected when the dialog
    // is next opened. With nothing selected the old entry stays.
    WriteMostRecentConnection(*pApplication, kImportDialogSection, m_connection.m_sName);
  }
  m_strDBUserName = GetDatabaseUserName(m_connection);
  RestartRetrieval();
  UpdateControls();
}

// Gives up the read without waiting for it or stopping the server's work: the dialog drops its
// share and the worker frees the rest when it ends. With no read pending it does nothing, so it
// neither reports the note nor detaches the receiver of another operation.
void CDlgImportFromDatabase::StopRetrieval(const std::string& note) {
  if (m_pListRead == nullptr) {
    return;
  }
  m_pListReadPoll->stop();
  m_pListRead.reset();
  if (!note.empty()) {
    // Reported before the receiver is detached, as the text travels through it to the log.
    ReportStatus(note);
  }
  DetachCallback();
}

// Empties the list and forgets the last failure before connecting, so that no dataset of the
// former connection can be ticked when the new connect fails or is cancelled.
void CDlgImportFromDatabase::RestartRetrieval() {
  StopRetrieval();
  m_pList->m_vecRecords.clear();
  m_pList->DeleteAllItems();
  m_bConnectFailed = false;
  m_strConnectFailure.clear();
  ClearLog();
  RefreshCoverage();
  // In web mode the page offers the datasets, so the dialog stops here with an empty list.
  if (m_bWebMode || !m_pConnections->HasSelectedConnection()) {
    return;
  }
  const std::shared_ptr<SConnectRun> pRun = ConnectBehindRunner(*this, m_connection, true);
  // The list of another connection is not kept as if it were this one's.
  if (pRun == nullptr) {
    // Told without the receiver, which would keep a close the user asked
    // for meanwhile from closing.
    m_strConnectFailure = kConnectCancelled;
    m_bConnectFailed = true;
    // Goes straight into the log, so ShowLog is needed to bring it to the screen.
    m_log.Append(m_strConnectFailure);
    ShowLog();
    UpdateControls();
    return;
  }
  AttachCallback("Aeolyx_DatabaseImportDlg.log");
  if (!m_bVerbose) {
    ReportStatus("Connecting to the database...");
  }
  if (!pRun->m_bConnected) {
    m_strConnectFailure = pRun->m_database.DescribeConnectFailure(kFailedToConnect);
    // The reports gathered while connecting come first and the conclusion after them, so the log
    // reads in the order of events.
    pRun->HandReportsTo(m_pCallback);
    ReportStatus(m_strConnectFailure);
    m_bConnectFailed = true;
    DetachCallback();
    ShowLog();
    UpdateControls();
    return;
  }
  pRun->HandReportsTo(m_pCallback);
  ReportStatus("Retrieving dataset list from database...");
  ShowLog();
  // The read reports to the run's own receiver; the dialog takes its
  // reports once it ended.
  pRun->m_database.SetCallbackReceiver(pRun->m_pReceiver);
  m_pListRead = std::make_shared<SListRead>();
  m_pListRead->m_pRun = pRun;
  // Counted before the thread starts. Counted inside it, a caller could briefly see zero while a
  // read is already on its way.
  ++RunningListReads();
  // The worker gets a share of the read and a copy of the user name but no pointer to the dialog,
  // so the dialog may be destroyed meanwhile. The lambda is mutable because it resets its own
  // share.
  std::thread([pRead = m_pListRead, userName = m_strDBUserName]() mutable {
    try {
      // The list mode's list, also where it stands in for the web page.
      pRead->m_datasets = aeolyx_engine_lib::GetDatasetList(userName, pRead->m_pRun->m_database,
                                                             aeolyx_engine_lib::EDatasetListChoice::WholeList);
    } catch (...) {
      // An exception that left the thread's function would end the whole program, so it is stored
      // and handed over.
      pRead->m_error = std::current_exception();
    }
    // Disconnects before the flag is set, so the dialog never meets a connection that is still in
    // use on this thread.
    pRead->m_pRun->m_database.Disconnect();
    // The last write of the result. Once this is seen, the dialog may move the list out, so the
    // worker does not touch it any more.
    pRead->m_bDone = true;
    // A read the dialog left goes here, on this thread.
    pRead.reset();
    // Counted down after the share is released, so for an abandoned read the count drops when its
    // connection is already gone.
    --RunningListReads();
  }).detach();
  m_pListReadPoll->start();
  UpdateControls();
}

void CDlgImportFromDatabase::OnListReadPoll() {
  if (m_pListRead != nullptr && m_pListRead->m_bDone) {
    OnRetrievalFinished();
  }
}

void CDlgImportFromDatabase::OnRetrievalFinished() {
  m_pListReadPoll->stop();
  // Taken out of the member before anything that can throw or report, so reject() and
  // StopRetrieval already see that no read is pending.
  const std::shared_ptr<SListRead> pRead = std::move(m_pListRead);
  m_pListRead.reset();
  pRead->m_pRun->HandReportsTo(m_pCallback);
  if (pRead->m_error) {
    // Has to come before the rethrow; otherwise the receiver would stay attached and the dialog
    // would still seem to be working.
    DetachCallback();
    std::rethrow_exception(pRead->m_error);
  }
  // An empty result leaves the list empty, and GetMessage then says that no datasets were found.
  if (!pRead->m_datasets.empty()) {
    WriteToLog("Filling dataset list...");
    m_pList->m_vecRecords = std::move(pRead->m_datasets);
    // Shown with the filter the edit holds, typed before the list came.
    RefillList();
  }
  FillDateRangeControls();
  DetachCallback();
  ShowLog();
  UpdateControls();
}

// Filters the records that were already read, so typing in the filter asks nothing of the server.
void CDlgImportFromDatabase::RefillList() {
  m_pList->FillList(utilities::ToUTF8(m_pFilter->text()), m_pMatchCase->isChecked(), m_workbook);
}

void CDlgImportFromDatabase::FillDateRangeControls() {
  // Takes the list's combined range even when the dates are restricted, so a refill starts over
  // from the range of the new list. OnRowTicked keeps the user's dates instead.
  m_bRangeSet = m_pList->GetCombinedDateRange(m_rangeSelected, false);
  RefreshCoverage();
  LoadPickers();
  UpdateControls();
}

void CDlgImportFromDatabase::OnRowTicked() {
  // A restricted range is the user's own and is not moved by a tick; otherwise the pickers follow
  // the list's combined range.
  if (!m_bRestrictDates) {
    m_bRangeSet = m_pList->GetCombinedDateRange(m_rangeSelected, false);
    LoadPickers();
  }
  RefreshCoverage();
  UpdateControls();
}

void CDlgImportFromDatabase::LoadPickers() {
  // The four controls are set one after the other. Unguarded, the first change would save a mix of
  // new and old values and overwrite m_rangeSelected before the rest were set.
  m_bLoadingPickers = true;
  m_pRestrict->setChecked(m_bRestrictDates);
  if (m_bRangeSet) {
    const QDateTime start = utilities::ToPickerDateTime(m_rangeSelected.GetStart());
    const QDateTime end = utilities::ToPickerDateTime(m_rangeSelected.GetEnd());
    m_pStartDate->setDateTime(start);
    m_pStartTime->setDateTime(start);
    m_pEndDate->setDateTime(end);
    m_pEndTime->setDateTime(end);
  }
  m_bLoadingPickers = false;
}

void CDlgImportFromDatabase::SavePickers() {
  // Saved even when there is no range yet, so the box alone can switch the restriction on.
  m_bRestrictDates = m_pRestrict->isChecked();
  if (!m_bRangeSet) {
    return;
  }
  // The pickers carry no zone, so the offset of the stored start is used for both ends. It is read
  // before m_rangeSelected is replaced below.
  const auto offset = m_rangeSelected.GetStart().m_oiUTCOffsetMinutes;
  // Each end is put together from two controls, the day from one and the time from the other: 3
  // May and 14:30 make 3 May 14:30.
  const auto start = aeolyx_engine_lib::SDateTime::FromTicks(
      utilities::PickerDateTimeToTicks(
          utilities::CombineDateAndTime(m_pStartDate->dateTime(), m_pStartTime->dateTime())),
      offset);
  const auto end = aeolyx_engine_lib::SDateTime::FromTicks(
      utilities::PickerDateTimeToTicks(utilities::CombineDateAndTime(m_pEndDate->dateTime(), m_pEndTime->dateTime())),
      offset);
  CDateRange range(start, start);
  // The user can pick an end that is not after the start. It is not corrected here; ValidateDates
  // turns that into an error message.
  range.SetEnd(end);
  m_rangeSelected = range;
}

// Sends the given range through the pickers and back, so that m_rangeSelected ends up as what the
// pickers hold, with the start's offset on both ends.
void CDlgImportFromDatabase::SetDateRestriction(bool bRestrict, const CDateRange& range) {
  m_bRestrictDates = bRestrict;
  m_rangeSelected = range;
  m_bRangeSet = true;
  LoadPickers();
  SavePickers();
  RefreshCoverage();
  UpdateControls();
}

// Draws one row for each ticked dataset that has something to import. ValidateDates compares the
// number of these rows with the number of ticks, so this has to run before UpdateControls whenever
// ticks or dates change.
void CDlgImportFromDatabase::RefreshCoverage() {
  m_pStrip->RemoveAllRows();
  m_pStrip->m_aHighlightedRanges.clear();
  CDateRange span;
  if (m_pList->GetItemCount() > 0 && m_pList->GetCombinedDateRange(span, false)) {
    for (const int nRow : m_pList->GetCheckedItems()) {
      const SImportDatasetItemData* pRow = m_pList->GetRowParameters(nRow);
      if (pRow == nullptr || pRow->m_bInWorkbook) {
        continue;
      }
      CDateRange range = pRow->m_range;
      if (m_bRestrictDates) {
        range = m_rangeSelected;
        // With 10:00 to 12:00 chosen, a dataset from 11:00 to 15:00 gets a row from 11:00 to
        // 12:00, and one from 13:00 to 15:00 gets none.
        range.Intersect(pRow->m_range, true);
        if (!HasTimeSteps(range)) {
          continue;
        }
      }
      m_pStrip->AddRangeRow(range, pRow->m_strDatasetID, static_cast<platform::ColorRef>(pRow->m_clrRow));
    }
    // The chosen range is highlighted when it cuts something off at either end. For a span of days
    // 1 to 10, a choice of 3 to 10 is highlighted and one of 1 to 10 is not.
    if (m_bRestrictDates && m_bRangeSet &&
        (Before(span.GetStart(), m_rangeSelected.GetStart()) || Before(m_rangeSelected.GetEnd(), span.GetEnd()))) {
      m_pStrip->m_aHighlightedRanges.push_back(m_rangeSelected);
    }
  }
  m_pStrip->Refresh();
  m_pStrip->update();
}

// Sets at most one of the two texts and leaves both alone when the dates are fine. An error blocks
// the import, a warning does not.
void CDlgImportFromDatabase::ValidateDates(std::string& error, std::string& warning) const {
  CDateRange all;
  if (!m_pList->GetCombinedDateRange(all, true) || !all.GetStart().IsValid()) {
    error = "You have not specified a valid date range.";
    return;
  }
  if (!m_bRestrictDates) {
    return;
  }
  if (!HasStart(m_rangeSelected, m_bRangeSet)) {
    error = "User selected dates are invalid.";
    return;
  }
  if (!HasTimeSteps(m_rangeSelected)) {
    error = "No data to import (user selected dates contain no time steps).";
    return;
  }
  // The strip's rows stand for the ticked datasets that the dates reach: with 3 ticked and 2 rows
  // the last error below applies, with 0 rows the one before it.
  const std::size_t strip = static_cast<std::size_t>(m_pStrip->GetRowCount());
  const std::size_t ticked = m_pList->GetCheckedItems().size();
  if (ticked == 0 || strip == ticked) {
    CDateRange span;
    m_pList->GetCombinedDateRange(span, false);
    // A choice wider than the data is allowed, as the import is cut to what exists. If it is too
    // wide at both ends, the warning names the start alone.
    if (Before(m_rangeSelected.GetStart(), span.GetStart())) {
      warning = "Aeolyte will use a start time of " + WarningDateTime(span.GetStart()) + ".";
    } else if (Before(span.GetEnd(), m_rangeSelected.GetEnd())) {
      warning = "Aeolyte will use an end time of " + WarningDateTime(span.GetEnd()) + ".";
    }
  } else if (strip == 0) {
    error = "No data to import (user selected dates do not overlap with any of the selected datasets).";
  } else {
    error = "User selected dates do not overlap with all of the selected datasets.";
  }
}

// Gives the first reason why nothing can be imported, from the missing connection down to the
// dates. An empty text means that no obstacle was found, and UpdateControls enables Import on that
// basis.
QString CDlgImportFromDatabase::GetMessage() const {
  if (!m_pConnections->HasSelectedConnection()) {
    return QStringLiteral("Please click Add to create a database connection.");
  }
  if (m_bConnectFailed) {
    return QString::fromStdString(m_strConnectFailure.empty() ? std::string(kFailedToConnect) : m_strConnectFailure);
  }
  const std::vector<int> ticked = m_pList->GetCheckedItems();
  if (m_pList->GetItemCount() > 0) {
    // all_of is true for an empty range, which is why the test below also asks that something is
    // ticked.
    const bool bAllImported = std::all_of(ticked.begin(), ticked.end(), [this](int nRow) {
      const SImportDatasetItemData* pRow = m_pList->GetRowParameters(nRow);
      return pRow != nullptr && pRow->m_bInWorkbook;
    });
    if (!ticked.empty() && bAllImported) {
      return QStringLiteral("Please select at least one dataset that you have not already imported.");
    }
    // Once an import has added datasets, having no ticks is no longer complained about: the user
    // may simply be done.
    if (ticked.empty() && m_workbook.GetAllDatasets().size() <= m_nInitialDatasetCount) {
      return QStringLiteral("Please select at least one dataset to import.");
    }
  } else {
    // An empty list can mean that the read is still going on or that it found nothing.
    return IsRetrieving() ? QStringLiteral("Aeolyte is retrieving the list of datasets...")
                          : QStringLiteral("Aeolyte found no datasets in the database.");
  }
  std::string error;
  std::string warning;
  ValidateDates(error, warning);
  return QString::fromStdString(error);
}

QString CDlgImportFromDatabase::GetWarning() const {
  // An error goes before a warning, so the message line never has to show both.
  if (!GetMessage().isEmpty()) {
    return {};
  }
  std::string error;
  std::string warning;
  ValidateDates(error, warning);
  if (!warning.empty()) {
    return QString::fromStdString(warning);
  }
  for (const int nRow : m_pList->GetCheckedItems()) {
    const SImportDatasetItemData* pRow = m_pList->GetRowParameters(nRow);
    if (pRow != nullptr && pRow->m_bInWorkbook) {
      return QStringLiteral("Previously imported datasets will be ignored during import");
    }
  }
  return {};
}

// Derives the state of the controls from the dialog's fields, so it is called after each change to
// them. It relies on the strip's rows being up to date.
void CDlgImportFromDatabase::UpdateControls() {
  const bool bConnection = m_pConnections->HasSelectedConnection();
  if (m_bWebMode) {
    m_pConnections->setEnabled(!m_bBusy);
    m_pButtons->SetEnabled(!m_bBusy, bConnection);
    m_pTest->setEnabled(!m_bBusy && bConnection);
    // The dataset is picked on the page, so in web mode a connection is enough and no tick is
    // asked for.
    m_pImport->setEnabled(bConnection && !m_bBusy);
    m_pEnlarge->setVisible(m_bLogEnlarged);
    m_pDescription->setPlainText(bConnection ? QString::fromStdString(m_connection.m_sDescription) : QString());
    const QString message = bConnection ? QString() : QStringLiteral("Please click Add to create a database connection.");
    SetMessageIcon(*m_pIcon, !message.isEmpty());
    m_pIcon->setVisible(!message.isEmpty());
    m_pMessage->setText(message);
    m_pMessage->setVisible(!message.isEmpty());
    m_pLog->show();
    return;
  }
  const QString message = GetMessage();
  const QString warning = GetWarning();
  const bool bUsable = !m_bConnectFailed && !m_pList->GetCheckedItems().empty();
  m_pConnections->setEnabled(!m_bBusy);
  m_pButtons->SetEnabled(!m_bBusy, bConnection);
  m_pTest->setEnabled(!m_bBusy && bConnection);
  m_pListLabel->setEnabled(!m_bConnectFailed);
  m_pList->setEnabled(!m_bConnectFailed);
  m_pRestrict->setEnabled(bUsable && !m_bBusy);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pStartDate, m_pStartTime, m_pTo, m_pEndDate,
                                                           m_pEndTime}) {
    // The dates can be edited just while the restriction is on; otherwise they merely show the
    // range of the list.
    pControl->setEnabled(bUsable && m_bRestrictDates && !m_bBusy);
  }
  m_pImport->setEnabled(bConnection && bUsable && message.isEmpty() && !m_bBusy);
  // The workbook has grown since the dialog opened, so there is nothing left to cancel. The text
  // is not changed back later.
  if (m_workbook.GetAllDatasets().size() > m_nInitialDatasetCount) {
    m_pCancel->setText(QStringLiteral("Close"));
  }
  m_pDescription->setPlainText(bConnection ? QString::fromStdString(m_connection.m_sDescription) : QString());
  SetMessageIcon(*m_pIcon, !message.isEmpty());
  m_pIcon->setVisible(!message.isEmpty() || !warning.isEmpty());
  m_pMessage->setText(message.isEmpty() ? warning : message);
  m_pMessage->setVisible(!message.isEmpty() || !warning.isEmpty());
  // Strip and log share one place. While a receiver is attached the log has it, so that reports
  // can be read as they come.
  const bool bStrip = m_pStrip->GetRowCount() > 0 && !IsOperationRunning();
  m_pStrip->setVisible(bStrip);
  m_pLog->setVisible(!bStrip);
}

void CDlgImportFromDatabase::OnTestConnection() {
  std::string reports;
  // A test the user cancels changes nothing here.
  const std::optional<std::optional<std::string>> outcome = TestBehindRunner(
      *this, m_connection, m_strDBUserName, m_bWebMode,
      aeolyx_engine_lib::GetUserPreferences().GetLoggingEnabled() ? "Aeolyx_DatabaseImportTest.log" : "", reports);
  // The outer optional is empty when the user cancelled. The inner one is empty when the test
  // succeeded and holds the cause when it failed.
  if (!outcome.has_value()) {
    return;
  }
  const platform::CWaitCursor wait;
  if (m_bWebMode) {
    m_bLogEnlarged = m_bVerbose;
    LayOutWebMode();
  }
  // A list read still running is given up here, so the log holds the reports of this test alone. A
  // cancelled test has returned above and leaves that read going.
  StopRetrieval();
  ClearLog();
  m_log.Append(reports);
  m_pStrip->hide();
  m_pLog->show();
  // The status line tells this test's cause, not an earlier one.
  if (outcome->has_value()) {
    m_strConnectFailure = kFailedToConnect + **outcome;
    m_bConnectFailed = true;
  }
  ShowLog();
  UpdateControls();
}

std::unique_ptr<CWorkbookSettingsAddData> CDlgImportFromDatabase::BuildRequestFromList() {
  auto pSettings = std::make_unique<CWorkbookSettingsAddData>(CWorkbookSettingsAddData::MODE_ADD,
                                                               std::vector<std::string>{});
  pSettings->m_pDatabaseImportRequest = std::make_unique<aeolyx_engine_lib::SDatabaseImportRequest>();
  aeolyx_engine_lib::SDatabaseImportRequest& request = *pSettings->m_pDatabaseImportRequest;
  request.m_strDBUserName = m_strDBUserName;
  request.m_connectionProperties = m_connection;
  for (const int nRow : m_pList->GetCheckedItems()) {
    const SImportDatasetItemData* pRow = m_pList->GetRowParameters(nRow);
    if (pRow == nullptr) {
      continue;
    }
    // Asks the workbook itself and not the row's mark, and tells the user about the skipped
    // dataset. If all are skipped, the request stays empty and RunDatabaseImport deals with that.
    if (m_workbook.FindDatasetByDatabaseKey(pRow->m_strDatabaseID) != nullptr) {
      ReportStatus("You have already imported the `" + pRow->m_strDatasetID + "` (" + pRow->m_strDatabaseID +
                   ") dataset.");
      continue;
    }
    aeolyx_engine_lib::SDatasetImportItem item =
        aeolyx_engine_lib::MakeDatasetImportItem(pRow->m_strDatabaseID, pRow->m_strDatasetID);
    if (m_bRestrictDates && m_bRangeSet) {
      CDateRange range = m_rangeSelected;
      range.Intersect(pRow->m_range, true);
      if (!HasTimeSteps(range)) {
        // No overlap: a range without time steps at the chosen start.
        range = m_rangeSelected;
        // With 10:00 to 12:00 chosen and data from 13:00 on, the item asks for 10:00 to 10:00.
        // Leaving the range out would make it look like an item without any restriction.
        range.SetEnd(range.GetStart());
      }
      item.m_parameters.m_requestedRange = range;
    }
    request.m_aItems.push_back(std::move(item));
  }
  return pSettings;
}

// Reports its own outcome and detaches the receiver on both ways out. OnImport closes the dialog
// when it returns true.
bool CDlgImportFromDatabase::RunDatabaseImport(CWorkbookSettingsAddData& settings) {
  // This reference and the two taken from the first item are used again after the import, so the
  // request has to stay alive and its items unmoved until the reports are done.
  const std::vector<aeolyx_engine_lib::SDatasetImportItem>& items = settings.m_pDatabaseImportRequest->m_aItems;
  // Has to come before the first item is read below, which would be undefined for an empty list.
  if (items.empty()) {
    ReportStatus("You have chosen no datasets to import.");
    DetachCallback();
    WaitAnswering(*this, std::chrono::seconds(2));
    return false;
  }
  const std::size_t count = items.size();
  const std::string& name = items.front().m_parameters.m_strDatasetName;
  const std::string& id = items.front().m_parameters.m_strDatasetID;
  if (m_bVerbose) {
    const std::string fromPage =
        m_bWebMode ? "Successfully retrieved dataset properties from database using web interface\r\n" : "";
    ReportStatus(count > 1 ? "Import dialog specified parameters to retrieve " + std::to_string(count) + " datasets\r\n"
                           : fromPage + "Dataset ID: `" + id + "` \r\nDataset name: `" + name + "` \r\n");
    if (m_pLog->isVisible()) {
      // Long enough to be read before the import's own reports.
      WaitAnswering(*this, std::chrono::seconds(3));
    }
  } else {
    ReportStatus(count > 1 ? "Connecting to the database to import " + std::to_string(count) + " datasets..."
                           : "Connecting to the database to import dataset `" + name + "`...");
  }
  // The values are read on a thread of their own, so that Cancel is
  // answered while the server works on a column.
  settings.m_pDatabaseImportRequest->m_pBlockingReads = &m_blockingReads;
  const auto started = std::chrono::steady_clock::now();
  const std::shared_ptr<aeolyx_engine_lib::CWorkbookResultsAddData> results =
      aeolyx_engine_lib::AddDataToWorkbook(m_workbook, settings, m_pCallback);
  const std::string elapsed = date_time_functions::TimeSpanToText(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count());
  // Results are matched to items by position. The bounds check covers a result without an item:
  // with 2 items, an index of 2 gives the general wording.
  const auto label = [&items](std::size_t n) {
    return n < items.size() ? "`" + items[n].m_parameters.m_strDatasetName + "` (" +
                                  items[n].m_parameters.m_strDatasetID + ")"
                            : std::string(" the dataset");
  };
  bool bSucceeded = false;
  if (results == nullptr) {
    ReportStatus("Failed to retrieve results from dataset import attempt.");
  } else if (results->GetStatus() == aeolyx_engine_lib::RESULT_STATUS_SUCCESS ||
             results->GetStatus() == aeolyx_engine_lib::RESULT_STATUS_SUCCESS_WITH_WARNINGS) {
    ReportStatus("Successfully imported " +
                 (count > 1 ? std::to_string(count) + " datasets" : "dataset `" + name + "`") + " in " + elapsed +
                 ".");
    bSucceeded = true;
    // What the import kept, dropped or cut is told, whether or not the
    // log is verbose, and stays in the datasets' history.
    m_strImportWarnings = DescribeDatabaseImportWarnings(*results, items);
    if (!m_strImportWarnings.empty()) {
      RecordDatabaseImportWarnings(m_workbook, *results, items);
      ReportStatus(m_strImportWarnings);
    }
  } else if (!results->m_aImportResults.empty()) {
    std::string summary = IsCancelled() ? "Import cancelled.\r\nImport summary\r\n" : "Import summary\r\n";
    for (std::size_t n = 0; n < results->m_aImportResults.size(); ++n) {
      const aeolyx_engine_lib::CModResultsFileImport& result = results->m_aImportResults[n];
      const std::int32_t status = result.m_iStatus;
      // The error key tells a cancelled item from a failed one; a cancelled item gets no reason
      // added below.
      summary += status == aeolyx_engine_lib::CModResultsFileImport::STATUS_SUCCESS ? "Successfully imported " + label(n)
                 : status == aeolyx_engine_lib::CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS
                     ? "Imported " + label(n) + " with warnings"
                 : result.m_sErrorKey == kImportCancelledKey ? "Cancelled the import of " + label(n)
                                                             : "Failed to import " + label(n);
      // A failure says why in the key's sentence.
      if (status == aeolyx_engine_lib::CModResultsFileImport::STATUS_FAILED && !result.m_sErrorKey.empty() &&
          result.m_sErrorKey != kImportCancelledKey) {
        summary += ": " + GetExceptionSentence(callbacks::general_exception(result.m_sErrorKey));
      }
      summary += "\r\n";
    }
    ReportStatus(summary);
    // Items that did succeed may have made the workbook larger, in which case Cancel now becomes
    // Close.
    UpdateControls();
  } else if (!results->m_sErrorKey.empty()) {
    ReportStatus("The database import process failed. Error: " +
                 aeolyx_engine_lib::GetUserPreferences().TranslateMessage(results->m_sErrorKey));
  } else {
    ReportStatus("Import process failed");
  }
  DetachCallback();
  return bSucceeded;
}

void CDlgImportFromDatabase::OnImport() {
  // Connected first, the page's dataset read within the same wait: a
  // connect the user cancels leaves the dialog as it was.
  const std::shared_ptr<SConnectRun> pRun =
      ConnectBehindRunner(*this, m_connection, true,
                          m_bWebMode ? std::optional<SDatasetListRead>(SDatasetListRead{m_strDBUserName})
                                     : std::nullopt);
  // Null stands for a cancel by the user. Returning before StopRetrieval and ClearLog leaves the
  // list read and the log untouched.
  if (pRun == nullptr) {
    return;
  }
  StopRetrieval();
  ClearLog();
  AttachCallback("Aeolyx_DatabaseImport.log");
  if (m_bWebMode && !m_bVerbose) {
    ReportStatus("Connecting to the database...");
  }
  pRun->HandReportsTo(m_pCallback);
  // The import runs here and keeps the dialog answering through its
  // progress reports and while its reads wait on the server: Cancel stops
  // it at the next look, or ends the read the server is working on.
  m_pCallback->SetProgressHandler([this](float fraction, const std::string& task) { ShowProgress(fraction, task); });
  // While this is set, Import is disabled, reject() asks the import to stop instead of closing,
  // and OnBrowserFailed waits.
  m_bBusy = true;
  m_pProgress->setFormat(QStringLiteral("%p%"));
  m_pProgress->setValue(0);
  m_pProgress->show();
  UpdateControls();
  std::unique_ptr<CWorkbookSettingsAddData> pSettings;
  {
    // The block limits the wait cursor to building the request; during the import the user gets
    // the normal cursor to click Cancel with.
    const platform::CWaitCursor wait;
    if (!pRun->m_bConnected) {
      ReportStatus(pRun->m_database.DescribeConnectFailure(kFailedToConnect));
      // The driver's words seldom say that nothing answered in time.
      if (pRun->m_database.HasConnectTimedOut()) {
        ReportStatus(aeolyx_engine_lib::GetUserPreferences().TranslateMessage("ERROR_DB_CONNECT_TIMED_OUT"));
      }
    } else {
      pSettings = m_bWebMode ? BuildRequestFromWebPage(pRun->m_datasets, pRun->m_database) : BuildRequestFromList();
    }
  }
  if (pSettings != nullptr) {
    // The request borrows the connection through a plain pointer. pRun is held until the end of
    // this method and so outlives the import.
    pSettings->m_pDatabaseImportRequest->m_pConnection = &pRun->m_database;
  }
  // Cleared so that a failed attempt cannot show the warnings of an earlier one.
  m_strImportWarnings.clear();
  // No request means that the connect failed or the page's dataset was refused; both are in the
  // log by now, so the import is skipped.
  const bool bImported = pSettings != nullptr && RunDatabaseImport(*pSettings);
  m_pProgress->hide();
  if (bImported) {
    m_bBusy = false;
    ShowLog();
    if (!m_strImportWarnings.empty()) {
      if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
        pPrompts->ShowMessageBox({this, m_strImportWarnings, {}, platform::EMessageBoxButtons::Ok,
                                  platform::EMessageBoxIcon::Information});
      }
    }
    EndDialog(IDOK);
    return;
  }
  // Needed for the case without a request, where RunDatabaseImport did not run and the receiver is
  // still attached.
  DetachCallback();
  m_bBusy = false;
  ShowLog();
  if (m_bWebMode) {
    UpdateControls();
    return;
  }
  // The rows the user ticked stay ticked where their record was not
  // imported (a connect that timed out imported none): the user tries
  // again without ticking them anew.
  std::vector<std::string> ticked;
  // Collected before the refill, which rebuilds the rows. The database IDs are kept because row
  // numbers need not survive it.
  for (const int nRow : m_pList->GetCheckedItems()) {
    if (const SImportDatasetItemData* pRecord = m_pList->GetRowParameters(nRow)) ticked.push_back(pRecord->m_strDatabaseID);
  }
  RefillList();
  for (int nRow = 0; nRow < m_pList->GetItemCount(); ++nRow) {
    const SImportDatasetItemData* pRecord = m_pList->GetRowParameters(nRow);
    // If A, B and C were ticked and just A was imported, B and C are ticked again and A is not, so
    // the next try does not ask for it twice.
    if (pRecord != nullptr && !pRecord->m_bInWorkbook &&
        std::find(ticked.begin(), ticked.end(), pRecord->m_strDatabaseID) != ticked.end()) {
      m_pList->SetCheck(nRow, true);
    }
  }
  FillDateRangeControls();
}

// Qt also calls this for the Escape key. It ends whatever is going on first: a list read, then an
// import, and it closes the dialog when neither is there and no receiver is attached.
void CDlgImportFromDatabase::reject() {
  if (m_pListRead != nullptr) {
    // The read ends alone; the dialog stays, and a second Cancel closes.
    StopRetrieval("Cancelled.");
    ShowLog();
    UpdateControls();
    return;
  }
  if (m_bBusy) {
    // The import ends at its next look at the request, or at once when the
    // server is working on a read, and keeps what it finished; the dialog
    // stays with the log of the attempt. The click may come while the
    // import reports through the transmitter, which holds its lock: the
    // receiver is asked directly.
    if (m_pCallback != nullptr) {
      m_pCallback->RequestCancel();
      m_pProgress->setFormat(QStringLiteral("Cancelling..."));
    }
    return;
  }
  // Another operation is still reporting to this dialog, so the request to close is ignored.
  if (IsOperationRunning()) {
    return;
  }
  CHTMLHelpDialog::reject();
}

bool CDlgImportFromDatabase::event(QEvent* pEvent) {
  const platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent);
  // The message carries the news that the log has changed; the text itself is taken from m_log.
  // Returning true ends the handling here, and other events go on to the base class.
  if (pMessage != nullptr && pMessage->GetMessage() == UWM_DATABASE_IO_STATUS_MSG) {
    ShowLog();
    return true;
  }
  return CHTMLHelpDialog::event(pEvent);
}

}  // namespace ui
