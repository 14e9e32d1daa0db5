/*
 * Sends synthetic mouse events to a shown plot and checks what reaches its owner and the pane
 * linked to it. The fixture gives both panes the same series and the same owner, so the owner's
 * counters hold the calls of both. Tests turn times into pixels with PixelOf, send press, moves
 * and release to the first pane, then read the recorded clicks, zooms and selection state. A test
 * that changes the view draws it with grab before it computes positions.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "plotting/plot_test_helpers.h"
#include "plotting/plot_time_series.h"

namespace plotting::time_series_mouse_test {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kTicksPerMinute;
using aeolyx_engine_lib::SDateTime;

constexpr std::int64_t kTenMinutes = 10 * kMicrosecondsPerMinute;

SDateTime At(int day, int hour, int minute) {
  return SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(
      date_time_functions::DaysFromCivil(2012, 1, day), hour, minute, 0, 0));
}

std::string Iso(const SDateTime& t) { return date_time_functions::FormatISO8601DateTime(t); }

class COwner : public ITimeSeriesPlotOwner {
 public:
  void OnPaneSettingsChanged() override {}
  void OnTimeClicked(const SDateTime& t) override { m_clicks.push_back(Iso(t)); }
  void OnMarkedRangeChanged() override { ++m_nChanged; }
  void OnZoomToMarkedRange() override { ++m_nZooms; }
  std::vector<std::string> m_clicks;
  int m_nChanged = 0;
  int m_nZooms = 0;
};

// Two days of 10-minute values in a shown 500 x 300 plot, with a second
// pane linked to it.
class TimeSeriesMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    for (MPlotTimeSeries* pPlot : {&m_plot, &m_linked}) {
      STimeSeriesDescriptor d;
      d.m_sName = "S";
      d.m_timeContext = CTimeContext(At(1, 0, 0), kTenMinutes);
      d.m_afValues.assign(288, 5.0f);
      d.m_chain = CSegmentChain(d.m_timeContext, CSegment(0, 287));
      pPlot->AddTimeSeries({d});
      pPlot->m_pOwner = &m_owner;
    }
    MPlotCartesian::LinkMargins(m_plot, m_linked);
    m_plot.SetDoubleBuffered(true);
    m_plot.resize(500, 300);
    m_plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_plot));
    m_plot.Refresh();
    m_plot.grab();
    // The drag test's expected times rest on this 30-minute interval. A failed ASSERT here also
    // keeps the test body from running.
    ASSERT_EQ(m_plot.GetMinorTickInterval(), 30 * kMicrosecondsPerMinute);
  }
  QPoint PixelOf(const SDateTime& t) const {
    return {m_plot.XToPixel(m_plot.TimeToX(t)), (m_plot.GetPlotRect().nTop + m_plot.GetPlotRect().nBottom) / 2};
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(&m_plot, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&m_plot, (from + to) / 2);
    QTest::mouseMove(&m_plot, to);
    QTest::mouseRelease(&m_plot, Qt::LeftButton, Qt::NoModifier, to);
  }

  // Declared before the plots, so it is destroyed after them: both hold a raw pointer to it.
  COwner m_owner;
  MPlotTimeSeries m_plot;
  MPlotTimeSeries m_linked;
};

TEST_F(TimeSeriesMouse, AClickAndAShortDragReportTheStartOfTheStepUnderThePointer) {
  // Six hours in view: 3 pixels are less than 3 minutes.
  ASSERT_TRUE(m_plot.SetViewRange(CDateRange(At(1, 6, 0), At(1, 12, 0))));
  m_plot.grab();
  // 10:42 lies in the step from 10:40 to 10:50, and 3 pixels further right is still before 10:45,
  // so both gestures give 10:40.
  const QPoint p = PixelOf(At(1, 10, 42));
  QTest::mouseClick(&m_plot, Qt::LeftButton, Qt::NoModifier, p);
  Drag(p, p + QPoint(3, 0));
  EXPECT_EQ(m_owner.m_clicks, (std::vector<std::string>{"2012-01-01T10:40", "2012-01-01T10:40"}));
  EXPECT_EQ(m_owner.m_nZooms, 0);
  EXPECT_FALSE(m_plot.IsSelectionShown());
}

TEST_F(TimeSeriesMouse, ADragSnapsToTheMinorIntervalAndGoesToTheOwner) {
  // The span grows outwards: 01:10 goes down to 01:00, and 13:40 goes up to 14:00 although 13:30
  // is nearer.
  Drag(PixelOf(At(1, 1, 10)), PixelOf(At(1, 13, 40)));
  EXPECT_EQ(Iso(m_plot.m_drSelection.GetStart()), "2012-01-01T01:00");
  EXPECT_EQ(Iso(m_plot.m_drSelection.GetEnd()), "2012-01-01T14:00");
  // The linked pane got the same span.
  EXPECT_TRUE(m_linked.m_drSelection == m_plot.m_drSelection);
  // Both panes report to this owner, so a count of one shows that the linked pane did not report
  // the span again.
  EXPECT_EQ(m_owner.m_nZooms, 1);
  EXPECT_TRUE(m_owner.m_clicks.empty());
  // Reported, the band is gone on both panes.
  EXPECT_FALSE(m_plot.IsSelectionShown());
  EXPECT_FALSE(m_linked.IsSelectionShown());
}

TEST_F(TimeSeriesMouse, LeavingThePlotAreaCancelsTheDragOnEveryLinkedPlot) {
  const QPoint from = PixelOf(At(1, 6, 0));
  QTest::mousePress(&m_plot, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&m_plot, from + QPoint(40, 0));
  EXPECT_TRUE(m_plot.IsSelectionShown());
  EXPECT_TRUE(m_linked.IsSelectionShown());
  QTest::mouseMove(&m_plot, QPoint(m_plot.GetPlotRect().nRight + 3, from.y()));
  EXPECT_FALSE(m_plot.IsSelectionShown());
  EXPECT_FALSE(m_plot.IsDragging());
  EXPECT_FALSE(m_linked.IsSelectionShown());
  EXPECT_EQ(m_owner.m_nChanged, 1);
  // The drag ended when the pointer left, so this late release back inside the area must not zoom.
  QTest::mouseRelease(&m_plot, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
  EXPECT_EQ(m_owner.m_nZooms, 0);
}

TEST_F(TimeSeriesMouse, NoDragStartsInAViewOfOneStep) {
  // The view is one 10-minute step, which is as far as the series can be zoomed. The whole width
  // then belongs to the step at 10:00, so the 100-pixel drag counts as one click there.
  ASSERT_TRUE(m_plot.SetViewRange(CDateRange(At(1, 10, 0), At(1, 10, 10))));
  m_plot.grab();
  EXPECT_FALSE(m_plot.CanZoomIn());
  const int left = m_plot.GetPlotRect().nLeft + 5;
  const int y = (m_plot.GetPlotRect().nTop + m_plot.GetPlotRect().nBottom) / 2;
  Drag({left, y}, {left + 100, y});
  EXPECT_FALSE(m_plot.IsSelectionShown());
  EXPECT_EQ(m_owner.m_nZooms, 0);
  EXPECT_EQ(m_owner.m_clicks, (std::vector<std::string>{"2012-01-01T10:00"}));
}

TEST_F(TimeSeriesMouse, TheSelectionBandIsInvertedOnlyOnTheScreen) {
  // With reporting off the band stays after the release, which gives the test a selection to
  // compose.
  m_plot.m_bReportSelection = false;
  const QPoint from = PixelOf(At(1, 6, 0));
  const QPoint to = PixelOf(At(1, 18, 0));
  Drag(from, to);
  EXPECT_TRUE(m_plot.IsSelectionShown());
  EXPECT_EQ(m_owner.m_nChanged, 1);
  ASSERT_NE(m_plot.GetOffScreenImage(), nullptr);
  const QImage before = m_plot.GetOffScreenImage()->copy();
  const QImage band = m_plot.ComposeMarkedRange();
  ASSERT_FALSE(band.isNull());
  const int inside = (from.x() + to.x()) / 2;
  // 06:00 is an eighth of the way into the two-day view, so 20 pixels to its left is still in the
  // plot but outside the band.
  const int outside = from.x() - 20;
  const int y = from.y();
  EXPECT_NE(testing::PixelAt(band, inside, y), testing::PixelAt(before, inside, y));
  EXPECT_EQ(testing::PixelAt(band, outside, y), testing::PixelAt(before, outside, y));
  // Composing again starts from the same clean image.
  EXPECT_TRUE(*m_plot.GetOffScreenImage() == before);
  EXPECT_TRUE(m_plot.ComposeMarkedRange() == band);
}

TEST_F(TimeSeriesMouse, APressNearATooltipSegmentShowsItsTextAndElsewhereHidesIt) {
  // Near means less than 10 pixels in both x and y from either end point. The press at (110, 100)
  // is exactly 10 from x 100, but 8 and 5 from (118, 95), so it finds "next".
  m_plot.m_aToolTipSegments = {
      {{100, 100}, {300, 120}, "first"}, {{200, 150}, {200, 150}, ""}, {{118, 95}, {118, 95}, "next"}};
  struct SCase {
    QPoint press;
    bool bShown;
    std::string text;
  };
  const SCase cases[] = {
      {{109, 109}, true, "first"},  // within 10 px of the first point both ways
      {{291, 111}, true, "first"},  // near the second point
      {{110, 100}, true, "next"},   // 10 px from the first is not near it
      {{200, 150}, false, ""},      // a segment without text
      {{400, 250}, false, ""},      // far from every segment
  };
  // The tip outlives each round, so the textless segment, tried right after a shown tip, checks
  // that the press hides it.
  for (const SCase& c : cases) {
    QTest::mouseClick(&m_plot, Qt::LeftButton, Qt::NoModifier, c.press);
    EXPECT_EQ(m_plot.GetToolTip().IsTipVisible(), c.bShown) << c.press.x() << "," << c.press.y();
    if (c.bShown) {
      EXPECT_EQ(m_plot.GetToolTip().GetText(), c.text);
    }
  }
}

}  // namespace
}  // namespace plotting::time_series_mouse_test
