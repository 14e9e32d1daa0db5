#pragma once
// For tests: the missing value by a one-letter name, so that the tables of
// readings stay aligned. Tests only.

#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib::testing_support {

inline constexpr float M = MissingValue;

}  // namespace aeolyx_engine_lib::testing_support
