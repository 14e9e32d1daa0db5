/*
 * Tests the hourly and the monthly profile table with small made-up profiles, then the hourly one
 * with the demo mast. The fixture creates a grid host for each test, and ExpectCells compares grid
 * texts by column and row. In both tables heading rows are -3 to -1, and the monthly one has a
 * second heading column at -2. Colors, ranges and alignments are checked next to the texts, partly
 * on the formatter itself.
 */
#include "grids/formatters/diurnal_profile_tables.h"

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

using aeolyx_engine_lib::CVizadivaDiurnalProfile;
using testing::CGridHost;
using testing::SCellCase;

// Hours 0 and 1 with their counts and means, the rest without values.
CVizadivaDiurnalProfile MakeDiurnal(std::uint64_t count0, float mean0, std::uint64_t count1, float mean1) {
  CVizadivaDiurnalProfile profile;
  // The unit code behind the "(m/s)" expected in the headings.
  profile.m_iUnits = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
  profile.m_aHours[0].m_nCount = count0;
  profile.m_aHours[0].m_fMean = mean0;
  profile.m_aHours[1].m_nCount = count1;
  profile.m_aHours[1].m_fMean = mean1;
  return profile;
}

class DiurnalProfileTables : public ::testing::Test {
 protected:
  // The host must be created before a formatter can be displayed, so each test starts with a
  // window of its own.
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  void ExpectCells(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  CGridHost<CGridFormattedData> m_host{700, 500};
};

// Two profiles by hour: the total row weighted by the counts and darker,
// an empty profile's total, negative decimals, grouping.
TEST_F(DiurnalProfileTables, AnnualPairsWithTheirTotals) {
  CGridFormatterDiurnalProfileAnnual formatter;
  // The name has angle brackets so that the HTML check can tell whether they are escaped, while
  // the grid and the tooltip show them as they are.
  formatter.AddProfile(MakeDiurnal(10, 2.0f, 30, 6.0f), "Original <Data>", 0, platform::MakeColorRef(200, 220, 240));
  // Only hour 0 has values, so the total row must repeat its mean and count.
  formatter.AddProfile(MakeDiurnal(12345, -1234.5f, 0, 0.0f), "Second", 1, platform::MakeColorRef(0, 0, 0));
  CVizadivaDiurnalProfile empty = MakeDiurnal(0, 0.0f, 0, 0.0f);
  // Takes the unit away as well, so the third heading row of this profile must be empty.
  empty.m_iUnits = 0;
  formatter.AddProfile(empty, "Empty", -1, 0xFFFFFF);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
  ASSERT_EQ(Grid().GetNumberOfRows(), 25);
  // The total of the first profile is (10 * 2 + 30 * 6) / 40 = 5 with 40 steps. The empty profile
  // has no mean in its total row but does show the count 0.
  ExpectCells({
      {0, 0, "2"}, {1, 0, "10"}, {0, 1, "6"}, {0, 2, ""}, {1, 2, "0"}, {0, 24, "5"}, {1, 24, "40"},
      {2, 0, "-1,234.5"}, {3, 0, "12,345"}, {2, 1, ""}, {2, 24, "-1,234.5"},
      {4, 0, ""}, {5, 0, "0"}, {4, 24, ""}, {5, 24, "0"},
      {-1, 0, "00:00 - 01:00"}, {-1, 23, "23:00 - 24:00"}, {-1, 24, "Total"},
      {-1, -3, "Hour of DayTop"}, {-1, -2, ""}, {-1, -1, "Hour of Day"},
      {0, -3, "Original <Data>"}, {0, -2, "Mean"}, {0, -1, "(m/s)"}, {1, -2, "Time"}, {1, -1, "Steps"},
      {4, -1, ""},
  });
  // The count column carries its profile's name as well, in whichever heading row is asked for.
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(1, 2), QStringLiteral("Original <Data>"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(-1, 0), QString());
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), platform::MakeColorRef(200, 220, 240));
  EXPECT_EQ(Grid().GetCell(1, 0).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(0, 24).GetBackColor(), DarkenColor(platform::MakeColorRef(200, 220, 240), 10));
  EXPECT_EQ(Grid().GetCell(1, 24).GetBackColor(), DarkenColor(formatter.m_crBackground, 10));
  // Makes sure darkening changes this color at all; otherwise the comparison before it would prove
  // nothing about the total row.
  EXPECT_NE(DarkenColor(formatter.m_crBackground, 10), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetAlignment(-1, 24), 1);
  EXPECT_EQ(formatter.GetAlignment(-1, 3), 4);
  EXPECT_EQ(formatter.GetAlignment(-1, -1), 4);
  EXPECT_EQ(formatter.GetAlignment(0, -1), 36);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // One range per profile, each over its two columns in the top heading row.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 1, -3}, {2, -3, 3, -3}, {4, -3, 5, -3}}));
  EXPECT_NE(formatter.GetHTMLTable(8).find("Original &lt;Data&gt;"), std::string::npos);

  struct SCase {
    float mean;
    int decimals;
    const char* text;
  };
  // Negative decimals give three significant digits, so 0.012345 becomes "0.0123" and 5 becomes
  // "5.00". Digits before the decimal point are not cut: 12345.6 still reads "12,346".
  for (const SCase& c : std::vector<SCase>{{1234.567f, 1, "1,234.6"}, {0.012345f, -1, "0.0123"}, {5.0f, -1, "5.00"},
                                           {12345.6f, -1, "12,346"}, {0.5f, -1, "0.500"}, {250.4f, -1, "250"}}) {
    CGridFormatterDiurnalProfileAnnual one;
    one.AddProfile(MakeDiurnal(1, c.mean, 0, 0.0f), "A", c.decimals, 0xFFFFFF);
    EXPECT_EQ(one.GetCellText(0, 0).toStdString(), c.text) << c.mean;
  }
  // Without profiles there are no columns, but the row headings remain.
  const CGridFormatterDiurnalProfileAnnual none;
  EXPECT_EQ(none.GetNumberOfColumns(), 0);
  EXPECT_EQ(none.GetRowHeadingText(24, 0), QStringLiteral("Total"));
}

// Twelve monthly profiles: a row per hour of each month, the month names
// over their hours, every other month darker; eleven profiles add nothing.
TEST_F(DiurnalProfileTables, MonthlyHoursOfEachMonth) {
  std::vector<CVizadivaDiurnalProfile> months;
  for (int m = 0; m < 12; ++m) {
    // Count and mean both tell the month: March has 3 values of mean 2.25. A cell read from the
    // wrong month would therefore show.
    months.push_back(MakeDiurnal(static_cast<std::uint64_t>(m + 1), static_cast<float>(m) + 0.25f, 0, 0.0f));
  }
  CGridFormatterDiurnalProfileMonthly formatter;
  // Rejected without a trace, so the profiles added next start at column 0.
  formatter.AddProfiles({months.begin(), months.begin() + 11}, "Eleven", 2, 0xFFFFFF);
  EXPECT_EQ(formatter.GetNumberOfColumns(), 0);
  const platform::ColorRef tint = platform::MakeColorRef(200, 220, 240);
  formatter.AddProfiles(months, "WS <80>", 2, tint);
  formatter.AddProfiles(months, "Black", 1, platform::MakeColorRef(0, 0, 0));
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  ASSERT_EQ(Grid().GetNumberOfRows(), 288);
  // Row 24 is the first hour of February and row 264 that of December. Column 2 shows the same
  // 1.25 with one decimal.
  ExpectCells({
      {0, 0, "0.25"}, {1, 0, "1"}, {0, 1, ""}, {1, 1, "0"}, {0, 24, "1.25"}, {1, 24, "2"}, {0, 264, "11.25"},
      {1, 287, "0"}, {2, 24, "1.2"},
      {-2, 0, "Jan"}, {-2, 1, ""}, {-2, 24, "Feb"}, {-2, 264, "Dec"}, {-1, 25, "01:00 - 02:00"},
      {-1, 287, "23:00 - 24:00"}, {-2, -1, ""}, {-1, -1, "Hour of Day"}, {-1, -3, ""},
      {0, -3, "WS <80>"}, {0, -1, "(m/s)"}, {1, -1, "Steps"},
  });
  // The very object in the entry is expected, not a copy.
  EXPECT_EQ(formatter.GetProfile(0, 11), &formatter.m_aData[0].m_ansMonthlyProfiles[11]);
  EXPECT_EQ(formatter.GetProfile(0, 12), nullptr);
  EXPECT_EQ(formatter.GetProfile(2, 0), nullptr);
  EXPECT_EQ(formatter.GetProfile(-1, 0), nullptr);
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), tint);
  EXPECT_EQ(Grid().GetCell(0, 24).GetBackColor(), DarkenColor(tint, 8));
  EXPECT_NE(DarkenColor(tint, 8), tint);
  // Row 30 is 06:00 in February, a darker month; the count column darkens from the plain
  // background.
  EXPECT_EQ(Grid().GetCell(1, 30).GetBackColor(), DarkenColor(formatter.m_crBackground, 8));
  // Black has nothing left to darken, so it stays black even in February.
  EXPECT_EQ(Grid().GetCell(2, 30).GetBackColor(), platform::MakeColorRef(0, 0, 0));
  // Row 48 opens March, where the color is back to the plain tint.
  EXPECT_EQ(Grid().GetCell(0, 48).GetBackColor(), tint);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Two profile names and twelve months. The names come first, so the months start at index 2.
  ASSERT_EQ(ranges.size(), 14u);
  EXPECT_EQ(ranges[1], (SCellRange{2, -3, 3, -3}));
  EXPECT_EQ(ranges[2], (SCellRange{-2, 0, -2, 23}));
  EXPECT_EQ(ranges[13], (SCellRange{-2, 264, -2, 287}));
  EXPECT_EQ(formatter.GetAlignment(-2, 5), 36);
  EXPECT_EQ(formatter.GetAlignment(0, 5), 2);
}

// The demo mast's first speed by hour: each hour's count and mean are the
// profile's own and the counts add up to the total row.
TEST_F(DiurnalProfileTables, AnnualOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CDataFrame& frame = *workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  const aeolyx_engine_lib::CDataColumn& column = *frame.GetColumns().front();
  CVizadivaDiurnalProfile profile;
  // The profile has to be calculated before AddProfile, which keeps a copy as it is at that
  // moment.
  ASSERT_TRUE(profile.Calculate(frame, column.GetID(), aeolyx_engine_lib::CFilterCriteria(frame)));
  CGridFormatterDiurnalProfileAnnual formatter;
  formatter.AddProfile(profile, column.GetLabel(false), 2, 0xFFFFFF);
  Grid().DisplayFormatter(formatter, false);
  std::uint64_t total = 0;
  for (int h = 0; h < 24; ++h) {
    const auto& hour = profile.m_aHours[static_cast<std::size_t>(h)];
    total += hour.m_nCount;
    EXPECT_EQ(Grid().GetText(1, h), GetCountText(hour.m_nCount));
    // Goes through the same blank-when-empty rule as the table, so demo hours without values are
    // allowed.
    EXPECT_EQ(Grid().GetText(0, h), hour.m_nCount > 0 ? GetFixedNumberText(hour.m_fMean, 2) : QString());
  }
  // Rules out a profile without data, for which the total's mean would be blank and the last check
  // would not fit.
  EXPECT_GT(total, 0u);
  EXPECT_EQ(Grid().GetText(1, 24), GetCountText(total));
  EXPECT_EQ(Grid().GetText(0, 24), GetFixedNumberText(profile.GetCountWeightedMean(), 2));
}

}  // namespace
}  // namespace ui
