/*
 * Turns numbers into text in two ways: directly into strings, with InsertDigitGrouping adding
 * separators to the finished text, and through locales whose facet sets the decimal point and
 * switches grouping off. Grouping works on characters alone and never sees the value. The user's
 * regional separators are used where a caller asks for them and in the system export locale.
 */
#include "engine/foundation/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/foundation/numeric_helpers.h"
#include "platform/user_locale.h"

namespace utilities {
namespace {

// The first character (not byte) of a UTF-8 text.
std::string FirstCharacter(const std::string& text) {
  if (text.empty()) {
    return {};
  }
  std::size_t n = 1;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a no-break space (C2 A0) is returned
  // with both its bytes.
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
    ++n;
  }
  return text.substr(0, n);
}

template <typename TInteger>
std::string IntegerText(TInteger value) {
  // The longest 64-bit text, -9223372036854775808, takes 20 characters, so to_chars has room and
  // cannot fail here.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string IntToString(std::int32_t value, bool grouping, bool userLocale) {
  // Negating INT_MIN would overflow 32 bits; in 64 bits it gives 2147483648.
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
  const bool negative = text.front() == '-';
  std::string body = negative ? text.substr(1) : text;
  // The text must already use this decimal separator: when it is not found, the whole body counts
  // as integer digits.
  const std::size_t point = decimal.empty() ? std::string::npos : body.find(decimal);
  const std::size_t n = point == std::string::npos ? body.size() : point;
  if (n > 3 && !thousands.empty()) {
    // Works from right to left, so the positions still to come stay valid: "1234567" takes a
    // separator at 4, then at 1. Six digits take one at 3 and the loop ends, so none lands in
    // front.
    for (std::size_t pos = n - 3; pos > 0; pos = pos > 3 ? pos - 3 : 0) {
      body.insert(pos, thousands);
    }
  }
  if (negative) {
    body.insert(body.begin(), '-');
  }
  text = std::move(body);
}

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
    // With refs 0 the locale owns the facet and deletes it when the last locale using it goes.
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
  constexpr unsigned kMostDecimals = 12;
  const double magnitude = std::fabs(value);
  // For 12345.6 and order 2 the difference is 2 - 4 = -2, raised to 0, so the text is "12346"
  // before grouping.
  const int allowed = std::max(order - GetOrderOfMagnitude(magnitude), 0);
  const unsigned decimals = std::min(GetDecimalPlacesNeeded(magnitude, static_cast<unsigned>(allowed)), kMostDecimals);
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, static_cast<int>(decimals));
  std::string text(buffer, result.ptr);
  InsertDigitGrouping(text);
  return text;
}

}  // namespace utilities
