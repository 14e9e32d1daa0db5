#include "engine/analysis/statistics/time/hour_of_year_window.h"

#include <algorithm>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

// Positions 0 to 44 cover the same and neighbouring hours over 7 days
// either side; no window is narrower.
constexpr std::size_t kFirstTestedPosition = 44;
constexpr std::size_t kSeasonalityMinimum = 50;

bool MayStopAfter(std::size_t position) { return position >= kFirstTestedPosition && position % 2 == 0; }

// Merges the ascending runs that begin at the starts (the last ends at the
// end of the values), pairwise until one run is left.
void MergeSortedRuns(std::vector<float>& values, std::vector<std::size_t> starts) {
  starts.push_back(values.size());
  while (starts.size() > 2) {
    std::vector<std::size_t> merged;
    merged.reserve(starts.size() / 2 + 2);
    std::size_t k = 0;
    for (; k + 2 < starts.size(); k += 2) {
      std::inplace_merge(values.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                         values.begin() + static_cast<std::ptrdiff_t>(starts[k + 1]),
                         values.begin() + static_cast<std::ptrdiff_t>(starts[k + 2]));
      merged.push_back(starts[k]);
    }
    for (; k + 1 < starts.size(); ++k) {
      merged.push_back(starts[k]);
    }
    merged.push_back(values.size());
    starts.swap(merged);
  }
}

}  // namespace

std::int32_t GetHourOfYearWindowChain(std::int32_t hour, std::int32_t dayOfYear, std::int32_t minimum,
                                      CDayHourIndex& index, CSegmentChain& chain) {
  chain.Clear();
  if (index.m_iTotal == -1) {
    std::int64_t total = 0;
    for (const std::vector<std::int64_t>& cell : index.m_aCells) {
      total += static_cast<std::int64_t>(cell.size());
    }
    index.m_iTotal = total;
  }
  std::vector<std::int64_t> gathered;
  if (index.m_iTotal >= minimum) {
    for (std::size_t i = 0; i < index.m_aiSearchOffsets.size(); ++i) {
      const auto& cell = index.m_aCells[static_cast<std::size_t>(
          GetDayHourCellAtOffset(hour, dayOfYear, index.m_aiSearchOffsets[i]))];
      gathered.insert(gathered.end(), cell.begin(), cell.end());
      if (MayStopAfter(i) && static_cast<std::int64_t>(gathered.size()) >= minimum) {
        std::sort(gathered.begin(), gathered.end());
        chain.SetTimeStepIndices(gathered);
        return 1;
      }
    }
  }
  gathered.clear();
  gathered.reserve(static_cast<std::size_t>(std::max<std::int64_t>(index.m_iTotal, 0)));
  for (const std::vector<std::int64_t>& cell : index.m_aCells) {
    gathered.insert(gathered.end(), cell.begin(), cell.end());
  }
  std::sort(gathered.begin(), gathered.end());
  chain.SetTimeStepIndices(gathered);
  return 0;
}

std::vector<float> GetSeasonalityWindowSample(std::int32_t hour, std::int32_t dayOfYear,
                                              const CDayHourValueIndex& index) {
  if (index.m_afAllValues.size() >= kSeasonalityMinimum) {
    std::vector<float> gathered;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < index.m_aiSearchOffsets.size(); ++i) {
      const std::vector<float>& cell = index.m_aCells[static_cast<std::size_t>(
          GetDayHourCellAtOffset(hour, dayOfYear, index.m_aiSearchOffsets[i]))];
      if (cell.empty()) {
        continue;
      }
      starts.push_back(gathered.size());
      gathered.insert(gathered.end(), cell.begin(), cell.end());
      if (MayStopAfter(i) && gathered.size() >= kSeasonalityMinimum) {
        // The index keeps every cell sorted.
        MergeSortedRuns(gathered, std::move(starts));
        return gathered;
      }
    }
  }
  return index.m_afAllValues;
}

}  // namespace aeolyx_engine_lib
