// The frame of a polar plot: rings, spokes, direction and radial labels,
// custom direction lines and reference rings, titles and watermark.
#include <QImage>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "plotting/channel_properties.h"
#include "plotting/plot_polar.h"

namespace plotting {

namespace {

using platform::TA_BASELINE;
using platform::TA_BOTTOM;
using platform::TA_CENTER;
using platform::TA_LEFT;
using platform::TA_RIGHT;
using platform::TA_TOP;

// An offset of a few pixels and a share of the axis-title size B:
// nPixels + nShare * B / nPer.
struct SLabelOffset {
  int nPixels = 0;
  int nShare = 0;
  int nPer = 1;

  // Multiplies before dividing, and the integer division cuts towards zero: {0, -3, 4} with b = 14
  // gives -42 / 4 = -10.
  int Of(int b) const { return nPixels + (nShare * b) / nPer; }
};

// Where a direction label stands against its point, by direction band: the
// labels lean away from the circle as the compass turns.
struct SLabelPlacement {
  float fBelow;  // the band ends below this direction
  unsigned nAlign;
  SLabelOffset dx;
  SLabelOffset dy;
};

// The bands must stay in ascending order, because PlacementOf takes the first one whose end lies
// above the direction. Direction 90 falls in the band ending at 91: top left alignment, 1 pixel
// right and three quarters of the title size up.
constexpr SLabelPlacement kLabelPlacements[] = {
    {11, TA_BASELINE | TA_CENTER, {2}, {0}},       {31, TA_BASELINE | TA_LEFT, {-2}, {-1}},
    {61, TA_BASELINE | TA_LEFT, {0}, {0}},         {71, TA_BASELINE | TA_LEFT, {0}, {1}},
    {91, TA_TOP | TA_LEFT, {1}, {0, -3, 4}},       {111, TA_TOP | TA_LEFT, {-1}, {1, -1, 2}},
    {121, TA_TOP | TA_LEFT, {0}, {0, -1, 2}},      {141, TA_TOP | TA_LEFT, {-1}, {0, -1, 4}},
    {161, TA_TOP | TA_CENTER, {0, 1, 2}, {0}},     {191, TA_TOP | TA_CENTER, {1}, {0}},
    {221, TA_TOP | TA_RIGHT, {7}, {0}},            {231, TA_TOP | TA_RIGHT, {2}, {0}},
    {241, TA_TOP | TA_RIGHT, {1}, {-1}},           {251, TA_TOP | TA_RIGHT, {0}, {-1}},
    {261, TA_BASELINE | TA_RIGHT, {0}, {5}},       {271, TA_BASELINE | TA_RIGHT, {1}, {3}},
    {281, TA_BASELINE | TA_RIGHT, {1}, {2}},       {301, TA_BASELINE | TA_RIGHT, {3}, {1}},
    {311, TA_BASELINE | TA_RIGHT, {4}, {0}},       {331, TA_BASELINE | TA_RIGHT, {6}, {-1}},
    {360, TA_BOTTOM | TA_CENTER, {0}, {2}},
};

const SLabelPlacement& PlacementOf(float direction) {
  for (const SLabelPlacement& placement : kLabelPlacements) {
    if (direction < placement.fBelow) {
      return placement;
    }
  }
  // Directions of 360 and more share the last band.
  return kLabelPlacements[std::size(kLabelPlacements) - 1];
}

// Halves away from zero.
int Nearest(float value) { return static_cast<int>(std::lround(value)); }

// fmod keeps the sign of its argument, so a negative remainder is lifted by a full turn: -30
// becomes 330.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

// Thins the spokes as the sectors grow finer, labels the directions, then draws rings and spokes
// through the kept drawing and the custom lines over them.
void MPlotPolar::DrawPolarGrid(platform::CDrawContext& dc, int sectors) {
  const int n = std::max(0, sectors);
  int spokes = 0;
  int step = 1;  // sectors between spokes
  if (n >= 360) {
    spokes = n / 10;
    step = 6;
  } else if (n >= 120) {
    spokes = n / 5;
    step = 3;
  } else if (n >= 72) {
    spokes = n / 3;
    step = 2;
  } else if (n >= 2) {
    spokes = n;
  } else if (n == 1) {
    spokes = 12;
  }
  // Turns the spokes off the sector centres, where the labels stand, onto sector edges. With 36
  // sectors the first spoke is at 10 * 0.5 = 5 degrees; with 72 there are 24 spokes, 15 degrees
  // apart, the first at 5 * 1.5 = 7.5. The step only shifts the first spoke; the gap follows from
  // the spoke count.
  const float offset = n >= 2 ? Wrap360(360.0f / static_cast<float>(n) * (static_cast<float>(step) - 0.5f)) : 0.0f;

  DrawDirectionLabels(dc, spokes);

  std::vector<int> rings;
  // The first and last ticks get no ring here. Writing the test as i + 1 < size also keeps an
  // empty tick list from wrapping the unsigned count.
  for (std::size_t i = 1; i + 1 < m_majorTicks.size(); ++i) {
    rings.push_back(ValueToRadius(m_majorTicks[i]));
  }
  const int r0 = ValueToRadius(m_fRadialMin);
  // Draws into the context it is handed, not into dc, so it can serve the kept drawing. It must
  // depend on nothing that the key below leaves out, or a stale picture would be shown.
  const auto drawRingsAndSpokes = [&](platform::CDrawContext& target) {
    const platform::SPen previousPen = target.SelectPen(m_ringPen);
    // Without a null brush each ellipse would be filled and cover what lies inside it.
    const platform::SBrush previousBrush = target.SelectBrush(platform::SBrush::Null());
    for (const int r : rings) {
      target.Ellipse({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r});
    }
    target.SelectPen(m_spokePen);
    for (int i = 0; i < spokes; ++i) {
      const float d = static_cast<float>(i) * 360.0f / static_cast<float>(spokes) + offset;
      // Spokes start just outside the inner radius, by two pixels from 260 degrees round through
      // the top to 20, by one elsewhere.
      const int e = (d < 20.0f || d >= 260.0f) ? 2 : 1;
      DrawRadialLine(target, r0 + e, m_nOuterRadius, d);
    }
    target.SelectBrush(previousBrush);
    target.SelectPen(previousPen);
  };
  // Everything the rings and spokes are made of, from the centre: the same
  // key is the same pixels around it.
  std::vector<std::int64_t> key = {m_nOuterRadius,
                                   r0,
                                   spokes,
                                   std::bit_cast<std::int32_t>(offset),
                                   static_cast<std::int64_t>(m_ringPen.eStyle),
                                   m_ringPen.nWidth,
                                   m_ringPen.color,
                                   static_cast<std::int64_t>(m_spokePen.eStyle),
                                   m_spokePen.nWidth,
                                   m_spokePen.color};
  // The list of varying length goes last, so the fixed entries keep their places in the key.
  key.insert(key.end(), rings.begin(), rings.end());
  // Wide enough for a ring at the outer radius and its pen.
  const int extent = std::max(m_nOuterRadius, rings.empty() ? 0 : *std::max_element(rings.begin(), rings.end())) +
                     std::max({1, m_ringPen.nWidth, m_spokePen.nWidth}) + 1;
  // With an outer radius of 200 and pens at most 1 wide the extent is 200 + 1 + 1 = 202 pixels on
  // each side of the centre.
  m_gridDrawing.Draw(dc, {m_centre.x - extent, m_centre.y - extent, m_centre.x + extent + 1, m_centre.y + extent + 1},
                     key, drawRingsAndSpokes);

  // Drawn afresh each time, since the key knows nothing of the custom labels.
  DrawCustomLinesAndRings(dc);
}

void MPlotPolar::DrawDirectionLabels(platform::CDrawContext& dc, int spokes) {
  // The test for spokes also guards the divisions by their number below.
  if (!m_polarSettings.m_bLabelAngularAxis || m_nOuterRadius < 15 || spokes <= 0) {
    return;
  }
  const int b = m_settings.m_fontSizes.m_nAxisTitles;
  const int c = m_settings.m_fontSizes.m_nAxisNumbers;
  const platform::SFont previousFont = dc.SelectFont(PlotFont(c - 1, false));
  const platform::ColorRef previousColor = dc.SetTextColor(platform::kBlack);
  const unsigned previousAlign = dc.SetTextAlign(TA_TOP | TA_LEFT);
  // Small circles label fewer directions. With 36 spokes, radius 120 gives a step of 36 / 16 = 2
  // and 18 labels, radius 60 a step of 3 and 12 labels, radius 30 a step of 9 and 4 labels.
  int labelStep = 1;
  if (m_nOuterRadius < 150) {
    labelStep = m_nOuterRadius >= 100 ? spokes / 16 : m_nOuterRadius >= 50 ? spokes / 12 : spokes / 4;
  }
  // With few spokes the division gives 0, as in 8 / 16, and the loop below would never advance.
  labelStep = std::max(1, labelStep);
  const int rho = m_nOuterRadius + m_polarSettings.m_nLabelGap;
  for (int e = 0; e < spokes; e += labelStep) {
    const float g = static_cast<float>(e) * 360.0f / static_cast<float>(spokes);
    const SLabelPlacement& placement = PlacementOf(g);
    const platform::SDrawPoint p = PixelAt(rho, g);
    // The alignment belongs to the band, so it is set anew for each label; the caller's is put
    // back after the loop.
    dc.SetTextAlign(placement.nAlign);
    dc.TextOut(p.x + placement.dx.Of(b), p.y + placement.dy.Of(b), FormatPolarNumber(g, 4) + "\xC2\xB0");
  }
  dc.SetTextAlign(previousAlign);
  dc.SetTextColor(previousColor);
  dc.SelectFont(previousFont);
}

void MPlotPolar::DrawRadialLabels(platform::CDrawContext& dc) {
  if (!m_polarSettings.m_bLabelRadialAxis) {
    return;
  }
  const int c = m_settings.m_fontSizes.m_nAxisNumbers;
  const platform::SFont previousFont = dc.SelectFont(PlotFont(c - 1, false));
  const platform::ColorRef previousColor = dc.SetTextColor(platform::kBlack);
  // Labels along a direction lie over the data and need an opaque ground to be readable; those
  // under the disc do not.
  const platform::EBackgroundMode previousMode = dc.SetBkMode(
      m_bRadialScaleBelow ? platform::EBackgroundMode::Transparent : platform::EBackgroundMode::Opaque);
  const unsigned previousAlign = dc.SetTextAlign(m_bRadialScaleBelow ? TA_TOP | TA_CENTER : TA_BASELINE | TA_CENTER);
  const std::string& units = m_polarSettings.GetRadialUnitsText();
  const std::size_t m = m_majorTicks.size();
  // The scale under the disc: a line out from below the centre, clear of
  // the circle, with a tick under each ring and the labels under theirs.
  const int scaleY = m_centre.y + m_nOuterRadius + m_polarSettings.m_nLabelGap;
  const platform::SPen previousPen = dc.SelectPen(m_circlePen);
  if (m_bRadialScaleBelow && m > 0) {
    dc.MoveTo(m_centre.x + ValueToRadius(m_majorTicks.front()), scaleY);
    // Runs one pixel past the last tick's position, so that the line reaches under its mark.
    dc.LineTo(m_centre.x + ValueToRadius(m_majorTicks.back()) + 1, scaleY);
  }
  for (std::size_t i = 0; i < m; ++i) {
    const float v = m_majorTicks[i];
    const int x = m_centre.x + ValueToRadius(v);
    if (m_bRadialScaleBelow) {
      dc.MoveTo(x, scaleY);
      dc.LineTo(x, scaleY + kRadialScaleTick);
    }
    // Up to four ticks are all labelled, more only at every second one, and the last always: 7
    // ticks label 0, 2, 4 and 6, while 6 ticks label 0, 2, 4 and 5. On the scale below, unlabelled
    // ticks have already got their mark.
    const bool bLabelled = m <= 4 || i % 2 == 0 || (m % 2 == 0 && i + 1 == m);
    if (!bLabelled) {
      continue;
    }
    std::string text = FormatPolarNumber(v, 3);
    if (!units.empty()) {
      text += (units == "%" ? "" : " ") + units;
    }
    if (m_bRadialScaleBelow) {
      dc.TextOut(x, scaleY + kRadialScaleTick, text);
      continue;
    }
    // Moves the first label 12 pixels out from its ring and the last 7 in from the rim, so both
    // stand within the ring area; the others sit 2 pixels beyond their ring. A single tick counts
    // as the first.
    const int delta = i == 0 ? 12 : i + 1 == m ? -7 : 2;
    const platform::SDrawPoint p = PixelAt(ValueToRadius(v) + delta, m_polarSettings.m_fRadialLabelDirection);
    dc.TextOut(p.x, p.y, text);
  }
  dc.SelectPen(previousPen);
  dc.SetTextAlign(previousAlign);
  dc.SetBkMode(previousMode);
  dc.SetTextColor(previousColor);
  dc.SelectFont(previousFont);
}

void MPlotPolar::DrawPolarTitles(platform::CDrawContext& dc) {
  const MPlotSettings::CFontSizeSetting& sizes = m_settings.m_fontSizes;
  const platform::SFont previousFont = dc.SelectFont(PlotFont(sizes.m_nGraphTitle, true));
  const platform::EBackgroundMode previousMode = dc.SetBkMode(platform::EBackgroundMode::Transparent);
  const unsigned previousAlign = dc.SetTextAlign(TA_BASELINE | TA_CENTER);
  // The title font must be selected before this, as the fitting takes the context to measure with.
  const std::string title = FitTextToWidth(dc, GetTitle(), m_rcRegion.Width());
  if (!title.empty()) {
    dc.TextOut((m_rcPlot.nLeft + m_rcPlot.nRight) / 2, m_rcRegion.nTop + sizes.m_nGraphTitle, title);
  }
  dc.SetTextAlign(TA_TOP | TA_LEFT);
  const std::string& heading = m_polarSettings.GetCornerHeadingText();
  if (!heading.empty()) {
    // The heading starts 20 pixels left of the circle, but not left of the region's inset: a plot
    // from 100 to 500 with radius 180 gives 300 - 180 - 20 = 100.
    const int x = std::max((m_rcPlot.nLeft + m_rcPlot.nRight) / 2 - m_nOuterRadius - 20,
                           m_nRegionLeftInset + m_rcRegion.nLeft);
    dc.TextOut(x, 2, heading);
  }
  const std::string corner = GetCornerText();
  if (!corner.empty()) {
    dc.SelectFont(PlotFont(sizes.m_nAxisNumbers, false));
    dc.TextOut(0, m_rcRegion.nTop + sizes.m_nAxisNumbers, corner);
  }
  dc.SetTextAlign(previousAlign);
  dc.SetBkMode(previousMode);
  dc.SelectFont(previousFont);
}

void MPlotPolar::DrawCustomLinesAndRings(platform::CDrawContext& dc) {
  const platform::SPen previousPen = dc.SelectPen(m_referencePen);
  const platform::SBrush previousBrush = dc.SelectBrush(platform::SBrush::Null());
  const int c = m_settings.m_fontSizes.m_nAxisNumbers;
  CChannelProperties line;
  line.m_crDefaultColor = platform::kBlack;
  line.m_iLineWidth = 0;
  int a = m_nOuterRadius - 3;
  // Far enough from any direction of 0 or more that the first text counts as standing alone.
  float previous = -100.0f;
  for (const SPolarLabel& label : m_directionLabels) {
    const float d = label.fPosition;
    DrawPolarPolyline(dc, {m_fRadialMin, m_fRadialMax}, {d, d}, line, false);
    // A line without text leaves the radius and the previous direction as they were.
    if (label.strText.empty()) {
      continue;
    }
    const int delta = Nearest(std::fabs(d - previous));
    if (delta < 10) {
      a -= 10;
    } else if (delta > 75) {
      a = m_nOuterRadius - 3;
    }
    const bool bRight = d < 180.0f;
    // In tenths of a degree, anticlockwise, so that the text lies along its line and is never
    // upside down. Direction 30 gives (90 - 30) * 10 = 600, and 210 gives (270 - 210) * 10 = 600
    // too. The right half therefore ends its text at the outer point and the left half begins it
    // there.
    const int escapement = ((bRight ? 90 : 270) - Nearest(d)) * 10;
    const platform::SFont previousFont = dc.SelectFont(PlotFont(c - 1, false, escapement));
    const unsigned previousAlign = dc.SetTextAlign((bRight ? TA_RIGHT : TA_LEFT) | TA_TOP);
    const int w = dc.GetTextExtent(label.strText).cx;
    // A text that would reach into the inner circle goes back to the rim, even if another one is
    // there.
    if (a - w < m_nInnerRadius) {
      a = m_nOuterRadius - 3;
    }
    const platform::SDrawPoint p = PixelAt(a, d);
    dc.TextOut(p.x, p.y, label.strText);
    dc.SetTextAlign(previousAlign);
    dc.SelectFont(previousFont);
    a -= w;
    previous = d;
  }
  // The rings need the reference pen, whatever the label lines left selected.
  dc.SelectPen(m_referencePen);
  for (const SPolarLabel& ring : m_axisLabels) {
    // ValueToRadius does not clamp, so a value outside the range would give a ring outside the
    // plot's radii.
    if (ring.fPosition >= m_fRadialMin && ring.fPosition <= m_fRadialMax) {
      const int r = ValueToRadius(ring.fPosition);
      dc.Ellipse({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r});
    }
  }
  dc.SelectBrush(previousBrush);
  dc.SelectPen(previousPen);
}

void MPlotPolar::DrawWatermark(platform::CDrawContext& dc) {
  if (m_nOuterRadius < 120 || !IsWatermarkDrawn()) {
    return;
  }
  const QImage& bitmap = GetWatermark();
  // This point is the lower right corner of the image, which extends left and up from it.
  const platform::SDrawPoint corner = PixelAt(m_nOuterRadius + 14, m_polarSettings.m_fWatermarkDirection);
  // Combining by And leaves the drawing unchanged under white pixels, so a white ground in the
  // image does not hide the plot.
  dc.DrawImage({corner.x - bitmap.width(), corner.y - bitmap.height(), corner.x, corner.y}, bitmap,
               platform::ERasterOperation::And);
}

}  // namespace plotting
