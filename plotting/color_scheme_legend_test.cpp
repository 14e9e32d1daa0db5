/*
 * Checks the legend through a small concrete subclass whose plot area, scheme and data range are
 * set by hand. The probe scheme puts the colour's index in its red part, so a colour read back
 * from a lookup or a recorded drawing tells which index was used. SetData runs the update and the
 * layout in the order an owning plot must, while tests that call SetLevels directly look only at
 * levels and colours. Expected positions follow from the legend's default sizes.
 */
#include "plotting/color_scheme_legend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/recording_draw_context.h"
#include "plotting/plot_test_helpers.h"

namespace plotting {
namespace {

using platform::ColorRef;
using platform::MakeColorRef;
using platform::SDrawRecord;
using platform::SPixelRect;

// Its red part is 1, below the 100 where the probe colours start, so it can't be mistaken for one
// of them.
constexpr ColorRef kOutside = MakeColorRef(1, 2, 3);

// Colour i of the probe scheme has red i + 100, so drawn colours name
// their index.
MPlotColorScheme ProbeScheme(bool bTwoSided, bool bOutside) {
  MPlotColorScheme scheme;
  scheme.m_strName = "Probe";
  for (int i = 0; i < kSchemeClassCount; ++i) {
    // Red runs from 100 to 139 for the 40 colours, which fits in a colour byte.
    scheme.m_acrColors[i] = MakeColorRef(100 + i, 0, 0);
  }
  scheme.m_bTwoSided = bTwoSided;
  scheme.m_bHasOutsideColor = bOutside;
  scheme.m_crOutside = kOutside;
  return scheme;
}

int IndexOf(ColorRef color) { return platform::GetRed(color) - 100; }

class CTestLegend : public MPlotWithColorSchemeLegend {
 public:
  // A legend starts hidden and finding data doesn't show it, so without this the drawing tests
  // would record nothing.
  CTestLegend() { m_bHidden = false; }
  std::string GetDefaultLegendTitle() const override { return "Speed (m/s)"; }
  SPixelRect GetPlotAreaRect() const override { return m_rcArea; }
  const MPlotColorScheme& GetColorScheme() const override { return m_scheme; }
  bool IsColorSchemeInverted() const override { return m_bInverted; }
  bool GetDataRange(float& min, float& max) const override {
    // Returning false leaves the outputs untouched; the legend has to supply its own zeros.
    if (!m_bData) {
      return false;
    }
    min = m_fLo;
    max = m_fHi;
    return true;
  }
  void SetData(float lo, float hi) {
    m_bData = true;
    m_fLo = lo;
    m_fHi = hi;
    // The update comes first because the layout uses its step count and label widths.
    UpdateColorSchemeLegend();
    LayoutColorSchemeLegend();
  }
  // The colour indices of the bar's steps as drawn, bottom first.
  std::vector<int> DrawnStepIndices() {
    platform::CRecordingDC dc;
    DrawColorSchemeLegend(dc);
    std::vector<int> indices;
    for (const SDrawRecord& record : dc.GetRecords()) {
      // Only fills that lie within the bar count, which keeps out a zero class box drawn below it.
      // The order is that of drawing, from the lowest step up.
      if (record.eKind == SDrawRecord::EKind::FillRect && record.rect.nTop >= m_rcBar.nTop &&
          record.rect.nBottom <= m_rcBar.nBottom) {
        indices.push_back(IndexOf(record.state.brush.color));
      }
    }
    return indices;
  }

  SPixelRect m_rcArea{50, 20, 350, 320};
  MPlotColorScheme m_scheme = ProbeScheme(false, false);
  bool m_bInverted = false;
  bool m_bData = false;
  float m_fLo = 0.0f;
  float m_fHi = 0.0f;
};

TEST(ColorSchemeLegend, EvenLevelsAndFourStepsPerLevelColourTheBarWithEveryColour) {
  CTestLegend legend;
  // The data are rounded to 0 to 10, which gives 11 levels and 10 * 4 + 1 = 41 boundaries. The 40
  // steps match the 40 colours one to one, so no spreading takes place.
  legend.SetData(0.3f, 9.2f);
  EXPECT_EQ(legend.GetLegendMin(), 0.0f);
  EXPECT_EQ(legend.GetLegendMax(), 10.0f);
  EXPECT_EQ(legend.GetLevels().GetSize(), 11u);
  EXPECT_EQ(legend.GetStepBoundaries().size(), 41u);
  EXPECT_TRUE(legend.GetClasses().IsEmpty());
  std::vector<int> expected(40);
  for (int i = 0; i < 40; ++i) {
    expected[static_cast<std::size_t>(i)] = i;
  }
  EXPECT_EQ(legend.DrawnStepIndices(), expected);
  legend.m_bInverted = true;
  // Inversion turns the first step's colour into the last one, 39 - 0.
  EXPECT_EQ(IndexOf(legend.GetLevelColor(0, legend.GetRangeSide())), 39);
}

TEST(ColorSchemeLegend, ATwoSidedSchemeRoundsEachSideAndUsesOneHalfForOneSign) {
  CTestLegend legend;
  legend.m_scheme = ProbeScheme(true, false);
  // Each side in five intervals of its own (the whole range in ten would
  // run from -1 to 10).
  legend.SetData(-0.7f, 9.2f);
  EXPECT_EQ(legend.GetRangeSide(), SCHEME_BOTH_SIGNS);
  EXPECT_NEAR(legend.GetLegendMin(), -0.7f, 1e-6f);
  EXPECT_NEAR(legend.GetLegendMax(), 9.5f, 1e-6f);
  // The levels are even over the whole range, so zero needn't fall on one of them; with both signs
  // present the steps still run from the first colour to the last.
  const std::vector<int> both = legend.DrawnStepIndices();
  EXPECT_EQ(both.front(), 0);
  EXPECT_EQ(both.back(), 39);

  // Both ends have the same sign, so the range is rounded as a whole. Its steps use only the upper
  // half of the scheme, colours 20 to 39, and the negative range below stays within 0 to 19.
  legend.SetData(2.0f, 7.0f);
  EXPECT_EQ(legend.GetRangeSide(), SCHEME_NON_NEGATIVE);
  const std::vector<int> positive = legend.DrawnStepIndices();
  EXPECT_EQ(*std::min_element(positive.begin(), positive.end()), 20);
  EXPECT_EQ(*std::max_element(positive.begin(), positive.end()), 39);
  legend.SetData(-7.0f, -2.0f);
  EXPECT_EQ(legend.GetRangeSide(), SCHEME_NON_POSITIVE);
  const std::vector<int> negative = legend.DrawnStepIndices();
  EXPECT_EQ(*std::max_element(negative.begin(), negative.end()), 19);
}

TEST(ColorSchemeLegend, ARangeFromZeroWithAnOutsideColourGetsAZeroClassBelowTheBar) {
  CTestLegend legend;
  legend.m_scheme = ProbeScheme(false, true);
  legend.SetData(0.0f, 9.2f);
  ASSERT_TRUE(legend.HasZeroClass());
  ASSERT_EQ(legend.GetClasses().GetSize(), 1u);
  EXPECT_EQ(legend.GetClasses().GetLabel(0, false), "0");
  EXPECT_EQ(legend.GetLevels().GetLabel(0, false), "0+");
  // 0.00005 is inside the tolerance of 0.0001, so it belongs to the zero class although it also
  // lies within the first step.
  EXPECT_EQ(legend.ValueToColorIndex(0.00005f), -1);
  EXPECT_EQ(legend.GetLevelColor(-1, legend.GetRangeSide()), kOutside);
  EXPECT_GT(legend.GetColorSchemeClassesRect().nTop, legend.GetColorSchemeBarRect().nBottom);
  platform::CRecordingDC dc;
  legend.DrawColorSchemeLegend(dc);
  // The lowest level now reads \"0+\", so the plain \"0\" is the label of the box, and it must
  // stand below the bar.
  const SDrawRecord* pZero = testing::FindText(dc, "0");
  ASSERT_NE(pZero, nullptr);
  EXPECT_GT(pZero->points[0].y, legend.GetColorSchemeBarRect().nBottom);
}

TEST(ColorSchemeLegend, ClassModeLabelsTheBoxesWithTheirLevelsAndSpreadsThemOverTheColours) {
  CTestLegend legend;
  legend.SetClassMode(true);
  // With one step per level a step index is also a class index, so the looked-up index can be
  // spread over the colours directly.
  legend.SetStepsPerLevel(1);
  legend.SetLevels({0, 1, 2, 3, 4, 5});
  ASSERT_EQ(legend.GetClasses().GetSize(), 5u);
  EXPECT_EQ(legend.GetClasses().GetLabel(0, false), "0 - 1");
  EXPECT_EQ(legend.GetClasses().GetLabel(4, false), "4 - 5");
  std::vector<int> colours;
  std::vector<int> inverted;
  for (const CLabeledPoint& box : legend.GetClasses().GetPoints()) {
    const int index = legend.ValueToColorIndex(box.m_fPosition);
    legend.m_bInverted = false;
    colours.push_back(IndexOf(legend.GetLevelColor(index, 0)));
    legend.m_bInverted = true;
    inverted.push_back(IndexOf(legend.GetLevelColor(index, 0)));
  }
  // Five classes give 0, 9.75, 19.5, 29.25 and 39 before rounding. The inverted row is 39 minus
  // each of these colours, so spreading comes before inversion: 39 - 20 is 19, not 20.
  EXPECT_EQ(colours, (std::vector<int>{0, 10, 20, 29, 39}));
  EXPECT_EQ(inverted, (std::vector<int>{39, 29, 19, 10, 0}));
}

TEST(ColorSchemeLegend, ValuesAtTheEdgesOfTheFirstAndLastLevel) {
  struct SCase {
    std::vector<float> levels;
    float x;
    int index;
  };
  const std::vector<float> eleven{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Eleven levels accept values from -0.001 to exactly 10, so -0.0005 still gets step 0 and
  // 10.0001 is outside. Steps are 0.25 wide, which puts 2.6 in step 10, from 2.5 to 2.75. Two
  // levels accept up to 1.001, and a legend without levels accepts 0.5 as index 0.
  for (const SCase& c : {SCase{eleven, 0.0f, 0}, SCase{eleven, -0.0005f, 0}, SCase{eleven, -0.002f, -2},
                         SCase{eleven, 10.0f, 39}, SCase{eleven, 10.0001f, -2}, SCase{eleven, 2.6f, 10},
                         SCase{{0, 1}, 1.0005f, 3}, SCase{{0, 1}, 1.002f, -2}, SCase{{}, 0.5f, 0}}) {
    CTestLegend legend;
    legend.SetLevels(c.levels);
    EXPECT_EQ(legend.ValueToColorIndex(c.x), c.index) << c.levels.size() << " levels, " << c.x;
  }
  CTestLegend legend;
  EXPECT_EQ(legend.GetLevelColor(-2, 0), MakeColorRef(255, 255, 255));
}

// The table's colour of every value next to a boundary, a range end or the
// zero class, and of values no scale holds, is the colour the legend's own
// search gives, on every side and in either scheme direction.
TEST(ColorSchemeLegend, TheValueColourTableGivesTheSearchedColourOfEveryValue) {
  struct SCase {
    const char* name;
    bool bOutside;
    bool bTwoSided;
    bool bClassMode;
    int nStepsPerLevel;
    std::vector<float> levels;  // empty: even levels over the data range
    float lo;
    float hi;
  };
  // The later cases are meant for the table's fallback. Falling and equal levels fail because the
  // last boundary isn't above the first. The level out of order passes that test, 12 being above
  // 0, and is caught only by comparing neighbours. In the tiny range the levels are neighbouring
  // floats, so several step boundaries coincide.
  const std::vector<SCase> cases{
      {"zero class", true, false, false, 4, {}, 0.0f, 9.2f},
      {"two-sided, uneven sides", false, true, false, 4, {}, -0.7f, 9.2f},
      {"negative with an outside colour", true, false, false, 4, {}, -7.0f, 0.0f},
      {"not from zero", false, false, false, 4, {}, 3.3f, 27.9f},
      {"more steps than colours", false, false, false, 10, {}, 0.0f, 25.0f},
      {"class mode", false, false, true, 4, {}, 0.0f, 9.2f},
      {"two levels", false, false, false, 4, {0.0f, 1.0f}, 0.0f, 0.0f},
      {"falling levels", false, false, false, 4, {10.0f, 5.0f, 0.0f}, 0.0f, 0.0f},
      {"a level out of order", false, false, false, 1, {0.0f, 10.0f, 2.0f, 3.0f, 12.0f}, 0.0f, 0.0f},
      {"equal levels", false, false, false, 4, {2.0f, 2.0f, 2.0f}, 0.0f, 0.0f},
      {"tiny range", false, false, false, 4, {1.0f, 1.0000001f, 1.0000002f}, 0.0f, 0.0f},
      {"no levels", false, false, false, 4, {0.0f}, 0.0f, 0.0f},
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const SCase& c : cases) {
    CTestLegend legend;
    legend.m_scheme = ProbeScheme(c.bTwoSided, c.bOutside);
    legend.SetClassMode(c.bClassMode);
    legend.SetStepsPerLevel(c.nStepsPerLevel);
    if (c.levels.empty()) {
      legend.SetData(c.lo, c.hi);
    } else {
      legend.SetLevels(c.levels);
    }
    // Both signed zeros, values on and just past the zero tolerance, infinities and NaN are tried
    // on every scale, whether or not it has a zero class.
    std::vector<float> xs{0.0f, -0.0f, 0.00005f, -0.00005f, 0.0001f, -0.0001f, 0.00011f, -0.00011f, -0.0005f,
                          -0.002f, 1e30f, -1e30f, inf, -inf, std::numeric_limits<float>::quiet_NaN()};
    std::vector<float> edges = legend.GetStepBoundaries();
    for (const CLabeledPoint& level : legend.GetLevels().GetPoints()) {
      // These offsets lie around the 0.001 margin which the legend allows beyond its end levels.
      for (float d : {0.001f, 0.0011f, 0.0009f, -0.001f, -0.0011f}) {
        edges.push_back(level.m_fPosition + d);
      }
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const float b = edges[i];
      // The neighbouring floats on both sides of an edge are where a guessed step is most easily
      // off by one through rounding.
      xs.insert(xs.end(), {b, std::nextafter(b, -inf), std::nextafter(b, inf), b * (1.0f + 1e-4f),
                           b * (1.0f - 1e-4f), b + 0.001f, b - 0.001f});
      if (i + 1 < edges.size()) {
        xs.push_back((b + edges[i + 1]) / 2.0f);
      }
    }
    for (bool bInverted : {false, true}) {
      legend.m_bInverted = bInverted;
      for (int side : {0, 1, 2}) {
        // The table stores its colours when it is built, so a new one is needed for each side and
        // after each change of inversion.
        const CValueColorTable table = legend.MakeValueColorTable(side);
        for (float x : xs) {
          EXPECT_EQ(table.GetColor(x), legend.GetLevelColor(legend.ValueToColorIndex(x), side))
              << c.name << ", x " << x << ", side " << side << (bInverted ? ", inverted" : "");
        }
      }
    }
  }
}

TEST(ColorSchemeLegend, MoreStepsThanColoursAreSpreadOverTheScheme) {
  CTestLegend legend;
  std::vector<float> levels;
  for (int i = 0; i <= 15; ++i) {
    levels.push_back(static_cast<float>(i));
  }
  // SetLevels uses the default of 4 steps per level, giving 60 steps and 61 boundaries, more than
  // the scheme has colours.
  legend.SetLevels(levels);  // 15 intervals of 4 steps
  ASSERT_EQ(legend.GetStepBoundaries().size(), 61u);
  struct SCase {
    int step, colour;
  };
  // Step 30 gives 30 * 39 / 59 = 19.8, so colour 20; step 45 gives 29.7, so colour 30; the last
  // step, 59, gives exactly 39.
  for (const SCase& c : {SCase{0, 0}, SCase{30, 20}, SCase{45, 30}, SCase{59, 39}}) {
    EXPECT_EQ(IndexOf(legend.GetLevelColor(c.step, 0)), c.colour) << c.step;
  }
}

TEST(ColorSchemeLegend, TheLayoutClampsTheStepHeightAndStandsRightOfThePlotArea) {
  struct SCase {
    int areaHeight, blockHeight;
  };
  // The bar has 40 steps: 300 / 40 is 7, limited to 6; 100 / 40 is 2; 20 / 40 is 0, raised to 1.
  for (const SCase& c : {SCase{300, 6}, SCase{100, 2}, SCase{20, 1}}) {
    CTestLegend legend;
    legend.m_rcArea = {50, 20, 350, 20 + c.areaHeight};
    legend.SetData(0.3f, 9.2f);
    EXPECT_EQ(legend.GetBlockHeight(), c.blockHeight) << c.areaHeight;
    const SPixelRect r = legend.GetColorSchemeLegendRect();
    // The plot area ends at 350 and the margin is 6. In the same way the bar starts 6 below the
    // top of the legend, at 26, and that gap is the 6 added to the height.
    EXPECT_EQ(r.nLeft, 356);
    EXPECT_EQ(r.nTop, 20);
    EXPECT_EQ(r.Height(), 40 * c.blockHeight + 6);
    EXPECT_EQ(r.Width(), legend.GetColorSchemeLegendWidth());
    EXPECT_EQ(legend.GetColorSchemeBarRect().nTop, 26);
  }
  CTestLegend inside;
  inside.SetData(0.3f, 9.2f);
  platform::CRecordingDC dc;
  inside.DrawColorSchemeLegend(dc);
  // Level k is labelled beside its boundary, the highest at the top.
  const SDrawRecord* pTop = testing::FindText(dc, "10");
  const SDrawRecord* pBottom = testing::FindText(dc, "0");
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pBottom, nullptr);
  // Half the label font size of 11, plus 1, is 6. Text is placed by its top edge, so this offset
  // centres a label on its tick.
  const int half = 11 / 2 + 1;
  EXPECT_EQ(pTop->points[0].y, inside.GetColorSchemeBarRect().nTop - half);
  EXPECT_EQ(pBottom->points[0].y, inside.GetColorSchemeBarRect().nBottom - half);
  EXPECT_NE(testing::FindText(dc, "Speed (m/s)"), nullptr);
}

TEST(ColorSchemeLegend, WithoutDataTheLegendHidesAndDrawsNothing) {
  CTestLegend legend;
  // The subclass starts out visible, so the hidden state checked next comes from the failed range
  // query.
  legend.UpdateColorSchemeLegend();
  EXPECT_TRUE(legend.IsColorSchemeLegendHidden());
  EXPECT_EQ(legend.GetLegendMin(), 0.0f);
  EXPECT_EQ(legend.GetLegendMax(), 0.0f);
  platform::CRecordingDC dc;
  legend.DrawColorSchemeLegend(dc);
  EXPECT_TRUE(dc.GetRecords().empty());
}

TEST(ColorSchemeLegend, FixedTextsStandUnderTheirHeadingBelowTheScale) {
  CTestLegend legend;
  // The texts are set before SetData because the layout run there sizes their rectangle.
  legend.SetFixedTexts({"Calm", "Variable"});
  legend.SetData(0.3f, 9.2f);
  const SPixelRect fixed = legend.GetColorSchemeFixedRect();
  EXPECT_EQ(fixed.nTop, legend.GetColorSchemeLegendRect().nBottom + 11 * 7 / 5);
  // One line step of 15 between the two texts, 12 for the heading, a gap of 6 and 11 for the last
  // line make 44.
  EXPECT_EQ(fixed.Height(), 15 + 12 + 6 + 11);
  platform::CRecordingDC dc;
  legend.DrawColorSchemeLegend(dc);
  const SDrawRecord* pHeading = testing::FindText(dc, "Fixed");
  const SDrawRecord* pSecond = testing::FindText(dc, "Variable");
  ASSERT_NE(pHeading, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_TRUE(pHeading->state.font.bBold);
  // The first text stands 6 + 12 below the top of the rectangle, clear of the heading, and the
  // second one line step of 15 lower.
  EXPECT_EQ(pSecond->points[0].y, fixed.nTop + 6 + 12 + 15);
}

}  // namespace
}  // namespace plotting
