/*
 * Works out one column's statistics a day at a time. Both Generate forms lead to the keyed one,
 * which finds the column, picks one of the two calculations and then calls Finish. Each
 * calculation sizes the period list first, because the loops write to m_Periods by index. Each
 * then copies the filter and changes only the copy's time part from day to day, so the caller's
 * filter is untouched. Possible steps and day counts are added to m_Total along the way, and
 * Finish comes after them.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/time_criterion_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kDaysOfYear = 365;

// The possible steps of a number of days on the column's grid (worked out
// in double precision, so that whole numbers stay whole).
float GetStepsOfDays(std::int64_t days, std::int64_t stepMicroseconds) {
  // One day on an hourly grid gives 86,400,000,000 / 3,600,000,000 = 24 steps. A step of zero or
  // less gives 0 instead of a division by zero.
  return stepMicroseconds > 0
             ? static_cast<float>(static_cast<double>(days) * static_cast<double>(kMicrosecondsPerDay) /
                                  static_cast<double>(stepMicroseconds))
             : 0.0f;
}

}  // namespace

CVizadivaPeriodStatsDaily::~CVizadivaPeriodStatsDaily() = default;

bool CVizadivaPeriodStatsDaily::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  return Generate(workbook, settings.m_kValueColumn, settings.m_FilterCriteria, settings.m_bMonthsOfYear);
}

bool CVizadivaPeriodStatsDaily::Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                         bool yearsCombined) {
  const CDataColumn* column = BeginForKey(workbook, key, filter, "Calculating daily statistics for ");
  if (column == nullptr) {
    return false;
  }
  // Written only once the column is found, so that a failed lookup leaves the earlier choice in
  // place beside the earlier periods.
  m_bMonthsOfYear = yearsCombined;
  if (yearsCombined) {
    CalculateDaysOfYear(*column, filter);
  } else {
    CalculateCalendarDays(*column, filter);
  }
  // Runs for an empty selection too, which is a success with no periods and not a failure.
  Finish(*column, filter);
  return true;
}

void CVizadivaPeriodStatsDaily::CalculateDaysOfYear(const CDataColumn& column, const CFilterCriteria& filter) {
  const std::int64_t step = column.GetTimeContext().GetTimeStep();
  ResizePeriods(kDaysOfYear, step * kTicksPerMicrosecond);
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaPeriodStatsDaily", kDaysOfYear,
                                    callbacks::kDefaultProgressIntervalMs);
  CFilterCriteria day(filter);
  for (std::int32_t d = 1; d <= kDaysOfYear; ++d) {
    progress.Step();
    CFilterCriterionTime& criterion = day.GetTimeCriterionForChange();
    // Both limits are overwritten in each round, so one copy of the filter serves all 365 days.
    criterion.m_iFirstDayOfYear = d;
    criterion.m_iLastDayOfYear = d;
    const SPeriodStatistics statistics = GetPeriodStatistics(column, day);
    const std::size_t index = static_cast<std::size_t>(d) - 1;
    SetPeriodStatistics(index, -1, d, statistics.m_stats, statistics.m_statsDirectional);
    // The day counts once in every year the selection reaches it (28 and
    // 29 February together in leap years).
    const CSegmentChain selected =
        GetSegmentChainForTimeCriterion(column, criterion, criterion.GetEffectiveDateRange(column));
    std::int64_t days = 0;
    // Over 2019 and 2020, day 1 has two stretches of one day, so 2 days and 48 hourly steps; day
    // 59 has 1 + 2 days and 72 steps.
    for (const CSegment& segment : selected.GetSegments()) {
      days += date_time_functions::GetNumberOfDays(selected.GetDateRangeOfSegment(segment));
    }
    CVizadivaStatisticsObject& period = m_Periods[index];
    period.m_fPossibleTimeSteps = GetStepsOfDays(days, step);
    period.m_nCalendarMonths = static_cast<std::uint64_t>(days);  // the days the period stands for
    // SetPeriodStatistics ran before the possible steps were known, so the coverage is taken again
    // here.
    period.RecomputeCoverage();
    m_Total.m_fPossibleTimeSteps += period.m_fPossibleTimeSteps;
    m_Total.m_nCalendarMonths += period.m_nCalendarMonths;
  }
}

void CVizadivaPeriodStatsDaily::CalculateCalendarDays(const CDataColumn& column, const CFilterCriteria& filter) {
  const CDateRange selection = GetSelectedDateRange(column, filter);
  if (!selection.IsValid()) {
    ResizePeriods(0, 0);
    return;
  }
  const std::int64_t step = column.GetTimeContext().GetTimeStep();
  const CDateRange days = CDateRange::WholeDays(selection);
  // Rounded up, so that a part of a day gets a period: 2.25 days give 3.
  const auto count = static_cast<std::size_t>(
      (days.GetEnd().GetTicks() - days.GetStart().GetTicks() + kTicksPerDay - 1) / kTicksPerDay);
  ResizePeriods(count, step * kTicksPerMicrosecond);
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaPeriodStatsDaily", count,
                                    callbacks::kDefaultProgressIntervalMs);
  CFilterCriteria day(filter);
  for (std::size_t i = 0; i < count; ++i) {
    progress.Step();
    const SDateTime start(days.GetStart().m_oiUTCOffsetMinutes,
                          STimePoint{true, days.GetStart().GetTicks() + static_cast<std::int64_t>(i) * kTicksPerDay});
    CDateRange range(start, STimePoint{true, start.GetTicks() + kTicksPerDay});
    // The day's range replaces the filter's own dates below, so without this cut the first and
    // last day would take in values outside the selection.
    range.Intersect(selection, false);
    CFilterCriterionTime::CDateRangeFilter& dates = day.GetTimeCriterionForChange().m_dateRangeFilter;
    dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
    dates.m_customRange = range;
    const SPeriodStatistics statistics = GetPeriodStatistics(column, day);
    const SDateTimeFields fields = date_time_functions::BreakDownDateTime(start);
    // The broken-down year counts from 1900 and the day from 0. Here 1 March 2020 is day 61, while
    // with the years combined it belongs to day 60.
    SetPeriodStatistics(i, fields.tm_year + 1900, fields.tm_yday + 1, statistics.m_stats,
                        statistics.m_statsDirectional);
    CVizadivaStatisticsObject& period = m_Periods[i];
    // A day cut by the selection still counts as a whole one: 12 hourly values cover 50 %.
    period.m_fPossibleTimeSteps = GetStepsOfDays(1, step);
    period.m_nCalendarMonths = 1;  // one day
    m_Total.m_fPossibleTimeSteps += period.m_fPossibleTimeSteps;
    m_Total.m_nCalendarMonths += 1;
  }
}

}  // namespace aeolyx_engine_lib
