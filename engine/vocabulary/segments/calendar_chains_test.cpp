/*
 * Checks the look-ups of an hour of the day, day of the year, month and year against segments
 * worked out by hand. Each test builds a series from a start, a step and a count, asks for a chain
 * at one of two UTC offsets and compares inclusive step indices, counted from the series' start.
 */
#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::FormatISO8601DateTime;
using date_time_functions::ParseISO8601DateTime;
using Segments = std::vector<CSegment>;

using aeolyx_engine_lib::testing_support::T;
CSmartSegment Series(const char* start, std::int64_t step, std::int64_t count) {
  return CSmartSegment(CTimeContext(T(start), step), count);
}

// Passed for their offsets: the date in 2000 lies outside every series tested here.
const SDateTime kUTC = ParseISO8601DateTime("2000-01-01T00:00Z");
const SDateTime kPlusOne = ParseISO8601DateTime("2000-01-01T00:00+01:00");

TEST(CalendarChains, HourOfDay) {
  // Two days of ten-minute steps: 6 to the hour and 144 to the day, so hour 23 starts at 23 * 6 =
  // 138 and again at 282.
  const CSmartSegment series = Series("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes, 288);
  EXPECT_EQ(series.GetHourOfDaySegmentChain(0, kUTC).GetSegments(), (Segments{{0, 5}, {144, 149}}));
  EXPECT_EQ(series.GetHourOfDaySegmentChain(23, kUTC).GetSegments(), (Segments{{138, 143}, {282, 287}}));
  // Steps of seven minutes, or stamps at five past, miss full hours, and such a grid gives an
  // empty chain.
  EXPECT_TRUE(Series("2020-01-01T00:00Z", 7 * 60'000'000, 288).GetHourOfDaySegmentChain(0, kUTC).IsEmpty());
  EXPECT_TRUE(Series("2020-01-01T00:05Z", kMicrosecondsPerTenMinutes, 288).GetHourOfDaySegmentChain(0, kUTC).IsEmpty());
  EXPECT_TRUE(series.GetHourOfDaySegmentChain(24, kUTC).IsEmpty());
  // Asked on another wall clock, the hours are read there: 00:00 at UTC+01
  // is 23:00 UTC.
  const CSegmentChain shifted = series.GetHourOfDaySegmentChain(0, kPlusOne);
  EXPECT_EQ(shifted.GetSegments(), (Segments{{138, 143}, {282, 287}}));
  // The other offset only selects the steps; the chain stays on the series' own grid.
  EXPECT_EQ(FormatISO8601DateTime(shifted.GetReferenceDate()), "2020-01-01T00:00Z");
  EXPECT_EQ(series.GetHourOfDaySegmentChain(1, kPlusOne).GetSegments(), (Segments{{0, 5}, {144, 149}}));
}

TEST(CalendarChains, HourOfDayFromAStartInsideTheHour) {
  // From 05:40 with hourly blocks that the series cuts at both ends.
  const CSmartSegment series = Series("2020-01-01T05:40Z", kMicrosecondsPerTenMinutes, 150);  // to 06:40 next day
  // The start lies 34 steps after midnight, so hour 5 begins at 30 - 34 = -4: steps -4 to 1 are
  // cut to 0 to 1, and the next block starts at -4 + 144 = 140.
  EXPECT_EQ(series.GetHourOfDaySegmentChain(5, kUTC).GetSegments(), (Segments{{0, 1}, {140, 145}}));
  EXPECT_EQ(series.GetHourOfDaySegmentChain(6, kUTC).GetSegments(), (Segments{{2, 7}, {146, 149}}));
  // A step of one hour: one step per day.
  EXPECT_EQ(Series("2020-01-01T00:00Z", kMicrosecondsPerHour, 72).GetHourOfDaySegmentChain(7, kUTC).GetSegments(),
            (Segments{{7, 7}, {31, 31}, {55, 55}}));
}

TEST(CalendarChains, DayOfYear) {
  const CSmartSegment year2020 = Series("2020-01-01T00:00Z", kMicrosecondsPerHour, 366 * 24);
  // In a leap year day 59 spans 48 hourly steps, 1392 to 1439.
  const CSegmentChain february28 = year2020.GetDayOfYearSegmentChain(59, kUTC);
  EXPECT_EQ(february28.GetSegments(), (Segments{{58 * 24, 60 * 24 - 1}}));  // 28 and 29 February
  EXPECT_EQ(year2020.GetDayOfYearSegmentChain(1, kUTC).GetSegments(), (Segments{{0, 23}}));
  // Read at UTC+01:00, 1 January starts an hour earlier than the series.
  EXPECT_EQ(year2020.GetDayOfYearSegmentChain(1, kPlusOne).GetSegments(),
            (Segments{{0, 22}, {366 * 24 - 1, 366 * 24 - 1}}));
  // A step that straddles midnight belongs to both days.
  const CSmartSegment straddling = Series("2020-01-01T18:00Z", 12 * kMicrosecondsPerHour, 4);
  // Step 0 runs from 18:00 to 06:00 on 2 January and step 2 from 18:00 that day, so both touch day
  // 2; step 3 starts on 3 January.
  EXPECT_EQ(straddling.GetDayOfYearSegmentChain(2, kUTC).GetSegments(), (Segments{{0, 2}}));
}

TEST(CalendarChains, MonthOfYearAndYear) {
  const CSmartSegment series = Series("2019-06-01T00:00Z", 24 * kMicrosecondsPerHour, 731);  // to 2021-06-01
  const CSegmentChain february = series.GetMonthOfYearSegmentChain(2, kUTC);
  // February 2019 lies before the start and adds no segment.
  ASSERT_EQ(february.GetSegmentCount(), 2u);
  EXPECT_EQ(february.GetDateRangeOfSegment(february.GetSegments()[0]).GetStart(), T("2020-02-01T00:00Z"));
  EXPECT_EQ(february.GetSegments()[0].GetNumberOfTimeSteps(), 29);
  EXPECT_EQ(february.GetDateRangeOfSegment(february.GetSegments()[1]).GetStart(), T("2021-02-01T00:00Z"));
  EXPECT_EQ(february.GetSegments()[1].GetNumberOfTimeSteps(), 28);
  EXPECT_TRUE(series.GetMonthOfYearSegmentChain(13, kUTC).IsEmpty());

  const CSegmentChain year2020 = series.GetYearSegmentChain(2020, kUTC);
  // June to December 2019 has 214 days, so 1 January 2020 is step 214.
  EXPECT_EQ(year2020.GetSegments(), (Segments{{214, 214 + 365}}));
  EXPECT_EQ(FormatISO8601DateTime(year2020.GetReferenceDate()), "2019-06-01T00:00Z");
  EXPECT_TRUE(series.GetYearSegmentChain(2022, kUTC).IsEmpty());
  // The series' end cuts 2021 to January through May: 31 + 28 + 31 + 30 + 31 = 151.
  EXPECT_EQ(series.GetYearSegmentChain(2021, kUTC).GetNumberOfTimeSteps(), 151);
}

}  // namespace
