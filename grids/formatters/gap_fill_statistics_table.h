#pragma once
// Before a gap filling runs: per column to fill, the missing and the
// excluded time steps of the selected subset, their total and a totals
// row; the column the run will replace is highlighted.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaGapFillStatistics;
}

namespace ui {

class CGridFormatterGapFillStatistics : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter. `highlightMissingOnly` when the
  // run keeps the data flagged to exclude: only the missing steps are
  // replaced.
  CGridFormatterGapFillStatistics(const aeolyx_engine_lib::CVizadivaGapFillStatistics& unit,
                                  bool highlightMissingOnly);

  int GetNumberOfColumns() const override { return 3; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaGapFillStatistics* m_pnsGapFillStatistics;
  bool m_bHighlightMissingOnly;
};

}  // namespace ui
