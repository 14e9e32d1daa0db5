#pragma once
// The calendar months a period touches, each analysed under a copy of the
// filter narrowed to its year and month: the monthly tables walk them so.

#include <cstdint>

namespace aeolyx_engine_lib {

class CDateRange;
class CFilterCriteria;

struct SMonthsOfPeriod {
  std::int64_t m_iStartYear = 0;
  std::int64_t m_iStartMonth = 0;  // 0 January .. 11 December
  std::int64_t m_nMonths = 0;      // 0 for an invalid period
};

// From the period's start; its exclusive end's month counts only when the
// period reaches into it.
SMonthsOfPeriod GetMonthsOfPeriod(const CDateRange& period);
// The filter with its time criterion set to the year, then the month, of
// the period's month `index` (0 the start month).
CFilterCriteria GetFilterForMonthOfPeriod(const CFilterCriteria& filter, const SMonthsOfPeriod& months,
                                          std::int64_t index);

}  // namespace aeolyx_engine_lib
