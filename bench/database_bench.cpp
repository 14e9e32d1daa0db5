// Calls of the stored procedures on a local MariaDB server (the test
// server of scripts/test_database, started for the run and stopped after):
// a write procedure prepared once and executed with new values, against the
// same calls made straight through unixODBC in a loop; the export of a
// dataset of ten years against its value calls made bare in one
// transaction and made by the server alone; an update after a change of
// the description alone; the import; the record's facts read again to tell
// it by, against the server's own count; and the connection with its
// description and the connection test.

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_connection_check.h"
#include "engine/io/database/database_password.h"
#include "engine/io/database/database_exporter.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/linked_record_identity.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/odbc_statement.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/linked_record_facts.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "bench/scratch_files.h"
#include "bench/bench_database_server.h"
#include "engine/vocabulary/time/date_range.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace aeolyx_engine_lib {
namespace {

class CQuietReceiver final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
};

SDateTime Stamp(int minute) {
  SDateTimeFields fields;
  fields.tm_year = 124;
  fields.tm_mon = 0;
  fields.tm_mday = 1;
  fields.tm_min = minute % 60;
  return date_time_functions::GetDateTime(fields);
}

void BM_WriteProcedureCall(benchmark::State& state) {
  CDatabaseConnection connection;
  if (!connection.ConnectToDatabase(Server().Properties())) {
    state.SkipWithError("no connection");
    return;
  }
  CODBCStatement statement(connection);
  if (!statement.Initialize("aeolyx_WriteDataPoint")) {
    state.SkipWithError(connection.GetLastError().c_str());
    return;
  }
  CDatabaseInteractionWorkhorse workhorse(connection);
  int i = 0;
  for (auto _ : state) {
    statement.SetParameterString(1, "M-BENCH");
    statement.SetParameterString(2, "1");
    statement.SetParameterDateTime(3, Stamp(i));
    statement.SetParameterDouble(4, 0.5 * i);
    if (!workhorse.ExecuteWriteProcedure(statement)) {
      state.SkipWithError(connection.GetLastError().c_str());
      return;
    }
    ++i;
  }
}
BENCHMARK(BM_WriteProcedureCall)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// "aeolyx_WriteDataPoint" through the driver manager alone: connected,
// prepared and bound once; each call sets the bound buffers, executes,
// checks the status and closes the result.
// A connection through the driver manager alone, as the tests' login.
class CDirectConnection {
 public:
  CDirectConnection() {
    SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &m_env);
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
    std::string text = Server().ConnectionString() + "UID=aeolyte;PWD={w;n}}d=PWD{x};";
    m_bConnected = SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                                  nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
  }
  ~CDirectConnection() {
    if (m_bConnected) SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, m_env);
  }
  CDirectConnection(const CDirectConnection&) = delete;
  CDirectConnection& operator=(const CDirectConnection&) = delete;

  bool IsConnected() const { return m_bConnected; }
  void BeginTransaction() {
    SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
  }
  void Commit() { SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT); }
  SQLHSTMT NewStatement() {
    SQLHSTMT statement = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &statement);
    return statement;
  }
  // Runs SQL of the benchmark's own setup.
  bool Run(const std::string& sql) {
    SQLHSTMT statement = NewStatement();
    std::string text = sql;
    const SQLRETURN code = SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return SQL_SUCCEEDED(code) || code == SQL_NO_DATA;
  }

 protected:
  SQLHENV m_env = nullptr;
  SQLHDBC m_dbc = nullptr;
  bool m_bConnected = false;
};

class CDirectWriteDataPoint : public CDirectConnection {
 public:
  explicit CDirectWriteDataPoint(const char* dataset) {
    std::snprintf(m_szDataset, sizeof m_szDataset, "%s", dataset);
    if (!m_bConnected) return;
    SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt);
    std::string call = "CALL aeolyx_WriteDataPoint( ?, ?, ?, ?, ?, ? );";
    SQLPrepare(m_stmt, reinterpret_cast<SQLCHAR*>(call.data()), SQL_NTS);
    SQLBindParameter(m_stmt, 1, SQL_PARAM_OUTPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &m_iStatus, 0, &m_iStatusIndicator);
    SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, m_szDataset, 63, nullptr);
    SQLBindParameter(m_stmt, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, m_szColumn, 63, nullptr);
    SQLBindParameter(m_stmt, 4, SQL_PARAM_INPUT, SQL_C_TIMESTAMP, SQL_TYPE_TIMESTAMP, 16, 6, &m_stamp, 0, nullptr);
    SQLBindParameter(m_stmt, 5, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &m_dValue, 0, &m_iValueIndicator);
    SQLBindParameter(m_stmt, 6, SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, 1000, 0, m_szMessage, 1023,
                     &m_iMessageIndicator);
  }
  ~CDirectWriteDataPoint() {
    if (m_stmt != nullptr) SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
  }

  // "R<round>-<column>": a column of its own for each round.
  void SetColumn(int round, int column) { std::snprintf(m_szColumn, sizeof m_szColumn, "R%d-%d", round, column); }
  bool Call(const SQL_TIMESTAMP_STRUCT& stamp, double value) {
    m_stamp = stamp;
    m_dValue = value;
    const bool ok = SQL_SUCCEEDED(SQLExecute(m_stmt)) && m_iStatus != 0;
    benchmark::DoNotOptimize(m_iStatus);
    SQLFreeStmt(m_stmt, SQL_CLOSE);
    return ok;
  }

 private:
  SQLHSTMT m_stmt = nullptr;
  SQLBIGINT m_iStatus = 0;
  SQLLEN m_iStatusIndicator = 0;
  char m_szDataset[64] = {};
  char m_szColumn[64] = "1";  // columns are known by text IDs
  SQL_TIMESTAMP_STRUCT m_stamp{2024, 1, 1, 0, 0, 0, 0};
  double m_dValue = 0;
  SQLLEN m_iValueIndicator = 0;
  char m_szMessage[1024] = {};
  SQLLEN m_iMessageIndicator = 0;
};

// The anchor: the same call through the driver manager alone, prepared
// and bound once, executed, the status read, the result closed.
void BM_WriteProcedureCallDirect(benchmark::State& state) {
  CDirectWriteDataPoint direct("M-BENCH");
  if (!direct.IsConnected()) {
    state.SkipWithError("no connection");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    if (!direct.Call({2024, 1, 1, 0, static_cast<SQLUSMALLINT>(i % 60), 0, 0}, 0.5 * i)) {
      state.SkipWithError("the call failed");
      break;
    }
    ++i;
  }
}
BENCHMARK(BM_WriteProcedureCallDirect)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Ten years of speed columns, each value its own call: daily values in
// three columns (10,959 value calls) or in thirty (109,590), and ten-minute
// values in thirty (15,778,800), the size of a mast's ten years.
struct SExportedSeries {
  const char* m_szFirst;  // the first step, as the frame's grid takes it
  std::int64_t m_iStepMicroseconds;
  std::uint64_t m_nSteps;
};

// The third, thirty days of ten-minute values, is the scaled case of a
// mast's 35 columns (151,200 values), short enough to run beside its
// anchors and the server's own load of the same rows.
constexpr std::array<SExportedSeries, 3> kExportedSeries{{
    {"2014-01-01T00:00Z", kMicrosecondsPerDay, 3653},
    {"2015-01-01T00:00Z", kMicrosecondsPerTenMinutes, 525960},
    {"2024-01-01T00:00Z", kMicrosecondsPerTenMinutes, 30 * 144},
}};

const SExportedSeries& ExportedSeries(const benchmark::State& state) {
  return kExportedSeries.at(static_cast<std::size_t>(state.range(1)));
}

std::int64_t ExportedValues(const benchmark::State& state) {
  return static_cast<std::int64_t>(ExportedSeries(state).m_nSteps) * state.range(0);
}

float ExportedValue(std::uint64_t step, int column) {
  return static_cast<float>((step * 7 + static_cast<std::uint64_t>(column) * 13) % 250) * 0.1f;
}

// The database's time of a step of the series.
SQL_TIMESTAMP_STRUCT StepStamp(const SExportedSeries& series, std::uint64_t step) {
  const SDateTimeFields fields(date_time_functions::ParseISO8601DateTime(series.m_szFirst).GetTicks() +
                               static_cast<std::int64_t>(step) * series.m_iStepMicroseconds * kTicksPerMicrosecond);
  return {static_cast<SQLSMALLINT>(fields.tm_year + 1900),
          static_cast<SQLUSMALLINT>(fields.tm_mon + 1),
          static_cast<SQLUSMALLINT>(fields.tm_mday),
          static_cast<SQLUSMALLINT>(fields.tm_hour),
          static_cast<SQLUSMALLINT>(fields.tm_min),
          0,
          0};
}

// A connection of the program whose status lines go nowhere; false, with
// the benchmark's error set, when it cannot connect.
bool ConnectQuietly(CDatabaseConnection& connection, const std::shared_ptr<CQuietReceiver>& receiver,
                    benchmark::State& state) {
  connection.SetCallbackReceiver(receiver);
  if (connection.ConnectToDatabase(Server().Properties())) return true;
  state.SkipWithError("no connection");
  return false;
}

// (columns, series): three and thirty columns of days, thirty of ten
// minutes over ten years and 35 over thirty days; one timed export each.
void ExportSizes(benchmark::internal::Benchmark* family) {
  family->Args({3, 0})->Args({30, 0})->Args({30, 1})->Args({35, 2});
  family->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
}

// The anchors' sizes: the days only. Their calls are the export's, one a
// value, so their rate on thirty columns of days is what the export's is
// compared with; each would add half an hour or more of server time on the
// ten-minute series, which only the export itself is timed on.
void AnchorSizes(benchmark::internal::Benchmark* family) {
  family->Args({3, 0})->Args({30, 0})->Args({35, 2});
  family->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
}

void BuildTenYearDataset(CDataset& dataset, int columns, const SExportedSeries& series) {
  CDataFrame& frame = *dataset.m_pDataFrame;
  testing::SetGrid(frame, series.m_szFirst, series.m_iStepMicroseconds, series.m_nSteps);
  for (int c = 0; c < columns; ++c) {
    CDataColumn& column = testing::AddColumn(frame, "WS" + std::to_string(c), 3, 1, 40.0f + 20.0f * c);
    for (std::uint64_t step = 0; step < series.m_nSteps; ++step) {
      column.GetValuesForWriting(TestWriteKey())[step] = ExportedValue(step, c);
    }
  }
}

// The whole export of the dataset as a new dataset: the transaction with
// its dataset and column records, every value by its own call, the
// follow-up, the conclusion and the commit.
void BM_ExportTenYears(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  CDatabaseConnection connection;
  const auto receiver = std::make_shared<CQuietReceiver>();
  if (!ConnectQuietly(connection, receiver, state)) return;
  CDataset dataset;
  BuildTenYearDataset(dataset, columns, ExportedSeries(state));
  // Each export adds a dataset of its own name, across repetitions too.
  static int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dataset.DisconnectFromDatabase();
    CDatasetChanger(dataset).SetDatasetID("Ten years " + std::to_string(columns) + " " +
                                          std::to_string(state.range(1)) + " " + std::to_string(getpid()) + " " +
                                          std::to_string(++round));
    state.ResumeTiming();
    if (CDatabaseExporter(connection, "aeolyte").ExportDataset(dataset) == CDatabaseExporter::FAILED) {
      state.SkipWithError(connection.GetLastError().c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * ExportedValues(state));
}
BENCHMARK(BM_ExportTenYears)->Apply(ExportSizes);

// An update after the description alone changed, of two months of
// ten-minute steps in thirty columns (a mast's usual span between two
// exchanges, 263,520 values): no column changed since the last exchange,
// so no value goes, and it costs the record's reads and the properties'
// calls. The dataset is exported once, untimed; each round changes the
// description and updates it.
void BM_UpdateAfterADescriptionChange(benchmark::State& state) {
  constexpr int kColumns = 30;
  const SExportedSeries twoMonths{"2024-01-01T00:00Z", kMicrosecondsPerTenMinutes, 61 * 144};
  CDatabaseConnection connection;
  const auto receiver = std::make_shared<CQuietReceiver>();
  if (!ConnectQuietly(connection, receiver, state)) return;
  CDataset dataset;
  BuildTenYearDataset(dataset, kColumns, twoMonths);
  // Each repetition adds a dataset of its own name.
  static int repetition = 0;
  CDatasetChanger(dataset).SetDatasetID("Two months updated " + std::to_string(getpid()) + " " +
                                        std::to_string(++repetition));
  if (CDatabaseExporter(connection, "aeolyte").ExportDataset(dataset) == CDatabaseExporter::FAILED) {
    state.SkipWithError(connection.GetLastError().c_str());
    return;
  }
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dataset.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_sSiteDescription =
        "Description " + std::to_string(++round);
    state.ResumeTiming();
    if (CDatabaseExporter(connection, "aeolyte").ExportDataset(dataset) == CDatabaseExporter::FAILED) {
      state.SkipWithError(connection.GetLastError().c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kColumns * static_cast<std::int64_t>(twoMonths.m_nSteps));
}
BENCHMARK(BM_UpdateAfterADescriptionChange)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The anchor: the same value calls through the driver manager alone, in
// one transaction committed at the end.
void BM_ExportTenYearsDirect(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  const SExportedSeries& series = ExportedSeries(state);
  CDirectWriteDataPoint direct("M-BENCH-DIRECT");
  if (!direct.IsConnected()) {
    state.SkipWithError("no connection");
    return;
  }
  direct.BeginTransaction();
  static int round = 0;
  for (auto _ : state) {
    ++round;
    for (int c = 0; c < columns; ++c) {
      direct.SetColumn(round, c);
      for (std::uint64_t step = 0; step < series.m_nSteps; ++step) {
        if (!direct.Call(StepStamp(series, step), ExportedValue(step, c))) {
          state.SkipWithError("the call failed");
          return;
        }
      }
    }
    direct.Commit();
  }
  state.SetItemsProcessed(state.iterations() * ExportedValues(state));
}
BENCHMARK(BM_ExportTenYearsDirect)->Apply(AnchorSizes);

// The same value calls as parameter arrays, a column's days in one execute.
// Connector/ODBC runs an array of a call with output parameters out of step
// ("Commands out of sync"), so the outputs go to session variables here: the
// figure is what arrays could gain, but no row's status comes back, which is
// why the export does not bind them.
class CDirectWriteDataPointArrays : public CDirectConnection {
 public:
  explicit CDirectWriteDataPointArrays(std::size_t rows) : m_vecStamps(rows), m_vecValues(rows) {
    if (!m_bConnected) return;
    SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt);
    std::string call = "CALL aeolyx_WriteDataPoint( @status, ?, ?, ?, ?, @message );";
    SQLPrepare(m_stmt, reinterpret_cast<SQLCHAR*>(call.data()), SQL_NTS);
    SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_BIND_TYPE, SQL_PARAM_BIND_BY_COLUMN, 0);
    SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0);
    SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, &m_nProcessed, 0);
    // The dataset and the column are the same in every row: one element
    // and a zero stride would not do for a column-wise array, so they get
    // arrays of their own.
    m_vecDataset.assign(rows * kTextWidth, '\0');
    m_vecColumn.assign(rows * kTextWidth, '\0');
    for (std::size_t i = 0; i < rows; ++i) std::snprintf(&m_vecDataset[i * kTextWidth], kTextWidth, "M-BENCH-ARRAYS");
    SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, m_vecDataset.data(), kTextWidth,
                     nullptr);
    SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0, m_vecColumn.data(), kTextWidth,
                     nullptr);
    SQLBindParameter(m_stmt, 3, SQL_PARAM_INPUT, SQL_C_TIMESTAMP, SQL_TYPE_TIMESTAMP, 26, 6, m_vecStamps.data(),
                     sizeof(SQL_TIMESTAMP_STRUCT), nullptr);
    SQLBindParameter(m_stmt, 4, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, m_vecValues.data(), sizeof(double),
                     nullptr);
  }
  ~CDirectWriteDataPointArrays() {
    if (m_stmt != nullptr) SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
  }

  std::vector<SQL_TIMESTAMP_STRUCT>& Stamps() { return m_vecStamps; }
  std::vector<double>& Values() { return m_vecValues; }
  // Every row of the arrays for "R<round>-<column>" in one execute.
  bool CallColumn(int round, int column) {
    for (std::size_t i = 0; i < m_vecValues.size(); ++i) {
      std::snprintf(&m_vecColumn[i * kTextWidth], kTextWidth, "R%d-%d", round, column);
    }
    const bool ok = SQL_SUCCEEDED(SQLExecute(m_stmt)) && m_nProcessed == m_vecValues.size();
    while (SQL_SUCCEEDED(SQLMoreResults(m_stmt))) {
    }
    SQLFreeStmt(m_stmt, SQL_CLOSE);
    return ok;
  }

 private:
  static constexpr std::size_t kTextWidth = 64;
  SQLHSTMT m_stmt = nullptr;
  SQLULEN m_nProcessed = 0;
  std::vector<char> m_vecDataset;
  std::vector<char> m_vecColumn;
  std::vector<SQL_TIMESTAMP_STRUCT> m_vecStamps;
  std::vector<double> m_vecValues;
};

void BM_ExportTenYearsDirectArrays(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  const SExportedSeries& series = ExportedSeries(state);
  CDirectWriteDataPointArrays direct(series.m_nSteps);
  if (!direct.IsConnected()) {
    state.SkipWithError("no connection");
    return;
  }
  direct.BeginTransaction();
  for (std::uint64_t step = 0; step < series.m_nSteps; ++step) direct.Stamps()[step] = StepStamp(series, step);
  static int round = 0;
  for (auto _ : state) {
    ++round;
    for (int c = 0; c < columns; ++c) {
      for (std::uint64_t step = 0; step < series.m_nSteps; ++step) direct.Values()[step] = ExportedValue(step, c);
      if (!direct.CallColumn(round, c)) {
        state.SkipWithError("the array call failed");
        return;
      }
    }
    direct.Commit();
  }
  state.SetItemsProcessed(state.iterations() * ExportedValues(state));
}
BENCHMARK(BM_ExportTenYearsDirectArrays)->Apply(AnchorSizes);

// The server's own share: the same value calls of "aeolyx_WriteDataPoint"
// made by the server itself, a loop of the benchmark's own procedure over
// the columns and steps in one transaction, with no round trip and no
// client at all. No export that keeps one procedure call a value can be
// faster than this; each call's status is read as the export reads it.
void BM_ExportTenYearsServerOnly(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  const SExportedSeries& series = ExportedSeries(state);
  CDirectConnection direct;
  if (!direct.IsConnected() || !direct.Run("DROP PROCEDURE IF EXISTS bench_write_series") ||
      !direct.Run("CREATE PROCEDURE bench_write_series(IN p_round INT, IN p_columns INT, IN p_steps INT, "
                  "IN p_first DATETIME(6), IN p_step_us BIGINT) "
                  "BEGIN DECLARE c INT DEFAULT 0; DECLARE i INT; DECLARE s BIGINT; DECLARE m VARCHAR(1000); "
                  "WHILE c < p_columns DO SET i = 0; "
                  "WHILE i < p_steps DO "
                  "CALL aeolyx_WriteDataPoint(s, 'M-BENCH-SERVER', CONCAT('R', p_round, '-', c), "
                  "TIMESTAMPADD(MICROSECOND, i * p_step_us, p_first), ((i * 7 + c * 13) % 250) * 0.1, m); "
                  "IF s <> 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'a call failed'; END IF; "
                  "SET i = i + 1; END WHILE; SET c = c + 1; END WHILE; END")) {
    state.SkipWithError("no connection or no procedure");
    return;
  }
  direct.BeginTransaction();
  const SDateTimeFields first(date_time_functions::ParseISO8601DateTime(series.m_szFirst).GetTicks());
  char start[32];
  std::snprintf(start, sizeof start, "%04d-%02d-%02d %02d:%02d:00", first.tm_year + 1900, first.tm_mon + 1,
                first.tm_mday, first.tm_hour, first.tm_min);
  static int round = 0;
  for (auto _ : state) {
    ++round;
    if (!direct.Run("CALL bench_write_series(" + std::to_string(round) + ", " + std::to_string(columns) + ", " +
                    std::to_string(series.m_nSteps) + ", '" + start + "', " +
                    std::to_string(series.m_iStepMicroseconds) + ")")) {
      state.SkipWithError("the server's loop failed");
      return;
    }
    direct.Commit();
  }
  state.SetItemsProcessed(state.iterations() * ExportedValues(state));
}
BENCHMARK(BM_ExportTenYearsServerOnly)->Apply(AnchorSizes);

// The server's own load of the same rows (LOAD DATA LOCAL INFILE of a file
// written untimed) in one transaction: no procedure and no call a row, the
// least the server takes to store them.
void BM_ExportTenYearsServerLoadsTheRows(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  const SExportedSeries& series = ExportedSeries(state);
  CDirectConnection direct;
  if (!direct.IsConnected()) {
    state.SkipWithError("no connection");
    return;
  }
  const std::filesystem::path file = bench::ScratchFile("rows.tsv");
  static int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    {
      std::ofstream out(file);
      char line[128];
      for (int c = 0; c < columns; ++c) {
        for (std::uint64_t step = 0; step < series.m_nSteps; ++step) {
          const SQL_TIMESTAMP_STRUCT stamp = StepStamp(series, step);
          std::snprintf(line, sizeof line, "M-BENCH-LOAD\tR%d-%d\t%04d-%02u-%02u %02u:%02u:00\t%.9g\n", round, c,
                        stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute,
                        static_cast<double>(ExportedValue(step, c)));
          out << line;
        }
      }
    }
    state.ResumeTiming();
    direct.BeginTransaction();
    if (!direct.Run("LOAD DATA LOCAL INFILE '" + file.string() +
                    "' INTO TABLE data_points (dataset_id, column_id, time_stamp, value)")) {
      state.SkipWithError("the server's load failed");
      break;
    }
    direct.Commit();
  }
  std::filesystem::remove(file);
  state.SetItemsProcessed(state.iterations() * ExportedValues(state));
}
BENCHMARK(BM_ExportTenYearsServerLoadsTheRows)->Apply(AnchorSizes);

// The import's datasets: 35 speed columns of ten-minute values over one
// year (52,596 steps) or over ten years (525,960 steps, 18.4 million rows,
// about 2 GB on the server's disk), each written by SQL of its own the
// first time a benchmark reads it.
constexpr int kImportedColumns = 35;

struct SImportedDataset {
  const char* m_szID;
  const char* m_szStart;
  const char* m_szEnd;  // the start + the steps, the end of the period
  int m_iSteps;

  std::string Range() const { return std::string("'") + m_szStart + "', '" + m_szEnd + "'"; }
  std::int64_t Values() const { return std::int64_t{m_iSteps} * kImportedColumns; }
};

constexpr std::array<SImportedDataset, 2> kImportedDatasets{{
    {"B-IMP", "2024-01-01 00:00:00", "2024-12-31 06:00:00", 52596},
    {"B-IMP10", "2015-01-01 00:00:00", "2024-12-31 12:00:00", 525960},
}};

const SImportedDataset& ImportedDataset(const benchmark::State& state) {
  return kImportedDatasets.at(static_cast<std::size_t>(state.range(1)));
}

bool FillImportDataset(CDirectConnection& admin, const SImportedDataset& dataset) {
  static std::array<bool, kImportedDatasets.size()> filled{};
  bool& done = filled.at(static_cast<std::size_t>(&dataset - kImportedDatasets.data()));
  if (done) return true;
  const std::string id = dataset.m_szID;
  done = admin.Run("INSERT INTO datasets VALUES ('" + id + "', 'Import bench " + id + "', NULL, '" +
                   dataset.m_szStart + "', '" + dataset.m_szEnd +
                   "', 10, 0, NULL, NULL, NULL, NULL, 51.5, -2.25, NULL, '1', '1', 1, 1, 1, 1, 1, 0, 0, 'aeolyte', "
                   "NULL)") &&
         admin.Run("INSERT INTO data_columns (dataset_id, column_id, column_name, measurement_type, sub_type, "
                   "height, units, group_id, column_order) SELECT '" + id +
                   "', CONCAT('B', seq), CONCAT('WS', seq), 1, 1, 10 + seq, 'm/s', CONCAT('G', seq), seq FROM "
                   "seq_1_to_35") &&
         admin.Run("INSERT INTO data_points SELECT '" + id + "', CONCAT('B', c.seq), '" + dataset.m_szStart +
                   "' + INTERVAL s.seq * 10 MINUTE, s.seq, ((s.seq * 7 + c.seq * 13) % 250) * 0.1 FROM seq_1_to_35 "
                   "c, seq_0_to_" + std::to_string(dataset.m_iSteps - 1) + " s");
  return done;
}

bool SetQueryMethod(CDirectConnection& admin, int method) {
  return admin.Run("UPDATE database_description SET data_column_query_method = " + std::to_string(method));
}

// Query methods 0 and 1, on one year and on ten years.
void ImportCases(benchmark::internal::Benchmark* benchmark) {
  for (const std::int64_t size : {0, 1}) {
    for (const std::int64_t method : {0, 1}) benchmark->Args({method, size});
  }
  benchmark->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
}

// Preferences whose query time-out lets the ten-year query of all columns
// run: the server's pivot takes minutes before it answers, and the
// default 30 s would cancel it.
class CLongQueryTimeoutPreferences final : public IEngineLibUserPreferences {
 public:
  CLongQueryTimeoutPreferences() { SetUserPreferences(this); }
  ~CLongQueryTimeoutPreferences() override { SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Product", "1.0", 0}; }
  std::int32_t GetDefaultDatabaseConnectionTimeout() const override { return 3600; }
};

// The whole import of the dataset by the query method of the argument.
void BM_ImportTenMinuteColumns(benchmark::State& state) {
  const CLongQueryTimeoutPreferences preferences;
  const SImportedDataset& imported = ImportedDataset(state);
  CDirectConnection admin;
  if (!admin.IsConnected() || !FillImportDataset(admin, imported) ||
      !SetQueryMethod(admin, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the dataset could not be written");
    return;
  }
  CDatabaseConnection connection;
  const auto receiver = std::make_shared<CQuietReceiver>();
  if (!ConnectQuietly(connection, receiver, state)) return;
  for (auto _ : state) {
    SDatasetParameters record;
    record.m_strDatasetID = imported.m_szID;
    CDateRange range;
    CDataset dataset;
    if (CDatabaseImporter(connection).ImportDataset(record, "aeolyte", dataset, range) != CDatabaseImporter::IMPORTED ||
        dataset.m_pDataFrame->GetNumberOfTimeSteps() != imported.m_iSteps) {
      state.SkipWithError("the import failed");
      break;
    }
  }
  SetQueryMethod(admin, 0);
  state.SetItemsProcessed(state.iterations() * imported.Values());
}
BENCHMARK(BM_ImportTenMinuteColumns)->Apply(ImportCases);

// Every row of the open result fetched into bound buffers: the time stamp
// in field `stampField`, the values in the other `fields` - 1.
std::int64_t FetchAll(SQLHSTMT statement, int fields, int stampField) {
  std::vector<double> values(static_cast<std::size_t>(fields));
  std::vector<SQLLEN> indicators(static_cast<std::size_t>(fields));
  SQL_TIMESTAMP_STRUCT stamp{};
  for (int f = 1; f <= fields; ++f) {
    const auto i = static_cast<std::size_t>(f - 1);
    if (f == stampField) {
      SQLBindCol(statement, static_cast<SQLUSMALLINT>(f), SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp, &indicators[i]);
    } else {
      SQLBindCol(statement, static_cast<SQLUSMALLINT>(f), SQL_C_DOUBLE, &values[i], sizeof(double), &indicators[i]);
    }
  }
  std::int64_t rows = 0;
  while (SQL_SUCCEEDED(SQLFetch(statement))) {
    benchmark::DoNotOptimize(values.data());
    ++rows;
  }
  while (SQL_SUCCEEDED(SQLMoreResults(statement))) {
  }
  SQLFreeStmt(statement, SQL_UNBIND);
  SQLFreeStmt(statement, SQL_CLOSE);
  return rows;
}

// The anchor: the result sets of the same read procedures fetched through
// the driver manager alone, the whole table at once (method 1) or a
// column a call (method 0).
void BM_ImportTenMinuteColumnsDirect(benchmark::State& state) {
  const bool allColumns = state.range(0) == 1;
  const SImportedDataset& imported = ImportedDataset(state);
  CDirectConnection direct;
  if (!direct.IsConnected() || !FillImportDataset(direct, imported)) {
    state.SkipWithError("the dataset could not be written");
    return;
  }
  const std::string id = imported.m_szID;
  SQLHSTMT statement = direct.NewStatement();
  for (auto _ : state) {
    std::int64_t values = 0;
    if (allColumns) {
      std::string call = "CALL aeolyx_ReadAllDataColumns('" + id + "', " + imported.Range() + ")";
      if (SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(call.data()), SQL_NTS))) {
        values = FetchAll(statement, kImportedColumns + 1, 1) * kImportedColumns;
      }
    } else {
      for (int c = 1; c <= kImportedColumns; ++c) {
        std::string call =
            "CALL aeolyx_ReadDataColumn('" + id + "', 'B" + std::to_string(c) + "', " + imported.Range() + ")";
        if (SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(call.data()), SQL_NTS))) {
          values += FetchAll(statement, 2, 2);
        }
      }
    }
    if (values != imported.Values()) {
      state.SkipWithError("the result sets were short");
      break;
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  state.SetItemsProcessed(state.iterations() * imported.Values());
}
BENCHMARK(BM_ImportTenMinuteColumnsDirect)->Apply(ImportCases);

// What an update or an import reads again to tell the record by: its
// columns, history rows and data points, the points counted row by row
// through the column read procedure (the schema has no count procedure),
// on the import's one-year and ten-year datasets. Its anchors: the import
// of the same record above, and the server's own count of its points.
void FactsCases(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
}

void BM_ReadTheRecordsFacts(benchmark::State& state) {
  const CLongQueryTimeoutPreferences preferences;
  const SImportedDataset& imported = kImportedDatasets.at(static_cast<std::size_t>(state.range(0)));
  CDirectConnection admin;
  if (!admin.IsConnected() || !FillImportDataset(admin, imported)) {
    state.SkipWithError("the dataset could not be written");
    return;
  }
  CDatabaseConnection connection;
  const auto receiver = std::make_shared<CQuietReceiver>();
  if (!ConnectQuietly(connection, receiver, state)) return;
  SDatasetParameters record;
  if (!CDatabaseInteractionWorkhorse(connection).FindDatasetProperties("aeolyte", imported.m_szID, record)) {
    state.SkipWithError("the record is not listed");
    return;
  }
  for (auto _ : state) {
    SLinkedRecordFacts facts;
    if (!ReadLinkedRecordFacts(connection, record, facts) || !facts.m_nPoints ||
        *facts.m_nPoints != imported.Values()) {
      state.SkipWithError("the facts were not read");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * imported.Values());
}
BENCHMARK(BM_ReadTheRecordsFacts)->Apply(FactsCases);

void BM_ServerCountsTheRecordsPoints(benchmark::State& state) {
  const SImportedDataset& imported = kImportedDatasets.at(static_cast<std::size_t>(state.range(0)));
  CDirectConnection direct;
  if (!direct.IsConnected() || !FillImportDataset(direct, imported)) {
    state.SkipWithError("the dataset could not be written");
    return;
  }
  std::string sql = std::string("SELECT COUNT(*) FROM data_points WHERE dataset_id = '") + imported.m_szID + "'";
  for (auto _ : state) {
    SQLHSTMT statement = direct.NewStatement();
    SQLBIGINT count = 0;
    SQLLEN indicator = 0;
    const bool ok = SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)) &&
                    SQL_SUCCEEDED(SQLFetch(statement)) &&
                    SQL_SUCCEEDED(SQLGetData(statement, 1, SQL_C_SBIGINT, &count, sizeof count, &indicator));
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    if (!ok || count != imported.Values()) {
      state.SkipWithError("the server did not count the points");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * imported.Values());
}
BENCHMARK(BM_ServerCountsTheRecordsPoints)->Apply(FactsCases);

void BM_ConnectAndReadTheDatabaseDescription(benchmark::State& state) {
  const SDBConnectionProperties properties = Server().Properties();
  for (auto _ : state) {
    CDatabaseConnection connection;
    if (!connection.ConnectToDatabase(properties)) {
      state.SkipWithError(connection.GetLastError().c_str());
      return;
    }
  }
}
BENCHMARK(BM_ConnectAndReadTheDatabaseDescription)->Unit(benchmark::kMillisecond);

void BM_ConnectionTest(benchmark::State& state) {
  const SDBConnectionProperties properties = Server().Properties();
  const auto receiver = std::make_shared<CQuietReceiver>();
  for (auto _ : state) TestDatabaseConnection(properties, "ada", false, receiver);
}
BENCHMARK(BM_ConnectionTest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aeolyx_engine_lib
