#pragma once
// Numbers as display and export text: integers with optional thousands
// grouping, and the locales through which text exports write numbers.

#include <cstddef>
#include <cstdint>
#include <locale>
#include <string>

namespace utilities {

// With `userLocale` the separators are the user's regional ones, otherwise
// "." and ",".
std::string IntToString(std::int32_t value, bool grouping = false, bool userLocale = false);
std::string UInt64ToString(std::uint64_t value, bool grouping = false);
// Inserts the thousands separator into the integer part of a number text;
// a leading "-" is kept apart and the decimal part is never changed.
void InsertDigitGrouping(std::string& text, bool userLocale = false);

// Fixed notation with the decimals the value needs, at most `order` minus
// the value's order of magnitude (never below 0, never above 12), and ","
// thousands grouping: with order 2 about three significant digits show
// (12345.6 reads "12,346", 0.05 "0.05", 3.14159 "3.14").
std::string FormatWithDecimalsNeeded(double value, int order);

// Plain decimal text, "-" for negative values, never grouped.
std::string ToText(std::int32_t value);
std::string ToText(std::int64_t value);

// Numeric punctuation that never groups digits; only the decimal point is
// taken from the regional convention the facet is made for.
class no_digit_grouping_symbol : public std::numpunct<char> {
 public:
  explicit no_digit_grouping_symbol(char decimalPoint, std::size_t refs = 0);

 protected:
  char do_decimal_point() const override;
  std::string do_grouping() const override;

 private:
  char m_cDecimalPoint;
};

// Locales of text exports, built once and never changed; the process-wide
// locale is left alone. The system one writes the decimal point of the
// user's regional settings, the French one a decimal comma; neither groups.
const std::locale& ExportLocaleSystem();
const std::locale& ExportLocaleFrench();

}  // namespace utilities
