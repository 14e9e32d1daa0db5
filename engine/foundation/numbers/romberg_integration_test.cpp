/*
 * Checks the integrator against integrals with known closed forms, and checks that an integrand of
 * zero converges to 0 instead of ending in NaN.
 */
#include "engine/foundation/numbers/romberg_integration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RombergIntegration, ClosedFormsToTheTolerance) {
  struct SCase {
    // A plain function pointer, so the lambdas in the table must not capture anything.
    double (*m_pF)(double);
    double m_dA;
    double m_dB;
    double m_dExact;
  };
  // Integrands that vanish at both ends, as the ends count as 0.
  const SCase cases[] = {
      {[](double x) { return x * x * x * (1.0 - x) * (1.0 - x); }, 0.0, 1.0, 1.0 / 60.0},  // B(4, 3)
      {[](double x) { return x * std::exp(-x); }, 0.0, 40.0, 1.0 - 41.0 * std::exp(-40.0)},
      {[](double x) { return std::sin(x); }, 0.0, M_PI, 2.0},
  };
  for (const SCase& c : cases) {
    // The allowed error scales with the exact value, 2e-5 for the sine, and is wider than the 1e-8
    // at which refinement stops.
    EXPECT_NEAR(utilities::IntegrateRomberg(c.m_pF, c.m_dA, c.m_dB, 1e-8), c.m_dExact, 1e-5 * c.m_dExact);
  }
  EXPECT_EQ(utilities::IntegrateRomberg([](double) { return 0.0; }, 0.0, 1.0, 1e-6), 0.0);
}

}  // namespace
