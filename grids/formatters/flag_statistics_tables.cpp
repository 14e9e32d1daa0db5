/*
 * Turns the flag counts of a statistics unit into the texts, widths, alignments and merged ranges
 * that a grid asks for. The base class fixes the layout, period columns on the left and flag
 * columns after them, and leaves the period part to the virtual methods of the monthly and annual
 * classes. With n periods, rows 0 to n-1 show them and row n holds the totals. The methods read
 * the unit through the stored pointer at each call, so its years, months, flag names and totals
 * must match the dimensions of m_Counts.
 */
#include "grids/formatters/flag_statistics_tables.h"

#include <cstdint>
#include <string>

#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "engine/foundation/display/number_format.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// A negative year means the row belongs to no single year and gives an empty cell; year 0 would
// still print.
QString FlagRowYearText(std::int64_t year) { return year < 0 ? QString() : QString::number(year); }

QString FlagCountText(std::uint64_t count) { return GetCountText(count); }

}  // namespace

CGridFormatterFlagStatistics::CGridFormatterFlagStatistics(const aeolyx_engine_lib::CVizadivaFlagStatisticsBase& unit,
                                                           int periodColumns)
    : m_pnsFlagStatistics(&unit), m_nPeriodColumns(periodColumns) {}

std::size_t CGridFormatterFlagStatistics::GetPeriodRowCount() const {
  return m_pnsFlagStatistics->m_Counts.GetRowCount();
}

std::size_t CGridFormatterFlagStatistics::GetFlagCount() const {
  return m_pnsFlagStatistics->m_Counts.GetColumnCount();
}

int CGridFormatterFlagStatistics::GetNumberOfColumns() const {
  return static_cast<int>(GetFlagCount()) + m_nPeriodColumns;
}

// The extra row is the all-data row. It is counted even without periods, so an empty unit still
// has one row.
int CGridFormatterFlagStatistics::GetNumberOfRows() const { return static_cast<int>(GetPeriodRowCount()) + 1; }

QString CGridFormatterFlagStatistics::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < 0) {
    return col == -1 && headingRow == 0 ? QStringLiteral("#") : QString();
  }
  if (col < m_nPeriodColumns) {
    return headingRow == 0 ? GetPeriodHeadingText(col) : QString();
  }
  if (headingRow == 0) {
    // The heading is given for the first flag column alone; GetMergedCells stretches it over the
    // others.
    return col == m_nPeriodColumns ? QStringLiteral("Time Steps Flagged As") : QString();
  }
  // With two period columns, column 3 is flag 1. The at() call throws if there are fewer names
  // than count columns.
  return utilities::ToCString(m_pnsFlagStatistics->m_asFlagIDs.at(static_cast<std::size_t>(col - m_nPeriodColumns)));
}

QString CGridFormatterFlagStatistics::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= static_cast<int>(GetPeriodRowCount())) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterFlagStatistics::GetColumnWidth(int col) const {
  if (col < 0) {
    return col == -1 ? 25 : 40;
  }
  if (col < m_nPeriodColumns) {
    return GetPeriodColumnWidth(col);
  }
  if (col < GetNumberOfColumns()) {
    return GetFlagCount() < 2 ? 150 : 100;
  }
  return 75;
}

QString CGridFormatterFlagStatistics::GetCellText(int col, int row) const {
  const auto rows = static_cast<int>(GetPeriodRowCount());
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > rows) {
    return {};
  }
  // Without periods the all-data row is row 0, and the derived class decides whether it stays
  // blank.
  if (row == rows && rows == 0 && !ShowsTotalsWithoutRows()) {
    return {};
  }
  if (col < m_nPeriodColumns) {
    if (row == rows) {
      return col == 0 ? QStringLiteral("All data") : QString();
    }
    return GetPeriodCellText(col, row);
  }
  const auto flag = static_cast<std::size_t>(col - m_nPeriodColumns);
  if (row == rows) {
    // Taken from the unit's own totals, not summed from the rows above, so the two may differ.
    return FlagCountText(m_pnsFlagStatistics->m_anFlagTotals.at(flag));
  }
  return FlagCountText(static_cast<std::uint64_t>(m_pnsFlagStatistics->m_Counts(static_cast<std::size_t>(row), flag)));
}

int CGridFormatterFlagStatistics::GetAlignment(int col, int row) const {
  // The row is tested first, so the heading cell above the row numbers (column -1) gets 36, not 4.
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  return col < m_nPeriodColumns ? 1 : 34;
}

void CGridFormatterFlagStatistics::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Ranges left from an earlier call are dropped. For the monthly table with 3 periods and 1 flag
  // the result is {0,3,1,3}, {0,-2,0,-1}, {1,-2,1,-1}, {2,-2,2,-2}, each as first column, first
  // row, last column, last row.
  ranges.clear();
  const auto rows = static_cast<int>(GetPeriodRowCount());
  if (m_nPeriodColumns > 1) {
    ranges.push_back({0, rows, m_nPeriodColumns - 1, rows});
  }
  for (int col = 0; col < m_nPeriodColumns; ++col) {
    ranges.push_back({col, -2, col, -1});
  }
  // Without flags the last column would lie left of the first one, so no range is added.
  if (GetFlagCount() > 0) {
    ranges.push_back({m_nPeriodColumns, -2, GetNumberOfColumns() - 1, -2});
  }
}

CGridFormatterMonthlyFlagStatistics::CGridFormatterMonthlyFlagStatistics(
    const aeolyx_engine_lib::CVizadivaMonthlyFlagStatistics& unit)
    : CGridFormatterFlagStatistics(unit, 2) {}

QString CGridFormatterMonthlyFlagStatistics::GetPeriodHeadingText(int col) const {
  return col == 0 ? QStringLiteral("Year") : QStringLiteral("Month");
}

QString CGridFormatterMonthlyFlagStatistics::GetPeriodCellText(int col, int row) const {
  const auto index = static_cast<std::size_t>(row);
  if (col == 0) {
    return FlagRowYearText(m_pnsFlagStatistics->m_aiRowYears.at(index));
  }
  const std::int64_t month = m_pnsFlagStatistics->m_aiRowMonths.at(index);
  // Months count from 1 and the abbreviations from 0: 12 asks for index 11. The check comes first
  // because a month of 0 would wrap to a huge unsigned index.
  return month < 1 ? QString() : utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(month - 1));
}

int CGridFormatterMonthlyFlagStatistics::GetPeriodColumnWidth(int col) const {
  // Width 0 hides the year but the column still counts, so the flags start at column 2 in both
  // modes.
  return col == 0 && m_pnsFlagStatistics->m_bMonthsOfYear ? 0 : 55;
}

CGridFormatterAnnualFlagStatistics::CGridFormatterAnnualFlagStatistics(
    const aeolyx_engine_lib::CVizadivaAnnualFlagStatistics& unit)
    : CGridFormatterFlagStatistics(unit, 1) {}

QString CGridFormatterAnnualFlagStatistics::GetPeriodHeadingText(int /*col*/) const { return QStringLiteral("Year"); }

QString CGridFormatterAnnualFlagStatistics::GetPeriodCellText(int /*col*/, int row) const {
  return FlagRowYearText(m_pnsFlagStatistics->m_aiRowYears.at(static_cast<std::size_t>(row)));
}

int CGridFormatterAnnualFlagStatistics::GetPeriodColumnWidth(int /*col*/) const { return 55; }

}  // namespace ui
