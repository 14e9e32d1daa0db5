/*
 * Builds extrapolated and expected statistics by hand, feeds them to the three extrapolation
 * tables and compares texts, merged ranges, colours and widths with literal values. Builder
 * functions fill the engine results with uniform figures or a given list, and a test then changes
 * single entries so that a particular cell shows a particular rule. ExpectCells displays a
 * formatter in the hosted grid and reads the texts back from there, with negative columns and rows
 * for the headings. The entry added first is the minuend of the error, so the order of the Add
 * calls decides its sign.
 */
#include "grids/formatters/extrapolation_test_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::CVizadivaDiurnalProfile;
using aeolyx_engine_lib::CVizadivaSingleMonthlyProfile;
using aeolyx_engine_lib::CVizadivaStatisticsBySector;
using testing::CGridHost;
using testing::SCellCase;

constexpr std::int32_t kMetresPerSecond = 2;

// The last two figures are the same for every entry, so sectors, hours and months differ by count
// and mean alone.
CStatsDataColumn TestStats(std::uint64_t count, float mean) {
  return testing::MakeColumnStats(count, mean, 0.0f, 20.0f);
}

class ExtrapolationTestTables : public ::testing::Test {
 protected:
  // Google Test builds a new fixture object for each test, so the grid created here holds no table
  // of an earlier test.
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  void ExpectCells(CGridFormatter& formatter, const std::vector<SCellCase>& cells) {
    // The formatter is displayed afresh on each call, which lets one test check several formatters
    // in the same grid. A mismatch is reported with its column and row and the loop goes on to the
    // remaining cases.
    Grid().DisplayFormatter(formatter, false);
    for (const SCellCase& c : cells) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  // Declared before the host because members are built in this order and destroyed in reverse: the
  // preferences are in place before the grid exists and outlast it.
  testing::CInstalledTablePreferences m_preferences;
  CGridHost<CGridFormattedData> m_host{800, 600};
};

// Sectors with the given counts and means, and the figures of all of them.
CVizadivaStatisticsBySector BySectorOf(const std::vector<std::pair<std::uint64_t, float>>& sectors,
                                       const CStatsDataColumn& all, std::int32_t decimals) {
  // The overall figures are passed in, not summed from the sectors. In the first test the
  // extrapolated counts add up to 1,234 + 11 x 10 = 1,344 while the overall count is 5,000, so the
  // last row shows whether the table takes the given figures.
  CVizadivaStatisticsBySector statistics;
  for (const auto& [count, mean] : sectors) {
    statistics.m_aSectors.push_back(TestStats(count, mean));
  }
  statistics.m_AllSectors = all;
  statistics.m_iDecimals = decimals;
  statistics.m_iUnits = kMetresPerSecond;
  return statistics;
}

// Twelve sectors of the extrapolated and the expected speed: 13 rows, six
// columns and the two names over their pairs; a result of sixteen sectors
// is refused.
TEST_F(ExtrapolationTestTables, BySectorSideBySideWithTheError) {
  // Parentheses make twelve equal sectors of 10 steps and a mean of 6. Sectors 1 and 2 are then
  // changed: sector 1 has an error of 5.25 - 5.0 = 0.25, and sector 2 lacks expected data, so it
  // has no error although the extrapolated mean exists.
  std::vector<std::pair<std::uint64_t, float>> extrapolated(12, {10, 6.0f});
  std::vector<std::pair<std::uint64_t, float>> expected(12, {10, 6.0f});
  extrapolated[1] = {1234, 5.25f};
  expected[1] = {1200, 5.0f};
  expected[2] = {0, 0.0f};
  CGridFormatterExtrapolationTestBySector formatter;
  // Without entries the row of all sectors remains, and there is no unit code to take a text from.
  EXPECT_EQ(formatter.GetNumberOfRows(), 1);
  EXPECT_TRUE(formatter.GetUnitsText().isEmpty());
  ASSERT_TRUE(formatter.AddStatistics(BySectorOf(extrapolated, TestStats(5000, 6.5f), 2), "Extrapolated Speed"));
  ASSERT_TRUE(formatter.AddStatistics(BySectorOf(expected, TestStats(4900, 6.125f), -1), "Expected Speed"));
  // Sixteen sectors cannot share rows with twelve. The 13 rows and 2 x 2 + 2 = 6 columns checked
  // next also show that the refused entry left nothing behind.
  EXPECT_FALSE(formatter.AddStatistics(
      BySectorOf(std::vector<std::pair<std::uint64_t, float>>(16, {1, 1.0f}), TestStats(16, 1.0f), 2), "Sixteen"));
  ASSERT_EQ(formatter.GetNumberOfRows(), 13);
  ASSERT_EQ(formatter.GetNumberOfColumns(), 6);
  // The units text is taken from the formatter and reused in the expected headings. The check that
  // it is not empty keeps those comparisons from passing on headings that lack their units.
  const std::string units = formatter.GetUnitsText().toStdString();
  ASSERT_FALSE(units.empty());
  // The pointers from c_str() belong to temporaries that live until the end of this statement,
  // which covers the comparisons inside ExpectCells. The second entry's decimals of -1 give six
  // decimals (5.000000), while the error has three significant digits (0.250).
  ExpectCells(formatter, {{-1, -1, "Sector"},
                          {0, -2, "Sector"},
                          {0, -1, "Midpoint"},
                          {1, -2, "Extrapolated Speed"},
                          {2, -2, ""},
                          {3, -2, "Expected Speed"},
                          {1, -1, "Time Steps"},
                          {4, -1, ("Mean " + units).c_str()},
                          {5, -2, "Extrapolation"},
                          {5, -1, ("Error " + units).c_str()},
                          {-1, 0, "1"},
                          {-1, 11, "12"},
                          {-1, 12, ""},
                          {0, 0, "0\u00B0"},
                          {0, 1, "30\u00B0"},
                          {0, 12, "All"},
                          {1, 1, "1,234"},
                          {2, 1, "5.25"},
                          {3, 1, "1,200"},
                          {4, 1, "5.000000"},
                          {5, 1, "0.250"},
                          {3, 2, "0"},
                          {4, 2, ""},
                          {5, 2, ""},
                          {1, 12, "5,000"},
                          {2, 12, "6.50"},
                          {4, 12, "6.125000"},
                          {5, 12, "0.375"}});
  // A range is first column, first row, last column, last row. Each name spans its count and mean
  // columns, which is why the heading at column 2 was expected to be empty.
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}, {3, -2, 4, -2}}));
  EXPECT_EQ(formatter.GetBackgroundColor(3, 12), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetBackgroundColor(3, 11), platform::MakeColorRef(255, 255, 255));
  // Column 5 is the error column and shares the width of the figures; the midpoints in column 0
  // are narrower.
  for (const auto& [col, width] : std::vector<std::pair<int, int>>{{-1, 40}, {0, 70}, {1, 90}, {5, 90}}) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(formatter.GetAlignment(0, 3), 1);
  EXPECT_EQ(formatter.GetAlignment(2, 3), 2);
  EXPECT_EQ(formatter.GetAlignment(2, -1), 36);
}

// Midpoints with up to four significant digits; one entry leaves the
// error column empty and names one pair.
TEST_F(ExtrapolationTestTables, BySectorMidpointsAndASingleEntry) {
  // Sixteen sectors are 360 / 16 = 22.5 degrees apart, so sector 2 lies at 45 and sector 15 at
  // 337.5. With one entry the error is column 3 of 4, and row 16 is that of all sectors.
  CGridFormatterExtrapolationTestBySector formatter;
  ASSERT_TRUE(formatter.AddStatistics(
      BySectorOf(std::vector<std::pair<std::uint64_t, float>>(16, {3, 4.0f}), TestStats(48, 4.0f), 1), "Only"));
  ASSERT_EQ(formatter.GetNumberOfColumns(), 4);
  ExpectCells(
      formatter,
      {{0, 1, "22.5\u00B0"}, {0, 2, "45\u00B0"}, {0, 15, "337.5\u00B0"}, {3, 0, ""}, {3, 16, ""}, {2, 16, "4.0"}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}}));
}

CVizadivaDiurnalProfile DiurnalOf(float mean, std::uint64_t count) {
  CVizadivaDiurnalProfile profile;
  // Equal hours make the overall figures easy to predict: 24 hours of 10 steps give 240 steps at
  // the same mean.
  for (CStatsDataColumn& hour : profile.m_aHours) {
    hour = TestStats(count, mean);
  }
  profile.m_iUnits = 0;
  profile.m_sUnitsLabel = "m/s";
  return profile;
}

// An hour the expected speed lacks shows its count of 0, no mean and no
// error; negative decimals write three significant digits.
TEST_F(ExtrapolationTestTables, DiurnalHoursAndAll) {
  CVizadivaDiurnalProfile extrapolated = DiurnalOf(5.25f, 10);
  CVizadivaDiurnalProfile expected = DiurnalOf(5.0f, 10);
  // Hour 3 loses its 10 expected steps, leaving 230 in all, and hour 4 gains 20 extrapolated ones,
  // making 260. Each change touches one profile, so the effect on counts, means and error can be
  // told apart.
  expected.m_aHours[3] = TestStats(0, CVizadivaDiurnalProfile::kNoMean);
  extrapolated.m_aHours[4] = TestStats(30, 7.25f);
  CGridFormatterExtrapolationDiurnalProfile formatter;
  formatter.AddProfile(extrapolated, "Extrapolated Speed", -1, 0);
  formatter.AddProfile(expected, "Expected Speed", 3, 0);
  ASSERT_EQ(formatter.GetNumberOfColumns(), 5);
  // The decimals belong to each entry: -1 writes 5.25, 3 writes 5.000. The error follows neither
  // but has three significant digits, hence 0.250 for hour 0 and 2.25 for hour 4.
  ExpectCells(formatter, {{-1, -2, ""},
                          {-1, -1, "Hour"},
                          {0, -2, "Extrapolated Speed"},
                          {1, -2, ""},
                          {0, -1, "Time Steps"},
                          {1, -1, "Mean m/s"},
                          {4, -2, "Extrapolation"},
                          {4, -1, "Error m/s"},
                          {-1, 24, "All"},
                          {0, 0, "10"},
                          {1, 0, "5.25"},
                          {3, 0, "5.000"},
                          {4, 0, "0.250"},
                          {0, 3, "10"},
                          {2, 3, "0"},
                          {3, 3, ""},
                          {4, 3, ""},
                          {1, 4, "7.25"},
                          {4, 4, "2.25"},
                          {0, 24, "260"},
                          {2, 24, "230"}});
  // The weighted means of all hours: (23 x 10 x 5.25 + 30 x 7.25) / 260
  // against 5.
  EXPECT_EQ(formatter.GetCellText(1, 24).toStdString(), "5.48");
  // The means are subtracted before rounding: 1425 / 260 = 5.4808 less 5 gives 0.481, where the
  // displayed 5.48 would give 0.480.
  EXPECT_EQ(formatter.GetCellText(4, 24).toStdString(), "0.481");
  // The tooltip repeats the name on the second column of its pair, where the merged heading has no
  // text of its own. The error column answers with a single blank.
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(3, 0).toStdString(), "Expected Speed");
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(4, 1).toStdString(), " ");
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}, {2, -2, 3, -2}}));
  EXPECT_EQ(formatter.GetBackgroundColor(2, 24), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetBackgroundColor(2, 23), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 75);
  EXPECT_EQ(formatter.GetColumnWidth(4), 90);
}

CVizadivaSingleMonthlyProfile MonthlyOf(float mean, std::uint64_t count, std::int32_t decimals) {
  CVizadivaSingleMonthlyProfile profile;
  // As with the hours, every month is equal, so the overall mean stays the given one whichever
  // months are emptied.
  for (CStatsDataColumn& month : profile.m_aMonths) {
    month = TestStats(count, mean);
  }
  profile.m_nPreferredDecimals = decimals;
  profile.m_sUnitsLabel = "m/s";
  return profile;
}

// The profiles' own decimals (six when negative), units in parentheses; a
// month either lacks gives no error.
TEST_F(ExtrapolationTestTables, MonthlyMonthsAndAll) {
  CVizadivaSingleMonthlyProfile extrapolated = MonthlyOf(1234.567f, 100, 2);
  CVizadivaSingleMonthlyProfile expected = MonthlyOf(5.25f, 100, -1);
  // June loses its steps. The overall count falls to 11 x 100 = 1,100, and the overall mean stays
  // 5.25 because a month without steps has no weight; the missing value must not enter it.
  expected.m_aMonths[5] = TestStats(0, aeolyx_engine_lib::MissingValue);
  CGridFormatterExtrapolationTestMonthlyProfile formatter;
  formatter.AddProfile(extrapolated, "Extrapolated Speed");
  formatter.AddProfile(expected, "Expected Speed");
  // The error, 1234.567 - 5.25 = 1229.317, is written with two decimals like the first profile,
  // not with the six of the second.
  ExpectCells(formatter, {{-1, -1, "Month"},
                          {-1, 0, "Jan"},
                          {-1, 12, "All"},
                          {2, -2, "Expected Speed"},
                          {3, -1, "Mean (m/s)"},
                          {4, -1, "Error (m/s)"},
                          {1, 0, "1,234.57"},
                          {3, 0, "5.250000"},
                          {4, 0, "1,229.32"},
                          {2, 5, "0"},
                          {3, 5, ""},
                          {4, 5, ""},
                          {0, 12, "1,200"},
                          {2, 12, "1,100"},
                          {1, 12, "1,234.57"},
                          {4, 12, "1,229.32"}});
  EXPECT_EQ(formatter.GetBackgroundColor(0, 12), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 60);
  // One entry: no error, nothing read past the list.
  CGridFormatterExtrapolationTestMonthlyProfile single;
  // The error column moves to index 2 and keeps its heading with the units of the one profile,
  // though its cells are empty.
  single.AddProfile(expected, "Only");
  ExpectCells(single, {{2, 0, ""}, {2, 12, ""}, {2, -1, "Error (m/s)"}, {1, 12, "5.250000"}});
  // Without profiles the error column is the only one, at index 0, and its heading has no units to
  // add.
  CGridFormatterExtrapolationTestMonthlyProfile none;
  ExpectCells(none, {{0, 0, ""}, {0, -1, "Error"}, {-1, 12, "All"}});
}

}  // namespace
}  // namespace ui
