/*
 * Checks the four table formatters through the fixture's grid and by direct calls. All tests but
 * the last fill a result by hand, so the expected texts follow from the numbers set there; the
 * last one runs the analysis on a demo workbook. The formatters point at objects on the test's
 * stack, so an edit made after display is seen by the next direct call. In grid coordinates row -1
 * is the heading row next to the data and -2 the one above it, while GetColumnHeadingText counts
 * heading rows from 0 at the top.
 */
#include "grids/formatters/extreme_winds_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaExtremeWindMIS;
using aeolyx_engine_lib::CVizadivaExtremeWindPM;
using aeolyx_engine_lib::testing_support::T;

// 600 seconds of 1,000,000 microseconds each.
constexpr std::int64_t kTenMinutes = 600000000;  // microseconds

// Ten-minute steps over the span.
aeolyx_engine_lib::CSmartSegment MakeSeries(const char* start, const char* end) {
  return aeolyx_engine_lib::CSmartSegment(aeolyx_engine_lib::CDateRange(T(start), T(end)), kTenMinutes);
}

class ExtremeWindsTables : public testing::CFormattedGridTest {
 protected:
  // Held as a member so that it exists before the test body starts and lasts until the body has
  // ended.
  testing::CInstalledTablePreferences m_preferences;
};

TEST_F(ExtremeWindsTables, EWTSRatiosAndReferenceSpeeds) {
  aeolyx_engine_lib::CVizadivaExtremeWindEWTS result;
  result.m_fWeibullK = 2.0f;
  result.m_fMeanSpeed = 7.5f;
  // The count only decides whether the cells are filled; it enters neither the ratios nor the
  // speeds.
  result.m_nCount = 1000;
  CGridFormatterExtremeWindsEWTS formatter;
  formatter.m_pResult = &result;
  // Applies to the Vref column only, as the ratios keep three significant digits whatever is set
  // here.
  formatter.m_nDecimals = 2;
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  // The three approximations at k = 2, three significant digits, and the
  // speeds they give at 7.5 m/s.
  ExpectTexts({{-1, -1, "Method"}, {0, -1, "Vref / Vave"}, {1, -1, "Vref"}, {-1, 0, "Exact"}, {-1, 1, "Gumbel"},
               {-1, 2, "Davenport"}, {0, 0, "4.21"}, {1, 0, "31.60"}, {0, 1, "4.27"}, {1, 1, "32.03"},
               {0, 2, "4.64"}, {1, 2, "34.77"}});
  // One past the last column, then one past the last row.
  EXPECT_EQ(formatter.GetCellText(2, 0), QString());
  EXPECT_EQ(formatter.GetCellText(0, 3), QString());
  // Of no speed: no ratio and no Vref.
  result.m_nCount = 0;
  // The formatter still points at result, so the new count takes effect without displaying the
  // table again.
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(formatter.GetCellText(0, row), QString()) << row;
    EXPECT_EQ(formatter.GetCellText(1, row), QString()) << row;
  }
  result.m_nCount = 1000;
  ExpectWidths({{-1, 80}, {0, 70}, {1, 70}});
  EXPECT_EQ(formatter.GetColumnWidth(-2), 40);
  EXPECT_EQ(formatter.GetColumnWidth(2), 75);
  struct SAlignmentCase {
    int col;
    int row;
    int alignment;
  };
  // The corner (-1, -1) shows that the heading row wins over the row headings' column, which alone
  // would give 1.
  for (const SAlignmentCase& c : {SAlignmentCase{0, -1, 36}, SAlignmentCase{-1, -1, 36}, SAlignmentCase{-1, 0, 1},
                                  SAlignmentCase{1, 2, 2}, SAlignmentCase{-2, 0, 36}}) {
    EXPECT_EQ(formatter.GetAlignment(c.col, c.row), c.alignment) << c.col << ", " << c.row;
  }
}

TEST_F(ExtremeWindsTables, FiftyYearResults) {
  aeolyx_engine_lib::CVizadivaExtremeWindResults results;
  results.m_nDecimals = 1;
  // A negative value and NaN are the two forms of a missing speed, and both must read "n/a".
  results.AddResult("Method of Independent Storms", -1.0f);
  // At one decimal this rounds up and gains a thousands separator: "1,234.6".
  results.AddResult("EWTS II (Exact)", 1234.56f);
  results.AddResult("EWTS II <Gumbel>", std::nanf(""));
  CGridFormatterExtremeWindsResults formatter(results);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ExpectTexts({{-1, -2, ""}, {0, -2, "Vref (50 yr)"}, {-1, -1, "Method"}, {0, -1, "(m/s)"},
               {-1, 0, "Method of Independent Storms"}, {0, 0, "n/a"}, {0, 1, "1,234.6"}, {0, 2, "n/a"}});
  ExpectWidths({{-1, 180}, {0, 70}});
  EXPECT_EQ(formatter.GetRowHeadingText(3, 0), QString());
  // The joined corner carries the top heading row's text, which is empty.
  const std::string html = formatter.GetHTMLTable(8);
  // The angle brackets in the method's name must be escaped, or they would be read as a tag.
  EXPECT_NE(html.find("EWTS II &lt;Gumbel&gt;"), std::string::npos);
  EXPECT_EQ(html.find(">Method<"), std::string::npos);
  // Changed after the formatter was built, which works because it holds a pointer to results.
  results.m_eLabelKind = aeolyx_engine_lib::CVizadivaExtremeWindResults::EXTREME_GUST;
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), "Ve50");
  // Matches neither label kind, so the heading falls back to empty.
  results.m_eLabelKind = 7;
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0), QString());
}

TEST_F(ExtremeWindsTables, IndependentStorms) {
  CVizadivaExtremeWindMIS result;
  result.m_timeSeries = MakeSeries("2020-01-01T00:00:00Z", "2021-01-01T00:00:00Z");
  // More than 1,000 rows, so that row 999 shows the separator in "1,000". Only storm 0 is filled;
  // the others keep no samples.
  result.m_aStorms.resize(1001);
  // This reference holds only while m_aStorms is not resized again.
  auto& storm = result.m_aStorms[0];
  storm.m_bValid = true;
  storm.m_drRange = aeolyx_engine_lib::CDateRange(T("2020-02-03T04:10:00Z"), T("2020-02-04T18:20:00Z"));
  storm.m_dtPeak = T("2020-02-04T01:05:00Z");
  storm.m_stats.m_nCount = 12;
  storm.m_stats.m_fMax = 1031.256f;
  aeolyx_engine_lib::CVizadivaUnitBase units;
  units.m_iUnits = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
  CGridFormatterIndependentStorms formatter;
  formatter.m_pResult = &result;
  formatter.m_pUnits = &units;
  formatter.m_nDecimals = 2;
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1001);
  // Uses the table's own arguments, so the expected times follow whatever precision the series
  // gives. The search for "01:05" below then ties them to a real time of day.
  const auto written = [&result](const char* iso) {
    return date_time_functions::FormatDateTime(
        T(iso), 2, date_time_functions::GetTimeStampPrecision(result.m_timeSeries), ' ', false, false);
  };
  // Named strings, because the expectations below take their c_str() pointers.
  const std::string start = written("2020-02-03T04:10:00Z");
  const std::string end = written("2020-02-04T18:20:00Z");
  const std::string peak = written("2020-02-04T01:05:00Z");
  EXPECT_NE(peak.find("01:05"), std::string::npos) << peak;
  ExpectTexts({{-1, -1, "Storm"}, {0, -1, "Storm Start"}, {1, -1, "Storm End"}, {2, -1, "Storm Peak"},
               {3, -1, "Peak Value (m/s)"}, {-1, 0, "1"}, {-1, 998, "999"}, {-1, 999, "1,000"},
               {0, 0, start.c_str()}, {1, 0, end.c_str()}, {2, 0, peak.c_str()}, {3, 0, "1,031.26"},
               // Without valid samples: its number, nothing else.
               {-1, 1, "2"}, {0, 1, ""}, {3, 1, ""}});
  ExpectColors({{0, 0, testing::kBlackText, testing::kWhiteCell},
                {3, 1, testing::kBlackText, platform::MakeColorRef(255, 220, 220)}});
  // The storm number's cell stays uncoloured even for a storm without data, and row 1001 is one
  // past the last.
  EXPECT_EQ(formatter.GetBackgroundColor(-1, 1), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetBackgroundColor(0, 1001), formatter.m_crBackground);
  ExpectWidths({{-1, 40}, {0, 125}, {2, 125}, {3, 110}});
  EXPECT_EQ(formatter.GetAlignment(3, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 36);
  // Without a units text the heading has no parentheses.
  units.m_iUnits = 0;
  EXPECT_EQ(formatter.GetColumnHeadingText(3, 0).toStdString(), "Peak Value");
}

TEST_F(ExtremeWindsTables, PeriodicMaxima) {
  struct SHeadingCase {
    const char* start;
    std::uint64_t months;
    int row;
    const char* heading;
  };
  // The cases are a span within one year, a single month, a span across the year's end, and a
  // second period. In the last, row 1 begins 3 months after Nov 2015, in Feb 2016.
  for (const SHeadingCase& c : {SHeadingCase{"2015-01-01T00:00:00Z", 12, 0, "Jan 2015 to Dec 2015"},
                                SHeadingCase{"2016-03-01T00:00:00Z", 1, 0, "Mar 2016"},
                                SHeadingCase{"2015-11-01T00:00:00Z", 3, 0, "Nov 2015 to Jan 2016"},
                                SHeadingCase{"2015-11-01T00:00:00Z", 3, 1, "Feb 2016 to Apr 2016"}}) {
    CVizadivaExtremeWindPM result;
    result.m_timeSeries = MakeSeries(c.start, "2017-06-01T00:00:00Z");
    result.m_nMonthsPerPeriod = c.months;
    // Two periods, because the heading of row 1 would be empty if only one existed.
    result.m_aPeriods.resize(2);
    CGridFormatterPeriodicExtremeWinds formatter;
    formatter.m_pResult = &result;
    EXPECT_EQ(formatter.GetRowHeadingText(c.row, 0).toStdString(), c.heading);
  }

  CVizadivaExtremeWindPM result;
  result.m_timeSeries = MakeSeries("2015-01-01T00:00:00Z", "2018-01-01T00:00:00Z");
  result.m_nMonthsPerPeriod = 12;
  // The row count follows this vector and not the three-year series. The rows are a valid period,
  // a full one not marked valid, one without possible steps, and one with possible steps but none
  // valid.
  result.m_aPeriods.resize(4);
  result.m_aPeriods[0].m_bValid = true;
  result.m_aPeriods[0].m_stats.m_nPossibleTimeSteps = 4320;
  // 4104 of 4320 is 0.95, shown as "95.0".
  result.m_aPeriods[0].m_stats.m_nCount = 4104;
  result.m_aPeriods[0].m_stats.m_fMax = 28.125f;
  // 365 days of 144 ten-minute steps. The period is complete but m_bValid stays false, so its grey
  // cells show that the colour follows the flag and not the coverage.
  result.m_aPeriods[1].m_stats.m_nPossibleTimeSteps = 52560;
  result.m_aPeriods[1].m_stats.m_nCount = 52560;
  result.m_aPeriods[1].m_stats.m_fMax = 30.0f;
  result.m_aPeriods[3].m_stats.m_nPossibleTimeSteps = 52560;
  aeolyx_engine_lib::CVizadivaUnitBase units;
  // The heading's "(knots)" comes from this label, with no unit code set.
  units.m_sUnitsLabel = "knots";
  CGridFormatterPeriodicExtremeWinds formatter;
  formatter.m_pResult = &result;
  formatter.m_pUnits = &units;
  formatter.m_nDecimals = 1;
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ExpectTexts({{-1, -2, "Time Period"}, {-1, -1, "Time Period"}, {0, -2, "Possible"}, {1, -2, "Valid"},
               {2, -2, "DCR"}, {3, -2, "Peak Value"}, {0, -1, "Data Points"}, {2, -1, "(%)"}, {3, -1, "(knots)"},
               {-1, 0, "Jan 2015 to Dec 2015"}, {0, 0, "4,320"}, {1, 0, "4,104"}, {2, 0, "95.0"}, {3, 0, "28.1"},
               {2, 1, "100.0"}, {3, 1, "30.0"},
               // No possible points: the heading stays, the cells empty.
               {-1, 2, "Jan 2017 to Dec 2017"}, {0, 2, ""}, {3, 2, ""},
               // No valid point: a recovery of none, no peak.
               {0, 3, "52,560"}, {1, 3, "0"}, {2, 3, "0.0"}, {3, 3, ""}});
  ExpectColors({{0, 0, testing::kBlackText, testing::kWhiteCell},
                {0, 1, formatter.m_crGrey, formatter.m_crNearWhite}, {3, 2, formatter.m_crGrey, formatter.m_crNearWhite}});
  // Column -1 of a greyed period keeps the normal text colour.
  EXPECT_EQ(formatter.GetTextColor(-1, 1), formatter.m_crText);
  ExpectWidths({{-1, 130}, {0, 70}, {1, 70}, {2, 60}, {3, 75}});
  // The parentheses stay without a units text.
  units.m_sUnitsLabel.clear();
  EXPECT_EQ(formatter.GetColumnHeadingText(3, 1).toStdString(), "()");
  EXPECT_EQ(formatter.GetHTMLTable(8).find("Possible") != std::string::npos, true);
}

// The method tables of the demo mast's speeds: a row per storm and per
// period, the results ending with the three EWTS II rows.
TEST_F(ExtremeWindsTables, DemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CVizadivaSettingsExtremeWind settings(workbook);
  // The column comes from the settings made for the demo dataset. The lookup is dereferenced at
  // once, so a dataset of that name must exist.
  settings.m_kSpeedColumn =
      aeolyx_engine_lib::CVizadivaSettings(*workbook.FindDataset("mast_10min_demo")).m_kValueColumn;
  aeolyx_engine_lib::CVizadivaExtremeWind unit;
  // Must succeed before going on, since the three tables below read their results out of unit.
  ASSERT_TRUE(unit.Generate(workbook, settings));
  CGridFormatterIndependentStorms storms;
  storms.m_pResult = &unit.m_mis;
  // The unit is passed as its own units source, being a CVizadivaUnitBase itself.
  storms.m_pUnits = &unit;
  storms.m_nDecimals = static_cast<int>(unit.m_nDecimalsSpeed);
  Grid().DisplayFormatter(storms, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(unit.m_mis.m_aStorms.size()));
  // Row 0 is read next, so at least one storm is required.
  ASSERT_GT(Grid().GetNumberOfRows(), 0);
  EXPECT_FALSE(Grid().GetText(2, 0).isEmpty());
  CGridFormatterPeriodicExtremeWinds periods;
  periods.m_pResult = &unit.m_pm;
  periods.m_pUnits = &unit;
  Grid().DisplayFormatter(periods, false);
  EXPECT_EQ(Grid().GetNumberOfRows(), static_cast<int>(unit.m_pm.m_aPeriods.size()));
  CGridFormatterExtremeWindsResults results(unit.m_results);
  Grid().DisplayFormatter(results, false);
  const int rows = Grid().GetNumberOfRows();
  // Keeps rows - 1 a real row and leaves room for the three EWTS II results.
  ASSERT_GE(rows, 3);
  EXPECT_EQ(Grid().GetText(-1, rows - 1).toStdString(), "EWTS II (Davenport)");
  // A figure here means the run found a mean speed for the last method to work from.
  EXPECT_NE(Grid().GetText(0, rows - 1).toStdString(), "n/a");
}

}  // namespace
}  // namespace ui
