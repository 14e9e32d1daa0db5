/*
 * Checks bin labels, the bin counts that fit a record length, and the lookup of hours and months,
 * with emphasis on uneven divisions and rejected input. Time points are built straight from ticks,
 * so no text parsing is involved.
 */
#include "engine/foundation/dates/time_of_day_bins.h"

#include <gtest/gtest.h>

namespace {

using namespace aeolyx_engine_lib;
using namespace date_time_functions;

TEST(TimeOfDayBins, Texts) {
  EXPECT_EQ(GetTimeOfDayBinText(0, 24, false), "00:00 - 01:00");
  EXPECT_EQ(GetTimeOfDayBinText(23, 24, true), "23:00-24:00");
  // Each of 7 bins has 1,440 / 7 = 205 whole minutes; bin 6 runs from 1,230 to 1,435.
  EXPECT_EQ(GetTimeOfDayBinText(6, 7, false), "20:30 - 23:55");
  EXPECT_EQ(GetTimeOfDayBinText(0, 0, false), "");
  const std::vector<std::string> hourly = GetHourlyBinTexts();
  ASSERT_EQ(hourly.size(), 24u);
  EXPECT_EQ(hourly[9], "09:00 - 10:00");
  EXPECT_EQ(hourly[23], "23:00 - 24:00");

  EXPECT_EQ(GetHourRangeText(0, 8), "00-3");
  EXPECT_EQ(GetHourRangeText(7, 8), "21-24");
  EXPECT_EQ(GetHourRangeText(0, 2), "00-12");
  EXPECT_EQ(GetHourRangeText(1, 2), "12-24");
  // 5 does not divide 24, so the edges would not be whole hours.
  EXPECT_EQ(GetHourRangeText(0, 5), "");
  EXPECT_EQ(GetHourRangeText(0, 0), "");
}

TEST(TimeOfDayBins, PossibleBinCounts) {
  const std::int64_t minute = kTicksPerMinute;
  // 1,440 is not a multiple of 7, so not even one bin per day works.
  EXPECT_TRUE(GetPossibleBinsPerDay(7 * minute).empty());
  EXPECT_EQ(GetPossibleBinsPerDay(9 * minute), (std::vector<std::int32_t>{1, 2, 4, 8}));
  EXPECT_EQ(GetPossibleBinsPerDay(10 * minute), (std::vector<std::int32_t>{1, 2, 3, 4, 6, 8, 12, 24}));
  EXPECT_EQ(GetPossibleBinsPerDay(10 * minute - 30 * kTicksPerSecond),
            (std::vector<std::int32_t>{1, 2, 3, 4, 6, 8, 12, 24}));  // 9.5 minutes round up
  // A record of a full day fits one bin; two bins would need 2,880 minutes.
  EXPECT_EQ(GetPossibleBinsPerDay(kTicksPerDay), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(GetPossibleBinsPerDay(20 * kTicksPerSecond).empty());
}

TEST(TimeOfDayBins, BinOfHourAndMonth) {
  const auto at = [](std::int64_t ticks) { return STimePoint{true, ticks}; };
  const std::int64_t h = kTicksPerHour;
  EXPECT_EQ(GetHourBinIndex(at(13 * h), 24), 13);
  EXPECT_EQ(GetHourBinIndex(at(13 * h), 4), 2);
  // Minutes are dropped before the lookup: hour 23 lies in bin 7, hours 21 to 23.
  EXPECT_EQ(GetHourBinIndex(at(23 * h + 59 * kTicksPerMinute), 8), 7);
  EXPECT_EQ(GetHourBinIndex(at(-1), 24), 23);  // 1969-12-31 23:59:59.9999999
  EXPECT_EQ(GetHourBinIndex(at(5 * h), 7), 1);  // bins 0-2, 3-5, ...
  EXPECT_EQ(GetHourBinIndex(at(5 * h), 0), -1);
  EXPECT_EQ(GetHourBinIndex(STimePoint{false, 5 * h}, 24), -1);

  const std::int64_t may2015 = 1'431'216'000LL * kTicksPerSecond;  // 2015-05-10 00:00
  struct Case {
    std::int32_t bins;
    std::int32_t bin;
  };
  // May is month 4 counted from 0. With 5 bins, bin 2 spans floor(4.8) = 4 to floor(7.2) - 1 = 6;
  // with 24 bins every other one is empty and May falls in bin 9.
  for (const Case c : {Case{12, 4}, Case{4, 1}, Case{2, 0}, Case{1, 0}, Case{5, 2}, Case{24, 9}}) {
    EXPECT_EQ(GetMonthBinIndex(at(may2015), c.bins), c.bin) << c.bins;
  }
  EXPECT_EQ(GetMonthBinIndex(at(may2015), 0), -1);
}

}  // namespace
