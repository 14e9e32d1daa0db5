#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/recording_draw_context.h"
#include "plotting/channel_properties.h"
#include "plotting/plot_polar.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::CRecordingDC;
using platform::SDrawPoint;
using platform::SDrawRecord;
using testing::CTestPolar;
using testing::kBlue;
using testing::kRed;
using P = MPlotPolar::SPolarPoint;

constexpr float kMissing = MPlotPolar::kMissing;

// A 400 x 400 plot over 0 to 10.
class PolarPrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_plot.SetPlotSize(400, 400);
    m_plot.SetRange(0.0f, 10.0f);
  }

  std::vector<SDrawRecord> Of(SDrawRecord::EKind eKind) const {
    std::vector<SDrawRecord> found;
    for (const SDrawRecord& r : m_dc.GetRecords()) {
      if (r.eKind == eKind) {
        found.push_back(r);
      }
    }
    return found;
  }

  static CChannelProperties Channel(platform::ColorRef color) {
    CChannelProperties channel;
    channel.m_crDefaultColor = color;
    return channel;
  }

  CTestPolar m_plot;
  CRecordingDC m_dc;
};

TEST_F(PolarPrimitivesTest, AWedgeRunsClockwiseAndNeverBecomesADisc) {
  m_plot.DrawWedge(m_dc, 30.0f, 60.0f, 10.0f, kRed, true);
  // Its ends on one pixel (a sliver at the centre, a full turn, a missing
  // value): nothing.
  m_plot.DrawWedge(m_dc, 30.0f, 30.001f, 10.0f, kRed, false);
  m_plot.DrawWedge(m_dc, 0.0f, 360.0f, 10.0f, kRed, false);
  m_plot.DrawWedge(m_dc, 0.0f, 30.0f, kMissing, kRed, false);
  const std::vector<SDrawRecord> pies = Of(SDrawRecord::EKind::Pie);
  ASSERT_EQ(pies.size(), 1u);
  const int r = m_plot.GetOuterRadius();
  const SDrawPoint to = m_plot.PixelAt(r, 60.0f);
  const SDrawPoint from = m_plot.PixelAt(r, 30.0f);
  // Counter-clockwise from the end direction back to the start.
  EXPECT_EQ(pies[0].points[0].x, to.x);
  EXPECT_EQ(pies[0].points[0].y, to.y);
  EXPECT_EQ(pies[0].points[1].x, from.x);
  EXPECT_EQ(pies[0].points[1].y, from.y);
  EXPECT_EQ(pies[0].state.pen.color, platform::kBlack);
  EXPECT_EQ(pies[0].state.brush.color, kRed);
  // The context's objects are as they were.
  EXPECT_EQ(m_dc.SelectPen({}).color, 0u);
}

TEST_F(PolarPrimitivesTest, SegmentsAreCutWhereTheyCrossTheWidenedRange) {
  // lo = -0.01, hi = 10.01.
  struct SCase {
    P from, to;
    bool visible;
    float fromValue, toValue;
  };
  const SCase cases[] = {
      {{5, 0}, {8, 90}, true, 5, 8},          // inside
      {{-5, 0}, {-6, 90}, false, 0, 0},       // both below
      {{12, 0}, {15, 90}, false, 0, 0},       // both above
      {{5, 0}, {15, 0}, true, 5, 10.01f},     // out through the outer circle
      {{15, 180}, {5, 180}, true, 10.01f, 5},
      {{-4, 90}, {15, 90}, true, -0.01f, 10.01f},  // across both circles
      {{5, 0}, {kMissing, 0}, false, 0, 0},
  };
  for (const SCase& c : cases) {
    P a, b;
    ASSERT_EQ(m_plot.ClipSegmentToRadialRange(c.from, c.to, a, b), c.visible) << c.from.fValue << "->" << c.to.fValue;
    if (c.visible) {
      EXPECT_NEAR(a.fValue, c.fromValue, 1e-3f) << c.from.fValue << "->" << c.to.fValue;
      EXPECT_NEAR(b.fValue, c.toValue, 1e-3f) << c.from.fValue << "->" << c.to.fValue;
    }
  }
  // Where a chord leaves the outer circle: (8, 0) to (8, 90) runs from
  // north to east and crosses the circle of radius 10 nowhere; from (8, 0)
  // to (20, 90) it crosses at a point of value 10 between the two.
  P crossing;
  ASSERT_TRUE(MPlotPolar::IntersectSegmentWithCircle({8, 0}, {20, 90}, 10.0f, crossing));
  EXPECT_FLOAT_EQ(crossing.fValue, 10.0f);
  EXPECT_GT(crossing.fDirection, 0.0f);
  EXPECT_LT(crossing.fDirection, 90.0f);
  const float n = 10.0f * std::cos(crossing.fDirection * 3.14159265f / 180.0f);
  const float e = 10.0f * std::sin(crossing.fDirection * 3.14159265f / 180.0f);
  EXPECT_NEAR(e, 20.0f * (n - 8.0f) / -8.0f, 1e-3f);  // on the line through (8, 0) and (0, 20)
}

TEST_F(PolarPrimitivesTest, ALineThatTouchesOrMissesTheCircleHasNoCrossing) {
  struct SCase {
    P from, to;
    float radius;
  };
  const SCase cases[] = {
      {{5, 0}, {5, 90}, 3.0f},                               // the line passes outside the circle
      {{10, 45}, {10, 45}, 5.0f},                            // a point outside
      {{10.5f, 0}, {std::hypot(10.5f, 3.0f), 15.945f}, 10.0f},  // due east, north of the circle
      {{10, 0}, {std::hypot(10.0f, 4.0f), 21.801f}, 10.0f},     // tangent at north
  };
  for (const SCase& c : cases) {
    P crossing{-1, -1};
    const bool bCrosses = MPlotPolar::IntersectSegmentWithCircle(c.from, c.to, c.radius, crossing);
    if (bCrosses) {
      // Rounding may let a tangent touch; then at a true point of the circle.
      EXPECT_FLOAT_EQ(crossing.fValue, c.radius);
      EXPECT_FALSE(std::isnan(crossing.fDirection));
    } else {
      EXPECT_EQ(crossing.fValue, -1.0f);  // untouched
    }
    if (c.radius != 10.0f || c.from.fValue != 10.0f) {
      EXPECT_FALSE(bCrosses) << c.from.fValue;  // all but the tangent miss
    }
  }
  // A segment running wholly beyond the outer circle but dipping under it
  // is dropped whole.
  P a, b;
  EXPECT_FALSE(m_plot.ClipSegmentToRadialRange({10.5f, 0}, {10.5f, 60}, a, b));
}

TEST_F(PolarPrimitivesTest, AMissingValueDropsItsSegmentsAndPutsAPolygonCornerOnTheInnerCircle) {
  const std::vector<float> values = {5, 6, kMissing, 7};
  const std::vector<float> directions = {0, 90, 180, 270};
  m_plot.DrawPolarPolyline(m_dc, values, directions, Channel(kBlue), false);
  // Closed: 3->0, 0->1, 1->2 (dropped), 2->3 (dropped).
  EXPECT_EQ(Of(SDrawRecord::EKind::Line).size(), 2u);
  m_dc.Clear();
  m_plot.FillPolarPolygon(m_dc, values, directions, Channel(kBlue));
  const std::vector<SDrawRecord> fills = Of(SDrawRecord::EKind::FillRegion);
  ASSERT_EQ(fills.size(), 1u);
  const platform::CDrawRegion region = platform::CDrawRegion::FromRects(fills[0].regionRects);
  const SDrawPoint c = m_plot.GetCentre();
  const int inner = m_plot.GetInnerRadius();
  EXPECT_TRUE(region.Contains(c.x, c.y + inner - 2));   // the corner at the inner circle
  EXPECT_FALSE(region.Contains(c.x, c.y + inner + 3));  // and no further south
  EXPECT_TRUE(region.Contains(c.x, c.y - m_plot.ValueToRadius(5) + 2));
  EXPECT_EQ(fills[0].state.brush.color, kBlue);
}

TEST_F(PolarPrimitivesTest, HollowMarkersKeepTheSeriesColourAsOutline) {
  struct SCase {
    int type;
    bool border;
    platform::ColorRef pen;
    platform::ColorRef brush;
  };
  const SCase cases[] = {{1, true, kRed, kBlue}, {1, false, kBlue, kBlue}, {5, true, kBlue, platform::kWhite},
                         {5, false, kBlue, platform::kWhite}};
  for (const SCase& c : cases) {
    CChannelProperties channel = Channel(kBlue);
    channel.m_iMarkerType = c.type;
    channel.m_bBorder = c.border;
    channel.m_crBorderColor = kRed;
    m_dc.Clear();
    // One point out of range is left out.
    m_plot.DrawPolarMarkers(m_dc, {5.0f, 11.0f}, {45.0f, 45.0f}, channel);
    const std::vector<SDrawRecord> shapes = Of(SDrawRecord::EKind::Ellipse);
    ASSERT_EQ(shapes.size(), 1u) << c.type;
    EXPECT_EQ(shapes[0].state.pen.color, c.pen) << c.type << c.border;
    EXPECT_EQ(shapes[0].state.brush.color, c.brush) << c.type << c.border;
  }
}

TEST_F(PolarPrimitivesTest, BarsOfSeveralSeriesShareEachSectorSideBySide) {
  const std::vector<float> values(12, 10.0f);
  std::vector<float> directions;
  for (int i = 0; i < 12; ++i) {
    directions.push_back(30.0f * i);
  }
  for (int series = 0; series < 3; ++series) {
    m_plot.DrawSectorBars(m_dc, values, directions, Channel(kRed), false, series, 3);
  }
  const std::vector<SDrawRecord> pies = Of(SDrawRecord::EKind::Pie);
  ASSERT_EQ(pies.size(), 36u);
  const int r = m_plot.GetOuterRadius();
  // Sector 0's three bars: -15 to -5, -5 to 5, 5 to 15 degrees.
  for (int series = 0; series < 3; ++series) {
    const SDrawRecord& pie = pies[static_cast<std::size_t>(series) * 12];
    const float from = -15.0f + 10.0f * series;
    const SDrawPoint start = m_plot.PixelAt(r, from + 10.0f);
    const SDrawPoint end = m_plot.PixelAt(r, from);
    EXPECT_EQ(pie.points[0].x, start.x) << series;
    EXPECT_EQ(pie.points[1].x, end.x) << series;
    EXPECT_EQ(pie.points[1].y, end.y) << series;
  }
  // At half width the group of a 30-degree sector spans 15 degrees.
  m_dc.Clear();
  m_plot.GetPolarSettings().m_nBarWidthPercent = 50;
  m_plot.DrawSectorBars(m_dc, values, directions, Channel(kRed), false, 0, 1);
  EXPECT_EQ(Of(SDrawRecord::EKind::Pie)[1].points[1].x, m_plot.PixelAt(r, 22.5f).x);
}

TEST_F(PolarPrimitivesTest, TheArrowheadPointsAlongTheShaft) {
  struct SCase {
    float direction;
    float value;
    int tipDx, tipDy;  // from the head's base towards its tip
  };
  // A zero vector's head sits on the inner circle and points north.
  const SCase cases[] = {{90, 8, 1, 0}, {180, 8, 0, 1}, {0, 8, 0, -1}, {270, 0, 0, -1}};
  for (const SCase& c : cases) {
    m_dc.Clear();
    m_plot.DrawPolarPolyline(m_dc, {0.0f, c.value}, {c.direction, c.direction}, Channel(kRed), true);
    const std::vector<SDrawRecord> heads = Of(SDrawRecord::EKind::FillRegion);
    ASSERT_EQ(heads.size(), 1u) << c.direction;
    const SDrawPoint tip = m_plot.PixelOf({c.value, c.direction});
    const platform::CDrawRegion head = platform::CDrawRegion::FromRects(heads[0].regionRects);
    const platform::SPixelRect box = head.GetBounds();
    EXPECT_LE(std::max(box.Width(), box.Height()), 15) << c.direction;
    // The head lies behind its tip.
    EXPECT_TRUE(head.Contains(tip.x - 7 * c.tipDx, tip.y - 7 * c.tipDy)) << c.direction;
    EXPECT_FALSE(head.Contains(tip.x + 3 * c.tipDx, tip.y + 3 * c.tipDy)) << c.direction;
    EXPECT_EQ(heads[0].state.brush.color, kRed);
  }
  // A single point: no segment, no head.
  m_dc.Clear();
  m_plot.DrawPolarPolyline(m_dc, {5.0f}, {90.0f}, Channel(kRed), true);
  EXPECT_TRUE(Of(SDrawRecord::EKind::FillRegion).empty());
}

TEST_F(PolarPrimitivesTest, AnAnnularSectorCoversItsSpanWhateverItsWidth) {
  struct SCase {
    float from, to;
    float inside, outside;  // directions
  };
  const SCase cases[] = {{0, 90, 45, 135}, {350, 10, 0, 20}, {0, 200, 180, 280}, {90, 450, 0, -1}};
  const SDrawPoint c = m_plot.GetCentre();
  const int mid = m_plot.ValueToRadius(6.0f);
  for (const SCase& k : cases) {
    m_dc.Clear();
    m_plot.FillAnnularSector(m_dc, k.from, k.to, 4.0f, 8.0f, kBlue, false);
    const std::vector<SDrawRecord> fills = testing::SolidFills(m_dc);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].state.brush.color, kBlue);
    const platform::CDrawRegion region = testing::FilledPixels(fills[0]);
    const SDrawPoint in = m_plot.PixelAt(mid, k.inside);
    EXPECT_TRUE(region.Contains(in.x, in.y)) << k.from << "-" << k.to;
    if (k.outside >= 0) {
      const SDrawPoint out = m_plot.PixelAt(mid, k.outside);
      EXPECT_FALSE(region.Contains(out.x, out.y)) << k.from << "-" << k.to;
    }
    EXPECT_FALSE(region.Contains(c.x, c.y));
    const SDrawPoint beyond = m_plot.PixelAt(m_plot.ValueToRadius(9.0f), k.inside);
    EXPECT_FALSE(region.Contains(beyond.x, beyond.y)) << k.from << "-" << k.to;
  }
}

TEST_F(PolarPrimitivesTest, CrossesLeaveOutPointsOutsideTheRange) {
  m_plot.DrawPolarCrosses(m_dc, {5.0f, 12.0f, -1.0f, 10.0f}, {0, 90, 180, 270}, kRed);
  const std::vector<SDrawRecord> lines = Of(SDrawRecord::EKind::Line);
  ASSERT_EQ(lines.size(), 4u);
  const SDrawPoint p = m_plot.PixelOf({5.0f, 0.0f});
  EXPECT_EQ(lines[0].points[0].x, p.x - 2);
  EXPECT_EQ(lines[0].points[1].y, p.y + 3);
  EXPECT_EQ(lines[1].points[1].y, p.y - 3);
}

}  // namespace
}  // namespace plotting
