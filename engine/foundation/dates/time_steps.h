#pragma once
// Time steps and durations: whole steps between two instants, snapping to
// the start of a step, durations as words, gridline spacings of time axes.
// Units: date-time ticks are 100 ns, time steps microseconds, duration
// texts nanoseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/foundation/dates/date_time.h"

namespace date_time_functions {

// 1900-01-01 00:00:00, the anchor of every snapped time grid.
inline constexpr std::int64_t kGridOriginTicks = -22'089'888'000'000'000;

struct STimeStepsAndRemainder {
  std::int64_t m_iSteps;                 // truncated toward zero
  std::int64_t m_iRemainderNanoseconds;  // with the sign of the difference
};

// Throws std::runtime_error for a step of 0 or less, std::overflow_error
// for a step whose nanoseconds exceed 64 bits.
STimeStepsAndRemainder GetTimeStepsAndRemainder(std::int64_t differenceTicks, std::int64_t timeStepMicroseconds);
// The ticks `count` steps after (before, for a negative count or step) the
// given ticks; nothing when they fall outside the range of ticks.
std::optional<std::int64_t> AddTimeSteps(std::int64_t ticks, std::int64_t count, std::int64_t timeStepMicroseconds);
// The start of the step that holds the value, on the grid anchored at
// 1900-01-01 00:00 of the value's own wall clock; valid, with the value's
// offset. Throws std::runtime_error for a step of 0 or less,
// std::overflow_error for a value near the end of the range of ticks.
SDateTime FloorToTimeStep(const SDateTime& value, std::int64_t timeStepMicroseconds);

// 100-ns ticks as whole microseconds: a remainder of 5 and more rounds up,
// one below -5 down.
std::int64_t RoundTicksToMicroseconds(std::int64_t ticks);

// "10 minutes", "150 minutes", "3 days", "1,500 ms", "minus 10 minutes";
// "0.0 sec" for 0.
std::string TimeSpanToText(std::int64_t nanoseconds);
// "10 min", "10minutes", "2 hr", "1 yr" (365.25 days) or a bare count of
// microseconds, as nanoseconds; 0 when unreadable.
std::int64_t ParseDurationText(std::string_view text);
// Nanoseconds as microseconds, to the nearest (halves upwards).
std::int64_t RoundToMicroseconds(std::int64_t nanoseconds);

struct SAxisTimeSteps {
  std::int64_t m_iMajorMicroseconds;
  std::int64_t m_iMinorMicroseconds;
};
// The major and minor mark spacings (microseconds) of a time axis that
// shows the span (ticks), from a fixed ladder of spans: the gridlines of
// the time plots, the clock divisions of date axes, the grid that a
// dragged time span snaps to.
SAxisTimeSteps GetAxisTimeSteps(std::int64_t spanTicks);

// Years of 365 days covered by a number of records of the given length
// (ticks); 0 for a length of 0 or less.
float GetYearsFromRecordCount(std::uint64_t recordCount, std::int64_t recordLengthTicks);

}  // namespace date_time_functions
