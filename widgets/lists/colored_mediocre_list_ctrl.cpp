/*
 * Chooses the colours and the tooltip of a list cell from its cell record. The methods look the
 * cell up through FindCell and fall back step by step: to the selection colour, to the palette or
 * to the cell's text.
 */
#include "widgets/lists/colored_mediocre_list_ctrl.h"

#include <QPalette>

namespace ui {
namespace {

QColor FromColorRef(platform::ColorRef colour) {
  return QColor(platform::GetRed(colour), platform::GetGreen(colour), platform::GetBlue(colour));
}

// The cell record of a cell of the list; null outside the list, for a row
// without a record and for a column without a cell.
const CMediocreDataItem* FindCell(const CMediocreListCtrl& list, int nRow, int nColumn) {
  const SMediocreItemData* pRecord = list.GetRowRecord(nRow);
  if (pRecord == nullptr || nColumn < 0 || nColumn >= list.GetColumnCount()) {
    return nullptr;
  }
  const auto found = pRecord->m_mapCells.find(nColumn);
  // The record's map keeps ownership; the caller merely borrows the pointer.
  return found != pRecord->m_mapCells.end() ? found->second.get() : nullptr;
}

}  // namespace

QColor CColoredMediocreListCtrl::GetCellTextColor(int nRow, int nColumn) const {
  // Tested separately because FindCell also gives null for a missing cell in a row that has a
  // record, and that case takes the palette colour instead.
  if (GetRowRecord(nRow) == nullptr) {
    return CMediocreListCtrl::GetCellTextColor(nRow, nColumn);
  }
  const CMediocreDataItem* pCell = FindCell(*this, nRow, nColumn);
  // -1 marks "no colour", so 0, which is black, still counts as a colour of its own.
  return pCell != nullptr && pCell->m_clrText != -1 ? FromColorRef(static_cast<platform::ColorRef>(pCell->m_clrText))
                                                    : palette().color(QPalette::Text);
}

QColor CColoredMediocreListCtrl::GetCellBkColor(int nRow, int nColumn) const {
  if (GetRowRecord(nRow) == nullptr) {
    return CMediocreListCtrl::GetCellBkColor(nRow, nColumn);
  }
  const CMediocreDataItem* pCell = FindCell(*this, nRow, nColumn);
  if (pCell != nullptr && pCell->m_clrBackground != -1) {
    return FromColorRef(static_cast<platform::ColorRef>(pCell->m_clrBackground));
  }
  // Reached without a cell colour, so a cell's own background stays visible on a selected row.
  return IsItemSelected(nRow) ? FromColorRef(m_clrSelectedBackground) : palette().color(QPalette::Base);
}

QString CTTMediocreListCtrl::GetCellToolTip(int nRow, int nColumn) const {
  const CMediocreDataItem* pCell = FindCell(*this, nRow, nColumn);
  return pCell != nullptr && !pCell->m_strToolTip.isEmpty() ? pCell->m_strToolTip : GetItemText(nRow, nColumn);
}

}  // namespace ui
