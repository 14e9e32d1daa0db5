#pragma once
// The extreme speed of a Gumbel fit for return periods of 5 to 100 years.
// The periods always show; the speeds only once the fit succeeded.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace ui {

class CGridFormatterExtremeValueAnalysisReturnPeriod : public CGridFormatterBasic {
 public:
  // The fit must outlive the formatter; each speed is computed when asked.
  explicit CGridFormatterExtremeValueAnalysisReturnPeriod(const aeolyx_engine_lib::CVizadivaGumbelFit& fit);

  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return static_cast<int>(m_afReturnPeriods.size()); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int /*row*/, int /*headingCol*/) const override { return {}; }
  // The row-heading column is hidden.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // The return periods are the table's own.
  bool RestsOnTheSelection(int col, int /*row*/) const override { return col != 0; }
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }

  std::vector<float> m_afReturnPeriods;  // years
  const aeolyx_engine_lib::CVizadivaGumbelFit* m_pFit;
  int m_nDecimals;
};

}  // namespace ui
