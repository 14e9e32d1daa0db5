#include "engine/foundation/texts/number_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/ascii_digit.h"
#include "engine/foundation/texts/string_utilities.h"

namespace utilities {
namespace {

using shared_constants::ENumberStyle;

constexpr std::size_t kFirstEuropeanEntry = 5;

// Byte classes of number texts, looked up once per byte.
enum : unsigned char { kDigit = 1, kStart = 2, kNumber = 4 };

constexpr std::array<unsigned char, 256> MakeByteClasses() {
  std::array<unsigned char, 256> classes{};
  for (const char c : std::string_view("+-.,")) {
    classes[static_cast<unsigned char>(c)] = kStart | kNumber;
  }
  for (char c = '0'; c <= '9'; ++c) {
    classes[static_cast<unsigned char>(c)] = kDigit | kStart | kNumber;
  }
  classes['e'] = classes['E'] = kNumber;
  return classes;
}

constexpr std::array<unsigned char, 256> kByteClasses = MakeByteClasses();

}  // namespace

bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsDigit); }

namespace {

bool AreAllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// Digits in groups of three after a first group of one to three, the groups
// joined by the separator; the first digit not 0 when asked.
bool IsGroupedInThrees(std::string_view text, char separator, bool nonZeroFirst) {
  const std::size_t first = text.find(separator);
  const std::string_view head = text.substr(0, first);
  if (head.empty() || head.size() > 3 || !AreAllDigits(head) || (nonZeroFirst && head[0] == '0')) {
    return false;
  }
  for (std::size_t pos = first; pos != std::string_view::npos; pos += 4) {
    if (text.size() < pos + 4 || !AreAllDigits(text.substr(pos + 1, 3))) {
      return false;
    }
    if (text.size() == pos + 4) {
      return true;
    }
    if (text[pos + 4] != separator) {
      return false;
    }
  }
  return true;
}

// An integer part (all digits, or grouped in threes), the decimal separator
// and any number of digits.
bool IsDecimalShape(std::string_view mantissa, char point, char grouping, bool grouped) {
  const std::size_t at = mantissa.find(point);
  if (at == std::string_view::npos || !AreAllDigits(mantissa.substr(at + 1))) {
    return false;
  }
  const std::string_view whole = mantissa.substr(0, at);
  return grouped ? IsGroupedInThrees(whole, grouping, false) : !whole.empty() && AreAllDigits(whole);
}

// Splits a candidate into its mantissa: without the leading sign and the
// exponent, which must be [Ee][+-]?[0-9]+ to the end. False when the text
// cannot have any of the number shapes.
bool GetMantissa(std::string_view text, std::string_view& mantissa) {
  std::size_t begin = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    begin = 1;
  }
  std::size_t end = text.find_first_of("eE", begin);
  if (end != std::string_view::npos) {
    std::size_t digits = end + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
      ++digits;
    }
    if (digits == text.size() || !AreAllDigits(text.substr(digits))) {
      return false;
    }
  } else {
    end = text.size();
  }
  mantissa = text.substr(begin, end - begin);
  return !mantissa.empty() && mantissa.find_first_not_of("0123456789.,") == std::string_view::npos;
}

bool MantissaMatches(std::size_t entry, std::string_view m) {
  switch (entry) {
    case 0:
      return AreAllDigits(m);
    case 1:
      return IsGroupedInThrees(m, ',', true);
    case 2:
      return m.find(',') == std::string_view::npos && IsDecimalShape(m, '.', ',', false);
    case 3:
      return m.size() > 1 && m[0] == '.' && AreAllDigits(m.substr(1));
    case 4:
      return IsDecimalShape(m, '.', ',', true);
    case 5:
      return IsGroupedInThrees(m, '.', true);
    case 6:
      return m.find('.') == std::string_view::npos && IsDecimalShape(m, ',', '.', false);
    case 7:
      return IsDecimalShape(m, ',', '.', true);
    default:
      return false;
  }
}

// The first entry of a style whose shape the text has; NumberStyles.size()
// when none.
std::size_t FirstMatchingEntry(std::string_view text, std::size_t first, std::size_t last) {
  std::string_view mantissa;
  if (GetMantissa(text, mantissa)) {
    for (std::size_t entry = first; entry < last; ++entry) {
      if (MantissaMatches(entry, mantissa)) {
        return entry;
      }
    }
  }
  return NumberStyles.size();
}

enum class EConversion { OK, RANGE_ERROR };

// Converts text of an accepted shape with the decimal point. A result
// outside the double range, subnormal ones included, is a range error, as
// the C library's strtod reports it.
EConversion ConvertPlain(std::string_view text, double& value) {
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
  }
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || (value != 0.0 && std::fabs(value) < DBL_MIN)) {
    return EConversion::RANGE_ERROR;
  }
  return EConversion::OK;
}

// Converts text of an accepted shape after dropping its thousands separator
// and turning its decimal separator into a point.
EConversion ConvertWithSeparators(std::string_view text, char thousands, char decimal, double& value) {
  char local[64];
  std::string heap;
  char* out = local;
  if (text.size() > sizeof local) {
    heap.resize(text.size());
    out = heap.data();
  }
  std::size_t n = 0;
  for (const char c : text) {
    if (c != thousands) {
      out[n++] = c == decimal ? '.' : c;
    }
  }
  return ConvertPlain(std::string_view(out, n), value);
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) {
    ++pos;
  }
  return pos;
}

// The common cases in one pass: a sign, digits, the decimal separator,
// digits and an exponent, making up the whole run of number bytes from
// `begin`, with no other separator. With the point these are the shapes 1, 3
// and 4; with the comma, digits before it are required (shape 7, the only
// European one without a thousands separator). Sets `end` behind the number.
bool ScanPlainNumber(std::string_view text, std::size_t begin, char point, std::size_t& end) {
  std::size_t pos = begin;
  if (text[pos] == '+' || text[pos] == '-') {
    ++pos;
  }
  const std::size_t integerEnd = SkipDigits(text, pos);
  const bool hasIntegerDigits = integerEnd > pos;
  bool hasDigits = hasIntegerDigits;
  pos = integerEnd;
  const bool hasPoint = pos < text.size() && text[pos] == point;
  if (hasPoint) {
    const std::size_t fractionEnd = SkipDigits(text, pos + 1);
    hasDigits = hasDigits || fractionEnd > pos + 1;
    pos = fractionEnd;
  }
  if (!hasDigits || (point == ',' && !(hasPoint && hasIntegerDigits))) {
    return false;
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t digits = pos + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
      ++digits;
    }
    const std::size_t exponentEnd = SkipDigits(text, digits);
    if (exponentEnd == digits) {
      return false;
    }
    pos = exponentEnd;
  }
  if (pos < text.size() && (kByteClasses[static_cast<unsigned char>(text[pos])] & kNumber) != 0) {
    return false;  // more number bytes follow: not a plain shape
  }
  end = pos;
  return true;
}

// Trimmed text that holds a digit and the first matching entry among
// [first, last); NumberStyles.size() when none.
std::size_t MatchTrimmed(std::string_view text, std::size_t first, std::size_t last) {
  const std::string trimmed = Trim(text);
  return HasDigit(trimmed) ? FirstMatchingEntry(trimmed, first, last) : NumberStyles.size();
}

bool ConsistsOf(std::string_view text, std::string_view set) {
  return text.find_first_not_of(set) == std::string_view::npos;
}

bool IsMissingValueMarker(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return lower == "nan" || lower == "-n/a-" || lower == "na" || lower == "null";
}

std::int32_t ToWholeNumber(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  const double rounded = RoundToDecimals(value, 0);
  if (rounded < INT_MIN || rounded > INT_MAX) {
    return 0;
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

bool MatchesNumberStyle(std::size_t entry, std::string_view text) {
  std::string_view mantissa;
  return entry < NumberStyles.size() && GetMantissa(text, mantissa) && MantissaMatches(entry, mantissa);
}

double StringToDouble(std::string_view text, bool europeanOnly, double defaultValue) {
  const auto classOf = [](char c) { return kByteClasses[static_cast<unsigned char>(c)]; };
  std::size_t begin = 0;
  while (begin < text.size() && (classOf(text[begin]) & kStart) == 0) {
    ++begin;
  }
  if (begin == text.size()) {
    return text.find_first_not_of(ControlCharacters) == std::string_view::npos ? 0.0 : defaultValue;
  }
  double value = 0.0;
  std::size_t end = begin;
  if (!europeanOnly && ScanPlainNumber(text, begin, '.', end)) {
    return ConvertPlain(text.substr(begin, end - begin), value) == EConversion::OK ? value : defaultValue;
  }
  if (europeanOnly && ScanPlainNumber(text, begin, ',', end)) {
    const EConversion result = ConvertWithSeparators(text.substr(begin, end - begin), '\0', ',', value);
    return result == EConversion::OK ? value : defaultValue;
  }
  bool hasDigit = false;
  for (; end < text.size(); ++end) {
    const unsigned char byteClass = classOf(text[end]);
    if ((byteClass & kNumber) == 0) {
      break;
    }
    hasDigit |= (byteClass & kDigit) != 0;
  }
  const std::string_view candidate = text.substr(begin, end - begin);
  if (!hasDigit) {
    return defaultValue;
  }
  if (!europeanOnly) {
    const std::size_t entry = FirstMatchingEntry(candidate, 0, kFirstEuropeanEntry);
    if (entry < kFirstEuropeanEntry) {
      const EConversion result = NumberStyles[entry].hasThousandsSeparators
                                     ? ConvertWithSeparators(candidate, ',', '.', value)
                                     : ConvertPlain(candidate, value);
      return result == EConversion::OK ? value : defaultValue;
    }
  }
  const std::size_t entry = FirstMatchingEntry(candidate, kFirstEuropeanEntry, NumberStyles.size());
  if (entry == NumberStyles.size()) {
    return defaultValue;
  }
  const char thousands = NumberStyles[entry].hasThousandsSeparators ? '.' : '\0';
  return ConvertWithSeparators(candidate, thousands, ',', value) == EConversion::OK ? value : defaultValue;
}

bool IsNumber(std::string_view text) { return MatchTrimmed(text, 0, NumberStyles.size()) < NumberStyles.size(); }

bool IsDecimalNumber(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (!HasDigit(trimmed)) {
    return false;
  }
  for (std::size_t entry = 0; entry < NumberStyles.size(); ++entry) {
    if (NumberStyles[entry].kind == 2 && MatchesNumberStyle(entry, trimmed)) {
      return true;
    }
  }
  return false;
}

bool IsWesternNumber(std::string_view text, bool& hasThousandsSeparators) {
  const std::size_t entry = MatchTrimmed(text, 0, kFirstEuropeanEntry);
  if (entry == NumberStyles.size()) {
    return false;
  }
  hasThousandsSeparators = NumberStyles[entry].hasThousandsSeparators;
  return true;
}

bool IsEuropeanNumber(std::string_view text, bool& hasThousandsSeparators) {
  const std::size_t entry = MatchTrimmed(text, kFirstEuropeanEntry, NumberStyles.size());
  if (entry == NumberStyles.size()) {
    return false;
  }
  hasThousandsSeparators = NumberStyles[entry].hasThousandsSeparators;
  return true;
}

std::int32_t StringToInt(const std::string& text) { return std::stoi(text); }

std::string FormatFixed(double value, std::int32_t decimals, std::size_t minimumWidth) {
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::max(decimals, 0));
  if (result.ec != std::errc{}) {
    return {};
  }
  std::string text(buffer, result.ptr);
  if (text.size() < minimumWidth) {
    text.insert(0, minimumWidth - text.size(), ' ');
  }
  return text;
}

std::string FormatRoundTripFloat(float value) {
  char buffer[64];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string FormatSignificantValue(float value, std::int32_t significantDigits) {
  return FloatToString(value, FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, significantDigits, true);
}

std::string FormatValueWithUnit(float value, std::string_view unit) {
  return AppendUnit(FormatSignificantValue(value, 4), unit);
}

std::map<std::string, float> ParseNamedValues(std::string_view text, std::string_view delimiters) {
  std::map<std::string, float> values;
  StringList pieces;
  SplitString(text, pieces, delimiters, delimiters == " ");
  StringList parts;
  for (const std::string& piece : pieces) {
    if (SplitAtCharacter(piece, parts, '=', false) == 2 && IsNumber(parts[1])) {
      values[parts[0]] = static_cast<float>(StringToDouble(parts[1]));
    }
  }
  return values;
}

void ParseVersionNumbers(std::string_view text, std::int32_t& major, std::int32_t& minor) {
  major = 0;
  minor = 0;
  StringList pieces;
  SplitString(text, pieces, ". ", false);
  if (!pieces.empty()) {
    major = ToWholeNumber(StringToDouble(pieces[0]));
  }
  if (pieces.size() > 1) {
    minor = ToWholeNumber(StringToDouble(pieces[1]));
  }
}

std::size_t ClassifyTexts(const std::vector<std::string>& texts, double& numbers, double& otherTexts,
                          double& textsWithSpace, double& dateLikeTexts) {
  numbers = otherTexts = textsWithSpace = dateLikeTexts = 0.0;
  std::size_t total = 0;
  for (const std::string& text : texts) {
    std::string trimmed = Trim(text);
    if (trimmed.empty()) {
      continue;
    }
    ++total;
    const bool hasDigit = HasDigit(trimmed);
    if (hasDigit && ConsistsOf(trimmed, "+-0123456789.,eE")) {
      numbers += 1.0;
    } else if (hasDigit && ConsistsOf(trimmed, "0123456789-.:/AaPpMm ")) {
      dateLikeTexts += 1.0;
    } else if (trimmed.find(' ') != std::string::npos) {
      textsWithSpace += 1.0;
    } else if (ConsistsOf(trimmed, "*-")) {
      // a rule of a table drawn in text: no class
    } else if (std::string copy = trimmed; date_time_functions::ReplaceMonthName(copy) != 0) {
      dateLikeTexts += 1.0;
    } else if (!IsMissingValueMarker(trimmed)) {
      otherTexts += 1.0;
    }
  }
  return total;
}

bool AreMostlyNumbers(const std::vector<std::string>& texts) {
  double numbers = 0.0;
  double otherTexts = 0.0;
  double textsWithSpace = 0.0;
  double dateLikeTexts = 0.0;
  const std::size_t total = ClassifyTexts(texts, numbers, otherTexts, textsWithSpace, dateLikeTexts);
  if (total == 0 || textsWithSpace > 1.0) {
    return false;
  }
  const double count = static_cast<double>(total);
  if (numbers / count >= 0.8) {
    return true;
  }
  if (numbers / count > 0.5 && otherTexts / count <= 0.1) {
    return true;
  }
  return numbers >= 1.0 && otherTexts == 0.0;
}

}  // namespace utilities
