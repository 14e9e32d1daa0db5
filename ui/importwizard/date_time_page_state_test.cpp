#include "ui/importwizard/date_time_page_state.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimeParserType;
using date_time_parsing::SDateTimeParser;
using P = date_time_parsing::EDateTimePart;
using T = EDateTimeParserType;

struct SColumnCase {
  const char* name;
  SDateTimePageState state;
  // Column index -> kind and parts; empty when no configuration is built.
  std::map<std::int64_t, aeolyx_engine_lib::SChosenDateTimeColumn> expected;
};

SDateTimePageState Layout(std::int32_t layout, std::int32_t order = kDateOrderSearch) {
  SDateTimePageState state;
  state.m_nLayout = layout;
  state.m_nDateOrder = order;
  return state;
}

bool operator==(const aeolyx_engine_lib::SChosenDateTimeColumn& a, const aeolyx_engine_lib::SChosenDateTimeColumn& b) {
  return a.m_eKind == b.m_eKind && a.m_aeParts == b.m_aeParts;
}

TEST(DateTimePageState, LayoutsAndColumnNumbersBuildTheirColumns) {
  std::vector<SColumnCase> cases;
  {
    SDateTimePageState s = Layout(kLayoutDateTimeColumn, 2);
    s.m_sDateAndTime = "2";
    cases.push_back({"day first in one column", s, {{1, {T::None, {P::DayOfMonth, P::Month, P::Year}}}}});
  }
  {
    SDateTimePageState s = Layout(kLayoutDateAndTimeColumns, 0);
    s.m_sDate = "1";
    s.m_sTime = "1";
    cases.push_back({"date and time in the same column are one", s, {{0, {T::None, {P::Year, P::Month, P::DayOfMonth}}}}});
  }
  {
    SDateTimePageState s = Layout(kLayoutDateAndTimeColumns, 4);
    s.m_sDate = "1";
    s.m_sTime = "2";
    cases.push_back({"date and time columns", s,
                     {{0, {T::DateTwoDigitYear, {P::Month, P::DayOfMonth, P::Year2Digit}}}, {1, {T::Time, {}}}}});
  }
  {
    SDateTimePageState s = Layout(kLayoutAllFields);
    s.m_sYear = "1";
    s.m_sMonth = "2";
    s.m_sDay = "3";
    cases.push_back({"year, month and day are enough", s,
                     {{0, {T::None, {P::Year}}}, {1, {T::None, {P::Month}}}, {2, {T::None, {P::DayOfMonth}}}}});
  }
  {
    SDateTimePageState s = Layout(kLayoutAllFields);
    s.m_sYear = "1";
    s.m_sMonth = "2";
    s.m_sDay = "9";
    cases.push_back({"a column beyond those found does not count", s, {}});
  }
  {
    SDateTimePageState s = Layout(kLayoutYearDayOfYearTime);
    s.m_sYear = "1";
    s.m_sDayOfYear = "0";
    s.m_sTime = "3";
    cases.push_back({"column 0 does not count", s, {}});
  }
  {
    SDateTimePageState s = Layout(kLayoutYearDayOfYearFields);
    s.m_sYear = "1";
    s.m_sDayOfYear = "2";
    s.m_sHour = "3";
    s.m_sMinute = "4.5";
    s.m_sSecond = " 5";
    cases.push_back({"only whole numbers count", s,
                     {{0, {T::None, {P::Year}}}, {1, {T::None, {P::DayOfYear}}}, {2, {T::None, {P::Hour}}}}});
  }
  {
    SDateTimePageState s = Layout(kLayoutPrescribed);
    s.m_sDateAndTime = "1";
    cases.push_back({"a prescribed start has no columns", s, {}});
  }
  for (const SColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto built = BuildDateTimeColumns(c.state, 6);
    ASSERT_EQ(built.size(), c.expected.size());
    for (const auto& [column, entry] : c.expected) {
      ASSERT_EQ(built.count(column), 1u) << column;
      EXPECT_TRUE(built.at(column) == entry) << column;
    }
  }
}

CDateTimeConfiguration Configuration(std::initializer_list<std::pair<std::uint64_t, SDateTimeParser>> columns) {
  CDateTimeConfiguration configuration;
  for (const auto& [column, parser] : columns) {
    configuration[column].m_parser1 = parser;
  }
  return configuration;
}

TEST(DateTimePageState, ConfigurationsShowTheirLayoutDateOrderAndColumns) {
  const SDateTimeParser dayFirstStamp(T::DateTime, true, {P::DayOfMonth, P::Month, P::Year, P::Hour, P::Minute}, "x");
  const SDateTimeParser yearFirstDate(T::Date, true, {P::Year, P::Month, P::DayOfMonth}, "x");
  const SDateTimeParser monthFirstShort(T::DateTwoDigitYear, true, {P::Month, P::DayOfMonth, P::Year2Digit}, "x");
  const SDateTimeParser dayFirstShort(T::DateTwoDigitYear, true, {P::DayOfMonth, P::Month, P::Year2Digit}, "x");
  const SDateTimeParser time(T::Time, true, {P::Hour, P::Minute}, "x");
  const auto part = [](P p) { return SDateTimeParser(T::DateComponent, false, {p}, "x"); };
  const auto timePart = [](P p) { return SDateTimeParser(T::TimeComponent, false, {p}, "x"); };
  struct SCase {
    const char* name;
    CDateTimeConfiguration configuration;
    std::int32_t layout;
    std::int32_t dateOrder;
    const char* dateAndTime;
    const char* year;
  };
  const SCase cases[] = {
      {"one column", Configuration({{2, dayFirstStamp}}), kLayoutDateTimeColumn, 2, "3", "3"},
      {"date and time", Configuration({{0, yearFirstDate}, {1, time}}), kLayoutDateAndTimeColumns, 0, "", "1"},
      {"month first, two-digit year", Configuration({{0, monthFirstShort}, {3, time}}), kLayoutDateAndTimeColumns, 4,
       "", "1"},
      {"day first, two-digit year", Configuration({{0, dayFirstShort}, {1, time}}), kLayoutDateAndTimeColumns, 3, "",
       "1"},
      {"year, day of year, time", Configuration({{0, part(P::Year)}, {1, part(P::DayOfYear)}, {2, time}}),
       kLayoutYearDayOfYearTime, kDateOrderSearch, "", "1"},
      {"year, day of year, fields",
       Configuration({{0, part(P::Year)}, {1, part(P::DayOfYear)}, {2, timePart(P::Hour)}, {3, timePart(P::Minute)}}),
       kLayoutYearDayOfYearFields, kDateOrderSearch, "", "1"},
      {"every field", Configuration({{4, part(P::Year)}, {5, part(P::Month)}, {6, part(P::DayOfMonth)}}),
       kLayoutAllFields, kDateOrderSearch, "", "5"},
      {"nothing", CDateTimeConfiguration(), kLayoutUnknown, kDateOrderSearch, "", ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SDateTimePageState state;
    EXPECT_EQ(LayoutOfConfiguration(c.configuration, state), c.layout);
    EXPECT_EQ(DateFormatOfConfiguration(c.configuration), c.dateOrder);
    EXPECT_EQ(state.m_sDateAndTime, c.dateAndTime);
    EXPECT_EQ(state.m_sYear, c.year);
  }
}

// The columns a state builds, read back as a configuration with the same
// parts, give the state's layout and numbers again.
TEST(DateTimePageState, EveryFieldRoundTrips) {
  SDateTimePageState state = Layout(kLayoutAllFields);
  state.m_sYear = "1";
  state.m_sMonth = "2";
  state.m_sDay = "3";
  state.m_sHour = "4";
  state.m_sMinute = "5";
  state.m_sSecond = "6";
  CDateTimeConfiguration configuration;
  for (const auto& [column, entry] : BuildDateTimeColumns(state, 6)) {
    configuration[static_cast<std::uint64_t>(column)].m_parser1 = SDateTimeParser(T::DateComponent, false, entry.m_aeParts, "x");
  }
  SDateTimePageState shown;
  EXPECT_EQ(LayoutOfConfiguration(configuration, shown), kLayoutAllFields);
  shown.m_nLayout = state.m_nLayout;
  shown.m_nDateOrder = state.m_nDateOrder;
  EXPECT_EQ(shown, state);
}

TEST(DateTimePageState, PrescribedStepIsAWholeNumberOfUnitsUpTo65535) {
  struct SCase {
    const char* text;
    std::int64_t unit;
    std::optional<std::int64_t> step;
  };
  const SCase cases[] = {{"10", 60000000, 600000000},
                         {"15", 1, 15},
                         {" 1 ", 3600000000, 3600000000},
                         {"65535", 1000, 65535000},
                         {"65536", 1000, std::nullopt},
                         {"abc", 60000000, std::nullopt},
                         {"", 60000000, std::nullopt},
                         {"0", 60000000, std::nullopt},
                         {"-5", 60000000, std::nullopt},
                         {"2.5", 60000000, std::nullopt},
                         {"10min", 60000000, std::nullopt}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_EQ(ParsePrescribedTimeStep(c.text, c.unit, why), c.step);
    EXPECT_EQ(why.empty(), c.step.has_value());
  }
}

}  // namespace
}  // namespace ui
