#pragma once
// Arithmetic on time spans, time grids and time series: durations and
// calendar counts of a span, membership and overlap, compatibility of two
// grids, the position of a date-time on a grid, and short descriptions.
//
// A date-time given to a grid function is first brought into the offset of
// the grid's reference date R. Index i of a grid with step s stands for
// [R + i x s, R + (i + 1) x s). Spans and grids that are not valid give
// false, 0 or an empty result; nothing throws except where noted.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"

namespace aeolyx_engine_lib {
class CDateRange;
class ITimeContext;
class ITimeSeries;
class ITimeSpan;
}  // namespace aeolyx_engine_lib

namespace date_time_functions {

using aeolyx_engine_lib::ITimeContext;
using aeolyx_engine_lib::ITimeSeries;
using aeolyx_engine_lib::ITimeSpan;

// Spans.
// End minus start to the nearest microsecond (-0.5 rounds towards zero).
std::int64_t GetDurationInMicroseconds(const ITimeSpan& span);
// [first instant, last instant] of the span.
aeolyx_engine_lib::CDateRange GetInnerDateRange(const ITimeSpan& span);
// Calendar years, quarters and months that the open interval of a valid
// span touches, on its own wall clock.
std::int64_t GetNumberOfCalendarYears(const ITimeSpan& span);
std::int64_t GetNumberOfCalendarQuarters(const ITimeSpan& span);
std::int64_t GetNumberOfCalendarMonths(const ITimeSpan& span);
std::vector<std::int64_t> GetCalendarYears(const ITimeSpan& span);
// Whole days; a span that is not whole days from midnight counts one more.
std::int64_t GetNumberOfDays(const ITimeSpan& span);
// Year and month (1..12) of the span's month k (0 the first month); false
// (both 0) when the span has fewer than k months.
bool GetYearAndMonthOfMonthIndex(const ITimeSpan& span, std::int64_t monthIndex, std::int32_t& year,
                                 std::int32_t& month);
bool IsInTimeSpan(const ITimeSpan& span, const SDateTime& value);
bool DoTimeSpansOverlap(const ITimeSpan& a, const ITimeSpan& b);
bool ContainsTimeSpan(const ITimeSpan& outer, const ITimeSpan& inner);
// The other span starts before the span or ends after it.
bool ExtendsBeyond(const ITimeSpan& span, const ITimeSpan& other);
// The user preferences' texts of the span and of its length.
std::string GetTimeSpanText(const ITimeSpan& span, bool showTimeOfDay, bool appendZone, bool isoDates);
std::string GetDurationText(const ITimeSpan& span);

// Grids.
// Same step, and each reference date on the other's grid.
bool AreTimeContextsCompatible(const ITimeContext& a, const ITimeContext& b);
// Compatible, and both reference dates in the same offset (absent counts
// as UTC).
bool AreTimeContextsCompatibleInSameZone(const ITimeContext& a, const ITimeContext& b);
// The same instant as reference date and the same step.
bool AreTimeContextsEqual(const ITimeContext& a, const ITimeContext& b);
// Equal, and the reference dates written in the same offset.
bool AreTimeContextsIdentical(const ITimeContext& a, const ITimeContext& b);
// The coarsest time style of FormatDateTime that shows every time stamp of
// the grid exactly: 3 minutes, 5 seconds, 6 milliseconds, 7 microseconds,
// 8 nanoseconds.
std::int32_t GetTimeStampPrecision(const ITimeContext& grid);
// Every full hour on the wall clock of `offset` is a time stamp of the grid
// (the step divides one hour; R must be written in that offset).
bool IsTimeGridHourAligned(const ITimeContext& grid, const SDateTime& offset);
bool IsOnTimeGrid(const ITimeContext& grid, const SDateTime& value);
// The nearest time stamp; half-way goes to the later one. Throws
// std::runtime_error for a step of 0 or less.
SDateTime RoundToNearestTimeStamp(const ITimeContext& grid, const SDateTime& value);
// Floor of (value - R) / step, also before R. Needs a step above 0.
std::int64_t GetTimeStepIndex(const ITimeContext& grid, const SDateTime& value);
// Whole steps from b's reference date to a's; 0 when the grids are not
// compatible, which a caller must test first (AreTimeContextsCompatible):
// 0 is also a real offset.
std::int64_t GetTimeStepOffset(const ITimeContext& a, const ITimeContext& b);
// The index in `target` of the source's step `index`; nothing when the
// grids are not compatible (no index of one names a step of the other).
std::optional<std::int64_t> ConvertTimeStepIndex(const ITimeContext& target, const ITimeContext& source,
                                                 std::int64_t index);
// Position 2 the centre of the step, 3 its end, any other its start.
SDateTime GetTimeStamp(const ITimeContext& grid, std::int64_t index, std::int32_t position);
// Start and end of the step as time of day in ticks, whole microseconds;
// a step that ends at midnight ends at 24:00.
void GetTimeOfDayOfTimeStep(const ITimeContext& grid, std::int64_t index, std::int64_t& startTicks,
                            std::int64_t& endTicks);
// "10min anchored at 2020-01-01 00:00:00Z".
std::string GetTimeContextText(const ITimeContext& grid);

// Series.
// The nearest time stamp inside the series, else its start or its end.
SDateTime GetNearestTimeStamp(const ITimeSeries& series, const SDateTime& value);
// Weeks starting on weekday firstWeekday (0 Monday .. 6 Sunday); week 0
// holds the centre of step 0.
std::int64_t GetWeekIndexOfTimeStep(const ITimeSeries& series, std::int64_t index, std::int32_t firstWeekday);

}  // namespace date_time_functions
