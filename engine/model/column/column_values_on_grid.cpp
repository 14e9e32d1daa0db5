#include "engine/model/column/column_values_on_grid.h"

#include <optional>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

CColumnValuesOnGrid::CColumnValuesOnGrid(const CDataColumn& column, const ITimeContext& grid)
    : m_pfValues(column.GetValues().data()), m_iCount(column.GetNumberOfTimeSteps()) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return;
  }
  // Compatibility does not depend on the step, so one conversion gives the
  // offset of every step.
  const std::optional<std::int64_t> first = date_time_functions::ConvertTimeStepIndex(*frame, grid, 0);
  if (!first) {
    m_iCount = 0;
    return;
  }
  m_iOffset = *first;
}

}  // namespace aeolyx_engine_lib
