/*
 * Checks the reading of single texts and whole rows against the fixed parser tables, from
 * ApplyParser up to the row readers. Stamp and Component pick table entries by one-based position,
 * and most results are compared as ISO 8601 text, so that the calendar meaning counts and not just
 * the raw fields. Many cases pin behaviour other code leans on: table order, untouched results
 * after a failed search, and the failed type of a row. The row reader is tested by comparison with
 * ParseRowWithConfiguration rather than by fixed answers.
 */
#include "engine/foundation/stamps/time_stamp_parsing.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/stamps/time_stamp_parsing_test_helpers.h"

namespace date_time_parsing {
namespace {

using P = EDateTimePart;
using T = EDateTimeParserType;

// The conversion settles values that overflow: hour 24 becomes 00:00 of the next day and second 60
// the next minute. Tests that care about the raw fields compare those directly.
std::string Iso(const SDateTimeFields& fields) {
  return date_time_functions::FormatISO8601DateTime(date_time_functions::GetDateTime(fields));
}

// Fixes a few positions by their content, since the other tests refer to parsers by number alone.
TEST(TimeStampTables, HaveTheirSizesAndOrder) {
  ASSERT_EQ(GetStampParsers().size(), 32u);
  ASSERT_EQ(GetComponentParsers().size(), 10u);
  EXPECT_EQ(Stamp(9).m_aeParts, (PartList{P::DayOfMonth, P::Month, P::Year, P::Remainder}));
  EXPECT_EQ(Stamp(15).m_eType, T::DateTwoDigitYear);
  EXPECT_FALSE(Stamp(12).m_bSeparated);
  EXPECT_EQ(Stamp(32).m_sRegex, "^([0-2]{0,1}?[0-9]{0,1}?)([0-5]{0,1}[0-9])$");
  EXPECT_EQ(Stamp(22).m_sRegex,
            "^[^0-9]*([0-1][0-9]|2[0-4]|[0-9]):([0-5][0-9]|60|[0-9]):([0-5][0-9]|60|[0-9])[.,:]([0-9]+)\\b.*");
  EXPECT_EQ(Component(9).m_aeParts, (PartList{P::Second, P::SecondFraction}));
}

TEST(ApplyParser, ReadsFieldsAndFractions) {
  SDateTimeParser parser;
  SDateTimeFields fields;
  ASSERT_TRUE(TryParseDateTime("2021-03-04 10:20:00.1234567891", parser, fields));
  EXPECT_EQ(parser, Stamp(1));
  // Nanoseconds hold nine digits, so the tenth digit of the fraction is dropped.
  EXPECT_EQ(fields.m_iNanoseconds, 123'456'789);
  ASSERT_TRUE(TryParseDateTime("2021-03-04 10:20:00.5", parser, fields));
  // A short fraction is scaled up: .5 of a second is 500,000,000 nanoseconds, not 5.
  EXPECT_EQ(fields.m_iNanoseconds, 500'000'000);
  EXPECT_EQ(Iso(fields), "2021-03-04T10:20:00.500");

  // Ten or more nines carry into the second.
  ASSERT_TRUE(TryParseDateTime("2021-03-04 10:20:00.9999999999", parser, fields));
  EXPECT_EQ(fields.m_iNanoseconds, 0);
  EXPECT_EQ(fields.tm_sec, 1);
  EXPECT_EQ(Iso(fields), "2021-03-04T10:20:01");
  // Here the carry runs through second, minute, hour, day and month into the new year.
  ASSERT_TRUE(TryParseDateTime("2021-12-31 23:59:59.99999999999", parser, fields));
  EXPECT_EQ(Iso(fields), "2022-01-01T00:00");

  ASSERT_TRUE(TryParseDateTime("2021-03-04 24:00", parser, fields));
  // The field keeps the 24 as read; only the conversion to a date-time moves it to the next day.
  EXPECT_EQ(fields.tm_hour, 24);
  EXPECT_EQ(Iso(fields), "2021-03-05T00:00");
  ASSERT_TRUE(TryParseDateTime("2021-03-04 10:20:60", parser, fields));
  EXPECT_EQ(Iso(fields), "2021-03-04T10:21");
}

TEST(ApplyParser, ChecksDaysAndMonths) {
  SDateTimeFields fields;
  std::string remainder;
  EXPECT_FALSE(ApplyParser("31.04.2021", Stamp(9), fields, remainder, 0));
  EXPECT_FALSE(ApplyParser("29/02/2023", Stamp(9), fields, remainder, 0));
  // The failed calls above may have left some fields changed, so the next reading starts from
  // defaults.
  fields = SDateTimeFields();
  EXPECT_TRUE(ApplyParser("29/02/2024 x", Stamp(9), fields, remainder, 0));
  // The remainder keeps its leading blank; ApplyParser itself trims nothing.
  EXPECT_EQ(remainder, " x");
  EXPECT_EQ(Iso(fields), "2024-02-29T00:00");
  EXPECT_FALSE(ApplyParser("03-04-2021", Stamp(9), fields, remainder, 5));  // not the required month
  EXPECT_TRUE(ApplyParser("03-04-2021", Stamp(9), fields, remainder, 4));
  // No Remainder group: the whole text.
  EXPECT_TRUE(ApplyParser("2021030410", Stamp(7), fields, remainder, 0));
  EXPECT_EQ(remainder, "2021030410");
  // Two-digit years pivot at 70.
  fields = SDateTimeFields();
  ASSERT_TRUE(ApplyParser("01.02.69", Stamp(15), fields, remainder, 0));
  EXPECT_EQ(Iso(fields), "2069-02-01T00:00");
  ASSERT_TRUE(ApplyParser("01.02.70", Stamp(15), fields, remainder, 0));
  EXPECT_EQ(Iso(fields), "1970-02-01T00:00");
}

TEST(ApplyParser, ReadsExpressionsOutsideTheTables) {
  SDateTimeFields fields;
  std::string remainder;
  EXPECT_TRUE(
      ApplyParser("2021", SDateTimeParser(T::DateComponent, false, {P::Year}, R"(^(\d{4})$)"), fields, remainder, 0));
  // Years count from 1900, so 2021 is 121.
  EXPECT_EQ(fields.tm_year, 121);
  // An expression that cannot be compiled makes the call return false instead of throwing.
  EXPECT_FALSE(ApplyParser("2021", SDateTimeParser(T::DateComponent, false, {P::Year}, "(("), fields, remainder, 0));
  // The groups must match the parts one to one.
  EXPECT_FALSE(ApplyParser("2021", SDateTimeParser(T::DateComponent, false, {P::Year, P::Month}, "^([0-9]{4})$"),
                           fields, remainder, 0));
  // No parts: the match alone decides and the fields stay.
  fields.tm_year = 5;
  EXPECT_TRUE(ApplyParser("x", SDateTimeParser(T::None, false, {}, "x"), fields, remainder, 0));
  EXPECT_EQ(fields.tm_year, 5);
}

TEST(TryParseTime, ReadsMarkers) {
  struct SCase {
    const char* text;
    int hour;
    int minute;
  };
  // Noon and midnight are the edge cases: 12 am is hour 0 and 12 pm stays 12. A pm after 13:00
  // adds nothing. Of the three digits in "920", the first alone is the hour.
  for (const SCase& c :
       {SCase{"1:05 pm", 13, 5}, SCase{"12:30 am", 0, 30}, SCase{"12:30 PM", 12, 30}, SCase{"13:00 pm", 13, 0},
        SCase{"12 p.m.", 12, 0}, SCase{"7 a.m.", 7, 0}, SCase{"0920", 9, 20}, SCase{"920", 9, 20}}) {
    SDateTimeParser parser;
    SDateTimeFields fields;
    ASSERT_TRUE(TryParseTime(c.text, parser, fields)) << c.text;
    EXPECT_EQ(fields.tm_hour, c.hour) << c.text;
    EXPECT_EQ(fields.tm_min, c.minute) << c.text;
  }
  SDateTimeParser parser;
  SDateTimeFields fields;
  EXPECT_FALSE(TryParseTime("  ", parser, fields));
  EXPECT_FALSE(TryParseTime("25:00", parser, fields));
}

TEST(TryParseDate, OrdersAndMonthNames) {
  SDateTimeParser parser;
  SDateTimeFields fields;
  std::string remainder;
  // Both day-first and month-first parsers could read this text; day first comes earlier in the
  // table and gives 4 March.
  ASSERT_TRUE(TryParseDate("04/03/2021", parser, fields, remainder));
  EXPECT_EQ(parser, Stamp(9));
  EXPECT_EQ(Iso(fields), "2021-03-04T00:00");
  // Neither 13 nor 25 can be a month, so no order of day and month works.
  EXPECT_FALSE(TryParseDate("13/25/2021", parser, fields, remainder));

  // April has no day 31, so the day-first parsers fail. Parser 17 then reads 31 as the year 2031,
  // 04 as the month and 20 as the day, leaving "21" over. A caller that wants a full date has to
  // look at the remainder.
  ASSERT_TRUE(TryParseDate("31.04.2021", parser, fields, remainder));
  EXPECT_EQ(parser, Stamp(17));
  EXPECT_EQ(Iso(fields), "2031-04-20T00:00");
  EXPECT_EQ(remainder, "21");

  ASSERT_TRUE(TryParseDate("03-Mar-2021", parser, fields, remainder));
  EXPECT_EQ(Iso(fields), "2021-03-03T00:00");
  // The named month must be the month read.
  EXPECT_FALSE(
      TryParseDate("04-Mar-2021", parser, fields, remainder, [](const SDateTimeParser& p) { return p == Stamp(10); }));

  ASSERT_TRUE(TryParseDate("20210304", parser, fields, remainder));
  EXPECT_EQ(parser, Stamp(12));
}

TEST(ParseDateAndTime, SplitsDateAndTime) {
  SDateTimeParser dateParser;
  SDateTimeParser timeParser;
  SDateTimeFields fields;
  // The single date-time parser is refused because " pm" would be left over and lost. The split
  // below passes it to the time parser, which turns 10:20 into 22:20.
  EXPECT_FALSE(TryParseDateTime("2021-03-04 10:20 pm", dateParser, fields));
  ASSERT_TRUE(ParseDateAndTime("2021-03-04 10:20 pm", dateParser, timeParser, fields));
  EXPECT_EQ(dateParser, Stamp(8));
  EXPECT_EQ(timeParser, Stamp(26));
  EXPECT_EQ(Iso(fields), "2021-03-04T22:20");

  ASSERT_TRUE(ParseDateAndTime("03/04/2021 10:20:30", dateParser, timeParser, fields));
  EXPECT_EQ(Iso(fields), "2021-04-03T10:20:30");

  const SDateTimeFields before = fields;
  // "20210304" leaves nothing for a time, and "31.04.2021" leaves "21", which begins with a digit.
  EXPECT_FALSE(ParseDateAndTime("20210304", dateParser, timeParser, fields));
  EXPECT_FALSE(ParseDateAndTime("31.04.2021", dateParser, timeParser, fields));
  EXPECT_EQ(Iso(fields), Iso(before));  // untouched on failure
}

TEST(ParseDateTimeText, IsoStampsAndWholeDates) {
  struct SCase {
    const char* text;
    const char* iso;  // empty: unset
  };
  // The ISO case keeps its offset of +01:00. "31.04.2021" and the text with rubbish stay unset,
  // since the date found does not fill the text.
  for (const SCase& c :
       {SCase{"2021-03-04T10:20+01:00", "2021-03-04T10:20+01:00"}, SCase{"04/03/2021 1:05 pm", "2021-03-04T13:05"},
        SCase{"04/03/2021", "2021-03-04T00:00"}, SCase{"4 Mar 2021", "2021-03-04T00:00"}, SCase{"31.04.2021", ""},
        SCase{"04/03/2021 rubbish", ""}, SCase{"", ""}, SCase{"hello", ""}}) {
    EXPECT_EQ(date_time_functions::FormatISO8601DateTime(ParseDateTimeText(c.text)), c.iso) << c.text;
  }
}

TEST(FindDateInText, PrefersYearFirstDates) {
  SDateTimeParser parser;
  SDateTimeFields fields;
  // The first date in the text is passed over, because the year-first search covers the whole text
  // before other orders get a turn.
  ASSERT_TRUE(FindDateInText("Logger 12/11/2020 started 2021-03-04 at 10:20", parser, fields));
  EXPECT_EQ(parser, Stamp(8));
  EXPECT_EQ(Iso(fields), "2021-03-04T00:00");
  ASSERT_TRUE(FindDateInText("file_04.03.2021.txt", parser, fields));
  EXPECT_EQ(parser, Stamp(9));
  EXPECT_EQ(Iso(fields), "2021-03-04T00:00");
  EXPECT_FALSE(FindDateInText("no date here", parser, fields));
}

TEST(ParseWithDualParser, TimesAfterDates) {
  SDateTimeFields fields;
  // The six digits 210304 are the date and 1020 the time. The same layout with a four-digit year
  // is refused below.
  EXPECT_TRUE(ParseWithDualParser("2103041020", {Stamp(20), Stamp(28)}, fields));
  EXPECT_EQ(Iso(fields), "2021-03-04T10:20");
  fields = SDateTimeFields();
  EXPECT_FALSE(ParseWithDualParser("202103041020", {Stamp(12), Stamp(28)}, fields));
  fields = SDateTimeFields();
  EXPECT_TRUE(ParseWithDualParser("04.03.2021 10:20", {Stamp(9), Stamp(27)}, fields));
  EXPECT_EQ(Iso(fields), "2021-03-04T10:20");
  // A DateTime or Time parser stands alone.
  EXPECT_TRUE(ParseWithDualParser("2021-03-04 10:20", {Stamp(3), SDateTimeParser()}, fields));
  EXPECT_FALSE(ParseWithDualParser("2021-03-04 10:20", {Stamp(3), Stamp(27)}, fields));
  // The second parser must read times, and the date alone is enough without one.
  EXPECT_FALSE(ParseWithDualParser("04.03.2021 10:20", {Stamp(9), Stamp(8)}, fields));
  EXPECT_TRUE(ParseWithDualParser("04.03.2021", {Stamp(9), SDateTimeParser()}, fields));
}

TEST(ParseRowWithConfiguration, ReadsColumnsAndNamesTheFailure) {
  CDateTimeConfiguration configuration;
  configuration[0] = SDateTimeDualParser{Stamp(9), SDateTimeParser()};
  configuration[2] = SDateTimeDualParser{Stamp(27), SDateTimeParser()};
  SDateTimeFields fields;
  // Starts with a value other than None, so the check after the call proves that the type is
  // reset.
  T failed = T::Date;
  // The blanks and the carriage return around the cells are trimmed before matching, and the
  // middle column, which is not configured, is ignored.
  const std::vector<std::string> row = {" 04/03/2021 ", "7.5", "10:20\r"};
  ASSERT_TRUE(ParseRowWithConfiguration(row, configuration, fields, failed));
  EXPECT_EQ(failed, T::None);
  EXPECT_EQ(Iso(fields), "2021-03-04T10:20");

  // The row ends before column 2. No parser ran on that column, so no type is named.
  EXPECT_FALSE(ParseRowWithConfiguration(std::vector<std::string>{"04/03/2021", "1"}, configuration, fields, failed));
  EXPECT_EQ(failed, T::None);

  // A time cell that does not read fails the row instead of reading as 00:00.
  EXPECT_FALSE(
      ParseRowWithConfiguration(std::vector<std::string>{"04/03/2021", "1", "--"}, configuration, fields, failed));
  EXPECT_EQ(failed, T::None);

  // Month names: replaced, then the month read must be the named one.
  ASSERT_TRUE(
      ParseRowWithConfiguration(std::vector<std::string>{"04-Mar-2021", "", "10:20"}, configuration, fields, failed));
  EXPECT_EQ(Iso(fields), "2021-03-04T10:20");
  EXPECT_FALSE(
      ParseRowWithConfiguration(std::vector<std::string>{"31-Apr-2021", "", "10:20"}, configuration, fields, failed));
  // The type is named here because a month name was found and replaced before the parser failed;
  // for "--" above there was no name to replace.
  EXPECT_EQ(failed, T::Date);

  CDateTimeConfiguration oneCell;
  oneCell[0] = SDateTimeDualParser{Stamp(9), Stamp(27)};
  ASSERT_TRUE(ParseRowWithConfiguration(std::vector<std::string>{"04/03/2021   10:20"}, oneCell, fields, failed));
  EXPECT_EQ(Iso(fields), "2021-03-04T10:20");
  // The date is read, but 99 is no hour, so the second parser is the one reported.
  EXPECT_FALSE(ParseRowWithConfiguration(std::vector<std::string>{"04/03/2021 99"}, oneCell, fields, failed));
  EXPECT_EQ(failed, T::Time);
}

TEST(ParseRowWithConfiguration, DayOfYearWhateverTheColumnOrder) {
  struct SCase {
    const char* dayOfYear;
    const char* year;
    bool valid;
  };
  // Runs with the day of year before the year and after it, because a check made while the first
  // column is read could not yet know the year.
  for (const bool dayFirst : {true, false}) {
    CDateTimeConfiguration configuration;
    configuration[dayFirst ? 0 : 1].m_parser1 = Component(6);
    configuration[dayFirst ? 1 : 0].m_parser1 = Component(1);
    configuration[2].m_parser1 = Component(7);
    // Day 366 exists in the leap year 2024 only, while 0 and 367 exist in no year.
    for (const SCase& c : {SCase{"366", "2024", true}, SCase{"366", "2023", false}, SCase{"365", "2023", true},
                           SCase{"367", "2024", false}, SCase{"0", "2024", false}}) {
      std::vector<std::string> row(3);
      row[dayFirst ? 0 : 1] = c.dayOfYear;
      row[dayFirst ? 1 : 0] = c.year;
      row[2] = "10";
      SDateTimeFields fields;
      T failed = T::None;
      EXPECT_EQ(ParseRowWithConfiguration(row, configuration, fields, failed), c.valid)
          << c.dayOfYear << " " << c.year << (dayFirst ? " day first" : " year first");
      if (c.valid && std::string(c.dayOfYear) == "366") {
        EXPECT_EQ(Iso(fields), "2024-12-31T10:00");
      }
    }
  }
  // Within one pattern the year is checked once it is read.
  SDateTimeFields fields;
  std::string remainder;
  const SDateTimeParser dayThenYear(T::DateComponent, true, {P::DayOfYear, P::Year}, "^([0-9]{1,3}) ([0-9]{4})$");
  EXPECT_TRUE(ApplyParser("366 2024", dayThenYear, fields, remainder, 0));
  EXPECT_FALSE(ApplyParser("366 2023", dayThenYear, fields, remainder, 0));
}

// The row reader gives what ParseRowWithConfiguration gives: result, fields
// and failed type, for stamps the direct reading takes and for every text
// near them, in the configurations the direct reading applies to and in
// others.
TEST(CRowStampReader, ReadsAsTheRowParser) {
  std::vector<CDateTimeConfiguration> configurations(6);
  // Parsers 2 to 4 are the ones read directly. Parser 1 goes through the matcher and serves as a
  // control.
  for (std::size_t entry = 1; entry <= 4; ++entry) {
    configurations[entry - 1][0] = SDateTimeDualParser{Stamp(entry), SDateTimeParser()};
  }
  // A second column read with a time parser; a date with a time after it.
  configurations[4][0] = SDateTimeDualParser{Stamp(3), SDateTimeParser()};
  configurations[4][1] = SDateTimeDualParser{Stamp(27), SDateTimeParser()};
  // A second parser rules out the direct reading, so this configuration checks the fallback alone.
  configurations[5][0] = SDateTimeDualParser{Stamp(8), Stamp(27)};
  // Each text sits on an edge of the direct reading: days a month lacks, hour 24, value 60, odd
  // separators, missing digits, line ends inside the rest. The literal with the no-break space is
  // split in two because the hex escape would otherwise swallow the digits after it.
  std::vector<std::string> texts = {
      "2010-01-01 00:10", "2010-01-01 00:10:20", "2010-01-01 00", "2012-02-29 23:59:59", "2010-02-29 00:10",
      "2010-04-31 00:10", "2010-12-31 24:00", "2010-01-01 25:00", "2010-01-01 00:60", "2010-01-01 00:10:60",
      "2010-13-01 00:00", "2010-00-01 00:00", "2010-01-00 00:00", "2010-01-32 00:00", "0000-01-01 00:00",
      "2010/01/01T00:10:00Z", "2010.01.01 00.10.00", "2010:01:01 00:10", "2010-01-01:00:10", "2010-1-01 00:10",
      "2010-01-1 00:10", "2010-01-01 0:10", "2010-01-01 00:1", "2010-01-01 00:105", "2010-01-01 00:10 +02:00",
      "2010-01-01 00:10:00.5", "\t2010-01-01 00:10\r", " 2010-01-01 00:10 ", "2010-01-01 00:10\n1",
      "2010-01-01 00:10\r1", "2010-01-01\xc2\xa0" "00:10", "2010-01-01 00:10\xe2\x80\xa8", "2010-Jan-01 00:10",
      "2010-01-01 2a:10", "", "   ", "10:20", "2010-01-01"};
  // Texts near the usual stamps: characters replaced and ends cut.
  std::mt19937 random(3);
  // The digits 0 to 5 appear twice, which makes replacements by a digit likelier and keeps more of
  // the texts readable.
  const std::string_view alphabet = "0123456789012345-: ./T+Za\r";
  for (int i = 0; i < 20'000; ++i) {
    std::string text = i % 2 == 0 ? "2010-01-01 00:10:20" : "2019-12-31 23:50";
    // Makes one to three replacements, which may hit the same place twice; afterwards zero to
    // three characters are cut from the end.
    for (int change = 0; change < 1 + i % 3; ++change) {
      text[random() % text.size()] = alphabet[random() % alphabet.size()];
    }
    text.resize(text.size() - random() % 4);
    texts.push_back(text);
  }
  // Leaves out the cached date-time, which is not part of what was read.
  const auto same = [](const SDateTimeFields& a, const SDateTimeFields& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec && a.tm_yday == b.tm_yday &&
           a.m_iNanoseconds == b.m_iNanoseconds;
  };
  std::size_t read = 0;
  for (const CDateTimeConfiguration& configuration : configurations) {
    const CRowStampReader reader(configuration);
    for (const std::string& text : texts) {
      // The second cell is the text from offset 11 on, where the time of a usual stamp starts, for
      // the configuration with a time column. The size test keeps substr within the text.
      const std::vector<std::string> cells = {text, text.size() > 11 ? text.substr(11) : std::string()};
      // The views point into cells, which therefore has to live until Read is done.
      const std::vector<std::string_view> views(cells.begin(), cells.end());
      SDateTimeFields expected;
      SDateTimeFields actual;
      T expectedFailure = T::None;
      T actualFailure = T::None;
      const bool parsed = ParseRowWithConfiguration(cells, configuration, expected, expectedFailure);
      ASSERT_EQ(reader.Read(views, actual, actualFailure), parsed) << text;
      // The fields are compared after failures too, so the reader must leave the same partly
      // written values behind as the row parser.
      EXPECT_TRUE(same(actual, expected)) << text;
      EXPECT_EQ(actualFailure, expectedFailure) << text;
      read += parsed ? 1 : 0;
    }
    // Fewer cells than the configuration's columns.
    SDateTimeFields fields;
    T failure = T::None;
    EXPECT_EQ(reader.Read({}, fields, failure), false);
  }
  // Guards against an empty agreement: if nearly every text failed in both readers, the
  // comparisons above would prove little.
  EXPECT_GT(read, texts.size());
}

TEST(ParserFromPartNames, ComponentsAndTableParts) {
  const auto dateParts = ParserFromPartNames("Year, Month, DayOfMonth");
  ASSERT_TRUE(dateParts);
  // The three names match parser 8 without its final Remainder, and the result carries the table's
  // full list.
  EXPECT_EQ(dateParts->m_aeParts, Stamp(8).m_aeParts);
  EXPECT_EQ(dateParts->m_eType, T::None);
  EXPECT_TRUE(dateParts->m_sRegex.empty());

  const auto hour = ParserFromPartNames("Hour");
  ASSERT_TRUE(hour);
  EXPECT_EQ(hour->m_eType, T::TimeComponent);
  EXPECT_EQ(hour->m_aeParts, PartList{P::Hour});

  // A name that is not known does not fail the call; it comes back as the part Year2Digit and so
  // as a date component.
  const auto unknown = ParserFromPartNames("Jahr");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->m_eType, T::DateComponent);
  EXPECT_EQ(unknown->m_aeParts, PartList{P::Year2Digit});

  EXPECT_EQ(ParserFromPartNames("DayOfYear")->m_eType, T::DateComponent);
  EXPECT_EQ(ParserFromPartNames("Hour,Minute")->m_aeParts, Stamp(27).m_aeParts);
  EXPECT_FALSE(ParserFromPartNames(""));
  // Each name is valid, but no table entry has these two parts together.
  EXPECT_FALSE(ParserFromPartNames("Year, Hour"));
}

TEST(TableLookups, PartsMatchAndFindTableParser) {
  EXPECT_TRUE(PartsMatch({P::Year, P::Month, P::DayOfMonth}, Stamp(8).m_aeParts));
  EXPECT_TRUE(PartsMatch(Stamp(8).m_aeParts, Stamp(8).m_aeParts));
  // Only a missing final Remainder is forgiven; here DayOfMonth is missing as well.
  EXPECT_FALSE(PartsMatch({P::Year, P::Month}, Stamp(8).m_aeParts));
  EXPECT_FALSE(PartsMatch({P::Hour}, {P::Hour, P::Minute}));
  EXPECT_EQ(FindTableParser(T::Date, false, P::DayOfMonth), Stamp(13));
  // Several time parsers fit this request, and the first of the table is the one returned.
  EXPECT_EQ(FindTableParser(T::Time, true, P::Hour), Stamp(21));
  EXPECT_EQ(FindTableParser(T::Date, true, P::Hour), SDateTimeParser());
}

}  // namespace
}  // namespace date_time_parsing
