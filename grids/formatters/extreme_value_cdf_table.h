#pragma once
// The cumulative distribution of a Gumbel fit's ranked maxima, largest
// first: each (transformed) maximum with its plotting positions and its
// single-event, annualised and fitted probabilities, in percent. Cells stay
// empty until the fit succeeded.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace ui {

class CGridFormatterExtremeValueAnalysisCDF : public CGridFormatterBasic {
 public:
  // The fit must outlive the formatter.
  explicit CGridFormatterExtremeValueAnalysisCDF(const aeolyx_engine_lib::CVizadivaGumbelFit& fit);

  // Takes the fit's lists afresh; the original plotting positions from
  // the annualised probabilities.
  void PrepareData() override;
  int GetNumberOfColumns() const override { return 6; }
  int GetNumberOfRows() const override { return static_cast<int>(m_afExtremeValues.size()); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The rank, 1 for the largest maximum.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override { ranges = {{1, -2, 2, -2}, {3, -2, 5, -2}}; }

  const aeolyx_engine_lib::CVizadivaGumbelFit* m_pFit;
  std::vector<float> m_afExtremeValues;
  std::vector<float> m_afSingleCDF;
  std::vector<float> m_afAnnualizedCDF;
  std::vector<float> m_afFittedCDF;
  std::vector<float> m_afOriginalPositions;
  std::vector<float> m_afAdjustedPositions;
  int m_bStorms = 0;  // 1: storm maxima, else period maxima
  int m_nDecimals;
};

}  // namespace ui
