// The Gumbel fit unit: statuses, return levels against scipy.stats.gumbel_r
// (testdata/crosscheck/gumbel_fits.py), curves, axes and labels.
#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

// The method is an integer rather than the enumeration, which lets a test ask for a method that
// does not exist.
CVizadivaSettingsGumbelFit Settings(std::int32_t method, float exponent = 1.0f) {
  CVizadivaSettingsGumbelFit settings;
  settings.m_eMethod = method;
  settings.m_fExponent = exponent;
  return settings;
}

// Values 4, 5, 6 raised to `exponent`, fitted, then given the annual
// distribution of mode 25 and scale 3 whose figures are known.
CVizadivaGumbelFit FittedDistribution(float exponent) {
  CVizadivaGumbelFit fit;
  // Three values over three years make one event a year, so the annual probabilities equal the
  // plotting positions.
  fit.Fit({4.0f, 5.0f, 6.0f}, Settings(CVizadivaSettingsGumbelFit::SIMPLE, exponent), 3.0f, "Gust", 0, 2);
  EXPECT_TRUE(fit.IsFitted());
  // Only mode and scale are replaced. The status, the one event per year and the sorted values
  // stay from the real fit, so the getters treat the unit as fitted.
  fit.m_fMode = 25.0f;
  fit.m_fScale = 3.0f;
  return fit;
}

TEST(VizadivaGumbelFit, TwoValuesOverOneYear) {
  CVizadivaGumbelFit fit;
  // The larger value comes first, so the check of m_afValues below also proves the sorting.
  ASSERT_TRUE(fit.Fit({30.0f, 20.0f}, Settings(CVizadivaSettingsGumbelFit::SIMPLE), 1.0f, "Speed", 7, 3));
  EXPECT_EQ(fit.m_afValues, (std::vector<float>{20.0f, 30.0f}));
  EXPECT_FLOAT_EQ(fit.m_afPlottingPositions[0], 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(fit.m_afPlottingPositions[1], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(fit.m_afAnnualProbabilities[0], 1.0f / 9.0f);  // two events a year
  EXPECT_FLOAT_EQ(fit.m_afAnnualExceedanceProbabilities[1], 1.0f - 4.0f / 9.0f);
  // numpy.polyfit through both points.
  EXPECT_NEAR(fit.m_fScale, 10.032421945194834, 1e-4);
  // The reduced variates -log(-log(p)) of 1/9 and 4/9 are -0.7872 and 0.2096. The scale is 10 /
  // 0.9968 = 10.032 and the mode 30 - 0.2096 x 10.032 = 27.897.
  EXPECT_NEAR(fit.m_fMode, 27.897472475179185, 1e-4);
  // A line through two points leaves no residual.
  EXPECT_NEAR(fit.m_fRSquared, 1.0f, 1e-6);
  EXPECT_EQ(fit.m_fFittedEventsPerYear, 1.0f);
  EXPECT_EQ(fit.m_nFitValueCount, 2u);
  EXPECT_EQ(fit.m_iUnits, 7);
  EXPECT_EQ(fit.m_nDecimals, 3);
  EXPECT_FALSE(fit.m_afHistogramDensity.empty());
  EXPECT_EQ(fit.m_afHistogramDensity.size() + 1, fit.m_afHistogramBinEdges.size());
}

TEST(VizadivaGumbelFit, Statuses) {
  // One value more than the default Harris 1996 limit of 120; the same list passes with the Simple
  // method, which has no such limit.
  std::vector<float> many(121);
  std::iota(many.begin(), many.end(), 10.0f);
  struct SCase {
    std::vector<float> m_afValues;
    std::int32_t m_iMethod;
    float m_fExponent;
    float m_fYears;
    EGumbelFitStatus m_eStatus;
  };
  // Method 3 matches no enumerator. The NaN years show that the check refuses whatever is not
  // above 0, and the single value ends without a fit though its inputs are valid.
  const SCase cases[] = {
      {{20.0f, 30.0f}, 0, 1.0f, 0.0f, EGumbelFitStatus::INSUFFICIENT_DATA},
      {{20.0f, 30.0f}, 0, 1.0f, NAN, EGumbelFitStatus::INSUFFICIENT_DATA},
      {{20.0f, 30.0f}, 0, 0.0f, 1.0f, EGumbelFitStatus::INVALID_INPUTS},
      {{20.0f, 30.0f}, 3, 1.0f, 1.0f, EGumbelFitStatus::INVALID_INPUTS},
      {{20.0f}, 0, 1.0f, 1.0f, EGumbelFitStatus::NOT_FITTED},
      {many, 1, 1.0f, 60.0f, EGumbelFitStatus::TOO_MANY_VALUES},
      {many, 0, 1.0f, 60.0f, EGumbelFitStatus::FITTED},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_afValues.size() << " values, method " << c.m_iMethod);
    CVizadivaGumbelFit fit;
    EXPECT_EQ(fit.Fit(c.m_afValues, Settings(c.m_iMethod, c.m_fExponent), c.m_fYears, "Speed", 0, 2),
              c.m_eStatus == EGumbelFitStatus::FITTED);
    EXPECT_EQ(fit.m_eStatus, c.m_eStatus);
    if (c.m_eStatus != EGumbelFitStatus::FITTED) {
      EXPECT_EQ(fit.m_fFittedEventsPerYear, 0.0f);
      EXPECT_EQ(fit.GetSpeedForReturnPeriod(50.0f), -1.0f);
    }
  }
  // A refit starts from nothing.
  CVizadivaGumbelFit fit;
  // A good fit comes first so that the refused one after it has a scale and bins to clear.
  fit.Fit({20.0f, 30.0f}, Settings(0), 1.0f, "Speed", 0, 2);
  fit.Fit({20.0f, 30.0f}, Settings(0), 0.0f, "Speed", 0, 2);
  EXPECT_EQ(fit.m_fScale, 0.0f);
  EXPECT_TRUE(fit.m_afHistogramBinEdges.empty());
  // The lists are sized to the two values before the years are checked, so they hold zeros and are
  // not empty.
  EXPECT_EQ(fit.m_afAnnualProbabilities, (std::vector<float>{0.0f, 0.0f}));
  fit.Reset();
  EXPECT_EQ(fit.m_nDecimals, 0);
  EXPECT_TRUE(fit.m_sName.empty());
}

TEST(VizadivaGumbelFit, ValuesWithNoFiniteRangeAreInvalid) {
  // The empirical density has no bins for them: the fit reports invalid
  // inputs, even where the line itself was found, and keeps no bins.
  struct SCase {
    std::vector<float> m_afValues;
    std::int32_t m_iMethod;
    float m_fExponent;
  };
  // In the first case both ends fit in a float, but their distance of 4e38 is beyond its largest
  // value of about 3.4e38. In the last, squaring 1e20 gives 1e40, which becomes infinite.
  const SCase cases[] = {
      {{-2e38f, 0.0f, 2e38f}, 0, 1.0f},  // the range overflows
      {{20.0f, INFINITY}, 0, 1.0f},
      {{-INFINITY, 20.0f, 30.0f}, 1, 1.0f},
      {{1e20f, 3e20f, 2e20f}, 2, 2.0f},  // the squares overflow
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_afValues.size() << " values, method " << c.m_iMethod);
    CVizadivaGumbelFit fit;
    EXPECT_FALSE(fit.Fit(c.m_afValues, Settings(c.m_iMethod, c.m_fExponent), 1.0f, "Speed", 0, 2));
    EXPECT_EQ(fit.m_eStatus, EGumbelFitStatus::INVALID_INPUTS);
    EXPECT_TRUE(fit.m_afHistogramBinEdges.empty());
    EXPECT_TRUE(fit.m_afHistogramDensity.empty());
    EXPECT_EQ(fit.m_fFittedEventsPerYear, 0.0f);
    // The marker -1 must come back even where a fitting function had already found a line.
    EXPECT_EQ(fit.GetSpeedForReturnPeriod(50.0f), -1.0f);
  }
}

TEST(VizadivaGumbelFit, ReturnLevelsAgreeWithGumbelR) {
  // scipy.stats.gumbel_r.ppf(1 - 1 / T, loc=25, scale=3).
  const double levels[][2] = {
      {2.0, 26.099538761744995}, {10.0, 31.751101981937335}, {50.0, 36.7058159738075}, {100.0, 38.80044768032974}};
  const CVizadivaGumbelFit plain = FittedDistribution(1.0f);
  const CVizadivaGumbelFit squared = FittedDistribution(2.0f);
  for (const auto& level : levels) {
    const auto years = static_cast<float>(level[0]);
    EXPECT_NEAR(plain.GetSpeedForReturnPeriod(years), level[1], 1e-5 * level[1]) << years;
    // The squared fit works on squared speeds: its speed is the root.
    EXPECT_NEAR(squared.GetSpeedForReturnPeriod(years), std::sqrt(level[1]), 1e-5 * level[1]) << years;
    // In the fitted variable the squared fit's level is the level itself.
    EXPECT_NEAR(squared.GetTransformedValueForReturnPeriod(years), level[1], 1e-5 * level[1]) << years;
  }
  // One year is the boundary: it gives one event, which is not above 1, so the result is 0 and not
  // minus infinity.
  EXPECT_EQ(squared.GetTransformedValueForReturnPeriod(1.0f), 0.0f);
  EXPECT_EQ(plain.GetSpeedForReturnPeriod(1.0f), 0.0f);
  EXPECT_EQ(squared.GetSpeedForReturnPeriod(0.5f), 0.0f);
  // An unfitted result stays the marker, also with exponent 2.
  CVizadivaGumbelFit unfitted;
  // A single value is never fitted. Taking the root of the -1 marker would give NaN, which would
  // fail the comparison below.
  unfitted.Fit({20.0f}, Settings(0, 2.0f), 1.0f, "Speed", 0, 2);
  EXPECT_EQ(unfitted.GetSpeedForReturnPeriod(50.0f), -1.0f);
  EXPECT_EQ(unfitted.GetTransformedValueForReturnPeriod(50.0f), -1.0f);
}

TEST(VizadivaGumbelFit, CurvesAndAxes) {
  // The transformed values are 16, 25 and 36, so the middle value sits exactly on the mode.
  const CVizadivaGumbelFit fit = FittedDistribution(2.0f);
  std::vector<float> x;
  std::vector<float> curve;
  fit.GetTransformedAxis(x);
  ASSERT_EQ(x.size(), 100u);
  EXPECT_EQ(x.front(), 16.0f);  // 4 squared
  EXPECT_NEAR(x.back(), 38.80044768032974, 1e-4);
  fit.GetSpeedAxis(x);
  EXPECT_EQ(x.front(), 4.0f);
  // The speed axis ends at the root of the transformed 100-year value, about 6.23.
  EXPECT_NEAR(x.back(), std::sqrt(38.80044768032974), 1e-5);
  fit.GetFittedCDF(x, curve, true);
  EXPECT_EQ(x, fit.m_afTransformedValues);
  fit.GetFittedCDF(x, curve, false);
  EXPECT_NEAR(curve.front(), std::exp(-std::exp(-(16.0 - 25.0) / 3.0)), 1e-6);
  fit.GetFittedPDF(x, curve, true);
  EXPECT_EQ(x, fit.m_afHistogramBinEdges);
  // Edges bound bins, so the density has one figure fewer; the 100-point axis below gives 99 in
  // the same way.
  EXPECT_EQ(curve.size(), x.size() - 1);
  fit.GetFittedPDF(x, curve, false);
  ASSERT_EQ(curve.size(), 99u);
  // Recomputed from the returned x, because the curve belongs to the midpoints and not to the x
  // values themselves.
  const double midpoint = (x[0] + x[1]) / 2.0;
  const double z = std::exp(-(midpoint - 25.0) / 3.0);
  EXPECT_NEAR(curve[0], std::exp(-z) * z / 3.0, 1e-6);
  fit.GetFittedExceedance(x, curve, true);
  EXPECT_EQ(x, fit.m_afValues);
  EXPECT_NEAR(curve[1], 1.0 - std::exp(-1.0), 1e-6);  // 5 squared is the mode

  CVizadivaGumbelFit unfitted;
  // Never given any values, so the axis must fall back to 0 .. 1 without reading the empty lists.
  unfitted.GetSpeedAxis(x);
  EXPECT_EQ(x.front(), 0.0f);
  EXPECT_EQ(x.back(), 1.0f);
  unfitted.GetFittedExceedance(x, curve, false);
  EXPECT_EQ(curve, std::vector<float>(100, 0.0f));
}

TEST(VizadivaGumbelFit, Labels) {
  // Exponent 0 is refused by Fit, yet the label still shows it, because name and settings are
  // stored before the check.
  const std::pair<float, const char*> cases[] = {
      {1.0f, "Gust"}, {2.0f, "Gust^2"}, {1.5f, "Gust^1.5"}, {0.0f, "Gust^0"}, {1234.5f, "Gust^1,234.5"}};
  for (const auto& [exponent, label] : cases) {
    CVizadivaGumbelFit fit;
    fit.Fit({20.0f, 30.0f}, Settings(0, exponent), 1.0f, "Gust", 0, 2);
    EXPECT_EQ(fit.GetLabel(), label);
  }
  CVizadivaGumbelFit unnamed;
  unnamed.Fit({20.0f, 30.0f}, Settings(0, 2.0f), 1.0f, "", 0, 2);
  // Without a name the power is left out too, so no bare "^2" appears.
  EXPECT_EQ(unnamed.GetLabel(), "");
}

}  // namespace
}  // namespace aeolyx_engine_lib
