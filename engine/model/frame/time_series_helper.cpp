/*
 * Sorts the steps of a time series into segment chains by hour of day, month, day of year and
 * calendar year, and keeps them for later calls. The constructor first brings the held series to
 * the offset of one zone, and getters that take a zone refuse any other offset. Each kind has its
 * own mutex: a getter locks it, rebuilds the chains if they are missing or belong to another time
 * context, and returns a reference into the cache.
 */
#include "engine/model/frame/time_series_helper.h"

#include <stdexcept>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/time_series.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kHours = 24;
constexpr std::size_t kMonths = 12;
constexpr std::size_t kDays = 365;
constexpr std::int32_t kFirstDayOfMarch = 60;  // in a year of 365 days

// The steps whose time stamps lie in [from, to): the whole periods of the
// calendar are walked, not the steps, so each period costs two divisions.
CSegment GetStepsStampedIn(std::int64_t from, std::int64_t to, std::int64_t reference, std::int64_t stepTicks,
                           std::int64_t count) {
  // Rounding up finds the first stamp not before each bound. With 10-minute steps from 00:05, the
  // hour from 00:00 gives ceil(-5/10) = 0 and ceil(55/10) - 1 = 5, the stamps 00:05 to 00:55. The
  // limits 0 and count cut off periods that reach beyond the series; if no stamp lies inside, last
  // falls below first.
  const std::int64_t first = std::max<std::int64_t>(utilities::CeilDivide(from - reference, stepTicks), 0);
  const std::int64_t last = std::min(utilities::CeilDivide(to - reference, stepTicks), count) - 1;
  return CSegment(first, last);
}

std::int32_t DaysInMonth(std::int32_t year, std::int32_t month) {
  static constexpr std::int32_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && date_time_functions::IsLeapYear(year) ? 29 : kDaysInMonth[month - 1];
}

}  // namespace

CTimeSeriesHelper::CTimeSeriesHelper(const ITimeSeries& series, const SDateTime& zone)
    : m_series(series), m_emptyChain(static_cast<const ITimeContext&>(series)) {
  m_series.ConvertToTimeZoneOf(zone);
  // The text is written only when the conversion itself brought the grid onto full hours.
  if (!date_time_functions::IsTimeGridHourAligned(series, series.GetReferenceDate()) &&
      date_time_functions::IsTimeGridHourAligned(m_series, m_series.GetReferenceDate())) {
    utilities::OutputDebugText("time-series-helper created a civilized time series from an uncivilized one\n");
  }
  m_aHourChains.reserve(kHours);
  m_aMonthChains.reserve(kMonths);
  m_aDayChains.reserve(kDays);
}

CTimeSeriesHelper::~CTimeSeriesHelper() = default;

bool CTimeSeriesHelper::HasZoneOffsetOf(const SDateTime& zone) const {
  // Only offsets are compared, and a missing offset counts as zero.
  return zone.GetOffsetOrZero() == m_series.GetReferenceDate().GetOffsetOrZero();
}

void CTimeSeriesHelper::CheckZone(const SDateTime& zone) const {
  if (!HasZoneOffsetOf(zone)) {
    throw std::runtime_error("Wrong timezone passed into CTimeSeriesHelper");
  }
}

bool CTimeSeriesHelper::IsStale(const std::vector<CSegmentChain>& chains) const {
  // Looking at the first chain is enough, since all chains of a kind are assigned together from
  // one context.
  return chains.empty() || !date_time_functions::AreTimeContextsIdentical(chains.front(), m_series);
}

const std::vector<CSegmentChain>& CTimeSeriesHelper::GetHourOfDaySegmentChains() {
  {
    // The check and the build share one lock: a second thread that arrives meanwhile waits and
    // then finds the chains ready.
    const std::lock_guard lock(m_hourMutex);
    if (IsStale(m_aHourChains)) {
      BuildHourChains();
    }
  }
  return m_aHourChains;
}

const CSegmentChain& CTimeSeriesHelper::GetHourOfDaySegmentChain(std::int32_t hour, const SDateTime& zone) {
  CheckZone(zone);
  return GetHourOfDaySegmentChains().at(static_cast<std::size_t>(hour));
}

const CSegmentChain& CTimeSeriesHelper::GetDayOfYearSegmentChain(std::int32_t day, const SDateTime& zone) {
  CheckZone(zone);
  return GetSegmentChain(PREFAB_DAY_OF_YEAR, day);
}

const CSegmentChain& CTimeSeriesHelper::GetSegmentChain(std::int32_t type, std::int64_t index) {
  switch (type) {
    case PREFAB_HOUR_OF_DAY:
      return GetHourOfDaySegmentChains().at(static_cast<std::size_t>(index));
    case PREFAB_MONTH_OF_YEAR:
    case PREFAB_DAY_OF_YEAR: {
      std::vector<CSegmentChain>& chains = type == PREFAB_MONTH_OF_YEAR ? m_aMonthChains : m_aDayChains;
      {
        const std::lock_guard lock(type == PREFAB_MONTH_OF_YEAR ? m_monthMutex : m_dayMutex);
        if (IsStale(chains)) {
          BuildMonthAndDayChains(static_cast<EPrefabSegmentType>(type));
        }
      }
      // Months and days count from 1, so January is slot 0. Index 0 turns into a huge unsigned
      // number, and at() throws.
      return chains.at(static_cast<std::size_t>(index - 1));
    }
    case PREFAB_YEAR: {
      const std::lock_guard lock(m_yearMutex);
      if (m_mapYearChains.empty() ||
          !date_time_functions::AreTimeContextsIdentical(m_mapYearChains.begin()->second, m_series)) {
        BuildYearChains();
      }
      const auto found = m_mapYearChains.find(static_cast<std::int32_t>(index));
      // A year outside the series is no error, unlike a bad hour, month or day: it gives the empty
      // chain.
      return found != m_mapYearChains.end() ? found->second : m_emptyChain;
    }
    default:
      throw std::runtime_error("Invalid prefab segment type in CTimeSeriesHelper::GetSegmentChain");
  }
}

std::int32_t CTimeSeriesHelper::GetNumberOfBuilds(EPrefabSegmentType type) const {
  return m_aBuildCounts.at(static_cast<std::size_t>(type)).load();
}

void CTimeSeriesHelper::WaitForBuilds() {
  // Takes all four mutexes together and releases them on return, so builds in progress have
  // finished by then. Later builds are not held back.
  const std::scoped_lock lock(m_hourMutex, m_monthMutex, m_dayMutex, m_yearMutex);
}

void CTimeSeriesHelper::BuildHourChains() {
  ++m_aBuildCounts[PREFAB_HOUR_OF_DAY];
  // The 24 chains are set up before the early return. A grid off the full hour thus has empty
  // chains that can still be indexed and do not count as missing on the next call.
  m_aHourChains.assign(kHours, CSegmentChain(static_cast<const ITimeContext&>(m_series)));
  const SDateTime& reference = m_series.GetReferenceDate();
  const std::int64_t count = m_series.GetNumberOfTimeSteps();
  if (count <= 0 || !date_time_functions::IsTimeGridHourAligned(m_series, reference)) {
    return;
  }
  // Every top of the hour is a time stamp, so each hour is one run of steps.
  const std::int64_t ticks = reference.GetTicks();
  // The time step is kept in a unit of ten ticks.
  const std::int64_t stepTicks = m_series.GetTimeStep() * 10;
  const std::int64_t end = ticks + count * stepTicks;
  // Starts at the full hour at or before the first stamp, so a series that begins within an hour
  // keeps that first part.
  for (std::int64_t hour = ticks - utilities::FloorModulo(ticks, kTicksPerHour); hour < end; hour += kTicksPerHour) {
    const std::int64_t hourOfDay = utilities::FloorModulo(hour, kTicksPerDay) / kTicksPerHour;
    m_aHourChains[static_cast<std::size_t>(hourOfDay)].AppendSegment(
        GetStepsStampedIn(hour, hour + kTicksPerHour, ticks, stepTicks, count));
  }
}

void CTimeSeriesHelper::BuildMonthAndDayChains(EPrefabSegmentType type) {
  ++m_aBuildCounts[type];
  const bool months = type == PREFAB_MONTH_OF_YEAR;
  std::vector<CSegmentChain>& chains = months ? m_aMonthChains : m_aDayChains;
  chains.assign(months ? kMonths : kDays, CSegmentChain(static_cast<const ITimeContext&>(m_series)));
  const std::int64_t count = m_series.GetNumberOfTimeSteps();
  const std::int64_t stepTicks = m_series.GetTimeStep() * 10;
  if (count <= 0 || stepTicks <= 0) {
    return;
  }
  // Walks the calendar day by day; a day's steps are one run.
  const std::int64_t ticks = m_series.GetReferenceDate().GetTicks();
  const std::int64_t end = ticks + count * stepTicks;
  const std::int64_t firstDay = utilities::FloorDivide(ticks, kTicksPerDay);
  date_time_functions::SCivilDate date = date_time_functions::CivilFromDays(static_cast<std::int32_t>(firstDay));
  // Day of the year counted from 1, so 1 January gives 1.
  std::int32_t dayOfYear = date_time_functions::DaysFromCivil(date.year, date.month, date.day) -
                           date_time_functions::DaysFromCivil(date.year, 1, 1) + 1;
  for (std::int64_t day = firstDay * kTicksPerDay; day < end; day += kTicksPerDay) {
    const CSegment steps = GetStepsStampedIn(day, day + kTicksPerDay, ticks, stepTicks, count);
    // A day holds no stamp when the steps are longer than a day.
    if (!steps.IsEmpty()) {
      std::size_t slot = static_cast<std::size_t>(date.month - 1);
      if (!months) {
        // 29 February joins 28 February: from 1 March on, every year counts
        // its days as a year of 365 days does.
        const bool leap = date_time_functions::IsLeapYear(date.year);
        // In a leap year 29 February is day 60 and goes to slot 58, as does 28 February, day 59. 1
        // March is day 61 and goes to slot 59, the same as day 60 of a common year.
        slot = static_cast<std::size_t>((leap && dayOfYear >= kFirstDayOfMarch ? dayOfYear - 1 : dayOfYear) - 1);
      }
      chains[slot].AppendSegment(steps);
    }
    // The next day of the calendar.
    ++dayOfYear;
    if (++date.day > DaysInMonth(date.year, date.month)) {
      date.day = 1;
      if (++date.month > 12) {
        date.month = 1;
        ++date.year;
        dayOfYear = 1;
      }
    }
  }
}

void CTimeSeriesHelper::BuildYearChains() {
  ++m_aBuildCounts[PREFAB_YEAR];
  m_mapYearChains.clear();
  const SDateTime& reference = m_series.GetReferenceDate();
  // tm_year counts from 1900, so 120 stands for 2020.
  const std::int32_t firstYear = date_time_functions::TicksToCalendarFields(m_series.GetStart().GetTicks()).tm_year + 1900;
  const std::int32_t lastYear = date_time_functions::TicksToCalendarFields(m_series.GetEnd().GetTicks()).tm_year + 1900;
  for (std::int32_t year = firstYear; year <= lastYear; ++year) {
    // The qualified name calls the ITimeSeries version itself, even if the type of m_series
    // overrides it.
    m_mapYearChains.emplace(year, m_series.ITimeSeries::GetYearSegmentChain(year, reference));
  }
}

}  // namespace aeolyx_engine_lib
