#pragma once
// The value that marks a missing measurement in data columns and files.

namespace aeolyx_engine_lib {

inline constexpr float MissingValue = -999999.0f;

}  // namespace aeolyx_engine_lib
