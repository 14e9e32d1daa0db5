#include "grids/formatters/missing_data_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CVizadivaMissingData;
using aeolyx_engine_lib::TriKey;
using testing::CGridHost;
using testing::SCellCase;

// The user's short date and hours and minutes of a time on the test
// mast's grid.
std::string ShownTime(const char* iso) {
  return date_time_functions::FormatDateTime(date_time_functions::ParseISO8601DateTime(iso), 2, 3, ' ', false, false);
}

class MissingDataTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  std::string Text(int col, int row) { return Grid().GetText(col, row).toStdString(); }

  CGridHost<CGridFormattedData> m_host{800, 300};
};

// The test mast's two speeds lack step 166 (2020-01-02 03:40 on its
// 10-minute grid); a stretch of a column that has been deleted since and a
// stretch without steps follow.
TEST_F(MissingDataTable, StretchesInOrderAndAKeyThatNoLongerResolves) {
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> workbook = aeolyx_engine_lib::testing::MakeTestWorkbook(500);
  CVizadivaMissingData unit;
  const aeolyx_engine_lib::CFilterCriteria filter(*workbook);
  ASSERT_TRUE(unit.Generate(*workbook, {TriKey("Mast", "", "Speed 60"), TriKey("Mast", "", "Speed 80")}, filter));
  ASSERT_EQ(unit.m_aMissingDataSegments.size(), 2u);
  unit.m_aMissingDataSegments.push_back({});
  unit.m_aMissingDataSegments.back().m_kColumn = TriKey("Mast", "", "Gone <1>");
  unit.m_aMissingDataSegments.back().m_Segment = CSegment(10, 19);
  unit.m_aMissingDataSegments.push_back(unit.m_aMissingDataSegments.front());
  unit.m_aMissingDataSegments.back().m_Segment = CSegment(30, 28);

  CGridFormatterMissingData formatter(unit.m_aMissingDataSegments, *workbook);
  Grid().DisplayFormatter(formatter, true);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  const std::string start = ShownTime("2020-01-02T03:40:00Z");
  const std::string end = ShownTime("2020-01-02T03:50:00Z");
  ASSERT_NE(start, end);
  struct SRowCase {
    int row;
    const char* number;
    std::string column;
    std::string start;
    std::string end;
    const char* steps;
  };
  for (const SRowCase& r : std::vector<SRowCase>{
           {0, "1", "Speed 60", start, end, "1"},
           {1, "2", "Speed 80", start, end, "1"},
           {2, "3", "Gone <1>", "", "", "10"},
           {3, "4", "Speed 60", ShownTime("2020-01-01T05:00:00Z"), ShownTime("2020-01-01T04:50:00Z"), "0"},
       }) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(Text(-1, r.row), r.number);
    EXPECT_EQ(Text(0, r.row), r.column);
    EXPECT_EQ(Text(1, r.row), r.start);
    EXPECT_EQ(Text(2, r.row), r.end);
    EXPECT_EQ(Text(3, r.row), r.steps);
  }
  EXPECT_NE(start.find("03:40"), std::string::npos);
  const std::vector<SCellCase> headings = {
      {-1, -1, ""}, {0, -1, "Column"}, {1, -1, "Start Time"}, {2, -1, "End Time"}, {3, -1, "Time Steps"}};
  for (const SCellCase& c : headings) {
    EXPECT_EQ(Text(c.col, c.row), c.text);
  }
  EXPECT_EQ(formatter.GetCellText(4, 0), QString());
  EXPECT_EQ(formatter.GetColumnWidth(4), 75);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 60);
  EXPECT_EQ(formatter.GetColumnWidth(0), 220);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 4);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(3, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(3, -1), 36);
  EXPECT_NE(formatter.GetHTMLTable(8).find("Gone &lt;1&gt;"), std::string::npos);
}

// A reference that starts a week earlier on an hourly grid: its stretches
// are counted on a grid that starts at its own first step, the mast's on
// one that starts a week before the mast's. Each row shows its own times,
// and the rows come in the order of those times.
TEST_F(MissingDataTable, DatasetsOfDifferentStartsAndStepsShowTheirOwnTimes) {
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> workbook = aeolyx_engine_lib::testing::MakeTestWorkbook(500);
  aeolyx_engine_lib::CDataFrame& reference =
      *aeolyx_engine_lib::testing::AddTestDataset(*workbook, "Reference", 300).m_pDataFrame;
  // Its step 100 lacks a value: 2019-12-29 04:00 to 05:00.
  aeolyx_engine_lib::testing::SetGrid(reference, "2019-12-25T00:00:00Z", 6 * aeolyx_engine_lib::testing::kTenMinutes,
                                      300);
  CVizadivaMissingData unit;
  const aeolyx_engine_lib::CFilterCriteria filter(*workbook);
  for (const std::vector<TriKey>& keys :
       {std::vector<TriKey>{TriKey("Mast", "", "Speed 60"), TriKey("Reference", "", "Speed 60")},
        std::vector<TriKey>{TriKey("Reference", "", "Speed 60"), TriKey("Mast", "", "Speed 60")}}) {
    ASSERT_TRUE(unit.Generate(*workbook, keys, filter));
    ASSERT_EQ(unit.m_aMissingDataSegments.size(), 2u);
    CGridFormatterMissingData formatter(unit.m_aMissingDataSegments, *workbook);
    Grid().DisplayFormatter(formatter, true);
    ASSERT_EQ(Grid().GetNumberOfRows(), 2);
    EXPECT_EQ(Text(1, 0), ShownTime("2019-12-29T04:00:00Z"));
    EXPECT_EQ(Text(2, 0), ShownTime("2019-12-29T05:00:00Z"));
    EXPECT_EQ(Text(1, 1), ShownTime("2020-01-02T03:40:00Z"));
    EXPECT_EQ(Text(2, 1), ShownTime("2020-01-02T03:50:00Z"));
    EXPECT_EQ(Text(3, 0), "1");
    EXPECT_EQ(Text(3, 1), "1");
  }
}

}  // namespace
}  // namespace ui
