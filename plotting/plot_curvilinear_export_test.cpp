/*
 * Checks the exported text character by character for the three table layouts, then the export to
 * a real file. Most tests build a small plot, pass it to Text and compare the result with a
 * literal in which tabs and line ends count. Flags such as m_bXIsPointIndex and the calendar
 * fields are set directly on the plot to steer it into a layout or row label.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::MissingValue;
using testing::CTestCurvilinear;

using testing::kBlue;

// Refreshes on every call, so a test can change the plot and call this again to get the text for
// its new state.
std::string Text(MPlotCurvilinear& plot) {
  plot.Refresh();
  std::ostringstream out;
  EXPECT_TRUE(plot.WriteDataText(out));
  return out.str();
}

TEST(CurvilinearDataText, OverPointIndicesOneColumnPerShownSeries) {
  MPlotCurvilinear plot;
  plot.AddLineSeries({1.5f, 2.25f, 3}, kBlue, "A", "m/s");
  plot.AddLineSeries({10, MissingValue, 12}, kBlue, "B", "m/s");
  plot.AddSeries(STYLE_LINE, {7, 7, 7}, kBlue, "Hidden", "m/s", false, false);
  // The missing middle value of B leaves its tab in place with nothing after it, and the hidden
  // series adds no column.
  EXPECT_EQ(Text(plot), "A\tB\nm/s\tm/s\n1.5\t10\n2.25\t\n3\t12\n");

  MPlotCurvilinear single;
  single.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Mean speed";
  single.AddLineSeries({1, 2}, kBlue, "A", "");
  // A single series takes the plot title instead of "A", and its empty unit still produces the
  // blank second line.
  EXPECT_EQ(Text(single), "Mean speed\n\n1\n2\n");
}

TEST(CurvilinearDataText, NumbersKeepTheSignificantDigitsOfTheirSeriesRange) {
  // The digits come from the range in view (order 0: five digits), while
  // every point is written.
  CTestCurvilinear plot;
  plot.AddXYSeries({1, 2}, {1, 1234.5f}, kBlue, "Speed", "m/s", true, STYLE_LINE, false);
  // Leaves 1,234.5 out of the view. With it counted, order 3 would give 5 - 3 = 2 digits instead
  // of 5.
  plot.SeriesRecord(0).nPointsInView = 1;
  plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_X_TITLE] = "Height";
  plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_X_UNITS] = "m";
  plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_Y_TITLE] = "Speed";
  EXPECT_EQ(Text(plot), "Height (m)\tSpeed (m/s)\nm\tm/s\n1\t1\n2\t1,234.5\n");
}

TEST(CurvilinearDataText, OwnXValuesGiveBarBlocksFirstThenTheOtherSeries) {
  MPlotCurvilinear histogram;
  // Four edges bound three bars, so each bar finds its upper edge in the following x value. The
  // expected text shows the missing height as a number, not as an empty cell.
  histogram.AddBinnedBarSeries({0, 2, 4, 6}, {5, 7, MissingValue}, kBlue, "Count", "");
  histogram.GetRectangularSettings().m_astrDefaultTexts[TEXT_Y_TITLE] = "Count";
  EXPECT_EQ(Text(histogram), "Lower\tUpper\tCount\n0\t2\t5\n2\t4\t7\n4\t6\t-999,999\n");

  MPlotCurvilinear mixed;
  // Added first but expected last, because bars lead. It is also the only series of its group, so
  // its label "Line" doesn't appear.
  mixed.AddXYSeries({1, 2}, {3, 4}, kBlue, "Line", "%", true, STYLE_LINE, false);
  mixed.AddBinnedBarSeries({0, 1}, {8}, kBlue, "First", "%");
  mixed.AddBinnedBarSeries({0, 1}, {9}, kBlue, "Second", "%");
  EXPECT_EQ(Text(mixed),
            "First\nLower\tUpper\t\n\t\t%\n0\t1\t8\n"
            "\nSecond\nLower\tUpper\t\n\t\t%\n0\t1\t9\n"
            "\t\n\t%\n1\t3\n2\t4\n");

  MPlotCurvilinear months;
  months.m_bMonthAxis = true;
  // December becomes index 11 and the next point index 12, which has to come out as January. Rows
  // of this layout carry no year.
  months.m_nFirstMonth = 12;
  months.AddXYSeries({0, 1}, {3, MissingValue}, kBlue, "Mean", "", true, STYLE_LINE, false);
  EXPECT_EQ(Text(months), "Month\t\nDec\t3\nJan\t\n");
}

TEST(CurvilinearDataText, SharedXValuesRowsStartWithTheMonthAndYear) {
  MPlotCurvilinear plot;
  // Needed to reach the shared table, as the point index layout would otherwise take precedence.
  plot.m_bXIsPointIndex = false;
  plot.m_bMonthAxis = true;
  plot.m_nFirstMonth = 11;
  plot.m_nFirstYear = 2019;
  plot.AddLineSeries({1, 2, 3}, kBlue, "A", "");
  plot.AddLineSeries({4, MissingValue}, kBlue, "B", "");
  EXPECT_EQ(Text(plot), "2019 Nov\t1\t4\n2019 Dec\t2\t\n2020 Jan\t3\t\n");
  plot.m_nFirstMonth = -1;
  plot.m_bMonthAxis = false;
  plot.m_bYearAxis = true;
  EXPECT_EQ(Text(plot).substr(0, 7), "2019\t1\t");
  // The year flag is tested before the quarter flag, so it has to be cleared for quarter labels to
  // appear.
  plot.m_bYearAxis = false;
  plot.m_bQuarterAxis = true;
  plot.m_nFirstQuarter = 4;
  EXPECT_EQ(Text(plot).substr(0, 19), "2019 Q4\t1\t4\n2020 Q1");
}

TEST(CurvilinearDataText, APlotWithoutShownSeriesWritesNothingAndAnUnwritableFileFails) {
  // Covers both ways to end up with no output: the index table returns early, while the block
  // layout runs through and writes an empty string.
  for (bool bOwnX : {false, true}) {
    MPlotCurvilinear plot;
    if (bOwnX) {
      plot.AddXYSeries({1}, {1}, kBlue, "A", "", false, STYLE_LINE, false);
    } else {
      plot.AddSeries(STYLE_LINE, {1}, kBlue, "A", "", false, false);
    }
    EXPECT_EQ(Text(plot), "") << bOwnX;
  }
  MPlotCurvilinear plot;
  plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Speed";
  plot.AddLineSeries({1, 2}, kBlue, "A", "");
  EXPECT_FALSE(plot.ExportDataToTextFile("/nonexistent-folder/data.txt"));
  // This device exists only on some systems; where present, it opens normally and fails on
  // writing, unlike the missing folder above.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(plot.ExportDataToTextFile("/dev/full"));  // every write fails
  }
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "aeolyte_curvilinear_export.txt";
  ASSERT_TRUE(plot.ExportDataToTextFile(path.string()));
  std::ifstream file(path);
  // Stream iterators read the file unformatted, so tabs and line ends are compared as well.
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "Speed\n\n1\n2\n");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace plotting
