/*
 * Copies float vectors held by pointer into grid cells and rebuilds those vectors from the cells.
 * Set-up sizes the grid first and then writes each column, because a column is written over the
 * rows the grid has at that moment. Writing a column can size the grid again when its vector has
 * another length. Reading back goes either column by column or row by row and leaves the cells as
 * they are.
 */
#include "grids/array_grid.h"

#include <algorithm>

#include "grids/fixed_array_grid.h"

namespace ui {

CArrayGrid::CArrayGrid(QWidget* pParent) : CUltimateGrid(pParent) {
  // A blank row ends the list.
  SetNumberColumn(-1, {QStringLiteral("A value of the table"), -1e9, 1e9, true});
}

void CArrayGrid::AddColumn(const QString& heading1, const QString& heading2, int decimals,
                           std::vector<float>* pValues) {
  m_aColumns.push_back({pValues, heading1, heading2, decimals});
  // This sets the count again with each column, so an owner that wants another number of heading
  // rows must set it after its last AddColumn.
  m_nHeadingRows = 2;
}

void CArrayGrid::OnSetup() {
  CUltimateGrid::OnSetup();
  m_bEditable = true;
  FillGrid();
  for (int col = 0; col < static_cast<int>(m_aColumns.size()); ++col) {
    FillColumn(col);
  }
  // Headings and row numbers look like those of the other grids: never
  // edited.
  for (int col = -1; col < GetNumberOfColumns(); ++col) {
    SetReadOnly(col, -GetNumberOfHeadingRows(), true);
  }
  // Done after the columns are filled, because FillColumn may refill the grid and so change the
  // number of rows to mark.
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    SetReadOnly(-1, row, true);
  }
  RedrawAll();
}

// A count of 0 is taken as given; only a negative one falls through to the first column. A first
// column without a vector gives 100 too.
int CArrayGrid::WantedRows() const {
  if (m_nRowCount >= 0) {
    return m_nRowCount;
  }
  if (!m_aColumns.empty() && m_aColumns.front().m_pValues != nullptr) {
    return static_cast<int>(m_aColumns.front().m_pValues->size());
  }
  return 100;
}

// With two heading rows the first text lands in row -2 and the second in row -1; with one heading
// row only the first text is shown.
void CArrayGrid::WriteHeadings() {
  for (int col = 0; col < static_cast<int>(m_aColumns.size()); ++col) {
    const SArrayGridColumn& column = m_aColumns[static_cast<std::size_t>(col)];
    FillColumnHeadingTexts(*this, col, {column.m_strHeading1, column.m_strHeading2});
  }
}

void CArrayGrid::FillGrid() {
  const int rows = WantedRows();
  const int cols = static_cast<int>(m_aColumns.size());
  SetNumberOfRows(rows);
  SetNumberOfColumns(cols);
  SetNumberOfHeadingRows(m_nHeadingRows);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  if (GetNumberOfRowHeadingColumns() > 0 && GetColumnWidth(-1) != 30) {
    SetColumnWidth(-1, 30);
  }
  FitColumnsToWidth(0, cols - 1);
  WriteHeadings();
  for (int row = 0; row < rows; ++row) {
    SetText(-1, row, QString::number(m_nFirstRowNumber + row));
    SetRowBackColor(row, kEditableRowColor);
    for (int col = 0; col < cols; ++col) {
      if (platform::gridkit::CUGCell* pCell = GetCellForWriting(col, row)) {
        pCell->SetNumberDecimals(m_aColumns[static_cast<std::size_t>(col)].m_nDecimals);
      }
    }
  }
  AdjustComponentSizes();
}

void CArrayGrid::FillColumn(int col) {
  const SArrayGridColumn& column = m_aColumns[static_cast<std::size_t>(col)];
  if (column.m_pValues == nullptr) {
    return;
  }
  // A refill need not make the two sizes equal. With m_nRowCount at 6 and 5 values the grid keeps
  // 6 rows, so the loop below tests each index and gives row 5 an empty text.
  if (static_cast<int>(column.m_pValues->size()) != GetNumberOfRows()) {
    FillGrid();
  }
  const std::vector<float>& values = *column.m_pValues;
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    const auto index = static_cast<std::size_t>(row);
    SetText(col, row, index < values.size() ? GroupedFixedText(values[index], column.m_nDecimals) : QString());
  }
}

void CArrayGrid::ReadBack() {
  m_nLeftOutRows = 0;
  if (m_bWholeRows) {
    for (const SArrayGridColumn& column : m_aColumns) {
      if (column.m_pValues != nullptr) {
        column.m_pValues->clear();
      }
    }
    const int cols = static_cast<int>(m_aColumns.size());
    for (int row = 0; row < GetNumberOfRows(); ++row) {
      int filled = 0;
      for (int col = 0; col < cols; ++col) {
        // Columns without a vector count as well: their cells must be filled too before a row is
        // taken.
        filled += IsCellEmpty(col, row) ? 0 : 1;
      }
      if (filled == 0) {
        continue;
      }
      if (filled < cols) {
        ++m_nLeftOutRows;
        continue;
      }
      // One pass adds the row to every vector, which keeps them equally long, so the gap and
      // length options further down are not needed here.
      for (int col = 0; col < cols; ++col) {
        if (std::vector<float>* pValues = m_aColumns[static_cast<std::size_t>(col)].m_pValues) {
          pValues->push_back(GetCellFloat(col, row));
        }
      }
    }
    return;
  }
  for (int col = 0; col < static_cast<int>(m_aColumns.size()); ++col) {
    std::vector<float>* pValues = m_aColumns[static_cast<std::size_t>(col)].m_pValues;
    if (pValues == nullptr) {
      continue;
    }
    pValues->clear();
    // In a column with no filled cell this ends at -1, the loop below does not run and the vector
    // stays empty.
    int last = GetNumberOfRows() - 1;
    while (last >= 0 && IsCellEmpty(col, last)) {
      --last;
    }
    for (int row = 0; row <= last; ++row) {
      if (m_bKeepEmptyCells || !IsCellEmpty(col, row)) {
        pValues->push_back(GetCellFloat(col, row));
      }
    }
  }
  if (m_bEqualLengths && !m_aColumns.empty()) {
    // Starting from the largest value lets the first vector found set the length. One empty column
    // therefore empties all the others.
    std::size_t shortest = SIZE_MAX;
    for (const SArrayGridColumn& column : m_aColumns) {
      if (column.m_pValues != nullptr) {
        shortest = std::min(shortest, column.m_pValues->size());
      }
    }
    for (const SArrayGridColumn& column : m_aColumns) {
      if (column.m_pValues != nullptr && column.m_pValues->size() > shortest) {
        column.m_pValues->resize(shortest);
      }
    }
  }
}

// When writing, row numbers, colours and decimals stay as they are unless FillColumn meets a
// vector of another length and refills the grid.
void CArrayGrid::ExchangeData(bool bReadBack) {
  if (bReadBack) {
    ReadBack();
    return;
  }
  WriteHeadings();
  for (int col = 0; col < static_cast<int>(m_aColumns.size()); ++col) {
    FillColumn(col);
  }
  if (HasWindow()) {
    RedrawAll();
  }
}

}  // namespace ui
