#pragma once
// The main statistics of every dataset side by side: a column per dataset
// and a row per statistic, grouped by quantity (period and time step,
// measurement heights, speed, direction, temperature, air density and,
// when some dataset has one, energy-weighted air density).

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaWorkbookStatisticalSummary;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterWorkbookStatisticalSummary final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; decimals and the kind of mean of
  // monthly means are the user's when the table is made.
  explicit CGridFormatterWorkbookStatisticalSummary(
      const aeolyx_engine_lib::CVizadivaWorkbookStatisticalSummary& unit);

  int GetNumberOfColumns() const override;
  // The energy-weighted rows only when some dataset has that column.
  int GetNumberOfRows() const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // What a row holds, and for a dataset's statistic the column it comes
  // from.
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Each quantity's rows in its measurement type's colour.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimalsHWS;
  int m_iDecimalsWindDirection;
  int m_iDecimalsTemperature;
  int m_iDecimalsAirDensity;
  int m_iDecimalsDRR;
  bool m_bMoMMWithCompletenessFactors;

 private:
  int GetDecimals(int row) const;

  const aeolyx_engine_lib::CVizadivaWorkbookStatisticalSummary* m_pnsWorkbookStatisticalSummary;
};

}  // namespace ui
