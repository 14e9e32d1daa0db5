#pragma once
// The steps of a frame that hold a record: those at which some column
// that no calculation makes holds a value. A step of the frame's grid
// between two records that the logger did not write holds none, and no
// figure derived at such a step is a measurement.

#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

// On the frame's grid, `written` (the column a calculation writes, when
// given) left out. Every step when the frame has no other such column:
// nothing then tells of a gap.
CSegmentChain GetRecordedSteps(const CDataFrame& frame, const CDataColumn* written = nullptr);

}  // namespace aeolyx_engine_lib
