/*
 * Checks the table of monthly profiles through a hosted grid and by calling the formatter
 * directly. MakeProfile gives every month the same mean and possible steps, so the expected texts
 * and colours can be worked out by hand. The last test calculates a profile from a demo data frame
 * and compares the grid with its months. The grid counts heading rows backwards from the data, so
 * the three headings are rows -3 to -1.
 */
#include "grids/formatters/monthly_profile_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSingleMonthlyProfile;
using testing::CGridHost;
using testing::SCellCase;

// This is 4,464 steps, so the 80 % minimum falls at 3,571.2 values, between the counts 3,571 and
// 3,572 used below.
constexpr std::uint64_t kJanuarySteps = 31 * 144;  // of one year of 10-minute data

// Months with their counts, means and possible steps; 80 % minimum.
CVizadivaSingleMonthlyProfile MakeProfile(const std::vector<std::uint64_t>& counts, float mean,
                                          std::uint64_t possiblePerMonth) {
  CVizadivaSingleMonthlyProfile profile;
  profile.m_iUnits = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
  profile.m_fTimeStepsPerDay = 144.0f;
  profile.m_fMinMonthlyCoverage = 80.0f;
  for (std::size_t m = 0; m < 12; ++m) {
    auto& month = profile.m_aMonths[m];
    // Months past the end of the list get no values, so a test names only the ones it needs.
    month.m_nCount = m < counts.size() ? counts[m] : 0;
    // Empty months get the mean too, so a blank cell shows that the count decides and not the
    // mean.
    month.m_fMean = mean;
    month.m_nPossibleTimeSteps = possiblePerMonth;
  }
  return profile;
}

class MonthlyProfileTables : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with its own host.
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  CGridHost<CGridFormattedData> m_host{700, 400};
};

// One year and three years of January: the grey follows each month's own
// possible steps, so a three-year January with the values of one full
// January is mostly missing.
TEST_F(MonthlyProfileTables, MonthsBelowTheirCoverageInGrey) {
  CGridFormatterMultipleMonthlyProfile formatter;
  formatter.AddProfile(MakeProfile({3572, 3571, 0, 12345}, 7.25f, kJanuarySteps), "One Year <A>", 2,
                       platform::MakeColorRef(200, 220, 240));
  // The second profile takes columns 2 and 3.
  formatter.AddProfile(MakeProfile({4000, 13392}, 0.5f, 3 * kJanuarySteps), "Three Years", -1,
                       platform::MakeColorRef(255, 255, 255));
  Grid().DisplayFormatter(formatter, false);
  // A wrong size ends the test here, as the cell lookups below rely on it.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  ASSERT_EQ(Grid().GetNumberOfRows(), 13);
  // The total count is 3,572 + 3,571 + 0 + 12,345 = 19,488. The total mean stays 7.25 because all
  // months share it.
  const std::vector<SCellCase> cases = {
      {0, 0, "7.25"}, {1, 0, "3,572"}, {0, 2, ""}, {1, 2, "0"}, {1, 3, "12,345"},
      {0, 12, "7.25"}, {1, 12, "19,488"}, {2, 0, "0.500"}, {3, 1, "13,392"}, {2, 4, ""},
      {-1, 0, "Jan"}, {-1, 11, "Dec"}, {-1, 12, "Total"},
      {-1, -3, "MonthTop"}, {-1, -2, ""}, {-1, -1, "Month"},
      {0, -3, "One Year <A>"}, {0, -2, "Mean"}, {0, -1, "(m/s)"}, {1, -2, "Time"}, {1, -1, "Steps"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  const platform::ColorRef black = platform::MakeColorRef(0, 0, 0);
  struct SColorCase {
    int col;
    int row;
    platform::ColorRef color;
  };
  // The cases cover a month on either side of the limit, a count column and the total row, which
  // is not judged by coverage.
  for (const SColorCase& c : std::vector<SColorCase>{
           {0, 0, black},               // 80.02 %
           {0, 1, formatter.m_crGrey},  // 79.996 %
           {1, 1, black},               // counts stay black
           {2, 0, formatter.m_crGrey},  // 4,000 of three Januaries: 29.9 %
           {2, 1, black},               // 13,392 of three Februaries' 13,392
           {0, 12, black}}) {
    EXPECT_EQ(formatter.GetTextColor(c.col, c.row), c.color) << c.col << ", " << c.row;
  }
  // The mean column has the colour passed to AddProfile, while the count column beside it keeps
  // the plain background.
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), platform::MakeColorRef(200, 220, 240));
  EXPECT_EQ(Grid().GetCell(1, 0).GetBackColor(), formatter.m_crBackground);
  // In the total row the highlight replaces the profile's colour.
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(Grid().GetCell(col, 12).GetBackColor(), formatter.m_crHighlight) << col;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Each name spans its own pair of columns in the top heading row.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 1, -3}, {2, -3, 3, -3}}));
  EXPECT_EQ(formatter.GetAlignment(-1, -1), 4);
  EXPECT_EQ(formatter.GetAlignment(0, -1), 36);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 2);
  // The HTML escapes the angle brackets that the grid text above keeps as they are.
  EXPECT_NE(formatter.GetHTMLTable(8).find("One Year &lt;A&gt;"), std::string::npos);
}

// The total's mean weighted by the months' counts; three significant
// digits for a negative decimals count.
TEST_F(MonthlyProfileTables, TotalMeanAndSignificantDigits) {
  // The weighted mean is (10 * 2 + 30 * 6) / 40 = 5, whereas the plain mean of the two months
  // would be 4. The ten empty months have no weight.
  CVizadivaSingleMonthlyProfile profile = MakeProfile({10, 30}, 0.0f, 100);
  profile.m_aMonths[0].m_fMean = 2.0f;
  profile.m_aMonths[1].m_fMean = 6.0f;
  CGridFormatterMultipleMonthlyProfile formatter;
  formatter.AddProfile(profile, "A", 3, 0xFFFFFF);
  EXPECT_EQ(formatter.GetCellText(0, 12), QStringLiteral("5.000"));
  EXPECT_EQ(formatter.GetCellText(1, 12), QStringLiteral("40"));
  struct SCase {
    float mean;
    const char* text;
  };
  // The decimals shrink as the value grows: three for 0.5, one for 12.34, none for 250.4. Zeros
  // after the point do not count as digits in -0.0123, and 1,234.6 keeps all its whole digits.
  for (const SCase& c : std::vector<SCase>{{0.5f, "0.500"}, {250.4f, "250"}, {-0.0123f, "-0.0123"},
                                           {1234.6f, "1,235"}, {12.34f, "12.3"}}) {
    CGridFormatterMultipleMonthlyProfile significant;
    // The single January value matters, since a count of 0 would leave the cell blank.
    significant.AddProfile(MakeProfile({1}, c.mean, 1), "B", -1, 0xFFFFFF);
    EXPECT_EQ(significant.GetCellText(0, 0).toStdString(), c.text) << c.mean;
  }

  // Without profiles there are no data columns, yet the month column still has its headings, and a
  // cell lookup gives an empty text instead of indexing the empty vector.
  const CGridFormatterMultipleMonthlyProfile none;
  EXPECT_EQ(none.GetNumberOfColumns(), 0);
  EXPECT_EQ(none.GetColumnHeadingText(-1, 0), QStringLiteral("MonthTop"));
  EXPECT_EQ(none.GetRowHeadingText(12, 0), QStringLiteral("Total"));
  EXPECT_EQ(none.GetCellText(0, 0), QString());
}

// The demo mast's first speed: each month's count and mean are its own.
TEST_F(MonthlyProfileTables, OnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataFrame& frame = *workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  const aeolyx_engine_lib::CDataColumn& column = *frame.GetColumns().front();
  CVizadivaSingleMonthlyProfile profile;
  // The comparisons below mean nothing without a calculated profile, so a failure stops the test.
  ASSERT_TRUE(profile.Calculate(frame, column.GetID(), aeolyx_engine_lib::CFilterCriteria(frame)));
  CGridFormatterMultipleMonthlyProfile formatter;
  formatter.AddProfile(profile, column.GetLabel(false), 2, 0xFFFFFF);
  Grid().DisplayFormatter(formatter, false);
  std::uint64_t total = 0;
  for (int m = 0; m < 12; ++m) {
    const auto& month = profile.m_aMonths[static_cast<std::size_t>(m)];
    total += month.m_nCount;
    // The expected texts come from the text helpers, so this checks that each month lands in its
    // own row, not how numbers are written.
    EXPECT_EQ(Grid().GetText(1, m), GetCountText(month.m_nCount));
    EXPECT_EQ(Grid().GetText(0, m), month.m_nCount > 0 ? GetFixedNumberText(month.m_fMean, 2) : QString());
  }
  // A profile without any values would pass the loop with zeros and blanks, so the total must be
  // above 0.
  EXPECT_GT(total, 0u);
  EXPECT_EQ(Grid().GetText(1, 12), GetCountText(total));
}

}  // namespace
}  // namespace ui
