#include "engine/analysis/statistics/distributions/little_pdf.h"

#include <gtest/gtest.h>

#include <numeric>

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

TEST(LittlePDF, BinsSpanTheLargestMagnitudeOnBothSides) {
  const struct {
    Floats values;
    float firstEdge, width;
    std::size_t bins;
    std::vector<std::pair<std::size_t, float>> filled;  // bin, percent; the rest 0
  } cases[] = {
      // -3 and +1: edges -3 to +3 although no value is above 1.
      {{-3.0f, 1.0f}, -3.0f, 0.5f, 12, {{0, 50.0f}, {8, 50.0f}}},
      // A range of nothing: the edges of an empty range, all values in the
      // bin at 0.
      {{0.0f, 0.0f}, 0.0f, 0.1f, 10, {{0, 100.0f}}},
      // Nothing at all: the same edges, no frequency.
      {{}, 0.0f, 0.1f, 10, {}},
      {{-0.7f, 0.2f, 0.25f, 0.69f, -0.05f}, -0.8f, 0.1f, 16, {{1, 20.0f}, {7, 20.0f}, {10, 40.0f}, {14, 20.0f}}},
  };
  CLittlePDF pdf;  // one object refilled: each fill replaces the last
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.values.size() << " values from " << c.firstEdge);
    pdf.SetFromValues(c.values);
    ASSERT_EQ(pdf.m_afBinEdges.size(), c.bins + 1);
    ASSERT_EQ(pdf.m_afFrequencies.size(), c.bins);
    for (std::size_t i = 0; i <= c.bins; ++i) {
      EXPECT_NEAR(pdf.m_afBinEdges[i], c.firstEdge + static_cast<float>(i) * c.width, 1e-5f) << "edge " << i;
    }
    Floats expected(c.bins, 0.0f);
    for (const auto& [bin, percent] : c.filled) {
      expected[bin] = percent;
    }
    EXPECT_EQ(pdf.m_afFrequencies, expected);
    if (!c.values.empty()) {
      EXPECT_FLOAT_EQ(std::accumulate(pdf.m_afFrequencies.begin(), pdf.m_afFrequencies.end(), 0.0f), 100.0f);
    }
    if (c.firstEdge < 0.0f) {
      EXPECT_NEAR(pdf.m_afBinEdges.front(), -pdf.m_afBinEdges.back(), 1e-5f);
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
