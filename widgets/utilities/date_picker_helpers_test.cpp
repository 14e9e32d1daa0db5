/*
 * Pins down the picker conversions, the day ranges and the meaning of the spin arrows, mostly with
 * tables of inputs and expected results. Two small builders make picker and engine values from the
 * same calendar fields, so both sides of a comparison read alike. The change codes appear as plain
 * numbers, which fixes the values of the enumeration as well.
 */
#include "widgets/utilities/date_picker_helpers.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "engine/foundation/dates/time_units.h"

namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerHour;
using aeolyx_engine_lib::kTicksPerMinute;
using aeolyx_engine_lib::SDateTime;

// Time steps are passed in microseconds, while the expected moves are counted in ticks of a tenth
// of a microsecond.
constexpr std::int64_t kMinuteUs = 60'000'000;
constexpr std::int64_t kHourUs = 60 * kMinuteUs;
constexpr std::int64_t kDayUs = 24 * kHourUs;

QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

// The zone is attached after the ticks are made, so hour 10 with an offset of 120 is 10:00 on that
// zone's clock. This builder itself relies on the picker conversion being tested.
SDateTime Engine(int year, int month, int day, int hour = 0, std::optional<std::int32_t> zone = std::nullopt) {
  return SDateTime::FromTicks(utilities::PickerDateTimeToTicks(At(year, month, day, hour)), zone);
}

TEST(DatePickerHelpers, ConvertsEngineValuesToTheSecondAndUnsetToNull) {
  const SDateTime value = Engine(2020, 3, 1, 10);
  EXPECT_EQ(utilities::ToPickerDateTime(value), At(2020, 3, 1, 10));
  // A second has 10,000,000 ticks, so this is exactly the half that must round up.
  EXPECT_EQ(utilities::ToPickerDateTime(date_time_functions::AddTicks(value, 5'000'000)), At(2020, 3, 1, 10, 0, 1))
      << "half a second rounds up";
  // One tick less than half a second below 10:00, so it still rounds back up to 10:00.
  EXPECT_EQ(utilities::ToPickerDateTime(date_time_functions::AddTicks(value, -4'999'999)), At(2020, 3, 1, 10));
  EXPECT_EQ(utilities::ToPickerDateTime(SDateTime::FromTicks(-4'000'000)), At(1970, 1, 1)) << "before 1970";
  EXPECT_TRUE(utilities::ToPickerDateTime(SDateTime()).isNull());
  // The wall clock, not the instant: a zone of +2 hours keeps 10:00.
  EXPECT_EQ(utilities::ToPickerDateTime(Engine(2020, 3, 1, 10, 120)), At(2020, 3, 1, 10));
}

TEST(DatePickerHelpers, PickerDatesShowTheFirstAndLastDayAtNoon) {
  struct SCase {
    CDateRange range;
    QDateTime first, last;
  };
  // The first two rows differ in how the range ends: at midnight the 3rd is not touched, one hour
  // later it is.
  const std::vector<SCase> cases{
      {CDateRange(Engine(2020, 1, 1), Engine(2020, 1, 3)), At(2020, 1, 1, 12), At(2020, 1, 2, 12)},
      {CDateRange(Engine(2020, 1, 1, 23), Engine(2020, 1, 3, 1)), At(2020, 1, 1, 12), At(2020, 1, 3, 12)},
      // An empty range: neither end moves by a tick.
      {CDateRange(Engine(2020, 1, 5), Engine(2020, 1, 5)), At(2020, 1, 5, 12), At(2020, 1, 5, 12)},
  };
  for (const SCase& c : cases) {
    QDateTime first, last;
    EXPECT_TRUE(utilities::GetPickerDatesForRange(c.range, first, last));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
  // Real dates to begin with, so that null afterwards proves both were overwritten.
  QDateTime first = At(2000, 1, 1), last = At(2000, 1, 1);
  utilities::GetPickerDatesForRange(CDateRange(), first, last);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(last.isNull());
}

TEST(DatePickerHelpers, PickerDatesGiveWholeDaysInsideTheLimit) {
  // The pickers carry no offset of their own, so the 60 minutes in the results can come only from
  // this limit.
  const CDateRange limit(Engine(2019, 12, 1, 0, 60), Engine(2020, 2, 1, 0, 60));
  struct SCase {
    QDateTime start, end;
    SDateTime expectedStart, expectedEnd;
  };
  // An end at noon takes in its whole day, so 2 January runs to the 3rd at 00:00. An end at
  // midnight is already a day boundary and stays, unless that would leave the range empty.
  const std::vector<SCase> cases{
      {At(2020, 1, 1, 12), At(2020, 1, 2, 12), Engine(2020, 1, 1, 0, 60), Engine(2020, 1, 3, 0, 60)},
      {At(2020, 1, 1), At(2020, 1, 2), Engine(2020, 1, 1, 0, 60), Engine(2020, 1, 2, 0, 60)},
      // Beyond the limit at both ends.
      {At(2019, 11, 1, 12), At(2020, 3, 1, 12), limit.GetStart(), limit.GetEnd()},
      // One day in both pickers, as a one-day range shows, is that day;
      // an end before the start is the start's day.
      {At(2020, 1, 5, 12), At(2020, 1, 5, 12), Engine(2020, 1, 5, 0, 60), Engine(2020, 1, 6, 0, 60)},
      {At(2020, 1, 5), At(2020, 1, 5), Engine(2020, 1, 5, 0, 60), Engine(2020, 1, 6, 0, 60)},
      {At(2020, 1, 10, 12), At(2020, 1, 5, 12), Engine(2020, 1, 10, 0, 60), Engine(2020, 1, 11, 0, 60)},
  };
  for (const SCase& c : cases) {
    const CDateRange range = utilities::MakeDateRangeFromPickers(c.start, c.end, limit);
    EXPECT_EQ(range.GetStart(), c.expectedStart) << c.start.toString().toStdString();
    EXPECT_EQ(range.GetEnd(), c.expectedEnd) << c.end.toString().toStdString();
  }
  EXPECT_FALSE(utilities::MakeDateRangeFromPickers(At(2021, 1, 1, 12), At(2021, 1, 2, 12), limit).IsValid())
      << "outside the limit";
  EXPECT_FALSE(utilities::MakeDateRangeFromPickers(QDateTime(), QDateTime(), limit).GetStart().IsValid())
      << "no dates";
  // A range that is not valid may still have set ends, as an empty one does; here the start itself
  // must be unset.
  EXPECT_FALSE(
      utilities::MakeDateRangeFromPickers(At(2021, 1, 1, 12), At(2021, 1, 2, 12), limit).GetStart().IsValid());
}

TEST(DatePickerHelpers, CombinesTheDayOfOneValueWithTheTimeOfAnother) {
  // The 23:59 of the first value and the 1999 day of the second must both disappear.
  EXPECT_EQ(utilities::CombineDateAndTime(At(2020, 5, 6, 23, 59), At(1999, 1, 1, 7, 8, 9)), At(2020, 5, 6, 7, 8, 9));
  EXPECT_FALSE(utilities::CombineDateAndTime(QDateTime(), At(1999, 1, 1, 7)).isValid());
  EXPECT_FALSE(utilities::CombineDateAndTime(At(2020, 5, 6), QDateTime()).isValid());
}

TEST(DatePickerHelpers, ClassifiesTimePickerChanges) {
  struct SCase {
    QTime previous, current;
    int code;
  };
  // The rows go through hours, minutes and seconds with single steps, double steps and wraps. A
  // minute that wraps from 59 to 0 with the hour unchanged is still one minute up; a jump of three
  // hours matches nothing.
  const std::vector<SCase> cases{
      {{10, 0}, {11, 0}, 7},       {{10, 0}, {9, 0}, 8},         {{10, 0}, {12, 0}, 1},
      {{10, 0}, {8, 0}, 2},        {{0, 0}, {23, 0}, 8},         {{0, 0}, {22, 0}, 2},
      {{23, 0}, {0, 0}, 7},        {{22, 0}, {0, 0}, 1},         {{10, 0}, {13, 0}, 0},
      {{5, 59}, {5, 0}, 9},        {{5, 58}, {5, 0}, 3},         {{5, 0}, {5, 59}, 10},
      {{5, 0}, {5, 58}, 4},        {{5, 10}, {5, 11}, 9},        {{5, 10}, {5, 8}, 4},
      {{5, 10, 1}, {5, 10, 2}, 11}, {{5, 10, 3}, {5, 10, 1}, 6}, {{5, 10, 0}, {5, 10, 59}, 12},
      {{5, 10, 58}, {5, 10, 0}, 5}, {{5, 10, 0}, {5, 10, 0}, 0},
  };
  for (const SCase& c : cases) {
    const QDateTime previous(QDate(2000, 1, 1), c.previous, QTimeZone::utc());
    const QDateTime current(QDate(2000, 1, 1), c.current, QTimeZone::utc());
    EXPECT_EQ(utilities::ClassifyTimePickerChange(previous, current), c.code)
        << c.previous.toString().toStdString() << " to " << c.current.toString().toStdString();
  }
  // A value that is not valid counts as -1 in every field.
  EXPECT_EQ(utilities::ClassifyTimePickerChange(QDateTime(), At(2000, 1, 1, 5, 30, 30)), 0);
  // From -1 to hour 0 looks like one step up, hence the code for an hour up; 5:30:30 above is too
  // far from -1 in every field.
  EXPECT_EQ(utilities::ClassifyTimePickerChange(QDateTime(), At(2000, 1, 1, 0)), 7);
}

TEST(DatePickerHelpers, StepsTheEditedDateTimeByTheChangeAndTheTimeStep) {
  struct SCase {
    int code;
    std::int64_t stepUs;
    std::int64_t expectedChangeTicks;
  };
  // Steps below, at and above each limit: one day and seven days both move by a week, and a
  // 10-second step still moves a full minute.
  const std::vector<SCase> cases{
      {7, 10 * kMinuteUs, kTicksPerHour},       {7, 2 * kHourUs, 2 * kTicksPerHour},
      {8, 10 * kMinuteUs, -kTicksPerHour},      {3, 3 * kHourUs, 3 * kTicksPerHour},
      {4, kHourUs, -kTicksPerHour},             {1, 10 * kMinuteUs, kTicksPerDay},
      {1, kDayUs, 7 * kTicksPerDay},            {1, 7 * kDayUs, 7 * kTicksPerDay},
      {1, 30 * kDayUs, 60 * kTicksPerDay},      {2, 30 * kDayUs, -60 * kTicksPerDay},
      {9, 10 * kMinuteUs, 10 * kTicksPerMinute}, {9, kMinuteUs, kTicksPerMinute},
      {10, 10 * 1'000'000, -kTicksPerMinute},
  };
  const SDateTime start = Engine(2020, 6, 1, 12, -300);
  for (const SCase& c : cases) {
    SDateTime value = start;
    // The pickers hold a date far from the value, so a step code that read them would give a
    // wildly different change.
    const SDateTime result =
        utilities::StepDateTimeByPickerChange(value, At(1990, 1, 1), At(1990, 1, 1, 3), c.stepUs, c.code);
    EXPECT_EQ(result, value);
    EXPECT_EQ(value.GetTicks() - start.GetTicks(), c.expectedChangeTicks) << c.code << " " << c.stepUs;
    EXPECT_EQ(value.m_oiUTCOffsetMinutes, start.m_oiUTCOffsetMinutes);
  }
  // The plain set, the four codes for seconds and an unknown code must all take the day from one
  // picker and the time from the other.
  for (const int code : {0, 5, 6, 11, 12, 99}) {
    SDateTime value = start;
    utilities::StepDateTimeByPickerChange(value, At(2021, 2, 3, 12), At(1990, 1, 1, 4, 5, 6), kHourUs, code);
    EXPECT_EQ(value, SDateTime::FromTicks(utilities::PickerDateTimeToTicks(At(2021, 2, 3, 4, 5, 6)), -300)) << code;
  }
}

}  // namespace
