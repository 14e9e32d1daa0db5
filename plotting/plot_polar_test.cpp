/*
 * Checks the geometry and the drawing of the polar plot base through a small test plot. A test
 * sets the settings first, then the size and the range, draws into a recording context and
 * inspects the recorded lines, texts and images. Expected positions are mostly taken from the
 * plot's own PixelAt and ValueToRadius, so those two are checked by themselves against the centre
 * and the circles. Tests of a single drawing step call that step directly, which keeps records of
 * other steps out of the way.
 */
#include "plotting/plot_polar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/recording_draw_context.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::CRecordingDC;
using platform::SDrawPoint;
using platform::SDrawRecord;
using platform::SPixelRect;
using testing::CTestPolar;

// The line records drawn in the pen.
std::vector<SDrawRecord> LinesIn(const CRecordingDC& dc, const platform::SPen& pen) {
  // The pen's colour and style are compared but not its width.
  std::vector<SDrawRecord> lines;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Line && r.state.pen.color == pen.color && r.state.pen.eStyle == pen.eStyle) {
      lines.push_back(r);
    }
  }
  return lines;
}

// Picks out the direction labels by the degree sign, written here as its two UTF-8 bytes. The
// radial labels don't contain it and drop out.
std::vector<std::string> DegreeLabels(const CRecordingDC& dc) {
  std::vector<std::string> labels;
  for (const std::string& text : testing::TextsOf(dc)) {
    if (text.find("\xC2\xB0") != std::string::npos) {
      labels.push_back(text);
    }
  }
  return labels;
}

const platform::SPen kSpokePen{platform::EPenStyle::Dot, 0, 0xDCDCDC};

// In the wide case the square is 332 - 65 = 267 pixels across. Half of that, rounded down, gives
// the outer radius of 133, and a fifth of the radius gives the inner 26. The centre is rounded
// down too: (65 + 332) / 2 gives 198.
TEST(PolarPlotTest, ThePlotAreaIsASquareCentredAcrossOrKeptAtTheTop) {
  struct SCase {
    int width, height;
    bool bAngularLabels;
    SPixelRect plot;
    SDrawPoint centre;
    int outer, inner;
  };
  const SCase cases[] = {
      {400, 300, true, {65, 15, 332, 282}, {198, 148}, 133, 26},  // wide: centred across the region
      {300, 500, true, {25, 15, 275, 265}, {150, 140}, 125, 25},  // tall: the square keeps its top
      {400, 300, false, {54, 6, 344, 296}, {199, 151}, 145, 29},  // no direction labels: 1-pixel margins
  };
  for (const SCase& c : cases) {
    CTestPolar plot;
    plot.GetPolarSettings().m_bLabelAngularAxis = c.bAngularLabels;
    plot.SetPlotSize(c.width, c.height);
    EXPECT_EQ(plot.GetPlotRect(), c.plot) << c.width << "x" << c.height;
    EXPECT_EQ(plot.GetCentre().x, c.centre.x);
    EXPECT_EQ(plot.GetCentre().y, c.centre.y);
    EXPECT_EQ(plot.GetOuterRadius(), c.outer);
    EXPECT_EQ(plot.GetInnerRadius(), c.inner);
    // The region hugs the square.
    EXPECT_EQ(plot.GetRegionRect().nLeft, c.plot.nLeft - plot.GetLeftMargin());
    EXPECT_EQ(plot.GetRegionRect().nBottom, c.plot.nBottom + plot.GetBottomMargin());
  }
  // The margins are asked for before a size has been set, so they must not depend on a layout. The
  // top margin is 3 even without direction labels.
  CTestPolar off;
  off.GetPolarSettings().m_bLabelAngularAxis = false;
  EXPECT_EQ(std::vector<int>({off.GetLeftMargin(), off.GetRightMargin(), off.GetBottomMargin(), off.GetTopMargin()}),
            std::vector<int>({1, 1, 1, 3}));
}

// Direction 0 is up and angles grow clockwise, unlike the usual mathematical angle. As y grows
// downward, north is y - r and south y + r. At these four directions the pixels must be exact,
// with no rounding slack.
TEST(PolarPlotTest, PixelsFollowTheCompassClockwiseFromTheTop) {
  CTestPolar plot;
  plot.SetPlotSize(400, 400);
  plot.SetRange(0.0f, 10.0f);
  const SDrawPoint c = plot.GetCentre();
  const int r = 100;
  struct SCase {
    float direction;
    SDrawPoint expected;
  };
  const SCase cases[] = {{0, {c.x, c.y - r}}, {90, {c.x + r, c.y}}, {180, {c.x, c.y + r}}, {270, {c.x - r, c.y}}};
  for (const SCase& k : cases) {
    const SDrawPoint p = plot.PixelAt(r, k.direction);
    EXPECT_EQ(p.x, k.expected.x) << k.direction;
    EXPECT_EQ(p.y, k.expected.y) << k.direction;
  }
  // The range's ends lie on the inner and outer circle; values outside are
  // not clamped.
  EXPECT_EQ(plot.ValueToRadius(0.0f), plot.GetInnerRadius());
  EXPECT_EQ(plot.ValueToRadius(10.0f), plot.GetOuterRadius());
  EXPECT_GT(plot.ValueToRadius(20.0f), plot.GetOuterRadius());
  // A missing value passes through the same linear scale and lands far below zero. It isn't
  // filtered here, so drawing code has to sort it out before using the radius.
  EXPECT_LT(plot.ValueToRadius(MPlotPolar::kMissing), -1000);
}

// Spokes separate sectors, so they stand on edges and not on centres: 16 sectors are 22.5 degrees
// wide and the first edge is at 11.25. With many sectors the spokes thin out but keep to an edge.
// 72 sectors of 5 degrees get 24 spokes, the first at 7.5, and 360 sectors get 36, the first at
// 5.5. A single sector has no useful edges and gets a spoke every 30 degrees from north.
TEST(PolarPlotTest, SpokesStandOnSectorEdgesAndLabelsThinOutWithTheRadius) {
  struct SCase {
    int sectors;
    int spokes;
    float firstSpoke;
  };
  const SCase cases[] = {{1, 12, 0.0f}, {16, 16, 11.25f}, {36, 36, 5.0f}, {72, 24, 7.5f}, {360, 36, 5.5f}};
  for (const SCase& c : cases) {
    CTestPolar plot;
    plot.m_nSectors = c.sectors;
    plot.SetPlotSize(400, 400);
    plot.SetRange(0.0f, 10.0f);
    CRecordingDC dc;
    plot.Draw(dc);
    const std::vector<SDrawRecord> spokes = LinesIn(dc, kSpokePen);
    ASSERT_EQ(spokes.size(), static_cast<std::size_t>(c.spokes)) << c.sectors;
    // Checking the outer end of the first spoke fixes the start of the series, while the count
    // fixes the spacing.
    const SDrawPoint end = plot.PixelAt(plot.GetOuterRadius(), c.firstSpoke);
    EXPECT_EQ(spokes[0].points[1].x, end.x) << c.sectors;
    EXPECT_EQ(spokes[0].points[1].y, end.y) << c.sectors;
    EXPECT_EQ(DegreeLabels(dc).size(), static_cast<std::size_t>(c.spokes)) << c.sectors;  // radius >= 150
  }
  // 36 sectors: every, every second, third or ninth label as the circle
  // shrinks, none below a radius of 15.
  struct SRadius {
    int size;
    std::size_t labels;
  };
  // The counts are 36 divided by the steps 1, 2, 3 and 9. The steps divide 36 evenly, so the
  // labels stay evenly spaced round the circle, and the smallest plot has none.
  for (const SRadius& r : {SRadius{400, 36}, SRadius{260, 18}, SRadius{150, 12}, SRadius{90, 4}, SRadius{50, 0}}) {
    CTestPolar plot;
    plot.m_nSectors = 36;
    plot.SetPlotSize(r.size, r.size);
    plot.SetRange(0.0f, 10.0f);
    CRecordingDC dc;
    plot.Draw(dc);
    EXPECT_EQ(DegreeLabels(dc).size(), r.labels) << "radius " << plot.GetOuterRadius();
  }
}

// The labels stand 3 pixels outside the circle, and their alignment makes the text grow away from
// it: north sits on its baseline, south hangs from its top, east starts at the point and west ends
// there. The small dx and dy are fixed pixel corrections on top.
TEST(PolarPlotTest, DirectionLabelsReadTheirDirectionAndLeanOutward) {
  CTestPolar plot;
  plot.m_nSectors = 4;
  plot.SetPlotSize(400, 400);
  plot.SetRange(0.0f, 10.0f);
  CRecordingDC dc;
  plot.Draw(dc);
  EXPECT_EQ(DegreeLabels(dc), (std::vector<std::string>{"0\xC2\xB0", "90\xC2\xB0", "180\xC2\xB0", "270\xC2\xB0"}));
  const int rho = plot.GetOuterRadius() + 3;
  const int b = plot.GetSettings().m_fontSizes.m_nAxisTitles;
  struct SCase {
    const char* text;
    unsigned align;
    int dx, dy;
    float direction;
  };
  const SCase cases[] = {{"0\xC2\xB0", platform::TA_BASELINE | platform::TA_CENTER, 2, 0, 0},
                         {"90\xC2\xB0", platform::TA_TOP | platform::TA_LEFT, 1, -3 * b / 4, 90},
                         {"180\xC2\xB0", platform::TA_TOP | platform::TA_CENTER, 1, 0, 180},
                         {"270\xC2\xB0", platform::TA_BASELINE | platform::TA_RIGHT, 1, 3, 270}};
  for (const SCase& c : cases) {
    const SDrawRecord* pText = testing::FindText(dc, c.text);
    ASSERT_NE(pText, nullptr) << c.text;
    const SDrawPoint p = plot.PixelAt(rho, c.direction);
    EXPECT_EQ(pText->state.nTextAlign, c.align) << c.text;
    EXPECT_EQ(pText->points[0].x, p.x + c.dx) << c.text;
    EXPECT_EQ(pText->points[0].y, p.y + c.dy) << c.text;
  }
}

// Up to four ticks are all labelled; from five on, every other one is. The last tick gets its
// label in both cases: six ticks from 0 to 5 give 0, 2, 4 and also 5. The percent sign is joined
// to the number, while other units follow a space.
TEST(PolarPlotTest, RadialLabelsSkipEveryOtherTickAndJoinTheUnits) {
  struct SCase {
    float max;
    std::size_t ticks;
    const char* units;
    std::vector<std::string> labels;
  };
  const SCase cases[] = {
      {15.0f, 4, "m/s", {"0 m/s", "5 m/s", "10 m/s", "15 m/s"}},
      {4.0f, 5, "m/s", {"0 m/s", "2 m/s", "4 m/s"}},
      {5.0f, 6, "%", {"0%", "2%", "4%", "5%"}},
      {1.0f, 6, "", {"0", "0.4", "0.8", "1"}},
  };
  for (const SCase& c : cases) {
    CTestPolar plot;
    plot.GetPolarSettings().m_strRadialUnits = c.units;
    plot.SetPlotSize(400, 400);
    plot.SetRange(0.0f, c.max);
    ASSERT_EQ(plot.GetMajorTicks().size(), c.ticks);
    CRecordingDC dc;
    plot.DrawRadialLabels(dc);
    EXPECT_EQ(testing::TextsOf(dc), c.labels) << c.max;
  }
  // With the labels switched off the call must record nothing at all, not even a change of font or
  // an empty text.
  CTestPolar off;
  off.GetPolarSettings().m_bLabelRadialAxis = false;
  off.SetPlotSize(400, 400);
  off.SetRange(0.0f, 5.0f);
  CRecordingDC dc;
  off.DrawRadialLabels(dc);
  EXPECT_TRUE(dc.GetRecords().empty());
}

// On a scale under the disc each value stands below its ring's distance
// from the centre, wholly outside the circle, with the same ticks
// labelled as along a direction; the layout keeps room for it.
TEST(PolarPlotTest, ARadialScaleUnderTheDiscLabelsEachRingsRadius) {
  // The scale is switched on before the size is set, because the layout has to reserve the room
  // below the disc.
  CTestPolar plot;
  plot.SetRadialScaleBelow(true);
  plot.SetPlotSize(400, 400);
  plot.SetRange(0.0f, 10.0f);
  CRecordingDC dc;
  plot.DrawRadialLabels(dc);
  EXPECT_EQ(testing::TextsOf(dc), (std::vector<std::string>{"0", "4", "8", "10"}));
  const SDrawPoint centre = plot.GetCentre();
  for (const platform::SDrawRecord& text : dc.GetTexts()) {
    SCOPED_TRACE(text.text);
    EXPECT_EQ(text.state.nTextAlign, platform::TA_TOP | platform::TA_CENTER);
    // No units are set, so the label is a plain number and can be read back to find the ring it
    // belongs to.
    EXPECT_EQ(text.points[0].x, centre.x + plot.ValueToRadius(std::stof(text.text)));
    EXPECT_GT(text.points[0].y, centre.y + plot.GetOuterRadius());
    // The text hangs from its point, so its lower edge is one font size further down and must
    // still lie in the region.
    EXPECT_LE(text.points[0].y + plot.GetSettings().m_fontSizes.m_nAxisNumbers, plot.GetRegionRect().nBottom);
  }
  // The scale's line and a tick under every ring, labelled or not.
  const auto lines = std::count_if(dc.GetRecords().begin(), dc.GetRecords().end(), [&](const SDrawRecord& r) {
    // Lines that begin below the circle belong to the scale. Over 0 to 10 there is one base line
    // and a tick for each major tick, including those whose label is skipped.
    return r.eKind == SDrawRecord::EKind::Line && r.points[0].y > centre.y + plot.GetOuterRadius();
  });
  EXPECT_EQ(lines, static_cast<std::ptrdiff_t>(1 + plot.GetMajorTicks().size()));
}

// Values 12 and -1 lie on either side of the range 0 to 10. As ValueToRadius doesn't clamp, the
// first would give a ring outside the disc and the second one inside the inner circle, so the
// drawing step itself has to leave them out. The one ring left must be the one at 5.
TEST(PolarPlotTest, ReferenceRingsOutsideTheRangeAreNotDrawn) {
  CTestPolar plot;
  plot.SetPlotSize(400, 400);
  plot.SetRange(0.0f, 10.0f);
  plot.AddCustomAxisLabel(12.0f, "above");
  plot.AddCustomAxisLabel(5.0f, "inside");
  plot.AddCustomAxisLabel(-1.0f, "below");
  CRecordingDC dc;
  plot.DrawCustomLinesAndRings(dc);
  std::vector<SPixelRect> rings;
  for (const SDrawRecord& r : dc.GetRecords()) {
    if (r.eKind == SDrawRecord::EKind::Ellipse) {
      rings.push_back(r.rect);
    }
  }
  const int r5 = plot.ValueToRadius(5.0f);
  const SDrawPoint c = plot.GetCentre();
  EXPECT_EQ(rings, (std::vector<SPixelRect>{{c.x - r5, c.y - r5, c.x + r5, c.y + r5}}));
  EXPECT_TRUE(testing::TextsOf(dc).empty());  // ring texts are kept, not drawn
}

// The texts run along their line and end 3 pixels inside the circle. 40 and 45 degrees are too
// close to stand side by side, so the second moves inward by the width of the first plus 10
// pixels. 125 is far enough away to begin at the rim again.
TEST(PolarPlotTest, CloseDirectionLabelsStackInwardAndFarOnesStartAgain) {
  CTestPolar plot;
  plot.SetPlotSize(400, 400);
  plot.SetRange(0.0f, 10.0f);
  // Added out of order: the list sorts itself.
  plot.AddCustomDirectionLabel(125.0f, "Third");
  plot.AddCustomDirectionLabel(40.0f, "First");
  plot.AddCustomDirectionLabel(45.0f, "Second");
  plot.AddCustomDirectionLabel(300.0f, "");
  CRecordingDC dc;
  plot.DrawCustomLinesAndRings(dc);
  ASSERT_EQ(testing::TextsOf(dc), (std::vector<std::string>{"First", "Second", "Third"}));
  const int start = plot.GetOuterRadius() - 3;
  const SDrawRecord* pFirst = testing::FindText(dc, "First");
  // The width is measured in the font recorded with the text, so it matches the one the drawing
  // used for stacking.
  const int w = platform::MeasureText(pFirst->state.font, "First").cx;
  struct SCase {
    const char* text;
    int radius;
    float direction;
    int escapement;
  };
  // The escapement is in tenths of a degree, counted anticlockwise from horizontal, while
  // directions run clockwise from north. So it is (90 - direction) * 10: 40 gives 500 and 125
  // gives -350.
  const SCase cases[] = {{"First", start, 40.0f, 500}, {"Second", start - w - 10, 45.0f, 450},
                         {"Third", start, 125.0f, -350}};
  for (const SCase& c : cases) {
    const SDrawRecord* pText = testing::FindText(dc, c.text);
    const SDrawPoint p = plot.PixelAt(c.radius, c.direction);
    EXPECT_EQ(pText->points[0].x, p.x) << c.text;
    EXPECT_EQ(pText->points[0].y, p.y) << c.text;
    EXPECT_EQ(pText->state.font.nEscapement, c.escapement) << c.text;
    EXPECT_EQ(pText->state.nTextAlign, platform::TA_RIGHT | platform::TA_TOP) << c.text;
  }
  // Every line is drawn, the unlabelled one too, from the inner to the
  // outer circle.
  std::size_t nLines = 0;
  for (const SDrawRecord& r : dc.GetRecords()) {
    nLines += r.eKind == SDrawRecord::EKind::Line ? 1 : 0;
  }
  EXPECT_EQ(nLines, 4u * 2u);  // each closed two-point line is two segments
}

// The two sizes fall on either side of the limit: a 300-pixel square gives a radius of 125, while
// margins bring a 240-pixel one below 120. The branch goes by the radius the layout really gave.
TEST(PolarPlotTest, TheWatermarkNeedsARadiusOf120) {
  QImage mark(10, 6, QImage::Format_RGB32);
  mark.fill(Qt::gray);
  for (const int size : {300, 240}) {
    CTestPolar plot;
    plot.SetWatermark(2, mark);
    plot.SetPlotSize(size, size);
    plot.SetRange(0.0f, 10.0f);
    CRecordingDC dc;
    plot.Draw(dc);
    std::vector<SDrawRecord> images;
    for (const SDrawRecord& r : dc.GetRecords()) {
      if (r.eKind == SDrawRecord::EKind::Image) {
        images.push_back(r);
      }
    }
    if (plot.GetOuterRadius() < 120) {
      EXPECT_TRUE(images.empty()) << plot.GetOuterRadius();
      continue;
    }
    ASSERT_EQ(images.size(), 1u) << plot.GetOuterRadius();
    // The image's lower right corner is pinned 14 pixels outside the circle at 117 degrees, and
    // the 10 by 6 picture extends up and to the left from there.
    const SDrawPoint corner = plot.PixelAt(plot.GetOuterRadius() + 14, 117.0f);
    EXPECT_EQ(images[0].rect, (SPixelRect{corner.x - 10, corner.y - 6, corner.x, corner.y}));
    // With And, white parts of the image leave the background as it is, so the mark has no visible
    // box around it.
    EXPECT_EQ(images[0].eOperation, platform::ERasterOperation::And);
  }
}

// The heading has an override and the title none at first, so the two expected texts cover both
// the user's choice and the fallback. Clearing the override later brings the original title back.
TEST(PolarPlotTest, TheTitleAndHeadingPreferTheUserTexts) {
  CTestPolar plot;
  MPlotPolarSettings& settings = plot.GetPolarSettings();
  settings.m_strTitle = "Frequency";
  settings.m_strCornerHeading = "Mast 1";
  settings.m_strCornerHeadingOverride = "North mast";
  plot.SetPlotSize(400, 400);
  plot.SetRange(0.0f, 10.0f);
  CRecordingDC dc;
  plot.DrawPolarTitles(dc);
  EXPECT_EQ(testing::TextsOf(dc), (std::vector<std::string>{"Frequency", "North mast"}));
  EXPECT_TRUE(testing::FindText(dc, "Frequency")->state.font.bBold);
  settings.m_strTitleOverride = "My rose";
  EXPECT_EQ(plot.GetTitle(), "My rose");
  // Rendering for output without the title leaves the settings as found.
  MPlotExportSettings record = plot.MakeExportImageSettings();
  // The override is cleared for this part so that the title would read "Frequency" if it were
  // drawn. With "My rose" still set, the search for "Frequency" would find nothing in either case
  // and prove nothing.
  record.m_bShowPlotTitle = false;
  settings.m_strTitleOverride.clear();
  CRecordingDC output;
  plot.RenderWithSettings(output, record);
  EXPECT_EQ(testing::FindText(output, "Frequency"), nullptr);
  // Leaving out the title must not be done by erasing it for good, or the next drawing on screen
  // would lack it.
  EXPECT_EQ(settings.m_strTitle, "Frequency");
}

}  // namespace
}  // namespace plotting
