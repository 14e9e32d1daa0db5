#pragma once
// The columns of a long-term adjustment's scaled dataset: for each new
// column two rows, the statistics of the extrapolated data and those of the
// scaled data (valid steps, recovery, units, mean, mean of monthly means,
// extremes, standard deviation and, for a mean speed, the Weibull fit).

#include <cstddef>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaZKExtrapolationResults;
class CStatsDataColumn;
struct SLTAColumnSummary;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterBKROExtrapolationResults final : public CGridFormatterBasic {
 public:
  // The results must outlive the table; `useFractional` is the user's
  // choice of the mean of monthly means with fractional completeness
  // factors, taken by the creator.
  CGridFormatterBKROExtrapolationResults(const aeolyx_engine_lib::CVizadivaZKExtrapolationResults& results,
                                         bool useFractional);

  int GetNumberOfColumns() const override { return 10; }
  // Two rows per column: extrapolated, then scaled.
  int GetNumberOfRows() const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // The name over both rows of its column.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The column's colour over both rows; the scaled mean of the selected
  // row in pale yellow.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // The decimals of a row's values: those the user prefers for its column's
  // kind, else three significant digits of its extrapolated extremes, as
  // the column itself shows them.
  static int GetRowDecimals(const aeolyx_engine_lib::SLTAColumnSummary& row);

 private:
  const aeolyx_engine_lib::SLTAColumnSummary* FindRow(int row) const;

  const aeolyx_engine_lib::CVizadivaZKExtrapolationResults* m_pResults;
  bool m_bUseFractional;
};

}  // namespace ui
