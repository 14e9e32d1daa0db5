/*
 * Checks the month table, its lookup by index and the replacement of month names, including
 * matches inside longer words.
 */
#include "engine/foundation/dates/month_names.h"

#include <gtest/gtest.h>

namespace {

using namespace date_time_functions;

TEST(MonthNames, TableAndModuloLookup) {
  EXPECT_EQ(GetMonthTable().size(), 12u);
  EXPECT_EQ(GetMonthNames(0).m_sLongName, "January");
  EXPECT_EQ(GetMonthNames(11).m_sTwoDigitNumber, "12");
  EXPECT_EQ(GetMonthNames(13).m_sShortName, "Feb");
  EXPECT_EQ(GetMonthNames(-1).m_sShortName, "Apr");  // 4,294,967,295 mod 12 = 3
  // Ties number and short name to each row, so a swapped or mistyped entry shows up. The
  // three-letter rule also explains why May has equal short and long names.
  for (std::size_t i = 0; i < 12; ++i) {
    const SMonthNames& m = GetMonthTable()[i];
    EXPECT_EQ(m.m_iNumber, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(m.m_sLongName.substr(0, 3), m.m_sShortName);
  }
}

TEST(MonthNames, ReplacesTheFirstMonthNameFound) {
  struct Case {
    const char* in;
    const char* out;
    std::int32_t month;
  };
  // "Mayo" is caught by the long name "may", which leaves the "o". "summary" holds no long name
  // and is caught in the second round by "mar".
  const Case cases[] = {
      {"01-June-2015 10:00", "01-06-2015 10:00", 6},
      {"15 SEP 2015", "15 09 2015", 9},
      {"2015-03-01", "2015-03-01", 0},
      {"  1 Mayo 2015\t", "1 05o 2015", 5},  // names match inside words
      {"summary", "sum03y", 3},
      {"Jan/jan/JANUARY", "jan/jan/01", 1},  // a long name ends the search
      {"DEZ", "dez", 0},                    // lower-cased and trimmed even without a match
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(ReplaceMonthName(text), c.month) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
  }
}

}  // namespace
