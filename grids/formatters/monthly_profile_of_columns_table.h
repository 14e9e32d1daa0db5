#pragma once
// The monthly profile of several columns: a row per column with the mean
// of each calendar month over all years and the overall mean. A month
// below the caboodle's coverage threshold is greyed; the overall mean sits
// on the colour of the column's measurement type.

#include <QString>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaMonthlyMeansCaboodle;
class CVizadivaPeriodStatsMonthly;
}

namespace ui {

class CGridFormatterMonthlyProfile : public CGridFormatterBasic {
 public:
  // The caboodle holds twelve months of the year per column and must
  // outlive the formatter.
  explicit CGridFormatterMonthlyProfile(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& caboodle)
      : m_pnsCaboodle(&caboodle) {}

  int GetNumberOfColumns() const override { return 13; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 220 : 50; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override { ranges = {{0, -2, 12, -2}}; }
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  // The unit of a data row; null outside the rows or for a negative
  // column.
  const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly* GetUnit(int col, int row) const;

  const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle* m_pnsCaboodle;
};

}  // namespace ui
