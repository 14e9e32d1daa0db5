/*
 * Checks the two reference tables by building small results by hand, showing them in the fixture's
 * grid and comparing texts, widths, colours and merged ranges. MakeReferencePeriods supplies the
 * period table, while MakeAnnualMeans and MakeResult supply the trends. Cells are given as column,
 * then row, with negative numbers for headings: -1 is the heading row next to the data. The grid
 * shows one formatter at a time, so DisplayFormatter comes before the expectations about it.
 * Expected dates are made by the same function as the table's, which keeps the tests independent
 * of how a date is written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/reference_long_term_trends.h"
#include "engine/analysis/statistics/longterm/reference_periods.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/reference_long_term_trends_table.h"
#include "grids/formatters/reference_periods_table.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaReferenceLongTermTrends;
using aeolyx_engine_lib::CVizadivaReferencePeriods;

// The yellows follow the period table's colours: the base, the base darkened by 8 for a shaded
// dataset and by 40 for a measure column. They are written out as numbers, so a change in the
// darkening shows up here.
const platform::ColorRef kYellow = platform::MakeColorRef(255, 255, 179);
const platform::ColorRef kYellowShaded = platform::MakeColorRef(255, 253, 163);
const platform::ColorRef kYellowMeasure = platform::MakeColorRef(255, 253, 99);
const platform::ColorRef kHighlight = platform::MakeColorRef(231, 243, 254);

// Sets the two statistics that the dataset columns read directly; the others keep their defaults.
aeolyx_engine_lib::CStatsBasic MakePeriodStats(std::uint64_t count, float mean) {
  aeolyx_engine_lib::CStatsBasic stats;
  stats.m_nCount = count;
  stats.m_fMean = mean;
  return stats;
}

// Two datasets, a ten-minute and an hourly one. Ten years from 2001,
// recommended, with both datasets, each of its own possible steps (525,600
// and 87,600); five years from March 2002 without possible points and
// without statistics of the second dataset.
CVizadivaReferencePeriods MakeReferencePeriods() {
  CVizadivaReferencePeriods unit;
  // The second period below has no statistics of dataset "b" and is still expected in the table.
  unit.m_bRequireDataInEveryDataset = false;
  unit.m_aDatasets.resize(2);
  unit.m_aDatasets[0].m_sDatasetID = "a";
  unit.m_aDatasets[0].m_sNickname = "Mast <A>";
  // These means and those of the periods are exact in binary, so the errors, such as 7.25 - 7 =
  // 0.25, carry no rounding of their own.
  unit.m_aDatasets[0].m_fLongTermMeanSpeed = 7.0f;
  unit.m_aDatasets[1].m_sDatasetID = "b";
  unit.m_aDatasets[1].m_sNickname = "Reanalysis";
  unit.m_aDatasets[1].m_fLongTermMeanSpeed = 6.5f;
  unit.m_aReferencePeriods.resize(2);
  auto& decade = unit.m_aReferencePeriods[0];
  decade.m_Start = aeolyx_engine_lib::testing_support::T("2001-01-01T00:00:00Z");
  decade.m_iLength = 10;
  // Ten years of 365 days with 144 ten-minute steps a day: 10 * 365 * 144 = 525,600.
  decade.m_iPossibleDataPoints = 525600;
  decade.AddDataset("a", MakePeriodStats(500000, 7.25f));
  // 420,480 is exactly 80 percent of 525,600, while 500,000 is 95.129 percent. Their average of
  // 87.565 is the period's mean recovery, shown as 87.56 because the unrounded value is 87.5647.
  decade.AddDataset("b", MakePeriodStats(420480, 6.375f));
  decade.m_bRecommended = true;
  auto& lustrum = unit.m_aReferencePeriods[1];
  lustrum.m_Start = aeolyx_engine_lib::testing_support::T("2002-03-01T00:00:00Z");
  lustrum.m_iLength = 5;
  // Five valid points with the possible points left at their default: the count is shown, yet the
  // rates have to stay blank.
  lustrum.AddDataset("a", MakePeriodStats(5, 6.5f));
  return unit;
}

// The style 2 has to match the table's kShortDateStyle. Midnight of a day serves for the table's
// last instant of that day, as both give the same date text.
std::string ShortDate(const char* iso) {
  return date_time_functions::FormatDate(aeolyx_engine_lib::testing_support::T(iso), 2);
}

class ReferenceTables : public testing::CFormattedGridTest {};

TEST_F(ReferenceTables, ReferencePeriods) {
  // A named variable, because the formatter keeps a pointer to the unit; a temporary would be gone
  // by the first cell.
  const CVizadivaReferencePeriods unit = MakeReferencePeriods();
  CGridFormatterReferencePeriods formatter(unit, false);
  Grid().DisplayFormatter(formatter, false);
  // Six period columns and two datasets of four columns each. The assertions stop the test before
  // cells of a grid of the wrong size are compared.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 14);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  // The last instant of the decade falls on its last day.
  const std::string start = ShortDate("2001-01-01T00:00:00Z");
  const std::string end = ShortDate("2010-12-31T00:00:00Z");
  ExpectTexts({
      {-1, -3, ""}, {-1, -1, "Period"}, {0, -3, "Reference Period"}, {0, -2, "Start"}, {0, -1, "Date"},
      {5, -2, "MAE in"}, {5, -1, "Speed (m/s)"}, {6, -3, "Mast <A>"}, {7, -3, ""}, {10, -3, "Reanalysis"},
      {6, -2, "Valid"}, {8, -1, "Spd (m/s)"}, {9, -2, "Error in"},
      {-1, 0, "1"}, {-1, 1, "2"},
      {0, 0, start.c_str()}, {1, 0, end.c_str()}, {2, 0, "525,600"}, {3, 0, "10"}, {4, 0, "87.56"},
      // |7.25 - 7| and |6.375 - 6.5| over two datasets; both recoveries of
      // the period's one count of possible steps (the hourly dataset's
      // 70,080 hours six steps each), the period's of their mean count.
      {5, 0, "0.188"}, {6, 0, "500,000"}, {7, 0, "95.13"}, {8, 0, "7.250"}, {9, 0, "0.250"},
      {10, 0, "420,480"}, {11, 0, "80.00"}, {12, 0, "6.375"}, {13, 0, "-0.125"},
      // No possible points: no rate; a dataset without statistics counts
      // nothing, means 0 and misses its whole long-term mean.
      {2, 1, "0"}, {4, 1, ""}, {7, 1, ""}, {11, 1, ""}, {10, 1, "0"}, {12, 1, "0.000"},
      {13, 1, "-6.500"},
  });
  // Asked on heading rows 0 and 2, since the tooltip depends on the column alone. Column 13 is the
  // last position of the second dataset.
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(1, 0), QStringLiteral("End of reference period"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(13, 2),
            QStringLiteral("Mean speed in reference period minus MoMM wind speed for this data set"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(-1, 2), QString());
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 5, -3}, {6, -3, 9, -3}, {10, -3, 13, -3}}));
  // The dataset widths repeat by position: column 6 is position 0 of the first dataset, column 13
  // position 3 of the second.
  ExpectWidths({{-1, 40}, {0, 70}, {2, 65}, {3, 45}, {4, 57}, {6, 65}, {8, 55}, {13, 70}});
  ExpectColors({
      // The recommended decade in yellow, darker in the measures, shaded in
      // the first dataset's columns.
      {0, 0, testing::kBlackText, kYellow}, {3, 0, testing::kBlackText, kYellowMeasure},
      {5, 0, testing::kBlackText, kYellowMeasure}, {6, 0, testing::kBlackText, kYellowShaded},
      {10, 0, testing::kBlackText, kYellow},
      {0, 1, testing::kBlackText, testing::kWhiteCell}, {4, 1, testing::kBlackText, kHighlight},
      {9, 1, testing::kBlackText, testing::kShadedCell}, {13, 1, testing::kBlackText, testing::kWhiteCell},
  });
  // A row heading stays plain even in the recommended row. Row 2 is one past the last and gives an
  // empty text.
  EXPECT_EQ(formatter.GetBackgroundColor(-1, 0), testing::kWhiteCell);
  EXPECT_EQ(formatter.GetCellText(0, 2), QString());
  // The nickname's angle brackets must leave as entities; written raw, a browser would take them
  // for a tag.
  EXPECT_NE(formatter.GetHTMLTable(8).find("Mast &lt;A&gt;"), std::string::npos);

  // Only the recommended periods: none of them yellow.
  CGridFormatterReferencePeriods recommended(unit, true);
  Grid().DisplayFormatter(recommended, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  ExpectTexts({{3, 0, "10"}, {-1, 0, "1"}});
  // The highlight of the measures and the shading of the first dataset remain when the yellow
  // goes.
  ExpectColors({{0, 0, testing::kBlackText, testing::kWhiteCell}, {3, 0, testing::kBlackText, kHighlight},
                {6, 0, testing::kBlackText, testing::kShadedCell}});
}

// Periods that share their first or their last day with others, and
// one in a leap year: each row's dates are its own period's, listed in
// any order and with only the recommended ones.
TEST_F(ReferenceTables, ReferencePeriodDatesAreEachRowsOwn) {
  // A period's start and length as input, with the days its two date columns must show.
  struct SPeriod {
    const char* m_szStart;
    std::uint64_t m_iLength;
    bool m_bRecommended;
    const char* m_szFirstDay;
    const char* m_szLastDay;
  };
  // Entries 0 and 5 share both days, entry 1 shares only their last day and entry 2 only their
  // first, so a mixed-up text would show. A year from March 2007 ends on 29 February 2008, one
  // from March 2004 on 28 February 2005.
  const SPeriod periods[] = {
      {"2001-01-01T00:00:00Z", 3, true, "2001-01-01T00:00:00Z", "2003-12-31T00:00:00Z"},
      {"2002-01-01T00:00:00Z", 2, false, "2002-01-01T00:00:00Z", "2003-12-31T00:00:00Z"},
      {"2001-01-01T00:00:00Z", 1, true, "2001-01-01T00:00:00Z", "2001-12-31T00:00:00Z"},
      {"2007-03-01T00:00:00Z", 1, false, "2007-03-01T00:00:00Z", "2008-02-29T00:00:00Z"},
      {"2004-03-01T00:00:00Z", 1, true, "2004-03-01T00:00:00Z", "2005-02-28T00:00:00Z"},
      {"2001-01-01T00:00:00Z", 3, false, "2001-01-01T00:00:00Z", "2003-12-31T00:00:00Z"},
  };
  CVizadivaReferencePeriods unit;
  unit.m_bRequireDataInEveryDataset = false;
  unit.m_aDatasets.resize(1);
  unit.m_aDatasets[0].m_sDatasetID = "a";
  for (const SPeriod& p : periods) {
    // The reference is used up before the next emplace_back, which may move the elements.
    auto& period = unit.m_aReferencePeriods.emplace_back();
    period.m_Start = aeolyx_engine_lib::testing_support::T(p.m_szStart);
    period.m_iLength = p.m_iLength;
    period.m_iPossibleDataPoints = 100;
    period.AddDataset("a", MakePeriodStats(50, 7.0f));
    period.m_bRecommended = p.m_bRecommended;
  }
  // The second pass leaves out entries 1, 3 and 5, so rows and period indices part ways there.
  for (const bool onlyRecommended : {false, true}) {
    CGridFormatterReferencePeriods formatter(unit, onlyRecommended);
    Grid().DisplayFormatter(formatter, false);
    // The order of the rows is taken from the unit and not assumed; periods[listed[row]] leads
    // from a row back to its input.
    const std::vector<std::size_t> listed = unit.GetPeriodIndices(onlyRecommended);
    ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(listed.size()));
    // Three entries are recommended. Without this check an empty list would pass, as the loop
    // below would compare nothing.
    ASSERT_GE(listed.size(), 3u);
    for (std::size_t row = 0; row < listed.size(); ++row) {
      const SPeriod& p = periods[listed[row]];
      const int r = static_cast<int>(row);
      ExpectTexts({{0, r, ShortDate(p.m_szFirstDay).c_str()},
                   {1, r, ShortDate(p.m_szLastDay).c_str()},
                   {3, r, std::to_string(p.m_iLength).c_str()}});
    }
  }
}

// Annual means of the years from a first year; a coverage of 50 % in the
// year given leaves the years incomplete.
aeolyx_engine_lib::CVizadivaPeriodStatsAnnual MakeAnnualMeans(int firstYear, const std::vector<float>& means,
                                                             int lowYear = -1) {
  aeolyx_engine_lib::CVizadivaPeriodStatsAnnual annual;
  annual.m_eMeasurementType = 3;
  annual.m_bNotDirection = true;
  // The periods must exist before the loop fills them by index, one for each mean.
  annual.ResizePeriods(means.size(), 0);
  for (std::size_t i = 0; i < means.size(); ++i) {
    auto& period = annual.m_Periods[i];
    period.m_nYear = firstYear + static_cast<int>(i);
    period.m_Stats.m_nCount = 1000;
    period.m_Stats.m_fMean = means[i];
    // The default lowYear of -1 matches none of the years used here, so they all get the coverage
    // of 95.
    period.m_fDataCoverage = period.m_nYear == lowYear ? 50.0f : 95.0f;
  }
  return annual;
}

CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset MakeResult(
    const aeolyx_engine_lib::CVizadivaPeriodStatsAnnual& annual) {
  CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset result(80.0f);
  result.SetAnnualStatistics(annual);
  return result;
}

TEST_F(ReferenceTables, LongTermTrends) {
  // Eleven years: the Mann-Kendall test scores a trend from 11 points on.
  const std::vector<float> rising = {5.0f, 5.5f, 6.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 9.0f, 9.5f, 10.0f};
  // The rising series grows every year, so all 55 pairs of its eleven years point upwards. In the
  // Mann-Kendall test's normal approximation that scores (55 - 1) / sqrt(165), about 4.2, beyond
  // the 2.81 of a two-sided 99.5 percent level. This series goes up and down between 5.8 and 6.4.
  const std::vector<float> level = {6.0f, 6.4f, 5.8f, 6.3f, 6.1f, 5.9f, 6.2f, 6.0f, 6.3f, 5.9f, 6.1f};
  CVizadivaReferenceLongTermTrends unit;
  unit.m_aDatasets.resize(2);
  // The label heads the dataset's column and the nickname is its tooltip; different texts show
  // which one was used.
  unit.m_aDatasets[0].m_sLabel = "Mast: Speed <60m>";
  unit.m_aDatasets[0].m_sNickname = "Mast from 2011";
  unit.m_aDatasets[1].m_sLabel = "Reanalysis: Speed";
  unit.m_aIntervals.resize(3);
  // Complete years, no trend in either: marked.
  unit.m_aIntervals[0].m_iLength = 11;
  unit.m_aIntervals[0].m_iStartYear = 1991;
  unit.m_aIntervals[0].m_aPerDataset.push_back(MakeResult(MakeAnnualMeans(1991, level)));
  unit.m_aIntervals[0].m_aPerDataset.push_back(MakeResult(MakeAnnualMeans(1991, level)));
  // A trend in one, an incomplete year in the other.
  unit.m_aIntervals[1].m_iLength = 11;
  unit.m_aIntervals[1].m_iStartYear = 1992;
  unit.m_aIntervals[1].m_aPerDataset.push_back(MakeResult(MakeAnnualMeans(1992, rising)));
  // 1995 lies within 1992 to 2002, so the result exists but is not complete: a dash is expected,
  // not "No".
  unit.m_aIntervals[1].m_aPerDataset.push_back(MakeResult(MakeAnnualMeans(1992, level, 1995)));
  // No result for the second dataset.
  unit.m_aIntervals[2].m_iLength = 1000;
  // The length of 1000 is independent of the eleven annual means. It shows that lengths are
  // grouped as "1,000" while years are not: 1993 + 1000 - 1 is written 2992.
  unit.m_aIntervals[2].m_iStartYear = 1993;
  unit.m_aIntervals[2].m_aPerDataset.push_back(MakeResult(MakeAnnualMeans(1993, level)));

  CGridFormatterReferenceLongTermTrends formatter(unit, 99.5f);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ExpectTexts({
      {-1, -2, "Period"}, {-1, -1, ""}, {0, -2, "Interval"}, {0, -1, "Start"}, {1, -1, "End"},
      {2, -1, "Years"}, {3, -2, "Trend at 99.5% Significance?"}, {4, -2, ""}, {3, -1, "Mast: Speed <60m>"},
      {4, -1, "Reanalysis: Speed"},
      {-1, 0, "1"}, {0, 0, "1991"}, {1, 0, "2001"}, {2, 0, "11"}, {3, 0, "No"}, {4, 0, "No"},
      {3, 1, "Yes"}, {4, 1, "-"},
      {0, 2, "1993"}, {1, 2, "2992"}, {2, 2, "1,000"}, {3, 2, "No"}, {4, 2, ""},
  });
  // The years appear on a trend cell even where its text is a dash; the interval's own columns
  // have no tooltip.
  EXPECT_EQ(formatter.GetCellTooltip(4, 1), QStringLiteral("1992-2002"));
  EXPECT_EQ(formatter.GetCellTooltip(1, 1), QString());
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(3, 1), QStringLiteral("Mast from 2011"));
  // The upper heading row holds the title shared by the datasets, so it describes none of them.
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(3, 0), QString());
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 2, -2}, {3, -2, 4, -2}}));
  ExpectWidths({{-1, 40}, {0, 40}, {1, 40}, {2, 45}, {3, 120}, {4, 120}});
  // Row 2 is marked although its second dataset has no result, since the one result it holds shows
  // no trend. Row 1 stays plain.
  ExpectColors({{0, 0, testing::kBlackText, kYellow}, {4, 0, testing::kBlackText, kYellow},
                {3, 1, testing::kBlackText, testing::kWhiteCell}, {2, 2, testing::kBlackText, kYellow}});
  // The colour covers the whole row, its heading included, unlike in the period table.
  EXPECT_EQ(formatter.GetBackgroundColor(-1, 0), kYellow);
  // Columns 2 and 3 are aligned differently, and a row heading beside data follows the rule of the
  // data cells.
  EXPECT_EQ(Grid().GetCell(2, 0).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetCell(3, 0).GetAlignment(), 4);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 4);

  // The level as written, trends judged against it; one dataset's column
  // is wider.
  struct SLevelCase {
    float level;
    const char* heading;
    const char* rising;
  };
  // At 150 percent even the steadily rising series is not significant. A whole level is written
  // without decimals.
  for (const SLevelCase& c : {SLevelCase{95.0f, "Trend at 95% Significance?", "Yes"},
                              SLevelCase{150.0f, "Trend at 150% Significance?", "No"}}) {
    CGridFormatterReferenceLongTermTrends judged(unit, c.level);
    EXPECT_EQ(judged.GetColumnHeadingText(3, 0).toStdString(), c.heading);
    EXPECT_EQ(judged.GetCellText(3, 1).toStdString(), c.rising);
  }
  // The formatter made earlier reads the unit anew: with one dataset left its trend column widens
  // from 120 to 200.
  unit.m_aDatasets.resize(1);
  EXPECT_EQ(formatter.GetColumnWidth(3), 200);
  // Without intervals the table has no rows, but its headings must still be there.
  unit.m_aIntervals.clear();
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetNumberOfRows(), 0);
  EXPECT_EQ(Grid().GetText(0, -2).toStdString(), "Interval");
}

}  // namespace
}  // namespace ui
