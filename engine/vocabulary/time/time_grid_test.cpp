/*
 * Checks the span, grid and series functions against hand-worked values, mostly on a ten-minute
 * grid from the start of 2020. Small helpers build grids, series and tick-exact values from text,
 * and CSpan supplies spans that run backwards. Many cases sit on an edge: half a step, one tick
 * beside a grid point, an end at midnight, or one instant written in two offsets.
 * Default-constructed ranges and grids stand for the invalid input.
 */
#include "engine/vocabulary/time/time_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace date_time_functions;

using aeolyx_engine_lib::testing_support::R;
using aeolyx_engine_lib::testing_support::T;
CTimeContext Grid(const char* reference, std::int64_t step) { return CTimeContext(T(reference), step); }
// The series covers count steps from start, so it ends at start plus count times step.
CSmartSegment Series(const char* start, std::int64_t step, std::int64_t count) {
  return CSmartSegment(Grid(start, step), count);
}
// Shifts by single ticks of 100 ns, finer than the microseconds in which steps are given.
SDateTime Ticks(const char* reference, std::int64_t ticks) {
  SDateTime value = T(reference);
  value.m_tp.m_iTicks += ticks;
  return value;
}

// A span whose end may lie before its start.
class CSpan final : public ITimeSpan {
 public:
  // The end takes over the start's offset and is marked valid whatever the length, so a negative
  // length gives an end before the start.
  CSpan(const SDateTime& start, std::int64_t lengthTicks)
      : m_dtStart(start), m_dtEnd(start.m_oiUTCOffsetMinutes, STimePoint{true, start.GetTicks() + lengthTicks}) {}
  const SDateTime& GetStart() const override { return m_dtStart; }
  SDateTime GetEnd() const override { return m_dtEnd; }

 private:
  SDateTime m_dtStart;
  SDateTime m_dtEnd;
};

TEST(TimeGrid, DurationRoundsToTheNearestMicrosecond) {
  // Ten ticks make a microsecond, so 15 and -15 are the half-way cases: 1.5 goes to 2 and -1.5 to
  // -1, both upwards.
  const struct {
    std::int64_t ticks;
    std::int64_t microseconds;
  } cases[] = {{15, 2}, {14, 1}, {-15, -1}, {-16, -2}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetDurationInMicroseconds(CSpan(T("2020-01-01T00:00"), c.ticks)), c.microseconds) << c.ticks;
  }
  EXPECT_EQ(GetDurationInMicroseconds(CDateRange()), 0);
}

TEST(TimeGrid, CalendarCounts) {
  // The first two rows differ only in their end: midnight leaves 2020 untouched, noon adds one to
  // each count. The two-day rows show that a start at noon costs an extra day, and the row from
  // 18:00 to 06:00 that twelve hours count as one day although two dates are touched.
  const struct {
    CDateRange span;
    std::int64_t years, quarters, months, days;
  } cases[] = {
      {R("2019-12-31T12:00", "2020-01-01T00:00"), 1, 1, 1, 1},
      {R("2019-12-31T12:00", "2020-01-01T12:00"), 2, 2, 2, 2},
      {R("2020-01-01T00:00", "2020-01-03T00:00"), 1, 1, 1, 2},
      {R("2020-01-01T12:00", "2020-01-03T12:00"), 1, 1, 1, 3},
      {R("2020-01-01T18:00", "2020-01-02T06:00"), 1, 1, 1, 1},
      {R("2019-11-15T00:00", "2021-02-01T00:00"), 3, 6, 15, 444},
      {CDateRange(), 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetNumberOfCalendarYears(c.span), c.years);
    EXPECT_EQ(GetNumberOfCalendarQuarters(c.span), c.quarters);
    EXPECT_EQ(GetNumberOfCalendarMonths(c.span), c.months);
    EXPECT_EQ(GetNumberOfDays(c.span), c.days);
  }
  EXPECT_EQ(GetCalendarYears(R("2019-11-15T00:00", "2021-02-01T00:00")), (std::vector<std::int64_t>{2019, 2020, 2021}));

  std::int32_t year = -1;
  std::int32_t month = -1;
  const CDateRange span = R("2019-11-15T00:00", "2020-02-01T00:00");
  EXPECT_TRUE(GetYearAndMonthOfMonthIndex(span, 2, year, month));
  EXPECT_EQ(year, 2020);
  EXPECT_EQ(month, 1);
  // The span touches November, December and January, so 3 equals the month count and is the last
  // index accepted; it names February, the month after the span.
  EXPECT_TRUE(GetYearAndMonthOfMonthIndex(span, 3, year, month));
  EXPECT_FALSE(GetYearAndMonthOfMonthIndex(span, 4, year, month));
  // The call before left 2020 and 2 in these variables, so the zeros prove that the refused call
  // overwrote them.
  EXPECT_EQ(year, 0);
  EXPECT_EQ(month, 0);
}

TEST(TimeGrid, MembershipAndOverlap) {
  const CDateRange span = R("2020-01-01T09:00Z", "2020-01-01T09:30Z");
  EXPECT_TRUE(IsInTimeSpan(span, T("2020-01-01T09:00Z")));
  EXPECT_FALSE(IsInTimeSpan(span, T("2020-01-01T09:30Z")));
  // 10:00 at +01:00 is 09:00Z, the included start.
  EXPECT_TRUE(IsInTimeSpan(span, T("2020-01-01T10:00+01:00")));
  EXPECT_FALSE(IsInTimeSpan(CDateRange(), T("2020-01-01T09:00Z")));

  EXPECT_TRUE(DoTimeSpansOverlap(span, R("2020-01-01T09:29Z", "2020-01-01T11:00Z")));
  // Starts exactly where the span ends, so they share no instant.
  EXPECT_FALSE(DoTimeSpansOverlap(span, R("2020-01-01T09:30Z", "2020-01-01T11:00Z")));
  // The offsets differ, which sends this case through the conversion to the outer span's clock,
  // where it reads 09:10 to 09:20.
  EXPECT_TRUE(ContainsTimeSpan(span, R("2020-01-01T10:10+01:00", "2020-01-01T10:20+01:00")));
  // The inner span runs ten minutes past 09:30, which is also why ExtendsBeyond is true for the
  // same pair.
  EXPECT_FALSE(ContainsTimeSpan(span, R("2020-01-01T09:10Z", "2020-01-01T09:40Z")));
  EXPECT_TRUE(ExtendsBeyond(span, R("2020-01-01T09:10Z", "2020-01-01T09:40Z")));
  EXPECT_FALSE(ExtendsBeyond(span, R("2020-01-01T09:10Z", "2020-01-01T09:20Z")));
}

TEST(TimeGrid, Compatibility) {
  const CTimeContext base = Grid("2020-01-01T00:00", kMicrosecondsPerTenMinutes);
  // 00:20 is two whole steps from the reference, while 00:05 in the next case is half a step.
  EXPECT_TRUE(AreTimeContextsCompatible(base, Grid("2020-01-01T00:20", kMicrosecondsPerTenMinutes)));
  EXPECT_FALSE(AreTimeContextsCompatible(base, Grid("2020-01-01T00:05", kMicrosecondsPerTenMinutes)));
  EXPECT_FALSE(AreTimeContextsCompatible(base, Grid("2020-01-01T00:00", 2 * kMicrosecondsPerTenMinutes)));
  EXPECT_FALSE(AreTimeContextsCompatible(base, CTimeContext()));
  // The base grid has no offset, which counts as UTC here.
  EXPECT_TRUE(AreTimeContextsCompatibleInSameZone(Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes), base));
  // Both references are the same instant, so the grids are compatible and only the offsets make
  // this false. The same pair is equal but not identical below.
  EXPECT_FALSE(AreTimeContextsCompatibleInSameZone(Grid("2020-01-01T01:00+01:00", kMicrosecondsPerTenMinutes),
                                                   Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes)));
  EXPECT_TRUE(AreTimeContextsEqual(Grid("2020-01-01T01:00+01:00", kMicrosecondsPerTenMinutes),
                                   Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes)));
  EXPECT_FALSE(AreTimeContextsIdentical(Grid("2020-01-01T01:00+01:00", kMicrosecondsPerTenMinutes),
                                        Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes)));
}

TEST(TimeGrid, TimeStampPrecision) {
  EXPECT_EQ(GetTimeStampPrecision(Grid("2020-01-01T00:00", kMicrosecondsPerTenMinutes)), 3);
  EXPECT_EQ(GetTimeStampPrecision(Grid("2020-01-01T00:00", 1'000'000)), 5);
  // Half a second is 5,000,000 ticks: not a whole second, but 500 whole milliseconds.
  EXPECT_EQ(GetTimeStampPrecision(Grid("2020-01-01T00:00:00.5", 1'000'000)), 6);
  EXPECT_EQ(GetTimeStampPrecision(Grid("2020-01-01T00:00:00.000001", 1'000'000)), 7);
  // Three ticks are 300 ns, which microseconds cannot show.
  EXPECT_EQ(GetTimeStampPrecision(CTimeContext(Ticks("2020-01-01T00:00", 3), 1'000'000)), 8);
}

TEST(TimeGrid, HourAlignment) {
  // Seven minutes do not divide an hour, whatever the reference.
  EXPECT_FALSE(IsTimeGridHourAligned(Grid("2020-01-01T00:00Z", 7 * 60'000'000), T("2020-01-01T00:00Z")));
  // The step divides an hour, but stamps at 00:55 and 01:05 pass over the full hour.
  EXPECT_FALSE(IsTimeGridHourAligned(Grid("2020-01-01T00:05Z", kMicrosecondsPerTenMinutes), T("2020-01-01T00:00Z")));
  EXPECT_TRUE(IsTimeGridHourAligned(Grid("2020-01-01T00:20Z", kMicrosecondsPerTenMinutes), T("2020-01-01T00:00Z")));
  // The grid of the case before, refused only because its reference is written in another offset.
  EXPECT_FALSE(
      IsTimeGridHourAligned(Grid("2020-01-01T00:20Z", kMicrosecondsPerTenMinutes), T("2020-01-01T00:00+01:00")));
}

TEST(TimeGrid, PositionsOnTheGrid) {
  const CTimeContext grid = Grid("2020-01-01T00:00", kMicrosecondsPerTenMinutes);
  EXPECT_EQ(FormatISO8601DateTime(RoundToNearestTimeStamp(grid, T("2020-01-01T00:04:59"))), "2020-01-01T00:00");
  EXPECT_EQ(FormatISO8601DateTime(RoundToNearestTimeStamp(grid, T("2020-01-01T00:05"))), "2020-01-01T00:10");
  // Five minutes before the reference is half-way too, and again the later stamp wins.
  EXPECT_EQ(FormatISO8601DateTime(RoundToNearestTimeStamp(grid, T("2019-12-31T23:55"))), "2020-01-01T00:00");
  // A default grid has no usable step, and rounding reports that by throwing instead of returning
  // a value.
  EXPECT_THROW(RoundToNearestTimeStamp(CTimeContext(), T("2020-01-01T00:00")), std::runtime_error);

  // One tick before the reference is already step -1, and 23:50 is the first instant of that step,
  // so one tick earlier belongs to step -2. The last value is 00:30 in UTC, three steps in.
  const struct {
    SDateTime value;
    std::int64_t index;
  } cases[] = {{T("2020-01-01T00:09:59"), 0},
               {Ticks("2020-01-01T00:00", -1), -1},
               {T("2019-12-31T23:50"), -1},
               {Ticks("2019-12-31T23:50", -1), -2},
               {T("2020-01-01T01:30+01:00"), 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetTimeStepIndex(grid, c.value), c.index) << FormatISO8601DateTime(c.value);
  }
  EXPECT_TRUE(IsOnTimeGrid(grid, T("2019-12-31T23:50")));
  EXPECT_FALSE(IsOnTimeGrid(grid, T("2019-12-31T23:55")));
}

TEST(TimeGrid, OffsetsBetweenGrids) {
  const CTimeContext early = Grid("2020-01-01T00:00", kMicrosecondsPerTenMinutes);
  const CTimeContext late = Grid("2020-01-01T01:00", kMicrosecondsPerTenMinutes);
  EXPECT_EQ(GetTimeStepOffset(late, early), 6);
  EXPECT_EQ(GetTimeStepOffset(early, late), -6);
  // Zero here means incompatible grids, which is why the conversion below returns nothing for such
  // a pair.
  EXPECT_EQ(GetTimeStepOffset(late, Grid("2020-01-01T00:05", kMicrosecondsPerTenMinutes)), 0);
  // Step 2 of the later grid starts at 01:20, eight steps after 00:00.
  EXPECT_EQ(ConvertTimeStepIndex(early, late, 2), 8);
  EXPECT_EQ(ConvertTimeStepIndex(early, Grid("2020-01-01T00:05", kMicrosecondsPerTenMinutes), 2), std::nullopt);
  // 01:00 at +01:00 is 00:00Z, so references with the same wall clock lie 60 minutes, or six
  // steps, apart.
  EXPECT_EQ(GetTimeStepOffset(Grid("2020-01-01T01:00Z", kMicrosecondsPerTenMinutes),
                              Grid("2020-01-01T01:00+01:00", kMicrosecondsPerTenMinutes)),
            6);
}

TEST(TimeGrid, TimeStampsOfSteps) {
  const CTimeContext grid = Grid("2020-01-01T00:00", kMicrosecondsPerTenMinutes);
  EXPECT_EQ(FormatISO8601DateTime(GetTimeStamp(grid, 1, 1)), "2020-01-01T00:10");
  EXPECT_EQ(FormatISO8601DateTime(GetTimeStamp(grid, 1, 2)), "2020-01-01T00:15");
  EXPECT_EQ(FormatISO8601DateTime(GetTimeStamp(grid, 1, 3)), "2020-01-01T00:20");
  std::int64_t start = 0;
  std::int64_t end = 0;
  // A day has 144 steps of ten minutes, so 143 is the last and ends at 24:00, not at 0.
  GetTimeOfDayOfTimeStep(grid, 143, start, end);
  EXPECT_EQ(start, 23 * kTicksPerHour + 50 * kTicksPerMinute);
  EXPECT_EQ(end, kTicksPerDay);
  // The step just before the reference falls on the previous day and must give the same times of
  // day, not negative ones.
  GetTimeOfDayOfTimeStep(grid, -1, start, end);
  EXPECT_EQ(start, 23 * kTicksPerHour + 50 * kTicksPerMinute);
  EXPECT_EQ(end, kTicksPerDay);
}

TEST(TimeGrid, Texts) {
  EXPECT_EQ(GetTimeContextText(Grid("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes)),
            "10min anchored at 2020-01-01 00:00:00Z");
  EXPECT_EQ(GetDurationText(CDateRange()), "<invalid time span>");
  EXPECT_EQ(GetDurationText(R("2020-01-01T00:00", "2020-01-01T01:30")), "90 minutes");
  // Both ends fall on one day, so the date appears once.
  EXPECT_EQ(GetTimeSpanText(R("2020-01-01T00:00Z", "2020-01-01T06:00Z"), true, true, true),
            "2020-01-01 00:00 to 06:00 UTC");
}

TEST(TimeGrid, NearestTimeStampAndWeeks) {
  // 144 steps make a day, so the series runs for 14 days and ends on 2020-01-20 at 00:00.
  const CSmartSegment series = Series("2020-01-06T00:00", kMicrosecondsPerTenMinutes, 144 * 14);  // from a Monday
  EXPECT_EQ(FormatISO8601DateTime(GetNearestTimeStamp(series, T("2020-01-06T00:14"))), "2020-01-06T00:10");
  EXPECT_EQ(FormatISO8601DateTime(GetNearestTimeStamp(series, T("2020-01-01T00:00"))), "2020-01-06T00:00");
  EXPECT_EQ(FormatISO8601DateTime(GetNearestTimeStamp(series, T("2020-03-01T00:00"))), "2020-01-20T00:00");
  EXPECT_EQ(GetWeekIndexOfTimeStep(series, 0, 0), 0);
  // The last step of Sunday has its centre at 23:55, still in week 0; the next step opens Monday's
  // new week.
  EXPECT_EQ(GetWeekIndexOfTimeStep(series, 144 * 7 - 1, 0), 0);
  EXPECT_EQ(GetWeekIndexOfTimeStep(series, 144 * 7, 0), 1);
  // Weeks from Sunday: the first Sunday (day 6) starts week 1.
  EXPECT_EQ(GetWeekIndexOfTimeStep(series, 144 * 6 - 1, 6), 0);
  // Monday is one day into a week from Sunday, so after six days the sum reaches 1 + 6 = 7 and
  // week 1 begins.
  EXPECT_EQ(GetWeekIndexOfTimeStep(series, 144 * 6, 6), 1);
}

}  // namespace
