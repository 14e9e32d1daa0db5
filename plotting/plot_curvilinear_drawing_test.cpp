/*
 * Checks what the series of a curvilinear plot look like, both as recorded drawing calls and as
 * pixels of an image. The fixture fixes the axis ranges, lays the plot out at 400 x 300 and turns
 * data values into pixels with the plot's own conversion, so expected positions follow its layout.
 * Records captures only the series, while Image draws the whole plot. The larger tests paint a
 * plain reference picture by hand and demand the same pixels from the faster paths. A series is
 * added before Show, whose refresh lays it out.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::ColorRef;
using platform::MakeColorRef;
using platform::SDrawPoint;
using platform::SDrawRecord;
using testing::PixelAt;

using aeolyx_engine_lib::MissingValue;
using platform::kBlack;
using testing::kBlue;
using testing::kGreen;
constexpr ColorRef kPureRed = MakeColorRef(255, 0, 0);

// Grid lines are turned off so that a probed pixel has the colour of a series or of the
// background, not of a grid line.
void FixAxis(MPlotAxis& axis, float min, float max) {
  axis.fixedMinimum = axis.fixedMaximum = true;
  axis.minimum = min;
  axis.maximum = max;
  axis.majorGridlines = axis.minorGridlines = false;
}

// A 400 x 300 plot whose axes show exactly the ranges given.
class CurvilinearDrawing : public ::testing::Test {
 protected:
  void Show(float xMin, float xMax, float yMin, float yMax) {
    FixAxis(m_plot.GetRectangularSettings().xAxis, xMin, xMax);
    FixAxis(m_plot.GetRectangularSettings().yAxis, yMin, yMax);
    m_plot.SetPlotSize(400, 300);
    m_plot.Refresh();
  }
  // The image has the size given to the plot in Show, so positions from Pixel can be used in it
  // directly.
  QImage Image() {
    platform::CImageDC dc(400, 300);
    m_plot.Draw(dc);
    return dc.GetImage();
  }
  // Draws the series again on every call and returns the records of one kind in drawing order,
  // which the tests rely on to tell back from front.
  std::vector<SDrawRecord> Records(SDrawRecord::EKind kind) {
    platform::CRecordingDC dc;
    m_plot.DrawSeries(dc);
    std::vector<SDrawRecord> found;
    for (const SDrawRecord& record : dc.GetRecords()) {
      if (record.eKind == kind) {
        found.push_back(record);
      }
    }
    return found;
  }
  // Uses the left axis, as the series probed through it do.
  SDrawPoint Pixel(float x, float y) { return m_plot.DataToPixelXY(x, y, true); }
  ColorRef At(const QImage& image, float x, float y) {
    const SDrawPoint p = Pixel(x, y);
    return PixelAt(image, p.x, p.y);
  }
  // At width 1 a run is handed over as one polyline, so the number of records equals the number of
  // unbroken runs. Wider pens would split long runs into pieces.
  void ThinLines() {
    for (CChannelPropertiesMPlot& channel : m_plot.GetCurvilinearSettings().m_channels) {
      channel.m_iLineWidth = 1;
    }
  }

  testing::CTestCurvilinear m_plot;
};

TEST_F(CurvilinearDrawing, AMissingValueSplitsALine) {
  // Only the segments 0 to 1 and 3 to 4 have two valid ends, so two polylines of two points
  // remain.
  m_plot.AddLineSeries({2, 2, MissingValue, 6, 6}, kBlue, "Line", "");
  ThinLines();
  Show(0, 4, 0, 10);
  std::vector<std::vector<SDrawPoint>> pieces;
  for (const SDrawRecord& record : Records(SDrawRecord::EKind::Polyline)) {
    pieces.push_back(record.points);
  }
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 2u);
  EXPECT_EQ(pieces[0][1].x, Pixel(1, 0).x);
  EXPECT_EQ(pieces[1][0].x, Pixel(3, 0).x);
  const QImage image = Image();
  EXPECT_EQ(At(image, 0.5f, 2.0f), kBlue);
  EXPECT_EQ(At(image, 3.5f, 6.0f), kBlue);
}

TEST_F(CurvilinearDrawing, ADenseLineDrawsTheSamePixelsAsThePolylineThroughAllItsPoints) {
  std::vector<float> y(3000);
  for (std::size_t j = 0; j < y.size(); ++j) {
    // 7919 and 1000 have no common factor, so the values jump through all steps from 0 to 9.99
    // before repeating. Each pixel column then holds a tall zigzag.
    y[j] = static_cast<float>((j * 7919) % 1000) / 100.0f;
  }
  m_plot.AddLineSeries(y, kBlue, "Dense", "");
  ThinLines();
  Show(0, 3000, 0, 10);
  std::size_t points = 0;
  for (const SDrawRecord& record : Records(SDrawRecord::EKind::Polyline)) {
    points += record.points.size();
  }
  // The plot area has fewer than 400 columns, and a column keeps at most four points.
  EXPECT_LT(points, 4u * 400u);
  platform::CImageDC whole(400, 300);
  whole.SelectPen({platform::EPenStyle::Solid, 1, kBlue});
  std::vector<SDrawPoint> all;
  for (std::size_t j = 0; j < y.size(); ++j) {
    all.push_back(Pixel(static_cast<float>(j), y[j]));
  }
  // The reference: all 3000 points in one polyline, without thinning.
  whole.Polyline(all);
  const QImage image = Image();
  const platform::SPixelRect r = m_plot.GetPlotRect();
  int differing = 0;
  int drawn = 0;
  for (int px = r.nLeft; px < r.nRight; ++px) {
    for (int py = r.nTop; py < r.nBottom; ++py) {
      const bool bDrawn = PixelAt(image, px, py) == kBlue;
      differing += bDrawn != (PixelAt(whole.PeekImage(), px, py) == kBlue) ? 1 : 0;
      drawn += bDrawn ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
  // Two empty pictures would agree as well, so a good number of pixels must really be blue.
  EXPECT_GT(drawn, 10000);
  // A wide pen gets the run in short pieces, each from the last one's end.
  m_plot.GetCurvilinearSettings().m_channels[0].m_iLineWidth = 2;
  const std::vector<SDrawRecord> pieces = Records(SDrawRecord::EKind::Polyline);
  ASSERT_GT(pieces.size(), 1u);
  // Every piece after the first repeats one point, so a piece adds its size less 1, and the very
  // first point is counted in advance. Pieces of 16, 16 and 10 points make 1 + 15 + 15 + 9 = 40.
  std::size_t widePoints = 1;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    EXPECT_LE(pieces[k].points.size(), 16u);
    widePoints += pieces[k].points.size() - 1;
    if (k > 0) {
      EXPECT_EQ(pieces[k].points.front().x, pieces[k - 1].points.back().x);
      EXPECT_EQ(pieces[k].points.front().y, pieces[k - 1].points.back().y);
    }
  }
  EXPECT_EQ(widePoints, points);
}

TEST_F(CurvilinearDrawing, AStepTouchingAMissingValueHasNeitherRiserNorTread) {
  // The valid pairs are 1 to 3 and 5 to 7: up at x = 0 and along at 3, then up at x = 3 and along
  // at 7.
  m_plot.AddSeries(STYLE_STEPS, {1, 3, MissingValue, 5, 7}, kGreen, "Steps", "", true, false);
  ThinLines();
  Show(0, 4, 0, 10);
  const QImage image = Image();
  // Up at each point, then across to the next.
  EXPECT_EQ(At(image, 0.0f, 2.0f), kGreen);
  EXPECT_EQ(At(image, 0.5f, 3.0f), kGreen);
  EXPECT_EQ(At(image, 3.0f, 6.0f), kGreen);
  EXPECT_EQ(At(image, 3.5f, 7.0f), kGreen);
  // Nothing down from point 1 into the gap, nothing up out of it to 3.
  EXPECT_NE(At(image, 1.0f, 2.0f), kGreen);
  const SDrawPoint before = Pixel(3.0f, 4.0f);
  // A riser out of the gap would stand at x = 3 and pass through 4, below the first valid value of
  // 5. The column to its left is probed as well.
  for (int dx : {-1, 0}) {
    EXPECT_NE(PixelAt(image, before.x + dx, before.y), kGreen) << dx;
  }
  EXPECT_EQ(Records(SDrawRecord::EKind::Polyline).size(), 2u);
}

TEST_F(CurvilinearDrawing, StackedBarsGrowFromTheirOwnRunningSums) {
  m_plot.m_bStackedBars = true;
  m_plot.AddSeries(STYLE_BARS, {2, 1}, kBlue, "Up", "", true, false);
  m_plot.AddSeries(STYLE_BARS, {-1, MissingValue}, kGreen, "Down", "", true, false);
  m_plot.AddSeries(STYLE_BARS, {3, 2}, kBlack, "More", "", true, false);
  Show(0, 2, -2, 6);
  struct SBar {
    ColorRef color;
    int bottom, top;
  };
  std::vector<SBar> bars;
  for (const SDrawRecord& record : Records(SDrawRecord::EKind::Polygon)) {
    // Keeps the bars whose left edge is before x = 1, one for each series, and leaves out those of
    // the second point.
    if (record.points[0].x < Pixel(1, 0).x) {
      bars.push_back({record.state.brush.color, record.points[0].y, record.points[1].y});
    }
  }
  // The last series is drawn first, at the bottom of the stack.
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].color, kBlack);
  EXPECT_EQ(bars[0].bottom, Pixel(0, 0).y);
  EXPECT_EQ(bars[0].top, Pixel(0, 3).y);
  EXPECT_EQ(bars[1].color, kGreen);
  EXPECT_EQ(bars[1].bottom, Pixel(0, 0).y);
  EXPECT_EQ(bars[1].top, Pixel(0, -1).y);
  // The first series is drawn last and stands on the 3 of the last one, so its 2 reaches from 3 to
  // 5. The -1 between them has its own sum and does not lower it.
  EXPECT_EQ(bars[2].color, kBlue);
  EXPECT_EQ(bars[2].bottom, Pixel(0, 3).y);
  EXPECT_EQ(bars[2].top, Pixel(0, 5).y);
}

TEST_F(CurvilinearDrawing, BarsGrowFromTheNearEndOfARangeThatExcludesZero) {
  struct SCase {
    float lo, hi, value, base;
  };
  // The base is the low end for a range above zero, the high end for a range below zero, and 0 for
  // a range that spans it.
  for (const SCase& c : {SCase{5, 9, 7, 5}, SCase{-9, -5, -7, -5}, SCase{-5, 5, 3, 0}}) {
    testing::CTestCurvilinear plot;
    plot.AddSeries(STYLE_BARS, {c.value}, kBlue, "Bar", "", true, false);
    FixAxis(plot.GetRectangularSettings().xAxis, 0, 1);
    FixAxis(plot.GetRectangularSettings().yAxis, c.lo, c.hi);
    plot.SetPlotSize(400, 300);
    plot.Refresh();
    platform::CRecordingDC dc;
    // Drawing the bars alone leaves exactly one record to look at.
    plot.DrawBars(dc);
    ASSERT_EQ(dc.GetRecords().size(), 1u) << c.lo;
    const SDrawRecord& bar = dc.GetRecords()[0];
    EXPECT_EQ(bar.points[0].y, plot.YToPixel(c.base)) << c.lo;
    EXPECT_EQ(bar.points[1].y, plot.YToPixel(c.value)) << c.lo;
    ASSERT_EQ(plot.GetHotSpots().size(), 1u);
    // Holds for negative values too, where the foot of the bar is above its tip on the screen.
    EXPECT_LT(plot.GetHotSpots()[0].rcArea.nTop, plot.GetHotSpots()[0].rcArea.nBottom);
  }
}

TEST_F(CurvilinearDrawing, BarsOnACategoryAxisAreHalfACategoryWideAndCentred) {
  m_plot.m_bCategoryAxis = true;
  m_plot.AddSeries(STYLE_BARS, {3, 4, 5}, kBlue, "Bars", "", true, false);
  // Only the y axis is fixed; the x range comes from the number of categories.
  FixAxis(m_plot.GetRectangularSettings().yAxis, 0, 10);
  m_plot.SetPlotSize(400, 300);
  m_plot.Refresh();
  const int w = m_plot.XToPixel(1) - m_plot.XToPixel(0);
  const std::vector<SDrawRecord> bars = Records(SDrawRecord::EKind::Polygon);
  ASSERT_EQ(bars.size(), 3u);
  for (int j = 0; j < 3; ++j) {
    const int c = (m_plot.XToPixel(static_cast<float>(j)) + m_plot.XToPixel(static_cast<float>(j + 1))) / 2;
    const SDrawRecord& bar = bars[static_cast<std::size_t>(j)];
    // Halves twice in whole numbers, as the drawing does, so that rounding cannot move the
    // expected edge by a pixel.
    EXPECT_EQ(bar.points[0].x, c - w / 2 / 2) << j;
    EXPECT_EQ(bar.points[2].x, c + w / 2 / 2) << j;
  }
}

TEST_F(CurvilinearDrawing, StackedAreasFillDownToTheAreaBelowThem) {
  m_plot.AddSeries(STYLE_AREA, {2, 2, 2}, kBlue, "Lower", "", true, false);
  m_plot.AddSeries(STYLE_AREA, {3, 3, 3}, kGreen, "Upper", "", true, false);
  Show(0, 2, 0, 10);
  const QImage image = Image();
  // The lower area fills 0 to 2 and the upper one 2 to 5, so 1 is blue, 4 is green and 6 is
  // outside both.
  EXPECT_EQ(At(image, 1.0f, 1.0f), kBlue);
  EXPECT_EQ(At(image, 1.0f, 4.0f), kGreen);  // the upper area stands on the lower one
  EXPECT_NE(At(image, 1.0f, 6.0f), kGreen);
  m_plot.GetCurvilinearSettings().m_bStackAreas = false;
  // Whether areas are stacked affects the layout as well, so the plot is refreshed before it is
  // drawn again.
  m_plot.Refresh();
  const QImage unstacked = Image();
  // Without stacking the later series fills 0 to 3, which hides the lower area and leaves 4
  // uncovered.
  EXPECT_EQ(At(unstacked, 1.0f, 1.0f), kGreen);  // drawn over the lower one from zero
  EXPECT_NE(At(unstacked, 1.0f, 4.0f), kGreen);
}

TEST_F(CurvilinearDrawing, APlusMinusAreaIsBlackAboveAndRedBelowAndOnlyDrawnAlone) {
  m_plot.AddSeries(STYLE_PLUS_MINUS_AREA, {1, -1}, kBlue, "Change", "", true, false);
  Show(0, 1, -1, 1);
  const std::vector<SDrawRecord> parts = Records(SDrawRecord::EKind::Polygon);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].state.brush.color, kBlack);
  EXPECT_EQ(parts[1].state.brush.color, kPureRed);
  const SDrawPoint crossing = Pixel(0.5f, 0.0f);
  // The first polygon runs from the zero line at x = 0 up to 1, then to the crossing and back, so
  // the crossing is point 2. The second begins with it.
  EXPECT_EQ(parts[0].points[2].x, crossing.x);
  EXPECT_EQ(parts[1].points[0].x, crossing.x);
  const QImage image = Image();
  EXPECT_EQ(At(image, 0.1f, 0.5f), kBlack);
  EXPECT_EQ(At(image, 0.9f, -0.5f), kPureRed);
  EXPECT_NE(At(image, 0.9f, 0.5f), kBlack);

  m_plot.AddLineSeries({0, 0}, kGreen, "Other", "");
  m_plot.Refresh();
  // With two series shown, the plus-minus area is left out, and the line draws no polygon.
  EXPECT_TRUE(Records(SDrawRecord::EKind::Polygon).empty());
}

TEST_F(CurvilinearDrawing, AHatchedBandWithAGapIsTwoPolygons) {
  // The three lists are x, the lower values and the upper limits. The missing value at index 2
  // ends the first polygon after two points, and the second takes the last three.
  m_plot.AddBandSeries({0, 1, 2, 3, 4, 5}, {1, 1, MissingValue, 2, 2, 2}, {3, 3, 3, 4, 4, 4}, kGreen, "Band", "");
  Show(0, 5, 0, 5);
  const std::vector<SDrawRecord> bands = Records(SDrawRecord::EKind::Polygon);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].state.brush.eKind, platform::EBrushKind::Hatch);
  EXPECT_EQ(bands[0].state.brush.eHatch, platform::EHatchStyle::DiagonalCross);
  EXPECT_EQ(bands[0].points.size(), 5u);  // two lower, two upper, closed
  // Three lower points, three upper points and the closing one.
  EXPECT_EQ(bands[1].points.size(), 7u);
  EXPECT_EQ(bands[1].points[0].x, Pixel(3, 0).x);
  // Point 3 is the first of the way back, which starts at the last x on the upper limit of 4.
  EXPECT_EQ(bands[1].points[3].y, Pixel(5, 4).y);
}

TEST_F(CurvilinearDrawing, TheExportLineWidthFactorLeavesTheScreenWidthAlone) {
  m_plot.AddLineSeries({1, 2, 3}, kBlue, "Line", "");
  Show(0, 2, 0, 4);
  MPlotExportSettings settings = m_plot.MakeExportImageSettings();
  settings.m_fLineWidthFactor = 2.5f;
  platform::CRecordingDC dc;
  m_plot.RenderWithSettings(dc, settings);
  int width = 0;
  for (const SDrawRecord& record : dc.GetRecords()) {
    // The colour picks out the series, as the axes are drawn with polylines of other colours or
    // none at all.
    if (record.eKind == SDrawRecord::EKind::Polyline && record.state.pen.color == kBlue) {
      width = record.state.pen.nWidth;
    }
  }
  EXPECT_EQ(width, 5);
  // The width of 2 becomes 2 * 2.5 = 5 in the output, and the setting is 2 again after the call.
  EXPECT_EQ(m_plot.GetCurvilinearSettings().m_channels[0].m_iLineWidth, 2);
}

// A title wider than the plot area stands over the legend's column too: the
// legend beside the plot starts at the plot area's top, below the title's
// row. A title that fits there keeps its full size and every character.
TEST_F(CurvilinearDrawing, AWideTitleTakesTheLegendsColumnBeforeItShrinksOrIsCut) {
  m_plot.AddScatterSeries({1, 2, 3}, {2, 3, 4}, kBlue, "Estimated Primary Speed", "m/s");
  m_plot.GetSettings().m_legend.m_nPlacement = MPlotSettings::LEGEND_OUTSIDE_RIGHT;
  m_plot.GetSettings().m_legend.m_bShown = true;
  Show(0, 5, 0, 5);
  const int size = m_plot.GetSettings().m_fontSizes.m_nGraphTitle;
  const platform::SPixelRect region = m_plot.GetRegionRect();
  ASSERT_LT(region.nRight, 380) << "the legend takes a column of its own";
  std::string title = "Verification Period";
  // Grows the title until it is more than 10 pixels wider than the plot region. The check below
  // makes sure that it still fits if the legend's column is used too.
  while (platform::MeasureText(PlotFont(size, true), title).cx <= region.Width() + 10) {
    title += " w";
  }
  const int titleWidth = platform::MeasureText(PlotFont(size, true), title).cx;
  ASSERT_LT(titleWidth, 400 - 8 - region.nLeft);
  m_plot.SetTitle(title);
  m_plot.Refresh();
  platform::CRecordingDC dc;
  m_plot.Draw(dc);
  const SDrawRecord* drawn = testing::FindText(dc, title);
  ASSERT_NE(drawn, nullptr) << "the title is drawn whole";
  // The font height is stored as a negative number, so it is negated before it is compared with
  // the size.
  EXPECT_EQ(-drawn->state.font.nHeight, size);
  // The text's x is taken as its middle, so half the width on either side has to stay within the
  // 400 pixels.
  EXPECT_GE(drawn->points[0].x - titleWidth / 2, 0);
  EXPECT_LE(drawn->points[0].x + titleWidth / 2, 400);
  EXPECT_LE(drawn->points[0].y + size, m_plot.GetLegendRect().nTop) << "the title stands above the legend";
}

TEST_F(CurvilinearDrawing, MarkersJustOutsideTheRangeAreDrawnAndFurtherOutNot) {
  // On a range of 0 to 10, 10.005 and -0.005 lie within a hundredth of the ends and are drawn,
  // while 10.05 is too far out.
  m_plot.AddScatterSeries({1, 2, 3, 4}, {5, 10.005f, 10.05f, -0.005f}, kBlue, "Points", "");
  Show(0, 5, 0, 10);
  std::vector<int> xs;
  for (const SDrawRecord& record : Records(SDrawRecord::EKind::Polygon)) {
    // Points 0 and 2 are opposite corners of the marker, so their mean is its centre.
    xs.push_back((record.points[0].x + record.points[2].x) / 2);
  }
  EXPECT_EQ(xs, (std::vector<int>{Pixel(1, 0).x, Pixel(2, 0).x, Pixel(4, 0).x}));
  EXPECT_EQ(m_plot.GetHotSpots().size(), 3u);
}

// Two overlapping scatter series of many points: repeats on one pixel
// between overlapping neighbours, points on the plot's edges, just inside
// and outside its ranges, missing values and values that are no number.
// The picture is that of each in-view marker drawn in turn, series after
// series, over the same plot without them, on a linear and a logarithmic
// axis; of the points on one pixel the tooltip names the first.
TEST_F(CurvilinearDrawing, ADenseScatterIsPaintedAsEachMarkerDrawnInTurn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> x[2];
  std::vector<float> y[2];
  for (int k = 0; k < 4000; ++k) {
    x[0].push_back(static_cast<float>((k * 37) % 101) / 20.0f);
    y[0].push_back(static_cast<float>((k * 53) % 211) / 21.0f);
    // Every second point of this part falls on the same pixel, with another marker in between.
    // Leaving out a repeat therefore matters where a neighbour has painted over it.
    x[0].push_back(2.5f);  // again and again, between its neighbours
    y[0].push_back(5.0f);
    x[1].push_back(static_cast<float>((k * 17) % 89) / 17.0f);
    y[1].push_back(static_cast<float>((k * 29) % 97) / 9.0f);
  }
  // A patch where nearly every pixel has points, met in a scrambled order.
  for (int k = 0; k < 6000; ++k) {
    x[0].push_back(1.0f + static_cast<float>((k * 7919) % 331) / 331.0f * 0.6f);
    y[0].push_back(2.0f + static_cast<float>((k * 104729) % 257) / 257.0f * 1.5f);
  }
  // Corners of the range, points just inside and just outside its margins, and unusable values.
  // With margins of 0.005 in x and 0.01 in y, -0.004 is in view and -0.01 is not; 10.009 is in
  // view and 10.02 is not.
  for (const auto& [px, py] : std::vector<std::pair<float, float>>{{0, 0},
                                                                  {5, 10},
                                                                  {0, 10},
                                                                  {5, 0},
                                                                  {-0.004f, 5},
                                                                  {5.004f, 5},
                                                                  {2, -0.009f},
                                                                  {2, 10.009f},
                                                                  {-0.01f, 5},
                                                                  {2, 10.02f},
                                                                  {nan, 5},
                                                                  {2, nan},
                                                                  {MissingValue, 5},
                                                                  {2, MissingValue}}) {
    for (std::vector<float>* pList : {&x[0], &x[1]}) {
      pList->push_back(px);
    }
    for (std::vector<float>* pList : {&y[0], &y[1]}) {
      pList->push_back(py);
    }
  }
  const ColorRef fills[2] = {kBlue, kGreen};
  // The first series with a black border, or of one colour (the markers'
  // union is written from a table of their centres).
  const auto addSeries = [&](testing::CTestCurvilinear& plot, bool bShown, bool bLogarithmic, bool bBorder) {
    for (std::size_t s = 0; s < 2; ++s) {
      // The plot without markers keeps its series, axes and layout, but its values of a million
      // are far above the range. Its picture is the background on which the reference markers are
      // drawn.
      const std::vector<float> ys = bShown ? y[s] : std::vector<float>(y[s].size(), 1.0e6f);
      plot.AddScatterSeries(x[s], ys, fills[s], "Series " + std::to_string(s), "");
      CChannelPropertiesMPlot& channel = plot.GetCurvilinearSettings().m_channels[s];
      // One filled and one unfilled marker type, as the two use different brushes and only the
      // filled one can have a border.
      channel.m_iMarkerType = s == 0 ? 0 : 6;
      channel.m_iMarkerSize = 3;
      channel.m_bBorder = s == 0 && bBorder;
      channel.m_crBorderColor = kBlack;
    }
    plot.GetSettings().m_legend.m_bShown = false;
    FixAxis(plot.GetRectangularSettings().xAxis, 0, 5);
    // A logarithmic axis cannot start at 0.
    FixAxis(plot.GetRectangularSettings().yAxis, bLogarithmic ? 0.5f : 0.0f, 10);
    plot.GetRectangularSettings().yAxis.logarithmic = bLogarithmic;
    plot.SetPlotSize(400, 300);
    plot.Refresh();
  };
  for (const auto& [bLogarithmic, bBorder] :
       std::vector<std::pair<bool, bool>>{{false, true}, {true, true}, {false, false}, {true, false}}) {
    testing::CTestCurvilinear plot;
    addSeries(plot, true, bLogarithmic, bBorder);
    testing::CTestCurvilinear empty;
    addSeries(empty, false, bLogarithmic, bBorder);
    platform::CImageDC expected(400, 300);
    empty.Draw(expected);
    std::size_t inView = 0;
    std::set<std::tuple<std::size_t, int, int>> pixels;
    // The point whose tooltip each pixel of the image shows: of the spots
    // (squares of 3 pixels around) of each series' first point on each
    // pixel, in order, the first over it.
    constexpr std::pair<std::size_t, std::size_t> kNone{99, 0};
    const auto claim = [kNone](std::vector<std::pair<std::size_t, std::size_t>>& owners, const platform::SPixelRect& r,
                               std::size_t series, std::size_t point) {
      for (int qy = std::max(r.nTop, 0); qy < std::min(r.nBottom, 300); ++qy) {
        for (int qx = std::max(r.nLeft, 0); qx < std::min(r.nRight, 400); ++qx) {
          auto& owner = owners[static_cast<std::size_t>(qy) * 400 + static_cast<std::size_t>(qx)];
          // The first claim on a pixel stays. Right and bottom edges do not belong to a rectangle,
          // and parts outside the image are cut off.
          owner = owner == kNone ? std::pair{series, point} : owner;
        }
      }
    };
    std::vector<std::pair<std::size_t, std::size_t>> tipOwners(400 * 300, kNone);
    for (std::size_t s = 0; s < 2; ++s) {
      const bool bFilled = s == 0;
      expected.SelectPen({platform::EPenStyle::Solid, 1, bFilled && bBorder ? kBlack : fills[s]});
      expected.SelectBrush(platform::SBrush::Solid(bFilled ? fills[s] : platform::kWhite));
      for (std::size_t j = 0; j < x[s].size(); ++j) {
        const float point[2] = {x[s][j], y[s][j]};
        // Values that are no number are ruled out before the conversion to pixels, apart from what
        // IsPointInView says of them; that is checked further down.
        if (!std::isnan(x[s][j]) && !std::isnan(y[s][j]) && plot.IsPointInView(point, true)) {
          const SDrawPoint p = plot.DataToPixelXY(x[s][j], y[s][j], true);
          // Each marker is drawn, repeats on one pixel included, because a later repeat can cover
          // a neighbour painted in the meantime.
          MPlot::DrawMarker(expected, p, s == 0 ? 0 : 6, 3);
          // Only the first point of a series on a pixel makes a claim. A later one there would
          // claim the same square and change nothing.
          if (pixels.insert({s, p.x, p.y}).second) {
            claim(tipOwners, {p.x - 3, p.y - 3, p.x + 3, p.y + 3}, s, j);
          }
          ++inView;
        }
      }
    }
    // Makes sure that the comparison below is not one of nearly empty pictures.
    EXPECT_GT(inView, 8000u);
    platform::CImageDC painted(400, 300);
    plot.Draw(painted);
    EXPECT_EQ(painted.PeekImage(), expected.PeekImage()) << "logarithmic " << bLogarithmic << " border " << bBorder;
    // A point that is no number is never in view, whichever coordinate.
    const float noX[2] = {nan, 5};
    const float noY[2] = {2, nan};
    EXPECT_FALSE(plot.IsPointInView(noX, true));
    EXPECT_FALSE(plot.IsPointInView(noY, true));
    // The plot's spots (at most one per series and pixel) answer the same
    // at every pixel.
    const std::vector<SToolTipHotSpot>& spots = plot.GetHotSpots();
    // A series may leave out the spots of repeated points, so there can be fewer spots than points
    // but no more than pixels used.
    EXPECT_LE(spots.size(), pixels.size());
    std::vector<std::pair<std::size_t, std::size_t>> plotOwners(400 * 300, kNone);
    for (const SToolTipHotSpot& spot : spots) {
      // Claiming in list order gives each pixel the first spot over it, the same rule as for the
      // reference. Equal owners therefore mean equal tooltips, even if the lists differ in length.
      claim(plotOwners, spot.rcArea, spot.nSeries, spot.nPoint);
    }
    EXPECT_TRUE(plotOwners == tipOwners) << "logarithmic " << bLogarithmic << " border " << bBorder;
    const SDrawPoint centre = plot.DataToPixelXY(2.5f, 5.0f, true);
    const auto under = std::find_if(spots.begin(), spots.end(), [&](const SToolTipHotSpot& spot) {
      return spot.rcArea.nLeft <= centre.x && centre.x < spot.rcArea.nRight && spot.rcArea.nTop <= centre.y &&
             centre.y < spot.rcArea.nBottom;
    });
    ASSERT_NE(under, spots.end());
    // The first point of the first series whose spot (3 pixels around it)
    // holds the mouse.
    std::size_t firstThere = 0;
    // Ends at index 1 at the latest, as that point is (2.5, 5) itself and its square holds the
    // centre.
    for (;; ++firstThere) {
      const SDrawPoint p = plot.DataToPixelXY(x[0][firstThere], y[0][firstThere], true);
      if (p.x - 3 <= centre.x && centre.x < p.x + 3 && p.y - 3 <= centre.y && centre.y < p.y + 3) {
        break;
      }
    }
    EXPECT_EQ(under->nSeries, 0u);
    EXPECT_EQ(under->nPoint, firstThere);
  }
}

TEST_F(CurvilinearDrawing, ColourCodedMarkersTakeTheColourOfTheirValueUnderTheOtherSeries) {
  m_plot.AddLineSeries({1, 1}, kBlack, "Line", "");
  m_plot.AddColorSchemeSeries({0, 1}, {2, 3}, nullptr, kBlue, "Coded", "", aeolyx_engine_lib::CTimeContext(), true);
  m_plot.AddColorValues({0.5f, 9.5f}, "Temperature");
  Show(0, 1, 0, 4);
  platform::CRecordingDC dc;
  m_plot.DrawSeries(dc);
  std::vector<ColorRef> fills;
  // The number of records means that no line has been met yet, so only the first polyline is
  // noted.
  std::size_t firstLine = dc.GetRecords().size();
  for (std::size_t k = 0; k < dc.GetRecords().size(); ++k) {
    const SDrawRecord& record = dc.GetRecords()[k];
    if (record.eKind == SDrawRecord::EKind::Polygon) {
      fills.push_back(record.state.brush.color);
    } else if (record.eKind == SDrawRecord::EKind::Polyline && firstLine == dc.GetRecords().size()) {
      firstLine = k;
      // Both markers must have been recorded before the first line.
      EXPECT_EQ(fills.size(), 2u);  // the coded markers lie under the line
    }
  }
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills[0], m_plot.GetLevelColor(m_plot.ValueToColorIndex(0.5f), m_plot.GetRangeSide()));
  EXPECT_EQ(fills[1], m_plot.GetLevelColor(m_plot.ValueToColorIndex(9.5f), m_plot.GetRangeSide()));
  // Guards against both values falling on one colour, which would let the two checks above pass
  // without telling the values apart.
  EXPECT_NE(fills[0], fills[1]);
}

}  // namespace
}  // namespace plotting
