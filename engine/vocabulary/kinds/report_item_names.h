#pragma once
// The names under which a report places its graphs and tables.

#include <string>

#include "engine/vocabulary/kinds/report_kinds.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

// "Graph_" and the plot kind's name, then, for an item tied to a measurement
// type (other than NA), "_" and the type's code: Graph_TIMESERIES_HWS.
std::string GetReportGraphName(EPlotKind kind, EMeasurementType type);
// "Table_" and the table kind's name; Table_Unknown for a kind not known.
std::string GetReportTableName(ETableKind kind);

}  // namespace aeolyx_engine_lib
