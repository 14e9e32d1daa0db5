/*
 * Paints the plot in layers, back to front, in the fixed order that Draw sets: area fill, marks
 * and bands, axes and texts, watermark, series, legend and text box. The layers take their
 * positions from the laid-out rectangle m_rcPlot, so the layout must be current before they run.
 * Whatever belongs to the right axis is skipped while no shown series uses it, and is scaled by
 * passing false for the left-axis flag. Layers put back the pen, brush and font they select, but
 * not the text alignment, so code that writes text sets its own alignment first.
 */
#include <QImage>
#include <algorithm>

#include "plotting/plot_cartesian.h"

namespace plotting {
namespace {

using platform::kBlack;

void Line(platform::CDrawContext& dc, int x0, int y0, int x1, int y1) {
  dc.MoveTo(x0, y0);
  dc.LineTo(x1, y1);
}

// The corners run clockwise from the top left. The band tests read points 0, 1 and 2 by that
// order.
void FillBand(platform::CDrawContext& dc, int left, int top, int right, int bottom) {
  dc.Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

}  // namespace

void MPlotCartesian::Draw(platform::CDrawContext& dc) {
  // A plot drawn by its owner (a row of sub-plots, a report) is laid out
  // here rather than at its own paint.
  LayOutIfPending();
  // The ticks and grid lines are drawn once, over the marks and bands (all
  // of them opaque): drawn under them as well they only painted the same
  // pixels twice.
  DrawPlotAreaBackground(dc, false);
  DrawBackgroundMarks(dc);
  DrawBackgroundExtras(dc);
  DrawHighlightBands(dc);
  DrawAxesAndGrid(dc, true);
  DrawTickLabels(dc);
  DrawTitles(dc);
  // The watermark goes under the series, so that data lines stay in their full colour where they
  // cross it.
  DrawWatermark(dc);
  DrawSeries(dc);
  DrawLegendIfShown(dc);
  DrawTextBox(dc);
  if (m_bCopyHintShown) {
    DrawCopyHint(dc);
  }
}

void MPlotCartesian::DrawBackgroundMarks(platform::CDrawContext&) {}

void MPlotCartesian::DrawBackgroundExtras(platform::CDrawContext&) {}

void MPlotCartesian::DrawSeries(platform::CDrawContext&) {}

void MPlotCartesian::DrawRightAxisTicks(platform::CDrawContext& dc) {
  if (!HasShownRightAxisSeries()) {
    return;
  }
  const platform::SPen previous = dc.SelectPen({platform::EPenStyle::Solid, 0, kBlack});
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  // The right ticks start outside the plot area and run away from it, so they never cover data.
  const int x0 = m_rcPlot.nRight + m_nTickOffset;
  for (const CLabeledPoint& p : m_aRightAxisLabels.GetPoints()) {
    const int y = ValueToPixelY(p.m_fPosition, false);
    Line(dc, x0, y, x0 + m_nMajorTickLength - 1, y);
  }
  for (const CLabeledPoint& p : m_aRightAxisMinorTicks.GetPoints()) {
    const int y = ValueToPixelY(p.m_fPosition, false);
    Line(dc, x0, y, x0 + m_nMinorTickLength - 1, y);
  }
  dc.SelectPen(previous);
}

void MPlotCartesian::DrawAxesAndGrid(platform::CDrawContext& dc, bool frameOnly) {
  MPlotRectangular::DrawAxesAndGrid(dc, frameOnly);
  DrawRightAxisTicks(dc);
}

void MPlotCartesian::DrawTickLabels(platform::CDrawContext& dc) {
  MPlotRectangular::DrawTickLabels(dc);
  if (!HasShownRightAxisSeries()) {
    return;
  }
  const int size = m_settings.m_fontSizes.m_nAxisNumbers;
  const platform::SFont previous = dc.SelectFont(PlotFont(size, false));
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  const int x = m_rcPlot.nRight + m_nTickOffset + m_nMajorTickLength;
  std::vector<float> positions;
  std::vector<std::string> labels;
  m_aRightAxisLabels.CollectLabels(m_aRightAxisLabels.SelectVerticalLabels(dc, m_rcPlot.nBottom - m_rcPlot.nTop),
                                   false, positions, labels);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // The text hangs from its top edge, so it is raised by half the font size and 2 more pixels to
    // centre it on its tick: 7 pixels for size 10.
    dc.TextOut(x, ValueToPixelY(positions[i], false) - size / 2 - 2, labels[i]);
  }
  dc.SelectFont(previous);
}

void MPlotCartesian::DrawTitles(platform::CDrawContext& dc) {
  MPlotRectangular::DrawTitles(dc);
  const MPlotSettings::CFontSizeSetting& sizes = m_settings.m_fontSizes;
  if (HasShownRightAxisSeries()) {
    const std::string& title = m_cartSettings.GetTitle();
    const std::string& units = m_cartSettings.GetUnits();
    // Units appear only behind a title: "Ratio" with "%" gives "Ratio (%)", but an empty title
    // with "%" gives no text at all.
    const std::string text = title.empty() || units.empty() ? title : title + " (" + units + ")";
    if (!text.empty()) {
      const platform::SFont previous = dc.SelectFont(PlotFont(sizes.m_nAxisTitles, true, 900));
      const platform::ColorRef previousColor = dc.SetTextColor(m_crRightTitle);
      dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
      // The font is turned by 900 tenths of a degree, so the centred alignment works along the
      // vertical and the title is centred on the middle of the plot area. For a width of 400 and
      // size 11 it stands at x 389.
      dc.TextOut(m_nWidth - sizes.m_nAxisTitles, (m_rcPlot.nTop + m_rcPlot.nBottom) / 2, text);
      dc.SetTextColor(previousColor);
      dc.SelectFont(previous);
    }
  }
  DrawCornerTexts(dc);
}

void MPlotCartesian::DrawCornerTexts(platform::CDrawContext& dc) {
  const int s = m_settings.m_fontSizes.m_nAxisNumbers;
  const platform::SFont previous = dc.SelectFont(PlotFont(s, true));
  const platform::SPixelRect& r = m_rcPlot;
  const std::string& first = m_rectSettings.GetText(TEXT_CORNER_TOP_LEFT);
  const std::string& second = m_rectSettings.GetText(TEXT_CORNER_TOP_LEFT_SECOND);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  if (!first.empty()) {
    dc.TextOut(r.nLeft + 4, r.nTop, first);
    // The second line is drawn only below a first one; set alone it does not appear.
    if (!second.empty()) {
      dc.TextOut(r.nLeft + 4, r.nTop + s, second);
    }
  }
  if (const std::string& text = m_rectSettings.GetText(TEXT_CORNER_BOTTOM_LEFT); !text.empty()) {
    dc.TextOut(r.nLeft + 4, r.nBottom - s - 2, text);
  }
  dc.SetTextAlign(platform::TA_RIGHT | platform::TA_TOP);
  if (const std::string& text = m_rectSettings.GetText(TEXT_CORNER_TOP_RIGHT); !text.empty()) {
    dc.TextOut(r.nRight - 4, r.nTop, text);
  }
  if (const std::string& text = m_rectSettings.GetText(TEXT_CORNER_BOTTOM_RIGHT); !text.empty()) {
    dc.TextOut(r.nRight - 4, r.nBottom - s - 2, text);
  }
  dc.SelectFont(previous);
}

void MPlotCartesian::DrawHighlightBands(platform::CDrawContext& dc) {
  if (!m_bShowBands) {
    return;
  }
  const platform::SPixelRect& r = m_rcPlot;
  // The pen and the empty brush selected here only serve to fetch the previous ones for restoring;
  // each band that is drawn selects its own colour.
  const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 0, kBlack});
  const platform::SBrush previousBrush = dc.SelectBrush(platform::SBrush::Null());
  for (const SHighlightBand& band : m_bands) {
    dc.SelectPen({platform::EPenStyle::Solid, 0, band.crColor});
    dc.SelectBrush(platform::SBrush::Solid(band.crColor));
    // A band that wraps is drawn only when it has no y range. From 300 to 60 it becomes two
    // polygons, 300 to 360 and 0 to 60.
    if (band.fXFrom > band.fXTo) {
      // Through 360: the part up to 360 and the part from 0.
      if (band.bXRange && !band.bYRange) {
        FillBand(dc, std::max(r.nLeft, XToPixel(band.fXFrom)), r.nTop, XToPixel(360.0f), r.nBottom);
        FillBand(dc, XToPixel(0.0f), r.nTop, std::max(r.nLeft, XToPixel(band.fXTo)), r.nBottom);
      }
      continue;
    }
    int left = r.nLeft;
    int right = r.nRight;
    if (band.bXRange) {
      const int from = XToPixel(band.fXFrom);
      const int to = XToPixel(band.fXTo);
      // A band wholly outside must be skipped before the cut: on an axis from 0, a band from -50
      // to -10 would otherwise get a right edge left of its left edge.
      if (to < r.nLeft || from > r.nRight) {
        continue;
      }
      left = std::max(r.nLeft, from);
      right = std::min(r.nRight, to);
    }
    int top = r.nTop;
    int bottom = r.nBottom;
    // With fYFrom above fYTo the y range is ignored and the band takes the full height. Unlike x,
    // y has no wrapping.
    if (band.bYRange && band.fYFrom <= band.fYTo) {
      // Pixel rows grow downwards, so the larger value gives the upper edge.
      const int upper = ValueToPixelY(band.fYTo, true);
      const int lower = ValueToPixelY(band.fYFrom, true);
      if (upper > r.nBottom || lower < r.nTop) {
        continue;
      }
      top = std::max(r.nTop, upper);
      bottom = std::min(r.nBottom, lower);
    }
    FillBand(dc, left, top, right, bottom);
  }
  dc.SelectBrush(previousBrush);
  dc.SelectPen(previousPen);
}

void MPlotCartesian::DrawWatermark(platform::CDrawContext& dc) {
  const platform::SPixelRect& r = m_rcPlot;
  // The limit applies to the plot area, not the whole plot: a plot 160 wide can fall below 120
  // once its margins are taken off.
  if (r.Width() < 120 || r.Height() < 120 || !IsWatermarkDrawn()) {
    return;
  }
  const QImage& mark = GetWatermark();
  const int w = mark.width();
  // A mark taller than the plot area loses its lower part; the copy below starts at the mark's top
  // row.
  const int h = std::min(mark.height(), r.Height());
  // Combining with And leaves the pixels under white parts of the mark as they are, so grid and
  // bands show through there.
  dc.DrawImage({r.nRight - w, r.nBottom - h, r.nRight, r.nBottom}, mark.copy(0, 0, w, h),
               platform::ERasterOperation::And);
}

void MPlotCartesian::DrawTextBox(platform::CDrawContext& dc) {
  if (m_boxLines.empty()) {
    return;
  }
  const MPlotSettings::CFontSizeSetting& sizes = m_settings.m_fontSizes;
  const platform::SFont previous = dc.SelectFont(PlotFont(sizes.m_nLegendTitle, true));
  dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
  dc.TextOut((m_rcBox.nLeft + m_rcBox.nRight) / 2, m_rcBox.nTop, m_strBoxHeading);
  dc.SelectFont(PlotFont(sizes.m_nLegendText, false));
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  // The lines start below the heading. With the box top at 20, a gap of 6 and a heading size of
  // 13, the first is at 39 and, at a spacing of 15, the second at 54.
  int y = m_rcBox.nTop + m_nLegendGapY + sizes.m_nLegendTitle;
  for (const std::string& line : m_boxLines) {
    dc.TextOut(m_rcBox.nLeft, y, line);
    y += m_nBoxLineSpacing;
  }
  dc.SelectFont(previous);
}

void MPlotCartesian::DrawPlotNote(platform::CDrawContext& dc) {
  if (m_strPlotNote.empty()) {
    return;
  }
  const int size = m_settings.m_fontSizes.m_nAxisNumbers;
  const platform::SFont previous = dc.SelectFont(PlotFont(size, false));
  // The opaque mode fills the ground behind the letters, so the note stays readable over whatever
  // was drawn there before.
  const platform::EBackgroundMode previousMode = dc.SetBkMode(platform::EBackgroundMode::Opaque);
  dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
  dc.TextOut(m_rcPlot.nLeft + 2, m_rcPlot.nBottom - size - 4, m_strPlotNote);
  dc.SetBkMode(previousMode);
  dc.SelectFont(previous);
}

}  // namespace plotting
