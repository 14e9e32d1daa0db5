#include "engine/analysis/statistics/longterm/long_term_mean_uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>

namespace aeolyx_engine_lib {
namespace {

TEST(LongTermMeanUncertainty, ValidAndRefusedArguments) {
  struct Case {
    float r2;
    float concurrent;
    float reference;
    float variability;
    float percent;
  };
  const Case cases[] = {
      {0.8f, 1.0f, 20.0f, 0.06f, 2.9394f},
      // r2 0: only the concurrent record counts; r2 1: only the reference's.
      {0.0f, 4.0f, 20.0f, 0.06f, 3.0f},
      {0.0f, 4.0f, 1.0f, 0.06f, 3.0f},
      {1.0f, 1.0f, 9.0f, 0.06f, 2.0f},
      {1.0f, 100.0f, 9.0f, 0.06f, 2.0f},
      {0.5f, 2.0f, 2.0f, 0.5f, 50.0f / std::sqrt(2.0f)},
      {0.7f, 3.0f, 10.0f, 0.0f, 0.0f},
      {0.7f, 3.0f, 10.0f, 0.51f, -100.0f},
      {1.01f, 3.0f, 10.0f, 0.06f, -100.0f},
      {-0.01f, 3.0f, 10.0f, 0.06f, -100.0f},
      {0.7f, 0.0f, 10.0f, 0.06f, -100.0f},
      {0.7f, 3.0f, 0.0f, 0.06f, -100.0f},
      {0.7f, 3.0f, 10.0f, -0.01f, -100.0f},
      {NAN, 3.0f, 10.0f, 0.06f, -100.0f},
      {0.7f, NAN, 10.0f, 0.06f, -100.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ComputeLongTermMeanUncertainty(c.r2, c.concurrent, c.reference, c.variability), c.percent, 1e-4)
        << c.r2 << " " << c.concurrent << " " << c.reference << " " << c.variability;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
