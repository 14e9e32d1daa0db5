/*
 * Keeps colours and tooltips in a store indexed by row and column beside the list, and answers the
 * list's questions about a cell from it. The store may be shorter than the list: FindCell gives
 * null for what it lacks, and the colour getters then fall back to the selection colour or the
 * palette. Selection changes are compared with the selection before them, so the owner hears only
 * of rows that were added.
 */
#include "widgets/lists/reasonable_list_ctrl.h"

#include <QPalette>
#include <algorithm>

#include "widgets/lists/reasonable_header_ctrl.h"

namespace ui {
namespace {

QColor FromColorRef(std::int32_t colour) {
  const auto c = static_cast<platform::ColorRef>(colour);
  return QColor(platform::GetRed(c), platform::GetGreen(c), platform::GetBlue(c));
}

}  // namespace

CReasonableListCtrl::CReasonableListCtrl(QWidget* pParent)
    : platform::CListViewCtrl(pParent), m_pHeader(new CReasonableHeaderCtrl(this)) {
  setHorizontalHeader(m_pHeader);
  m_pHeader->setSectionsClickable(false);
  // Lifts the style's minimum section width, so that very narrow columns are allowed.
  m_pHeader->setMinimumSectionSize(0);
  SetSelectionChangedHandler([this] {
    std::vector<int> selected = GetSelectedItems();
    if (!m_bSuppressNotifications && m_onSelected) {
      for (const int nRow : selected) {
        // The search needs the earlier rows in ascending order. With 1 selected before and 1 and 3
        // now, only 3 is reported.
        if (!std::binary_search(m_anSelectedBefore.begin(), m_anSelectedBefore.end(), nRow)) {
          m_onSelected(nRow);
        }
      }
    }
    // Updated while notifications are suppressed too; otherwise rows selected in that time would
    // be reported at the next change.
    m_anSelectedBefore = std::move(selected);
  });
  SetCheckChangedHandler([this](int nRow, bool bChecked) {
    if (!m_bSuppressNotifications && m_onChecked && nRow >= 0) {
      m_onChecked(nRow, bChecked);
    }
  });
}

SReasonableCellAttributes* CReasonableListCtrl::GetCellAttributes(int nRow, int nColumn) {
  return const_cast<SReasonableCellAttributes*>(FindCell(nRow, nColumn));
}

const SReasonableCellAttributes* CReasonableListCtrl::FindCell(int nRow, int nColumn) const {
  if (nRow < 0 || nColumn < 0 || static_cast<std::size_t>(nRow) >= m_cells.size()) {
    return nullptr;
  }
  const auto& row = m_cells[static_cast<std::size_t>(nRow)];
  return static_cast<std::size_t>(nColumn) < row.size() ? &row[static_cast<std::size_t>(nColumn)] : nullptr;
}

SReasonableCellAttributes* CReasonableListCtrl::GetRowAttributes(int nRow) {
  if (nRow < 0 || nRow >= GetItemCount()) {
    return nullptr;
  }
  if (static_cast<std::size_t>(nRow) >= m_cells.size()) {
    // Asking for row 2 of an empty store makes three rows, of which only row 2 then gets an entry.
    m_cells.resize(static_cast<std::size_t>(nRow) + 1);
  }
  auto& row = m_cells[static_cast<std::size_t>(nRow)];
  if (row.empty() && GetColumnCount() > 0) {
    row.emplace_back();
  }
  return row.empty() ? nullptr : &row.front();
}

QColor CReasonableListCtrl::GetCellTextColor(int nRow, int nColumn) const {
  const SReasonableCellAttributes* pCell = FindCell(nRow, nColumn);
  return pCell != nullptr && pCell->m_clrText != -1 ? FromColorRef(pCell->m_clrText) : palette().color(QPalette::Text);
}

QColor CReasonableListCtrl::GetCellBkColor(int nRow, int nColumn) const {
  const SReasonableCellAttributes* pCell = FindCell(nRow, nColumn);
  // The cell's own colour comes before the selection colour, so a coloured cell looks the same in
  // a selected row.
  if (pCell != nullptr && pCell->m_clrBackground != -1) {
    return FromColorRef(pCell->m_clrBackground);
  }
  return IsItemSelected(nRow) ? FromColorRef(static_cast<std::int32_t>(m_clrSelectedBackground))
                              : palette().color(QPalette::Base);
}

QString CReasonableListCtrl::GetCellToolTip(int nRow, int nColumn) const {
  const SReasonableCellAttributes* pCell = FindCell(nRow, nColumn);
  return pCell != nullptr ? pCell->m_strToolTip : QString();
}

bool CReasonableListCtrl::SelectPreviousRow() { return MoveSelection(-1); }
bool CReasonableListCtrl::SelectNextRow() { return MoveSelection(1); }

bool CReasonableListCtrl::MoveSelection(int nStep) {
  const std::vector<int> selected = GetSelectedItems();
  if (selected.empty()) {
    return false;
  }
  const int nTo = selected.front() + nStep;
  if (nTo < 0 || nTo >= GetItemCount()) {
    return false;
  }
  // Only the first selected row moves and others stay selected: 1 and 3 with a step of 1 become 2
  // and 3.
  SetItemSelected(selected.front(), false);
  SetItemSelected(nTo, true);
  // The backgrounds depend on the selection, so the cells are painted again.
  viewport()->update();
  return true;
}

}  // namespace ui
