/*
 * Checks how curvilinear plots and bar charts turn series lists, axis modes, missing values and
 * user settings into coordinates, ranges, colours, texts and layout. The tests fill a plot through
 * its Add calls, change something and read the outcome back through getters; several run a table
 * of cases, each on fresh plots, and name the failing case in the message. The first tests deal
 * with the data and its ranges, the later ones with settings carried from one plot to another, the
 * settings dialog and the drawn layout. Series must be added before their records, channels or
 * colour values are touched, because these are addressed by series index.
 */
#include "plotting/plot_curvilinear.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/plot_bar_chart.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::ColorRef;
using platform::MakeColorRef;
using testing::CScriptedPlotDialogs;
using testing::CTestCurvilinear;

using aeolyx_engine_lib::MissingValue;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

// The x of a point comes from the series' own list if it has one, otherwise from its index and the
// axis mode. Point 3 of a line lies at 3.0 on an index axis but at 3.5 on a month axis, half a
// month further on, whereas bars on the same month axis stay at 3.0. Own x values are taken as
// they stand even in month mode, as the last case shows.
TEST(CurvilinearSeries, TheXValueOfEachKindOfSeriesInEachAxisMode) {
  struct SCase {
    const char* what;
    std::function<void(MPlotCurvilinear&)> fill;
    // For binned bars the point may be one past the last value: four values come with five edges,
    // so point 4 is the closing edge, 8.0.
    std::size_t series, point;
    float x;
  };
  const std::vector<float> y{1, 2, 3, 4};
  const std::vector<SCase> cases{
      {"index line", [&](MPlotCurvilinear& p) { p.AddLineSeries(y, kRed, "A", ""); }, 0, 3, 3.0f},
      {"month line",
       [&](MPlotCurvilinear& p) {
         p.m_bMonthAxis = true;
         p.AddLineSeries(y, kRed, "A", "");
       },
       0, 3, 3.5f},
      {"month bars",
       [&](MPlotCurvilinear& p) {
         p.m_bMonthAxis = true;
         p.AddSeries(STYLE_BARS, y, kRed, "A", "", true, false);
       },
       0, 3, 3.0f},
      {"category bars",
       [&](MPlotCurvilinear& p) {
         p.m_bCategoryAxis = true;
         p.AddSeries(STYLE_BARS, y, kRed, "A", "", true, false);
       },
       0, 2, 2.0f},
      {"own x", [&](MPlotCurvilinear& p) { p.AddXYSeries({10, 20, 30, 40}, y, kRed, "A", "", true, STYLE_LINE, false); },
       0, 2, 30.0f},
      {"second own x",
       [&](MPlotCurvilinear& p) {
         p.AddScatterSeries({10, 20, 30, 40}, y, kRed, "A", "");
         p.AddAreaSeries({5, 6, 7, 8}, y, kBlue, "B", "");
       },
       1, 1, 6.0f},
      {"bin edges", [&](MPlotCurvilinear& p) { p.AddBinnedBarSeries({0, 2, 4, 6, 8}, y, kRed, "A", ""); }, 0, 4, 8.0f},
      {"month with own x",
       [&](MPlotCurvilinear& p) {
         p.m_bMonthAxis = true;
         p.AddXYSeries({0, 1, 2, 3}, y, kRed, "A", "", true, STYLE_LINE, false);
       },
       0, 3, 3.0f},
  };
  for (const SCase& c : cases) {
    MPlotCurvilinear plot;
    c.fill(plot);
    EXPECT_EQ(plot.GetXValue(c.series, c.point), c.x) << c.what;
    // The two flags are opposites for a plot that holds series, which is the case in every row
    // here. After RemoveAllSeries both can be false, as a later test shows.
    EXPECT_EQ(plot.m_bXIsPointIndex, !plot.HasOwnXValues()) << c.what;
  }
}

// GetYValue gives the height of the stack up to and including the asked series, not the stored
// value. At point 0 the missing value of B counts as nothing, so B stays at A's 1 and C reaches 1
// + 2 = 3; at point 1 C reaches 1 + 5 + 1 = 7. D belongs to the other axis and starts a stack of
// its own, so its 100 is left alone.
TEST(CurvilinearSeries, StackedAreasSumTheShownAreasOfTheirAxisAndSkipMissingValues) {
  CTestCurvilinear plot;
  plot.AddSeries(STYLE_AREA, {1, 1}, kRed, "A", "m/s", true, false);
  plot.AddSeries(STYLE_AREA, {MissingValue, 5}, kBlue, "B", "m/s", true, false);
  plot.AddSeries(STYLE_AREA, {2, 1}, kGreen, "C", "m/s", true, false);
  plot.AddSeries(STYLE_AREA, {100, 100}, kGreen, "D", "%", true, false);  // on the right axis
  // AddSeries leaves stacking as it was, so this also pins the default. AddAreaSeries, used at the
  // end of the test, turns it off.
  ASSERT_TRUE(plot.GetCurvilinearSettings().m_bStackAreas);
  EXPECT_EQ(plot.GetYValue(0, 0), 1.0f);
  EXPECT_EQ(plot.GetYValue(1, 0), 1.0f);
  EXPECT_EQ(plot.GetYValue(2, 0), 3.0f);
  EXPECT_EQ(plot.GetYValue(2, 1), 7.0f);
  EXPECT_EQ(plot.GetYValue(3, 0), 100.0f);
  EXPECT_EQ(plot.GetSeries()[2].nRightPlace, 2);  // the area ordinal on the left axis
  EXPECT_EQ(plot.GetSeries()[3].nRightAreaOrdinal, 0);
  // Hiding the middle area takes it out of the stack.
  plot.SetSeriesVisible(1, false);
  // With B hidden only A and C are summed, 1 + 1 = 2, and C moves down from place 2 to place 1.
  // Both the sum and the place must follow visibility.
  EXPECT_EQ(plot.GetYValue(2, 1), 2.0f);
  EXPECT_EQ(plot.GetSeries()[2].nRightPlace, 1);
  // Stacking off: the stored values.
  plot.GetCurvilinearSettings().m_bStackAreas = false;
  EXPECT_EQ(plot.GetYValue(2, 0), 2.0f);
  // Adding an area series switches stacking off, whatever it was.
  MPlotCurvilinear other;
  other.AddAreaSeries({0, 1}, {1, 2}, kRed, "A", "");
  EXPECT_FALSE(other.GetCurvilinearSettings().m_bStackAreas);
}

TEST(CurvilinearSeries, DataRangesOfEmptyPlotsBinEdgeBarsStacksAndColourValues) {
  MPlotCurvilinear empty;
  // Both start at 5, a value no range of the empty plot gives, so a call that left them untouched
  // would be noticed.
  float min = 5;
  float max = 5;
  empty.GetDataXRange(min, max);
  EXPECT_EQ(min, 0.0f);
  EXPECT_EQ(max, 1.0f);
  empty.GetDataYRange(min, max);
  EXPECT_EQ(min, 0.0f);
  EXPECT_EQ(max, 1.0f);
  // The fallback for an empty plot depends on the mode: 0 to 1 in general, but 0 to 0 for stacked
  // bars, where the range is made of sums and there is nothing to sum.
  empty.m_bStackedBars = true;
  empty.GetDataYRange(min, max);
  EXPECT_EQ(min, 0.0f);
  EXPECT_EQ(max, 0.0f);
  EXPECT_FALSE(empty.GetDataRange(min, max));

  MPlotCurvilinear bars;
  // The x range runs over the outer edges of the bins, so it ends at the fifth edge, 10, and not
  // at the start of the last bar, 8.
  bars.AddBinnedBarSeries({2, 4, 6, 8, 10}, {1, 2, 3, 4}, kRed, "A", "");
  bars.GetDataXRange(min, max);
  EXPECT_EQ(min, 2.0f);
  EXPECT_EQ(max, 10.0f);

  // Stacked bars: the largest positive and negative sums; a missing value
  // adds nothing.
  MPlotCurvilinear stacked;
  stacked.m_bStackedBars = true;
  // Positive and negative values are summed apart for each category. The first has +2 and -1, the
  // second 3 + 4 = 7, the third only -2, which gives -2 to 7. Adding across signs would give 1 for
  // the first category.
  stacked.AddSeries(STYLE_BARS, {2, 3, MissingValue}, kRed, "A", "", true, false);
  stacked.AddSeries(STYLE_BARS, {-1, 4, -2}, kBlue, "B", "", true, false);
  stacked.GetDataYRange(min, max);
  EXPECT_EQ(min, -2.0f);
  EXPECT_EQ(max, 7.0f);

  // A colour-value list of missing values: its own range is 0 to 1, while
  // the legend's data range takes every element.
  MPlotCurvilinear colours;
  colours.AddColorSchemeSeries({0, 1}, {3, 4}, nullptr, kRed, "A", "", aeolyx_engine_lib::CTimeContext(), true);
  colours.AddColorValues({MissingValue, MissingValue}, "Temperature");
  EXPECT_EQ(colours.GetColorValueMins(), (std::vector<float>{0.0f}));
  EXPECT_EQ(colours.GetColorValueMaxes(), (std::vector<float>{1.0f}));
  // The call succeeds although no element is a real value, and both limits come out as the missing
  // value itself. A caller that needs a usable scale has to look at the per-series minimum and
  // maximum instead.
  ASSERT_TRUE(colours.GetDataRange(min, max));
  EXPECT_EQ(min, MissingValue);
  EXPECT_EQ(max, MissingValue);
  EXPECT_EQ(colours.GetCurvilinearSettings().m_strColorLegendTitle, "Temperature");
  EXPECT_EQ(colours.GetCurvilinearSettings().m_channels[0].m_iMarkerSize, 2);
  // Colour values after a series without them still belong to their own.
  colours.AddLineSeries({1, 2}, kBlue, "Plain", "");
  colours.AddColorSchemeSeries({0, 1}, {3, 4}, nullptr, kRed, "B", "", aeolyx_engine_lib::CTimeContext(), true);
  colours.AddColorValues({5, 6}, "Temperature");
  EXPECT_FALSE(colours.IsColorSchemeMarkerSeries(1));
  EXPECT_TRUE(colours.IsColorSchemeMarkerSeries(2));
  // The lists hold one entry for each series, so the plain line takes up a place with 0 and the
  // last series finds its 6 at index 2. Leaving the plain series out would shift every later entry
  // against its series index.
  EXPECT_EQ(colours.GetColorValueMaxes(), (std::vector<float>{1.0f, 0.0f, 6.0f}));
  EXPECT_FALSE(colours.GetCurvilinearSettings().m_channels[0].m_bBorder);

  // A series without values: its own range 0 to 1, nothing on the axis.
  MPlotCurvilinear gaps;
  gaps.AddLineSeries({MissingValue, MissingValue}, kRed, "A", "");
  gaps.AddLineSeries({4, 6}, kBlue, "B", "");
  gaps.Refresh();
  EXPECT_FALSE(gaps.GetSeries()[0].bHasValues);
  EXPECT_EQ(gaps.GetSeries()[0].fViewMax, 1.0f);
  // The 0 to 1 range of the series without values is only a placeholder. If it were merged into
  // the axis range, the minimum would be 0 and not 4.
  gaps.GetDataYRange(min, max);
  EXPECT_EQ(min, 4.0f);
  EXPECT_EQ(max, 6.0f);
}

// The ranges over long series read the lists directly; they must still
// skip missing values, stop at the end of a list and sum stacked areas.
TEST(CurvilinearSeries, RangesOverTheListsOfTheSeries) {
  MPlotCurvilinear plot;
  plot.AddXYSeries({3, -1, 7, 2}, {5, MissingValue, -4, 9}, kRed, "A", "", true, STYLE_LINE, false);
  struct SCase {
    std::int64_t first;
    std::int64_t count;
    bool found;
    float min;
    float max;
  };
  // A view is a start and a count, and only its overlap with the list is read. Start -3 with count
  // 4 covers -3 to 0, so only index 0 with its 5 remains; start 2 with count 40 reads indices 2
  // and 3, giving -4 to 9. Where nothing is left, the call returns false and still sets 0 to 1.
  const SCase cases[] = {
      {0, 4, true, -4, 9},   // the missing value left out
      {1, 1, false, 0, 1},   // only the missing value
      {2, 40, true, -4, 9},  // a count beyond the list
      {-3, 4, true, 5, 5},   // a start before the list
      {4, 3, false, 0, 1},   // a start beyond it
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.first);
    // Starting from 7 shows that the limits are written even when no value is found.
    float min = 7;
    float max = 7;
    EXPECT_EQ(plot.GetSeriesYRange(0, c.first, c.count, min, max), c.found);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
  }
  float min = 0;
  float max = 0;
  // The lowest x, -1, belongs to the point whose y is missing. It counts all the same: the x range
  // does not ask whether a point has a y value.
  plot.GetDataXRange(min, max);
  EXPECT_EQ(min, -1.0f);
  EXPECT_EQ(max, 7.0f);

  // Stacked areas: the range of the upper area is that of the sums.
  MPlotCurvilinear areas;
  areas.AddSeries(STYLE_AREA, {1, 2, 3}, kRed, "A", "", true, false);
  areas.AddSeries(STYLE_AREA, {4, 5, 6}, kBlue, "B", "", true, false);
  // The sums at the three points are 1 + 4 = 5, 2 + 5 = 7 and 3 + 6 = 9, so the upper area spans 5
  // to 9 rather than its stored 4 to 6.
  areas.GetCurvilinearSettings().m_bStackAreas = true;
  ASSERT_TRUE(areas.GetSeriesYRange(1, 0, 3, min, max));
  EXPECT_EQ(min, 5.0f);
  EXPECT_EQ(max, 9.0f);
}

// A long list is scanned several values at a time: an extreme in any place
// of the view (first, inside a run, in the tail after the runs, at the
// view's ends) is found, those outside the view are not, a NaN after the
// view's first value is passed over and a NaN first gives NaN, as a scan
// of one value at a time gives them.
TEST(CurvilinearSeries, TheXRangeOfALongListHoldsItsExtremesWhereverTheyLie) {
  // Stands for "no NaN in this case"; it can't be mistaken for a position, as the lists hold 203
  // values.
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct SCase {
    const char* what;
    // The end is exclusive: a view of 10 to 150 holds 140 values, the last at 149. Extremes at 9
    // and 150 therefore lie just outside it and leave 5 to 5, while those at 10 and 149 are its
    // first and last values.
    std::size_t first, end;  // the view
    std::size_t low, high;   // where -3 and 11 lie among values of 5
    std::size_t nan;
    float min, max;          // NaN for a NaN range
  };
  // Comparisons with NaN are false. A scan that starts from the first value and replaces it when a
  // smaller or larger one comes therefore skips a later NaN, but never gets away from a NaN it
  // started with. The last three rows hold a scan of several values at a time to the same outcome.
  const SCase cases[] = {
      {"in the first run", 0, 203, 1, 2, kNone, -3, 11},
      {"at a run's last places", 0, 203, 8, 16, kNone, -3, 11},
      {"in the tail", 0, 203, 202, 201, kNone, -3, 11},
      {"the first value the lowest", 0, 203, 0, 100, kNone, -3, 11},
      {"outside the view", 10, 150, 9, 150, kNone, 5, 5},
      {"at the view's ends", 10, 150, 10, 149, kNone, -3, 11},
      {"in a view starting off a run", 3, 200, 4, 199, kNone, -3, 11},
      {"a NaN inside passed over", 0, 203, 7, 9, 8, -3, 11},
      {"a NaN in the tail passed over", 0, 203, 60, 61, 202, -3, 11},
      {"a NaN first", 0, 203, 7, 9, 0, kNaN, kNaN},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The length is odd, so runs of any even length leave a tail. With runs of eight begun after
    // the first value, positions 8 and 16 would end a run, and 201 and 202 would be what is left
    // over.
    std::vector<float> xs(203, 5.0f);
    xs[c.low] = -3.0f;
    xs[c.high] = 11.0f;
    if (c.nan != kNone) {
      xs[c.nan] = kNaN;
    }
    CTestCurvilinear plot;
    plot.AddXYSeries(xs, std::vector<float>(xs.size(), 1.0f), kRed, "A", "", true, STYLE_MARKERS, false);
    // The view is written straight into the series record, and no Refresh follows before the range
    // is read, so the scan works on exactly the view of the case.
    plot.SeriesRecord(0).nFirstInView = static_cast<std::int64_t>(c.first);
    plot.SeriesRecord(0).nPointsInView = static_cast<std::int64_t>(c.end - c.first);
    float min = 0;
    float max = 0;
    plot.GetDataXRange(min, max);
    // NaN is unequal to itself, so EXPECT_EQ would fail here even for the right result.
    if (std::isnan(c.min)) {
      EXPECT_TRUE(std::isnan(min));
      EXPECT_TRUE(std::isnan(max));
    } else {
      EXPECT_EQ(min, c.min);
      EXPECT_EQ(max, c.max);
    }
  }
}

// Each case asks for the range once, changes the plot and asks again. Any result kept from the
// first call has to be dropped when series are added, replaced or hidden, or when the view moves;
// the first row checks that an unchanged plot repeats its answer.
TEST(CurvilinearSeries, AnXRangeAskedForBeforeFollowsEveryLaterChangeOfTheData) {
  struct SCase {
    const char* what;
    std::function<void(CTestCurvilinear&)> change;
    float min, max;
  };
  const std::vector<SCase> cases{
      {"nothing changed", [](CTestCurvilinear&) {}, -1, 7},
      {"a wider series added",
       [](CTestCurvilinear& p) { p.AddXYSeries({-5, 20}, {1, 2}, kBlue, "B", "", true, STYLE_LINE, false); }, -5, 20},
      {"refilled with lists of the same length",
       [](CTestCurvilinear& p) {
         // The refill has the same number of series and points as before, so comparing sizes would
         // not reveal the change; an outdated answer would still be -1 to 7.
         p.RemoveAllSeries();
         p.AddXYSeries({10, 11, 12, 13}, {1, 2, 3, 4}, kRed, "A", "", true, STYLE_LINE, false);
       },
       10, 13},
      {"the view narrowed",
       [](CTestCurvilinear& p) {
         // The view now holds only the x values 7 and 2, so the range shrinks to 2 to 7. The lists
         // themselves are unchanged, which makes the view part of what the answer depends on.
         p.SeriesRecord(0).nFirstInView = 2;
         p.SeriesRecord(0).nPointsInView = 2;
       },
       2, 7},
      {"the series hidden", [](CTestCurvilinear& p) { p.SetSeriesVisible(0, false); }, 0, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CTestCurvilinear plot;
    plot.AddXYSeries({3, -1, 7, 2}, {5, 6, 7, 8}, kRed, "A", "", true, STYLE_LINE, false);
    float min = 0;
    float max = 0;
    // This first call matters for more than its result: without it nothing could have been
    // remembered, and the second call would prove little.
    plot.GetDataXRange(min, max);
    ASSERT_EQ(min, -1.0f);
    c.change(plot);
    plot.GetDataXRange(min, max);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
  }

  // A linked plot sees the new data of the plot that follows it.
  MPlotCurvilinear master;
  MPlotCurvilinear follower;
  master.AddXYSeries({0, 1}, {1, 2}, kRed, "A", "", true, STYLE_LINE, false);
  follower.AddXYSeries({0, 4}, {1, 2}, kRed, "A", "", true, STYLE_LINE, false);
  follower.LinkToPlot(&master);
  master.Refresh();
  follower.Refresh();
  EXPECT_EQ(follower.GetXMax(), master.GetXMax());
  const float before = master.GetXMax();
  follower.RemoveAllSeries();
  // Only the follower's data changes, from an end at 4 to an end at 40, and only the master is
  // refreshed afterwards. Its axis must still grow, so the shared range has to be worked out from
  // both plots.
  follower.AddXYSeries({0, 40}, {1, 2}, kRed, "A", "", true, STYLE_LINE, false);
  master.Refresh();
  EXPECT_GT(master.GetXMax(), before);
  float min = 0;
  float max = 0;
  master.GetLinkedXAxisRange(min, max);
  EXPECT_GE(max, 40.0f);
}

TEST(CurvilinearSeries, ListsOfUnequalLengthAreRefusedAndTheTextsFollowTheUsersChoices) {
  MPlotCurvilinear plot;
  // The refusal leaves no trace: no series is added, and the plot stays in index mode although a
  // successful call of this kind would end it.
  EXPECT_FALSE(plot.AddXYSeries({1, 2, 3}, {1, 2}, kRed, "A", "m/s", true, STYLE_LINE, false));
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_TRUE(plot.m_bXIsPointIndex);
  EXPECT_TRUE(plot.AddXYSeries({1, 2}, {1, 2}, kRed, "A", "m/s", true, STYLE_LINE, false));
  CChannelPropertiesMPlot& channel = plot.GetCurvilinearSettings().m_channels[0];
  channel.m_sLabel = "Typed";
  channel.m_sAuxiliaryText = "km/h";
  plot.SetSeriesUserColor(0, kGreen);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Typed");
  EXPECT_EQ(plot.GetSeriesUnits(0), "km/h");
  EXPECT_EQ(plot.GetSeriesColor(0), kGreen);
  // The automatic colour wins here over the green the user chose just before.
  plot.SetSeriesAutoColor(0, kBlue, true);
  EXPECT_EQ(plot.GetSeriesColor(0), kBlue);
  // Only series 0 exists. Index 1 gives an empty text and colour 0 rather than failing.
  EXPECT_EQ(plot.GetSeriesLabel(1), "");
  EXPECT_EQ(plot.GetSeriesColor(1), 0u);
  EXPECT_TRUE(plot.HasMarkers(7));
  EXPECT_FALSE(plot.IsPolylineStyle(7));
  EXPECT_TRUE(plot.HasValueAt(0, 1));
  // A NaN counts as a value here; only the missing value marks a gap. Bar charts differ: SetBars
  // turns a NaN into the missing value first.
  plot.AddXYSeries({1}, {std::numeric_limits<float>::quiet_NaN()}, kRed, "NaN", "m/s", true, STYLE_LINE, false);
  EXPECT_TRUE(plot.HasValueAt(1, 0));
  // RemoveAllSeries keeps the modes, the index mode included.
  plot.RemoveAllSeries();
  EXPECT_FALSE(plot.m_bXIsPointIndex);
  EXPECT_FALSE(plot.HasOwnXValues());
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
}

TEST(CurvilinearSeries, ShowOnlyOneSeriesThenHideThemAll) {
  MPlotCurvilinear plot;
  plot.SetAutoAxisTitles(true);
  for (const char* label : {"A", "B", "C", "D", "E"}) {
    plot.AddLineSeries({1, 2}, kRed, label, "m/s");
  }
  // With a single series shown, the automatic y title is that series' label, and m_nSoleSeries
  // holds its index. Once all are hidden it holds the largest size_t, which means that there is
  // none.
  plot.ShowOnlySeries(2);
  EXPECT_EQ(plot.GetShownOrder(), (std::vector<std::size_t>{2}));
  EXPECT_EQ(plot.m_nSoleSeries, 2u);
  EXPECT_EQ(plot.GetRectangularSettings().GetText(TEXT_Y_TITLE), "C");
  plot.HideAllSeries();
  EXPECT_TRUE(plot.GetShownOrder().empty());
  EXPECT_EQ(plot.m_nSoleSeries, std::numeric_limits<std::size_t>::max());
}

TEST(BarChart, SetBarsFillsOneColouredSeriesPerCategoryOrRefusesAndKeepsThePlot) {
  MPlotBarChart plot;
  plot.SetPlotSize(400, 300);
  ASSERT_TRUE(plot.SetBars({5, 7, 2}, {kRed, kGreen, kBlue}, {"Mast", "Lidar", "Sodar"}, "m/s"));
  ASSERT_EQ(plot.GetSeriesCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Every series spans all categories and is zero outside its own, so the lists are 5 0 0, 0 7 0
    // and 0 0 2. That is why each holds two zeros and why series 1 has its 7 at index 1.
    const std::vector<float>& values = plot.GetYValueList(i);
    EXPECT_EQ(std::count(values.begin(), values.end(), 0.0f), 2) << i;
  }
  EXPECT_EQ(plot.GetYValueList(1)[1], 7.0f);
  std::vector<std::string> labels;
  for (const CLabeledPoint& p : plot.GetXLabelRow1().GetPoints()) {
    labels.push_back(p.m_sLabel);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Mast", "Lidar", "Sodar"}));
  std::vector<MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  plot.GetLegendEntries(entries, listed);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].m_strLabel, "Lidar");
  EXPECT_EQ(entries[1].m_crColor, kGreen);

  // The three inputs have too few colours, too few names and no bars at all. Each must be turned
  // down before the plot is touched, so the series and category names of the first call remain.
  for (const auto& [values, colours, names] :
       {std::tuple<std::vector<float>, std::vector<ColorRef>, std::vector<std::string>>{{1, 2, 3}, {kRed, kBlue}, {"a", "b", "c"}},
        {{1, 2}, {kRed, kBlue}, {"a"}},
        {{}, {}, {}}}) {
    EXPECT_FALSE(plot.SetBars(values, colours, names, "")) << values.size();
    EXPECT_EQ(plot.GetSeriesCount(), 3u);
    EXPECT_EQ(plot.GetCategoryLabel(2), "Sodar");
  }
  // Past the last category the label falls back to the index as text.
  EXPECT_EQ(plot.GetCategoryLabel(3), "3");
}

// A figure not made, missing or not a number, draws no bar: its series
// holds the plot's missing value at its category, so that neither the
// drawing nor the copied data shows it; the other bars stay.
TEST(BarChart, AValueNotMadeDrawsNoBar) {
  for (const float none : {MissingValue, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()}) {
    MPlotBarChart plot;
    plot.SetPlotSize(400, 300);
    ASSERT_TRUE(plot.SetBars({none, 7}, {kRed, kGreen}, {"R2", "Lidar"}, "%"));
    EXPECT_FALSE(plot.HasValueAt(0, 0)) << none;
    EXPECT_EQ(plot.GetYValueList(0)[0], MissingValue) << none;
    EXPECT_EQ(plot.GetYValueList(1)[1], 7.0f) << none;
    std::ostringstream data;
    ASSERT_TRUE(plot.WriteDataText(data));
    // Neither bar name contains these letters, so the names can't cause a hit.
    EXPECT_EQ(data.str().find("nan"), std::string::npos) << data.str();
    EXPECT_EQ(data.str().find("inf"), std::string::npos) << data.str();
  }
}

TEST(VisibilitySettings, TheShownLabelsSurviveARefillAndTheColoursStay) {
  MPlotCurvilinear plot;
  plot.AddLineSeries({1}, kRed, "A", "");
  plot.AddSeries(STYLE_LINE, {1}, kBlue, "B", "", false, false);
  plot.AddSeries(STYLE_LINE, {1}, kGreen, "A", "", false, false);
  const MPlotVisibilitySettings settings = plot.GetVisibilitySettings();
  // Settings are kept by label, and labels may repeat. One of the two "A" series is shown and the
  // other hidden, and the entry is true: one shown series is enough.
  EXPECT_EQ(settings.m_shown, (std::map<std::string, bool>{{"A", true}, {"B", false}}));
  EXPECT_FALSE(settings.IsShown("C"));
  // Refilled: both "A" series come back shown, "B" hidden, and the new
  // series "C" keeps the state it was added with.
  plot.RemoveAllSeries();
  plot.AddLineSeries({1}, kRed, "B", "");
  plot.AddSeries(STYLE_LINE, {1}, kBlue, "A", "", false, false);
  plot.AddSeries(STYLE_LINE, {1}, kGreen, "A", "", false, false);
  plot.AddLineSeries({1}, kRed, "C", "");
  plot.SetSeriesUserColor(1, MakeColorRef(9, 9, 9));
  // Before this call "B" and "C" are shown, in the order 0, 3. Hiding "B" leaves 3, and the two
  // "A" series are then put behind it, giving 3, 1, 2. "C" has no entry; IsShown would answer
  // false for it, so an absent label must not be taken as a wish to hide.
  plot.ApplyVisibilitySettings(settings);
  EXPECT_EQ(plot.GetShownOrder(), (std::vector<std::size_t>{3, 1, 2}));
  EXPECT_EQ(plot.GetSeriesColor(1), MakeColorRef(9, 9, 9));
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[1].m_crDefaultColor, MakeColorRef(9, 9, 9));

  MPlotTripleTSVisibilitySettings triple;
  triple.m_top = settings;
  const MPlotTripleTSVisibilitySettings copy = triple;
  EXPECT_TRUE(copy.m_top.IsShown("A"));
  EXPECT_TRUE(copy.m_middle.m_shown.empty());
}

TEST(CurvilinearSettingsGroups, AGroupAppliesByPositionOrByLabelAndThePlotKeepsItsOwnTexts) {
  MPlotCurvilinear before;
  before.AddLineSeries({1, 2}, kRed, "Speed 80 m", "m/s");
  before.AddSeries(STYLE_BARS, {1, 2}, kBlue, "Speed 60 m", "m/s", true, false);
  before.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Old title";
  before.GetRectangularSettings().m_astrUserTexts[TEXT_X_TITLE] = "Typed x";
  before.GetSettings().m_nColorScheme = 3;
  before.GetCurvilinearSettings().SetAllChannelsLineWidth(4);
  before.GetCurvilinearSettings().m_channels[0].m_eSeriesKind = STYLE_STEPS;
  // The group is a snapshot of everything set above. What reaches another plot depends on how it
  // is applied: texts the user typed travel with it, while the default title of the old plot stays
  // behind.
  const CSettingsGroupMPlotCurvilinear group = before.GetSettingsGroup();
  EXPECT_EQ(group.m_Plot.m_nColorScheme, 3);
  EXPECT_EQ(group.m_Curvilinear.m_channels.size(), 2u);

  // Rebuilt with the same number of series: by position.
  MPlotCurvilinear after;
  after.AddLineSeries({1, 2, 3}, kGreen, "Speed 100 m", "m/s");
  after.AddLineSeries({1, 2, 3}, kBlue, "Speed 90 m", "m/s");
  after.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "New title";
  // Both plots have two series, so records are matched by position although the labels differ.
  // Series 0 takes over the steps and the line width of 4 but keeps its own label and its green.
  after.ApplySettingsGroup(group, true, false);
  EXPECT_EQ(after.GetTitle(), "New title");
  EXPECT_EQ(after.GetRectangularSettings().GetText(TEXT_X_TITLE), "Typed x");
  EXPECT_EQ(after.GetSettings().m_nColorScheme, 3);
  EXPECT_EQ(after.GetSeriesLabel(0), "Speed 100 m");
  EXPECT_EQ(after.GetLineStyle(0), STYLE_STEPS);
  EXPECT_EQ(after.GetLineStyle(1), STYLE_LINE);  // never made a bar
  EXPECT_EQ(after.GetCurvilinearSettings().m_channels[1].m_iLineWidth, 4);
  EXPECT_EQ(after.GetSeriesColor(0), kGreen);

  // Another number of series: by label.
  MPlotCurvilinear other;
  other.AddLineSeries({1}, kGreen, "Speed 60 m", "m/s");
  // One series against two records, so the label decides: "Speed 60 m" finds the second record and
  // takes its blue. The bar style of that record is not taken over, and the line stays a line.
  other.ApplySettingsGroup(group, true, false);
  EXPECT_EQ(other.GetSeriesColor(0), kBlue);
  EXPECT_EQ(other.GetLineStyle(0), STYLE_LINE);
  EXPECT_EQ(other.GetTitle(), "");

  // A full copy, texts and all.
  MPlotCurvilinear copy;
  copy.AddLineSeries({1}, kGreen, "Any", "");
  // Unlike applying a group, this also brings the default title and the whole channel list, so
  // there are now two channel records for one series.
  copy.CopySettingsFrom(before);
  EXPECT_EQ(copy.GetTitle(), "Old title");
  EXPECT_EQ(copy.GetSeriesCount(), 1u);
  EXPECT_EQ(copy.GetCurvilinearSettings().m_channels.size(), 2u);
  // Copied from a plot of fewer series, the series without a record are
  // not drawn.
  copy.AddLineSeries({1, 2}, kRed, "B", "");
  copy.AddLineSeries({1, 2}, kRed, "C", "");
  copy.SetPlotSize(300, 200);
  // The source has one record and this plot three series. Rendering has to get by without the
  // missing records, and a series without one reports style -1.
  copy.CopySettingsFrom(other);
  platform::CRecordingDC dc;
  copy.Render(dc);
  EXPECT_EQ(copy.GetLineStyle(2), -1);
}

// Stands in for the window that owns a plot and records which of the two notifications arrives.
// The plot uses one or the other, never both, in the dialog test below: the indexed one once
// m_nCallbackIndex is set.
class CCountingOwner : public MPlotCurvilinear::ICallbackMPlot {
 public:
  void OnPlotSettingsChangedAt(int index) override { m_indices.push_back(index); }
  void OnPlotSettingsChanged() override { ++m_nChanged; }
  std::vector<int> m_indices;
  int m_nChanged = 0;
};

TEST(CurvilinearSettingsDialog, TheDialogEditsCopiesAndTheOwnerIsToldOnOk) {
  MPlotCurvilinear plot;
  EXPECT_FALSE(plot.ShowSettingsDialog());  // no dialog installed
  plot.AddColorSchemeSeries({0, 1}, {1, 2}, nullptr, kRed, "A", "m/s", aeolyx_engine_lib::CTimeContext(), true);
  plot.AddColorValues({3, 4}, "T");
  plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Program title";
  CCountingOwner owner;
  plot.m_pCallback = &owner;
  CScriptedPlotDialogs dialogs;
  SPlotSettingsCopies seen;
  // The edits are made on the copies handed to the dialog. Later checks read only the plain fields
  // of the kept struct and don't follow its pointers, so they don't depend on how long the copies
  // live.
  dialogs.m_edit = [&](SPlotSettingsCopies& copies) {
    seen = copies;
    copies.curvilinear->m_channels[0].m_crUserColor = kGreen;
    copies.curvilinear->m_channels[0].m_bUserColor = true;
    copies.rectangular->m_astrDefaultTexts[TEXT_TITLE] = "Dialog default";
    copies.rectangular->m_astrUserTexts[TEXT_TITLE] = "Typed title";
  };
  // The script edits the copies even when the dialog is not confirmed. The colour must stay red
  // and the owner must hear nothing.
  dialogs.m_bConfirm = false;
  EXPECT_FALSE(plot.ShowSettingsDialog());
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  EXPECT_EQ(seen.placementName, "PlotSettingsDialog");
  EXPECT_TRUE(seen.bColorSchemeMarkers);
  EXPECT_TRUE(seen.bNumericXAxis);
  EXPECT_EQ(seen.shownOrder, (std::vector<std::size_t>{0}));
  EXPECT_EQ(seen.colorSchemeNames.size(), 14u);
  EXPECT_EQ(owner.m_nChanged, 0);

  dialogs.m_bConfirm = true;
  EXPECT_TRUE(plot.ShowSettingsDialog());
  EXPECT_EQ(plot.GetSeriesColor(0), kGreen);
  EXPECT_EQ(plot.GetTitle(), "Typed title");
  // On OK the typed title is taken over but the edited default title is not: default texts belong
  // to the program.
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE], "Program title");
  EXPECT_EQ(owner.m_nChanged, 1);
  // With an index set, the owner gets the indexed call instead of the plain one, so the plain
  // count stays at 1.
  plot.m_nCallbackIndex = 4;
  EXPECT_TRUE(plot.ShowSettingsDialog());
  EXPECT_EQ(owner.m_indices, (std::vector<int>{4}));
  EXPECT_EQ(owner.m_nChanged, 1);
}

TEST(CurvilinearColourLegend, TheSeriesLegendOnTheRightStartsBelowTheColourScale) {
  MPlotCurvilinear plain;
  plain.AddLineSeries({1, 2}, kRed, "A", "");
  plain.AddLineSeries({2, 3}, kBlue, "B", "");
  plain.SetPlotSize(500, 400);
  plain.Refresh();
  EXPECT_TRUE(plain.IsColorSchemeLegendHidden());
  EXPECT_EQ(plain.GetLegendRect().nTop, plain.GetPlotRect().nTop);

  MPlotCurvilinear coloured;
  coloured.AddColorSchemeSeries({0, 1}, {1, 2}, nullptr, kRed, "A", "", aeolyx_engine_lib::CTimeContext(), true);
  coloured.AddColorValues({0.3f, 9.2f}, "Temperature");
  coloured.AddLineSeries({2, 3}, kBlue, "B", "");
  coloured.SetPlotSize(500, 400);
  coloured.Refresh();
  ASSERT_FALSE(coloured.IsColorSchemeLegendHidden());
  const platform::SPixelRect scale = coloured.GetColorSchemeLegendRect();
  EXPECT_EQ(scale.nLeft, coloured.GetPlotRect().nRight + 6);
  EXPECT_EQ(coloured.GetRightLegendTopOffset(), scale.Height());
  EXPECT_EQ(coloured.GetLegendRect().nTop, coloured.GetPlotRect().nTop + scale.Height());
  // Both plots have the same series labels, so their series legends are equally wide. The
  // difference is the colour scale and the gap of 6 pixels between it and the plot.
  EXPECT_EQ(coloured.GetLegendWidth(), plain.GetLegendWidth() + coloured.GetColorSchemeLegendWidth() + 6);
  // A new size lays the scale out anew.
  coloured.SetPlotSize(500, 200);
  // No Refresh comes between the new size and this question, so the scale's rectangle must not be
  // a leftover from the taller plot.
  EXPECT_LT(coloured.GetColorSchemeLegendRect().Height(), scale.Height());
}

// Draws the plot off screen at its current size, so that two plots can be compared pixel by pixel.
// It also serves as the paint whose layouts are counted.
QImage DrawnImage(MPlotCurvilinear& plot) {
  platform::CImageDC dc(plot.width(), plot.height());
  plot.Draw(dc);
  return dc.GetImage();
}

TEST(CurvilinearSettingsGroups, AShownPlotTakesAGroupWithOneLayoutAndDrawsAsWhenLaidOutAgain) {
  struct SCase {
    const char* what;
    std::function<void(MPlotCurvilinear&)> fill;
  };
  const std::vector<SCase> cases{
      {"monthly lines, legend on the right",
       [](MPlotCurvilinear& p) {
         p.m_bMonthAxis = true;
         p.m_nFirstMonth = 1;
         p.AddLineSeries({4.1f, 5.2f, 6.3f, 5.9f, 4.4f, 3.8f, 3.1f, 3.5f, 4.8f, 6.2f, 7.0f, 6.6f}, kRed, "Speed 80 m",
                         "m/s");
         p.AddLineSeries({3.6f, 4.7f, 5.5f, 5.1f, 3.9f, 3.2f, 2.8f, 3.0f, 4.1f, 5.6f, 6.4f, 6.0f}, kBlue, "Speed 40 m",
                         "m/s");
         p.GetSettings().m_legend.m_nPlacement = MPlotSettings::LEGEND_OUTSIDE_RIGHT;
       }},
      {"bins of bars over wide numbers",
       [](MPlotCurvilinear& p) {
         p.AddBinnedBarSeries({-120000, 0, 120000, 240000, 360000}, {0.1f, 0.4f, 0.35f, 0.15f}, kGreen, "Frequency",
                              "%");
       }},
      {"colour-coded markers with a scale and a series legend on the right",
       [](MPlotCurvilinear& p) {
         p.AddColorSchemeSeries({0, 90, 180, 270}, {4, 8, 6, 12}, nullptr, kRed, "Speed", "m/s",
                                aeolyx_engine_lib::CTimeContext(), true);
         p.AddColorValues({-3.5f, 2.0f, 11.0f, 24.5f}, "Temperature");
         p.AddXYSeries({0, 90, 180, 270}, {5, 7, 7, 9}, kBlue, "Fit", "m/s", true, STYLE_LINE, false);
         p.GetSettings().m_legend.m_nPlacement = MPlotSettings::LEGEND_OUTSIDE_RIGHT;
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The group a user kept: other fonts, a typed title and axis title.
    MPlotCurvilinear kept;
    c.fill(kept);
    // Other font sizes change the space that texts take up, so applying the group really calls for
    // a new layout.
    kept.GetSettings().m_fontSizes = MPlotSettings::CFontSizeSetting(16, 14, 13, 15, 12);
    kept.GetRectangularSettings().m_astrUserTexts[TEXT_TITLE] = "Kept title";
    kept.GetRectangularSettings().m_astrUserTexts[TEXT_Y_TITLE] = "Typed y";
    const CSettingsGroupMPlotCurvilinear group = kept.GetSettingsGroup();

    testing::CLayoutCountingCurvilinear once;
    testing::CLayoutCountingCurvilinear again;
    for (testing::CLayoutCountingCurvilinear* pPlot : {&once, &again}) {
      c.fill(*pPlot);
      pPlot->GetRectangularSettings().m_astrDefaultTexts[TEXT_TITLE] = "Program title";
      pPlot->resize(520, 360);
      pPlot->show();
      ASSERT_TRUE(pPlot->HasWindow());
      pPlot->Refresh();
      // Showing and refreshing the plot may lay it out too. Resetting the counter here leaves only
      // what the group causes.
      pPlot->m_nLayouts = 0;
      pPlot->ApplySettingsGroup(group, true, false);
      // The layout waits for the first question about the plot's geometry
      // and is then made once, for that question and the paint after it.
      EXPECT_EQ(pPlot->m_nLayouts, 0);
      EXPECT_TRUE(pPlot->IsLayoutPending());
      // The result is not needed; asking is what triggers the waiting layout. The drawing after it
      // must reuse that layout, so the count ends at 1.
      pPlot->GetPlotRect();
      DrawnImage(*pPlot);
      EXPECT_EQ(pPlot->m_nLayouts, 1);
    }
    EXPECT_EQ(once.GetTitle(), "Kept title");
    // Laid out once more, the plot must not move: the one layout was whole.
    again.OnSettingsChanged();
    again.Refresh();
    EXPECT_EQ(once.GetPlotRect(), again.GetPlotRect());
    EXPECT_EQ(once.GetLegendRect(), again.GetLegendRect());
    EXPECT_TRUE(DrawnImage(once) == DrawnImage(again));
  }
}

}  // namespace
}  // namespace plotting
