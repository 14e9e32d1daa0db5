/*
 * Checks the wind shear tables by month of year, hour, month of dataset, bin and sector: cell
 * texts, headings, widths, alignments, merged ranges and colours. A test prepares a result unit,
 * either by hand through Fill or by generating it from a mast with known laws, and gives its
 * address to a formatter. The formatter keeps reading that unit, so several tests alter the unit
 * afterwards and expect the same table to answer differently. Column -1 holds the row headings,
 * and in merged ranges row -2 is the upper of the two heading rows. Decimals are fixed when a
 * table is made, while sector labels follow the preferences at the time of the call.
 */
#include "grids/formatters/wind_shear_profile_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/wind_shear_table_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileByBin;
using aeolyx_engine_lib::CVizadivaWindShearProfileByHour;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySector;
using aeolyx_engine_lib::EShearAggregationMethod;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::testing::CShearMast;
using aeolyx_engine_lib::testing::EShearDivision;
using testing::CShearTablePreferences;
using testing::ExpectCells;
using testing::Fill;
using testing::Measurement;
using testing::SCellCase;

// Takes the column first and then the heading row, with row 0 the upper one; the cell cases below
// use the same column-then-row order.
QString Heading(const CGridFormatter& table, int col, int row) { return table.GetColumnHeadingText(col, row); }

class WindShearProfileTables : public testing::CFormattedGridTest {
 protected:
  // Tests change these values halfway through, so it matters whether a table is made before or
  // after the change.
  CShearTablePreferences m_preferences;
};

// Hand-made months over one frame's settings: January has unequal
// counts, February no measurements, March failed power-law fit, April
// failed log-law fit, May large and negative numbers.
class CMadeMonths {
 public:
  // The aggregation method has to be set before the Fill calls, because they receive these
  // settings. After the measurements, Fill takes the power law's validity and exponent, then the
  // log law's validity and roughness length.
  explicit CMadeMonths(EShearAggregationMethod method) : m_settings(m_mast.Settings()) {
    m_settings.m_eShearAggregationMethod = ToCode(method);
    // The overall profile, shown in row 12 as "All". The extra 0.5 sets the MoMM apart from the
    // simple mean: WS40 reads 6.000 under the simple means and 6.500 under the MoMM method.
    Fill(m_unit.m_Profile, m_settings, {Measurement("WS40", 52560, 6.0f, 0.5f), Measurement("WS60", 52560, 6.5f, 0.5f)},
         true, 0.14f, true, 0.0312f);
    // Counts of 10 and 12 have no single number to show, so the steps cell must read "varies".
    Fill(m_unit.m_aMonthProfiles[0], m_settings, {Measurement("WS40", 10, 5.0f), Measurement("WS60", 12, 5.5f)}, true,
         0.2f, true, 0.1f);
    Fill(m_unit.m_aMonthProfiles[1], m_settings, {}, false, 0.0f, false, 0.0f);
    // WS60 keeps a mean of 5.5 with no steps behind it, and the failed fit keeps an exponent of
    // 0.3. A table that printed stored numbers without looking at the count or the validity flag
    // would fail on this month.
    Fill(m_unit.m_aMonthProfiles[2], m_settings, {Measurement("WS40", 20, 5.0f), Measurement("WS60", 0, 5.5f)}, false,
         0.3f, true, 0.2f);
    // WS40 has steps but a missing mean, which must give a blank cell and not the marker's own
    // number. The failed log-law fit still carries 0.2 for the same reason.
    Fill(m_unit.m_aMonthProfiles[3], m_settings,
         {Measurement("WS40", 20, aeolyx_engine_lib::MissingValue), Measurement("WS60", 20, 5.5f)}, true, 0.3f, false,
         0.2f);
    Fill(m_unit.m_aMonthProfiles[4], m_settings,
         {Measurement("WS40", 1234567, 1234.567f), Measurement("WS60", 1234567, 1234.4f)}, true, -0.05f, true, 0.0312f);
  }

  // Must stay declared before m_settings: members are initialised in declaration order, and the
  // constructor takes m_settings from this mast.
  CShearMast m_mast{EShearDivision::MONTH, 0.0f, "2021-01-01T00:00:00Z", 24};
  CVizadivaSettingsWindShear m_settings;
  CVizadivaWindShearProfileByMonthOfYear m_unit;
};

// Follows the made months through the five columns: steps, two speeds, exponent and roughness
// length. March, row 2, reads "varies" for its counts 20 and 0 and leaves the exponent blank, yet
// still shows 0.200000, since the two fits are judged separately. The last three cases lie just
// outside the 5 by 13 table and must read as empty.
TEST_F(WindShearProfileTables, CellsShowCountsMeansAndValidFitsOnly) {
  const CMadeMonths months(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
  CGridFormatterWindShearProfileByMonthOfYear table(&months.m_unit);
  ASSERT_EQ(table.GetNumberOfColumns(), 5);
  ASSERT_EQ(table.GetNumberOfRows(), 13);
  ExpectCells(table,
              {
                  {0, 0, "varies"},    {1, 0, "5.000"},  {2, 0, "5.500"},    {3, 0, "0.200"},   {4, 0, "0.100000"},
                  {0, 1, "0"},         {1, 1, ""},       {2, 1, ""},         {3, 1, ""},        {4, 1, ""},
                  {0, 2, "varies"},    {1, 2, "5.000"},  {2, 2, ""},         {3, 2, ""},        {4, 2, "0.200000"},
                  {1, 3, ""},          {2, 3, "5.500"},  {3, 3, "0.300"},    {4, 3, ""},        {0, 4, "1,234,567"},
                  {1, 4, "1,234.567"}, {3, 4, "-0.050"}, {4, 4, "0.031200"}, {0, 12, "52,560"}, {1, 12, "6.000"},
                  {5, 0, ""},          {0, 13, ""},      {-1, 0, ""},
              });
  // Months the unit leaves empty read as profiles without anything.
  ExpectCells(table, {{0, 11, "0"}, {1, 11, ""}, {3, 11, ""}});

  // The decimals come from the preferences when the table is made.
  m_preferences.m_iSpeed = 2;
  m_preferences.m_iExponent = 1;
  m_preferences.m_iRoughness = 3;
  // This table was made before the change and keeps three decimals. The next one shows 1234.567 as
  // 1,234.57 and -0.05 as -0.1.
  ExpectCells(table, {{1, 4, "1,234.567"}});
  const CGridFormatterWindShearProfileByMonthOfYear fewer(&months.m_unit);
  ExpectCells(fewer, {{1, 4, "1,234.57"}, {3, 4, "-0.1"}, {4, 4, "0.031"}});
  // Without decimals the speeds are rounded and not cut: 1234.567 becomes 1,235 while 1234.4
  // becomes 1,234.
  m_preferences.m_iSpeed = 0;
  const CGridFormatterWindShearProfileByMonthOfYear none(&months.m_unit);
  ExpectCells(none, {{1, 4, "1,235"}, {2, 4, "1,234"}});
}

// Of the three methods tried, the MoMM one renames the speed heading and moves the overall mean
// from 6.000 to 6.500. The exponent reads 0.140 in each case, because it comes from the fit stored
// in the profile and not from the speeds shown.
TEST_F(WindShearProfileTables, MeansOfMonthlyMeansNameTheSpeedHeadingAndFillIt) {
  struct {
    EShearAggregationMethod m_eMethod;
    const char* m_szHeading;
    const char* m_szOverallMean;
  } const cases[] = {
      {EShearAggregationMethod::AGGREGATE_PROFILE_MEAN, "Simple Mean Wind Speed (m/s)", "6.000"},
      {EShearAggregationMethod::TIME_SERIES_MEAN, "Simple Mean Wind Speed (m/s)", "6.000"},
      {EShearAggregationMethod::AGGREGATE_PROFILE_MOMM, "MoMM Wind Speed (m/s)", "6.500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szHeading);
    const CMadeMonths months(c.m_eMethod);
    const CGridFormatterWindShearProfileByMonthOfYear table(&months.m_unit);
    EXPECT_EQ(Heading(table, 1, 0).toStdString(), c.m_szHeading);
    ExpectCells(table, {{1, 12, c.m_szOverallMean}, {3, 12, "0.140"}});
  }
}

TEST_F(WindShearProfileTables, ByMonthOfYearHeadingsWidthsRangesAndColours) {
  const CMadeMonths months(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
  CGridFormatterWindShearProfileByMonthOfYear table(&months.m_unit);
  // Loading the table into the grid lets the Expect helpers of the fixture check what the grid
  // shows, next to the direct questions put to the table.
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5);
  ASSERT_EQ(Grid().GetNumberOfRows(), 13);
  // Read with col + 1, so the first entry of each row belongs to column -1. The blanks after the
  // speed heading and after "Best-Fit" are cells that the merged ranges below cover.
  const char* const headings[2][6] = {
      {"", "Time", "Simple Mean Wind Speed (m/s)", "", "Best-Fit", ""},
      {"Month", "Steps", "WS40", "WS60", "Power Law Exp", "Surface Roughness (m)"},
  };
  for (int row = 0; row < 2; ++row) {
    for (int col = -1; col < 5; ++col) {
      EXPECT_EQ(Heading(table, col, row).toStdString(), headings[row][col + 1]) << col << ", " << row;
    }
  }
  // Heading rows past the second give empty text, and so do row-heading columns past the first.
  EXPECT_EQ(Heading(table, 0, 2), QString());
  EXPECT_EQ(table.GetRowHeadingText(0, 0), QStringLiteral("January"));
  EXPECT_EQ(table.GetRowHeadingText(11, 0), QStringLiteral("December"));
  EXPECT_EQ(table.GetRowHeadingText(12, 0), QStringLiteral("All"));
  EXPECT_EQ(table.GetRowHeadingText(0, 1), QString());
  ExpectTexts({{1, 4, "1,234.567"}, {0, 0, "varies"}});
  ExpectWidths({{-1, 55}, {0, 65}, {1, 110}, {2, 110}, {3, 100}, {4, 130}});
  // Starts with a stray range to show that GetMergedCells replaces the list and does not add to
  // it; if the range were kept, the size would be 3.
  std::vector<SCellRange> ranges{{9, 9, 9, 9}};
  table.GetMergedCells(ranges);
  ASSERT_EQ(ranges.size(), 2u);
  // A range reads first column, top row, last column, bottom row. The speed heading spans columns
  // 1 to 2 and "Best-Fit" columns 3 to 4.
  EXPECT_EQ(ranges[0], (SCellRange{1, -2, 2, -2}));
  EXPECT_EQ(ranges[1], (SCellRange{3, -2, 4, -2}));
  EXPECT_EQ(table.GetAlignment(-1, 3), 36);
  EXPECT_EQ(table.GetAlignment(2, -1), 36);
  EXPECT_EQ(table.GetAlignment(2, 3), 2);
  const platform::ColorRef plain = table.m_crBackground;
  const platform::ColorRef high = table.m_crHighlight;
  const platform::ColorRef shade = table.m_crHighlightShade1;
  // The fit columns and the "All" row are highlighted, and the shade marks the cells where the two
  // cross.
  ExpectColors({{0, 0, testing::kBlackText, plain},
                {2, 11, testing::kBlackText, plain},
                {3, 0, testing::kBlackText, high},
                {4, 11, testing::kBlackText, high},
                {0, 12, testing::kBlackText, high},
                {2, 12, testing::kBlackText, high},
                {3, 12, testing::kBlackText, shade},
                {4, 12, testing::kBlackText, shade}});
}

// A lone speed column has to hold the whole speed heading by itself, so it is 170 wide where two
// columns get 110 each. There are still two merged ranges, with "Best-Fit" now starting one column
// further left, at 2.
TEST_F(WindShearProfileTables, OneMeasurementGetsOneWideSpeedColumn) {
  const CShearMast mast(EShearDivision::MONTH, 0.0f, "2021-01-01T00:00:00Z", 24);
  CVizadivaWindShearProfileByMonthOfYear unit;
  Fill(unit.m_Profile, mast.Settings(), {Measurement("WS40", 24, 6.0f)}, true, 0.1f, true, 0.1f);
  const CGridFormatterWindShearProfileByMonthOfYear table(&unit);
  ASSERT_EQ(table.GetNumberOfColumns(), 4);
  EXPECT_EQ(table.GetColumnWidth(1), 170);
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[1], (SCellRange{2, -2, 3, -2}));
}

// The hourly table over a mast whose hours follow their own laws: the
// rows carry each hour's steps, means and recovered fits.
TEST_F(WindShearProfileTables, ByHourShowsEachHoursLawAndDarkensThePrimaryColumn) {
  // 240 steps over 24 hours leave 10 in each hour, the count expected in every hourly row below.
  const CShearMast mast(EShearDivision::HOUR, 0.0f, "2021-01-01T00:00:00Z", 240);
  CVizadivaWindShearProfileByHour unit;
  ASSERT_TRUE(unit.GenerateFromSettings(*mast.m_pFrame, mast.Settings()));
  CGridFormatterWindShearProfileByHour table(&unit);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
  ASSERT_EQ(Grid().GetNumberOfRows(), 25);
  EXPECT_EQ(Heading(table, 0, 0), QStringLiteral("Time Steps"));
  EXPECT_EQ(Heading(table, 0, 1), QString());
  EXPECT_EQ(Heading(table, 4, 1), QStringLiteral("Power Law Exp."));
  EXPECT_EQ(Heading(table, -1, 1), QStringLiteral("Hour"));
  // The steps column comes first, so table column 3 is the third measurement, at index 2.
  EXPECT_EQ(Heading(table, 3, 1).toStdString(), unit.m_Profile.GetMeasurements()[2].m_sLabel);
  const float height = unit.m_Profile.GetMeasurements()[0].m_fHeight;
  for (int hour = 0; hour < 24; ++hour) {
    SCOPED_TRACE(hour);
    const auto& law = mast.Law(static_cast<std::size_t>(hour));
    EXPECT_EQ(Grid().GetText(-1, hour).toStdString(), date_time_functions::GetTimeOfDayBinText(hour, 24, false));
    EXPECT_EQ(Grid().GetText(0, hour), QStringLiteral("10"));
    // The expected mean is the hour's own power law evaluated at the first sensor's height: m_fA
    // times the height raised to m_fAlpha.
    EXPECT_EQ(Grid().GetText(1, hour), GetFixedNumberText(law.m_fA * std::pow(height, law.m_fAlpha), 3));
    EXPECT_EQ(Grid().GetText(4, hour), GetFixedNumberText(law.m_fFittedAlpha, 3));
    // The text is compared with the unit's fitted value and not with the law's, because the fit
    // recovers the law's roughness only to within 2e-4 while the cell shows six decimals.
    EXPECT_EQ(Grid().GetText(5, hour),
              GetFixedNumberText(unit.m_aHourProfiles[static_cast<std::size_t>(hour)].GetRoughnessLength(), 6));
    EXPECT_NEAR(unit.m_aHourProfiles[static_cast<std::size_t>(hour)].GetRoughnessLength(), law.m_fRoughness, 2e-4f);
  }
  ExpectTexts({{0, 24, "240"}});
  EXPECT_EQ(Grid().GetText(-1, 24), QStringLiteral("All"));
  ExpectWidths({{-1, 80}, {1, 110}});

  // The mast's primary sensor is its first.
  ASSERT_TRUE(unit.m_Profile.GetMeasurements()[0].m_bPrimaryColumn);
  ASSERT_EQ(table.GetPrimaryMeasurement(), 0);
  // Darkening applies on top of the row's usual colour: column 1 starts from the plain background
  // in an hour's row and from the highlight in the "All" row. Column 2 is not primary and keeps
  // its colour.
  EXPECT_EQ(table.GetBackgroundColor(1, 3), DarkenColor(table.m_crBackground, 8));
  EXPECT_EQ(table.GetBackgroundColor(1, 24), DarkenColor(table.m_crHighlight, 8));
  EXPECT_EQ(table.GetBackgroundColor(2, 3), table.m_crBackground);
  EXPECT_EQ(table.GetBackgroundColor(5, 24), table.m_crHighlightShade1);
  // The first sensor marked primary in the unit's list is the darker one.
  for (auto& measurement : unit.m_Profile.GetMeasurementsForChange()) {
    measurement.m_bPrimaryColumn = false;
  }
  // With no sensor marked, the first one still counts as primary; the lookup does not give -1
  // here.
  EXPECT_EQ(table.GetPrimaryMeasurement(), 0);
  // Marked in the order 2, then 1, so an answer of 1 shows that the position in the list decides
  // and not the order of marking.
  unit.m_Profile.GetMeasurementsForChange()[2].m_bPrimaryColumn = true;
  unit.m_Profile.GetMeasurementsForChange()[1].m_bPrimaryColumn = true;
  EXPECT_EQ(table.GetPrimaryMeasurement(), 1);
  EXPECT_EQ(table.GetBackgroundColor(2, 3), DarkenColor(table.m_crBackground, 8));
  EXPECT_EQ(table.GetBackgroundColor(1, 3), table.m_crBackground);
  // An empty list has no primary sensor, hence -1 and nothing to darken. With the speed columns
  // gone, column 1 directly follows the steps and takes the highlight of a fit column.
  unit.m_Profile.GetMeasurementsForChange().clear();
  EXPECT_EQ(table.GetPrimaryMeasurement(), -1);
  EXPECT_EQ(table.GetBackgroundColor(1, 3),
            table.m_crHighlight);  // now the exponent column
}

TEST_F(WindShearProfileTables, ByMonthOfDatasetCountsMonthsFromTheFirstAcrossTheYear) {
  // 60 days of hourly steps from 15 November end in mid-January: 384 steps in November, 744 in
  // December and 312 in January. That makes three month rows plus "All", and the labels must carry
  // the change of year.
  const CShearMast mast(EShearDivision::MONTH, 0.0f, "2019-11-15T00:00:00Z", 24 * 60);
  CVizadivaWindShearProfileByMonthOfDataset unit;
  ASSERT_TRUE(unit.Generate(*mast.m_pFrame, mast.Settings()));
  ASSERT_EQ(unit.m_aMonthProfiles.size(), 3u);
  const CGridFormatterWindShearProfileByMonthOfDataset table(&unit);
  ASSERT_EQ(table.GetNumberOfRows(), 4);
  ASSERT_EQ(table.GetNumberOfColumns(), 6);
  const char* const labels[] = {"2019 Nov", "2019 Dec", "2020 Jan", "All"};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(table.GetRowHeadingText(row, 0).toStdString(), labels[row]) << row;
  }
  EXPECT_EQ(table.GetRowHeadingText(0, -1), QString());
  // Laws are numbered by calendar month from 0, so row 0, November, uses law 10 and row 2,
  // January, uses law 0. The temporary strings live until the whole call ends, which keeps the
  // c_str pointers valid inside ExpectCells.
  ExpectCells(table, {{0, 1, "744"},
                      {4, 0, GetFixedNumberText(mast.Law(10).m_fFittedAlpha, 3).toStdString().c_str()},
                      {4, 2, GetFixedNumberText(mast.Law(0).m_fFittedAlpha, 3).toStdString().c_str()}});
  EXPECT_EQ(Heading(table, 4, 1), QStringLiteral("Power Law Exp"));
  EXPECT_EQ(table.GetAlignment(-1, 0), 1);
  EXPECT_EQ(table.GetAlignment(-1, -1), 36);
  EXPECT_EQ(table.GetAlignment(0, 0), 2);
  EXPECT_EQ(table.GetColumnWidth(-1), 59);

  // The speed columns follow the first month's measurements; their labels
  // still come from the unit's list.
  unit.m_aMonthProfiles[0].GetMeasurementsForChange().pop_back();
  EXPECT_EQ(table.GetNumberOfColumns(), 5);
  EXPECT_EQ(Heading(table, 2, 1).toStdString(), unit.m_Profile.GetMeasurements()[1].m_sLabel);
  EXPECT_EQ(Heading(table, 3, 0), QStringLiteral("Best-Fit"));
}

// Bins of a temperature column: endpoint columns, the summaries' labels
// over them and the speed units of the frame.
TEST_F(WindShearProfileTables, ByBinLabelsEndpointsAndSummaries) {
  const CShearMast mast(EShearDivision::BIN, 0.0f, "2021-01-01T00:00:00Z", 24 * 14);
  CVizadivaSettingsWindShear settings = mast.Settings();
  // Binning needs a column key as well as a width and a start. Starting at 0 fixes the edges at 0,
  // 5, 10 and so on, which the endpoint cells below rely on.
  settings.m_kBinColumn = mast.Key("T");
  settings.m_BinSettings.m_fBinWidth = aeolyx_engine_lib::COptionalFloat(aeolyx_engine_lib::testing::kBinWidth, true);
  settings.m_BinSettings.m_fBinStart = aeolyx_engine_lib::COptionalFloat(0.0f, true);
  CVizadivaWindShearProfileByBin unit;
  ASSERT_TRUE(unit.Generate(*mast.m_pFrame, settings));
  const int bins = static_cast<int>(unit.m_aBinProfiles.size());
  ASSERT_GE(bins, 3);
  unit.m_sSpeedUnits = "mph";
  unit.m_sBinColumnUnits = "degC";
  CGridFormatterWindShearProfileByBin table(&unit);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 8);
  // One row for each bin, then "All Bins" at row bins and "All Data" at row bins + 1.
  ASSERT_EQ(Grid().GetNumberOfRows(), bins + 2);
  EXPECT_EQ(Heading(table, 0, 0), QStringLiteral("Bin Endpoints (degC)"));
  EXPECT_EQ(Heading(table, 0, 1), QStringLiteral("Lower"));
  EXPECT_EQ(Heading(table, 1, 0), QString());
  EXPECT_EQ(Heading(table, 1, 1), QStringLiteral("Upper"));
  EXPECT_EQ(Heading(table, 2, 0), QStringLiteral("Time Steps"));
  EXPECT_EQ(Heading(table, 2, 1), QStringLiteral("in Bin"));
  // The heading expected next depends on this method, so the test stops here if the mast's
  // settings ever bring another one.
  ASSERT_EQ(unit.m_Profile.GetAggregationMethod(), ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MOMM));
  EXPECT_EQ(Heading(table, 3, 0), QStringLiteral("MoMM Wind Speed (mph)"));
  EXPECT_EQ(Heading(table, -1, 1), QStringLiteral("Bin"));
  // Neighbouring bins share an edge: 5 is the upper end of row 0 and the lower end of row 1.
  ExpectTexts({{0, 0, "0"}, {1, 0, "5"}, {0, 1, "5"}, {1, 1, "10"}, {2, 0, "48"}, {2, 1, "48"}});
  const std::string last = GetFixedNumberText(unit.m_afBinEdges.back(), 0).toStdString();
  for (const int summary : {bins, bins + 1}) {
    SCOPED_TRACE(summary);
    // The label stands in column 0, and a merged range stretches it over both endpoint columns.
    // Column 1 still answers with the last edge, although the merge hides it.
    EXPECT_EQ(table.GetCellText(0, summary), summary == bins ? QStringLiteral("All Bins") : QStringLiteral("All Data"));
    EXPECT_EQ(table.GetCellText(1, summary).toStdString(), last);
    EXPECT_EQ(table.GetRowHeadingText(summary, 0), QString());
    for (const int col : {-1, 0, 1}) {
      EXPECT_EQ(table.GetAlignment(col, summary), 4) << col;
    }
    EXPECT_EQ(table.GetAlignment(2, summary), 2);
  }
  EXPECT_EQ(table.GetCellText(2, bins + 1), QStringLiteral("336"));
  // Every endpoint with the decimals the finest needs.
  unit.m_afBinEdges[1] = 5.25f;
  ExpectCells(table, {{0, 0, "0.00"}, {1, 0, "5.25"}, {0, 1, "5.25"}});
  EXPECT_EQ(table.GetCellText(6, 0), GetFixedNumberText(mast.Law(0).m_fFittedAlpha, 3));
  EXPECT_EQ(table.GetRowHeadingText(0, 0), QStringLiteral("1"));
  EXPECT_EQ(table.GetRowHeadingText(1, 0), QStringLiteral("2"));
  EXPECT_EQ(table.GetAlignment(-1, 0), 36);
  EXPECT_EQ(table.GetAlignment(0, 0), 2);
  ExpectWidths({{-1, 30}, {0, 65}, {1, 65}, {2, 65}, {3, 110}, {6, 100}, {7, 130}});
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // Three ranges in the upper heading row, for endpoints, speeds and fits, then one for the label
  // of each summary row.
  const std::vector<SCellRange> expected = {
      {0, -2, 1, -2}, {3, -2, 5, -2}, {6, -2, 7, -2}, {0, bins, 1, bins}, {0, bins + 1, 1, bins + 1}};
  EXPECT_EQ(ranges, expected);
  // The "All Bins" row has one highlight across speeds and fits alike, while the "All Data" row
  // shades its fit columns further.
  ExpectColors({{0, 0, testing::kBlackText, table.m_crBackground},
                {5, bins - 1, testing::kBlackText, table.m_crBackground},
                {6, 0, testing::kBlackText, table.m_crHighlight},
                {2, bins, testing::kBlackText, table.m_crHighlight},
                {7, bins, testing::kBlackText, table.m_crHighlight},
                {3, bins + 1, testing::kBlackText, table.m_crHighlight},
                {6, bins + 1, testing::kBlackText, table.m_crHighlightShade1}});

  // Without units texts the headings carry none.
  unit.m_sSpeedUnits.clear();
  unit.m_sBinColumnUnits.clear();
  EXPECT_EQ(Heading(table, 0, 0), QStringLiteral("Bin Endpoints"));
  EXPECT_EQ(Heading(table, 3, 0), QStringLiteral("MoMM Wind Speed"));

  // Without endpoints: one row, every cell empty.
  unit.m_afBinEdges.clear();
  // The summary rows go along with the bins, and so do their two merged ranges: the reused list
  // shrinks from five entries to the three of the headings.
  ASSERT_EQ(table.GetNumberOfRows(), 1);
  for (int col = -1; col < table.GetNumberOfColumns(); ++col) {
    EXPECT_EQ(table.GetCellText(col, 0), QString()) << col;
  }
  EXPECT_EQ(table.GetRowHeadingText(0, 0), QString());
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges.size(), 3u);
}

TEST_F(WindShearProfileTables, BySectorLabelsSectorsAsThePreferencesSayAndShadesTheSummaries) {
  // 768 hourly steps for 16 sectors, which is the count in the "All Data" row; the two summaries
  // bring the rows to 18.
  const CShearMast mast(EShearDivision::SECTOR, 0.0f, "2021-01-01T00:00:00Z", 24 * 32);
  CVizadivaWindShearProfileBySector unit;
  ASSERT_TRUE(unit.GenerateFromSettings(*mast.m_pFrame, mast.Settings()));
  ASSERT_EQ(unit.m_aSectorProfiles.size(), 16u);
  const CGridFormatterWindShearProfileBySector table(&unit);
  ASSERT_EQ(table.GetNumberOfRows(), 18);
  ASSERT_EQ(table.GetNumberOfColumns(), 6);
  EXPECT_EQ(Heading(table, -1, 1), QStringLiteral("Direction Sector"));
  EXPECT_EQ(table.GetRowHeadingText(16, 0), QStringLiteral("All Sectors"));
  EXPECT_EQ(table.GetRowHeadingText(17, 0), QStringLiteral("All Data"));
  // Unlike the decimals, the label style is not stored in the table: the same table must change
  // its row headings as soon as the preference changes.
  m_preferences.m_sectorLabels = {0, true};
  EXPECT_EQ(table.GetRowHeadingText(1, 0).toStdString(), aeolyx_engine_lib::GetSectorLabel(1, 16, {0, true}));
  m_preferences.m_sectorLabels = {2, false};
  EXPECT_EQ(table.GetRowHeadingText(1, 0).toStdString(), aeolyx_engine_lib::GetSectorLabel(1, 16, {2, false}));
  // Makes sure the two styles differ for this sector; otherwise a table that ignored the
  // preference could pass both checks above.
  EXPECT_NE(aeolyx_engine_lib::GetSectorLabel(1, 16, {0, true}), aeolyx_engine_lib::GetSectorLabel(1, 16, {2, false}));
  EXPECT_EQ(table.GetCellText(4, 5), GetFixedNumberText(mast.Law(5).m_fFittedAlpha, 3));
  EXPECT_EQ(table.GetCellText(0, 17), QStringLiteral("768"));

  // A sector's mean is empty where it is missing and where the sector
  // holds no step of the sensor (the empty statistics' 0 is no mean).
  auto& measurements = unit.m_aSectorProfiles[3].GetMeasurementsForChange();
  measurements[0] = Measurement("WS80", 48, aeolyx_engine_lib::MissingValue);
  measurements[1] = Measurement("WS60", 0, 0.0f);
  EXPECT_EQ(table.GetCellText(1, 3), QString());
  EXPECT_EQ(table.GetCellText(2, 3), QString());
  // Two steps are enough to bring the mean back, so the blank before came from the count of 0.
  measurements[1] = Measurement("WS60", 2, 7.25f);
  EXPECT_EQ(table.GetCellText(2, 3), QStringLiteral("7.250"));

  // Shading deepens towards the bottom right: plain sectors, highlighted "All Sectors", shaded
  // "All Data", with the fit columns one level stronger in each row.
  struct {
    int m_iCol;
    int m_iRow;
    platform::ColorRef m_crBack;
  } const colours[] = {
      {0, 0, table.m_crBackground},       {3, 15, table.m_crBackground},      {4, 0, table.m_crHighlight},
      {5, 15, table.m_crHighlight},       {0, 16, table.m_crHighlight},       {3, 16, table.m_crHighlight},
      {4, 16, table.m_crHighlightShade1}, {1, 17, table.m_crHighlightShade1}, {5, 17, table.m_crHighlightShade2},
  };
  for (const auto& c : colours) {
    EXPECT_EQ(table.GetBackgroundColor(c.m_iCol, c.m_iRow), c.m_crBack) << c.m_iCol << ", " << c.m_iRow;
  }
}

TEST_F(WindShearProfileTables, HtmlEscapesTheMeasurementLabels) {
  const CShearMast mast(EShearDivision::MONTH, 0.0f, "2021-01-01T00:00:00Z", 24);
  CVizadivaWindShearProfileByMonthOfYear unit;
  Fill(unit.m_Profile, mast.Settings(), {Measurement("<WS & 40>", 24, 6.0f)}, true, 0.1f, true, 0.1f);
  const CGridFormatterWindShearProfileByMonthOfYear table(&unit);
  // A label holding markup characters must reach the HTML as text. The second check catches a raw
  // copy that might stand beside the escaped one.
  const std::string html = table.GetHTMLTable(9);
  EXPECT_NE(html.find("&lt;WS &amp; 40&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<WS"), std::string::npos);
}

}  // namespace
}  // namespace ui
