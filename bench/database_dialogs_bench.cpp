// File > Import from Database on the local MariaDB test server holding
// 2,000 more datasets: the dialog's list from the connection's choice to the
// filled rows (retrieved in the background), and again after a change of the
// name filter; beside the engine's list call alone and a plain Qt list of
// the same 2,000 names. Then a ten-year ten-minute dataset of 35 columns
// imported through the dialog: the longest wait between two moves of its
// progress bar and between two rounds of the dialog's events, and the time
// from Cancel, clicked while the server works on a column, to the dialog's
// answer. Last, Cancel while the server holds the list, a column's read of
// a small dataset or (verbose) the pause before the import: the time to
// the dialog's answer. Offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_database_server.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_dataset_list.h"
#include "engine/io/database/test_read_gate.h"
#include "engine/io/database/test_sql_helper.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/dataset.h"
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
    // Run at the program's exit, the application's end would run the web
    // engine's clean-up after Qt's per-thread data went, which crashed, and
    // so did the dialog's window asking for the current OpenGL context: both
    // are left to the end of the process.
    static_cast<void>(m_pDialog.release());
    static_cast<void>(m_pApplication.release());
    std::error_code ignored;
    std::filesystem::remove_all(m_data, ignored);
  }

  void Wait() const {
    while (m_pDialog->IsRetrieving()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }
  ui::CDlgImportFromDatabase& Dialog() const { return *m_pDialog; }
  ui::testing::CTestPreferences& Preferences() { return m_preferences; }
  aeolyx_engine_lib::CWorkbook& Workbook() { return m_workbook; }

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

// Ten years of ten-minute steps from 2015-01-01 (three leap years).
constexpr int kTenYearSteps = 3653 * 144;
constexpr int kTenYearColumns = 35;

// The ten-year dataset, written once at the first call. The import reads a
// column at a time by the table's key: the all-columns index is dropped so
// that the server of 32 MiB of buffers takes the 18 million rows in
// minutes, a year of a column a statement (each well within the
// connection's read time-out).
void MakeTenYearDataset() {
  static const bool made = [] {
    Environment();
    aeolyx_engine_lib::CDatabaseConnection connection;
    std::vector<std::string> statements{
        "ALTER TABLE data_points DROP KEY data_points_by_time",
        "INSERT INTO datasets (dataset_id, dataset_name, dataset_start, dataset_end, dataset_timestep, "
        "dataset_timezone) VALUES ('BENCH-TEN', 'Ten-year mast', '2015-01-01', '2025-01-01', 10, 0)",
        "INSERT INTO data_columns (dataset_id, column_id, column_name, measurement_type, units, column_order) "
        "SELECT 'BENCH-TEN', CONCAT('T', seq), CONCAT('WS', seq), 1, 'm/s', seq FROM seq_1_to_" +
            std::to_string(kTenYearColumns)};
    constexpr int kYears = 10;
    const int stepsPerYear = (kTenYearSteps + kYears - 1) / kYears;
    for (int column = 1; column <= kTenYearColumns; ++column) {
      for (int year = 0; year < kYears; ++year) {
        const int first = year * stepsPerYear;
        const int last = std::min(kTenYearSteps, first + stepsPerYear) - 1;
        statements.push_back("INSERT INTO data_points SELECT 'BENCH-TEN', 'T" + std::to_string(column) +
                             "', '2015-01-01' + INTERVAL (seq * 10) MINUTE, seq, 5 + (seq % 97) / 10 FROM seq_" +
                             std::to_string(first) + "_to_" + std::to_string(last));
      }
    }
    if (!connection.ConnectToDatabase(aeolyx_engine_lib::Server().Properties())) {
      throw std::runtime_error("no connection for the ten-year dataset");
    }
    for (const std::string& statement : statements) {
      if (!aeolyx_engine_lib::ExecuteTestSql(connection, statement)) {
        throw std::runtime_error("the ten-year dataset was not written: " + statement);
      }
    }
    return true;
  }();
  (void)made;
}

// One import of the ten-year dataset through a new dialog. Cancel is
// clicked once the bar has passed `cancelAtPerMille` (never above 1000)
// and then stood still for a while: the server is working on a column's
// read then.
struct STenYearImport {
  qint64 m_iTotalMs = 0;
  qint64 m_iLongestGapMs = 0;
  // The longest the dialog's events waited for a round.
  qint64 m_iLongestUnansweredMs = 0;
  qint64 m_iCancelToAnswerMs = -1;
  int m_nBarMoves = 0;
  std::size_t m_nDatasets = 0;
  // What the bar said before and after its longest stand-still.
  std::string m_strStillFrom;
  std::string m_strStillTo;
};

// How long the bar stands still before Cancel is clicked.
constexpr qint64 kStillBeforeCancelMs = 150;

// Through the dialog of the other benchmarks, over their workbook.
STenYearImport ImportTenYears(int cancelAtPerMille) {
  MakeTenYearDataset();
  CEnvironment& environment = Environment();
  ui::CDlgImportFromDatabase& dialog = environment.Dialog();
  dialog.show();
  dialog.OnConnectionChanged();
  environment.Wait();
  ui::FindControlAs<QLineEdit>(dialog, ui::CDlgImportFromDatabase::kFilterID)->setText(QStringLiteral("^Ten-year mast$"));
  if (dialog.GetList().GetItemCount() != 1) {
    throw std::runtime_error("the ten-year dataset is not listed");
  }
  dialog.GetList().SetCheck(0, true);
  STenYearImport run;
  QElapsedTimer total;
  QElapsedTimer sinceMove;
  QElapsedTimer sinceCancel;
  QElapsedTimer sinceRound;
  std::string lastText;
  const auto noteStill = [&](qint64 still, const std::string& now) {
    if (still > run.m_iLongestGapMs) {
      run.m_iLongestGapMs = still;
      run.m_strStillFrom = lastText;
      run.m_strStillTo = now;
    }
    lastText = now;
  };
  const QMetaObject::Connection watching =
      QObject::connect(&dialog.GetProgress(), &QProgressBar::valueChanged, &dialog, [&](int /*value*/) {
        noteStill(sinceMove.restart(), dialog.GetProgress().text().toStdString());
        ++run.m_nBarMoves;
      });
  QTimer rounds;
  rounds.setInterval(5);
  QObject::connect(&rounds, &QTimer::timeout, &dialog, [&] {
    run.m_iLongestUnansweredMs = std::max(run.m_iLongestUnansweredMs, sinceRound.restart());
    if (!sinceCancel.isValid() && dialog.GetProgress().value() >= cancelAtPerMille &&
        sinceMove.elapsed() >= kStillBeforeCancelMs) {
      sinceCancel.start();
      ui::FindControlAs<QPushButton>(dialog, ui::IDCANCEL)->click();
    }
  });
  total.start();
  sinceMove.start();
  sinceRound.start();
  rounds.start();
  dialog.OnImport();
  rounds.stop();
  run.m_iTotalMs = total.elapsed();
  QObject::disconnect(watching);
  noteStill(sinceMove.elapsed(), "the end");
  if (sinceCancel.isValid()) {
    run.m_iCancelToAnswerMs = sinceCancel.elapsed();
  }
  run.m_nDatasets = environment.Workbook().GetAllDatasets().size();
  return run;
}

// Cancel half way, while the server works on a column's read: the time
// until the dialog answers, with nothing added.
void BM_TenYearImportCancelledHalfWay(benchmark::State& state) {
  MakeTenYearDataset();
  STenYearImport run;
  for (auto _ : state) {
    run = ImportTenYears(500);
  }
  if (run.m_nDatasets != 0 || run.m_iCancelToAnswerMs < 0) {
    state.SkipWithError("the cancelled import added a dataset or was never cancelled");
  }
  state.counters["import_ms"] = static_cast<double>(run.m_iTotalMs);
  state.counters["cancel_to_answer_ms"] = static_cast<double>(run.m_iCancelToAnswerMs);
  state.counters["longest_still_ms"] = static_cast<double>(run.m_iLongestGapMs);
  state.counters["longest_unanswered_ms"] = static_cast<double>(run.m_iLongestUnansweredMs);
  state.SetLabel("still from '" + run.m_strStillFrom + "' to '" + run.m_strStillTo + "'");
}
BENCHMARK(BM_TenYearImportCancelledHalfWay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The whole import: its time, and the longest the bar stood still.
void BM_TenYearImportThroughTheDialog(benchmark::State& state) {
  MakeTenYearDataset();
  STenYearImport run;
  for (auto _ : state) {
    run = ImportTenYears(1001);
  }
  if (run.m_nDatasets != 1) {
    state.SkipWithError("the dataset was not imported");
  }
  state.counters["import_ms"] = static_cast<double>(run.m_iTotalMs);
  state.counters["longest_still_ms"] = static_cast<double>(run.m_iLongestGapMs);
  state.counters["longest_unanswered_ms"] = static_cast<double>(run.m_iLongestUnansweredMs);
  state.counters["bar_moves"] = run.m_nBarMoves;
  state.SetLabel("still from '" + run.m_strStillFrom + "' to '" + run.m_strStillTo + "'");
}
BENCHMARK(BM_TenYearImportThroughTheDialog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Pumps the events until the condition holds; false after half a minute.
template <typename Condition>
bool PumpUntil(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Cancel while the server holds the dataset list: the time until Cancel
// answers (the dialog stays; the read it left ends alone, before the next
// round holds another).
void BM_CancelWhileTheServerHoldsTheList(benchmark::State& state) {
  CEnvironment& environment = Environment();
  ui::CDlgImportFromDatabase& dialog = environment.Dialog();
  dialog.show();
  for (auto _ : state) {
    aeolyx_engine_lib::CTestReadGate gate(aeolyx_engine_lib::Server().Properties(), 0);
    dialog.OnConnectionChanged();
    if (!gate.IsSet() || !PumpUntil([&gate] { return gate.ReadsHeld() == 1; })) {
      state.SkipWithError("the server held no list");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    dialog.reject();
    state.SetIterationTime(MillisecondsSince(start) / 1000.0);
    gate.Open();
    if (!PumpUntil([] { return ui::CDlgImportFromDatabase::GetRunningListReads() == 0; })) {
      state.SkipWithError("the read left did not end");
      break;
    }
  }
  dialog.OnConnectionChanged();
  environment.Wait();
}
BENCHMARK(BM_CancelWhileTheServerHoldsTheList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// A dataset of three columns of a day of ten-minute values, written once.
void MakeSmallDataset() {
  static const bool made = [] {
    Environment();
    aeolyx_engine_lib::CDatabaseConnection connection;
    if (!connection.ConnectToDatabase(aeolyx_engine_lib::Server().Properties())) {
      throw std::runtime_error("no connection for the small dataset");
    }
    for (const std::string statement :
         {"INSERT INTO datasets (dataset_id, dataset_name, dataset_start, dataset_end, dataset_timestep, "
          "dataset_timezone) VALUES ('BENCH-HELD', 'Held mast', '2015-01-01', '2015-01-02', 10, 0)",
          "INSERT INTO data_columns (dataset_id, column_id, column_name, measurement_type, units, column_order) "
          "SELECT 'BENCH-HELD', CONCAT('H', seq), CONCAT('WS', seq), 1, 'm/s', seq FROM seq_1_to_3",
          "INSERT INTO data_points SELECT 'BENCH-HELD', CONCAT('H', c.seq), '2015-01-01' + INTERVAL (s.seq * 10) "
          "MINUTE, s.seq, 5 + c.seq FROM seq_1_to_3 c, seq_0_to_143 s"}) {
      if (!aeolyx_engine_lib::ExecuteTestSql(connection, statement)) {
        throw std::runtime_error("the small dataset was not written: " + statement);
      }
    }
    return true;
  }();
  (void)made;
}

// The small dataset imported through a new dialog, Cancel clicked once the
// server holds its first column's read or, verbose, once the dialog shows
// the request in the pause before the import: the milliseconds from the
// click to the dialog's answer, and the longest the dialog's events waited
// for a round meanwhile.
struct SHeldCancel {
  double m_dCancelToAnswerMs = -1;
  double m_dLongestUnansweredMs = 0;
  // Added to the workbook.
  std::size_t m_nDatasets = 0;
};
SHeldCancel CancelTheSmallImport(bool bVerbose) {
  MakeSmallDataset();
  CEnvironment& environment = Environment();
  // A dialog of its own: it takes the verbose choice as it opens.
  environment.Preferences().m_bVerboseDatabase = bVerbose;
  ui::CDlgImportFromDatabase dialog(environment.Workbook(), nullptr);
  dialog.show();
  if (!PumpUntil([&dialog] { return !dialog.IsRetrieving(); })) {
    throw std::runtime_error("the list did not come");
  }
  ui::FindControlAs<QLineEdit>(dialog, ui::CDlgImportFromDatabase::kFilterID)->setText(QStringLiteral("^Held mast$"));
  if (dialog.GetList().GetItemCount() != 1) {
    throw std::runtime_error("the small dataset is not listed");
  }
  dialog.GetList().SetCheck(0, true);
  aeolyx_engine_lib::CTestReadGate gate(aeolyx_engine_lib::Server().Properties(), 0);
  SHeldCancel run;
  const std::size_t before = environment.Workbook().GetAllDatasets().size();
  std::chrono::steady_clock::time_point clicked;
  bool bClicked = false;
  auto lastRound = std::chrono::steady_clock::now();
  QTimer rounds;
  rounds.setInterval(5);
  QObject::connect(&rounds, &QTimer::timeout, &dialog, [&] {
    run.m_dLongestUnansweredMs = std::max(run.m_dLongestUnansweredMs, MillisecondsSince(lastRound));
    lastRound = std::chrono::steady_clock::now();
    const bool bReady = bVerbose ? dialog.GetLogText().find("Dataset ID: `BENCH-HELD`") != std::string::npos
                                 : gate.ReadsHeld() == 1;
    if (!bClicked && bReady) {
      bClicked = true;
      clicked = std::chrono::steady_clock::now();
      ui::FindControlAs<QPushButton>(dialog, ui::IDCANCEL)->click();
    }
  });
  rounds.start();
  dialog.OnImport();
  rounds.stop();
  if (bClicked) {
    run.m_dCancelToAnswerMs = MillisecondsSince(clicked);
  }
  run.m_nDatasets = environment.Workbook().GetAllDatasets().size() - before;
  environment.Preferences().m_bVerboseDatabase = false;
  return run;
}

// Arguments: 0 for the held column, 1 for the verbose pause.
void BM_CancelWhileTheServerHoldsAColumnOrInThePause(benchmark::State& state) {
  SHeldCancel run;
  double longest = 0;
  for (auto _ : state) {
    run = CancelTheSmallImport(state.range(0) == 1);
    if (run.m_nDatasets != 0 || run.m_dCancelToAnswerMs < 0) {
      state.SkipWithError("the cancelled import added a dataset or was never cancelled");
      break;
    }
    longest = std::max(longest, run.m_dLongestUnansweredMs);
    state.SetIterationTime(run.m_dCancelToAnswerMs / 1000.0);
  }
  state.counters["longest_unanswered_ms"] = longest;
}
BENCHMARK(BM_CancelWhileTheServerHoldsAColumnOrInThePause)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

}  // namespace
