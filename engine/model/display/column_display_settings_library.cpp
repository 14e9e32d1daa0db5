#include "engine/model/display/column_display_settings_library.h"

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"

namespace aeolyx_engine_lib {

CColumnDisplaySettingsLibrary::CColumnDisplaySettingsLibrary(const std::string& folder) {
  if (!folder.empty()) {
    LoadFiles(file_functions::FindFiles(folder, "*.xml"));
  }
}

CColumnDisplaySettingsLibrary::~CColumnDisplaySettingsLibrary() = default;

bool CColumnDisplaySettingsLibrary::LoadFiles(const std::vector<std::string>& paths) {
  bool loaded = false;
  for (const std::string& path : paths) {
    CColumnDisplaySettings settings;
    // No receiver: a file that does not read is left out without a word.
    if (LoadFromXMLFile(path, settings, {})) {
      m_aEntries.push_back({std::move(settings), path});
      loaded = true;
    }
  }
  return loaded;
}

std::pair<CColumnDisplaySettings, bool> CColumnDisplaySettingsLibrary::GetPreferredSettings() const {
  const std::string name = GetUserPreferences().GetPreferredColumnDisplaySettings();
  if (!name.empty()) {
    for (const SEntry& entry : m_aEntries) {
      if (entry.m_settings.m_strName == name) {
        return {entry.m_settings, true};
      }
    }
  }
  return {CColumnDisplaySettings(), false};
}

}  // namespace aeolyx_engine_lib
