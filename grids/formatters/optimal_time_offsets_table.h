#pragma once
// The optimal-time-offset search: per candidate dataset and for speed,
// direction and temperature the R2 against the reference without a shift
// and at the best lag, the gain and that lag (shown only where the best
// lag gains at least 0.001 %), and the shift recommended for the dataset.
// Each quantity's columns take its type's colour, text white on dark ones.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaOptimalTimeOffsets;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterOptimalTimeOffsets final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterOptimalTimeOffsets(const aeolyx_engine_lib::CVizadivaOptimalTimeOffsets& offsets);

  int GetNumberOfColumns() const override { return 14; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 4; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The candidate dataset's name.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // Whether the row has the quantity's result and its best lag gains at
  // least 0.001 % of R2.
  bool IsImproved(int row, int group) const;

  platform::ColorRef m_crRecommended;
  QString m_sReferenceName;

 private:
  const aeolyx_engine_lib::CVizadivaOptimalTimeOffsets* m_pOffsets;
};

}  // namespace ui
