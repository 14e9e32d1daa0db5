#pragma once
// The turbine output window's statistics of its shortlisted turbines: for
// one entry both scenarios (with curtailment and without) by month, month
// of the dataset, year and hour, with the month-by-hour and day-by-hour
// tables; the power-output bins that every entry shares; and the output
// frequencies over them. Everything reads the workhorse's private frame.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbine_output/turbine_output_entry.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {
class CBinSettings;
class CDataFrame;
}  // namespace aeolyx_engine_lib

namespace callbacks {
class ICallbackReceiver;
}

namespace ui {

// The criteria with the zero-output flags counted again: the steps they
// flag are those the scenario with curtailment zeroes, so that its figures
// and those without curtailment describe the same steps.
aeolyx_engine_lib::CFilterCriteria WithCurtailedSteps(const aeolyx_engine_lib::CFilterCriteria& criteria,
                                                      const std::set<std::string>& curtailmentFlags);

// Both scenarios of the entry from its hub-height speed column, in six
// steps of the receiver's task "WTStats"; false,
// leaving the entry's statistics flag set, when that column is not in the
// frame. Clears the flag otherwise.
bool CalculateTurbineOutputStatistics(const aeolyx_engine_lib::CDataFrame& frame,
                                      const aeolyx_engine_lib::CFilterCriteria& criteria,
                                      const std::vector<aeolyx_engine_lib::SSpeedColumnAtHeight>& speedColumns,
                                      float lossesPercent, aeolyx_engine_lib::STurbineOutputEntry& entry,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// The edges (kW) from 0 to the larger of 5,000 kW and the largest rated
// power of the models, 40 to 80 bins unless the settings fix a width or a
// start; empty when no entry has a current output column in the frame, or
// the settings give no bins over that range.
std::vector<float> MakePowerOutputBinEdges(const aeolyx_engine_lib::CDataFrame* pFrame,
                                           const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries,
                                           const aeolyx_engine_lib::CBinSettings& settings = {});

// The output frequencies of both scenarios of the entries at the indices
// whose output is current; whether any was filled.
bool CalculatePowerOutputFrequencies(const aeolyx_engine_lib::CDataFrame& frame,
                                     const aeolyx_engine_lib::CFilterCriteria& criteria,
                                     const std::vector<float>& binEdges, const std::vector<std::size_t>& indices,
                                     std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries);

}  // namespace ui
