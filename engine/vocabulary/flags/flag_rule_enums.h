#pragma once
// The unit of a flag rule's time interval.

#include <cstdint>

namespace aeolyx_engine_lib {

enum class ETimeInterval : std::int32_t { NA = -1, TIMESTEPS = 0, MINUTES = 1, HOURS = 2 };

}  // namespace aeolyx_engine_lib
