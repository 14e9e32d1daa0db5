#pragma once
// Whether the long-term datasets show a trend over each interval of whole
// years at the chosen significance: a row per interval with its first and
// last year and length, a column per dataset. Intervals where every
// dataset has complete years and none a trend are marked.

#include <QString>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaReferenceLongTermTrends;
}

namespace ui {

class CGridFormatterReferenceLongTermTrends : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; the level is in percent.
  CGridFormatterReferenceLongTermTrends(const aeolyx_engine_lib::CVizadivaReferenceLongTermTrends& unit,
                                        float significance)
      : m_fSignificance(significance), m_pnsUnit(&unit) {}

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The description of a dataset on its column's heading; the interval's
  // years on its trend cells.
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  QString GetCellTooltip(int col, int row) const override;
  // The row number from 1.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // "Yes", "No", or "-" where the years are not complete.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iIntervalColumns = 3;
  float m_fSignificance;  // percent

 private:
  int GetDatasetCount() const;
  bool IsDataRow(int row) const { return row >= 0 && row < GetNumberOfRows(); }

  const aeolyx_engine_lib::CVizadivaReferenceLongTermTrends* m_pnsUnit;
};

}  // namespace ui
