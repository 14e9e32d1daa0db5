/*
 * Works out one column's statistics by month. Generate finds the column and hands it to Calculate,
 * which runs either the twelve months of the year in parallel or the calendar months of the record
 * one after the other. Both fill m_Periods, add the possible steps and month counts to m_Total and
 * then pass the whole filter's statistics to SetTotals. Only the record goes on to rolling means,
 * which need consecutive months and the finished total. A cancelled calculation just stops where
 * it is, and Calculate then empties the unit.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"

#include <array>
#include <atomic>
#include <mutex>
#include <set>
#include <utility>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/time_criterion_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kMonths = 12;
// A rolling mean needs this many months in its window, and this many of
// them with the minimum coverage.
constexpr std::size_t kRollingWindow = 12;
constexpr std::size_t kRollingMinimumMonths = 6;
constexpr float kRollingMinimumCoverage = 10.0f;

// The types whose 12-month means mean something: not directions, shear
// figures or plain counts.
bool HasRollingMeans(std::int32_t type) {
  // A type that is not listed gets no rolling means, so a new measurement type has to be added
  // here to have them.
  switch (static_cast<EMeasurementType>(type)) {
    case EMeasurementType::QUALITY:
    case EMeasurementType::HWS:
    case EMeasurementType::VWS:
    case EMeasurementType::TMP:
    case EMeasurementType::PRES:
    case EMeasurementType::RH:
    case EMeasurementType::WTO:
    case EMeasurementType::TI:
    case EMeasurementType::AIR_DENSITY:
    case EMeasurementType::GHI:
    case EMeasurementType::DHI:
    case EMeasurementType::DNI:
    case EMeasurementType::BATTV:
    case EMeasurementType::WPD:
    case EMeasurementType::RAINFALL:
    case EMeasurementType::DISPLACEMENT_HEIGHT:
    case EMeasurementType::EWAD:
      return true;
    default:
      return false;
  }
}

// Steps of the whole month on the grid (worked out in double precision,
// so that whole numbers stay whole).
float GetStepsOfMonth(std::int32_t year, std::int32_t month, std::int64_t stepMicroseconds) {
  // February 2020 on an hourly grid has 29 * 24 = 696 steps. A step of zero or less gives 0
  // instead of a division by zero.
  return stepMicroseconds > 0
             ? static_cast<float>(date_time_functions::GetDaysInMonth(year, month) *
                                  static_cast<double>(kMicrosecondsPerDay) / static_cast<double>(stepMicroseconds))
             : 0.0f;
}

// Whether the time part selects parts of a day or of a month (so that a
// calendar month's possible steps are fewer than all of its steps).
bool HasLimitsWithinMonths(const CFilterCriterionTime& criterion) {
  // A negative field means no limit, so 0 is a real one: hour 0 or a start at midnight does limit
  // the month.
  return criterion.m_iHour >= 0 || criterion.m_iTimeOfDayStart >= 0 || criterion.m_iWeekday >= 0 ||
         criterion.m_iFirstDayOfYear >= 0;
}

// The steps of the calendar month on the column's grid that the time part
// selects within it, whatever the record holds of the month.
float GetSelectedStepsOfMonth(const CDataColumn& column, const CFilterCriterionTime& criterion, std::int32_t year,
                              std::int32_t month) {
  const CTimeContext grid = column.GetTimeContext();
  // Without such limits the calendar alone gives the answer, and no segment chain has to be built.
  if (!HasLimitsWithinMonths(criterion)) {
    return GetStepsOfMonth(year, month, grid.GetTimeStep());
  }
  const CDateRange range = CDateRange::Month(year, month, grid.GetReferenceDate());
  // The limits are applied to a segment made for the whole month and not to the column, so a month
  // that the record only partly holds still counts in full. Hour 6 in January gives 31 hourly
  // steps even when the data start on the 15th.
  const CSmartSegment wholeMonth(grid, range);
  CFilterCriterionTime limits(criterion);
  // The filter's own dates would cut the month, so they are lifted in a copy; the limits on hours,
  // weekdays and days stay.
  limits.m_dateRangeFilter.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::ALL_DATA;
  return static_cast<float>(GetSegmentChainForTimeCriterion(wholeMonth, limits, range).GetNumberOfTimeSteps());
}

// Year and month 1..12 of a date-time on its own wall clock.
std::pair<std::int32_t, std::int32_t> GetYearAndMonth(const SDateTime& time) {
  // The broken-down year counts from 1900 and the month from 0.
  const SDateTimeFields fields = date_time_functions::BreakDownDateTime(time);
  return {fields.tm_year + 1900, fields.tm_mon + 1};
}

// The calendar months (year, month) that the chain's steps touch, each
// once; fewer when the unit is cancelled meanwhile.
std::set<std::pair<std::int32_t, std::int32_t>> GetCalendarMonths(const CSegmentChain& chain,
                                                                  const callbacks::CCallbackTransmitter& unit) {
  // The set removes repeats: an hour limit splits January into 31 segments, which all name the
  // same month.
  std::set<std::pair<std::int32_t, std::int32_t>> months;
  for (const CSegment& segment : chain.GetSegments()) {
    if (unit.IsCancelled()) {
      break;
    }
    const CDateRange range = chain.GetDateRangeOfSegment(segment);
    const auto [firstYear, firstMonth] = GetYearAndMonth(range.GetStart());
    const std::int64_t count = date_time_functions::GetNumberOfCalendarMonths(range);
    for (std::int64_t k = 0; k < count; ++k) {
      // Counts months from January of the first year, so that division gives the year and the
      // remainder the month. From November, k = 2 gives 10 + 2 = 12, which is January of the next
      // year.
      const std::int64_t index = firstMonth - 1 + k;
      months.emplace(firstYear + static_cast<std::int32_t>(index / 12), static_cast<std::int32_t>(index % 12) + 1);
    }
  }
  return months;
}

}  // namespace

CVizadivaPeriodStatsMonthly::~CVizadivaPeriodStatsMonthly() = default;

bool CVizadivaPeriodStatsMonthly::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  // This lookup comes before anything is written, so that an unknown key leaves the earlier result
  // as it was.
  const CDataColumn* keyed = workbook.GetDataColumn(settings.m_kValueColumn);
  if (keyed == nullptr) {
    return false;
  }
  SetColumnProperties(*keyed);
  const CDataColumn* column = FindColumnOfFigure(workbook, settings.m_kValueColumn, settings.m_FilterCriteria);
  // A false answer can therefore mean that no column was found on the filter's grid or that the
  // calculation was cancelled.
  return column != nullptr && Calculate(*column, settings.m_FilterCriteria, settings.m_bMonthsOfYear);
}

bool CVizadivaPeriodStatsMonthly::Calculate(const CDataColumn& column, const CFilterCriteria& filter,
                                            bool monthsOfYear) {
  SetColumnProperties(column);
  m_bMonthsOfYear = monthsOfYear;
  ReportStatus("Calculating monthly statistics for '" + column.GetLabel(false) + "'", false);
  // CalculateRollingMeans appends to its lists and does not run for the months of the year, so
  // entries of an earlier run would otherwise remain.
  m_vbRollingMeanValid.clear();
  m_afRollingMeans.clear();
  m_afRollingMeanRatios.clear();
  if (monthsOfYear) {
    CalculateMonthsOfYear(column, filter);
  } else {
    CalculateMonthsOfRecord(column, filter);
  }
  // Read once, so that emptying the unit and the answer given below agree even if a cancel request
  // arrives in between.
  const bool cancelled = IsCancelled();
  if (cancelled) {
    Empty();
  } else {
    SetDecimals();
  }
  ReportStatus("", false);
  if (cancelled) {
    return false;
  }
  // Reached only by a complete run; a cancelled one does not clear the dirty mark.
  SetDirty(false);
  return true;
}

void CVizadivaPeriodStatsMonthly::CalculateMonthsOfYear(const CDataColumn& column, const CFilterCriteria& filter) {
  const CTimeContext grid = column.GetTimeContext();
  ResizePeriods(kMonths, grid.GetTimeStep() * kTicksPerMicrosecond);
  // The filters are prepared before the parallel part, one per month, so that no thread changes a
  // filter another one reads.
  std::array<CFilterCriteria, kMonths> months;
  for (std::size_t i = 0; i < kMonths; ++i) {
    months[i] = filter;
    months[i].GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(i) + 1);
  }
  // Each month writes its own period only, and the statistics of the whole
  // filter (the longest piece, so it starts first) go to a slot of their
  // own; the total's counts are summed afterwards.
  SPeriodStatistics total;
  // Piece 0 is the whole filter; pieces 1 to 12 are the months and use index piece - 1.
  utilities::RunPieces(kMonths + 1, true, [&](std::size_t piece) {
    if (piece == 0) {
      total = GetPeriodStatistics(column, filter);
      return;
    }
    const CFilterCriteria& month = months[piece - 1];
    CVizadivaStatisticsObject& period = m_Periods[piece - 1];
    const std::vector<CYearMonth>& selection = month.GetTimeCriterion().m_yearMonths.m_aMonths;
    // The number is read back from the filter's month selection; anything but exactly one selected
    // month gives -1.
    period.m_nMonth = selection.size() == 1 ? static_cast<std::int32_t>(selection.front().m_iMonthOneIndexed) : -1;
    SPeriodStatistics statistics = GetPeriodStatistics(column, month);
    period.m_Stats = std::move(statistics.m_stats);
    period.m_StatsDirectional = std::move(statistics.m_statsDirectional);
    // A negative number of steps is raised to 0 first, since the conversion to an unsigned type
    // would turn it into a huge one.
    const auto meanMonth = static_cast<std::uint64_t>(std::max<std::int64_t>(period.GetPossibleTimeSteps(), 0));
    period.m_fDataCoverage = GetCoveragePercent(period.m_Stats.m_nCount, meanMonth);
    period.m_fDataCoverageDirectional = GetCoveragePercent(period.m_StatsDirectional.m_nCount, meanMonth);
    // Every calendar month the selection reaches counts once, with the
    // steps the filter's parts of a day select in it.
    const CFilterCriterionTime& criterion = month.GetTimeCriterion();
    const CSegmentChain selected =
        GetSegmentChainForTimeCriterion(column, criterion, criterion.GetEffectiveDateRange(column));
    for (const auto& [year, calendarMonth] : GetCalendarMonths(selected, *this)) {
      ++period.m_nCalendarMonths;
      // February of 2019 and 2020 on an hourly grid adds 672 and 696 to make 1368 steps, with two
      // calendar months counted.
      period.m_fPossibleTimeSteps += GetSelectedStepsOfMonth(column, criterion, year, calendarMonth);
    }
    period.RecomputeCoverage();
  });
  if (IsCancelled()) {
    return;
  }
  // Summed on one thread after the pieces are done, because months adding to m_Total in parallel
  // would race.
  for (const CVizadivaStatisticsObject& period : m_Periods) {
    m_Total.m_fPossibleTimeSteps += period.m_fPossibleTimeSteps;
    m_Total.m_nCalendarMonths += period.m_nCalendarMonths;
  }
  // Comes after the sums, as the total's coverage is measured against its possible steps.
  SetTotals(total.m_stats, total.m_statsDirectional);
}

void CVizadivaPeriodStatsMonthly::CalculateMonthsOfRecord(const CDataColumn& column, const CFilterCriteria& filter) {
  const CDateRange range = GetSelectedDateRange(column, filter);
  // An empty selection gives no periods, and Calculate still answers true.
  if (!range.IsValid()) {
    ResizePeriods(0, 0);
    return;
  }
  const std::int64_t step = column.GetTimeContext().GetTimeStep();
  // Counts the months touched, not full months: 15 January to 10 March gives 3.
  const auto months = static_cast<std::size_t>(date_time_functions::GetNumberOfCalendarMonths(range));
  ResizePeriods(months, step * kTicksPerMicrosecond);
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaPeriodStatsMonthly", months,
                                    callbacks::kDefaultProgressIntervalMs);
  auto [year, month] = GetYearAndMonth(range.GetStart());
  for (CVizadivaStatisticsObject& period : m_Periods) {
    if (IsCancelled()) {
      return;
    }
    progress.Step();
    // Each month starts again from the caller's filter, so the year and month set for the one
    // before do not carry over.
    CFilterCriteria monthFilter(filter);
    monthFilter.GetTimeCriterionForChange().SetYear(year);
    monthFilter.GetTimeCriterionForChange().SetMonth(month);
    SPeriodStatistics statistics = GetPeriodStatistics(column, monthFilter);
    period.m_nYear = year;
    period.m_nMonth = month;
    period.m_Stats = std::move(statistics.m_stats);
    period.m_StatsDirectional = std::move(statistics.m_statsDirectional);
    const auto possible = static_cast<std::uint64_t>(std::max<std::int64_t>(period.GetPossibleTimeSteps(), 0));
    period.m_fDataCoverage = GetCoveragePercent(period.m_Stats.m_nCount, possible);
    period.m_fDataCoverageDirectional = GetCoveragePercent(period.m_StatsDirectional.m_nCount, possible);
    period.m_fPossibleTimeSteps = GetStepsOfMonth(year, month, step);
    period.m_nCalendarMonths = 1;
    m_Total.m_fPossibleTimeSteps += period.m_fPossibleTimeSteps;
    ++m_Total.m_nCalendarMonths;
    // The periods follow each other without gaps, also over a year end and through months without
    // data. The rolling window relies on this, as it takes neighbouring periods for neighbouring
    // months.
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  // Taken from the values of the whole selection and not averaged over the months, which would
  // give a short or thinly covered month the same weight as a full one.
  const SPeriodStatistics total = GetPeriodStatistics(column, filter);
  SetTotals(total.m_stats, total.m_statsDirectional);
  // Has to come last: it needs every month's mean and coverage, and the ratios divide by the
  // total's mean.
  CalculateRollingMeans();
}

void CVizadivaPeriodStatsMonthly::CalculateRollingMeans() {
  // The lists stay empty here, and GetPerPeriod answers with missing values instead.
  if (!HasRollingMeans(m_eMeasurementType)) {
    return;
  }
  const std::size_t count = m_Periods.size();
  for (std::size_t i = 0; i < count; ++i) {
    float mean = MissingValue;
    bool valid = false;
    if (i + 1 >= kRollingMinimumMonths) {
      std::vector<float> means;
      std::vector<float> coverages;
      std::size_t covered = 0;
      // The window ends at month i and reaches back at most twelve months: i = 5 takes 0 to 5, and
      // i = 19 takes 8 to 19. The comparison comes before the subtraction because the index is
      // unsigned and would wrap below 0.
      for (std::size_t k = i + 1 > kRollingWindow ? i + 1 - kRollingWindow : 0; k <= i; ++k) {
        means.push_back(m_Periods[k].m_Stats.m_fMean);
        coverages.push_back(m_Periods[k].m_fDataCoverage);
        // The minimum only decides whether there is a mean at all. Months below it still go into
        // the mean, with their small coverage as weight.
        covered += m_Periods[k].m_fDataCoverage >= kRollingMinimumCoverage ? 1 : 0;
      }
      if (covered >= kRollingMinimumMonths) {
        // With means 5 and 8 at coverages of 100 and 50, the weighted mean is (500 + 400) / 150 =
        // 6.
        mean = utilities::GetWeightedMean(means, coverages);
        valid = true;
      }
    }
    // Months without a mean are entered as well, so that the lists keep the same index as
    // m_Periods.
    m_vbRollingMeanValid.push_back(valid);
    m_afRollingMeans.push_back(mean);
  }
  m_afRollingMeanRatios.assign(count, MissingValue);
  const float total = GetValueStats(m_Total).m_fMean;
  // A total mean of zero or below, which temperatures can have, leaves all ratios missing.
  if (total > 0.0f) {
    for (std::size_t i = 0; i < count; ++i) {
      if (m_vbRollingMeanValid[i]) {
        m_afRollingMeanRatios[i] = m_afRollingMeans[i] / total;
      }
    }
  }
}

void CVizadivaPeriodStatsMonthly::Empty() {
  m_vbRollingMeanValid.clear();
  m_afRollingMeans.clear();
  m_afRollingMeanRatios.clear();
  ResizePeriods(0, 0);
}

std::vector<float> CVizadivaPeriodStatsMonthly::GetPerPeriod(const std::vector<float>& values) const {
  // The sizes differ when no rolling means were made, for the months of the year or for a type
  // without them.
  return values.size() == m_Periods.size() ? values : std::vector<float>(m_Periods.size(), MissingValue);
}

std::vector<float> CVizadivaPeriodStatsMonthly::GetRollingMeans() const { return GetPerPeriod(m_afRollingMeans); }

std::vector<float> CVizadivaPeriodStatsMonthly::GetRollingMeanRatios() const {
  return GetPerPeriod(m_afRollingMeanRatios);
}

}  // namespace aeolyx_engine_lib
