#pragma once
// The settings of a column's moving average over its filtered values.

#include <cstdint>

namespace aeolyx_engine_lib {

struct SMovingAverageSettings {
  // 1: a window centred on the step; any other value: a trailing window
  // that ends at the step.
  std::int32_t m_iAlignment = 1;
  // Time steps; a centred window of even length is widened by one.
  std::int32_t m_iWindowLength = 9;
  // The least share (percent) of the whole window's steps that must hold
  // valid values for an average to be written.
  float m_fMinimumCoverage = 75.0f;
};

}  // namespace aeolyx_engine_lib
