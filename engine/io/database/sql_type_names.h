#pragma once
// The names of ODBC SQL and C type codes in conversion messages.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

// "<unknown type>" for a code that has no name.
std::string GetSQLTypeName(std::int16_t code);

}  // namespace aeolyx_engine_lib
