/*
 * Lays out one chosen statistic as a table, either by direction sector with one column per added
 * unit, or by year and month. For the sector tables the units are added first, and the first one
 * fixes the number of sectors and supplies the title's details. The month and hour variants fill
 * the same base table with up to twelve periods and an "All data" column, and override only widths
 * and highlighting. The year and month table instead reads a single result through a pointer. In
 * all of them the last row sums up the rows above.
 */
#include "grids/formatters/single_statistic_tables.h"

#include <cstddef>
#include <string>

#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Months in a year and also the bins a day is split into. In the sector tables column 0 holds the
// midpoints, so the periods take columns 1 to 12 and "All data" is column 13.
constexpr int kPeriods = 12;
constexpr qsizetype kDirectionLabelCharacters = 20;

}  // namespace

// Every unit must have as many sectors as the first, because all columns share the same rows. A
// unit that differs is refused and leaves the table unchanged.
bool CGridFormatterSingleStatisticBySector::AddUnit(const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit,
                                                    const QString& label) {
  if (!m_vecUnits.empty() && unit.m_aSectors.size() != m_vecUnits.front().m_aSectors.size()) {
    return false;
  }
  // Units and labels are added in pairs, as column c reads entry c - 1 of both vectors.
  m_vecUnits.push_back(unit);
  m_vecColumnLabels.push_back(label);
  return true;
}

// Stops at the first unit that is refused; the columns added before it stay in the table, so a
// false result can leave it partly filled.
bool CGridFormatterSingleStatisticBySector::AddUnitsByHour(
    const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour& unit) {
  // Windows beyond the twelfth are ignored, since the labels are made for twelve bins.
  for (std::size_t i = 0; i < unit.m_aWindowUnits.size() && i < kPeriods; ++i) {
    const QString label = utilities::ToCString(
        date_time_functions::GetTimeOfDayBinText(static_cast<std::int32_t>(i), kPeriods, true));
    if (!AddUnit(unit.m_aWindowUnits[i], label)) {
      return false;
    }
  }
  return AddUnit(unit.m_AllHoursUnit, QStringLiteral("All data"));
}

int CGridFormatterSingleStatisticBySector::GetSectorCount() const {
  return m_vecUnits.empty() ? 0 : static_cast<int>(m_vecUnits.front().m_aSectors.size());
}

int CGridFormatterSingleStatisticBySector::GetNumberOfRows() const {
  // A table without units still has one row rather than none.
  return m_vecUnits.empty() ? 1 : GetSectorCount() + 1;
}

// Builds the title from the statistic, the column name if wanted, the units and the direction
// label. All of these details come from the first unit, even when later columns hold others;
// without a unit the names are left empty.
QString CGridFormatterSingleStatisticBySector::GetTitle() const {
  const aeolyx_engine_lib::CVizadivaStatisticsBySector* unit = m_vecUnits.empty() ? nullptr : &m_vecUnits.front();
  QString title = utilities::ToCString(GetStatisticName()) + QLatin1Char(' ');
  if (m_bIncludeColumnName) {
    title += QStringLiteral("of '") + (unit != nullptr ? utilities::ToCString(unit->m_idColumn) : QString()) +
             QStringLiteral("' ");
  }
  std::string units;
  // A frequency is a percentage whatever the unit measures, and a count has no units at all, so
  // only the other statistics take the unit's own text.
  if (m_eStatistic == FREQUENCY) {
    units = "%";
  } else if (m_eStatistic != OCCURRENCES && unit != nullptr) {
    units = GetUnitsTextOrLabel(unit->m_iUnits, {}).toStdString();
  }
  if (!units.empty()) {
    title += utilities::ToCString(utilities::EncloseInBrackets(units, '(')) + QLatin1Char(' ');
  }
  const QString direction = unit != nullptr ? utilities::ToCString(unit->m_sDirectionLabel) : QString();
  // Longer direction labels are cut to their first 20 characters to keep the heading short.
  return title + QStringLiteral("vs. '") + direction.left(kDirectionLabelCharacters) + QLatin1Char('\'');
}

QString CGridFormatterSingleStatisticBySector::GetColumnHeadingText(int col, int headingRow) const {
  if (col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (headingRow == 0) {
    // Every unit column answers with the same title; GetMergedCells joins them into one cell.
    return col == 0 ? QStringLiteral("Sector") : GetTitle();
  }
  if (headingRow != 1) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Sector");
  }
  // Column 0 is the midpoint, so the first unit's label belongs to column 1.
  return col == 0 ? QStringLiteral("Midpoint") : m_vecColumnLabels[static_cast<std::size_t>(col - 1)];
}

QString CGridFormatterSingleStatisticBySector::GetRowHeadingText(int row, int headingCol) const {
  // The "All" row is excluded and has no number.
  if (headingCol != 0 || row < 0 || row >= GetSectorCount()) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterSingleStatisticBySector::GetColumnWidth(int col) const {
  if (col == -1) {
    return 40;
  }
  if (col == 0) {
    return 70;
  }
  if (col < 0) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  // Two columns mean a single unit, whose one column has to hold the whole title and is therefore
  // twice as wide.
  return GetNumberOfColumns() <= 2 ? 240 : 120;
}

QString CGridFormatterSingleStatisticBySector::GetCellText(int col, int row) const {
  const int sectors = GetSectorCount();
  if (col < 0 || row < 0 || col >= GetNumberOfColumns() || row >= GetNumberOfRows()) {
    return {};
  }
  // Settled before the unit lookup, where column 0 would give index -1. The form of the sector
  // label follows the user's preferences.
  if (col == 0) {
    return row < sectors ? utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(
                               row, sectors, aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()))
                         : QStringLiteral("All");
  }
  const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit = m_vecUnits[static_cast<std::size_t>(col - 1)];
  const auto sector = static_cast<std::size_t>(row);
  if (m_eStatistic == FREQUENCY) {
    // The sectors' shares are parts of the whole, so the "All" row is 100 by definition and is not
    // added up.
    return GetFixedNumberText(row < sectors ? unit.GetSectorFrequency(sector) : 100.0f, kFrequencyDecimals);
  }
  // Keeps a unit with fewer sectors than the first from being read past its end.
  if (row < sectors && sector >= unit.m_aSectors.size()) {
    return {};
  }
  // Each column uses its own unit's decimals, so they can differ across a row.
  return FormatStatistic(row < sectors ? unit.m_aSectors[sector] : unit.m_AllSectors, unit.m_iDecimals);
}

int CGridFormatterSingleStatisticBySector::GetAlignment(int col, int row) const {
  if (row < 0 || col < 0) {
    return 36;
  }
  return col == 0 ? 1 : 2;
}

void CGridFormatterSingleStatisticBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The last column index equals the number of units because the midpoint takes column 0: thirteen
  // units are merged from 1 to 13.
  ranges.assign(1, SCellRange{1, -2, static_cast<int>(m_vecUnits.size()), -2});
}

platform::ColorRef CGridFormatterSingleStatisticBySector::GetBackgroundColor(int /*col*/, int row) const {
  // Without units the sector count is 0, and the single row 0 would be taken for the "All" row if
  // emptiness were not tested first.
  return !m_vecUnits.empty() && row == GetSectorCount() ? m_crHighlight : m_crBackground;
}

CGridFormatterStatisticsBySectorAndMonth::CGridFormatterStatisticsBySectorAndMonth(std::int32_t statistic)
    : CGridFormatterSingleStatisticBySector(statistic) {
  m_bIncludeColumnName = true;
}

// Adds the months in order and then the array's last entry as "All data". Start from a table
// without units: GetBackgroundColor highlights a fixed column, so units added earlier would push
// "All data" away from it. A refusal leaves the earlier months in place.
bool CGridFormatterStatisticsBySectorAndMonth::AddUnitsByMonth(
    const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth& unit) {
  for (std::size_t i = 0; i < aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth::kMonths; ++i) {
    if (!AddUnit(unit.m_aMonthUnits[i], utilities::GetMonthAbbreviation(i))) {
      return false;
    }
  }
  return AddUnit(unit.m_aMonthUnits.back(), QStringLiteral("All data"));
}

int CGridFormatterStatisticsBySectorAndMonth::GetColumnWidth(int col) const {
  // Thirteen narrow columns replace the wide ones of the base, which still decides the width of
  // the row heading and the midpoints.
  return col > 0 ? 65 : CGridFormatterSingleStatisticBySector::GetColumnWidth(col);
}

platform::ColorRef CGridFormatterStatisticsBySectorAndMonth::GetBackgroundColor(int col, int row) const {
  // Highlights column 13 from top to bottom, while the base highlights the "All" row.
  return col == kPeriods + 1 ? m_crHighlight : CGridFormatterSingleStatisticBySector::GetBackgroundColor(col, row);
}

CGridFormatterStatisticsBySectorAndHour::CGridFormatterStatisticsBySectorAndHour(std::int32_t statistic)
    : CGridFormatterSingleStatisticBySector(statistic) {
  // Makes GetTitle name the measured column as well.
  m_bIncludeColumnName = true;
}

int CGridFormatterStatisticsBySectorAndHour::GetColumnWidth(int col) const {
  return col > 0 ? 65 : CGridFormatterSingleStatisticBySector::GetColumnWidth(col);
}

platform::ColorRef CGridFormatterStatisticsBySectorAndHour::GetBackgroundColor(int col, int row) const {
  // Column 13 is "All data" once all twelve windows have been added.
  return col == kPeriods + 1 ? m_crHighlight : CGridFormatterSingleStatisticBySector::GetBackgroundColor(col, row);
}

// Keeps only a pointer, so the unit must outlive the formatter.
CGridFormatterStatisticsByYearAndMonth::CGridFormatterStatisticsByYearAndMonth(
    std::int32_t statistic, const aeolyx_engine_lib::CVizadivaStatisticsByYearAndMonth& unit)
    : CGridFormatterStatisticsBase(statistic), m_pResult(&unit) {}

int CGridFormatterStatisticsByYearAndMonth::GetNumberOfRows() const {
  // One row per year and one for all years.
  return static_cast<int>(m_pResult->m_Years.size()) + 1;
}

QString CGridFormatterStatisticsByYearAndMonth::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    // Only column 0 carries the heading text, because GetMergedCells stretches it over all
    // thirteen columns.
    if (col != 0) {
      return {};
    }
    const std::string units = GetUnitsTextOrLabel(m_pResult->m_iUnits, m_pResult->m_sUnitsLabel).toStdString();
    return utilities::ToCString(GetStatisticHeading(m_pResult->m_sLabel, units, true));
  }
  if (headingRow != 1 || col < -1 || col > kPeriods) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Year");
  }
  // Months start at column 0 here, with no midpoint column before them, so the column is the month
  // index itself and column 12 is the total.
  return col == kPeriods ? QStringLiteral("All") : utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(col));
}

QString CGridFormatterStatisticsByYearAndMonth::GetRowHeadingText(int row, int headingCol) const {
  const int years = GetNumberOfRows() - 1;
  if (headingCol != 0 || row < 0 || row > years) {
    return {};
  }
  if (row == years) {
    return QStringLiteral("All");
  }
  // The row heading is the calendar year stored in the record, not a running number.
  return QString::number(m_pResult->m_Years[static_cast<std::size_t>(row)].m_nYear);
}

int CGridFormatterStatisticsByYearAndMonth::GetColumnWidth(int col) const {
  if (col == -1 || (col >= 0 && col <= kPeriods)) {
    return 50;
  }
  return CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterStatisticsByYearAndMonth::GetCellText(int col, int row) const {
  const int years = GetNumberOfRows() - 1;
  if (col < 0 || col > kPeriods || row < 0 || row > years) {
    return {};
  }
  // The row picks the year record and the column picks a month or the total within it. With three
  // years, row 3 reads m_AllYears, and its column 12 is the figure over everything.
  const auto& year = row < years ? m_pResult->m_Years[static_cast<std::size_t>(row)] : m_pResult->m_AllYears;
  const aeolyx_engine_lib::CStatsBasic& record =
      col < kPeriods ? year.m_aMonths[static_cast<std::size_t>(col)] : year.m_Total;
  return FormatStatistic(record, m_pResult->m_nDecimals);
}

void CGridFormatterStatisticsByYearAndMonth::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Thirteen columns, 0 to 12, share the upper heading row.
  ranges.assign(1, SCellRange{0, -2, kPeriods, -2});
}

}  // namespace ui
