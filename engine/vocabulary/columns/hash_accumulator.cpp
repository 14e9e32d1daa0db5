/*
 * Reduces texts, floats, keys and text sets to hashes folded into the running value, so the order
 * of the calls shapes the result.
 */
#include "engine/vocabulary/columns/hash_accumulator.h"

#include <bit>

#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {
std::uint64_t CHashAccumulator::AddText(std::string_view text) {
  std::uint64_t hash = kFnvOffsetBasis;
  // The cast keeps a signed char of 0x80 or above from spreading its sign bit over the upper
  // bytes.
  for (const char c : text) {
    hash = (hash ^ static_cast<std::uint8_t>(c)) * kFnvPrime;
  }
  return Fold(hash);
}

std::uint64_t CHashAccumulator::Add(float value) {
  // -0.0 compares equal to 0.0 but has other bits.
  return Add(std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value));
}

std::uint64_t CHashAccumulator::Add(const TriKey& key) {
  AddText(key.m_sColumnID);
  AddText(key.m_sRevisionID);
  return AddText(key.m_sDatasetID);
}

std::uint64_t CHashAccumulator::Add(const std::set<std::string>& texts) {
  for (const std::string& text : texts) {
    AddText(text);
  }
  return m_nValue;
}

}  // namespace aeolyx_engine_lib
