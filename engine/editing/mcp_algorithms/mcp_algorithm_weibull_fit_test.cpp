// The Weibull fit makes a relation only where both distributions fitted:
// its figures against SciPy's weibull_min.fit with the location at 0; the
// pairs of which a distribution does not fit (no speed above 0, or too
// few or too alike for the fit method) give no relation, and a division of
// them is predicted by the relation of all data.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/statistics/distributions/weibull_test_sample.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_distribution.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_test_helpers.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/vocabulary/kinds/mcp_methods.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CMCPMasts;

constexpr std::int64_t kLeast = 8;

// 40 pairs: the reference 3 to 12.75 m/s, the target about 1.2 x + 0.5.
struct SPairs {
  SPairs() {
    for (int i = 0; i < 40; ++i) {
      m_reference.push_back(3.0f + 0.25f * static_cast<float>((7 * i) % 40));
      m_target.push_back(0.5f + 1.2f * m_reference.back() - 0.05f * static_cast<float>((11 * i) % 7));
    }
  }
  std::vector<float> m_reference;
  std::vector<float> m_target;
};

// Maximum likelihood (the fit method of a new algorithm).
std::unique_ptr<CMCPAlgorithmWeibullFit> MakeWeibullFit(std::int32_t method, std::uint64_t sectors) {
  auto weibull = std::make_unique<CMCPAlgorithmWeibullFit>();
  weibull->m_iWeibullFitMethod = method;
  std::unique_ptr<CMCPAlgorithmSettings> settings = weibull->GetSettings().Clone();
  settings->m_nDirectionSectors = sectors;
  settings->m_nMinimumTimeStepsPerDivision = kLeast;
  weibull->SetSettings(*settings);
  return weibull;
}

const CMCPCurveFitWeibull& FitOf(const CMCPAlgorithm& algorithm, const CMCPDivision& division) {
  return static_cast<const CMCPAlgorithmPropertiesWeibullFit&>(algorithm.GetProperties()).GetFitFor(division);
}

// SciPy 1.10: weibull_min.fit(x, floc=0) of each record (the shape
// agrees with the root of the likelihood equation to 1e-6), exponent
// k_r / k_t, scale A_t / A_r ^ exponent, and R2 of the target against the
// curve by NumPy.
TEST(WeibullFit, FiguresOfBothDistributionsAgainstSciPy) {
  const SPairs pairs;
  CMCPDivisionData data;
  data.m_afReference = pairs.m_reference;
  data.m_afTarget = pairs.m_target;
  const CMCPCurveFitWeibull fit = MakeWeibullFit(1, 1)->FitDivisionCurve(data);
  ASSERT_TRUE(fit.m_bMade);
  EXPECT_NEAR(fit.m_reference.m_fK, 3.0656028618930926, 3e-3);
  EXPECT_NEAR(fit.m_reference.m_fA, 8.841002311581299, 3e-3);
  EXPECT_NEAR(fit.m_onsite.m_fK, 3.2025244415984475, 3e-3);
  EXPECT_NEAR(fit.m_onsite.m_fA, 10.984271277173601, 3e-3);
  EXPECT_NEAR(fit.m_fExponent, 0.9572457346689244, 1e-3);
  EXPECT_NEAR(fit.m_fScale, 1.363756150952496, 3e-3);
  EXPECT_NEAR(fit.m_fR2, 0.999084579771985, 1e-4);
  EXPECT_NEAR(fit.Evaluate(9.0f), 11.17329574961792, 5e-3);
}

// Of each fit method, the pairs of which a distribution fits or not: no
// speed above 0 fits no distribution (a target's would scale every step
// to 0); least squares needs two different speeds above 0; the moment
// methods (ZIdP, Layoutra) need ten values and a root of their residual,
// which constant speeds do not give; nor does the likelihood of constant
// speeds have a root (it grows with the shape without end), and the
// iteration's cap of 10 is none.
TEST(WeibullFit, NoRelationWhereADistributionDoesNotFit) {
  const SPairs pairs;
  const std::vector<float> zeros(pairs.m_reference.size(), 0.0f);
  const std::vector<float> constant(pairs.m_reference.size(), 7.0f);
  const std::vector<float> eight(pairs.m_reference.begin(), pairs.m_reference.begin() + 8);
  const std::vector<float> eightTargets(pairs.m_target.begin(), pairs.m_target.begin() + 8);
  const struct {
    const char* m_szWhat;
    std::int32_t m_iMethod;
    std::vector<float> m_reference;
    std::vector<float> m_target;
    bool m_bMade;
  } cases[] = {
      {"maximum likelihood", 1, pairs.m_reference, pairs.m_target, true},
      {"maximum likelihood, a target of 0", 1, pairs.m_reference, zeros, false},
      {"maximum likelihood, a reference of 0", 1, zeros, pairs.m_target, false},
      {"maximum likelihood, constant speeds", 1, constant, constant, false},
      {"maximum likelihood, a constant reference", 1, constant, pairs.m_target, false},
      {"maximum likelihood, a constant target", 1, pairs.m_reference, constant, false},
      {"least squares", 2, pairs.m_reference, pairs.m_target, true},
      {"least squares, a constant target", 2, pairs.m_reference, constant, false},
      {"least squares, a target of 0", 2, pairs.m_reference, zeros, false},
      {"ZIdP", 3, pairs.m_reference, pairs.m_target, true},
      {"ZIdP, eight pairs", 3, eight, eightTargets, false},
      {"ZIdP, a reference of 0", 3, zeros, pairs.m_target, false},
      {"Layoutra", 4, pairs.m_reference, pairs.m_target, true},
      {"Layoutra, eight pairs", 4, eight, eightTargets, false},
      {"ZIdP, constant speeds", 3, constant, constant, false},
      {"ZIdP, a constant reference", 3, constant, pairs.m_target, false},
      {"Layoutra, constant speeds", 4, constant, constant, false},
      {"Layoutra, a constant target", 4, pairs.m_reference, constant, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szWhat);
    CMCPDivisionData data;
    data.m_afReference = c.m_reference;
    data.m_afTarget = c.m_target;
    ASSERT_GE(data.GetCount(), static_cast<std::size_t>(kLeast));
    const CMCPCurveFitWeibull fit = MakeWeibullFit(c.m_iMethod, 1)->FitDivisionCurve(data);
    EXPECT_EQ(fit.m_bMade, c.m_bMade);
    EXPECT_EQ(fit.m_bMade, fit.m_reference.IsFitted() && fit.m_onsite.IsFitted());
    if (c.m_bMade) {
      EXPECT_GT(fit.m_fScale, 0.0f);
      EXPECT_GT(fit.Evaluate(8.0f), 0.0f);
    } else {
      EXPECT_EQ(fit.m_fR2, 0.0f);
    }
  }
  // The moment methods' residual has no root of constant speeds: the shape
  // they fall back on for a histogram (k 2 of ZIdP, an end of the searched
  // shapes of Layoutra) is no fitted distribution of a relation.
  for (const std::int32_t method : {3, 4}) {
    SCOPED_TRACE(method);
    const CWeibullDistribution histogram = CWeibullDistribution::Fit(constant, method);
    EXPECT_TRUE(histogram.IsFitted());
    EXPECT_FALSE(CWeibullDistribution::FitWithRoot(constant, method).IsFitted());
    EXPECT_EQ(CWeibullDistribution::FitWithRoot(pairs.m_reference, method).m_fK,
              CWeibullDistribution::Fit(pairs.m_reference, method).m_fK);
  }
  EXPECT_EQ(CWeibullDistribution::Fit(constant, 3).m_fK, 2.0f);
  // Below the least pairs no relation either.
  CMCPDivisionData data;
  data.m_afReference = pairs.m_reference;
  data.m_afTarget = pairs.m_target;
  data.m_afReference.resize(kLeast - 1);
  data.m_afTarget.resize(kLeast - 1);
  EXPECT_FALSE(MakeWeibullFit(1, 1)->FitDivisionCurve(data).m_bMade);
}

// Two days of hourly speeds of little spread, whose likelihood roots lie
// past the shape iteration's cap: the relation is that of SciPy's shapes
// and scales (testdata/crosscheck/weibull_fits.py), R2 by NumPy, not one
// of two shapes cut to the cap.
TEST(WeibullFit, ShapesPastTheCapGiveTheRelationOfTheirRoots) {
  CMCPDivisionData data;
  data.m_afReference = testing::kSteepReference;
  data.m_afTarget = testing::kSteepTarget;
  const CMCPCurveFitWeibull fit = MakeWeibullFit(1, 1)->FitDivisionCurve(data);
  ASSERT_TRUE(fit.m_bMade);
  EXPECT_NEAR(fit.m_reference.m_fK, 11.668376807431061, 1e-2);
  EXPECT_NEAR(fit.m_onsite.m_fK, 11.887992973293251, 1e-2);
  EXPECT_NEAR(fit.m_fExponent, 0.9815262200814246, 1e-3);
  EXPECT_NEAR(fit.m_fScale, 1.0940846612826525, 3e-3);
  EXPECT_NEAR(fit.m_fR2, 0.9931050801460974, 1e-4);
  EXPECT_NEAR(fit.Evaluate(12.0f), 12.53994462267043, 2e-3);
}

// Two sectors of 40 pairs: the north one fits; in the south one the
// onsite anemometer read 0 (or the reference did), so that sector's target
// (or reference) distribution does not fit. The south sector holds enough
// pairs but no relation of its own: it is predicted by the relation of all
// data, as a fit of one sector of the same pairs gives it, never 0; the
// tables' outcome names the fit that was not made. The north sector keeps
// SciPy's curve, and all data's relation is made.
TEST(WeibullFit, ADivisionWhoseDistributionDoesNotFitTakesTheRelationOfAllData) {
  const SPairs pairs;
  for (const bool referenceOfZero : {false, true}) {
    SCOPED_TRACE(referenceOfZero ? "a reference of 0" : "a target of 0");
    std::vector<float> reference = pairs.m_reference;
    std::vector<float> target = pairs.m_target;
    std::vector<float> direction(pairs.m_reference.size(), 0.0f);
    for (std::size_t i = 0; i < pairs.m_reference.size(); ++i) {
      reference.push_back(referenceOfZero ? 0.0f : pairs.m_reference[i]);
      target.push_back(referenceOfZero ? pairs.m_target[i] : 0.0f);
      direction.push_back(180.0f);
    }
    CMCPMasts masts(reference, target);
    masts.Direction() = direction;
    const std::unique_ptr<CMCPAlgorithmWeibullFit> divided = MakeWeibullFit(1, 4);
    const std::unique_ptr<CMCPAlgorithmWeibullFit> whole = MakeWeibullFit(1, 1);
    ASSERT_TRUE(divided->Run(&masts.m_workbook, masts.MakePackage(true)));
    ASSERT_TRUE(whole->Run(&masts.m_workbook, masts.MakePackage(false)));
    const CMCPAlgorithmProperties& properties = divided->GetProperties();
    const CMCPDivision north(4, 0, 0, 0, false);
    const CMCPDivision south(4, 2, 0, 0, false);
    const CMCPDivision all(4, -1, -1, -1, false);
    ASSERT_EQ(properties.GetDivisionData(south).GetCount(), 40u);
    // A reference of 0 has no spread: no relation of any method; a target
    // of 0 no distribution.
    EXPECT_EQ(properties.GetDivisionData(south).GetFitOutcome(EMCPAlgorithm::WEIBULL_FIT, kLeast).IsMade(),
              !referenceOfZero);
    EXPECT_FALSE(FitOf(*divided, south).m_bMade);
    EXPECT_EQ(properties.GetRelationOutcome(south, EMCPAlgorithm::WEIBULL_FIT, kLeast).GetReason(),
              referenceOfZero ? CFigureOutcome::ENotMade::NO_SPREAD : CFigureOutcome::ENotMade::NOT_FITTED);
    EXPECT_FALSE(properties.HoldsOwnRelation(south, EMCPAlgorithm::WEIBULL_FIT, kLeast));
    EXPECT_TRUE(properties.HoldsOwnRelation(north, EMCPAlgorithm::WEIBULL_FIT, kLeast));
    ASSERT_TRUE(FitOf(*divided, all).m_bMade);
    EXPECT_TRUE(properties.GetRelationOutcome(all, EMCPAlgorithm::WEIBULL_FIT, kLeast).IsMade());
    EXPECT_EQ(WhyNoRelationWasFitted(properties, EMCPAlgorithm::WEIBULL_FIT, kLeast), "");

    const SDateTime time = masts.m_pSite->GetRecordCentreTime(0);
    const float overall = whole->PredictValue(whole->GetProperties(), 9.0f, 0.0f, time);
    EXPECT_GT(overall, 0.0f);
    EXPECT_NEAR(divided->PredictValue(properties, 9.0f, 180.0f, time), overall, 1e-5f);
    EXPECT_NEAR(divided->PredictValue(properties, 9.0f, 0.0f, time), 11.17329574961792, 5e-3);
    // The extension of every step: the south ones by the relation of all
    // data, as a fit of one sector gives it, none at 0.
    CMCPAlgorithm::ApplyResult result;
    const auto steps = static_cast<std::int64_t>(reference.size());
    divided->Apply(result, masts.m_workbook, properties, masts.Chain(0, steps - 1), *masts.m_pSite, "Out", false);
    ASSERT_EQ(result.m_nProcessed, static_cast<std::uint64_t>(steps));
    for (std::size_t i = pairs.m_reference.size(); i < reference.size(); ++i) {
      const float r = masts.Reference()[i];
      ASSERT_NEAR(masts.Output()[i], whole->PredictValue(whole->GetProperties(), r, 0.0f, time), 1e-4f * (1.0f + r))
          << i;
      if (r > 0.0f) {
        ASSERT_GT(masts.Output()[i], 0.0f) << i;
      }
    }
  }
}

// Every pair's target at 0 (an anemometer that read nothing while the
// reference was shared): all data's relation is not made, and the rule
// every place asks after fitting gives the method's own reason, that of
// the method table; enough pairs were there, so the pair rule gives none.
TEST(WeibullFit, NoRelationOfAllDataGivesTheMethodsOwnReason) {
  const SPairs pairs;
  for (const std::int32_t method : {1, 2, 3, 4}) {
    SCOPED_TRACE(method);
    CMCPMasts masts(pairs.m_reference, std::vector<float>(pairs.m_reference.size(), 0.0f));
    const std::unique_ptr<CMCPAlgorithmWeibullFit> weibull = MakeWeibullFit(method, 1);
    ASSERT_TRUE(weibull->Run(&masts.m_workbook, masts.MakePackage(false)));
    const CMCPAlgorithmProperties& properties = weibull->GetProperties();
    EXPECT_EQ(WhyNoRelationFromPairs(properties.GetOverallData().m_afReference, EMCPAlgorithm::WEIBULL_FIT, kLeast),
              "");
    const std::string why = WhyNoRelationWasFitted(properties, EMCPAlgorithm::WEIBULL_FIT, kLeast);
    EXPECT_EQ(why, GetMCPNotFittedKey(EMCPAlgorithm::WEIBULL_FIT));
    EXPECT_EQ(why, "WARNING_LTA_WEIBULL_DISTRIBUTIONS_NOT_FITTED");
    EXPECT_FALSE(FitOf(*weibull, CMCPDivision()).m_bMade);
  }
  // A constant target: no root of maximum likelihood or of the moment
  // methods, the same reason where the relation would be predicted from;
  // a constant reference is refused before any fit, for its lack of spread.
  for (const std::int32_t method : {1, 3, 4}) {
    SCOPED_TRACE(method);
    for (const bool constantReference : {false, true}) {
      CMCPMasts masts(constantReference ? std::vector<float>(pairs.m_reference.size(), 7.0f) : pairs.m_reference,
                      constantReference ? pairs.m_target : std::vector<float>(pairs.m_reference.size(), 7.0f));
      const std::unique_ptr<CMCPAlgorithmWeibullFit> weibull = MakeWeibullFit(method, 1);
      ASSERT_TRUE(weibull->Run(&masts.m_workbook, masts.MakePackage(false)));
      EXPECT_EQ(WhyNoRelationToPredictFrom(weibull->GetProperties(), EMCPAlgorithm::WEIBULL_FIT, kLeast),
                constantReference ? "WARNING_LTA_REFERENCE_WITHOUT_SPREAD"
                                  : "WARNING_LTA_WEIBULL_DISTRIBUTIONS_NOT_FITTED");
      EXPECT_FALSE(FitOf(*weibull, CMCPDivision()).m_bMade);
    }
  }
  // Too few pairs: the pair rule's reason, not this one.
  CMCPMasts few(std::vector<float>(pairs.m_reference.begin(), pairs.m_reference.begin() + 5),
                std::vector<float>(5, 0.0f));
  const std::unique_ptr<CMCPAlgorithmWeibullFit> weibull = MakeWeibullFit(1, 1);
  ASSERT_TRUE(weibull->Run(&few.m_workbook, few.MakePackage(false)));
  EXPECT_EQ(WhyNoRelationWasFitted(weibull->GetProperties(), EMCPAlgorithm::WEIBULL_FIT, kLeast), "");
  EXPECT_EQ(WhyNoRelationFromPairs(weibull->GetProperties().GetOverallData().m_afReference,
                                   EMCPAlgorithm::WEIBULL_FIT, kLeast),
            GetMCPTooFewPairsKey(EMCPAlgorithm::WEIBULL_FIT));
}

}  // namespace
}  // namespace aeolyx_engine_lib
