// What polar plots draw their data with: wedges, rings, annular sectors,
// clipped polylines with arrowheads, markers, crosses, filled polygons and
// side-by-side sector bars. Each restores the pen and brush it found.
#include <algorithm>
#include <cmath>

#include "engine/foundation/numbers/curves_and_directions.h"
#include "platform/draw_region.h"
#include "plotting/channel_properties.h"
#include "plotting/plot_polar.h"

namespace plotting {

namespace {

constexpr float kPi = 3.14159265358979f;

float ToRadians(float degrees) { return degrees * kPi / 180.0f; }

// The clockwise span from one direction to the other, in (0, 360].
float ClockwiseSpan(float fromDirection, float toDirection) {
  float span = std::fmod(toDirection - fromDirection, 360.0f);
  // fmod keeps the sign of its first argument: from 350 to 10 it gives -340, which becomes 20. A
  // remainder of zero becomes 360, so equal directions mean a full turn and not an empty span.
  if (span <= 0.0f) {
    span += 360.0f;
  }
  return span;
}

// Takes its bounds in either order and counts both as inside, so segment ends can be passed as
// they come.
bool Between(float v, float a, float b) { return std::min(a, b) <= v && v <= std::max(a, b); }

// Selects a pen and brush and restores the previous ones when it ends.
class CSelectedObjects {
 public:
  // The select calls return the objects they replace, and those are what the destructor puts back.
  CSelectedObjects(platform::CDrawContext& dc, const platform::SPen& pen, const platform::SBrush& brush)
      : m_dc(dc), m_pen(dc.SelectPen(pen)), m_brush(dc.SelectBrush(brush)) {}
  // A copy would restore the old pen and brush a second time, perhaps over objects selected since.
  CSelectedObjects(const CSelectedObjects&) = delete;
  CSelectedObjects& operator=(const CSelectedObjects&) = delete;
  ~CSelectedObjects() {
    m_dc.SelectBrush(m_brush);
    m_dc.SelectPen(m_pen);
  }

 private:
  platform::CDrawContext& m_dc;
  platform::SPen m_pen;
  platform::SBrush m_brush;
};

}  // namespace

void MPlotPolar::DrawWedge(platform::CDrawContext& dc, float fromDirection, float toDirection, float value,
                           platform::ColorRef color, bool blackOutline) {
  if (value == kMissing) {
    return;
  }
  const int r = ValueToRadius(value);
  // Pie runs counter-clockwise from its first point to its second, so the end direction goes first
  // to give a wedge that is clockwise from fromDirection to toDirection.
  const platform::SDrawPoint start = PixelAt(r, toDirection);
  const platform::SDrawPoint end = PixelAt(r, fromDirection);
  // Pixels are compared, not angles: a sliver from 30 to 30.001 degrees and a full turn from 0 to
  // 360 both end where they start, and neither is drawn.
  if (start.x == end.x && start.y == end.y) {
    return;  // never a whole disc
  }
  const CSelectedObjects selected(dc, {platform::EPenStyle::Solid, 0, blackOutline ? platform::kBlack : color},
                                  platform::SBrush::Solid(color));
  dc.Pie({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r}, start, end);
}

// Keeps built discs for reuse, matched by radius and centre, so entries made for an earlier centre
// no longer match after the plot moves. The region is returned by value because a caller may ask
// for two discs in one expression, and the second request can clear or reallocate the list.
platform::CDrawRegion MPlotPolar::DiscRegion(int radius) const {
  for (const SDiscRegion& disc : m_discRegions) {
    if (disc.radius == radius && disc.centre.x == m_centre.x && disc.centre.y == m_centre.y) {
      return disc.region;
    }
  }
  // A full list is emptied whole, which also drops discs of former centres; the ones still needed
  // are built again on request.
  if (m_discRegions.size() >= kMostDiscRegions) {
    m_discRegions.clear();
  }
  const int r = radius;
  m_discRegions.push_back(
      {m_centre, r, platform::CDrawRegion::Ellipse({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r})});
  return m_discRegions.back().region;
}

// Subtracts the inner disc from the outer one, so nothing is filled when the inner radius is not
// the smaller.
void MPlotPolar::FillRing(platform::CDrawContext& dc, float innerValue, float outerValue,
                          const platform::SBrush& brush) {
  if (innerValue == kMissing || outerValue == kMissing) {
    return;
  }
  dc.FillRegion(DiscRegion(ValueToRadius(outerValue)).Subtract(DiscRegion(ValueToRadius(innerValue))), brush);
}

void MPlotPolar::FillAnnularSector(platform::CDrawContext& dc, float fromDirection, float toDirection,
                                   float innerValue, float outerValue, platform::ColorRef color, bool outline) {
  if (innerValue == kMissing || outerValue == kMissing) {
    return;
  }
  const int ro = ValueToRadius(outerValue);
  const int ri = ValueToRadius(innerValue);
  // The outline as a polygon: the outer arc clockwise, the inner arc
  // back, with vertices on the circles about four pixels apart (a chord
  // of four pixels strays less than a hundredth of a pixel). It covers
  // any span, and a polygon fills many times faster than discs combined
  // into a region.
  const float span = ClockwiseSpan(fromDirection, toDirection);
  // A whole ring has no straight edges, so it is the difference of two discs. Directions 90 and
  // 450 come here, and so do two equal ones.
  if (span >= 360.0f) {
    dc.FillRegion(DiscRegion(ro).Subtract(DiscRegion(ri)), platform::SBrush::Solid(color));
  } else {
    const auto arcSteps = [&](int r) {
      // A 90-degree span at radius 100 is 157 pixels long, which gives 40 steps and 41 vertices.
      // At least one step is kept because the outer loop divides by the count, which would be 0
      // for a radius of 0.
      return std::max(1, static_cast<int>(std::ceil(ToRadians(span) * static_cast<float>(r) / 4.0f)));
    };
    std::vector<platform::SDrawPoint> points;
    const int outerSteps = arcSteps(ro);
    for (int i = 0; i <= outerSteps; ++i) {
      points.push_back(PixelAt(ro, fromDirection + span * static_cast<float>(i) / static_cast<float>(outerSteps)));
    }
    // With an inner radius of 0 the loop below runs once and adds a single vertex at the centre,
    // turning the sector into a plain wedge.
    const int innerSteps = ri > 0 ? arcSteps(ri) : 0;
    for (int i = innerSteps; i >= 0; --i) {
      const float t = innerSteps > 0 ? static_cast<float>(i) / static_cast<float>(innerSteps) : 0.0f;
      points.push_back(PixelAt(ri, fromDirection + span * t));
    }
    const platform::EPolyFillMode eMode = dc.SetPolyFillMode(platform::EPolyFillMode::Winding);
    {
      // The null pen keeps a stroke from widening the sector. The block ends before the outline,
      // so the caller's pen is back in place for the arcs below.
      const CSelectedObjects selected(dc, {platform::EPenStyle::Null, 0, color}, platform::SBrush::Solid(color));
      dc.Polygon(points);
    }
    dc.SetPolyFillMode(eMode);
  }
  if (!outline) {
    return;
  }
  for (const float d : {fromDirection, toDirection}) {
    DrawRadialLine(dc, ri, ro, d);
  }
  for (const int r : {ro, ri}) {
    dc.Arc({m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r}, PixelAt(r, toDirection),
           PixelAt(r, fromDirection));
  }
}

// Finds where the line through two points meets a circle, in north (n) and east (e) parts: e = m *
// n + q is put into n * n + e * e = r * r. From (8, 0) to (20, 90) with radius 10, m is -2.5, q is
// 20 and d is 1300. The root 9.38 lies outside 0 to 8, so n becomes 4.41, e 8.98 and the direction
// about 63.8 degrees. The crossing is written only on success.
bool MPlotPolar::IntersectSegmentWithCircle(const SPolarPoint& from, const SPolarPoint& to, float value,
                                            SPolarPoint& crossing) {
  const float n1 = from.fValue * std::cos(ToRadians(from.fDirection));
  const float e1 = from.fValue * std::sin(ToRadians(from.fDirection));
  const float n2 = to.fValue * std::cos(ToRadians(to.fDirection));
  const float e2 = to.fValue * std::sin(ToRadians(to.fDirection));
  const float r = value;
  float n = n1;
  // Equal north parts would make the slope divide by zero; the shared n is then already the
  // answer.
  if (n1 != n2) {
    const float m = (e2 - e1) / (n2 - n1);
    const float q = e1 - m * n1;
    const float d = (2 * m * q) * (2 * m * q) - 4 * (1 + m * m) * (q * q - r * r);
    if (d < 0.0f) {
      return false;  // the line misses the circle
    }
    n = (std::sqrt(d) - 2 * m * q) / (2 * (1 + m * m));
    // The second root is taken without another range check. ClipSegmentToRadialRange calls this
    // only for ends in different zones, where the segment does pass through the circle.
    if (!Between(n, n1, n2)) {
      n = (-2 * m * q - std::sqrt(d)) / (2 * (1 + m * m));
    }
  }
  // Negative when a line of constant n passes north or south of the circle; the square root below
  // would then be NaN.
  const float left = r * r - n * n;
  if (left < 0.0f) {
    return false;
  }
  float e = std::sqrt(left);
  // The root has lost its sign, so the segment's own east range decides between east and west.
  if (!Between(e, e1, e2)) {
    e = -e;
  }
  float direction = 0.0f;
  if (n == 0.0f) {
    direction = e < 0.0f ? 180.0f : 0.0f;
  } else {
    direction = std::atan(e / n) * 180.0f / kPi + (n < 0.0f ? 180.0f : 0.0f);
  }
  crossing = {r, direction};
  return true;
}

bool MPlotPolar::ClipSegmentToRadialRange(const SPolarPoint& from, const SPolarPoint& to, SPolarPoint& clippedFrom,
                                          SPolarPoint& clippedTo) const {
  const float a = from.fValue;
  const float b = to.fValue;
  if (a == kMissing || b == kMissing) {
    return false;
  }
  // Widens the range by a thousandth of its width on each side, so that values on a limit count as
  // inside despite rounding. A range of 0 to 10 becomes -0.01 to 10.01.
  const float margin = 0.001f * (m_fRadialMax - m_fRadialMin);
  const float lo = m_fRadialMin - margin;
  const float hi = m_fRadialMax + margin;
  // -1 below, 0 inside, 1 at or above.
  const auto zone = [&](float v) { return v < lo ? -1 : v < hi ? 0 : 1; };
  const int za = zone(a);
  const int zb = zone(b);
  // Both ends beyond the same circle drop the segment, even if its chord dips inside: 10.5 at 0
  // and at 60 degrees over a range to 10 comes as near as 9.1 but is not drawn.
  if (za == zb && za != 0) {
    return false;
  }
  // Where the segment crosses a circle; a segment that only grazes it
  // (rounding puts the crossing just off the circle) keeps its own end.
  const auto cut = [&](int z, const SPolarPoint& own) {
    SPolarPoint crossing;
    return IntersectSegmentWithCircle(from, to, z < 0 ? lo : hi, crossing) ? crossing : own;
  };
  // Each end is cut at the circle it lies beyond, so a segment from below the range to above it is
  // cut twice.
  clippedFrom = za == 0 ? from : cut(za, from);
  clippedTo = zb == 0 ? to : cut(zb, to);
  return true;
}

void MPlotPolar::DrawPolarPolyline(platform::CDrawContext& dc, const std::vector<float>& values,
                                   const std::vector<float>& directions, const CChannelProperties& channel,
                                   bool arrowhead) {
  const std::size_t n = values.size();
  // Lists of unequal length draw nothing here, whereas the marker, cross, polygon and bar methods
  // use the shorter length.
  if (n == 0 || directions.size() != n) {
    return;
  }
  const CSelectedObjects selected(dc, ChannelPen(channel), platform::SBrush::Null());
  const auto segment = [&](std::size_t i, std::size_t j) {
    SPolarPoint p;
    SPolarPoint q;
    if (!ClipSegmentToRadialRange({values[i], directions[i]}, {values[j], directions[j]}, p, q)) {
      return;
    }
    const platform::SDrawPoint s = PixelOf(p);
    const platform::SDrawPoint e = PixelOf(q);
    dc.MoveTo(s.x, s.y);
    dc.LineTo(e.x, e.y);
  };
  // Joins the last point to the first, so the line is closed. With two points, as for a hodograph
  // vector, this retraces the one shaft.
  segment(n - 1, 0);
  for (std::size_t i = 1; i < n; ++i) {
    segment(i - 1, i);
  }
  if (!arrowhead || n < 2) {
    return;
  }
  SPolarPoint p;
  SPolarPoint q;
  // Clips the last segment again so that the head sits at its visible end, not at a tip beyond the
  // range.
  if (!ClipSegmentToRadialRange({values[n - 2], directions[n - 2]}, {values[n - 1], directions[n - 1]}, p, q)) {
    return;
  }
  const platform::SDrawPoint s = PixelOf(p);
  const platform::SDrawPoint e = PixelOf(q);
  // The compass bearing of the shaft; 0 for a shaft without length.
  const float theta = utilities::Atan2(static_cast<float>(-(e.y - s.y)), static_cast<float>(e.x - s.x));
  const float h = ToRadians(25.0f);
  // The tip and two corners 14 pixels behind it, 25 degrees to either side of the shaft. For a
  // shaft pointing north, the corners lie 5 pixels left and right of the tip and 12 below it,
  // after truncation.
  const std::vector<platform::SDrawPoint> head = {
      e,
      {e.x - static_cast<int>(14.0f * std::sin(theta + h)), e.y + static_cast<int>(14.0f * std::cos(theta + h))},
      {e.x - static_cast<int>(14.0f * std::sin(theta - h)), e.y + static_cast<int>(14.0f * std::cos(theta - h))}};
  dc.FillRegion(platform::CDrawRegion::Polygon(head, platform::EPolyFillMode::Winding),
                platform::SBrush::Solid(channel.GetColor()));
}

void MPlotPolar::DrawPolarMarkers(platform::CDrawContext& dc, const std::vector<float>& values,
                                  const std::vector<float>& directions, const CChannelProperties& channel) {
  const int type = channel.m_iMarkerType;
  // Types from 4 up are hollow: white inside, with the series colour as outline even if a border
  // is set, since a border colour would hide which series they belong to.
  const bool bFilled = type < 4;
  const platform::ColorRef outline = channel.m_bBorder && bFilled ? channel.m_crBorderColor : channel.GetColor();
  const CSelectedObjects selected(dc, {platform::EPenStyle::Solid, 1, outline},
                                  platform::SBrush::Solid(bFilled ? channel.GetColor() : platform::kWhite));
  const std::size_t n = std::min(values.size(), directions.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The plain limits apply here, without the margin used for line segments.
    if (values[i] >= m_fRadialMin && values[i] <= m_fRadialMax) {
      DrawMarker(dc, PixelOf({values[i], directions[i]}), type, channel.m_iMarkerSize);
    }
  }
}

void MPlotPolar::DrawPolarCrosses(platform::CDrawContext& dc, const std::vector<float>& values,
                                  const std::vector<float>& directions, platform::ColorRef color) {
  const CSelectedObjects selected(dc, {platform::EPenStyle::Solid, 1, color}, platform::SBrush::Null());
  const std::size_t n = std::min(values.size(), directions.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (values[i] >= m_fRadialMin && values[i] <= m_fRadialMax) {
      const platform::SDrawPoint p = PixelOf({values[i], directions[i]});
      // Each stroke starts 2 pixels before the point and is drawn to 3 past it; the tests check
      // these offsets.
      dc.MoveTo(p.x - 2, p.y - 2);
      dc.LineTo(p.x + 3, p.y + 3);
      dc.MoveTo(p.x - 2, p.y + 2);
      dc.LineTo(p.x + 3, p.y - 3);
    }
  }
}

void MPlotPolar::FillPolarPolygon(platform::CDrawContext& dc, const std::vector<float>& values,
                                  const std::vector<float>& directions, const CChannelProperties& channel) {
  const std::size_t n = std::min(values.size(), directions.size());
  std::vector<platform::SDrawPoint> points;
  points.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A missing value keeps its corner, moved to the inner circle. Leaving it out would join its
    // neighbours by a straight edge and hide the gap.
    points.push_back(PixelOf({values[i] == kMissing ? m_fRadialMin : values[i], directions[i]}));
  }
  dc.FillRegion(platform::CDrawRegion::Polygon(points, platform::EPolyFillMode::Winding),
                platform::SBrush::Solid(channel.GetColor()));
}

// Splits each sector among barCount series, with barIndex counted from 0. With 16 directions and a
// width of 80 percent a group spans 18 degrees, and two series get 9 each: around direction 90
// they cover 81 to 90 and 90 to 99. The sector width comes from the number of directions alone, so
// these need to be evenly spaced.
void MPlotPolar::DrawSectorBars(platform::CDrawContext& dc, const std::vector<float>& values,
                                const std::vector<float>& directions, const CChannelProperties& channel,
                                bool blackOutline, int barIndex, int barCount) {
  const std::size_t n = std::min(values.size(), directions.size());
  // Both counts are divisors below.
  if (n == 0 || barCount <= 0) {
    return;
  }
  const float group = static_cast<float>(m_polarSettings.m_nBarWidthPercent) / 100.0f * 360.0f / static_cast<float>(n);
  const float bar = group / static_cast<float>(barCount);
  for (std::size_t i = 0; i < n; ++i) {
    const float start = directions[i] - group / 2.0f + static_cast<float>(barIndex) * bar;
    // DrawWedge skips a missing value, so that bar's place stays empty and the others do not
    // shift.
    DrawWedge(dc, start, start + bar, values[i], channel.GetColor(), blackOutline);
  }
}

}  // namespace plotting
