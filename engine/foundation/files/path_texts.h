#pragma once
// Pure text operations on file paths; they never touch the file system.
// Both '/' and '\' separate when a path is read; '\' is written.

#include <string>
#include <string_view>

namespace file_functions {

// The text after the last separator; the whole path when there is none.
std::string GetFileNameFromPath(std::string_view path);
// The text up to and including the last separator; empty when there is none.
std::string GetDirectoryFromPath(std::string_view path);
// The file name without the text from its last '.' on (empty for ".hidden").
std::string GetFileTitleFromPath(std::string_view path);
// The text after the last '.' of the whole path, separators not considered.
std::string GetFileExtension(std::string_view path);
// Replaces the text after the last '.' of the whole path, or appends "."
// and the extension; a leading '.' of the extension is dropped.
std::string ChangeFileExtension(std::string_view path, std::string_view extension);
// The directory, a '\' unless it ends in a separator, then the name without
// one leading separator.
std::string CombinePath(std::string_view directory, std::string_view name);
// Whether the extension, lower-cased, is exactly "xml" ("json").
bool IsXmlExtension(std::string_view path);
bool IsJsonExtension(std::string_view path);

}  // namespace file_functions
