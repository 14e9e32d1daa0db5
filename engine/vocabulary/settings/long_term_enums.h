#pragma once
// What a long-term adjustment refers to.

#include <cstdint>

namespace aeolyx_engine_lib {

enum class EReferenceOption : std::int32_t { NONE = 0, DATASET = 1, ADJUSTMENT = 2 };

}  // namespace aeolyx_engine_lib
