#pragma once
// What the analysis plots' tests feed their builders: periods (hours,
// months) whose mean is a base plus the period's index, some left empty.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/vocabulary/statistics/stats_data_column.h"

namespace ui::testing {

template <std::size_t N>
void FillRisingMeans(std::array<aeolyx_engine_lib::CStatsDataColumn, N>& periods, float base,
                     const std::vector<std::size_t>& empty) {
  for (std::size_t i = 0; i < N; ++i) {
    periods[i].m_nCount = 6;
    periods[i].m_fMean = base + static_cast<float>(i);
  }
  for (std::size_t i : empty) {
    periods[i].m_nCount = 0;
  }
}

}  // namespace ui::testing
