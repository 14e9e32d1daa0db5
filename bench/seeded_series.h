#pragma once
// Seeded wind-like series for the benchmarks: daily and seasonal swings
// with noise and a gap now and then.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib::bench {

// The quantities of a seeded mast: speed, direction and temperature.
struct SSeededQuantity {
  const char* m_sID;
  std::int32_t m_iType;
  float m_fBase;
  float m_fSwing;
};
inline constexpr SSeededQuantity kSeededQuantities[] = {
    {"WS", 3, 7.0f, 1.5f}, {"WD", 5, 220.0f, 60.0f}, {"T2", 6, 10.0f, 8.0f}};

// `steps` values, `stepsPerDay` a day; directions kept in [0, 360); every
// 997th value missing.
inline std::vector<float> MakeSeededValues(std::uint64_t steps, std::uint64_t stepsPerDay, std::uint32_t seed,
                                           float base, float swing, bool direction) {
  std::mt19937 random(seed);
  std::normal_distribution<float> noise(0.0f, 1.0f);
  std::vector<float> values(steps);
  for (std::uint64_t t = 0; t < steps; ++t) {
    const double day = 2.0 * 3.14159265 * static_cast<double>(t % stepsPerDay) / static_cast<double>(stepsPerDay);
    const double year = 2.0 * 3.14159265 * static_cast<double>(t) / (365.25 * static_cast<double>(stepsPerDay));
    float value = base + swing * static_cast<float>(std::sin(day) + std::cos(year)) + noise(random);
    if (direction) {
      value = std::fmod(value + 360.0f, 360.0f);
    }
    values[t] = t % 997 == 0 ? MissingValue : value;
  }
  return values;
}

}  // namespace aeolyx_engine_lib::bench
