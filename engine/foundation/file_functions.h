#pragma once
// Finding, testing and deleting files. Failures show only in the results.

#include <string>
#include <vector>

namespace file_functions {

// Full paths of the files in a folder whose names match a wildcard pattern;
// folders and names beginning with "." are left out.
std::vector<std::string> FindFiles(const std::string& directory, const std::string& pattern);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool RemoveFile(const std::string& path);
// The temporary folder, with its trailing separator.
std::string GetTempFolder();

}  // namespace file_functions
