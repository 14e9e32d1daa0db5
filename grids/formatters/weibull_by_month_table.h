#pragma once
// The Weibull shape k and scale A of every wind-speed sensor of a dataset,
// month by month and over all months.

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaWeibullParametersBySensorAndMonth;
}

namespace ui {

class CGridFormatterWeibullParametersBySensorAndMonth : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterWeibullParametersBySensorAndMonth(
      const aeolyx_engine_lib::CVizadivaWeibullParametersBySensorAndMonth& unit);

  // k of the twelve months and of all, then A of the same.
  int GetNumberOfColumns() const override { return 26; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 155 : 42; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The columns over all months are highlighted.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaWeibullParametersBySensorAndMonth* m_pResult;
};

}  // namespace ui
