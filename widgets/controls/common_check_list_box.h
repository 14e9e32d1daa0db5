#pragma once
// The base of the program's check list boxes: a list with a check box in
// front of each entry, items that can be disabled one by one, and a window
// whose vertical scroll position follows the list. States are 0
// unchecked, 1 checked, 2 indeterminate; "checked" always means 1.

#include <QListWidget>

#include <vector>

namespace ui {

class CCommonCheckListBox : public QListWidget {
 public:
  explicit CCommonCheckListBox(QWidget* pParent = nullptr);

  // Appends an enabled, unchecked item.
  void AddItem(const QString& text);
  int GetCheck(int index) const;
  void SetCheck(int index, int state);
  bool IsItemEnabled(int index) const;
  void EnableItem(int index, bool bEnable);

  void EnableAll();
  std::vector<int> GetCheckedIndices() const;
  // Of the first n items.
  int GetItemsHeight(int n) const;
  // Both do nothing on an empty list.
  void UncheckAll();
  void CheckAllEnabled();
  // A "Select all" box's click: none checked when every enabled item was,
  // else every enabled item.
  void ToggleAllEnabled();
  // Disabled items are ignored, so an empty list is all checked.
  bool AreAllEnabledChecked() const;
  // 1 all enabled items checked, 2 some, 0 none.
  int GetOverallCheckState() const;

  // A list (or other scrolled window) that scrolls with this one; not
  // owned.
  void SetScrollPartner(QAbstractScrollArea* pPartner);

  // Run by the fill and check operations after they change states.
  virtual void OnChecksChanged() {}

 private:
  QAbstractScrollArea* m_pScrollPartner = nullptr;
};

}  // namespace ui
