#include "engine/foundation/json_archives.h"

#include <cctype>
#include <istream>
#include <iterator>
#include <string>

namespace utilities {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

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
    bool zero = true;
    bool digits = false;
    // Where the zero's text may end: after its integer digits, or after the
    // first digit of its fraction.
    std::size_t keep = std::string::npos;
    // The number as the parser reads it: a second point ends it.
    bool point = false;
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
      point = point || text[i] == '.';
      zero = zero && (text[i] == '0' || text[i] == '.');
      if (IsDigit(text[i]) && keep == std::string::npos && i > 0 && text[i - 1] == '.') {
        keep = i + 1;
      }
      digits = digits || IsDigit(text[i]);
    }
    if (keep == std::string::npos) {
      keep = i;
    }
    std::size_t end = i;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
      std::size_t exponent = end + 1;
      exponent += exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-') ? 1 : 0;
      const std::size_t exponentDigits = exponent;
      while (exponent < text.size() && IsDigit(text[exponent])) {
        ++exponent;
      }
      // An exponent without digits is broken JSON: left for the parser.
      end = exponent > exponentDigits ? exponent : i;
    }
    if (digits && zero && end > keep) {
      text.replace(keep, end - keep, end - keep, ' ');
    }
    i = end;
  }
  return text;
}

SJSONText::SJSONText(std::istream& stream)
    : m_stream(WithZerosShortened(std::string(std::istreambuf_iterator<char>(stream), {}))) {}

}  // namespace utilities
