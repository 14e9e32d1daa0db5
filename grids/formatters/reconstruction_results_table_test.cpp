/*
 * Checks the reconstruction table against four hand-made destination records, each chosen for a
 * different branch of the cell texts. The fixture builds the records once per test, and the tests
 * hand the results to a formatter by pointer. Texts and widths are read through a hosted grid,
 * where heading rows are -2 and -1; ranges, tooltips, colours and alignments come from the
 * formatter directly. The last test swaps in null and empty results.
 */
#include "grids/formatters/reconstruction_results_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/model/modifications/reconstruction_results.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModResultsReconstruction;
using aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn;
using aeolyx_engine_lib::CStatsDataColumn;
using testing::CGridHost;
using testing::MakeColumnStats;
using testing::SCellCase;

CStatsDataColumn FilledStats(std::uint64_t count, std::uint64_t possible, float mean, float min, float max, float k) {
  // The helper sets the count, mean and extremes; the possible steps and the shape are added here
  // because the recovery and Weibull groups need them.
  CStatsDataColumn stats = MakeColumnStats(count, mean, min, max);
  stats.m_nPossibleTimeSteps = possible;
  stats.m_Weibull.m_fK = k;
  return stats;
}

// A record of the column with one step from `before` to `after`, or none.
CReconstructionResultsForOneDestinationColumn Destination(const char* id, std::int32_t type, std::int32_t subtype,
                                                          const CStatsDataColumn* before,
                                                          const CStatsDataColumn* after) {
  CReconstructionResultsForOneDestinationColumn record;
  record.m_key = aeolyx_engine_lib::TriKey("DS", "", id);
  record.m_kind = {type, subtype};
  // Both pointers must be given together, since only the first is tested before both are read. The
  // statistics are copied into the step, so the caller's objects may end afterwards.
  if (before != nullptr) {
    aeolyx_engine_lib::SReconstructionResultsIntraDataset step;
    step.m_statsBefore = *before;
    step.m_statsAfter = *after;
    record.m_aIntraDatasetResults.push_back(step);
  }
  return record;
}

// A mean speed filled up, a speed SD that lost points, a temperature with
// no possible steps and a record without steps.
class ReconstructionResultsTable : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Create();
    // The means, extremes and shapes are exact in binary, so differences such as 1241 - 6.5 =
    // 1234.5 do not hinge on rounding.
    const CStatsDataColumn speedBefore = FilledStats(8000, 10000, 6.5f, 0.25f, 20.0f, 2.0f);
    const CStatsDataColumn speedAfter = FilledStats(9500, 10000, 1241.0f, 0.0f, 21.5f, 2.125f);
    // This record loses points, 3000 to 2000, and has a shape value, so its blank Weibull cells
    // come from the subtype and not from a missing figure.
    const CStatsDataColumn sdBefore = FilledStats(3000, 10000, 1.0f, 0.0f, 3.0f, 1.5f);
    const CStatsDataColumn sdAfter = FilledStats(2000, 10000, 1.0f, 0.0f, 3.0f, 1.5f);
    // With 0 possible steps the recovery rate must still come out as 0 rather than as a division
    // by zero.
    const CStatsDataColumn temperature = FilledStats(0, 0, 5.0f, 1.0f, 9.0f, 2.0f);
    m_results.m_aDestinationColumns = {
        Destination("WS", 3, 1, &speedBefore, &speedAfter), Destination("WS_SD", 3, 2, &sdBefore, &sdAfter),
        Destination("T", 8, 1, &temperature, &temperature), Destination("Empty", 3, 1, nullptr, nullptr)};
  }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  testing::CInstalledTablePreferences m_preferences;
  CModResultsReconstruction m_results;
  // Wide enough for the whole table: the heading column of 170 and 18 columns of 55 or 60 come to
  // 1220.
  CGridHost<CGridFormattedData> m_host{1400, 300};
};

TEST_F(ReconstructionResultsTable, BeforeAfterAndChangePerDestination) {
  CGridFormatterModResultsReconstruction formatter(&m_results);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 18);
  // Each case is column, row and text. In row 0 the recovery goes from 8000 of 10000 to 9500 of
  // 10000, so columns 3 to 5 read 80, 95 and 15 percent.
  const std::vector<SCellCase> cases = {
      {-1, 0, "WS"}, {0, 0, "8,000"}, {1, 0, "9,500"}, {2, 0, "1,500"}, {3, 0, "80.00%"}, {4, 0, "95.00%"},
      {5, 0, "15.00%"}, {6, 0, "6.5000"}, {7, 0, "1,241.0000"}, {8, 0, "1,234.5000"}, {11, 0, "-0.2500"},
      {14, 0, "1.5000"}, {15, 0, "2.000"}, {16, 0, "2.125"}, {17, 0, "0.125"},
      // Fewer points after; no shape for a standard deviation.
      {2, 1, "-"}, {5, 1, "-10.00%"}, {15, 1, ""}, {17, 1, ""},
      // No possible steps; no shape for a temperature.
      {3, 2, "0.00%"}, {4, 2, "0.00%"}, {2, 2, "0"}, {16, 2, ""},
      {-1, 3, "Empty"}, {0, 3, ""}, {8, 3, ""},
      {0, -2, "Valid Data Points"}, {1, -2, ""}, {3, -2, "DRR (%)"}, {6, -2, "Mean"}, {9, -2, "Min"},
      {12, -2, "Max"}, {15, -2, "Weibull k"}, {17, -1, "Change"}, {4, -1, "After"}, {-1, -2, "Data Column"},
      {-1, -1, "Data Column"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The comparison covers order as well as content: one range per group from left to right, all in
  // the upper heading row.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{
                        {0, -2, 2, -2}, {3, -2, 5, -2}, {6, -2, 8, -2}, {9, -2, 11, -2}, {12, -2, 14, -2},
                        {15, -2, 17, -2}}));
  // Columns 3 and 17 belong to the recovery and Weibull groups, the two narrow ones.
  for (const auto& [col, width] : std::vector<std::pair<int, int>>{{-1, 170}, {0, 60}, {3, 55}, {8, 60}, {17, 55}}) {
    EXPECT_EQ(Grid().GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(formatter.GetAlignment(0, 0), 34);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(0, -1), 36);
}

// Tooltips in every row by the column's side; change cells coloured by the
// destination's type.
TEST_F(ReconstructionResultsTable, TooltipsAndChangeColours) {
  CGridFormatterModResultsReconstruction formatter(&m_results);
  // Row 3 has no steps and the negative rows are headings; the tooltip depends on the column
  // alone, so they must agree with row 0.
  for (const int row : {-2, -1, 0, 3}) {
    // Column 6 leaves remainder 0, column 16 remainder 1 and column 2 remainder 2, one for each
    // side.
    EXPECT_EQ(formatter.GetCellTooltip(6, row).toStdString(), "Value before reconstruction") << row;
    EXPECT_EQ(formatter.GetCellTooltip(16, row).toStdString(), "Value after reconstruction") << row;
    EXPECT_EQ(formatter.GetCellTooltip(2, row).toStdString(), "Change in this value resulting from reconstruction")
        << row;
    EXPECT_TRUE(formatter.GetCellTooltip(-1, row).isEmpty()) << row;
  }
  const platform::ColorRef white = platform::MakeColorRef(255, 255, 255);
  const platform::ColorRef speed = aeolyx_engine_lib::GetMeasurementTypeColor(aeolyx_engine_lib::EMeasurementType::HWS);
  const platform::ColorRef temperature =
      aeolyx_engine_lib::GetMeasurementTypeColor(static_cast<aeolyx_engine_lib::EMeasurementType>(8));
  struct SColour {
    int col;
    int row;
    platform::ColorRef color;
  };
  // Column 17 of row 1 has no text, since a standard deviation gets no shape, but it is still a
  // change column and keeps the colour of its type.
  for (const SColour& c : {SColour{2, 0, speed}, SColour{17, 1, speed}, SColour{5, 2, temperature},
                           SColour{0, 0, white}, SColour{7, 2, white}, SColour{-1, 0, white}}) {
    EXPECT_EQ(formatter.GetBackgroundColor(c.col, c.row), c.color) << c.col << ", " << c.row;
  }
}

TEST_F(ReconstructionResultsTable, NoResultsGiveHeadingsOnly) {
  const CModResultsReconstruction empty;
  // The null pointer needs a cast, because the braced list has to deduce a single pointer type
  // from both elements.
  for (const CModResultsReconstruction* results : {static_cast<const CModResultsReconstruction*>(nullptr), &empty}) {
    CGridFormatterModResultsReconstruction formatter(results);
    Grid().DisplayFormatter(formatter, false);
    EXPECT_EQ(Grid().GetNumberOfRows(), 0);
    // The group headings do not depend on a record, so they remain when there are no rows.
    EXPECT_EQ(Grid().GetText(6, -2).toStdString(), "Mean");
    // Asks for a row that does not exist, which must end in empty text and not in an index past
    // the keys.
    EXPECT_TRUE(formatter.GetCellText(0, 0).isEmpty());
  }
}

}  // namespace
}  // namespace ui
