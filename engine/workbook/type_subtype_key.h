#pragma once
// A column's kind: measurement type and statistic subtype, by their codes.
// 0 in either half matches any code. As one 64-bit value the type is the
// low and the subtype the high half.

#include <cstdint>

namespace aeolyx_engine_lib {

struct STypeSubtypeKey {
  std::int32_t m_iType = 0;
  std::int32_t m_iSubtype = 0;

  std::uint64_t ToUInt64() const {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_iSubtype)) << 32) |
           static_cast<std::uint32_t>(m_iType);
  }
  static STypeSubtypeKey FromUInt64(std::uint64_t key) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(key & 0xFFFFFFFFu)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32))};
  }
  friend bool operator==(const STypeSubtypeKey&, const STypeSubtypeKey&) = default;
};

}  // namespace aeolyx_engine_lib
