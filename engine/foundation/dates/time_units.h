#pragma once
// The time units, by name: date-time ticks are 100 ns, time steps and
// offsets in a time series microseconds, duration texts nanoseconds. Code
// converts and counts with these names, never with numbers of its own.

#include <cstdint>

namespace aeolyx_engine_lib {

inline constexpr std::int64_t kTicksPerMicrosecond = 10;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerTenMinutes = 10 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

inline constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
inline constexpr std::int64_t kMicrosecondsPerMinute = 60 * kMicrosecondsPerSecond;
// The usual logger time step.
inline constexpr std::int64_t kMicrosecondsPerTenMinutes = 10 * kMicrosecondsPerMinute;
inline constexpr std::int64_t kMicrosecondsPerHour = 60 * kMicrosecondsPerMinute;
inline constexpr std::int64_t kMicrosecondsPerDay = 24 * kMicrosecondsPerHour;

inline constexpr std::int64_t kNanosecondsPerTick = 100;
inline constexpr std::int64_t kNanosecondsPerMicrosecond = 1'000;
inline constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;
inline constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
inline constexpr std::int64_t kNanosecondsPerMinute = 60 * kNanosecondsPerSecond;
inline constexpr std::int64_t kNanosecondsPerHour = 60 * kNanosecondsPerMinute;
inline constexpr std::int64_t kNanosecondsPerDay = 24 * kNanosecondsPerHour;

inline constexpr std::int32_t kMinutesPerDay = 24 * 60;

}  // namespace aeolyx_engine_lib
