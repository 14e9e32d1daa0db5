/*
 * Keeps a record beside each row, with the text, tool tip and colours of its cells, while the
 * view's own item holds the text that is shown. AddRow creates the row and then its record, and
 * SetCellText writes to both. The record is sized by the columns present at that moment, so the
 * columns have to be inserted before the rows. Moving, sizing, checking and exporting work on the
 * rows through the base list and shared helpers.
 */
#include "widgets/lists/mediocre_list_ctrl.h"

#include <cmath>

#include "widgets/lists/list_selection.h"
#include "widgets/lists/table_view_files.h"

namespace ui {

CMediocreDataItem::~CMediocreDataItem() = default;

// Makes a separate cell for each index from 0 to nColumns - 1. A column added to the list later
// has no cell in this record.
SMediocreItemData::SMediocreItemData(int nColumns) {
  for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
    m_mapCells.emplace(nColumn, std::make_shared<CMediocreDataItem>());
  }
}

// The cast gives null for a row without data or with data of another type, so callers have to test
// the result.
SMediocreItemData* CMediocreListCtrl::GetRowRecord(int nRow) const {
  return dynamic_cast<SMediocreItemData*>(GetItemData(nRow));
}

bool CMediocreListCtrl::SetCellText(int nRow, int nColumn, const QString& text, const QString& toolTip,
                                    std::int32_t clrBackground, std::int32_t clrText) {
  return SetCellTextOfRecord(GetRowRecord(nRow), nRow, nColumn, text, toolTip, clrBackground, clrText);
}

// Without a record the text is still shown, but the tool tip and colours are dropped. The result
// is that of SetItemText and does not tell whether the record changed.
bool CMediocreListCtrl::SetCellTextOfRecord(SMediocreItemData* pRecord, int nRow, int nColumn, const QString& text,
                                            const QString& toolTip, std::int32_t clrBackground,
                                            std::int32_t clrText) {
  if (pRecord != nullptr) {
    // at() throws for a column the record has no cell for.
    CMediocreDataItem& cell = *pRecord->m_mapCells.at(nColumn);
    // Rows are rewritten whole after every change, mostly with what they
    // already show: an equal cell keeps its own strings.
    if (cell.m_clrBackground != clrBackground || cell.m_clrText != clrText || cell.m_strText != text ||
        cell.m_strToolTip != toolTip) {
      cell.m_strText = text;
      cell.m_strToolTip = toolTip;
      cell.m_clrBackground = clrBackground;
      cell.m_clrText = clrText;
    }
  }
  // The item itself leaves an equal text alone; it may show another text
  // than its record (a row's first text is shown before it has a record).
  return SetItemText(nRow, nColumn, text);
}

bool CMediocreListCtrl::SetCellToolTip(int nRow, int nColumn, const QString& toolTip) {
  SMediocreItemData* pRecord = GetRowRecord(nRow);
  if (pRecord == nullptr) {
    return false;
  }
  // Looked up with find, so an unknown column gives false here rather than the exception of
  // SetCellText.
  const auto found = pRecord->m_mapCells.find(nColumn);
  if (found == pRecord->m_mapCells.end()) {
    return false;
  }
  found->second->m_strToolTip = toolTip;
  return true;
}

int CMediocreListCtrl::AddRow(const QString& text) {
  const int nRow = InsertItem(GetItemCount(), text);
  // The record starts with empty cells: the text passed in is in the item alone until SetCellText
  // writes it to both.
  SetItemData(nRow, std::make_unique<SMediocreItemData>(GetColumnCount()));
  return nRow;
}

bool CMediocreListCtrl::MoveSelectedItemUp() { return MoveSelectedItem(1); }
bool CMediocreListCtrl::MoveSelectedItemDown() { return MoveSelectedItem(-1); }

// The step is subtracted, so 1 moves up: row 3 goes to 2, and with -1 to 4. Just the first of the
// selected rows moves, and at either end of the list nothing changes.
bool CMediocreListCtrl::MoveSelectedItem(int nStep) {
  const std::vector<int> selected = GetSelectedItems();
  if (selected.empty()) {
    return false;
  }
  const int nRow = selected.front();
  const int nTo = nRow - nStep;
  if (nTo < 0 || nTo >= GetItemCount()) {
    return false;
  }
  SwapRows(nRow, nTo);
  // The selection goes along to the new place, so that repeated calls keep moving the same row.
  SetItemSelected(nRow, false);
  SetItemSelected(nTo, true);
  viewport()->update();
  return true;
}

void CMediocreListCtrl::SaveColumnWidths(const std::string& section, const std::string& entry) const {
  SaveTableViewColumnWidths(*this, section, entry);
}

bool CMediocreListCtrl::LoadColumnWidths(const std::string& section, const std::string& entry) {
  return LoadTableViewColumnWidths(*this, section, entry);
}

void CMediocreListCtrl::SetCheckAll(bool bChecked) {
  for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
    SetCheck(nRow, bChecked);
  }
}

void CMediocreListCtrl::AutoSizeColumns(bool firstColumnByRowHeight) {
  setUpdatesEnabled(false);
  for (int nColumn = firstColumnByRowHeight ? 1 : 0; nColumn < GetColumnCount(); ++nColumn) {
    AutoSizeColumn(nColumn);
  }
  if (firstColumnByRowHeight && GetItemCount() > 0) {
    const int nHeight = GetRowHeight();
    // A fifth is added to the row height: 20 gives 24. Without rows there is no height to go by,
    // and the first column keeps its width.
    SetColumnWidth(0, nHeight + static_cast<int>(std::lround(nHeight * 0.2)));
  }
  setUpdatesEnabled(true);
}

// Exports the table as it stands, so a list that writes its texts late has to fill its rows first,
// as CListCtrlFlaggedSegments does.
bool CMediocreListCtrl::ExportToTextFile(const std::string& path) const { return ExportTableViewToTextFile(*this, path); }

void CMediocreListCtrl::ClearSelection() { ClearListSelection(this); }

}  // namespace ui
