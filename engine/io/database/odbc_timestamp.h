#pragma once
// The driver's timestamp structure and the engine's tick counts.

#include "platform/odbc_calls.h"

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

struct SDateTime;

// The calendar fields of the ticks, the fraction kept to `decimalDigits`
// (0 to 6) places of a second, rounded half down; a fraction that rounds to
// a whole second carries into the seconds and on. Sub-microsecond parts are
// dropped.
platform::SOdbcTimestamp ToSQLTimestamp(std::int64_t ticks, std::int16_t decimalDigits);

// The value of a timestamp the driver read, the fraction cut to whole
// microseconds (a fraction above 999999499 ns gains one microsecond);
// invalid for fields that are not a date.
SDateTime TimestampToDateTime(const platform::SOdbcTimestamp& timestamp);

// "YYYY-MM-DD hh:mm:ss" and, for a fraction, "." and its nanoseconds; only
// built for the verbose log (empty without `build`).
std::string TimestampToText(const platform::SOdbcTimestamp& timestamp, bool build);

}  // namespace aeolyx_engine_lib
