/*
 * Lists files by number and name and takes the progress of each in three further cells. Fill
 * starts the list anew without status texts, and SetStatusTexts later writes them for a row that
 * Fill made. InsertColumns comes first, as the other methods address its columns by index.
 */
#include "widgets/lists/list_ctrl_status.h"

namespace ui {

void CListCtrlStatus::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("#"), EColumnAlignment::Left, 25);
  InsertColumn(1, QStringLiteral("File Name"), EColumnAlignment::Left, 220);
  InsertColumn(2, QStringLiteral("Status"), EColumnAlignment::Left, 130);
  InsertColumn(3, QStringLiteral("Description"), EColumnAlignment::Left, 500);
  InsertColumn(4, QStringLiteral("Time Steps"), EColumnAlignment::Right, 40);
}

void CListCtrlStatus::Fill(const std::vector<std::string>& fileNames) {
  DeleteAllItems();
  for (std::size_t i = 0; i < fileNames.size(); ++i) {
    InsertItem(static_cast<int>(i), {});
    SetFileRow(static_cast<int>(i), fileNames[i]);
  }
  ApplyColumnWidths();
}

// A column without an entry in the map keeps its width; an empty map changes nothing.
void CListCtrlStatus::ApplyColumnWidths() {
  for (const auto& [nColumn, nWidth] : m_mapColumnWidths) {
    SetColumnWidth(nColumn, nWidth);
  }
}

// Leaves the status cells alone, so a row's name can be rewritten without losing them.
void CListCtrlStatus::SetFileRow(int nRow, const std::string& fileName) {
  SetCellText(nRow, 0, QString::number(nRow + 1));
  SetCellText(nRow, 1, QString::fromStdString(fileName));
}

void CListCtrlStatus::SetStatusTexts(int nRow, const std::string& status, const std::string& description,
                                     const std::string& timeSteps) {
  SetCellText(nRow, 2, QString::fromStdString(status));
  SetCellText(nRow, 3, QString::fromStdString(description));
  SetCellText(nRow, 4, QString::fromStdString(timeSteps));
}

}  // namespace ui
