#include "engine/editing/mcp_algorithms/mcp_algorithm_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_properties_matrix.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
using testing::CMCPMasts;

// A table of reference bins [0, 1) and [1, 2) by target bins [0, 1),
// [1, 2) and [2, 3) with the given counts, and the line y = 2x + 1.
SMCPMatrixDivisionFit HandMadeFit(const std::vector<std::vector<std::uint64_t>>& counts) {
  SMCPMatrixDivisionFit fit;
  CVizadivaStatisticsByTwoBins& table = fit.m_Statistics;
  table.m_Primary.m_afEdges = {0.0f, 1.0f, 2.0f};
  table.m_Secondary.m_afEdges = {0.0f, 1.0f, 2.0f, 3.0f};
  table.m_aRows.assign(2, CVizadivaStatisticsByTwoBins::SBinRow{std::vector<CStatsBasic>(3), CStatsBasic()});
  table.m_Totals = CVizadivaStatisticsByTwoBins::SBinRow{std::vector<CStatsBasic>(3), CStatsBasic()};
  for (std::size_t p = 0; p < 2; ++p) {
    for (std::size_t s = 0; s < 3; ++s) {
      table.m_aRows[p].m_aCells[s].m_nCount = counts[p][s];
      table.m_aRows[p].m_aCells[s].m_fMean = 0.5f + static_cast<float>(s);
    }
  }
  table.CalculateTotals();
  fit.m_Line.m_bValid = true;
  fit.m_Line.m_fSlope = 2.0f;
  fit.m_Line.m_fIntercept = 1.0f;
  return fit;
}

TEST(MCPMatrixMethod, DrawsWalkTheRowOfTheReferenceBin) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::uint64_t>> counts;
    float reference;
    float percentile;
    float expected;
  };
  const Case cases[] = {
      {"a row of 9 pairs takes the line", {{4, 5, 0}, {2, 6, 2}}, 0.5f, 0.3f, 2.0f},
      {"a row of 10 pairs samples", {{4, 6, 0}, {2, 6, 2}}, 0.5f, 0.3f, 0.75f},
      {"percentile 0 at the first bin holding pairs", {{4, 6, 0}, {0, 10, 0}}, 1.5f, 0.0f, 1.0f},
      {"all pairs in one bin", {{4, 6, 0}, {0, 10, 0}}, 1.5f, 0.25f, 1.25f},
      {"into the first bin", {{4, 6, 0}, {2, 6, 2}}, 1.5f, 0.1f, 0.5f},
      {"into the middle bin", {{4, 6, 0}, {2, 6, 2}}, 1.5f, 0.5f, 1.5f},
      {"into the last bin", {{4, 6, 0}, {2, 6, 2}}, 1.5f, 0.95f, 2.75f},
      {"percentile 1 past every share", {{4, 6, 0}, {2, 6, 2}}, 1.5f, 1.0f, 3.0f},
      {"a reference above the bins takes the line", {{4, 6, 0}, {2, 6, 2}}, 2.5f, 0.5f, 6.0f},
      {"a reference a bin below the bins takes the line", {{4, 6, 0}, {2, 6, 2}}, -1.5f, 0.5f, -2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CMCPAlgorithmMatrix::DrawFromFit(HandMadeFit(c.counts), c.reference, c.percentile), c.expected)
        << c.name;
  }
}

// References 0 and 1.5 in turn; for the reference 0 the targets 0, 0.5
// and 1.5 (a third of the row in [1, 2)), for 1.5 the targets 2.5 and 1.5
// in turn: a small chain whose table and percentiles are known.
class MatrixFitOnAHandMadeChain : public ::testing::Test {
 protected:
  static constexpr std::size_t kSteps = 120;

  MatrixFitOnAHandMadeChain() : m_masts(kSteps) {
    for (std::size_t i = 0; i < kSteps; ++i) {
      const bool low = i % 2 == 0;
      const float lowTargets[] = {0.0f, 0.5f, 1.5f};
      m_masts.Reference()[i] = low ? 0.0f : 1.5f;
      m_masts.Target()[i] = low ? lowTargets[(i / 2) % 3] : ((i / 2) % 2 == 0 ? 2.5f : 1.5f);
    }
  }

  CMCPAlgorithmMatrix& Fit(float windowHours, std::int32_t jpdWindow = 1) {
    CMCPAlgorithmSettingsMatrix settings;
    settings.m_fMovingAverageWindowHours = windowHours;
    settings.m_iJPDWindow = jpdWindow;
    m_algorithm.SetSettings(settings);
    EXPECT_TRUE(m_algorithm.Run(&m_masts.m_workbook, m_masts.MakePackage(false)));
    return m_algorithm;
  }
  const CMCPAlgorithmPropertiesMatrix& Properties() const {
    return static_cast<const CMCPAlgorithmPropertiesMatrix&>(m_algorithm.GetProperties());
  }
  Floats Percentiles() const { return Properties().GetOutputFrame().FindColumnByID("Percentiles")->GetValues(); }

  CMCPMasts m_masts;
  CMCPAlgorithmMatrix m_algorithm;
};

TEST_F(MatrixFitOnAHandMadeChain, JointTableLineAndPercentiles) {
  Fit(0.0f);
  const SMCPMatrixDivisionFit& fit = Properties().GetOverallFit();
  const CVizadivaStatisticsByTwoBins& table = fit.m_Statistics;
  ASSERT_GE(table.GetPrimaryBinCount(), 2u);
  ASSERT_GE(table.GetSecondaryBinCount(), 3u);
  EXPECT_FLOAT_EQ(table.m_Primary.m_afEdges[0], 0.0f);
  EXPECT_FLOAT_EQ(table.m_Primary.m_afEdges[1], 1.0f);
  EXPECT_FLOAT_EQ(table.m_Secondary.m_afEdges[0], 0.0f);
  EXPECT_EQ(table.m_Primary.m_sLabel, "Reference");
  EXPECT_EQ(table.m_Secondary.m_sLabel, "Target");
  const std::uint64_t expected[2][3] = {{40, 20, 0}, {0, 30, 30}};
  for (std::size_t p = 0; p < 2; ++p) {
    for (std::size_t s = 0; s < 3; ++s) {
      EXPECT_EQ(table.GetStatistics(p, s).m_nCount, expected[p][s]) << p << " " << s;
    }
  }
  // Least squares of the target on the reference: the means per
  // reference are 2/3 and 2, so slope 8/9 and intercept 2/3.
  EXPECT_NEAR(fit.m_Line.m_fSlope, 8.0f / 9.0f, 1e-5f);
  EXPECT_NEAR(fit.m_Line.m_fIntercept, 2.0f / 3.0f, 1e-5f);
  EXPECT_EQ(fit.m_Line.m_iCount, kSteps);

  // Unsmoothed percentiles: the row's cumulative share at the target,
  // linear within each bin from (0, 0).
  const Floats percentiles = Percentiles();
  ASSERT_EQ(percentiles.size(), kSteps);
  for (std::size_t i = 0; i < kSteps; ++i) {
    const bool low = i % 2 == 0;
    const float target = m_masts.Target()[i];
    const float share = low ? (target < 1.0f ? 2.0f / 3.0f * target : 2.0f / 3.0f + 1.0f / 3.0f * 0.5f)
                            : (target < 2.0f ? 0.5f * 0.5f : 0.5f + 0.5f * 0.5f);
    EXPECT_NEAR(percentiles[i], share, 1e-5f) << "step " << i;
  }
}

TEST_F(MatrixFitOnAHandMadeChain, PercentilesSmoothOverTheWindowInHours) {
  Fit(0.0f);
  const Floats raw = Percentiles();
  // An hour on a ten-minute grid: 6 steps, widened to 7; half an hour
  // would be 3 steps; 20 minutes (2 steps) leaves the series as it is.
  struct Case {
    float hours;
    std::size_t window;
  };
  for (const Case c : {Case{1.0f, 7}, Case{0.5f, 3}, Case{1.0f / 3.0f, 1}}) {
    Fit(c.hours);
    const Floats smoothed = Percentiles();
    const std::size_t half = c.window / 2;
    for (std::size_t i = half; i + half < kSteps; ++i) {
      double sum = 0.0;
      for (std::size_t k = i - half; k <= i + half; ++k) {
        sum += raw[k];
      }
      EXPECT_NEAR(smoothed[i], sum / static_cast<double>(c.window), 1e-5) << c.hours << " step " << i;
    }
  }
}

TEST_F(MatrixFitOnAHandMadeChain, NoFitWithoutTargetOrSteps) {
  std::unique_ptr<CMCPDataPackage> package = m_masts.MakePackage(false);
  package->m_kTarget = TriKey("Site", "", "Nothing");
  EXPECT_FALSE(m_algorithm.Run(&m_masts.m_workbook, std::move(package)));
  package = m_masts.MakePackage(false);
  package->m_ConcurrentPeriod = CSegmentChain(*m_masts.m_pSite);
  EXPECT_FALSE(m_algorithm.Run(&m_masts.m_workbook, std::move(package)));
}

// A reference drawn uniformly from 0 to 10 m/s and a target of the
// reference plus a skewed scatter; concurrent over the first half.
class MatrixPrediction : public ::testing::Test {
 protected:
  static constexpr std::size_t kSteps = 24000;
  static constexpr std::int64_t kConcurrent = 12000;

  MatrixPrediction() : m_masts(kSteps) {
    std::mt19937 generator(11);
    std::uniform_real_distribution<float> uniform(0.0f, 10.0f);
    std::exponential_distribution<float> scatter(1.0f);
    for (std::size_t i = 0; i < kSteps; ++i) {
      m_masts.Reference()[i] = uniform(generator);
      m_masts.Target()[i] = m_masts.Reference()[i] + scatter(generator);
      m_masts.Output()[i] = MissingValue;
    }
    CMCPAlgorithmSettingsMatrix settings;
    settings.m_fMovingAverageWindowHours = 0.0f;  // percentiles as measured
    m_algorithm.SetSettings(settings);
  }

  Floats Predict(bool mark) {
    CMCPAlgorithm::ApplyResult result;
    m_algorithm.Apply(result, m_masts.m_workbook, m_algorithm.GetProperties(), Predicted(), *m_masts.m_pSite, "Out",
                      mark);
    EXPECT_EQ(result.m_iStatus, 0);
    EXPECT_EQ(result.m_nProcessed, kSteps - kConcurrent);
    return m_masts.Output();
  }
  CSegmentChain Predicted() const { return m_masts.Chain(kConcurrent, kSteps - 1); }

  CMCPMasts m_masts;
  CMCPAlgorithmMatrix m_algorithm;
};

TEST_F(MatrixPrediction, PredictionsReproduceTheTargetDistributionOfAReferenceBin) {
  ASSERT_TRUE(m_algorithm.Run(&m_masts.m_workbook, m_masts.MakePackage(false, 0, kConcurrent - 1)));
  const Floats predicted = Predict(true);
  const CVizadivaStatisticsByTwoBins& table =
      static_cast<const CMCPAlgorithmPropertiesMatrix&>(m_algorithm.GetProperties()).GetOverallFit().m_Statistics;
  const std::vector<float>& edges = table.m_Secondary.m_afEdges;
  // The reference bin [4, 5): the shares of its predictions per target bin
  // against the shares of its concurrent pairs.
  const std::size_t row = 4;
  ASSERT_FLOAT_EQ(table.m_Primary.m_afEdges[row], 4.0f);
  std::vector<double> counts(table.GetSecondaryBinCount(), 0.0);
  double inRow = 0.0;
  for (std::size_t i = kConcurrent; i < kSteps; ++i) {
    const float reference = m_masts.Reference()[i];
    if (reference < 4.0f || reference >= 5.0f) {
      continue;
    }
    const auto bin = std::upper_bound(edges.begin(), edges.end(), predicted[i]) - edges.begin() - 1;
    ASSERT_GE(bin, 0);
    counts[static_cast<std::size_t>(std::min<std::ptrdiff_t>(bin, static_cast<std::ptrdiff_t>(counts.size()) - 1))] +=
        1.0;
    inRow += 1.0;
  }
  ASSERT_GT(inRow, 1000.0);
  const double rowTotal = static_cast<double>(table.GetStatistics(row, table.GetSecondaryBinCount()).m_nCount);
  for (std::size_t s = 0; s < counts.size(); ++s) {
    // About 1,200 predictions: a standard error of a share under 0.015.
    EXPECT_NEAR(counts[s] / inRow, static_cast<double>(table.GetStatistics(row, s).m_nCount) / rowTotal, 0.05)
        << "target bin " << s;
  }
  // Marked, and the same predictions a second time: the seed comes from
  // the settings.
  EXPECT_FALSE(m_masts.m_pSite->FindColumnByID("Out")->GetFlaggedSegments().GetFlagsAtIndex(kConcurrent).empty());
  EXPECT_EQ(Predict(false), predicted);
}

TEST_F(MatrixPrediction, AJointWindowPoolsNeighbouringCells) {
  const auto table = [&](std::int32_t window) {
    CMCPAlgorithmSettingsMatrix settings;
    settings.m_iJPDWindow = window;
    m_algorithm.SetSettings(settings);
    EXPECT_TRUE(m_algorithm.Run(&m_masts.m_workbook, m_masts.MakePackage(false, 0, kConcurrent - 1)));
    return static_cast<const CMCPAlgorithmPropertiesMatrix&>(m_algorithm.GetProperties()).GetOverallFit().m_Statistics;
  };
  const CVizadivaStatisticsByTwoBins raw = table(1);
  // 1 and 2 leave the table as counted; 3, and 2 widened to 3, pool 3 x 3
  // cells around each inner cell.
  for (const std::int32_t window : {2, 3}) {
    const CVizadivaStatisticsByTwoBins smoothed = table(window);
    for (const std::size_t p : {3, 5}) {
      for (const std::size_t s : {4, 6}) {
        std::uint64_t pooled = 0;
        for (std::size_t a = p - 1; a <= p + 1; ++a) {
          for (std::size_t b = s - 1; b <= s + 1; ++b) {
            pooled += raw.GetStatistics(a, b).m_nCount;
          }
        }
        EXPECT_EQ(smoothed.GetStatistics(p, s).m_nCount, window == 3 ? pooled : raw.GetStatistics(p, s).m_nCount)
            << window << " " << p << " " << s;
      }
    }
  }
}

TEST_F(MatrixPrediction, BootstrapSeedsGiveDifferentFits) {
  std::atomic<std::int32_t> shared = -6912;
  CMCPAlgorithmMatrix first;
  CMCPAlgorithmMatrix second;
  first.SetBootstrapSeed(shared);
  second.SetBootstrapSeed(shared);
  CMCPAlgorithmMatrix plain;
  for (CMCPAlgorithmMatrix* algorithm : {&first, &second, &plain}) {
    ASSERT_TRUE(algorithm->Run(&m_masts.m_workbook, m_masts.MakePackage(false, 0, kConcurrent - 1)));
  }
  const auto slope = [](const CMCPAlgorithm& algorithm) {
    return static_cast<const CMCPAlgorithmPropertiesMatrix&>(algorithm.GetProperties()).GetOverallFit().m_Line.m_fSlope;
  };
  EXPECT_NE(slope(first), slope(second));
  EXPECT_NE(slope(first), slope(plain));
  EXPECT_NE(first.GetProperties().GetOverallData().m_afReference,
            second.GetProperties().GetOverallData().m_afReference);
  EXPECT_EQ(plain.GetProperties().GetOverallData().m_afReference,
            Floats(m_masts.Reference().begin(), m_masts.Reference().begin() + kConcurrent));
}

// A target of the reference times 1 + 0.25 cos(2 pi (h - 3) / 24) over
// 120 ten-minute days, fitted on the first 60 and predicted on the last 60:
// the relation's daily cycle lives in the percentiles, whose month-by-hour
// profile the filling of the predicted period keeps, so the predictions'
// hour-of-day means follow the truth's (the plain chain flattened a span
// of about 3.5 m/s to a few tenths). So they do with the percentiles
// smoothed over the default three hours: the smoothing once reached into
// the predicted period, where the chain then stayed in the states of its
// first, least smoothed steps, and every hour came out some 0.7 m/s low.
TEST(MCPMatrixMethod, PredictionsKeepTheDailyCycleOfTheRelation) {
  constexpr std::size_t kStepsPerDay = 144;
  constexpr std::size_t kSteps = 120 * kStepsPerDay;
  constexpr std::size_t kFitted = 60 * kStepsPerDay;
  const auto hourOf = [](std::size_t step) { return (step / 6) % 24; };
  struct SCase {
    const char* m_szName;
    float m_fWindowHours;
  };
  for (const SCase& c :
       {SCase{"percentiles as measured", 0.0f},
        SCase{"the default window", CMCPAlgorithmSettingsMatrix().m_fMovingAverageWindowHours}}) {
    SCOPED_TRACE(c.m_szName);
    CMCPMasts masts(kSteps);
    std::mt19937 generator(23);
    std::uniform_real_distribution<float> uniform(3.0f, 11.0f);
    for (std::size_t i = 0; i < kSteps; ++i) {
      masts.Reference()[i] = uniform(generator);
      const double cycle =
          1.0 + 0.25 * std::cos(2.0 * 3.14159265358979 * (static_cast<double>(hourOf(i)) - 3.0) / 24.0);
      masts.Target()[i] = static_cast<float>(masts.Reference()[i] * cycle);
      masts.Output()[i] = MissingValue;
    }
    CMCPAlgorithmMatrix algorithm;
    CMCPAlgorithmSettingsMatrix settings;
    settings.m_fMovingAverageWindowHours = c.m_fWindowHours;
    algorithm.SetSettings(settings);
    ASSERT_TRUE(algorithm.Run(&masts.m_workbook, masts.MakePackage(false, 0, kFitted - 1)));
    CMCPAlgorithm::ApplyResult result;
    algorithm.Apply(result, masts.m_workbook, algorithm.GetProperties(), masts.Chain(kFitted, kSteps - 1),
                    *masts.m_pSite, "Out", false);
    ASSERT_EQ(result.m_iStatus, 0);
    std::vector<double> truth(24, 0.0);
    std::vector<double> predicted(24, 0.0);
    for (std::size_t i = kFitted; i < kSteps; ++i) {
      truth[hourOf(i)] += masts.Target()[i] / 360.0;
      predicted[hourOf(i)] += masts.Output()[i] / 360.0;
    }
    const auto span = [](const std::vector<double>& means) {
      return *std::max_element(means.begin(), means.end()) - *std::min_element(means.begin(), means.end());
    };
    EXPECT_GT(span(truth), 3.0);
    EXPECT_NEAR(span(predicted), span(truth), 0.2 * span(truth));
    for (std::size_t hour = 0; hour < 24; ++hour) {
      EXPECT_NEAR(predicted[hour], truth[hour], 0.4) << "hour " << hour;
    }
  }
}

// The smoothed percentiles are the fitted steps' only: a step without a
// percentile (before the first, after the last, in a gap of the chain)
// keeps none, whatever the window.
TEST(MCPMatrixMethod, SmoothingLeavesTheStepsWithoutAPercentileEmpty) {
  constexpr std::size_t kSteps = 600;
  CMCPMasts masts(kSteps);
  std::mt19937 generator(5);
  std::uniform_real_distribution<float> uniform(3.0f, 11.0f);
  for (std::size_t i = 0; i < kSteps; ++i) {
    masts.Reference()[i] = uniform(generator);
    masts.Target()[i] = masts.Reference()[i] + uniform(generator) / 4.0f;
  }
  for (std::size_t i = 300; i < 340; ++i) {
    masts.Target()[i] = MissingValue;
  }
  CMCPAlgorithmMatrix algorithm;
  CMCPAlgorithmSettingsMatrix settings;
  settings.m_fMovingAverageWindowHours = 3.0f;  // 19 steps
  algorithm.SetSettings(settings);
  ASSERT_TRUE(algorithm.Run(&masts.m_workbook, masts.MakePackage(false, 100, 499)));
  const Floats& percentiles = static_cast<const CMCPAlgorithmPropertiesMatrix&>(algorithm.GetProperties())
                                  .GetOutputFrame()
                                  .FindColumnByID("Percentiles")
                                  ->GetValues();
  ASSERT_EQ(percentiles.size(), kSteps);
  for (std::size_t i = 0; i < kSteps; ++i) {
    const bool fitted = i >= 100 && i <= 499 && (i < 300 || i >= 340);
    EXPECT_EQ(percentiles[i] != MissingValue, fitted) << "step " << i;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
