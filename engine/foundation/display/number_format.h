#pragma once
// Numbers as display and export text for the whole system: tables,
// plots, reports, dialogs and exports format through these. Numbers are
// written in fixed notation with "." and "," between thousands unless a
// user-locale switch asks for the user's regional separators; the locales
// through which text exports write numbers never group. No function here
// keeps state, so any thread may call them.

#include <cstddef>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

namespace utilities {

// How FloatToString chooses the decimals; any other mode writes none.
enum EFloatTextMode : int {
  // digits significant digits, trailing zeros kept (12.3, 0.00123, 0.00).
  FLOAT_TEXT_SIGNIFICANT_DIGITS = 0,
  // At most digits significant digits (and 7 in all), trailing zeros
  // dropped (0.0012, 2.5, 0).
  FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS = 1,
  // digits decimals; a negative count writes six.
  FLOAT_TEXT_FIXED_DECIMALS = 2,
};

// The value (the float's exact value) in fixed notation with the decimals
// of the mode, rounded as fixed-point printing rounds; grouped when asked;
// "$ " in front of everything, sign included, with the dollar prefix. With
// `userLocale` the decimal point and the grouping are the user's.
std::string FloatToString(float value, int mode, int digits, bool grouping = false, bool dollarPrefix = false,
                          bool userLocale = false);
// Fixed notation with the decimals, padded with blanks on the left to the
// field width, in the C runtime's current numeric locale (its decimal point
// and grouping). Throws std::runtime_error "bad locale name" when that
// locale has no usable name.
std::string DoubleToString(double value, int fieldWidth, int decimals);

// With `userLocale` the separators are the user's regional ones, otherwise
// "." and ",".
std::string IntToString(std::int32_t value, bool grouping = false, bool userLocale = false);
std::string UInt64ToString(std::uint64_t value, bool grouping = false);
std::string Int64ToString(std::int64_t value, bool grouping = false);
// Padded with "0" on the left to the width; a longer number is not cut.
std::string UInt64ToZeroPaddedString(std::uint64_t value, int width);
// "hh:mm": whole hours (all their digits above 99) and the minutes left.
std::string MinutesToHoursMinutesText(std::uint64_t minutes);
// Each value with at most 4 significant digits, grouped, joined by ", ".
std::string FloatListToString(const std::vector<float>& values);
// The list's text with the suffix right after it ("80, 60m"), nothing
// added to an empty list.
std::string FloatListWithSuffixToString(const std::vector<float>& values, const std::string& suffix);
// Exactly 3 decimals, grouped, then "%".
std::string PercentToString(float value);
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
