// The turbine in side view: its scale limited by the width or the height,
// the chords at the mid-heights, and what shows without a rotor.
#include "plotting/diagrams/rews_diagram.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "platform/recording_draw_context.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::SDrawRecord;

constexpr platform::ColorRef kChord = platform::MakeColorRef(229, 229, 229);

std::vector<SDrawRecord> Chords(const platform::CRecordingDC& dc) {
  std::vector<SDrawRecord> chords;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Line && r.state.pen.color == kChord) {
      chords.push_back(r);
    }
  }
  return chords;
}

TEST(REWSDiagram, TheWidthOrTheHeightLimitsTheScale) {
  struct SCase {
    int width;
    int height;
    float hub;
    float metresPerPixel;
    int groundOffset;
    int rotorTop;
  };
  const SCase cases[] = {
      // Wide: the rotor top at 130 m over 160 pixels, the ground 20 above the bottom.
      {400, 200, 80.0f, 130.0f / 160.0f, 20, 20},
      // Narrow: 100 m over 90 pixels; the rotor's top 20 below the top edge.
      {100, 400, 80.0f, 100.0f / 90.0f, 400 - 117 - 20, 20},
      // A hub below the rotor's radius: the diameter is the extent, and the
      // top lies 90 m (144 pixels) above the ground.
      {400, 200, 40.0f, 100.0f / 160.0f, 20, 180 - 144},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    CDiagramREWS diagram;
    diagram.m_fHubHeight = c.hub;
    diagram.m_fRotorDiameter = 100.0f;
    diagram.SetPlotSize(c.width, c.height);
    diagram.RecalcLayout();
    EXPECT_FLOAT_EQ(diagram.m_fMetresPerPixel, c.metresPerPixel);
    EXPECT_EQ(diagram.m_nGroundOffset, c.groundOffset);
    EXPECT_EQ(diagram.YOfHeight(c.hub + 50.0f), c.rotorTop);
    if (c.width == 100) {
      // The rotor touches the side margins.
      EXPECT_EQ(diagram.XOfOffset(-50.0f), 5);
      EXPECT_EQ(diagram.XOfOffset(50.0f), 95);
    } else {
      EXPECT_EQ(diagram.YOfHeight(0.0f), 180);
    }
    // The rotor as drawn: its box from the scale.
    platform::CRecordingDC dc;
    diagram.Draw(dc);
    const SDrawRecord* rotor = nullptr;
    for (const SDrawRecord& r : dc.GetRecords()) {
      if (r.eKind == SDrawRecord::EKind::Ellipse && r.state.pen.color == platform::kWhite) {
        rotor = &r;
      }
    }
    ASSERT_NE(rotor, nullptr);
    EXPECT_EQ(rotor->rect, (platform::SPixelRect{diagram.XOfOffset(-50.0f), diagram.YOfHeight(c.hub + 50.0f),
                                                 diagram.XOfOffset(50.0f) + 1, diagram.YOfHeight(c.hub - 50.0f) + 1}));
    EXPECT_EQ(rotor->state.pen.nWidth, 2);
  }
}

TEST(REWSDiagram, AChordAtEachMidHeightWithinTheRotor) {
  struct SCase {
    std::vector<float> heights;
    std::vector<float> middles;
  };
  const SCase cases[] = {
      {{60.0f, 80.0f, 100.0f}, {70.0f, 90.0f}},
      {{80.0f}, {}},
      {{}, {}},
      // Mid-heights below the rotor's bottom (30 m) or above its top have
      // no chord.
      {{10.0f, 20.0f, 60.0f, 140.0f, 160.0f}, {40.0f, 100.0f}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.heights.size());
    CDiagramREWS diagram;
    diagram.m_fHubHeight = 80.0f;
    diagram.m_fRotorDiameter = 100.0f;
    diagram.m_afHeights = c.heights;
    diagram.SetPlotSize(300, 300);
    platform::CRecordingDC dc;
    diagram.Draw(dc);
    const std::vector<SDrawRecord> chords = Chords(dc);
    ASSERT_EQ(chords.size(), c.middles.size());
    for (std::size_t i = 0; i < chords.size(); ++i) {
      const float fromCentre = std::fabs(c.middles[i] - 80.0f);
      const float halfChord = std::sqrt(50.0f * 50.0f - fromCentre * fromCentre);
      EXPECT_EQ(chords[i].points[0].y, diagram.YOfHeight(c.middles[i]));
      EXPECT_EQ(chords[i].points[1].y, diagram.YOfHeight(c.middles[i]));
      EXPECT_NEAR(chords[i].points[0].x, diagram.XOfOffset(-halfChord), 1);
      EXPECT_NEAR(chords[i].points[1].x, diagram.XOfOffset(halfChord), 1);
    }
  }
}

// Without a rotor or without room there is no scale: sky, ground and the
// border only, nothing divided by zero.
TEST(REWSDiagram, OnlySkyGroundAndBorderWithoutAScale) {
  struct SCase {
    float diameter;
    int width;
    int height;
  };
  for (const SCase& c : {SCase{0.0f, 300, 300}, SCase{-20.0f, 300, 300}, SCase{100.0f, 10, 300},
                         SCase{100.0f, 300, 40}}) {
    SCOPED_TRACE(std::to_string(c.diameter) + " in " + std::to_string(c.width) + " x " + std::to_string(c.height));
    CDiagramREWS diagram;
    diagram.m_fHubHeight = 80.0f;
    diagram.m_fRotorDiameter = c.diameter;
    diagram.m_afHeights = {60.0f, 80.0f};
    diagram.SetPlotSize(c.width, c.height);
    platform::CRecordingDC dc;
    diagram.Draw(dc);
    EXPECT_EQ(diagram.m_fMetresPerPixel, 0.0f);
    std::vector<SDrawRecord::EKind> kinds;
    for (const SDrawRecord& r : dc.GetRecords()) {
      kinds.push_back(r.eKind);
    }
    // The frame, the sky, the ground, the border.
    EXPECT_EQ(kinds, (std::vector<SDrawRecord::EKind>{SDrawRecord::EKind::Rectangle, SDrawRecord::EKind::FillRect,
                                                      SDrawRecord::EKind::FillRect, SDrawRecord::EKind::Rectangle}));
  }
}

TEST(REWSDiagram, SkyGroundAndTowerInPixels) {
  CDiagramREWS diagram;
  diagram.m_fHubHeight = 80.0f;
  diagram.m_fRotorDiameter = 100.0f;
  diagram.m_afHeights = {60.0f, 100.0f};
  diagram.SetPlotSize(400, 200);
  platform::CImageDC dc(400, 200);
  diagram.Draw(dc);
  const QImage image = dc.GetImage();
  EXPECT_EQ(testing::PixelAt(image, 20, 20), platform::MakeColorRef(148, 207, 252));
  EXPECT_EQ(testing::PixelAt(image, 20, 190), platform::MakeColorRef(202, 165, 120));
  // The tower is white between the ground and the hub.
  EXPECT_EQ(testing::PixelAt(image, 200, diagram.YOfHeight(40.0f)), platform::kWhite);
  // The chord at 80 m crosses the whole disk: light grey just inside it.
  EXPECT_EQ(testing::PixelAt(image, diagram.XOfOffset(-40.0f), diagram.YOfHeight(80.0f)), kChord);
}

}  // namespace
}  // namespace plotting
