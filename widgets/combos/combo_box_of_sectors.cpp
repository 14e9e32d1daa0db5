#include "widgets/combos/combo_box_of_sectors.h"

#include "engine/analysis/calculated/calculation_functions.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"

namespace ui {

void CComboBoxOfSectors::Fill(int maxSectors, bool offerOne) {
  CItems items;
  for (const int count : aeolyx_engine_lib::GetSectorCountChoices(maxSectors, offerOne)) {
    items.emplace_back(utilities::UInt64ToString(static_cast<std::uint64_t>(count), true), count);
  }
  ReplaceItems(items);
  SelectItemData(aeolyx_engine_lib::GetUserPreferences().GetDefaultWindRoseDirectionSectors());
}

int CComboBoxOfSectors::GetNumberOfSectors() const {
  std::int64_t sectors = 0;
  if (!GetSelectedItemData(sectors) || sectors <= 0) {
    return 12;
  }
  return static_cast<int>(sectors);
}

}  // namespace ui
