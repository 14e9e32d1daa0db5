/*
 * Checks the bootstrap in two tests. The first compares chosen resamples and the first resample's
 * line with figures worked out elsewhere, then runs a second object on the same input to show that
 * the draws repeat. The second feeds refused lists to an object that already holds results, and
 * then an input that is accepted but has no line.
 */
#include "engine/analysis/statistics/comparisons/vizadiva_regression_bootstrap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace aeolyx_engine_lib {
namespace {

// No x occurs twice, so an x found in a resample identifies the one row it came from.
const std::vector<float> kX = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
const std::vector<float> kY = {2.1f, 3.9f, 6.2f, 7.8f, 10.1f, 11.7f, 14.4f};

// Builds the expected list from row indices: 5, 3, 5, 4, 5, 5, 0 on kX gives 6, 4, 6, 5, 6, 6, 1.
// The indices must lie within the list, as they are not checked.
std::vector<float> Pick(const std::vector<float>& values, const std::vector<std::size_t>& indices) {
  std::vector<float> picked;
  for (const std::size_t i : indices) {
    picked.push_back(values[i]);
  }
  return picked;
}

// Drawn with an independent minimal-standard generator from state -394
// (testdata/crosscheck/regression_bootstrap.py).
TEST(RegressionBootstrap, ResamplesDrawnByThePublishedGenerator) {
  CVizadivaRegressionBootstrap bootstrap;
  ASSERT_TRUE(bootstrap.Generate(kX, kY));
  ASSERT_EQ(bootstrap.m_aBootstrapDatasets.size(), 100u);
  struct Draw {
    std::size_t resample;
    std::vector<std::size_t> indices;
  };
  // The first two resamples show that the generator state runs on from one to the next; the last
  // one would shift if any earlier resample took more or fewer draws.
  for (const Draw& d : {Draw{0, {5, 3, 5, 4, 5, 5, 0}}, Draw{1, {2, 0, 1, 2, 2, 3, 4}}, Draw{99, {4, 6, 4, 1, 6, 6, 0}}}) {
    // Exact equality holds because the resamples copy the input's floats without arithmetic.
    EXPECT_EQ(bootstrap.m_aBootstrapDatasets[d.resample].m_afX, Pick(kX, d.indices)) << d.resample;
    EXPECT_EQ(bootstrap.m_aBootstrapDatasets[d.resample].m_afY, Pick(kY, d.indices)) << d.resample;
  }
  // scipy.stats.linregress of the first resample.
  const CRegressionResultsLLS& first = bootstrap.m_aBootstrapDatasets[0].m_lls;
  EXPECT_TRUE(first.m_bValid);
  EXPECT_NEAR(first.m_fSlope, 1.9246575048525039, 1e-5);
  EXPECT_NEAR(first.m_fIntercept, 0.19452064984465522, 1e-5);
  EXPECT_NEAR(first.m_fR2, 0.9987604161910355, 1e-6);
  EXPECT_TRUE(bootstrap.m_InputDataset.m_lls.m_bValid);
  EXPECT_EQ(bootstrap.m_InputDataset.m_afX, kX);

  // The same input gives the same resamples; every resample is as long as
  // the input and made of its pairs.
  CVizadivaRegressionBootstrap again;
  ASSERT_TRUE(again.Generate(kX, kY));
  for (std::size_t r = 0; r < 100; ++r) {
    const auto& resample = again.m_aBootstrapDatasets[r];
    EXPECT_EQ(resample.m_afX, bootstrap.m_aBootstrapDatasets[r].m_afX);
    ASSERT_EQ(resample.m_afX.size(), kX.size());
    for (std::size_t i = 0; i < resample.m_afX.size(); ++i) {
      // Finds the row of the drawn x; the y beside it must come from that same row, which fails if
      // x and y were drawn separately.
      const auto at = std::find(kX.begin(), kX.end(), resample.m_afX[i]) - kX.begin();
      EXPECT_EQ(kY[at], resample.m_afY[i]);
    }
  }
}

TEST(RegressionBootstrap, RefusedInputsAndDegenerateLines) {
  struct Case {
    std::vector<float> x;
    std::vector<float> y;
  };
  CVizadivaRegressionBootstrap bootstrap;
  for (const Case& c : {Case{{1.0f, 2.0f}, {1.0f, 2.0f}}, Case{{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f}}, Case{{}, {}}}) {
    // Fills the object again before each refusal, so the empty lists below prove that the refused
    // call cleared it.
    ASSERT_TRUE(bootstrap.Generate(kX, kY));
    EXPECT_FALSE(bootstrap.Generate(c.x, c.y));
    EXPECT_TRUE(bootstrap.m_aBootstrapDatasets.empty());
    EXPECT_TRUE(bootstrap.m_InputDataset.m_afX.empty());
    EXPECT_FALSE(bootstrap.m_InputDataset.m_lls.m_bValid);
    EXPECT_EQ(bootstrap.m_InputDataset.m_lls.m_iCount, 0u);
    EXPECT_EQ(bootstrap.m_InputDataset.m_lls.m_fSlope, 1.0f);
    EXPECT_EQ(bootstrap.m_InputDataset.m_lls.m_fIntercept, 0.0f);
  }
  // Three identical x: a valid call whose lines are all invalid.
  ASSERT_TRUE(bootstrap.Generate({2.0f, 2.0f, 2.0f}, {1.0f, 2.0f, 3.0f}));
  ASSERT_EQ(bootstrap.m_aBootstrapDatasets.size(), 100u);
  // Every redraw of three equal x values has no spread in x, whichever rows are drawn, so no
  // resample can have a line.
  EXPECT_TRUE(std::none_of(bootstrap.m_aBootstrapDatasets.begin(), bootstrap.m_aBootstrapDatasets.end(),
                           [](const auto& resample) { return resample.m_lls.m_bValid; }));
  bootstrap.Clear();
  EXPECT_TRUE(bootstrap.m_aBootstrapDatasets.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
