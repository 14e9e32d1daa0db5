#pragma once
// The seeded mast of the profile benchmarks: ten years of ten-minute steps
// (525,960) in a dataset "Mast" from 2015 with speeds at 40, 60, 80 and 100
// m ("WS40" ...) that have a daily cycle, noise and a shear that turns with
// the wind, one step in fifty of each missing at different steps, and a
// vane "WD" at 98 m that turns a few degrees a step. A benchmark may add
// columns of its own, made from the directions and the same generator.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib::bench {

inline constexpr std::uint64_t kSeededMastSteps = 525'960;
inline constexpr float kSeededMastHeights[] = {40.0f, 60.0f, 80.0f, 100.0f};

struct SSeededMast {
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

// Uniform in (0, 1), from one seeded linear congruential sequence.
class CSeededUniform {
 public:
  float operator()() {
    m_nState = m_nState * 1664525u + 1013904223u;
    return (static_cast<float>(m_nState >> 8) + 0.5f) / 16777216.0f;
  }

 private:
  std::uint32_t m_nState = 12345;
};

// `more` (frame, the vane's directions, the generator) adds the
// benchmark's own columns after the mast's.
inline SSeededMast* BuildSeededMast(
    const std::function<void(CDataFrame&, const std::vector<float>&, CSeededUniform&)>& more = {}) {
  auto* built = new SSeededMast();
  built->m_pFrame =
      testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kSeededMastSteps).m_pDataFrame.get();
  CSeededUniform uniform;
  std::vector<float> directions(kSeededMastSteps);
  float direction = 200.0f;
  for (std::uint64_t i = 0; i < kSeededMastSteps; ++i) {
    direction = std::fmod(direction + 12.0f * (uniform() - 0.5f) + 360.0f, 360.0f);
    directions[i] = direction;
  }
  for (std::size_t c = 0; c < std::size(kSeededMastHeights); ++c) {
    const float height = kSeededMastHeights[c];
    std::vector<float>& values =
        testing::AddColumn(*built->m_pFrame, "WS" + std::to_string(static_cast<int>(height)), 3, 1, height)
            .GetValuesForWriting(TestWriteKey());
    for (std::uint64_t i = 0; i < kSeededMastSteps; ++i) {
      const float cycle = 2.0f * std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f);
      const float alpha = 0.12f + 0.08f * std::sin(directions[i] * 0.0174533f);
      values[i] = (i + c) % 50 == 7 ? MissingValue : (5.0f + cycle + 3.0f * uniform()) * std::pow(height / 10.0f, alpha);
    }
  }
  testing::AddColumn(*built->m_pFrame, "WD", 5, 1, 98.0f).GetValuesForWriting(TestWriteKey()) = directions;
  if (more) {
    more(*built->m_pFrame, directions, uniform);
  }
  return built;
}

}  // namespace aeolyx_engine_lib::bench
