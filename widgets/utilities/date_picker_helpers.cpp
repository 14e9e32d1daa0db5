/*
 * Translates between engine ticks and picker values, and turns a change of the time picker into a
 * move of the edited date-time. Conversions in both directions pass through one rounding to whole
 * seconds, and the wall-clock ticks are handed to Qt as if they were UTC. For the spin arrows, a
 * change is first classified by comparing the old and new time field by field; the resulting code
 * then selects the distance to move, or makes the pickers' own date and time the new value.
 */
#include "widgets/utilities/date_picker_helpers.h"

#include <QTimeZone>

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"

namespace utilities {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::kMicrosecondsPerDay;
using aeolyx_engine_lib::kMicrosecondsPerHour;
using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerHour;
using aeolyx_engine_lib::kTicksPerMicrosecond;
using aeolyx_engine_lib::kTicksPerMinute;
using aeolyx_engine_lib::kTicksPerSecond;
using aeolyx_engine_lib::SDateTime;

namespace {

// Rounds halves up by adding half a second and taking the floor. Integer division truncates
// towards zero, so a negative remainder needs one second less: -12,000,000 ticks shift to
// -7,000,000, which divides to 0 and is corrected to -1, giving -10,000,000.
std::int64_t RoundToWholeSeconds(std::int64_t ticks) {
  const std::int64_t shifted = ticks + kTicksPerSecond / 2;
  std::int64_t seconds = shifted / kTicksPerSecond;
  if (shifted % kTicksPerSecond < 0) {
    --seconds;
  }
  return seconds * kTicksPerSecond;
}

// The noon of the day that holds the ticks, on the value's wall clock.
QDateTime NoonOfDay(const SDateTime& value) {
  if (!value.IsValid()) {
    return {};
  }
  const SDateTime day = date_time_functions::FloorToTimeStep(value, kMicrosecondsPerDay);
  return ToPickerDateTime(date_time_functions::AddTicks(day, 12 * kTicksPerHour));
}

// -1 for a value that is not valid.
struct STimeFields {
  int m_nHour = -1;
  int m_nMinute = -1;
  int m_nSecond = -1;
};

STimeFields GetTimeFields(const QDateTime& value) {
  if (!value.isValid()) {
    return {};
  }
  const QTime time = value.time();
  return {time.hour(), time.minute(), time.second()};
}

// The codes of one field for a step of one and of two, down then up, or 0.
int ClassifyField(int previous, int current, int last, int downOne, int downTwo, int upOne, int upTwo) {
  // Plain steps are tested first, then those that wrap through 0. With 23 as the last hour, 0 to
  // 23 is one down and 0 to 22 two down, while 23 to 0 is one up and 22 to 0 two up.
  if (current == previous - 1) {
    return downOne;
  }
  if (current == previous - 2) {
    return downTwo;
  }
  if (previous == 0 && current == last) {
    return downOne;
  }
  if (previous == 0 && current == last - 1) {
    return downTwo;
  }
  if (current == previous + 1) {
    return upOne;
  }
  if (current == previous + 2) {
    return upTwo;
  }
  if (previous == last && current == 0) {
    return upOne;
  }
  if (previous == last - 1 && current == 0) {
    return upTwo;
  }
  // An unchanged field or a larger jump gives 0, which lets the caller go on to the next field.
  return 0;
}

}  // namespace

QDateTime ToPickerDateTime(const SDateTime& value) {
  if (!value.IsValid()) {
    return {};
  }
  return QDateTime::fromSecsSinceEpoch(RoundToWholeSeconds(value.GetTicks()) / kTicksPerSecond, QTimeZone::utc());
}

std::int64_t PickerDateTimeToTicks(const QDateTime& value) {
  const QDateTime utc = value.toTimeZone(QTimeZone::utc());
  return RoundToWholeSeconds(utc.toMSecsSinceEpoch() * (kTicksPerSecond / 1000));
}

bool GetPickerDatesForRange(const CDateRange& range, QDateTime& firstDate, QDateTime& lastDate) {
  const bool bValid = range.IsValid();
  // Both ends move one tick inwards, so an end at midnight counts for the day before: up to 3
  // January 00:00 shows 2 January as the last day. An empty range stays unmoved, or its last day
  // would fall before its first.
  firstDate = NoonOfDay(date_time_functions::AddTicks(range.GetStart(), bValid ? 1 : 0));
  lastDate = NoonOfDay(date_time_functions::AddTicks(range.GetEnd(), bValid ? -1 : 0));
  return true;
}

CDateRange MakeDateRangeFromPickers(const QDateTime& startDate, const QDateTime& endDate, const CDateRange& limit) {
  // The limit's offset is attached to the picker ticks, not added to them: 1 January in the picker
  // is 1 January in that zone.
  const auto zone = limit.GetStart().m_oiUTCOffsetMinutes;
  CDateRange range(SDateTime::FromTicks(PickerDateTimeToTicks(startDate), zone), SDateTime());
  range.SetEndLocal({true, PickerDateTimeToTicks(endDate)});
  // Both pickers on one day, or the end before the start, is the start's
  // whole day, never an empty range.
  range = CDateRange::WholeDays(range);
  // Cutting to the limit comes last, because widening to whole days can reach beyond it.
  range.Intersect(limit, true);
  return range;
}

QDateTime CombineDateAndTime(const QDateTime& date, const QDateTime& time) {
  if (!date.isValid() || !time.isValid()) {
    return QDateTime(QDate(), QTime(), QTimeZone::utc());
  }
  return QDateTime(date.date(), time.time(), QTimeZone::utc());
}

int ClassifyTimePickerChange(const QDateTime& previousTime, const QDateTime& newTime) {
  const STimeFields previous = GetTimeFields(previousTime);
  const STimeFields current = GetTimeFields(newTime);
  // The hour is compared first and the first match wins, so 10:59 to 11:00 is an hour up although
  // the minute wrapped as well.
  if (const int code = ClassifyField(previous.m_nHour, current.m_nHour, 23, kTimePickerHourDown,
                                     kTimePickerHourDownTwo, kTimePickerHourUp, kTimePickerHourUpTwo)) {
    return code;
  }
  if (const int code = ClassifyField(previous.m_nMinute, current.m_nMinute, 59, kTimePickerMinuteDown,
                                     kTimePickerMinuteDownTwo, kTimePickerMinuteUp, kTimePickerMinuteUpTwo)) {
    return code;
  }
  return ClassifyField(previous.m_nSecond, current.m_nSecond, 59, kTimePickerSecondDown, kTimePickerSecondDownTwo,
                       kTimePickerSecondUp, kTimePickerSecondUpTwo);
}

SDateTime StepDateTimeByPickerChange(SDateTime& value, const QDateTime& date, const QDateTime& time,
                                     std::int64_t stepMicroseconds, int changeCode) {
  const std::int64_t stepTicks = stepMicroseconds * kTicksPerMicrosecond;
  // A step shorter than a day moves by one day, a step of one to seven days by a week, and a
  // longer one by two steps: 30 days gives 60.
  const auto dayOrWeek = [&] {
    if (stepMicroseconds < kMicrosecondsPerDay) {
      return kTicksPerDay;
    }
    if (stepMicroseconds <= 7 * kMicrosecondsPerDay) {
      return 7 * kTicksPerDay;
    }
    return 2 * stepTicks;
  };
  // The time step counts only when it is longer than the field's unit. An hour arrow moves one
  // hour for a 10-minute step but two hours for a 2-hour step.
  const auto hourOrStep = [&] { return stepMicroseconds > kMicrosecondsPerHour ? stepTicks : kTicksPerHour; };
  const auto minuteOrStep = [&] { return stepMicroseconds > kMicrosecondsPerMinute ? stepTicks : kTicksPerMinute; };
  // Step codes move the value itself and ignore the pickers, so an hour up from 23:00 carries into
  // the next day.
  switch (changeCode) {
    case kTimePickerHourUpTwo:
      value = date_time_functions::AddTicks(value, dayOrWeek());
      break;
    case kTimePickerHourDownTwo:
      value = date_time_functions::AddTicks(value, -dayOrWeek());
      break;
    // Two steps in the minute field act like one step in the hour field.
    case kTimePickerMinuteUpTwo:
    case kTimePickerHourUp:
      value = date_time_functions::AddTicks(value, hourOrStep());
      break;
    case kTimePickerMinuteDownTwo:
    case kTimePickerHourDown:
      value = date_time_functions::AddTicks(value, -hourOrStep());
      break;
    case kTimePickerMinuteUp:
      value = date_time_functions::AddTicks(value, minuteOrStep());
      break;
    case kTimePickerMinuteDown:
      value = date_time_functions::AddTicks(value, -minuteOrStep());
      break;
    default: {
      const QDateTime combined = CombineDateAndTime(date, time);
      // Codes for seconds end up here too. If either picker is not valid, the value becomes unset
      // but keeps its offset.
      value = combined.isValid() ? SDateTime::FromTicks(PickerDateTimeToTicks(combined), value.m_oiUTCOffsetMinutes)
                                 : SDateTime(value.m_oiUTCOffsetMinutes, {});
      break;
    }
  }
  return value;
}

}  // namespace utilities
