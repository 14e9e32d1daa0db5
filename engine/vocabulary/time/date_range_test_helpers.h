#pragma once
// For tests: time points and date ranges written as ISO 8601 texts. Tests
// only.

#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib::testing_support {

inline SDateTime T(const char* iso) { return date_time_functions::ParseISO8601DateTime(iso); }
inline CDateRange R(const char* start, const char* end) { return CDateRange(T(start), T(end)); }

}  // namespace aeolyx_engine_lib::testing_support
