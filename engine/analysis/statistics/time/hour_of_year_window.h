#pragma once
// Windows of neighbouring hours of the year around one day and hour, grown
// in the search order of the day-and-hour indexes until they hold enough
// data. A window is tested only after a complete pair of mirrored offsets
// beyond the first week, so it never leans to one side.

#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CSegmentChain;
struct CDayHourIndex;
struct CDayHourValueIndex;

// The window's steps, ascending, in `chain` (cleared first; it keeps its
// grid): 1 when the window reached `minimum` steps, 0 when the index holds
// fewer in all and the chain got every indexed step. Counts the index's
// steps on first use.
std::int32_t GetHourOfYearWindowChain(std::int32_t hour, std::int32_t dayOfYear, std::int32_t minimum,
                                      CDayHourIndex& index, CSegmentChain& chain);

// The values of the window around the day and hour once it holds 50,
// ascending (the index's sorted cells merged); every value of the index,
// ascending, when it never does.
std::vector<float> GetSeasonalityWindowSample(std::int32_t hour, std::int32_t dayOfYear,
                                              const CDayHourValueIndex& index);

}  // namespace aeolyx_engine_lib
