#include "engine/io/export/export_selection_check.h"

#include <gtest/gtest.h>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddExportDataset;
using testing::T;

// M1 holds six ten-minute steps of 1 January 2020 from midnight UTC, so its
// period ends at 01:00. A period type that follows the data always fits; a
// specified range must lie within the frame's period.
TEST(ExportSelectionCheck, DateRangeAgainstTheFrame) {
  CWorkbook workbook;
  const CDataFrame& frame = *AddExportDataset(workbook, "M1", "2020-01-01T00:00:00Z", 6).m_pDataFrame;
  struct SCase {
    EDateRangeType type;
    const char* start;
    const char* end;
    std::int32_t code;
    const char* message;
  };
  const std::vector<SCase> cases = {
      {EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS, "1990-01-01T00:00:00Z", "1990-01-02T00:00:00Z", 0, ""},
      {EDateRangeType::OVERLAPPING_POR_EXPORTED_DATASETS, "1990-01-01T00:00:00Z", "1990-01-02T00:00:00Z", 0, ""},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T00:00:00Z", "2020-01-01T01:00:00Z", 0, ""},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T00:10:00Z", "2020-01-01T00:40:00Z", 0, ""},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2019-12-31T23:50:00Z", "2020-01-01T00:40:00Z", 2, "Invalid start date."},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T00:10:00Z", "2020-01-01T01:10:00Z", 2, "Invalid end date."},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T02:00:00Z", "2020-01-01T03:00:00Z", 2, "Invalid start date."},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T00:40:00Z", "2020-01-01T00:10:00Z", 2, "Invalid date range."},
  };
  for (const SCase& c : cases) {
    SFileExportSettings settings;
    settings.m_eFormat = EExportKind::TIME_SERIES;
    settings.m_eDateRangeType = c.type;
    settings.m_drSpecifiedDateRange = CDateRange(T(c.start), T(c.end));
    // What an earlier check left is cleared.
    bool isError = true;
    bool isWarning = true;
    std::string message = "an earlier message";
    EXPECT_EQ(CheckExportSelection(frame, settings, isError, isWarning, message), c.code) << c.start << " " << c.end;
    EXPECT_EQ(message, c.message) << c.start << " " << c.end;
    EXPECT_FALSE(isError);
    EXPECT_FALSE(isWarning);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
