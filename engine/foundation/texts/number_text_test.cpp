/*
 * Checks number recognition and conversion against a second, slower reading of the same rules,
 * built from the regular expressions in NumberStyles and strtod. The shape test compares
 * MatchesNumberStyle with those expressions on generated texts, and the conversion tests compare
 * StringToDouble with ReferenceStringToDouble, which goes through the same expressions. The
 * remaining tests have no reference and pin the results of formatting, small parsers, line
 * classification and export locales as literal values. A change to the patterns in the table
 * reaches the reference by itself, whereas a change to the order of the table also needs the index
 * ranges in the reference adjusted.
 */
#include "engine/foundation/texts/number_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <random>
#include <regex>
#include <sstream>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "platform/user_locale.h"

namespace {

using utilities::NumberStyles;
using utilities::StringToDouble;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- The rules as written: regular expressions and strtod ----------------------

const std::vector<std::regex>& StyleExpressions() {
  // Built once and shared by all calls, because the shape test alone matches over 29,000 texts
  // against eight expressions.
  static const std::vector<std::regex> expressions = [] {
    std::vector<std::regex> compiled;
    for (const auto& style : NumberStyles) {
      compiled.emplace_back(std::string(style.pattern), std::regex::ECMAScript | std::regex::icase);
    }
    return compiled;
  }();
  return expressions;
}

// regex_match demands that the expression cover the whole text, so "12kg" has no shape here;
// cutting out the number is left to the caller.
bool RegexMatchesStyle(std::size_t entry, const std::string& text) {
  return std::regex_match(text, StyleExpressions()[entry]);
}

// Cuts out one candidate run, then tries the western shapes and after them the European ones, with
// the first matching shape deciding how separators are treated. "1.234,5" fits no western shape,
// loses its point, has its comma turned into a point and is read as 1234.5.
double ReferenceStringToDouble(const std::string& text, bool europeanOnly, double defaultValue) {
  const std::size_t begin = text.find_first_of("+-.,0123456789");
  if (begin == std::string::npos) {
    return utilities::Trim(text).empty() ? 0.0 : defaultValue;
  }
  // An exponent letter may continue the run but not start it, so the "e" in "value=7" is passed
  // over. A dangling one stays in: "1e" is taken whole and fits no shape, although strtod alone
  // would read 1 from it.
  const std::size_t end = text.find_first_not_of("+-.,0123456789eE", begin);
  const std::string candidate = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  // Each shape asks for a digit, so a candidate such as "-." can skip the expressions and go
  // straight to defaultValue.
  const bool hasDigit = candidate.find_first_of("0123456789") != std::string::npos;
  bool rangeError = false;
  const auto convert = [&](std::string number) {
    // strtod leaves errno alone on success, so an ERANGE from an earlier call would otherwise
    // count against this number.
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    // The flag stays set across both passes. "1,234e306" overflows as the western 1234e306, and
    // although the European 1.234e306 would fit a double, the result is still defaultValue.
    rangeError = rangeError || errno == ERANGE;
    return value;
  };
  if (!europeanOnly && hasDigit) {
    // Relies on the table order: indexes 0 to 4 are the western shapes, 5 to 7 the European ones.
    for (std::size_t entry = 0; entry < 5; ++entry) {
      if (RegexMatchesStyle(entry, candidate)) {
        std::string number = candidate;
        if (NumberStyles[entry].hasThousandsSeparators) {
          std::erase(number, ',');
        }
        const double value = convert(number);
        if (!rangeError) {
          return value;
        }
        // Later western shapes are not tried after a range error, and with the flag set the
        // European pass can only end in defaultValue.
        break;
      }
    }
  }
  if (hasDigit) {
    for (std::size_t entry = 5; entry < 8; ++entry) {
      if (RegexMatchesStyle(entry, candidate)) {
        std::string number = candidate;
        if (NumberStyles[entry].hasThousandsSeparators) {
          // Grouping points must go before the decimal comma becomes a point, or the decimal point
          // would be erased with them.
          std::erase(number, '.');
        }
        std::replace(number.begin(), number.end(), ',', '.');
        const double value = convert(number);
        return rangeError ? defaultValue : value;
      }
    }
  }
  return defaultValue;
}

// NaN equals nothing, itself included, so an expected NaN needs its own branch. Other values are
// compared exactly, without tolerance; only the sign of a zero goes unnoticed.
void ExpectSameDouble(double actual, double expected, const std::string& text) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << "'" << text << "' gave " << actual;
  } else {
    EXPECT_EQ(actual, expected) << "'" << text << "'";
  }
}

// ---- Shapes ------------------------------------------------------------------

TEST(NumberShapes, RecognisedDirectlyAsTheExpressionsSay) {
  // Every text of up to five characters over a small alphabet, then random
  // longer ones rich in digits and separators.
  const std::string alphabet = "01,.-e";
  std::vector<std::string> texts = {""};
  for (std::size_t length = 1, first = 0; length <= 5; ++length) {
    // Fixed before the inner loops append. Each round extends just the texts of the previous
    // length, those from first up to last, which gives 1 + 6 + 36 + 216 + 1296 + 7776 = 9331 texts
    // after five rounds.
    const std::size_t last = texts.size();
    for (std::size_t i = first; i < last; ++i) {
      for (const char c : alphabet) {
        texts.push_back(texts[i] + c);
      }
    }
    first = last;
  }
  // A fixed seed repeats the same texts on each run with the same standard library; the
  // distributions may draw differently in another one.
  std::mt19937 random(11);
  // Repeated characters raise their odds: of 21 places, zero holds four and comma and point two
  // each.
  const std::string rich = "0123456789000,,..+-eE";
  std::uniform_int_distribution<std::size_t> pick(0, rich.size() - 1);
  std::uniform_int_distribution<std::size_t> length(6, 14);
  for (int i = 0; i < 20000; ++i) {
    std::string text(length(random), ' ');
    for (char& c : text) {
      c = rich[pick(random)];
    }
    texts.push_back(text);
  }
  for (const char* grouped : {"1,234,567.25", "12.345.678,5", "-999,999", "+1.000", "0,123.4", "1,23"}) {
    texts.emplace_back(grouped);
  }
  for (const std::string& text : texts) {
    for (std::size_t entry = 0; entry < NumberStyles.size(); ++entry) {
      // ASSERT ends the test at the first mismatch instead of flooding the log. The printed entry
      // counts from 1, like the entry numbers noted beside the conversion cases.
      ASSERT_EQ(utilities::MatchesNumberStyle(entry, text), RegexMatchesStyle(entry, text))
          << "entry " << entry + 1 << " on '" << text << "'";
    }
  }
  // One past the last index must give false, not a read beyond the table.
  EXPECT_FALSE(utilities::MatchesNumberStyle(8, "1"));
}

TEST(StringToDouble, ReadsBothConventions) {
  struct Case {
    const char* text;
    bool europeanOnly;
    double expected;
  };
  // "1,5" shows the fall-through: western grouping wants three digits after a comma, so the text
  // reaches the European decimal comma.
  const Case cases[] = {
      {"1,234.5", false, 1234.5},  // entry 5
      {"1.234,5", false, 1234.5},  // entry 8
      {"1,5", false, 1.5},         // entry 7
      {"1,234", false, 1234},      // entry 2
      {"1,234", true, 1.234},      // entry 7
      {"1.234", false, 1.234},     // entry 3
      {"1.234", true, 1234},       // entry 6
      {"", false, 0},
      {"   ", false, 0},
      {"abc", false, kNaN},
      {"-", false, kNaN},
      {"1e999", false, kNaN},
      {"1e-400", false, kNaN},
      {"12,34,5", false, kNaN},
      {"Speed: -1,234.5 m/s", false, -1234.5},
      {"12.5kg", false, 12.5},
      {"+.5E+2", false, 50},
      {"-999999", false, -999999},
      {"1.", false, 1},
      {"007", false, 7},
      {"1.234.567", false, 1234567},  // only the European grouping fits
      {"1.234.567,89", true, 1234567.89},
  };
  for (const Case& c : cases) {
    ExpectSameDouble(StringToDouble(c.text, c.europeanOnly), c.expected, c.text);
    // Checking the reference against the same literals keeps it from sharing a mistake with the
    // conversion unnoticed.
    ExpectSameDouble(StringToDouble(c.text, c.europeanOnly), ReferenceStringToDouble(c.text, c.europeanOnly, kNaN),
                     c.text);
  }
  EXPECT_EQ(StringToDouble("n/a", false, -999999), -999999);
}

TEST(StringToDouble, AgreesWithTheRulesOnEveryShape) {
  // Every shape of the table, signs, exponents, surrounding text, range
  // errors and near-misses; each read with and without "European only".
  const std::vector<std::string> numbers = {
      "0",
      "7",
      "-12",
      "+12",
      "00012",
      "123456789012345678901234567890",
      "1e5",
      "1E-5",
      "-2e+3",
      "1e",
      "1e+",
      "1,234",
      "12,345,678",
      "-1,234e2",
      "0,123",
      "1,23",
      "1,2345",
      ",5",
      "1,",
      "1.5",
      "-0.25",
      "1.",
      "1.e3",
      "3.14159e-2",
      ".5",
      "-.5e1",
      ".",
      "-.",
      "..5",
      "1..2",
      "1,234.5",
      "123,456.",
      "0,123.4",
      "1,234.5e3",
      "1,23.4",
      "1.234",
      "12.345.678",
      "-1.234e2",
      "0.123.456",
      "1.23.456",
      "1,5",
      "-0,25",
      "12,",
      "1,5e3",
      "123456,789",
      "1.234,5",
      "12.345.678,25",
      "1.234,",
      "0.123,4",
      "1.23,4",
      "1e309",
      "-1e309",
      "1e-310",
      "4.9e-324",
      "1.7976931348623157e308",
      "2.2250738585072014e-308",
      "1.2.3,4,5",
      "+-1",
      "1-2",
      "--1",
      "1e5e5",
      "1,2,3.4.5",
  };
  std::vector<std::string> texts;
  for (const std::string& number : numbers) {
    texts.push_back(number);
    texts.push_back(" \t" + number + "\r\n");
    texts.push_back("value=" + number + " m/s");
    texts.push_back(number + "kg");
  }
  texts.insert(texts.end(), {"", " ", "\x01\x7F", "abc", "-", "+", ",", "e5", "N/A", "\0"});
  for (const std::string& text : texts) {
    for (const bool europeanOnly : {false, true}) {
      // No listed number equals this default, so a fallback cannot pass for a parsed value.
      ExpectSameDouble(StringToDouble(text, europeanOnly, -999999.0),
                       ReferenceStringToDouble(text, europeanOnly, -999999.0),
                       text + (europeanOnly ? " (European only)" : ""));
    }
  }
}

// ---- Shape tests -------------------------------------------------------------

TEST(NumberShapes, TestsOfTrimmedTexts) {
  EXPECT_TRUE(utilities::IsNumber(" 42 "));
  EXPECT_FALSE(utilities::IsNumber("4 2"));
  EXPECT_FALSE(utilities::IsNumber("-"));
  EXPECT_FALSE(utilities::IsNumber(""));
  EXPECT_TRUE(utilities::IsNumber("1.234,5"));
  EXPECT_TRUE(utilities::IsDecimalNumber("\t1.5\n"));
  EXPECT_TRUE(utilities::IsDecimalNumber("1,5"));
  EXPECT_FALSE(utilities::IsDecimalNumber("15"));
  EXPECT_TRUE(utilities::IsDecimalNumber("1,500"));       // also a decimal comma
  EXPECT_FALSE(utilities::IsDecimalNumber("1,500,000"));  // only an integer grouped by commas

  bool thousands = false;
  EXPECT_TRUE(utilities::IsWesternNumber("1,000", thousands));
  EXPECT_TRUE(thousands);
  EXPECT_TRUE(utilities::IsWesternNumber("1000.5", thousands));
  EXPECT_FALSE(thousands);
  // Set to the opposite of the expected result, so the call has to write the flag.
  thousands = true;
  EXPECT_TRUE(utilities::IsEuropeanNumber("1,000", thousands));
  EXPECT_FALSE(thousands);  // entry 7: a decimal comma
  EXPECT_TRUE(utilities::IsEuropeanNumber("1.000", thousands));
  EXPECT_TRUE(thousands);
  // Both of the following tests fail, and neither may leave the flag set.
  thousands = false;
  EXPECT_FALSE(utilities::IsEuropeanNumber("1.5", thousands));
  EXPECT_FALSE(utilities::IsWesternNumber("1.234,5", thousands));
  EXPECT_FALSE(thousands);
}

// ---- Small conversions -------------------------------------------------------

TEST(NumberText, IntegersAndPlainText) {
  EXPECT_EQ(utilities::StringToInt("  -42abc"), -42);
  EXPECT_THROW(utilities::StringToInt("abc"), std::invalid_argument);
  EXPECT_THROW(utilities::StringToInt("99999999999"), std::out_of_range);
  EXPECT_EQ(utilities::ToText(-7), "-7");
  EXPECT_EQ(utilities::ToText(1234567), "1234567");
  EXPECT_EQ(utilities::ToText(std::int64_t{-9'000'000'000}), "-9000000000");
}

TEST(NumberText, ValuesWithUnits) {
  // Four significant digits: 12.3456 has floor(log10) = 1, so 4 - 1 - 1 = 2 decimals give "12.35".
  EXPECT_EQ(utilities::FormatValueWithUnit(1234.5678f, "m"), "1,235 m");
  EXPECT_EQ(utilities::FormatValueWithUnit(0.5f, "%"), "0.5%");
  EXPECT_EQ(utilities::FormatValueWithUnit(12.3456f, "m/s"), "12.35 m/s");
  // An empty unit must not leave a trailing blank.
  EXPECT_EQ(utilities::FormatValueWithUnit(-1234567.0f, ""), "-1,234,567");
  EXPECT_EQ(utilities::FormatValueWithUnit(0.0f, "m"), "0 m");
  EXPECT_EQ(utilities::FormatValueWithUnit(0.000123456f, "Pa"), "0.0001235 Pa");
  // Three significant digits: no decimals from 100 up.
  EXPECT_EQ(utilities::FormatSignificantValue(100.005f, 3), "100");
  EXPECT_EQ(utilities::FormatSignificantValue(7.25f, 3), "7.25");
  // Digits before the decimal point are kept even beyond the significant count.
  EXPECT_EQ(utilities::FormatSignificantValue(12345.0f, 3), "12,345");
}

TEST(NumberText, NamedValuesAndVersions) {
  const auto values = utilities::ParseNamedValues("a=1 b=x c=2.5 a=3", " ");
  EXPECT_EQ(values, (std::map<std::string, float>{{"a", 3.0f}, {"c", 2.5f}}));
  // The empty piece, the empty value and the second "=" each cost only their own piece; "z=2=3" is
  // not read as 2.
  const auto commas = utilities::ParseNamedValues("x=1;;y=;z=2=3;w=-4", ";");
  EXPECT_EQ(commas, (std::map<std::string, float>{{"w", -4.0f}, {"x", 1.0f}}));

  std::int32_t major = -1;
  std::int32_t minor = -1;
  utilities::ParseVersionNumbers("10.4.2", major, minor);
  EXPECT_EQ(major, 10);
  EXPECT_EQ(minor, 4);
  utilities::ParseVersionNumbers("Version 3", major, minor);  // "Version" is not a number
  EXPECT_EQ(major, 0);
  EXPECT_EQ(minor, 3);
  utilities::ParseVersionNumbers("", major, minor);
  EXPECT_EQ(major, 0);
  EXPECT_EQ(minor, 0);
  // A part too large for 32 bits gives 0 without stopping the next part from being read.
  utilities::ParseVersionNumbers("99999999999.1", major, minor);
  EXPECT_EQ(major, 0);
  EXPECT_EQ(minor, 1);
}

TEST(LineClassification, CountsEachTextOnce) {
  double numbers = -1;
  double others = -1;
  double withSpace = -1;
  double dateLike = -1;
  // The empty text is left out of the returned 5, while "NaN" and "***" are counted there but in
  // no class, so the classes add up to 3.
  EXPECT_EQ(utilities::ClassifyTexts({"12:30", "NaN", "***", "hello", "1.5", ""}, numbers, others, withSpace, dateLike),
            5u);
  EXPECT_EQ(numbers, 1);
  EXPECT_EQ(dateLike, 1);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(withSpace, 0);
  EXPECT_EQ(utilities::ClassifyTexts({" 1,234.5e3 ", "01/02/2020 10:00 PM", "12 June", "15-Mar", "Speed m/s", "-n/a-",
                                      "NULL", "--*--", "a/b"},
                                     numbers, others, withSpace, dateLike),
            9u);
  EXPECT_EQ(numbers, 1);
  EXPECT_EQ(dateLike, 2);   // a time stamp with a blank, and "15-Mar" naming a month
  EXPECT_EQ(withSpace, 2);  // "12 June" holds a blank before its month is looked at
  EXPECT_EQ(others, 1);     // "a/b": no digit, blank or month
}

TEST(LineClassification, MostlyNumbers) {
  EXPECT_TRUE(utilities::AreMostlyNumbers({"1", "2", "3", "4", "word"}));  // 0.8
  EXPECT_FALSE(utilities::AreMostlyNumbers({"1", "2", "word", "NA"}));     // 0.5, one other text
  EXPECT_TRUE(utilities::AreMostlyNumbers({"2020-01-01", "12:00", "NaN", "3.5"}));
  // 6 of 11 is about 55 % numbers, and the single other text is about 9 %, just within the 10 %
  // limit.
  EXPECT_TRUE(utilities::AreMostlyNumbers({"1", "2", "3", "4", "5", "6", "x", "2020/01/01", "1:00", "--", "-"}));
  EXPECT_FALSE(utilities::AreMostlyNumbers({"1", "2", "3", "4", "a b", "c d"}));  // two texts with blanks
  EXPECT_FALSE(utilities::AreMostlyNumbers({"", " "}));
  EXPECT_FALSE(utilities::AreMostlyNumbers({"Date", "Speed", "1"}));
}

TEST(ExportLocales, NeverGroupDigits) {
  std::ostringstream french;
  french.imbue(utilities::ExportLocaleFrench());
  french << std::fixed;
  french.precision(2);
  french << 1234567.25;
  EXPECT_EQ(french.str(), "1234567,25");

  std::ostringstream system;
  system.imbue(utilities::ExportLocaleSystem());
  system << std::fixed;
  system.precision(1);
  // Writes a fractional and a whole number, since both would pick up grouping from the locale.
  system << 1234567.5 << ' ' << 1234567;
  const std::string decimal = platform::GetUserNumberSeparators().decimal;
  // A char stream's decimal point is a single character, so a longer or empty user separator is
  // expected to come out as ".".
  const std::string point = decimal.size() == 1 ? decimal : ".";
  EXPECT_EQ(system.str(), "1234567" + point + "5 1234567");
  // The process-wide locale is left as it was.
  EXPECT_EQ(std::locale().name(), "C");
}

}  // namespace
