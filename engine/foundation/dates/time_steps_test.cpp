/*
 * Checks step arithmetic, grid snapping, duration texts and axis spacings, mostly through tables
 * of inputs and expected results. Much of it sits at the limits of 64-bit integers, where the
 * functions must throw or return an empty or zero result. Inputs are in ticks, microseconds or
 * nanoseconds depending on the function, so the constants need to match the parameter's unit.
 */
#include "engine/foundation/dates/time_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace date_time_functions;

// Reports an unreadable literal as a failure of the calling test, which then carries on: gtest's
// fatal ASSERT macros cannot be used in a function that returns a value.
SDateTime Parse(const char* text) {
  const SDateTime v = ParseISO8601DateTime(text);
  EXPECT_TRUE(v.IsValid()) << text;
  return v;
}

TEST(TimeSteps, StepsAndRemainder) {
  // 6,500,000,000 ticks are 650 s: one step of 600 s and 50 s left over.
  EXPECT_EQ(GetTimeStepsAndRemainder(6'500'000'000, kMicrosecondsPerTenMinutes).m_iSteps, 1);
  EXPECT_EQ(GetTimeStepsAndRemainder(6'500'000'000, kMicrosecondsPerTenMinutes).m_iRemainderNanoseconds,
            50 * kNanosecondsPerSecond);
  // Steps truncate toward zero, giving -1 and not -2; FloorToTimeStep depends on the negative
  // remainder to correct for this.
  EXPECT_EQ(GetTimeStepsAndRemainder(-6'500'000'000, kMicrosecondsPerTenMinutes).m_iSteps, -1);
  EXPECT_EQ(GetTimeStepsAndRemainder(-6'500'000'000, kMicrosecondsPerTenMinutes).m_iRemainderNanoseconds,
            -50 * kNanosecondsPerSecond);
  // A step of 1 microsecond is 10 ticks, so 7 ticks are no full step and remain as 700 ns.
  EXPECT_EQ(GetTimeStepsAndRemainder(7, 1).m_iRemainderNanoseconds, 700);
  EXPECT_THROW(GetTimeStepsAndRemainder(1, 0), std::runtime_error);
  EXPECT_THROW(GetTimeStepsAndRemainder(1, -5), std::runtime_error);
  // Extreme values are refused instead of overflowing.
  EXPECT_EQ(GetTimeStepsAndRemainder(INT64_MIN, 1).m_iSteps, INT64_MIN / 10);
  // The step would still fit in ticks, but not in nanoseconds, and that is the limit that applies.
  EXPECT_THROW(GetTimeStepsAndRemainder(INT64_MAX, INT64_MAX / 10), std::overflow_error);
  EXPECT_THROW(GetTimeStepsAndRemainder(1, INT64_MAX / 999), std::overflow_error);
}

TEST(TimeSteps, AddsStepsWithinTheRangeOfTicks) {
  EXPECT_EQ(AddTimeSteps(100, 3, kMicrosecondsPerTenMinutes),
            100 + 3 * kMicrosecondsPerTenMinutes * kTicksPerMicrosecond);
  EXPECT_EQ(AddTimeSteps(100, -3, kMicrosecondsPerTenMinutes),
            100 - 3 * kMicrosecondsPerTenMinutes * kTicksPerMicrosecond);
  // One microsecond adds 10 ticks and lands exactly on the maximum; starting one tick later
  // overflows in the final addition.
  EXPECT_EQ(AddTimeSteps(INT64_MAX - 10, 1, 1), INT64_MAX);
  EXPECT_EQ(AddTimeSteps(INT64_MAX - 9, 1, 1), std::nullopt);
  EXPECT_EQ(AddTimeSteps(0, INT64_MAX / 10, 1), INT64_MAX / 10 * 10);
  // Twice INT64_MAX / 10 still fits as microseconds and overflows on conversion to ticks. The next
  // case already fails in the first product, since -INT64_MIN has no 64-bit value.
  EXPECT_EQ(AddTimeSteps(0, 2, INT64_MAX / 10), std::nullopt);
  EXPECT_EQ(AddTimeSteps(0, INT64_MIN, -1), std::nullopt);
}

TEST(TimeSteps, FloorsToTheGridOf1900) {
  struct Case {
    const char* value;
    std::int64_t step;
    const char* floor;
  };
  // The rows before 1900 check that flooring goes to the earlier boundary on both sides of the
  // origin, and that 23:50:00, already on the grid, does not move back a step.
  const Case cases[] = {
      {"2015-03-01T10:17:30+01:00", kMicrosecondsPerTenMinutes, "2015-03-01T10:10+01:00"},
      {"2015-03-01T10:10:00", kMicrosecondsPerTenMinutes, "2015-03-01T10:10"},
      {"1899-12-31T23:55:01", kMicrosecondsPerTenMinutes, "1899-12-31T23:50"},
      {"1899-12-31T23:50:00", kMicrosecondsPerTenMinutes, "1899-12-31T23:50"},
      {"2015-03-01T10:17:30-03:30", 86'400'000'000, "2015-03-01T00:00-03:30"},  // its own midnight
      {"2015-03-01T10:17:31", 7 * 60'000'000, "2015-03-01T10:14"},              // 7-minute steps from 1900
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatISO8601DateTime(FloorToTimeStep(Parse(c.value), c.step)), c.floor);
  }
  // The result is valid whatever the input's flag.
  EXPECT_TRUE(FloorToTimeStep(SDateTime(60, STimePoint{false, 5}), kMicrosecondsPerTenMinutes).IsValid());
  const SDateTime t = Parse("2015-03-01T10:17:30");
  EXPECT_THROW(FloorToTimeStep(t, 0), std::runtime_error);
  // INT64_MAX fails when the origin is subtracted; the two lowest values get through that and fail
  // when the origin is added back.
  for (const std::int64_t ticks : {INT64_MAX, INT64_MIN, INT64_MIN + 1}) {
    EXPECT_THROW(FloorToTimeStep(SDateTime::FromTicks(ticks), kMicrosecondsPerTenMinutes), std::overflow_error) << ticks;
  }
}

TEST(TimeSteps, SpansAsText) {
  struct Case {
    std::int64_t ns;
    const char* text;
  };
  const std::int64_t minute = 60 * kNanosecondsPerSecond;
  const std::int64_t hour = 60 * minute;
  const std::int64_t day = 24 * hour;
  // The rows bracket the unit changes: 1 hour still reads in minutes and 2 hours in hours, 60
  // hours in hours and 3 days in days. INT64_MIN checks the magnitude of the lowest value, just
  // under 106,752 days and truncated to 106,751.
  const Case cases[] = {
      {0, "0.0 sec"},
      {60 * kNanosecondsPerSecond, "1 minute"},
      {90 * kNanosecondsPerSecond, "90 seconds"},
      {hour, "60 minutes"},
      {2 * hour, "2 hours"},
      {2 * hour + 30 * minute, "150 minutes"},
      {day, "24 hours"},
      {60 * hour, "60 hours"},
      {3 * day + 20 * hour, "3 days"},
      {3 * day + 23 * hour, "3 days"},
      {1'500'000'000, "1,500 ms"},
      {1'001'000'000, "1,001 ms"},
      {250'000'000, "250 ms"},
      {15'000, "15 microsec"},
      {-10 * minute, "minus 10 minutes"},
      {500, "0 s"},
      {1, "0 s"},
      {1 * kNanosecondsPerSecond, "1 second"},
      {5000 * day, "5,000 days"},
      {INT64_MIN, "minus 106,751 days"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeSpanToText(c.ns), c.text) << c.ns;
  }
}

TEST(TimeSteps, ParsesDurations) {
  struct Case {
    const char* text;
    std::int64_t ns;
  };
  // At most one space and a listed unit word are accepted, so "10  min", "10 mins" and "1h" give
  // 0. Since "" and unreadable text give 0 as well, a caller cannot tell them apart. In
  // "9999999999 days" the count itself fits and its product with the unit does not.
  const Case cases[] = {
      {"10 min", 600 * kNanosecondsPerSecond},
      {"10min", 600 * kNanosecondsPerSecond},
      {"10 MIN", 600 * kNanosecondsPerSecond},
      {"10 minutes", 600 * kNanosecondsPerSecond},
      {"600000000", 600 * kNanosecondsPerSecond},
      {"", 0},
      {"10 mins", 0},
      {"1h", 0},
      {"10  min", 0},
      {"30 s", 30 * kNanosecondsPerSecond},
      {"2 hr", 7'200 * kNanosecondsPerSecond},
      {"1 day", 86'400 * kNanosecondsPerSecond},
      {"1 yr", 31'557'600'000'000'000},
      {"ten min", 0},
      {"99999999999999999999", 0},  // beyond 64 bits
      {"9223372036854775807", 0},   // fits, but not as nanoseconds
      {"9999999999 days", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDurationText(c.text), c.ns) << c.text;
  }
}

TEST(TimeSteps, AxisSpacingAndYears) {
  // A negative span falls into the finest row rather than being refused.
  EXPECT_EQ(GetAxisTimeSteps(-5).m_iMajorMicroseconds, 10'000);
  EXPECT_EQ(GetAxisTimeSteps(2'499'999).m_iMinorMicroseconds, 1'000);
  // One tick past the inclusive limit of the first row moves on to the second.
  EXPECT_EQ(GetAxisTimeSteps(2'500'000).m_iMajorMicroseconds, 100'000);
  EXPECT_EQ(GetAxisTimeSteps(864'000'000'000).m_iMajorMicroseconds, 14'400'000'000);  // one day: 4-hour lines
  EXPECT_EQ(GetAxisTimeSteps(7'883'999'999'999'999).m_iMajorMicroseconds, 31'536'000'000'000);
  // The last row ends one tick below this span, which therefore gets the spacing used beyond the
  // table.
  EXPECT_EQ(GetAxisTimeSteps(7'884'000'000'000'000).m_iMajorMicroseconds, 315'360'000'000'000);
  EXPECT_EQ(GetAxisTimeSteps(7'884'000'000'000'000).m_iMinorMicroseconds, 2'592'000'000'000);

  EXPECT_FLOAT_EQ(GetYearsFromRecordCount(52'560, 6'000'000'000), 1.0f);  // a year of 10-minute records
  // 36,000,000,000 ticks are one hour: 17,520 records / 24 / 365 = 2 years.
  EXPECT_FLOAT_EQ(GetYearsFromRecordCount(8'760 * 2, 36'000'000'000), 2.0f);
  EXPECT_EQ(GetYearsFromRecordCount(100, 0), 0.0f);
}

}  // namespace
