/*
 * Thin wrappers that fix the formatting flags in one place, so that numbers and intervals read
 * alike throughout the history.
 */
#include "engine/history/history_numbers.h"

#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib::modification_texts {

std::string CountText(std::uint64_t count) { return utilities::UInt64ToString(count, true); }

std::string TrimmedNumber(float value, int digits) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, digits, true);
}

// The caller chooses only whether the zone shows; the other two flags are fixed.
std::string IntervalText(const ITimeSpan& span, bool withZone) { return date_time_functions::GetTimeSpanText(span, true, withZone, false); }

}  // namespace aeolyx_engine_lib::modification_texts
