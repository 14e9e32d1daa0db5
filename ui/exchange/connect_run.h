#pragma once
// A connect of a database dialog behind the connect runner, with a
// connection, receiver and log text of its own: one the user cancels goes
// on alone with them until the driver gives up and never writes into the
// dialog; one that finished hands its reports and its connection over.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_dataset_list.h"
#include "ui/exchange/db_interaction_callback.h"

class QWidget;

namespace aeolyx_engine_lib {
struct SDBConnectionProperties;
}

namespace ui {

struct SConnectRun {
  CDialogLogText m_log;
  std::shared_ptr<SDBInteractionCallback> m_pReceiver = SDBInteractionCallback::Create(m_log, nullptr);
  aeolyx_engine_lib::CDatabaseConnection m_database;
  bool m_bConnected = false;
  // The datasets read once connected, where the caller asked for them.
  std::vector<aeolyx_engine_lib::SDatasetParameters> m_datasets;

  // The reports so far join `receiver`'s log, and the connection reports
  // to it from now on.
  void HandReportsTo(const std::shared_ptr<SDBInteractionCallback>& receiver);
};

// The dataset list a window needs before it goes on.
struct SDatasetListRead {
  std::string m_strUserName;
  aeolyx_engine_lib::EDatasetListChoice m_choice = aeolyx_engine_lib::EDatasetListChoice::AsPreferred;
};

// Connects behind `window`'s connect runner, the run's reports kept when
// `bReport`; null when the user cancelled. Where `list` is given, the list
// is read on the new connection within the same wait: a server that
// answers the connect and then holds the read holds no window either.
std::shared_ptr<SConnectRun> ConnectBehindRunner(QWidget& window,
                                                 const aeolyx_engine_lib::SDBConnectionProperties& properties,
                                                 bool bReport, const std::optional<SDatasetListRead>& list = {});

// The connection test behind the runner, its reports in `reports` and in
// the log file of that name (none when empty); null when the user
// cancelled, else the test's outcome as TestDatabaseConnection gives it.
std::optional<std::optional<std::string>> TestBehindRunner(
    QWidget& window, const aeolyx_engine_lib::SDBConnectionProperties& properties, const std::string& userName,
    bool bWebPage, const std::string& logFileName, std::string& reports);

}  // namespace ui
