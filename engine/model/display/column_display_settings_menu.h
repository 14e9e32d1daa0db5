#pragma once
// The list from which the column-display page picks a dataset's column
// display settings: the built-in default, every entry of the user's
// library, and every other settings object a dataset of the workbook uses.

#include <cstdint>
#include <vector>

#include "engine/model/display/column_display_settings.h"

namespace aeolyx_engine_lib {

class CColumnDisplaySettingsLibrary;
class CWorkbook;

class CColumnDisplaySettingsMenu {
 public:
  struct SEntry {
    CColumnDisplaySettings m_settings;
    std::int32_t m_iLibraryIndex = -1;  // the library position; -1 outside the library
  };

  // The default first, then the library in its order, then the settings in
  // use in the workbook that equal no entry listed before them. Library
  // entries are never compared with each other or with the default.
  CColumnDisplaySettingsMenu(const CColumnDisplaySettingsLibrary& library, const CWorkbook& workbook);
  virtual ~CColumnDisplaySettingsMenu();

  // The position of the first entry equal to the settings; -1 when none.
  std::int32_t FindEntry(const CColumnDisplaySettings& settings) const;

  const std::vector<SEntry>& GetEntries() const { return m_aEntries; }

 private:
  std::vector<SEntry> m_aEntries;
};

}  // namespace aeolyx_engine_lib
