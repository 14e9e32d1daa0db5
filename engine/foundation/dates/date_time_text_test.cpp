/*
 * Pins down the text forms of date-times: the canonical ISO text, the numbered date and time
 * styles, the regional texts, the export patterns and the ISO reader. Most tests walk a table of
 * cases built with At and TicksOf and name the failing case in the message. The canonical cases
 * also go back through the parser, so writer and reader are held to the same form.
 */
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/date_time_text_test_helpers.h"

#include <gtest/gtest.h>


#include "platform/locale_date_time.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace date_time_functions;
using OptOffset = std::optional<std::int32_t>;
using date_time_functions::testing::At;
using date_time_functions::testing::TicksOf;

// The fraction takes the shortest of 3, 6 or 9 digits that loses nothing: 123,000 ns fit into six
// digits as .000123, while 123,400 ns need nine. A fraction alone is enough to bring out the
// seconds, as 10:20:00.000000100Z shows.
TEST(DateTimeText, CanonicalText) {
  struct Case {
    SDateTime value;
    const char* text;
  };
  const Case cases[] = {
      {At(60, 2015, 3, 1, 10, 20, 30, 500'000'000), "2015-03-01T10:20:30.500+01:00"},
      {At(60, 2015, 3, 1, 10, 20, 30, 123'000), "2015-03-01T10:20:30.000123+01:00"},
      {At(60, 2015, 3, 1, 10, 20, 30, 123'400), "2015-03-01T10:20:30.000123400+01:00"},
      {At(std::nullopt, 2015, 3, 1, 10, 20), "2015-03-01T10:20"},
      {At(0, 2015, 3, 1, 10, 20, 0, 100), "2015-03-01T10:20:00.000000100Z"},
      {At(-210, 1899, 12, 31, 23, 59, 59), "1899-12-31T23:59:59-03:30"},
      {At(765, 15, 1, 1), "0015-01-01T00:00+12:45"},
      {At(std::nullopt, -1, 1, 1), "-0001-01-01T00:00"},
      {SDateTime(), ""},
      {SDateTime(60, STimePoint{false, 5}), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatISO8601DateTime(c.value), c.text);
    const SDateTime back = ParseISO8601DateTime(c.text);
    // Only valid values from year 0 on are read back. The reader wants exactly four year digits at
    // the start, so "-0001-01-01T00:00" can be written but not parsed, and an invalid value leaves
    // no text to restore it from.
    if (c.value.IsValid() && c.value.GetTicks() >= TicksOf(0, 1, 1)) {
      EXPECT_EQ(back, c.value) << c.text;
    }
  }
}

TEST(DateTimeText, TimeStylesAndOffsetParts) {
  // The fraction .0123456 tells cutting from rounding: style 7 gives .012345, where rounding to
  // microseconds would give .012346.
  const SDateTime v = At(-210, 2015, 3, 1, 9, 5, 7, 12'345'600);
  struct Case {
    std::int32_t style;
    const char* text;
  };
  const Case cases[] = {
      {0, "0905"},         {1, ""},           {2, "0905"}, {3, "09:05"}, {4, "090507"}, {5, "09:05:07"},
      {6, "09:05:07.012"}, {7, "09:05:07.012345"},      {8, "09:05:07.012345600"},
      {11, "09:05:07.012345600"},        {12, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTime(v, c.style, false, false), c.text) << c.style;
  }
  EXPECT_EQ(FormatDateTime(v, 1, 5, ' ', true, true), "2015-03-01 09:05:07 (UTC-03:30)");
  // A '\0' separator writes nothing, so date and time run together.
  EXPECT_EQ(FormatDateTime(v, 0, 3, '\0', true, false), "2015-03-0109:05-03:30");
  EXPECT_EQ(FormatDateTime(v, 1, 0, 'T', true, false), "2015-03-01");  // time style 0: date alone
  EXPECT_EQ(FormatDateTime(v, 7, 3, 'T', false, false), "T09:05");     // unknown date style
  // Time style 1 has no time text, which leaves the offset alone.
  EXPECT_EQ(FormatTime(v, 1, true, false), "-03:30");
  // A value without an offset still gets "(UTC)" in words, but no ISO suffix, since a suffix would
  // claim an offset that is not known.
  EXPECT_EQ(FormatTime(At(std::nullopt, 2015, 3, 1, 10, 20), 5, true, true), "10:20:00 (UTC)");
  EXPECT_EQ(FormatTime(At(std::nullopt, 2015, 3, 1, 10, 20), 5, true, false), "10:20:00");
  EXPECT_EQ(FormatDate(At(std::nullopt, 15, 1, 1), 1), "0015-01-01");
  EXPECT_EQ(FormatDate(SDateTime(), 1), "1970-01-01");  // no validity test
}

// The expected texts are built from the user's own pictures instead of literals, so the test holds
// under whatever regional settings the machine has.
TEST(DateTimeText, LocaleTexts) {
  const auto& user = platform::CLocaleDateTimeFormatter::User();
  SDateTimeFields f = TicksToCalendarFields(TicksOf(2015, 3, 1, 14, 5, 9));
  std::tm t{};
  t.tm_year = 115;
  t.tm_mon = 2;
  t.tm_mday = 1;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  // Filled by hand because the pictures may ask for a weekday: 1 March 2015 was a Sunday, and its
  // 0-based day of the year is 31 + 28 = 59.
  t.tm_wday = 0;
  t.tm_yday = 59;
  const std::string shortDate = user.Format(t, user.GetPictures().m_sShortDate, 1000);
  const std::string shortTime = user.Format(t, user.GetPictures().m_sShortTime, 1000);
  EXPECT_FALSE(shortDate.empty());
  EXPECT_EQ(FormatLocaleDate(f, true), shortDate);
  EXPECT_EQ(FormatLocaleDate(f, false), user.Format(t, user.GetPictures().m_sLongDate, 1000));
  EXPECT_EQ(FormatLocaleTime(f, true), shortTime);
  EXPECT_EQ(FormatLocaleTime(f, false), user.Format(t, user.GetPictures().m_sLongTime, 1000));
  EXPECT_EQ(FormatLocaleDateTime(f), shortDate + " " + shortTime);
  EXPECT_EQ(FormatDateTime(SDateTime::FromTicks(TicksOf(2015, 3, 1, 14, 5, 9), 60), 2, 9, ' ', true, false),
            shortDate + " " + shortTime);  // no offset after a regional time

  // A record known by its day of year writes the same date.
  SDateTimeFields byDay;
  // Month and day of month stay at their defaults, so the right date can only come from tm_yday.
  byDay.tm_year = 115;
  byDay.tm_yday = 59;
  byDay.tm_hour = 14;
  byDay.tm_min = 5;
  byDay.tm_sec = 9;
  EXPECT_EQ(FormatLocaleDate(byDay, true), shortDate);

  EXPECT_EQ(FormatLocaleDate(TicksToCalendarFields(TicksOf(1899, 12, 31)), true), "<Date before 1900>");
  EXPECT_EQ(FormatLocaleTime(SDateTimeFields(), true), "<Date before 1900>");  // not valid
}

TEST(DateTimeText, PatternsAndExportStamps) {
  const std::int64_t t = TicksOf(2015, 3, 1, 10, 20, 30);
  EXPECT_EQ(FormatExportDateTime(t, ' ', '.', 2, 3), "01.03.2015 10:20");
  EXPECT_EQ(FormatExportDateTime(t, ' ', '\b', 0, 4), "20150301 102030");
  EXPECT_EQ(FormatExportDateTime(t, ';', '/', 4, 2), "03/01/15;1020");
  // Order 9 writes no date, yet the separator remains, hence the leading space.
  EXPECT_EQ(FormatExportDateTime(t, ' ', '-', 9, 0), " 10:20:30");
  // Order 1 shortens the year to two digits, and time kind 5 falls into the default HH:MM:SS.
  EXPECT_EQ(FormatExportDateTime(t, 'T', '-', 1, 5), "15-03-01T10:20:30");
  // Rounded to the whole second; the year is clamped to 0..9999.
  EXPECT_EQ(FormatWithPattern(t + 5'000'000, "%H:%M:%S"), "10:20:31");
  EXPECT_EQ(FormatWithPattern(t + 4'999'999, "%m/%d/%Y %H:%M"), "03/01/2015 10:20");
  EXPECT_EQ(FormatWithPattern(TicksOf(12000, 6, 1), "%Y-%m"), "9999-06");
  EXPECT_EQ(FormatWithPattern(t, "%b %a"), "Mar Sun");  // the classic locale, whatever the user's
  EXPECT_EQ(FormatWithPattern(t, std::string(80, 'x')), std::string(80, 'x'));
  EXPECT_EQ(FormatWithPattern(t, std::string(81, 'x')), "");
}

// Covers accepted forms, refused texts and the rounding of fractions. A tick is 100 ns, so
// .00000005 s is half a tick and rounds up to one, while .00000004 s rounds down to none. In
// 23:59:59.99999999999 the fraction rounds up to a full second, which carries through to midnight
// of 2 March.
TEST(DateTimeText, ParsesISOTexts) {
  struct Case {
    const char* text;
    SDateTime value;
  };
  const Case cases[] = {
      {"2015-03-01T10:20:30.5Z", At(0, 2015, 3, 1, 10, 20, 30, 500'000'000)},
      {"20150301T1020", At(std::nullopt, 2015, 3, 1, 10, 20)},
      {"20150301102030.25+0100", At(60, 2015, 3, 1, 10, 20, 30, 250'000'000)},
      {"2015/03/01 10.20", SDateTime()},  // no "." before the minutes
      {"2015/03/01 10:20:30", At(std::nullopt, 2015, 3, 1, 10, 20, 30)},
      {"2015-03-01 24:00", SDateTime()},
      {"2015-03-01T10:20:60", SDateTime()},
      {"2015-03-01", SDateTime()},
      {"", SDateTime()},
      {"2015-03-01T10:20+15:00", At(std::nullopt, 2015, 3, 1, 10, 20)},   // offset unreadable
      // Offsets with minutes, also without a colon, keep their offset.
      {"2015-03-01T10:20+0100", At(60, 2015, 3, 1, 10, 20)},
      {"2015-03-01T10:20:00-0330", At(-210, 2015, 3, 1, 10, 20)},
      {"2015-03-01T10:20+05:45", At(345, 2015, 3, 1, 10, 20)},
      {"2015-03-01T10:20:00+12:45", At(765, 2015, 3, 1, 10, 20)},
      // Days that do not exist fail instead of becoming another day.
      {"2015-02-30T00:00", SDateTime()},
      {"2015-02-29T00:00Z", SDateTime()},
      {"2016-02-29T00:00Z", At(0, 2016, 2, 29)},
      {"2015-04-31T12:00:00", SDateTime()},
      // Fractions round to the nearest tick.
      {"2015-03-01T10:20:30.00000005", At(std::nullopt, 2015, 3, 1, 10, 20, 30, 100)},
      {"2015-03-01T10:20:30.00000004", At(std::nullopt, 2015, 3, 1, 10, 20, 30)},
      {"2015-03-01T23:59:59.99999999999", At(std::nullopt, 2015, 3, 2)},
  };
  for (const Case& c : cases) {
    const SDateTime parsed = ParseISO8601DateTime(c.text);
    EXPECT_EQ(parsed, c.value) << c.text << " -> " << FormatISO8601DateTime(parsed);
  }
  // Nine entries: the whole match and eight groups, with the fraction and the offset as the last
  // two.
  EXPECT_EQ(SplitISO8601Text("2015-03-01T10:20:30.5Z").size(), 9u);
  EXPECT_EQ(SplitISO8601Text("2015-03-01T10:20Z"), (utilities::StringList{"2015-03-01T10:20Z", "2015", "03", "01",
                                                                         "10", "20", "Z"}));
  // Month 13 already fails in the pattern, whereas 30 February passes the pattern and is refused
  // later, by the parser.
  EXPECT_TRUE(SplitISO8601Text("2015-13-01T10:20").empty());
}

// The tenth digit decides the rounding: 1234567894 stays at 123,456,789 ns and 1234567895 goes up
// by one. Twelve nines give 1,000,000,000, so a caller must be ready to carry a full second.
TEST(DateTimeText, FractionDigits) {
  struct Case {
    const char* digits;
    std::int64_t ns;
  };
  const Case cases[] = {
      {"5", 500'000'000},         {"1234567894", 123'456'789}, {"1234567895", 123'456'790},
      {"000000001", 1},           {"", 0},                     {"12a", 0},
      {"999999999999", 1'000'000'000}, {".25", 250'000'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FractionToNanoseconds(c.digits), c.ns) << c.digits;
  }
}

}  // namespace
