/*
 * Turns a caboodle of annual statistics into the texts, widths, merges and colours of a grid,
 * computing each answer when it is asked for. A column number is split into a unit and a position
 * within that unit's group of four, and a row number is compared with the number of year rows to
 * tell a year from the two summary rows below. The split gives -1 outside the units, which the
 * cell and heading queries test before they read a unit. Year figures are looked up by calendar
 * year and not by record index, because units may begin in different years or lack some.
 */
#include "grids/formatters/annual_means_caboodle_table.h"

#include <array>
#include <optional>
#include <string>

#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/period_means_reading.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

}  // namespace

// The decimals are fixed here, while the caboodle is read through the pointer later. That pointer
// is declared last and so initialised last, which is why the mean's decimals are taken from the
// parameter and not from the member.
CGridFormatterAnnualMeansCaboodle::CGridFormatterAnnualMeansCaboodle(
    const aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle& caboodle)
    : m_iDecimalsMean(GetMeanDecimals(caboodle.m_eColumnType)),
      m_iDecimalsDRR(aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR()),
      m_pnsCaboodle(&caboodle) {}

bool CGridFormatterAnnualMeansCaboodle::IsNormalized() const { return IsNormalizedType(m_pnsCaboodle->m_eColumnType); }

// Counts the calendar years of the date range, including those without a record: data from 2018 to
// 2021 give four rows even if 2019 is missing in every unit.
int CGridFormatterAnnualMeansCaboodle::GetYearRowCount() const {
  // Rows count from the first year of data: a selection of no record has
  // no year to show (not the year -1 of none).
  if (m_pnsCaboodle->GetFirstYear(0) < 0) {
    return 0;
  }
  return static_cast<int>(date_time_functions::GetNumberOfCalendarYears(m_pnsCaboodle->m_DateRange));
}

int CGridFormatterAnnualMeansCaboodle::GetNumberOfColumns() const {
  return m_iLeadingColumns + m_iColumnsPerUnit * static_cast<int>(m_pnsCaboodle->m_aVizadivas.size());
}

// The row over all data is there even without a year row, so the count is at least 1.
int CGridFormatterAnnualMeansCaboodle::GetNumberOfRows() const {
  return GetYearRowCount() + 1 + (m_pnsCaboodle->m_eColumnType == ToCode(EMeasurementType::HWS) ? 1 : 0);
}

// The first test is needed although there are no leading columns: -1 / 4 truncates to 0, which
// would make a row heading part of the first unit. With two units, column 6 gives unit 1 and
// column 8 gives -1.
int CGridFormatterAnnualMeansCaboodle::GetUnitIndex(int col) const {
  if (col < m_iLeadingColumns) {
    return -1;
  }
  const int unit = (col - m_iLeadingColumns) / m_iColumnsPerUnit;
  return unit < static_cast<int>(m_pnsCaboodle->m_aVizadivas.size()) ? unit : -1;
}

// Column 6 gives position 2, the mean. There is no upper limit here, so column 8 of two units
// gives 0; code that goes on to read a unit has to check GetUnitIndex.
int CGridFormatterAnnualMeansCaboodle::GetPosition(int col) const {
  return col < m_iLeadingColumns ? -1 : (col - m_iLeadingColumns) % m_iColumnsPerUnit;
}

// Valid for rows below GetYearRowCount, which is 0 when there is no first year.
int CGridFormatterAnnualMeansCaboodle::GetRowYear(int row) const { return m_pnsCaboodle->GetFirstYear(0) + row; }

// Does no range check; a unit of -1 would become a huge index in the cast.
const aeolyx_engine_lib::CVizadivaPeriodStatsAnnual& CGridFormatterAnnualMeansCaboodle::GetUnit(int unit) const {
  return m_pnsCaboodle->m_aVizadivas[static_cast<std::size_t>(unit)].m_Unit;
}

// A year without a record counts as 0 % covered.
float CGridFormatterAnnualMeansCaboodle::GetYearCoverage(int unit, int year) const {
  const std::int32_t index = m_pnsCaboodle->GetYearIndex(unit, year);
  return index < 0 ? 0.0f : GetUnit(unit).GetDataCoverage(static_cast<std::size_t>(index));
}

QString CGridFormatterAnnualMeansCaboodle::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return headingRow == 2 ? QStringLiteral("Year") : QString();
  }
  const int unit = GetUnitIndex(col);
  if (unit < 0) {
    return {};
  }
  // The null entry is the mean's lower heading, which depends on quantity and units and is built
  // before this table is read.
  static const std::array<std::array<const char*, 4>, 2> kLowerHeadings = {{
      {"Data", "DCR", "Mean", ""},
      {"Points", "(%)", nullptr, "Normalized"},
  }};
  const int position = GetPosition(col);
  if (headingRow == 0) {
    return position == 0 ? utilities::ToCString(m_pnsCaboodle->m_aVizadivas[static_cast<std::size_t>(unit)].m_sLabel)
                         : QString();
  }
  // Gives "Absolute (m/s)" for a normalised quantity, " (deg)" for a direction, and nothing if
  // there are neither normalisation nor units.
  if (headingRow == 2 && position == 2) {
    QString heading = IsNormalized() ? QStringLiteral("Absolute") : QString();
    if (!m_pnsCaboodle->m_sUnits.empty()) {
      heading += QStringLiteral(" (") + utilities::ToCString(m_pnsCaboodle->m_sUnits) + QStringLiteral(")");
    }
    return heading;
  }
  if (headingRow == 1 || headingRow == 2) {
    const auto& headings = kLowerHeadings[static_cast<std::size_t>(headingRow - 1)];
    return QString::fromLatin1(headings[static_cast<std::size_t>(position)]);
  }
  return {};
}

QString CGridFormatterAnnualMeansCaboodle::GetColumnHeadingTooltip(int col, int headingRow) const {
  const int unit = GetUnitIndex(col);
  if (col < 0 || unit < 0) {
    return {};
  }
  if (headingRow == 0) {
    return utilities::ToCString(m_pnsCaboodle->m_aVizadivas[static_cast<std::size_t>(unit)].m_sDatasetName);
  }
  static const std::array<const char*, 4> kTooltips = {"Valid Data Points", "Data Recovery Rate", "Annual Mean",
                                                       "Annual Mean Divided By Overall Mean"};
  // Both lower heading rows share the tooltip of their column.
  return headingRow <= 2 ? QString::fromLatin1(kTooltips[static_cast<std::size_t>(GetPosition(col))]) : QString();
}

QString CGridFormatterAnnualMeansCaboodle::GetRowHeadingText(int row, int /*headingCol*/) const {
  const int years = GetYearRowCount();
  if (row < years) {
    // Written without digit grouping, as 2019 and not 2,019.
    return utilities::ToCString(utilities::IntToString(GetRowYear(row), false));
  }
  return row == years ? QStringLiteral("All") : QStringLiteral("IAV");
}

int CGridFormatterAnnualMeansCaboodle::GetColumnWidth(int col) const {
  if (col == -1) {
    return 43;
  }
  if (col < m_iLeadingColumns) {
    return 65;
  }
  static const std::array<int, 4> kWidths = {58, 49, 82, 68};
  const int position = GetPosition(col);
  // The column is hidden by a width of 0 and not left out, so that each unit keeps four columns
  // and the split into unit and position holds for all quantities.
  return position == 3 && !IsNormalized() ? 0 : kWidths[static_cast<std::size_t>(position)];
}

QString CGridFormatterAnnualMeansCaboodle::GetYearCellText(int unit, int position, int year) const {
  const std::uint64_t points = m_pnsCaboodle->GetYearCount(unit, year);
  if (position == 0) {
    return GetCountText(points);
  }
  if (position == 1) {
    // A year the unit holds no record of has no possible step either.
    const std::int32_t index = m_pnsCaboodle->GetYearIndex(unit, year);
    return index < 0 ? QString()
                     : GetShownCoverageText(GetUnit(unit), GetUnit(unit).m_Periods[static_cast<std::size_t>(index)],
                                            m_iDecimalsDRR);
  }
  const std::optional<float> mean = m_pnsCaboodle->GetYearMean(unit, year);
  // Points alone do not ensure a mean: a vane whose speed is missing throughout has a count but no
  // mean, and a blank keeps that apart from a real 0.
  if (points == 0 || !mean) {
    return {};
  }
  if (position == 2) {
    return GetFixedNumberText(*mean, m_iDecimalsMean);
  }
  // A year of 6.0 against an overall 7.0 gives 0.8571. An overall mean that is missing, zero or
  // negative gives 0 in place of a division.
  const float overall = GetKnownMean(GetShownStats(GetUnit(unit), GetUnit(unit).m_Total)).value_or(0.0f);
  return GetFixedNumberText(overall > 0.0f ? *mean / overall : 0.0f, m_iDecimalsNormalized);
}

QString CGridFormatterAnnualMeansCaboodle::GetAllCellText(int unit, int position) const {
  const aeolyx_engine_lib::CStatsDataColumn& total = GetShownStats(GetUnit(unit), GetUnit(unit).m_Total);
  if (position == 0) {
    return GetCountText(total.m_nCount);
  }
  const std::optional<float> mean = GetKnownMean(total);
  if (position == 1 || !mean) {
    return {};
  }
  if (position == 2) {
    return GetFixedNumberText(*mean, m_iDecimalsMean);
  }
  // The overall mean relative to itself is 1; a mean that is not positive gives 0, as in the year
  // rows.
  return GetFixedNumberText(*mean > 0.0f ? 1.0f : 0.0f, m_iDecimalsNormalized);
}

QString CGridFormatterAnnualMeansCaboodle::GetCellText(int col, int row) const {
  const int unit = GetUnitIndex(col);
  if (col < 0 || unit < 0 || row < 0) {
    return {};
  }
  const int position = GetPosition(col);
  const int years = GetYearRowCount();
  if (row < years) {
    return GetYearCellText(unit, position, GetRowYear(row));
  }
  if (row == years) {
    return GetAllCellText(unit, position);
  }
  // The variability of fewer than two covered years is none, not 0 %.
  if (position != 2 || GetUnit(unit).GetMeansWithCoverage(m_pnsCaboodle->m_fMinDataCoverage).size() < 2) {
    return {};
  }
  return GetFixedNumberText(GetUnit(unit).GetInterAnnualVariability(m_pnsCaboodle->m_fMinDataCoverage),
                   m_iDecimalsVariability) +
         QStringLiteral(" %");
}

void CGridFormatterAnnualMeansCaboodle::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  const int units = static_cast<int>(m_pnsCaboodle->m_aVizadivas.size());
  for (int unit = 0; unit < units; ++unit) {
    const int first = m_iLeadingColumns + unit * m_iColumnsPerUnit;
    // Heading rows are numbered -3 to -1 from the top. The second unit starts at column 4, so its
    // label spans 4 to 7 and "Mean" spans 6 to 7.
    ranges.push_back({first, -3, first + 3, -3});
    ranges.push_back({first + 2, -2, first + 3, -2});
  }
}

platform::ColorRef CGridFormatterAnnualMeansCaboodle::GetTextColor(int col, int row) const {
  const int unit = GetUnitIndex(col);
  // Points and coverage keep the normal colour, as do the summary rows; greying is for the mean
  // and the normalised value of a year.
  if (col < 0 || unit < 0 || row < 0 || row >= GetYearRowCount() || GetPosition(col) < 2) {
    return m_crText;
  }
  const int year = GetRowYear(row);
  // The comparison is strict: 89.99 % is greyed at a threshold of 90 %, exactly 90 % is not. A
  // year without points has no mean to grey.
  const bool belowThreshold = m_pnsCaboodle->GetYearCount(unit, year) > 0 &&
                              GetYearCoverage(unit, year) < m_pnsCaboodle->m_fMinDataCoverage;
  return belowThreshold ? m_crGrey : m_crText;
}

platform::ColorRef CGridFormatterAnnualMeansCaboodle::GetBackgroundColor(int col, int row) const {
  const int unit = GetUnitIndex(col);
  // Row headings and columns beyond the units keep the plain background.
  platform::ColorRef color = col >= 0 && unit % 2 == 1 ? DarkenColor(m_crBackground, 8) : m_crBackground;
  // Darkens on top of the unit's shade, so the groups stay distinct in this row: white goes to 243
  // in the first unit and by way of 247 to 235 in the second.
  return row == GetYearRowCount() ? DarkenColor(color, 12) : color;
}

}  // namespace ui
