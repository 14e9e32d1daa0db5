/*
 * Tests the tooltips and the point selection of curvilinear plots through their texts, index lists
 * and pixels. The tooltip tests lay out and draw a plot first, because drawing records the areas
 * that the lookup searches, or add such areas by hand. The selection tests share a shown plot with
 * fixed axes, so data coordinates can be turned into mouse positions, and drive it with simulated
 * mouse events or by calling the handlers directly.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::ColorRef;
using platform::MakeColorRef;
using platform::SDrawPoint;
using testing::CTestCurvilinear;

using testing::kBlue;
using testing::kGreen;

// Gives the plot a size without showing a window. The drawing itself is thrown away; it is needed
// because the tests read the hot spots it leaves behind.
void Lay(MPlotCurvilinear& plot) {
  plot.SetPlotSize(400, 300);
  plot.Refresh();
  platform::CRecordingDC dc;
  plot.Draw(dc);
}

std::string TipAt(const MPlotCurvilinear& plot, SDrawPoint p) { return plot.GetNeededToolTipText(p); }

// The halves are rounded by integer division, which still gives a pixel inside any area at least
// one pixel wide and high.
SDrawPoint Centre(const platform::SPixelRect& r) { return {(r.nLeft + r.nRight) / 2, (r.nTop + r.nBottom) / 2}; }

TEST(CurvilinearToolTips, BarsLinesAndColourMarkersSayTheirContextValueAndUnits) {
  // A bar numbered by its time step, and the same bar on a month axis.
  CTestCurvilinear timed;
  timed.AddSeries(STYLE_BARS, {12.345f}, kBlue, "Speed", "m/s", true, false);
  // The single bar gets step 17, so its tooltip must name the step and not the bar's position 0.
  timed.SetTimeSteps(0, {17}, aeolyx_engine_lib::CTimeContext());
  Lay(timed);
  ASSERT_EQ(timed.GetHotSpots().size(), 1u);
  EXPECT_EQ(TipAt(timed, Centre(timed.GetHotSpots()[0].rcArea)), "Time step: 17 (12.3 m/s)");
  CTestCurvilinear monthly;
  monthly.m_bMonthAxis = true;
  monthly.AddSeries(STYLE_BARS, {12.345f, 3.0f}, kBlue, "Speed", "m/s", true, false);
  Lay(monthly);
  // Without time steps the context comes from the label row of the axis, here the first month.
  EXPECT_EQ(TipAt(monthly, Centre(monthly.GetHotSpots()[0].rcArea)), "Jan (12.3 m/s)");

  struct SCase {
    std::string units;
    std::string text;
  };
  for (const SCase& c : {SCase{"%", "45.0%"}, SCase{"m", "45.0 m"}, SCase{"", "45.0"}}) {
    MPlotCurvilinear line;
    line.AddLineSeries({45, 45}, kBlue, "Share", c.units);
    Lay(line);
    ASSERT_FALSE(line.GetHotSpots().empty());
    EXPECT_EQ(TipAt(line, Centre(line.GetHotSpots()[0].rcArea)), c.text) << c.units;
  }

  // A colour-coded marker of a time series: the record's centre time and
  // the colour value with the scale's title.
  CTestCurvilinear coded;
  // The records are ten minutes long, so step 0 is centred on 00:05, step 1 on 00:15 and step 3 on
  // 00:35.
  const aeolyx_engine_lib::CTimeContext grid(date_time_functions::ParseISO8601DateTime("2010-01-01T00:00"),
                                             600000000);
  coded.AddColorSchemeSeries({1, 2}, {5, 6}, std::make_unique<std::vector<std::int64_t>>(std::vector<std::int64_t>{0, 3}),
                             kBlue, "Speed", "m/s", grid, true);
  coded.AddColorValues({3.54f, 7.0f}, "\u00B0C");
  Lay(coded);
  ASSERT_EQ(coded.GetHotSpots().size(), 2u);
  // The tooltip shows the colour value 3.54, rounded to 3.5, and not the marker's y value of 5.
  EXPECT_EQ(TipAt(coded, Centre(coded.GetHotSpots()[0].rcArea)), "2010-01-01 00:05 (3.5 \u00B0C)");
  EXPECT_EQ(TipAt(coded, Centre(coded.GetHotSpots()[1].rcArea)), "2010-01-01 00:35 (7.0 \u00B0C)");
  // Without colour values the same series says only the time.
  CTestCurvilinear plain;
  plain.AddColorSchemeSeries({1}, {5}, std::make_unique<std::vector<std::int64_t>>(std::vector<std::int64_t>{1}),
                             kBlue, "Speed", "m/s", grid, true);
  Lay(plain);
  EXPECT_EQ(TipAt(plain, Centre(plain.GetHotSpots()[0].rcArea)), "2010-01-01 00:15");
}

TEST(CurvilinearToolTips, TheWindowShowsTheTextOfThePlaceTheMouseRestsOn) {
  MPlotCurvilinear plot;
  plot.AddLineSeries({45, 45}, kBlue, "Share", "%");
  plot.resize(400, 300);
  plot.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
  // Grabbing paints the window, which fills the hot spots read next.
  plot.grab();
  ASSERT_FALSE(plot.GetHotSpots().empty());
  const auto shownAt = [&](SDrawPoint p) {
    // The event carries both positions, since the plot looks up the text by the first and places
    // the tooltip by the second.
    QHelpEvent event(QEvent::ToolTip, QPoint(p.x, p.y), plot.mapToGlobal(QPoint(p.x, p.y)));
    // sendEvent handles the event before it returns, so the tooltip's text can be read at once.
    QCoreApplication::sendEvent(&plot, &event);
    return QToolTip::text().toStdString();
  };
  EXPECT_EQ(shownAt(Centre(plot.GetHotSpots()[0].rcArea)), "45.0%");
  EXPECT_EQ(shownAt({2, 2}), MPlotCurvilinear::kToolTipHint);
  // Tooltips are shared by the whole application, so this one is hidden before other tests run.
  QToolTip::hideText();
}

TEST(CurvilinearToolTips, TheFirstSpotWinsLongTextsAreCutAndAwayFromSpotsTheHintShows) {
  MPlotCurvilinear plot;
  plot.AddLineSeries({1, 2}, kBlue, "A", "m");
  plot.AddLineSeries({3, 4}, kGreen, "B", "m");
  // The spots are added by hand, without a layout, so their overlap is known: both hold the pixels
  // from 20 to 29 in x and y.
  plot.AddHotSpot(1, 0, {10, 10, 30, 30}, 8.0f);
  plot.AddHotSpot(0, 0, {20, 20, 40, 40}, 9.0f);
  plot.AddHotSpot(7, 0, {0, 0, 100, 100}, 1.0f);  // no such series: not kept
  EXPECT_EQ(plot.GetHotSpots().size(), 2u);
  // Both areas hold (25, 25); the answer is 8.0 because that spot was added first, although it
  // belongs to the later series.
  EXPECT_EQ(TipAt(plot, {25, 25}), "8.0 m");
  EXPECT_EQ(TipAt(plot, {30, 30}), "9.0 m");  // right and bottom edges lie outside
  EXPECT_EQ(TipAt(plot, {5, 5}), MPlotCurvilinear::kToolTipHint);
  // Pins the wording of the hint, which the line before compares only with the constant itself.
  EXPECT_EQ(TipAt(plot, {5, 5}), "Right click to copy, export, or change properties");

  MPlotCurvilinear coded;
  coded.AddColorSchemeSeries({1}, {5}, nullptr, kBlue, "A", "", aeolyx_engine_lib::CTimeContext(), true);
  coded.AddColorValues({1.0f}, std::string(96, 'x'));
  Lay(coded);
  const std::string tip = TipAt(coded, Centre(coded.GetHotSpots()[0].rcArea));
  // Of the 100 characters in the full text 79 remain: four for the number and its space, then 75
  // of the 96 letters.
  EXPECT_EQ(tip, "1.0 " + std::string(75, 'x'));
  EXPECT_EQ(tip.size(), 79u);
}

// Three colour-coded series over x 0 to 10 in a shown window with point
// selection on; the second series is hidden.
class PointSelection : public ::testing::Test, public MPlotCurvilinear::ICallbackMPlot {
 protected:
  // Each series is a flat line at y 2, 4 or 6, and its point j lies at x = 2j + 1, so expected
  // indices can be read off the coordinates of a drag.
  void SetUp() override {
    m_plot.m_bPointSelection = true;
    m_plot.m_pCallback = this;
    m_plot.SetDoubleBuffered(true);
    for (float offset : {2.0f, 4.0f, 6.0f}) {
      m_plot.AddColorSchemeSeries({1, 3, 5, 7, 9}, {offset, offset, offset, offset, offset}, nullptr, kBlue, "S",
                                  "m/s", aeolyx_engine_lib::CTimeContext(), true);
      m_plot.AddColorValues({1, 2, 3, 4, 5}, "T");
    }
    // With the middle series hidden two lists remain: list 0 for the series at y 2 and list 1 for
    // the one at y 6.
    m_plot.SetSeriesVisible(1, false);
    // Fixed ranges from 0 to 10 keep the mapping from data to pixels independent of the series'
    // own extent.
    for (MPlotAxis* pAxis : {&m_plot.GetRectangularSettings().xAxis, &m_plot.GetRectangularSettings().yAxis}) {
      pAxis->fixedMinimum = pAxis->fixedMaximum = true;
      pAxis->minimum = 0;
      pAxis->maximum = 10;
    }
    m_plot.resize(400, 300);
    m_plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_plot));
    m_plot.Refresh();
    // Paints once after the last refresh, so the pixels the tests aim at belong to a finished
    // layout.
    m_plot.grab();
  }
  void OnPointsSelected() override { ++m_nSelections; }
  // Turns data coordinates on the left axis into a mouse position in the window.
  QPoint At(float x, float y) const {
    const SDrawPoint p = m_plot.DataToPixelXY(x, y, true);
    return {p.x, p.y};
  }
  // Moves by way of the midpoint, so the path holds more than the press and is not taken for a
  // click.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(&m_plot, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(&m_plot, (from + to) / 2);
    QTest::mouseMove(&m_plot, to);
    QTest::mouseRelease(&m_plot, Qt::LeftButton, modifiers, to);
  }

  CTestCurvilinear m_plot;
  // Counts the callbacks, one for each finished selection even if it found no points.
  int m_nSelections = 0;
};

TEST_F(PointSelection, AClickSelectsWithinASmallSquareWhoseRightAndBottomEdgesLieOutside) {
  struct SCase {
    int dx, dy;
    bool selected;
  };
  // The square reaches from 3 pixels before the click to 3 after it, with the far edges outside. A
  // click 3 pixels to the right puts the point on the near edge, which counts; a click 3 pixels to
  // the left puts it on the far edge, which does not.
  for (const SCase& c : {SCase{0, 0, true}, SCase{3, 0, true}, SCase{-3, 0, false}, SCase{0, 3, true},
                         SCase{0, -3, false}, SCase{2, -2, true}}) {
    const QPoint p = At(5, 2) + QPoint(c.dx, c.dy);
    QTest::mouseClick(&m_plot, Qt::LeftButton, Qt::NoModifier, p);
    const std::vector<std::vector<std::size_t>>& selected = m_plot.GetSelectedPoints();
    ASSERT_EQ(selected.size(), 2u);
    // Index 2 is the point at x 5 of the series at y 2.
    EXPECT_EQ(selected[0], c.selected ? std::vector<std::size_t>{2} : std::vector<std::size_t>{})
        << c.dx << "," << c.dy;
    EXPECT_TRUE(selected[1].empty());
  }
  EXPECT_EQ(m_nSelections, 6);
  EXPECT_TRUE(m_plot.GetSelectionPath().empty());
}

TEST_F(PointSelection, ARectangleWithCtrlAddsToTheLastSelectionAndWithoutItReplacesIt) {
  m_plot.m_nSelectionShape = 1;
  // The rectangle spans x 0 to 4 and y 1 to 7, so it takes the points at x 1 and 3 from both shown
  // series.
  Drag(At(0, 1), At(4, 7));
  EXPECT_EQ(m_plot.GetSelectedPoints()[0], (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(m_plot.GetSelectedPoints()[1], (std::vector<std::size_t>{0, 1}));
  // Spans x 6 to 10 and y 5 to 7: it reaches the points at x 7 and 9 of the upper series alone, so
  // list 0 must stay as it was.
  Drag(At(6, 5), At(10, 7), Qt::ControlModifier);
  EXPECT_EQ(m_plot.GetSelectedPoints()[0], (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(m_plot.GetSelectedPoints()[1], (std::vector<std::size_t>{0, 1, 3, 4}));
  // The same drag without Ctrl must also empty list 0, in which it finds nothing new.
  Drag(At(6, 5), At(10, 7));
  EXPECT_TRUE(m_plot.GetSelectedPoints()[0].empty());
  EXPECT_EQ(m_plot.GetSelectedPoints()[1], (std::vector<std::size_t>{3, 4}));
  EXPECT_EQ(m_nSelections, 3);
}

TEST_F(PointSelection, ASelectedPointOfASeriesAfterAHiddenOneIsShownInvertedAtItsOwnPlace) {
  m_plot.m_nSelectionShape = 2;
  // The right triangle (first point, last point, last x at the first y).
  Drag(At(4, 5), At(6, 7));
  // The corners are (4, 5), (6, 7) and (6, 5), so the point at (5, 6) lies halfway along the
  // slanted side. Its list is 1 although its series is number 2.
  ASSERT_EQ(m_plot.GetSelectedPoints()[1], (std::vector<std::size_t>{2}));
  const QImage* pImage = m_plot.GetOffScreenImage();
  ASSERT_NE(pImage, nullptr);
  const QImage shown = m_plot.ComposeSelectedPoints();
  ASSERT_FALSE(shown.isNull());
  const QPoint selected = At(5, 6);
  // The hidden series has a point at the same x and index. It would be the one inverted if a list
  // number were taken for a series number.
  const QPoint hidden = At(5, 4);
  // The mask leaves out the alpha byte, which the complement flips as well.
  EXPECT_EQ(shown.pixel(selected) & 0xFFFFFF, ~pImage->pixel(selected) & 0xFFFFFF);
  EXPECT_EQ(shown.pixel(selected + QPoint(2, 2)) & 0xFFFFFF, ~pImage->pixel(selected + QPoint(2, 2)) & 0xFFFFFF);
  // Two pixels from the centre still lie in the inverted square, four pixels to the right no
  // longer do.
  EXPECT_EQ(shown.pixel(selected + QPoint(4, 0)), pImage->pixel(selected + QPoint(4, 0)));
  EXPECT_EQ(shown.pixel(hidden), pImage->pixel(hidden));
  // The window shows the inverted squares; the plot's own image does not.
  const QImage window = m_plot.grab().toImage();
  EXPECT_EQ(window.pixel(selected) & 0xFFFFFF, shown.pixel(selected) & 0xFFFFFF);
  platform::CImageDC dc(400, 300);
  m_plot.Draw(dc);
  EXPECT_EQ(dc.PeekImage().pixel(selected), pImage->pixel(selected));
}

TEST_F(PointSelection, TheOutlineFollowsTheShapeWhileTheMouseDrags) {
  struct SCase {
    int shape;
    std::size_t points;
    ColorRef color;
  };
  // The free path has the three recorded positions and stays open; the rectangle and the triangle
  // repeat their first corner, which gives five and four points.
  for (const SCase& c : {SCase{0, 3, MakeColorRef(0, 0, 0)}, SCase{1, 5, MakeColorRef(128, 128, 128)},
                         SCase{2, 4, MakeColorRef(128, 128, 128)}}) {
    m_plot.m_nSelectionShape = c.shape;
    m_plot.OnPlotLButtonDown(0, {100, 100});
    m_plot.OnPlotMouseMove(MOUSE_LBUTTON, {150, 90});
    m_plot.OnPlotMouseMove(MOUSE_LBUTTON, {180, 140});
    platform::CRecordingDC dc;
    m_plot.DrawSelectionOutline(dc);
    ASSERT_EQ(dc.GetRecords().size(), 1u) << c.shape;
    EXPECT_EQ(dc.GetRecords()[0].points.size(), c.points) << c.shape;
    EXPECT_EQ(dc.GetRecords()[0].state.pen.color, c.color) << c.shape;
    // The release clears the path, so the next shape starts with an empty one.
    m_plot.OnPlotLButtonUp(0, {180, 140});
  }
}

TEST(PointSelectionOff, WithoutAColourSchemeSeriesTheMouseSelectsNothing) {
  CTestCurvilinear plot;
  plot.m_bPointSelection = true;
  plot.AddLineSeries({1, 2, 3}, kBlue, "Line", "");
  Lay(plot);
  plot.OnPlotLButtonDown(0, {100, 100});
  plot.OnPlotMouseMove(MOUSE_LBUTTON, {200, 200});
  plot.OnPlotLButtonUp(0, {200, 200});
  // The handlers return before they touch the lists or the path, so no list exists, not even an
  // empty one.
  EXPECT_TRUE(plot.GetSelectedPoints().empty());
  EXPECT_TRUE(plot.GetSelectionPath().empty());
}

}  // namespace
}  // namespace plotting
