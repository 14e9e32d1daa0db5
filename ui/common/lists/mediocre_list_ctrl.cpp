#include "ui/common/lists/mediocre_list_ctrl.h"

#include <QHeaderView>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/foundation/texts/string_utilities.h"
#include "ui/common/lists/list_selection.h"
#include "ui/common/utilities/profile_functions.h"
#include "ui/common/utilities/ui_utilities.h"

namespace ui {
namespace {

// Headings are read as the header gives them: at most this many characters.
constexpr int kLongestHeading = 255;

// A stored width: its leading number, 0 when there is none, taken modulo
// 65536 as the list's widths are.
int StoredWidth(const std::string& piece) { return static_cast<std::uint16_t>(std::atoi(piece.c_str())); }

}  // namespace

CMediocreDataItem::~CMediocreDataItem() = default;

SMediocreItemData::SMediocreItemData(int nColumns) {
  for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
    m_mapCells.emplace(nColumn, std::make_shared<CMediocreDataItem>());
  }
}

SMediocreItemData* CMediocreListCtrl::GetRowRecord(int nRow) const {
  return dynamic_cast<SMediocreItemData*>(GetItemData(nRow));
}

bool CMediocreListCtrl::SetCellText(int nRow, int nColumn, const QString& text, const QString& toolTip,
                                    std::int32_t clrBackground, std::int32_t clrText) {
  if (SMediocreItemData* pRecord = GetRowRecord(nRow)) {
    CMediocreDataItem& cell = *pRecord->m_mapCells.at(nColumn);
    cell.m_strText = text;
    cell.m_strToolTip = toolTip;
    cell.m_clrBackground = clrBackground;
    cell.m_clrText = clrText;
  }
  return SetItemText(nRow, nColumn, text);
}

bool CMediocreListCtrl::SetCellToolTip(int nRow, int nColumn, const QString& toolTip) {
  SMediocreItemData* pRecord = GetRowRecord(nRow);
  if (pRecord == nullptr) {
    return false;
  }
  const auto found = pRecord->m_mapCells.find(nColumn);
  if (found == pRecord->m_mapCells.end()) {
    return false;
  }
  found->second->m_strToolTip = toolTip;
  return true;
}

int CMediocreListCtrl::AddRow(const QString& text) {
  const int nRow = InsertItem(GetItemCount(), text);
  SetItemData(nRow, std::make_unique<SMediocreItemData>(GetColumnCount()));
  return nRow;
}

bool CMediocreListCtrl::MoveSelectedItemUp() { return MoveSelectedItem(1); }
bool CMediocreListCtrl::MoveSelectedItemDown() { return MoveSelectedItem(-1); }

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
  SetItemSelected(nRow, false);
  SetItemSelected(nTo, true);
  viewport()->update();
  return true;
}

void CMediocreListCtrl::SaveColumnWidths(const std::string& section, const std::string& entry) const {
  utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  if (pApplication == nullptr) {
    return;
  }
  std::string text;
  for (int nColumn = 0; nColumn < GetColumnCount(); ++nColumn) {
    text += (nColumn > 0 ? "," : "") + std::to_string(GetColumnWidth(nColumn));
  }
  utilities::WriteProfileString(*pApplication, section, entry, text);
}

bool CMediocreListCtrl::LoadColumnWidths(const std::string& section, const std::string& entry) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  if (pApplication == nullptr) {
    return false;
  }
  const std::string text = utilities::ReadProfileString(*pApplication, section, entry, "");
  utilities::StringList pieces;
  if (text.empty() ||
      utilities::SplitString(text, pieces, "\t,", false) != static_cast<std::size_t>(GetColumnCount())) {
    return false;
  }
  for (int nColumn = 0; nColumn < GetColumnCount(); ++nColumn) {
    SetColumnWidth(nColumn, StoredWidth(pieces[static_cast<std::size_t>(nColumn)]));
  }
  return true;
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
    SetColumnWidth(0, nHeight + static_cast<int>(std::lround(nHeight * 0.2)));
  }
  setUpdatesEnabled(true);
}

bool CMediocreListCtrl::ExportToTextFile(const std::string& path) const {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    return false;
  }
  std::vector<int> shown;
  for (int nColumn = 0; nColumn < GetColumnCount(); ++nColumn) {
    if (GetColumnWidth(nColumn) > 0) {
      shown.push_back(nColumn);
    }
  }
  // The last shown column ends the line, also when a hidden column follows
  // it, so that every row keeps a line of its own.
  const auto writeLine = [&file, &shown](const auto& textOf) {
    for (std::size_t n = 0; n < shown.size(); ++n) {
      file << utilities::ToUTF8(textOf(shown[n])) << (n + 1 < shown.size() ? '\t' : '\n');
    }
  };
  writeLine([this](int nColumn) { return GetColumnHeading(nColumn).left(kLongestHeading); });
  for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
    writeLine([this, nRow](int nColumn) { return GetItemText(nRow, nColumn); });
  }
  file.flush();
  return static_cast<bool>(file);
}

void CMediocreListCtrl::ClearSelection() { ClearListSelection(this); }

}  // namespace ui
