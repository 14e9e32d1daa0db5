// Break tests against an independent NumPy/SciPy computation: a hinge fit
// by lstsq for the joined Solow lines, ttest_ind for the step and the F
// distribution for the break (testdata/crosscheck/regression_trend_tests.py).
#include "engine/analysis/statistics/longterm/regression_break_tests.h"

#include <gtest/gtest.h>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

// Annual means with a step after 2010.
const Floats kStepY = {5.0f, 5.2f, 4.9f, 5.1f, 5.3f, 4.8f, 5.0f, 5.2f, 5.1f, 4.9f,
                       5.8f, 6.0f, 5.7f, 5.9f, 6.1f, 5.8f, 6.0f, 5.9f, 6.2f, 5.8f};

// Steps of 1 from first: 20 values from 2001.5 end at 2020.5, the middles of 20 years. Halves are
// exact in float, so breaks and plot ends can be compared without a tolerance.
Floats PeriodCentres(std::size_t n, float first) {
  Floats x;
  for (std::size_t i = 0; i < n; ++i) {
    x.push_back(first + static_cast<float>(i));
  }
  return x;
}

TEST(SolowTest, BestJoinedBreakAndItsSignificance) {
  const CRegressionResultsSolow test(PeriodCentres(20, 2001.5f), kStepY, TREND_PERIOD_ANNUAL);
  ASSERT_TRUE(test.m_bValid);
  // With five points kept before the break and four after it, the first part can hold 5 to 16 of
  // the 20 points, which makes 12 splits.
  EXPECT_EQ(test.m_aCandidates.size(), 12u);
  // Candidates stand in split order: index 0 breaks at the fifth point, so index 1 breaks at the
  // sixth, 2001.5 + 5 = 2006.5.
  ASSERT_EQ(test.m_iBestCandidate, 1);
  const SSolowCandidate& best = test.m_aCandidates[1];
  EXPECT_FLOAT_EQ(best.m_fBreakX, 2006.5f);
  EXPECT_NEAR(best.m_fSSE, 1.114856844766176f, 1e-4f);
  // The two lines meet at the break.
  EXPECT_NEAR(best.m_fSlopeBefore * 2006.5f + best.m_fInterceptBefore,
              best.m_fSlopeAfter * 2006.5f + best.m_fInterceptAfter, 1e-2f);
  EXPECT_NEAR(test.m_lls.m_fSSE, 1.2810447466717896f, 1e-4f);
  // The error falls from 1.2810 to 1.1149. That drop over 3, divided by 1.1149 over 16, gives F =
  // 0.795, which is 48.56 percent with 3 and 16 degrees of freedom. A change to either divisor
  // shows up here.
  EXPECT_NEAR(test.GetSignificance(), 48.55832634006961f, 0.05f);
}

TEST(EasterlingPetersonTest, StepFoundWithItsSignificances) {
  const Floats x = PeriodCentres(20, 2001.5f);
  const CRegressionResultsEasterlingPeterson test(x, kStepY, TREND_PERIOD_ANNUAL);
  ASSERT_TRUE(test.m_bValid);
  EXPECT_EQ(test.m_aCandidates.size(), 12u);
  // Index 5 is the split after the tenth point. The break is that point's own x, and the point
  // counts in the part before: the first ten values sum to 50.5, hence the mean of 5.05.
  ASSERT_EQ(test.m_iBestCandidate, 5);
  const SEasterlingPetersonCandidate& best = test.m_aCandidates[5];
  EXPECT_FLOAT_EQ(best.m_fBreakX, 2010.5f);
  EXPECT_NEAR(best.m_fSSE, 0.42109051687105414f, 1e-4f);
  EXPECT_NEAR(best.m_fMeanBefore, 5.05f, 1e-5f);
  EXPECT_NEAR(best.m_fMeanAfter, 5.92000002861023f, 1e-5f);
  EXPECT_NEAR(test.GetMeanAfter(), 5.92f, 1e-5f);
  EXPECT_NEAR(test.GetDiscontinuitySignificance(), 100.0f, 1e-4f);
  // Same F test as for the joined lines: (1.2810 - 0.4211) / 3 over 0.4211 / 16 is about 10.9.
  EXPECT_NEAR(test.GetSlopeChangeSignificance(), 99.96172771964933f, 2e-3f);
  EXPECT_EQ(test.GetConclusion(95.0f), "Discontinuity at 2010");
  EXPECT_EQ(test.m_afX, x);
  Floats lineX;
  Floats lineY;
  test.GetFittedLines(lineX, lineY);
  // Both lines run to the break, and the third point repeats its x with a missing y, so a plot
  // lifts the pen there instead of joining the two levels.
  EXPECT_EQ(lineX, (Floats{2001.5f, 2010.5f, 2010.5f, 2010.5f, 2020.5f}));
  ASSERT_EQ(lineY.size(), 5u);
  EXPECT_EQ(lineY[2], MissingValue);
  EXPECT_NEAR(lineY[1], best.m_fSlopeBefore * 2010.5f + best.m_fInterceptBefore, 1e-4f);
}

TEST(EasterlingPetersonTest, StepSignificanceIsThePooledTTest) {
  // ttest_ind(first six, last seven, equal_var=True): p = 0.4601215937746024 %.
  const Floats y = {5.1f, 5.3f, 4.9f, 5.6f, 5.4f, 5.8f, 5.5f, 6.0f, 5.7f, 6.1f};
  const CRegressionResultsEasterlingPeterson test(PeriodCentres(10, 1.0f), y, TREND_PERIOD_NUMBERS);
  ASSERT_EQ(test.m_aCandidates.size(), 2u);  // splits after the fifth and sixth points
  const Floats shifted = {5.1f, 5.3f, 4.9f, 5.6f, 5.4f, 5.8f, 5.5f, 6.0f, 5.7f, 6.1f, 5.9f, 6.3f, 6.4f};
  const CRegressionResultsEasterlingPeterson longer(PeriodCentres(13, 1.0f), shifted, TREND_PERIOD_NUMBERS);
  // Thirteen points allow 5 to 9 before the break. Index 1 has six before and seven after, the
  // same groups as the reference t test; the size check keeps that index in range.
  ASSERT_GE(longer.m_aCandidates.size(), 2u);
  EXPECT_NEAR(longer.m_aCandidates[1].m_fStepSignificance, 100.0f - 0.4601215937746024f, 1e-4f);
}

TEST(BreakTests, SplitCountsAndEmptyResults) {
  // Nine pairs try exactly one split, eight none.
  const Floats nine = {1, 3, 2, 4, 3, 8, 9, 7, 10};
  EXPECT_EQ(CRegressionResultsSolow(PeriodCentres(9, 1), nine, 3).m_aCandidates.size(), 1u);
  EXPECT_EQ(CRegressionResultsEasterlingPeterson(PeriodCentres(9, 1), nine, 3).m_aCandidates.size(), 1u);
  const Floats eight(nine.begin(), nine.begin() + 8);
  // Five points before the break would leave only three after it. The single line is still fitted,
  // so m_lls is valid although the test is not.
  const CRegressionResultsSolow solow(PeriodCentres(8, 1), eight, 3);
  EXPECT_FALSE(solow.m_bValid);
  EXPECT_EQ(solow.m_iBestCandidate, -1);
  EXPECT_TRUE(solow.m_lls.m_bValid);
  EXPECT_EQ(solow.GetSignificance(), 0.0f);
  const CRegressionResultsEasterlingPeterson ep(PeriodCentres(8, 1), eight, 3);
  EXPECT_FALSE(ep.m_bValid);
  EXPECT_EQ(ep.GetConclusion(95.0f), "Test failed");
  EXPECT_EQ(ep.GetDiscontinuitySignificance(), 0.0f);
  // Unequal lengths: invalid, the period kind kept, nothing stored.
  const CRegressionResultsSolow unequal({1, 2, 3}, {1, 2}, TREND_PERIOD_MONTHLY);
  EXPECT_EQ(unequal.m_iBestCandidate, -1);
  EXPECT_EQ(unequal.m_ePeriodKind, TREND_PERIOD_MONTHLY);
  // Not even the single line is fitted here, unlike with eight points.
  EXPECT_EQ(unequal.m_lls.m_iCount, 0u);
  const CRegressionResultsEasterlingPeterson unequalEP({1, 2, 3}, {1, 2}, TREND_PERIOD_MONTHLY);
  EXPECT_TRUE(unequalEP.m_afX.empty());
  EXPECT_EQ(unequalEP.m_iBestCandidate, -1);
  // Defaults.
  EXPECT_EQ(CRegressionResultsSolow().m_ePeriodKind, TREND_PERIOD_NUMBERS);
  EXPECT_EQ(CRegressionResultsEasterlingPeterson().m_iBestCandidate, -1);
}

TEST(BreakTests, MissingPointsAreLeftOutButKept) {
  Floats x = PeriodCentres(21, 2001.5f);
  Floats y = kStepY;
  // The gap pushes the later values one year on, so 21 entries hold 20 usable pairs.
  y.insert(y.begin() + 3, MissingValue);
  x.back() = 2021.5f;
  const CRegressionResultsEasterlingPeterson test(x, y, TREND_PERIOD_ANNUAL);
  EXPECT_EQ(test.m_lls.m_iCount, 20u);
  EXPECT_EQ(test.m_afY.size(), 21u);
  EXPECT_TRUE(test.m_bValid);
  // A missing x is no end of the plotted lines.
  x.front() = MissingValue;
  const CRegressionResultsEasterlingPeterson gapAtStart(x, y, TREND_PERIOD_ANNUAL);
  Floats lineX;
  Floats lineY;
  gapAtStart.GetFittedLines(lineX, lineY);
  ASSERT_EQ(lineX.size(), 5u);
  // The plotted line starts at the first x that is present, 2002.5, now that 2001.5 is gone.
  EXPECT_EQ(lineX.front(), 2002.5f);
}

TEST(BreakTests, ConclusionPrefersTheStepThenTheSlope) {
  CRegressionResultsEasterlingPeterson test(PeriodCentres(20, 2001.5f), kStepY, TREND_PERIOD_QUARTERLY);
  EXPECT_EQ(test.GetConclusion(99.0f), "Discontinuity at 2010 Q3");
  // GetConclusion reads the stored candidate at each call, so lowering its step significance is
  // enough to reach the slope branch. The F test still gives 99.96, which passes 99 but not 99.99.
  test.m_aCandidates[static_cast<std::size_t>(test.m_iBestCandidate)].m_fStepSignificance = 10.0f;
  EXPECT_EQ(test.GetConclusion(99.0f), "Slope change at 2010 Q3");
  EXPECT_EQ(test.GetConclusion(99.99f), "No discontinuity");
}

TEST(BreakTests, BreakPointTexts) {
  struct SCase {
    float m_fValue;
    std::int32_t m_iKind;
    const char* m_sText;
  };
  // The fraction of the year picks the part: 0.875 x 4 = 3.5 lies in the fourth quarter, 0.2083 x
  // 12 = 2.5 in the third month. Kind 7 is no known period and falls back to plain numbers, where
  // 12346 shows that whole digits beyond the third are kept.
  const SCase cases[] = {
      {2010.5f, TREND_PERIOD_ANNUAL, "2010"},      {2010.125f, TREND_PERIOD_QUARTERLY, "2010 Q1"},
      {2010.875f, TREND_PERIOD_QUARTERLY, "2010 Q4"}, {2010.2083f, TREND_PERIOD_MONTHLY, "2010 Mar"},
      {2010.9583f, TREND_PERIOD_MONTHLY, "2010 Dec"}, {12.5f, TREND_PERIOD_NUMBERS, "12.5"},
      {12345.6f, 7, "12346"},                        {0.0012f, TREND_PERIOD_NUMBERS, "0.0012"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(GetBreakPointText(c.m_fValue, c.m_iKind), c.m_sText) << c.m_fValue;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
