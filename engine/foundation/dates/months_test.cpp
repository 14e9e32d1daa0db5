/*
 * Pins how the month helpers number, wrap and reject their input. Month and quarter arguments
 * count from 0, while the month numbers that come back count from 1, so mixing the two shifts a
 * result by a month. Day numbers come in two forms: one follows leap years, the other keeps to a
 * 365-day year in which March 1 is always day 60. The tests share no state; dates are built and
 * read back through the ISO 8601 text functions.
 */
#include "engine/foundation/dates/months.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace date_time_functions;

TEST(Months, Labels) {
  EXPECT_EQ(GetMonthShortName(0), "Jan");
  // Index 14 wraps to 14 - 12 = 2, March.
  EXPECT_EQ(GetMonthShortName(14), "Mar");
  EXPECT_EQ(GetYearAndMonthText(2015, 0), "2015 Jan");
  EXPECT_EQ(GetYearAndMonthText(-50, 11), "-50 Dec");
  EXPECT_EQ(GetMonthAndShortYearText(2015, 0), "Jan15");
  // The month wraps but the year does not advance: index 12 of 2005 is January 2005, not January
  // 2006.
  EXPECT_EQ(GetMonthAndShortYearText(2005, 12), "Jan05");
  EXPECT_EQ(GetMonthRangeText(0, 2), "Jan - Mar");
  EXPECT_EQ(GetMonthRangeText(4, 4), "May");
  EXPECT_EQ(GetDayOfYearText(32, " "), "Feb 1");
  // These labels use a 365-day year: January and February take 31 + 28 = 59 days, so day 60 is
  // March 1 and day 366 has no text.
  EXPECT_EQ(GetDayOfYearText(60, "-"), "Mar-1");
  EXPECT_EQ(GetDayOfYearText(365, " "), "Dec 31");
  EXPECT_EQ(GetDayOfYearText(366, " "), "");
  EXPECT_EQ(GetDayOfYearText(0, " "), "");
  EXPECT_EQ(GetYearQuarterText(2015, 0), "2015 Q1");
  EXPECT_EQ(GetYearQuarterText(2015, 3), "2015 Q4");
  EXPECT_EQ(GetYearQuarterText(2015, 4), "Unknown");
  EXPECT_EQ(GetYearQuarterText(2015, -1), "Unknown");
  EXPECT_EQ(GetMonthsOfQuarter(1), (std::vector<std::int32_t>{4, 5, 6}));
  EXPECT_EQ(GetMonthsOfQuarter(3), (std::vector<std::int32_t>{10, 11, 12}));
  EXPECT_TRUE(GetMonthsOfQuarter(4).empty());
}

TEST(Months, CalendarWeights) {
  EXPECT_FLOAT_EQ(GetAverageMonthLength(1), 28.24f);
  EXPECT_FLOAT_EQ(GetAverageMonthLength(3), 30.0f);
  EXPECT_FLOAT_EQ(GetAverageMonthLength(11), 31.0f);
  // Unlike the month names, average lengths do not wrap: index 12 yields 0 instead of January's
  // 31.
  EXPECT_EQ(GetAverageMonthLength(12), 0.0f);
  EXPECT_EQ(GetDaysBeforeMonth(0), 0);
  EXPECT_EQ(GetDaysBeforeMonth(11), 334);
  EXPECT_EQ(GetDaysBeforeMonth(12), 365);
  // Here a month index past 11 carries whole years along: 14 is a full year of 365 days plus the
  // 59 days before March.
  EXPECT_EQ(GetDaysBeforeMonth(14), 365 + 59);
  struct Case {
    std::int64_t hour;
    std::int32_t month;
  };
  // The cases sit on both sides of month ends in hours: January ends after 31 * 24 = 744, February
  // after 59 * 24 = 1,416, and the year after 8,760, which gives -1.
  for (const Case c : {Case{0, 1}, Case{743, 1}, Case{744, 2}, Case{1'415, 2}, Case{1'416, 3}, Case{8'759, 12},
                       Case{8'760, -1}}) {
    EXPECT_EQ(GetMonthOfHourOfYear(c.hour), c.month) << c.hour;
  }

  MonthlyValues values{};
  MonthlyValues coverages{};
  // With no coverage at all the total weight is 0, and the mean must come out as 0 rather than as
  // 0 / 0.
  EXPECT_EQ(GetAnnualMeanFromMonths(values, coverages, false), 0.0f);
  values.fill(5.0f);
  coverages.fill(1.0f);
  EXPECT_FLOAT_EQ(GetAnnualMeanFromMonths(values, coverages, false), 5.0f);
  values[0] = 8.0f;   // January, 31 days
  values[1] = 2.0f;   // February, 28.24 days
  coverages.fill(0.0f);
  coverages[0] = 0.5f;
  coverages[1] = 1.5f;  // clamped to 1
  // Without the flag, a month with enough coverage counts with its full length, so January's 0.5
  // still weighs 31 days.
  EXPECT_FLOAT_EQ(GetAnnualMeanFromMonths(values, coverages, false), (8.0f * 31 + 2.0f * 28.24f) / (31 + 28.24f));
  // With the flag, coverage scales the length: January weighs 31 * 0.5 = 15.5 days, and February's
  // clamped 1.5 leaves 28.24.
  EXPECT_FLOAT_EQ(GetAnnualMeanFromMonths(values, coverages, true),
                  (8.0f * 15.5f + 2.0f * 28.24f) / (15.5f + 28.24f));
  coverages[0] = 0.0005f;  // below the threshold: no weight
  EXPECT_FLOAT_EQ(GetAnnualMeanFromMonths(values, coverages, false), 2.0f);

  // At 144 records a day, 4,464 is a full 31-day month and 4,320 a full 30-day one. February's
  // 2,000 is set against 28.24 * 144, about 4,067, and December's 9,999 exceeds its 4,464.
  const std::vector<std::uint64_t> counts = {4'464, 2'000, 4'464, 4'320, 0, 0, 0, 0, 0, 0, 0, 9'999};
  const MonthlyValues rates = GetMonthlyRecoveryRates(counts, 144.0);
  EXPECT_FLOAT_EQ(rates[0], 1.0f);
  EXPECT_FLOAT_EQ(rates[1], static_cast<float>(2'000 / (28.24 * 144.0)));
  EXPECT_FLOAT_EQ(rates[3], 1.0f);
  EXPECT_FLOAT_EQ(rates[11], 1.0f);  // at most 1
  EXPECT_EQ(rates[4], 0.0f);
  // Eleven counts instead of twelve yield all zeros, not a partly filled result.
  EXPECT_EQ(GetMonthlyRecoveryRates(std::vector<std::uint64_t>(11, 100), 144.0), MonthlyValues{});
}

TEST(Months, DaysOfTheYear) {
  struct Case {
    std::int32_t year;
    std::int32_t dayOfYear;
    bool ok;
    std::int32_t month;
    std::int32_t day;
  };
  // Leap years count here: day 60 is February 29 in 2016 but March 1 in 2015, and day 366 exists
  // just in 2016. The accepted years run from 1000 to 2999.
  const Case cases[] = {
      {2016, 60, true, 2, 29}, {2015, 60, true, 3, 1},  {2015, 1, true, 1, 1},   {2016, 366, true, 12, 31},
      {2015, 365, true, 12, 31}, {2015, 366, false, 0, 0}, {2016, 367, false, 0, 0}, {2015, 0, false, 0, 0},
      {999, 1, false, 0, 0},   {3000, 1, false, 0, 0},  {2999, 1, true, 1, 1},
  };
  for (const Case& c : cases) {
    std::int32_t month = 0;
    std::int32_t day = 0;
    // The outputs are compared after a success only, so their values on failure are left open.
    EXPECT_EQ(DayOfYearToMonthAndDay(c.year, c.dayOfYear, month, day), c.ok) << c.year << " " << c.dayOfYear;
    if (c.ok) {
      EXPECT_EQ(month, c.month) << c.year << " " << c.dayOfYear;
      EXPECT_EQ(day, c.day) << c.year << " " << c.dayOfYear;
    }
  }

  const auto iso = [](const STimePoint& tp) { return FormatISO8601DateTime(SDateTime(std::nullopt, tp)); };
  EXPECT_EQ(iso(NonLeapDayOfYearToTicks(2015, 60)), "2015-03-01T00:00");
  // The non-leap numbering skips February 29: in 2016 day 59 is February 28 and day 60 is already
  // March 1.
  EXPECT_EQ(iso(NonLeapDayOfYearToTicks(2016, 60)), "2016-03-01T00:00");
  EXPECT_EQ(iso(NonLeapDayOfYearToTicks(2016, 59)), "2016-02-28T00:00");
  EXPECT_EQ(iso(NonLeapDayOfYearToTicks(2016, 365)), "2016-12-31T00:00");

  const auto at = [](const char* text) { return ParseISO8601DateTime(text).m_tp; };
  EXPECT_FLOAT_EQ(GetFractionalDayOfYear(at("2015-01-01T00:00")), 1.0f);
  EXPECT_FLOAT_EQ(GetFractionalDayOfYear(at("2015-01-01T12:00")), 1.5f);
  EXPECT_FLOAT_EQ(GetFractionalDayOfYear(at("2015-03-01T00:00")), 60.0f);
  EXPECT_FLOAT_EQ(GetFractionalDayOfYear(at("2016-03-01T00:00")), 60.0f);
  // February 29 shares number 60 with March 1, so noon on both reads 60.5 and the days after it
  // match those of a 365-day year.
  EXPECT_FLOAT_EQ(GetFractionalDayOfYear(at("2016-02-29T12:00")), 60.5f);
  EXPECT_LT(GetFractionalDayOfYear(at("2016-12-31T23:00")), 366.0f);
  EXPECT_EQ(GetFractionalDayOfYear(STimePoint{}), 0.0f);
}

TEST(Months, TwoDigitYears) {
  // The cases fit a window that reaches 14 years past the reference year: 2040 is 14 years after
  // 2026 and stays, 2041 would be 15 and becomes 1941.
  EXPECT_EQ(ExpandTwoDigitYear(40, 2026), 2040);
  EXPECT_EQ(ExpandTwoDigitYear(41, 2026), 1941);
  EXPECT_EQ(ExpandTwoDigitYear(99, 2026), 1999);
  EXPECT_EQ(ExpandTwoDigitYear(0, 2026), 2000);
  EXPECT_EQ(ExpandTwoDigitYear(2015, 2026), 2015);  // taken modulo 100
  // 2110 would lie 25 years ahead of 2085, so 10 falls back to 2010, while 99 gives 2099, exactly
  // 14 ahead.
  EXPECT_EQ(ExpandTwoDigitYear(10, 2085), 2010);
  EXPECT_EQ(ExpandTwoDigitYear(99, 2085), 2099);
  // No reference year is passed, so the checks hold to what does not depend on a particular one.
  const std::int32_t now = ExpandTwoDigitYear(0);
  EXPECT_EQ(now % 100, 0);
  EXPECT_GE(now, 2000);
}

}  // namespace
