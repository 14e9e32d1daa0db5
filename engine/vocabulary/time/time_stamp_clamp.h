#pragma once
// A picked time moved onto the time stamps of a series: the nearest stamp
// inside its span (a remainder of half a step or more going to the later
// one), the first stamp before it and the last after it. Pickers and
// diagrams give any time; a calibration period must start on a stamp.

#include "engine/foundation/dates/date_time.h"

namespace aeolyx_engine_lib {
class ITimeSeries;
}

namespace date_time_functions {

// The time is read on the series' clock (its UTC offset) when both carry
// one; the answer carries the series' offset. A series without steps or
// without a valid start gives the time unchanged.
aeolyx_engine_lib::SDateTime ClampToTimeStamps(const aeolyx_engine_lib::SDateTime& time,
                                               const aeolyx_engine_lib::ITimeSeries& series);

}  // namespace date_time_functions
