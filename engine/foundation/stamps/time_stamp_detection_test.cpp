/*
 * Pins which table parser the detection functions settle on for given sample texts. Expected
 * results are named by their one-based place in the stamp and component tables, so a change in
 * table order shows up here as a different winner. The tests go from one parser against samples,
 * through searches for single and dual parsers, to completing a half-known parser and re-choosing
 * the date parser of a configuration. Ambiguous dates such as 01/02/2021 recur because they force
 * the tie rules to decide.
 */
#include "engine/foundation/stamps/time_stamp_detection.h"

#include <gtest/gtest.h>

#include "engine/foundation/stamps/time_stamp_parsing_test_helpers.h"

namespace date_time_parsing {
namespace {

using P = EDateTimePart;
using T = EDateTimeParserType;

// Blank samples are skipped, but at least one sample must have text: an empty list or a list of
// blanks fits nothing.
TEST(DoesParserFitSamples, EmptySamplesMonthNamesAndEverySample) {
  EXPECT_FALSE(DoesParserFitSamples({}, Stamp(9)));
  EXPECT_FALSE(DoesParserFitSamples({"", " \t"}, Stamp(9)));
  EXPECT_TRUE(DoesParserFitSamples({"", "01/02/2021"}, Stamp(9)));
  EXPECT_TRUE(DoesParserFitSamples({"jan", "Feb", " mar "}, Component(3)));
  EXPECT_TRUE(DoesParserFitSamples({"04-Mar-2021"}, Stamp(9)));
  // The named month has to be the month read: parser 10 takes 04 as the month, which contradicts
  // March, while parser 9 takes it as the day and fits.
  EXPECT_FALSE(DoesParserFitSamples({"04-Mar-2021"}, Stamp(10)));
  // Every sample decides, however long they take.
  EXPECT_FALSE(DoesParserFitSamples({"01/02/2021", "garbage"}, Stamp(9)));
}

TEST(FindParserForAllSamples, TableOrderBreaksTies) {
  SDateTimeParser parser;
  ASSERT_TRUE(FindParserForAllSamples({"01/02/2021", "03/04/2021"}, parser, {}));
  EXPECT_EQ(parser, Stamp(9));
  // 25 cannot be a month, so this sample only confirms parser 9; below, 04/25/2021 rules it out
  // and the search moves on to parser 10.
  ASSERT_TRUE(FindParserForAllSamples({"01/02/2021", "03/04/2021", "25/04/2021"}, parser, {}));
  EXPECT_EQ(parser, Stamp(9));
  ASSERT_TRUE(FindParserForAllSamples({"01/02/2021", "03/04/2021", "04/25/2021"}, parser, {}));
  EXPECT_EQ(parser, Stamp(10));
  const ParserFilter timesOnly = [](const SDateTimeParser& p) { return p.m_eType == T::Time; };
  // One parser has to read both texts, so a pattern that demands seconds drops out at "10:20" and
  // the hour-minute parser 27 is left.
  ASSERT_TRUE(FindParserForAllSamples({"10:20", "23:50:10"}, parser, timesOnly));
  EXPECT_EQ(parser, Stamp(27));
  EXPECT_FALSE(FindParserForAllSamples({}, parser, {}));
  EXPECT_FALSE(FindParserForAllSamples({"x"}, parser, {}));
}

TEST(FindDualParserForAllSamples, DateTimesPairsAndDatesAlone) {
  SDateTimeDualParser dual;
  // One sample that is no date-time is enough to fail the whole search, whether it is a number or
  // a heading.
  EXPECT_FALSE(FindDualParserForAllSamples({"2021-03-04 10:20", "40123.5"}, dual));
  EXPECT_FALSE(FindDualParserForAllSamples({"2021-03-04 10:20", "Timestamp"}, dual));
  EXPECT_FALSE(FindDualParserForAllSamples({}, dual));

  // A parser that reads date and time together fills the first place, and the second stays without
  // parts.
  ASSERT_TRUE(FindDualParserForAllSamples({"2021-03-04 10:20", "2021-03-05 11:00"}, dual));
  EXPECT_EQ(dual.m_parser1, Stamp(3));
  EXPECT_TRUE(dual.m_parser2.m_aeParts.empty());

  // The blank sample in the middle neither fails the search nor counts as a date without a time.
  ASSERT_TRUE(FindDualParserForAllSamples({"04.03.2021 10:20", "", "05.03.2021 11:00"}, dual));
  EXPECT_EQ(dual.m_parser1, Stamp(9));
  EXPECT_EQ(dual.m_parser2, Stamp(27));

  ASSERT_TRUE(FindDualParserForAllSamples({"04.03.2021", "05.03.2021"}, dual));
  EXPECT_EQ(dual.m_parser1, Stamp(9));
  EXPECT_TRUE(dual.m_parser2.m_aeParts.empty());

  EXPECT_FALSE(FindDualParserForAllSamples({"04.03.2021", "1-2-3-4-5"}, dual));
}

TEST(FindBestDualParser, ScoresAndLeadingParts) {
  // Unlike the searches above, this one tolerates a sample that nothing reads. Parsers 9 and 10
  // both read the other two, and the earlier one wins.
  const SampleTexts samples = {"02/01/2021 10:20", "03/01/2021 10:30", "bad"};
  SDateTimeDualParser best = FindBestDualParser(samples, {});
  EXPECT_EQ(best.m_parser1, Stamp(9));
  EXPECT_EQ(best.m_parser2, Stamp(27));

  // The leading parts overrule table order: month first leaves 9 out and lets 10 win on the same
  // samples.
  best = FindBestDualParser(samples, {P::Month, P::DayOfMonth, P::Year});
  EXPECT_EQ(best.m_parser1, Stamp(10));

  // Day-month-year with a four-digit year: parsers 9 and 13 only.
  best = FindBestDualParser({"01.02.21 10:20"}, {P::DayOfMonth, P::Month, P::Year});
  EXPECT_EQ(best, SDateTimeDualParser());
  EXPECT_EQ(FindBestDualParser({"01.02.21 10:20"}, {}).m_parser1, Stamp(15));

  // The entry that reads the seconds comes before the hour-minute one, so nothing of the stamp is
  // left unread.
  best = FindBestDualParser({"2021-03-04 10:20:30"}, {});
  EXPECT_EQ(best.m_parser1, Stamp(2));
  EXPECT_TRUE(best.m_parser2.m_aeParts.empty());
  EXPECT_EQ(FindBestDualParser({"nothing"}, {}), SDateTimeDualParser());
}

TEST(CompleteDualParser, FillsTypeAndExpressionFromSamples) {
  SDateTimeDualParser dual;
  // Only the parts are known here. Parsers 8 and 12 share them, and the samples decide between the
  // separated and the compact form.
  dual.m_parser1.m_aeParts = {P::Year, P::Month, P::DayOfMonth, P::Remainder};
  SDateTimeDualParser copy = dual;
  ASSERT_TRUE(CompleteDualParser({"2021-03-04"}, copy));
  EXPECT_EQ(copy.m_parser1, Stamp(8));
  copy = dual;
  ASSERT_TRUE(CompleteDualParser({"20210304"}, copy));
  EXPECT_EQ(copy.m_parser1, Stamp(12));

  dual.m_parser2.m_aeParts = {P::Hour, P::Minute};
  ASSERT_TRUE(CompleteDualParser({"2021-03-04 10:20", " 2021-03-05 11:00"}, dual));
  EXPECT_EQ(dual.m_parser1, Stamp(8));
  EXPECT_EQ(dual.m_parser2, Stamp(27));
  // Complete already: nothing changes.
  ASSERT_TRUE(CompleteDualParser({}, dual));
  EXPECT_EQ(dual.m_parser2, Stamp(27));

  // An hour alone resolves to an entry of the stamp table, whereas the day of year below resolves
  // to the component table.
  SDateTimeDualParser hour;
  hour.m_parser1.m_aeParts = {P::Hour};
  ASSERT_TRUE(CompleteDualParser({"7", "13"}, hour));
  EXPECT_EQ(hour.m_parser1, Stamp(31));

  SDateTimeDualParser dayOfYear;
  dayOfYear.m_parser1.m_aeParts = {P::DayOfYear};
  ASSERT_TRUE(CompleteDualParser({"45"}, dayOfYear));
  EXPECT_EQ(dayOfYear.m_parser1, Component(6));

  SDateTimeDualParser unread;
  unread.m_parser1.m_aeParts = {P::Year, P::Month, P::DayOfMonth, P::Remainder};
  EXPECT_FALSE(CompleteDualParser({"no date"}, unread));
}

TEST(ChooseDateParserByScore, WeightsAndTies) {
  CDateTimeConfiguration configuration;
  // Parser 10 reads the first text but finds no month 13 in the second. Parser 9 reads both and
  // replaces it, while the time parser beside it stays.
  configuration[1] = SDateTimeDualParser{Stamp(10), Stamp(27)};
  ASSERT_TRUE(ChooseDateParserByScore({{"01/02/2021", 10}, {"13/02/2021", 5}}, configuration));
  EXPECT_EQ(configuration.GetParsers().at(1).m_parser1, Stamp(9));
  EXPECT_EQ(configuration.GetParsers().at(1).m_parser2, Stamp(27));

  // On a tie the configured parser is kept, even though 9 comes earlier in the table.
  configuration[1].m_parser1 = Stamp(10);
  ASSERT_TRUE(ChooseDateParserByScore({{"01/02/2021", 1}}, configuration));
  EXPECT_EQ(configuration.GetParsers().at(1).m_parser1, Stamp(10));  // parsers 9 and 10 tie

  // Only two-digit-year parsers read "13.02.31", and 15 alone (17 finds no 31 February).
  ASSERT_TRUE(ChooseDateParserByScore({{"13.02.31", 3}}, configuration));
  EXPECT_EQ(configuration.GetParsers().at(1).m_parser1, Stamp(15));

  EXPECT_FALSE(ChooseDateParserByScore({{"no date", 3}}, configuration));
  // A configuration without a date parser offers nothing to replace; the call fails and must not
  // add a column to it.
  CDateTimeConfiguration timesOnly;
  timesOnly[0].m_parser1 = Stamp(27);
  EXPECT_FALSE(ChooseDateParserByScore({{"01/02/2021", 1}}, timesOnly));
  EXPECT_EQ(timesOnly.GetParsers().size(), 1u);
}

}  // namespace
}  // namespace date_time_parsing
