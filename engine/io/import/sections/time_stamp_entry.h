#pragma once
// One time stamp of an imported time series with its step from the stamp
// before it.

#include <cstdint>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

struct STimeStampEntry {
  // 100-ns ticks (those of SDateTime).
  std::int64_t m_iTicks = 0;
  // Microseconds from the previous entry, truncated toward zero; 0 for the
  // first entry of a list.
  std::int64_t m_iStep = 0;

  friend bool operator==(const STimeStampEntry&, const STimeStampEntry&) = default;
};

// The stamps of the import results: the count as u64, then per entry its
// ticks and step as i64.
void SaveTimeStampEntries(cereal::BinaryOutputArchive& ar, const std::vector<STimeStampEntry>& entries);
void LoadTimeStampEntries(cereal::BinaryInputArchive& ar, std::vector<STimeStampEntry>& entries);

}  // namespace aeolyx_engine_lib
