#pragma once
// The units of a data column: a code of the unit table for the measurement
// types that measure a quantity, or free text (with code 0) for the types
// that measure none.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

struct SUnits {
  std::int32_t m_iUnits = 0;
  // Used when the code is 0.
  std::string m_sUnits;
};

}  // namespace aeolyx_engine_lib
