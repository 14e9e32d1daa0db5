#pragma once
// A column's values read in place at the steps of another grid, so that a
// pass over a chain's steps costs no copy of the values (hot loops of many
// columns at once would otherwise serialise on fresh page allocations).

#include <cstddef>
#include <cstdint>

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class ITimeContext;

class CColumnValuesOnGrid {
 public:
  // The column must outlive the reader and keep its values meanwhile.
  CColumnValuesOnGrid(const CDataColumn& column, const ITimeContext& grid);

  // The value at a step of the grid, as CDataColumn::GetValue reads it: the
  // missing value outside the values or when the grid is not compatible
  // with the column's frame. An orphan reads the grid's indices as its own.
  float At(std::int64_t step) const {
    const std::int64_t own = step + m_iOffset;
    return own >= 0 && own < m_iCount ? m_pfValues[static_cast<std::size_t>(own)] : MissingValue;
  }

 private:
  const float* m_pfValues = nullptr;
  std::int64_t m_iCount = 0;  // 0 when the grid is not compatible
  std::int64_t m_iOffset = 0;
};

}  // namespace aeolyx_engine_lib
