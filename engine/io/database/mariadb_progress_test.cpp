#include "engine/foundation/threads/progress_task.h"
#include "engine/io/database/mariadb_export_test_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

// Names the progress tasks it sees end, and asks to cancel as the task of
// that number starts (0: never).
class CCancellingReceiver final : public CDatabaseTestReceiver {
 public:
  CCancellingReceiver(const std::filesystem::path& logPath, int cancelAtTask)
      : CDatabaseTestReceiver(logPath), m_logPath(logPath), m_iCancelAtTask(cancelAtTask) {}
  ~CCancellingReceiver() override {
    CloseLogFile();
    std::error_code ignored;
    std::filesystem::remove(m_logPath, ignored);
  }
  void OnTaskStarted() override {
    if (++m_iStarted == m_iCancelAtTask) RequestCancel();
  }
  void OnTaskFinished(const callbacks::CProgressTask& task) override { m_asTasks.push_back(task.GetTaskName()); }

  std::filesystem::path m_logPath;
  int m_iCancelAtTask;
  int m_iStarted = 0;
  std::vector<std::string> m_asTasks;
};

// The connection of the exported copy reports to a receiver that cancels
// at the task of that number.
std::shared_ptr<CCancellingReceiver> ReportTo(SExportedCopy& exported, int cancelAtTask) {
  auto receiver = std::make_shared<CCancellingReceiver>(exported.m_server.m_logPath.string() + ".cancel", cancelAtTask);
  exported.m_server.m_connection.SetCallbackReceiver(receiver);
  return receiver;
}

// The values are written column by column, each column a task of its
// own; the tasks are named in the log's words.
TEST(MariaDBProgress, EachColumnOfTheValuesIsATask) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  SExportedCopy exported("Progress by column");
  ASSERT_TRUE(exported.m_bExported) << exported.Seen();
  // As a link saved before the values of its columns were recorded: every
  // column goes.
  SDatasetDatabaseLink link = *exported.m_dataset.m_pDatabaseLink;
  link.m_mapExchangedValues.clear();
  CDatasetChanger(exported.m_dataset).SetDatabaseLink(link);
  const auto receiver = ReportTo(exported, 0);
  ASSERT_EQ(exported.Update(), CDatabaseExporter::EXPORTED) << receiver->AllText();
  // Five stored columns and the import's automatic air density,
  // turbulence intensity and power density.
  std::vector<std::string> expected;
  for (int column = 1; column <= 8; ++column) {
    expected.push_back("Exporting data from column " + std::to_string(column) + " of 8 ");
  }
  // Then the dataset's calculated columns get their values again.
  expected.insert(expected.end(), {"CALCULATE_INDIVIDUAL_COLUMN", "Calculating columns"});
  EXPECT_EQ(receiver->m_asTasks, expected);
}

// A cancel while the values are written stops the export there and rolls
// it back, whether it adds a dataset or updates one; an import cancelled
// while it reads the values answers that it was cancelled.
TEST(MariaDBProgress, ACancelWhileTheValuesGoRollsBack) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  {
    CTestServer server;
    ASSERT_TRUE(server.Connect());
    CDataset dataset;
    ASSERT_TRUE(PrepareCopy(server.m_connection, "Cancelled addition", dataset));
    auto receiver = std::make_shared<CCancellingReceiver>(server.m_logPath.string() + ".cancel", 2);
    server.m_connection.SetCallbackReceiver(receiver);
    EXPECT_EQ(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(dataset), CDatabaseExporter::FAILED);
    EXPECT_NE(receiver->AllText().find("Addition of dataset to database cancelled."), std::string::npos)
        << receiver->AllText();
    EXPECT_EQ(receiver->m_asTasks.size(), 2u);
    EXPECT_EQ(dataset.m_pDatabaseLink, nullptr);
    CTestServer reader;
    ASSERT_TRUE(reader.Connect());
    EXPECT_FALSE(IsListed(reader.m_connection, "Cancelled addition"));
  }
  {
    SExportedCopy exported("Cancelled update");
    ASSERT_TRUE(exported.m_bExported) << exported.Seen();
    exported.ChangeEverything();
    const auto receiver = ReportTo(exported, 1);
    EXPECT_EQ(exported.Update(), CDatabaseExporter::FAILED);
    EXPECT_NE(receiver->AllText().find("Update of dataset in database cancelled."), std::string::npos)
        << receiver->AllText();
    CDataset copy;
    ASSERT_TRUE(exported.ReadBack(copy));
    EXPECT_EQ(ColumnNamed(copy, "WS60"), nullptr);
    EXPECT_NE(ColumnNamed(copy, "WS80")->GetValues()[0], 12.5f);
  }
  {
    CTestServer server;
    ASSERT_TRUE(server.Connect());
    auto receiver = std::make_shared<CCancellingReceiver>(server.m_logPath.string() + ".cancel", 1);
    server.m_connection.SetCallbackReceiver(receiver);
    SDatasetParameters record;
    record.m_strDatasetID = "T-IMP";
    CDataset dataset;
    CDateRange range;
    EXPECT_EQ(CDatabaseImporter(server.m_connection).ImportDataset(record, "aeolyte", dataset, range),
              CDatabaseImporter::CANCELLED)
        << receiver->AllText();
    EXPECT_EQ(receiver->m_asTasks, std::vector<std::string>{"Import column data"});
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
