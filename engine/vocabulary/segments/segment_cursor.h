#pragma once
// Membership of ascending step indices in the segments of a chain: each
// test resumes from the segment the last one found, so that a pass over
// the steps is linear in steps and segments and allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CSegmentCursor {
 public:
  // The segments must outlive the cursor.
  explicit CSegmentCursor(const std::vector<CSegment>& segments) : m_pSegments(&segments) {}

  // Indices must not decrease from one call to the next.
  bool Contains(std::int64_t index) {
    const std::vector<CSegment>& segments = *m_pSegments;
    while (m_iSegment < segments.size() && segments[m_iSegment].m_iLast < index) {
      ++m_iSegment;
    }
    return m_iSegment < segments.size() && segments[m_iSegment].m_iFirst <= index;
  }

 private:
  const std::vector<CSegment>* m_pSegments;
  std::size_t m_iSegment = 0;
};

}  // namespace aeolyx_engine_lib
