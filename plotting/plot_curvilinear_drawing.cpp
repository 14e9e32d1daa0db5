/*
 * Paints the series of a curvilinear plot in layers, and the marks of a selection. DrawSeries runs
 * the passes from back to front: bars, areas, a plus-minus area, colour-coded markers, hatched
 * bands, lines, markers and the note. The bar pass empties m_hotSpots and later passes append to
 * it, so it has to come first. Line segments go through CPolylineRuns, which thins them by pixel
 * column, and CKeepPenAndBrush restores pen and brush after a pass. RenderWithSettings widens the
 * lines for an export and then puts the screen's settings back.
 */
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/marker_stamp.h"
#include "plotting/plot_curvilinear.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::MissingValue;
using platform::kBlack;
using platform::kWhite;
constexpr platform::ColorRef kRed = platform::MakeColorRef(255, 0, 0);
constexpr platform::ColorRef kGrey = platform::MakeColorRef(128, 128, 128);

// The rectangle reaches n pixels to each side of the point: Around({10, 20}, 2) is 8, 18, 12, 22.
platform::SPixelRect Around(const platform::SDrawPoint& p, int n) { return {p.x - n, p.y - n, p.x + n, p.y + n}; }

bool operator==(const platform::SDrawPoint& a, const platform::SDrawPoint& b) { return a.x == b.x && a.y == b.y; }

// Joined line segments as polylines: a segment that starts where the last
// one ended continues it. Within one pixel column a polyline covers the
// span from its lowest to its highest point, so each column keeps only its
// first, lowest, highest and last point: a series of half a million points
// becomes a few thousand, drawn in the same pixels. Wide pens stroke a long
// polyline in time that grows faster than its length, so for them a run is
// handed over in pieces of kPiecePoints points, each starting where the
// last ended.
class CPolylineRuns {
 public:
  // For a pen of width 1 the piece size is the largest size_t, which means one piece for the whole
  // run. The loop in Flush still ends then: k goes from 0 to the maximum less 1, and k + 1 is the
  // maximum, which is not below the run's size.
  CPolylineRuns(platform::CDrawContext& dc, int penWidth)
      : m_dc(dc), m_nPiecePoints(penWidth > 1 ? kPiecePoints : std::numeric_limits<std::size_t>::max()) {}
  // The destructor draws what is pending, so a copy would draw the same run a second time.
  CPolylineRuns(const CPolylineRuns&) = delete;
  CPolylineRuns& operator=(const CPolylineRuns&) = delete;
  // The last run is drawn only here, so the object must go out of scope while the pen of its
  // series is still selected.
  ~CPolylineRuns() { Flush(); }

  // A segment joins the run only if it starts on the very pixel where the last one ended.
  // Otherwise the old run is drawn and a new one begins at its start.
  void Segment(const platform::SDrawPoint& from, const platform::SDrawPoint& to) {
    if (!m_bOpen || !(m_last == from)) {
      Flush();
      Add(from);
    }
    Add(to);
  }
  void Flush() {
    CloseColumn();
    // Pieces overlap by one point so that the line has no breaks. A run of 40 points in pieces of
    // 16 is drawn as points 0 to 15, 15 to 30 and 30 to 39. A run of one point yields no polyline.
    for (std::size_t k = 0; k + 1 < m_run.size(); k += m_nPiecePoints - 1) {
      const auto first = m_run.begin() + static_cast<std::ptrdiff_t>(k);
      const std::size_t n = std::min(m_nPiecePoints, m_run.size() - k);
      m_dc.Polyline(std::vector<platform::SDrawPoint>(first, first + static_cast<std::ptrdiff_t>(n)));
    }
    m_run.clear();
    m_bOpen = false;
  }

  static constexpr std::size_t kPiecePoints = 16;

 private:
  // Points in the open pixel column only update its extremes and its last point; a point in
  // another column closes it and opens the next. For y values 10, 4, 20, 12 in one column, the
  // first is 10, the extremes are 4 and 20, and the last is 12.
  void Add(const platform::SDrawPoint& p) {
    if (m_bOpen && p.x == m_first.x) {
      if (p.y < m_nLow) {
        m_nLow = p.y;
        // Remembers which extreme was reached last, so that CloseColumn can emit the two in the
        // order the line visited them.
        m_bLowLater = true;
      } else if (p.y > m_nHigh) {
        m_nHigh = p.y;
        m_bLowLater = false;
      }
      m_last = p;
      return;
    }
    CloseColumn();
    m_first = m_last = p;
    m_nLow = m_nHigh = p.y;
    m_bLowLater = false;
    m_bOpen = true;
  }
  // Appends the first point, both extremes and the last point of the open column to the run. It
  // leaves m_bOpen set: the caller must either start a new column, as Add does, or end the run, as
  // Flush does, or the column would be appended again.
  void CloseColumn() {
    if (!m_bOpen) {
      return;
    }
    const int x = m_first.x;
    const int second = m_bLowLater ? m_nHigh : m_nLow;
    const int third = m_bLowLater ? m_nLow : m_nHigh;
    for (const platform::SDrawPoint& p : {m_first, {x, second}, {x, third}, m_last}) {
      // Skips a point equal to the one before it, so a column with a single point adds one point,
      // not four.
      if (m_run.empty() || !(m_run.back() == p)) {
        m_run.push_back(p);
      }
    }
  }

  platform::CDrawContext& m_dc;
  const std::size_t m_nPiecePoints;
  // The thinned points of the closed columns. The open column is not in here until CloseColumn
  // adds it.
  std::vector<platform::SDrawPoint> m_run;
  // A run is being collected; its last column is still open.
  bool m_bOpen = false;
  // Its x is the pixel column being collected.
  platform::SDrawPoint m_first;
  // The end of the latest segment, which the next one must start from to continue the run.
  platform::SDrawPoint m_last;
  // The smallest pixel y of the open column, which is the highest place on the screen, as pixel y
  // grows downwards; m_nHigh is the opposite end.
  int m_nLow = 0;
  int m_nHigh = 0;
  bool m_bLowLater = false;
};

// Restores the pen and brush selected before a pass.
class CKeepPenAndBrush {
 public:
  // The select calls return what was selected before, so placeholders are selected just to learn
  // the present pen and brush. These are then put back at once, and the pass starts with an
  // unchanged context.
  explicit CKeepPenAndBrush(platform::CDrawContext& dc)
      : m_dc(dc), m_pen(dc.SelectPen({})), m_brush(dc.SelectBrush(platform::SBrush::Null())) {
    dc.SelectPen(m_pen);
    dc.SelectBrush(m_brush);
  }
  CKeepPenAndBrush(const CKeepPenAndBrush&) = delete;
  CKeepPenAndBrush& operator=(const CKeepPenAndBrush&) = delete;
  ~CKeepPenAndBrush() {
    m_dc.SelectPen(m_pen);
    m_dc.SelectBrush(m_brush);
  }

 private:
  platform::CDrawContext& m_dc;
  platform::SPen m_pen;
  platform::SBrush m_brush;
};

}  // namespace

// Pattern 0 and numbers outside 1 to 5, negative ones included, give a solid line, while 5 gives
// no line at all.
platform::EPenStyle MPlotCurvilinear::PatternStyle(std::int32_t pattern) {
  switch (pattern) {
    case 1:
      return platform::EPenStyle::Dash;
    case 2:
      return platform::EPenStyle::Dot;
    case 3:
      return platform::EPenStyle::DashDot;
    case 4:
      return platform::EPenStyle::DashDotDot;
    case 5:
      return platform::EPenStyle::Null;
    default:
      return platform::EPenStyle::Solid;
  }
}

void MPlotCurvilinear::DrawSeries(platform::CDrawContext& dc) {
  DrawBars(dc);
  DrawAreas(dc);
  DrawPlusMinusArea(dc);
  // Colour-coded markers lie under everything that follows.
  const bool bColorSchemeFirst = HasColorSchemeMarkerSeries();
  if (bColorSchemeFirst) {
    DrawLinesOrMarkers(dc, false, false);
  }
  DrawBands(dc);
  // Lines go before markers, so that a marker covers the line running through its point.
  DrawLinesOrMarkers(dc, true, false);
  // If the colour-coded series were already painted beneath the bands and lines, they are skipped
  // here; painting them again would lift them to the top.
  DrawLinesOrMarkers(dc, false, bColorSchemeFirst);
  DrawPlotNote(dc);
  // The selection is shown over the window's picture when it is painted
  // (paintEvent), never in images of the plot.
}

void MPlotCurvilinear::DrawBars(platform::CDrawContext& dc) {
  if (GetSeriesCount() == 0) {
    return;
  }
  // The spots of the previous drawing are dropped here, once for the whole sequence of passes.
  m_hotSpots.clear();
  const CKeepPenAndBrush keep(dc);
  // A negative count would turn into a huge size_t, so it is raised to 0 before the conversion.
  const std::size_t points = static_cast<std::size_t>(std::max<std::int64_t>(GetMaxPointCount(), 0));
  // Running sums for stacked bars only.
  const std::size_t sums = m_bStackedBars ? points : 0;
  std::vector<float> positive(sums, 0.0f);
  // Positive and negative values have sums of their own, so both stacks grow away from zero: 3, -1
  // and 2 give the bars 0 to 3, 0 to -1 and 3 to 5.
  std::vector<float> negative(sums, 0.0f);
  const bool bCategory = m_bCategoryAxis || m_bMonthAxis;
  int w = 10;
  if (bCategory && m_series[0].nPointsInView > 1 && m_series[0].nPoints > 1) {
    // The width of one category in pixels, taken from the first two points of the first series.
    // With fewer points the default of 10 stays.
    w = XToPixel(GetXValue(0, 1)) - XToPixel(GetXValue(0, 0));
  }
  const int h = w / 2;
  const platform::SPixelRect& r = m_rcPlot;
  // Counts down, so the last series is at the bottom of the stack and, where bars overlap, the
  // first series lies on top. The test before the decrement keeps the unsigned index from wrapping
  // below 0.
  for (std::size_t i = m_series.size(); i-- > 0;) {
    const SCartesianSeries& series = m_series[i];
    if (GetLineStyle(i) != STYLE_BARS || !series.bShown || series.nPoints <= 0) {
      continue;
    }
    const CChannelPropertiesMPlot& channel = m_curvSettings.m_channels[i];
    dc.SelectPen({platform::EPenStyle::Solid, 0, channel.m_crBorderColor});
    dc.SelectBrush(platform::SBrush::Solid(GetSeriesColor(i)));
    const bool bLeft = series.bOnLeftAxis;
    const float lo = bLeft ? m_fYMin : m_fRightMin;
    const float hi = bLeft ? m_fYMax : m_fRightMax;
    // Bars grow from 0, or from the end of the range nearest to it.
    const float base = hi < 0.0f ? hi : std::max(lo, 0.0f);
    for (std::size_t j = static_cast<std::size_t>(std::max<std::int64_t>(series.nFirstInView, 0)); j < GetViewEnd(i);
         ++j) {
      // Bar j reaches from the x of point j to the x at j + 1, so it needs that second edge.
      if (!HasUpperBinEdge(i, j)) {
        continue;
      }
      const float x0 = GetXValue(i, j);
      const float x1 = GetXValue(i, j + 1);
      int left = XToPixel(x0);
      int right = XToPixel(x1);
      if (bCategory) {
        // The bar is centred in its category and takes about half of it: with w = 40, h is 20 and
        // the bar runs from c - 10 to c + 10.
        const int c = (left + right) / 2;
        left = c - h / 2;
        right = c + h / 2;
      } else {
        // A bar that begins left of the plot area is cut at its left edge.
        left = std::max(left, r.nLeft);
        right = std::max(right, r.nLeft);
      }
      const float v = GetYValue(i, j);
      int bottom = 0;
      int top = 0;
      if (m_bStackedBars) {
        // A missing value adds nothing to the stack.
        if (v == MissingValue || j >= points) {
          continue;
        }
        // The reference picks the stack by sign. Both pixel positions must be worked out before v
        // is added to the sum, as the old sum is the foot of this bar.
        float& sum = v < 0.0f ? negative[j] : positive[j];
        bottom = ValueToPixelY(sum, bLeft);
        top = ValueToPixelY(sum + v, bLeft);
        sum += v;
      } else {
        // Outside a stack, a bar is drawn only if both its upper corners, the value at either
        // edge, are in view.
        const float p0[2] = {x0, v};
        const float p1[2] = {x1, v};
        if (v == MissingValue || !IsPointInView(p0, bLeft) || !IsPointInView(p1, bLeft)) {
          continue;
        }
        bottom = ValueToPixelY(base, bLeft);
        top = ValueToPixelY(v, bLeft);
      }
      // The corners start at the foot on the left and go up first; the tests read foot and top
      // from points 0 and 1.
      dc.Polygon({{left, bottom}, {left, top}, {right, top}, {right, bottom}});
      // Pixel y grows downwards, so for a negative value the foot is the upper edge. The two are
      // swapped to keep the rectangle's top above its bottom.
      AddHotSpot(i, j, v >= 0.0f ? platform::SPixelRect{left, top, right, bottom}
                                 : platform::SPixelRect{left, bottom, right, top},
                 v);
    }
  }
}

void MPlotCurvilinear::DrawAreas(platform::CDrawContext& dc) {
  const CKeepPenAndBrush keep(dc);
  for (std::size_t i : m_shownOrder) {
    const SCartesianSeries& series = m_series[i];
    const std::size_t first = static_cast<std::size_t>(std::max<std::int64_t>(series.nFirstInView, 0));
    const std::size_t end = GetViewEnd(i);
    if (GetLineStyle(i) != STYLE_AREA || series.nPoints < 2 || first >= end) {
      continue;
    }
    const platform::ColorRef color = GetSeriesColor(i);
    dc.SelectBrush(platform::SBrush::Solid(color));
    dc.SelectPen({platform::EPenStyle::Solid, 1, color});
    const bool bLeft = series.bOnLeftAxis;
    const float lo = bLeft ? m_fYMin : m_fRightMin;
    const float hi = bLeft ? m_fYMax : m_fRightMax;
    // Without stacking the area is filled down, or up, to zero, or to the end of the range nearest
    // to zero if the range leaves it out.
    const float base = lo > 0.0f ? lo : std::min(0.0f, hi);
    // A thousandth of the range is allowed beyond each end: 0 to 10 accepts -0.01 to 10.01. A
    // logarithmic axis gets no margin, since there the same share could fall below zero: for 0.001
    // to 1000 the lower limit would be about -1.
    const float t = m_rectSettings.yAxis.logarithmic ? 0.0f : 0.001f;
    const float yLow = lo - t * (hi - lo);
    const float yHigh = hi + t * (hi - lo);
    const float xTolerance = 0.001f * (m_fXMax - m_fXMin);
    const auto inX = [&](float x) { return x >= m_fXMin - xTolerance && x <= m_fXMax + xTolerance; };
    const auto inY = [&](float y) { return y >= yLow && y <= yHigh; };
    // The place of this area among those of its own axis, whichever field supplies it. Place 1
    // stands on areas[0], place 0 on the base line, and the check against the list's size keeps
    // the index below valid.
    const std::int32_t ordinal = bLeft ? series.nRightPlace : series.nRightAreaOrdinal;
    const std::vector<std::size_t>& areas = bLeft ? m_leftAreaSeries : m_rightAreaSeries;
    const bool bOnArea = m_curvSettings.m_bStackAreas && ordinal > 0 &&
                         static_cast<std::size_t>(ordinal) <= areas.size();
    float x0 = GetXValue(i, first);
    float y0 = GetYValue(i, first);
    float b0 = base;
    for (std::size_t j = first; j < end; ++j) {
      const float x1 = GetXValue(i, j);
      const float y1 = GetYValue(i, j);
      // The area beneath is read at the same index j, so stacked areas are matched by point
      // number, not by x. The y values read here already include the areas below: 3 standing on 2
      // is drawn from 2 up to 5.
      const float b1 = bOnArea ? GetYValue(areas[static_cast<std::size_t>(ordinal) - 1], j) : base;
      const float top0[2] = {x0, y0};
      const float top1[2] = {x1, y1};
      const float base0[2] = {x0, b0};
      const float base1[2] = {x1, b1};
      // The ends are preset with the unclipped points, so they hold usable values even where
      // clipping writes nothing.
      float t0[2] = {x0, y0};
      float t1[2] = {x1, y1};
      float c0[2] = {x0, b0};
      float c1[2] = {x1, b1};
      ClipSegmentToView(top0, top1, t0, t1, bLeft);
      ClipSegmentToView(base0, base1, c0, c1, bLeft);
      if ((inY(b1) || inY(b0)) && inX(x0) && inX(x1)) {
        // Six corners instead of four keep the full width when an edge is clipped partway. With a
        // top at 10, the edge from (0, 5) to (1, 15) is cut at (0.5, 10), and the extra corner (1,
        // 10) carries the flat top on to x = 1.
        dc.Polygon({DataToPixelXY(x0, t0[1], bLeft), DataToPixel(t0, bLeft), DataToPixel(t1, bLeft),
                    DataToPixelXY(x1, t1[1], bLeft), DataToPixelXY(x1, c1[1], bLeft),
                    DataToPixelXY(x0, c0[1], bLeft)});
      }
      x0 = x1;
      y0 = y1;
      b0 = b1;
    }
  }
}

void MPlotCurvilinear::DrawPlusMinusArea(platform::CDrawContext& dc) {
  // This style is drawn only when its series is the single one shown.
  if (m_shownOrder.size() != 1) {
    return;
  }
  const std::size_t i = m_shownOrder.front();
  const SCartesianSeries& series = m_series[i];
  const std::size_t first = static_cast<std::size_t>(std::max<std::int64_t>(series.nFirstInView, 0));
  const std::size_t end = GetViewEnd(i);
  if (GetLineStyle(i) != STYLE_PLUS_MINUS_AREA || first >= end) {
    return;
  }
  const CKeepPenAndBrush keep(dc);
  dc.SelectPen({platform::EPenStyle::Solid, 1, kBlack});
  dc.SelectBrush(platform::SBrush::Solid(kBlack));
  const bool bLeft = series.bOnLeftAxis;
  // The clip is set after the last early return, so the RemoveClip at the end is reached in every
  // case.
  dc.IntersectClipRect(m_rcPlot);
  struct SPoint {
    float x, y;
  };
  std::vector<SPoint> run;  // the anchor on the zero line first
  bool bPositive = true;
  // Draws the collected run as one polygon, red if any of its points is below zero and black
  // otherwise. A run holds values of one sign, with zeros allowed, so the colour fits all of it.
  const auto fill = [&] {
    std::vector<platform::SDrawPoint> pixels;
    bool bNegative = false;
    for (const SPoint& p : run) {
      pixels.push_back(DataToPixelXY(p.x, p.y, bLeft));
      bNegative = bNegative || p.y < 0.0f;
    }
    dc.SelectBrush(platform::SBrush::Solid(bNegative ? kRed : kBlack));
    dc.Polygon(pixels);
    dc.SelectBrush(platform::SBrush::Solid(kBlack));
  };
  for (std::size_t j = first; j < end; ++j) {
    const float x = GetXValue(i, j);
    const float y = GetYValue(i, j);
    const bool bValid = y != MissingValue;
    // Between runs, missing values are passed over. The first valid point opens a run from the
    // zero line straight up or down to its value.
    if (run.empty()) {
      if (bValid) {
        bPositive = y >= 0.0f;
        run = {{x, 0.0f}, {x, y}};
      }
      continue;
    }
    // A value of zero fits a run of either sign and does not end it.
    if (bValid && (y == 0.0f || (y >= 0.0f) == bPositive)) {
      run.push_back({x, y});
      continue;
    }
    // The other sign or a gap closes the run on the zero line.
    const SPoint last = run.back();
    SPoint closing = last;
    if (last.y != 0.0f) {
      // Interpolates where the line to the next point crosses zero: from (0, 1) to (1, -1) that is
      // 0 + 1 * (0 - 1) / (-1 - 1) = 0.5. Before a gap there is no next point, so the run drops
      // straight to zero at its last x. The divisor cannot be 0, as last.y is not zero and y has
      // the other sign or is zero only within a run.
      closing = bValid ? SPoint{last.x + (x - last.x) * (0.0f - last.y) / (y - last.y), 0.0f} : SPoint{last.x, 0.0f};
    }
    const SPoint anchor = run.front();
    run.push_back(closing);
    run.push_back(anchor);
    fill();
    run.clear();
    if (bValid) {
      bPositive = y >= 0.0f;
      // The next run starts at the crossing itself, so the two colours meet there without a gap.
      run = {closing, {x, y}};
    }
  }
  // The series ended inside a run, which still has to be brought down to zero and closed.
  if (!run.empty()) {
    const SPoint last = run.back();
    if (last.y != 0.0f) {
      run.push_back({last.x, 0.0f});
    }
    run.push_back(run.front());
    fill();
  }
  dc.RemoveClip();
}

void MPlotCurvilinear::DrawBands(platform::CDrawContext& dc) {
  const CKeepPenAndBrush keep(dc);
  for (std::size_t i : m_shownOrder) {
    const SCartesianSeries& series = m_series[i];
    const auto upper = m_bandUpperValues.find(i);
    const std::size_t first = static_cast<std::size_t>(std::max<std::int64_t>(series.nFirstInView, 0));
    const std::size_t end = GetViewEnd(i);
    if (GetLineStyle(i) != STYLE_HATCHED_BAND || upper == m_bandUpperValues.end() || series.nPoints <= 1 ||
        first >= end) {
      continue;
    }
    const platform::ColorRef color = GetSeriesColor(i);
    dc.SelectPen({PatternStyle(m_curvSettings.m_channels[i].m_iLinePattern), 1, color});
    dc.SelectBrush(platform::SBrush::Hatch(platform::EHatchStyle::DiagonalCross, color));
    // With a transparent background, what was painted earlier shows between the hatch lines.
    const platform::EBackgroundMode previousMode = dc.SetBkMode(platform::EBackgroundMode::Transparent);
    dc.IntersectClipRect(m_rcPlot);
    const bool bLeft = series.bOnLeftAxis;
    const std::vector<float>& limits = upper->second;
    std::size_t k = first;
    // Each turn handles one stretch of valid lower values, k up to but not including m, and then
    // steps over the missing value at m. If k itself is missing, the polygon stays empty and
    // nothing is drawn.
    while (k < end) {
      std::vector<platform::SDrawPoint> polygon;
      std::size_t m = k;
      for (; m < end && GetYValue(i, m) != MissingValue; ++m) {
        polygon.push_back(DataToPixelXY(GetXValue(i, m), GetYValue(i, m), bLeft));
      }
      if (!polygon.empty()) {
        const platform::SDrawPoint start = polygon.front();
        // Goes back from the last point to the first along the upper limits, so that the outline
        // closes without crossing itself. Points beyond the end of the list of limits are left
        // out. A stretch of two points gives two lower, two upper and one closing point.
        for (std::size_t q = m; q-- > k;) {
          if (q < limits.size()) {
            polygon.push_back(DataToPixelXY(GetXValue(i, q), limits[q], bLeft));
          }
        }
        polygon.push_back(start);
        dc.Polygon(polygon);
      }
      k = m + 1;
    }
    dc.RemoveClip();
    dc.SetBkMode(previousMode);
  }
}

// One pass over the shown series, either for lines or for markers. A series with neither still
// goes through the lines pass, which enters its tooltip spots.
void MPlotCurvilinear::DrawLinesOrMarkers(platform::CDrawContext& dc, bool linesPass, bool skipColorSchemeSeries) {
  const CKeepPenAndBrush keep(dc);
  for (std::size_t i : m_shownOrder) {
    const SCartesianSeries& series = m_series[i];
    const std::int32_t style = GetLineStyle(i);
    const std::size_t first = static_cast<std::size_t>(std::max<std::int64_t>(series.nFirstInView, 0));
    const std::size_t end = GetViewEnd(i);
    // A series without its display record (settings copied from a plot of
    // fewer series) is not drawn.
    if (style < 0 || style == STYLE_BARS || style == STYLE_AREA || (IsConnectedStyle(i) && series.nPoints < 2) ||
        first >= end || (skipColorSchemeSeries && style == STYLE_COLOR_SCHEME_MARKERS)) {
      continue;
    }
    const CChannelPropertiesMPlot& channel = m_curvSettings.m_channels[i];
    const platform::ColorRef color = GetSeriesColor(i);
    const bool bLeft = series.bOnLeftAxis;
    const bool bMarkers = HasMarkers(i);
    if (linesPass) {
      const bool bPolyline = IsPolylineStyle(i);
      if (!bPolyline && bMarkers) {
        continue;
      }
      dc.SelectPen({PatternStyle(channel.m_iLinePattern), channel.m_iLineWidth, color});
      // The pen has to be selected first, as the runs are drawn with it as they fill and, at the
      // latest, when this object is destroyed at the end of the block.
      CPolylineRuns runs(dc, channel.m_iLineWidth);
      m_hotSpots.reserve(m_hotSpots.size() + (bMarkers ? 0 : end - first));
      // The first point is paired with itself, which opens a run without drawing beyond it.
      float previous[2] = {GetXValue(i, first), GetYValue(i, first)};
      platform::SDrawPoint previousPixel = DataToPixel(previous, bLeft);
      for (std::size_t j = first; j < end; ++j) {
        const float point[2] = {GetXValue(i, j), GetYValue(i, j)};
        // Each point becomes a pixel once; only a clipped end needs its own.
        const platform::SDrawPoint pixel = DataToPixel(point, bLeft);
        float from[2] = {};
        float to[2] = {};
        if (bPolyline && ClipSegmentToView(previous, point, from, to, bLeft) && previous[1] != MissingValue &&
            point[1] != MissingValue) {
          // Clipping that leaves an end alone returns the same floats, so an exact comparison
          // tells whether the pixel already worked out can be used again.
          const bool bFromKept = from[0] == previous[0] && from[1] == previous[1];
          const bool bToKept = to[0] == point[0] && to[1] == point[1];
          const platform::SDrawPoint a = bFromKept ? previousPixel : DataToPixel(from, bLeft);
          const platform::SDrawPoint b = bToKept ? pixel : DataToPixel(to, bLeft);
          if (style == STYLE_STEPS) {
            // A step rises at the earlier x to the new value and then runs across to the new
            // point. From (0, 1) to (1, 3) it goes up at x = 0 and along at 3.
            runs.Segment(a, {a.x, b.y});
            runs.Segment({a.x, b.y}, b);
          } else {
            runs.Segment(a, b);
          }
        }
        // A series with markers gets its spots in the marker pass; entering them here as well
        // would list its points twice.
        if (!bMarkers) {
          AddHotSpot(i, j, Around(pixel, 2), point[1]);
        }
        previous[0] = point[0];
        previous[1] = point[1];
        previousPixel = pixel;
      }
      continue;
    }
    if (!bMarkers) {
      continue;
    }
    const int type = channel.m_iMarkerType;
    const int size = channel.m_iMarkerSize;
    // Even the smallest marker can be hit within 2 pixels of its point.
    const int spot = std::max(size, 2);
    const bool bFilled = type < 4;
    const bool bColorCoded = IsColorSchemeMarkerSeries(i);
    const std::vector<float>* pColorValues = bColorCoded ? &m_colorValueLists[i] : nullptr;
    const int side = GetRangeSide();
    const platform::SPen pen{platform::EPenStyle::Solid, 1, channel.m_bBorder && bFilled ? channel.m_crBorderColor : color};
    // Unfilled markers are painted with a white inside, which covers what lies beneath.
    // Colour-coded ones use an empty brush instead, chosen for each point below.
    const platform::SBrush brush = bFilled ? platform::SBrush::Solid(color) : platform::SBrush::Solid(kWhite);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    // One colour for every marker: drawn once and copied to each point.
    if (pColorValues == nullptr) {
      CMarkerStamp stamp(dc, pen, brush, type, size);
      if (stamp.IsUsable()) {
        DrawStampedMarkers(stamp, i, first, end, spot);
        // If no stamp can be used, the loop below draws the markers one by one.
        continue;
      }
    }
    m_hotSpots.reserve(m_hotSpots.size() + (end - first));
    for (std::size_t j = first; j < end; ++j) {
      const float point[2] = {GetXValue(i, j), GetYValue(i, j)};
      if (!IsPointInView(point, bLeft)) {
        continue;
      }
      const platform::SDrawPoint p = DataToPixel(point, bLeft);
      if (pColorValues != nullptr) {
        // The list of colour values may be shorter than the series; points past its end count as
        // missing.
        const float cv = j < pColorValues->size() ? (*pColorValues)[j] : MissingValue;
        const platform::ColorRef scale = GetLevelColor(ValueToColorIndex(cv), side);
        dc.SelectBrush(bFilled ? platform::SBrush::Solid(scale) : platform::SBrush::Null());
        dc.SelectPen({PatternStyle(channel.m_iLinePattern), 1, channel.m_bBorder && bFilled ? channel.m_crBorderColor
                                                                                            : scale});
        DrawMarker(dc, p, type, size);
        // The spot carries the colour value here, not the y value.
        AddHotSpot(i, j, Around(p, spot), cv);
      } else {
        DrawMarker(dc, p, type, size);
        AddHotSpot(i, j, Around(p, spot), point[1]);
      }
    }
  }
}

void MPlotCurvilinear::DrawLegendIfShown(platform::CDrawContext& dc) {
  if (IsLegendShown()) {
    DrawLegend(dc);
  }
  // Called whether or not the legend of the series is shown.
  DrawColorSchemeLegend(dc);
}

void MPlotCurvilinear::RenderWithSettings(platform::CDrawContext& dc, const MPlotExportSettings& settings) {
  // A pending layout is done before the widths are changed, so that it works with those of the
  // screen.
  LayOutIfPending();
  // The factor widens the lines of the output only, never the screen's.
  const MPlotCurvilinearSettings kept = m_curvSettings;
  for (CChannelPropertiesMPlot& channel : m_curvSettings.m_channels) {
    // The product is cut to a whole number: width 2 with a factor of 2.5 gives 5, and width 1 with
    // 1.5 stays 1.
    channel.m_iLineWidth = static_cast<std::int32_t>(static_cast<float>(channel.m_iLineWidth) *
                                                     settings.m_fLineWidthFactor);
  }
  MPlotRectangular::RenderWithSettings(dc, settings);
  m_curvSettings.m_bStackAreas = kept.m_bStackAreas;
  m_curvSettings.m_channels = kept.m_channels;
  m_curvSettings.m_strColorLegendTitle = kept.m_strColorLegendTitle;
}

// ---- Selection on the screen ----

void MPlotCurvilinear::DrawSelectionOutline(platform::CDrawContext& dc) const {
  // The first and last points are read below, which an empty path does not have.
  if (m_selectionPath.empty()) {
    return;
  }
  const CKeepPenAndBrush keep(dc);
  const platform::SDrawPoint a = m_selectionPath.front();
  const platform::SDrawPoint b = m_selectionPath.back();
  dc.SelectBrush(platform::SBrush::Null());
  switch (m_nSelectionShape) {
    case 1: {
      dc.SelectPen({platform::EPenStyle::Solid, 1, kGrey});
      // The drag may go in any direction, so the corners are sorted first.
      const int left = std::min(a.x, b.x);
      const int right = std::max(a.x, b.x);
      const int top = std::min(a.y, b.y);
      const int bottom = std::max(a.y, b.y);
      dc.Polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
      break;
    }
    case 2:
      dc.SelectPen({platform::EPenStyle::Solid, 1, kGrey});
      // A right triangle with its right angle at the x of the end and the y of the start.
      dc.Polyline({a, b, {b.x, a.y}, a});
      break;
    case 0:
      dc.SelectPen({platform::EPenStyle::Solid, 1, kBlack});
      dc.Polyline(m_selectionPath);
      break;
    default:
      break;
  }
}

// Returns a copy of the off-screen picture with the selected points inverted, or a null image if
// there is nothing to show. The off-screen picture itself stays as it was, so images of the plot
// do not carry the selection.
QImage MPlotCurvilinear::ComposeSelectedPoints() const {
  const QImage* pOffScreen = GetOffScreenImage();
  if (m_shownOrder.empty() || pOffScreen == nullptr || pOffScreen->isNull() || m_selectedPoints.empty() ||
      m_shownOrder.front() >= m_curvSettings.m_channels.size()) {
    return {};
  }
  QImage copy = pOffScreen->copy();
  const int r = m_curvSettings.m_channels[m_shownOrder.front()].m_iMarkerSize;
  {
    platform::CDrawContext dc(copy);
    // Entry i of the selection belongs to the i-th shown series, not to series number i, hence the
    // lookup in m_shownOrder.
    for (std::size_t i = 0; i < m_selectedPoints.size() && i < m_shownOrder.size(); ++i) {
      const std::size_t s = m_shownOrder[i];
      for (std::size_t j : m_selectedPoints[i]) {
        const float point[2] = {GetXValue(s, j), GetYValue(s, j)};
        const platform::SDrawPoint p = DataToPixel(point, m_series[s].bOnLeftAxis);
        // The square is centred on the point: with r = 3 it runs from p.x - 3 to p.x + 4, a width
        // of 7.
        dc.InvertRect({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1});
      }
    }
  }
  return copy;
}

void MPlotCurvilinear::ShowSelectedPoints() {
  if (HasWindow() && !ComposeSelectedPoints().isNull()) {
    // Only asks for a repaint; paintEvent composes the picture again.
    update();
  }
}

void MPlotCurvilinear::paintEvent(QPaintEvent* pEvent) {
  MPlotCartesian::paintEvent(pEvent);
  const QImage selection = ComposeSelectedPoints();
  const bool bOutline = m_bSelecting && !m_selectionPath.empty();
  if (selection.isNull() && !bOutline) {
    return;
  }
  const QRect area(m_rcPlot.nLeft, m_rcPlot.nTop, m_rcPlot.Width(), m_rcPlot.Height());
  QPainter painter(this);
  if (!selection.isNull()) {
    // Source and target are the same rectangle, so only the plot area is replaced, pixel for
    // pixel.
    painter.drawImage(area, selection, area);
  }
  if (bOutline) {
    painter.setClipRect(area);
    // Declared after the painter it draws with, so it is destroyed before it.
    platform::CDrawContext dc(painter);
    DrawSelectionOutline(dc);
  }
}

}  // namespace plotting
