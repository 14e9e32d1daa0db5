#pragma once
// One statistic of a column divided two ways: by day of year or month and
// hour of day, by hour of the year (several columns side by side), by data
// column and month, and by direction sector and year. Every cell is one
// statistics record of the unit behind the table; the units must outlive
// their tables.

#include <QString>
#include <cstdint>
#include <vector>

#include "grids/formatters/statistics_table_base.h"

namespace aeolyx_engine_lib {
class CStatsBasic;
class CVizadivaStatisticsByRowAndHourOfDay;
class CVizadivaStatisticsByDayOfYearAndHourOfDay;
class CVizadivaStatisticsByMonthAndHourOfDay;
class CVizadivaStatisticsByDataColumnAndMonth;
class CVizadivaStatisticsBySectorAndYear;
}  // namespace aeolyx_engine_lib

namespace ui {

// Rows (or columns) of calendar divisions against the 24 hours, each way
// closed by "All"; the title spans the top heading row.
class CGridFormatterStatisticsByDivisionAndHourOfDay : public CGridFormatterStatisticsBase {
 public:
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The "All" row and column highlighted, their crossing in the first
  // shade.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // Set after construction by a window that titles the table itself.
  bool m_bCustomTitle = false;
  QString m_sCustomTitle;
  std::vector<QString> m_vecHourLabels;

 protected:
  CGridFormatterStatisticsByDivisionAndHourOfDay(const aeolyx_engine_lib::CVizadivaStatisticsByRowAndHourOfDay& unit,
                                                 std::int32_t statistic, bool divisionsAreRows);

  int GetDivisionCount() const;
  // The record of a data cell; null outside the table.
  const aeolyx_engine_lib::CStatsBasic* FindRecord(int col, int row) const;
  QString GetTitle() const;

  const aeolyx_engine_lib::CVizadivaStatisticsByRowAndHourOfDay* m_pResult;

 private:
  bool m_bDivisionsAreRows;
};

// 365 days (no 29 February) down, 24 hours across.
class CGridFormatterStatisticsByDayOfYearAndHourOfDay final : public CGridFormatterStatisticsByDivisionAndHourOfDay {
 public:
  CGridFormatterStatisticsByDayOfYearAndHourOfDay(
      const aeolyx_engine_lib::CVizadivaStatisticsByDayOfYearAndHourOfDay& unit, std::int32_t statistic);

  int GetNumberOfColumns() const override { return 25; }
  int GetNumberOfRows() const override { return 366; }
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
};

// 24 hours down, 12 months across.
class CGridFormatterStatisticsByMonthAndHourOfDay final : public CGridFormatterStatisticsByDivisionAndHourOfDay {
 public:
  CGridFormatterStatisticsByMonthAndHourOfDay(const aeolyx_engine_lib::CVizadivaStatisticsByMonthAndHourOfDay& unit,
                                              std::int32_t statistic);

  int GetNumberOfColumns() const override { return 13; }
  int GetNumberOfRows() const override { return 25; }
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
};

// The 8,760 hours of a non-leap year and "All", one column per unit.
class CGridFormatterStatisticsByHourOfYear final : public CGridFormatterStatisticsBase {
 public:
  explicit CGridFormatterStatisticsByHourOfYear(std::int32_t statistic) : CGridFormatterStatisticsBase(statistic) {}

  // An empty title stands for the unit's column label.
  void AddUnit(const aeolyx_engine_lib::CVizadivaStatisticsByDayOfYearAndHourOfDay& unit, const QString& title);

  int GetNumberOfColumns() const override { return static_cast<int>(m_vecResults.size()); }
  int GetNumberOfRows() const override { return kHours + 1; }
  int GetNumberOfHeadingRows() const override { return 2; }
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // "All" highlighted; the hours of every other day a shade darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  static constexpr int kHours = 8760;

  std::vector<const aeolyx_engine_lib::CVizadivaStatisticsByDayOfYearAndHourOfDay*> m_vecResults;
  std::vector<QString> m_vecColumnTitles;

 private:
  std::vector<QString> m_vecHourLabels;
};

// One row per data column, its units, the months and "All".
class CGridFormatterStatisticsByDataColumnAndMonth final : public CGridFormatterStatisticsBase {
 public:
  CGridFormatterStatisticsByDataColumnAndMonth(const aeolyx_engine_lib::CVizadivaStatisticsByDataColumnAndMonth& unit,
                                               std::int32_t statistic);

  int GetNumberOfColumns() const override { return 14; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The units column is hidden for occurrences.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The row's colour, darker in the "All" column.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaStatisticsByDataColumnAndMonth* m_pResult;
};

// One row per calendar year and "All data", one column per sector.
class CGridFormatterStatisticsBySectorAndYear final : public CGridFormatterStatisticsBase {
 public:
  CGridFormatterStatisticsBySectorAndYear(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndYear& unit,
                                          std::int32_t statistic);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // The title names the data column.
  bool m_bIncludeColumnName = false;

 private:
  const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndYear* m_pResult;
};

}  // namespace ui
