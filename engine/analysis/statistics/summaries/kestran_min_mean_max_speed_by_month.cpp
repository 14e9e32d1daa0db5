/*
 * Builds a month-by-month table for one speed column. The column is fetched on the filter's time
 * grid, its period is split into calendar months, and the column and its two children go through
 * the cached statistics once per month and once for the whole period. The same helper fills the
 * monthly entries and the overall one, so they differ only in the filter they are given. The
 * checks that can fail come before any earlier result but the key is overwritten.
 */
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed_by_month.h"

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/months_of_period.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using SMinMeanMaxStats = CVizadivaKESTRANMinMeanMaxSpeedByMonth::SMinMeanMaxStats;

// A null child yields default statistics, so a missing minimum or maximum needs no special case in
// the callers.
CStatsDataColumn ByMonthChildStats(const CDataColumn* child, const CFilterCriteria& filter) {
  return child != nullptr ? *GetCachedStatsOfColumn(*child, filter, false) : CStatsDataColumn();
}

SMinMeanMaxStats ByMonthMinMeanMax(const CDataColumn& column, const CDataColumn* minimum, const CDataColumn* maximum,
                            const CFilterCriteria& filter) {
  // The braces fill SMinMeanMaxStats by position: minimum, mean, maximum. Reordering its fields
  // would swap the results without a compile error.
  return {ByMonthChildStats(minimum, filter), *GetCachedStatsOfColumn(column, filter, false),
          ByMonthChildStats(maximum, filter)};
}

}  // namespace

CVizadivaKESTRANMinMeanMaxSpeedByMonth::~CVizadivaKESTRANMinMeanMaxSpeedByMonth() = default;

bool CVizadivaKESTRANMinMeanMaxSpeedByMonth::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  m_kColumn = settings.m_kValueColumn;
  if (workbook.GetDataColumn(m_kColumn) == nullptr) {
    return false;
  }
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  const CDataColumn* column = workbook.GetResampledDataColumn(m_kColumn, filter.GetTimeContext(), GetReceiver());
  if (column == nullptr) {
    return false;
  }
  const SMonthsOfPeriod months =
      GetMonthsOfPeriod(filter.GetTimeCriterion().NarrowDateRange(&workbook, column->GetDateRange()));
  m_iStartYear = months.m_iStartYear;
  m_iStartMonth = months.m_iStartMonth;
  // The children are looked up from the resampled column, not from the one the key names in the
  // workbook.
  const CDataColumn* minimum = column->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MIN));
  const CDataColumn* maximum = column->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX));
  m_sLabel = column->GetLabel(false);
  m_iUnits = column->GetUnits().m_iUnits;
  // Dividing as double keeps the fraction for the rounding; integer division would cut a 90-second
  // step to 1.
  m_iTimeStepMinutes = utilities::RoundToInt(static_cast<double>(column->GetTimeStep()) /
                                             static_cast<double>(kMicrosecondsPerMinute));
  m_aMonths.clear();
  m_aMonths.reserve(static_cast<std::size_t>(months.m_nMonths));
  for (std::int64_t i = 0; i < months.m_nMonths; ++i) {
    m_aMonths.push_back(ByMonthMinMeanMax(*column, minimum, maximum, GetFilterForMonthOfPeriod(filter, months, i)));
  }
  // The overall entry is computed from the undivided filter, not put together from the months.
  m_Overall = ByMonthMinMeanMax(*column, minimum, maximum, filter);
  m_nDecimals = column->GetPreferredUnits();
  return true;
}

}  // namespace aeolyx_engine_lib
