/*
 * Draws what surrounds the data of a rectangular plot: background, frame, tick marks, grid,
 * labels, titles, custom lines, the copy hint and point markers. The layout has to be finished
 * first, because the methods only read it: m_rcPlot gives the plot area, the tick arrays give the
 * values, and XToPixel and YToPixel turn those into pixels. What passes from one method to the
 * next is the state left selected in the drawing context. DrawAxesAndGrid fills the plot area, so
 * it has to come before whatever is to stay visible inside it.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "plotting/plot_rectangular.h"

namespace plotting {
namespace {

using platform::kBlack;
const platform::SPen kStockBlackPen{platform::EPenStyle::Solid, 0, kBlack};

void Line(platform::CDrawContext& dc, int x0, int y0, int x1, int y1) {
  dc.MoveTo(x0, y0);
  dc.LineTo(x1, y1);
}

}  // namespace

void MPlotRectangular::DrawPlotAreaBackground(platform::CDrawContext& dc, bool frameOnly) {
  dc.SelectPen(kStockBlackPen);
  const platform::SPixelRect& r = m_rcPlot;
  // Only the outline is drawn here, one pixel outside m_rcPlot on each side, so whatever already
  // lies in the plot area stays visible.
  if (frameOnly || (m_bRenderingForOutput && m_rectSettings.transparentPlotArea)) {
    dc.Polyline({{r.nLeft - 1, r.nBottom + 1},
                 {r.nLeft - 1, r.nTop - 1},
                 {r.nRight + 1, r.nTop - 1},
                 {r.nRight + 1, r.nBottom + 1},
                 {r.nLeft - 1, r.nBottom + 1}});
    return;
  }
  const platform::SBrush previous = dc.SelectBrush(platform::SBrush::Solid(m_settings.m_crBackground));
  // Right and bottom get + 2 where the outline above has + 1, because a GDI style rectangle leaves
  // out its right and bottom edges. With nRight = 290 the frame falls on column 291 in both
  // branches.
  dc.Rectangle({r.nLeft - 1, r.nTop - 1, r.nRight + 2, r.nBottom + 2});
  dc.SelectBrush(previous);
}

void MPlotRectangular::DrawAxesAndGrid(platform::CDrawContext& dc, bool frameOnly) {
  DrawPlotAreaBackground(dc, frameOnly);
  const platform::SPixelRect& r = m_rcPlot;
  const platform::SPen previous = dc.SelectPen(kStockBlackPen);
  // Each pen's lines go to the context in one run: upright and level lines
  // of a solid pen are filled there instead of stroked one call each, which
  // was most of what drawing the axes cost.
  std::vector<platform::SDrawLine> lines;
  const auto line = [&lines](int x0, int y0, int x1, int y1) { lines.push_back({{x0, y0}, {x1, y1}}); };
  if (AreXTicksShown()) {
    const int y0 = r.nBottom + m_nTickOffset;
    for (const CLabeledPoint& p : m_aXMajorTicks.GetPoints()) {
      line(XToPixel(p.m_fPosition), y0, XToPixel(p.m_fPosition), y0 + m_nMajorTickLength);
    }
    for (const CLabeledPoint& p : m_aXMinorTicks.GetPoints()) {
      line(XToPixel(p.m_fPosition), y0, XToPixel(p.m_fPosition), y0 + m_nMinorTickLength);
    }
  }
  if (AreYTicksShown()) {
    const int x1 = r.nLeft - m_nTickOffset;
    for (const CLabeledPoint& p : m_aYMajorTicks.GetPoints()) {
      line(x1 - m_nMajorTickLength + 1, YToPixel(p.m_fPosition), x1, YToPixel(p.m_fPosition));
    }
    for (const CLabeledPoint& p : m_aYMinorTicks.GetPoints()) {
      line(x1 - m_nMinorTickLength + 1, YToPixel(p.m_fPosition), x1, YToPixel(p.m_fPosition));
    }
  }
  // The collected lines carry no colour of their own, so they must be sent before another pen is
  // selected.
  dc.Lines(lines);
  // Grid lines inside the plot area only, never over its frame.
  const auto gridLines = [&](const CLabeledPointArray& xTicks, bool bX, const CLabeledPointArray& yTicks, bool bY) {
    // The buffer still holds the tick marks or the previous grid pass; without clearing, those
    // would be drawn again in the grid's colour.
    lines.clear();
    if (bX) {
      for (const CLabeledPoint& p : xTicks.GetPoints()) {
        const int c = XToPixel(p.m_fPosition);
        if (c > r.nLeft && c < r.nRight) {
          line(c, r.nBottom, c, r.nTop);
        }
      }
    }
    if (bY) {
      for (const CLabeledPoint& p : yTicks.GetPoints()) {
        const int row = YToPixel(p.m_fPosition);
        if (row > r.nTop && row < r.nBottom) {
          line(r.nLeft, row, r.nRight, row);
        }
      }
    }
    dc.Lines(lines);
  };
  // Minor lines go first so that major lines cover them where the two cross.
  dc.SelectPen({platform::EPenStyle::Solid, 0, m_crMinorGrid});
  gridLines(m_aXMinorTicks, HasXMinorGridlines(), m_aYMinorTicks, HasYMinorGridlines());
  dc.SelectPen({platform::EPenStyle::Solid, 0, m_crMajorGrid});
  gridLines(m_aXMajorTicks, HasXMajorGridlines(), m_aYMajorTicks, HasYMajorGridlines());
  if (m_rectSettings.showOneToOneLine) {
    const auto first = [](const CLabeledPointArray& a) { return a.IsEmpty() ? 0.0f : a.GetPoints().front().m_fPosition; };
    const auto last = [](const CLabeledPointArray& a) { return a.IsEmpty() ? 1.0f : a.GetPoints().back().m_fPosition; };
    // The diagonal covers the values for which both axes have major ticks: x ticks from 0 to 10
    // and y ticks from 2 to 8 give a line from (2, 2) to (8, 8). The major grid pen is still
    // selected and colours it.
    const float lo = std::max(first(m_aXMajorTicks), first(m_aYMajorTicks));
    const float hi = std::min(last(m_aXMajorTicks), last(m_aYMajorTicks));
    Line(dc, XToPixel(lo), YToPixel(lo), XToPixel(hi), YToPixel(hi));
  }
  dc.SelectPen(previous);
  DrawCustomAxisLabels(dc);
}

// Text goes out in the font the caller has selected, which is why DrawTickLabels changes fonts
// between rows. Index i in positions belongs to index i in labels.
void MPlotRectangular::DrawXLabelRow(platform::CDrawContext& dc, int y, const CLabeledPointArray& row) {
  const int w = m_rcPlot.nRight - m_rcPlot.nLeft;
  const bool bShort = row.UseShortLabels(dc, w);
  std::vector<float> positions;
  std::vector<std::string> labels;
  row.CollectLabels(row.SelectHorizontalLabels(dc, w, m_bThinXLabels), bShort, positions, labels);
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    dc.TextOut(XToPixel(positions[i]), y, labels[i]);
  }
}

void MPlotRectangular::DrawYLabels(platform::CDrawContext& dc, int x, const CLabeledPointArray& column) {
  std::vector<float> positions;
  std::vector<std::string> labels;
  column.CollectLabels(column.SelectVerticalLabels(dc, m_rcPlot.nBottom - m_rcPlot.nTop), false, positions, labels);
  // Labels are anchored by their top edge, so they are raised by roughly half a line to centre
  // them on the tick: font size 10 gives 10 / 2 + 2 = 7 pixels. DrawTickLabels sets the right
  // alignment beforehand.
  const int dy = m_settings.m_fontSizes.m_nAxisNumbers / 2 + 2;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    dc.TextOut(x, YToPixel(positions[i]) - dy, labels[i]);
  }
}

void MPlotRectangular::DrawTickLabels(platform::CDrawContext& dc) {
  const MPlotSettings::CFontSizeSetting& sizes = m_settings.m_fontSizes;
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  const platform::SFont previous = dc.SelectFont(PlotFont(sizes.m_nAxisTitles, true));
  const platform::SPixelRect& r = m_rcPlot;
  if (AreXTicksShown()) {
    // Drawn before the font change below, so this row gets the bold title font, one number font
    // size lower than the first row. GetXAxisTextLeft measures both rows in these same fonts and
    // has to change along with them.
    DrawXLabelRow(dc, r.nBottom + sizes.m_nAxisNumbers + m_nMinorTickLength, m_aXLabelRow2);
    dc.SelectFont(PlotFont(sizes.m_nAxisNumbers, false));
    DrawXLabelRow(dc, r.nBottom + m_nMinorTickLength, m_aXLabelRow1);
    DrawXLabelRow(dc, r.nBottom + m_nMajorTickLength, m_aXMajorTicks);
  }
  // Selected again outside the branch, because with hidden x ticks the bold title font would still
  // be in place for the y labels.
  dc.SelectFont(PlotFont(sizes.m_nAxisNumbers, false));
  if (AreYTicksShown()) {
    dc.SetTextAlign(platform::TA_RIGHT | platform::TA_TOP);
    DrawYLabels(dc, r.nLeft - m_nTickOffset - m_nMajorTickLength - 1, m_aYMajorTicks);
  }
  dc.SelectFont(previous);
}

void MPlotRectangular::DrawTitles(platform::CDrawContext& dc) {
  const MPlotSettings::CFontSizeSetting& sizes = m_settings.m_fontSizes;
  const platform::SPixelRect& r = m_rcPlot;
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  const platform::SFont previousFont = dc.SelectFont(PlotFont(sizes.m_nAxisTitles, true, 900));
  const platform::ColorRef previousColor = dc.SetTextColor(m_crYTitle);
  if (IsYAxisTitleShown()) {
    // Read bottom to top, the first line stands leftmost.
    const SAxisTitleLayout title = LayOutYAxisTitle();
    dc.SelectFont(PlotFont(title.nFontSize, true, 900));
    int x = m_rcRegion.nLeft;
    for (const std::string& line : title.lines) {
      // The text runs upwards, so the height of the plot area limits its length, not the width.
      dc.TextOut(x, (r.nBottom + r.nTop) / 2, FitTextToWidth(dc, line, r.nBottom - r.nTop));
      x += title.nFontSize + kAxisTitleLineGap;
    }
  }
  dc.SetTextColor(m_crTitle);
  dc.SelectFont(PlotFont(sizes.m_nGraphTitle, true));
  if (IsTitleShown()) {
    // A title wider than the plot area takes the plot's whole width, then a
    // smaller font (down to two thirds of its own), before any of it is cut.
    // The whole width includes the column right of the region: its legend
    // and text box start at the plot area's top, below the title's row.
    const std::string title = GetTitle();
    int width = r.nRight - r.nLeft;
    int centre = (r.nRight + r.nLeft) / 2;
    if (dc.GetTextExtent(title).cx >= width) {
      const int right = std::max(m_rcRegion.nRight, m_nWidth - m_nRegionRightInset);
      width = right - m_rcRegion.nLeft;
      centre = (m_rcRegion.nLeft + right) / 2;
    }
    int size = sizes.m_nGraphTitle;
    // The limit rounds up: for a title size of 13 it is 28 / 3 = 9, so sizes 12 down to 9 are
    // tried. Each round measures in the font that the previous one selected. A title that already
    // fits skips the loop, and FitTextToWidth handles one that is still too wide at the limit.
    while (size > (2 * sizes.m_nGraphTitle + 2) / 3 && dc.GetTextExtent(title).cx >= width) {
      dc.SelectFont(PlotFont(--size, true));
    }
    dc.TextOut(centre, r.nTop - m_nTitleGap - size, FitTextToWidth(dc, title, width));
  }
  if (IsXAxisTextShown()) {
    dc.SetTextColor(m_crXTitle);
    dc.SelectFont(PlotFont(sizes.m_nAxisTitles, true));
    dc.TextOut((r.nRight + r.nLeft) / 2, r.nBottom + GetXLabelRowsHeight(), GetXAxisTitle());
  }
  dc.SetTextColor(previousColor);
  dc.SelectFont(previousFont);
}

void MPlotRectangular::DrawCustomAxisLabels(platform::CDrawContext& dc) {
  const platform::SPixelRect& r = m_rcPlot;
  const int size = m_settings.m_fontSizes.m_nAxisNumbers;
  if (!m_xCustomLabels.empty()) {
    const platform::SFont previousFont = dc.SelectFont(PlotFont(size, false, 900));
    const platform::SPen previousPen = dc.SelectPen(m_penCustomLabels);
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    const int b0 = r.nBottom - 1;
    int b = b0;
    int previous = -100;
    for (const SCustomAxisLabel& label : m_xCustomLabels) {
      const int c = XToPixel(label.fValue);
      if (!(c > r.nLeft && c < r.nRight)) {
        continue;
      }
      Line(dc, c, r.nBottom, c, label.bHasExtent ? YToPixel(label.fExtent) : r.nTop);
      // A label without text still has its line, but leaves b and previous alone and so does not
      // affect the stacking.
      if (label.text.empty()) {
        continue;
      }
      // Labels of neighbouring lines stack upwards instead of overlapping.
      const int g = std::abs(c - previous);
      if (g < 10) {
        b -= 20;
      } else if (g > 75) {
        b = b0;
      }
      const int t = dc.GetTextExtent(label.text).cx;
      if (b - t < r.nTop) {
        b = b0;
      }
      dc.TextOut(c, b, label.text);
      b -= t;
      previous = c;
    }
    dc.SelectPen(previousPen);
    dc.SelectFont(previousFont);
  }
  if (!m_yCustomLabels.empty()) {
    const platform::SFont previousFont = dc.SelectFont(PlotFont(size, false));
    const platform::SPen previousPen = dc.SelectPen(m_penCustomLabels);
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    for (const SCustomAxisLabel& label : m_yCustomLabels) {
      const int row = YToPixel(label.fValue);
      if (!(row > r.nTop && row < r.nBottom)) {
        continue;
      }
      Line(dc, r.nLeft, row, label.bHasExtent ? XToPixel(label.fExtent) : r.nRight, row);
      if (!label.text.empty()) {
        dc.TextOut(r.nLeft, row, label.text);
      }
    }
    dc.SelectPen(previousPen);
    dc.SelectFont(previousFont);
  }
}

// Finds where the text below the x axis begins, so that DrawCopyHint can keep clear of it. The
// title is looked at first, then the second label row, then the first. With none of them the
// window width is returned, which leaves the full width to the hint.
int MPlotRectangular::GetXAxisTextLeft(platform::CDrawContext& dc) {
  const MPlotSettings::CFontSizeSetting& sizes = m_settings.m_fontSizes;
  const platform::SFont previous = dc.SelectFont(PlotFont(sizes.m_nAxisTitles, true));
  int left = m_nWidth;
  const std::string title = GetXAxisTitle();
  if (!title.empty()) {
    left = (m_rcPlot.nLeft + m_rcPlot.nRight - dc.GetTextExtent(title).cx) / 2;
  } else if (!m_aXLabelRow2.IsEmpty()) {
    const CLabeledPoint& first = m_aXLabelRow2.GetPoints().front();
    left = XToPixel(first.m_fPosition) - dc.GetTextExtent(first.m_sLabel).cx / 2;
  } else if (!m_aXLabelRow1.IsEmpty()) {
    dc.SelectFont(PlotFont(sizes.m_nAxisNumbers, false));
    const CLabeledPoint& first = m_aXLabelRow1.GetPoints().front();
    left = XToPixel(first.m_fPosition) - dc.GetTextExtent(first.m_sLabel).cx / 2;
  }
  dc.SelectFont(previous);
  return left;
}

void MPlotRectangular::DrawCopyHint(platform::CDrawContext& dc) {
  if (!IsXAxisTextShown()) {
    return;
  }
  const int x0 = GetXAxisTextLeft(dc);
  const platform::SFont previous = dc.SelectFont(PlotFont(10, false));
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  // The first hint that fits is drawn, so the list is in order of preference. The 3 added to the
  // width is the column where the hint starts. If neither fits, nothing is drawn.
  for (const char* hint : {kCopyHintLong, kCopyHintShort}) {
    if (dc.GetTextExtent(hint).cx + 3 < x0) {
      dc.TextOut(3, m_nHeight - 15, hint);
      break;
    }
  }
  dc.SelectFont(previous);
}

void MPlotRectangular::DrawWindowFrame(platform::CDrawContext& dc) {
  dc.SelectPen(kStockBlackPen);
  dc.SelectBrush(platform::SBrush::Null());
  dc.Polyline({{0, 0}, {0, m_nHeight}, {m_nWidth, m_nHeight}, {m_nWidth, 0}, {0, 0}});
}

void MPlotRectangular::DrawDiamondMarker(platform::CDrawContext& dc, const platform::SDrawPoint& point, int column,
                                         int row, int columns, int rows, int size) {
  if (size == 0) {
    dc.SetPixel(point.x, point.y, kBlack);
    return;
  }
  const bool bCornerColumn = column == 0 || column == columns - 1;
  const bool bCornerRow = row == 0 || row == rows - 1;
  // Only corner points of the grid grow, in whole pixels: size 6 becomes 30 / 3 = 10.
  if (bCornerColumn && bCornerRow) {
    size = size * 5 / 3;
  }
  const platform::SPixelRect& r = m_rcPlot;
  // Vertices are pulled back onto the plot area, so a marker at its edge is flattened there. The
  // inner max keeps the upper bound from falling below the lower one when the area has no extent,
  // a case in which std::clamp is undefined.
  const auto clamp = [&](int x, int y) -> platform::SDrawPoint {
    return {std::clamp(x, r.nLeft, std::max(r.nLeft, r.nRight)), std::clamp(y, r.nTop, std::max(r.nTop, r.nBottom))};
  };
  dc.Polygon({clamp(point.x - size, point.y), clamp(point.x, point.y + size), clamp(point.x + size, point.y),
              clamp(point.x, point.y - size)});
}

void MPlotRectangular::DrawCrossLabel(platform::CDrawContext& dc, const platform::SDrawPoint& point, int column,
                                      int row, int columns, int rows, const std::string& text) {
  int cx = point.x;
  int cy = point.y;
  // At the borders of the grid the cross moves one pixel inwards. Row 0 is treated as the bottom
  // row: its cross moves up and its text stands above the point, while other rows have their text
  // below.
  if (column == 0) {
    ++cx;
  } else if (column == columns - 1) {
    --cx;
  }
  if (row == 0) {
    --cy;
  } else if (row == rows - 1) {
    ++cy;
  }
  Line(dc, cx, cy - 1, cx, cy + 2);
  Line(dc, cx - 1, cy, cx + 2, cy);
  const int y = row == 0 ? point.y - 24 : point.y + 9;
  // Text of the outer columns extends towards the middle of the grid. With a single column the
  // first branch applies.
  if (column == 0) {
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    dc.TextOut(point.x + 3, y, text);
  } else if (column == columns - 1) {
    dc.SetTextAlign(platform::TA_RIGHT | platform::TA_TOP);
    dc.TextOut(point.x - 3, y, text);
  } else {
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    dc.TextOut(point.x, y, text);
  }
}

}  // namespace plotting
