/*
 * Finds and reads list rows by the number stored in them rather than by position or text, with
 * both functions using the same item role.
 */
#include "widgets/utilities/list_box_data.h"

#include <QListWidget>

namespace utilities {

bool SelectListBoxItemData(QListWidget& listBox, std::int32_t value) {
  for (int n = 0; n < listBox.count(); ++n) {
    if (listBox.item(n)->data(kListBoxItemDataRole).toLongLong() == value) {
      listBox.setCurrentRow(n);
      return true;
    }
  }
  if (listBox.count() > 0) {
    listBox.setCurrentRow(0);
  }
  return false;
}

}  // namespace utilities

namespace ui {

std::int64_t GetListBoxSelectionData(const QListWidget* pListBox) {
  if (pListBox == nullptr) {
    return -1;
  }
  const QListWidgetItem* pItem = pListBox->currentItem();
  // In Qt the current item need not be selected, so both are checked; a stored -1 reads like no
  // selection.
  return pItem != nullptr && pItem->isSelected() ? pItem->data(utilities::kListBoxItemDataRole).toLongLong() : -1;
}

}  // namespace ui
