#pragma once
// The calibration periods of every channel of a dataset: a block of rows
// per channel, its name spanning the block, the blocks shaded in turn.

#include <cstddef>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaCalibrationHistory;
}

namespace ui {

class CGridFormatterCalibrationHistory : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterCalibrationHistory(const aeolyx_engine_lib::CVizadivaCalibrationHistory& unit);

  int GetNumberOfColumns() const override { return 6; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  struct SRowPlace {
    std::size_t m_nChannel = 0;
    bool m_bFirstOfChannel = false;
  };
  // The channel of a row within 0..N-1 and whether the row starts its block.
  SRowPlace FindRow(int row) const;

  const aeolyx_engine_lib::CVizadivaCalibrationHistory* m_pnsCalibrationHistory;
};

}  // namespace ui
