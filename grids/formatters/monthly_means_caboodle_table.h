#pragma once
// The monthly means of several columns side by side: a row per calendar
// month of the caboodle's period and a row over all data; per column its
// points, coverage, mean, mean relative to the overall mean and the
// 12-month rolling means. Means of months below the caboodle's coverage
// threshold are greyed; every second column's group is shaded. Two narrow
// forms show only coverage and mean, or only the recovery rate.

#include <QString>
#include <vector>

#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaMonthlyMeansCaboodle;
class CVizadivaPeriodStatsMonthly;
}

namespace ui {

class CGridFormatterMonthlyMeansCaboodle : public CGridFormatterBasic {
 public:
  // The caboodle must outlive the formatter; its figures are read afresh
  // on every query, its months and the records that hold them when the
  // formatter is made and prepared.
  explicit CGridFormatterMonthlyMeansCaboodle(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& caboodle);

  // Finds the months of the period and each unit's record of each month
  // once, not for every cell.
  void PrepareData() override;
  int GetNumberOfColumns() const override;
  // The months, then "All".
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The source file of the column on its top heading; the meaning of the
  // lower headings.
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The normalised columns are hidden for quantities that are not
  // normalised.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // Whether the caboodle's quantity is shown relative to its overall mean.
  bool IsNormalized() const;

  int m_iLeadingColumns = 0;
  int m_iColumnsPerUnit = 6;
  int m_iDecimalsMean;  // -1 writes six
  int m_iDecimalsNormalized = 4;
  int m_iDecimalsDRR;

 protected:
  using CPeriod = aeolyx_engine_lib::CVizadivaPeriodStats::CVizadivaStatisticsObject;

  int GetMonthRowCount() const { return m_iMonthRows; }
  // The unit of a data column, or -1 outside the units; its position
  // within the group.
  int GetUnitIndex(int col) const;
  int GetPosition(int col) const;
  const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly& GetUnit(int unit) const;
  // The unit's record of the month a row shows, found by its year and
  // month: a unit's records begin with its own data. -1 when it has none.
  int FindPeriod(int unit, int row) const;
  // The label of the unit's column on the top heading, the source file as
  // its tooltip; empty for a column outside the units.
  QString GetUnitLabel(int col) const;
  QString GetUnitSource(int col) const;
  // "Month" in the last heading row of the row headings.
  QString GetRowHeadingColumnHeading(int headingRow) const;

  const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle* m_pnsCaboodle;

 private:
  int m_iMonthRows = 0;
  std::vector<int> m_aiPeriods;  // per unit, per month row: its record or -1

  QString GetMonthCellText(int unit, int position, int row) const;
  QString GetAllCellText(int unit, int position) const;
};

}  // namespace ui
