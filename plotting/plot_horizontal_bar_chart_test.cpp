/*
 * Checks the bar chart from outside, in three ways: laid out directly at a given size, shown as a
 * real window so that Qt delivers resize and mouse events, and drawn into a recording context
 * whose records are searched for fills and texts. A chart is filled first, then sized and
 * refreshed or shown, and only then asked for its rows. Many expected pixels come from the chart's
 * own conversions, so these cases check how results agree rather than fixed positions.
 */
#include "plotting/plot_horizontal_bar_chart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::SDrawRecord;
using EScroll = MPlotHorizontalBarChart::EScroll;

// Bar i is named after its index and has the value 10 + i, so a name found in a drawing tells
// which row was drawn. The single colour lets a test count the bars by their fills.
void AddBars(MPlotHorizontalBarChart& chart, int count) {
  for (int i = 0; i < count; ++i) {
    chart.AddBar("Site " + std::to_string(i), testing::kBlue, static_cast<float>(10 + i));
  }
}

// Matching the brush colour as well as the kind leaves out fills in other colours, such as a white
// background.
std::vector<SDrawRecord> BarFills(const platform::CRecordingDC& dc, platform::ColorRef color) {
  std::vector<SDrawRecord> fills;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::FillRect && r.state.brush.color == color) {
      fills.push_back(r);
    }
  }
  return fills;
}

TEST(HorizontalBarChart, RowsThatFitShowAllAndMoreRowsGetAScrollBar) {
  struct SCase {
    int bars;
    bool scrolls;
  };
  // At 13 pixels a row, 5 bars need 65 pixels and fit in 300, while 60 bars need 780 and do not.
  for (const SCase& c : {SCase{5, false}, SCase{60, true}}) {
    MPlotHorizontalBarChart chart;
    AddBars(chart, c.bars);
    chart.SetPlotSize(400, 300);
    chart.Refresh();
    chart.Refresh();  // the first layout learns the plot area's height
    EXPECT_EQ(chart.NeedsScrollBar(), c.scrolls) << c.bars;
    const QScrollBar& bar = chart.GetScrollBar();
    EXPECT_EQ(bar.isHidden(), !c.scrolls);
    const platform::SPixelRect& area = chart.GetPlotRect();
    const std::size_t visible = chart.GetVisibleBars();
    // The plot area is cut to whole rows, so 5 visible rows make it exactly 65 pixels high.
    EXPECT_EQ(area.Height(), static_cast<int>(visible) * 13);
    if (!c.scrolls) {
      EXPECT_EQ(visible, 5u);
      EXPECT_EQ(chart.GetLegendWidth(), 0);
      continue;
    }
    // Without margins 300 / 13 gives 23 whole rows. The margins take some of them, so only loose
    // bounds are checked.
    EXPECT_LT(visible, 60u);
    EXPECT_GT(visible, 10u);
    EXPECT_EQ(chart.GetLegendWidth(), 17);
    const platform::SPixelRect& region = chart.GetRegionRect();
    // QRect takes a width and a height, not a right and a bottom edge. The scroll bar starts 2
    // pixels right of the region and ends with the last row, not with the region.
    EXPECT_EQ(bar.geometry(), QRect(region.nRight + 2, region.nTop, 17, area.nBottom - region.nTop));
    EXPECT_EQ(bar.minimum(), 0);
    // The range counts first rows, not bars: with 20 rows visible the maximum is 40, which shows
    // bars 40 to 59.
    EXPECT_EQ(bar.maximum(), static_cast<int>(60 - visible));
    EXPECT_EQ(bar.pageStep(), static_cast<int>(visible));
  }
}

TEST(HorizontalBarChart, ResizingTheWindowPlacesOrHidesTheScrollBar) {
  MPlotHorizontalBarChart chart;
  AddBars(chart, 20);
  // 20 rows need 260 pixels, which a height of 500 holds and a height of 150 does not.
  chart.resize(400, 500);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  EXPECT_TRUE(chart.GetScrollBar().isHidden());
  chart.resize(400, 150);
  // The resize may still be waiting in the event queue, and the chart is laid out anew only once
  // it has arrived.
  QApplication::processEvents();
  EXPECT_TRUE(chart.NeedsScrollBar());
  EXPECT_FALSE(chart.GetScrollBar().isHidden());
  EXPECT_EQ(chart.GetScrollBar().geometry().left(), chart.GetRegionRect().nRight + 2);
  EXPECT_EQ(chart.GetScrollBar().maximum(), static_cast<int>(20 - chart.GetVisibleBars()));
  chart.resize(400, 500);
  QApplication::processEvents();
  EXPECT_TRUE(chart.GetScrollBar().isHidden());
}

TEST(HorizontalBarChart, LineAndPageScrollingStopAtBothEnds) {
  MPlotHorizontalBarChart chart;
  AddBars(chart, 60);
  chart.SetPlotSize(400, 300);
  chart.Refresh();
  chart.Refresh();
  const std::size_t v = chart.GetVisibleBars();
  // The greatest first row that still fills the window.
  const std::size_t last = 60 - v;
  struct SStep {
    EScroll code;
    std::size_t position;
    std::size_t first;
  };
  // The steps build on each other, each starting from the row the one before reached. As v is at
  // most 23, the first PageDown from row 1 ends at 1 + v, short of the last page. The thumb
  // position 500 is cut to the last page, and PageUp from row 3 stops at 0, where an unsigned
  // subtraction would wrap round.
  const SStep steps[] = {
      {EScroll::LineUp, 0, 0},        {EScroll::PageUp, 0, 0},          {EScroll::LineDown, 0, 1},
      {EScroll::PageDown, 0, 1 + v},  {EScroll::ThumbTrack, 500, last}, {EScroll::PageDown, 0, last},
      {EScroll::LineDown, 0, last},   {EScroll::LineUp, 0, last - 1},   {EScroll::PageUp, 0, last - 1 - v},
      {EScroll::ThumbPosition, 3, 3}, {EScroll::PageUp, 0, 0},
  };
  for (const SStep& step : steps) {
    chart.OnVerticalScroll(step.code, step.position);
    EXPECT_EQ(chart.GetFirstBar(), step.first) << static_cast<int>(step.code);
    // Scrolling by code must move the thumb too, or the scroll bar and the rows would disagree.
    EXPECT_EQ(chart.GetScrollBar().value(), static_cast<int>(step.first));
  }
  // The rows drawn follow the window.
  chart.OnVerticalScroll(EScroll::ThumbTrack, 7);
  platform::CRecordingDC dc;
  chart.DrawForOutput(dc);
  EXPECT_EQ(chart.GetFirstBar(), 7u);
  EXPECT_NE(testing::FindText(dc, "Site 7"), nullptr);
  EXPECT_EQ(testing::FindText(dc, "Site 6"), nullptr);
  // The scroll bar's own arrow goes one row at a time.
  QScrollBar& bar = const_cast<QScrollBar&>(chart.GetScrollBar());
  bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(chart.GetFirstBar(), 8u);
  // A page is more than 8 rows at this size, so going back from row 8 stops at 0.
  bar.triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(chart.GetFirstBar(), 0u);
}

// Keeps the clicks in order, so a test can tell one call from none or several.
class CRecordingClicks : public IHorizontalBarClickListener {
 public:
  void OnBarClicked(int bar, float value) override { m_clicks.push_back({bar, value}); }
  std::vector<std::pair<int, float>> m_clicks;
};

TEST(HorizontalBarChart, AClickHitsTheBarRowsButNotTheFreePixelRowsBetweenThem) {
  MPlotHorizontalBarChart chart;
  AddBars(chart, 4);
  CRecordingClicks listener;
  chart.SetClickListener(&listener);
  chart.resize(400, 200);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  chart.Refresh();
  const int x = (chart.GetPlotRect().nLeft + chart.GetPlotRect().nRight) / 2;
  struct SCase {
    int y;
    int bar;  // -1: nothing
  };
  // GetBarEnd is exclusive for clicks: the pixel row before it still hits bar 2, and the row
  // itself misses. The row just above bar 1 belongs to the gap, and the last case lies above the
  // plot area.
  const SCase cases[] = {
      {chart.GetBarTop(0), 0},     {chart.GetBarTop(1) - 1, -1}, {chart.GetBarTop(1), 1},
      {chart.GetBarEnd(2) - 1, 2}, {chart.GetBarEnd(2), -1},     {chart.GetPlotRect().nTop - 5, -1},
  };
  for (const SCase& c : cases) {
    listener.m_clicks.clear();
    // Goes through the widget's mouse handling instead of calling the chart's click method
    // directly.
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(x, c.y));
    if (c.bar < 0) {
      EXPECT_TRUE(listener.m_clicks.empty()) << c.y;
      continue;
    }
    ASSERT_EQ(listener.m_clicks.size(), 1u) << c.y;
    EXPECT_EQ(listener.m_clicks[0].first, c.bar);
    // The listener gets the value at the pointer's column, not the bar's own value, so the same
    // number is expected for every bar hit.
    EXPECT_FLOAT_EQ(listener.m_clicks[0].second, chart.PixelToX(x));
  }
}

TEST(HorizontalBarChart, AnImageShowsEveryRowAtTheHeightTheyNeed) {
  MPlotHorizontalBarChart chart;
  AddBars(chart, 40);
  chart.SetPlotSize(400, 200);
  chart.Refresh();
  // 40 rows take 520 pixels and 32 more go to the space around them, 552 in all, although the plot
  // itself is only 200 high.
  EXPECT_EQ(chart.GetOutputSize(nullptr).cy, 13 * 40 + 32);
  EXPECT_EQ(chart.GetOutputSize(nullptr).cx, 400);
  // Scrolling away from the top first makes the check on "Site 0" meaningful: the image has to
  // ignore the window of rows.
  chart.OnVerticalScroll(EScroll::ThumbTrack, 5);
  chart.SetPlotSize(400, 13 * 40 + 32);
  platform::CRecordingDC dc;
  chart.Render(dc);
  EXPECT_EQ(BarFills(dc, testing::kBlue).size(), 40u);
  EXPECT_NE(testing::FindText(dc, "Site 0"), nullptr);
}

TEST(HorizontalBarChart, BarsRunFromTheBaseToTheirValueOnEitherSide) {
  MPlotHorizontalBarChart chart;
  chart.AddBar("up", testing::kBlue, 30.0f);
  chart.AddBar("down", testing::kRed, -20.0f);
  chart.AddBar("none", testing::kGreen, 10.0f);
  // With the base at 10 one bar runs right, one runs left and the third has no length.
  chart.m_fBaseValue = 10.0f;
  chart.SetPlotSize(400, 200);
  chart.Refresh();
  platform::CRecordingDC dc;
  chart.DrawForOutput(dc);
  const int base = chart.XToPixel(10.0f);
  struct SCase {
    platform::ColorRef color;
    int left, right;
  };
  // The right edge of a filled rectangle is exclusive, so the + 1 includes the pixel of the larger
  // end. The bar whose value equals the base still shows as one pixel column.
  const SCase cases[] = {
      {testing::kBlue, base, chart.XToPixel(30.0f) + 1},
      {testing::kRed, chart.XToPixel(-20.0f), base + 1},
      {testing::kGreen, base, base + 1},
  };
  for (std::size_t k = 0; k < 3; ++k) {
    const std::vector<SDrawRecord> fills = BarFills(dc, cases[k].color);
    ASSERT_EQ(fills.size(), 1u) << k;
    EXPECT_EQ(fills[0].rect.nLeft, cases[k].left) << k;
    EXPECT_EQ(fills[0].rect.nRight, cases[k].right) << k;
    EXPECT_EQ(fills[0].rect.nTop, chart.GetBarTop(k));
    // For drawing, GetBarEnd is the last row filled, hence the + 1 here too.
    EXPECT_EQ(fills[0].rect.nBottom, chart.GetBarEnd(k) + 1);
  }
  // The value axis reaches below 0 for the negative value.
  EXPECT_LE(chart.GetXMin(), -20.0f);
  EXPECT_GE(chart.GetXMax(), 30.0f);
  MPlotHorizontalBarChart empty;
  empty.SetPlotSize(400, 200);
  empty.Refresh();
  EXPECT_EQ(empty.GetXMin(), 0.0f);
  EXPECT_EQ(empty.GetXMax(), 100.0f);
}

// Fixed ends of the value axis hold whatever the values; an unfixed end
// still follows them.
TEST(HorizontalBarChart, FixedEndsOfTheValueAxisHold) {
  struct SCase {
    bool fixMinimum;
    bool fixMaximum;
    float minimum;
    float maximum;
  };
  // The first case fixes both ends. The second adds a bar at -20 that only the free minimum may
  // follow, and the third a bar at 30 that only the free maximum may follow.
  for (const SCase& c : {SCase{true, true, 0.0f, 1.0f}, SCase{false, true, -20.0f, 1.0f},
                         SCase{true, false, 0.0f, 30.0f}}) {
    MPlotHorizontalBarChart chart;
    chart.AddBar("a", testing::kBlue, 0.35f);
    chart.AddBar("b", testing::kRed, 0.9f);
    chart.AddBar("c", testing::kGreen, c.fixMaximum ? 0.2f : 30.0f);
    if (!c.fixMinimum) {
      chart.AddBar("d", testing::kGreen, -20.0f);
    }
    MPlotAxis& axis = chart.GetRectangularSettings().xAxis;
    axis.fixedMinimum = c.fixMinimum;
    axis.minimum = 0.0f;
    axis.fixedMaximum = c.fixMaximum;
    // Set even where the maximum is not fixed, so the third case also shows that the stored 1 is
    // then ignored.
    axis.maximum = 1.0f;
    chart.SetPlotSize(400, 200);
    chart.Refresh();
    if (c.fixMinimum) {
      EXPECT_EQ(chart.GetXMin(), c.minimum);
    } else {
      // A free end is rounded outwards to a nice number, so only a bound can be expected.
      EXPECT_LE(chart.GetXMin(), c.minimum);
    }
    if (c.fixMaximum) {
      EXPECT_EQ(chart.GetXMax(), c.maximum);
    } else {
      EXPECT_GE(chart.GetXMax(), c.maximum);
    }
  }
}

}  // namespace
}  // namespace plotting
