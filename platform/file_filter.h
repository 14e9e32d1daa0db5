#pragma once
// File-dialog filters written as alternating descriptions and pattern lists,
// each followed by "|" ("Text (*.txt)|*.txt|All (*.*)|*.*||"), turned into
// the name filters of Qt's file dialog ("Text (*.txt) (*.[tT][xX][tT])").
// The patterns match names regardless of letter case, as they do where the
// filters come from, and "*.*" matches every name, also one without a dot.
// The dialog shows only the description (it hides the generated pattern
// list).

#include <string>
#include <vector>

namespace platform {

struct SFileFilter {
  std::string strDescription;
  std::vector<std::string> vPatterns;
};

// The description and pattern pairs, in order. The list ends at an empty
// description or at a description without a pattern list; patterns are
// separated by ";" or blanks.
std::vector<SFileFilter> ParseFileFilter(const std::string& filter);

// "*.txt" -> "*.[tT][xX][tT]"; "*.*" -> "*".
std::string CaseInsensitivePattern(const std::string& pattern);

// One Qt name filter per pair.
std::vector<std::string> ToQtNameFilters(const std::string& filter);

}  // namespace platform
