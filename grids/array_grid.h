#pragma once
// An editable table of numeric columns, each the values of a float vector
// of the owning dialog, under two heading rows with the row numbers down
// the left: piecewise-linear functions, peak values, power curves and the
// like typed by hand. The owner's data exchange writes the vectors into
// the cells or reads the cells back.

#include <QString>
#include <vector>

#include "grids/ultimate_grid.h"

namespace ui {

struct SArrayGridColumn {
  // The owner's; not owned, alive as long as the grid.
  std::vector<float>* m_pValues = nullptr;
  QString m_strHeading1;
  QString m_strHeading2;
  int m_nDecimals = 0;
};

class CArrayGrid : public CUltimateGrid {
 public:
  explicit CArrayGrid(QWidget* pParent = nullptr);

  // Before the grid gets its window; it fills itself in its set-up.
  void AddColumn(const QString& heading1, const QString& heading2, int decimals, std::vector<float>* pValues);
  void OnSetup() override;
  virtual void FillGrid();
  // Each vector from its cells, up to the column's last non-empty cell;
  // empty cells before it are skipped unless kept (then read as 0); with
  // equal lengths every vector is cut to the shortest. With whole rows the
  // columns are read row by row instead: a row joins every vector when all
  // its cells are filled, and a row with only some filled is left out and
  // counted, so that a gap never pairs a value with the next row's.
  virtual void ReadBack();
  void FillColumn(int col);
  // Reads back, or writes the headings and every column again.
  void ExchangeData(bool bReadBack);

  std::vector<SArrayGridColumn> m_aColumns;
  // -1: the first column's length, or 100 without columns.
  int m_nRowCount = -1;
  int m_nFirstRowNumber = 1;
  int m_nHeadingRows = 2;
  bool m_bKeepEmptyCells = false;
  bool m_bEqualLengths = false;
  bool m_bWholeRows = false;
  // The rows the last read back left out for a gap (whole rows only).
  int m_nLeftOutRows = 0;

 private:
  int WantedRows() const;
  void WriteHeadings();
};

}  // namespace ui
