// The time steps of a series in one hour of the day, day of the year,
// month or year, read on the wall clock of a chosen offset.

#include <algorithm>
#include <utility>

#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/time_series.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kHourTicks = kTicksPerHour;

// The calendar years that the series' steps touch on the wall clock of
// `offset`, so that a period read in another offset than the series' own
// is not cut off at either end.
std::pair<std::int32_t, std::int32_t> GetYearsOnWallClockOf(const ITimeSeries& series, const SDateTime& offset) {
  SDateTime first = series.GetFirstInstant();
  SDateTime last = series.GetLastInstant();
  date_time_functions::ConvertToTimeZoneOf(first, offset);
  date_time_functions::ConvertToTimeZoneOf(last, offset);
  return {date_time_functions::TicksToCalendarFields(first.GetTicks()).tm_year + 1900,
          date_time_functions::TicksToCalendarFields(last.GetTicks()).tm_year + 1900};
}

// Unites into the chain the steps of the series that each year's period
// touches.
template <typename PeriodOfYear>
CSegmentChain GetPeriodOfYearChain(const ITimeSeries& series, const SDateTime& offset, PeriodOfYear periodOfYear) {
  CSegmentChain chain(static_cast<const ITimeContext&>(series));
  if (!series.IsValid()) {
    return chain;
  }
  const auto [firstYear, lastYear] = GetYearsOnWallClockOf(series, offset);
  for (std::int32_t year = firstYear; year <= lastYear; ++year) {
    CSmartSegment window(series, periodOfYear(year));
    window.ClipToTimeSeries(series);
    if (window.IsValid()) {
      chain.OrSmartSegment(window);
    }
  }
  return chain;
}

}  // namespace

CSegmentChain ITimeSeries::GetHourOfDaySegmentChain(std::int32_t hour, const SDateTime& offset) const {
  CSegmentChain chain(static_cast<const ITimeContext&>(*this));
  // The grid read on the wall clock of the offset asked for.
  SDateTime start = GetStart();
  date_time_functions::ConvertToTimeZoneOf(start, offset);
  const CTimeContext grid(start, GetTimeStep());
  const std::int64_t count = GetNumberOfTimeSteps();
  if (hour < 0 || hour > 23 || count <= 0 || !date_time_functions::IsTimeGridHourAligned(grid, offset)) {
    return chain;
  }
  // Full hours are time stamps, so the steps of the hour repeat every day:
  // a block of stepsPerHour steps every stepsPerDay steps.
  const std::int64_t step = GetTimeStep() * 10;
  const std::int64_t stepsPerHour = kHourTicks / step;
  const std::int64_t stepsPerDay = 24 * stepsPerHour;
  const std::int64_t firstOfDay = -utilities::FloorModulo(start.GetTicks(), kTicksPerDay) / step;
  std::int64_t block = utilities::FloorModulo(firstOfDay + hour * stepsPerHour, stepsPerDay);
  if (block + stepsPerHour > stepsPerDay) {
    block -= stepsPerDay;  // the hour of the day before reaches into step 0
  }
  for (; block < count; block += stepsPerDay) {
    chain.AppendSegment(CSegment(std::max<std::int64_t>(block, 0), std::min(block + stepsPerHour - 1, count - 1)));
  }
  return chain;
}

CSegmentChain ITimeSeries::GetDayOfYearSegmentChain(std::int32_t day, const SDateTime& offset) const {
  return GetPeriodOfYearChain(*this, offset,
                              [&](std::int32_t year) { return CDateRange::DaysOfYear(year, day, day, offset); });
}

CSegmentChain ITimeSeries::GetMonthOfYearSegmentChain(std::int32_t month, const SDateTime& offset) const {
  return GetPeriodOfYearChain(*this, offset, [&](std::int32_t year) { return CDateRange::Month(year, month, offset); });
}

CSegmentChain ITimeSeries::GetYearSegmentChain(std::int32_t year, const SDateTime& offset) const {
  CSegmentChain chain(static_cast<const ITimeContext&>(*this));
  const CSmartSegment window = GetSmartSegment(CDateRange::Year(year, offset));
  if (window.GetNumberOfTimeSteps() > 0) {
    chain.OrSmartSegment(window);
  }
  return chain;
}

}  // namespace aeolyx_engine_lib
