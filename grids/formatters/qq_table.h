#pragma once
// The numbers behind a Q-Q comparison of two columns: each decile level's
// value in both series, then the number of points of each.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaQQ;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterQQ final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; the decimals of each series'
  // values as the preferences give them for its type (below 0: six).
  CGridFormatterQQ(const aeolyx_engine_lib::CVizadivaQQ& unit, int decimalsFirst, int decimalsSecond);

  int GetNumberOfColumns() const override { return 2; }
  // The levels and the points row.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // "P50" for a level, "Points" last.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iDecimalsFirst;
  int m_iDecimalsSecond;

 private:
  int GetNumberOfLevels() const;

  const aeolyx_engine_lib::CVizadivaQQ* m_pnsQQ;
};

}  // namespace ui
