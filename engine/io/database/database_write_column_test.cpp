#include "engine/io/database/database_export_step_helpers.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/odbc_statement.h"
#include "engine/io/database/odbc_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace aeolyx_engine_lib {
namespace {

using Calls = std::vector<std::string>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SStamp {
  std::int16_t m_iYear;
  std::uint16_t m_iMonth, m_iDay, m_iHour, m_iMinute, m_iSecond;
  std::uint32_t m_iFraction;
};

// The rows of a column's table: the steps with a value, in step order, at
// the frame's own clock times (the reference's fraction kept to the
// microsecond).
TEST(ColumnTableRows, KeepTheStepsWithAValueAtTheirTimes) {
  struct SCase {
    const char* m_szName;
    std::vector<float> m_vecValues;
    std::vector<double> m_vecRows;
    std::vector<SStamp> m_vecStamps;
  };
  const std::vector<SCase> cases{
      {"every value", {1.5f, 2.0f, 3.25f}, {1.5, 2.0, 3.25},
       {{2023, 12, 31, 23, 50, 0, 123456000}, {2024, 1, 1, 0, 0, 0, 123456000}, {2024, 1, 1, 0, 10, 0, 123456000}}},
      {"missing and NaN left out", {MissingValue, 7.0f, kNaN, -2.5f}, {7.0, -2.5},
       {{2024, 1, 1, 0, 0, 0, 123456000}, {2024, 1, 1, 0, 20, 0, 123456000}}},
      {"nothing with a value", {MissingValue, kNaN}, {}, {}},
  };
  for (const SCase& c : cases) {
    CDataFrame frame;
    testing::SetGrid(frame, "2023-12-31T23:50:00.1234567Z", testing::kTenMinutes, c.m_vecValues.size());
    CDataColumn& column = testing::AddColumn(frame, "WS", 3, 1);
    column.GetValuesForWriting(TestWriteKey()) = c.m_vecValues;
    const SColumnTableRows rows = ColumnTableRows(frame, column);
    EXPECT_EQ(rows.m_vecValues, c.m_vecRows) << c.m_szName;
    ASSERT_EQ(rows.m_vecTimestamps.size(), c.m_vecStamps.size()) << c.m_szName;
    for (std::size_t i = 0; i < c.m_vecStamps.size(); ++i) {
      const platform::SOdbcTimestamp& got = rows.m_vecTimestamps[i];
      const SStamp& want = c.m_vecStamps[i];
      EXPECT_EQ((std::vector<std::int64_t>{got.year, got.month, got.day, got.hour, got.minute, got.second,
                                           got.fraction}),
                (std::vector<std::int64_t>{want.m_iYear, want.m_iMonth, want.m_iDay, want.m_iHour, want.m_iMinute,
                                           want.m_iSecond, want.m_iFraction}))
          << c.m_szName << " " << i;
    }
  }
}

// On SQL Server a column goes in one call: its rows bound as the table, or
// the table's default when it has none.
TEST(WriteColumnAllAtOnce, SendsTheRowsAsTheTableInOneCall) {
  struct SCase {
    std::vector<float> m_vecValues;
    std::int64_t m_iIndicator;
    bool m_bBindsArrays;
  };
  const std::vector<SCase> cases{{{1.0f, MissingValue, kNaN, 4.0f}, 2, true},
                                 {{MissingValue, MissingValue}, odbc::kDefaultParam, false}};
  for (const SCase& c : cases) {
    CFakeDatabase db(EDatabaseServerType::SQL_SERVER);
    db.m_calls.QueueResultSet(WriteDataColumnParameters());
    CODBCStatement statement(db.m_connection);
    ASSERT_TRUE(statement.Initialize("aeolyx_WriteDataColumn"));
    CDataFrame frame;
    testing::SetGrid(frame, "2024-01-01T00:00Z", testing::kTenMinutes, c.m_vecValues.size());
    CDataColumn& column = testing::AddColumn(frame, "WS", 3, 1);
    column.GetValuesForWriting(TestWriteKey()) = c.m_vecValues;
    db.m_calls.ClearCalls();
    CDatabaseInteractionWorkhorse(db.m_connection).WriteColumnAllAtOnce(statement, frame, column, "M-1", "K7");
    EXPECT_EQ(statement.GetParameters()[3].m_nIndicator, c.m_iIndicator);
    EXPECT_EQ(Contains(db.m_calls.GetCalls(), "SetStmtAttr(h1, 1236, 4, -6)"), c.m_bBindsArrays);
    EXPECT_EQ(CallsNamed(db.m_calls.GetCalls(), "ExecDirect").size(), 1u);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
