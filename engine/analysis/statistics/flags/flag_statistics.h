#pragma once
// The result table of the flag statistics of one column: per row (a
// calendar month of the record, a month of the year, or a calendar year)
// and per flag of the column's frame, the steps that carry the flag, with
// each flag's total under the filter. The monthly and annual units fill it.
//
// Each count is that of the filter with its flag part replaced by the one
// flag ("<Unflagged data>": no flag) and its choice of years and months by
// the row's period; every other part of the filter still applies. Each
// flag is evaluated once over the whole record and cut into the rows'
// calendar periods, instead of a filter evaluation per cell.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/foundation/numbers/int_matrix.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;
class CSegmentChain;

// The steps of the column's own grid at which it carries the flag
// ("<Unflagged data>": none) among those the filter, its flag part set
// aside, passes for it: the flag is looked at in that column alone, never in
// the columns the filter's conditions read, which need not carry it. Every
// flag count (the flagged-data table, the monthly and annual statistics)
// is this one.
CSegmentChain GetStepsCarryingFlag(const CDataColumn& column, const std::string& flagID, const CFilterCriteria& filter,
                                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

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

 protected:
  // With the rows' periods (years and months as set) and the flags filled
  // in: each flag's total and count per row for the key's column, whose
  // frame on the filter's grid exists.
  void CountFlags(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter);
};

// A row per calendar month the column's frame touches (or per month of the
// year over all years), against the unflagged pseudo-flag and every flag
// any column of the frame carries. False, keeping the table, without the
// column, its frame, or its frame on the filter's grid (made on a miss;
// none when it cannot be made); clears the dirty flag otherwise.
class CVizadivaMonthlyFlagStatistics : public CVizadivaFlagStatisticsBase {
 public:
  bool Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter, bool monthsOfYear);
};

// A row per calendar year the column's frame touches, against the
// unflagged pseudo-flag and the flags the column itself carries. A filter
// of one chosen month counts that month of each year.
class CVizadivaAnnualFlagStatistics : public CVizadivaFlagStatisticsBase {
 public:
  bool Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter);
};

}  // namespace aeolyx_engine_lib
