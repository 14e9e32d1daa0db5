#include "engine/foundation/number_format.h"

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
  const bool negative = text.front() == '-';
  std::string body = negative ? text.substr(1) : text;
  const std::size_t point = decimal.empty() ? std::string::npos : body.find(decimal);
  const std::size_t n = point == std::string::npos ? body.size() : point;
  if (n > 3 && !thousands.empty()) {
    for (std::size_t pos = n - 3; pos > 0; pos = pos > 3 ? pos - 3 : 0) {
      body.insert(pos, thousands);
    }
  }
  if (negative) {
    body.insert(body.begin(), '-');
  }
  text = std::move(body);
}

}  // namespace utilities
