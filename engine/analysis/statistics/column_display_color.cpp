/*
 * Picks a column's automatic or custom colour by its AUTOMATIC_COLOR flag, read on each call, so a
 * changed flag shows the next time.
 */
#include "engine/analysis/statistics/column_display_color.h"

#include "engine/model/data_column.h"

namespace aeolyx_engine_lib {

std::int32_t GetDisplayColor(const CDataColumn& column) {
  return static_cast<std::int32_t>(column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR) ? column.GetAutomaticColor()
                                                                                        : column.GetCustomColor());
}

}  // namespace aeolyx_engine_lib
