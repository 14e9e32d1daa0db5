/*
 * Keeps a column's statistics period by period with a total, and turns them into coverages,
 * decimals, positions and series of means. Work runs from SetColumnProperties and ResizePeriods
 * through filling the periods to Finish, which adds the total over the whole filter and picks the
 * decimals. The total's coverage is built from the possible steps stored in the periods, so these
 * have to be filled before Finish. Series readers pick plain or directional statistics by the
 * measurement type that SetColumnProperties stored.
 */
#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

std::int32_t GetDaysOfYear(std::int32_t year) { return date_time_functions::IsLeapYear(year) ? 366 : 365; }

// Steps per day times mean days, in single precision, rounded half away
// from zero; what does not fit a 32-bit count becomes its lowest value.
std::int64_t RoundMeanDaySteps(std::int64_t stepsPerDay, float meanDays) {
  // Ten-minute steps in a mean February: 144 * 28.24 = 4066.56, which becomes 4067.
  const float product = static_cast<float>(stepsPerDay) * meanDays;
  const float rounded = product < 0.0f ? std::trunc(product - 0.5f) : std::trunc(product + 0.5f);
  // Written as a negated range test so that NaN, which fails both comparisons, also ends here. The
  // 32-bit maximum rounds up to 2147483648 as a float, hence the strict upper comparison.
  if (!(rounded >= static_cast<float>(std::numeric_limits<std::int32_t>::min()) &&
        rounded < static_cast<float>(std::numeric_limits<std::int32_t>::max()))) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int64_t>(rounded);
}

// Takes the possible steps as a float and returns 0 for zero, negative or NaN, where a division
// would give no usable percentage.
float GetPercent(std::uint64_t count, float possible) {
  return possible > 0.0f ? static_cast<float>(count) * 100.0f / possible : 0.0f;
}

}  // namespace

float GetCoveragePercent(std::uint64_t count, std::uint64_t possible) {
  return possible == 0 ? 0.0f : static_cast<float>(count) * 100.0f / static_cast<float>(possible);
}

// ---- CVizadivaStatisticsObject ------------------------------------------------

CVizadivaPeriodStats::CVizadivaStatisticsObject::CVizadivaStatisticsObject() { Reset(); }

CVizadivaPeriodStats::CVizadivaStatisticsObject::~CVizadivaStatisticsObject() = default;

// The value -1 marks a date field as not set. Quarters count from 0, so 0 could not serve as the
// mark for them.
void CVizadivaPeriodStats::CVizadivaStatisticsObject::Reset() {
  m_nTimeStepTicks = 0;
  m_nYear = -1;
  m_nQuarter = -1;
  m_nMonth = -1;
  m_nDayOfYear = -1;
  m_Stats.Reset();
  m_StatsDirectional.Reset();
  m_fDataCoverage = 0.0f;
  m_fDataCoverageDirectional = 0.0f;
  m_fPossibleTimeSteps = 0.0f;
  m_nCalendarMonths = 0;
}

// The fields that are set decide the kind of period. With a year, a quarter goes before a month
// and a month before a day, and a year alone means the whole year. The result 0 stands for a
// number of steps that cannot be given.
std::int64_t CVizadivaPeriodStats::CVizadivaStatisticsObject::GetPossibleTimeSteps() const {
  // Only a step that divides the day evenly has a whole count per day: one hour gives 24, seven
  // hours give 0 here. Testing for less than 1 first keeps the remainder from dividing by zero.
  if (m_nTimeStepTicks < 1 || kTicksPerDay % m_nTimeStepTicks != 0) {
    return 0;
  }
  const std::int64_t stepsPerDay = kTicksPerDay / m_nTimeStepTicks;
  if (m_nYear >= 1) {
    if (m_nQuarter >= 0) {
      std::int64_t days = 0;
      for (const std::int32_t month : date_time_functions::GetMonthsOfQuarter(m_nQuarter)) {
        days += date_time_functions::GetDaysInMonth(m_nYear, month);
      }
      return stepsPerDay * days;
    }
    if (m_nMonth >= 1) {
      return stepsPerDay * date_time_functions::GetDaysInMonth(m_nYear, m_nMonth);
    }
    if (m_nDayOfYear >= 1) {
      return stepsPerDay;
    }
    // Hourly steps give 24 * 366 = 8784 for 2020 and 8760 for 2021.
    return stepsPerDay * GetDaysOfYear(m_nYear);
  }
  // A period of no fixed year counts the mean length of its months.
  if (m_nQuarter >= 0) {
    float days = 0.0f;
    for (const std::int32_t month : date_time_functions::GetMonthsOfQuarter(m_nQuarter)) {
      // Months of a quarter count from 1, the mean lengths from 0. The days are summed before
      // rounding, so a quarter is rounded once: 31 + 28.24 + 31 = 90.24 days at hourly steps are
      // 2165.76, hence 2166.
      days += date_time_functions::GetAverageMonthLength(month - 1);
    }
    return RoundMeanDaySteps(stepsPerDay, days);
  }
  // The upper bound keeps the index for the mean length within 0 to 11. A day of the year without
  // a year matches no case and yields 0.
  if (m_nMonth >= 1 && m_nMonth <= 12) {
    return RoundMeanDaySteps(stepsPerDay, date_time_functions::GetAverageMonthLength(m_nMonth - 1));
  }
  return 0;
}

// Uses the stored m_fPossibleTimeSteps and does not derive it from the date fields, so that value
// and both counts have to be current before the call.
void CVizadivaPeriodStats::CVizadivaStatisticsObject::RecomputeCoverage() {
  m_fDataCoverage = GetPercent(m_Stats.m_nCount, m_fPossibleTimeSteps);
  m_fDataCoverageDirectional = GetPercent(m_StatsDirectional.m_nCount, m_fPossibleTimeSteps);
}

// Places a period at its middle as a fraction of the year: March 2020 is 2020 + 2.5 / 12 =
// 2020.208 and quarter 1 is 2020 + 1.5 * 0.25 = 2020.375. Single precision near 2020 has steps of
// about 0.00012, fine enough to keep days, 0.0027 apart, distinct.
float CVizadivaPeriodStats::CVizadivaStatisticsObject::GetDecimalYear() const {
  const auto year = static_cast<float>(m_nYear);
  if (m_nDayOfYear >= 1) {
    return year + (static_cast<float>(m_nDayOfYear - 1) + 0.5f) / static_cast<float>(GetDaysOfYear(m_nYear));
  }
  if (m_nMonth >= 1) {
    return year + (static_cast<float>(m_nMonth - 1) + 0.5f) / 12.0f;
  }
  // With no day, month or quarter set the period is the whole year, whose middle is half a year
  // in.
  if (m_nQuarter < 0) {
    return year + 0.5f;
  }
  return year + (static_cast<float>(m_nQuarter) + 0.5f) * 0.25f;
}

// Divides by the possible steps recorded in the statistics themselves, not by the period's
// m_fPossibleTimeSteps, so recovery and coverage of one period can differ.
float CVizadivaPeriodStats::CVizadivaStatisticsObject::GetDataRecovery(bool directional) const {
  const CStatsDataColumn& stats = directional ? m_StatsDirectional : m_Stats;
  return GetCoveragePercent(stats.m_nCount, stats.m_nPossibleTimeSteps);
}

// The two coverage percentages are not compared, so objects that differ in these alone count as
// equal.
bool CVizadivaPeriodStats::CVizadivaStatisticsObject::operator==(const CVizadivaStatisticsObject& other) const {
  return m_nTimeStepTicks == other.m_nTimeStepTicks && m_nYear == other.m_nYear && m_nQuarter == other.m_nQuarter &&
         m_nMonth == other.m_nMonth && m_nDayOfYear == other.m_nDayOfYear && m_Stats == other.m_Stats &&
         m_StatsDirectional == other.m_StatsDirectional && m_fPossibleTimeSteps == other.m_fPossibleTimeSteps &&
         m_nCalendarMonths == other.m_nCalendarMonths;
}

// ---- CVizadivaPeriodStats -----------------------------------------------------

CVizadivaPeriodStats::CVizadivaPeriodStats(std::int32_t periodKind) : m_nPeriodKind(periodKind) {}

// Leaves the remaining members to the assignment operator, so both ways of copying share one list
// of members.
CVizadivaPeriodStats::CVizadivaPeriodStats(const CVizadivaPeriodStats& other)
    : CVizadivaDiscerning(other), m_nPeriodKind(other.m_nPeriodKind) {
  *this = other;
}

// Members are copied one by one: a new member has to be added here, or copies, including
// constructed ones, will lack it.
CVizadivaPeriodStats& CVizadivaPeriodStats::operator=(const CVizadivaPeriodStats& other) {
  if (this == &other) {
    return *this;
  }
  CVizadivaDiscerning::operator=(other);
  m_nPeriodKind = other.m_nPeriodKind;
  m_Periods = other.m_Periods;
  m_Total = other.m_Total;
  m_bMonthsOfYear = other.m_bMonthsOfYear;
  m_bHorizontalSpeedMean = other.m_bHorizontalSpeedMean;
  m_bNotDirection = other.m_bNotDirection;
  m_bSumColumn = other.m_bSumColumn;
  m_eMeasurementType = other.m_eMeasurementType;
  m_bWithDistribution = other.m_bWithDistribution;
  m_nPreferredDecimals = other.m_nPreferredDecimals;
  m_nDecimals = other.m_nDecimals;
  m_nColor = other.m_nColor;
  return *this;
}

CVizadivaPeriodStats::~CVizadivaPeriodStats() = default;

// Decimals and color are left out, so two tables that differ only in how they are shown compare
// equal.
bool CVizadivaPeriodStats::operator==(const CVizadivaPeriodStats& other) const {
  return m_nPeriodKind == other.m_nPeriodKind && m_Periods == other.m_Periods && m_Total == other.m_Total &&
         m_bMonthsOfYear == other.m_bMonthsOfYear && m_bHorizontalSpeedMean == other.m_bHorizontalSpeedMean &&
         m_bNotDirection == other.m_bNotDirection && m_eMeasurementType == other.m_eMeasurementType &&
         m_bWithDistribution == other.m_bWithDistribution;
}

// The stored type later decides which statistics GetValueStats returns, so this has to run before
// the readers. The speed flag needs both type and subtype, so a standard deviation of speed does
// not set it, while m_bNotDirection looks at the type alone.
void CVizadivaPeriodStats::SetColumnProperties(const CDataColumn& column) {
  const auto type = static_cast<EMeasurementType>(column.GetType());
  const bool mean = column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
  m_nPreferredDecimals = column.GetPreferredUnits();
  m_nColor = GetMeanTypeColor(column);
  m_bHorizontalSpeedMean = type == EMeasurementType::HWS && mean;
  m_eMeasurementType = column.GetType();
  m_bNotDirection = type != EMeasurementType::WD;
  m_bSumColumn = type == EMeasurementType::GHI || type == EMeasurementType::DHI || type == EMeasurementType::DNI ||
                 type == EMeasurementType::RAINFALL;
}

void CVizadivaPeriodStats::ResizePeriods(std::size_t count, std::int64_t timeStepTicks) {
  // Every generation starts from reset periods, so that nothing of an
  // earlier one survives in the fields this generation does not fill.
  m_Periods.assign(count, CVizadivaStatisticsObject());
  m_Total.Reset();
  // The reset left each step length at 0, with which GetPossibleTimeSteps would return 0 and every
  // coverage derived from it would be 0.
  for (CVizadivaStatisticsObject& period : m_Periods) {
    period.m_nTimeStepTicks = timeStepTicks;
  }
  m_Total.m_nTimeStepTicks = timeStepTicks;
}

// An index past the end is ignored. The quarter and month are not written here, and if set
// beforehand they go before the day in GetPossibleTimeSteps.
void CVizadivaPeriodStats::SetPeriodStatistics(std::size_t index, std::int32_t year, std::int32_t dayOfYear,
                                               const CStatsDataColumn& stats,
                                               const CStatsDataColumn& statsDirectional) {
  if (index >= m_Periods.size()) {
    return;
  }
  CVizadivaStatisticsObject& period = m_Periods[index];
  period.m_nYear = year;
  period.m_nDayOfYear = dayOfYear;
  period.m_Stats = stats;
  period.m_StatsDirectional = statsDirectional;
  // Year and day are stored above because GetPossibleTimeSteps reads them. A negative result, as
  // from RoundMeanDaySteps on overflow, is raised to 0 first, since the cast would turn it into a
  // huge unsigned count.
  const auto possible = static_cast<std::uint64_t>(std::max<std::int64_t>(period.GetPossibleTimeSteps(), 0));
  period.m_fDataCoverage = GetCoveragePercent(stats.m_nCount, possible);
  period.m_fDataCoverageDirectional = GetCoveragePercent(statsDirectional.m_nCount, possible);
}

// Needs the period's date fields, step length and statistics in place. Besides the coverages it
// stores the possible steps, which SetTotals adds up; SetPeriodStatistics does not store them.
void CVizadivaPeriodStats::SetCalendarCoverage(CVizadivaStatisticsObject& period) {
  const auto possible = static_cast<std::uint64_t>(std::max<std::int64_t>(period.GetPossibleTimeSteps(), 0));
  period.m_fPossibleTimeSteps = static_cast<float>(possible);
  period.m_fDataCoverage = GetCoveragePercent(period.m_Stats.m_nCount, possible);
  period.m_fDataCoverageDirectional = GetCoveragePercent(period.m_StatsDirectional.m_nCount, possible);
}

// Coverage of the total is measured against the sum over the periods, not against a calendar span
// of its own. Hourly January and February 2021 sum to 744 + 672 = 1416 steps, so 1062 valid values
// are 75 percent.
void CVizadivaPeriodStats::SetTotals(const CStatsDataColumn& stats, const CStatsDataColumn& statsDirectional) {
  m_Total.m_Stats = stats;
  m_Total.m_StatsDirectional = statsDirectional;
  float sum = 0.0f;
  for (const CVizadivaStatisticsObject& period : m_Periods) {
    sum += period.m_fPossibleTimeSteps;
  }
  const std::uint64_t possible = sum > 0.0f ? static_cast<std::uint64_t>(std::round(sum)) : 0;
  m_Total.m_fDataCoverage = GetCoveragePercent(stats.m_nCount, possible);
  m_Total.m_fDataCoverageDirectional = GetCoveragePercent(statsDirectional.m_nCount, possible);
}

void CVizadivaPeriodStats::SetDecimals() {
  m_nDecimals = m_nPreferredDecimals;
  // A preference of 0 is a real choice of no decimals; a negative one asks for the number to be
  // worked out.
  if (m_nDecimals >= 0) {
    return;
  }
  // 4 - the larger order of magnitude of the extreme means (5 significant
  // digits), 0 without means.
  m_nDecimals = utilities::GetDecimalPlacesForSignificantDigits(GetMeansWithCoverage(10.0f), 5);
}

// Periods and total are converted together because GetNormalizedMeans divides one by the other.
// The decimals are not worked out again here.
void CVizadivaPeriodStats::ConvertUnits(std::int32_t units) {
  for (CVizadivaStatisticsObject& period : m_Periods) {
    period.m_Stats.ConvertToUnits(units);
    period.m_StatsDirectional.ConvertToUnits(units);
  }
  m_Total.m_Stats.ConvertToUnits(units);
  m_Total.m_StatsDirectional.ConvertToUnits(units);
}

CVizadivaPeriodStats::SPeriodStatistics CVizadivaPeriodStats::GetPeriodStatistics(const CDataColumn& column,
                                                                                 const CFilterCriteria& filter) const {
  // Counted on the filter's grid: the cache of the column resampled there
  // when it is not the column's own.
  const CDataColumnCache& cache = CDataColumnQuery(&column).GetCacheForFilter(filter);
  // The braces fill the result by position, so the order of the two lookups decides which becomes
  // the plain and which the directional statistics. Both are dereferenced from the cache with the
  // same filter and distribution flag.
  return {*GetCachedStatsSecondCopy(cache, filter, m_bWithDistribution),
          *GetCachedStats(cache, filter, m_bWithDistribution)};
}

// A column without a frame yields a default range. A frame without a dataset is still narrowed,
// with a null workbook handed to the time criterion.
CDateRange CVizadivaPeriodStats::GetSelectedDateRange(const CDataColumn& column, const CFilterCriteria& filter) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return CDateRange();  // an orphan column has no record to narrow
  }
  const CDataset* dataset = frame->GetDataset();
  return filter.GetTimeCriterion().NarrowDateRange(dataset != nullptr ? dataset->m_pWorkbook : nullptr,
                                                   column.GetDateRange());
}

// Type and color come from the column under the key, even when FindColumnOfFigure returns a
// different one to compute from. On a null return no status is reported, but the properties may
// already have changed.
const CDataColumn* CVizadivaPeriodStats::BeginForKey(const CWorkbook& workbook, const TriKey& key,
                                                    const CFilterCriteria& filter, const std::string& status) {
  if (const CDataColumn* keyed = workbook.GetDataColumn(key)) {
    SetColumnProperties(*keyed);
  }
  const CDataColumn* column = FindColumnOfFigure(workbook, key, filter);
  if (column != nullptr) {
    ReportStatus(status + "'" + column->GetLabel(false) + "'", false);
  }
  return column;
}

// Call it once the periods are filled: SetTotals sums their possible steps and SetDecimals reads
// their means and coverages. The empty status replaces the message from BeginForKey, and the dirty
// flag is cleared last, when the results are complete.
void CVizadivaPeriodStats::Finish(const CDataColumn& column, const CFilterCriteria& filter) {
  const SPeriodStatistics total = GetPeriodStatistics(column, filter);
  SetTotals(total.m_stats, total.m_statsDirectional);
  SetDecimals();
  ReportStatus("", false);
  SetDirty(false);
}

bool CVizadivaPeriodStats::IsDirectionColumn() const { return m_eMeasurementType == ToCode(EMeasurementType::WD); }

// Sends the value readers to one set of statistics, so that means, counts and coverages of a
// direction column all come from the directional side. GetValueCoverage has to make the same
// choice.
const CStatsDataColumn& CVizadivaPeriodStats::GetValueStats(const CVizadivaStatisticsObject& period) const {
  return IsDirectionColumn() ? period.m_StatsDirectional : period.m_Stats;
}

float CVizadivaPeriodStats::GetValueCoverage(const CVizadivaStatisticsObject& period) const {
  return IsDirectionColumn() ? period.m_fDataCoverageDirectional : period.m_fDataCoverage;
}

float CVizadivaPeriodStats::GetDataCoverage(std::size_t period) const {
  return period < m_Periods.size() ? GetValueCoverage(m_Periods[period]) : 1.0f;
}

std::vector<std::uint64_t> CVizadivaPeriodStats::GetPeriodIndicesWithCoverage(float minCoverage) const {
  std::vector<std::uint64_t> indices;
  for (std::size_t i = 0; i < m_Periods.size(); ++i) {
    const CStatsDataColumn& stats = GetValueStats(m_Periods[i]);
    // The first test asks whether a mean is known, not whether it differs from 0, so a period with
    // a mean of 0 is kept.
    if (GetKnownMean(stats) && stats.m_fMean != MissingValue && GetValueCoverage(m_Periods[i]) >= minCoverage) {
      indices.push_back(i);
    }
  }
  return indices;
}

// Skipped periods leave no gap, so entry i need not belong to period i;
// GetPeriodIndicesWithCoverage with the same minimum gives the matching indices.
std::vector<float> CVizadivaPeriodStats::GetMeansWithCoverage(float minCoverage) const {
  std::vector<float> means;
  for (const std::uint64_t index : GetPeriodIndicesWithCoverage(minCoverage)) {
    means.push_back(GetValueStats(m_Periods[index]).m_fMean);
  }
  return means;
}

// Returns one entry per period, in line with GetPositions. With a minimum of 50, a period covered
// to 40 percent becomes MissingValue instead of being dropped.
std::vector<float> CVizadivaPeriodStats::GetMeansOrMissing(float minCoverage) const {
  std::vector<float> means;
  means.reserve(m_Periods.size());
  for (const CVizadivaStatisticsObject& period : m_Periods) {
    const CStatsDataColumn& stats = GetValueStats(period);
    means.push_back(GetValueCoverage(period) >= minCoverage ? GetKnownMean(stats).value_or(MissingValue)
                                                             : MissingValue);
  }
  return means;
}

// A period mean of 6 over a total mean of 5 gives 1.2. An unknown total counts as 0, and a total
// of 0 or below turns every entry into MissingValue.
std::vector<float> CVizadivaPeriodStats::GetNormalizedMeans(float minCoverage) const {
  const float totalMean = GetKnownMean(GetValueStats(m_Total)).value_or(0.0f);
  std::vector<float> means = GetMeansOrMissing(minCoverage);
  for (float& mean : means) {
    // The marker is tested before dividing, as a scaled MissingValue would no longer be recognized
    // as missing.
    mean = totalMean > 0.0f && mean != MissingValue ? mean / totalMean : MissingValue;
  }
  return means;
}

std::vector<float> CVizadivaPeriodStats::GetStatsRecoveryOrMissing(float minCoverage) const {
  std::vector<float> recoveries;
  recoveries.reserve(m_Periods.size());
  for (const CVizadivaStatisticsObject& period : m_Periods) {
    const float recovery = period.GetDataRecovery(IsDirectionColumn());
    // The count is tested as well because with a minimum of 0 an empty period would otherwise
    // report a recovery of 0 instead of MissingValue.
    recoveries.push_back(GetValueStats(period).m_nCount > 0 && recovery >= minCoverage ? recovery : MissingValue);
  }
  return recoveries;
}

// Replaces the contents of both vectors and gives them equal length, so position i belongs to
// value i. Periods that fail a test keep their place as MissingValue.
void CVizadivaPeriodStats::GetSeries(float minCoverage, std::vector<float>& positions,
                                     std::vector<float>& values) const {
  positions = GetPositions();
  values.clear();
  values.reserve(m_Periods.size());
  for (const CVizadivaStatisticsObject& period : m_Periods) {
    const float mean = GetValueStats(period).m_fMean;
    values.push_back(GetValueCoverage(period) >= minCoverage && IsFigureMade(mean) ? mean : MissingValue);
  }
}

std::vector<float> CVizadivaPeriodStats::GetPositions() const {
  std::vector<float> positions;
  positions.reserve(m_Periods.size());
  for (const CVizadivaStatisticsObject& period : m_Periods) {
    positions.push_back(period.GetDecimalYear());
  }
  return positions;
}

}  // namespace aeolyx_engine_lib
