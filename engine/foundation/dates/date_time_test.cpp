/*
 * Checks the date-time value from calendar arithmetic up to its binary archive form. Two helpers
 * turn a civil date into ticks through CalendarFieldsToTicks, so many expected values rest on that
 * conversion, while the literal tick counts in the first test pin the breakdown on their own. The
 * other tests cover comparison and moves across offsets, the cache inside the broken-down fields,
 * local time under a temporary TZ setting, and the exact archive bytes.
 */
#include "engine/foundation/dates/date_time.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cstdlib>
#include <sstream>

namespace {

using namespace aeolyx_engine_lib;
using namespace date_time_functions;

// Takes the month as 1..12 and stores it 0-based. tm_yday keeps its -1, so the date comes from
// month and day; a test that wants the day of year sets it afterwards.
SDateTimeFields Fields(int year, int month1, int day, int h = 0, int m = 0, int s = 0, std::int64_t ns = 0) {
  SDateTimeFields f;
  f.tm_year = year - 1900;
  f.tm_mon = month1 - 1;
  f.tm_mday = day;
  f.tm_hour = h;
  f.tm_min = m;
  f.tm_sec = s;
  f.m_iNanoseconds = ns;
  return f;
}

std::int64_t Ticks(const SDateTimeFields& f) {
  const STimePoint tp = CalendarFieldsToTicks(f);
  EXPECT_TRUE(tp.m_bValid);
  return tp.m_iTicks;
}

TEST(Calendar, BreaksTicksDown) {
  struct Case {
    std::int64_t ticks;
    int year, month, day, hour, minute, second;
    std::int64_t ns;
    int wday, yday;
  };
  // Negative ticks must round down to the earlier day: tick -1 is the last 100 ns of 1969, hence
  // 999'999'900 ns, and -10'000'000 is exactly one second before the epoch. The rows built with
  // Ticks check that both directions agree.
  const Case cases[] = {
      {0, 1970, 1, 1, 0, 0, 0, 0, 4, 0},
      {-1, 1969, 12, 31, 23, 59, 59, 999'999'900, 3, 364},
      {-10'000'000, 1969, 12, 31, 23, 59, 59, 0, 3, 364},
      {-22'089'888'000'000'000, 1900, 1, 1, 0, 0, 0, 0, 1, 0},
      {Ticks(Fields(2000, 2, 29, 13, 45, 30, 1'234'500)), 2000, 2, 29, 13, 45, 30, 1'234'500, 2, 59},
      {Ticks(Fields(2024, 12, 31, 23, 59, 59)), 2024, 12, 31, 23, 59, 59, 0, 2, 365},
  };
  for (const Case& c : cases) {
    const SDateTimeFields f = TicksToCalendarFields(c.ticks);
    EXPECT_EQ(f.tm_year + 1900, c.year) << c.ticks;
    EXPECT_EQ(f.tm_mon + 1, c.month) << c.ticks;
    EXPECT_EQ(f.tm_mday, c.day) << c.ticks;
    EXPECT_EQ(f.tm_hour, c.hour) << c.ticks;
    EXPECT_EQ(f.tm_min, c.minute) << c.ticks;
    EXPECT_EQ(f.tm_sec, c.second) << c.ticks;
    EXPECT_EQ(f.m_iNanoseconds, c.ns) << c.ticks;
    EXPECT_EQ(f.tm_wday, c.wday) << c.ticks;
    EXPECT_EQ(f.tm_yday, c.yday) << c.ticks;
  }
  EXPECT_EQ(DaysFromCivil(1900, 1, 1), -25'567);
  EXPECT_EQ(DaysFromCivil(2015, 3, 0), 0);
}

TEST(Calendar, CivilDaysRoundTripAcrossEras) {
  // The range spans about 2190 years on either side of 1970, so it crosses year 0 and several
  // 400-year cycles of 146'097 days.
  for (std::int32_t days = -800'000; days <= 800'000; days += 97) {
    const SCivilDate d = CivilFromDays(days);
    ASSERT_EQ(DaysFromCivil(d.year, d.month, d.day), days);
  }
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2015));
}

TEST(Calendar, FieldsRollOverAndRound) {
  EXPECT_EQ(Ticks(Fields(2015, 1, 1, 24)), Ticks(Fields(2015, 1, 2)));
  EXPECT_EQ(Ticks(Fields(2015, 1, 1, 10, 0, 60)), Ticks(Fields(2015, 1, 1, 10, 1)));
  EXPECT_EQ(Ticks(Fields(2015, 1, 1, 0, 0, 0, 50)), Ticks(Fields(2015, 1, 1)) + 1);
  EXPECT_EQ(Ticks(Fields(2015, 1, 1, 0, 0, 0, 49)), Ticks(Fields(2015, 1, 1)));

  const std::int64_t s = kTicksPerSecond;
  EXPECT_EQ(TicksToCalendarFieldsRounded(s + s / 2).tm_sec, 2);
  // A tie goes to the later second: -1.5 s becomes -1 s, which is 23:59:59. One tick further back
  // it becomes -2 s.
  EXPECT_EQ(TicksToCalendarFieldsRounded(-(s + s / 2)).tm_sec, 59);  // -1 s
  EXPECT_EQ(TicksToCalendarFieldsRounded(-(s + s / 2) - 1).tm_sec, 58);  // -2 s
  EXPECT_EQ(TicksToCalendarFieldsRounded(s + s / 2).m_iNanoseconds, 0);
}

TEST(Calendar, ValidatesDatesAndDaysOfYear) {
  SDateTimeFields feb29 = Fields(2015, 2, 29);
  EXPECT_FALSE(AreCalendarFieldsValid(feb29));
  EXPECT_FALSE(CalendarFieldsToTicks(feb29).m_bValid);
  EXPECT_EQ(GetDayOfYear(feb29), -1);
  // A day of year that is set wins over month and day: index 59 counts from 0, so after the 31 +
  // 28 days of January and February it is 1 March.
  feb29.tm_yday = 59;
  EXPECT_TRUE(AreCalendarFieldsValid(feb29));
  EXPECT_EQ(Ticks(feb29), Ticks(Fields(2015, 3, 1)));

  SDateTimeFields byYearDay;
  byYearDay.tm_year = 2016 - 1900;
  byYearDay.tm_yday = 365;  // 31 December of a leap year
  EXPECT_EQ(Ticks(byYearDay), Ticks(Fields(2016, 12, 31)));
  byYearDay.tm_year = 2015 - 1900;
  EXPECT_FALSE(AreCalendarFieldsValid(byYearDay));

  EXPECT_EQ(GetDayOfYear(Fields(2016, 3, 1)), 61);
  EXPECT_FALSE(AreCalendarFieldsValid(Fields(2015, 1, 1, 25)));
  EXPECT_FALSE(AreCalendarFieldsValid(Fields(2015, 1, 1, 0, 0, 0, 1'000'000'000)));
  EXPECT_TRUE(AreOnSameDay(Ticks(Fields(2015, 5, 5, 0)), Ticks(Fields(2015, 5, 5, 23, 59))));
  // Both dates are day 125 of their years, so the year has to be compared too.
  EXPECT_FALSE(AreOnSameDay(Ticks(Fields(2015, 5, 5)), Ticks(Fields(2016, 5, 4))));
}

TEST(DateTime, ComparesAcrossOffsets) {
  const std::int64_t noon = Ticks(Fields(2020, 6, 1, 12));
  const SDateTime plusOne = SDateTime::FromTicks(noon, 60);
  // Noon at +60 is 11:00 UTC; 270 minutes earlier is 07:30, which at -210 is 11:00 UTC as well.
  const SDateTime sameInstant = SDateTime::FromTicks(noon - 270 * kTicksPerMinute, -210);
  EXPECT_TRUE(AreEqual(plusOne, sameInstant));
  EXPECT_TRUE(AreEqual(sameInstant, plusOne));
  EXPECT_EQ(GetDifference(plusOne, sameInstant), 0);
  EXPECT_FALSE(IsBefore(plusOne, sameInstant));

  // Ordering and difference take a missing offset as UTC, but equality tells it from an explicit
  // 0. Neither value is before the other here, yet they are not equal, so equality cannot be
  // derived from IsBefore.
  const SDateTime bare = SDateTime::FromTicks(noon);
  const SDateTime utc = SDateTime::FromTicks(noon, 0);
  EXPECT_FALSE(AreEqual(bare, utc));
  EXPECT_FALSE(IsBefore(bare, utc));
  EXPECT_FALSE(IsBefore(utc, bare));
  EXPECT_EQ(GetDifference(bare, utc), 0);

  EXPECT_TRUE(AreEqual(SDateTime(), SDateTime()));
  const SDateTime invalidA(60, STimePoint{false, 5});
  EXPECT_FALSE(AreEqual(invalidA, invalidA));
  EXPECT_TRUE(IsBefore(bare, SDateTime::FromTicks(noon + 1)));
  EXPECT_EQ(GetDifference(SDateTime::FromTicks(noon, 60), SDateTime::FromTicks(noon, 0)), -kTicksPerHour);
}

TEST(DateTime, ConvertsOffsets) {
  const SDateTime converted =
      ConvertTimeZone(STimePoint{true, Ticks(Fields(2020, 1, 1, 12))}, 120, std::nullopt);
  EXPECT_EQ(converted.GetTicks(), Ticks(Fields(2020, 1, 1, 10)));
  EXPECT_FALSE(converted.HasOffset());

  // An invalid time point passes through with its ticks untouched and without the requested
  // offset.
  const SDateTime invalid = ConvertTimeZone(STimePoint{false, 7}, 60, 120);
  EXPECT_FALSE(invalid.HasOffset());
  EXPECT_EQ(invalid.GetTicks(), 7);

  SDateTime value = SDateTime::FromTicks(0, 60);
  EXPECT_FALSE(ConvertToTimeZoneOf(value, SDateTime::FromTicks(5, 60)));
  EXPECT_TRUE(ConvertToTimeZoneOf(value, SDateTime::FromTicks(5, -60)));
  EXPECT_EQ(value.GetTicks(), -2 * kTicksPerHour);
  EXPECT_EQ(value.m_oiUTCOffsetMinutes, -60);
}

TEST(DateTimeFields, CacheAndTimeZoneMoves) {
  const SDateTime value = SDateTime::FromTicks(Ticks(Fields(2020, 1, 1, 0, 30)), 60);
  SDateTimeFields f = BreakDownDateTime(value);
  EXPECT_EQ(GetDateTime(f), value);
  // Copying drops the cache that GetDateTime may have filled, so the copy has to compute its value
  // afresh and must reach the same result.
  const SDateTimeFields copy = f;
  EXPECT_EQ(copy.m_pCachedDateTime, nullptr);
  EXPECT_EQ(GetDateTime(copy), value);

  EXPECT_FALSE(SetTimeZone(f, 60));
  EXPECT_TRUE(SetTimeZone(f, 0));  // the instant moves to 2019-12-31 23:30
  EXPECT_EQ(f.tm_year + 1900, 2019);
  EXPECT_EQ(f.tm_hour, 23);
  EXPECT_TRUE(AreEqual(GetDateTime(f), value));

  SDateTimeFields wall = Fields(2020, 1, 1, 5);
  EXPECT_TRUE(SetTimeZone(wall, 120));  // no offset before: the wall clock stays
  EXPECT_EQ(wall.tm_hour, 5);
  EXPECT_EQ(GetDateTime(wall), SDateTime::FromTicks(Ticks(Fields(2020, 1, 1, 5)), 120));

  EXPECT_FALSE(GetDateTime(Fields(2015, 2, 30)).IsValid());
  const SDateTimeFields fromInvalid(STimePoint{false, 0});
  EXPECT_FALSE(GetDateTime(fromInvalid).IsValid());
}

TEST(DateTime, ToLocalTimeFindsTheLocalOffset) {
  const char* old = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer from getenv; afterwards the
  // pointer only tells whether TZ was set at all.
  const std::string saved = old ? old : "";
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  ::tzset();
  // POSIX counts zone offsets as positive to the west, so CET-1 lies one hour east of UTC. The
  // conversions must run before TZ is put back.
  const SDateTime winter = ToLocalTime(SDateTime::FromTicks(Ticks(Fields(2024, 1, 15, 12))));
  const SDateTime summer = ToLocalTime(SDateTime::FromTicks(Ticks(Fields(2024, 7, 15, 23, 30))));
  const SDateTime already = ToLocalTime(SDateTime::FromTicks(5, 60));
  if (old) ::setenv("TZ", saved.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();

  EXPECT_EQ(winter.m_oiUTCOffsetMinutes, 60);
  EXPECT_EQ(winter.GetTicks(), Ticks(Fields(2024, 1, 15, 13)));
  EXPECT_EQ(summer.m_oiUTCOffsetMinutes, 120);  // across midnight
  EXPECT_EQ(summer.GetTicks(), Ticks(Fields(2024, 7, 16, 1, 30)));
  EXPECT_EQ(already, SDateTime::FromTicks(5, 60));
}

TEST(DateTime, BinaryArchiveLayout) {
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    save(ar, SDateTime::FromTicks(0x0102030405060708, -210));
    save(ar, STimePoint{true, 1});
  }
  const std::string bytes = out.str();
  const std::string text = "1970-01-01T00:00";
  // Each string carries an 8-byte length before its 16 characters, which makes 38 bytes for the
  // date-time and 33 for the bare time point.
  ASSERT_EQ(bytes.size(), (1 + 4 + 1 + 8 + 8 + text.size()) + (1 + 8 + 8 + text.size()));
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes.substr(1, 4), std::string("\x2E\xFF\xFF\xFF", 4));  // -210
  EXPECT_EQ(bytes[5], 1);
  EXPECT_EQ(bytes.substr(6, 8), std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8));
  EXPECT_EQ(bytes.substr(14, 8), std::string("\x10\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(bytes.substr(22, text.size()), text);

  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  SDateTime value;
  STimePoint tp;
  // Both values come from one stream, so the second load succeeds only if the first also consumed
  // its discarded text.
  load(ar, value);
  load(ar, tp);
  EXPECT_EQ(value, SDateTime::FromTicks(0x0102030405060708, -210));
  EXPECT_EQ(tp, (STimePoint{true, 1}));
}

TEST(DateTime, BinaryArchiveWritesZeroForAnAbsentOffset) {
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    save(ar, SDateTime());
  }
  EXPECT_EQ(out.str().substr(0, 6), std::string("\0\0\0\0\0\0", 6));
}

}  // namespace
