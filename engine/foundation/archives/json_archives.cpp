#include "engine/foundation/archives/json_archives.h"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <iterator>
#include <string>

#include "engine/foundation/texts/ascii_digit.h"

namespace utilities {

namespace {

// Below this decimal exponent a number is zero as a double (the smallest
// subnormal is about 4.9e-324); the library's exact parser fails inside on
// such a number instead of answering zero.
constexpr std::int64_t kUnderflowExponent = -330;
// Exponents are read up to this size; a larger one changes nothing above.
constexpr std::int64_t kExponentCap = 1'000'000;

}  // namespace

std::string WithZerosShortened(std::string text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        i += text[i] == '\\' ? 1 : 0;
      }
      ++i;
      continue;
    }
    if (text[i] != '-' && !IsDigit(text[i])) {
      ++i;
      continue;
    }
    i += text[i] == '-' ? 1 : 0;
    const std::size_t start = i;
    // The number as the parser reads it (a second point ends it), and the
    // decimal exponent of its first significant digit.
    bool point = false;
    bool significant = false;
    std::int64_t integerDigits = 0;
    std::int64_t firstSignificant = 0;  // its exponent before the number's own
    std::int64_t fractionDigits = 0;
    bool inInteger = false;
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
      if (text[i] == '.') {
        point = true;
        continue;
      }
      if (point) {
        ++fractionDigits;
      } else {
        ++integerDigits;
      }
      if (!significant && text[i] != '0') {
        significant = true;
        inInteger = !point;
        firstSignificant = point ? -fractionDigits : integerDigits;
      }
    }
    if (inInteger) {
      // 1 for the tens of "12", 0 for the units of "5".
      firstSignificant = integerDigits - firstSignificant;
    }
    std::size_t end = i;
    std::int64_t exponentValue = 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
      std::size_t exponent = end + 1;
      const bool negative = exponent < text.size() && text[exponent] == '-';
      exponent += exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-') ? 1 : 0;
      const std::size_t exponentDigits = exponent;
      while (exponent < text.size() && IsDigit(text[exponent])) {
        exponentValue = std::min<std::int64_t>(exponentValue * 10 + (text[exponent] - '0'), kExponentCap);
        ++exponent;
      }
      exponentValue = negative ? -exponentValue : exponentValue;
      // An exponent without digits is broken JSON: left for the parser.
      end = exponent > exponentDigits ? exponent : i;
    }
    // A number the parser refuses ("0.", ".5") is left for it to refuse.
    const bool wellFormed = integerDigits > 0 && (!point || fractionDigits > 0);
    if (wellFormed && (!significant || firstSignificant + exponentValue < kUnderflowExponent)) {
      const std::string zero = point && end - start >= 3 ? "0.0" : "0";
      text.replace(start, end - start, end - start, ' ');
      text.replace(start, zero.size(), zero);
    }
    i = end;
  }
  return text;
}

SJSONText::SJSONText(std::istream& stream)
    : m_stream(WithZerosShortened(std::string(std::istreambuf_iterator<char>(stream), {}))) {}

}  // namespace utilities
