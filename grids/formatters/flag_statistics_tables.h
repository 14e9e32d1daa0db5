#pragma once
// The time steps of one column that carry each flag, per month (of the
// record or of the year) or per year, with the counts over all data.

#include <cstddef>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaAnnualFlagStatistics;
class CVizadivaFlagStatisticsBase;
class CVizadivaMonthlyFlagStatistics;
}  // namespace aeolyx_engine_lib

namespace ui {

// What both tables share: the period columns first, then a column per flag
// under one spanning heading; a row per period and the all-data row.
class CGridFormatterFlagStatistics : public CGridFormatterBasic {
 public:
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 protected:
  // The unit must outlive the formatter.
  CGridFormatterFlagStatistics(const aeolyx_engine_lib::CVizadivaFlagStatisticsBase& unit, int periodColumns);

  // Of the period columns, left of the flags.
  virtual QString GetPeriodHeadingText(int col) const = 0;
  virtual QString GetPeriodCellText(int col, int row) const = 0;
  virtual int GetPeriodColumnWidth(int col) const = 0;
  // Whether the all-data row shows its counts while the unit has no rows.
  virtual bool ShowsTotalsWithoutRows() const = 0;

  std::size_t GetPeriodRowCount() const;
  std::size_t GetFlagCount() const;

  const aeolyx_engine_lib::CVizadivaFlagStatisticsBase* m_pnsFlagStatistics;

 private:
  int m_nPeriodColumns;
};

class CGridFormatterMonthlyFlagStatistics : public CGridFormatterFlagStatistics {
 public:
  explicit CGridFormatterMonthlyFlagStatistics(const aeolyx_engine_lib::CVizadivaMonthlyFlagStatistics& unit);

 protected:
  QString GetPeriodHeadingText(int col) const override;
  QString GetPeriodCellText(int col, int row) const override;
  // The year column is hidden while the years are combined.
  int GetPeriodColumnWidth(int col) const override;
  bool ShowsTotalsWithoutRows() const override { return false; }
};

class CGridFormatterAnnualFlagStatistics : public CGridFormatterFlagStatistics {
 public:
  explicit CGridFormatterAnnualFlagStatistics(const aeolyx_engine_lib::CVizadivaAnnualFlagStatistics& unit);

 protected:
  QString GetPeriodHeadingText(int col) const override;
  QString GetPeriodCellText(int col, int row) const override;
  int GetPeriodColumnWidth(int col) const override;
  bool ShowsTotalsWithoutRows() const override { return true; }
};

}  // namespace ui
