#pragma once
// The user interface's library of wind-turbine models and turbine groups:
// so far the folders it keeps them in. Models are in two folders, the
// turbines that come with the program ("Installed") and the user's own
// ("User", which the user may move on the options sheet); groups are in a
// third.

#include <string>

namespace ui {

class CTurbineLibrary {
 public:
  static constexpr const char* kUserFolderKey = "User";
  static constexpr const char* kInstalledFolderKey = "Installed";

  // "Folders" / "UserTurbineFolder", else the data folder's
  // "WindTurbines/User".
  static std::string GetUserTurbineFolder();
  // The user folder for the key "User" (exactly), else the installed one.
  static std::string GetTurbineFolder(const std::string& folderKey);
  static std::string GetTurbineGroupsFolder();
};

}  // namespace ui
