/*
 * Turns a segment chain into one flag per step, so that a calculation can test a step by its
 * index.
 */
#include "engine/calculated/calculated_column_values.h"

#include <algorithm>

#include "engine/timeseries/segment_chain.h"

namespace aeolyx_engine_lib {

std::vector<bool> GetStepMembership(const CSegmentChain& chain, std::size_t count) {
  std::vector<bool> members(count, false);
  const auto end = static_cast<std::int64_t>(count);
  for (const CSegment& segment : chain.GetSegments()) {
    // Clamped at both ends: with a count of 4, a segment from 2 to 9 marks steps 2 and 3.
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= segment.m_iLast && i < end; ++i) {
      members[static_cast<std::size_t>(i)] = true;
    }
  }
  return members;
}

}  // namespace aeolyx_engine_lib
