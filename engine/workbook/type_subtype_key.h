#pragma once
// A column's kind: measurement type and statistic subtype, by their codes.
// 0 in either half matches any code.

#include <cstdint>

namespace aeolyx_engine_lib {

struct STypeSubtypeKey {
  std::int32_t m_iType = 0;
  std::int32_t m_iSubtype = 0;

  friend bool operator==(const STypeSubtypeKey&, const STypeSubtypeKey&) = default;
};

}  // namespace aeolyx_engine_lib
