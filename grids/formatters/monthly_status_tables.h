#pragma once
// The status of every sensor of the workbook in one chosen month: here the
// share of each column's time steps that carry each flag.

#include <utility>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaMonthlyFlagApplication;
}

namespace ui {

class CGridFormatterMonthlyFlagApplication : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; the same formatter follows every
  // regeneration of it.
  explicit CGridFormatterMonthlyFlagApplication(const aeolyx_engine_lib::CVizadivaMonthlyFlagApplication& unit);

  // Rebuilds the rows of each dataset: the grid calls it before every fill,
  // after the unit may have been regenerated with other datasets.
  void PrepareData() override;
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Ratios at or above the unit's threshold are highlighted.
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimals = 1;

 private:
  struct SRowPlace {
    std::size_t m_nDataset = 0;
    std::size_t m_nColumn = 0;
  };
  SRowPlace FindRow(int row) const;
  // The ratio of the cell; -1 outside the table or without one.
  float GetRatio(int col, int row) const;
  bool IsHighlighted(int col, int row) const;

  const aeolyx_engine_lib::CVizadivaMonthlyFlagApplication* m_pnsFlagApplication;
  std::vector<std::pair<int, int>> m_aRowRanges;  // first and last row of each dataset
};

}  // namespace ui
