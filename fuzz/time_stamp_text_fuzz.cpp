// Time-stamp texts: each line of the input is read as a stamp and all lines
// as the samples of a column, and the fast stamp matcher must agree with
// std::regex: on every table pattern for every line, and (for short
// inputs) on every pattern the input ends with for the text before it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/stamps/date_time_parser.h"
#include "engine/foundation/stamps/stamp_pattern.h"
#include "engine/foundation/stamps/time_stamp_detection.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"

namespace {

using date_time_parsing::CStampPattern;

// Longer texts could exhaust the stack of std::regex's matcher.
constexpr std::size_t kLongestComparedText = 64;

[[noreturn]] void Disagree(std::string_view pattern, std::string_view text) {
  std::fprintf(stderr, "The stamp matcher and std::regex disagree: pattern '%.*s' on '%.*s'\n",
               static_cast<int>(pattern.size()), pattern.data(), static_cast<int>(text.size()), text.data());
  std::abort();
}

// Null when std::regex refuses the pattern.
std::optional<std::regex> StandardRegex(const std::string& pattern) {
  try {
    return std::regex(pattern, std::regex::ECMAScript | std::regex::icase);
  } catch (const std::regex_error&) {
    return std::nullopt;
  }
}

// The compiled pattern must match what std::regex matches, with the same
// groups; a pattern std::regex refuses matches nothing.
void CompareWithStandardRegex(const CStampPattern& compiled, const std::optional<std::regex>& standard,
                              const std::string& pattern, const std::string& text) {
  std::smatch match;
  std::vector<std::size_t> positions;
  const bool expected = standard && std::regex_match(text, match, *standard);
  if (compiled.MatchWhole(text, positions) != expected) {
    Disagree(pattern, text);
  }
  if (!expected) {
    return;
  }
  if (match.size() != compiled.GetGroupCount() + 1) {
    Disagree(pattern, text);
  }
  for (std::size_t g = 0; g < compiled.GetGroupCount(); ++g) {
    const std::size_t begin = positions[2 * g];
    const bool taken = begin != CStampPattern::kNoPosition;
    if (taken != match[g + 1].matched ||
        (taken && text.substr(begin, positions[2 * g + 1] - begin) != match[g + 1].str())) {
      Disagree(pattern, text);
    }
  }
}

void CompareTablePatterns(const std::string& text) {
  struct STablePattern {
    std::string m_sPattern;
    CStampPattern m_compiled;
    std::optional<std::regex> m_standard;
  };
  static const std::vector<STablePattern> patterns = [] {
    std::vector<STablePattern> list;
    for (const auto* table : {&date_time_parsing::GetStampParsers(), &date_time_parsing::GetComponentParsers()}) {
      for (const date_time_parsing::SDateTimeParser& parser : *table) {
        if (std::optional<CStampPattern> compiled = CStampPattern::Compile(parser.m_sRegex, true)) {
          list.push_back({parser.m_sRegex, std::move(*compiled), StandardRegex(parser.m_sRegex)});
        }
      }
    }
    return list;
  }();
  for (const STablePattern& pattern : patterns) {
    CompareWithStandardRegex(pattern.m_compiled, pattern.m_standard, pattern.m_sPattern, text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string& line : lines) {
    date_time_parsing::ParseDateTimeText(line);
    if (line.size() <= kLongestComparedText) {
      CompareTablePatterns(line);
    }
  }
  date_time_parsing::SDateTimeDualParser dual;
  date_time_parsing::FindDualParserForAllSamples(lines, dual);
  date_time_parsing::FindBestDualParser(lines, {});
  if (input.size() <= kLongestComparedText) {
    for (std::size_t split = 0; split <= input.size(); ++split) {
      const std::string pattern = input.substr(split);
      if (const std::optional<CStampPattern> compiled = CStampPattern::Compile(pattern, true)) {
        CompareWithStandardRegex(*compiled, StandardRegex(pattern), pattern, input.substr(0, split));
      }
    }
  }
  return 0;
}
