#pragma once
// The C type of the buffer that holds a value of an SQL type, for the
// parameters and the result columns alike. It accepts C type codes too, so
// a buffer's stored C type maps to itself.

#include "engine/io/database/database_product.h"

#include <cstdint>

namespace aeolyx_engine_lib {

// 0 (kCUnsupported) for a type that is not read or written.
std::int16_t GetCTypeForSQLType(std::int16_t type, EDatabaseServerType database);

}  // namespace aeolyx_engine_lib
