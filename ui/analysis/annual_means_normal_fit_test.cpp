#include "ui/analysis/annual_means_normal_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace ui {
namespace {

// A single mean has no spread and fewer than two edges no bin width: no
// curve then, rather than infinite or negative densities.
TEST(AnnualMeansNormalFit, NoCurveWithoutASpreadOrABinWidth) {
  const struct {
    const char* szCase;
    std::vector<float> means;
    std::vector<float> edges;
  } cases[] = {
      {"one mean", {6.5f}, {6.0f, 6.5f, 7.0f}},
      {"equal means", {6.5f, 6.5f, 6.5f}, {6.0f, 6.5f, 7.0f}},
      {"one edge", {6.1f, 6.9f}, {6.0f}},
      {"no edges", {6.1f, 6.9f}, {}},
      {"no means", {}, {6.0f, 6.5f, 7.0f}},
  };
  for (const auto& entry : cases) {
    const SNormalFitPoints fit = GetAnnualMeansNormalFit(entry.means, entry.edges);
    EXPECT_TRUE(fit.m_afX.empty()) << entry.szCase;
    EXPECT_TRUE(fit.m_afY.empty()) << entry.szCase;
  }
}

// Fifty points over the mean plus and minus three sample standard
// deviations, the density scaled by the second bin's width (the first may
// be narrower), or by the only bin's with two edges.
TEST(AnnualMeansNormalFit, SpansSixDeviationsScaledByTheBinWidth) {
  const std::vector<float> means{6.0f, 7.0f, 8.0f};  // mean 7, sample sd 1
  const struct {
    std::vector<float> edges;
    float fWidth;
  } cases[] = {{{5.75f, 6.0f, 6.5f, 7.0f}, 0.5f}, {{6.0f, 8.0f}, 2.0f}};
  for (const auto& entry : cases) {
    const SNormalFitPoints fit = GetAnnualMeansNormalFit(means, entry.edges);
    ASSERT_EQ(fit.m_afX.size(), 50u);
    ASSERT_EQ(fit.m_afY.size(), 50u);
    EXPECT_FLOAT_EQ(fit.m_afX.front(), 4.0f);
    EXPECT_NEAR(fit.m_afX.back(), 10.0f, 1e-5f);
    EXPECT_NEAR(fit.m_afX[1] - fit.m_afX[0], 6.0f / 49.0f, 1e-5f);
    const float fPeak = 100.0f / std::sqrt(2.0f * std::numbers::pi_v<float>) * entry.fWidth;
    EXPECT_NEAR(fit.m_afY.front(), fPeak * std::exp(-4.5f), 1e-4f);
    EXPECT_NEAR(*std::max_element(fit.m_afY.begin(), fit.m_afY.end()), fPeak, fPeak * 2e-3f);
    for (const float fY : fit.m_afY) {
      EXPECT_GT(fY, 0.0f);
    }
  }
}

}  // namespace
}  // namespace ui
