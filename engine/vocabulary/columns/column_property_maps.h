#pragma once
// The keyed properties of a data column: boolean, integer, numeric, text and
// colour properties addressed by small integer keys. The data column's
// accessors give the keys their meaning; keys it does not know, read from
// files, are kept, compared and stored like the others.

#include <cstdint>
#include <map>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

struct SColumnPropertyMaps {
  std::map<std::int32_t, bool> m_mapBoolProperties;
  std::map<std::int32_t, std::int32_t> m_mapIntProperties;
  std::map<std::int32_t, float> m_mapNumericProperties;
  std::map<std::int32_t, std::string> m_mapTextProperties;
  // Colours with red in the lowest byte; stored as 32-bit integers.
  std::map<std::int32_t, std::uint32_t> m_mapColorProperties;

  // Every map holds the same keys with the same values (floats compared
  // exactly, so NaN equals nothing; texts byte for byte).
  bool operator==(const SColumnPropertyMaps& other) const = default;

  // u16 schema 0, then the five maps in the order above, each a u64 count and
  // its entries in ascending key order (i32 key, then u8, i32, f32, text or
  // 32-bit value). Reading replaces every map; a key stored twice keeps its
  // first value.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

}  // namespace aeolyx_engine_lib
