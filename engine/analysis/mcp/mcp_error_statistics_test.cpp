/*
 * Checks the error statistics from a single comparison up to summaries over several scenarios.
 * Calculate fills the fields of one entry, and a code's digits then select entry, field and form
 * when values are read back. Two helpers build the inputs: MakeStatistics gives one computed
 * entry, Scenario a result set with chosen bias errors and measured means. The summary tests pass
 * pointers to such sets to SummariseScenarios and GetSummaryEvolution, where the mark
 * kMCPTestMissing has to stay out of the figures.
 */
#include "engine/analysis/mcp/mcp_error_statistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace aeolyx_engine_lib {
namespace {

// Errors 0.5, -1, 2, 0.25 against measured 5, 6, 7, 8; the figures were
// computed with Python (statistics, math) and frozen here.
constexpr float kMeanBias = 0.4375f;
// The signs drop out here, (0.5 + 1 + 2 + 0.25) / 4, while the bias above keeps them, 1.75 / 4.
constexpr float kMeanAbsolute = 0.9375f;
// The squares 0.25, 1, 4 and 0.0625 average 1.328125, and this is the root of that.
constexpr float kRootMeanSquare = 1.1524430571616109f;
constexpr float kMeanMeasured = 6.5f;

// Only the shares are filled in; with no edges on either side the two distributions agree in their
// bins. The third predicted share is 0, so that bin has to be skipped: dividing by it would give
// no finite error.
CMCPErrorStatistics MakeStatistics() {
  CLittlePDF predicted;
  predicted.m_afFrequencies = {50.0f, 50.0f, 0.0f};
  CLittlePDF measured;
  measured.m_afFrequencies = {25.0f, 50.0f, 25.0f};
  CMCPErrorStatistics statistics;
  statistics.Calculate({5.0f, 6.0f, 7.0f, 8.0f}, {0.5f, -1.0f, 2.0f, 0.25f}, predicted, measured);
  return statistics;
}

// The fields, and the value each form of a code reads from them.
TEST(MCPErrorStatistics, FieldsAndTheValuesOfCodes) {
  const CMCPErrorStatistics statistics = MakeStatistics();
  EXPECT_FLOAT_EQ(statistics.m_fMeanMeasured, kMeanMeasured);
  // Bins where the prediction has nothing are left out: (25 - 50)^2 / 50.
  EXPECT_FLOAT_EQ(statistics.m_fDistributionError, 12.5f);
  // Each copy changes one field, so that the percent form meets a zero divisor in one and a
  // missing value in the other.
  CMCPErrorStatistics zeroMean = statistics;
  zeroMean.m_fMeanMeasured = 0.0f;
  CMCPErrorStatistics missing = statistics;
  missing.m_fRootMeanSquareError = kMCPTestMissing;
  // The percent cases divide by the measured mean of 6.5: 0.4375 / 6.5 is 6.73 percent. The low
  // three digits of 0x56555 are 555, so it reads the same field as 0x555. The table holds
  // references, so the statistics above must outlive it.
  const struct {
    const char* m_sCase;
    const CMCPErrorStatistics& m_statistics;
    std::int32_t m_iCode;
    float m_fValue;
  } cases[] = {
      {"MBE in m/s", statistics, 0x555, kMeanBias},
      {"MAE in m/s", statistics, 0x556, kMeanAbsolute},
      {"RMSE in m/s", statistics, 0x557, kRootMeanSquare},
      {"MBE in percent", statistics, 0x455, 6.730769230769231f},
      {"RMSE in percent", statistics, 0x457, 17.729893187101705f},
      {"RMSE in percent of a zero mean", zeroMean, 0x457, 0.0f},
      {"missing RMSE in percent", missing, 0x457, kMCPTestMissing},
      {"DE in units", statistics, 0x558, 12.5f},
      {"DE in percent", statistics, 0x458, 12.5f},
      {"no such statistic", statistics, 0x559, kMCPTestMissing},
      {"summary and division digits ignored", statistics, 0x56555, kMeanBias},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    EXPECT_NEAR(c.m_statistics.GetValue(c.m_iCode), c.m_fValue, 1e-5f);
  }
}

TEST(MCPErrorStatistics, EmptyAndMismatchedInputs) {
  CLittlePDF three;
  three.m_afFrequencies = {1.0f, 2.0f, 3.0f};
  CLittlePDF two;
  two.m_afFrequencies = {1.0f, 2.0f};
  CMCPErrorStatistics statistics;
  // The bins differ, three against two, and there are no errors; either reason alone makes the
  // distribution error missing.
  statistics.Calculate({}, {}, three, two);
  EXPECT_EQ(statistics.m_fMeanBiasError, kMCPTestMissing);
  EXPECT_EQ(statistics.m_fRootMeanSquareError, kMCPTestMissing);
  EXPECT_EQ(statistics.m_fMeanMeasured, kMCPTestMissing);
  EXPECT_EQ(statistics.m_fDistributionError, kMCPTestMissing);
  // No comparison made: no distribution error either, where the two
  // distributions share their bins (an hour of day without a pair).
  statistics.Calculate({}, {}, three, three);
  EXPECT_EQ(statistics.m_fDistributionError, kMCPTestMissing);
  // Form digit 6 asks for percent, and the missing mark must come back unscaled.
  EXPECT_EQ(statistics.GetValue(0x0658), kMCPTestMissing);
}

TEST(MCPTestStatisticCodes, ListsAndNames) {
  std::vector<std::int32_t> codes;
  MakeWholePeriodStatisticCodes(codes);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{0x555, 0x565, 0x556, 0x566, 0x557, 0x567, 0x558, 0x568}));
  // The list still holds the eight whole-period codes, so a size of 24 (8 codes over 3 divisions)
  // also shows that the call replaces them rather than adding to them.
  MakeDividedStatisticCodes(codes);
  ASSERT_EQ(codes.size(), 24u);
  // The division changes fastest, then the quantity, then the statistic.
  EXPECT_EQ(std::vector<std::int32_t>(codes.begin(), codes.begin() + 7),
            (std::vector<std::int32_t>{0x6555, 0x7555, 0x8555, 0x6565, 0x7565, 0x8565, 0x6556}));
  // Some codes pin the fallbacks: quantity digit 4 in 0x546 reads as power, form digit 0 in 0x055
  // as percent, and a summary digit of 0 as Unknown. The root-mean-square error has no name in
  // either form, so its text begins with the space of " in ".
  const struct {
    std::int32_t m_iCode;
    const char* m_sName;
    const char* m_sAbbreviated;
    const char* m_sSummary;
    const char* m_sUnits;
  } cases[] = {
      {0x50555, "Mean Bias Error in Speed", "MBE in Speed", "Mean", "m/s"},
      {0x80466, "Mean Absolute Error in Power", "MAE in Power", "SD", "%"},
      {0x546, "Mean Absolute Error in Power", "MAE in Power", "Unknown", "kW"},
      {0x055, "Mean Bias Error in Speed", "MBE in Speed", "Unknown", "%"},
      // The distribution error is a share whatever the form.
      {0x60558, "Distribution Error in Speed", "DE in Speed", "Min", "%"},
      {0x70557, " in Speed", " in Speed", "Max", "m/s"},
      {0x567, " in Power", " in Power", "Unknown", "kW"},
  };
  for (const auto& c : cases) {
    // The trace prints the code in decimal: a failure on 0x50555 shows as 329045.
    SCOPED_TRACE(c.m_iCode);
    EXPECT_EQ(GetMCPTestStatisticName(c.m_iCode, false), c.m_sName);
    EXPECT_EQ(GetMCPTestStatisticName(c.m_iCode, true), c.m_sAbbreviated);
    EXPECT_EQ(GetMCPSummaryStatisticName(c.m_iCode), c.m_sSummary);
    EXPECT_EQ(GetMCPTestStatisticUnits(c.m_iCode), c.m_sUnits);
  }
}

// A scenario's statistics: the speed bias error and measured mean over the
// whole period, and twelve months of bias errors.
CMCPAlgorithmTestResultsStatistics Scenario(float bias, float mean, const std::vector<float>& months) {
  CMCPAlgorithmTestResultsStatistics statistics;
  // Fills only the bias error and the measured mean; the entry's other errors stay missing.
  statistics.SetStatistic(0x555, bias, mean);
  std::vector<CMCPErrorStatistics> byMonth(months.size());
  for (std::size_t i = 0; i < months.size(); ++i) {
    byMonth[i].m_fMeanBiasError = months[i];
    byMonth[i].m_fMeanMeasured = months[i] == kMCPTestMissing ? 0.0f : 7.0f;
  }
  // 0x6050 is what GetDivisionKey leaves of 0x6555, so the months are read back with that code.
  statistics.ReplaceStatistics(0x6050, byMonth);
  return statistics;
}

TEST(MCPAlgorithmTestResultsStatistics, LookupsAndSharing) {
  CMCPAlgorithmTestResultsStatistics statistics = Scenario(0.5f, 7.0f, std::vector<float>(12, 1.0f));
  EXPECT_FLOAT_EQ(statistics.GetStatistic(0x555), 0.5f);
  EXPECT_FLOAT_EQ(statistics.GetTargetPredictedMean(0x50), statistics.GetTargetTrueMean(0x50) + 0.5f);
  // An absent entry reads as 0, not as the missing mark, so the value alone does not tell it from
  // a real error of 0.
  EXPECT_EQ(statistics.GetStatistic(0x565), 0.0f);  // no power entry
  EXPECT_EQ(statistics.GetTargetTrueMean(0x60), 0.0f);
  EXPECT_TRUE(statistics.HasStatisticsByMonth());
  std::vector<float> values;
  std::vector<float> means;
  EXPECT_FALSE(statistics.GetStatistics(0x7555, values, means));
  EXPECT_TRUE(values.empty());
  // A copy never sees later replacements in its source.
  const CMCPAlgorithmTestResultsStatistics copy = statistics;
  // The copy shares its month vector with the source, so the replacement must install a new
  // vector; writing into the shared one would leave the copy with 3 months instead of 12.
  statistics.ReplaceStatistics(0x6050, std::vector<CMCPErrorStatistics>(3));
  ASSERT_TRUE(copy.GetStatistics(0x6555, values, means));
  EXPECT_EQ(values.size(), 12u);
  // Three elements under the month key do not pass as statistics by month.
  EXPECT_FALSE(statistics.HasStatisticsByMonth());
}

// Summaries over scenarios leave out the missing values: a scenario
// without data in a month does not pull that month's figures to -999999,
// and a month without data anywhere stays missing (no error, rather than
// one of 0).
TEST(MCPTestSummaries, MissingValuesAreLeftOut) {
  std::vector<float> first(12, 1.0f);
  std::vector<float> second(12, 3.0f);
  std::vector<float> third(12, 5.0f);
  second[1] = kMCPTestMissing;  // February without data in one scenario
  for (std::vector<float>* months : {&first, &second, &third}) {
    (*months)[6] = kMCPTestMissing;  // July without data anywhere
  }
  // The third scenario has a measured mean but no bias error, so it counts toward the mean
  // measured value, 23 / 3, but not toward the mean error, (2 + 4) / 2.
  const CMCPAlgorithmTestResultsStatistics a = Scenario(2.0f, 6.0f, first);
  const CMCPAlgorithmTestResultsStatistics b = Scenario(4.0f, 8.0f, second);
  const CMCPAlgorithmTestResultsStatistics c = Scenario(kMCPTestMissing, 9.0f, third);
  const SMCPTestSummaries summaries = SummariseScenarios({&a, &b, &c});
  float value = 0.0f;
  float mean = 0.0f;
  summaries.m_mean.GetStatisticAndTargetMean(0x555, value, mean);
  EXPECT_FLOAT_EQ(value, 3.0f);
  // Every scenario's measured mean counts, whichever statistic is missing.
  EXPECT_FLOAT_EQ(mean, (6.0f + 8.0f + 9.0f) / 3.0f);
  // No scenario has a mean absolute error, yet its code leads to the same speed entry and so to
  // the same measured mean.
  summaries.m_mean.GetStatisticAndTargetMean(0x556, value, mean);
  EXPECT_FLOAT_EQ(mean, (6.0f + 8.0f + 9.0f) / 3.0f);
  EXPECT_FLOAT_EQ(summaries.m_minimum.GetStatistic(0x555), 2.0f);
  EXPECT_FLOAT_EQ(summaries.m_maximum.GetStatistic(0x555), 4.0f);
  // The sample form divides by n - 1: sqrt((1 + 1) / 1) for the values 2 and 4.
  EXPECT_FLOAT_EQ(summaries.m_standardDeviation.GetStatistic(0x555), 1.4142135623730951f);

  std::vector<float> values;
  std::vector<float> means;
  ASSERT_TRUE(summaries.m_mean.GetStatistics(0x6555, values, means));
  ASSERT_EQ(values.size(), 12u);
  EXPECT_FLOAT_EQ(values[0], 3.0f);
  // With the mark averaged in, this would be (1 - 999999 + 5) / 3 = -333331.
  EXPECT_FLOAT_EQ(values[1], 3.0f);  // 1 and 5
  EXPECT_EQ(values[6], kMCPTestMissing);
  ASSERT_TRUE(summaries.m_standardDeviation.GetStatistics(0x6555, values, means));
  // 1, 3 and 5 give sqrt(8 / 2) = 2; without the 3, the next month gives sqrt(8 / 1).
  EXPECT_FLOAT_EQ(values[0], 2.0f);
  EXPECT_FLOAT_EQ(values[1], 2.8284271247461903f);
  ASSERT_TRUE(summaries.m_minimum.GetStatistics(0x6555, values, means));
  EXPECT_FLOAT_EQ(values[1], 1.0f);
  EXPECT_EQ(values[6], kMCPTestMissing);

  // One scenario: standard deviations of 0 everywhere.
  const SMCPTestSummaries single = SummariseScenarios({&a});
  // The sample formula would divide by 0 for a single value, so 0 is the agreed result rather than
  // a computed one.
  EXPECT_EQ(single.m_standardDeviation.GetStatistic(0x555), 0.0f);
  EXPECT_FLOAT_EQ(single.m_mean.GetStatistic(0x555), 2.0f);
}

TEST(MCPTestSummaries, EvolutionOverTheScenarios) {
  const CMCPAlgorithmTestResultsStatistics s1 = Scenario(1.0f, 6.0f, {});
  const CMCPAlgorithmTestResultsStatistics s2 = Scenario(3.0f, 6.0f, {});
  const CMCPAlgorithmTestResultsStatistics s3 = Scenario(kMCPTestMissing, 6.0f, {});
  const CMCPAlgorithmTestResultsStatistics s4 = Scenario(5.0f, 6.0f, {});
  // The third scenario has no value: x still advances to 3 while y repeats the figure before it.
  // The means run 1, (1 + 3) / 2, again 2, then (1 + 3 + 5) / 3. The standard deviation starts at
  // x = 2, so its lists are one shorter.
  const struct {
    std::int32_t m_iCode;
    std::vector<float> m_afX;
    std::vector<float> m_afY;
  } cases[] = {
      {0x50555, {1, 2, 3, 4}, {1, 2, 2, 3}},
      {0x60555, {1, 2, 3, 4}, {1, 1, 1, 1}},
      {0x70555, {1, 2, 3, 4}, {1, 3, 3, 5}},
      {0x80555, {2, 3, 4}, {1.4142135623730951f, 1.4142135623730951f, 2.0f}},
      {0x90555, {1, 2, 3, 4}, {-1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_iCode);
    std::vector<float> x;
    std::vector<float> y;
    GetSummaryEvolution({&s1, &s2, &s3, &s4}, c.m_iCode, x, y);
    EXPECT_EQ(x, c.m_afX);
    // A difference in length must end the test here, since the loop indexes the expected list by
    // the length of y.
    ASSERT_EQ(y.size(), c.m_afY.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
      EXPECT_NEAR(y[i], c.m_afY[i], 1e-5f) << i;
    }
  }
}

// A quantity's data: predicted and measured distributions on one set of
// edges from 0, errors on edges symmetric about 0, and the entry.
TEST(MCPAlgorithmTestResultsStatistics, SpeedDataMakesDistributionsAndTheEntry) {
  CMCPAlgorithmTestResultsStatistics statistics;
  // The errors are predicted minus measured, pair by pair. They cancel to a bias of 0 while their
  // sizes average 1, and the measured values average 25 / 4 = 6.25.
  statistics.SetSpeedData({4.0f, 6.0f, 6.0f, 9.0f}, {5.0f, 5.0f, 7.0f, 8.0f}, {-1.0f, 1.0f, -1.0f, 1.0f}, 12.5f);
  const std::vector<float>& edges = statistics.m_predictedSpeed.m_afBinEdges;
  // 20 to 40 bins have 21 to 41 edges. The lower bound is asserted, not just expected, because
  // front and back need a list that is not empty.
  ASSERT_GE(edges.size(), 21u);
  EXPECT_LE(edges.size(), 41u);
  EXPECT_EQ(edges.front(), 0.0f);
  EXPECT_GE(edges.back(), 12.5f);
  // The distribution error compares the shares bin by bin, which has a meaning only on common
  // edges.
  EXPECT_EQ(statistics.m_measuredSpeed.m_afBinEdges, edges);
  EXPECT_FLOAT_EQ(statistics.m_speedError.m_afBinEdges.front(), -statistics.m_speedError.m_afBinEdges.back());
  EXPECT_FLOAT_EQ(statistics.GetStatistic(0x555), 0.0f);
  EXPECT_FLOAT_EQ(statistics.GetStatistic(0x556), 1.0f);
  EXPECT_FLOAT_EQ(statistics.GetTargetTrueMean(0x50), 6.25f);
  // In bins narrower than 1, no measured value shares a bin with the predicted 4, 6 or 9, so each
  // such bin adds its whole predicted share p, as (0 - p)^2 / p = p.
  EXPECT_GT(statistics.GetStatistic(0x558), 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
