/*
 * Derives both colours from the column's own properties, without changing it, and returns them as
 * signed 32-bit integers.
 */
#include "engine/analysis/statistics/base/column_display_color.h"

#include "engine/model/column/data_column.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

std::int32_t GetDisplayColor(const CDataColumn& column) {
  return static_cast<std::int32_t>(column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR) ? column.GetAutomaticColor()
                                                                                        : column.GetCustomColor());
}

std::int32_t GetMeanTypeColor(const CDataColumn& column) {
  // The subtype alone picks the branch, so a type's colour is looked up for means and skipped for,
  // say, a spread.
  return column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN
             ? static_cast<std::int32_t>(GetMeasurementTypeColor(column.GetMeasurementType()))
             : 0xFFFFFF;
}

}  // namespace aeolyx_engine_lib
