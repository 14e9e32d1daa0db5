#include "engine/foundation/file_functions.h"

#include "platform/files.h"

namespace file_functions {

std::vector<std::string> FindFiles(const std::string& directory, const std::string& pattern) {
  std::string folder = directory;
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) {
    folder += '/';
  }
  std::vector<std::string> paths;
  for (const std::string& name : platform::ListMatchingFiles(folder, pattern)) {
    if (!name.empty() && name.front() != '.') {
      paths.push_back(folder + name);
    }
  }
  return paths;
}

bool FileExists(const std::string& path) { return platform::IsFile(path); }

bool DirectoryExists(const std::string& path) { return platform::IsDirectory(path); }

bool RemoveFile(const std::string& path) { return platform::DeleteFile(path); }

std::string GetTempFolder() { return platform::TempFolder(); }

}  // namespace file_functions
