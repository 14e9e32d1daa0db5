/*
 * Turns a period into a start year, a zero-based start month and a count of months, then turns an
 * index into that run back into a calendar year and month on a copy of the filter.
 */
#include "engine/analysis/statistics/base/months_of_period.h"

#include <algorithm>

#include "engine/foundation/dates/date_time.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

SMonthsOfPeriod GetMonthsOfPeriod(const CDateRange& period) {
  SMonthsOfPeriod months;
  if (!period.GetStart().IsValid()) {
    return months;
  }
  const SDateTimeFields start = date_time_functions::BreakDownDateTime(period.GetStart());
  months.m_iStartYear = start.tm_year + 1900;
  months.m_iStartMonth = start.tm_mon;
  // A negative count becomes 0, so a loop over the months runs no times.
  months.m_nMonths = std::max<std::int64_t>(date_time_functions::GetNumberOfCalendarMonths(period), 0);
  return months;
}

CFilterCriteria GetFilterForMonthOfPeriod(const CFilterCriteria& filter, const SMonthsOfPeriod& months,
                                          std::int64_t index) {
  constexpr std::int64_t kMonthsPerYear = 12;
  const std::int64_t month = months.m_iStartMonth + index;
  CFilterCriteria narrowed(filter);
  // Months past December carry into the year: start month 10 of 2020 with index 3 gives 13, so
  // 2021 and month 1 + 1 = 2, February.
  narrowed.GetTimeCriterionForChange().SetYear(months.m_iStartYear + month / kMonthsPerYear);
  narrowed.GetTimeCriterionForChange().SetMonth(month % kMonthsPerYear + 1);
  return narrowed;
}

}  // namespace aeolyx_engine_lib
