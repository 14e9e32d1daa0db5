#include "engine/foundation/texts/required_texts.h"

#include <algorithm>
#include <cctype>

namespace utilities {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  const char lower = LowerAscii(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The ']' that closes the class opened at `open`.
std::size_t ClassEnd(std::string_view pattern, std::size_t open) {
  std::size_t i = open + 1;
  if (i < pattern.size() && pattern[i] == '^') {
    ++i;
  }
  if (i < pattern.size() && pattern[i] == ']') {
    ++i;
  }
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '\\') {
      ++i;
    } else if (pattern[i] == ']') {
      return i;
    }
  }
  return kNone;
}

// Walks the pattern from `from` past escapes and classes, asking `at` of
// every other character with the depth of the groups around it; the first
// position where `at` says yes, kNone when there is none or a class does
// not close.
template <typename At>
std::size_t Scan(std::string_view pattern, std::size_t from, At at) {
  int depth = 0;
  for (std::size_t i = from; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '[') {
      i = ClassEnd(pattern, i);
      if (i == kNone) {
        return kNone;
      }
      continue;
    }
    depth -= c == ')' ? 1 : 0;
    if (at(c, depth)) {
      return i;
    }
    depth += c == '(' ? 1 : 0;
  }
  return kNone;
}

// The ')' that closes the group opened at `open`.
std::size_t GroupEnd(std::string_view pattern, std::size_t open) {
  return Scan(pattern, open, [](char c, int depth) { return c == ')' && depth == 0; });
}

// Whether a '|' stands outside every group and class of the text.
bool HasOuterAlternation(std::string_view pattern) {
  return Scan(pattern, 0, [](char c, int depth) { return c == '|' && depth == 0; }) != kNone;
}

// The position after a quantifier at `at` (itself when there is none);
// `optional` tells that the quantified item may be left out. kNone for a
// quantifier that does not close.
std::size_t SkipQuantifier(std::string_view pattern, std::size_t at, bool& optional) {
  optional = false;
  std::size_t i = at;
  if (i >= pattern.size()) {
    return i;
  }
  if (pattern[i] == '?' || pattern[i] == '*') {
    optional = true;
    ++i;
  } else if (pattern[i] == '+') {
    ++i;
  } else if (pattern[i] == '{') {
    const std::size_t end = pattern.find('}', i);
    if (end == kNone) {
      return kNone;
    }
    optional = i + 1 < pattern.size() && pattern[i + 1] == '0';
    i = end + 1;
  } else {
    return i;
  }
  if (i < pattern.size() && pattern[i] == '?') {
    ++i;  // lazy
  }
  return i;
}

// Of each alternative of a group's contents, its longest run of plain
// characters that every match holds; empty when an alternative has none or
// a construct is not understood.
std::vector<std::string> AlternativeRuns(std::string_view content) {
  std::vector<std::string> required;
  std::string run;
  std::string longest;
  const auto endRun = [&run, &longest] {
    if (run.size() > longest.size()) {
      longest = run;
    }
    run.clear();
  };
  for (std::size_t i = 0; i <= content.size(); ++i) {
    if (i == content.size() || content[i] == '|') {
      endRun();
      if (longest.empty()) {
        return {};
      }
      required.push_back(std::move(longest));
      longest.clear();
      continue;
    }
    const char c = content[i];
    std::string atom;
    std::size_t next = i + 1;
    if (c == '\\') {
      const char escaped = i + 1 < content.size() ? content[i + 1] : '\0';
      next = i + 2;
      if (escaped == 'x' && i + 3 < content.size() && HexDigit(content[i + 2]) >= 0 && HexDigit(content[i + 3]) >= 0) {
        atom = std::string(1, static_cast<char>(HexDigit(content[i + 2]) * 16 + HexDigit(content[i + 3])));
        next = i + 4;
      } else if (escaped != '\0' && std::ispunct(static_cast<unsigned char>(escaped)) != 0) {
        atom = std::string(1, escaped);
      } else if (std::string_view("bBdDwWsS").find(escaped) == kNone || escaped == '\0') {
        return {};
      }
    } else if (c == '[') {
      const std::size_t end = ClassEnd(content, i);
      if (end == kNone) {
        return {};
      }
      next = end + 1;
    } else if (c == '(') {
      const std::size_t end = GroupEnd(content, i);
      if (end == kNone) {
        return {};
      }
      next = end + 1;
    } else if (c == ')' || c == ']' || c == '*' || c == '+' || c == '?' || c == '{' || c == '}') {
      return {};
    } else if (c != '.' && c != '^' && c != '$') {
      atom = std::string(1, LowerAscii(c));
    }
    bool optional = false;
    const std::size_t after = SkipQuantifier(content, next, optional);
    if (after == kNone) {
      return {};
    }
    if (!atom.empty() && !optional) {
      run += atom;
      if (after != next) {
        endRun();  // a repeated character: what follows is no longer adjacent
      }
    } else {
      endRun();
    }
    i = after - 1;
  }
  return required;
}

}  // namespace

std::vector<std::string> FindRequiredTexts(std::string_view pattern) {
  std::size_t i = 0;
  if (pattern.substr(i, 1) == "^") {
    ++i;
  }
  if (pattern.substr(i, 2) == ".*") {
    i += 2;
  }
  while (pattern.substr(i, 2) == "\\b") {
    i += 2;
  }
  if (i >= pattern.size() || pattern[i] != '(' || HasOuterAlternation(pattern)) {
    return {};
  }
  std::string_view group = pattern.substr(i);
  while (true) {
    const std::size_t close = GroupEnd(group, 0);
    bool optional = false;
    if (close == kNone || SkipQuantifier(group, close + 1, optional) == kNone || optional) {
      return {};
    }
    std::size_t start = 1;
    if (group.substr(1, 1) == "?") {
      if (group.substr(2, 1) != ":") {
        return {};  // a look-ahead
      }
      start = 3;
    }
    const std::string_view content = group.substr(start, close - start);
    // A sequence that begins with a group passes through that group.
    if (!HasOuterAlternation(content) && content.substr(0, 1) == "(") {
      group = content;
      continue;
    }
    return AlternativeRuns(content);
  }
}

bool HoldsOneOf(std::string_view text, const std::vector<std::string>& required) {
  if (required.empty()) {
    return true;
  }
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
  return std::any_of(required.begin(), required.end(),
                     [&lower](const std::string& piece) { return lower.find(piece) != std::string::npos; });
}

}  // namespace utilities
