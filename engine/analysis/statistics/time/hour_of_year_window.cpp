#include "engine/analysis/statistics/time/hour_of_year_window.h"

#include <algorithm>
#include <utility>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

// Positions 0 to 44 cover the same and neighbouring hours over 7 days
// either side; no window is narrower.
constexpr std::size_t kFirstTestedPosition = 44;
constexpr std::size_t kSeasonalityMinimum = 50;
// Up to this many filled cells a window is found from them alone.
constexpr std::size_t kMostFilledCellsOfASparseIndex = 512;

bool MayStopAfter(std::size_t position) { return position >= kFirstTestedPosition && position % 2 == 0; }

// std::merge's branches mispredict about every other step on noise-like
// values; this one selects without them. Ties take the first run's value,
// as std::merge does.
float* MergeWithoutBranches(const float* a, const float* aEnd, const float* b, const float* bEnd, float* out) {
  while (a != aEnd && b != bEnd) {
    const bool second = *b < *a;
    *out++ = second ? *b : *a;
    a += second ? 0 : 1;
    b += second ? 1 : 0;
  }
  out = std::copy(a, aEnd, out);
  return std::copy(b, bEnd, out);
}

// Merges the ascending runs that begin at the starts (the last ends at the
// end of the values), pairwise until one run is left: each pass merges
// into a second buffer, which the in-place merge would allocate and free
// for every pair.
void MergeSortedRuns(std::vector<float>& values, std::vector<std::size_t> starts) {
  starts.push_back(values.size());
  std::vector<float> other(values.size());
  while (starts.size() > 2) {
    std::vector<std::size_t> merged;
    merged.reserve(starts.size() / 2 + 2);
    std::size_t k = 0;
    const float* from = values.data();
    float* to = other.data();
    for (; k + 2 < starts.size(); k += 2) {
      MergeWithoutBranches(from + starts[k], from + starts[k + 1], from + starts[k + 1], from + starts[k + 2],
                           to + starts[k]);
      merged.push_back(starts[k]);
    }
    if (k + 1 < starts.size()) {
      std::copy(from + starts[k], from + starts[k + 1], to + starts[k]);
      merged.push_back(starts[k]);
    }
    merged.push_back(values.size());
    starts.swap(merged);
    values.swap(other);
  }
}

// The index counted once for every search of it.
void PrepareSearch(CDayHourIndex& index) {
  std::int64_t total = 0;
  index.m_aiFilledCells.clear();
  for (std::size_t cell = 0; cell < index.m_aCells.size(); ++cell) {
    total += static_cast<std::int64_t>(index.m_aCells[cell].size());
    if (!index.m_aCells[cell].empty()) {
      index.m_aiFilledCells.push_back(static_cast<std::int32_t>(cell));
    }
  }
  index.m_iTotal = total;
  index.m_aiPositionOfOffset.assign(kHoursOfYear, -1);
  for (std::size_t i = 0; i < index.m_aiSearchOffsets.size(); ++i) {
    std::int32_t& position = index.m_aiPositionOfOffset[static_cast<std::size_t>(
        utilities::FloorModulo(static_cast<std::int64_t>(index.m_aiSearchOffsets[i]), kHoursOfYear))];
    if (position != -1) {
      index.m_aiPositionOfOffset.clear();
      return;
    }
    position = static_cast<std::int32_t>(i);
  }
}

// A record of a few weeks fills few cells, and a window around an empty
// season walks most of the search order before it holds enough: there the
// filled cells are put in search order instead, which gives the same cells.
bool IsSparse(const CDayHourIndex& index) {
  return !index.m_aiPositionOfOffset.empty() && index.m_aiFilledCells.size() <= kMostFilledCellsOfASparseIndex;
}

// The cells of the search order appended until the window may stop; false
// when it never may.
bool GatherWindow(std::int32_t hour, std::int32_t dayOfYear, std::int32_t minimum, const CDayHourIndex& index,
                  std::vector<std::int64_t>& gathered) {
  for (std::size_t i = 0; i < index.m_aiSearchOffsets.size(); ++i) {
    const auto& cell = index.m_aCells[static_cast<std::size_t>(
        GetDayHourCellAtOffset(hour, dayOfYear, index.m_aiSearchOffsets[i]))];
    gathered.insert(gathered.end(), cell.begin(), cell.end());
    if (MayStopAfter(i) && static_cast<std::int64_t>(gathered.size()) >= minimum) {
      return true;
    }
  }
  return false;
}

// The same window from the filled cells alone: each one's search position
// relative to the target, in order, up to the first position the walk may
// stop at once the minimum is reached.
bool GatherSparseWindow(std::int32_t hour, std::int32_t dayOfYear, std::int32_t minimum, const CDayHourIndex& index,
                        std::vector<std::int64_t>& gathered) {
  const std::int64_t target = GetDayHourCellAtOffset(hour, dayOfYear, 0);
  std::vector<std::pair<std::int32_t, std::int32_t>> found;  // position, cell
  found.reserve(index.m_aiFilledCells.size());
  for (const std::int32_t cell : index.m_aiFilledCells) {
    const std::int32_t position = index.m_aiPositionOfOffset[static_cast<std::size_t>(
        utilities::FloorModulo(static_cast<std::int64_t>(cell) - target, kHoursOfYear))];
    if (position != -1) {
      found.emplace_back(position, cell);
    }
  }
  std::sort(found.begin(), found.end());
  std::int64_t count = 0;
  for (const auto& [position, cell] : found) {
    count += static_cast<std::int64_t>(index.m_aCells[static_cast<std::size_t>(cell)].size());
    if (count < minimum) {
      continue;
    }
    auto stop = static_cast<std::size_t>(position);
    while (!MayStopAfter(stop)) {
      ++stop;
    }
    if (stop >= index.m_aiSearchOffsets.size()) {
      return false;
    }
    for (const auto& [other, otherCell] : found) {
      if (static_cast<std::size_t>(other) > stop) {
        break;
      }
      const auto& steps = index.m_aCells[static_cast<std::size_t>(otherCell)];
      gathered.insert(gathered.end(), steps.begin(), steps.end());
    }
    return true;
  }
  return false;
}

}  // namespace

std::int32_t GetHourOfYearWindowChain(std::int32_t hour, std::int32_t dayOfYear, std::int32_t minimum,
                                      CDayHourIndex& index, CSegmentChain& chain) {
  chain.Clear();
  if (index.m_iTotal == -1) {
    PrepareSearch(index);
  }
  std::vector<std::int64_t> gathered;
  if (index.m_iTotal >= minimum) {
    const bool found = IsSparse(index) ? GatherSparseWindow(hour, dayOfYear, minimum, index, gathered)
                                       : GatherWindow(hour, dayOfYear, minimum, index, gathered);
    if (found) {
      std::sort(gathered.begin(), gathered.end());
      chain.SetTimeStepIndices(gathered);
      return 1;
    }
  }
  gathered.clear();
  gathered.reserve(static_cast<std::size_t>(std::max<std::int64_t>(index.m_iTotal, 0)));
  for (const std::int32_t cell : index.m_aiFilledCells) {
    const std::vector<std::int64_t>& steps = index.m_aCells[static_cast<std::size_t>(cell)];
    gathered.insert(gathered.end(), steps.begin(), steps.end());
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
