// The methods' fits and predictions against closed forms, against R
// (testdata/crosscheck/mcp_methods.R) and, for the bootstrap spread,
// against NumPy.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_distribution.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_linear.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_speed_sort.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_test_helpers.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_vertical_slice.h"
#include "engine/vocabulary/kinds/mcp_methods.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CMCPMasts;

const SDateTime kNoTime{};

// The 60 pairs of mcp_methods.R.
struct SRPairs {
  SRPairs() {
    for (int i = 0; i < 60; ++i) {
      const float x = 2.0f + static_cast<float>((7 * i) % 29) / 2.5f;
      m_x.push_back(x);
      m_y.push_back(0.8f * x + 0.9f + static_cast<float>((11 * i) % 13 - 6) / 5.0f);
    }
  }
  std::vector<float> m_x;
  std::vector<float> m_y;
};

TEST(MCPMethods, LinesAgainstR) {
  const SRPairs pairs;
  CMCPMasts masts(pairs.m_x, pairs.m_y);
  struct Case {
    EMCPAlgorithm type;
    bool forced;
    double slope;
    double intercept;
    double r2;
  };
  // lm, lm through the origin, the major axis (eigen), the perpendicular
  // minimum through the origin (optimize), sd(y) / sd(x).
  const Case cases[] = {
      {EMCPAlgorithm::LINEAR_LEAST_SQUARES, false, 0.8274569, 0.6951718, 0.9321274},
      {EMCPAlgorithm::LINEAR_LEAST_SQUARES, true, 0.9047304, 0.0, 0.9223241},
      {EMCPAlgorithm::TOTAL_LEAST_SQUARES, false, 0.8523764, 0.5092722, 0.9312820},
      {EMCPAlgorithm::TOTAL_LEAST_SQUARES, true, 0.9095920, 0.0, 0.9221357},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(c.type);
    auto settings = static_cast<const CMCPAlgorithmSettingsLinear&>(algorithm->GetSettings());
    settings.m_bForceZeroIntercept = c.forced;
    algorithm->SetSettings(settings);
    ASSERT_TRUE(algorithm->Run(&masts.m_workbook, masts.MakePackage(false)));
    const auto& properties = static_cast<const CMCPAlgorithmPropertiesLinear&>(algorithm->GetProperties());
    const CRegressionResultsBasic& line = properties.GetOverallFit().m_regression;
    const std::string what = algorithm->GetAbbreviation() + (c.forced ? " forced" : "");
    EXPECT_NEAR(line.m_fSlope, c.slope, 2e-6) << what;
    EXPECT_NEAR(line.m_fIntercept, c.intercept, 2e-5) << what;
    EXPECT_NEAR(line.m_fR2, c.r2, 2e-6) << what;
    EXPECT_EQ(line.m_iCount, 60u) << what;
    // The line through the origin for slow pairs is fitted on all data.
    EXPECT_NEAR(properties.GetBelowCutoffFit().m_regression.m_fSlope, cases[c.type == EMCPAlgorithm::LINEAR_LEAST_SQUARES ? 1 : 3].slope, 2e-6);
    auto* simple = dynamic_cast<CMCPAlgorithmSimpleCurveFit*>(algorithm.get());
    EXPECT_NEAR(simple->PredictValue(properties, 10.0f, 0.0f, kNoTime), c.slope * 10.0 + c.intercept, 1e-4);
  }

  CMCPAlgorithmVarianceRatio ratio;
  ASSERT_TRUE(ratio.Run(&masts.m_workbook, masts.MakePackage(false)));
  const CMCPCurveFitVR& fit = static_cast<const CMCPAlgorithmPropertiesVarianceRatio&>(ratio.GetProperties()).GetOverallFit();
  EXPECT_NEAR(fit.m_line.m_fSlope, 0.8570531, 2e-6);
  EXPECT_NEAR(fit.m_line.m_fIntercept, 0.4743838, 2e-5);
  EXPECT_NEAR(fit.m_line.m_fR2, 0.9309349, 2e-6);
  EXPECT_FALSE(fit.m_line.m_bValid);
  EXPECT_EQ(fit.m_line.m_iCount, 0u);
}

// The spread of the least-squares slope over bootstrap resamples of the
// same 60 pairs: 1,000 seeded fits of the engine against 200,000 resamples
// drawn with NumPy (testdata/crosscheck/mcp_bootstrap_spread.py). The
// tolerances are four standard errors of 1,000 draws: 0.16 standard
// deviations for the median, 0.35 for the 2.5 % and 97.5 % quantiles and
// 9 % for the standard deviation. Drawing without replacement (no spread)
// or fewer steps than pairs (a wider one) falls outside them.
TEST(MCPMethods, BootstrapSpreadOfTheSlopeAgainstNumPy) {
  constexpr double kMedian = 0.8272940131908496;
  constexpr double kLow = 0.7688530028089647;
  constexpr double kHigh = 0.8836680956017371;
  constexpr double kSD = 0.029282372597077354;
  const SRPairs pairs;
  CMCPMasts masts(pairs.m_x, pairs.m_y);
  CMCPAlgorithmLinearLeastSquares algorithm;
  std::atomic<std::int32_t> shared = -6912;
  std::vector<double> slopes;
  for (int i = 0; i < 1000; ++i) {
    algorithm.SetBootstrapSeed(shared);
    ASSERT_TRUE(algorithm.Run(&masts.m_workbook, masts.MakePackage(false)));
    const auto& properties = static_cast<const CMCPAlgorithmPropertiesLinear&>(algorithm.GetProperties());
    ASSERT_EQ(properties.GetOverallFit().m_regression.m_iCount, 60u);
    slopes.push_back(properties.GetOverallFit().m_regression.m_fSlope);
  }
  std::sort(slopes.begin(), slopes.end());
  // Quantiles as NumPy's default: linear between the order statistics.
  const auto quantile = [&](double p) {
    const double at = p * static_cast<double>(slopes.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    return slopes[below] + (at - static_cast<double>(below)) * (slopes[below + 1] - slopes[below]);
  };
  double mean = 0.0;
  for (const double slope : slopes) {
    mean += slope / static_cast<double>(slopes.size());
  }
  double squares = 0.0;
  for (const double slope : slopes) {
    squares += (slope - mean) * (slope - mean);
  }
  EXPECT_NEAR(quantile(0.5), kMedian, 0.16 * kSD);
  EXPECT_NEAR(quantile(0.025), kLow, 0.35 * kSD);
  EXPECT_NEAR(quantile(0.975), kHigh, 0.35 * kSD);
  EXPECT_NEAR(std::sqrt(squares / static_cast<double>(slopes.size() - 1)), kSD, 0.09 * kSD);
}

TEST(MCPMethods, ClosedFormsOfTheLineAndRatioMethods) {
  const std::vector<float> x = {1.0f, 2.0f, 4.0f, 7.0f, 11.0f};
  std::vector<float> twice;
  std::vector<float> twicePlusOne;
  for (const float v : x) {
    twice.push_back(2.0f * v);
    twicePlusOne.push_back(2.0f * v + 1.0f);
  }
  CMCPDivisionData onTwice;
  onTwice.m_afReference = x;
  onTwice.m_afTarget = twice;
  const CMCPDivision all(1, -1, -1, -1, false);
  const CMCPDivision allSlow(1, -1, -1, -1, true);
  CMCPAlgorithmLinearOrthogonal orthogonal;
  EXPECT_NEAR(orthogonal.FitDivisionCurve(onTwice, all).m_fSlope, 2.0f, 1e-5);
  EXPECT_NEAR(orthogonal.FitDivisionCurve(onTwice, allSlow).m_fSlope, 2.0f, 1e-5);
  CMCPDivisionData uncorrelated;
  uncorrelated.m_afReference = {1.0f, -1.0f};
  uncorrelated.m_afTarget = {1.0f, 1.0f};
  const CRegressionResultsBasic flat = orthogonal.FitDivisionCurve(uncorrelated, allSlow);
  EXPECT_FALSE(flat.m_bValid);
  EXPECT_EQ(flat.m_iCount, 2u);
  EXPECT_EQ(flat.m_fSlope, 0.0f);

  CMCPAlgorithmVarianceRatio ratio;
  CMCPDivisionData line;
  line.m_afReference = x;
  line.m_afTarget = twicePlusOne;
  const CMCPCurveFitVR exact = ratio.FitDivisionCurve(line);
  EXPECT_NEAR(exact.m_line.m_fSlope, 2.0f, 1e-5);
  EXPECT_NEAR(exact.m_line.m_fIntercept, 1.0f, 1e-4);
  EXPECT_NEAR(exact.m_line.m_fR2, 1.0f, 1e-6);
  CMCPDivisionData constant;
  constant.m_afReference = {5.0f, 5.0f, 5.0f};
  constant.m_afTarget = {7.0f, 8.0f, 9.0f};
  const CMCPCurveFitVR flatReference = ratio.FitDivisionCurve(constant);
  EXPECT_FLOAT_EQ(flatReference.m_line.m_fSlope, 1.6f);
  EXPECT_FLOAT_EQ(flatReference.m_line.m_fIntercept, 0.0f);

  // Bulk ratio: a constant ratio, and a reference mean of 0 (ratio 1 in the
  // fit, the reference unchanged in the prediction).
  CMCPMasts masts(x, twice);
  CMCPAlgorithmBulkSpeedRatio bulk;
  ASSERT_TRUE(bulk.Run(&masts.m_workbook, masts.MakePackage(false)));
  EXPECT_NEAR(bulk.PredictValue(bulk.GetProperties(), 3.0f, 0.0f, kNoTime), 6.0f, 1e-5);
  EXPECT_NEAR(static_cast<const CMCPAlgorithmPropertiesBulkRatio&>(bulk.GetProperties()).GetOverallFit().m_fR2, 1.0f,
              1e-6);
  masts.Reference().assign(5, 0.0f);
  ASSERT_TRUE(bulk.Run(&masts.m_workbook, masts.MakePackage(false)));
  EXPECT_FLOAT_EQ(static_cast<const CMCPAlgorithmPropertiesBulkRatio&>(bulk.GetProperties()).GetOverallFit().GetRatio(),
                  1.0f);
  EXPECT_FLOAT_EQ(bulk.PredictValue(bulk.GetProperties(), 3.0f, 0.0f, kNoTime), 3.0f);
}

// A power law y = a x^b carries Weibull(A, k) into Weibull(a A^b, k / b),
// and a maximum-likelihood fit follows it: the fit recovers a and b.
TEST(MCPMethods, WeibullFitRecoversPowerLaws) {
  std::vector<float> reference;
  for (int i = 0; i < 200; ++i) {
    const double p = (i + 0.5) / 200.0;
    reference.push_back(static_cast<float>(2.0 + 8.0 * std::sqrt(-std::log(1.0 - p))));
  }
  struct Case {
    float a;
    float b;
  };
  for (const Case c : {Case{1.0f, 1.0f}, Case{1.5f, 1.0f}, Case{0.8f, 1.2f}}) {
    std::vector<float> target;
    for (const float r : reference) {
      target.push_back(c.a * std::pow(r, c.b));
    }
    CMCPMasts masts(reference, target);
    CMCPAlgorithmWeibullFit weibull;
    weibull.m_iWeibullFitMethod = 1;
    ASSERT_TRUE(weibull.Run(&masts.m_workbook, masts.MakePackage(false)));
    const CMCPCurveFitWeibull& fit =
        static_cast<const CMCPAlgorithmPropertiesWeibullFit&>(weibull.GetProperties()).GetOverallFit();
    EXPECT_NEAR(fit.m_fExponent, c.b, 2e-3 * c.b) << c.a << " " << c.b;
    EXPECT_NEAR(fit.m_fScale, c.a, 1e-2 * c.a) << c.a << " " << c.b;
    EXPECT_GT(fit.m_fR2, 0.999f);
    EXPECT_NEAR(weibull.PredictValue(weibull.GetProperties(), 9.0f, 0.0f, kNoTime), c.a * std::pow(9.0f, c.b),
                2e-2 * c.a * std::pow(9.0f, c.b));
  }
  // 49 pairs with the minimum of 50: no relation.
  reference.resize(49);
  CMCPMasts masts(reference, std::vector<float>(49, 3.0f));
  CMCPAlgorithmWeibullFit weibull;
  ASSERT_TRUE(weibull.Run(&masts.m_workbook, masts.MakePackage(false)));
  const CMCPCurveFitWeibull& none =
      static_cast<const CMCPAlgorithmPropertiesWeibullFit&>(weibull.GetProperties()).GetOverallFit();
  EXPECT_FALSE(none.m_bMade);
  EXPECT_FALSE(weibull.GetProperties().HoldsOwnRelation(CMCPDivision(), EMCPAlgorithm::WEIBULL_FIT, 50));
}

TEST(MCPMethods, SpeedSortLinesTransitionsAndSectors) {
  // Target 1.1 x reference, reference mean 10: transition 4, corr 1, the
  // rotated line through the origin.
  std::vector<float> reference;
  std::vector<float> target;
  for (int i = 0; i < 100; ++i) {
    reference.push_back(5.0f + static_cast<float>((37 * i) % 100) / 10.0f);
    target.push_back(1.1f * reference.back());
  }
  CMCPAlgorithmSpeedSort sort;
  CMCPDivisionData data;
  data.m_afReference = reference;
  data.m_afTarget = target;
  float transition = 0.0f;
  const CRegressionResultsBasic line = sort.FitDivisionCurve(data, transition);
  EXPECT_FLOAT_EQ(transition, 4.0f);
  EXPECT_NEAR(line.m_fSlope, 1.1f, 1e-4);
  EXPECT_NEAR(line.m_fIntercept, 0.0f, 1e-3);
  EXPECT_NEAR(line.m_fR2, 1.0f, 1e-5);
  data.m_afReference.assign(10, 6.0f);
  data.m_afTarget.assign(10, 6.0f);
  sort.FitDivisionCurve(data, transition);
  EXPECT_FLOAT_EQ(transition, 3.0f);
  // Five pairs or fewer above the transition: slope 1, intercept 0.
  data.m_afReference = {1.0f, 1.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f};
  data.m_afTarget = data.m_afReference;
  const CRegressionResultsBasic few = sort.FitDivisionCurve(data, transition);
  EXPECT_EQ(few.m_fSlope, 1.0f);
  EXPECT_EQ(few.m_fIntercept, 0.0f);

  // The curve: below the transition the ratio that meets the line.
  CMCPCurveFitSS curve;
  CRegressionResultsBasic upper;
  upper.m_fSlope = 1.0f;
  upper.m_fIntercept = 0.2f;
  curve.SetUpperLine(upper);
  curve.SetTransitionSpeed(4.0f);
  EXPECT_FLOAT_EQ(curve.m_lower.m_fSlope, 1.05f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 2.1f);
  EXPECT_FLOAT_EQ(curve.Evaluate(4.0f), 4.2f);

  // Without a direction every pair is in sector 0; with one and every
  // reference below the transition speed the pairs spread over the
  // sectors, the same on every fit; a fit without pairs is still made.
  CMCPMasts masts(std::vector<float>(40, 0.5f), std::vector<float>(40, 0.6f));
  auto settings = static_cast<const CMCPAlgorithmSettingsSpeedSort&>(sort.GetSettings());
  settings.m_nDirectionSectors = 4;
  sort.SetSettings(settings);
  ASSERT_TRUE(sort.Run(&masts.m_workbook, masts.MakePackage(false)));
  EXPECT_EQ(sort.GetProperties().GetDivisionData(CMCPDivision(4, 0, 0, 0, false)).GetCount(), 40u);
  ASSERT_TRUE(sort.Run(&masts.m_workbook, masts.MakePackage(true)));
  std::vector<std::size_t> counts;
  for (std::int32_t s = 0; s < 4; ++s) {
    counts.push_back(sort.GetProperties().GetDivisionData(CMCPDivision(4, s, 0, 0, false)).GetCount());
    EXPECT_GT(counts.back(), 0u);
  }
  ASSERT_TRUE(sort.Run(&masts.m_workbook, masts.MakePackage(true)));
  for (std::int32_t s = 0; s < 4; ++s) {
    EXPECT_EQ(sort.GetProperties().GetDivisionData(CMCPDivision(4, s, 0, 0, false)).GetCount(), counts[static_cast<std::size_t>(s)]);
  }
  // Directions at or just past north and outside the circle are sector 0.
  masts.Reference().assign(40, 5.0f);
  masts.Direction().assign(40, 90.0f);
  masts.Direction()[0] = 359.9f;
  masts.Direction()[1] = 360.0005f;
  masts.Direction()[2] = -5.0f;
  ASSERT_TRUE(sort.Run(&masts.m_workbook, masts.MakePackage(true)));
  EXPECT_EQ(sort.GetProperties().GetDivisionData(CMCPDivision(4, 0, 0, 0, false)).GetCount(), 3u);
  EXPECT_EQ(sort.GetProperties().GetDivisionData(CMCPDivision(4, 1, 0, 0, false)).GetCount(), 37u);
  EXPECT_FALSE(sort.Run(&masts.m_workbook, masts.MakePackage(true, 5, 4)));  // empty chain
}

TEST(MCPMethods, VerticalSliceBinsAndCurve) {
  // Largest reference 17.3 with 10 bins: 1.8 wide from 0 to 18. Bin 2
  // (3.6 .. 5.4) holds 5 pairs, bin 3 (5.4 .. 7.2) 4, one of them on its
  // upper edge falling into bin 4.
  std::vector<float> reference = {3.6f, 4.0f, 4.5f, 5.0f, 5.3f, 5.5f, 6.0f, 6.5f, 7.2f, 17.3f, 10.0f};
  std::vector<float> target = {4.0f, 4.4f, 4.8f, 5.6f, 6.2f, 6.0f, 6.5f, 7.0f, 8.0f, 18.0f, 11.0f};
  CMCPAlgorithmVerticalSlice slice;
  CMCPDivisionData data;
  data.m_afReference = reference;
  data.m_afTarget = target;
  const SMCPPiecewiseLinearFit fit = slice.FitDivisionCurve(data);
  ASSERT_EQ(fit.m_afBinEdges.size(), 12u);
  EXPECT_NEAR(fit.m_afBinEdges[1], 1.8f, 1e-5);
  EXPECT_NEAR(fit.m_afBinEdges[10], 18.0f, 1e-4);
  ASSERT_EQ(fit.m_afKnotSpeeds.size(), 10u);
  EXPECT_EQ(fit.m_anTimeStepsPerBin[2], 5u);
  EXPECT_EQ(fit.m_anTimeStepsPerBin[3], 3u);
  EXPECT_EQ(fit.m_anTimeStepsPerBin[4], 1u);
  EXPECT_NEAR(fit.m_afKnotValues[2], (4.0f + 4.4f + 4.8f + 5.6f + 6.2f) / 5.0f, 1e-5);
  EXPECT_NEAR(fit.m_afKnotValues[3], fit.m_fSlope * 6.3f + fit.m_fIntercept, 1e-4);
  // Beyond the last centre (17.1) parallel to the line.
  EXPECT_NEAR(fit.Evaluate(20.0f), fit.m_afKnotValues[9] + fit.m_fSlope * (20.0f - 17.1f), 1e-4);
  // No pairs: 0 .. 1 in steps of 0.1, values 0.
  const SMCPPiecewiseLinearFit empty = slice.FitDivisionCurve(CMCPDivisionData());
  EXPECT_NEAR(empty.m_afBinEdges[10], 1.0f, 1e-6);
  EXPECT_EQ(empty.m_afKnotValues[5], 0.0f);
}

// Reference and target directions on the reference's vane: offsets of 10,
// 20, 30 and 40 degrees in the four sectors, four steps (the least of a
// relation) in each.
TEST(MCPMethods, ConstantOffsetsInterpolatedBetweenSectors) {
  CMCPMasts masts(16);
  for (std::size_t i = 0; i < 16; ++i) {
    const std::size_t sector = i / 4;
    masts.Direction()[i] =
        90.0f * static_cast<float>(sector) + static_cast<float>(i % 4) - 1.5f + (sector == 0 ? 360.0f : 0.0f);
    if (masts.Direction()[i] >= 360.0f) {
      masts.Direction()[i] -= 360.0f;
    }
    masts.Target()[i] = masts.Direction()[i] + 10.0f * static_cast<float>(sector + 1);
  }
  CMCPAlgorithmConstantOffset offset;
  auto settings = static_cast<const CMCPAlgorithmSettingsConstantOffset&>(offset.GetSettings());
  settings.m_nDirectionSectors = 4;
  settings.m_nMinimumTimeStepsPerDivision = 4;
  offset.SetSettings(settings);
  std::unique_ptr<CMCPDataPackage> package = masts.MakePackage(true);
  package->m_kReference = TriKey("Ref", "", "WD");
  ASSERT_TRUE(offset.Run(&masts.m_workbook, std::move(package)));
  const auto& properties = static_cast<const CMCPAlgorithmPropertiesConstantOffset&>(offset.GetProperties());
  EXPECT_NEAR(properties.GetFitFor(CMCPDivision(4, 0, 0, 0, false)).m_fOffset, 10.0f, 1e-4);
  EXPECT_NEAR(properties.GetFitFor(CMCPDivision(4, 3, 0, 0, false)).m_fOffset, 40.0f, 1e-4);
  EXPECT_NEAR(offset.PredictValue(properties, 45.0f, 45.0f, kNoTime), 60.0f, 1e-3);
  EXPECT_NEAR(offset.PredictValue(properties, 350.0f, 350.0f, kNoTime), 350.0f + 10.0f + 30.0f * 10.0f / 90.0f - 360.0f, 1e-3);

  // Across north a target of 5 on a reference of 355 is +10; one sector
  // predicts the reference plus the single offset.
  CMCPMasts north(3);
  north.Reference() = {355.0f, 356.0f, 354.0f};
  north.Target() = {5.0f, 6.0f, 4.0f};
  CMCPAlgorithmConstantOffset single;
  package = north.MakePackage(false);
  ASSERT_TRUE(single.Run(&north.m_workbook, std::move(package)));
  EXPECT_NEAR(static_cast<const CMCPAlgorithmPropertiesConstantOffset&>(single.GetProperties()).GetOverallFit().m_fOffset,
              10.0f, 1e-4);
  EXPECT_NEAR(single.PredictValue(single.GetProperties(), 100.0f, 300.0f, kNoTime), 110.0f, 1e-4);

  // The minimum speed with a reference direction whose frame has a speed
  // column: only steps at which it reaches 4 m/s; without a speed column
  // the whole chain.
  settings = static_cast<const CMCPAlgorithmSettingsConstantOffset&>(single.GetSettings());
  settings.m_bUseMinimumSpeed = true;
  single.SetSettings(settings);
  north.Direction() = north.Reference();
  north.Reference() = {6.0f, 2.0f, 2.0f};
  package = north.MakePackage(false);
  package->m_kReference = TriKey("Ref", "", "WD");
  ASSERT_TRUE(single.Run(&north.m_workbook, std::move(package)));
  EXPECT_EQ(single.GetProperties().GetNumberOfDataPoints(), 1u);
  north.m_pReference->FindColumnByID("WS")->GetTypeForWriting(TestWriteKey()) = 2;
  package = north.MakePackage(false);
  package->m_kReference = TriKey("Ref", "", "WD");
  ASSERT_TRUE(single.Run(&north.m_workbook, std::move(package)));
  EXPECT_EQ(single.GetProperties().GetNumberOfDataPoints(), 3u);
}

// The methods of the table that evaluate a curve of speed: the matrix
// draws rather than evaluates, and the constant offset is of directions
// (each has its own test of thin divisions).
std::vector<SMCPMethod> GetCurveFitsOfSpeed() {
  std::vector<SMCPMethod> methods;
  for (const SMCPMethod& method : kMCPMethods) {
    if (method.m_eSettingsKind != EMCPSettingsKind::CONSTANT_OFFSET &&
        dynamic_cast<CMCPAlgorithmSimpleCurveFit*>(CreateMCPAlgorithm(method.m_eAlgorithm).get()) != nullptr) {
      methods.push_back(method);
    }
  }
  return methods;
}

// `divided` fitted in four direction sectors, `whole` over all directions,
// both under this least time steps per division.
void FitInFourSectorsAndWhole(CMCPAlgorithm& divided, CMCPAlgorithm& whole, CMCPMasts& masts, std::int64_t least) {
  std::unique_ptr<CMCPAlgorithmSettings> settings = divided.GetSettings().Clone();
  settings->m_nDirectionSectors = 4;
  settings->m_nMinimumTimeStepsPerDivision = least;
  divided.SetSettings(*settings);
  settings->m_nDirectionSectors = 1;
  whole.SetSettings(*settings);
  ASSERT_TRUE(divided.Run(&masts.m_workbook, masts.MakePackage(true)));
  ASSERT_TRUE(whole.Run(&masts.m_workbook, masts.MakePackage(false)));
}

// Every curve-fit method of the table: a sector of three pairs, as many as
// the settings' least per division, is fewer than any method's least (a
// line through three pairs, a Weibull distribution of three values, says
// nothing): it gets no relation of its own and is predicted by that of all
// data, the one a fit of a single sector makes of the same pairs; a sector
// of enough pairs keeps its own. The speed sort's sector of ten pairs, of
// which five lie above its low-speed end, is below its least too.
TEST(MCPMethods, EveryDivisionBelowItsLeastTakesTheRelationOfAllData) {
  std::vector<float> reference;
  std::vector<float> target;
  std::vector<float> direction;
  const auto add = [&](float r, float t, float d) {
    reference.push_back(r);
    target.push_back(t);
    direction.push_back(d);
  };
  for (int i = 0; i < 30; ++i) {
    const float r = 4.5f + 0.37f * static_cast<float>((7 * i) % 30);
    add(r, 1.2f * r + 0.3f + 0.2f * static_cast<float>(i % 3), 0.0f);
  }
  for (const float r : {6.0f, 9.0f, 12.0f}) {
    add(r, 0.6f * r, 180.0f);
  }
  const std::size_t thinEnd = reference.size();
  // The speed sort's: five slow pairs (still at or above its settings'
  // transition, so sorted by their direction) and five fast ones.
  for (int i = 0; i < 10; ++i) {
    const float r = i < 5 ? 1.5f : 10.0f + static_cast<float>(i);
    add(r, 0.6f * r, 90.0f);
  }
  for (const SMCPMethod& method : GetCurveFitsOfSpeed()) {
    SCOPED_TRACE(std::string(method.m_sDisplayName));
    const std::unique_ptr<CMCPAlgorithm> divided = CreateMCPAlgorithm(method.m_eAlgorithm);
    const std::unique_ptr<CMCPAlgorithm> whole = CreateMCPAlgorithm(method.m_eAlgorithm);
    auto* dividedCurve = static_cast<CMCPAlgorithmSimpleCurveFit*>(divided.get());
    auto* wholeCurve = static_cast<CMCPAlgorithmSimpleCurveFit*>(whole.get());
    const bool sorted = method.m_pCountPairsOfRelation != nullptr;
    const std::size_t steps = sorted ? reference.size() : thinEnd;
    CMCPMasts masts(std::vector<float>(reference.begin(), reference.begin() + static_cast<std::ptrdiff_t>(steps)),
                    std::vector<float>(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(steps)));
    masts.Direction().assign(direction.begin(), direction.begin() + static_cast<std::ptrdiff_t>(steps));
    FitInFourSectorsAndWhole(*divided, *whole, masts, 3);
    if (HasFatalFailure()) {
      return;
    }
    const CMCPAlgorithmProperties& properties = divided->GetProperties();
    const SDateTime time = masts.m_pSite->GetRecordCentreTime(0);
    const CMCPDivision north(4, 0, 0, 0, false);
    const CMCPDivision thin(4, sorted ? 1 : 2, 0, 0, false);
    EXPECT_EQ(properties.GetDivisionData(north).GetCount(), 30u);
    EXPECT_EQ(properties.GetDivisionData(thin).GetCount(), sorted ? 10u : 3u);
    EXPECT_TRUE(properties.HoldsOwnRelation(north, method.m_eAlgorithm, 3));
    EXPECT_FALSE(properties.HoldsOwnRelation(thin, method.m_eAlgorithm, 3));
    const float thinDirection = sorted ? 90.0f : 180.0f;
    const float overall = wholeCurve->PredictValue(whole->GetProperties(), 12.0f, 0.0f, time);
    EXPECT_NEAR(dividedCurve->PredictValue(properties, 12.0f, thinDirection, time), overall, 1e-4f);
    // Neither the sector's own 0.6 nor the identity.
    EXPECT_GT(overall, 12.0f * 1.05f);
    // The sector of enough pairs predicts by its own relation: about 1.2 x
    // + 0.5 (not the overall one, which the thin sector draws down).
    EXPECT_NEAR(dividedCurve->PredictValue(properties, 12.0f, 0.0f, time), 1.2f * 12.0f + 0.5f, 0.6f);
  }
}

// Every curve-fit method of the table: a sector of forty pairs whose
// reference reads one speed throughout (a stuck vane sector of a reference
// that read 8 m/s, or 0) holds pairs enough but no spread; it gets no
// relation of its own and is predicted by that of all data, as a fit of a
// single sector makes of the same pairs, and the rule gives the reason of
// no spread. The sector that varies keeps its own.
TEST(MCPMethods, ADivisionOfAReferenceWithoutSpreadTakesTheRelationOfAllData) {
  for (const float flat : {8.0f, 0.0f}) {
    SCOPED_TRACE(flat);
    std::vector<float> reference;
    std::vector<float> target;
    std::vector<float> direction;
    for (int i = 0; i < 40; ++i) {
      reference.push_back(4.5f + 0.37f * static_cast<float>((7 * i) % 30));
      target.push_back(1.2f * reference.back() + 0.3f + 0.2f * static_cast<float>(i % 3));
      direction.push_back(0.0f);
    }
    for (int i = 0; i < 40; ++i) {
      reference.push_back(flat);
      target.push_back(6.0f + 0.25f * static_cast<float>(i % 9));
      direction.push_back(180.0f);
    }
    for (const SMCPMethod& method : GetCurveFitsOfSpeed()) {
      if (flat == 0.0f && method.m_pCountPairsOfRelation != nullptr) {
        continue;  // the speed sort's calms lie below its transition, in its own scheme
      }
      SCOPED_TRACE(std::string(method.m_sDisplayName));
      const std::unique_ptr<CMCPAlgorithm> divided = CreateMCPAlgorithm(method.m_eAlgorithm);
      const std::unique_ptr<CMCPAlgorithm> whole = CreateMCPAlgorithm(method.m_eAlgorithm);
      auto* dividedCurve = static_cast<CMCPAlgorithmSimpleCurveFit*>(divided.get());
      auto* wholeCurve = static_cast<CMCPAlgorithmSimpleCurveFit*>(whole.get());
      CMCPMasts masts(reference, target);
      masts.Direction() = direction;
      FitInFourSectorsAndWhole(*divided, *whole, masts, 8);
      if (HasFatalFailure()) {
        return;
      }
      const CMCPAlgorithmProperties& properties = divided->GetProperties();
      const CMCPDivision north(4, 0, 0, 0, false);
      const CMCPDivision south(4, 2, 0, 0, false);
      ASSERT_EQ(properties.GetDivisionData(south).GetCount(), 40u);
      EXPECT_EQ(properties.GetRelationOutcome(south, method.m_eAlgorithm, 8).GetReason(),
                CFigureOutcome::ENotMade::NO_SPREAD);
      EXPECT_FALSE(properties.HoldsOwnRelation(south, method.m_eAlgorithm, 8));
      EXPECT_TRUE(properties.HoldsOwnRelation(north, method.m_eAlgorithm, 8));
      const SDateTime time = masts.m_pSite->GetRecordCentreTime(0);
      const float overall = wholeCurve->PredictValue(whole->GetProperties(), 9.0f, 0.0f, time);
      EXPECT_NEAR(dividedCurve->PredictValue(properties, 9.0f, 180.0f, time), overall, 1e-4f * (1.0f + overall));
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
