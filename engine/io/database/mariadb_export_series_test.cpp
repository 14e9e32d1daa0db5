#include "engine/io/database/mariadb_export_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace aeolyx_engine_lib {
namespace {

// Puts the database's switch for writing a column at once back as the
// schema has it, whatever the test did.
struct SAllAtOnceSwitch {
  explicit SAllAtOnceSwitch(int value) {
    m_bSet = m_admin.Connect() &&
             ExecuteTestSql(m_admin.m_connection,
                            "UPDATE database_description SET write_all_datapoints_at_once = " + std::to_string(value));
  }
  ~SAllAtOnceSwitch() {
    ExecuteTestSql(m_admin.m_connection, "UPDATE database_description SET write_all_datapoints_at_once = 1");
  }
  CTestServer m_admin;
  bool m_bSet = false;
};

// MariaDB has no table-valued parameters, so its switch for writing a
// column at once is not taken: on or off, the values go by data point. What is read back equals what was sent, a NaN
// comes back missing, and a failure in the middle of the values rolls the
// whole export back.
TEST(MariaDBExportSeries, EitherSwitchWritesEveryValueByDataPoint) {
  AEOLYTE_REQUIRE_TEST_DATABASE();
  for (const int on : {1, 0}) {
    const std::string name = "Switch " + std::to_string(on);
    SAllAtOnceSwitch change(on);
    ASSERT_TRUE(change.m_bSet);
    CTestServer server;
    ASSERT_TRUE(server.Connect());
    EXPECT_FALSE(server.m_connection.GetDatabaseDescription().m_bWriteAllDatapointsAtOnce);
    CDataset original;
    ASSERT_TRUE(PrepareCopy(server.m_connection, name, original));
    original.m_pDataFrame->GetColumnSlots()[1]->GetValuesForWriting(TestWriteKey())[2] =
        std::numeric_limits<float>::quiet_NaN();
    CompleteCalculatedColumns(*original.m_pDataFrame);
    ASSERT_NE(CDatabaseExporter(server.m_connection, "aeolyte").ExportDataset(original), CDatabaseExporter::FAILED)
        << server.m_pReceiver->AllText();
    const std::string seen = server.m_pReceiver->AllText();
    EXPECT_NE(seen.find("Successfully exported time series data  by data point in "), std::string::npos) << seen;

    CTestServer reader;
    ASSERT_TRUE(reader.Connect());
    CDataset copy;
    ASSERT_TRUE(ImportInto(reader.m_connection, original.m_pDatabaseLink->m_sDatabaseKey, copy));
    for (const auto& column : original.m_pDataFrame->GetColumnSlots()) {
      const CDataColumn* back = ColumnNamed(copy, column->GetID());
      ASSERT_NE(back, nullptr) << column->GetID();
      ASSERT_EQ(back->GetValues().size(), column->GetValues().size());
      for (std::size_t i = 0; i < column->GetValues().size(); ++i) {
        const float sent = column->GetValues()[i];
        EXPECT_EQ(back->GetValues()[i], std::isnan(sent) ? MissingValue : sent) << on << column->GetID() << i;
      }
    }

    // The import's dataset (five stored columns and its automatic air
    // density, turbulence intensity and power density) has 48 values from
    // the tenth write call on.
    SHookedExport failed("Failed " + name, "fail_after_calls", "20");
    ASSERT_TRUE(failed.m_bPrepared);
    EXPECT_EQ(failed.m_iResult, CDatabaseExporter::FAILED);
    EXPECT_NE(failed.m_server.m_pReceiver->AllText().find("(step: time series)"), std::string::npos);
    EXPECT_FALSE(failed.m_bListed);
    EXPECT_EQ(failed.m_dataset.m_pDatabaseLink, nullptr);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
