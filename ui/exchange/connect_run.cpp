/*
 * Runs a database connect or a connection test through the connect runner, with everything the
 * work touches in a shared run object. The lambda holds a share of that object and copies of the
 * parameters, so it can outlive the call after a cancel. Results are read only once RunConnect has
 * returned true.
 */
#include "ui/exchange/connect_run.h"

#include "engine/io/database/database_connection_check.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "ui/exchange/connect_runner.h"

namespace ui {

void SConnectRun::HandReportsTo(const std::shared_ptr<SDBInteractionCallback>& receiver) {
  // Copied before the log is cleared. With a null receiver the collected text is dropped, as the
  // log is empty by then.
  const std::string text = m_log.GetText();
  m_log.Clear();
  if (!text.empty() && receiver != nullptr) {
    receiver->SetStatusText(text, false);
  }
  m_database.SetCallbackReceiver(receiver);
}

std::shared_ptr<SConnectRun> ConnectBehindRunner(QWidget& window,
                                                 const aeolyx_engine_lib::SDBConnectionProperties& properties,
                                                 bool bReport, const std::optional<SDatasetListRead>& list) {
  const auto pRun = std::make_shared<SConnectRun>();
  if (bReport) {
    pRun->m_database.SetCallbackReceiver(pRun->m_pReceiver);
  }
  if (!GetConnectRunner().RunConnect(window, [pRun, properties, list] {
        pRun->m_bConnected = pRun->m_database.ConnectToDatabase(properties);
        // A failed connect skips the list but still yields a run, so callers must check
        // m_bConnected as well as null.
        if (pRun->m_bConnected && list.has_value()) {
          pRun->m_datasets = aeolyx_engine_lib::GetDatasetList(list->m_strUserName, pRun->m_database, list->m_choice);
        }
      })) {
    return nullptr;
  }
  return pRun;
}

std::optional<std::optional<std::string>> TestBehindRunner(
    QWidget& window, const aeolyx_engine_lib::SDBConnectionProperties& properties, const std::string& userName,
    bool bWebPage, const std::string& logFileName, std::string& reports) {
  struct STestRun {
    CDialogLogText m_log;
    // Needs m_log declared above it, as members are initialized in declaration order.
    std::shared_ptr<SDBInteractionCallback> m_pReceiver = SDBInteractionCallback::Create(m_log, nullptr);
    std::optional<std::string> m_failure;
  };
  const auto pRun = std::make_shared<STestRun>();
  if (!logFileName.empty()) {
    pRun->m_pReceiver->OpenDialogLog(logFileName);
  }
  if (!GetConnectRunner().RunConnect(window, [pRun, properties, userName, bWebPage] {
        pRun->m_failure = aeolyx_engine_lib::TestDatabaseConnection(properties, userName, bWebPage, pRun->m_pReceiver);
      })) {
    // The outer optional is empty only here, and `reports` keeps its old content; an empty inner
    // one comes from the test itself.
    return std::nullopt;
  }
  // Unless verbose, the engine's test says nothing when it cannot connect;
  // an empty output would read as nothing wrong.
  if (pRun->m_log.GetText().empty()) {
    pRun->m_pReceiver->SetStatusText("Aeolyte failed to connect to the database.", false);
  }
  reports = pRun->m_log.GetText();
  return pRun->m_failure;
}

}  // namespace ui
