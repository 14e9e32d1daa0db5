/*
 * Decides from a filter's time criterion whether it names a single calendar month.
 */
#include "ui/analysis/filter_months.h"

#include <cstdint>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/time/year_month.h"

namespace ui {

bool SelectsOneMonth(const aeolyx_engine_lib::CFilterCriteria* pCriteria) {
  if (pCriteria == nullptr) {
    return false;
  }
  const aeolyx_engine_lib::CFilterCriterionTime& time = pCriteria->GetTimeCriterion();
  const std::vector<aeolyx_engine_lib::CYearMonth>& months = time.m_yearMonths.m_aMonths;
  const auto isMonth = [](std::int64_t month) { return month >= 1 && month <= 12; };
  // First month 3 with last -1 or 3 is one month; 3 to 5 is not. Month numbers outside 1 to 12 do
  // not count.
  return (months.size() == 1 && isMonth(months.front().m_iMonthOneIndexed)) ||
         (isMonth(time.m_iFirstMonth) && (time.m_iLastMonth == -1 || time.m_iLastMonth == time.m_iFirstMonth));
}

}  // namespace ui
