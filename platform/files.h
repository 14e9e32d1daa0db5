#pragma once
// File-system services the engine needs: listing, testing, creating and
// deleting files and folders, the temporary folder and uniquely named
// temporary files. Paths are UTF-8; a '\' in a path separates folders, as
// it does in the Windows paths that workbooks and settings store.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path in the form the operating system takes ('\' becomes '/').
std::filesystem::path NativePath(std::string_view path);

// Names (not paths) of the regular entries of a folder whose names match a
// wildcard pattern ('*' and '?', letter case ignored as on the platform the
// patterns come from), in the order the system lists them. Folders
// are left out. A folder that cannot be read gives an empty list.
std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern);

bool IsFile(const std::string& path);
bool IsDirectory(const std::string& path);

// Deletes a file (never a folder); true on success.
bool DeleteFile(const std::string& path);

// Moves a file to another path of the same file system, replacing a file
// already there in one step; true on success.
bool MoveFileReplacing(const std::string& from, const std::string& to);

// Creates one folder whose parent exists; true also when something of that
// name exists already.
bool CreateFolder(const std::string& path);

// The temporary folder, ending in a separator.
std::string TempFolder();

// A new, empty file in the temporary folder, readable and writable by this
// user only, named `prefix`, six random characters and `suffix`; created
// exclusively, so no other process's file is ever taken over. Empty on
// failure.
std::string CreateUniqueTempFile(const std::string& prefix, const std::string& suffix);
// A new folder in the temporary folder, for this user only, named `prefix`
// and six random characters, ending in a separator. Empty on failure.
std::string CreateUniqueTempFolder(const std::string& prefix);

}  // namespace platform
