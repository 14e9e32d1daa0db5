#include "engine/foundation/display/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scratch_locale_test_helper.h"

// While LOCPATH names a folder, glibc keeps the search path it builds for
// every locale it loads and never frees it: not a leak of this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

TEST(NumberFormat, IntegersWithAndWithoutGrouping) {
  EXPECT_EQ(utilities::IntToString(-5), "-5");
  EXPECT_EQ(utilities::IntToString(INT_MIN, true), "-2,147,483,648");
  EXPECT_EQ(utilities::IntToString(1234), "1234");
  EXPECT_EQ(utilities::UInt64ToString(18446744073709551615ull, true), "18,446,744,073,709,551,615");
  EXPECT_EQ(utilities::UInt64ToString(999, true), "999");
}

TEST(NumberFormat, GroupsTheIntegerPartOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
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

TEST(NumberFormat, FloatsByModeDigitsGroupingAndPrefix) {
  using namespace utilities;
  struct Case {
    float value;
    int mode;
    int digits;
    bool grouping;
    bool dollar;
    const char* text;
  };
  const Case cases[] = {
      // Fixed significant digits.
      {1234.56f, FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, false, false, "1235"},
      {12.345f, FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, false, false, "12.3"},
      {0.0012345f, FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, false, false, "0.00123"},
      {0.0f, FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, false, false, "0.00"},
      {1234.56f, FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true, false, "1,235"},
      // At most so many significant digits, trailing zeros dropped.
      {0.0012f, FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, false, false, "0.0012"},
      {2.5f, FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, false, false, "2.5"},
      {0.0f, FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, false, false, "0"},
      {1234.56f, FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, false, false, "1235"},
      {-1234567.0f, FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, true, false, "-1,234,567"},
      {0.99996f, FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 4, false, false, "1"},
      {123.456789f, FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 12, false, false, "123.4568"},
      // Fixed decimals; a negative count writes six.
      {-1234.5f, FLOAT_TEXT_FIXED_DECIMALS, 2, true, false, "-1,234.50"},
      {-1234.5f, FLOAT_TEXT_FIXED_DECIMALS, 2, true, true, "$ -1,234.50"},
      {2.5f, FLOAT_TEXT_FIXED_DECIMALS, -1, false, false, "2.500000"},
      {-999999.0f, FLOAT_TEXT_FIXED_DECIMALS, 2, false, false, "-999999.00"},
      {0.125f, FLOAT_TEXT_FIXED_DECIMALS, 2, false, false, "0.12"},
      // Any other mode: no decimals.
      {-999999.0f, 7, 3, true, false, "-999,999"},
      {2.5f, -1, 3, false, false, "2"},
      // Not a number (a figure not made) writes nothing in any mode.
      {std::numeric_limits<float>::quiet_NaN(), FLOAT_TEXT_FIXED_DECIMALS, 1, true, true, ""},
      {-std::numeric_limits<float>::quiet_NaN(), FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, false, false, ""},
      {std::numeric_limits<float>::quiet_NaN(), FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, false, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToString(c.value, c.mode, c.digits, c.grouping, c.dollar), c.text)
        << c.value << " mode " << c.mode << " digits " << c.digits;
  }
}

// Fixed forms of floats of every size, sign and kind (random bit
// patterns, ties of the last decimal exact in binary and their neighbours,
// the largest values of each count of decimals, zeros, infinity) are
// those of the float's exact value as the standard library writes it; NaN
// (from the list or the bit patterns) writes nothing.
TEST(NumberFormat, FixedFormsAreThoseOfTheExactValue) {
  std::vector<float> values = {0.0f, -0.0f, 0.5f, 1.5f, 2.5f, -2.5f, 0.125f, 0.375f, -0.625f, 1e-3f, -4e-4f, 8.5e6f,
                               std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(), -999999.0f};
  std::mt19937 random(20261221);
  for (int i = 0; i < 40000; ++i) {
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
  }
  for (int d = 0; d <= 10; ++d) {
    for (int j = 1; j <= 12; ++j) {
      // k halves of the last decimal place, exact in binary when j is small.
      const double tie = (static_cast<double>(random() % 100000) + 0.5) / std::pow(10.0, d) / std::ldexp(1.0, j % 3);
      const auto f = static_cast<float>(tie);
      values.insert(values.end(), {f, std::nextafter(f, 0.0f), std::nextafter(f, 1e30f), -f});
    }
    const auto largest = static_cast<float>(9007199254740992.0 / std::pow(10.0, d));
    values.insert(values.end(), {largest, std::nextafter(largest, 0.0f), std::nextafter(largest, 1e30f)});
  }
  for (const float value : values) {
    for (int decimals = 0; decimals <= 10; ++decimals) {
      char buffer[400];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                        std::chars_format::fixed, decimals);
      ASSERT_EQ(result.ec, std::errc());
      ASSERT_EQ(utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals),
                std::isnan(value) ? std::string() : std::string(buffer, result.ptr))
          << std::hexfloat << value << " decimals " << decimals;
    }
  }
}

TEST(NumberFormat, SmallFixedFormsAndLists) {
  using namespace utilities;
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {UInt64ToZeroPaddedString(5, 2), "05"},
      {UInt64ToZeroPaddedString(123, 2), "123"},
      {UInt64ToZeroPaddedString(0, 0), "0"},
      {MinutesToHoursMinutesText(0), "00:00"},
      {MinutesToHoursMinutesText(1439), "23:59"},
      {MinutesToHoursMinutesText(1500), "25:00"},
      {MinutesToHoursMinutesText(6000 * 60 + 7), "6000:07"},
      {Int64ToString(INT64_MIN, true), "-9,223,372,036,854,775,808"},
      {Int64ToString(-1234), "-1234"},
      {PercentToString(12.3456f), "12.346%"},
      {PercentToString(1234.5f), "1,234.500%"},
      {FloatListToString({}), ""},
      {FloatListToString({80.0f, 12345.6f, 0.25f}), "80, 12,346, 0.25"},
      {FloatListWithSuffixToString({80.0f, 60.0f}, "m"), "80, 60m"},
      {FloatListWithSuffixToString({}, "m"), ""},
      {DoubleToString(3.14159, 8, 2), "    3.14"},
      {DoubleToString(-2.5, 2, 3), "-2.500"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text, c.expected);
  }
}

// The user's regional separators: a German locale writes a decimal comma
// and groups with points.
TEST(NumberFormat, UserLocaleSeparatorsComeFromTheUsersRegionalSettings) {
  using namespace utilities;
  const platform::testing::CScratchLocale german("de_DE");
  ASSERT_TRUE(german.IsReady()) << "localedef could not compile de_DE (package locales)";
  EXPECT_EQ(FloatToString(1234.5f, FLOAT_TEXT_FIXED_DECIMALS, 1, true, false, true), "1.234,5");
  EXPECT_EQ(FloatToString(-1234567.25f, FLOAT_TEXT_FIXED_DECIMALS, 2, true, true, true), "$ -1.234.567,25");
  EXPECT_EQ(FloatToString(1234.5f, FLOAT_TEXT_FIXED_DECIMALS, 1, true), "1,234.5");
  EXPECT_EQ(IntToString(-1234567, true, true), "-1.234.567");
  std::string text = "98765,4321";
  InsertDigitGrouping(text, true);
  EXPECT_EQ(text, "98.765,4321");
  // The runtime's numeric locale decides DoubleToString.
  ASSERT_NE(std::setlocale(LC_NUMERIC, german.GetName().c_str()), nullptr);
  const std::string german_text = DoubleToString(1234.5, 0, 2);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(german_text, "1.234,50");
  EXPECT_EQ(DoubleToString(1234.5, 0, 2), "1234.50");
}

}  // namespace
