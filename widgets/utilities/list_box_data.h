#pragma once
// List boxes whose entries stand for numbers: each entry carries its item
// data under one role, and the dialogs select and read entries by it.

#include <Qt>
#include <cstdint>

class QListWidget;

namespace utilities {

inline constexpr int kListBoxItemDataRole = Qt::UserRole;

// Selects the first entry with the item data and answers true; when none
// has it, selects the first entry (when there is one) and answers false.
bool SelectListBoxItemData(QListWidget& listBox, std::int32_t value);

}  // namespace utilities

namespace ui {

// The item data of the selected entry; -1 without a list box or a
// selection.
std::int64_t GetListBoxSelectionData(const QListWidget* pListBox);

}  // namespace ui
