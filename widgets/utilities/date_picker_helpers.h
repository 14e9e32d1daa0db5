#pragma once
// Engine dates and the date and time pickers: the pickers hold a QDateTime
// on the UTC clock standing for the engine value's own wall clock, so no
// time-zone shift ever moves a day. Also the meaning of the time picker's
// spin arrows: one step in the hour or minute field moves the edited
// date-time by an hour, a minute or one time step, two steps in the hour
// field by a day or a week.

#include <QDateTime>
#include <cstdint>

#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/time/date_range.h"

namespace utilities {

// The engine value's wall clock rounded to the nearest second; a null value
// for an unset one.
QDateTime ToPickerDateTime(const aeolyx_engine_lib::SDateTime& value);
// The picker value as engine ticks, rounded to the nearest second.
std::int64_t PickerDateTimeToTicks(const QDateTime& value);

// The first and the last day the range touches, at noon. Answers true.
bool GetPickerDatesForRange(const aeolyx_engine_lib::CDateRange& range, QDateTime& firstDate, QDateTime& lastDate);
// The whole days from the start picker's day to the end picker's, in the
// limiting range's time zone, kept inside the limit; unset when they do
// not overlap it.
aeolyx_engine_lib::CDateRange MakeDateRangeFromPickers(const QDateTime& startDate, const QDateTime& endDate,
                                                       const aeolyx_engine_lib::CDateRange& limit);
// The day of `date` at the time of day of `time`; not valid when either is
// not.
QDateTime CombineDateAndTime(const QDateTime& date, const QDateTime& time);

// What one change of a time picker did, as a code: 1/2 hour up/down by
// two, 7/8 hour up/down by one, 3/4 and 9/10 the same for minutes, 5/6 and
// 11/12 for seconds (wrapping through midnight and the full hour); 0 for
// any other change.
enum ETimePickerChange : int {
  kTimePickerSet = 0,
  kTimePickerHourUpTwo = 1,
  kTimePickerHourDownTwo = 2,
  kTimePickerMinuteUpTwo = 3,
  kTimePickerMinuteDownTwo = 4,
  kTimePickerSecondUpTwo = 5,
  kTimePickerSecondDownTwo = 6,
  kTimePickerHourUp = 7,
  kTimePickerHourDown = 8,
  kTimePickerMinuteUp = 9,
  kTimePickerMinuteDown = 10,
  kTimePickerSecondUp = 11,
  kTimePickerSecondDown = 12,
};
int ClassifyTimePickerChange(const QDateTime& previousTime, const QDateTime& newTime);
// Moves `value` as the change code says for a time step in microseconds;
// codes that do not step set it to the day of `date` at the time of day of
// `time`, keeping its time zone. Writes the result back and returns it.
aeolyx_engine_lib::SDateTime StepDateTimeByPickerChange(aeolyx_engine_lib::SDateTime& value, const QDateTime& date,
                                                        const QDateTime& time, std::int64_t stepMicroseconds,
                                                        int changeCode);

}  // namespace utilities
