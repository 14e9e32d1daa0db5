#pragma once
// The number texts of the history: counts grouped by thousands, decimals
// trimmed to a number of significant digits, and intervals in the user's
// style.

#include <cstddef>
#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

class ITimeSpan;

namespace modification_texts {

// Most lists of the history name up to three entries.
inline constexpr std::size_t kMostColumnsNamed = 3;
// The user's long date.
inline constexpr std::int32_t kLongDate = 3;

// 1,234.
std::string CountText(std::uint64_t count);
// At most `digits` significant digits, trailing zeros dropped, grouped.
std::string TrimmedNumber(float value, int digits);
// "<start> to <end>" with times of day; with the zone when asked.
std::string IntervalText(const ITimeSpan& span, bool withZone);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
