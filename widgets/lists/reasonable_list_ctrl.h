#pragma once
// The grid framework's list with its own store of cell colours and
// tooltips, kept by row index (the owner fills it when it fills the list),
// the header of the framework, selection moves by one row, and callbacks
// for a row that became selected and for a changed check box.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw_context.h"
#include "platform/list_view_ctrl.h"

namespace ui {

class CReasonableHeaderCtrl;

// A colour of -1 is none: the list's own shows.
struct SReasonableCellAttributes {
  std::int32_t m_clrBackground = -1;
  std::int32_t m_clrText = -1;
  // Empty: the cell shows no tooltip.
  QString m_strToolTip;
};

class CReasonableListCtrl : public platform::CListViewCtrl {
 public:
  explicit CReasonableListCtrl(QWidget* pParent = nullptr);

  // Null for a negative row or column and beyond the stored entries.
  SReasonableCellAttributes* GetCellAttributes(int nRow, int nColumn);
  // The row's first entry; a row of the list without entries gets one
  // (the store grows up to it) when the list has a column. Null for a
  // negative row and beyond the list.
  SReasonableCellAttributes* GetRowAttributes(int nRow);
  // The store itself, one list of entries per row from row 0.
  std::vector<std::vector<SReasonableCellAttributes>>& GetAttributeStore() { return m_cells; }

  QColor GetCellTextColor(int nRow, int nColumn) const override;
  QColor GetCellBkColor(int nRow, int nColumn) const override;
  QString GetCellToolTip(int nRow, int nColumn) const override;

  // The first selected row gives way to the one before (after) it; false,
  // changing nothing, without a selection and at the first (last) row.
  bool SelectPreviousRow();
  bool SelectNextRow();

  CReasonableHeaderCtrl& GetHeaderCtrl() const { return *m_pHeader; }

  // Called with the row when a row became selected, and with the row and
  // its new check state when a check box changed; neither while
  // notifications are suppressed.
  void SetSelectionCallback(std::function<void(int nRow)> callback) { m_onSelected = std::move(callback); }
  void SetCheckCallback(std::function<void(int nRow, bool bChecked)> callback) { m_onChecked = std::move(callback); }

  bool m_bSuppressNotifications = false;
  platform::ColorRef m_clrSelectedBackground = platform::MakeColorRef(255, 255, 205);

 private:
  const SReasonableCellAttributes* FindCell(int nRow, int nColumn) const;
  bool MoveSelection(int nStep);

  std::vector<std::vector<SReasonableCellAttributes>> m_cells;
  CReasonableHeaderCtrl* m_pHeader;
  std::function<void(int)> m_onSelected;
  std::function<void(int, bool)> m_onChecked;
  std::vector<int> m_anSelectedBefore;
};

}  // namespace ui
