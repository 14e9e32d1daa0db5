#include "engine/vocabulary/time/year_month.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <sstream>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace {

using aeolyx_engine_lib::CYearMonth;
using aeolyx_engine_lib::CYearMonthArray;

TEST(YearMonthArray, BinaryForm) {
  CYearMonthArray written;
  written.m_aMonths = {CYearMonth(2019, 11), CYearMonth(-1, 3), CYearMonth(2019, 11)};
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    written.save(ar);
  }
  EXPECT_EQ(stream.str().size(), 2u + 8 + 3 * (2 + 8 + 8));
  EXPECT_EQ(stream.str().substr(10, 18), std::string("\0\0" "\xE3\x07\0\0\0\0\0\0" "\x0B\0\0\0\0\0\0\0", 18));
  CYearMonthArray read;
  read.m_aMonths = {CYearMonth()};
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_TRUE(read == written);
  EXPECT_EQ(CYearMonth(), CYearMonth(-1, -1));
}

TEST(YearMonthArray, NewerSchemasOfTheListOrAnEntryAreRefused) {
  for (const std::size_t position : {std::size_t{0}, std::size_t{10}}) {
    CYearMonthArray written;
    written.m_aMonths = {CYearMonth(2020, 1)};
    std::stringstream stream;
    {
      cereal::BinaryOutputArchive ar(stream);
      written.save(ar);
    }
    std::string bytes = stream.str();
    bytes[position] = 1;
    std::stringstream newer(bytes);
    cereal::BinaryInputArchive ar(newer);
    CYearMonthArray read;
    try {
      read.load(ar);
      FAIL();
    } catch (const callbacks::general_exception& e) {
      EXPECT_NE(e.GetDetail().find(position == 0 ? "'CYearMonthArray'" : "'CYearMonth'"), std::string::npos);
    }
    EXPECT_TRUE(read.m_aMonths.empty());
  }
}

}  // namespace

namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CYearMonth;
using aeolyx_engine_lib::CYearMonthArray;
using aeolyx_engine_lib::SDateTime;

CDateRange Months(int fromYear, int fromMonth, int toYear, int toMonth, const SDateTime& zone) {
  return CDateRange(CDateRange::Month(fromYear, fromMonth, zone).GetStart(),
                    CDateRange::Month(toYear, toMonth, zone).GetEnd());
}

TEST(YearMonthArray, DateRanges) {
  const SDateTime zone = SDateTime::FromTicks(0, 60);
  CYearMonthArray list;
  list.m_aMonths = {CYearMonth(2020, 11), CYearMonth(2020, 12), CYearMonth(2021, 1), CYearMonth(2021, 3),
                    CYearMonth(-1, 5),    CYearMonth(2022, -1)};
  const std::vector<CDateRange> ranges = list.GetDateRanges(zone);
  ASSERT_EQ(ranges.size(), 3u);  // an entry without a year is no period
  EXPECT_TRUE(ranges[0] == Months(2020, 11, 2021, 1, zone));
  EXPECT_TRUE(ranges[1] == Months(2021, 3, 2021, 3, zone));
  EXPECT_TRUE(ranges[2] == CDateRange::Year(2022, zone));
  EXPECT_EQ(ranges[0].GetStart().GetOffsetOrZero(), 60);

  // First and last entry with a month: from the first month to the end of
  // the last; neither with a month: the first entry's year; else unset.
  list.m_aMonths = {CYearMonth(2020, 11), CYearMonth(2019, 1), CYearMonth(2021, 3)};
  EXPECT_TRUE(list.GetOverallDateRange(zone) == Months(2020, 11, 2021, 3, zone));
  list.m_aMonths = {CYearMonth(2020, -1), CYearMonth(2021, -1)};
  EXPECT_TRUE(list.GetOverallDateRange(zone) == CDateRange::Year(2020, zone));
  list.m_aMonths = {CYearMonth(2020, -1), CYearMonth(2021, 4)};
  EXPECT_FALSE(list.GetOverallDateRange(zone).GetStart().IsValid());
  list.m_aMonths.clear();
  EXPECT_FALSE(list.GetOverallDateRange(zone).GetStart().IsValid());
}

// The steps a month touches on a series' grid, read in the series' zone:
// whole months on a grid from midnight, one more at each end of a grid
// that straddles midnight; a list sums its months.
TEST(YearMonthArray, TimeStepsOfMonths) {
  const aeolyx_engine_lib::CSmartSegment tenMinutes(
      aeolyx_engine_lib::CTimeContext(SDateTime::FromTicks(0, 60), 600'000'000), 1'000'000);
  EXPECT_EQ(CYearMonth(2021, 2).GetNumberOfTimeSteps(tenMinutes), 28 * 144);
  const aeolyx_engine_lib::CSmartSegment offGrid(
      aeolyx_engine_lib::CTimeContext(SDateTime::FromTicks(5 * aeolyx_engine_lib::kTicksPerMinute, 60), 600'000'000), 1'000'000);
  EXPECT_EQ(CYearMonth(2021, 2).GetNumberOfTimeSteps(offGrid), 28 * 144 + 1);
  EXPECT_EQ(CYearMonth(-1, 2).GetNumberOfTimeSteps(tenMinutes), 0);
  EXPECT_EQ(CYearMonth(2021, 13).GetNumberOfTimeSteps(tenMinutes), 0);
  EXPECT_TRUE(CYearMonth(2021, 12).GetDateRange(SDateTime::FromTicks(0, 60)) ==
              Months(2021, 12, 2021, 12, SDateTime::FromTicks(0, 60)));
  CYearMonthArray list;
  list.m_aMonths = {CYearMonth(2020, 12), CYearMonth(2021, 1), CYearMonth(2021, 2)};
  EXPECT_EQ(list.GetNumberOfTimeSteps(tenMinutes), (31 + 31 + 28) * 144);
}

}  // namespace

namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSmartSegment;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::CYearMonth;
using aeolyx_engine_lib::CYearMonthArray;
using aeolyx_engine_lib::SDateTime;

// A month's steps are those of the grid, whether or not the series reaches
// the month; the month is read in the series' zone.
TEST(YearMonth, StepsOfTheMonthOnTheSeriesGrid) {
  const SDateTime zone = SDateTime::FromTicks(0, 60);
  const CDateRange december = CYearMonth(2020, 12).GetDateRange(zone);
  EXPECT_TRUE(december == CDateRange::Month(2020, 12, zone));
  EXPECT_EQ(december.GetStart().GetOffsetOrZero(), 60);
  EXPECT_FALSE(CYearMonth(-1, 5).GetDateRange(zone).GetStart().IsValid());
  EXPECT_FALSE(CYearMonth(2020, 13).GetDateRange(zone).GetStart().IsValid());

  const CSmartSegment series(CTimeContext(CDateRange::Month(2019, 6, zone).GetStart(), 600'000'000), 10);
  const struct {
    CYearMonth m_month;
    std::int64_t m_nSteps;
  } cases[] = {{CYearMonth(2020, 2), 29 * 144},  // a leap February
               {CYearMonth(2021, 2), 28 * 144},
               {CYearMonth(2020, 12), 31 * 144},
               {CYearMonth(-1, 2), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_month.m_iYear);
    EXPECT_EQ(c.m_month.GetNumberOfTimeSteps(series), c.m_nSteps);
  }
  CYearMonthArray months;
  months.m_aMonths = {CYearMonth(2020, 2), CYearMonth(2020, 12), CYearMonth(-1, 3)};
  EXPECT_EQ(months.GetNumberOfTimeSteps(series), 60 * 144);
}

}  // namespace
