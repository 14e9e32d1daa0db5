#pragma once
// A column's values read by the step index of a grid compatible with its
// frame's: the offset between the grids is found once, so that a walk over
// half a million steps reads the values directly.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class ITimeContext;

class CMCPColumnOnGrid {
 public:
  // No column, or a grid not compatible with the column's frame: every
  // value is missing. A column without a frame reads the grid's indices
  // as its own.
  CMCPColumnOnGrid(const CDataColumn* column, const ITimeContext& grid);

  bool IsPresent() const { return m_pValues != nullptr; }
  float operator()(std::int64_t index) const {
    if (m_pValues == nullptr) {
      return MissingValue;
    }
    const std::int64_t own = index + m_iOffset;
    return own >= 0 && own < static_cast<std::int64_t>(m_pValues->size()) ? (*m_pValues)[static_cast<std::size_t>(own)]
                                                                            : MissingValue;
  }
  // The values of the steps first .. first + count - 1: the column's own
  // when it holds them all, else copied into `buffer`.
  const float* GetValues(std::int64_t first, std::size_t count, float* buffer) const;

 private:
  const std::vector<float>* m_pValues = nullptr;
  std::int64_t m_iOffset = 0;
};

// The missing value or not a number: no pair can be made of it.
inline bool IsUnusableValue(float value) { return value == MissingValue || std::isnan(value); }

}  // namespace aeolyx_engine_lib
