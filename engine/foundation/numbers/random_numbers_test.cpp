#include "engine/foundation/numbers/random_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "engine/foundation/system/general_exception.h"

namespace {

constexpr std::int32_t kMask = 123459876;

// Reference values computed apart from this code, from the generator's
// published constants.
TEST(RandomNumbers, RepeatsTheSequenceOfAFixedSeedToTheBit) {
  const std::int32_t draws[] = {1718115253, 1297939609, 332122237, 668438706, 962374285};
  std::int32_t state = -6912;
  for (std::int32_t draw : draws) {
    EXPECT_EQ(utilities::GetRandomInteger(5, 5, state), 5);  // one draw each
    EXPECT_EQ(state, draw ^ kMask);
  }

  state = -6912;
  EXPECT_EQ(utilities::GetRandomInteger(0, 99, state), 80);
  EXPECT_EQ(utilities::GetRandomInteger(0, 99, state), 60);
  EXPECT_EQ(state, 1241982397);

  state = -1;
  EXPECT_EQ(utilities::GetRandomInteger(INT_MIN, INT_MAX, state), 1105584128);
  EXPECT_EQ(state, 1739139378);

  state = -6912;
  EXPECT_EQ(utilities::GetUniformRandom(state), static_cast<float>(1718115253 / 2147483647.0));
  EXPECT_EQ(state, 1718115253 ^ kMask);
}

TEST(RandomNumbers, IntegersStayInTheirRange) {
  std::int32_t state = -42;
  bool seen[7] = {};
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t value = utilities::GetRandomInteger(-3, 3, state);
    ASSERT_GE(value, -3);
    ASSERT_LE(value, 3);
    seen[value + 3] = true;
    ASSERT_EQ(utilities::GetRandomIndex(0, state), 0);
  }
  for (bool s : seen) {
    EXPECT_TRUE(s);
  }
}

TEST(RandomNumbers, TheMaskIsAFixedPoint) {
  std::int32_t state = kMask;
  EXPECT_EQ(utilities::GetRandomInteger(0, 99, state), 0);
  EXPECT_EQ(state, kMask);
}

TEST(RandomNumbers, AnEmptyRangeFailsInsteadOfDrawingForever) {
  std::int32_t state = -6912;
  try {
    utilities::GetRandomIndex(-1, state);
    FAIL() << "no value lies in [0, -1]";
  } catch (const callbacks::general_exception& error) {
    EXPECT_STREQ(error.what(), "ERROR_EMPTY_RANDOM_RANGE");
    EXPECT_EQ(error.GetDetail(), "0 to -1");
  }
  EXPECT_EQ(state, -6912);
}

TEST(RandomNumbers, GaussianValues) {
  const float expected[] = {10.885165214538574f, 9.06142807006836f, 11.87464714050293f, 11.145524024963379f,
                            8.770424842834473f};
  std::int32_t state = -6912;
  for (float value : expected) {
    EXPECT_EQ(utilities::GetGaussianRandom(state, 10.0f, 2.0f), value);
  }
  EXPECT_EQ(state, 299774415);

  double sum = 0.0;
  double sumOfSquares = 0.0;
  constexpr int kCount = 100'000;
  for (int i = 0; i < kCount; ++i) {
    const double value = utilities::GetGaussianRandom(state, 10.0f, 2.0f);
    sum += value;
    sumOfSquares += value * value;
  }
  const double mean = sum / kCount;
  EXPECT_NEAR(mean, 10.0, 0.03);
  EXPECT_NEAR(std::sqrt(sumOfSquares / kCount - mean * mean), 2.0, 0.03);
}

TEST(RandomNumbers, SeedsAreNegative) {
  struct Case {
    std::uint64_t clock;
    std::int32_t seed;
  };
  const Case cases[] = {
      {0, -6912},                      // zero becomes the fixed seed
      {0x1'0000'0000ull, -6912},       // only the low 32 bits count
      {1, -16777216},                  // bytes reversed
      {0xFFFF'FFFFull, -16777216},     // |-1|
      {0x8000'0000ull, -128},          // |INT_MIN| stays INT_MIN, reversed 0x80
      {0x80, INT_MIN},                 // reversed into a negative value, kept
      {0x1234'5678, -0x78563412},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utilities::RandomSeedFromClock(c.clock), c.seed) << c.clock;
  }
  for (int i = 0; i < 100; ++i) {
    ASSERT_LT(utilities::GetRandomSeed(), 0);
  }
}

// Seeds derived per key stand in for one clock seed per column: each must be
// a usable seed (negative, so never the mask's fixed point), the same for the
// same run and key, and apart for neighbouring keys and runs, or two columns
// would be filled with one path.
TEST(RandomNumbers, DerivedSeedsAreUsableRepeatableAndApart) {
  std::set<std::int32_t> seen;
  const std::int32_t runs[] = {-6912, -1, INT_MIN, 0, 1, kMask, INT_MAX};
  for (const std::int32_t run : runs) {
    for (int k = 0; k < 200; ++k) {
      const std::string key = "Spd" + std::to_string(k);
      const std::int32_t seed = utilities::DeriveSeed(run, key);
      ASSERT_LT(seed, 0) << run << " " << key;
      EXPECT_EQ(seed, utilities::DeriveSeed(run, key));
      EXPECT_TRUE(seen.insert(seed).second) << run << " " << key;
    }
  }
  // An empty key is a key too, and the seeds start different sequences.
  std::int32_t a = utilities::DeriveSeed(-6912, "");
  std::int32_t b = utilities::DeriveSeed(-6912, "a");
  EXPECT_NE(utilities::GetUniformRandom(a), utilities::GetUniformRandom(b));
}

}  // namespace
