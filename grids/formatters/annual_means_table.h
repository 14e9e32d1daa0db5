#pragma once
// One column's annual means for the exceedance analysis: per year its
// valid steps, its coverage and its mean, the mean greyed where the
// coverage falls below the analysis's threshold (the years it leaves out).

#include <QString>
#include <cstdint>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaPeriodStats;
}

namespace ui {

class CGridFormatterAnnualMeans : public CGridFormatterBasic {
 public:
  // The annual unit must outlive the formatter; the threshold in percent.
  CGridFormatterAnnualMeans(const aeolyx_engine_lib::CVizadivaPeriodStats& unit, float minCoverage);

  int GetNumberOfColumns() const override { return 3; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  // The steps of each year.
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col == 0; }
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaPeriodStats* m_pnsPeriodStats;
  float m_fMinCoverage;
  std::int64_t m_iDecimalsCoverage;

 private:
  // A year's mean below the threshold.
  bool IsGreyed(int col, int row) const;
};

}  // namespace ui
