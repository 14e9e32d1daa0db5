#pragma once
// What the diurnal-profile tests compare: the means a column equal to its
// hour of the day gives, and the counts of a profile's hours.

#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"

namespace aeolyx_engine_lib::testing {

// Hour h's mean is h plus the offset.
inline std::vector<float> HourOfDay(float offset = 0.0f) {
  std::vector<float> means;
  for (std::size_t h = 0; h < CVizadivaDiurnalProfile::kHours; ++h) {
    means.push_back(static_cast<float>(h) + offset);
  }
  return means;
}

inline std::vector<std::uint64_t> Counts(const CVizadivaDiurnalProfile& profile) {
  std::vector<std::uint64_t> counts;
  for (const CStatsDataColumn& hour : profile.m_aHours) {
    counts.push_back(hour.m_nCount);
  }
  return counts;
}

}  // namespace aeolyx_engine_lib::testing
