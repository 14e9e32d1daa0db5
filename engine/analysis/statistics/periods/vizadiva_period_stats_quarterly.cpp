/*
 * Splits the selected date range of one column into calendar quarters and computes the column's
 * statistics for each. The settings overload only unpacks its key and filter for the other one,
 * which finds the column, sizes the periods, fills them in time order and closes with Finish. Each
 * period is computed under its own narrowed copy of the filter, so the caller's filter stays as it
 * was.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

CVizadivaPeriodStatsQuarterly::~CVizadivaPeriodStatsQuarterly() = default;

bool CVizadivaPeriodStatsQuarterly::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  return Generate(workbook, settings.m_kValueColumn, settings.m_FilterCriteria);
}

bool CVizadivaPeriodStatsQuarterly::Generate(const CWorkbook& workbook, const TriKey& key,
                                             const CFilterCriteria& filter) {
  const CDataColumn* column = BeginForKey(workbook, key, filter, "Calculating quarterly statistics for ");
  if (column == nullptr) {
    return false;
  }
  const CDateRange selection = GetSelectedDateRange(*column, filter);
  if (selection.IsValid()) {
    const auto quarters = static_cast<std::size_t>(date_time_functions::GetNumberOfCalendarQuarters(selection));
    // Sizing comes before filling, because ResizePeriods resets the periods; the time step is
    // turned from microseconds into ticks here.
    ResizePeriods(quarters, column->GetTimeContext().GetTimeStep() * kTicksPerMicrosecond);
    const SDateTimeFields start = date_time_functions::BreakDownDateTime(selection.GetStart());
    std::int32_t year = start.tm_year + 1900;
    // Months count from 0, so August (7) gives 7 / 3 + 1 = 3, the third quarter.
    std::int32_t quarter = start.tm_mon / 3 + 1;
    callbacks::CProgressTask progress(GetReceiver(), "VizadivaPeriodStatsQuarterly::Generate", quarters,
                                      callbacks::kDefaultProgressIntervalMs);
    for (CVizadivaStatisticsObject& period : m_Periods) {
      progress.Step();
      // The quarter within the selection, so that a partial quarter holds
      // only the selected data.
      CDateRange range = CDateRange::Quarter(year, quarter, selection.GetStart());
      range.Intersect(selection, false);
      CFilterCriteria quarterFilter(filter);
      CFilterCriterionTime::CDateRangeFilter& dates = quarterFilter.GetTimeCriterionForChange().m_dateRangeFilter;
      dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
      dates.m_customRange = range;
      SPeriodStatistics statistics = GetPeriodStatistics(*column, quarterFilter);
      period.m_nYear = year;
      // Stored from 0 to 3, while the loop counts from 1 to 4.
      period.m_nQuarter = quarter - 1;
      period.m_Stats = std::move(statistics.m_stats);
      period.m_StatsDirectional = std::move(statistics.m_statsDirectional);
      // Against the whole calendar quarter; the quarters together are the
      // all-data row's.
      SetCalendarCoverage(period);
      // A selection from November 2020 to February 2021 fills quarter 4 of 2020, then quarter 1 of
      // 2021.
      if (++quarter > 4) {
        quarter = 1;
        ++year;
      }
    }
  } else {
    // Without a valid selection the earlier periods are dropped, yet the call still finishes and
    // returns true.
    ResizePeriods(0, 0);
  }
  Finish(*column, filter);
  return true;
}

}  // namespace aeolyx_engine_lib
