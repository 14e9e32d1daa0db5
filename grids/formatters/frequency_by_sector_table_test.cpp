/*
 * Checks the table of occurrences and frequency by sector against small sets of directions whose
 * shares can be worked out by hand, and against two columns of a demo mast. The fixture's
 * Frequencies writes directions into a new column of a shared frame and calculates a real unit
 * from it, which the tests pass to AddEntry. Results are then read through a grid or directly from
 * the formatter. The cases cover the difference column, refused sector counts, midpoint texts, the
 * empty table and the calm and total rows.
 */
#include "grids/formatters/frequency_by_sector_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaFrequencyBySector;
using testing::CGridHost;
using testing::SCellCase;

class FrequencyBySectorTable : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Create();
    // The workbook's dataset owns the frame and m_pFrame only points to it; a fresh fixture for
    // each test means that column ids can be used again from one test to the next.
    m_pFrame = aeolyx_engine_lib::testing::AddDataset(m_workbook, "M", "2020-01-01T00:00:00Z", 6).m_pDataFrame.get();
  }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // The frequency by sector of six directions (no speed: no calms).
  CVizadivaFrequencyBySector Frequencies(const std::string& id, std::vector<float> directions, std::size_t sectors) {
    auto& column = aeolyx_engine_lib::testing::AddColumn(
        *m_pFrame, id, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD), 1, 78.0f);
    // The callers pass six directions each, in line with the 6 given to AddDataset.
    column.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey()) = std::move(directions);
    CVizadivaFrequencyBySector unit;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed calculation is
    // recorded and the unit is returned all the same.
    EXPECT_TRUE(unit.Calculate(*m_pFrame, id, aeolyx_engine_lib::CFilterCriteria(*m_pFrame), sectors));
    return unit;
  }

  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CDataFrame* m_pFrame = nullptr;
  CGridHost<CGridFormattedData> m_host{700, 300};
};

// Two results with their difference: per sector and summed on the total
// row, empty on the calm row.
TEST_F(FrequencyBySectorTable, TwoResultsWithTheirDifference) {
  CGridFormatterOccurrencesAndFrequencyBySector formatter(false, 2);
  // By sector the counts are 2, 2, 1, 1 here and 3, 1, 1, 1 for the reference. The shares differ
  // by 16.67, 16.67, 0 and 0, and the total row shows their sum, 33.33; signed differences would
  // have cancelled out to 0.
  ASSERT_TRUE(formatter.AddEntry(Frequencies("A", {0, 90, 90, 180, 270, 0}, 4), "Onsite <A>"));
  ASSERT_TRUE(formatter.AddEntry(Frequencies("B", {0, 0, 0, 90, 180, 270}, 4), "Reference"));
  // Switched on after construction but before the display, since it changes the number of columns
  // that the grid takes over.
  formatter.m_bShowDifference = true;
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
  ASSERT_EQ(Grid().GetNumberOfRows(), 6);
  const std::vector<SCellCase> cases = {
      {0, 0, "0°"}, {0, 1, "90°"}, {0, 3, "270°"}, {0, 4, "Calm"}, {0, 5, "Total"},
      {1, 0, "2"}, {2, 0, "33.33"}, {2, 2, "16.67"}, {3, 0, "3"}, {4, 0, "50.00"},
      {5, 0, "16.67"}, {5, 1, "16.67"}, {5, 2, "0.00"}, {5, 4, ""}, {5, 5, "33.33"},
      {1, 4, "0"}, {2, 4, "0.00"}, {1, 5, "6"}, {2, 5, "100.00"},
      {-1, 0, "1"}, {-1, 3, "4"}, {-1, 4, ""}, {-1, 5, ""}, {-1, -1, "Sector"},
      {0, -2, "Sector"}, {0, -1, "Midpoint"}, {1, -2, "Onsite <A>"}, {1, -1, "Occurrences"},
      {2, -2, ""}, {2, -1, "Frequency (%)"}, {3, -2, "Reference"}, {5, -2, "Frequency"},
      {5, -1, "Difference (%)"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Only the two name headings span a pair of columns; the difference column stands alone.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}, {3, -2, 4, -2}}));
  // Row 3 is the last sector and row 4 the calms, so the two checks sit on either side of the
  // change of colour.
  EXPECT_EQ(Grid().GetCell(3, 3).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(3, 4).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(0, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(1, 0).GetAlignment(), 2);
  EXPECT_NE(formatter.GetHTMLTable(8).find("Onsite &lt;A&gt;"), std::string::npos);

  // A third result leaves the difference column empty.
  ASSERT_TRUE(formatter.AddEntry(Frequencies("C", {0, 0, 0, 0, 0, 0}, 4), "Third"));
  // One midpoint column, three pairs and the difference column, whose index is now 7; it stays in
  // place but has no text, as there is no single pair to compare.
  ASSERT_EQ(formatter.GetNumberOfColumns(), 8);
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(formatter.GetCellText(7, row), QString()) << row;
  }
}

// A result of another sector count is refused; midpoints with the digits
// they need; an empty table.
TEST_F(FrequencyBySectorTable, SectorCountsAndMidpoints) {
  CGridFormatterOccurrencesAndFrequencyBySector formatter(true, 1);
  ASSERT_TRUE(formatter.AddEntry(Frequencies("A", {0, 10, 20, 30, 40, 50}, 16), "A"));
  // The unit itself calculates correctly with 36 sectors; the refusal comes from the 16 already
  // held.
  EXPECT_FALSE(formatter.AddEntry(Frequencies("B", {0, 10, 20, 30, 40, 50}, 36), "B"));
  ASSERT_EQ(formatter.m_aData.size(), 1u);
  // Sixteen sectors and the rows for calms and total.
  EXPECT_EQ(formatter.GetNumberOfRows(), 18);
  EXPECT_EQ(formatter.GetCellText(0, 1), QStringLiteral("22.5°"));
  EXPECT_EQ(formatter.GetCellText(0, 15), QStringLiteral("337.5°"));
  EXPECT_EQ(formatter.GetCellText(3, 0), QString());  // one result: no difference

  CGridFormatterOccurrencesAndFrequencyBySector seven(false, 2);
  ASSERT_TRUE(seven.AddEntry(Frequencies("C", {0, 10, 20, 30, 40, 50}, 7), "C"));
  // 360 / 7 = 51.42857, which is cut to five significant digits, while 22.5 above gets no trailing
  // zeros.
  EXPECT_EQ(seven.GetCellText(0, 1), QStringLiteral("51.429°"));

  const CGridFormatterOccurrencesAndFrequencyBySector none(false, 2);
  EXPECT_EQ(none.GetNumberOfColumns(), 1);
  // The calm and total rows are there even without a result, so they start at row 0.
  EXPECT_EQ(none.GetNumberOfRows(), 2);
  EXPECT_EQ(none.GetCellText(0, 0), QStringLiteral("Calm"));
  EXPECT_EQ(none.GetCellText(0, 1), QStringLiteral("Total"));
  EXPECT_EQ(none.GetRowHeadingText(0, 0), QString());
  EXPECT_EQ(none.GetBackgroundColor(0, 0), none.m_crBackground);
  // Filled beforehand to show that the call empties the vector even when it has nothing to merge.
  std::vector<SCellRange> ranges{{0, 0, 0, 0}};
  none.GetMergedCells(ranges);
  EXPECT_TRUE(ranges.empty());
}

// The demo mast's two upper vanes, calms split off at the dataset's
// threshold: the calm and total rows are the units' own, the total
// difference their summed sector differences.
TEST_F(FrequencyBySectorTable, OnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataFrame& frame = *workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  CGridFormatterOccurrencesAndFrequencyBySector formatter(true, 3);
  std::vector<CVizadivaFrequencyBySector> units;
  for (const aeolyx_engine_lib::CDataColumn* column : frame.GetColumns()) {
    CVizadivaFrequencyBySector unit;
    // Calculate's result picks the columns: one it returns false for is passed over. The size is
    // tested first, so nothing more is calculated once two units are found.
    if (units.size() < 2 && unit.Calculate(frame, column->GetID(), aeolyx_engine_lib::CFilterCriteria(frame), 12)) {
      ASSERT_TRUE(formatter.AddEntry(unit, column->GetLabel(false)));
      units.push_back(unit);
    }
  }
  ASSERT_EQ(units.size(), 2u);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 14);
  // With 12 sectors the calms are on row 12 and the total on row 13.
  const auto& total = units[0].GetTotal();
  EXPECT_GT(total.m_nCount, 0u);
  EXPECT_EQ(Grid().GetText(1, 12), GetCountText(total.m_nCalmCount));
  EXPECT_EQ(Grid().GetText(1, 13), GetCountText(total.m_nCalmCount + total.m_nCount));
  EXPECT_EQ(Grid().GetText(3, 13), GetCountText(units[1].GetTotal().m_nCalmCount + units[1].GetTotal().m_nCount));
  // The difference is optional, so it is checked before being dereferenced on the next line.
  ASSERT_TRUE(units[0].GetTotalDifference(units[1]).has_value());
  EXPECT_EQ(Grid().GetText(5, 13), GetFixedNumberText(*units[0].GetTotalDifference(units[1]), 3));
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(Grid().GetText(1, row), GetCountText(units[0].GetSectors()[static_cast<std::size_t>(row)].m_nCount));
  }
}

}  // namespace
}  // namespace ui
