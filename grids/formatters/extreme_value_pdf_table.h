#pragma once
// The probability density of a Gumbel fit's (transformed) maxima bin by
// bin: the bin's endpoints, the density observed and the fitted one, in
// percent. Cells stay empty until the fit succeeded.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace ui {

class CGridFormatterExtremeValueAnalysisPDF : public CGridFormatterBasic {
 public:
  // Takes the fit's histogram and the fitted density at the bins' middles.
  void PrepareData() override;
  int GetNumberOfColumns() const override { return 4; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The bin numbers' column fits its largest number.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override { ranges = {{0, -2, 1, -2}}; }

  // Set by the window, which keeps the fit alive.
  const aeolyx_engine_lib::CVizadivaGumbelFit* m_pFit = nullptr;
  std::vector<float> m_afBinEndpoints;
  std::vector<float> m_afActualPDF;
  std::vector<float> m_afFittedPDF;
  int m_nDecimals = 0;
};

}  // namespace ui
