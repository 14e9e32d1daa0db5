#pragma once
// The application framework under the program's application object: the
// user's settings profile with the recent-file list and the program's
// folder in the user's data folder. Nothing here makes a
// window, so a run without a display gets this far.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/recent_file_list.h"
#include "widgets/utilities/profile_functions.h"

namespace platform {
class CProfileStore;
}

// It is also the profile application through which the user interface's
// profile functions read and write.
class CHHApp : public utilities::IProfileApplication {
 public:
  CHHApp(const CHHApp&) = delete;
  CHHApp& operator=(const CHHApp&) = delete;
  ~CHHApp() override;

  // The name of the program's folder in the user's data folder.
  virtual std::string GetDataFolderName() const = 0;
  // The user's data folder, "/" and GetDataFolderName().
  std::string GetCommonAppDataFolder() const;

  // Opens the profile of the application under the company.
  void SetRegistryKey(const std::string& company);
  // Reads a recent-file list of that many entries from the profile.
  void LoadStdProfileSettings(std::size_t recentFileCount);
  // Writes the recent-file list back to the profile.
  void SaveStdProfileSettings();
  // Whether SetRegistryKey has opened the profile.
  bool HasProfile() const { return m_pProfile != nullptr; }

  // Profile values; reads give the default and writes fail (false) while
  // no profile is open.
  std::int32_t ReadProfileInt(const std::string& section, const std::string& entry, std::int32_t defaultValue) const;
  std::string ReadProfileString(const std::string& section, const std::string& entry,
                                const std::string& defaultValue) const;
  bool WriteProfileInt(const std::string& section, const std::string& entry, std::int32_t value) override;
  bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override;

  std::int32_t GetProfileInt(const std::string& section, const std::string& entry,
                             std::int32_t defaultValue) const override {
    return ReadProfileInt(section, entry, defaultValue);
  }
  std::string GetProfileString(const std::string& section, const std::string& entry,
                               const std::string& defaultValue) const override {
    return ReadProfileString(section, entry, defaultValue);
  }
  std::string GetDataFolder() const override { return GetCommonAppDataFolder(); }
  // The store behind the profile; null before SetRegistryKey.
  platform::CProfileStore* GetProfileStore() const { return m_pProfile.get(); }

  // Null before LoadStdProfileSettings.
  CRecentFileList* GetRecentFileList() { return m_pRecentFileList.get(); }
  const CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

  const std::string& GetAppName() const { return m_strAppName; }

 protected:
  explicit CHHApp(std::string appName);

 private:
  std::string m_strAppName;
  std::unique_ptr<platform::CProfileStore> m_pProfile;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
};
