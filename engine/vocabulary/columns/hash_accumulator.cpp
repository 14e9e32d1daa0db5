#include "engine/vocabulary/columns/hash_accumulator.h"

#include <bit>

#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

constexpr std::uint64_t FnvStep(std::uint64_t hash, std::uint8_t byte) { return (hash ^ byte) * kFnvPrime; }

}  // namespace

std::uint64_t CHashAccumulator::AddText(std::string_view text) {
  std::uint64_t hash = kFnvOffsetBasis;
  for (const char c : text) {
    hash = FnvStep(hash, static_cast<std::uint8_t>(c));
  }
  return Fold(hash);
}

std::uint64_t CHashAccumulator::Add(float value) {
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

std::uint64_t CHashAccumulator::AddBytes(std::uint64_t bytes, std::size_t count) {
  std::uint64_t hash = kFnvOffsetBasis;
  for (std::size_t i = 0; i < count; ++i) {
    hash = FnvStep(hash, static_cast<std::uint8_t>(bytes >> (8 * i)));
  }
  return Fold(hash);
}

std::uint64_t CHashAccumulator::Fold(std::uint64_t hash) {
  if (m_bFirstValue) {
    m_bFirstValue = false;
    m_nValue = hash;
  } else {
    m_nValue ^= hash + 0x9e3779b9ull + (m_nValue << 6) + (m_nValue >> 2);
  }
  return m_nValue;
}

}  // namespace aeolyx_engine_lib
