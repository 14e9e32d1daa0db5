/*
 * Checks the text, headings, tooltips, merged cells and colours of the two tables against
 * hand-made statistics. A fixture builds a workbook with one adjustment and writes known figures
 * into its before-and-after unit, which the tables then read. Tests change that unit, the
 * preferences or the scale settings and ask the table again. Preferences that a test changes are
 * set before the table is constructed, while figures and settings can also change under an
 * existing table. Expected texts follow from the helper's numbers by simple ratios, such as 6.6 /
 * 6.0 for a change of 10.00%.
 */
#include "grids/formatters/mcp_before_and_after_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/editing/mcp_algorithms/mcp_dataset_before_after.h"
#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/editing/modifications/longterm/scale_predicted_results.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrameStats;
using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::EMonthlyScaleFactorsSource;
using aeolyx_engine_lib::EOverallScaleFactorSource;
using aeolyx_engine_lib::EScaleMode;

// Decimals and the mean of monthly means the tables read.
class CBeforeAfterPreferences final : public testing::CInstalledTablePreferences {
 public:
  bool GetMoMMUseFractionalCompletenessFactors() const override { return m_bFractional; }
  std::int32_t GetDecimalsHWS() const override { return m_iDecimalsHWS; }
  bool m_bFractional = true;
  std::int32_t m_iDecimalsHWS = 3;
};

// Builds one column's figures from its mean, so that one number fixes several rows. A mean of 6
// gives 0.6 and 18 (rows 9 and 10 of the dataset table) and a Weibull A of 6.75 (row 12). The two
// means of monthly means are passed separately, because the fractional completeness preference
// chooses between them.
CStatsDataColumn Stats(std::uint64_t count, float mean, float withFactors, float withoutFactors) {
  CStatsDataColumn stats = testing::MakeColumnStats(count, mean, mean / 10.0f, mean * 3.0f);
  stats.m_fMoMMWithCFs = withFactors;
  stats.m_fMoMMSansCFs = withoutFactors;
  stats.m_Weibull.m_fK = 2.0f;
  stats.m_Weibull.m_fA = mean * 1.125f;
  return stats;
}

// Speeds 6 (original) and 6.6 (extended), temperatures 10 and 11 degrees
// Celsius (283.15 and 284.15 K), direction 200 degrees; month m's mean
// speed 5 + m originally and 5.5 + m extended.
CDataFrameStats FrameStats(bool extended) {
  CDataFrameStats stats;
  const float speed = extended ? 6.6f : 6.0f;
  // The means of monthly means lie 0.1 above and below the mean, so a cell shows which was read:
  // originally 6.1 with factors, 5.9 without. With factors, the climate-adjustment factor is 6.7 /
  // 6.1 = 1.098, unlike the plain ratio of means, 1.1.
  stats.m_speedStats = Stats(1000, speed, speed + 0.1f, speed - 0.1f);
  stats.m_windPowerDensityStats = Stats(1000, extended ? 320.4f : 250.0f, 0.0f, 0.0f);
  const float celsius = extended ? 11.0f : 10.0f;
  stats.m_temperatureStats = Stats(900, celsius, celsius, celsius + 0.5f);
  // Kelvin figures are kept beside the Celsius ones because ratios need an absolute scale: 284.15
  // / 283.15 = 1.00353, where 11 / 10 in Celsius would give 1.1. The cells showing a temperature
  // itself use Celsius.
  stats.m_temperatureStatsKelvin = Stats(900, celsius + 273.15f, celsius + 273.15f, celsius + 273.65f);
  for (std::size_t m = 0; m < 12; ++m) {
    const float monthSpeed = static_cast<float>(m) + (extended ? 5.5f : 5.0f);
    stats.m_speedMonthly.m_aMonths[m] = Stats(80, monthSpeed, monthSpeed, monthSpeed);
    stats.m_temperatureMonthly.m_aMonths[m] = Stats(80, celsius, celsius, celsius);
    // Only the mean is filled for the months in Kelvin; a monthly ratio taken from either mean of
    // monthly means here would divide by 0.
    stats.m_temperatureMonthlyKelvin.m_aMonths[m] = Stats(80, celsius + 273.15f, 0.0f, 0.0f);
  }
  stats.m_fDirectionMean = 200.0f;
  // Speed has 1000 steps, direction 950 and temperature 900, so a row that reads the count of
  // another quantity shows a wrong number.
  stats.m_nDirectionCount = 950;
  return stats;
}

// Both tables read the same before-and-after unit of one adjustment. The adjustment is reached
// through a plain pointer taken from the pair added to the workbook, so the workbook has to live
// as long as the tables.
class MCPBeforeAndAfterTables : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Create();
    const auto pair = aeolyx_engine_lib::testing::AddSpeedPair(m_workbook, [](std::size_t) { return 20.0f; });
    m_pAdjustment = pair.m_pAdjustment;
    auto& unit = m_pAdjustment->m_outputs.m_beforeAfter;
    // Original and processed get equal figures, so a change or factor other than none has to come
    // from the extended ones. These are filled even though no extended dataset exists yet.
    unit.m_statsOriginal = FrameStats(false);
    unit.m_statsProcessed = FrameStats(false);
    unit.m_statsExtended = FrameStats(true);
    unit.m_iSpeedUnits = ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
    unit.m_iTemperatureUnits = ToCode(aeolyx_engine_lib::EUnit::DEGREES_CELSIUS);
    unit.m_sSpeedHeight = "80 m";
    unit.m_sSpeedLabel = "A WS";
    pair.m_pTarget->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_sNickname = "Mast A";
  }

  // Hands the adjustment an extended dataset, whose presence adds the third column; the statistics
  // of that column come from the fixture's setup, not from this data. The hourly grid covers the
  // leap year 2000, hence 366 days, and its step differs from the 10 minutes of the original.
  void AddExtendedDataset() {
    auto extended = std::make_unique<aeolyx_engine_lib::CDataset>(&m_workbook);
    aeolyx_engine_lib::testing::SetGrid(*extended->m_pDataFrame, "2000-01-01T00:00:00Z",
                                        aeolyx_engine_lib::kMicrosecondsPerHour, 24 * 366);
    m_pAdjustment->m_outputs.m_pExtendedDataset = std::move(extended);
  }

  // Declared first, so the preferences are constructed before the workbook and the grid host and
  // destroyed after them.
  CBeforeAfterPreferences m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CLongTermAdjustment* m_pAdjustment = nullptr;
  testing::CGridHost<CGridFormattedData> m_host{600, 500};
};

TEST_F(MCPBeforeAndAfterTables, DatasetTableOriginalProcessedAndExtended) {
  AddExtendedDataset();
  CGridFormatterMCPDatasetBeforeAfter table(*m_pAdjustment);
  m_host.Grid().DisplayFormatter(table, false);
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 3);
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 21);
  // Each case is column, row, text. The change label stands in the original column and the
  // percentage in the extended one. Row 6 compares means (6.6 / 6.0), row 8 the means of monthly
  // means (6.7 / 6.1, so 9.84%). Factors are written in column 0 alone, and column 3 does not
  // exist, so its text is empty.
  const std::vector<testing::SCellCase> cases = {
      {0, 4, "1,000"},          {0, 5, "6.000 m/s"},       {2, 5, "6.600 m/s"},
      {0, 6, "Change from original:  "}, {1, 6, ""},       {2, 6, "10.00%  "},
      {0, 7, "6.100 m/s"},      {2, 8, "9.84%  "},         {0, 9, "0.600 m/s"},
      {0, 10, "18.000 m/s"},    {0, 11, "2.000"},          {0, 12, "6.750 m/s"},
      {0, 13, "250  W/m2"},     {0, 14, "1.098"},          {1, 14, ""},
      {0, 15, "950"},           {0, 18, "10.00 \u00b0C"},  {0, 19, "10.00 \u00b0C"},
      {0, 20, "1.00353"},       {2, 20, ""},               {3, 5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_TRUE(table.GetCellText(0, 16).endsWith(QString::fromUtf8("\u00b0")));
  // The duration is in nanoseconds: 3.6e12 is the hour of the extended grid, and 600e9 below is
  // the 10 minutes of the original. Comparing with the preferences' own formatting keeps the test
  // independent of the wording.
  EXPECT_EQ(table.GetCellText(2, 3).toStdString(),
            aeolyx_engine_lib::GetUserPreferences().FormatDuration(3'600'000'000'000, '\0', false));
  EXPECT_EQ(table.GetCellText(0, 3).toStdString(),
            aeolyx_engine_lib::GetUserPreferences().FormatDuration(600'000'000'000, '\0', false));
  EXPECT_FALSE(table.GetCellText(0, 0).isEmpty());
  EXPECT_EQ(table.GetRowHeadingText(4, 0).toStdString(), "Speed @ 80 m");
  EXPECT_EQ(table.GetRowHeadingText(15, 0).toStdString(), "Dir.");
  EXPECT_EQ(table.GetRowHeadingText(20, 1).toStdString(), "LCA factor");
  EXPECT_EQ(table.GetColumnHeadingText(0, 0).toStdString(), "Onsite Dataset 'Mast A'");
  EXPECT_EQ(table.GetColumnHeadingText(1, 1).toStdString(), "Processed");
  EXPECT_EQ(table.GetCellTooltip(2, 14).toStdString(), "Long-term climate adjustment factor");
  EXPECT_EQ(table.GetCellTooltip(0, 20), QString());
  EXPECT_EQ(table.GetAlignment(0, 14), 4);
  EXPECT_EQ(table.GetAlignment(-1, 20), 33);
  EXPECT_EQ(table.GetAlignment(0, 5), 34);
  EXPECT_EQ(table.GetAlignment(2, 5), 2);
  // The processed column a shade darker in every quantity's colour.
  const std::vector<std::pair<std::pair<int, int>, platform::ColorRef>> colors = {
      {{0, 2}, 0xFFFFFF}, {{1, 2}, 0xFBFBFB}, {{0, 5}, 0xFEF3E7}, {{1, 5}, 0xFDEFDE}, {{1, 15}, 0xDDECE0},
      {{0, 16}, 0xE3F0E6}, {{1, 18}, 0xE3E3FF}, {{2, 20}, 0xECECFF}, {{-1, 5}, 0xFFFFFF},
  };
  for (const auto& [cell, color] : colors) {
    EXPECT_EQ(table.GetBackgroundColor(cell.first, cell.second), color) << cell.first << ", " << cell.second;
  }
}

// The same table without its third column, then with zero or empty figures. A figure that cannot
// be made has to leave its cell empty rather than show 0 or a neutral factor.
TEST_F(MCPBeforeAndAfterTables, DatasetTableWithoutExtensionOrOriginalFigures) {
  auto& unit = m_pAdjustment->m_outputs.m_beforeAfter;
  unit.m_statsOriginal.m_speedStats.m_fMean = 0.0f;
  unit.m_statsOriginal.m_temperatureStats.m_nCount = 0;
  unit.m_sSpeedHeight.clear();
  // Set before the table is constructed, as the table keeps the choice in a member.
  m_preferences.m_bFractional = false;
  const CGridFormatterMCPDatasetBeforeAfter table(*m_pAdjustment);
  EXPECT_EQ(table.GetNumberOfColumns(), 2);
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges.size(), 12u);
  // A range is first column, first row, last column, last row. Heading rows count upwards to -1,
  // so -2 is the upper one; it spans both columns here, as does the factor row 20 at the end.
  EXPECT_EQ(ranges.front(), (SCellRange{0, -2, 1, -2}));
  EXPECT_EQ(ranges.back(), (SCellRange{0, 20, 1, 20}));
  EXPECT_EQ(table.GetRowHeadingText(4, 0).toStdString(), "Speed");
  EXPECT_EQ(table.GetCellText(0, 6).toStdString(), "Change from original:  ");
  EXPECT_EQ(table.GetCellText(2, 6), QString());
  // Without the fractional factors: the plain means of monthly means.
  EXPECT_EQ(table.GetCellText(0, 7).toStdString(), "5.900 m/s");
  EXPECT_EQ(table.GetCellText(0, 20), QString());
  EXPECT_EQ(table.GetCellText(0, 17), QString());
  // An original mean of 0 against an extended 6.6: no change in percent
  // of 0 is made, and none is written (0.00% would read as no change).
  AddExtendedDataset();
  EXPECT_EQ(table.GetCellText(2, 6), QString());
  // Empty extended figures: no factor (the engine's 1 is no figure of
  // them).
  unit.m_statsExtended.m_speedStats.m_nCount = 0;
  // The values 5.9 and 6.5 from which a factor could be made are still there; it is the count of 0
  // that marks the extended figures as empty.
  EXPECT_EQ(table.GetCellText(0, 14).toStdString(), "");
}

// A vane of no mean direction (its weighting speed missing throughout):
// its steps are shown, its mean is empty, not a lone "°".
TEST_F(MCPBeforeAndAfterTables, DatasetTableLeavesADirectionNotMadeEmpty) {
  m_pAdjustment->m_outputs.m_beforeAfter.m_statsOriginal.m_fDirectionMean = aeolyx_engine_lib::kFigureNotMade;
  const CGridFormatterMCPDatasetBeforeAfter table(*m_pAdjustment);
  EXPECT_EQ(table.GetCellText(0, 15).toStdString(), "950");
  EXPECT_EQ(table.GetCellText(0, 16), QString());
  // The processed column has its own copy of the figures, still 200 degrees, so the missing mean
  // empties one cell and not the whole row.
  EXPECT_TRUE(table.GetCellText(1, 16).endsWith(QString::fromUtf8("\u00b0")));
}

// The scale table shows original, extended, ratio and scaled in columns 0 to 3 for speed and again
// in 4 to 7 for temperature. Rows 0 to 11 are the months, 12 the mean and 13 the mean of monthly
// means.
TEST_F(MCPBeforeAndAfterTables, ScaleTableMonthsRatiosAndTheRatioInUse) {
  auto& unit = m_pAdjustment->m_outputs.m_beforeAfter;
  unit.m_statsOriginal.m_speedMonthly.m_aMonths[1].m_nCount = 0;
  aeolyx_engine_lib::CDataFrameScalePredictedResults predicted;
  // The scaled mean 6.55 differs from the extended 6.6, so column 3 cannot pass by repeating
  // column 1. The monthly temperatures are left unset, which is why cell (7, 0) is empty.
  predicted.m_speedStats = Stats(1000, 6.55f, 6.6f, 6.5f);
  predicted.m_speedMonthly = unit.m_statsExtended.m_speedMonthly;
  predicted.m_temperatureStats = Stats(900, 11.0f, 11.0f, 11.0f);
  aeolyx_engine_lib::CDatasetScaleSettings settings(&unit);
  settings.m_speed.m_bScale = true;
  settings.m_speed.m_eScaleMode = EScaleMode::OVERALL;
  settings.m_speed.m_eOverallSource = EOverallScaleFactorSource::FROM_MOMMS;
  settings.m_temperature.m_bScale = false;
  // One decimal is asked for, yet speeds are expected with two, as in "5.00": the table has a
  // lower limit of two decimals.
  m_preferences.m_iDecimalsHWS = 1;
  CGridFormatterMCPScaleBeforeAfter table(unit, predicted, settings);
  m_host.Grid().DisplayFormatter(table, false);
  ASSERT_EQ(table.GetNumberOfColumns(), 8);
  ASSERT_EQ(table.GetNumberOfRows(), 14);
  // Ratios divide extended by original, not scaled by original: 6.6 / 6.0 = 1.10000 for the mean.
  // February has no original steps, so its speed is empty and its ratio is the neutral 1.00000.
  const std::vector<testing::SCellCase> cases = {
      {0, 0, "5.00"},  {1, 0, "5.50"},    {2, 0, "1.10000"}, {3, 0, "5.50"},  {0, 1, ""},
      {2, 1, "1.00000"}, {0, 12, "6.00"}, {2, 12, "1.10000"}, {3, 12, "6.55"}, {0, 13, "6.10"},
      {2, 13, "1.09836"}, {4, 12, "10.00"}, {6, 12, "1.00353"}, {6, 0, "1.00353"}, {7, 12, "11.00"}, {7, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(table.GetColumnHeadingText(0, 0).toStdString(), "A WS");
  EXPECT_EQ(table.GetColumnHeadingText(4, 0).toStdString(), "Temperature");
  EXPECT_EQ(table.GetColumnHeadingText(1, 1).toStdString(), "Extended (m/s)");
  EXPECT_EQ(table.GetColumnHeadingText(6, 1).toStdString(), "Ratio");
  EXPECT_EQ(table.GetRowHeadingText(11, 0).toStdString(), "Dec");
  EXPECT_EQ(table.GetRowHeadingText(13, 0).toStdString(), "MoMM");
  // With one overall factor from the means of monthly means, the speed ratio in row 13 carries the
  // highlight 0xB3FFFF and the one in row 12 does not. Temperature is not scaled, so its ratios
  // keep their ordinary colours.
  const std::vector<std::pair<std::pair<int, int>, platform::ColorRef>> colors = {
      {{0, 0}, 0xFEF3E7}, {{0, 12}, 0xFDEBD6}, {{2, 0}, 0xFEF8F1}, {{2, 12}, 0xFDF0E0}, {{2, 13}, 0xB3FFFF},
      {{4, 0}, 0xECECFF}, {{4, 13}, 0xDBDBFF}, {{6, 0}, 0xF7F7FF}, {{6, 12}, 0xE7E7FF}, {{-1, 12}, 0xF7F7F7},
  };
  for (const auto& [cell, color] : colors) {
    EXPECT_EQ(table.GetBackgroundColor(cell.first, cell.second), color) << cell.first << ", " << cell.second;
  }
  // By month from the monthly means: the twelve months, not the totals.
  settings.m_speed.m_eScaleMode = EScaleMode::BY_MONTH;
  settings.m_speed.m_eMonthlySource = EMonthlyScaleFactorsSource::FROM_MEANS;
  // The table holds a pointer to the settings, so the highlight moves to the months without a new
  // table being made.
  EXPECT_EQ(table.GetBackgroundColor(2, 5), 0xB3FFFFu);
  EXPECT_EQ(table.GetBackgroundColor(2, 12), 0xFDF0E0u);
  settings.m_speed.m_eMonthlySource = EMonthlyScaleFactorsSource::ENTERED_MANUALLY;
  // Factors entered by hand use none of the ratios shown, so the month falls back to its ordinary
  // colour.
  EXPECT_EQ(table.GetBackgroundColor(2, 5), 0xFEF8F1u);
  // Four speed decimals stay four.
  m_preferences.m_iDecimalsHWS = 4;
  // A new table is needed here, since the number of decimals is held from construction on.
  const CGridFormatterMCPScaleBeforeAfter fine(unit, predicted, settings);
  EXPECT_EQ(fine.GetCellText(0, 0).toStdString(), "5.0000");
}

}  // namespace
}  // namespace ui
