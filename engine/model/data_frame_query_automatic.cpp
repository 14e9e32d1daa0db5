// The queries by which the data-frame changer decides which automatic
// calculated columns a frame gets.

#include <algorithm>

#include "engine/model/data_frame.h"
#include "engine/model/data_frame_query.h"
#include "engine/model/data_column.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kHorizontalSpeed = 3;

}  // namespace

bool CDataFrameQuery::HasSpeedColumnWithAssociatedTI() const {
  if (m_pDataFrame->m_bNoAutomaticColumns) {
    return false;
  }
  const std::vector<CDataColumn*> columns = m_pDataFrame->GetColumns();
  return std::any_of(columns.begin(), columns.end(), [](const CDataColumn* column) {
    return column->m_iType == kHorizontalSpeed && column->HasLinkOfKind(LINK_TO_TI);
  });
}

}  // namespace aeolyx_engine_lib
