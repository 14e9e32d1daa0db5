/*
 * Checks the texts, shapes, widths, alignments and merged ranges of the three wind-shear tables.
 * Most profiles are generated from a mast whose law is known, so that fitted values can be
 * predicted, and some are then overwritten by hand where a cell needs an exact number, an invalid
 * fit or a zero count. Tables are read directly and also through the fixture's grid, which is
 * given the table by DisplayFormatter before its cells are asked for. Expected cells are written
 * as column, row and text.
 */
#include "grids/formatters/wind_shear_fit_results_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/wind_shear_table_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CShearParametersSpeed;
using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EShearAggregationMethod;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::testing::CShearMast;
using aeolyx_engine_lib::testing::EShearDivision;
using testing::CShearTablePreferences;
using testing::ExpectCells;
using testing::SCellCase;

// Fits of a method with their step counts.
CVizadivaWindShearProfile::SShearParameterPair Fits(bool powerValid, float exponent, bool logValid, float roughness,
                                                    std::uint64_t steps) {
  // The log law gets one step more than the power law, so a count taken from the wrong law shows
  // up: an argument of 7 gives 7 and 8.
  CVizadivaWindShearProfile::SShearParameterPair fits;
  fits.m_PowerLaw.m_bValid = powerValid;
  fits.m_PowerLaw.m_fParameter = exponent;
  fits.m_PowerLaw.m_iTimeSteps = steps;
  fits.m_LogLaw.m_bValid = logValid;
  fits.m_LogLaw.m_fParameter = roughness;
  fits.m_LogLaw.m_iTimeSteps = steps + 1;
  return fits;
}

// January of a mast whose every step follows one law with a displacement
// height of 10 m: every pair of heights recovers the law.
class WindShearFitResultsTables : public testing::CFormattedGridTest {
 protected:
  CVizadivaWindShearProfile Generated(EShearAggregationMethod method, EMeasurementSubtype subtype) const {
    CVizadivaSettingsWindShear settings = m_mast.Settings();
    settings.m_eShearAggregationMethod = ToCode(method);
    settings.m_eColumnSubtype = ToCode(subtype);
    CVizadivaWindShearProfile profile;
    // EXPECT is used because a failing ASSERT returns without a value, which does not compile in a
    // function that returns a profile.
    EXPECT_TRUE(profile.GenerateFromSettings(*m_mast.m_pFrame, settings));
    return profile;
  }

  // Tables read the completeness-factor preference in their constructors, so a test has to change
  // it here before it builds the table.
  CShearTablePreferences m_preferences;
  // The 48 steps reappear as the count of a measurement, and the 10 m as the gap between its
  // nominal and effective heights.
  CShearMast m_mast{EShearDivision::MONTH, 10.0f, "2021-01-01T00:00:00Z", 48};
};

TEST_F(WindShearFitResultsTables, ResultsShowTheMethodsFitsAndTheirStepsWhereTheyApply) {
  // A default profile has no settings, which removes the method text, the step column and the
  // roughness row, yet its power-law fit is still shown. Its log law is valid, so the roughness
  // cell is empty because the row is absent and not because the fit failed.
  CVizadivaWindShearProfile bare;
  bare.SetShearParameters(2, Fits(true, 0.125f, true, 0.03f, 100));
  // Generated for its settings, then given fits by hand under code 0, the one read for this
  // method. The invalid log law must blank both its value and its count, though 52561 steps are
  // stored.
  CVizadivaWindShearProfile timeSeries =
      Generated(EShearAggregationMethod::TIME_SERIES_MEAN, EMeasurementSubtype::MEAN);
  // The fits carry no displacement height.
  timeSeries.SetShearParameters(0, Fits(true, -0.05f, false, 0.0f, 52560));
  // An aggregate method drops the step column and speed deviations drop the roughness row, leaving
  // one column and three rows.
  const CVizadivaWindShearProfile deviations =
      Generated(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN, EMeasurementSubtype::SD);
  struct {
    const char* m_szName;
    const CVizadivaWindShearProfile* m_pProfile;
    int m_nColumns;
    int m_nRows;
    std::vector<SCellCase> m_cells;
  } const cases[] = {
      {"no settings", &bare, 1, 3, {{0, 0, "0"}, {0, 1, ""}, {0, 2, "0.125"}, {0, 3, ""}, {1, 2, ""}}},
      {"time series",
       &timeSeries,
       2,
       4,
       {{0, 0, "0"},
        {0, 1, "Time series - mean"},
        {0, 2, "-0.050"},
        {1, 2, "52,560"},
        {0, 3, ""},
        {1, 3, ""},
        {1, 0, ""},
        {1, 1, ""}}},
      {"deviations", &deviations, 1, 3, {{0, 0, "10"}, {0, 1, "Aggregate profile - mean"}, {0, 3, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szName);
    const CGridFormatterWindShearProfileResults table(*c.m_pProfile);
    // The shape is asserted first because some of the listed cells lie outside it on purpose and
    // must come back empty.
    ASSERT_EQ(table.GetNumberOfColumns(), c.m_nColumns);
    ASSERT_EQ(table.GetNumberOfRows(), c.m_nRows);
    ExpectCells(table, c.m_cells);
  }
  CGridFormatterWindShearProfileResults table(timeSeries);
  Grid().DisplayFormatter(table, false);
  EXPECT_EQ(Grid().GetText(-1, 3), QStringLiteral("Surface roughness (m)"));
  EXPECT_EQ(table.GetColumnHeadingText(0, 0), QStringLiteral("Value"));
  EXPECT_EQ(table.GetColumnHeadingText(1, 0), QStringLiteral("Time Steps"));
  EXPECT_EQ(table.GetColumnHeadingText(-1, 0), QString());
  ExpectWidths({{-1, 150}, {0, 150}, {1, 70}});
  EXPECT_EQ(table.GetAlignment(-1, 2), 1);
  EXPECT_EQ(table.GetAlignment(0, -1), 36);
  EXPECT_EQ(table.GetAlignment(0, 2), 34);
  // Changed after the table was built: its cells follow the profile through the stored pointer.
  // The expected 8 is the log law's count, 7 + 1.
  timeSeries.SetShearParameters(0, Fits(true, 0.2f, true, 0.5f, 7));
  ExpectCells(table, {{0, 3, "0.500000"}, {1, 3, "8"}});
}

TEST_F(WindShearFitResultsTables, EveryPairOfHeightsRecoversTheLaw) {
  const CVizadivaWindShearProfile profile =
      Generated(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN, EMeasurementSubtype::MEAN);
  ASSERT_EQ(profile.GetHeightLevels().size(), 3u);
  CGridFormatterWindShearProfileResultsHeightPairs table(profile);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ASSERT_EQ(table.m_vHeightPairs.size(), 3u);
  const auto& levels = profile.GetHeightLevels();
  const float first = levels.front().m_fMeanHeightInMetres;
  const float last = levels.back().m_fMeanHeightInMetres;
  // The widest pair comes first, then the neighbours from the bottom up, so index 2 is the second
  // height with the last.
  EXPECT_EQ(table.m_vHeightPairs[0].m_fLowerHeight, first);
  EXPECT_EQ(table.m_vHeightPairs[0].m_fUpperHeight, last);
  EXPECT_EQ(table.m_vHeightPairs[2].m_fLowerHeight, levels[1].m_fMeanHeightInMetres);
  // The cast drops the six decimals std::to_string would print for a float, which fits the labels
  // as long as the heights are whole metres.
  const auto label = [](float a, float b) {
    return std::to_string(static_cast<int>(a)) + "m & " + std::to_string(static_cast<int>(b)) + "m";
  };
  EXPECT_EQ(Grid().GetText(-1, 0), QStringLiteral("All Heights"));
  EXPECT_EQ(Grid().GetText(-1, 1).toStdString(), label(first, last));
  EXPECT_EQ(Grid().GetText(-1, 3).toStdString(), label(levels[1].m_fMeanHeightInMetres, last));
  // One law holds in every step, so the fit on all heights and the fit on each pair must show the
  // same exponent. The roughness is only checked for being there.
  const QString exponent = GetFixedNumberText(m_mast.Law(0).m_fAlpha, 3);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Grid().GetText(0, row), exponent);
    EXPECT_FALSE(Grid().GetText(1, row).isEmpty());
  }
  EXPECT_EQ(table.GetColumnHeadingText(0, 0), QStringLiteral("Shear Parameters (D = 10.0m)"));
  EXPECT_EQ(table.GetColumnHeadingText(1, 0), QString());
  EXPECT_EQ(table.GetColumnHeadingText(-1, 1), QStringLiteral("Heights Included"));
  EXPECT_EQ(table.GetColumnHeadingText(0, 1), QStringLiteral("Power Law Exponent"));
  EXPECT_EQ(table.GetColumnHeadingText(1, 1), QStringLiteral("Surface Roughness (m)"));
  ExpectWidths({{-1, 140}, {0, 130}, {1, 130}});
  EXPECT_EQ(table.GetAlignment(-1, 1), 1);
  EXPECT_EQ(table.GetAlignment(0, 1), 34);
  EXPECT_EQ(table.GetAlignment(1, 1), 2);
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}}));
  // Both aggregate-profile methods are fitted; a failed pair fit is empty.
  EXPECT_TRUE(table.m_vHeightPairs[1].m_mapFits.at(3).first.m_bValid);
  // Row 2 shows pair 1, and the profile's method has code 2, so replacing this one entry must
  // empty the cell.
  table.m_vHeightPairs[1].m_mapFits[2].first = CShearParametersSpeed();
  EXPECT_EQ(table.GetCellText(0, 2), QString());

  // Time-series methods and profiles without settings fit no pairs.
  const CGridFormatterWindShearProfileResultsHeightPairs timeSeries(
      Generated(EShearAggregationMethod::TIME_SERIES_MEDIAN, EMeasurementSubtype::MEAN));
  EXPECT_EQ(timeSeries.GetNumberOfRows(), 1);
  // Missing settings stop the pair fits, and a displacement of zero leaves the D part out of the
  // title.
  const CVizadivaWindShearProfile bare;
  const CGridFormatterWindShearProfileResultsHeightPairs none(bare);
  EXPECT_EQ(none.GetNumberOfRows(), 1);
  EXPECT_EQ(none.GetRowHeadingText(0, 0), QStringLiteral("All Heights"));
  EXPECT_EQ(none.GetColumnHeadingText(0, 0), QStringLiteral("Shear Parameters"));
  EXPECT_EQ(none.GetCellText(0, 0), QString());
}

TEST_F(WindShearFitResultsTables, TwoHeightsGiveOnePair) {
  // The fixture's mast has three heights, so a dataset with two is built here, with no
  // displacement height.
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataFrame& frame = aeolyx_engine_lib::testing::AddShearMastDataset(
      workbook, "Two", EShearDivision::MONTH, 0.0f, "2021-01-01T00:00:00Z", 24, {40.0f, 80.0f});
  CVizadivaSettingsWindShear settings = aeolyx_engine_lib::testing::MakeMastSettings(frame);
  settings.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
  CVizadivaWindShearProfile profile;
  ASSERT_TRUE(profile.GenerateFromSettings(frame, settings));
  const CGridFormatterWindShearProfileResultsHeightPairs table(profile);
  // First with last would repeat the only neighbouring pair, so a single pair row follows All
  // Heights.
  ASSERT_EQ(table.GetNumberOfRows(), 2);
  // The expected exponent comes from the fixture's mast, so both masts must share the law of their
  // first division.
  EXPECT_EQ(table.GetCellText(0, 1), GetFixedNumberText(m_mast.Law(0).m_fAlpha, 3));
}

TEST_F(WindShearFitResultsTables, MeasurementsListHeightsStepsAndMeansWithTheFitsBesideTheFirst) {
  CVizadivaWindShearProfile profile =
      Generated(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN, EMeasurementSubtype::MEAN);
  ASSERT_EQ(profile.GetMeasurements().size(), 3u);
  // The means are overwritten after the fit, so the exponent still comes from the generated speeds
  // while columns 4 and 5 get values that can be told apart: 1234.5 for the simple mean, 7 with
  // completeness factors and 8 without.
  auto& measurements = profile.GetMeasurementsForChange();
  measurements[1].m_Stats.m_fMean = 1234.5f;
  measurements[1].m_Stats.m_fMoMMWithCFs = 7.0f;
  measurements[1].m_Stats.m_fMoMMSansCFs = 8.0f;
  // A zero count must blank the means of this row although their values are still stored.
  measurements[2].m_Stats.m_nCount = 0;
  CGridFormatterWindShearProfileSpeeds table(profile);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 8);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  const float height = measurements[1].m_fHeight;
  const std::string nominal = GetSignificantNumberText(height, 4).toStdString();
  const std::string effective = GetSignificantNumberText(height - 10.0f, 4).toStdString();
  const std::string exponent = GetFixedNumberText(m_mast.Law(0).m_fAlpha, 3).toStdString();
  // The exponent is expected in row 0 alone; the cell below it is empty because the merged range
  // covers it.
  ExpectTexts({{0, 1, measurements[1].m_sLabel.c_str()},
               {1, 1, nominal.c_str()},
               {2, 1, effective.c_str()},
               {3, 1, "48"},
               {4, 1, "1,234.500"},
               {5, 1, "7.000"},
               {6, 0, exponent.c_str()},
               {6, 1, ""},
               {3, 2, "0"},
               {4, 2, ""},
               {5, 2, ""}});
  EXPECT_FALSE(table.GetCellText(7, 0).isEmpty());
  EXPECT_EQ(Grid().GetText(-1, 2), QStringLiteral("3"));
  // The first table keeps the kind it chose when built, so a new one is needed to show 8 instead
  // of 7.
  m_preferences.m_bMoMMFractional = false;
  const CGridFormatterWindShearProfileSpeeds withoutFactors(profile);
  EXPECT_EQ(withoutFactors.GetCellText(5, 1), QStringLiteral("8.000"));
  const char* const headings[2][8] = {
      {"Data Column", "Height (m)", "", "Time", "Wind Speed (m/s)", "", "Power Law", "Surface"},
      {"", "Nominal", "Effective", "Steps", "Simple Mean", "MoMM ", "Exponent", "Roughness (m)"},
  };
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 8; ++col) {
      EXPECT_EQ(table.GetColumnHeadingText(col, row).toStdString(), headings[row][col]) << col << ", " << row;
    }
  }
  ExpectWidths({{-1, 25}, {0, 170}, {3, 70}, {5, 80}, {6, 75}, {7, 88}});
  EXPECT_EQ(table.GetAlignment(0, 1), 1);
  EXPECT_EQ(table.GetAlignment(2, 1), 2);
  EXPECT_EQ(table.GetAlignment(4, 1), 34);
  EXPECT_EQ(table.GetAlignment(-1, 1), 36);
  std::vector<SCellRange> ranges;
  // Three measurements make both fit columns span rows 0 to 2.
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges,
            (std::vector<SCellRange>{{0, -2, 0, -1}, {1, -2, 2, -2}, {4, -2, 5, -2}, {6, 0, 6, 2}, {7, 0, 7, 2}}));

  // Speed deviations hide the roughness; one row spans nothing.
  CVizadivaWindShearProfile deviations =
      Generated(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN, EMeasurementSubtype::SD);
  // With one row left, the three heading ranges remain and the two fit ranges are dropped; from
  // two rows on there are five.
  deviations.GetMeasurementsForChange().resize(1);
  const CGridFormatterWindShearProfileSpeeds single(deviations);
  EXPECT_EQ(single.GetColumnHeadingText(4, 0), QStringLiteral("Speed SD (m/s)"));
  EXPECT_EQ(single.GetColumnWidth(7), 0);
  single.GetMergedCells(ranges);
  EXPECT_EQ(ranges.size(), 3u);
}

}  // namespace
}  // namespace ui
