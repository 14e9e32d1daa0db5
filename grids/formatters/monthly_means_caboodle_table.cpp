/*
 * Turns a caboodle of monthly statistics into the texts, widths, merges and colours of a grid with
 * six columns per unit. PrepareData first maps every unit and month row to a record index; later
 * queries split the column into unit and position, look the record up through FindPeriod and
 * format one figure from it. The row after the last month holds the totals and has no entry in
 * that map. Units and figures are read live, so PrepareData must run again when the period, the
 * units or their records change.
 */
#include "grids/formatters/monthly_means_caboodle_table.h"

#include <array>
#include <optional>
#include <string>

#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/time/time_grid.h"
#include "grids/formatters/period_means_reading.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

CGridFormatterMonthlyMeansCaboodle::CGridFormatterMonthlyMeansCaboodle(
    const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& caboodle)
    : m_iDecimalsMean(GetMeanDecimals(caboodle.m_eColumnType)),
      m_iDecimalsDRR(aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR()),
      m_pnsCaboodle(&caboodle) {
  // Runs in the body because it needs m_pnsCaboodle set. Virtual dispatch does not reach derived
  // classes during construction, so an override of PrepareData in a subclass would not be run from
  // here.
  CGridFormatterMonthlyMeansCaboodle::PrepareData();
}

void CGridFormatterMonthlyMeansCaboodle::PrepareData() {
  m_iMonthRows = static_cast<int>(date_time_functions::GetNumberOfCalendarMonths(m_pnsCaboodle->m_DateRange));
  const auto units = static_cast<int>(m_pnsCaboodle->m_aVizadivas.size());
  // Refilling everything with -1 drops the entries of an earlier call. The layout is unit by unit:
  // with 4 months, unit 1, row 2 sits at index 6.
  m_aiPeriods.assign(static_cast<std::size_t>(units) * static_cast<std::size_t>(m_iMonthRows), -1);
  for (int unit = 0; unit < units; ++unit) {
    for (int row = 0; row < m_iMonthRows; ++row) {
      m_aiPeriods[static_cast<std::size_t>(unit * m_iMonthRows + row)] =
          m_pnsCaboodle->GetPeriodIndex(static_cast<std::uint64_t>(unit), row);
    }
  }
}

bool CGridFormatterMonthlyMeansCaboodle::IsNormalized() const { return IsNormalizedType(m_pnsCaboodle->m_eColumnType); }

int CGridFormatterMonthlyMeansCaboodle::GetNumberOfColumns() const {
  return m_iLeadingColumns + m_iColumnsPerUnit * static_cast<int>(m_pnsCaboodle->m_aVizadivas.size());
}

// The extra row is the total, so a period without months still gives one row.
int CGridFormatterMonthlyMeansCaboodle::GetNumberOfRows() const { return GetMonthRowCount() + 1; }

int CGridFormatterMonthlyMeansCaboodle::GetUnitIndex(int col) const {
  // Needed before the division, which truncates toward zero: column -1 would otherwise give -1 / 6
  // = 0 and pass for the first unit.
  if (col < m_iLeadingColumns) {
    return -1;
  }
  const int unit = (col - m_iLeadingColumns) / m_iColumnsPerUnit;
  return unit < static_cast<int>(m_pnsCaboodle->m_aVizadivas.size()) ? unit : -1;
}

// There is no upper limit here: with two units, column 14 still has position 2. Callers have to
// check GetUnitIndex as well.
int CGridFormatterMonthlyMeansCaboodle::GetPosition(int col) const {
  return col < m_iLeadingColumns ? -1 : (col - m_iLeadingColumns) % m_iColumnsPerUnit;
}

// Does no range check, so the unit must come from GetUnitIndex and be tested for -1 first.
const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly& CGridFormatterMonthlyMeansCaboodle::GetUnit(int unit) const {
  return m_pnsCaboodle->m_aVizadivas[static_cast<std::size_t>(unit)].m_Unit;
}

int CGridFormatterMonthlyMeansCaboodle::FindPeriod(int unit, int row) const {
  const std::size_t index = static_cast<std::size_t>(unit) * static_cast<std::size_t>(m_iMonthRows) +
                            static_cast<std::size_t>(row);
  // The row limit keeps the total row from reading into the next unit: with 4 months, unit 0, row
  // 4 would land on index 4, the first month of unit 1. An index computed from negative arguments
  // wraps but is discarded by the first two tests.
  return unit < 0 || row < 0 || row >= m_iMonthRows || index >= m_aiPeriods.size() ? -1 : m_aiPeriods[index];
}

QString CGridFormatterMonthlyMeansCaboodle::GetUnitLabel(int col) const {
  const int unit = GetUnitIndex(col);
  return unit < 0 ? QString() : utilities::ToCString(m_pnsCaboodle->m_aVizadivas[static_cast<std::size_t>(unit)].m_sLabel);
}

QString CGridFormatterMonthlyMeansCaboodle::GetUnitSource(int col) const {
  const int unit = GetUnitIndex(col);
  return unit < 0 ? QString()
                  : utilities::ToCString(m_pnsCaboodle->m_aVizadivas[static_cast<std::size_t>(unit)].m_sDatasetName);
}

QString CGridFormatterMonthlyMeansCaboodle::GetRowHeadingColumnHeading(int headingRow) const {
  // The heading row count is virtual, so the word lands in row 2 here and in row 1 in the two-row
  // forms.
  return headingRow == GetNumberOfHeadingRows() - 1 ? QStringLiteral("Month") : QString();
}

QString CGridFormatterMonthlyMeansCaboodle::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return GetRowHeadingColumnHeading(headingRow);
  }
  if (GetUnitIndex(col) < 0) {
    return {};
  }
  const int position = GetPosition(col);
  if (headingRow == 0) {
    return position == 0 ? GetUnitLabel(col) : QString();
  }
  // These two headings depend on the caboodle's units and are built here, which is why the table
  // below leaves both places empty. Without units the text is just "Absolute", with no brackets.
  if (headingRow == 2 && (position == 2 || position == 4)) {
    QString heading = QStringLiteral("Absolute");
    if (!m_pnsCaboodle->m_sUnits.empty()) {
      heading += QStringLiteral(" (") + utilities::ToCString(m_pnsCaboodle->m_sUnits) + QStringLiteral(")");
    }
    return heading;
  }
  // Indexed by heading row minus one and by position, so a group may not have more than six
  // columns. The blanks at positions 3 and 5 of the first line lie under the merged "Mean"
  // headings.
  static const std::array<std::array<const char*, 6>, 2> kLowerHeadings = {{
      {"Data", "DCR", "Mean", "", "12-Mo. Rolling Mean", ""},
      {"Points", "(%)", "", "Normalized", "", "Normalized"},
  }};
  if (headingRow == 1 || headingRow == 2) {
    return QString::fromLatin1(kLowerHeadings[static_cast<std::size_t>(headingRow - 1)][static_cast<std::size_t>(position)]);
  }
  return {};
}

QString CGridFormatterMonthlyMeansCaboodle::GetColumnHeadingTooltip(int col, int headingRow) const {
  if (col < 0 || GetUnitIndex(col) < 0) {
    return {};
  }
  if (headingRow == 0) {
    return GetUnitSource(col);
  }
  static const std::array<const char*, 6> kTooltips = {
      "Valid data points", "Data coverage ratio", "Monthly mean", "",
      "12-month rolling mean (min. 6 months with 10% DCR, weighted by DCR)", ""};
  return headingRow <= 2 ? QString::fromLatin1(kTooltips[static_cast<std::size_t>(GetPosition(col))]) : QString();
}

QString CGridFormatterMonthlyMeansCaboodle::GetRowHeadingText(int row, int /*headingCol*/) const {
  const int months = GetMonthRowCount();
  if (row < 0 || row > months) {
    return {};
  }
  if (row == months) {
    return QStringLiteral("All");
  }
  return utilities::ToCString(
      date_time_functions::GetYearAndMonthText(m_pnsCaboodle->GetYear(row), m_pnsCaboodle->GetMonth(row) - 1));
}

int CGridFormatterMonthlyMeansCaboodle::GetColumnWidth(int col) const {
  if (col == -1) {
    return 58;
  }
  if (col < m_iLeadingColumns) {
    return 65;
  }
  const bool normalized = IsNormalized();
  static const std::array<int, 6> kWidths = {55, 46, 82, 68, 82, 68};
  const int position = GetPosition(col);
  // Width 0 hides a column but keeps it in the count, so positions stay the same. Without
  // normalisation, positions 3 and 5 get 0 and the rolling mean grows from 82 to 125.
  if (normalized || position < 3) {
    return kWidths[static_cast<std::size_t>(position)];
  }
  return position == 4 ? 125 : 0;
}

QString CGridFormatterMonthlyMeansCaboodle::GetMonthCellText(int unit, int position, int row) const {
  const int index = FindPeriod(unit, row);
  if (index < 0) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly& monthly = GetUnit(unit);
  const auto p = static_cast<std::size_t>(index);
  const CPeriod& period = monthly.m_Periods[p];
  const aeolyx_engine_lib::CStatsDataColumn& stats = GetShownStats(monthly, period);
  switch (position) {
    case 0:
      return GetCountText(stats.m_nCount);
    case 1:
      return GetFixedNumberText(GetShownCoverage(monthly, period), m_iDecimalsDRR);
    case 2:
      return GetFigureText(GetKnownMean(stats), m_iDecimalsMean);
    case 3: {
      const std::optional<float> mean = GetKnownMean(stats);
      if (!mean) {
        return {};
      }
      const float overall = GetKnownMean(GetShownStats(monthly, monthly.m_Total)).value_or(0.0f);
      // A November mean of 6.0 against an overall mean of 7.0 gives 0.8571. If either is zero,
      // negative or unknown overall, the cell shows zero instead of dividing.
      return GetFixedNumberText(*mean > 0.0f && overall > 0.0f ? *mean / overall : 0.0f, m_iDecimalsNormalized);
    }
    // Positions 4 and 5 end here. The rolling vectors are indexed by the unit's record, not by the
    // grid row: a unit that starts in the third month has its record 0 in row 2. They may be
    // shorter than the record list, hence the size checks, and a stored value stays hidden while
    // its flag is unset.
    default: {
      // Rolling means only where the unit found enough months around.
      if (p >= monthly.m_vbRollingMeanValid.size() || !monthly.m_vbRollingMeanValid[p]) {
        return {};
      }
      const std::vector<float>& values = position == 4 ? monthly.m_afRollingMeans : monthly.m_afRollingMeanRatios;
      return p < values.size() ? GetFixedNumberText(values[p], position == 4 ? m_iDecimalsMean : m_iDecimalsNormalized)
                               : QString();
    }
  }
}

// Coverage and the rolling means have no total and stay empty. The count is written even when it
// is 0, since it is handled before the mean is required.
QString CGridFormatterMonthlyMeansCaboodle::GetAllCellText(int unit, int position) const {
  const aeolyx_engine_lib::CStatsDataColumn& total = GetShownStats(GetUnit(unit), GetUnit(unit).m_Total);
  if (position == 0) {
    return GetCountText(total.m_nCount);
  }
  const std::optional<float> mean = GetKnownMean(total);
  if (!mean) {
    return {};
  }
  if (position == 2) {
    return GetFixedNumberText(*mean, m_iDecimalsMean);
  }
  if (position == 3) {
    // The overall mean relative to itself is 1; a mean that is not positive gives 0, matching the
    // rule for the month cells.
    return GetFixedNumberText(*mean > 0.0f ? 1.0f : 0.0f, m_iDecimalsNormalized);
  }
  return {};
}

QString CGridFormatterMonthlyMeansCaboodle::GetCellText(int col, int row) const {
  const int unit = GetUnitIndex(col);
  if (col < 0 || unit < 0 || row < 0) {
    return {};
  }
  const int months = GetMonthRowCount();
  if (row < months) {
    return GetMonthCellText(unit, GetPosition(col), row);
  }
  return row == months ? GetAllCellText(unit, GetPosition(col)) : QString();
}

int CGridFormatterMonthlyMeansCaboodle::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

void CGridFormatterMonthlyMeansCaboodle::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  const int units = static_cast<int>(m_pnsCaboodle->m_aVizadivas.size());
  for (int unit = 0; unit < units; ++unit) {
    const int first = m_iLeadingColumns + unit * m_iColumnsPerUnit;
    // The offsets are fixed for groups of six columns and three heading rows, so a form with
    // another layout must override this. Unit 1 gives columns 6 to 11 in row -3, then 8 to 9 and
    // 10 to 11 in row -2.
    ranges.push_back({first, -3, first + 5, -3});
    ranges.push_back({first + 2, -2, first + 3, -2});
    ranges.push_back({first + 4, -2, first + 5, -2});
  }
}

platform::ColorRef CGridFormatterMonthlyMeansCaboodle::GetTextColor(int col, int row) const {
  const int unit = GetUnitIndex(col);
  const int position = GetPosition(col);
  // Forms with one or two columns per unit never reach position 2, so they inherit this method
  // without any greying.
  if (col < 0 || unit < 0 || (position != 2 && position != 3)) {
    return m_crText;
  }
  const int index = FindPeriod(unit, row);
  if (index < 0) {
    return m_crText;
  }
  const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly& monthly = GetUnit(unit);
  const CPeriod& period = monthly.m_Periods[static_cast<std::size_t>(index)];
  // Compares the unrounded coverage: against a threshold of 80, 79.99 is greyed although its cell
  // reads 80.0, while exactly 80 is not. The total row has left above, as FindPeriod gives -1 for
  // it.
  const bool belowThreshold = GetShownStats(monthly, period).m_nCount > 0 &&
                              GetShownCoverage(monthly, period) < m_pnsCaboodle->m_fMinDataCoverage;
  return belowThreshold ? m_crGrey : m_crText;
}

platform::ColorRef CGridFormatterMonthlyMeansCaboodle::GetBackgroundColor(int col, int row) const {
  const int unit = GetUnitIndex(col);
  // Units 1, 3 and so on are shaded. The total row darkens whatever colour results, so in a shaded
  // unit both steps add up.
  platform::ColorRef color = col >= 0 && unit % 2 == 1 ? DarkenColor(m_crBackground, 8) : m_crBackground;
  return row == GetMonthRowCount() ? DarkenColor(color, 12) : color;
}

}  // namespace ui
