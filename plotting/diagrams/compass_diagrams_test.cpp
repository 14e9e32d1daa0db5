// The two compass diagrams of booms: their layouts at the size limits, the
// labels that need room, the booms' angle labels by quadrant, sectors
// across north and the legend lines.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/recording_draw_context.h"
#include "plotting/diagrams/booms_and_valid_sector_diagram.h"
#include "plotting/diagrams/optimal_boom_orientation_diagram.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::SDrawRecord;
using testing::FindText;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

// Either diagram behind one face, for the behaviour they share.
struct SCompassDiagram {
  // Names the diagram in the trace of a failing check.
  const char* m_szName;
  // Makes a fresh diagram, so that booms and sectors added for one case do not carry over into the
  // next.
  std::function<std::unique_ptr<MPlotDiagram>()> m_make;
  // Takes the label, the direction in degrees and the colour of the boom.
  std::function<void(MPlotDiagram&, const std::string&, float, platform::ColorRef)> m_addBoom;
  // Takes the start and end directions, clockwise, and the fill colour.
  std::function<void(MPlotDiagram&, float, float, platform::ColorRef)> m_addSector;
  // Goes through the concrete type, because GetCompass is called on the diagram itself and not
  // through MPlotDiagram.
  std::function<SCompass(const MPlotDiagram&)> m_compass;
};

// The lambdas cast without a check, so a diagram may be passed only to functions of the entry
// whose m_make built it. The order matters too: LayoutAtTheSizeLimits picks entry 0 for the boom
// orientation and entry 1 for the valid sector.
const std::vector<SCompassDiagram>& Diagrams() {
  static const std::vector<SCompassDiagram> diagrams = {
      {"optimal boom orientation", [] { return std::make_unique<CDiagramOptimalBoomOrientation>(); },
       [](MPlotDiagram& d, const std::string& label, float direction, platform::ColorRef color) {
         // The last value is the background of this boom's legend line, which the shared tests do
         // not look at.
         static_cast<CDiagramOptimalBoomOrientation&>(d).m_aBooms.push_back({label, direction, color, kGreen});
       },
       [](MPlotDiagram& d, float start, float end, platform::ColorRef color) {
         // The flags true and false are the combination that gets drawn; the test of shown sectors
         // below covers the others.
         static_cast<CDiagramOptimalBoomOrientation&>(d).m_aSectors.push_back({true, start, end, false, color});
       },
       [](const MPlotDiagram& d) { return static_cast<const CDiagramOptimalBoomOrientation&>(d).GetCompass(); }},
      {"booms and valid sector", [] { return std::make_unique<CDiagramBoomsAndValidSector>(); },
       [](MPlotDiagram& d, const std::string& label, float direction, platform::ColorRef color) {
         static_cast<CDiagramBoomsAndValidSector&>(d).m_aBooms.push_back({label, direction, color});
       },
       [](MPlotDiagram& d, float start, float end, platform::ColorRef color) {
         static_cast<CDiagramBoomsAndValidSector&>(d).m_aSectors.push_back({start, end, color});
       },
       [](const MPlotDiagram& d) { return static_cast<const CDiagramBoomsAndValidSector&>(d).GetCompass(); }},
  };
  return diagrams;
}

// Sets the size before drawing, so the layout is current. The caller keeps the returned context in
// a local variable because the records it goes on to inspect belong to that context.
std::unique_ptr<platform::CRecordingDC> Drawn(MPlotDiagram& diagram, int width, int height) {
  diagram.SetPlotSize(width, height);
  auto pDc = std::make_unique<platform::CRecordingDC>();
  diagram.Draw(*pDc);
  return pDc;
}

// The eight directions expected in the large layout and absent from the small one.
const char* const kCompassLabels[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

TEST(CompassDiagrams, LayoutAtTheSizeLimits) {
  struct SCase {
    bool boomOrientation;
    int width;
    int height;
    bool large;
    platform::SPixelRect box;
  };
  // At 121 the diameter is 121 - 24 = 97; at 120 it is 120 - 8 = 112, so the smaller client gets
  // the larger disc. For 200 x 150 the height decides: 150 - 39 = 111, with the left edge at (200
  // - 24 - 111) / 2 + 12 = 44 after integer division. For 120 x 300 the width decides again,
  // giving 112.
  const SCase cases[] = {
      // Large from 121 pixels on, with the wider margins.
      {true, 121, 121, true, {12, 10, 109, 97}},
      {true, 120, 120, false, {4, 2, 116, 112}},
      {false, 200, 150, true, {44, 10, 155, 111}},
      {false, 120, 300, false, {4, 2, 116, 112}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const SCompassDiagram& kind = Diagrams()[c.boomOrientation ? 0 : 1];
    const auto diagram = kind.m_make();
    const auto pDc = Drawn(*diagram, c.width, c.height);
    const platform::CRecordingDC& dc = *pDc;
    const SCompass compass = kind.m_compass(*diagram);
    EXPECT_EQ(compass.m_rcBox, c.box);
    // The bottom edge of the box lies at the diameter, so half of it is the radius: 97 gives 48.
    EXPECT_EQ(compass.m_nRadius, c.box.nBottom / 2);
    for (const char* label : kCompassLabels) {
      EXPECT_EQ(FindText(dc, label) != nullptr, c.large) << label;
    }
    // The disc first, in the box.
    const auto disc = std::find_if(dc.GetRecords().begin(), dc.GetRecords().end(),
                                   [](const SDrawRecord& r) { return r.eKind == SDrawRecord::EKind::Ellipse; });
    ASSERT_NE(disc, dc.GetRecords().end());
    EXPECT_EQ(disc->rect, c.box);
  }
}

TEST(CompassDiagrams, BoomNamesOnlyAboveARadiusOf70OnTheSideAwayFromTheirDot) {
  for (const SCompassDiagram& kind : Diagrams()) {
    SCOPED_TRACE(kind.m_szName);
    struct SCase {
      int diameterExtra;  // pixels of the client beyond the margins
      float direction;
      bool shown;
      int dy;  // of the name's top from the dot's centre
    };
    // A diameter of 140 gives a radius of exactly 70, which is not enough; 142 gives 71.
    // Directions from 90 to 270 inclusive put the name 4 pixels below the dot's centre, and those
    // just outside, 89.9 and 270.1, put it 16 pixels above.
    const SCase cases[] = {
        {140, 45.0f, false, 0}, {142, 90.0f, true, 4}, {142, 89.9f, true, -16},
        {142, 270.0f, true, 4}, {142, 270.1f, true, -16},
    };
    for (const SCase& c : cases) {
      SCOPED_TRACE(std::to_string(c.diameterExtra) + " at " + std::to_string(c.direction));
      const auto diagram = kind.m_make();
      kind.m_addBoom(*diagram, "Boom A", c.direction, kRed);
      // A square client leaves the width to decide the diameter.
      const auto pDc = Drawn(*diagram, c.diameterExtra + 24, c.diameterExtra + 60);
      const platform::CRecordingDC& dc = *pDc;
      const SCompass compass = kind.m_compass(*diagram);
      // The radius limit is tested only if the client size really led to the intended diameter, so
      // the case stops here otherwise.
      ASSERT_EQ(compass.m_nDiameter, c.diameterExtra);
      const SDrawRecord* name = FindText(dc, "Boom A");
      ASSERT_EQ(name != nullptr, c.shown);
      // Where the name is rightly absent there is no record to look into.
      if (name == nullptr) {
        continue;
      }
      // Repeats the integer arithmetic of DrawCompassBoom: 142 * 7 / 20 is 49. Computing it in
      // floating point would give 49.7 and could miss by a pixel.
      const platform::SDrawPoint end = CompassPoint(compass.m_centre.x, compass.m_centre.y,
                                                    static_cast<float>(compass.m_nDiameter * 7 / 20), c.direction);
      EXPECT_EQ(name->points[0].x, end.x);
      EXPECT_EQ(name->points[0].y, end.y + c.dy);
      EXPECT_EQ(name->state.nTextAlign, platform::TA_CENTER | platform::TA_TOP);
    }
  }
}

// Each angle runs along its boom and never stands on its head: right of
// the anchor on the east half, left of it on the west half.
TEST(CompassDiagrams, AngleLabelsAlongTheBoomByQuadrant) {
  struct SCase {
    float direction;
    const char* text;
    unsigned align;
    int escapement;
  };
  // The escapement is in tenths of a degree, counted from 90 on the east half and from 270 on the
  // west half. 135 gives (90 - 135) * 10 = -450 and 225 gives (270 - 225) * 10 = 450. The
  // direction is rounded first: 22.5 becomes 23 and gives 670, and 359.5 becomes 360 and gives
  // -900, while the text keeps the fraction.
  const SCase cases[] = {
      {45.0f, "45\u00b0", platform::TA_RIGHT, 450},     {90.0f, "90\u00b0", platform::TA_RIGHT, 0},
      {135.0f, "135\u00b0", platform::TA_RIGHT, -450},  {180.0f, "180\u00b0", platform::TA_LEFT, 900},
      {225.0f, "225\u00b0", platform::TA_LEFT, 450},    {315.0f, "315\u00b0", platform::TA_LEFT, -450},
      {22.5f, "22.5\u00b0", platform::TA_RIGHT, 670},   {5.25f, "5.25\u00b0", platform::TA_RIGHT, 850},
      {359.5f, "359.5\u00b0", platform::TA_LEFT, -900},
  };
  for (const SCompassDiagram& kind : Diagrams()) {
    for (const SCase& c : cases) {
      SCOPED_TRACE(std::string(kind.m_szName) + " " + c.text);
      const auto diagram = kind.m_make();
      kind.m_addBoom(*diagram, "B", c.direction, kRed);
      const auto pDc = Drawn(*diagram, 300, 300);
      const platform::CRecordingDC& dc = *pDc;
      const SDrawRecord* label = FindText(dc, c.text);
      ASSERT_NE(label, nullptr);
      // The mask drops the vertical alignment bits. It includes TA_CENTER so that centred text
      // would not pass for right-aligned.
      EXPECT_EQ(label->state.nTextAlign & (platform::TA_RIGHT | platform::TA_CENTER), c.align);
      EXPECT_EQ(label->state.font.nEscapement, c.escapement);
      // One more than the default label font size of 9, negative as in a character height.
      EXPECT_EQ(label->state.font.nHeight, -10);
      const SCompass compass = kind.m_compass(*diagram);
      // The anchor radius uses integer division as the drawing does. For the valid sector diagram
      // a client of 300 x 300 gives a diameter of 261 and so an anchor 43 pixels from the centre.
      const platform::SDrawPoint anchor = CompassPoint(compass.m_centre.x, compass.m_centre.y,
                                                       static_cast<float>(compass.m_nDiameter / 6), c.direction);
      EXPECT_EQ(label->points[0].x, anchor.x);
      EXPECT_EQ(label->points[0].y, anchor.y);
    }
  }
}

// A sector from 350° to 20° shades across north and nothing beyond it.
TEST(CompassDiagrams, SectorAcrossNorthInPixels) {
  for (const SCompassDiagram& kind : Diagrams()) {
    SCOPED_TRACE(kind.m_szName);
    const auto diagram = kind.m_make();
    kind.m_addSector(*diagram, 350.0f, 20.0f, kBlue);
    diagram->SetPlotSize(300, 300);
    platform::CImageDC dc(300, 300);
    diagram->Draw(dc);
    const QImage image = dc.GetImage();
    const SCompass compass = kind.m_compass(*diagram);
    // Samples at 0.8 of the radius, well outside the mast and inside the rim and the labels around
    // it.
    const auto colourAt = [&](float direction) {
      const platform::SDrawPoint p = CompassPoint(compass.m_centre.x, compass.m_centre.y,
                                                  static_cast<float>(compass.m_nRadius) * 0.8f, direction);
      return testing::PixelAt(image, p.x, p.y);
    };
    for (const float inside : {355.0f, 5.0f, 15.0f}) {
      EXPECT_EQ(colourAt(inside), kBlue) << inside;
    }
    // The probes keep away from 0, 90, 180 and 270 degrees, where the grey cross would show
    // instead of white. 340 and 30 lie 10 degrees beyond either end of the sector.
    for (const float outside : {340.0f, 30.0f, 200.0f, 100.0f}) {
      EXPECT_EQ(colourAt(outside), platform::kWhite) << outside;
    }
  }
}

// Without booms no text may contain "optimal"; with two there is one line each, in the order they
// were added.
TEST(OptimalBoomOrientationDiagram, LegendLinePerBoomAndOnlyShownSectors) {
  CDiagramOptimalBoomOrientation diagram;
  const auto pEmpty = Drawn(diagram, 300, 300);
  const platform::CRecordingDC& empty = *pEmpty;
  for (const SDrawRecord& text : empty.GetTexts()) {
    EXPECT_EQ(text.text.find("optimal"), std::string::npos);
  }
  diagram.m_aBooms = {{"North", 10.0f, kRed, platform::MakeColorRef(250, 200, 200)},
                      {"South", 190.0f, kBlue, platform::MakeColorRef(200, 200, 250)}};
  // Of the three, just the first has the flags true and false and is expected on the compass. The
  // different colours tell which one was drawn.
  diagram.m_aSectors = {{true, 100.0f, 280.0f, false, kGreen},
                        {false, 280.0f, 100.0f, false, kRed},
                        {true, 280.0f, 100.0f, true, kBlue}};
  const auto pDc = Drawn(diagram, 300, 300);
  const platform::CRecordingDC& dc = *pDc;
  const int diameter = diagram.m_nDiameter;
  const SDrawRecord* first = FindText(dc, "'North' is optimal");
  const SDrawRecord* second = FindText(dc, "'South' is optimal");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->points[0].y, diameter + 12);
  // The second line stands 11 pixels below the first, at 12 + 11 = 23 from the diameter.
  EXPECT_EQ(second->points[0].y, diameter + 23);
  EXPECT_EQ(first->points[0].x, diagram.GetCompass().m_rcBox.nLeft);
  EXPECT_EQ(first->state.eBkMode, platform::EBackgroundMode::Opaque);
  EXPECT_EQ(first->state.bkColor, platform::MakeColorRef(250, 200, 200));
  EXPECT_EQ(second->state.bkColor, platform::MakeColorRef(200, 200, 250));
  // Collects the brush colours of the pies, so both an extra sector and a missing one make the
  // comparison fail.
  std::vector<platform::ColorRef> pies;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Pie) {
      pies.push_back(r.state.brush.color);
    }
  }
  EXPECT_EQ(pies, std::vector<platform::ColorRef>{kGreen});
}

TEST(BoomsAndValidSectorDiagram, TwoLegendLinesOnTheirColoursAndTheContextPutBack) {
  CDiagramBoomsAndValidSector diagram;
  diagram.SetPlotSize(200, 150);
  platform::CRecordingDC dc;
  // The pen and the alignment differ from those the diagram selects, so a state left behind by the
  // drawing would show up at the end.
  const platform::SPen pen{platform::EPenStyle::Dash, 3, kGreen};
  dc.SelectPen(pen);
  dc.SetTextAlign(platform::TA_BOTTOM | platform::TA_RIGHT);
  diagram.Draw(dc);
  const SDrawRecord* valid = FindText(dc, "Valid sector");
  const SDrawRecord* invalid = FindText(dc, "Invalid sector");
  ASSERT_NE(valid, nullptr);
  ASSERT_NE(invalid, nullptr);
  // The size is that of a layout case above: the box starts at 44 and the diameter is 111.
  EXPECT_EQ(valid->points[0].x, 44);
  EXPECT_EQ(valid->points[0].y, 111 + 12);
  EXPECT_EQ(invalid->points[0].y, 111 + 23);
  EXPECT_EQ(valid->state.bkColor, platform::MakeColorRef(168, 220, 184));
  EXPECT_EQ(invalid->state.bkColor, platform::MakeColorRef(246, 106, 105));
  // Selecting a pen returns the one that was in place, which is how the state after Draw is read.
  // SetTextAlign below works the same way.
  const platform::SPen after = dc.SelectPen({});
  EXPECT_EQ(after.eStyle, pen.eStyle);
  EXPECT_EQ(after.nWidth, pen.nWidth);
  EXPECT_EQ(after.color, pen.color);
  EXPECT_EQ(dc.SetTextAlign(0), platform::TA_BOTTOM | platform::TA_RIGHT);
}

}  // namespace
}  // namespace plotting
