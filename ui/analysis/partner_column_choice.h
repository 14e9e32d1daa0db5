#pragma once
// The default second column of a window that compares two: another column
// of the first one's type and statistic, the nearest in height (the other
// anemometer of a pair before another height), so that a window never
// opens with a column against itself.

namespace aeolyx_engine_lib {
class CWorkbook;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns;

// Selects in the combo the column of the other key's type and subtype
// nearest to it in height, the first in list order among equals; without
// one, the first entry that is not the other column; without that, the
// first entry. Nothing for an empty combo.
void SelectPartnerColumn(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CWorkbook& workbook,
                         const aeolyx_engine_lib::TriKey& other);

}  // namespace ui
