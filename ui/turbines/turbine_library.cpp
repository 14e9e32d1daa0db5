#include "ui/turbines/turbine_library.h"

#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

std::string GetDataFolder() {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr ? utilities::GetCommonAppDataFolder(*pApplication) : std::string();
}

}  // namespace

std::string CTurbineLibrary::GetUserTurbineFolder() {
  const std::string defaultFolder = GetDataFolder() + "/WindTurbines/User";
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr
             ? utilities::ReadProfileString(*pApplication, "Folders", "UserTurbineFolder", defaultFolder)
             : defaultFolder;
}

std::string CTurbineLibrary::GetTurbineFolder(const std::string& folderKey) {
  return folderKey == kUserFolderKey ? GetUserTurbineFolder() : GetDataFolder() + "/WindTurbines/Installed";
}

std::string CTurbineLibrary::GetTurbineGroupsFolder() { return GetDataFolder() + "/WindTurbines/TurbineGroups"; }

}  // namespace ui
