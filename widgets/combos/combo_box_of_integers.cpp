#include "widgets/combos/combo_box_of_integers.h"

#include <QVariant>

namespace ui {

void CComboBoxOfIntegers::AddItem(const std::string& text, std::int64_t itemData) {
  addItem(QString::fromStdString(text), QVariant::fromValue<qint64>(itemData));
}

std::int64_t CComboBoxOfIntegers::GetItemData(int nIndex) const {
  if (nIndex < 0 || nIndex >= count()) {
    return 0;
  }
  return itemData(nIndex).value<qint64>();
}

bool CComboBoxOfIntegers::GetSelectedItemData(std::int64_t& value) const {
  if (currentIndex() < 0) {
    return false;
  }
  value = GetItemData(currentIndex());
  return true;
}

bool CComboBoxOfIntegers::SelectItemData(std::int64_t value) {
  // Panels load the same values again on every refresh: long lists of
  // times were searched from the top each time.
  if (currentIndex() >= 0 && GetItemData(currentIndex()) == value) {
    return true;
  }
  for (int n = 0; n < count(); ++n) {
    if (GetItemData(n) == value) {
      setCurrentIndex(n);
      return true;
    }
  }
  if (count() > 0) {
    setCurrentIndex(0);
  }
  return false;
}

bool CComboBoxOfIntegers::ReplaceItems(const CItems& items) {
  if (count() == static_cast<int>(items.size())) {
    bool bSame = true;
    for (int n = 0; n < count() && bSame; ++n) {
      const auto& [text, nData] = items[static_cast<std::size_t>(n)];
      bSame = GetItemData(n) == nData && itemText(n) == QString::fromStdString(text);
    }
    if (bSame) {
      return false;
    }
  }
  clear();
  for (const auto& [text, nData] : items) {
    AddItem(text, nData);
  }
  setCurrentIndex(-1);
  return true;
}

void CComboBoxOfIntegers::FillFromIntegers(const std::vector<std::int64_t>& values) {
  clear();
  for (const std::int64_t value : values) {
    AddItem(std::to_string(value), value);
  }
  setCurrentIndex(-1);
}

void CComboBoxOfIntegers::FillFromPairs(const std::vector<std::pair<int, std::string>>& pairs) {
  clear();
  for (const auto& [nValue, text] : pairs) {
    AddItem(text, nValue);
  }
  setCurrentIndex(-1);
}

void CComboBoxOfIntegers::FillFromMap(const std::map<int, std::string>& entries) {
  clear();
  for (const auto& [nValue, text] : entries) {
    AddItem(text, nValue);
  }
  setCurrentIndex(-1);
}

}  // namespace ui
