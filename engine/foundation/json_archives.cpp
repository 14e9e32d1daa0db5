#include "engine/foundation/json_archives.h"

#include <cctype>
#include <istream>
#include <iterator>
#include <string>

namespace utilities {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string WithExponentsOfZerosBlanked(std::string text) {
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
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
      zero = zero && (text[i] == '0' || text[i] == '.');
      digits = digits || IsDigit(text[i]);
    }
    if (i == text.size() || (text[i] != 'e' && text[i] != 'E') || !digits || !zero) {
      continue;
    }
    std::size_t end = i + 1;
    end += end < text.size() && (text[end] == '+' || text[end] == '-') ? 1 : 0;
    const std::size_t exponentDigits = end;
    while (end < text.size() && IsDigit(text[end])) {
      ++end;
    }
    if (end > exponentDigits) {
      text.replace(i, end - i, end - i, ' ');
    }
    i = end;
  }
  return text;
}

SJSONText::SJSONText(std::istream& stream)
    : m_stream(WithExponentsOfZerosBlanked(std::string(std::istreambuf_iterator<char>(stream), {}))) {}

}  // namespace utilities
