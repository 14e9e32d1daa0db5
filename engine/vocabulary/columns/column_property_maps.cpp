/*
 * Writes and reads the five property maps of a column in one fixed order behind a schema number.
 * SaveMap and LoadMap handle one map each, and load collects all five before it swaps them in.
 * Nothing in the stream marks which map follows, so save and load must keep the same order and
 * value widths.
 */
#include "engine/vocabulary/columns/column_property_maps.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <type_traits>

#include "engine/foundation/archives/archive_schema.h"

namespace aeolyx_engine_lib {
namespace {

template <typename TValue>
void SaveMap(cereal::BinaryOutputArchive& ar, const std::map<std::int32_t, TValue>& map) {
  // Widened to 64 bits so that the layout does not depend on the size of size_t.
  ar(static_cast<std::uint64_t>(map.size()));
  for (const auto& [key, value] : map) {
    ar(key, value);
  }
}

// Booleans are read as bytes: a damaged file must not yield an invalid bool.
template <typename TStored, typename TValue>
std::map<std::int32_t, TValue> LoadMap(cereal::BinaryInputArchive& ar) {
  std::uint64_t count = 0;
  ar(count);
  std::map<std::int32_t, TValue> map;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::int32_t key = 0;
    TStored value{};
    ar(key);
    if constexpr (std::is_same_v<TStored, std::string>) {
      utilities::LoadArchiveText(ar, value);
    } else {
      ar(value);
    }
    // emplace leaves an existing entry alone, which is how the first of a repeated key wins. For
    // booleans the cast turns any non-zero byte into true, so a stored 2 becomes a valid bool.
    map.emplace(key, static_cast<TValue>(std::move(value)));
  }
  return map;
}

}  // namespace

void SColumnPropertyMaps::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0});
  SaveMap(ar, m_mapBoolProperties);
  SaveMap(ar, m_mapIntProperties);
  SaveMap(ar, m_mapNumericProperties);
  SaveMap(ar, m_mapTextProperties);
  SaveMap(ar, m_mapColorProperties);
}

void SColumnPropertyMaps::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SColumnPropertyMaps");
  // Read whole before anything changes, so that a failure keeps the old maps.
  auto boolProperties = LoadMap<std::uint8_t, bool>(ar);
  auto intProperties = LoadMap<std::int32_t, std::int32_t>(ar);
  auto numericProperties = LoadMap<float, float>(ar);
  auto textProperties = LoadMap<std::string, std::string>(ar);
  auto colorProperties = LoadMap<std::uint32_t, std::uint32_t>(ar);
  // Swapping these maps does not throw, so after the first swap the other four surely follow.
  m_mapBoolProperties.swap(boolProperties);
  m_mapIntProperties.swap(intProperties);
  m_mapNumericProperties.swap(numericProperties);
  m_mapTextProperties.swap(textProperties);
  m_mapColorProperties.swap(colorProperties);
}

}  // namespace aeolyx_engine_lib
