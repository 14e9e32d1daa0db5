#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/io/database/database_exporter.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/db_column_properties.h"
#include "engine/io/database/mariadb_export_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/date_range.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/types.h>

#include <cmath>
#include <limits>
#include <optional>

namespace aeolyx_engine_lib {
namespace {

std::vector<std::string> Reviewers(const CDataset& dataset) {
  std::vector<std::string> names;
  for (const auto& [time, name] : dataset.m_esReviewerEvents.GetEvents()) names.push_back(name);
  return names;
}

// A dataset exported as new and imported again is the dataset it was:
// columns, values, flags and their segments, calibration events, history,
// note, reviewers and place. A NaN goes as NULL and comes back missing.
TEST(MariaDBExport, ANewDatasetMakesTheRoundTrip) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  CDataset original;
  ASSERT_TRUE(PrepareCopy(server.m_connection, "Round trip", original)) << server.m_pReceiver->AllText();
  {
    CDataColumn& direction = *original.m_pDataFrame->GetColumnSlots()[2];
    ASSERT_EQ(direction.GetDatabaseID(), "C3");
    direction.GetValuesForWriting(TestWriteKey())[1] = std::numeric_limits<float>::quiet_NaN();
  }
  // The export keeps the values of the dataset's calculated columns, which
  // the user's windows show and the next update writes.
  std::vector<std::pair<std::string, std::vector<float>>> calculated;
  for (const auto& column : original.m_pDataFrame->GetColumnSlots()) {
    if (column->IsCalculated()) calculated.emplace_back(column->GetID(), column->GetValues());
  }
  ASSERT_FALSE(calculated.empty());
  CDatabaseExporter exporter(server.m_connection, "aeolyte");
  const std::int32_t result = exporter.ExportDataset(original);
  ASSERT_NE(result, CDatabaseExporter::FAILED) << server.m_pReceiver->AllText();
  for (const auto& [id, values] : calculated) EXPECT_EQ(ColumnNamed(original, id)->GetValues(), values) << id;
  ASSERT_NE(original.m_pDatabaseLink, nullptr);
  const std::string databaseID = original.m_pDatabaseLink->m_sDatabaseKey;
  EXPECT_EQ(databaseID.rfind("X-", 0), 0u) << databaseID;
  EXPECT_TRUE(original.m_pDatabaseLink->m_connectionProperties.m_sPassword.empty());
  EXPECT_FALSE(original.IsModified());
  EXPECT_FALSE(original.IsChangedSinceExport());
  for (const auto& column : original.m_pDataFrame->GetColumnSlots()) {
    EXPECT_EQ(column->GetDatabaseID().rfind("K", 0), 0u) << column->GetID();
  }

  CTestServer reader;
  ASSERT_TRUE(reader.Connect());
  CDataset copy;
  ASSERT_TRUE(ImportInto(reader.m_connection, databaseID, copy)) << reader.m_pReceiver->AllText();
  EXPECT_EQ(copy.m_sDatasetID, "Round trip");
  const CDataFrame& before = *original.m_pDataFrame;
  const CDataFrame& after = *copy.m_pDataFrame;
  EXPECT_EQ(after.GetReferenceDate(), before.GetReferenceDate());
  EXPECT_EQ(after.GetTimeStep(), before.GetTimeStep());
  ASSERT_EQ(after.GetNumberOfTimeSteps(), before.GetNumberOfTimeSteps());
  ASSERT_EQ(after.GetColumnSlots().size(), before.GetColumnSlots().size());
  for (const auto& column : before.GetColumnSlots()) {
    const CDataColumn* back = ColumnNamed(copy, column->GetID());
    ASSERT_NE(back, nullptr) << column->GetID();
    EXPECT_EQ(back->GetType(), column->GetType()) << column->GetID();
    EXPECT_EQ(back->GetSubtype(), column->GetSubtype()) << column->GetID();
    EXPECT_EQ(back->GetHeight(), column->GetHeight()) << column->GetID();
    for (std::size_t i = 0; i < column->GetValues().size(); ++i) {
      const float sent = column->GetValues()[i];
      EXPECT_EQ(back->GetValues()[i], std::isnan(sent) ? MissingValue : sent) << column->GetID() << " " << i;
      EXPECT_EQ(back->GetFlaggedSegments().GetFlagsAtIndex(static_cast<std::int64_t>(i)),
                column->GetFlaggedSegments().GetFlagsAtIndex(static_cast<std::int64_t>(i)))
          << column->GetID() << " " << i;
    }
    EXPECT_EQ(back->GetCalibrationEvents().GetEvents().size(), column->GetCalibrationEvents().GetEvents().size());
    EXPECT_EQ(back->GetLinks().size(), column->GetLinks().size()) << column->GetID();
  }
  EXPECT_EQ(ColumnNamed(copy, "WS80")->GetCalibrationEvents().GetEvents().rbegin()->second.m_sSerialNumber, "A2");
  EXPECT_EQ(after.GetFlagManager().GetSpecialPurposeFlagIDs(), before.GetFlagManager().GetSpecialPurposeFlagIDs());
  EXPECT_EQ(after.GetFlagManager().GetFlagList().size(), before.GetFlagManager().GetFlagList().size());
  EXPECT_EQ(Reviewers(copy), Reviewers(original));
  EXPECT_EQ(copy.m_esUserNotes.GetLastEvent(), "Imported note");
  EXPECT_EQ(copy.m_revisionStack.m_aRevisions.size(), 2u);
  EXPECT_EQ(copy.m_revisionStack.m_aRevisions[1].m_sUserName, "bo");
  EXPECT_DOUBLE_EQ(after.GetMetadata().m_location.m_DD.m_dLatitude, 51.5);
  EXPECT_EQ(after.GetMetadata().m_location.m_DD.m_cLongitudeHemisphere, 'W');
  EXPECT_EQ(after.GetDescription(), before.GetDescription());

  // The same dataset is not added twice.
  CDataset again;
  ASSERT_TRUE(PrepareCopy(server.m_connection, "Round trip", again));
  EXPECT_EQ(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(again), CDatabaseExporter::FAILED);
  EXPECT_NE(server.m_pReceiver->AllText().find("dataset with same name and location already exists"),
            std::string::npos);
}

// Each real file of the test data, imported, exported as a new dataset and
// imported again, comes back with its columns, values and flags.
TEST(MariaDBExport, RealFilesMakeTheRoundTrip) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  const std::vector<std::string> files{testing::TestDataPath("campbell/toa5_mast_demo.csv"),
                                       testing::TestDataPath("generic/mast_10min_demo.csv"),
                                       testing::TestDataPath("nrg/004310_2022-03-17_06.10_000836_meas.txt")};
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  for (const std::string& file : files) {
    CWorkbook workbook;
    CWorkbookSettingsAddData request(CWorkbookSettingsAddData::MODE_ADD, {file});
    AddDataToWorkbook(workbook, request, server.m_pReceiver);
    ASSERT_EQ(workbook.GetAllDatasets().size(), 1u) << file;
    CDataset& original = *workbook.GetAllDatasets()[0];
    ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(original), CDatabaseExporter::FAILED)
        << file << "\n" << server.m_pReceiver->AllText();
    CDataset copy;
    ASSERT_TRUE(ImportInto(server.m_connection, original.m_pDatabaseLink->m_sDatabaseKey, copy)) << file;
    const CDataFrame& before = *original.m_pDataFrame;
    const CDataFrame& after = *copy.m_pDataFrame;
    EXPECT_EQ(after.GetReferenceDate().GetTicks(), before.GetReferenceDate().GetTicks()) << file;
    ASSERT_EQ(after.GetNumberOfTimeSteps(), before.GetNumberOfTimeSteps()) << file;
    ASSERT_EQ(after.GetColumnSlots().size(), before.GetColumnSlots().size()) << file;
    for (const auto& column : before.GetColumnSlots()) {
      const CDataColumn* back = ColumnNamed(copy, column->GetID());
      ASSERT_NE(back, nullptr) << file << " " << column->GetID();
      // A type the interface has no code for comes back as "other".
      const bool coded = DatabaseColumnTypeCode(column->GetType(), 8) != 1000;
      EXPECT_EQ(back->GetType(), coded ? column->GetType() : 2) << file << " " << column->GetID();
      EXPECT_EQ(back->GetSubtype(), column->GetSubtype()) << file << " " << column->GetID();
      // A calculated column goes as the values it computes; its own store
      // holds none.
      if (!column->IsCalculated()) {
        EXPECT_EQ(back->GetValues(), column->GetValues()) << file << " " << column->GetID();
      }
      for (std::int64_t i = 0; i < static_cast<std::int64_t>(before.GetNumberOfTimeSteps()); ++i) {
        EXPECT_EQ(back->GetFlaggedSegments().GetFlagsAtIndex(i), column->GetFlaggedSegments().GetFlagsAtIndex(i))
            << file << " " << column->GetID() << " " << i;
      }
    }
  }
}

// A failure at any write rolls the whole export back: the database lists
// no such dataset, the dataset learns no database ID, and the status names
// the step and the cause.
TEST(MariaDBExport, AFailureAtAnyStepRollsTheExportBack) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  // The write calls of the import's dataset, counted from 1: the dataset,
  // eight columns (five stored, the automatic air density, turbulence
  // intensity and power density), 48 values and the follow-up, four flags,
  // four segments (the calculated columns' included), seven calibration
  // events, two history events, the note, the user's earlier reviewer
  // periods taken out and three reviewers, the conclusion.
  struct SCase {
    int m_iFailingCall;
    const char* m_szStep;
  };
  const std::vector<SCase> cases{{1, "dataset properties"}, {2, "column properties"}, {9, "column properties"},
                                 {10, "time series"},       {58, "time series"},       {59, "flags"},
                                 {63, "flags"},             {67, "calibration events"}, {74, "history"},
                                 {76, "user notes"},        {79, "reviewer information"}, {81, "conclusion"}};
  for (const SCase& c : cases) {
    const std::string call = std::to_string(c.m_iFailingCall);
    SHookedExport exported("Rolled back " + call, "fail_after_calls", call);
    ASSERT_TRUE(exported.m_bPrepared);
    EXPECT_EQ(exported.m_iResult, CDatabaseExporter::FAILED) << call;
    const std::string seen = exported.m_server.m_pReceiver->AllText();
    EXPECT_NE(seen.find(std::string("Failed to add dataset to the database (step: ") + c.m_szStep + ")"),
              std::string::npos)
        << call << seen;
    EXPECT_NE(seen.find("Failure forced by the test hooks"), std::string::npos) << call;
    EXPECT_FALSE(exported.m_bListed) << call;
    EXPECT_EQ(exported.m_dataset.m_pDatabaseLink, nullptr) << call;
  }
}

// A connection lost in the middle of the export: the server drops what
// the transaction wrote, and the export fails at its step, told as a lost
// connection and not as a time-out, which never passed.
TEST(MariaDBExport, ALostConnectionLeavesTheDatabaseAsItWas) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SHookedExport exported("Lost connection", "drop_connection_after_calls", "20");
  ASSERT_TRUE(exported.m_bPrepared);
  EXPECT_EQ(exported.m_iResult, CDatabaseExporter::FAILED);
  const std::string seen = exported.m_server.m_pReceiver->AllText();
  EXPECT_NE(seen.find("(step: time series)"), std::string::npos) << seen;
  EXPECT_NE(seen.find("The connection to the database server was lost during the export: nothing of the dataset "
                      "was written"),
            std::string::npos)
      << seen;
  EXPECT_EQ(seen.find("did not answer within"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("General exception"), std::string::npos) << seen;
  EXPECT_TRUE(exported.m_server.m_pReceiver->HasReportedKey("ERROR_DB_CONNECTION_LOST_EXPORTING"));
  EXPECT_FALSE(exported.m_server.m_pReceiver->HasReportedKey("ERROR_DB_TIMEOUT_EXPIRED"));
  EXPECT_FALSE(exported.m_bListed);
  EXPECT_EQ(exported.m_dataset.m_pDatabaseLink, nullptr);
}

// A procedure that succeeds with a message: the export commits and
// answers that it has warnings.
TEST(MariaDBExport, AMessageOfASucceedingProcedureIsAWarning) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SHookedExport exported("With a message", "forced_message", "'Checked by the server'");
  ASSERT_TRUE(exported.m_bPrepared);
  EXPECT_EQ(exported.m_iResult, CDatabaseExporter::EXPORTED_WITH_WARNINGS);
  EXPECT_TRUE(exported.m_bListed);
}

// A column without calibration events is passed over; the export goes on.
TEST(MariaDBExport, AColumnWithoutCalibrationEventsIsPassedOver) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  CDataset dataset;
  ASSERT_TRUE(PrepareCopy(server.m_connection, "No calibration", dataset));
  for (const auto& column : dataset.m_pDataFrame->GetColumnSlots()) {
    column->GetOwnCalibrationEventsForWriting(TestWriteKey()).GetEvents().clear();
  }
  ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED)
      << server.m_pReceiver->AllText();
  EXPECT_TRUE(IsListed(server.m_connection, "No calibration"));
}

// The database keeps whole minutes: another step is refused before
// anything is written, not rounded.
TEST(MariaDBExport, ATimeStepOfSecondsIsRefused) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  CDataset dataset;
  ASSERT_TRUE(PrepareCopy(server.m_connection, "Ten seconds", dataset));
  {
    CDataFrameChangerDoNothingOnDestruction changer(*dataset.m_pDataFrame);
    ASSERT_TRUE(changer.SetTimeStep(10'000'000));  // 10 s
  }
  EXPECT_EQ(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED);
  bool keyed = false;
  for (const auto& exception : server.m_pReceiver->GetExceptions()) {
    keyed = keyed || std::string(exception.what()) == "ERROR_DB_TIME_STEP_NOT_WHOLE_MINUTES";
  }
  EXPECT_TRUE(keyed);
  EXPECT_FALSE(IsListed(server.m_connection, "Ten seconds"));
}

// The driver takes a text to its first NUL: a name, column ID or flag
// description holding one once reached the database cut without a word.
// Such an export is refused before anything is sent; blanks at the ends
// go as they are, with a warning, as the database gives narrow texts back
// without them.
TEST(MariaDBExport, ANulInATextIsRefusedAndBlanksAreWarned) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string name;
    std::function<void(CDataset&)> change;
  } cases[] = {
      {"name", "Nul\0name"s, [](CDataset&) {}},
      {"column ID", "Nul column", [](CDataset& d) { d.m_pDataFrame->GetColumnSlots()[0]->GetIDForWriting(TestWriteKey()) = "C\0one"s; }},
      {"flag description", "Nul flag",
       [](CDataset& d) {
         d.m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Nul test flag", 0x119FFF, false, true, "ice\0cups"s));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CTestServer server;
    ASSERT_TRUE(server.Connect());
    CDataset dataset;
    ASSERT_TRUE(PrepareCopy(server.m_connection, c.name, dataset));
    c.change(dataset);
    EXPECT_EQ(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED);
    EXPECT_TRUE(server.m_pReceiver->HasReportedKey("ERROR_DB_TEXT_HOLDS_NUL_CHARACTER")) << server.m_pReceiver->AllText();
    EXPECT_FALSE(IsListed(server.m_connection, c.name.substr(0, c.name.find('\0'))));
  }
  CTestServer server;
  ASSERT_TRUE(server.Connect());
  CDataset dataset;
  ASSERT_TRUE(PrepareCopy(server.m_connection, "  Padded mast ", dataset));
  dataset.m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Padded test flag", 0x119FFF, false, true, " ice "));
  const std::int32_t result = CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset);
  EXPECT_NE(result, CDatabaseExporter::FAILED) << server.m_pReceiver->AllText();
  EXPECT_TRUE(server.m_pReceiver->HasReportedKey("WARNING_DB_TEXT_BLANKS_AT_ENDS"));
}

// The process of the fixture's server; 0 when unknown.
pid_t TestServerProcess() {
  const char* state = std::getenv("AEOLYTE_TEST_DATABASE_STATE");
  if (state == nullptr) return 0;
  std::string folder;
  std::getline(std::ifstream(std::string(state) + "/server_dir"), folder);
  pid_t pid = 0;
  std::ifstream(folder + "/mysqld.pid") >> pid;
  return pid;
}

// The fixture's server stopped (as a stalled host or a full disk would
// leave it) from Stop until the end of the object, or until a bound that
// turns a call that waits without limit into a failed test rather than a
// hung one.
class CStoppedServer {
 public:
  explicit CStoppedServer(pid_t pid) : m_pid(pid) {}
  ~CStoppedServer() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_bEnded = true;
    }
    m_cvEnd.notify_all();
    if (m_thread.joinable()) m_thread.join();
    ::kill(m_pid, SIGCONT);
  }
  CStoppedServer(const CStoppedServer&) = delete;
  CStoppedServer& operator=(const CStoppedServer&) = delete;

  // Returns once every thread of the server has stopped, so that nothing
  // sent after it is answered.
  void Stop() {
    if (m_thread.joinable()) return;
    m_bStopped = ::kill(m_pid, SIGSTOP) == 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (m_bStopped && !AllThreadsStopped() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_thread = std::thread([this] {
      std::unique_lock<std::mutex> lock(m_mutex);
      if (!m_cvEnd.wait_for(lock, std::chrono::seconds(kLongestStopSeconds), [this] { return m_bEnded; })) {
        ::kill(m_pid, SIGCONT);
      }
    });
  }
  bool m_bStopped = false;
  static constexpr int kLongestStopSeconds = 30;

 private:
  // The state field of each thread's /proc stat line is "T" (stopped).
  bool AllThreadsStopped() const {
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(m_pid) + "/task", error)) {
      std::string stat;
      std::getline(std::ifstream(task.path() / "stat"), stat);
      const std::size_t name = stat.rfind(')');
      if (name == std::string::npos || name + 2 >= stat.size() || stat[name + 2] != 'T') return false;
    }
    return !error;
  }

  pid_t m_pid;
  std::mutex m_mutex;
  std::condition_variable m_cvEnd;
  bool m_bEnded = false;
  std::thread m_thread;
};

// A server that stops answering held the export for as long as it was
// stopped: the catalogue query of a statement's initialisation waited
// without limit, and an execution's cancel at the query time-out waited as
// long again, holding the call. The driver's network time-outs (the query
// time-out and a second) end every wait, the cancel holds nothing, and the
// export ends with the time-out key, its transaction never committed.
// Only a commit that was sent may still be carried out when the server
// answers again: the export says so instead of "nothing was exported".
// Connecting to a stopped server and importing from it end alike.
TEST(MariaDBExport, AStalledServerEndsEveryCallWithinTheTimeOut) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  enum class EWork { EXPORT, CONNECT, IMPORT };
  struct SStallCase {
    const char* m_szName;
    EWork m_eWork;
    // The server stops when a line that begins so comes; at once when empty.
    const char* m_szStopAt;
    // Connected through a data source of the driver manager's
    // configuration rather than the driver's own keywords.
    bool m_bDataSource = false;
    // An export's key; its dataset is stored only after a commit.
    const char* m_szKey = "ERROR_DB_TIMEOUT_EXPIRED";
  };
  const std::vector<SStallCase> cases{
      {"export, from its start", EWork::EXPORT, ""},
      {"export, at the first execution", EWork::EXPORT, "-Finished preparing ODBC statement"},
      {"export through a data source", EWork::EXPORT, "-Finished preparing ODBC statement", true},
      {"export, at the commit", EWork::EXPORT, "Attempting commit number 1", false,
       "ERROR_DB_COMMIT_TIMEOUT_OUTCOME_UNKNOWN"},
      {"connect", EWork::CONNECT, ""},
      {"connect through a data source", EWork::CONNECT, "", true},
      {"import", EWork::IMPORT, ""},
  };
  constexpr std::int32_t kTimeoutSeconds = 2;
  // The network time-outs end a call after the query time-out and a
  // second; a call they do not end waits until the server goes on, which
  // is long after the bound: several times the time-out, which no loaded
  // machine reaches.
  const auto limit = std::chrono::seconds(5 * kTimeoutSeconds);
  static_assert(5 * kTimeoutSeconds * 2 < CStoppedServer::kLongestStopSeconds);
  const pid_t pid = TestServerProcess();
  ASSERT_GT(pid, 0);
  for (const SStallCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    const CQueryTimeoutPreferences preferences(kTimeoutSeconds, true);
    const std::string name = std::string("Stalled ") + c.m_szName;
    const CTestDataSource source("aeolyte_stall_test");
    SDBConnectionProperties properties = TestDatabaseProperties();
    if (c.m_bDataSource) {
      properties.m_eConnectionType = EConnectionStringType::ODBC;
      properties.m_sDatasource = "aeolyte_stall_test";
    }
    CTestServer server;
    CDataset dataset;
    if (c.m_eWork == EWork::EXPORT) {
      ASSERT_TRUE(server.Connect(properties)) << server.m_pReceiver->AllText();
      ASSERT_TRUE(PrepareCopy(server.m_connection, name, dataset));
    } else if (c.m_eWork == EWork::IMPORT) {
      ASSERT_TRUE(server.Connect(properties));
    }
    bool succeeded = true;
    std::chrono::steady_clock::duration took{};
    {
      CStoppedServer stopped(pid);
      const std::string stopAt = c.m_szStopAt;
      if (stopAt.empty()) {
        stopped.Stop();
        ASSERT_TRUE(stopped.m_bStopped);
      } else {
        server.m_pReceiver->m_fnOnLine = [&stopped, stopAt](const std::string& line) {
          if (line.rfind(stopAt, 0) == 0) stopped.Stop();
        };
      }
      const auto start = std::chrono::steady_clock::now();
      switch (c.m_eWork) {
        case EWork::EXPORT:
          succeeded = CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset) !=
                      CDatabaseExporter::FAILED;
          break;
        case EWork::CONNECT:
          succeeded = server.Connect(properties);
          break;
        case EWork::IMPORT:
          succeeded = ImportInto(server.m_connection, "T-IMP", dataset);
          break;
      }
      took = std::chrono::steady_clock::now() - start;
      server.m_pReceiver->m_fnOnLine = nullptr;
      EXPECT_TRUE(stopped.m_bStopped);
    }
    EXPECT_FALSE(succeeded);
    EXPECT_LT(took, limit) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    if (c.m_eWork == EWork::IMPORT) {
      // The link given up reads as a lost connection; the cause was the wait.
      EXPECT_TRUE(server.m_pReceiver->HasReportedKey("ERROR_DB_TIMEOUT_EXPIRED_IMPORTING"))
          << server.m_pReceiver->AllText();
      EXPECT_FALSE(server.m_pReceiver->HasReportedKey("ERROR_DB_CONNECTION_LOST_IMPORTING"));
    }
    if (c.m_eWork == EWork::EXPORT) {
      EXPECT_FALSE(server.m_pReceiver->HasReportedKey("ERROR_DB_CONNECTION_LOST_EXPORTING"));
      EXPECT_TRUE(server.m_pReceiver->HasReportedKey(c.m_szKey)) << server.m_pReceiver->AllText();
      const bool committed = std::string(c.m_szKey) != "ERROR_DB_TIMEOUT_EXPIRED";
      EXPECT_EQ(server.m_pReceiver->HasReportedKey("ERROR_DB_TIMEOUT_EXPIRED"), !committed);
      if (!committed) {
        CTestServer after;
        ASSERT_TRUE(after.Connect());
        EXPECT_FALSE(IsListed(after.m_connection, name));
      }
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
