/*
 * Connects the application object to its profile store and recent-file list, both of which are
 * created late. SetRegistryKey comes first, then LoadStdProfileSettings, and
 * SaveStdProfileSettings writes the list back. Until a profile is open, reads and writes fall back
 * instead of failing hard.
 */
#include "app/hh_app.h"

#include "platform/profile_store.h"
#include "platform/user_folders.h"

CHHApp::CHHApp(std::string appName) : m_strAppName(std::move(appName)) {}

// Defined here because the header only forward-declares CProfileStore, and unique_ptr needs the
// complete type to delete it.
CHHApp::~CHHApp() = default;

std::string CHHApp::GetCommonAppDataFolder() const { return platform::GetUserDataFolder() + "/" + GetDataFolderName(); }

void CHHApp::SetRegistryKey(const std::string& company) {
  m_pProfile = std::make_unique<platform::CProfileStore>(company, m_strAppName);
}

void CHHApp::LoadStdProfileSettings(std::size_t recentFileCount) {
  // The list is made even without a profile and then stays unread; opening the profile afterwards
  // does not fill it.
  m_pRecentFileList = std::make_unique<CRecentFileList>(recentFileCount);
  if (m_pProfile != nullptr) {
    m_pRecentFileList->ReadList(*m_pProfile);
  }
}

void CHHApp::SaveStdProfileSettings() {
  // Does nothing unless both the profile and the list exist.
  if (m_pProfile != nullptr && m_pRecentFileList != nullptr) {
    m_pRecentFileList->WriteList(*m_pProfile);
  }
}

std::int32_t CHHApp::ReadProfileInt(const std::string& section, const std::string& entry,
                                    std::int32_t defaultValue) const {
  return m_pProfile != nullptr ? m_pProfile->ReadProfileInt(section, entry, defaultValue) : defaultValue;
}

std::string CHHApp::ReadProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue) const {
  return m_pProfile != nullptr ? m_pProfile->ReadProfileString(section, entry, defaultValue) : defaultValue;
}

bool CHHApp::WriteProfileInt(const std::string& section, const std::string& entry, std::int32_t value) {
  return m_pProfile != nullptr && m_pProfile->WriteProfileInt(section, entry, value);
}

bool CHHApp::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) {
  return m_pProfile != nullptr && m_pProfile->WriteProfileString(section, entry, value);
}
