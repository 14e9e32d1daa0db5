// The time-stamp columns of a file, their patterns, the order of day and
// month, and prescribed and chosen configurations.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/import_test_files.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimePart;
using date_time_parsing::EDateTimeParserType;
using date_time_parsing::PartList;
using date_time_parsing::SDateTimeDualParser;
using testing_support::CTestFolder;
using testing_support::SPreparedFile;

using P = EDateTimePart;

// Lines from `start`, `count` of them `stepMinutes` apart; each line is
// what `format` makes of the stamp and the line's number.
std::string Lines(const std::string& start, int count, int stepMinutes,
                  const std::function<std::string(const SDateTimeFields&, int)>& format) {
  // The steps are added in ticks, so the lines cross midnights and month ends without calendar
  // arithmetic here. kTicksPerTenMinutes / 10 is one minute, and the std::int64_t factor comes
  // first so that the whole product is formed in 64 bits. With a step of 10, the line with i = 3
  // lies 30 minutes after `start`.
  const std::int64_t first = date_time_functions::ParseISO8601DateTime(start).GetTicks();
  std::string text;
  for (int i = 0; i < count; ++i) {
    const SDateTimeFields f =
        date_time_functions::TicksToCalendarFields(first + std::int64_t{i} * stepMinutes * (kTicksPerTenMinutes / 10));
    // CR LF closes the last line too, so the result can be put straight behind a header that ends
    // the same way.
    text += format(f, i) + "\r\n";
  }
  return text;
}

using aeolyx_engine_lib::testing_support::Two;
// tm_year counts from 1900 and tm_mon from 0: 4 March 2021 is held as 121 and 2, hence the two
// additions.
std::string Iso(const SDateTimeFields& f) {
  return std::to_string(f.tm_year + 1900) + "-" + Two(f.tm_mon + 1) + "-" + Two(f.tm_mday);
}
std::string Clock(const SDateTimeFields& f) { return Two(f.tm_hour) + ":" + Two(f.tm_min); }
std::string DayFirst(const SDateTimeFields& f) {
  return Two(f.tm_mday) + "/" + Two(f.tm_mon + 1) + "/" + std::to_string(f.tm_year + 1900);
}
// Differs from DayFirst just in the order of the first two numbers. While both are below 13, the
// text is a valid date in either order, which the DateOrder tests below build on.
std::string MonthFirst(const SDateTimeFields& f) {
  return Two(f.tm_mon + 1) + "/" + Two(f.tm_mday) + "/" + std::to_string(f.tm_year + 1900);
}
// Gives decimals from 5.0 to 11.9 that repeat after 70 lines: 0 gives 5.0 and 8 gives 6.8. The
// decimal point keeps the value from being split at the comma between the columns.
std::string Value(int i) { return std::to_string(5 + i % 7) + "." + std::to_string(i % 10); }

// The order of the list is what the tests compare: month before day and day before month hold the
// same parts and differ in position alone.
PartList DateParts(const CTextFileReadSettings& settings) {
  return settings.m_dateTimeConfiguration.value.GetDateParser().m_aeParts;
}

// ---- Detection ---------------------------------------------------------------------

TEST(DateTimeDetection, YearFirstStampsAreAcceptedWhenLinesAgree) {
  CTestFolder folder;
  // Forty lines end at 16:30 of the same day, so no midnight takes part. Day 4 and month 3 could
  // be exchanged, yet the leading year is expected to leave the dates unambiguous.
  SPreparedFile f(folder, "Stamp,WS,WD\r\n" + Lines("2021-03-04T10:00", 40, 10, [](const SDateTimeFields& d, int i) {
                            return Iso(d) + " " + Clock(d) + "," + Value(i) + ",180";
                          }));
  ASSERT_TRUE(f.file->CheckOrDetectDateTimeParameters(f.settings));
  const CDateTimeConfiguration& configuration = f.settings.m_dateTimeConfiguration.value;
  ASSERT_EQ(configuration.GetParsers().size(), 1u);
  // Parsers are keyed by the zero-based column. Date and clock share column 0 here, so there is
  // one entry and its type is DateTime rather than a pair of Date and Time.
  EXPECT_EQ(configuration.GetParsers().begin()->first, 0u);
  EXPECT_EQ(configuration.GetDateParserType(), EDateTimeParserType::DateTime);
  EXPECT_EQ(f.settings.m_dateTimeConfiguration.how_value_zid_set, EHowValueZidSet::DETECTED);
  EXPECT_FALSE(f.settings.m_bAmbiguousDates);
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Detecting date/time parameters..."));
}

TEST(DateTimeDetection, FewLinesStandWithoutAgreement) {
  CTestFolder folder;
  // Hourly lines from 22:00 on 14 March run to 02:00 on the 15th. Both days are above 12, so a
  // month-first reading fits none of the five lines.
  SPreparedFile f(folder, "Stamp,WS\r\n" + Lines("2021-03-14T22:00", 5, 60, [](const SDateTimeFields& d, int i) {
                            return DayFirst(d) + " " + Clock(d) + "," + Value(i);
                          }));
  ASSERT_TRUE(f.file->DetectDateTimeFromValues(f.settings, 1000));
  EXPECT_TRUE(f.settings.m_dateTimeConfiguration.value.HasTimeOfDay());
  // The clock behind the date in the same column shows up in the date parser as P::Remainder.
  EXPECT_EQ(DateParts(f.settings), (PartList{P::DayOfMonth, P::Month, P::Year, P::Remainder}));
}

// One stamp that no pattern reads (a minute of 60) does not decide the
// configuration, however few lines the file holds: the lines find the one
// they find without it.
TEST(DateTimeDetection, OneUnreadableStampDoesNotDecideTheConfiguration) {
  CTestFolder folder;
  // The unreadable line is put last, second and first for each file length, since a detection that
  // looks at the ends of a file or at its first lines could be misled by one place and not by
  // another.
  for (const int rows : {4, 5, 6, 7, 8, 12, 200}) {
    for (const int bad : {rows - 1, 1, 0}) {
      SCOPED_TRACE(std::to_string(rows) + " rows, line " + std::to_string(bad) + " unreadable");
      // Builds both files of a comparison: -1 equals no line number, so file(-1) holds readable
      // stamps throughout and differs from file(bad) in a single line.
      const auto file = [rows](int unreadable) {
        return "Timestamp,Speed\r\n" + Lines("2020-01-01T00:10", rows, 10, [unreadable](const SDateTimeFields& d, int i) {
                 return i == unreadable ? std::string("2020-01-01 00:60,4.5") : Iso(d) + " " + Clock(d) + "," + Value(i);
               });
      };
      SPreparedFile good(folder, file(-1));
      SPreparedFile one(folder, file(bad));
      ASSERT_TRUE(good.file->DetectDateTimeParameters(good.settings, true));
      ASSERT_TRUE(one.file->DetectDateTimeParameters(one.settings, true));
      // The whole configurations are compared, not just their parts. The patterns of both parsers
      // are printed on a mismatch, because two configurations can agree in their parts and differ
      // in the pattern.
      EXPECT_TRUE(one.settings.m_dateTimeConfiguration.value == good.settings.m_dateTimeConfiguration.value)
          << one.settings.m_dateTimeConfiguration.value.GetDateParser().m_sRegex << " | "
          << one.settings.m_dateTimeConfiguration.value.GetTimeParser().m_sRegex;
    }
  }
}

TEST(DateTimeDetection, ComponentColumnsFoundByTheirLabels) {
  CTestFolder folder;
  SPreparedFile f(folder, "Year,Month,Day,Hour,Minute,WS\r\n" +
                              Lines("2021-03-04T00:00", 300, 10, [](const SDateTimeFields& d, int i) {
                                // The 300 lines run from 4 March to 01:50 on 6 March. Days 4 to 6
                                // would pass as months or hours as well, so the numbers alone do
                                // not tell the columns apart. The brackets put characters that are
                                // not digits around the hour.
                                return std::to_string(d.tm_year + 1900) + "," + std::to_string(d.tm_mon + 1) + "," +
                                       std::to_string(d.tm_mday) + ",[" + Two(d.tm_hour) + "]," +
                                       std::to_string(d.tm_min) + "," + Value(i);
                              }));
  ASSERT_TRUE(f.file->DetectDateTimeParameters(f.settings, true));
  const CDateTimeConfiguration& configuration = f.settings.m_dateTimeConfiguration.value;
  // The position in this list is the column number. The sixth column, WS, is left out, so the size
  // check also shows that it was not taken for a part of the date. That check must hold before
  // at(c) is used.
  const std::vector<PartList> expected = {{P::Year}, {P::Month}, {P::DayOfMonth}, {P::Hour}, {P::Minute}};
  ASSERT_EQ(configuration.GetParsers().size(), expected.size());
  for (std::uint64_t c = 0; c < expected.size(); ++c) {
    EXPECT_EQ(configuration.GetParsers().at(c).m_parser1.m_aeParts, expected[c]) << c;
  }
  // The hour pattern takes the text around its two digits.
  EXPECT_EQ(configuration.GetParsers().at(3).m_parser1.m_sRegex, "^[^0-9]*([0-1][0-9]|2[0-4])[^0-9]*$");
  EXPECT_FALSE(f.settings.m_bAmbiguousDates);
}

TEST(DateTimeDetection, HoursFromOneToTwentyFourEndTheirInterval) {
  for (const bool ending : {true, false}) {
    CTestFolder folder;
    // Seventy-two hourly lines make three whole days. With `ending` the hours run from 01:00 to
    // 24:00, without it from 00:00 to 23:00, and this is the sole difference between the two
    // files.
    SPreparedFile f(folder, "Date,Time,WS\r\n" + Lines("2021-03-04T00:00", 72, 60, [ending](const SDateTimeFields& d, int i) {
                              // Midnight at the start of 4 March is written as 2021-03-03,24:00.
                              // One tick before midnight falls on the day before, and just its
                              // date is used, so the size of a tick does not matter.
                              if (ending && d.tm_hour == 0) {
                                // The last hour of the day before, as 24:00.
                                const SDateTimeFields before = date_time_functions::TicksToCalendarFields(
                                    date_time_functions::CalendarFieldsToTicks(d).m_iTicks - 1);
                                return Iso(before) + ",24:00," + Value(i);
                              }
                              return Iso(d) + "," + Clock(d) + "," + Value(i);
                            }));
    ASSERT_TRUE(f.file->DetectDateTimeParameters(f.settings, true)) << ending;
    // Both sides are compared as truth values: without an hour 24 the meaning has to be something
    // other than END. The origin checked next tells a detected meaning from one left at its
    // default.
    EXPECT_EQ(f.settings.m_timeSeriesConfig.m_eTimeStampMeaning.value == ETimeStampMeaning::END, ending) << ending;
    EXPECT_EQ(f.settings.m_timeSeriesConfig.m_eTimeStampMeaning.how_value_zid_set,
              ending ? EHowValueZidSet::DETECTED : EHowValueZidSet::DEFAULT)
        << ending;
  }
}

TEST(DateTimeDetection, CompactHoursAndMinutes) {
  CTestFolder folder;
  SPreparedFile f(folder, "Date,Time,WS\r\n" + Lines("2021-03-04T10:00", 200, 10, [](const SDateTimeFields& d, int i) {
                            // Hour and minute become one number without leading zeros: 10:00 gives
                            // 1000, 00:10 gives 10 and midnight gives 0. The 200 lines pass
                            // midnight, so texts of one to four digits occur.
                            return Iso(d) + "," + std::to_string(d.tm_hour * 100 + d.tm_min) + "," + Value(i);
                          }));
  ASSERT_TRUE(f.file->DetectDateTimeParameters(f.settings, true));
  const date_time_parsing::SDateTimeParser time = f.settings.m_dateTimeConfiguration.value.GetTimeParser();
  // Ties the test to the table's order: the parser for compact clock numbers has to stay the last
  // entry of GetStampParsers().
  EXPECT_EQ(time, date_time_parsing::GetStampParsers().back());
}

TEST(DateTimeDetection, NothingWithTheWizardRequested) {
  CTestFolder folder;
  // The last argument asks for the wizard. The stamps are as readable as in the first test, so the
  // false result and the empty configuration below come from that request and not from the text.
  const auto file = folder.Open("Stamp,WS\r\n" + Lines("2021-03-04T10:00", 20, 10, [](const SDateTimeFields& d, int i) {
                                  return Iso(d) + " " + Clock(d) + "," + Value(i);
                                }),
                                true);
  CTextFileReadSettings settings;
  // The settings are made by hand here, without SPreparedFile, so the delimiter has to be given
  // before the date and time step.
  settings.m_cDelimiter.Set(',', EHowValueZidSet::DETECTED);
  EXPECT_FALSE(file->CheckOrDetectDateTimeParameters(settings));
  EXPECT_TRUE(settings.m_dateTimeConfiguration.value.IsEmpty());
}

TEST(DateTimeDetection, UndetectableStampsAreReported) {
  CTestFolder folder;
  // Both columns hold plain decimals, so no column offers a stamp. The failure is expected as a
  // false result together with a reported warning, not as an exception.
  SPreparedFile f(folder, "A,B\r\n" + Lines("2021-03-04T10:00", 20, 10, [](const SDateTimeFields&, int i) {
                            return Value(i) + "," + Value(i + 1);
                          }));
  EXPECT_FALSE(f.file->CheckOrDetectDateTimeParameters(f.settings));
  EXPECT_TRUE(folder.GetReceiver()->FindException("WARNING_IMPORT_COULD_NOT_DETECT_DATE_TIME_PARAMETERS"));

  // A single-column file or prescribed stamps need no detection.
  f.settings.m_eFileType.Set(1, EHowValueZidSet::FILETYPE);
  // The same file and settings failed above. Just the file type has changed since, so the true
  // result comes from it.
  EXPECT_TRUE(f.file->CheckOrDetectDateTimeParameters(f.settings));
}

// ---- Day and month ---------------------------------------------------------------------

TEST(DateOrder, MidnightsShowTheMonthFirstOrder) {
  // Month-first dates whose days stay below 13: read day first, every
  // midnight keeps the day of month; the other order changes it by one.
  CTestFolder folder;
  // Six days from 1 to 6 March. Read day first, the midnights 03/01/2021 and 03/02/2021 would be 3
  // January and 3 February: the day stays 3 while the month moves. Read month first, they are
  // consecutive days.
  SPreparedFile f(folder, "Stamp,WS\r\n" + Lines("2021-03-01T00:00", 24 * 6, 60, [](const SDateTimeFields& d, int i) {
                            return MonthFirst(d) + " " + Clock(d) + "," + Value(i);
                          }));
  ASSERT_TRUE(f.file->DetectDateTimeParameters(f.settings, true));
  EXPECT_EQ(DateParts(f.settings), (PartList{P::Month, P::DayOfMonth, P::Year, P::Remainder}));
  EXPECT_FALSE(f.settings.m_bAmbiguousDates);
}

TEST(DateOrder, DaysAboveTwelveSettleTheOrder) {
  CTestFolder folder;
  // The lines run from 01:00 to 10:30 on one day, so there is no midnight to compare. The 25 in
  // front cannot be a month and decides alone.
  SPreparedFile f(folder, "Stamp,WS\r\n" + Lines("2021-03-25T01:00", 20, 30, [](const SDateTimeFields& d, int i) {
                            return DayFirst(d) + " " + Clock(d) + "," + Value(i);
                          }));
  ASSERT_TRUE(f.file->DetectDateTimeParameters(f.settings, true));
  EXPECT_EQ(DateParts(f.settings), (PartList{P::DayOfMonth, P::Month, P::Year, P::Remainder}));
}

TEST(DateOrder, ASingleDaySettledByTheDateInTheFileName) {
  // One day of month-first stamps, detected day first; the file name of a
  // ZephIR file holds the date.
  const std::string text = "Stamp,WS\r\n" + Lines("2021-03-04T01:00", 20, 30, [](const SDateTimeFields& d, int i) {
                             // Each line starts with 03/04/2021, which is 4 March or 3 April. With
                             // one day, no midnight and no number above 12, the text cannot settle
                             // the order.
                             return MonthFirst(d) + " " + Clock(d) + "," + Value(i);
                           });
  CTestFolder folder;
  // The name gives month 3 and day 4, which matches the stamps when they are read month first.
  SPreparedFile named(folder, text, "Wind_Y2021_M03_D04_data.csv");
  named.settings.m_eFileType.Set(48, EHowValueZidSet::FILETYPE);
  ASSERT_TRUE(named.file->DetectDateTimeParameters(named.settings, true));
  EXPECT_EQ(DateParts(named.settings), (PartList{P::Month, P::DayOfMonth, P::Year, P::Remainder}));

  SPreparedFile unnamed(folder, text, "wind.csv");
  // The same text with neither the file type nor a date in its name stays open: the call returns
  // false and leaves the flag set.
  EXPECT_FALSE(unnamed.file->DetectDateTimeParameters(unnamed.settings, true));
  EXPECT_TRUE(unnamed.settings.m_bAmbiguousDates);
}

TEST(DateOrder, DayOfYearIsNeverAmbiguous) {
  CTestFolder folder;
  // Day 63 of 2021 is 4 March: 31 days of January, 28 of February and 4 more. A day of the year
  // holds no separate month, so there is nothing to exchange.
  SPreparedFile f(folder, "Year,DOY,Hour,WS\r\n2021,63,10,5.1\r\n2021,63,11,5.2\r\n");
  CDateTimeConfiguration configuration;
  // The entries are taken by position, 0 for the year, 5 for the day of the year and 6 for the
  // hour, so a change of the table's order changes what this test builds. The second parser of
  // each column stays empty.
  const auto& components = date_time_parsing::GetComponentParsers();
  configuration[0] = SDateTimeDualParser{components[0], {}};
  configuration[1] = SDateTimeDualParser{components[5], {}};
  configuration[2] = SDateTimeDualParser{components[6], {}};
  f.settings.m_dateTimeConfiguration.Set(configuration, EHowValueZidSet::DETECTED);
  // The flag is raised by hand, so that the check below shows that ResolveAmbiguousDates itself
  // clears it.
  f.settings.m_bAmbiguousDates = true;
  EXPECT_TRUE(f.file->ResolveAmbiguousDates(f.settings));
  EXPECT_FALSE(f.settings.m_bAmbiguousDates);
}

// ---- Prescribed and chosen configurations ---------------------------------------------

// Days above 12 settle the order of year-first dates.
std::string YearFirstFile() {
  return "Date,Time,WS\r\n" + Lines("2021-03-14T10:00", 30, 10, [](const SDateTimeFields& d, int i) {
           return Iso(d) + "," + Clock(d) + "," + Value(i);
         });
}

// The columns a settings file describes by their parts only.
void DescribeColumns(CTextFileReadSettings& settings, const std::string& date, const std::string& time) {
  // Two entries for a file of three columns: WS stays without a description. The configuration is
  // built last, after the columns have received their parts and their origin.
  settings.m_vColumns.value.resize(2);
  settings.m_vColumns.value[0].m_oDateTimePart = SDateTimePartDescription{date, ""};
  settings.m_vColumns.value[1].m_oDateTimePart = SDateTimePartDescription{time, ""};
  settings.m_vColumns.how_value_zid_set = EHowValueZidSet::BY_USER;
  settings.BuildDateTimeConfigurationFromColumns();
}

TEST(PrescribedDateTime, AFixedConfigurationThatReadsIsTakenAsItIs) {
  CTestFolder folder;
  // A first file with the same text supplies a configuration known to read it, so the test needs
  // no hand-written patterns. It is then handed to a second file as the user's choice.
  SPreparedFile detected(folder, YearFirstFile());
  ASSERT_TRUE(detected.file->DetectDateTimeParameters(detected.settings, true));

  SPreparedFile f(folder, YearFirstFile());
  f.settings.m_dateTimeConfiguration.Set(detected.settings.m_dateTimeConfiguration.value, EHowValueZidSet::BY_USER);
  f.settings.m_bAmbiguousDates = false;
  // A copy, since the calls below work on the settings it is compared with. It also serves as the
  // prescription for the file that it cannot read.
  const CDateTimeConfiguration before = f.settings.m_dateTimeConfiguration.value;
  EXPECT_TRUE(f.file->CheckOrDetectDateTimeParameters(f.settings));
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Checking the date/time parameters..."));
  // Complete already: the fixed step has nothing to do.
  EXPECT_FALSE(f.file->DetectDateTimeFromValues(f.settings, 1000));
  EXPECT_EQ(f.settings.m_dateTimeConfiguration.value, before);

  // A fixed configuration that reads no line is reported.
  SPreparedFile other(folder, "Stamp,WS\r\nx,1\r\ny,2\r\n");
  // The configuration expects a date and a time in the first two columns, and this file has x and
  // 1 there.
  other.settings.m_dateTimeConfiguration.Set(before, EHowValueZidSet::BY_USER);
  other.settings.m_bAmbiguousDates = false;
  EXPECT_FALSE(other.file->CheckOrDetectDateTimeParameters(other.settings));
  EXPECT_TRUE(folder.GetReceiver()->FindException("WARNING_IMPORT_PRESCRIBED_DATETIME_PARAMETERS_FAILED"));
}

TEST(PrescribedDateTime, ColumnsDescribedByTheirPartsAreCompleted) {
  CTestFolder folder;
  SPreparedFile f(folder, YearFirstFile());
  DescribeColumns(f.settings, "Year, Month, DayOfMonth", "Hour, Minute");
  ASSERT_TRUE(f.file->DetectDateTimeFromValues(f.settings, 1000));
  const CDateTimeConfiguration& configuration = f.settings.m_dateTimeConfiguration.value;
  // The values supply the patterns, but the origin stays BY_USER: completing a description does
  // not turn it into a detected configuration.
  EXPECT_EQ(f.settings.m_dateTimeConfiguration.how_value_zid_set, EHowValueZidSet::BY_USER);
  EXPECT_TRUE(configuration.GetParsers().at(0).IsComplete());
  EXPECT_TRUE(configuration.GetParsers().at(1).IsComplete());
  EXPECT_TRUE(configuration.HasTimeOfDay());

  // Parts the values do not hold.
  SPreparedFile wrong(folder, YearFirstFile());
  // The two descriptions are exchanged, so the column of dates is said to hold hours and minutes.
  // Unlike a failed detection, which returns false, this contradiction throws.
  DescribeColumns(wrong.settings, "Hour, Minute", "Year, Month, DayOfMonth");
  EXPECT_THROW(wrong.file->DetectDateTimeFromValues(wrong.settings, 1000), callbacks::general_exception);
}

TEST(PrescribedDateTime, ColumnsChosenInTheWizard) {
  CTestFolder folder;
  SPreparedFile f(folder, "Year,DOY,Hour,Minute,Second,WS\r\n2021,63,10,20,30,5.1\r\n2021,63,10,30,30,5.2\r\n");
  // The key is the column number. These entries name one part each and leave the kind of column at
  // its default; the later ones choose by kind instead.
  std::map<std::int64_t, SChosenDateTimeColumn> chosen;
  chosen[0].m_aeParts = {P::Year};
  chosen[1].m_aeParts = {P::DayOfYear};
  chosen[2].m_aeParts = {P::Hour};
  chosen[3].m_aeParts = {P::Minute};
  chosen[4].m_aeParts = {P::Second};
  chosen[-1].m_aeParts = {P::Month};  // not assigned
  f.file->ApplyChosenDateTimeColumns(f.settings, chosen);
  const CDateTimeConfiguration& configuration = f.settings.m_dateTimeConfiguration.value;
  // Six entries were given and five are stored: the one under -1 belongs to no column and drops
  // out without spoiling the rest.
  EXPECT_EQ(configuration.GetParsers().size(), 5u);
  EXPECT_EQ(configuration.GetFinestPart(), P::Second);
  EXPECT_EQ(configuration.GetColumnOfPart(P::DayOfYear), 1u);
  EXPECT_EQ(f.settings.m_dateTimeConfiguration.how_value_zid_set, EHowValueZidSet::BY_USER);

  // A date column and a time column by their kinds.
  SPreparedFile dated(folder, YearFirstFile());
  std::map<std::int64_t, SChosenDateTimeColumn> kinds;
  kinds[0] = {EDateTimeParserType::Date, {P::Year, P::Month, P::DayOfMonth}};
  // The kind alone is given and the part list stays empty, so the parts of the clock have to come
  // from the values.
  kinds[1] = {EDateTimeParserType::Time, {}};
  dated.file->ApplyChosenDateTimeColumns(dated.settings, kinds);
  EXPECT_TRUE(dated.settings.m_dateTimeConfiguration.value.HasTimeOfDay());

  // A component list the table does not know, and a single column whose
  // parsers its values do not give: nothing is stored.
  for (const auto& choice : {std::map<std::int64_t, SChosenDateTimeColumn>{{0, {{}, {P::Year}}}, {1, {{}, {P::Hour, P::Year}}}},
                             std::map<std::int64_t, SChosenDateTimeColumn>{{2, {EDateTimeParserType::DateTime, {}}}}}) {
    SPreparedFile unchanged(folder, YearFirstFile());
    // Cleared beforehand, so that IsSet() afterwards speaks of this call alone.
    unchanged.settings.m_dateTimeConfiguration = {};
    unchanged.file->ApplyChosenDateTimeColumns(unchanged.settings, choice);
    // In the first choice column 0 is a plain year and acceptable by itself, while hour and year
    // together in column 1 are not. Nothing at all may be stored then, not even the acceptable
    // half.
    EXPECT_FALSE(unchanged.settings.m_dateTimeConfiguration.IsSet());
  }
}

}  // namespace
