#pragma once
// The revision list's cells read from the dataset's revisions when they are
// shown: a row keeps only where its revision stands, so that filling the
// list of a long history costs no more than choosing its rows, and each
// text is made when the list paints, exports or copies it.

#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {
class CRevision;
}

namespace ui {

class CRevisionStackModel : public QAbstractTableModel {
 public:
  enum EColumn : int { REVISION, USER, DATE_TIME, UNDOABLE, TRIMMABLE, SIZE, DESCRIPTION, COLUMN_COUNT };

  explicit CRevisionStackModel(QObject* pParent = nullptr) : QAbstractTableModel(pParent) {}

  // The revisions come oldest first and stay the caller's; the rows are
  // the newest first of those whose category (0 for a kind without one)
  // is among the categories.
  void Fill(const std::vector<aeolyx_engine_lib::CRevision>& revisions, const std::vector<std::int32_t>& categories);
  void Clear();

  // The row's revision; null outside the rows, and when the revisions
  // changed under the list and the row no longer names its revision.
  const aeolyx_engine_lib::CRevision* GetRevision(int nRow) const;
  // The text of a cell; empty outside the cells.
  QString GetCellText(int nRow, int nColumn) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct SRow {
    std::size_t m_nIndex;
    std::string m_idRevision;
  };

  const std::vector<aeolyx_engine_lib::CRevision>* m_pRevisions = nullptr;
  std::vector<SRow> m_aRows;
};

// "1,953.1" for 2,000,000 bytes: one decimal, grouped.
std::string RevisionSizeText(float fSizeInKB);

}  // namespace ui
