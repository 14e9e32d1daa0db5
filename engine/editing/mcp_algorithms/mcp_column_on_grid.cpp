/*
 * Finds the shift between a grid's step index and a column's own index once, at construction, then
 * serves runs of values straight from the column where it covers them.
 */
#include "engine/editing/mcp_algorithms/mcp_column_on_grid.h"

#include <optional>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

CMCPColumnOnGrid::CMCPColumnOnGrid(const CDataColumn* column, const ITimeContext& grid) {
  if (column == nullptr) {
    return;
  }
  if (const CDataFrame* frame = column->GetDataFrame()) {
    const std::optional<std::int64_t> start = date_time_functions::ConvertTimeStepIndex(*frame, grid, 0);
    if (!start) {
      // m_pValues stays null here, which is what makes every later read missing.
      return;
    }
    m_iOffset = *start;
  }
  m_pValues = &column->GetValues();
}

const float* CMCPColumnOnGrid::GetValues(std::int64_t first, std::size_t count, float* buffer) const {
  const std::int64_t own = first + m_iOffset;
  const auto n = static_cast<std::int64_t>(count);
  // With an offset of 5, steps 0 to 9 are the column's 5 to 14: a column of 15 values is read in
  // place, while one of 14 goes through the buffer and ends in a missing value.
  if (m_pValues != nullptr && own >= 0 && own + n <= static_cast<std::int64_t>(m_pValues->size())) {
    return m_pValues->data() + own;
  }
  for (std::int64_t k = 0; k < n; ++k) {
    buffer[k] = (*this)(first + k);
  }
  return buffer;
}

}  // namespace aeolyx_engine_lib
