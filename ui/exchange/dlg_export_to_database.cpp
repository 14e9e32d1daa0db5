/*
 * Runs the dialog that compares a workbook's datasets with what a saved database connection holds
 * and exports the ticked ones. OnConnectionChanged connects, reads the database's dataset list and
 * refills the rows; OnTestConnection and OnExport do their own work and then go back through it to
 * refresh. These three record their outcome in shared state (the error text, the reached database,
 * the dataset list, the busy and show-log flags), and UpdateControls derives the message and what
 * is enabled or visible from it. A change to that state therefore shows only after UpdateControls
 * has run. Connecting happens behind a runner the user can cancel, so the code asks for the
 * connection first and changes the dialog only afterwards.
 */
#include "ui/exchange/dlg_export_to_database.h"

#include <algorithm>
#include <optional>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_dataset_list.h"
#include "engine/io/database/database_exporter.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "platform/window_message_event.h"
#include "widgets/combos/combo_box_of_db_connections.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_datasets_export.h"
#include "widgets/registered_messages.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/exchange/connect_run.h"
#include "ui/exchange/saved_connection_buttons.h"
#include "ui/exchange/database_dialog_controls.h"
#include "ui/exchange/record_confirmation_prompt.h"
#include "ui/exchange/saved_db_connections.h"

namespace ui {
namespace {

// A twip is 1/1440 inch, so the minimum is about 7.6 by 4.2 inches; the constructor converts it to
// pixels.
constexpr int kExportMinimumWidthTwips = 11000;
constexpr int kExportMinimumHeightTwips = 6000;
constexpr const char* kCannotConnect = "Aeolyte could not connect to the database.";

}  // namespace

// The members are initialized in the order the class declares them, whatever the order written
// here. The folder and the connections combo must stay declared ahead of the button group, which
// is built from both.
CDlgExportToDatabase::CDlgExportToDatabase(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_workbook(workbook),
      m_strFolder(GetSavedConnectionsFolder()),
      m_pConnections(MakeControlWithID<CComboBoxOfDBconnections>(this, kConnectionsID)),
      m_pButtons(new CSavedConnectionButtons(*this, *m_pConnections, m_strFolder, [this] {
        // Runs when the button group reports a change to the saved connections: the log of an
        // earlier test or export is hidden, and the rows are read again for whatever is selected
        // now.
        m_bShowLog = false;
        OnConnectionChanged(true);
      })),
      m_pTest(MakeButton(this, kTestID, "Test")),
      m_pDescription(MakeReadOnlyText(this, kDescriptionID)),
      m_pListLabel(MakeLabelWithID(this, 4956, "Datasets")),
      m_pList(MakeControlWithID<CListCtrlDatasetsExport>(this, kListID)),
      m_pLog(MakeReadOnlyText(this, kLogID)),
      m_pIcon(MakeLabelWithID(this, kIconID, "")),
      m_pMessage(MakeLabelWithID(this, kMessageID, "")),
      m_pExport(MakeButton(this, IDOK, "Export")),
      m_pClose(MakeButton(this, IDCANCEL, "Close")) {
  setWindowTitle(QStringLiteral("Export To Database"));
  m_strPlacementSection = "WindowPlacement-ExportToDatabase";
  PrepareConnectionsFolder(m_strFolder);

  auto* pLayout = new QVBoxLayout(this);
  QGridLayout* pTop = MakeConnectionGrid(
      this, m_pConnections, {m_pButtons->GetEdit(), m_pButtons->GetAdd(), m_pButtons->GetRemove(), m_pTest},
      m_pDescription);
  pLayout->addLayout(pTop);
  pLayout->addWidget(m_pListLabel);
  // The list and the log have equal stretch, so they share the spare height while the log is
  // visible, and the list takes it alone while the log is hidden.
  pLayout->addWidget(m_pList, 1);
  pLayout->addWidget(m_pLog, 1);
  AddMessageAndButtons(*pLayout, this, m_pIcon, m_pMessage, m_pClose, m_pExport);
  setMinimumSize(utilities::TwipsToPixelsX(kExportMinimumWidthTwips), utilities::TwipsToPixelsY(kExportMinimumHeightTwips));

  connect(m_pExport, &QPushButton::clicked, this, [this] { OnExport(); });
  connect(m_pClose, &QPushButton::clicked, this, [this] { reject(); });
  connect(m_pTest, &QPushButton::clicked, this, [this] { OnTestConnection(); });
  // QComboBox emits activated only for a choice the user makes, not for one set by code. Code that
  // selects a connection has to call OnConnectionChanged itself, as OnInitDialog does.
  connect(m_pConnections, qOverload<int>(&QComboBox::activated), this, [this] {
    m_bShowLog = false;
    OnConnectionChanged(true);
  });
  m_pList->SetCheckChangedHandler([this](int, bool) {
    // Ticks set while FillList is building rows are ignored, as the controls would be derived from
    // a half-filled list. OnConnectionChanged updates them once after the fill.
    if (!m_pList->IsFilling()) {
      UpdateControls();
    }
  });
}

CDlgExportToDatabase::~CDlgExportToDatabase() = default;

bool CDlgExportToDatabase::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  // The callback has to exist before the first OnConnectionChanged, which may hand it to the
  // connect run, and before a test, which writes through it unchecked.
  m_pCallback = SDBInteractionCallback::Create(m_log, this);
  m_pConnections->FillFromFolder(m_strFolder);
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_pConnections->SelectConnectionByName(ReadMostRecentConnection(*pApplication, kExportDialogSection));
  }
  m_pList->InitList();
  m_bShowLog = false;
  OnConnectionChanged(true);
  return bFocus;
}

void CDlgExportToDatabase::ClearLog() { ClearLogText(*m_pLog, m_log); }

void CDlgExportToDatabase::ShowLog() { ShowLogText(*m_pLog, m_log); }

// With clearLog true this is a fresh look at a connection: the log is emptied, verbose reports are
// allowed, and a cancelled connect leaves the rows marked as not read. With false it is a refresh
// after a test or an export: their log stays, and a cancel keeps the rows as they were.
void CDlgExportToDatabase::OnConnectionChanged(bool clearLog) {
  const aeolyx_engine_lib::SDBConnectionProperties connection = m_pConnections->GetSelectedConnection();
  // The choice is remembered before the connect is tried, so a connection that fails is still
  // selected next time. With nothing selected an empty name is written, replacing the earlier one.
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    WriteMostRecentConnection(*pApplication, kExportDialogSection,
                              m_pConnections->HasSelectedConnection() ? connection.m_sName : std::string());
  }
  if (clearLog) {
    ClearLog();
  }
  // Stays null in two cases, no connection selected or a connect the user cancelled; the code
  // below tells them apart by HasSelectedConnection.
  std::shared_ptr<SConnectRun> pRun;
  if (m_pConnections->HasSelectedConnection()) {
    const bool bReport = clearLog && aeolyx_engine_lib::GetUserPreferences().GetVerboseDBUpdates();
    pRun = ConnectBehindRunner(*this, connection, bReport, SDatasetListRead{GetDatabaseUserName(connection)});
    // A cancelled refresh of the same connection changes nothing; the list
    // of another connection is not kept as if it were this one's.
    if (pRun == nullptr && !clearLog) {
      return;
    }
    if (pRun != nullptr && bReport) {
      pRun->HandReportsTo(m_pCallback);
    }
  }
  const platform::CWaitCursor wait;
  // From here the old result is gone. The datasets, the reached database, the user name and the
  // error are replaced together, because the rows and AllTickedUpToDate compare links against them
  // as one set.
  m_aDatabaseDatasets.clear();
  m_reachedDatabase = {};
  m_pList->DeleteAllItems();
  m_strDBUserName = GetDatabaseUserName(connection);
  m_strError.clear();
  bool bListRead = false;
  if (pRun != nullptr && pRun->m_bConnected) {
    m_aDatabaseDatasets = std::move(pRun->m_datasets);
    m_reachedDatabase = pRun->m_database.GetReachedDatabase();
    bListRead = true;
    pRun->m_database.Disconnect();
  } else if (m_pConnections->HasSelectedConnection()) {
    // A run that failed describes its own cause, while a cancelled first read has no run to ask
    // and gets the bare sentence. With no connection selected the error stays empty, so GetMessage
    // can ask for one to be added.
    m_strError = pRun != nullptr ? pRun->m_database.DescribeConnectFailure(kCannotConnect) : kCannotConnect;
  }
  // bListRead separates a database that lists no datasets from one that could not be read. The
  // dataset vector is empty in both cases, but a linked row must not be called unlisted in the
  // second.
  m_pList->FillList(m_workbook, m_aDatabaseDatasets, bListRead, connection, m_reachedDatabase, m_strDBUserName, true);
  UpdateControls();
}

// Looks for one ticked row that still needs an export and returns false at the first. With nothing
// ticked it returns true, so both callers check for an empty selection first.
bool CDlgExportToDatabase::AllTickedUpToDate() const {
  const aeolyx_engine_lib::SDBConnectionProperties connection = m_pConnections->GetSelectedConnection();
  std::vector<std::string> databaseIDs;
  for (const auto& record : m_aDatabaseDatasets) {
    databaseIDs.push_back(record.m_strDatasetID);
  }
  for (const int nRow : m_pList->GetCheckedItems()) {
    if (m_pList->GetRowDatabaseID(nRow).empty()) {
      return false;
    }
    const aeolyx_engine_lib::CDataset* pDataset = m_workbook.GetDataset(m_pList->GetRowDatasetID(nRow));
    // A dataset linked to some other database counts as needing an export too. That keeps Export
    // enabled for such a row when the user ticks it, and the exporter then gives its reason in the
    // log.
    if (pDataset != nullptr &&
        (!pDataset->IsLinkedToDatabaseDataset(connection, m_reachedDatabase, databaseIDs) ||
         pDataset->IsChangedSinceExport())) {
      return false;
    }
    // A link known by the driver's names alone is mended by an export.
    if (pDataset != nullptr && pDataset->m_pDatabaseLink != nullptr &&
        aeolyx_engine_lib::MatchLinkDatabase(*pDataset->m_pDatabaseLink, connection, m_reachedDatabase) ==
            aeolyx_engine_lib::ELinkDatabaseMatch::BY_REACHED_NAMES) {
      return false;
    }
  }
  return true;
}

// The first condition that applies wins: a missing connection, then a connect error, then an empty
// selection, then a selection that is up to date. An empty result means Export has work to do, and
// UpdateControls hides the icon and the message.
QString CDlgExportToDatabase::GetMessage() const {
  if (!m_pConnections->HasSelectedConnection()) {
    return QStringLiteral("Please click Add to create a database connection.");
  }
  if (!m_strError.empty()) {
    return QString::fromStdString(m_strError);
  }
  const std::size_t ticked = m_pList->GetCheckedItems().size();
  if (ticked == 0) {
    return QStringLiteral("Please select at least one dataset to export.");
  }
  if (AllTickedUpToDate()) {
    return ticked == 1 ? QStringLiteral(
                             "The dataset you've selected is up to date in the DB. You don't need to export it.")
                       : QStringLiteral("The datasets you've selected are up to date in the DB. You don't need to "
                                        "export them.");
  }
  return {};
}

// Recomputes the controls from the current state and keeps none of its own, so it can be called
// repeatedly and at any stage of a run.
void CDlgExportToDatabase::UpdateControls() {
  const bool bConnection = m_pConnections->HasSelectedConnection();
  const QString message = GetMessage();
  m_pConnections->setEnabled(!m_bBusy);
  m_pButtons->SetEnabled(!m_bBusy, bConnection);
  m_pTest->setEnabled(!m_bBusy && bConnection);
  m_pListLabel->setEnabled(m_strError.empty());
  m_pList->setEnabled(m_strError.empty());
  m_pExport->setEnabled(!m_bBusy && bConnection && m_strError.empty() && !m_pList->GetCheckedItems().empty() &&
                        !AllTickedUpToDate());
  m_pClose->setEnabled(!m_bBusy);
  m_pDescription->setPlainText(
      bConnection ? QString::fromStdString(m_pConnections->GetSelectedConnection().m_sDescription) : QString());
  // A connect error opens the log pane even when no test or export has asked for it.
  m_pLog->setVisible(!m_strError.empty() || m_bShowLog);
  SetMessageIcon(*m_pIcon, !m_strError.empty());
  m_pIcon->setVisible(!message.isEmpty());
  m_pMessage->setText(message);
  m_pMessage->setVisible(!message.isEmpty());
}

void CDlgExportToDatabase::OnTestConnection() {
  const aeolyx_engine_lib::SDBConnectionProperties connection = m_pConnections->GetSelectedConnection();
  std::string reports;
  // A test the user cancels changes nothing here.
  const std::optional<std::optional<std::string>> outcome =
      TestBehindRunner(*this, connection, m_strDBUserName, false, {}, reports);
  // The outer optional is empty when the user cancelled. The inner one is empty when the test
  // connected and holds the failure text when it did not.
  if (!outcome.has_value()) {
    return;
  }
  const std::optional<std::string>& failure = *outcome;
  const platform::CWaitCursor wait;
  ClearLog();
  // The test's reports were collected in a string and reach the log only now, so a cancelled test
  // leaves the earlier log untouched.
  m_pCallback->SetStatusText(reports, false);
  m_bShowLog = true;
  ShowLog();
  // The status line and the list tell this test's outcome: a failure's own
  // cause, and linked rows no longer said to be up to date or to update.
  if (failure.has_value()) {
    // The failure text is appended directly, with no separator added here.
    m_strError = kCannotConnect + *failure;
    m_aDatabaseDatasets.clear();
    m_reachedDatabase = {};
    m_pList->DeleteAllItems();
    m_pList->FillList(m_workbook, m_aDatabaseDatasets, false, connection, m_reachedDatabase, m_strDBUserName, true);
  } else {
    // Connected: the list is read again, by what this connection reaches
    // now (a data source may have been edited to another database); a row
    // stays ticked only where the user ticked it and it still has
    // something to write.
    const std::vector<std::string> ticked = m_pList->GetDatasetIDs(m_pList->GetCheckedItems());
    OnConnectionChanged(false);
    // Filling the list sets ticks of its own, and those the user had not set are taken back. If A
    // and B were ticked and the refill ticks B and C, only B stays ticked. After a cancelled
    // refresh the rows are unchanged and nothing is unticked.
    for (const int nRow : m_pList->GetCheckedItems()) {
      if (std::find(ticked.begin(), ticked.end(), m_pList->GetRowDatasetID(nRow)) == ticked.end()) {
        m_pList->SetCheck(nRow, false);
      }
    }
    UpdateControls();
    return;
  }
  UpdateControls();
}

void CDlgExportToDatabase::OnExport() {
  const std::vector<int> rows = m_pList->GetCheckedItems();
  if (rows.empty()) {
    return;
  }
  // Taken before the connect, so the run works through dataset IDs and does not depend on row
  // numbers, which the refresh at its end may change.
  const std::vector<std::string> datasetIDs = m_pList->GetDatasetIDs(rows);
  // A cancelled connect leaves the dialog as it was.
  const std::shared_ptr<SConnectRun> pRun =
      ConnectBehindRunner(*this, m_pConnections->GetSelectedConnection(), true);
  if (pRun == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  m_strError.clear();
  m_bShowLog = true;
  ClearLog();
  // Each run's log file holds that run alone.
  m_pCallback = SDBInteractionCallback::Create(m_log, this);
  if (aeolyx_engine_lib::GetUserPreferences().GetLoggingEnabled()) {
    m_pCallback->OpenDialogLog("Aeolyx_DatabaseExport.log");
  }
  // Comes after the log was emptied and the callback replaced, so the connect's reports land in
  // this run's log.
  pRun->HandReportsTo(m_pCallback);
  UpdateControls();
  aeolyx_engine_lib::CDatabaseConnection& database = pRun->m_database;
  if (!pRun->m_bConnected) {
    m_strError = database.DescribeConnectFailure(kCannotConnect);
    ShowLog();
    UpdateControls();
    return;
  }
  bool bAllHandled = true;
  // A dataset refused goes on to the next ticked one; a cancel or a lost
  // connection leaves the rest untried. Either way the user reads which.
  std::vector<std::string> notExported;
  std::vector<std::string> notTried;
  {
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    // Declared outside the loop because each exporter is given its address; it has to outlive
    // them.
    CRecordConfirmationPrompt confirmation(this);
    // While busy, Export, Test, Close and the connection controls are disabled, so a second run or
    // a change of connection cannot start from them. The flag is cleared after the refresh, and
    // the last UpdateControls enables them again.
    m_bBusy = true;
    UpdateControls();
    for (std::size_t nDataset = 0; nDataset < datasetIDs.size(); ++nDataset) {
      const std::string& datasetID = datasetIDs[nDataset];
      aeolyx_engine_lib::CDataset* pDataset = m_workbook.GetDataset(datasetID);
      if (pDataset == nullptr) {
        continue;
      }
      // A new exporter for each dataset, so HadTemporaryProblem speaks of this dataset alone.
      aeolyx_engine_lib::CDatabaseExporter exporter(database, m_strDBUserName);
      exporter.SetRecordConfirmation(&confirmation);
      const std::int32_t result = exporter.ExportDataset(*pDataset);
      if (result == aeolyx_engine_lib::CDatabaseExporter::EXPORTED) {
        continue;
      }
      if (result == aeolyx_engine_lib::CDatabaseExporter::EXPORTED_WITH_WARNINGS) {
        m_pCallback->SetStatusText("Export succeeded with warnings", false);
        continue;
      }
      if (exporter.HadTemporaryProblem()) {
        m_pCallback->SetStatusText(
            "\r\nAeolyte encountered a problem that might be temporary - consider attempting the export again", false);
      }
      bAllHandled = false;
      notExported.push_back(datasetID);
      if (database.IsCancelled() || database.HasLostConnection() || !database.IsConnected()) {
        // Takes the datasets after the failed one. With A, B, C and D and a stop at B, nDataset is
        // 1 and the copy starts at index 2, giving C and D; a stop at the last dataset gives an
        // empty list.
        notTried.assign(datasetIDs.begin() + static_cast<std::ptrdiff_t>(nDataset) + 1, datasetIDs.end());
        break;
      }
    }
    // The rows read their state after the run, a refused one too, unless
    // the run was stopped: a cancel or a lost connection asks no more of
    // the server.
    if (bAllHandled || (!database.IsCancelled() && !database.HasLostConnection() && database.IsConnected())) {
      // This makes a connection of its own, separate from the export's. Passing false keeps the
      // export's log on screen.
      OnConnectionChanged(false);
    }
    m_bBusy = false;
  }
  if (!notExported.empty()) {
    // Quotes and joins the IDs: A and B become `A`, `B`.
    const auto named = [](const std::vector<std::string>& ids) {
      std::string text;
      for (const std::string& id : ids) text += (text.empty() ? "`" : ", `") + id + "`";
      return text;
    };
    std::string text = "\r\nNot exported: " + named(notExported) + " (the reasons are above).";
    if (!notTried.empty()) text += " Not tried, as the export stopped: " + named(notTried) + ".";
    m_pCallback->SetStatusText(text, false);
  }
  database.Disconnect();
  ShowLog();
  UpdateControls();
}

// The status message is only a cue: nothing is read from it but its number, and the text shown
// comes from m_log. It is consumed here, while other events go on to the base class.
bool CDlgExportToDatabase::event(QEvent* pEvent) {
  const platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent);
  if (pMessage != nullptr && pMessage->GetMessage() == UWM_DATABASE_IO_STATUS_MSG) {
    ShowLog();
    return true;
  }
  return CHTMLHelpDialog::event(pEvent);
}

}  // namespace ui
