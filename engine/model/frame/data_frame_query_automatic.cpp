// The queries by which the data-frame changer decides which automatic
// calculated columns a frame gets.

#include <algorithm>

#include "engine/model/frame/data_frame.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
bool CDataFrameQuery::HasSpeedColumnWithAssociatedTI() const {
  if (m_pDataFrame->GetNoAutomaticColumns()) {
    return false;
  }
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  return std::any_of(columns.begin(), columns.end(), [](const CDataColumn* column) {
    return column->GetMeasurementType() == EMeasurementType::HWS && column->HasLinkOfKind(LINK_TO_TI);
  });
}

}  // namespace aeolyx_engine_lib
