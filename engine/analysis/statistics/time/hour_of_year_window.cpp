#include "engine/analysis/statistics/time/hour_of_year_window.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

// Positions 0 to 44 cover the same and neighbouring hours over 7 days
// either side; no window is narrower.
constexpr std::size_t kFirstTestedPosition = 44;
constexpr std::size_t kSeasonalityMinimum = 50;
constexpr std::int32_t kHoursOfDay = 24;
// Up to this many filled cells a window is found from them alone.
constexpr std::size_t kMostFilledCellsOfASparseIndex = 512;

bool MayStopAfter(std::size_t position) { return position >= kFirstTestedPosition && position % 2 == 0; }

// std::merge's branches mispredict about every other step on noise-like
// values; this one selects without them. Ties take the first run's value,
// as std::merge does.
template <typename T>
T* MergeWithoutBranches(const T* a, const T* aEnd, const T* b, const T* bEnd, T* out) {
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
template <typename T>
void MergeSortedRuns(std::vector<T>& values, std::vector<std::size_t> starts) {
  starts.push_back(values.size());
  std::vector<T> other(values.size());
  while (starts.size() > 2) {
    std::vector<std::size_t> merged;
    merged.reserve(starts.size() / 2 + 2);
    std::size_t k = 0;
    const T* from = values.data();
    T* to = other.data();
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
                  std::vector<std::int64_t>& gathered, std::vector<std::size_t>& starts) {
  for (std::size_t i = 0; i < index.m_aiSearchOffsets.size(); ++i) {
    const auto& cell = index.m_aCells[static_cast<std::size_t>(
        GetDayHourCellAtOffset(hour, dayOfYear, index.m_aiSearchOffsets[i]))];
    if (!cell.empty()) {
      starts.push_back(gathered.size());
    }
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
                        std::vector<std::int64_t>& gathered, std::vector<std::size_t>& starts) {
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
      if (!steps.empty()) {
        starts.push_back(gathered.size());
      }
      gathered.insert(gathered.end(), steps.begin(), steps.end());
    }
    return true;
  }
  return false;
}

// The search position the window around the day and hour ends at: the
// first that may stop whose cell holds values, once the window holds the
// minimum; the count of offsets when it never does.
std::size_t FindSeasonalityWindowEnd(std::int32_t hour, std::int32_t dayOfYear, const CDayHourValueIndex& index) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < index.m_aiSearchOffsets.size(); ++i) {
    const std::size_t size = index.m_aCells[static_cast<std::size_t>(
                                                GetDayHourCellAtOffset(hour, dayOfYear, index.m_aiSearchOffsets[i]))]
                                 .size();
    if (size == 0) {
      continue;
    }
    count += size;
    if (MayStopAfter(i) && count >= kSeasonalityMinimum) {
      return i;
    }
  }
  return index.m_aiSearchOffsets.size();
}

// The values of the cells at the offsets around the day and hour, ascending
// (each cell is).
void GatherCells(std::int32_t hour, std::int32_t dayOfYear, std::span<const std::int32_t> offsets,
                 const CDayHourValueIndex& index, std::vector<float>& values) {
  values.clear();
  std::vector<std::size_t> starts;
  for (const std::int32_t offset : offsets) {
    const std::vector<float>& cell =
        index.m_aCells[static_cast<std::size_t>(GetDayHourCellAtOffset(hour, dayOfYear, offset))];
    if (!cell.empty()) {
      starts.push_back(values.size());
      values.insert(values.end(), cell.begin(), cell.end());
    }
  }
  MergeSortedRuns(values, std::move(starts));
}

}  // namespace

std::int32_t GetHourOfYearWindowChain(std::int32_t hour, std::int32_t dayOfYear, std::int32_t minimum,
                                      CDayHourIndex& index, CSegmentChain& chain) {
  chain.Clear();
  if (index.m_iTotal == -1) {
    PrepareSearch(index);
  }
  // Each cell's steps ascend: the cells' runs are merged, not sorted.
  std::vector<std::int64_t> gathered;
  std::vector<std::size_t> starts;
  if (index.m_iTotal >= minimum) {
    const bool found = IsSparse(index) ? GatherSparseWindow(hour, dayOfYear, minimum, index, gathered, starts)
                                       : GatherWindow(hour, dayOfYear, minimum, index, gathered, starts);
    if (found) {
      MergeSortedRuns(gathered, std::move(starts));
      chain.SetTimeStepIndices(gathered);
      return 1;
    }
  }
  gathered.clear();
  starts.clear();
  gathered.reserve(static_cast<std::size_t>(std::max<std::int64_t>(index.m_iTotal, 0)));
  for (const std::int32_t cell : index.m_aiFilledCells) {
    const std::vector<std::int64_t>& steps = index.m_aCells[static_cast<std::size_t>(cell)];
    starts.push_back(gathered.size());
    gathered.insert(gathered.end(), steps.begin(), steps.end());
  }
  MergeSortedRuns(gathered, std::move(starts));
  chain.SetTimeStepIndices(gathered);
  return 0;
}

std::vector<float> GetSeasonalityWindowSample(std::int32_t hour, std::int32_t dayOfYear,
                                              const CDayHourValueIndex& index) {
  CSeasonalityWindowSlider slider(index);
  return slider.GetSample(hour, dayOfYear);
}

CSeasonalityWindowSlider::CSeasonalityWindowSlider(const CDayHourValueIndex& index) : m_Index(index) {}

const std::vector<float>& CSeasonalityWindowSlider::GetSample(std::int32_t hour, std::int32_t dayOfYear) {
  const std::size_t end = m_Index.m_afAllValues.size() >= kSeasonalityMinimum
                              ? FindSeasonalityWindowEnd(hour, dayOfYear, m_Index)
                              : m_Index.m_aiSearchOffsets.size();
  if (end == m_Index.m_aiSearchOffsets.size()) {
    m_iHour = -1;
    return m_Index.m_afAllValues;
  }
  if (hour == m_iHour && dayOfYear == m_iDayOfYear + 1 && end == m_nEnd) {
    Slide(hour, dayOfYear, end);
  } else {
    GatherCells(hour, dayOfYear, std::span(m_Index.m_aiSearchOffsets).first(end + 1), m_Index, m_afSample);
  }
  m_iHour = hour;
  m_iDayOfYear = dayOfYear;
  m_nEnd = end;
  return m_afSample;
}

void CSeasonalityWindowSlider::Slide(std::int32_t hour, std::int32_t dayOfYear, std::size_t end) {
  if (m_nChangesEnd != end) {
    FindDayChanges(end);
  }
  GatherCells(hour, dayOfYear, m_aiLeavingOffsets, m_Index, m_afLeaving);
  GatherCells(hour, dayOfYear, m_aiEnteringOffsets, m_Index, m_afEntering);
  // A window holds about fifteen times the values of the cells it leaves
  // or takes on, so the passes below copy runs between those values, each
  // found by a forward search: a merge taking one value at a time would
  // wait on every step of its chain of loads. Every leaving value is in the
  // window, and equal values are the same value (the index holds no -0).
  float* const sample = m_afSample.data();
  const float* const last = sample + m_afSample.size();
  float* kept = sample;
  const float* from = sample;
  for (const float value : m_afLeaving) {
    const float* const at = std::find(from, last, value);
    std::memmove(kept, from, static_cast<std::size_t>(at - from) * sizeof(float));
    kept += at - from;
    from = at + 1;
  }
  std::memmove(kept, from, static_cast<std::size_t>(last - from) * sizeof(float));
  kept += last - from;
  m_afSpare.resize(static_cast<std::size_t>(kept - sample) + m_afEntering.size());
  float* out = m_afSpare.data();
  from = sample;
  for (const float value : m_afEntering) {
    const float* const at = std::find_if(from, static_cast<const float*>(kept), [value](float x) { return value < x; });
    out = std::copy(from, at, out);
    *out++ = value;
    from = at;
  }
  std::copy(from, static_cast<const float*>(kept), out);
  m_afSample.swap(m_afSpare);
}

void CSeasonalityWindowSlider::FindDayChanges(std::size_t end) {
  const auto offsets = std::span(m_Index.m_aiSearchOffsets).first(end + 1);
  const auto slot = [](std::int32_t offset) {
    return static_cast<std::size_t>(utilities::FloorModulo(static_cast<std::int64_t>(offset), kHoursOfYear));
  };
  std::vector<char> inWindow(kHoursOfYear, 0);
  for (const std::int32_t offset : offsets) {
    inWindow[slot(offset)] = 1;
  }
  // The day before's window holds the cells at offset - 24 from the new
  // target; the new one the cells at offset.
  m_aiLeavingOffsets.clear();
  m_aiEnteringOffsets.clear();
  for (const std::int32_t offset : offsets) {
    if (inWindow[slot(offset - kHoursOfDay)] == 0) {
      m_aiLeavingOffsets.push_back(offset - kHoursOfDay);
    }
    if (inWindow[slot(offset + kHoursOfDay)] == 0) {
      m_aiEnteringOffsets.push_back(offset);
    }
  }
  m_nChangesEnd = end;
}

}  // namespace aeolyx_engine_lib
