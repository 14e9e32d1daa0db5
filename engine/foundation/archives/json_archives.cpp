#include "engine/foundation/archives/json_archives.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <istream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/foundation/texts/ascii_digit.h"

namespace utilities {

namespace {

// Exponents are read up to this size; a larger one changes nothing above.
constexpr std::int64_t kExponentCap = 1'000'000;

// Whether a well-formed number that is out of the range of doubles is so
// by being too small (it is then zero) rather than too large: the decimal
// exponent of its first significant digit is negative.
bool IsBelowOne(std::string_view token) {
  std::size_t i = token.front() == '-' ? 1 : 0;
  const std::size_t integer = i;
  while (i < token.size() && IsDigit(token[i])) {
    ++i;
  }
  const auto integerDigits = static_cast<std::int64_t>(i - integer);
  std::optional<std::int64_t> first;
  for (std::size_t k = integer; k < i && !first; ++k) {
    if (token[k] != '0') {
      first = integerDigits - 1 - static_cast<std::int64_t>(k - integer);
    }
  }
  if (i < token.size() && token[i] == '.') {
    const std::size_t fraction = ++i;
    while (i < token.size() && IsDigit(token[i])) {
      ++i;
    }
    for (std::size_t k = fraction; k < i && !first; ++k) {
      if (token[k] != '0') {
        first = -static_cast<std::int64_t>(k - fraction + 1);
      }
    }
  }
  if (!first) {
    return true;
  }
  std::int64_t exponent = 0;
  if (i < token.size()) {
    ++i;
    const bool negative = i < token.size() && token[i] == '-';
    for (; i < token.size(); ++i) {
      if (IsDigit(token[i])) {
        exponent = std::min<std::int64_t>(exponent * 10 + (token[i] - '0'), kExponentCap);
      }
    }
    exponent = negative ? -exponent : exponent;
  }
  return *first + exponent < 0;
}

// One number token of the text (well formed) as the parser is to read it,
// converted by std::from_chars: an integer that fits 64 bits as it stands,
// any other number in the shortest exact form (at most 17 significant
// digits, which the library reads right), zero as "0.0". A number too
// small for a double is zero; one too large does not convert and makes
// the file damaged.
std::string CheckedNumberText(std::string_view token, bool integer) {
  const char* first = token.data();
  const char* last = first + token.size();
  if (integer) {
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    if (std::from_chars(first, last, signedValue).ptr == last || std::from_chars(first, last, unsignedValue).ptr == last) {
      return std::string(token);
    }
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range && IsBelowOne(token)) {
    value = token.front() == '-' ? -0.0 : 0.0;
  } else if (error != std::errc() || end != last) {
    throw cereal::Exception("A number of the JSON text is out of range: " + std::string(token.substr(0, 40)));
  }
  if (value == 0.0) {
    return std::signbit(value) ? "-0.0" : "0.0";
  }
  char text[32];
  const auto written = std::to_chars(text, text + sizeof(text), value, std::chars_format::scientific);
  return std::string(text, written.ptr);
}

}  // namespace

std::string WithCheckedNumbers(std::string_view text) {
  std::string checked;
  checked.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      // A text, escapes and all, as it stands.
      std::size_t end = i + 1;
      for (; end < text.size() && text[end] != '"'; ++end) {
        end += text[end] == '\\' ? 1 : 0;
      }
      end = std::min(end + 1, text.size());
      checked.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    if (c != '-' && !IsDigit(c)) {
      checked += c;
      ++i;
      continue;
    }
    // The number as JSON spells it; a second point or a sign ends it.
    std::size_t end = i + (c == '-' ? 1 : 0);
    const auto digits = [&text, &end] {
      const std::size_t from = end;
      while (end < text.size() && IsDigit(text[end])) {
        ++end;
      }
      return end > from;
    };
    bool wellFormed = digits();
    bool integer = true;
    if (end < text.size() && text[end] == '.') {
      ++end;
      integer = false;
      wellFormed = digits() && wellFormed;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
      ++end;
      integer = false;
      end += end < text.size() && (text[end] == '+' || text[end] == '-') ? 1 : 0;
      wellFormed = digits() && wellFormed;
    }
    const std::string_view token = text.substr(i, end - i);
    // A number the parser refuses ("0.", "-", "1e") is left for it to refuse.
    checked += wellFormed ? CheckedNumberText(token, integer) : std::string(token);
    i = end;
  }
  return checked;
}

SJSONText::SJSONText(std::istream& stream)
    : m_stream(WithCheckedNumbers(std::string(std::istreambuf_iterator<char>(stream), {}))) {}

}  // namespace utilities
