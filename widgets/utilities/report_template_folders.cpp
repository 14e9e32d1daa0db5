/*
 * Builds the ordered list of template folders from path texts alone; no folder is created or
 * checked for existence here.
 */
#include "widgets/utilities/report_template_folders.h"

#include "platform/user_folders.h"
#include "widgets/utilities/profile_functions.h"

namespace utilities {

std::vector<std::string> GetReportTemplateFolders(const IProfileApplication& application) {
  const std::string dataFolder = GetCommonAppDataFolder(application);
  std::vector<std::string> folders{dataFolder + "/Reports"};
  // The program's folder keeps its name below the machine's data folders.
  const std::string programFolder = dataFolder.substr(dataFolder.find_last_of('/') + 1);
  // A data folder of "/" leaves no name, and the machine folders are then left out.
  if (!programFolder.empty()) {
    for (const std::string& machineFolder : platform::GetSystemDataFolders()) {
      folders.push_back(machineFolder + "/" + programFolder + "/Reports");
    }
  }
  return folders;
}

}  // namespace utilities
