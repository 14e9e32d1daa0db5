/*
 * Serves the view's cells from a cache of split lines, and falls back to reading a line on the
 * spot when it was not cached. A line number becomes a start pointer through the line table, then
 * the file is moved there and the line is read whole or split. Row count, column settings and file
 * change only through the setters, which tell the view. The cache is keyed by line number alone,
 * so a new file or column setting must empty it.
 */
#include "ui/importwizard/import_line_model.h"

#include <algorithm>

#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "ui/importwizard/import_line_table.h"

namespace ui {

namespace {

// A view asks for row numbers as int.
constexpr std::uint64_t kMaxRows = 0x7fffffff;

}  // namespace

CImportLineModel::CImportLineModel(const CImportLineTable& table, QObject* pParent)
    : QAbstractTableModel(pParent), m_table(table) {}

void CImportLineModel::SetFile(aeolyx_engine_lib::CMemoryMappedImportFile* pFile) {
  beginResetModel();
  m_pFile = pFile;
  m_lineCache.clear();
  m_nRows = 0;
  endResetModel();
}

void CImportLineModel::SetColumns(std::uint64_t columnsShown, char delimiter) {
  beginResetModel();
  m_nColumnsShown = columnsShown;
  m_cDelimiter = delimiter;
  m_lineCache.clear();
  endResetModel();
}

void CImportLineModel::SetRowCount(std::uint64_t rows) {
  // The cap keeps the casts to int below from overflowing.
  rows = std::min(rows, kMaxRows);
  if (rows > m_nRows) {
    // Qt takes the last new row inclusively: growing from 10 to 15 rows announces 10 to 14. Cached
    // lines stay.
    beginInsertRows(QModelIndex(), static_cast<int>(m_nRows), static_cast<int>(rows - 1));
    m_nRows = rows;
    endInsertRows();
  } else if (rows < m_nRows) {
    beginResetModel();
    m_nRows = rows;
    m_lineCache.clear();
    endResetModel();
  }
}

bool CImportLineModel::ReadLineCells(std::uint64_t line, CellList& cells) const {
  const char* start = nullptr;
  if (m_pFile == nullptr || !m_table.TryGetLineStart(line, start)) {
    return false;
  }
  // Moves the cursor of the shared file object, so even a const read from data() changes its
  // position.
  m_pFile->MoveToLineAt(start);
  cells.clear();
  if (m_nColumnsShown > 0) {
    m_pFile->SplitLine(cells, m_cDelimiter, m_nColumnsShown);
  } else {
    std::string text;
    m_pFile->ReadLine(text);
    cells.push_back(std::move(text));
  }
  return true;
}

void CImportLineModel::OnCacheHint(std::uint64_t first, std::uint64_t last) {
  if (last < first) {
    return;
  }
  m_nCacheSpan = std::max(m_nCacheSpan, last - first);
  for (std::uint64_t line = first; line <= last && line < m_nRows; ++line) {
    if (m_lineCache.count(line) == 0) {
      CellList cells;
      // A failed read is not stored, so a later hint tries the line again.
      if (ReadLineCells(line, cells)) {
        m_lineCache.emplace(line, std::move(cells));
      }
    }
  }
  const std::uint64_t keepFrom = first > 2 * m_nCacheSpan ? first - 2 * m_nCacheSpan : 0;
  const std::uint64_t keepTo = last + 2 * m_nCacheSpan;
  m_lineCache.erase(m_lineCache.begin(), m_lineCache.lower_bound(keepFrom));
  m_lineCache.erase(m_lineCache.upper_bound(keepTo), m_lineCache.end());
}

int CImportLineModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_nRows);
}

int CImportLineModel::columnCount(const QModelIndex& parent) const {
  // The extra column is the line number; with no columns shown, one text column remains.
  return parent.isValid() ? 0 : 1 + static_cast<int>(std::max<std::uint64_t>(m_nColumnsShown, 1));
}

QVariant CImportLineModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) {
    return {};
  }
  const auto line = static_cast<std::uint64_t>(index.row());
  if (index.column() == 0) {
    return QString::number(line + 1);
  }
  const auto cell = static_cast<std::size_t>(index.column() - 1);
  const auto cached = m_lineCache.find(line);
  if (cached != m_lineCache.end()) {
    // A line with fewer cells than columns shows blanks.
    return cell < cached->second.size() ? QString::fromStdString(cached->second[cell]) : QString();
  }
  // A row outside the hint's range: read it now without keeping it.
  CellList cells;
  if (!ReadLineCells(line, cells) || cell >= cells.size()) {
    return QString();
  }
  return QString::fromStdString(cells[cell]);
}

QVariant CImportLineModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
    return {};
  }
  if (section == 0) {
    return QStringLiteral("Line #");
  }
  return m_nColumnsShown == 0 ? QStringLiteral("Text") : QStringLiteral("Column %1").arg(section);
}

}  // namespace ui
