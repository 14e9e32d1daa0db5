/*
 * Checks integer texts and the grouping of ready-made number texts, with the fixed "." and ","
 * rather than the user's separators, so the results do not depend on regional settings.
 */
#include "engine/foundation/number_format.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(NumberFormat, IntegersWithAndWithoutGrouping) {
  EXPECT_EQ(utilities::IntToString(-5), "-5");
  // INT_MIN has no positive counterpart in 32 bits.
  EXPECT_EQ(utilities::IntToString(INT_MIN, true), "-2,147,483,648");
  EXPECT_EQ(utilities::IntToString(1234), "1234");
  // The largest unsigned 64-bit value has 20 digits and takes six separators.
  EXPECT_EQ(utilities::UInt64ToString(18446744073709551615ull, true), "18,446,744,073,709,551,615");
  EXPECT_EQ(utilities::UInt64ToString(999, true), "999");
}

TEST(NumberFormat, GroupsTheIntegerPartOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The "abcd" row shows that characters are counted, not checked for being digits.
  const Case cases[] = {
      {"", ""},           {"123", "123"},         {"123.4567", "123.4567"}, {"1234.5678", "1,234.5678"},
      {"-123", "-123"},   {"-1234", "-1,234"},    {"123456", "123,456"},    {"1234567", "1,234,567"},
      {"1234.5", "1,234.5"}, {"abcd", "a,bcd"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    utilities::InsertDigitGrouping(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

}  // namespace
