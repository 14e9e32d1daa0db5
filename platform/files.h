#pragma once
// File-system services the engine needs: listing, testing and deleting files,
// and the temporary folder.

#include <string>
#include <vector>

namespace platform {

// Names (not paths) of the regular entries of a folder whose names match a
// wildcard pattern ('*' and '?', letter case ignored as on the platform the
// patterns come from), in the order the system lists them. Folders
// are left out. A folder that cannot be read gives an empty list.
std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern);

bool IsFile(const std::string& path);
bool IsDirectory(const std::string& path);

// Deletes a file (never a folder); true on success.
bool DeleteFile(const std::string& path);

// The temporary folder, ending in a separator.
std::string TempFolder();

}  // namespace platform
