#include "engine/analysis/workhorses/high_wind_gust_factors.h"

#include <gtest/gtest.h>

#include "engine/analysis/calculated/calculation_functions.h"

namespace aeolyx_engine_lib {
namespace {

// Reference values computed with SciPy 1.10 in double precision:
// GW = 1 + TI sqrt(2) scipy.special.erfcinv(1 - y), y = (x - 1) / (x + 1),
// x = T / t (1 unless 0 < t <= T); G(T) = (0.1969 - 0.1943 g) ln T +
// (1.2463 g - 0.2639); Wieringa = 1 + tau (0.3013 ln(D/tc - 4) + 1.42) for
// D/tc >= 7, else 1 + 1.751 (ln D - ln tc) tau / (ln D - ln(D/7)).
TEST(HighWindGustFactors, TheTurbulenceGustModel) {
  struct SCase {
    float m_fGust;
    float m_fPeriod;
    float m_fTI;
    float m_fExpected;
  };
  const SCase cases[] = {
      {3, 600, 0.1f, 1.257755f},   {3, 600, 0.15f, 1.386633f}, {30, 600, 0.12f, 1.200207f},
      {60, 600, 0.08f, 1.106814f}, {600, 600, 0.1f, 1.0f},     {3, 60, 0.2f, 1.333678f},
      {1200, 600, 0.1f, 1.0f},  // a restart period longer than the step
  };
  for (const SCase& c : cases) {
    EXPECT_NEAR(CalculateGustFactor(c.m_fGust, c.m_fPeriod, c.m_fTI), c.m_fExpected, 2e-5f)
        << c.m_fGust << " s in " << c.m_fPeriod << " s at " << c.m_fTI;
  }
}

TEST(HighWindGustFactors, TheDefaultFactorBetweenPeriods) {
  struct SCase {
    float m_fCondition;
    float m_fStep;
    double m_dReference;
    float m_fExpected;
  };
  const SCase cases[] = {
      {3, 600, 1.35, 1.346462f}, {30, 600, 1.35, 1.195894f}, {600, 600, 1.35, 1.0f},
      {3, 3600, 1.5, 1.806399f}, {60, 600, 1.2, 1.083516f},
  };
  for (const SCase& c : cases) {
    EXPECT_NEAR(GetDefaultGustFactor(c.m_fCondition, c.m_fStep, c.m_dReference), c.m_fExpected, 2e-5f)
        << c.m_fCondition << " s in " << c.m_fStep << " s, g " << c.m_dReference;
  }
  EXPECT_EQ(GetPeriodGustFactor(0.0f, 1.35), 1.0f);
}

TEST(HighWindGustFactors, Wieringa) {
  struct SCase {
    float m_fStep;
    float m_fCondition;
    float m_fTI;
    float m_fExpected;
  };
  const SCase cases[] = {
      {600, 3, 0.1f, 1.301030f},   // D / tc = 200: the logarithmic law
      {600, 300, 0.1f, 1.062372f},  // D / tc = 2: 1 + 1.751 tau ln 2 / ln 7
      {600, 30, 0.15f, 1.338307f}, {600, 100, 0.12f, 1.193475f}, {3600, 3, 0.08f, 1.284419f},
      {0, 3, 0.1f, 1.0f},          {600, 0, 0.1f, 1.0f},
  };
  for (const SCase& c : cases) {
    EXPECT_NEAR(GetWieringaGustFactor(c.m_fStep, c.m_fCondition, c.m_fTI), c.m_fExpected, 2e-5f)
        << c.m_fCondition << " s in " << c.m_fStep << " s at " << c.m_fTI;
  }
}

TEST(HighWindGustFactors, ColumnIDsNameThePeriodAndTheApproach) {
  struct SCase {
    const char* m_sPrefix;
    float m_fPeriod;
    std::int32_t m_iApproach;
    const char* m_sExpected;
  };
  const SCase cases[] = {
      {"GF", 3, HWH_GW, "GF_3.00s_GW_Spd80"},           {"PeakGust", 30, HWH_BKRO, "PeakGust_30.0s_BKRO_Spd80"},
      {"MinSpeed", 600, HWH_WIERINGA, "MinSpeed_600s_Wieringa_Spd80"},
      {"GF", 0.5f, HWH_SIMPLE, "GF_0.500s_Simple_Spd80"}, {"GF", 1200, 7, "GF_1,200s_Simple_Spd80"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(MakeGustColumnID(c.m_sPrefix, "Spd80", c.m_fPeriod, c.m_iApproach), c.m_sExpected);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
