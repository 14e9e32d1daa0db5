// The tower-shading diagrams: the sector opposite each period's boom on a
// strip (wrapping past 0° and 360°) and on a compass circle, one panel per
// period, and the boom's label on the side that has room.
#include "plotting/diagrams/shaded_sector_diagrams.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::testing_support::R;
using platform::SDrawRecord;

// The tests find shading by this colour alone, so it has to match the fill the diagrams use. With
// any other value ShadeRecords returns nothing and the counts asserted on its result fail.
constexpr platform::ColorRef kShade = platform::MakeColorRef(255, 255, 179);

// Each period covers the same year, so the date text is the same above each panel and can simply
// be counted.
SShadedSectorPeriod Period(float boom) { return {boom, R("2019-01-01T00:00", "2020-01-01T00:00")}; }

// Matches keep their drawing order, and the tests rely on that when they compare the k-th shade
// with the k-th expected span or period.
std::vector<SDrawRecord> ShadeRecords(const platform::CRecordingDC& dc, SDrawRecord::EKind kind) {
  std::vector<SDrawRecord> found;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == kind && r.state.brush.eKind == platform::EBrushKind::Solid && r.state.brush.color == kShade) {
      found.push_back(r);
    }
  }
  return found;
}

// Expected spans come from boom + 180° as the centre, with half the width on either side. For a
// boom at 200° and a width of 60° the centre is 380°, that is 20°, and the sector runs from -10°
// to 50°. It is therefore drawn as two rectangles, 0° to 50° and 350° to 360°, with the piece at
// the left end first. A boom of 1000° counts as 280°, so its centre is 100°.
TEST(ShadedSectorStrips, TheSectorOppositeTheBoomWrapsPastEitherEnd) {
  struct SCase {
    float boom;
    float width;
    std::vector<std::pair<float, float>> shaded;  // degrees; 360 is the strip's right edge
  };
  const SCase cases[] = {
      {0.0f, 180.0f, {{90.0f, 270.0f}}},
      {180.0f, 60.0f, {{0.0f, 30.0f}, {330.0f, 360.0f}}},
      {200.0f, 60.0f, {{0.0f, 50.0f}, {350.0f, 360.0f}}},
      // Ending on 360° exactly: no wrap.
      {150.0f, 60.0f, {{300.0f, 360.0f}}},
      // Below 0° the boom counts from 360°: the sector is centred on 90°.
      {-90.0f, 60.0f, {{60.0f, 120.0f}}},
      {1000.0f, 20.0f, {{90.0f, 110.0f}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.boom) + ", " + std::to_string(c.width));
    CDiagramShadedSectorCartesian diagram;
    diagram.m_fSectorWidth = c.width;
    diagram.m_aPeriods = {Period(c.boom)};
    diagram.SetPlotSize(400, 200);
    platform::CRecordingDC dc;
    diagram.Draw(dc);
    const std::vector<SDrawRecord> shades = ShadeRecords(dc, SDrawRecord::EKind::Rectangle);
    // An assertion rather than an expectation, because the loop below indexes c.shaded with the
    // number of shades found.
    ASSERT_EQ(shades.size(), c.shaded.size());
    const platform::SPixelRect strip = diagram.GetStrip(0);
    for (std::size_t k = 0; k < shades.size(); ++k) {
      EXPECT_EQ(shades[k].rect.nLeft, diagram.XOfDirection(0, c.shaded[k].first)) << k;
      // 360° is the same direction as 0°, so the end of the strip is compared with its right edge.
      // The exact comparison works because the table holds the literal 360.
      EXPECT_EQ(shades[k].rect.nRight, c.shaded[k].second == 360.0f ? strip.nRight
                                                                     : diagram.XOfDirection(0, c.shaded[k].second))
          << k;
      EXPECT_EQ(shades[k].rect.nTop, strip.nTop);
      EXPECT_EQ(shades[k].rect.nBottom, strip.nBottom);
    }
  }
}

TEST(ShadedSectorStrips, APanelPerPeriodWithItsDatesScaleAndBoom) {
  CDiagramShadedSectorCartesian diagram;
  // Three periods on 600 pixels give panels 200 pixels wide, and the bounds checked below follow
  // from that.
  diagram.m_aPeriods = {Period(10.0f), Period(100.0f), Period(-90.0f)};
  diagram.SetPlotSize(600, 200);
  platform::CRecordingDC dc;
  diagram.Draw(dc);
  EXPECT_EQ(diagram.m_nStripWidth, 182);
  EXPECT_TRUE(diagram.m_bLarge);
  // Built with the current user preferences, so the comparison does not depend on one fixed date
  // format.
  const std::string dates = aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(
      Period(0.0f).m_dateRange.GetStart(), Period(0.0f).m_dateRange.GetEnd().m_tp, true, true, false);
  int dateTexts = 0;
  int scaleZeros = 0;
  for (const SDrawRecord& r : dc.GetTexts()) {
    dateTexts += r.text == dates ? 1 : 0;
    // Whole texts are compared, so a label such as "boom 10°" does not count as a scale mark.
    scaleZeros += r.text == "0\u00b0" ? 1 : 0;
  }
  EXPECT_EQ(dateTexts, 3);
  EXPECT_EQ(scaleZeros, 3);
  for (std::size_t i = 0; i < 3; ++i) {
    const platform::SPixelRect strip = diagram.GetStrip(i);
    EXPECT_EQ(strip.Width(), 182);
    EXPECT_GE(strip.nLeft, 200 * static_cast<int>(i));
    EXPECT_LE(strip.nRight, 200 * static_cast<int>(i + 1));
  }
  // The boom given as -90° stands at 270° of its strip.
  const int boom = diagram.XOfDirection(2, 270.0f);
  bool found = false;
  for (const SDrawRecord& r : dc.GetRecords()) {
    // A line with both ends in the same column is vertical. The record kind is tested first, so
    // the points are read for line records only.
    found |= r.eKind == SDrawRecord::EKind::Line && r.state.pen.color == platform::kBlack && r.points[0].x == boom &&
             r.points[1].x == boom;
  }
  EXPECT_TRUE(found);
  // The label keeps the angle as it was given, although the line stands at 270°.
  EXPECT_NE(plotting::testing::FindText(dc, "boom -90\u00b0"), nullptr);
}

TEST(ShadedSectorStrips, TheBoomsLabelOnTheSideWithRoom) {
  struct SCase {
    float boom;
    int roomRight;
    unsigned align;
    int dx;
  };
  // 182 pixels for 360°: 340.3° stands 10 pixels left of the right edge.
  const SCase cases[] = {{340.3f, 10, platform::TA_CENTER | platform::TA_BOTTOM, -1},
                         {100.0f, 182 - 50, platform::TA_CENTER | platform::TA_TOP, 1}};
  // At 182 pixels for 360°, a boom at 100° falls at 50.6 and takes column 50, leaving 132 pixels
  // to its right.
  for (const SCase& c : cases) {
    CDiagramShadedSectorCartesian diagram;
    diagram.m_aPeriods = {Period(c.boom)};
    diagram.SetPlotSize(200, 200);
    platform::CRecordingDC dc;
    diagram.Draw(dc);
    const platform::SPixelRect strip = diagram.GetStrip(0);
    const int boom = diagram.XOfDirection(0, c.boom);
    ASSERT_EQ(strip.nRight - boom, c.roomRight);
    // The label rounds to whole degrees, so 340.3° reads 340°, while the line itself uses the
    // unrounded angle.
    const std::string text = "boom " + std::to_string(static_cast<int>(std::lround(c.boom))) + "\u00b0";
    const SDrawRecord* label = plotting::testing::FindText(dc, text);
    ASSERT_NE(label, nullptr) << text;
    EXPECT_EQ(label->state.nTextAlign, c.align);
    // The escapement counts tenths of a degree, so the text runs upwards. Its bottom then faces
    // right, which is why TA_BOTTOM puts the label left of the line and TA_TOP puts it right.
    EXPECT_EQ(label->state.font.nEscapement, 900);
    EXPECT_EQ(label->points[0].x, boom + c.dx);
    EXPECT_EQ(label->points[0].y, (strip.nTop + strip.nBottom) / 2);
  }
}

TEST(ShadedSectorDiagrams, NothingButTheBackgroundWithoutPeriods) {
  CDiagramShadedSectorCartesian strips;
  CDiagramShadedSectorPolar circles;
  // The casts give both list elements one pointer type, which the braced list needs.
  for (MPlotDiagram* pDiagram : {static_cast<MPlotDiagram*>(&strips), static_cast<MPlotDiagram*>(&circles)}) {
    pDiagram->SetPlotSize(300, 200);
    platform::CRecordingDC dc;
    pDiagram->Draw(dc);
    EXPECT_TRUE(dc.GetRecords().empty());
  }
  // Layout still runs without periods and leaves both sizes at 5, not at zero.
  EXPECT_EQ(strips.m_nStripWidth, 5);
  EXPECT_EQ(circles.m_nDiameter, 5);
}

// A boom at 0° shades the south half; the pie runs from 90° to 270° and
// its pixels show it.
TEST(ShadedSectorCircles, TheSectorOppositeTheBoomOnEachCircle) {
  CDiagramShadedSectorPolar diagram;
  // The second boom stands at 270°, so its shaded half is centred on 90° and runs from 0° to 180°.
  diagram.m_aPeriods = {Period(0.0f), Period(-90.0f)};
  diagram.m_fSectorWidth = 180.0f;
  diagram.SetPlotSize(600, 300);
  platform::CImageDC image(600, 300);
  diagram.Draw(image);
  const QImage pixels = image.GetImage();
  EXPECT_TRUE(diagram.m_bLarge);
  // Each panel is 300 pixels wide, so the width would allow 276 and the height 266. The height
  // decides.
  EXPECT_EQ(diagram.m_nDiameter, std::min(300 - 24, 300 - 34));
  struct SProbe {
    std::size_t period;
    float direction;
    bool shaded;
  };
  // The probes are turned by 8° below, and each stays on its side of the sector's edges: 60°
  // becomes 68°, still outside the half that starts at 90°.
  for (const SProbe& p : {SProbe{0, 180.0f, true}, SProbe{0, 135.0f, true}, SProbe{0, 0.0f, false},
                          SProbe{0, 60.0f, false}, SProbe{1, 90.0f, true}, SProbe{1, 270.0f, false}}) {
    const SCompass compass = diagram.GetCompass(p.period);
    EXPECT_LT(compass.m_rcBox.nRight, 300 * static_cast<int>(p.period + 1));
    // Away from the boom's spoke and the cross.
    const platform::SDrawPoint at = CompassPoint(compass.m_centre.x, compass.m_centre.y,
                                                 static_cast<float>(compass.m_nRadius) * 0.8f, p.direction + 8.0f);
    EXPECT_EQ(plotting::testing::PixelAt(pixels, at.x, at.y) == kShade, p.shaded) << p.period << " " << p.direction;
  }
  // A second drawing into a recorder, since pen colours and texts are easier to check as records
  // than as pixels.
  platform::CRecordingDC dc;
  diagram.Draw(dc);
  const std::vector<SDrawRecord> pies = ShadeRecords(dc, SDrawRecord::EKind::Pie);
  ASSERT_EQ(pies.size(), 2u);
  EXPECT_EQ(pies[0].state.pen.color, platform::MakeColorRef(230, 230, 0));
  // Large: the compass labels, the north one raised a pixel, and the
  // boom's text beside its dot.
  const SCompass first = diagram.GetCompass(0);
  // The label's anchor lies two pixels outside the circle, straight up from the centre.
  const platform::SDrawPoint north =
      CompassPoint(first.m_centre.x, first.m_centre.y, static_cast<float>(first.m_nRadius + 2), 0.0f);
  const SDrawRecord* n = plotting::testing::FindText(dc, "N");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->points[0].y, north.y - 1);
  EXPECT_NE(plotting::testing::FindText(dc, "boom 0\u00b0"), nullptr);
}

}  // namespace
}  // namespace plotting
