/*
 * Fills one period for each calendar year of a column's record plus a total, and derives the
 * inter-annual variability from them. The entry points lead into one routine: a key gives a
 * column, the column and filter give a date range, and the range gives the years. Year coverages
 * have to be set before the totals, which sum the years' possible steps, and the decimals come
 * last because they read the finished means.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

CVizadivaPeriodStatsAnnual::~CVizadivaPeriodStatsAnnual() = default;

bool CVizadivaPeriodStatsAnnual::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  return GenerateForColumnKey(workbook, settings.m_kValueColumn, settings.m_FilterCriteria);
}

bool CVizadivaPeriodStatsAnnual::GenerateForColumnKey(const CWorkbook& workbook, const TriKey& key,
                                                      const CFilterCriteria& filter) {
  // The null test comes first, so an unknown key returns before the unit is touched. Calculate
  // always returns true, so false means only that no column was found.
  const CDataColumn* column = FindColumnOfFigure(workbook, key, filter, GetReceiver());
  return column != nullptr && Calculate(*column, filter);
}

bool CVizadivaPeriodStatsAnnual::Calculate(const CDataColumn& column, const CFilterCriteria& filter) {
  return CalculateForDateRange(column, filter, GetSelectedDateRange(column, filter));
}

bool CVizadivaPeriodStatsAnnual::CalculateForDateRange(const CDataColumn& column, const CFilterCriteria& filter,
                                                       const CDateRange& range) {
  SetColumnProperties(column);
  m_bMonthsOfYear = false;
  ReportStatus("Calculating annual statistics for '" + column.GetLabel(false) + "'", true);
  if (range.IsValid()) {
    const auto years = static_cast<std::uint64_t>(date_time_functions::GetNumberOfCalendarYears(range));
    // This also resets whatever an earlier run left, so a unit can be reused. The column's step is
    // in microseconds and the periods keep ticks.
    ResizePeriods(years, column.GetTimeContext().GetTimeStep() * kTicksPerMicrosecond);
    // A range from July 2018 to June 2021 touches four years, so index 0 is 2018 and index 3 is
    // 2021; tm_year counts from 1900.
    const std::int32_t firstYear = date_time_functions::BreakDownDateTime(range.GetStart()).tm_year + 1900;
    callbacks::CProgressTask progress(GetReceiver(), "VizadivaPeriodStatsAnnual::Generate", years,
                                      callbacks::kDefaultProgressIntervalMs);
    for (std::size_t i = 0; i < m_Periods.size(); ++i) {
      progress.Step();
      CVizadivaStatisticsObject& period = m_Periods[i];
      period.m_nYear = firstYear + static_cast<std::int32_t>(i);
      // A fresh copy for each year keeps the caller's other criteria and leaves its filter
      // unchanged for the total.
      CFilterCriteria yearFilter(filter);
      yearFilter.GetTimeCriterionForChange().SetYear(period.m_nYear);
      SPeriodStatistics statistics = GetPeriodStatistics(column, yearFilter);
      period.m_Stats = std::move(statistics.m_stats);
      period.m_StatsDirectional = std::move(statistics.m_statsDirectional);
      // Against the whole calendar year, so that a year the record covers
      // in part shows its gap.
      SetCalendarCoverage(period);
    }
    const SPeriodStatistics total = GetPeriodStatistics(column, filter);
    SetTotals(total.m_stats, total.m_statsDirectional);
  } else {
    // Periods of an earlier run are dropped and the step becomes 0; the steps below still run, so
    // the unit ends clean.
    ResizePeriods(0, 0);
  }
  SetDecimals();
  ReportStatus("", false);
  SetDirty(false);
  return true;
}

float CVizadivaPeriodStatsAnnual::GetInterAnnualVariability(float minCoverage) const {
  const bool fractional = GetUserPreferences().GetMoMMUseFractionalCompletenessFactors();
  // Annual means of 7, 7.5 and 8 spread by 0.5, which over a mean of monthly means of 7.5 gives
  // 6.67 percent.
  const float spread = utilities::CalculateStandardDeviation(GetMeansWithCoverage(minCoverage), IsDirectionColumn());
  const CStatsDataColumn& total = GetValueStats(m_Total);
  const float meanOfMonthlyMeans = fractional ? total.m_fMoMMWithCFs : total.m_fMoMMSansCFs;
  return meanOfMonthlyMeans > 0.0f ? spread * 100.0f / meanOfMonthlyMeans : 0.0f;
}

}  // namespace aeolyx_engine_lib
