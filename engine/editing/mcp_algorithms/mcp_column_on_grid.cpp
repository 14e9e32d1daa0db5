#include "engine/editing/mcp_algorithms/mcp_column_on_grid.h"

#include <optional>

#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/vocabulary/time_grid.h"

namespace aeolyx_engine_lib {

CMCPColumnOnGrid::CMCPColumnOnGrid(const CDataColumn* column, const ITimeContext& grid) {
  if (column == nullptr) {
    return;
  }
  if (const CDataFrame* frame = column->GetDataFrame()) {
    const std::optional<std::int64_t> start = date_time_functions::ConvertTimeStepIndex(*frame, grid, 0);
    if (!start) {
      return;
    }
    m_iOffset = *start;
  }
  m_pValues = &column->GetValues();
}

}  // namespace aeolyx_engine_lib
