#pragma once
// The revisions of a dataset, newest first, limited to the categories the
// user picked: ID, user, date and time, whether it can be undone or
// trimmed, its stored size and its description. Row i stands for entry i
// of the row records. The cells are read from the revisions as they are
// shown, so that a history of thousands of revisions lists at once.

#include <QTableView>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/revise/revision_stack_model.h"

namespace aeolyx_engine_lib {
class CRevision;
}

namespace ui {

class CListCtrlRevisionStack : public QTableView {
 public:
  struct SRowRevision {
    std::string m_idRevision;
    bool m_bTrimmable = false;
  };

  explicit CListCtrlRevisionStack(QWidget* pParent = nullptr);

  // The columns at their first widths, none narrower than its heading.
  void InsertColumns();
  // The revisions come oldest first and must outlive the rows, up to the
  // next Fill or DeleteAllItems; a revision shows when its category (0 for
  // a kind without one) is among the categories.
  void Fill(const std::vector<aeolyx_engine_lib::CRevision>& revisions, const std::vector<std::int32_t>& categories);
  void DeleteAllItems();

  int GetItemCount() const { return m_pModel->rowCount(); }
  QString GetItemText(int nRow, int nColumn) const { return m_pModel->GetCellText(nRow, nColumn); }
  int GetColumnCount() const { return m_pModel->columnCount(); }
  QString GetColumnHeading(int nColumn) const;
  // 0 for a column that does not exist or is hidden.
  int GetColumnWidth(int nColumn) const;
  void SetColumnWidth(int nColumn, int nWidth);
  bool SetItemSelected(int nRow, bool bSelected);
  // Ascending.
  std::vector<int> GetSelectedItems() const;

  // The shown columns as tab-separated text; false when the file cannot be
  // written.
  bool ExportToTextFile(const std::string& path) const;
  void SaveColumnWidths(const std::string& section, const std::string& entry) const;
  bool LoadColumnWidths(const std::string& section, const std::string& entry);

  std::vector<SRowRevision> m_aRowRevisions;

 private:
  CRevisionStackModel* m_pModel;  // a child: it goes after the view
};

}  // namespace ui
