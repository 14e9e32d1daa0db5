#include "engine/io/database/write_data_point_batch.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

platform::SOdbcTimestamp At(std::int16_t year, std::uint16_t minute, std::uint32_t nanoseconds = 0) {
  platform::SOdbcTimestamp stamp;
  stamp.year = year;
  stamp.month = 2;
  stamp.day = 29;
  stamp.hour = 23;
  stamp.minute = minute;
  stamp.second = 5;
  stamp.fraction = nanoseconds;
  return stamp;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Each row is one call of the procedure with its own time stamp and value
// (a value that reads back as the same double, none as NULL), each call's
// failure or message selects its row, and a failure ends the batch.
TEST(WriteDataPointBatch, CallsTheProcedureOnceARowAndSelectsWhatACallAnswers) {
  const std::vector<SWriteDataPointRow> rows{
      {At(2024, 10, 123456000), static_cast<double>(0.1f)},
      {At(2024, 20), std::nullopt},
      {At(2024, 30), 1e-30},
      {At(2024, 40), std::numeric_limits<double>::infinity()},
  };
  const std::string text = WriteDataPointBatchText("aeolyx_WriteDataPoint", rows);
  EXPECT_EQ(text.rfind("BEGIN NOT ATOMIC DECLARE s BIGINT; DECLARE m TEXT; batch: BEGIN ", 0), 0u) << text;
  EXPECT_EQ(Count(text, "CALL `aeolyx_WriteDataPoint`(s, @aeolyx_dataset_id, @aeolyx_column_id, "), rows.size());
  // 0.1f as a double, to the last digit that tells it.
  EXPECT_NE(text.find("TIMESTAMP'2024-02-29 23:10:05.123456', 1.0000000149011612e-01, m)"), std::string::npos) << text;
  EXPECT_NE(text.find("TIMESTAMP'2024-02-29 23:20:05.000000', NULL, m)"), std::string::npos) << text;
  EXPECT_NE(text.find("TIMESTAMP'2024-02-29 23:30:05.000000', 1e-30, m)"), std::string::npos) << text;
  // A value the server cannot store goes as none.
  EXPECT_NE(text.find("TIMESTAMP'2024-02-29 23:40:05.000000', NULL, m)"), std::string::npos) << text;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(Count(text, "THEN SELECT " + std::to_string(row) + ", s, m; IF s IS NULL OR s = 0 THEN LEAVE batch;"),
              1u)
        << row;
  }
  EXPECT_EQ(text.substr(text.size() - 14), "END batch; END");
}

// The procedure's name is quoted as a name, whatever it holds; the
// dataset and column reach the calls through bound parameters only.
TEST(WriteDataPointBatch, QuotesTheNameAndBindsTheDatasetAndColumn) {
  const std::string text = WriteDataPointBatchText("odd`name", {{At(2020, 0), 1.0}});
  EXPECT_NE(text.find("CALL `odd``name`(s, "), std::string::npos) << text;
  EXPECT_EQ(WriteDataPointTargetText(), "SET @aeolyx_dataset_id = ?, @aeolyx_column_id = ?");
}

}  // namespace
}  // namespace aeolyx_engine_lib
