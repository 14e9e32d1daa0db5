#include "engine/io/import/sections/time_stamp_entry.h"

#include <cereal/archives/binary.hpp>

namespace aeolyx_engine_lib {

void SaveTimeStampEntries(cereal::BinaryOutputArchive& ar, const std::vector<STimeStampEntry>& entries) {
  ar(static_cast<std::uint64_t>(entries.size()));
  for (const STimeStampEntry& entry : entries) {
    ar(entry.m_iTicks, entry.m_iStep);
  }
}

void LoadTimeStampEntries(cereal::BinaryInputArchive& ar, std::vector<STimeStampEntry>& entries) {
  std::uint64_t count = 0;
  ar(count);
  entries.clear();
  // Reserved only as far as a sane count goes: a damaged count must fail
  // on reading, not on allocating.
  entries.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 20)));
  for (std::uint64_t i = 0; i < count; ++i) {
    STimeStampEntry entry;
    ar(entry.m_iTicks, entry.m_iStep);
    entries.push_back(entry);
  }
}

}  // namespace aeolyx_engine_lib
