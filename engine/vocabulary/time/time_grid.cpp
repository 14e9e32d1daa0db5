/*
 * Answers questions about time spans, grids and series by arithmetic on ticks of 100 ns, keeping
 * no state between calls. Time steps come in microseconds, so a step is multiplied by 10 before it
 * meets a tick count. Grid functions measure a value's distance from the reference date with
 * TicksFromReference, divide it by the step, and turn a result back into a date-time with
 * ReferencePlus. Calendar counts compare the fields of a span's first and last instants.
 * IsOnTimeGrid is the base of the compatibility test, on which offsets and index conversion
 * between two grids depend.
 */
#include "engine/vocabulary/time/time_grid.h"

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_series.h"

namespace date_time_functions {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::kMicrosecondsPerDay;
using aeolyx_engine_lib::kMicrosecondsPerHour;
using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kMicrosecondsPerSecond;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerMinute;
using aeolyx_engine_lib::kTicksPerSecond;

// The value minus the grid's reference date, in ticks on R's wall clock.
std::int64_t TicksFromReference(const ITimeContext& grid, const SDateTime& value) {
  // The reference goes in first so that the difference is taken on its clock; the minus sign then
  // turns reference minus value into value minus reference.
  return -GetDifference(grid.GetReferenceDate(), value);
}

// The result keeps the reference's offset and validity, so an invalid reference gives an invalid
// date-time instead of a plausible one.
SDateTime ReferencePlus(const ITimeContext& grid, std::int64_t ticks) {
  const SDateTime& reference = grid.GetReferenceDate();
  return SDateTime(reference.m_oiUTCOffsetMinutes, STimePoint{reference.IsValid(), reference.GetTicks() + ticks});
}

// Years here count from 1900 and months from 0, which is why the callers add 1900 and 1 before
// handing them out.
struct SFirstAndLastFields {
  SDateTimeFields first;
  SDateTimeFields last;
};

// Uses the last instant instead of the end, because the end is exclusive. A span up to 2020-01-01
// 00:00 has its last instant in December 2019 and so does not touch 2020.
SFirstAndLastFields GetFirstAndLastFields(const ITimeSpan& span) {
  return {TicksToCalendarFields(span.GetFirstInstant().GetTicks()),
          TicksToCalendarFields(span.GetLastInstant().GetTicks())};
}

// The end's time point on the start's wall clock.
STimePoint EndOnStartClock(const ITimeSpan& span) {
  const SDateTime& start = span.GetStart();
  const SDateTime end = span.GetEnd();
  if (end.m_oiUTCOffsetMinutes == start.m_oiUTCOffsetMinutes) {
    return end.m_tp;
  }
  // Changes only the wall clock reading, not the instant. Without it the end would be read in the
  // wrong offset, as a bare time point carries none.
  return ConvertTimeZone(end.m_tp, end.m_oiUTCOffsetMinutes, start.m_oiUTCOffsetMinutes).m_tp;
}

}  // namespace

std::int64_t GetDurationInMicroseconds(const ITimeSpan& span) {
  return RoundTicksToMicroseconds(span.GetLengthInTicks());
}

CDateRange GetInnerDateRange(const ITimeSpan& span) {
  return CDateRange(span.GetFirstInstant(), span.GetLastInstant().m_tp);
}

std::int64_t GetNumberOfCalendarYears(const ITimeSpan& span) {
  if (!span.IsValid()) {
    return 0;
  }
  const SFirstAndLastFields f = GetFirstAndLastFields(span);
  return f.last.tm_year - f.first.tm_year + 1;
}

std::int64_t GetNumberOfCalendarQuarters(const ITimeSpan& span) {
  if (!span.IsValid()) {
    return 0;
  }
  const SFirstAndLastFields f = GetFirstAndLastFields(span);
  // From 2019-11-15 to 2021-02-01 the last instant lies in January 2021, so the sum is 2 * 4 + 0 /
  // 3 - 10 / 3 + 1 = 8 + 0 - 3 + 1 = 6. Each month is divided on its own, since the quarter number
  // has to be cut to a whole before subtracting.
  return static_cast<std::int64_t>(f.last.tm_year - f.first.tm_year) * 4 + f.last.tm_mon / 3 - f.first.tm_mon / 3 + 1;
}

std::int64_t GetNumberOfCalendarMonths(const ITimeSpan& span) {
  if (!span.IsValid()) {
    return 0;
  }
  const SFirstAndLastFields f = GetFirstAndLastFields(span);
  return static_cast<std::int64_t>(f.last.tm_year - f.first.tm_year) * 12 + f.last.tm_mon - f.first.tm_mon + 1;
}

std::vector<std::int64_t> GetCalendarYears(const ITimeSpan& span) {
  std::vector<std::int64_t> years;
  if (!span.IsValid()) {
    return years;
  }
  const SFirstAndLastFields f = GetFirstAndLastFields(span);
  years.reserve(static_cast<std::size_t>(f.last.tm_year - f.first.tm_year + 1));
  for (std::int64_t year = f.first.tm_year + 1900; year <= f.last.tm_year + 1900; ++year) {
    years.push_back(year);
  }
  return years;
}

// Works on length, not on the dates touched: 18:00 to 06:00 is half a day and gives 0 + 1 = 1,
// while two days from noon to noon give 2 + 1 = 3.
std::int64_t GetNumberOfDays(const ITimeSpan& span) {
  if (!span.IsValid()) {
    return 0;
  }
  const SDateTime& start = span.GetStart();
  const std::int64_t length = GetDifference(span.GetEnd(), start);
  // Fewer than 10 ticks is less than one microsecond, so a start that misses midnight by such a
  // fraction still counts as midnight.
  const bool startsAtMidnight = utilities::FloorModulo(start.GetTicks(), kTicksPerDay) < 10;
  if (length % kTicksPerDay == 0 && startsAtMidnight) {
    return length / kTicksPerDay;
  }
  return length / kTicksPerDay + 1;
}

bool GetYearAndMonthOfMonthIndex(const ITimeSpan& span, std::int64_t monthIndex, std::int32_t& year,
                                 std::int32_t& month) {
  // The month count itself is accepted as an index: callers walk 0..count.
  if (monthIndex < 0 || GetNumberOfCalendarMonths(span) < monthIndex) {
    year = 0;
    month = 0;
    return false;
  }
  const SDateTimeFields first = TicksToCalendarFields(span.GetFirstInstant().GetTicks());
  // Counts months from January of the first year. For a span from November 2019 and index 2 this
  // is 2 + 10 = 12, giving month 12 % 12 + 1 = 1 and year 2019 + 12 / 12 = 2020.
  const std::int64_t months = monthIndex + first.tm_mon;
  month = static_cast<std::int32_t>(months % 12 + 1);
  year = static_cast<std::int32_t>(first.tm_year + 1900 + months / 12);
  return true;
}

bool IsInTimeSpan(const ITimeSpan& span, const SDateTime& value) {
  const SDateTime& start = span.GetStart();
  if (!start.IsValid() || !value.IsValid()) {
    return false;
  }
  // The start belongs to the span and the end does not, so of two adjoining spans only the later
  // holds the shared instant. A span whose end is not after its start holds nothing.
  return !IsBefore(value, start) && IsBefore(value, span.GetEnd());
}

bool DoTimeSpansOverlap(const ITimeSpan& a, const ITimeSpan& b) {
  if (!a.IsValid() || !b.IsValid()) {
    return false;
  }
  // Intersect narrows the range it is called on, hence the copy. Spans that merely touch, one
  // ending at 09:30 and the other starting then, do not overlap.
  CDateRange overlap(a);
  overlap.Intersect(b, true);
  return overlap.IsValid();
}

bool ContainsTimeSpan(const ITimeSpan& outer, const ITimeSpan& inner) {
  if (!outer.IsValid() || !inner.IsValid()) {
    return false;
  }
  // Brings the inner span onto the outer's clock and starts again, so that the comparison below
  // sees both ranges in one offset.
  if (outer.GetStart().m_oiUTCOffsetMinutes != inner.GetStart().m_oiUTCOffsetMinutes) {
    CDateRange converted(inner);
    converted.ConvertToTimeZoneOf(outer.GetStart());
    return ContainsTimeSpan(outer, converted);
  }
  CDateRange overlap(outer);
  overlap.Intersect(inner, true);
  // The inner span is contained exactly when cutting it down to the outer one changes nothing.
  return overlap == inner;
}

bool ExtendsBeyond(const ITimeSpan& span, const ITimeSpan& other) {
  return IsBefore(other.GetStart(), span.GetStart()) || IsBefore(span.GetEnd(), other.GetEnd());
}

std::string GetTimeSpanText(const ITimeSpan& span, bool showTimeOfDay, bool appendZone, bool isoDates) {
  // The formatter receives an offset only with the start, so the end must already be on the
  // start's clock.
  return aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(span.GetStart(), EndOnStartClock(span), showTimeOfDay,
                                                                appendZone, isoDates);
}

std::string GetDurationText(const ITimeSpan& span) {
  const SDateTime& start = span.GetStart();
  if (!start.IsValid()) {
    return "<invalid time span>";
  }
  // One tick is 100 ns, and the formatter takes nanoseconds.
  return aeolyx_engine_lib::GetUserPreferences().FormatDuration(GetDifference(span.GetEnd(), start) * 100, ' ', true);
}

bool AreTimeContextsCompatible(const ITimeContext& a, const ITimeContext& b) {
  // One direction is enough: with equal steps, a distance that is a multiple of the step is so
  // from either side. IsOnTimeGrid also turns away invalid reference dates and steps below 1.
  return a.GetTimeStep() == b.GetTimeStep() && IsOnTimeGrid(a, b.GetReferenceDate());
}

bool AreTimeContextsCompatibleInSameZone(const ITimeContext& a, const ITimeContext& b) {
  const SDateTime& ra = a.GetReferenceDate();
  const SDateTime& rb = b.GetReferenceDate();
  const bool sameZone =
      ra.m_oiUTCOffsetMinutes == rb.m_oiUTCOffsetMinutes || (ra.GetOffsetOrZero() == 0 && rb.GetOffsetOrZero() == 0);
  return AreTimeContextsCompatible(a, b) && sameZone;
}

bool AreTimeContextsEqual(const ITimeContext& a, const ITimeContext& b) {
  return AreEqual(a.GetReferenceDate(), b.GetReferenceDate()) && a.GetTimeStep() == b.GetTimeStep();
}

bool AreTimeContextsIdentical(const ITimeContext& a, const ITimeContext& b) {
  // Compares the offsets as stored, so a missing offset and an explicit zero differ here, although
  // AreTimeContextsCompatibleInSameZone treats them alike.
  return a.GetReferenceDate().m_oiUTCOffsetMinutes == b.GetReferenceDate().m_oiUTCOffsetMinutes &&
         AreTimeContextsEqual(a, b);
}

std::int32_t GetTimeStampPrecision(const ITimeContext& grid) {
  const std::int64_t ticks = grid.GetReferenceDate().GetTicks();
  // The magnitude is taken in unsigned arithmetic, which stays defined even for the smallest
  // 64-bit value.
  const std::uint64_t r = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  const std::int64_t s = grid.GetTimeStep();
  // Time stamps are the reference plus multiples of the step, so both must be whole in a unit
  // before that unit is enough. A one-second step from a reference at half a second needs
  // milliseconds.
  if (r % kTicksPerMinute == 0 && s % kMicrosecondsPerMinute == 0) {
    return 3;
  }
  if (r % kTicksPerSecond == 0 && s % kMicrosecondsPerSecond == 0) {
    return 5;
  }
  if (r % 10'000 == 0 && s % 1'000 == 0) {
    return 6;
  }
  // Steps are whole microseconds, so only the reference can bring in single ticks.
  return r % 10 != 0 ? 8 : 7;
}

bool IsTimeGridHourAligned(const ITimeContext& grid, const SDateTime& offset) {
  const SDateTime& reference = grid.GetReferenceDate();
  const std::int64_t step = grid.GetTimeStep();
  // The step is checked for being positive before it is used as a divisor.
  if (!reference.IsValid() || step <= 0 || kMicrosecondsPerHour % step != 0 ||
      reference.m_oiUTCOffsetMinutes != offset.m_oiUTCOffsetMinutes) {
    return false;
  }
  // As the step divides an hour, one full hour on the grid puts all others on it too, so a single
  // test at the grid origin is enough.
  return IsOnTimeGrid(grid, SDateTime::FromTicks(kGridOriginTicks, offset.m_oiUTCOffsetMinutes));
}

bool IsOnTimeGrid(const ITimeContext& grid, const SDateTime& value) {
  const std::int64_t step = grid.GetTimeStep();
  if (!grid.GetReferenceDate().IsValid() || step < 1 || !value.IsValid()) {
    return false;
  }
  // Only a zero remainder matters, so the sign that % gives for values before the reference does
  // no harm.
  return TicksFromReference(grid, value) % (step * 10) == 0;
}

SDateTime RoundToNearestTimeStamp(const ITimeContext& grid, const SDateTime& value) {
  const std::int64_t step = grid.GetTimeStep() * 10;
  const STimeStepsAndRemainder sr = GetTimeStepsAndRemainder(TicksFromReference(grid, value), grid.GetTimeStep());
  const std::int64_t remainder = sr.m_iRemainderNanoseconds / 100;
  std::int64_t base = sr.m_iSteps * step;
  // The two tests differ on purpose so that half-way goes to the later stamp on both sides. With a
  // step of 10 minutes, a remainder of +5 moves up, while one of -5 fails the strict test and
  // stays.
  if (remainder > 0 && 2 * remainder >= step) {
    base += step;
  } else if (remainder < 0 && 2 * remainder < -step) {
    base -= step;
  }
  return ReferencePlus(grid, base);
}

std::int64_t GetTimeStepIndex(const ITimeContext& grid, const SDateTime& value) {
  const std::int64_t step = grid.GetTimeStep() * 10;
  // Plain division would cut towards zero and put the instant just before the reference into step
  // 0 instead of step -1.
  return step > 0 ? utilities::FloorDivide(TicksFromReference(grid, value), step) : 0;
}

std::int64_t GetTimeStepOffset(const ITimeContext& a, const ITimeContext& b) {
  if (!AreTimeContextsCompatible(a, b)) {
    return 0;
  }
  const std::int64_t step = a.GetTimeStep() * 10;
  const std::int64_t difference = GetDifference(a.GetReferenceDate(), b.GetReferenceDate());
  return difference % step == 0 ? difference / step : -1;
}

std::optional<std::int64_t> ConvertTimeStepIndex(const ITimeContext& target, const ITimeContext& source,
                                                 std::int64_t index) {
  if (!AreTimeContextsCompatible(source, target)) {
    return std::nullopt;
  }
  // The same instant is counted from the other reference. Index 2 on a ten-minute grid from 01:00
  // is 01:20, which is 2 + 6 = 8 on one from 00:00.
  return index + GetTimeStepOffset(source, target);
}
SDateTime GetTimeStamp(const ITimeContext& grid, std::int64_t index, std::int32_t position) {
  const std::int64_t step = grid.GetTimeStep();
  if (position == 2) {
    return aeolyx_engine_lib::CTimeContext(grid.GetReferenceDate(), step).GetRecordCentreTime(index);
  }
  return ReferencePlus(grid, (position == 3 ? index + 1 : index) * step * 10);
}

void GetTimeOfDayOfTimeStep(const ITimeContext& grid, std::int64_t index, std::int64_t& startTicks,
                            std::int64_t& endTicks) {
  const std::int64_t step = grid.GetTimeStep() * 10;
  const std::int64_t end = grid.GetReferenceDate().GetTicks() + (index + 1) * step;
  const auto timeOfDay = [](std::int64_t ticks) {
    // Rounds before wrapping, so a time that rounds up to midnight becomes 0 and not a full day.
    // The floor modulo keeps steps before the reference date within 0 to 24 hours.
    return utilities::FloorModulo(RoundTicksToMicroseconds(ticks), kMicrosecondsPerDay) * 10;
  };
  startTicks = timeOfDay(end - step);
  endTicks = timeOfDay(end);
  // Only the end is moved to 24:00; a start at midnight stays 0, so a step up to midnight does not
  // seem to end before it starts.
  if (endTicks == 0) {
    endTicks = kTicksPerDay;
  }
}

std::string GetTimeContextText(const ITimeContext& grid) {
  return aeolyx_engine_lib::GetUserPreferences().FormatDuration(grid.GetTimeStep() * 1'000, '\0', false) +
         " anchored at " + FormatDateTime(grid.GetReferenceDate(), kDateStyleISO, 5, ' ', true, false);
}

SDateTime GetNearestTimeStamp(const ITimeSeries& series, const SDateTime& value) {
  // A value in the last half step of the series can still round to its end.
  if (IsInTimeSpan(series, value)) {
    return RoundToNearestTimeStamp(series, value);
  }
  return IsBefore(value, series.GetStart()) ? series.GetStart() : series.GetEnd();
}

std::int64_t GetWeekIndexOfTimeStep(const ITimeSeries& series, std::int64_t index, std::int32_t firstWeekday) {
  const aeolyx_engine_lib::CTimeContext grid(series.GetStart(), series.GetTimeStep());
  const SDateTimeFields firstCentre = TicksToCalendarFields(grid.GetRecordCentreTime(0).GetTicks());
  // Calendar fields count weekdays from Sunday as 0; this shifts them to Monday as 0, the
  // numbering of firstWeekday.
  const std::int32_t weekday = (firstCentre.tm_wday + 6) % 7;
  const std::int64_t daysIntoWeek = weekday < firstWeekday ? weekday - firstWeekday + 7 : weekday - firstWeekday;
  const SDateTime centre = grid.GetRecordCentreTime(index);
  // Whole blocks of 24 hours since the series start. Measuring to the centre keeps a step clear of
  // the boundary: for a series from Monday with weeks from Sunday, day 6 gives (1 + 6) / 7 = 1 and
  // day 5 gives 6 / 7 = 0.
  const std::int64_t days = GetDifference(centre, series.GetStart()) / kTicksPerDay;
  return (daysIntoWeek + days) / 7;
}

}  // namespace date_time_functions
