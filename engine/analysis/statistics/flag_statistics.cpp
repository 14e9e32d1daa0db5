/*
 * Resets the flag count table to a given size, dropping earlier periods, counts, totals and IDs
 * but leaving the months-of-year mark as set.
 */
#include "engine/analysis/statistics/flag_statistics.h"

namespace aeolyx_engine_lib {

CVizadivaFlagStatisticsBase::~CVizadivaFlagStatisticsBase() = default;

void CVizadivaFlagStatisticsBase::Initialize(std::uint64_t rows, std::uint64_t flags) {
  m_aiRowYears.assign(rows, -1);
  m_aiRowMonths.assign(rows, -1);
  m_Counts.Resize(rows, flags);
  m_anFlagTotals.assign(flags, 0);
  m_asFlagIDs.assign(flags, std::string());
}

}  // namespace aeolyx_engine_lib
