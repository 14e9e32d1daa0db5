#include "engine/vocabulary/columns/value_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"

namespace {

using aeolyx_engine_lib::FindValueRange;
using aeolyx_engine_lib::MissingValue;

// The range by a plain pass: found, lowest, highest.
struct SPlainRange {
  bool m_bFound = false;
  float m_fMin = 0.0f;
  float m_fMax = 1.0f;
};

SPlainRange PlainRange(const std::vector<float>& values) {
  float lo = std::numeric_limits<float>::infinity();
  float hi = -lo;
  for (const float v : values) {
    if (v != MissingValue && !std::isnan(v)) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  return lo <= hi ? SPlainRange{true, lo, hi} : SPlainRange{};
}

// Long lists, read many lanes at a time, with the extremes, the missing
// values and the values under the missing value itself in one block or
// spread over several: the range is a plain pass's.
TEST(ValueRange, TheRangeIsThatOfAPlainPass) {
  const float nan = std::nanf("");
  struct SCase {
    const char* m_szWhat;
    std::size_t m_nLength;
    // Each value is f(j) unless changed below.
    float (*m_pfValue)(std::size_t);
    std::vector<std::pair<std::size_t, float>> m_aChanged;
  };
  const auto ramp = [](std::size_t j) { return static_cast<float>((j * 37) % 101) * 0.25f; };
  const auto gappy = [](std::size_t j) {
    return j % 7 == 3 ? MissingValue : j % 13 == 5 ? std::nanf("") : static_cast<float>((j * 53) % 89) - 40.0f;
  };
  const auto missing = [](std::size_t) { return MissingValue; };
  const SCase cases[] = {
      {"empty", 0, ramp, {}},
      {"short", 5, ramp, {{2, -3.0f}}},
      {"extremes at the ends", 20'000, gappy, {{0, -500.0f}, {19'999, 600.0f}}},
      {"extremes in the middle", 20'000, gappy, {{4095, 700.0f}, {4096, -800.0f}, {12'289, 900.0f}}},
      {"all missing", 9'000, missing, {}},
      {"one value among missing ones", 9'000, missing, {{8'999, 4.5f}}},
      {"under the missing value alone", 9'000, missing, {{100, -2e6f}, {8'000, -3e6f}, {8'001, nan}}},
      {"under the missing value beside higher ones", 9'000, missing, {{10, -2e6f}, {6'000, 12.0f}}},
      {"NaNs only", 5'000, [](std::size_t) { return std::nanf(""); }, {}},
  };
  for (const SCase& c : cases) {
    std::vector<float> values(c.m_nLength);
    for (std::size_t j = 0; j < values.size(); ++j) {
      values[j] = c.m_pfValue(j);
    }
    for (const auto& [at, value] : c.m_aChanged) {
      values[at] = value;
    }
    const SPlainRange expected = PlainRange(values);
    float min = 5.0f;
    float max = 5.0f;
    EXPECT_EQ(FindValueRange(values.data(), values.data() + values.size(), min, max), expected.m_bFound)
        << c.m_szWhat;
    EXPECT_EQ(min, expected.m_fMin) << c.m_szWhat;
    EXPECT_EQ(max, expected.m_fMax) << c.m_szWhat;
  }
}

}  // namespace
