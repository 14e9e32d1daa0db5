#include "widgets/combos/list_box_of_integers.h"

#include <QVariant>

namespace ui {

void CListBoxOfIntegers::AddItem(const std::string& text, std::int64_t itemData) {
  auto* pItem = new QListWidgetItem(QString::fromStdString(text), this);
  pItem->setData(Qt::UserRole, QVariant::fromValue<qint64>(itemData));
}

std::int64_t CListBoxOfIntegers::GetItemData(int nIndex) const {
  const QListWidgetItem* pItem = item(nIndex);
  return pItem != nullptr ? pItem->data(Qt::UserRole).value<qint64>() : -1;
}

std::int64_t CListBoxOfIntegers::GetSelectedItemData() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : selected.front()->data(Qt::UserRole).value<qint64>();
}

bool CListBoxOfIntegers::SelectItemData(std::int64_t value) {
  for (int n = 0; n < count(); ++n) {
    if (GetItemData(n) == value) {
      setCurrentRow(n);
      return true;
    }
  }
  if (count() > 0) {
    setCurrentRow(0);
  }
  return false;
}

}  // namespace ui
