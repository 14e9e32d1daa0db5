/*
 * Draws one panel per period, side by side, with the sector opposite the boom shaded: as a strip
 * from 0 to 360 degrees in one class, as a compass in the other. In both, RecalcLayout settles the
 * large or small form and the size of the shape, GetStrip or GetCompass then places the shape of
 * period i, and DrawDiagram paints the panels in turn. The placing relies on the last layout, so a
 * change of periods or size needs RecalcLayout first. Both share the helpers that bring angles
 * into one turn.
 */
#include "plotting/diagrams/shaded_sector_diagrams.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"

namespace plotting {

namespace {

using platform::SDrawPoint;
using platform::SPixelRect;

constexpr platform::ColorRef kOutlineGrey = platform::MakeColorRef(164, 164, 164);
constexpr platform::ColorRef kScaleGrey = platform::MakeColorRef(243, 243, 243);
constexpr platform::ColorRef kShade = platform::MakeColorRef(255, 255, 179);
constexpr platform::ColorRef kShadeOutline = platform::MakeColorRef(230, 230, 0);
constexpr platform::ColorRef kBoomDot = platform::MakeColorRef(61, 80, 127);
constexpr int kMinimalSize = 5;
// A label closer than this to the strip's right edge goes left of its line.
constexpr int kLabelRoomRight = 15;
// Angles of a greater magnitude are taken as 0, which also keeps the integer conversion in
// ReduceDegrees within range.
constexpr float kLargestReducible = 10000000.0f;

platform::SFont PanelFont(int escapement = 0) {
  platform::SFont font;
  font.nHeight = -9;
  font.nEscapement = escapement;
  return font;
}

std::string GetDateRangeText(const aeolyx_engine_lib::CDateRange& range) {
  return aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(range.GetStart(), range.GetEnd().m_tp, true, true,
                                                                 false);
}

// The text shows the orientation as it was given, not reduced: a boom at -10 reads -10 although
// its line stands at 350.
std::string GetBoomText(float orientation) { return "boom " + utilities::FormatFixed(orientation, 0) + "\u00b0"; }

// The whole degrees modulo 360, the fraction kept.
float ReduceDegrees(float degrees) {
  if (std::fabs(degrees) > kLargestReducible) {
    return 0.0f;
  }
  const float whole = std::trunc(degrees);
  // The remainder works on integers, so the fraction is split off and added back: 725.25 gives 5 +
  // 0.25. Both parts keep the sign of the input, hence the turn added below: -30.5 becomes 329.5.
  float reduced = static_cast<float>(static_cast<std::int64_t>(whole) % 360) + (degrees - whole);
  if (reduced < 0.0f) {
    reduced += 360.0f;
  }
  return reduced;
}

}  // namespace

// The shaded side lies half a turn from the boom: 200 gives 380, reduced to 20.
float GetShadedSectorCentre(float boomOrientation) { return ReduceDegrees(boomOrientation + 180.0f); }

float GetBoomDirection(float boomOrientation) { return ReduceDegrees(boomOrientation); }

// ---- Strips ----

CDiagramShadedSectorCartesian::CDiagramShadedSectorCartesian(QWidget* pParent) : MPlotDiagram(pParent) {}

CDiagramShadedSectorCartesian::~CDiagramShadedSectorCartesian() = default;

void CDiagramShadedSectorCartesian::RecalcLayout() {
  MPlot::RecalcLayout();
  m_nClientWidth = GetPlotWidth();
  m_nClientHeight = GetPlotHeight();
  m_nStripWidth = kMinimalSize;
  m_nStripHeight = kMinimalSize;
  // Without periods the minimal sizes stand, and the division by their number is not reached.
  if (m_aPeriods.empty()) {
    return;
  }
  const int panel = m_nClientWidth / static_cast<int>(m_aPeriods.size());
  m_bLarge = std::min(panel, m_nClientHeight) >= kDiagramLargeFrom;
  m_nStripWidth = panel - 18;
  // The strip is never taller than it is wide. Two periods in 400 by 200 pixels give panels of
  // 200, the large form, and a strip of 182 by min(179, 182) = 179.
  m_nStripHeight = m_bLarge ? std::min(m_nClientHeight - 21, panel - 18) : std::min(m_nClientHeight - 13, panel - 18);
}

// Centres the strip together with the room for its texts, the date range taking the 10 rows above
// it. For two periods in 400 by 200 pixels, a is -5 / 2 = -2, so the strips start at 7 and 207; t
// is 200 and u is 0, which puts them between rows 10 and 189. DrawDiagram computes a again and
// gets u back as the strip's top minus 10, so a change here has to be made there too.
SPixelRect CDiagramShadedSectorCartesian::GetStrip(std::size_t i) const {
  const int panel = m_nClientWidth / std::max(static_cast<int>(m_aPeriods.size()), 1);
  const int small = m_bLarge ? 0 : 1;
  const int a = (panel - m_nStripWidth - 23) / 2;
  const int left = panel * static_cast<int>(i) + a + 9;
  const int t = m_nStripHeight - 8 * small + 21;
  const int u = (m_nClientHeight - t) / 2;
  return {left, u + 10, left + m_nStripWidth, m_nStripHeight + u + 10};
}

int CDiagramShadedSectorCartesian::XOfDirection(std::size_t i, float degrees) const {
  // 0 degrees falls on the left edge and 360 on the right; in a strip 182 wide, 90 degrees give
  // 45.5, cut to 45.
  return GetStrip(i).nLeft + static_cast<int>(static_cast<float>(m_nStripWidth) * degrees / 360.0f);
}

void CDiagramShadedSectorCartesian::DrawDiagram(platform::CDrawContext& dc) {
  const CDrawStateKeeper keeper(dc);
  dc.SelectBrush(platform::SBrush::Null());
  dc.SelectPen({platform::EPenStyle::Solid, 1, kOutlineGrey});
  dc.SelectFont(PanelFont());
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  const int panel = m_nClientWidth / std::max(static_cast<int>(m_aPeriods.size()), 1);
  const float half = m_fSectorWidth / 2.0f;
  for (std::size_t i = 0; i < m_aPeriods.size(); ++i) {
    const SShadedSectorPeriod& period = m_aPeriods[i];
    const SPixelRect strip = GetStrip(i);
    const auto x = [&](float degrees) { return XOfDirection(i, degrees); };
    const int a = (panel - m_nStripWidth - 23) / 2;
    const int u = strip.nTop - 10;

    dc.SelectFont(PanelFont());
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    // The middle of the strip and its side margins, with everything doubled before the one
    // halving: (-4 + 182 + 23) / 2 = 100 in the first panel of the example at GetStrip.
    dc.TextOut(((a + panel * static_cast<int>(i)) * 2 + m_nStripWidth + 23) / 2, u, GetDateRangeText(period.m_dateRange));

    dc.SelectPen({platform::EPenStyle::Solid, 1, kOutlineGrey});
    dc.SelectBrush(platform::SBrush::Solid(platform::kWhite));
    dc.Rectangle(strip);

    // The sector opposite the boom; past 0° or 360° it continues at the
    // strip's other end.
    dc.SelectPen({platform::EPenStyle::Null, 0, 0});
    dc.SelectBrush(platform::SBrush::Solid(kShade));
    const float centre = GetShadedSectorCentre(period.m_fBoomOrientation);
    const auto shade = [&](int from, int to) { dc.Rectangle({from, strip.nTop, to, strip.nBottom}); };
    // With a sector 60 wide, a boom at 190 has its centre at 10 and shades 0 to 40 and 340 to the
    // right edge. A boom at 170 has its centre at 350 and shades 0 to 20 and 320 to the edge.
    if (centre < half) {
      shade(x(0.0f), x(centre + half));
      shade(x(360.0f - (half - centre)), strip.nRight);
    } else if (centre + half > 360.0f) {
      shade(x(0.0f), x(centre + half - 360.0f));
      shade(x(centre - half), strip.nRight);
    } else {
      shade(x(centre - half), x(centre + half));
    }

    dc.SelectPen({platform::EPenStyle::Solid, 1, kScaleGrey});
    // The lines leave out 0 and 360, which are the strip's own edges, while the labels below
    // include both. The labels use the centred top alignment set for the date range, so they hang
    // under the strip.
    for (int k = 1; k <= 7; ++k) {
      const int xk = x(45.0f * static_cast<float>(k));
      dc.MoveTo(xk, strip.nTop);
      dc.LineTo(xk, strip.nBottom);
    }
    for (int k = 0; k <= 8; ++k) {
      const float degrees = 45.0f * static_cast<float>(k);
      dc.TextOut(x(degrees), strip.nBottom, utilities::FormatWithSignificantDigits(degrees, 3) + "\u00b0");
    }

    // The outline is drawn again, this time unfilled, because the shading and the scale lines were
    // painted over the first one.
    dc.SelectPen({platform::EPenStyle::Solid, 1, kOutlineGrey});
    dc.SelectBrush(platform::SBrush::Null());
    dc.Rectangle(strip);

    // A boom given below 0° or from 360° on stands where it points.
    const int boom = x(GetBoomDirection(period.m_fBoomOrientation));
    dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
    dc.MoveTo(boom, strip.nBottom - 1);
    dc.LineTo(boom, strip.nTop + 1);
    dc.SelectFont(PanelFont(900));
    const int middle = (strip.nBottom + strip.nTop) / 2;
    if (strip.nRight - boom < kLabelRoomRight) {
      dc.SetTextAlign(platform::TA_CENTER | platform::TA_BOTTOM);
      dc.TextOut(boom - 1, middle, GetBoomText(period.m_fBoomOrientation));
    } else {
      dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
      dc.TextOut(boom + 1, middle, GetBoomText(period.m_fBoomOrientation));
    }
  }
}

// ---- Circles ----

CDiagramShadedSectorPolar::CDiagramShadedSectorPolar(QWidget* pParent) : MPlotDiagram(pParent) {}

CDiagramShadedSectorPolar::~CDiagramShadedSectorPolar() = default;

void CDiagramShadedSectorPolar::RecalcLayout() {
  MPlot::RecalcLayout();
  m_nClientWidth = GetPlotWidth();
  m_nClientHeight = GetPlotHeight();
  m_nDiameter = kMinimalSize;
  if (m_aPeriods.empty()) {
    return;
  }
  const int panel = m_nClientWidth / static_cast<int>(m_aPeriods.size());
  m_bLarge = std::min(panel, m_nClientHeight) >= kDiagramLargeFrom;
  // The large form gives up more pixels around the disc, for the direction labels that only it
  // draws. Two periods in 400 by 200 pixels give min(176, 166) = 166.
  m_nDiameter = m_bLarge ? std::min(panel - 24, m_nClientHeight - 34) : std::min(panel - 8, m_nClientHeight - 18);
}

// Centres the disc together with its margins and the date range above it. In the example of 400 by
// 200 pixels, m is 190, n is 5 and y is 0, so the first box runs from 17 to 183 across and from 23
// to 189 down. DrawDiagram repeats m, n and y to place the date range, so the formulas have to
// change together.
SCompass CDiagramShadedSectorPolar::GetCompass(std::size_t i) const {
  const int panel = m_nClientWidth / std::max(static_cast<int>(m_aPeriods.size()), 1);
  const int small = m_bLarge ? 0 : 1;
  const int m = m_nDiameter - 16 * small + 24;
  const int n = (panel - m) / 2;
  const int left = panel * static_cast<int>(i) + n - 8 * small + 12;
  const int y = (m_nClientHeight + 16 * small - m_nDiameter - 34) / 2;
  const int bottom = m_nDiameter + y - 8 * small + 23;
  return MakeCompassInBox({left, bottom - m_nDiameter, left + m_nDiameter, bottom});
}

void CDiagramShadedSectorPolar::DrawDiagram(platform::CDrawContext& dc) {
  const CDrawStateKeeper keeper(dc);
  dc.SelectBrush(platform::SBrush::Null());
  dc.SelectPen({platform::EPenStyle::Solid, 1, kOutlineGrey});
  dc.SetBkMode(platform::EBackgroundMode::Transparent);
  const int panel = m_nClientWidth / std::max(static_cast<int>(m_aPeriods.size()), 1);
  const int small = m_bLarge ? 0 : 1;
  // Integer arithmetic cuts the length before the conversion: 166 * 7 / 20 gives 58.
  const float boomLength = static_cast<float>(m_nDiameter * 7 / 20);
  for (std::size_t i = 0; i < m_aPeriods.size(); ++i) {
    const SShadedSectorPeriod& period = m_aPeriods[i];
    const SCompass compass = GetCompass(i);
    const int m = m_nDiameter - 16 * small + 24;
    const int n = (panel - m) / 2;
    const int y = (m_nClientHeight + 16 * small - m_nDiameter - 34) / 2;

    dc.SelectFont(PanelFont());
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    dc.TextOut(((panel * static_cast<int>(i) + n) * 2 + m) / 2, y, GetDateRangeText(period.m_dateRange));

    DrawCompassDisc(dc, compass);
    // The limits are passed on without reduction: a centre of 10 and a width of 60 give -20 to 40,
    // which keeps the end above the start.
    const float start = GetShadedSectorCentre(period.m_fBoomOrientation) - m_fSectorWidth / 2.0f;
    DrawCompassSector(dc, compass, start, start + m_fSectorWidth, {platform::EPenStyle::Solid, 1, kShadeOutline},
                      kShade);
    DrawCompassOutline(dc, compass);

    const SDrawPoint centre = compass.m_centre;
    // The orientation needs no reduction here, since sine and cosine repeat with each turn.
    const SDrawPoint end = CompassPoint(centre.x, centre.y, boomLength, period.m_fBoomOrientation);
    dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
    dc.MoveTo(centre.x, centre.y);
    dc.LineTo(end.x, end.y);
    dc.SelectPen({platform::EPenStyle::Solid, 1, kBoomDot});
    dc.SelectBrush(platform::SBrush::Solid(kBoomDot));
    dc.Ellipse({end.x - 3, end.y - 3, end.x + 3, end.y + 3});
    // Comes after the spoke, so that the white circle covers the spoke's start.
    DrawCompassMast(dc, compass);

    if (compass.m_nRadius > kCompassNamesAboveRadius) {
      const float direction = GetBoomDirection(period.m_fBoomOrientation);
      // The comparison needs the reduced direction: a boom at -100 counts as 260 and points down.
      // The name then goes below the dot, otherwise above it, away from the spoke.
      const bool below = direction >= 90.0f && direction <= 270.0f;
      dc.SelectFont(PanelFont());
      dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
      dc.TextOut(end.x, below ? end.y + 3 : end.y - 15, GetBoomText(period.m_fBoomOrientation));
    }
    if (m_bLarge) {
      DrawCompassLabels(dc, compass, 9, m_settings.m_fontSizes.m_nAxisTitles, -1, 0);
    }
  }
}

}  // namespace plotting
