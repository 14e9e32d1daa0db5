#pragma once
// One statistic of a column by direction sector, for several columns side
// by side or for each month or two-hour period of the day (the wind-rose
// window's breakdowns), and by calendar year and month.

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "grids/formatters/statistics_table_base.h"

namespace aeolyx_engine_lib {
class CVizadivaStatisticsBySectorAndHour;
class CVizadivaStatisticsBySectorAndMonth;
class CVizadivaStatisticsByYearAndMonth;
}  // namespace aeolyx_engine_lib

namespace ui {

// Rows are the sectors and "All"; a column per unit, each a copy.
class CGridFormatterSingleStatisticBySector : public CGridFormatterStatisticsBase {
 public:
  explicit CGridFormatterSingleStatisticBySector(std::int32_t statistic) : CGridFormatterStatisticsBase(statistic) {}

  // False, adding nothing, when the unit's sectors differ in number from
  // the first unit's: a column of another division would stand misaligned.
  bool AddUnit(const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit, const QString& label);
  // The twelve two-hour periods, then "All data"; stops at the first
  // refused unit.
  bool AddUnitsByHour(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour& unit);

  int GetNumberOfColumns() const override { return static_cast<int>(m_vecUnits.size()) + 1; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::vector<aeolyx_engine_lib::CVizadivaStatisticsBySector> m_vecUnits;
  std::vector<QString> m_vecColumnLabels;
  // The title names the data column.
  bool m_bIncludeColumnName = false;

 protected:
  int GetSectorCount() const;
  // "Mean of 'column' (m/s) vs. 'direction'", from the first unit.
  QString GetTitle() const;
};

// A column per calendar month and "All data".
class CGridFormatterStatisticsBySectorAndMonth final : public CGridFormatterSingleStatisticBySector {
 public:
  explicit CGridFormatterStatisticsBySectorAndMonth(std::int32_t statistic);

  // The twelve months, then "All data"; a refused month ends the table
  // at the months added so far, without "All data".
  bool AddUnitsByMonth(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth& unit);

  int GetColumnWidth(int col) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;
};

// A column per two-hour period of the day and "All data".
class CGridFormatterStatisticsBySectorAndHour final : public CGridFormatterSingleStatisticBySector {
 public:
  explicit CGridFormatterStatisticsBySectorAndHour(std::int32_t statistic);

  int GetColumnWidth(int col) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;
};

// Rows are the calendar years and "All", columns the months and "All".
class CGridFormatterStatisticsByYearAndMonth final : public CGridFormatterStatisticsBase {
 public:
  // The unit must outlive the formatter.
  CGridFormatterStatisticsByYearAndMonth(std::int32_t statistic,
                                         const aeolyx_engine_lib::CVizadivaStatisticsByYearAndMonth& unit);

  int GetNumberOfColumns() const override { return 13; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return GetDivisionAlignment(col, row); }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override { return GetTotalsBackgroundColor(col, row); }

 private:
  const aeolyx_engine_lib::CVizadivaStatisticsByYearAndMonth* m_pResult;
};

}  // namespace ui
