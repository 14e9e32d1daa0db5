#include "engine/foundation/display/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "platform/user_locale.h"

namespace utilities {
namespace {

// The first character (not byte) of a UTF-8 text.
std::string FirstCharacter(const std::string& text) {
  if (text.empty()) {
    return {};
  }
  std::size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
    ++n;
  }
  return text.substr(0, n);
}

template <typename TInteger>
std::string IntegerText(TInteger value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The fixed form of a float with at most eight decimals, through integers
// (to_chars takes several times as long): the float's 24-bit mantissa
// times 10^decimals (5^8 < 2^19) is exact in a double, so rounding that to
// the nearest integer, ties to even, rounds the float's exact value as
// to_chars does. False, writing nothing, for what does not fit: more
// decimals, NaN, infinity, or more than 2^53 in units of the last decimal.
bool WriteFixedThroughIntegers(float value, int decimals, std::string& text) {
  static constexpr std::array<double, 9> kPowers = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  if (decimals < 0 || decimals >= static_cast<int>(kPowers.size()) || !std::isfinite(value)) {
    return false;
  }
  const double scaled = std::fabs(static_cast<double>(value)) * kPowers[static_cast<std::size_t>(decimals)];
  if (scaled >= 9007199254740992.0) {
    return false;
  }
  // The default rounding mode rounds ties to even.
  const auto units = static_cast<std::uint64_t>(std::nearbyint(scaled));
  const auto power = static_cast<std::uint64_t>(kPowers[static_cast<std::size_t>(decimals)]);
  char buffer[32];
  char* end = buffer;
  if (std::signbit(value)) {
    *end++ = '-';
  }
  end = std::to_chars(end, buffer + sizeof buffer, units / power).ptr;
  if (decimals > 0) {
    *end++ = '.';
    // The fraction's digits from the right, leading zeros kept.
    std::uint64_t fraction = units % power;
    for (char* digit = end + decimals - 1; digit >= end; --digit) {
      *digit = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    end += decimals;
  }
  text.assign(buffer, end);
  return true;
}

}  // namespace

std::string IntToString(std::int32_t value, bool grouping, bool userLocale) {
  const std::int64_t wide = value;
  std::string text;
  if (wide < 0) {
    text += '-';
  }
  text += std::to_string(wide < 0 ? -wide : wide);
  if (grouping) {
    InsertDigitGrouping(text, userLocale);
  }
  return text;
}

std::string UInt64ToString(std::uint64_t value, bool grouping) {
  std::string text = std::to_string(value);
  if (grouping) {
    InsertDigitGrouping(text, false);
  }
  return text;
}

void InsertDigitGrouping(std::string& text, bool userLocale) {
  if (text.empty()) {
    return;
  }
  std::string decimal = ".";
  std::string thousands = ",";
  if (userLocale) {
    const platform::SUserNumberSeparators seps = platform::GetUserNumberSeparators();
    decimal = FirstCharacter(seps.decimal);
    thousands = FirstCharacter(seps.thousands);
  }
  // Worked in place after a leading "-": most numbers have no more than
  // three digits before the point and are left as they are.
  const std::size_t first = text.front() == '-' ? 1 : 0;
  const std::size_t point = decimal.empty() ? std::string::npos : text.find(decimal, first);
  const std::size_t n = (point == std::string::npos ? text.size() : point) - first;
  if (n <= 3 || thousands.empty()) {
    return;
  }
  for (std::size_t pos = first + n - 3; pos > first; pos = pos > first + 3 ? pos - 3 : first) {
    text.insert(pos, thousands);
  }
}

std::string Int64ToString(std::int64_t value, bool grouping) {
  std::string text;
  if (value < 0) {
    text += '-';
  }
  // The magnitude of the most negative value has no signed form.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  text += IntegerText(magnitude);
  if (grouping) {
    InsertDigitGrouping(text, false);
  }
  return text;
}

std::string UInt64ToZeroPaddedString(std::uint64_t value, int width) {
  std::string text = IntegerText(value);
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  }
  return text;
}

std::string MinutesToHoursMinutesText(std::uint64_t minutes) {
  return UInt64ToZeroPaddedString(minutes / 60, 2) + ':' + UInt64ToZeroPaddedString(minutes % 60, 2);
}

std::string FloatToString(float value, int mode, int digits, bool grouping, bool dollarPrefix, bool userLocale) {
  if (std::isnan(value)) {
    return {};  // a figure not made writes nothing, never a number
  }
  const double exact = value;
  std::string text;
  if (mode == FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS) {
    text = FormatWithSignificantDigits(exact, digits);
  } else {
    int decimals = 0;
    if (mode == FLOAT_TEXT_SIGNIFICANT_DIGITS) {
      decimals = std::max(0, digits - GetOrderOfMagnitude(exact) - 1);
    } else if (mode == FLOAT_TEXT_FIXED_DECIMALS) {
      // The stream's precision when none is set.
      decimals = digits < 0 ? 6 : digits;
    }
    if (!WriteFixedThroughIntegers(value, decimals, text)) {
      char buffer[128];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, exact, std::chars_format::fixed, decimals);
      if (result.ec == std::errc()) {
        text.assign(buffer, result.ptr);
      } else {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << std::fixed << std::setprecision(decimals) << exact;
        text = stream.str();
      }
    }
  }
  if (userLocale) {
    // The whole separator, also one of several bytes, so that the grouping
    // below finds the integer part by it.
    const std::string decimal = FirstCharacter(platform::GetUserNumberSeparators().decimal);
    const std::size_t point = text.find('.');
    if (point != std::string::npos && !decimal.empty()) {
      text.replace(point, 1, decimal);
    }
  }
  if (grouping) {
    InsertDigitGrouping(text, userLocale);
  }
  if (dollarPrefix) {
    text.insert(0, "$ ");
  }
  return text;
}

std::string DoubleToString(double value, int fieldWidth, int decimals) {
  const char* name = std::setlocale(LC_NUMERIC, nullptr);
  if (name == nullptr) {
    throw std::runtime_error("bad locale name");
  }
  std::locale locale;
  try {
    locale = std::locale(name);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("bad locale name");
  }
  std::ostringstream stream;
  stream.imbue(locale);
  stream << std::fixed << std::setprecision(decimals) << std::setw(fieldWidth) << value;
  return stream.str();
}

std::string FloatListToString(const std::vector<float>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      text += ", ";
    }
    text += FloatToString(values[i], FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 4, true);
  }
  return text;
}

std::string FloatListWithSuffixToString(const std::vector<float>& values, const std::string& suffix) {
  std::string text = FloatListToString(values);
  if (!text.empty()) {
    text += suffix;
  }
  return text;
}

std::string PercentToString(float value) { return FloatToString(value, FLOAT_TEXT_FIXED_DECIMALS, 3, true) + '%'; }

std::string ToText(std::int32_t value) { return IntegerText(value); }

std::string ToText(std::int64_t value) { return IntegerText(value); }

no_digit_grouping_symbol::no_digit_grouping_symbol(char decimalPoint, std::size_t refs)
    : std::numpunct<char>(refs), m_cDecimalPoint(decimalPoint) {}

char no_digit_grouping_symbol::do_decimal_point() const { return m_cDecimalPoint; }

std::string no_digit_grouping_symbol::do_grouping() const { return {}; }

const std::locale& ExportLocaleSystem() {
  // A decimal separator of more than one byte cannot be a numpunct character;
  // such settings export with the point.
  static const std::locale locale = [] {
    const std::string decimal = platform::GetUserNumberSeparators().decimal;
    const char point = decimal.size() == 1 ? decimal[0] : '.';
    return std::locale(std::locale::classic(), new no_digit_grouping_symbol(point));
  }();
  return locale;
}

const std::locale& ExportLocaleFrench() {
  static const std::locale locale(std::locale::classic(), new no_digit_grouping_symbol(','));
  return locale;
}

}  // namespace utilities

namespace utilities {

std::string FormatWithDecimalsNeeded(double value, int order) {
  std::string text = FormatWithSignificantDigits(value, order + 1);
  InsertDigitGrouping(text);
  return text;
}

}  // namespace utilities
