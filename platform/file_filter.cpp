/*
 * Parses file-dialog filter strings and derives two things from them: Qt name filters and the
 * extension for a name typed without one. ParseFileFilter is the base of both, and each pair it
 * returns has at least one pattern, which GetFileTypeExtension relies on when it takes the first.
 */
#include "platform/file_filter.h"

#include <cctype>

namespace platform {

namespace {

std::vector<std::string> SplitPatterns(const std::string& list) {
  std::vector<std::string> patterns;
  std::string current;
  // The added ";" closes the last pattern, and empty stretches are dropped: "*.a; *.b" gives two
  // patterns.
  for (char c : list + ";") {
    if (c == ';' || c == ' ' || c == '\t') {
      if (!current.empty()) {
        patterns.push_back(current);
        current.clear();
      }
    } else {
      current += c;
    }
  }
  return patterns;
}

}  // namespace

std::vector<SFileFilter> ParseFileFilter(const std::string& filter) {
  std::vector<std::string> pieces;
  std::string::size_type start = 0;
  // The comparison includes the end so that a closing "|" still yields an empty last piece.
  while (start <= filter.size()) {
    const auto bar = filter.find('|', start);
    if (bar == std::string::npos) {
      pieces.push_back(filter.substr(start));
      break;
    }
    pieces.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<SFileFilter> filters;
  // Needing a piece at i + 1 drops a description that has no pattern list after it.
  for (std::size_t i = 0; i + 1 < pieces.size() && !pieces[i].empty(); i += 2) {
    std::vector<std::string> patterns = SplitPatterns(pieces[i + 1]);
    if (patterns.empty()) {
      break;
    }
    filters.push_back({pieces[i], std::move(patterns)});
  }
  return filters;
}

std::string CaseInsensitivePattern(const std::string& pattern) {
  if (pattern == "*.*") {
    return "*";
  }
  std::string result;
  for (char c : pattern) {
    // std::isalpha is undefined for negative values, which a plain char can hold for bytes above
    // 127.
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      result += '[';
      result += static_cast<char>(std::tolower(u));
      result += static_cast<char>(std::toupper(u));
      result += ']';
    } else {
      result += c;
    }
  }
  return result;
}

std::vector<std::string> ToQtNameFilters(const std::string& filter) {
  std::vector<std::string> nameFilters;
  for (const SFileFilter& f : ParseFileFilter(filter)) {
    std::string patterns;
    for (const std::string& pattern : f.vPatterns) {
      if (!patterns.empty()) {
        patterns += ' ';
      }
      patterns += CaseInsensitivePattern(pattern);
    }
    nameFilters.push_back(f.strDescription + " (" + patterns + ")");
  }
  return nameFilters;
}

std::string GetFileTypeExtension(const std::string& filter, int index, const std::string& defaultExtension) {
  const std::vector<SFileFilter> filters = ParseFileFilter(filter);
  if (index < 0 || static_cast<std::size_t>(index) >= filters.size()) {
    return defaultExtension;
  }
  const std::string& first = filters[static_cast<std::size_t>(index)].vPatterns.front();
  // The first pattern must be "*." followed by text without wildcards: "*.htm" passes, "*.*" does
  // not.
  const bool plain = first.size() > 2 && first.compare(0, 2, "*.") == 0 && first.find_first_of("*?[", 2) == std::string::npos;
  return plain ? first.substr(2) : defaultExtension;
}

std::string WithFileTypeExtension(const std::string& path, const std::string& filter, int index,
                                  const std::string& defaultExtension) {
  const std::size_t nameStart = path.find_last_of("/\\");
  const std::string name = path.substr(nameStart == std::string::npos ? 0 : nameStart + 1);
  const std::string extension = GetFileTypeExtension(filter, index, defaultExtension);
  // A dot anywhere in the name counts as an extension, but one in a folder does not, since only
  // the part after the last separator is searched. A path ending in a separator has an empty name
  // and is returned unchanged.
  if (name.empty() || name.find('.') != std::string::npos || extension.empty()) {
    return path;
  }
  return path + "." + extension;
}

}  // namespace platform
