/*
 * Checks the part names, the pairing rules of two parsers, the configuration's queries and
 * removals, and its binary and XML forms. The parsers under test come from shared tables through
 * Stamp and Component, so the expectations depend on the order of those tables. The binary tests
 * pass through SaveBinary and LoadBinary, and some edit the saved bytes in between to reach states
 * that the configuration itself can't hold.
 */
#include "engine/foundation/stamps/date_time_parser.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>

#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/system/general_exception.h"

namespace date_time_parsing {
namespace {

using P = EDateTimePart;
using T = EDateTimeParserType;
constexpr auto kNoColumn = CDateTimeConfiguration::kNoColumn;

// Stamp table entries by their 1-based number.
const SDateTimeParser& Stamp(std::size_t number) { return GetStampParsers().at(number - 1); }
// Numbers start at 1. A 0 would wrap to the largest size_t, which at() rejects instead of reading
// outside the table.
const SDateTimeParser& Component(std::size_t number) { return GetComponentParsers().at(number - 1); }

TEST(DateTimeParser, PartNamesAndTextForm) {
  EXPECT_EQ(GetPartName(P::AmPm), "AM/PM");
  EXPECT_EQ(GetPartName(P::DayOfYear), "DayOfYear");
  EXPECT_EQ(GetPartName(P::NONE), "Year2Digit");
  EXPECT_EQ(GetPartName(static_cast<P>(42)), "Year2Digit");
  EXPECT_EQ(GetPartFromName("SecondFraction"), P::SecondFraction);
  // Names are compared with their case, so "year" is unknown and gives the fallback, not P::Year.
  EXPECT_EQ(GetPartFromName("year"), P::Year2Digit);

  EXPECT_EQ(GetParserText(Stamp(2)), "Year, Month, DayOfMonth, Hour, Minute, Second");
  // Stamp 8 also holds a Remainder, as the HasPart check below shows, and the text ends before it.
  EXPECT_EQ(GetParserText(Stamp(8)), "Year, Month, DayOfMonth");
  EXPECT_EQ(GetParserText(Stamp(21)), "Hour, Minute, Second, SecondFraction, AM/PM");
  EXPECT_EQ(GetParserText(SDateTimeParser()), "");
  EXPECT_TRUE(Stamp(8).HasPart(P::Remainder));
  EXPECT_FALSE(Stamp(8).HasPart(P::Hour));
}

TEST(DateTimeParser, DualParserCountsASecondParserOnlyWithPatternAndParts) {
  SDateTimeDualParser dual{Stamp(8), SDateTimeParser()};
  EXPECT_FALSE(dual.HasSecondParser());
  EXPECT_TRUE(dual.IsComplete());
  // Parts without an expression: HasSecondParser stays false as for the empty parser, but
  // IsComplete now turns false, which tells the two states apart.
  dual.m_parser2.m_aeParts = {P::Hour, P::Minute};
  EXPECT_FALSE(dual.HasSecondParser());
  EXPECT_FALSE(dual.IsComplete());
  dual.m_parser2 = Stamp(27);
  EXPECT_TRUE(dual.HasSecondParser());
  EXPECT_TRUE(dual.IsComplete());
  dual.m_parser1.m_sRegex.clear();
  EXPECT_FALSE(dual.IsComplete());
}

TEST(DateTimeConfiguration, SetDateParserKeepsOneDateColumn) {
  CDateTimeConfiguration configuration;
  // Neither a time parser nor one with date and time in a single pattern is a date type, so both
  // calls leave the map empty.
  configuration.SetDateParser(0, Stamp(27));
  configuration.SetDateParser(0, Stamp(2));
  EXPECT_TRUE(configuration.IsEmpty());

  configuration[0] = SDateTimeDualParser{Stamp(9), Stamp(27)};
  configuration[2] = SDateTimeDualParser{Stamp(27), SDateTimeParser()};
  // Column 0 already has an entry, so its first parser changes and its time parser remains.
  configuration.SetDateParser(0, Stamp(10));
  EXPECT_EQ(configuration.GetParsers().at(0).m_parser1, Stamp(10));
  EXPECT_EQ(configuration.GetParsers().at(0).m_parser2, Stamp(27));

  // Column 1 is new, so the date entry of column 0 is removed along with its time parser. Column 2
  // stays because its first parser reads a time.
  configuration.SetDateParser(1, Stamp(15));
  EXPECT_EQ(configuration.GetParsers().count(0), 0u);
  EXPECT_EQ(configuration.GetParsers().at(1).m_parser1, Stamp(15));
  EXPECT_TRUE(configuration.GetParsers().at(1).m_parser2.m_aeParts.empty());
  EXPECT_EQ(configuration.GetParsers().count(2), 1u);
}

TEST(DateTimeConfiguration, QueriesInColumnOrder) {
  CDateTimeConfiguration configuration;
  EXPECT_EQ(configuration.GetDateParser(), SDateTimeParser());
  EXPECT_EQ(configuration.GetDateParserType(), T::None);
  EXPECT_EQ(configuration.GetTimeParser(), SDateTimeParser());
  EXPECT_EQ(configuration.GetColumnOfPart(P::Hour), kNoColumn);
  EXPECT_EQ(configuration.GetIndexOfPartInDateParser(P::Year), -1);
  EXPECT_EQ(configuration.GetLastColumn(), kNoColumn);
  EXPECT_EQ(configuration.GetFinestPart(), P::NONE);

  // Column 3 is filled before column 0, so the expectations hold only if the answers follow column
  // order and not insertion order.
  configuration[3] = SDateTimeDualParser{Stamp(9), Stamp(27)};
  configuration[0] = SDateTimeDualParser{Component(7), SDateTimeParser()};
  EXPECT_EQ(configuration.GetDateParser(), Stamp(9));
  EXPECT_EQ(configuration.GetDateParserType(), T::Date);
  EXPECT_EQ(configuration.GetTimeParser(), Stamp(27));
  // Both columns read an hour and the lower one wins. The minute is found in column 3 alone, in
  // its second parser.
  EXPECT_EQ(configuration.GetColumnOfPart(P::Hour), 0u);
  EXPECT_EQ(configuration.GetColumnOfPart(P::Minute), 3u);
  EXPECT_EQ(configuration.GetColumnOfParserType(T::Time), 3u);  // a second parser
  EXPECT_EQ(configuration.GetColumnOfParserType(T::TimeComponent), 0u);
  EXPECT_EQ(configuration.GetColumnOfParserType(T::DateTime), kNoColumn);
  // Stamp 9 lists DayOfMonth, Month, Year, which puts the year at index 2.
  EXPECT_EQ(configuration.GetIndexOfPartInDateParser(P::Year), 2);
  EXPECT_EQ(configuration.GetIndexOfPartInDateParser(P::Minute), 1);  // in the second parser's list
  EXPECT_EQ(configuration.GetIndexOfPartInDateParser(P::Second), -1);
  EXPECT_EQ(configuration.GetLastColumn(), 3u);

  // A date type never counts a second parser.
  CDateTimeConfiguration secondOnly;
  // The date pattern stands in second place here, where a search for a date type does not look.
  secondOnly[1] = SDateTimeDualParser{Component(7), Stamp(8)};
  EXPECT_EQ(secondOnly.GetColumnOfParserType(T::Date), kNoColumn);
}

TEST(DateTimeConfiguration, FinestPart) {
  struct SCase {
    std::vector<SDateTimeParser> columns;
    P finest;
    bool timeOfDay;
  };
  // Each case fills columns 0, 1, 2 and so on with first parsers. The first case spreads year, day
  // of year and hour over three columns and must still reach Hour; the last has no year and must
  // give NONE.
  const std::vector<SCase> cases = {
      {{Component(1), Component(6), Component(7)}, P::Hour, true},
      {{Stamp(8)}, P::DayOfMonth, false},
      {{Component(2)}, P::Year2Digit, false},
      {{Component(1)}, P::Year, false},
      {{Component(1), Component(3)}, P::Month, false},
      {{Component(1), Component(6)}, P::DayOfYear, false},
      {{Stamp(3)}, P::Minute, true},
      {{Stamp(2)}, P::Second, true},
      {{Stamp(1)}, P::SecondFraction, true},
      {{Stamp(26)}, P::NONE, false},
  };
  for (const SCase& c : cases) {
    CDateTimeConfiguration configuration;
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      configuration[i].m_parser1 = c.columns[i];
    }
    EXPECT_EQ(configuration.GetFinestPart(), c.finest) << GetParserText(c.columns.front());
    EXPECT_EQ(configuration.HasTimeOfDay(), c.timeOfDay);
  }
}

TEST(DateTimeConfiguration, RemovingParsers) {
  CDateTimeConfiguration configuration;
  configuration[0].m_parser1 = Stamp(9);
  configuration[1].m_parser1 = Stamp(27);
  configuration[2].m_parser1 = Stamp(10);
  EXPECT_FALSE(configuration.RemoveParsersOfType(T::DateTime));
  // Same type and parts as the entry in column 0 but another expression: RemoveParser must still
  // find it. Column 2 also holds a Date parser and survives until the removal by type.
  SDateTimeParser sameParts = Stamp(9);
  sameParts.m_sRegex = "other";
  EXPECT_TRUE(configuration.RemoveParser(sameParts));
  EXPECT_EQ(configuration.GetParsers().size(), 2u);
  EXPECT_TRUE(configuration.RemoveParsersOfType(T::Date));
  EXPECT_EQ(configuration.GetParsers().size(), 1u);
}

std::string SaveBinary(const CDateTimeConfiguration& configuration) {
  std::ostringstream out;
  {
    // The inner block destroys the archive before the bytes are taken, since cereal promises
    // complete output only after that.
    cereal::BinaryOutputArchive ar(out);
    configuration.save(ar);
  }
  return out.str();
}

// Exceptions from load pass through to the caller, which the test of a schema that is too recent
// relies on.
CDateTimeConfiguration LoadBinary(const std::string& bytes) {
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  CDateTimeConfiguration configuration;
  configuration.load(ar);
  return configuration;
}

TEST(DateTimeConfiguration, BinaryFormRoundTripsAndHasItsLayout) {
  CDateTimeConfiguration configuration;
  configuration[4] = SDateTimeDualParser{Stamp(9), Stamp(27)};
  configuration[1].m_parser1 = Component(7);
  const std::string bytes = SaveBinary(configuration);
  EXPECT_EQ(LoadBinary(bytes), configuration);

  CDateTimeConfiguration small;
  small[2].m_parser1 = SDateTimeParser(T::Time, true, {P::Hour}, "h");
  // Lengths are given explicitly because the literals contain zero bytes, which would otherwise
  // end the string. The numbers are little-endian, as the archive writes them in the machine's own
  // byte order. The 23 bytes of the empty second parser are 2 for the schema, 4 for the type, 1
  // for the flag, 8 for the part count and 8 for the expression's length.
  const std::string expected = std::string("\x00\x00", 2) + std::string(12, '\0') +  // schema, reserved
                               std::string("\x01\0\0\0\0\0\0\0", 8) +                // entries
                               std::string("\x02\0\0\0\0\0\0\0", 8) +                // column
                               std::string("\0\0", 2) +                              // dual schema
                               std::string("\0\0\x04\0\0\0\x01", 7) +                // schema, type, separated
                               std::string("\x01\0\0\0\0\0\0\0\x06\0\0\0", 12) +     // parts
                               std::string("\x01\0\0\0\0\0\0\0h", 9) +               // expression
                               std::string(23, '\0');                                // empty second parser
  EXPECT_EQ(SaveBinary(small), expected);
}

TEST(DateTimeConfiguration, BinaryReaderChecksSchemasAndKeepsTheFirstOfARepeatedColumn) {
  CDateTimeConfiguration configuration;
  configuration[0].m_parser1 = Stamp(9);
  std::string bytes = SaveBinary(configuration);
  // The first byte is the low byte of the configuration's schema. Schema 1 has the same layout as
  // 0, so the result must be equal; schema 2 must be refused.
  bytes[0] = 1;
  EXPECT_EQ(LoadBinary(bytes), configuration);
  bytes[0] = 2;
  try {
    LoadBinary(bytes);
    FAIL() << "schema 2 was read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    EXPECT_NE(e.GetDetail().find("'CDateTimeConfiguration'"), std::string::npos);
  }

  // Two entries for column 0: the first read stays.
  CDateTimeConfiguration two;
  two[0].m_parser1 = Stamp(9);
  two[1].m_parser1 = Stamp(10);
  std::string doubled = SaveBinary(two);
  // Looks for column number 1 in eight bytes followed by the two-byte schema of the pair. The
  // search starts at 30 because the header takes 22 bytes and the first column number another 8.
  const std::size_t secondColumn = doubled.find(std::string("\x01\0\0\0\0\0\0\0\0\0", 10), 30);
  ASSERT_NE(secondColumn, std::string::npos);
  // Turns column 1 into a second column 0, a state that can't be produced by saving, since map
  // keys are unique.
  doubled[secondColumn] = 0;
  const CDateTimeConfiguration read = LoadBinary(doubled);
  ASSERT_EQ(read.GetParsers().size(), 1u);
  EXPECT_EQ(read.GetParsers().at(0).m_parser1, Stamp(9));
}

TEST(DateTimeConfiguration, XmlFormWritesPartNames) {
  CDateTimeConfiguration configuration;
  configuration[3] = SDateTimeDualParser{Stamp(9), Stamp(27)};
  configuration[0].m_parser1 = Component(7);
  std::ostringstream out;
  {
    // XMLOutputArchive writes its document when it is destroyed, so the block must end before
    // out.str() is called.
    cereal::XMLOutputArchive ar(out);
    ar.setNextName("date_time_configuration");
    ar.startNode();
    configuration.save(ar);
    ar.finishNode();
  }
  const std::string xml = out.str();
  // Column 0 has no second parser, so its element closes right after date_time_parser1.
  EXPECT_NE(xml.find("<dtc_column>\n\t\t\t<column_number>0</column_number>\n\t\t\t<date_time_parser1>Hour</"
                     "date_time_parser1>\n\t\t</dtc_column>"),
            std::string::npos)
      << xml;
  // The names follow the order of the groups in the pattern, day first, and not the order of size.
  EXPECT_NE(xml.find("<column_number>3</column_number>\n\t\t\t<date_time_parser1>DayOfMonth, Month, Year</"
                     "date_time_parser1>\n\t\t\t<date_time_parser2>Hour, Minute</date_time_parser2>"),
            std::string::npos)
      << xml;
}

}  // namespace
}  // namespace date_time_parsing
