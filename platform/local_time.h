#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

// Re-entrant breakdowns of seconds since 1970-01-01 00:00:00 UTC, as UTC and
// as the computer's local time (with its daylight-saving rules). Both return
// false when the system cannot break the instant down.
bool BreakDownUtc(std::int64_t secondsSince1970, std::tm& out);
bool BreakDownLocal(std::int64_t secondsSince1970, std::tm& out);

}  // namespace platform
