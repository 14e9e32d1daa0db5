#pragma once
// The base of most of the program's lists: every row carries a record with
// one cell record per column (text, tooltip, background and text colour),
// which the colouring and tooltip layers read (colored_mediocre_list_ctrl.h)
// and which travels with its row. The base moves the selected row up or
// down, keeps column widths in the user's profile, sizes columns to their
// contents and writes the list as a tab-separated text file. The concrete
// lists add their columns (InsertColumns) and fill their rows.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/list_view_ctrl.h"

namespace ui {

// A colour of -1 is none: the list's own colour shows.
class CMediocreDataItem {
 public:
  virtual ~CMediocreDataItem();

  std::int32_t m_clrBackground = -1;
  std::int32_t m_clrText = -1;
  QString m_strText;
  // Empty: the cell's displayed text serves as its tooltip.
  QString m_strToolTip;
};

// The record of a row, owned by the list; its destructor frees the cells
// (and a larger record's own members).
struct SMediocreItemData : platform::IListItemData {
  // One default cell per column.
  explicit SMediocreItemData(int nColumns);

  std::int32_t m_nTag = 0;
  std::map<int, std::shared_ptr<CMediocreDataItem>> m_mapCells;
};

// The record of the dataset lists' rows.
struct SMediocreDatasetItemData : SMediocreItemData {
  SMediocreDatasetItemData(int nColumns, std::string datasetID)
      : SMediocreItemData(nColumns), m_strDatasetID(std::move(datasetID)) {}

  std::string m_strDatasetID;
};

class CMediocreListCtrl : public platform::CListViewCtrl {
 public:
  explicit CMediocreListCtrl(QWidget* pParent = nullptr) : platform::CListViewCtrl(pParent) {}

  // Stores the texts and colours in the row's cell record, when the row has
  // a record (the column must then have a cell: a missing one throws
  // std::out_of_range), and shows the text in any case. False outside the
  // list.
  virtual bool SetCellText(int nRow, int nColumn, const QString& text, const QString& toolTip = {},
                           std::int32_t clrBackground = -1, std::int32_t clrText = -1);
  // Only the tooltip; false for a row without a record or a column without
  // a cell.
  virtual bool SetCellToolTip(int nRow, int nColumn, const QString& toolTip);
  // A row at the end with the text in column 0 and a fresh record; its
  // index.
  virtual int AddRow(const QString& text);
  // The first selected row trades places with its neighbour, taking its
  // texts, check box and record along, and stays selected; false without a
  // selection and at either end.
  virtual bool MoveSelectedItemUp();
  virtual bool MoveSelectedItemDown();

  // The widths of every column in pixels, joined by "," ("120,80,61"),
  // under the profile's section and entry.
  void SaveColumnWidths(const std::string& section, const std::string& entry) const;
  // Applies stored widths split at every tab or comma when there are as
  // many as columns (a piece that is no number gives 0); otherwise, and
  // for a missing entry, changes nothing and answers false.
  bool LoadColumnWidths(const std::string& section, const std::string& entry);
  void SetCheckAll(bool bChecked);
  // Every column as wide as the larger of its contents and its heading
  // need; with `firstColumnByRowHeight` column 0 instead takes 1.2 times
  // the row height (its check box or icon), when there are rows.
  void AutoSizeColumns(bool firstColumnByRowHeight);
  // The headings, then one line per row, of the columns wider than 0: each
  // value followed by a tab, the last of a line by a line break. False when
  // the file cannot be written.
  bool ExportToTextFile(const std::string& path) const;
  // Deselects every selected row.
  void ClearSelection();

  // The row's record; null for a row without one.
  SMediocreItemData* GetRowRecord(int nRow) const;

 protected:
  // SetCellText with the row's record (GetRowRecord, or null) looked up
  // once by a caller that writes a whole row.
  bool SetCellTextOfRecord(SMediocreItemData* pRecord, int nRow, int nColumn, const QString& text,
                           const QString& toolTip = {}, std::int32_t clrBackground = -1, std::int32_t clrText = -1);

 private:
  bool MoveSelectedItem(int nStep);
};

}  // namespace ui
