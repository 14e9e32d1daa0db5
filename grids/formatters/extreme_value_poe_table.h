#pragma once
// The probability of exceedance of a Gumbel fit's ranked maxima, largest
// first: each maximum as observed with its single-event, annual and fitted
// probabilities of being exceeded, in percent. Cells stay empty until the
// fit succeeded.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace ui {

class CGridFormatterExtremeValueAnalysisPOE : public CGridFormatterBasic {
 public:
  // Takes the fit's sorted maxima, their probabilities and the fitted
  // exceedance at each maximum afresh.
  void PrepareData() override;
  int GetNumberOfColumns() const override { return 4; }
  int GetNumberOfRows() const override { return static_cast<int>(m_afExtremeValues.size()); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int /*row*/, int /*headingCol*/) const override { return {}; }
  // The row headings' column is hidden.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override { ranges = {{1, -2, 3, -2}}; }

  // Set by the window, which keeps the fit alive.
  const aeolyx_engine_lib::CVizadivaGumbelFit* m_pFit = nullptr;
  std::vector<float> m_afExtremeValues;
  std::vector<float> m_afSinglePOE;
  std::vector<float> m_afAnnualPOE;
  std::vector<float> m_afFittedPOE;
  int m_bStorms = 0;  // 1: storm maxima, else period maxima
};

}  // namespace ui
