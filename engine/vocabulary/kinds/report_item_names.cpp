#include "engine/vocabulary/kinds/report_item_names.h"

#include "engine/vocabulary/kinds/kind_names.h"

namespace aeolyx_engine_lib {

std::string GetReportGraphName(EPlotKind kind, EMeasurementType type) {
  std::string name = "Graph_";
  name += GetEnumName(PlotKindNames, kind);
  if (type != EMeasurementType::NA) {
    name += '_';
    name += GetMeasurementTypeCode(type);
  }
  return name;
}

std::string GetReportTableName(ETableKind kind) {
  std::string name = "Table_";
  name += GetEnumName(TableKindNames, kind);
  return name;
}

}  // namespace aeolyx_engine_lib
