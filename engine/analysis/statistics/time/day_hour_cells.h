#pragma once
// The walk of the day-of-year by hour tables over their 8,760 cells: for
// day 1 to 365 and hour 0 to 23 the window of at least 50 steps around the
// cell from each index, then the cell's computation; the progress task of
// 365 steps reports, and the cancel request is tested, every tenth day.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/time/hour_of_year_window.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

inline constexpr std::int32_t kDaysOfYear = 365;
inline constexpr std::int32_t kHoursOfDay = 24;
inline constexpr std::int32_t kDayHourWindowSteps = 50;

// One index per chain, and an empty window on the grid for each.
inline void MakeDayHourIndices(const std::vector<CSegmentChain>& chains, const ITimeContext& grid,
                               std::vector<CDayHourIndex>& indices, std::vector<CSegmentChain>& windows) {
  indices.clear();
  windows.clear();
  indices.reserve(chains.size());
  for (const CSegmentChain& chain : chains) {
    indices.emplace_back(chain);
    windows.emplace_back(grid);
  }
}

// `compute` (cell index, windows) for every cell; false when cancelled.
template <typename ComputeCell>
bool ForEachDayHourCell(const callbacks::CCallbackTransmitter& unit, const std::string& taskName,
                        std::vector<CDayHourIndex>& indices, std::vector<CSegmentChain>& windows,
                        ComputeCell compute) {
  constexpr std::uint64_t kProgressIntervalMs = 500;
  constexpr std::int32_t kReportEveryDays = 10;
  callbacks::CProgressTask progress(unit.GetReceiver(), taskName, std::vector<std::string>(kDaysOfYear),
                                    kProgressIntervalMs);
  for (std::int32_t day = 1; day <= kDaysOfYear; ++day) {
    for (std::int32_t hour = 0; hour < kHoursOfDay; ++hour) {
      for (std::size_t j = 0; j < indices.size(); ++j) {
        GetHourOfYearWindowChain(hour, day, kDayHourWindowSteps, indices[j], windows[j]);
      }
      compute(static_cast<std::size_t>((day - 1) * kHoursOfDay + hour), windows);
    }
    if (day % kReportEveryDays == 0) {
      progress.SetProgress(static_cast<std::uint64_t>(day));
      if (unit.IsCancelled()) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
