/*
 * Checks which steps of a series a time criterion keeps. A table of cases counts the kept steps on
 * two years of hourly records, where a number of days times 24 gives the expected value. Separate
 * tests look at the exact segments on other grids, at series without steps, and at a data frame
 * queried from several threads at once. The criteria start from their defaults, and small helpers
 * set one part at a time, so whatever a case does not mention stays unset.
 */
#include "engine/model/filters/time_criterion_chain.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/time/time_grid.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::ParseISO8601DateTime;
using Segments = std::vector<CSegment>;

using aeolyx_engine_lib::testing_support::T;
// The count is the number of records; the series ends at start + count * step.
CSmartSegment Series(const char* start, std::int64_t step, std::int64_t count) {
  return CSmartSegment(CTimeContext(T(start), step), count);
}

// Two whole years of hourly records, 2020 (a leap year) and 2021.
const CSmartSegment kHourly = Series("2020-01-01T00:00Z", kMicrosecondsPerHour, 731 * 24);

// One row of the table: m_setUp alters a default criterion, m_range is the date range passed
// beside it, and m_iSteps is the number of hourly steps expected from kHourly. The name becomes
// part of the test's name, so it has to be unique and free of spaces.
struct SCountCase {
  const char* m_sName;
  std::function<void(CFilterCriterionTime&)> m_setUp;
  CDateRange m_range;
  std::int64_t m_iSteps;
};

class TimeCriterionCounts : public ::testing::TestWithParam<SCountCase> {};

TEST_P(TimeCriterionCounts, SelectsTheSteps) {
  const SCountCase& c = GetParam();
  CFilterCriterionTime criterion;
  c.m_setUp(criterion);
  const CSegmentChain chain = GetSegmentChainForTimeCriterion(kHourly, criterion, c.m_range);
  EXPECT_EQ(chain.GetNumberOfTimeSteps(), c.m_iSteps);
  // The result must lie on the series' grid even when no step is kept.
  EXPECT_TRUE(date_time_functions::AreTimeContextsEqual(chain, kHourly));
}

void YearMonths(CFilterCriterionTime& t, std::vector<CYearMonth> entries) { t.m_yearMonths.m_aMonths = entries; }
// A last day of -1 leaves it unset, which selects the first day alone.
void Days(CFilterCriterionTime& t, std::int64_t first, std::int64_t last) {
  t.m_iFirstDayOfYear = first;
  t.m_iLastDayOfYear = last;
}
void Months(CFilterCriterionTime& t, std::int64_t first, std::int64_t last) {
  t.m_iFirstMonth = first;
  t.m_iLastMonth = last;
}
// Takes whole hours and stores microseconds. A negative end is stored as -1, the mark for unset,
// and not as minus one hour.
void Window(CFilterCriterionTime& t, std::int64_t startHours, std::int64_t endHours) {
  t.m_iTimeOfDayStart = startHours * kMicrosecondsPerHour;
  t.m_iTimeOfDayEnd = endHours < 0 ? -1 : endHours * kMicrosecondsPerHour;
}
// Mode 0 ignores the date range; the cases use 1, 2 and 3 to show that the other modes apply it.
void DateMode(CFilterCriterionTime& t, std::int32_t mode) { t.m_dateRangeFilter.m_iDateMode = mode; }

// The range ends where 2 March begins, so it holds 24 hourly records and not 25.
const CDateRange kMarchFirst(T("2020-03-01T00:00Z"), T("2020-03-02T00:00Z"));

// The counts follow from the calendar: 366 + 365 = 731 days. Both years hold days 32 to 59, which
// are the Februaries with 29 and 28 days. The window from 22 to 2 keeps the four records starting
// at 22, 23, 0 and 1 o'clock of each day. 1 January 2020 was a Wednesday and 731 = 104 * 7 + 3, so
// Wednesday, Thursday and Friday occur 105 times and the other days 104 times, which gives 3 * 105
// + 2 * 104 = 523 days from Monday to Friday.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeCriterionCounts,
    ::testing::Values(
        SCountCase{"NothingSet", [](CFilterCriterionTime&) {}, {}, 731 * 24},
        SCountCase{"DateModeZeroIgnoresTheRange", [](CFilterCriterionTime&) {}, kMarchFirst, 731 * 24},
        SCountCase{"CustomRange", [](CFilterCriterionTime& t) { DateMode(t, 2); }, kMarchFirst, 24},
        SCountCase{"OverlapModeWithoutRange", [](CFilterCriterionTime& t) { DateMode(t, 1); }, {}, 0},
        SCountCase{"RangeOutsideTheSeries", [](CFilterCriterionTime& t) { DateMode(t, 3); },
                   CDateRange(T("2030-01-01T00:00Z"), T("2030-01-02T00:00Z")), 0},
        SCountCase{"SingleEntryOfNoMonthIsIgnored", [](CFilterCriterionTime& t) { YearMonths(t, {{-1, 13}}); }, {},
                   731 * 24},
        SCountCase{"FebruaryOfEveryYear", [](CFilterCriterionTime& t) { YearMonths(t, {{-1, 2}}); }, {},
                   (29 + 28) * 24},
        SCountCase{"OneYear", [](CFilterCriterionTime& t) { YearMonths(t, {{2021, -1}}); }, {}, 365 * 24},
        SCountCase{"YearWithNoMonthIsTheYear", [](CFilterCriterionTime& t) { YearMonths(t, {{2020, 13}}); }, {},
                   366 * 24},
        SCountCase{"UnionOfMonthsOfYears", [](CFilterCriterionTime& t) { YearMonths(t, {{2020, 1}, {2021, 3}}); },
                   {}, (31 + 31) * 24},
        SCountCase{"AnyMonthOfAnyYearAmongOthers",
                   [](CFilterCriterionTime& t) { YearMonths(t, {{2020, 1}, {-1, -1}}); }, {}, 731 * 24},
        SCountCase{"YearListWithinRange",
                   [](CFilterCriterionTime& t) {
                     // The range leaves only 1 March 2020. The month list that follows may narrow
                     // that but not widen it to all of March, so 24 steps remain.
                     DateMode(t, 2);
                     YearMonths(t, {{2020, 3}});
                   },
                   kMarchFirst, 24},
        SCountCase{"DaysUpToDay59TakeInLeapDay", [](CFilterCriterionTime& t) { Days(t, 32, 59); }, {},
                   (29 + 28) * 24},
        SCountCase{"OneDayOfTheYear", [](CFilterCriterionTime& t) { Days(t, 60, 60); }, {}, 2 * 24},
        SCountCase{"FirstDayAlone", [](CFilterCriterionTime& t) { Days(t, 60, -1); }, {}, 2 * 24},
        // 1-5 January 2020, 26 December 2020 - 5 January 2021, 26-31
        // December 2021.
        SCountCase{"DaysOverNewYear", [](CFilterCriterionTime& t) { Days(t, 360, 5); }, {}, (5 + 11 + 6) * 24},
        SCountCase{"DayOutsideTheYear", [](CFilterCriterionTime& t) { Days(t, 0, 400); }, {}, 0},
        SCountCase{"OneMonth", [](CFilterCriterionTime& t) { Months(t, 3, -1); }, {}, 2 * 31 * 24},
        SCountCase{"SameFirstAndLastMonth", [](CFilterCriterionTime& t) { Months(t, 3, 3); }, {}, 2 * 31 * 24},
        SCountCase{"MonthsInOrder", [](CFilterCriterionTime& t) { Months(t, 3, 5); }, {}, 2 * (31 + 30 + 31) * 24},
        SCountCase{"MonthsOverNewYear", [](CFilterCriterionTime& t) { Months(t, 11, 2); }, {},
                   (31 + 29 + 30 + 31 + 31 + 28 + 30 + 31) * 24},
        SCountCase{"Hour", [](CFilterCriterionTime& t) { t.SetHour(5); }, {}, 731},
        SCountCase{"WindowOverMidnight", [](CFilterCriterionTime& t) { Window(t, 22, 2); }, {}, 731 * 4},
        SCountCase{"WindowOfOneHourByDefault", [](CFilterCriterionTime& t) { Window(t, 8, -1); }, {}, 731},
        SCountCase{"LateWindowOfOneHourByDefault", [](CFilterCriterionTime& t) { Window(t, 23, -1); }, {}, 731},
        SCountCase{"WholeDayWindow", [](CFilterCriterionTime& t) { Window(t, 0, 24); }, {}, 731 * 24},
        SCountCase{"EmptyWindow", [](CFilterCriterionTime& t) { Window(t, 5, 5); }, {}, 0},
        SCountCase{"RecordsMustFitTheWindow",
                   [](CFilterCriterionTime& t) {
                     // From 08:30 to 09:30 the hourly records 08:00-09:00 and 09:00-10:00 each
                     // stick out on one side, so overlapping the window is not enough.
                     t.m_iTimeOfDayStart = 8 * kMicrosecondsPerHour + kMicrosecondsPerHour / 2;
                     t.m_iTimeOfDayEnd = 9 * kMicrosecondsPerHour + kMicrosecondsPerHour / 2;
                   },
                   {}, 0},
        SCountCase{"Mondays", [](CFilterCriterionTime& t) { t.m_iWeekday = 0; }, {}, 104 * 24},
        SCountCase{"Wednesdays", [](CFilterCriterionTime& t) { t.m_iWeekday = 2; }, {}, 105 * 24},
        // 2020-2021 hold 523 days from Monday to Friday and 208 weekend days.
        SCountCase{"MondayToFriday",
                   [](CFilterCriterionTime& t) { t.m_iWeekday = CFilterCriterionTime::kWeekdaysGroup; }, {}, 523 * 24},
        SCountCase{"Weekends",
                   [](CFilterCriterionTime& t) { t.m_iWeekday = CFilterCriterionTime::kWeekendsGroup; }, {}, 208 * 24},
        SCountCase{"AnotherNegativeDayIsEveryDay", [](CFilterCriterionTime& t) { t.m_iWeekday = -7; }, {}, 731 * 24},
        SCountCase{"EveryStepCombined",
                   [](CFilterCriterionTime& t) {
                     // Midnight records on Fridays in December: four in 2020 (4, 11, 18 and 25)
                     // and five in 2021 (3, 10, 17, 24 and 31). Each part has to narrow what the
                     // others left for the sum to come out.
                     Months(t, 12, -1);
                     t.SetHour(0);
                     t.m_iWeekday = 4;
                   },
                   {}, 4 + 5}),
    [](const ::testing::TestParamInfo<SCountCase>& info) { return std::string(info.param.m_sName); });

TEST(TimeCriterionChain, MondaysAreWholeDayBlocks) {
  CFilterCriterionTime criterion;
  criterion.m_iWeekday = 0;
  const CSegmentChain chain = GetSegmentChainForTimeCriterion(kHourly, criterion, {});
  // One segment per Monday: the steps of a day are joined, and the days stay apart.
  ASSERT_EQ(chain.GetSegmentCount(), 104u);
  // 6 January 2020 was the first Monday.
  EXPECT_EQ(chain.GetSegments().front(), CSegment(5 * 24, 6 * 24 - 1));
  // Each block runs from midnight to midnight, with no record lost or gained at either end.
  for (const CSegment& segment : chain.GetSegments()) {
    EXPECT_EQ(segment.GetNumberOfTimeSteps(), 24);
  }
}

TEST(TimeCriterionChain, WindowsOnTenMinuteRecords) {
  // Two days of 144 records each. The window from 22 to 2 keeps records 0 to 11 of the first
  // morning, 132 to 155 across the midnight between the days, and 276 to 287 of the last evening,
  // which the end of the series cuts short.
  const CSmartSegment series = Series("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes, 288);
  CFilterCriterionTime criterion;
  Window(criterion, 22, 2);
  EXPECT_EQ(GetSegmentChainForTimeCriterion(series, criterion, {}).GetSegments(),
            (Segments{{0, 11}, {132, 155}, {276, 287}}));
  // With the end unset the window is 08:00-09:00: six records from index 48, and again 144 records
  // later.
  Window(criterion, 8, -1);
  EXPECT_EQ(GetSegmentChainForTimeCriterion(series, criterion, {}).GetSegments(), (Segments{{48, 53}, {192, 197}}));
  // Records 08:05-08:15 .. 08:45-08:55 lie inside 08:00-09:00.
  const CSmartSegment shifted = Series("2020-01-01T00:05Z", kMicrosecondsPerTenMinutes, 144);
  // Record 47 (07:55-08:05) and record 53 (08:55-09:05) cross the window's ends and drop out, so
  // one record fewer is kept than on the unshifted grid.
  EXPECT_EQ(GetSegmentChainForTimeCriterion(shifted, criterion, {}).GetSegments(), (Segments{{48, 52}}));
}

TEST(TimeCriterionChain, WeekdayOfTheRecordCentre) {
  // Daily records from Sunday 5 January 2020 12:00: each centre lies on
  // the next day, so the first record counts as a Monday.
  const CSmartSegment daily = Series("2020-01-05T12:00Z", 24 * kMicrosecondsPerHour, 14);
  CFilterCriterionTime criterion;
  criterion.m_iWeekday = 0;
  // The first centre is exactly midnight at the start of Monday 6 January, so this also fixes that
  // midnight belongs to the day it opens. Record 7 follows a week later.
  EXPECT_EQ(GetSegmentChainForTimeCriterion(daily, criterion, {}).GetSegments(), (Segments{{0, 0}, {7, 7}}));
}

// Covers both a default segment and a valid grid with a count of zero. The weekday is set so that
// there is a part that would run if the empty chain did not end the work early.
TEST(TimeCriterionChain, SeriesWithoutSteps) {
  CFilterCriterionTime criterion;
  criterion.m_iWeekday = 2;
  EXPECT_TRUE(GetSegmentChainForTimeCriterion(CSmartSegment(), criterion, {}).IsEmpty());
  EXPECT_TRUE(
      GetSegmentChainForTimeCriterion(Series("2020-01-01T00:00Z", kMicrosecondsPerHour, 0), criterion, {}).IsEmpty());
}

// A data frame serves its calendar chains from its shared prefabricated
// chains, which know only valid hours, days and months; several analyses
// evaluate criteria on one frame at once.
TEST(TimeCriterionChain, DataFrameFromSeveralThreads) {
  CDataFrame frame;
  // The same grid as kHourly, so the chains from both can be compared step by step.
  aeolyx_engine_lib::testing::SetGrid(frame, "2020-01-01T00:00Z", kMicrosecondsPerHour, 731 * 24);
  std::vector<CFilterCriterionTime> criteria(6);
  // The criteria cover the different calendar chains: months within years, days over New Year,
  // months over New Year, and an hour with a weekday. The last two name a month and a day that do
  // not exist.
  criteria[0].m_yearMonths.m_aMonths = {{2020, 2}, {-1, 11}};
  Days(criteria[1], 360, 5);
  Months(criteria[2], 11, 2);
  criteria[3].SetHour(7);
  criteria[3].m_iWeekday = 3;
  criteria[4].m_iFirstMonth = 14;  // no such month: nothing
  criteria[5].m_iFirstDayOfYear = 366;
  // The reference comes from kHourly, not from the frame. The frame is thus asked for its chains
  // for the first time inside the threads, when they compete for it.
  std::vector<CSegmentChain> expected;
  for (const CFilterCriterionTime& criterion : criteria) {
    expected.push_back(GetSegmentChainForTimeCriterion(kHourly, criterion, {}));
  }
  EXPECT_TRUE(expected[4].IsEmpty());
  EXPECT_TRUE(expected[5].IsEmpty());
  std::vector<std::thread> threads;
  // One counter per thread, so the threads need no lock; the vector must not change its size while
  // they run.
  std::vector<int> mismatches(4, 0);
  for (std::size_t t = 0; t < mismatches.size(); ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs. The rest
    // is captured by reference and has to outlive the threads, which the joins below ensure.
    threads.emplace_back([&, t] {
      for (std::size_t k = 0; k < criteria.size(); ++k) {
        // Each thread starts at another criterion: thread 0 goes 0, 1, 2 and so on, thread 3 goes
        // 3, 4, 5, 0, 1, 2. Different chains are therefore likely to be requested at the same
        // moment.
        const std::size_t c = (k + t) % criteria.size();
        if (!GetSegmentChainForTimeCriterion(frame, criteria[c], {}).IsEqual(expected[c])) {
          ++mismatches[t];
        }
      }
    });
  }
  // All threads must be joined before the counters are read and before the vector goes out of
  // scope, since destroying a std::thread that is still joinable ends the program.
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
