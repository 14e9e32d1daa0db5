#pragma once
// How one column's mean of monthly means is built: a row per calendar
// month with its size, valid data, completeness factor, mean and their
// products, the totals, and the simple mean and both means of monthly
// means.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaMoMM;
}

namespace ui {

class CGridFormatterMoMM : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterMoMM(const aeolyx_engine_lib::CVizadivaMoMM& unit);

  int GetNumberOfColumns() const override { return 8; }
  // Twelve months, the totals and three results.
  int GetNumberOfRows() const override { return 16; }
  int GetNumberOfHeadingRows() const override { return 4; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimalsDays = 2;
  int m_iDecimalsCF = 3;
  int m_iDecimalsProducts = 2;
  platform::ColorRef m_crSimpleMean;
  platform::ColorRef m_crMoMMSansCFs;
  platform::ColorRef m_crMoMMWithCFs;
  platform::ColorRef m_crTotals;

 private:
  QString GetMonthCellText(int col, int month) const;
  QString GetTotalCellText(int col) const;
  QString GetUnitsText() const;

  const aeolyx_engine_lib::CVizadivaMoMM* m_pnsMoMM;
};

}  // namespace ui
