// The trend-test unit over a series of period means.
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"

#include <gtest/gtest.h>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

Floats Years(std::size_t n) {
  Floats x;
  for (std::size_t i = 0; i < n; ++i) {
    x.push_back(2001.5f + static_cast<float>(i));
  }
  return x;
}

const Floats kTrendStepY = {5.0f, 5.2f, 4.9f, 5.1f, 5.3f, 4.8f, 5.0f, 5.2f, 5.1f, 4.9f,
                       5.8f, 6.0f, 5.7f, 5.9f, 6.1f, 5.8f, 6.0f, 5.9f, 6.2f, 5.8f};

TEST(VizadivaTrendTests, RunsTheFourTestsOnTheValidPoints) {
  Floats y = kTrendStepY;
  y[3] = MissingValue;
  CVizadivaTrendTests unit;
  EXPECT_TRUE(unit.IsDirty());
  unit.Generate(Years(20), y, 2, TREND_PERIOD_ANNUAL);
  EXPECT_FALSE(unit.IsDirty());
  EXPECT_EQ(unit.m_afY.size(), 20u);
  EXPECT_EQ(unit.m_afValidX.size(), 19u);
  EXPECT_EQ(unit.m_iUnits, 2);
  EXPECT_EQ(unit.m_DoubleBarrelTest.m_linearRegression.m_lls.m_iCount, 19u);
  EXPECT_EQ(unit.m_DoubleBarrelTest.m_mannKendall.m_iCount, 19);
  EXPECT_TRUE(unit.m_SolowTest.m_bValid);
  EXPECT_EQ(unit.m_SolowTest.m_ePeriodKind, TREND_PERIOD_ANNUAL);
  EXPECT_EQ(unit.m_EasterlingPetersonTest.GetConclusion(95.0f), "Discontinuity at 2010");
  // The Easterling-Peterson result keeps the points it was given: the valid ones.
  EXPECT_EQ(unit.m_EasterlingPetersonTest.m_afY.size(), 19u);

  Floats x;
  Floats line;
  unit.GetLinearTrendLine(x, line);
  const CRegressionResultsLLS& lls = unit.m_DoubleBarrelTest.m_linearRegression.m_lls;
  EXPECT_EQ(x, (Floats{2001.5f, 2020.5f}));
  EXPECT_FLOAT_EQ(line[1], lls.m_fSlope * 2020.5f + lls.m_fIntercept);
  unit.GetSolowTrendLines(x, line);
  ASSERT_EQ(x.size(), 3u);
  EXPECT_EQ(x.front(), 2001.5f);
  EXPECT_EQ(x.back(), 2020.5f);

  // A copy carries every result.
  const CVizadivaTrendTests copy(unit);
  EXPECT_EQ(copy.m_EasterlingPetersonTest.m_aCandidates.size(), unit.m_EasterlingPetersonTest.m_aCandidates.size());
  EXPECT_EQ(copy.m_SolowTest.m_iBestCandidate, unit.m_SolowTest.m_iBestCandidate);
}

TEST(VizadivaTrendTests, ShortSeries) {
  CVizadivaTrendTests unit;
  unit.Generate(Years(20), kTrendStepY, 2, TREND_PERIOD_ANNUAL);
  ASSERT_TRUE(unit.m_SolowTest.m_bValid);
  // One valid point: the break results of the earlier series are gone.
  unit.Generate({2001.5f, 2002.5f}, {5.0f, MissingValue}, 2, TREND_PERIOD_QUARTERLY);
  EXPECT_FALSE(unit.m_SolowTest.m_bValid);
  EXPECT_TRUE(unit.m_SolowTest.m_aCandidates.empty());
  EXPECT_EQ(unit.m_SolowTest.m_iBestCandidate, -1);
  EXPECT_EQ(unit.m_SolowTest.m_ePeriodKind, TREND_PERIOD_NUMBERS);
  EXPECT_FALSE(unit.m_EasterlingPetersonTest.m_bValid);
  EXPECT_TRUE(unit.m_EasterlingPetersonTest.m_afX.empty());
  EXPECT_EQ(unit.m_ePeriod, TREND_PERIOD_QUARTERLY);
  // Four points: the line but no Mann-Kendall; seven: Mann-Kendall too.
  unit.Generate(Years(4), {1, 2, 4, 3}, 2, TREND_PERIOD_ANNUAL);
  EXPECT_TRUE(unit.m_DoubleBarrelTest.m_linearRegression.m_lls.m_bValid);
  EXPECT_FALSE(unit.m_DoubleBarrelTest.m_mannKendall.m_bValid);
  unit.Generate(Years(7), {1, 2, 4, 3, 5, 7, 6}, 2, TREND_PERIOD_ANNUAL);
  EXPECT_TRUE(unit.m_DoubleBarrelTest.m_mannKendall.m_bValid);
  Floats x;
  Floats y;
  unit.GetSolowTrendLines(x, y);
  EXPECT_TRUE(x.empty());  // no break in seven points
}

TEST(VizadivaTrendTests, SolowBreakAtTheFirstPointDrawsNoLine) {
  CVizadivaTrendTests unit;
  unit.Generate(Years(20), kTrendStepY, 2, TREND_PERIOD_ANNUAL);
  ASSERT_GE(unit.m_SolowTest.m_iBestCandidate, 0);
  unit.m_SolowTest.m_aCandidates[static_cast<std::size_t>(unit.m_SolowTest.m_iBestCandidate)].m_fBreakX = 2001.5f;
  Floats x;
  Floats y;
  unit.GetSolowTrendLines(x, y);
  EXPECT_TRUE(x.empty());
  EXPECT_TRUE(y.empty());
}

TEST(VizadivaTrendTests, ValidValues) {
  EXPECT_EQ(GetValidValues({1, MissingValue, 3}), (Floats{1, 3}));
  EXPECT_TRUE(GetValidValues({}).empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
