#pragma once
// A scrolled vertical list of check boxes, one child box per item. A click
// toggles one box; Shift+click gives the clicked box's new state to every
// box from it to the last box clicked without Shift. The owner is told of
// every change through ICheckBoxListCallBack. Two variants: items that
// carry integers, and data columns of the workbook with a limit on how
// many different units may be checked at once.

#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"

class QCheckBox;
class QScrollBar;

namespace aeolyx_engine_lib {
class CColumnExpression;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class ICheckBoxListCallBack {
 public:
  virtual ~ICheckBoxListCallBack() = default;
  // Once after every notifying change, also when no state changed.
  virtual void OnCheckListChanged() {}
  // Exactly one item changed.
  virtual void OnCheckListItemChanged(int /*index*/, bool /*checked*/) {}
  // More than one item changed; the receiver reads the states itself.
  virtual void OnCheckListItemsChanged() {}
};

class CCheckboxList : public QWidget {
 public:
  // Item i has the control ID 10051 + i; clicks reach every item, so that a
  // box never shows a tick the list does not hold.
  static constexpr int kFirstItemID = 10051;

  explicit CCheckboxList(QWidget* pParent = nullptr);
  ~CCheckboxList() override;

  void SetCallback(ICheckBoxListCallBack* pCallback) { m_pCallback = pCallback; }

  // Enabling leaves the items that a limit disabled disabled.
  virtual void Enable(bool bEnable);

  void ResetMetrics();
  void ClearItems();
  void AddItem(const QString& text);
  // Cuts or extends the list (new items have empty texts), then unchecks
  // all.
  void SetItemCount(int count);
  void SetItemText(int index, const QString& text);
  int GetItemCount() const { return static_cast<int>(m_apItems.size()); }

  void SetCheck(int index, bool bChecked, bool bNotify);
  // Disabled items and indices outside the list are skipped.
  void SetChecks(const std::vector<int>& indices, bool bChecked, bool bNotify);
  // Both skip disabled items; unchecking forgets them as checked too.
  void CheckAll();
  void UncheckAll();
  // Notifies once, as a change of many items.
  void SetCheckedItems(const std::vector<int>& indices);
  // Ascending.
  std::vector<int> GetCheckedItems() const;
  // In the order in which the items became checked.
  const std::vector<int>& GetCheckOrder() const { return m_anChecked; }
  // Disabled items are ignored, so an empty list is all checked.
  bool AreAllChecked() const;
  // 1 all enabled items checked, 2 some, 0 none.
  int GetOverallCheckState() const;

  void ScrollBy(int rows);
  void RecalcLayout();
  void PositionItems();

  int GetFirstVisible() const { return m_nFirstVisible; }
  int GetVisibleRows() const { return m_nVisibleRows; }
  bool IsScrollBarShown() const { return m_bScrollBarShown; }
  QCheckBox* GetItemButton(int index) const;
  QScrollBar* GetScrollBar() const { return m_pScrollBar; }
  bool IsItemDisabledByLimit(int index) const;
  // The item's own state, whatever the windows around the list.
  bool IsItemEnabled(int index) const;

 protected:
  virtual void OnChecksChanged() {}
  // The indices of a Shift+click range that take the new state.
  virtual std::vector<int> FilterRange(bool /*bChecked*/, const std::vector<int>& range) { return range; }
  void SetItemDisabledByLimit(int index, bool bDisabled);

  void keyPressEvent(QKeyEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  struct CCheckboxListItem;

  void OnItemClicked(int controlID);
  void OnScrollAction(int action);
  // True when the key scrolls the list.
  bool ScrollByKey(const QKeyEvent& event);
  void NotifyItemsChanged();
  void UpdateScrollPosition();
  int TextWidth(const QString& text) const;

  std::vector<std::shared_ptr<CCheckboxListItem>> m_apItems;
  std::vector<int> m_anChecked;
  int m_nAnchor = -1;
  int m_nVisibleRows = 0;
  int m_nFirstVisible = 0;
  int m_nTopMargin = 3;
  int m_nRightMargin = 0;
  int m_nContentWidth = 0;
  int m_nScrollBarWidth = 17;
  int m_nItemHeight = 16;
  int m_nRowPitch = 16;
  int m_nTextMargin = 5;
  bool m_bScrollBarShown = false;
  // Cut texts show in tooltips only while the widest item is wider than the
  // list.
  bool m_bToolTipActive = false;
  QScrollBar* m_pScrollBar;
  bool m_bSuppressNotify = false;
  ICheckBoxListCallBack* m_pCallback = nullptr;  // never owned
};

class CCheckboxListOfIntegers : public CCheckboxList {
 public:
  using CCheckboxList::CCheckboxList;

  // Unchecks all.
  void SetItems(const std::vector<std::pair<QString, int>>& items);
  const std::vector<std::pair<QString, int>>& GetItems() const { return m_aItems; }

 private:
  std::vector<std::pair<QString, int>> m_aItems;
};

class CLegacyCheckboxListOfColumns : public CCheckboxList {
 public:
  using CCheckboxList::CCheckboxList;

  // -1: no limit.
  void SetMaxUnits(int maxUnits) { m_nMaxUnits = maxUnits; }
  // The active datasets' columns that match the expression.
  void FillFromWorkbook(const aeolyx_engine_lib::CWorkbook& workbook,
                        const aeolyx_engine_lib::CColumnExpression& expression);
  // True when at least one key was found.
  bool CheckColumnKeys(const std::vector<aeolyx_engine_lib::TriKey>& keys);
  bool CheckColumnKey(const aeolyx_engine_lib::TriKey& key);
  // In ascending index order.
  std::vector<aeolyx_engine_lib::TriKey> GetCheckedColumnKeys() const;
  // Each once, in the order the items were checked.
  std::vector<std::string> GetCheckedUnitsTexts() const;

 protected:
  void OnChecksChanged() override;
  // A Shift+click acts as a plain click: ranges would cross the limit.
  std::vector<int> FilterRange(bool bChecked, const std::vector<int>& range) override;

 private:
  int m_nMaxUnits = -1;
  std::vector<std::string> m_astrUnits;
  std::vector<aeolyx_engine_lib::TriKey> m_akColumns;
};

}  // namespace ui
