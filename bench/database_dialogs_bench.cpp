// File > Import from Database on the local MariaDB test server holding
// 2,000 more datasets: the dialog's list from the connection's choice to the
// filled rows (retrieved in the background), and again after a change of the
// name filter; beside the engine's list call alone and a plain Qt list of
// the same 2,000 names. Offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>

#include <memory>
#include <string>

#include "bench/bench_database_server.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_dataset_list.h"
#include "engine/io/database/test_sql_helper.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_datasets_import.h"
#include "widgets/ui_test_helpers.h"
#include "ui/exchange/dlg_import_from_database.h"
#include "ui/exchange/saved_db_connections.h"

namespace {

constexpr int kDatasets = 2000;

class CEnvironment {
 public:
  CEnvironment()
      : m_data(file_functions::CreateTemporaryFolder("aeolyte_bench_database_dialogs")),
        m_application(m_data),
        m_preferences(false) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    m_pApplication = std::make_unique<QApplication>(m_argc, m_argv);
    const std::string folder = utilities::GetDBConnectionsFolder(m_application);
    file_functions::CreateDirectoryPath(folder);
    ui::AddConnectionFile(folder, [] {
      auto connection = aeolyx_engine_lib::Server().Properties();
      connection.m_sName = "Bench server";
      return connection;
    }());
    aeolyx_engine_lib::CDatabaseConnection connection;
    if (!connection.ConnectToDatabase(aeolyx_engine_lib::Server().Properties()) ||
        !aeolyx_engine_lib::ExecuteTestSql(connection,
                 "INSERT INTO datasets (dataset_id, dataset_name, dataset_description, dataset_start, dataset_end, "
                 "dataset_timestep, dataset_timezone) SELECT CONCAT('BENCH-', seq), CONCAT('Bench mast ', seq), "
                 "'A mast of the benchmark', '2015-01-01', '2025-01-01', 10, 0 FROM seq_1_to_" +
                     std::to_string(kDatasets))) {
      throw std::runtime_error("the benchmark's datasets were not written");
    }
    m_pDialog = std::make_unique<ui::CDlgImportFromDatabase>(m_workbook, nullptr);
    m_pDialog->resize(1000, 700);
    m_pDialog->show();
    Wait();
  }
  ~CEnvironment() {
    m_pDialog.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_data, ignored);
  }

  void Wait() const {
    while (m_pDialog->IsRetrieving()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }
  ui::CDlgImportFromDatabase& Dialog() const { return *m_pDialog; }

 private:
  std::string m_data;
  ui::testing::CMemoryProfileApplication m_application;
  ui::testing::CTestPreferences m_preferences;
  int m_argc = 1;
  char m_name[22] = "database_dialog_bench";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_pApplication;
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<ui::CDlgImportFromDatabase> m_pDialog;
};

CEnvironment& Environment() {
  static CEnvironment environment;
  return environment;
}

// The connection chosen again: connect, list and fill on the worker and the
// dialog, until the rows are shown.
void BM_ImportDialogListsTheDatasets(benchmark::State& state) {
  CEnvironment& environment = Environment();
  for (auto _ : state) {
    environment.Dialog().OnConnectionChanged();
    environment.Wait();
  }
  const int rows = environment.Dialog().GetList().GetItemCount();
  if (rows < kDatasets) {
    state.SkipWithError("the list lacks datasets");
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_ImportDialogListsTheDatasets)->Unit(benchmark::kMillisecond)->UseRealTime();

// A typed filter and its removal: the list refilled twice.
void BM_ImportDialogFilterChange(benchmark::State& state) {
  CEnvironment& environment = Environment();
  auto* pFilter = ui::FindControlAs<QLineEdit>(environment.Dialog(), ui::CDlgImportFromDatabase::kFilterID);
  for (auto _ : state) {
    pFilter->setText(QStringLiteral("mast 1"));
    pFilter->setText(QString());
  }
  state.counters["rows"] = environment.Dialog().GetList().GetItemCount();
}
BENCHMARK(BM_ImportDialogFilterChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: the engine's list call alone on an open connection.
void BM_DatasetListCallAlone(benchmark::State& state) {
  Environment();
  aeolyx_engine_lib::CDatabaseConnection connection;
  connection.ConnectToDatabase(aeolyx_engine_lib::Server().Properties());
  std::size_t count = 0;
  for (auto _ : state) {
    count = aeolyx_engine_lib::GetDatasetList("aeolyte", connection).size();
  }
  state.counters["datasets"] = static_cast<double>(count);
}
BENCHMARK(BM_DatasetListCallAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: a plain Qt list widget given the same 2,000 names.
void BM_PlainListWidgetOfTheNames(benchmark::State& state) {
  Environment();
  QListWidget list;
  list.resize(800, 400);
  list.show();
  QStringList names;
  for (int n = 1; n <= kDatasets; ++n) {
    names << QStringLiteral("Bench mast %1").arg(n);
  }
  for (auto _ : state) {
    list.clear();
    list.addItems(names);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_PlainListWidgetOfTheNames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
