/*
 * Turns finished statistics units into the texts, widths, alignments, merges and colours of grid
 * tables. Data cells count from column 0 and row 0, while negative coordinates address headings:
 * row -2 is heading row 0, row -1 is heading row 1, and column -1 holds the innermost row labels.
 * A cell's text usually comes from mapping its coordinates to one record and passing that to
 * FormatStatistic with the unit's decimals; coordinates outside the table give empty text. Totals
 * sit one index past the last division, so they are recognised before that index reaches a
 * container.
 */
#include "grids/formatters/statistics_by_division_tables.h"

#include <cstddef>
#include <string>

#include "engine/analysis/statistics/periods/statistics_by_data_column_and_month.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// The count doubles as the index of the "All" entry: hours run from 0 to 23 and 24 is the total.
// The same holds for the 365 days and the 12 months, and the sizes written as literals in the
// header must change together with these.
constexpr int kHoursPerDay = 24;
constexpr int kDaysOfYear = 365;
constexpr int kMonths = 12;
// A limit in bytes, not characters, so a label with multi-byte UTF-8 letters shows fewer than 20
// of them.
constexpr std::size_t kTitleLabelBytes = 20;

// Takes a day counted from 1, which is why callers add 1 to a zero-based day. In this calendar 59
// is Feb 28 and 60 is Mar 1.
QString DayOfYearText(int dayOfYear) {
  return utilities::ToCString(date_time_functions::GetDayOfYearText(dayOfYear, " "));
}

}  // namespace

// The flag must agree with the size the derived class reports: days as rows need 366 rows and 25
// columns, months as columns need 13 columns and 25 rows. FindRecord and the headings rely on
// that.
CGridFormatterStatisticsByDivisionAndHourOfDay::CGridFormatterStatisticsByDivisionAndHourOfDay(
    const aeolyx_engine_lib::CVizadivaStatisticsByRowAndHourOfDay& unit, std::int32_t statistic, bool divisionsAreRows)
    : CGridFormatterStatisticsBase(statistic),
      m_vecHourLabels(utilities::GetHourOfDayLabels()),
      m_pResult(&unit),
      m_bDivisionsAreRows(divisionsAreRows) {}

// Leaves out the closing "All", so the result is also the index of the total: 365 for days, 12 for
// months.
int CGridFormatterStatisticsByDivisionAndHourOfDay::GetDivisionCount() const {
  return m_bDivisionsAreRows ? kDaysOfYear : kMonths;
}

QString CGridFormatterStatisticsByDivisionAndHourOfDay::GetTitle() const {
  if (m_bCustomTitle) {
    return m_sCustomTitle;
  }
  const std::string units = GetUnitsTextOrLabel(m_pResult->m_iUnitsID, m_pResult->m_sUnitsText).toStdString();
  return utilities::ToCString(GetStatisticHeading(m_pResult->m_sLabel, units, true));
}

QString CGridFormatterStatisticsByDivisionAndHourOfDay::GetColumnHeadingText(int col, int headingRow) const {
  const int columns = GetNumberOfColumns();
  if (col < -1 || col >= columns) {
    return {};
  }
  if (headingRow == 0) {
    // The title is given for column 0 alone, as GetMergedCells spreads that cell over the data
    // columns.
    return col == 0 ? GetTitle() : QString();
  }
  if (headingRow != 1) {
    return {};
  }
  if (col == -1) {
    return m_bDivisionsAreRows ? QStringLiteral("Day of Year") : QStringLiteral("Hour");
  }
  // Must come before the lookups below: column 24 of the day table is no hour, and column 12 of
  // the month table is no month.
  if (col == columns - 1) {
    return QStringLiteral("All");
  }
  return m_bDivisionsAreRows ? m_vecHourLabels[static_cast<std::size_t>(col)]
                             : utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(col));
}

// Picks the overall record for the corner, a per-hour or per-division total for the edges, and a
// cell record inside. In the day table column 23, row 59 gives m_aaCellStats[59][23] and column
// 24, row 0 gives m_aRowStats[0]; in the month table column 12, row 7 gives m_aHourStats[7]. The
// pointer refers into the unit, which keeps ownership.
const aeolyx_engine_lib::CStatsBasic* CGridFormatterStatisticsByDivisionAndHourOfDay::FindRecord(int col,
                                                                                                 int row) const {
  // Negative values have to leave before the casts to std::size_t, which would turn -1 into a huge
  // index.
  if (col < 0 || row < 0 || col >= GetNumberOfColumns() || row >= GetNumberOfRows()) {
    return nullptr;
  }
  const auto division = static_cast<std::size_t>(m_bDivisionsAreRows ? row : col);
  const auto hour = static_cast<std::size_t>(m_bDivisionsAreRows ? col : row);
  const aeolyx_engine_lib::CVizadivaStatisticsByRowAndHourOfDay& unit = *m_pResult;
  const bool allDivisions = division == static_cast<std::size_t>(GetDivisionCount());
  const bool allHours = hour == kHoursPerDay;
  // The corner is a total both ways, so the hour is tested inside this branch; otherwise hour 24
  // would be looked up among the hour totals.
  if (allDivisions) {
    return allHours ? &unit.m_OverallStats : (hour < unit.m_aHourStats.size() ? &unit.m_aHourStats[hour] : nullptr);
  }
  if (allHours) {
    return division < unit.m_aRowStats.size() ? &unit.m_aRowStats[division] : nullptr;
  }
  if (division >= unit.m_aaCellStats.size() || hour >= unit.m_aaCellStats[division].size()) {
    return nullptr;
  }
  return &unit.m_aaCellStats[division][hour];
}

QString CGridFormatterStatisticsByDivisionAndHourOfDay::GetCellText(int col, int row) const {
  const aeolyx_engine_lib::CStatsBasic* record = FindRecord(col, row);
  // A missing record gives empty text, unlike a record without values, which reads "0" for
  // occurrences.
  return record != nullptr ? FormatStatistic(*record, m_pResult->m_iDecimals) : QString();
}

int CGridFormatterStatisticsByDivisionAndHourOfDay::GetAlignment(int col, int row) const {
  return GetDivisionAlignment(col, row);
}

void CGridFormatterStatisticsByDivisionAndHourOfDay::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Replaces whatever the caller's vector held. A range is first column, first row, last column,
  // last row, ends included: 0 to 24 in the day table.
  ranges.assign(1, SCellRange{0, -2, GetNumberOfColumns() - 1, -2});
}

platform::ColorRef CGridFormatterStatisticsByDivisionAndHourOfDay::GetBackgroundColor(int col, int row) const {
  return GetTotalsBackgroundColor(col, row);
}

CGridFormatterStatisticsByDayOfYearAndHourOfDay::CGridFormatterStatisticsByDayOfYearAndHourOfDay(
    const aeolyx_engine_lib::CVizadivaStatisticsByDayOfYearAndHourOfDay& unit, std::int32_t statistic)
    : CGridFormatterStatisticsByDivisionAndHourOfDay(unit, statistic, true) {}

QString CGridFormatterStatisticsByDayOfYearAndHourOfDay::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row > kDaysOfYear) {
    return {};
  }
  return row == kDaysOfYear ? QStringLiteral("All") : DayOfYearText(row + 1);
}

int CGridFormatterStatisticsByDayOfYearAndHourOfDay::GetColumnWidth(int col) const {
  if (col == -1) {
    return 70;
  }
  return col >= 0 && col < GetNumberOfColumns() ? 80 : CGridFormatterBasic::GetColumnWidth(col);
}

CGridFormatterStatisticsByMonthAndHourOfDay::CGridFormatterStatisticsByMonthAndHourOfDay(
    const aeolyx_engine_lib::CVizadivaStatisticsByMonthAndHourOfDay& unit, std::int32_t statistic)
    : CGridFormatterStatisticsByDivisionAndHourOfDay(unit, statistic, false) {}

QString CGridFormatterStatisticsByMonthAndHourOfDay::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row > kHoursPerDay) {
    return {};
  }
  return row == kHoursPerDay ? QStringLiteral("All") : m_vecHourLabels[static_cast<std::size_t>(row)];
}

int CGridFormatterStatisticsByMonthAndHourOfDay::GetColumnWidth(int col) const {
  if (col == -1) {
    return 80;
  }
  return col >= 0 && col < GetNumberOfColumns() ? 50 : CGridFormatterBasic::GetColumnWidth(col);
}

// Puts the unit's address and its title at the same index of two parallel vectors, which the
// heading, width and cell methods read with one column number. Growing one vector alone would
// break that pairing.
void CGridFormatterStatisticsByHourOfYear::AddUnit(
    const aeolyx_engine_lib::CVizadivaStatisticsByDayOfYearAndHourOfDay& unit, const QString& title) {
  m_vecResults.push_back(&unit);
  m_vecColumnTitles.push_back(title);
}

QString CGridFormatterStatisticsByHourOfYear::GetColumnHeadingText(int col, int headingRow) const {
  // Answered before the range check, which turns away negative columns.
  if (headingRow == 1 && col == -1) {
    return QStringLiteral("Hour of Year");
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const auto& unit = *m_vecResults[static_cast<std::size_t>(col)];
  if (headingRow == 0) {
    const QString& title = m_vecColumnTitles[static_cast<std::size_t>(col)];
    return title.isEmpty() ? utilities::ToCString(unit.m_sLabel) : title;
  }
  if (headingRow != 1) {
    return {};
  }
  // Occurrences are counts, so they get no units and the heading is the bare statistic name, while
  // a mean reads "Mean (m/s)".
  const std::string units =
      m_eStatistic == OCCURRENCES ? std::string() : GetUnitsTextOrLabel(unit.m_iUnitsID, {}).toStdString();
  return utilities::ToCString(utilities::AppendInParentheses(GetStatisticName(), units));
}

QString CGridFormatterStatisticsByHourOfYear::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row > kHours || headingCol < 0 || headingCol > 1) {
    return {};
  }
  // The total's label goes in the first label column and the second stays empty, matching the
  // merge of the two in GetMergedCells.
  if (row == kHours) {
    return headingCol == 0 ? QStringLiteral("All") : QString();
  }
  // Splits the hour of the year into day and hour: row 25 gives 25 / 24 = 1, so day 2 (Jan 2), and
  // 25 % 24 = 1, so 01:00 - 02:00.
  return headingCol == 0 ? DayOfYearText(row / kHoursPerDay + 1)
                         : utilities::ToCString(date_time_functions::GetTimeOfDayBinText(row % kHoursPerDay,
                                                                                         kHoursPerDay, false));
}

int CGridFormatterStatisticsByHourOfYear::GetColumnWidth(int col) const {
  if (col == -2) {
    return 45;
  }
  if (col == -1) {
    return 80;
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  return m_vecColumnTitles[static_cast<std::size_t>(col)].isEmpty() ? 140 : 350;
}

QString CGridFormatterStatisticsByHourOfYear::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > kHours) {
    return {};
  }
  const auto& unit = *m_vecResults[static_cast<std::size_t>(col)];
  // Handled before the split into day and hour, since 8760 / 24 is 365, one past the last day
  // index.
  if (row == kHours) {
    return FormatStatistic(unit.m_OverallStats, unit.m_iDecimals);
  }
  const auto day = static_cast<std::size_t>(row / kHoursPerDay);
  const auto hour = static_cast<std::size_t>(row % kHoursPerDay);
  if (day >= unit.m_aaCellStats.size() || hour >= unit.m_aaCellStats[day].size()) {
    return {};
  }
  return FormatStatistic(unit.m_aaCellStats[day][hour], unit.m_iDecimals);
}

void CGridFormatterStatisticsByHourOfYear::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.assign(1, SCellRange{-2, kHours, -1, kHours});
}

platform::ColorRef CGridFormatterStatisticsByHourOfYear::GetBackgroundColor(int /*col*/, int row) const {
  if (row == kHours) {
    return m_crHighlight;
  }
  // The shade changes every 24 rows: 0 to 23 are plain, 24 to 47 darker, 48 plain again. Heading
  // rows -1 and -2 divide to 0 and stay plain.
  return (row / kHoursPerDay) % 2 == 1 ? DarkenColor(m_crBackground, 8) : m_crBackground;
}

CGridFormatterStatisticsByDataColumnAndMonth::CGridFormatterStatisticsByDataColumnAndMonth(
    const aeolyx_engine_lib::CVizadivaStatisticsByDataColumnAndMonth& unit, std::int32_t statistic)
    : CGridFormatterStatisticsBase(statistic), m_pResult(&unit) {}

int CGridFormatterStatisticsByDataColumnAndMonth::GetNumberOfRows() const {
  return static_cast<int>(m_pResult->m_aColumnStats.size());
}

QString CGridFormatterStatisticsByDataColumnAndMonth::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    // "Units" stands in the upper heading row because its cell is merged with the one below, while
    // the statistic name in column 1 spans the months and "All".
    if (col == 0) {
      return QStringLiteral("Units");
    }
    return col == 1 ? utilities::ToCString(GetStatisticName()) : QString();
  }
  if (headingRow != 1) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Data Column");
  }
  // Column 0 holds the units, so months are shifted by one: column 1 is month index 0 and column
  // 12 is index 11.
  if (col >= 1 && col <= kMonths) {
    return utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(col - 1));
  }
  return col == kMonths + 1 ? QStringLiteral("All") : QString();
}

QString CGridFormatterStatisticsByDataColumnAndMonth::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_pResult->m_aColumnStats[static_cast<std::size_t>(row)].m_sLabel);
}

int CGridFormatterStatisticsByDataColumnAndMonth::GetColumnWidth(int col) const {
  if (col == -1) {
    return 220;
  }
  if (col == 0) {
    return m_eStatistic == OCCURRENCES ? 0 : 60;
  }
  return 50;
}

QString CGridFormatterStatisticsByDataColumnAndMonth::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& column = m_pResult->m_aColumnStats[static_cast<std::size_t>(row)];
  if (col == 0) {
    return GetUnitsTextOrLabel(column.m_iUnitsID, column.m_sUnitsText);
  }
  const aeolyx_engine_lib::CStatsBasic& record =
      col <= kMonths ? column.m_aMonthlyStats[static_cast<std::size_t>(col - 1)] : column.m_OverallStats;
  return FormatStatistic(record, column.m_iDecimals);
}

int CGridFormatterStatisticsByDataColumnAndMonth::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -1 || col == 0) {
    return 1;
  }
  return col > 0 ? 34 : 36;
}

void CGridFormatterStatisticsByDataColumnAndMonth::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{1, -2, kMonths + 1, -2}, {0, -2, 0, -1}};
}

platform::ColorRef CGridFormatterStatisticsByDataColumnAndMonth::GetBackgroundColor(int col, int row) const {
  // Heading rows belong to no data column, so they must leave before the row is used as an index.
  if (row < 0 || row >= GetNumberOfRows()) {
    return m_crBackground;
  }
  const auto colour =
      static_cast<platform::ColorRef>(m_pResult->m_aColumnStats[static_cast<std::size_t>(row)].m_iColor);
  return col == kMonths + 1 ? DarkenColor(colour, 16) : colour;
}

CGridFormatterStatisticsBySectorAndYear::CGridFormatterStatisticsBySectorAndYear(
    const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndYear& unit, std::int32_t statistic)
    : CGridFormatterStatisticsBase(statistic), m_pResult(&unit) {}

int CGridFormatterStatisticsBySectorAndYear::GetNumberOfColumns() const {
  // The all-years unit sets the table's width. A single year may hold fewer sectors, which is why
  // GetCellText also compares with that year's own size.
  return static_cast<int>(m_pResult->m_AllYearsUnit.m_aSectors.size());
}

int CGridFormatterStatisticsBySectorAndYear::GetNumberOfRows() const {
  // The extra row is "All data", so GetNumberOfRows() - 1 is both the number of years and the
  // index of that row.
  return static_cast<int>(m_pResult->m_aYearUnits.size()) + 1;
}

QString CGridFormatterStatisticsBySectorAndYear::GetColumnHeadingText(int col, int headingRow) const {
  const int sectors = GetNumberOfColumns();
  if (headingRow == 0) {
    if (col != 0) {
      return {};
    }
    const std::string units = GetUnitsTextOrLabel(m_pResult->m_iColumnUnitsID, {}).toStdString();
    // Each label is cut on its own before the heading is put together, so the statistic, the units
    // and the quotes stay whole however long the labels are.
    const std::string title =
        GetStatisticHeading(std::string(utilities::CutUtf8(m_pResult->m_sColumnLabel, kTitleLabelBytes)), units,
                            m_bIncludeColumnName) +
        " vs. '" + std::string(utilities::CutUtf8(m_pResult->m_sDirectionColumnLabel, kTitleLabelBytes)) + "'";
    return utilities::ToCString(title);
  }
  if (headingRow != 1 || col < -1 || col >= sectors) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Year");
  }
  return utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(
      col, sectors, aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()));
}

QString CGridFormatterStatisticsBySectorAndYear::GetRowHeadingText(int row, int headingCol) const {
  const int years = GetNumberOfRows() - 1;
  if (headingCol != 0 || row < 0 || row > years) {
    return {};
  }
  // Years are taken as consecutive: with 2019 first, row 2 is 2021. A gap year therefore needs its
  // own entry in m_aYearUnits, or later rows would get the wrong label.
  return row == years ? QStringLiteral("All data")
                      : QString::fromStdString(utilities::IntToString(m_pResult->m_iFirstYear + row));
}

int CGridFormatterStatisticsBySectorAndYear::GetColumnWidth(int col) const {
  if (col == -1) {
    return 45;
  }
  return GetNumberOfColumns() < 5 ? 75 : 60;
}

QString CGridFormatterStatisticsBySectorAndYear::GetCellText(int col, int row) const {
  const int years = GetNumberOfRows() - 1;
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > years) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaStatisticsBySector& year =
      row < years ? m_pResult->m_aYearUnits[static_cast<std::size_t>(row)] : m_pResult->m_AllYearsUnit;
  const auto sector = static_cast<std::size_t>(col);
  // Frequency is worked out here instead of read from a record: the sector's count as a percentage
  // of the row's total, so 1 of 3 gives 33.333. A row without records, or a year lacking this
  // sector, gives 0.000, and testing the total first avoids dividing by zero. Other statistics
  // leave a lacking sector empty.
  if (m_eStatistic == FREQUENCY) {
    const std::uint64_t all = year.m_AllSectors.m_nCount;
    const float share = sector < year.m_aSectors.size() && all > 0
                            ? static_cast<float>(year.m_aSectors[sector].m_nCount) * 100.0f / static_cast<float>(all)
                            : 0.0f;
    return GetFixedNumberText(share, kFrequencyDecimals);
  }
  if (sector >= year.m_aSectors.size()) {
    return {};
  }
  return FormatStatistic(year.m_aSectors[sector], year.m_iDecimals);
}

int CGridFormatterStatisticsBySectorAndYear::GetAlignment(int col, int row) const {
  return col < 0 || row < 0 ? 36 : 2;
}

void CGridFormatterStatisticsBySectorAndYear::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.assign(1, SCellRange{0, -2, GetNumberOfColumns() - 1, -2});
}

platform::ColorRef CGridFormatterStatisticsBySectorAndYear::GetBackgroundColor(int /*col*/, int row) const {
  return row == GetNumberOfRows() - 1 ? m_crHighlight : m_crBackground;
}

}  // namespace ui
