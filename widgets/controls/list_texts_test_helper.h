#pragma once
// For tests of list controls: the texts of a list's rows or a combo's
// entries, in order.

#include <QComboBox>
#include <QListWidget>
#include <string>
#include <vector>

namespace ui::testing {

inline std::vector<std::string> ListRowTexts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int n = 0; n < list.count(); ++n) {
    texts.push_back(list.item(n)->text().toStdString());
  }
  return texts;
}

inline std::vector<std::string> ComboItemTexts(const QComboBox& combo) {
  std::vector<std::string> texts;
  for (int n = 0; n < combo.count(); ++n) {
    texts.push_back(combo.itemText(n).toStdString());
  }
  return texts;
}

}  // namespace ui::testing
