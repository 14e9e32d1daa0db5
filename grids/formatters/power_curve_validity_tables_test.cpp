/*
 * These tests pin the texts, colours, widths, alignments and merged headings of the four validity
 * tables. The fixture builds a twelve-step dataset, runs the flagging and keeps its outputs, which
 * the tests then read through a formatter, mostly as shown in a grid. The last test fills the
 * outputs by hand instead, for figures and gaps that the dataset does not give. Expected values
 * are worked from the sample columns, so changing one sample usually changes the figures of
 * several tests. Grid coordinates are column then row, with -1 for the row headings and negative
 * rows for the column headings, -1 being the one next to the data.
 */
#include "grids/formatters/power_curve_validity_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

namespace engine = aeolyx_engine_lib;
using CPCV = engine::CModSettingsFlagPowerCurveValidity;
using SGroup = engine::CVizadivaPowerCurveValidity::SValidityCounts;
using SResult = engine::CVizadivaPowerCurveValidity::SVariableResult;
using testing::CGridHost;
using testing::SCellCase;

// The expected tints of the within-range and out-of-range columns, written out here rather than
// read from the formatters, so a change of tint there must be repeated here.
constexpr platform::ColorRef kGreen = platform::MakeColorRef(230, 240, 227);
constexpr platform::ColorRef kRed = platform::MakeColorRef(255, 230, 230);

// The heading, row-heading and data cells of the formatter shown in a grid.
void ExpectGridTexts(CGridFormatter& formatter, const std::vector<SCellCase>& cases) {
  // The cells are read back from a real grid, so the mapping of heading rows to negative grid rows
  // is tested along with the formatter's own texts.
  CGridHost<CGridFormattedData> host(1200, 400);
  CGridFormattedData& grid = host.Create();
  grid.DisplayFormatter(formatter, false);
  for (const SCellCase& c : cases) {
    // The position is printed on failure because all the cases share this one line.
    EXPECT_EQ(grid.GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
}

// Twelve ten-minute steps with speeds in the first three 3-m/s bins, a
// temperature that is out of its range (-20 to 35) at three steps and an
// inflow angle calculated from a vertical speed, flagged over the whole
// data.
class PowerCurveValidityTables : public ::testing::Test {
 protected:
  // Builds the data, flags it and calculates the outputs, in that order, as each stage takes the
  // result of the one before.
  void SetUp() override {
    engine::CDataFrame& frame = *engine::testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00Z", 12).m_pDataFrame;
    // One value per step. Step 9 has no speed and step 10 has 30 m/s, beyond the last bin edge of
    // 27, so both count in the whole data but in no speed bin.
    engine::testing::AddColumn(frame, "S80", 3, 1, 80.0f).GetValuesForWriting(engine::TestWriteKey()) = {
        1, 2, 4, 5, 7, 8, 1, 4, 7, engine::MissingValue, 30, 2};
    // The gap is at step 8, a different step from the missing speed, so that the whole-data count
    // (11) differs from both the number of steps (12) and the overall possible count (9). The
    // values 35 and -20 lie exactly on the limits of the range.
    engine::testing::AddColumn(frame, "T2", 6, 1, 2.0f).GetValuesForWriting(engine::TestWriteKey()) = {
        0, 10, 20, 40, -30, 5, 35, -20, engine::MissingValue, 5, 5, 36};
    // The angle follows from vertical over horizontal speed: 1 over 2 at step 1 is about 27
    // degrees and 1 over 1 at step 6 is 45, both above the limit of 20, while -1 over 5 at step 3
    // is about -11 and stays within.
    engine::testing::AddColumn(frame, "W80", 4, 1, 80.0f).GetValuesForWriting(engine::TestWriteKey()) = {
        0, 1, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0};
    CPCV settings;
    settings.m_idDataset = "Mast";
    settings.m_idHubHeightSpeedColumn = "S80";
    CPCV::CSettingAndDefinition& temperature = settings.m_mapDefinitions[CPCV::TEMPERATURE];
    temperature.m_eSetting = CPCV::ONE_RANGE;
    temperature.m_definition.m_idDataColumn = "T2";
    // Both limits belong to the range: the expected within-range minimum is -20 and the maximum
    // 35, and the 8 values within include them.
    temperature.m_definition.m_aValidRanges = {{-20.0f, 35.0f}};
    CPCV::CSettingAndDefinition& inflow = settings.m_mapDefinitions[CPCV::INFLOW_ANGLE];
    inflow.m_eSetting = CPCV::ONE_RANGE;
    // With no data column of its own, the variable is worked out from the source columns, and the
    // tables show "<calculated>" where a column name would stand.
    inflow.m_definition.m_bUseDataColumn = false;
    inflow.m_definition.m_asSourceColumnIDs = {"W80"};
    inflow.m_definition.m_aValidRanges = {{-20.0f, 20.0f}};
    const engine::CFilterCriteria filter(frame);
    engine::CVizadivaPowerCurveValidity analysis;
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to index
    // outputs that were not filled.
    ASSERT_TRUE(analysis.Generate(frame, settings, filter));
    ASSERT_TRUE(m_outputs.Calculate(m_workbook, settings, filter, analysis));
    // The tests address variables by position: temperature must be row 0, or the first column
    // group, and the inflow angle the second.
    ASSERT_EQ(m_outputs.m_aVariables.size(), 2u);
    ASSERT_EQ(m_outputs.m_aVariables[0].m_eVariable, CPCV::TEMPERATURE);
    // Ten edges make nine bins of 3 m/s from 0 to 27, so in the per-bin tables rows 0 to 8 are
    // bins, row 9 is all speed bins and row 10 all data.
    ASSERT_EQ(m_outputs.m_afSpeedBins.size(), 10u);
  }

  engine::CWorkbook m_workbook;
  // The formatters keep a pointer to these outputs. As a fixture member they outlive the
  // formatters made inside the test bodies.
  engine::CVizadivaPowerCurveValidityOutputs m_outputs;
};

// Over the whole data the temperature has 11 values (-30 to 40, mean
// 106 / 11), 8 within range (-20 to 35, mean 7.5) and 3 out (40, -30, 36).
TEST_F(PowerCurveValidityTables, StatisticsOfEachVariable) {
  CGridFormatterPCVStats formatter(m_outputs, 2);
  ASSERT_EQ(formatter.GetNumberOfRows(), 2);
  ExpectGridTexts(formatter, {{-1, -1, "Variable"},
                              {0, -2, "Data Column"},
                              {1, -2, "All Data"},
                              {4, -2, "Within Range"},
                              {7, -2, "Out Of Range"},
                              {1, -1, "Min"},
                              {5, -1, "Mean"},
                              {9, -1, "Max"},
                              {-1, 0, "Temperature (°C)"},
                              {0, 0, "T2"},
                              {1, 0, "-30.00"},
                              {2, 0, "9.64"},
                              {3, 0, "40.00"},
                              {4, 0, "-20.00"},
                              {5, 0, "7.50"},
                              {6, 0, "35.00"},
                              {7, 0, "-30.00"},
                              {8, 0, "15.33"},
                              {9, 0, "40.00"},
                              {-1, 1, "Inflow Angle (°)"},
                              {0, 1, "<calculated>"}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Each range reads first column, first row, last column, last row. "Data Column" spans both
  // heading rows, while the other three headings each span their minimum, mean and maximum. The
  // comparison also fixes the order of the ranges.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -1}, {1, -2, 3, -2}, {4, -2, 6, -2}, {7, -2, 9, -2}}));
  const struct {
    int col;
    platform::ColorRef colour;
    int width;
    int alignment;
  } columns[] = {{-1, formatter.m_crBackground, 150, 1},
                 {0, formatter.m_crBackground, 140, 1},
                 {3, formatter.m_crBackground, 65, 2},
                 {4, kGreen, 65, 2},
                 {6, kGreen, 65, 2},
                 {7, kRed, 65, 2},
                 {9, kRed, 65, 2}};
  for (const auto& c : columns) {
    // Column -1 holds the row headings, for which only the width and alignment are checked.
    if (c.col >= 0) {
      EXPECT_EQ(formatter.GetBackgroundColor(c.col, 1), c.colour) << c.col;
    }
    EXPECT_EQ(formatter.GetColumnWidth(c.col), c.width) << c.col;
    EXPECT_EQ(formatter.GetAlignment(c.col, 0), c.alignment) << c.col;
    EXPECT_EQ(formatter.GetAlignment(c.col, -1), 36) << c.col;
  }
}

// Bin 0 (0 to 3 m/s) holds steps 0, 1, 6 and 11: 0, 10, 35, 36 degrees.
TEST_F(PowerCurveValidityTables, StatisticsPerSpeedBin) {
  // Nine columns for each of the two variables give 18, so the inflow angle starts at column 9.
  // The bin edges take 1 decimal. In bin 0 the mean of all is 81 / 4 = 20.25; within range, 0, 10
  // and 35 give 15, and 36 alone is out.
  CGridFormatterPCVStatsPerBin formatter(m_outputs, 9, 1, {{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 1}, {5, 2}});
  ASSERT_EQ(formatter.GetNumberOfColumns(), 18);
  ASSERT_EQ(formatter.GetNumberOfRows(), 11);
  ExpectGridTexts(formatter, {{-1, -1, "'S80' bins"},
                              {-1, -3, ""},
                              {0, -3, "T2 (°C)"},
                              {9, -3, "Inflow Angle (calculated) (°)"},
                              {0, -2, "All Data"},
                              {3, -2, "Within Range"},
                              {15, -2, "Out of Range"},
                              {0, -1, "Min"},
                              {4, -1, "Mean"},
                              {17, -1, "Max"},
                              {-1, 0, "0.0 - 3.0 m/s"},
                              {-1, 8, "24.0 - 27.0 m/s"},
                              {-1, 9, "All speed bins"},
                              {-1, 10, "All data"},
                              // Temperatures with the three decimals of their kind.
                              {0, 0, "0.000"},
                              {1, 0, "20.250"},
                              {2, 0, "36.000"},
                              {4, 0, "15.000"},
                              {6, 0, "36.000"},
                              {8, 0, "36.000"},
                              {3, 3, ""},
                              // The whole data, as in the overall table.
                              {1, 10, "9.636"},
                              {6, 10, "-30.000"},
                              {7, 10, "15.333"}});
  // A kind the table lacks takes 2 decimals.
  CGridFormatterPCVStatsPerBin plain(m_outputs, 9, 1, {});
  EXPECT_EQ(plain.GetCellText(1, 0), QStringLiteral("20.25"));

  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Each variable adds its heading over nine columns, then one range per group of three. The
  // second variable repeats the pattern shifted by 9.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 8, -3},
                                             {0, -2, 2, -2},
                                             {3, -2, 5, -2},
                                             {6, -2, 8, -2},
                                             {9, -3, 17, -3},
                                             {9, -2, 11, -2},
                                             {12, -2, 14, -2},
                                             {15, -2, 17, -2}}));
  // Totals rows a shade darker in every column group.
  for (const auto& [col, colour] :
       std::map<int, platform::ColorRef>{{1, formatter.m_crBackground}, {4, kGreen}, {16, kRed}}) {
    // Row 8 is the last speed bin and keeps the plain colour; the shading begins at row 9.
    EXPECT_EQ(formatter.GetBackgroundColor(col, 8), colour) << col;
    EXPECT_EQ(formatter.GetBackgroundColor(col, 9), DarkenColor(colour, 8)) << col;
    EXPECT_EQ(formatter.GetBackgroundColor(col, 10), DarkenColor(colour, 8)) << col;
    // Without a visible difference between the two shades, the checks on the totals rows could
    // pass with no darkening at all.
    EXPECT_NE(DarkenColor(colour, 8), colour);
  }
}

// 11 temperatures, 8 within range; the overall row is the flagging's own
// count over both variables: of the 9 steps in a speed bin with both, the
// inflow angle is out of range at steps 1 and 6 as well.
TEST_F(PowerCurveValidityTables, DataPointsOfEachVariable) {
  // Two variables and the overall row make 3. The temperature's shares are of its own 11 values: 8
  // / 11 is 72.73 %. The overall row leaves out step 8 (no temperature), step 9 (no speed) and
  // step 10 (outside the bins), which leaves 9 steps. Of these, steps 1, 3, 4, 6 and 11 have a
  // variable out of range, hence 5 out and 4 within.
  CGridFormatterPCVValidDataPoints formatter(m_outputs, 2);
  ASSERT_EQ(formatter.GetNumberOfRows(), 3);
  ExpectGridTexts(formatter, {{-1, -2, "Variable"},
                              {0, -2, "Data"},
                              {0, -1, "Column"},
                              {1, -2, "Possible"},
                              {2, -2, "Within Range"},
                              {3, -1, "Proportion (%)"},
                              {4, -2, "Out of Range"},
                              {5, -1, "Proportion (%)"},
                              {-1, 0, "Temperature"},
                              {0, 0, "T2"},
                              {1, 0, "11"},
                              {2, 0, "8"},
                              {3, 0, "72.73"},
                              {4, 0, "3"},
                              {5, 0, "27.27"},
                              {-1, 1, "Inflow Angle"},
                              {0, 1, "<calculated>"},
                              {-1, 2, "Overall"},
                              {0, 2, ""},
                              {1, 2, "9"},
                              {2, 2, "4"},
                              {3, 2, "44.44"},
                              {4, 2, "5"},
                              {5, 2, "55.56"}});
}

TEST_F(PowerCurveValidityTables, DataPointsPerSpeedBin) {
  // One leading column and four for each of two variables make 9, so the variables start at
  // columns 1 and 5. The leading column counts time steps whether or not a variable has a value
  // there: 12 for all data, against 11 temperatures.
  CGridFormatterPCVValidDataPointsPerBin formatter(m_outputs, 1, 4, 1, 2);
  ASSERT_EQ(formatter.GetNumberOfColumns(), 9);
  ExpectGridTexts(formatter, {{-1, -1, "'S80' bins"},
                              {0, -3, "Total"},
                              {0, -2, "Data"},
                              {0, -1, "Points"},
                              {1, -3, "T2"},
                              {5, -3, "Inflow Angle (calculated)"},
                              {1, -2, "Data Points"},
                              {4, -2, "Out of Range"},
                              {1, -1, "Possible"},
                              {2, -1, "Within Range"},
                              {3, -1, "Out of Range"},
                              {4, -1, "Proportion (%)"},
                              {-1, 0, "0.0 - 3.0 m/s"},
                              {0, 0, "4"},
                              {1, 0, "4"},
                              {2, 0, "3"},
                              {3, 0, "1"},
                              {4, 0, "25.00"},
                              // A bin without speeds: no share of none.
                              {0, 5, "0"},
                              {1, 5, "0"},
                              {4, 5, ""},
                              {-1, 10, "All data"},
                              {0, 10, "12"},
                              {1, 10, "11"}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // "Data Points" spans just the three counts. The proportion column stays outside it, as it has
  // its own heading text at that level, and the leading column is not merged.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -3, 4, -3}, {1, -2, 3, -2}, {5, -3, 8, -3}, {5, -2, 7, -2}}));
  const struct {
    int col;
    platform::ColorRef colour;
    int width;
  } columns[] = {{0, formatter.m_crBackground, 60},
                 {1, formatter.m_crBackground, 70},
                 {2, kGreen, 70},
                 {3, kRed, 70},
                 {4, kRed, 85},
                 {8, kRed, 85}};
  for (const auto& c : columns) {
    EXPECT_EQ(formatter.GetBackgroundColor(c.col, 0), c.colour) << c.col;
    // Row 9 is the first totals row, where each column has its bin colour darkened.
    EXPECT_EQ(formatter.GetBackgroundColor(c.col, 9), DarkenColor(c.colour, 8)) << c.col;
    EXPECT_EQ(formatter.GetColumnWidth(c.col), c.width) << c.col;
  }
  EXPECT_EQ(formatter.GetColumnWidth(-1), 130);
}

// Made outputs where the figures need exact values: the overall row as
// stored (not the sum of the rows), 1,000 points with 950 within range,
// a bin a variable has no record of, and outputs without variables.
TEST(PowerCurveValidityTableEdges, StoredOverallCountsAndMissingRecords) {
  engine::CVizadivaPowerCurveValidityOutputs outputs;
  // Three edges make two bins, so rows 0 and 1 are bins, row 2 is all speed bins and row 3 all
  // data.
  outputs.m_afSpeedBins = {0.0f, 0.5f, 1.0f};
  SResult density;
  density.m_eVariable = CPCV::AIR_DENSITY;
  // More time steps than valid values, to tell the two apart: the share within range is 950 /
  // 1,000 = 95.00 %, while the 1,200 shows in the leading column of the all-data row.
  density.m_Overall.m_nTimeSteps = 1200;
  density.m_Overall.m_ValidStats.m_nCount = 1000;
  density.m_Overall.m_InRangeStats.m_nCount = 950;
  density.m_Overall.m_ErroneousStats.m_nCount = 50;
  // One record for two bins, so bin 1 lies past the end of this list and the formatters must not
  // index it. Bin 0 has time steps but no values.
  density.m_aSpeedBins.resize(1);
  density.m_aSpeedBins[0].m_nTimeSteps = 7;
  outputs.m_aVariables = {density};
  // Far above the 1,000 points of the single variable, so an overall row summed from the rows
  // above would not match.
  outputs.m_iPossible = 1234567;
  outputs.m_iWithinRange = 1000000;
  outputs.m_fWithinRangePercent = 81.0f;
  outputs.m_iOutOfRange = 234567;
  outputs.m_fOutOfRangePercent = 19.0f;

  CGridFormatterPCVValidDataPoints points(outputs, 2);
  const std::vector<std::string> row0 = {"<calculated>", "1,000", "950", "95.00", "50", "5.00"};
  const std::vector<std::string> overall = {"", "1,234,567", "1,000,000", "81.00", "234,567", "19.00"};
  for (int col = 0; col < 6; ++col) {
    EXPECT_EQ(points.GetCellText(col, 0).toStdString(), row0[static_cast<std::size_t>(col)]) << col;
    // With one variable, the overall row is row 1.
    EXPECT_EQ(points.GetCellText(col, 1).toStdString(), overall[static_cast<std::size_t>(col)]) << col;
  }
  EXPECT_EQ(points.GetBackgroundColor(3, 1), DarkenColor(kGreen, 8));
  EXPECT_EQ(points.GetBackgroundColor(3, 0), kGreen);

  // Bin 1 has no record: counts 0 in the data-point table (counts of the
  // selection, a true 0 of none), no share of none, empty statistics.
  CGridFormatterPCVValidDataPointsPerBin perBin(outputs, 1, 4, 1, 2);
  CGridFormatterPCVStatsPerBin statistics(outputs, 9, 1, {});
  const std::vector<SCellCase> cases = {{0, 0, "7"}, {0, 1, "0"}, {1, 1, "0"}, {4, 1, ""}, {0, 3, "1,200"}};
  for (const SCellCase& c : cases) {
    EXPECT_EQ(perBin.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Column 3 is a count here but a proportion in the table of points per variable, since the
  // leading column shifts the counts to 1 to 3 and the proportion to 4. The answer for a count
  // column is the same in a bin without a record.
  EXPECT_TRUE(perBin.IsCountOfTheSelection(0, 1) && perBin.IsCountOfTheSelection(3, 1));
  EXPECT_FALSE(perBin.IsCountOfTheSelection(4, 1));
  EXPECT_TRUE(points.IsCountOfTheSelection(1, 0) && points.IsCountOfTheSelection(4, 0));
  EXPECT_FALSE(points.IsCountOfTheSelection(3, 0) || points.IsCountOfTheSelection(5, 0));
  EXPECT_EQ(perBin.GetRowHeadingText(0, 0), QStringLiteral("0.0 - 0.5 m/s"));
  EXPECT_EQ(statistics.GetCellText(1, 1), QString());
  EXPECT_EQ(statistics.GetCellText(1, 0), QString());  // a record without values
  // Called directly, the heading row counts from 0 at the top, so this is the text that a grid
  // shows at row -3.
  EXPECT_EQ(statistics.GetColumnHeadingText(0, 0), QStringLiteral("Air Density (calculated) (kg/m³)"));

  // Without variables: the overall row without a share, and the leading
  // column's zeros;
  // without bin edges only the two totals rows.
  engine::CVizadivaPowerCurveValidityOutputs none;
  // The overall row does not depend on there being variables. Its possible count is 0, so the
  // share must come out blank rather than as a division by zero.
  CGridFormatterPCVValidDataPoints nonePoints(none, 2);
  CGridFormatterPCVValidDataPointsPerBin nonePerBin(none, 1, 4, 1, 2);
  CGridFormatterPCVStatsPerBin noneStatistics(none, 9, 1, {});
  EXPECT_EQ(nonePoints.GetNumberOfRows(), 1);
  EXPECT_EQ(nonePoints.GetRowHeadingText(0, 0), QStringLiteral("Overall"));
  EXPECT_EQ(nonePoints.GetCellText(3, 0), QString());
  EXPECT_EQ(nonePerBin.GetNumberOfColumns(), 1);
  // An empty list of edges has to count as no bins, not as one fewer than none, so the totals
  // start at row 0.
  EXPECT_EQ(nonePerBin.GetNumberOfRows(), 2);
  EXPECT_EQ(nonePerBin.GetRowHeadingText(0, 0), QStringLiteral("All speed bins"));
  // There is no variable to take the time steps from, and the count falls back to 0.
  EXPECT_EQ(nonePerBin.GetCellText(0, 1), QStringLiteral("0"));
  // This table has no leading column, so without variables no data column is left, while the two
  // totals rows remain.
  EXPECT_EQ(noneStatistics.GetNumberOfColumns(), 0);
  EXPECT_EQ(noneStatistics.GetNumberOfRows(), 2);
}

}  // namespace
}  // namespace ui
