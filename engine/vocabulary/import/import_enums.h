#pragma once
// Choices of a text import's time-series configuration and the provenance of
// an import setting. Stored by name (see settings_enum_names.h).

#include <cstdint>

namespace aeolyx_engine_lib {

// What to do with time stamps that are not on the series' time grid.
enum class EOutOfPhaseTimestamps : std::int32_t { UNSPECIFIED = 0, IGNORE = 1, AVERAGE = 2 };

// What to do with a time stamp that occurs more than once.
enum class ERepeatedTimestamps : std::int32_t { UNSPECIFIED = 0, USE_FIRST = 1, USE_LAST = 2, AVERAGE = 3 };

// Which moment of its averaging interval a time stamp names; 0 is unset.
enum class ETimeStampMeaning : std::int32_t { UNSET = 0, START = 1, MIDDLE = 2, END = 3 };

// Where an import setting came from; a higher rank wins.
enum class EHowValueZidSet : std::int32_t { DEFAULT = 0, DETECTED = 1, FILETYPE = 2, BY_USER = 3 };

}  // namespace aeolyx_engine_lib
