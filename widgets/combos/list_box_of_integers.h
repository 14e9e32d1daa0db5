#pragma once
// A list box whose every entry carries an integer (its item data) that says
// what it stands for, as the drop-down lists of combo_box_of_integers.h do.

#include <QListWidget>

#include <cstdint>
#include <string>

namespace ui {

class CListBoxOfIntegers : public QListWidget {
 public:
  explicit CListBoxOfIntegers(QWidget* pParent = nullptr) : QListWidget(pParent) {}

  void AddItem(const std::string& text, std::int64_t itemData);
  // The item data of entry n; -1 outside the list.
  std::int64_t GetItemData(int nIndex) const;
  // -1 when nothing is selected.
  std::int64_t GetSelectedItemData() const;
  // The first entry with that item data, else the first entry; false when
  // none has it.
  bool SelectItemData(std::int64_t value);
};

}  // namespace ui
