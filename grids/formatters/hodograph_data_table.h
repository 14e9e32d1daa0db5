#pragma once
// The points of a hodograph as a table: per height of the veer profile the
// scalar mean speed and the vector mean direction with the time steps
// behind each.

#include <QString>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaHodographData;
}

namespace ui {

class CGridFormatterHodographData final : public CGridFormatterBasic {
 public:
  // The result must outlive the formatter.
  CGridFormatterHodographData(const aeolyx_engine_lib::CVizadivaHodographData& result, int speedDecimals,
                              int directionDecimals)
      : m_pResult(&result), m_nDecimalsSpeed(speedDecimals), m_nDecimalsDirection(directionDecimals) {}

  int GetNumberOfColumns() const override { return 5; }
  // One per point, in the result's order.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // Right and at the top in the data.
  int GetAlignment(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaHodographData* m_pResult;
  int m_nDecimalsSpeed;
  int m_nDecimalsDirection;
};

}  // namespace ui
