#pragma once
// The vertical-extrapolation trials of the remote-sensing comparison,
// transposed: one column per trial, the rows the column it extrapolates
// from (sensor, height, mean, time steps, the shear used) and what it
// made at the target height, the second group on a darker shade.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaRSDComparisonExtrapolationTrials;
}

namespace ui {

class CGridFormatterRSDComparisonExtrapolationTrials final : public CGridFormatterBasic {
 public:
  // The trials must outlive the formatter.
  CGridFormatterRSDComparisonExtrapolationTrials(const aeolyx_engine_lib::CVizadivaRSDComparisonExtrapolationTrials& trials,
                                                 int speedDecimals, int exponentDecimals);

  void PrepareData() override {}
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return kRows; }
  // The trial's name; "Value" over both row-heading columns.
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  // Heading column 0 the group, on its first row only; 1 the quantity.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 80 : 150; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // Each group heading over its rows.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  static constexpr int kRows = 8;
  static constexpr int kFirstTargetRow = 5;

 private:
  const aeolyx_engine_lib::CVizadivaRSDComparisonExtrapolationTrials* m_pTrials;
  int m_iSpeedDecimals;
  int m_iExponentDecimals;
};

}  // namespace ui
