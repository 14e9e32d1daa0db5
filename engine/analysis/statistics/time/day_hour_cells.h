#pragma once
// The walk of the day-of-year by hour tables over their 8,760 cells: for
// day 1 to 365 and hour 0 to 23 the window of at least 50 steps around the
// cell from each index, then the cell's computation. The days run on every
// core, each with windows of its own; the progress task of 365 steps
// reports the days done, by tens, from the calling thread, and every day
// first tests the cancel request.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/time/hour_of_year_window.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

inline constexpr std::int32_t kDaysOfYear = 365;
inline constexpr std::int32_t kHoursOfDay = 24;
inline constexpr std::int32_t kDayHourWindowSteps = 50;

// One index per chain, each made on a core of its own, and an empty window
// on the grid for each.
inline void MakeDayHourIndices(const std::vector<CSegmentChain>& chains, const ITimeContext& grid,
                               std::vector<CDayHourIndex>& indices, std::vector<CSegmentChain>& windows) {
  indices.clear();
  windows.clear();
  std::vector<std::optional<CDayHourIndex>> made(chains.size());
  utilities::RunPieces(chains.size(), true, [&](std::size_t j) { made[j].emplace(chains[j]); });
  indices.reserve(chains.size());
  for (std::optional<CDayHourIndex>& index : made) {
    indices.push_back(std::move(*index));
    windows.emplace_back(grid);
  }
}

// `computeDay` (day of the year, 1 to 365) for every day, the days on
// every core at once: it must touch only that day's own data. The progress
// task (365 steps) gets the days done, by `reportEveryDays`, from the
// calling thread alone; each day first tests the cancel request. False when
// cancelled.
template <typename ComputeDay>
bool ForEachDayOfYear(const callbacks::CCallbackTransmitter& unit, callbacks::CProgressTask& progress,
                      std::uint64_t reportEveryDays, ComputeDay computeDay) {
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<std::uint64_t> daysDone{0};
  std::atomic<bool> cancelled{false};
  std::uint64_t reported = 0;  // the caller's alone
  utilities::RunPieces(static_cast<std::size_t>(kDaysOfYear), true, [&](std::size_t piece) {
    if (cancelled.load() || unit.IsCancelled()) {
      cancelled.store(true);
      return;
    }
    computeDay(static_cast<std::int32_t>(piece) + 1);
    const std::uint64_t done = (daysDone.fetch_add(1) + 1) / reportEveryDays * reportEveryDays;
    if (std::this_thread::get_id() == caller && done > reported) {
      reported = done;
      progress.SetProgress(done);
    }
  });
  return !cancelled.load();
}

// `compute` (cell index, windows) for every cell; false when cancelled.
// Cells of several days are computed at once: `compute` must touch only
// its cell's own data.
template <typename ComputeCell>
bool ForEachDayHourCell(const callbacks::CCallbackTransmitter& unit, const std::string& taskName,
                        std::vector<CDayHourIndex>& indices, std::vector<CSegmentChain>& windows,
                        ComputeCell compute) {
  constexpr std::uint64_t kProgressIntervalMs = 500;
  constexpr std::uint64_t kReportEveryDays = 10;
  callbacks::CProgressTask progress(unit.GetReceiver(), taskName, std::vector<std::string>(kDaysOfYear),
                                    kProgressIntervalMs);
  // The first search of an index counts it; later ones only read it. Each
  // index is counted on a core of its own.
  utilities::RunPieces(indices.size(), true, [&](std::size_t j) {
    GetHourOfYearWindowChain(0, 1, kDayHourWindowSteps, indices[j], windows[j]);
  });
  return ForEachDayOfYear(unit, progress, kReportEveryDays, [&](std::int32_t day) {
    std::vector<CSegmentChain> own = windows;
    for (std::int32_t hour = 0; hour < kHoursOfDay; ++hour) {
      for (std::size_t j = 0; j < indices.size(); ++j) {
        GetHourOfYearWindowChain(hour, day, kDayHourWindowSteps, indices[j], own[j]);
      }
      compute(static_cast<std::size_t>((day - 1) * kHoursOfDay + hour), own);
    }
  });
}

}  // namespace aeolyx_engine_lib
