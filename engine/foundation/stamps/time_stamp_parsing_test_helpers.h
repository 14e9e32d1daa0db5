#pragma once
// For the tests of the time-stamp parsers: a parser by its number in the
// tables (1-based, as the tables list them).

#include <cstddef>

#include "engine/foundation/stamps/time_stamp_parsing.h"

namespace date_time_parsing {

inline const SDateTimeParser& Stamp(std::size_t number) { return GetStampParsers().at(number - 1); }
inline const SDateTimeParser& Component(std::size_t number) { return GetComponentParsers().at(number - 1); }

}  // namespace date_time_parsing
