/*
 * Splits, rebuilds and classifies path text by searching from its end. The file name and the
 * directory are cut at the same last separator, so joined again they give the path. The title is
 * cut from the file name, whereas the extension functions search the whole path, so a dot in a
 * folder name counts when the last component has none.
 */
#include "engine/foundation/files/path_texts.h"

#include <algorithm>

namespace file_functions {

namespace {

constexpr std::string_view kPathSeparators = "/\\";

bool IsPathSeparator(char c) {
  return c == '/' || c == '\\';
}

// Folds A to Z on the path's side only, so lowerCase must be given in lower case. The
// four-iterator std::equal also compares lengths, so "xmls" does not match "xml".
bool ExtensionIs(std::string_view path, std::string_view lowerCase) {
  const std::string extension = GetFileExtension(path);
  return std::equal(extension.begin(), extension.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b; });
}

}  // namespace

std::string GetFileNameFromPath(std::string_view path) {
  const std::size_t separator = path.find_last_of(kPathSeparators);
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string GetDirectoryFromPath(std::string_view path) {
  const std::size_t separator = path.find_last_of(kPathSeparators);
  return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

std::string GetFileTitleFromPath(std::string_view path) {
  std::string name = GetFileNameFromPath(path);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) {
    name.resize(dot);
  }
  return name;
}

std::string GetFileExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string ChangeFileExtension(std::string_view path, std::string_view extension) {
  // A lone "." is too short to be stripped, so "mast.csv" becomes "mast..", while an empty
  // extension gives "mast.".
  if (extension.size() >= 2 && extension.front() == '.') {
    extension.remove_prefix(1);
  }
  const std::size_t dot = path.rfind('.');
  std::string changed(dot == std::string_view::npos ? path : path.substr(0, dot + 1));
  if (dot == std::string_view::npos) {
    changed += '.';
  }
  changed += extension;
  return changed;
}

std::string CombinePath(std::string_view directory, std::string_view name) {
  std::string combined(directory);
  // back() needs a character, so emptiness is tested first; an empty directory gets the separator
  // too.
  if (combined.empty() || !IsPathSeparator(combined.back())) {
    combined += '\\';
  }
  if (!name.empty() && IsPathSeparator(name.front())) {
    name.remove_prefix(1);
  }
  combined += name;
  return combined;
}

bool IsXmlExtension(std::string_view path) {
  return ExtensionIs(path, "xml");
}

bool IsJsonExtension(std::string_view path) {
  return ExtensionIs(path, "json");
}

}  // namespace file_functions
