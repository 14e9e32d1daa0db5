/*
 * Checks the prefabricated chains in two ways: with hand-counted steps on a helper asked directly,
 * and through a data frame whose answers are compared with those of its ITimeSeries base. SetGrid
 * gives a frame its start, step length and number of steps, and the helpers made directly take the
 * frame's own reference date as their zone. Expected segments are inclusive first and last step
 * numbers, counted from 0. The last two tests cover builds shared by several threads and the
 * replacement of a helper that no longer fits its frame.
 */
#include "engine/model/frame/time_series_helper.h"

#include <gtest/gtest.h>

#include <barrier>
#include <stdexcept>
#include <thread>

#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::SetGrid;
using aeolyx_engine_lib::testing_support::T;

// In microseconds: 7 * 60 * 1,000,000. Seven minutes do not divide an hour, so the step starts
// drift against it: 23:00, 23:07, ... 23:56, 00:03.
constexpr std::int64_t kSevenMinutes = 420'000'000;
constexpr std::uint64_t kStepsPerDay = 144;

TEST(TimeSeriesHelper, LeapDayJoinsTheTwentyEighthOfFebruary) {
  CDataFrame frame;
  // Four days: 28 and 29 February, then 1 and 2 March, at steps 0..143, 144..287, 288..431 and
  // 432..575.
  SetGrid(frame, "2020-02-28T00:00:00", kTenMinutes, 4 * kStepsPerDay);
  CTimeSeriesHelper helper(frame, frame.GetReferenceDate());
  const SDateTime& zone = frame.GetReferenceDate();
  EXPECT_EQ(helper.GetDayOfYearSegmentChain(59, zone).GetSegments(),
            std::vector<CSegment>{CSegment(0, 2 * kStepsPerDay - 1)});
  // 1 March stays day 60 in a leap year; if 29 February had a number of its own, it would be day
  // 61.
  EXPECT_EQ(helper.GetDayOfYearSegmentChain(60, zone).GetSegments(),
            std::vector<CSegment>{CSegment(2 * kStepsPerDay, 3 * kStepsPerDay - 1)});
  EXPECT_EQ(helper.GetSegmentChain(PREFAB_MONTH_OF_YEAR, 2).GetNumberOfTimeSteps(), 2 * 144);
  EXPECT_EQ(helper.GetSegmentChain(PREFAB_MONTH_OF_YEAR, 3).GetNumberOfTimeSteps(), 2 * 144);
  // Hour 23 begins after 23 * 6 = 138 steps and has six of them.
  EXPECT_EQ(helper.GetSegmentChain(PREFAB_HOUR_OF_DAY, 23).GetSegments().front(), CSegment(138, 143));
  EXPECT_TRUE(helper.GetSegmentChain(PREFAB_YEAR, 2019).IsEmpty());
  EXPECT_EQ(helper.GetSegmentChain(PREFAB_YEAR, 2020).GetNumberOfTimeSteps(), 4 * 144);
}

TEST(TimeSeriesHelper, ASevenMinuteGridHasNoHourChains) {
  CDataFrame frame;
  // Step 8 runs from 23:56 to 00:03 and so straddles the new year; step 9 is the first to start in
  // 2022.
  SetGrid(frame, "2021-12-31T23:00:00", kSevenMinutes, 1000);
  CTimeSeriesHelper helper(frame, frame.GetReferenceDate());
  for (const CSegmentChain& chain : helper.GetHourOfDaySegmentChains()) {
    EXPECT_TRUE(chain.IsEmpty());
  }
  // Month and day chains place a step by its start, so step 8 belongs to December alone.
  EXPECT_EQ(helper.GetSegmentChain(PREFAB_MONTH_OF_YEAR, 12).GetSegments(), std::vector<CSegment>{CSegment(0, 8)});
  // From 00:03 the day has 1437 minutes left, and 1437 / 7 is a little over 205: steps 9 to 214
  // start on 1 January, the last at 23:58.
  EXPECT_EQ(helper.GetSegmentChain(PREFAB_DAY_OF_YEAR, 1).GetSegments().front(), CSegment(9, 9 + 205));
  // 2021 holds steps 0..8 and 2022 holds 8..999. Step 8 counts in both, so the years add up to
  // 1001 for 1000 steps.
  EXPECT_EQ(helper.GetSegmentChain(PREFAB_YEAR, 2021).GetNumberOfTimeSteps(), 9);
  // Year chains hold every step the year touches: 23:56 to 00:03 too.
  EXPECT_EQ(helper.GetSegmentChain(PREFAB_YEAR, 2022).GetNumberOfTimeSteps(), 992);
}

TEST(TimeSeriesHelper, RefusesUnknownKindsIndicesAndZones) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00:00", kTenMinutes, kStepsPerDay);
  CTimeSeriesHelper helper(frame, frame.GetReferenceDate());
  // FAIL() ends the test if nothing is thrown. std::out_of_range is a std::logic_error, so this
  // catch would not mistake it for the unknown-kind error.
  try {
    helper.GetSegmentChain(4, 1);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Invalid prefab segment type in CTimeSeriesHelper::GetSegmentChain");
  }
  // Kind and index just outside each fixed range. Day 366 is refused even though 2020 is a leap
  // year. Years have no such range and are left out.
  const std::pair<std::int32_t, std::int64_t> outside[] = {{0, 24}, {0, -1}, {1, 0}, {1, 13}, {2, 0}, {2, 366}};
  for (const auto& [type, index] : outside) {
    EXPECT_THROW(helper.GetSegmentChain(type, index), std::out_of_range) << type << " " << index;
  }
  // Hour 3 and day 1 are valid below, so only the offset can cause the throw.
  const SDateTime otherZone = T("2020-01-01T00:00:00+02:00");
  try {
    helper.GetHourOfDaySegmentChain(3, otherZone);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Wrong timezone passed into CTimeSeriesHelper");
  }
  EXPECT_THROW(helper.GetDayOfYearSegmentChain(1, otherZone), std::runtime_error);
  EXPECT_THROW(frame.GetHourOfDaySegmentChain(24, frame.GetReferenceDate()), std::out_of_range);
}

// The prefabricated chains hold the steps that the chains computed from
// scratch hold, for a series that starts and ends inside a day.
TEST(TimeSeriesHelper, AgreesWithTheComputedChains) {
  struct SCase {
    const char* m_szStart;
    std::int64_t m_iStep;
    std::uint64_t m_nSteps;
  };
  // Both series cross a 29 February, in 2020 and 2024. The first ends on 2 February 2021 at 22:20,
  // the second, in hourly steps, on 7 May 2025 at 10:00.
  const SCase cases[] = {{"2019-12-30T21:10:00", kTenMinutes, 400 * kStepsPerDay + 7},
                         {"2023-02-27T05:00:00+01:00", 6 * kTenMinutes, 24 * 800 + 5}};
  for (const SCase& c : cases) {
    CDataFrame frame;
    SetGrid(frame, c.m_szStart, c.m_iStep, c.m_nSteps);
    const SDateTime zone = frame.GetReferenceDate();
    for (std::int32_t hour = 0; hour < 24; ++hour) {
      // The call qualified with ITimeSeries:: runs the base's own computation on the same frame
      // and serves as the yardstick.
      EXPECT_TRUE(frame.GetHourOfDaySegmentChain(hour, zone) == frame.ITimeSeries::GetHourOfDaySegmentChain(hour, zone))
          << c.m_szStart << " hour " << hour;
    }
    for (std::int32_t month = 1; month <= 12; ++month) {
      EXPECT_TRUE(frame.GetMonthOfYearSegmentChain(month, zone) ==
                  frame.ITimeSeries::GetMonthOfYearSegmentChain(month, zone))
          << c.m_szStart << " month " << month;
    }
    for (std::int32_t day = 1; day <= 365; ++day) {
      // ASSERT stops at the first wrong day, so a shifted calendar does not report hundreds of
      // failures.
      ASSERT_TRUE(frame.GetDayOfYearSegmentChain(day, zone) == frame.ITimeSeries::GetDayOfYearSegmentChain(day, zone))
          << c.m_szStart << " day " << day;
    }
    // Neither series touches 2018 or 2026, so empty year chains are compared too.
    for (std::int32_t year = 2018; year <= 2026; ++year) {
      EXPECT_TRUE(frame.GetYearSegmentChain(year, zone).IsEqual(frame.ITimeSeries::GetYearSegmentChain(year, zone)))
          << c.m_szStart << " year " << year;
    }
    CSegmentChain dayHour = frame.ITimeSeries::GetDayOfYearSegmentChain(60, zone);
    dayHour.And(frame.ITimeSeries::GetHourOfDaySegmentChain(6, zone));
    EXPECT_TRUE(frame.GetDayHourSegmentChain(6, 60, zone) == dayHour);
    // Two empty chains would also be equal; this shows that the comparison above had steps to
    // compare.
    EXPECT_FALSE(dayHour.IsEmpty());
  }
}

TEST(TimeSeriesHelper, AnotherZoneIsComputedFromScratch) {
  CDataFrame frame;
  SetGrid(frame, "2020-12-31T20:00:00", kTenMinutes, 10 * kStepsPerDay);
  // A helper throws for a foreign offset, so the frame has to answer these requests without its
  // cached one.
  const SDateTime otherZone = T("2021-01-01T00:00:00+03:00");
  EXPECT_TRUE(frame.GetMonthOfYearSegmentChain(1, otherZone) ==
              frame.ITimeSeries::GetMonthOfYearSegmentChain(1, otherZone));
  EXPECT_TRUE(frame.GetYearSegmentChain(2020, otherZone).IsEqual(frame.ITimeSeries::GetYearSegmentChain(2020, otherZone)));
  // The lambda is called on the spot because And narrows its left side in place. The frame takes
  // the hour (2) before the day (1).
  EXPECT_TRUE(frame.GetDayHourSegmentChain(2, 1, otherZone) ==
              [&] {
                CSegmentChain chain = frame.ITimeSeries::GetDayOfYearSegmentChain(1, otherZone);
                chain.And(frame.ITimeSeries::GetHourOfDaySegmentChain(2, otherZone));
                return chain;
              }());
  // The cache itself stays on the frame's own zone.
  EXPECT_FALSE(CDataFrameQuery(&frame).GetTimeSeriesHelper()->HasZoneOffsetOf(otherZone));
}

TEST(TimeSeriesHelper, EachKindIsBuiltOnceWhenTwelveThreadsAskAtOnce) {
  CDataFrame frame;
  // 1095 days: all of 2010 and 2011, and 2012 up to 30 December, as that year has 366.
  SetGrid(frame, "2010-01-01T00:00:00", kTenMinutes, 3 * 365 * kStepsPerDay);
  CTimeSeriesHelper helper(frame, frame.GetReferenceDate());
  constexpr int kThreads = 12;
  // Holds the threads until all twelve have arrived, so that their first requests collide: with
  // four starting kinds, three threads ask for each kind first.
  std::barrier start(kThreads);
  std::vector<std::int64_t> counts(kThreads);
  {
    // std::jthread joins when destroyed, so the block ends only after every thread has finished,
    // and the counts are read after that. Each thread writes only its own element.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        // Each thread asks for the kinds in another order.
        for (int k = 0; k < 4; ++k) {
          const std::int32_t type = (t + k) % 4;
          const std::int64_t index = type == PREFAB_YEAR ? 2011 : type == PREFAB_HOUR_OF_DAY ? 5 : 3;
          counts[t] += helper.GetSegmentChain(type, index).GetNumberOfTimeSteps();
        }
      });
    }
  }
  for (const EPrefabSegmentType type : {PREFAB_HOUR_OF_DAY, PREFAB_MONTH_OF_YEAR, PREFAB_DAY_OF_YEAR, PREFAB_YEAR}) {
    EXPECT_EQ(helper.GetNumberOfBuilds(type), 1) << type;
  }
  for (const std::int64_t count : counts) {
    EXPECT_EQ(count, counts.front());
  }
  // Hour 5 gives 6570 steps, March 13392, 3 January 432 and the year 2011 52560: 72954 in all.
  EXPECT_EQ(counts.front(), 3 * 365 * 6 + 3 * 31 * 144 + 3 * 144 + 365 * 144);
}

TEST(TimeSeriesHelper, TheFrameRemakesItsChainsWhenTheGridOrZoneChanges) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00:00", kTenMinutes, kStepsPerDay);
  // Holding the pointers keeps the old helpers alive, so a new one cannot reuse a freed address
  // and spoil the EXPECT_NE checks.
  const std::shared_ptr<CTimeSeriesHelper> first = CDataFrameQuery(&frame).GetTimeSeriesHelper();
  EXPECT_EQ(CDataFrameQuery(&frame).GetTimeSeriesHelper(), first);
  // The count is written straight through the reference and nothing here tells the cache, so the
  // next request has to notice the new length itself.
  frame.GetNumberOfTimeStepsForWriting(TestWriteKey()) = 2 * kStepsPerDay;
  const std::shared_ptr<CTimeSeriesHelper> longer = CDataFrameQuery(&frame).GetTimeSeriesHelper();
  EXPECT_NE(longer, first);
  EXPECT_EQ(frame.GetYearSegmentChain(2020, frame.GetReferenceDate()).GetNumberOfTimeSteps(), 2 * 144);
  frame.ClearDerivedObjects();
  EXPECT_NE(CDataFrameQuery(&frame).GetTimeSeriesHelper(), longer);
  EXPECT_EQ(first->GetSeries().GetNumberOfTimeSteps(), 144);  // holders keep theirs
}

}  // namespace
