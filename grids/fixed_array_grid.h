#pragma once
// An editable grid over a few float arrays of its owner: a column per
// array, all of one length, rows numbered or, for 12 or 13 rows, named
// after the months with an "Annual" thirteenth row. The owner fills the
// members before the grid gets its window and reads the edits back with
// ReadBackValues when it validates its data.

#include <QString>
#include <array>
#include <vector>

#include "grids/ultimate_grid.h"

namespace ui {

class CFixedArrayGrid : public CUltimateGrid {
 public:
  explicit CFixedArrayGrid(QWidget* pParent = nullptr);

  virtual void RefreshValues();
  // Cell (c, r) into element r of column c's array.
  virtual void ReadBackValues();
  virtual void Rebuild();
  virtual void FillColumnValues(int col);
  virtual void FillHeadingsAndCells();

  void OnSetup() override;
  bool IsMonthLayout() const { return m_bMonthRows && (m_nRows == 12 || m_nRows == 13); }

  static constexpr int m_nCapacity = 40;
  // Not owned; each at least m_nRows long.
  std::array<float*, m_nCapacity> m_apfValues{};
  std::vector<int> m_aiDecimals;
  std::vector<QString> m_astrColumnHeadings;
  std::vector<QString> m_astrColumnHeadings2;
  std::vector<QString> m_astrColumnHeadings3;
  int m_nColumns = 0;
  int m_nRows = -1;
  int m_nHeadingRows = 1;
  QString m_strCorner1;
  QString m_strCorner2;
  QString m_strCorner3;
  bool m_bMonthRows = false;
  bool m_bShortMonthNames = false;
  // Formatted, grouped texts; otherwise numbers shown with the decimals.
  bool m_bFormatValues = true;
  std::vector<QString> m_astrRowHeadings;
};

// Up to three heading texts of a column into the heading rows, the last
// text next to the data, as far as the grid has heading rows.
void FillColumnHeadingTexts(CUltimateGrid& grid, int col, const std::vector<QString>& texts);

// The value in fixed notation with the decimals, "," between thousands.
QString GroupedFixedText(float value, int decimals);

}  // namespace ui
