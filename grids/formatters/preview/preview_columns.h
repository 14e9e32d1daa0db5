#pragma once
// For the families' registration files: the columns of a frame a preview
// table is made of.

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace ui::preview {

// The frame's mean columns of the type, in frame order, at most `most`.
inline std::vector<const aeolyx_engine_lib::CDataColumn*> GetMeanColumns(
    const aeolyx_engine_lib::CDataFrame& frame, aeolyx_engine_lib::EMeasurementType type,
    std::size_t most = std::numeric_limits<std::size_t>::max()) {
  std::vector<const aeolyx_engine_lib::CDataColumn*> columns;
  for (const aeolyx_engine_lib::CDataColumn* column : frame.GetColumns()) {
    if (columns.size() < most && column->GetMeasurementType() == type &&
        column->GetMeasurementSubtype() == aeolyx_engine_lib::EMeasurementSubtype::MEAN) {
      columns.push_back(column);
    }
  }
  return columns;
}

}  // namespace ui::preview
