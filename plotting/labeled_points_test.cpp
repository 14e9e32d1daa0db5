#include "plotting/labeled_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_draw_context.h"

namespace plotting {
namespace {

using Indices = std::vector<std::size_t>;

// Labels of eight digits with short forms of six: the axes are measured
// in the widths wl and ws of the two forms.
class LabeledPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dc.SelectFont({platform::kProgramFontFace, -10});
    wl = m_dc.GetTextExtent("00000000").cx;
    ws = m_dc.GetTextExtent("000000").cx;
    ASSERT_GT(wl, ws);
  }

  static CLabeledPointArray Labels(std::size_t n, int longDigits, int shortDigits) {
    CLabeledPointArray points;
    for (std::size_t i = 0; i < n; ++i) {
      points.Add(static_cast<float>(i), std::string(static_cast<std::size_t>(longDigits), '0'),
                 std::string(static_cast<std::size_t>(shortDigits), '0'));
    }
    return points;
  }

  platform::CRecordingDC m_dc;
  int wl = 0;
  int ws = 0;
};

TEST_F(LabeledPoints, HorizontalLabelsGoShortAndThinOutToFitTheAxis) {
  struct SCase {
    std::size_t n;
    int axis;
    bool thinning;
    bool shortLabels;
    Indices expected;
  };
  const std::vector<SCase> cases{
      // Twelve short labels need half the axis each time: every second.
      {12, 6 * ws, true, true, {0, 2, 4, 6, 8, 10}},
      {12, 6 * ws, false, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      // Three that need a step of 2: the first and the last.
      {3, 2 * ws, true, true, {0, 2}},
      // Room for every long label.
      {12, 12 * wl + 12, true, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {1, 2, true, true, {0}},
      {0, 10, true, false, {}},
  };
  for (const SCase& c : cases) {
    const CLabeledPointArray points = Labels(c.n, 8, 6);
    EXPECT_EQ(points.UseShortLabels(m_dc, c.axis), c.shortLabels) << c.n << " on " << c.axis;
    EXPECT_EQ(points.SelectHorizontalLabels(m_dc, c.axis, c.thinning), c.expected) << c.n << " on " << c.axis;
  }
}

TEST_F(LabeledPoints, VerticalLabelsThinOutByTheirHeight) {
  const CLabeledPointArray points = Labels(5, 3, 3);
  const int h = points.GetMaxLabelHeight(m_dc);
  ASSERT_GT(h, 0);
  EXPECT_EQ(points.SelectVerticalLabels(m_dc, 5 * h), (Indices{0, 1, 2, 3, 4}));
  EXPECT_EQ(points.SelectVerticalLabels(m_dc, 2 * h), (Indices{0, 4}));
  EXPECT_EQ(Labels(7, 3, 3).SelectVerticalLabels(m_dc, 3 * h), (Indices{0, 3, 6}));
}

TEST_F(LabeledPoints, ValuesAreLabelledWithTheDecimalsTheyAllNeed) {
  struct SCase {
    std::vector<float> values;
    std::vector<std::string> labels;
  };
  const std::vector<SCase> cases{
      {{1000.0f, 1500.0f, 2000.0f}, {"1,000", "1,500", "2,000"}},
      {{0.5f, 1.0f, 1.5f}, {"0.5", "1.0", "1.5"}},
      {{-2.0f, 0.0f, 2.0f}, {"-2", "0", "2"}},
      // Ticks a thousandth apart whose float error shows in the seventh
      // digit: the step's decimals, not the error's.
      {{7.496f, 7.497001f, 7.498f}, {"7.496", "7.497", "7.498"}},
      {{0.0f, 0.25f, 0.5f}, {"0.00", "0.25", "0.50"}},
  };
  for (const SCase& c : cases) {
    CLabeledPointArray points;
    points.SetFromValues(c.values);
    std::vector<float> positions;
    std::vector<std::string> labels;
    points.CollectLabels({0, 1, 2}, true, positions, labels);
    EXPECT_EQ(positions, c.values);
    EXPECT_EQ(labels, c.labels);
    EXPECT_TRUE(points.HasAnyLabel());
  }
  CLabeledPointArray points;
  points.SetPositions({1.0f, 2.0f});
  EXPECT_FALSE(points.HasAnyLabel());
  EXPECT_EQ(points.GetLabel(7, false), "");
  points.Resize(4);
  EXPECT_EQ(points.GetSize(), 4u);
  EXPECT_EQ(points.GetPoints().back().m_fPosition, 0.0f);
  points.SetIndexPositions(3);
  EXPECT_EQ(points.GetPoints()[2].m_fPosition, 2.0f);
  EXPECT_EQ(points.GetMaxLabelWidth(m_dc, false), 0);
}

}  // namespace
}  // namespace plotting
