#pragma once
// A series laid on a coarser grid, as the plots draw it.

#include <cstdint>

#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {

// From the series' start floored to the step (whole steps from 1900-01-01
// 00:00 on its wall clock) until its end is covered. Throws
// std::runtime_error for a step of 0 or less.
CSmartSegment MakeSmartSegmentForTimeStep(const ITimeSeries& series, std::int64_t timeStepMicroseconds);

}  // namespace aeolyx_engine_lib
