#include "engine/model/display/column_display_settings_menu.h"

#include <algorithm>

#include "engine/model/display/column_display_settings_library.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"

namespace aeolyx_engine_lib {

CColumnDisplaySettingsMenu::CColumnDisplaySettingsMenu(const CColumnDisplaySettingsLibrary& library,
                                                       const CWorkbook& workbook) {
  const std::vector<CColumnDisplaySettingsLibrary::SEntry>& entries = library.GetEntries();
  const std::vector<CColumnDisplaySettings> inUse = CWorkbookQuery(&workbook).GetColumnDisplaySettingsInUse();
  m_aEntries.reserve(1 + entries.size() + inUse.size());
  m_aEntries.push_back({CColumnDisplaySettings(), -1});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    m_aEntries.push_back({entries[i].m_settings, static_cast<std::int32_t>(i)});
  }
  for (const CColumnDisplaySettings& settings : inUse) {
    if (FindEntry(settings) < 0) {
      m_aEntries.push_back({settings, -1});
    }
  }
}

CColumnDisplaySettingsMenu::~CColumnDisplaySettingsMenu() = default;

std::int32_t CColumnDisplaySettingsMenu::FindEntry(const CColumnDisplaySettings& settings) const {
  const auto found = std::find_if(m_aEntries.begin(), m_aEntries.end(),
                                  [&settings](const SEntry& entry) { return entry.m_settings == settings; });
  return found == m_aEntries.end() ? -1 : static_cast<std::int32_t>(found - m_aEntries.begin());
}

}  // namespace aeolyx_engine_lib
