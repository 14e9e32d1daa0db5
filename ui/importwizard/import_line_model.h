#pragma once
// The rows of the wizard's list of lines: one per line of the file, either
// the whole line or its cells at the delimiter. Only the lines about to be
// shown are read and split, and kept for a while around the rows in view,
// so that a file of millions of lines scrolls as fast as a short one.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QAbstractTableModel>

namespace aeolyx_engine_lib {
class CMemoryMappedImportFile;
}

namespace ui {

class CImportLineTable;

class CImportLineModel : public QAbstractTableModel {
 public:
  using CellList = std::vector<std::string>;

  explicit CImportLineModel(const CImportLineTable& table, QObject* pParent = nullptr);

  // The file whose lines the table holds; null for none. Not owned.
  void SetFile(aeolyx_engine_lib::CMemoryMappedImportFile* pFile);
  // Cells per row (0: the whole line as one) and the delimiter; forgets
  // the lines read so far.
  void SetColumns(std::uint64_t columnsShown, char delimiter);
  std::uint64_t GetColumnsShown() const { return m_nColumnsShown; }
  // The rows follow the table's count only when told, so that a growing
  // table never repaints every row.
  void SetRowCount(std::uint64_t rows);
  // Reads the rows first to last ahead of showing them and drops what lies
  // further than twice the largest range asked for so far.
  void OnCacheHint(std::uint64_t first, std::uint64_t last);
  const std::map<std::uint64_t, CellList>& GetLineCache() const { return m_lineCache; }
  // The cells of a line as the list shows them; false when the table holds
  // the line's start up just now, or the line is not known.
  bool ReadLineCells(std::uint64_t line, CellList& cells) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const CImportLineTable& m_table;
  aeolyx_engine_lib::CMemoryMappedImportFile* m_pFile = nullptr;
  std::uint64_t m_nColumnsShown = 0;
  char m_cDelimiter = 0;
  std::uint64_t m_nRows = 0;
  std::uint64_t m_nCacheSpan = 0;
  std::map<std::uint64_t, CellList> m_lineCache;
};

}  // namespace ui
