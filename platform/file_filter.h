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

// The extension, without its dot, that a name typed without one takes when
// the pair at `index` is the chosen file type: its first pattern's ("*.htm"
// gives "htm"), or `defaultExtension` for a type of no single extension
// ("*.*") and for an index outside the list.
std::string GetFileTypeExtension(const std::string& filter, int index, const std::string& defaultExtension);

// The path as a save dialog gives it back for the chosen type: a file name
// without extension gets the type's (GetFileTypeExtension); one with an
// extension stays as it is.
std::string WithFileTypeExtension(const std::string& path, const std::string& filter, int index,
                                  const std::string& defaultExtension);

}  // namespace platform
