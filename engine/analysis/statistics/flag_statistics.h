#pragma once
// The result table of the flag statistics of one column: per row (a
// calendar month of the record, a month of the year, or a calendar year)
// and per flag of the column's frame, the steps that carry the flag, with
// each flag's total under the filter. The monthly and annual units fill it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/vizadiva.h"
#include "engine/foundation/int_matrix.h"

namespace aeolyx_engine_lib {

class CVizadivaFlagStatisticsBase : public CVizadiva {
 public:
  CVizadivaFlagStatisticsBase() = default;
  ~CVizadivaFlagStatisticsBase() override;

  // An empty table of that many rows (years and months -1) and flags
  // (counts and totals 0, IDs empty); earlier contents go.
  void Initialize(std::uint64_t rows, std::uint64_t flags);

  std::vector<std::int64_t> m_aiRowYears;   // -1: not tied to a year
  std::vector<std::int64_t> m_aiRowMonths;  // 1..12; -1 for a year's row
  CIntMatrix m_Counts;                      // rows x flags
  std::vector<std::uint64_t> m_anFlagTotals;
  std::vector<std::string> m_asFlagIDs;  // in the order of the frame's flags
  bool m_bMonthsOfYear = false;          // rows are the twelve months over all years
};

}  // namespace aeolyx_engine_lib
