/*
 * Checks the table of best time offsets against hand-made R2 curves whose gains can be worked out
 * by head. The fixture fills a unit with three datasets, and the test shows it through a formatter
 * in a hosted grid, reading the cell texts back from the grid. Headings, colours, merged cells,
 * widths and alignments are asked of the formatter directly. Rows and columns count from 0, and -1
 * addresses the row heading column. The temperatures are added only halfway through, so the cell
 * cases before that point rely on their absence.
 */
#include "grids/formatters/optimal_time_offsets_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/comparisons/optimal_time_offsets.h"
#include "engine/analysis/statistics/correlation/cross_correlation_versus_lag.h"
#include "engine/foundation/display/colors.h"
#include "engine/vocabulary/statistics/r_squared.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaCrossCorrelationVersusLag;

constexpr std::int64_t kMinute = 60'000'000;  // microseconds

// The R2 at each lag (in minutes), sorted by lag.
std::shared_ptr<CVizadivaCrossCorrelationVersusLag> MakeLags(const std::vector<std::pair<int, float>>& lags) {
  auto results = std::make_shared<CVizadivaCrossCorrelationVersusLag>();
  for (const auto& [minutes, r2] : lags) {
    // The 64-bit kMinute makes the product 64-bit too: -30 minutes becomes -1,800,000,000
    // microseconds, close to the limit of a 32-bit integer. Each point gets the same 1000 beside
    // its R2, so a curve counts as measured unless a test lowers m_iCount.
    results->m_aResults.emplace_back(minutes * kMinute, aeolyx_engine_lib::CRSquared(r2, 1000));
  }
  results->m_nTimeStepMicroseconds = 10 * kMinute;
  return results;
}

// Site 1: the speed gains 12.5 % at +10 min. Site 2: the speed gains only
// 0.05 %, too little to recommend, though its direction gains much more.
// Site 3: no speed, the direction gains at -30 min.
class OptimalTimeOffsetsTable : public ::testing::Test {
 protected:
  // Each dataset is filled through its reference before the next emplace_back, which may move the
  // elements and leave an earlier reference dangling. A quantity that gets no curve here, such as
  // the speed of site 3, has to show blank cells.
  OptimalTimeOffsetsTable() {
    m_offsets.m_Reference.m_sNickname = "Mast A";
    auto& site1 = m_offsets.m_aDatasets.emplace_back();
    site1.m_sNickname = "Site 1";
    site1.m_pSpeed = MakeLags({{-10, 0.7f}, {0, 0.8f}, {10, 0.9f}});
    site1.m_pDirection = MakeLags({{0, 0.5f}, {10, 0.6f}});
    auto& site2 = m_offsets.m_aDatasets.emplace_back();
    site2.m_sNickname = "Site 2";
    site2.m_pSpeed = MakeLags({{0, 0.8f}, {10, 0.8004f}});
    site2.m_pDirection = MakeLags({{-30, 0.9f}, {0, 0.5f}});
    auto& site3 = m_offsets.m_aDatasets.emplace_back();
    site3.m_sNickname = "Site 3";
    site3.m_pDirection = MakeLags({{-30, 0.6f}, {0, 0.5f}});
  }
  void SetUp() override { m_host.Create(); }

  // Declared first, so it is constructed before the unit and the grid and destroyed after them.
  testing::CInstalledTablePreferences m_preferences;
  aeolyx_engine_lib::CVizadivaOptimalTimeOffsets m_offsets;
  testing::CGridHost<CGridFormattedData> m_host{900, 300};
};

TEST_F(OptimalTimeOffsetsTable, GainsLagsAndRecommendedShifts) {
  CGridFormatterOptimalTimeOffsets formatter(m_offsets);
  m_host.Grid().DisplayFormatter(formatter, false);
  // These two stop the test on a mismatch, since the cell cases below address columns and rows
  // that would otherwise not exist.
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 14);
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 3);
  // Each case is column, row and text. Columns 0 to 3 are the speed, 4 to 7 the direction, 8 to 11
  // the temperature, and 12 and 13 the shift in minutes and hours. The gain is relative to the R2
  // without a shift: (0.9 - 0.8) / 0.8 gives 12.50%, and 10 minutes are 10 / 60 = 0.167 hours.
  const std::vector<testing::SCellCase> cases = {
      {-1, 0, "Site 1"}, {-1, 2, "Site 3"},
      {0, 0, "0.800"}, {1, 0, "0.900"}, {2, 0, "12.50%"}, {3, 0, "10min"}, {12, 0, "10"}, {13, 0, "0.167"},
      // No temperature result: no R2, where 0.000 would read as measured.
      {4, 0, "0.500"}, {5, 0, "0.600"}, {8, 0, ""}, {9, 0, ""}, {11, 0, ""},
      // Improved, not recommended; the direction does not decide.
      {1, 1, "0.800"}, {2, 1, "0.05%"}, {7, 1, "minus 30min"}, {12, 1, "0"}, {13, 1, "0"},
      // No speed: the direction decides.
      {0, 2, ""}, {1, 2, ""}, {2, 2, ""}, {6, 2, "20.00%"}, {7, 2, "minus 30min"}, {12, 2, "-30"}, {13, 2, "-0.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_host.Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // An R2 at lag 0 of one pair correlates nothing: none is shown.
  m_offsets.m_aDatasets[0].m_pTemperature = MakeLags({{0, 0.4f}});
  // Only the count separates the two datasets: both have an R2 of 0.4 at lag 0, but site 1 stays
  // blank while site 2 shows 0.400.
  m_offsets.m_aDatasets[0].m_pTemperature->m_aResults[0].m_RSquared.m_iCount = 1;
  m_offsets.m_aDatasets[1].m_pTemperature = MakeLags({{0, 0.4f}});
  // Made after the temperatures were added, so the expectations hold whether a formatter reads the
  // unit when constructed or at each call.
  CGridFormatterOptimalTimeOffsets withTemperature(m_offsets);
  EXPECT_EQ(withTemperature.GetCellText(8, 0), QString());
  EXPECT_EQ(withTemperature.GetCellText(8, 1).toStdString(), "0.400");
  // Each entry is column and heading row, counted from the top. A heading over several columns has
  // its text in one cell and blanks in the others, as columns 5 and 6 show, and column 14 lies
  // just past the table.
  const std::vector<std::pair<std::pair<int, int>, const char*>> headings = {
      {{0, 0}, "Compared to 'Mast A'"}, {{0, 1}, "Speed"}, {{4, 1}, "Direction"}, {{8, 1}, "Temperature"},
      {{0, 2}, "No Offset"}, {{5, 2}, "Optimal Time Offset"}, {{6, 2}, ""}, {{6, 3}, "R2 Increase"},
      {{11, 3}, "Offset"}, {{12, 1}, "Recommended"}, {{12, 2}, "Time Shift"}, {{12, 3}, "(min)"},
      {{13, 3}, "(hr)"}, {{-1, 3}, "Dataset"}, {{-1, 0}, ""}, {{14, 0}, ""},
  };
  for (const auto& [cell, text] : headings) {
    EXPECT_EQ(formatter.GetColumnHeadingText(cell.first, cell.second).toStdString(), text) << cell.first;
  }
  // The shift columns pale yellow only where a shift is recommended.
  EXPECT_EQ(formatter.GetBackgroundColor(12, 0), platform::MakeColorRef(255, 255, 179));
  EXPECT_EQ(formatter.GetBackgroundColor(13, 2), platform::MakeColorRef(255, 255, 179));
  EXPECT_EQ(formatter.GetBackgroundColor(12, 1), formatter.m_crBackground);
  // Each quantity's type colour, halfway to white beside it; white text
  // only on a dark colour.
  const aeolyx_engine_lib::EMeasurementType types[] = {aeolyx_engine_lib::EMeasurementType::HWS,
                                                       aeolyx_engine_lib::EMeasurementType::WD,
                                                       aeolyx_engine_lib::EMeasurementType::TMP};
  for (int group = 0; group < 3; ++group) {
    const platform::ColorRef colour = aeolyx_engine_lib::GetMeasurementTypeColor(types[group]);
    // The packed value holds the lightness in bits 16 to 23; the low 16 bits are kept unchanged
    // when the lighter shade is put together below.
    const std::uint32_t hsl = utilities::RGBToHSL(colour);
    const std::uint32_t lightness = (hsl >> 16) & 0xFF;
    // Halfway to 255, rounded up: a lightness of 100 gives 100 + 156 / 2 = 178, and 255 stays 255,
    // so the sum cannot spill out of its byte.
    const std::uint32_t raised = lightness + (255 - lightness + 1) / 2;
    EXPECT_EQ(formatter.GetBackgroundColor(4 * group, 1), colour) << group;
    for (int col = 4 * group + 1; col < 4 * group + 4; ++col) {
      EXPECT_EQ(formatter.GetBackgroundColor(col, 1), utilities::HSLToRGB((hsl & 0xFFFF) | (raised << 16))) << col;
    }
    EXPECT_EQ(formatter.GetTextColor(4 * group, 1),
              lightness < 115 ? platform::MakeColorRef(255, 255, 255) : platform::MakeColorRef(0, 0, 0));
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges.size(), 9u);
  // Ranges are left, top, right, bottom. Heading rows count upwards from -1, so -4 is the topmost
  // of the four and -2 is heading row 2.
  EXPECT_EQ(ranges.front(), (SCellRange{0, -4, 13, -4}));
  EXPECT_EQ(ranges.back(), (SCellRange{12, -2, 13, -2}));
  const std::vector<std::pair<int, int>> widths = {{-1, 100}, {0, 65}, {2, 80}, {3, 70}, {9, 65}, {13, 50}, {14, 80}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(3, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(3, -2), 36);
}

}  // namespace
}  // namespace ui
