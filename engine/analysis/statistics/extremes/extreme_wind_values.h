#pragma once
// What the extreme-wind methods read off a run of filtered time steps: the
// statistics of its values with the time of its largest value, and the
// chain that marks such times on the analysed grid.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CSmartSegment;
class CStatsDataColumn;

// A column's values at the steps of a chain, missing values kept, beside
// the steps' indices on the chain's grid; both empty when the column is not
// on the chain's grid.
struct SValuesOnChain {
  SValuesOnChain() = default;
  SValuesOnChain(const CDataColumn& column, const CSegmentChain& chain);

  CTimeContext m_grid;
  std::vector<std::int64_t> m_aiSteps;
  std::vector<float> m_afValues;
};

// Count, mean, extremes and spread of the valid values among entries
// [first, last) into `stats` (units and possible steps untouched), and the
// centre time of the first step holding the largest of them (the running
// maximum starts at -100); `timeOfMaximum` stays as it is without values.
void DescribeExtremeValues(const SValuesOnChain& run, std::size_t first, std::size_t last, CStatsDataColumn& stats,
                           SDateTime& timeOfMaximum);

// The steps of the series' grid that hold the times, in order, each as a
// one-step segment (neighbours merged); a time outside the series, or one
// at or before the previous step, is left out. Empty on a series without a
// grid.
CSegmentChain GetChainOfTimes(const CSmartSegment& series, const std::vector<SDateTime>& times);

}  // namespace aeolyx_engine_lib
