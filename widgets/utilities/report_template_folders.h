#pragma once
// Where the report templates lie: the folder "Reports" of the program's data
// folder, which the user may fill, then the same folder in each of the
// machine's data folders, where an installation puts the program's own.

#include <string>
#include <vector>

namespace utilities {

class IProfileApplication;

// The folders in the order they are searched.
std::vector<std::string> GetReportTemplateFolders(const IProfileApplication& application);

}  // namespace utilities
