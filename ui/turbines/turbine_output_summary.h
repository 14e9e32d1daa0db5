#pragma once
// The summary table of the shortlisted turbines whose statistics are
// current, as the turbine output window and its detailed results show it:
// with curtailment each turbine without, with and the difference.

#include <vector>

#include "engine/analysis/statistics/turbine_output/turbine_output_entry.h"

namespace ui {

class CGridFormattedData;

void ShowTurbineOutputSummary(CGridFormattedData& grid, const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries,
                              bool curtailment);

}  // namespace ui
