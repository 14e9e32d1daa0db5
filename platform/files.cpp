/*
 * Thin wrappers over POSIX calls that first turn each '\' of a path into '/', so stored
 * Windows-style paths work here. Failure comes back as false, an empty string or an empty list,
 * and nothing is kept between calls. The temporary-name functions build on TempFolder, and the
 * listing uses IsDirectory to drop folders.
 */
#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fnmatch.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

std::string NativeText(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

// A prefix with its separators replaced, so that the name stays in the
// temporary folder.
std::string TempName(const std::string& prefix) {
  std::string name = prefix;
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
  return name;
}

}  // namespace

std::filesystem::path NativePath(std::string_view path) { return std::filesystem::path(NativeText(path)); }

std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  const std::string native = NativeText(folder);
  // An empty folder name means the current one; `full` then stays empty too, so IsDirectory below
  // tests the bare name relative to the same place.
  DIR* dir = ::opendir(native.empty() ? "." : native.c_str());
  if (dir == nullptr) {
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) {
      continue;
    }
    std::string full = native;
    if (!full.empty() && full.back() != '/') {
      full += '/';
    }
    // This also drops "." and "..", which readdir reports and "*" matches.
    if (IsDirectory(full + name)) {
      continue;
    }
    names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link counts as what it leads to, and a dangling one as neither file
  // nor folder. Pipes and devices count as files here.
  return ::stat(NativeText(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(NativeText(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& path) {
  return ::unlink(NativeText(path).c_str()) == 0;
}

bool MoveFileReplacing(const std::string& from, const std::string& to) {
  return ::rename(NativeText(from).c_str(), NativeText(to).c_str()) == 0;
}

bool CreateFolder(const std::string& path) {
  return ::mkdir(NativeText(path).c_str(), 0777) == 0 || errno == EEXIST;
}

std::string TempFolder() {
  std::error_code ec;
  std::string folder = std::filesystem::temp_directory_path(ec).string();
  if (ec || folder.empty()) {
    folder = "/tmp";
  }
  if (folder.back() != '/') {
    folder += '/';
  }
  return folder;
}

std::string CreateUniqueTempFile(const std::string& prefix, const std::string& suffix) {
  std::string path = TempFolder() + TempName(prefix) + "XXXXXX" + TempName(suffix);
  // mkstemps needs the exact length after the X's: ".log" gives 4. TempName swaps characters one
  // for one, so the length holds.
  const int fd = ::mkstemps(path.data(), static_cast<int>(TempName(suffix).size()));
  if (fd < 0) {
    return {};
  }
  ::close(fd);
  return path;
}

std::string CreateUniqueTempFolder(const std::string& prefix) {
  std::string path = TempFolder() + TempName(prefix) + "XXXXXX";
  if (::mkdtemp(path.data()) == nullptr) {
    return {};
  }
  // mkdtemp wants the X's last, so the separator is added only afterwards.
  return path + '/';
}

}  // namespace platform
