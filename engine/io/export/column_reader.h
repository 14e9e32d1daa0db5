#pragma once
// A column's values read at the steps of an export grid: the grids are
// compared once per column, not once per value, as the writers' row loops
// read millions of values.

#include <cstdint>
#include <optional>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

class CColumnReader {
 public:
  CColumnReader(const CDataColumn& column, const ITimeContext& grid) : m_column(column) {
    if (column.GetDataFrame() == nullptr) {
      m_oiOffset = 0;
    } else {
      m_oiOffset = date_time_functions::ConvertTimeStepIndex(*column.GetDataFrame(), grid, 0);
    }
  }

  // The value at the grid's step; the missing value outside the column or
  // on a grid that names none of its steps.
  float operator[](std::int64_t row) const {
    if (!m_oiOffset) {
      return MissingValue;
    }
    const std::int64_t index = *m_oiOffset + row;
    return index >= 0 && index < static_cast<std::int64_t>(m_column.GetValues().size())
               ? m_column.GetValues()[static_cast<std::size_t>(index)]
               : MissingValue;
  }

  // The values at the grid's steps first to first + count - 1 as they lie
  // in the column's own array, read in place; null when any of those steps
  // falls outside the column.
  const float* FindRun(std::int64_t first, std::int64_t count) const {
    if (!m_oiOffset) {
      return nullptr;
    }
    const std::int64_t index = *m_oiOffset + first;
    return index >= 0 && index + count <= static_cast<std::int64_t>(m_column.GetValues().size())
               ? m_column.GetValues().data() + index
               : nullptr;
  }

 private:
  const CDataColumn& m_column;
  std::optional<std::int64_t> m_oiOffset;
};

}  // namespace aeolyx_engine_lib
