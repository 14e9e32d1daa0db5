/*
 * Answers a grid's heading, cell and merge queries for two reduced layouts, both built on the full
 * table's unit and month lookups. Each constructor changes the columns per unit after the base has
 * already cached the month records; that works because the cache is indexed by unit and month row,
 * not by column. A cell query turns its column into a unit, then reads either the unit's totals or
 * the record that FindPeriod gives for the row.
 */
#include "grids/formatters/monthly_means_caboodle_narrow_tables.h"

#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "grids/formatters/period_means_reading.h"

namespace ui {
CGridFormatterMonthlyMeansCaboodleRSD::CGridFormatterMonthlyMeansCaboodleRSD(
    const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& caboodle)
    : CGridFormatterMonthlyMeansCaboodle(caboodle) {
  // The base's column arithmetic divides by this value, so three units give 6 columns, and column
  // 3 is unit 1, position 1.
  m_iColumnsPerUnit = 2;
}

QString CGridFormatterMonthlyMeansCaboodleRSD::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return GetRowHeadingColumnHeading(headingRow);
  }
  const int position = GetPosition(col);
  if (GetUnitIndex(col) < 0 || headingRow < 0 || headingRow > 1) {
    return {};
  }
  if (headingRow == 0) {
    return position == 0 ? GetUnitLabel(col) : QString();
  }
  // The comparison shows speeds in m/s whatever the caboodle's units.
  return position == 0 ? QStringLiteral("DCR (%)") : QStringLiteral("Mean (m/s)");
}

QString CGridFormatterMonthlyMeansCaboodleRSD::GetColumnHeadingTooltip(int col, int headingRow) const {
  if (col < 0 || GetUnitIndex(col) < 0) {
    return {};
  }
  if (headingRow == 0) {
    return GetUnitSource(col);
  }
  if (headingRow != 1) {
    return {};
  }
  return GetPosition(col) == 0 ? QStringLiteral("Data coverage ratio") : QStringLiteral("Monthly mean");
}

QString CGridFormatterMonthlyMeansCaboodleRSD::GetCellText(int col, int row) const {
  const int unit = GetUnitIndex(col);
  if (col < 0 || unit < 0 || row < 0) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly& monthly = GetUnit(unit);
  const int position = GetPosition(col);
  const int months = GetMonthRowCount();
  // The total row blanks both figures when nothing is valid, whereas a month that has a record
  // still shows its coverage, such as 0.0, beside an empty mean.
  if (row == months) {
    const aeolyx_engine_lib::CStatsDataColumn& total = GetShownStats(monthly, monthly.m_Total);
    if (total.m_nCount == 0) {
      return {};
    }
    return position == 0 ? GetFixedNumberText(GetShownCoverage(monthly, monthly.m_Total), m_iDecimalsDRR)
                         : GetFigureText(GetKnownMean(total), m_iDecimalsMean);
  }
  const int index = FindPeriod(unit, row);
  // Covers months without a record and rows past the total; the test must precede the cast below,
  // which would turn -1 into a huge index.
  if (index < 0) {
    return {};
  }
  const CPeriod& period = monthly.m_Periods[static_cast<std::size_t>(index)];
  if (position == 0) {
    return GetFixedNumberText(GetShownCoverage(monthly, period), m_iDecimalsDRR);
  }
  const aeolyx_engine_lib::CStatsDataColumn& stats = GetShownStats(monthly, period);
  return GetFigureText(GetKnownMean(stats), m_iDecimalsMean);
}

void CGridFormatterMonthlyMeansCaboodleRSD::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  const int units = static_cast<int>(m_pnsCaboodle->m_aVizadivas.size());
  for (int unit = 0; unit < units; ++unit) {
    const int first = m_iLeadingColumns + unit * m_iColumnsPerUnit;
    // Heading rows count up to -1, so -2 is the upper of the two. Unit 1 yields columns 2 to 3
    // here, and a single cell at column 1 in the one-column form.
    ranges.push_back({first, -2, first + m_iColumnsPerUnit - 1, -2});
  }
}

CGridFormatterMonthlyDRR::CGridFormatterMonthlyDRR(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& caboodle)
    : CGridFormatterMonthlyMeansCaboodleRSD(caboodle) {
  // Runs after the parent's constructor and so replaces its 2.
  m_iColumnsPerUnit = 1;
}

QString CGridFormatterMonthlyDRR::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return GetRowHeadingColumnHeading(headingRow);
  }
  if (GetUnitIndex(col) < 0) {
    return {};
  }
  if (headingRow == 0) {
    return GetUnitLabel(col);
  }
  return headingRow == 1 ? QStringLiteral("DRR (%)") : QString();
}

QString CGridFormatterMonthlyDRR::GetColumnHeadingTooltip(int col, int headingRow) const {
  return col >= 0 && headingRow == 0 ? GetUnitSource(col) : QString();
}

QString CGridFormatterMonthlyDRR::GetCellText(int col, int row) const {
  const int unit = GetUnitIndex(col);
  if (col < 0 || unit < 0 || row < 0) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly& monthly = GetUnit(unit);
  const aeolyx_engine_lib::CStatsDataColumn& total = GetShownStats(monthly, monthly.m_Total);
  // Tested before the row is looked at, so a unit with 0 valid of 100 possible records is blank in
  // its months too, not 0.0.
  if (total.m_nCount == 0) {
    return {};
  }
  if (row == GetMonthRowCount()) {
    // A ratio of record counts, not the coverage: 2834 valid of 5668 possible gives 50.0 even
    // where the coverage is 85.5.
    return GetFixedNumberText(total.GetDataRecoveryRate(), m_iDecimalsDRR);
  }
  const int index = FindPeriod(unit, row);
  if (index < 0) {
    return {};
  }
  const CPeriod& period = monthly.m_Periods[static_cast<std::size_t>(index)];
  const aeolyx_engine_lib::CStatsDataColumn& stats = GetShownStats(monthly, period);
  // A month the filter takes no step of has no recovery, not one of 0 %.
  if (stats.m_nPossibleTimeSteps == 0) {
    return {};
  }
  return GetFixedNumberText(stats.GetDataRecoveryRate(), m_iDecimalsDRR);
}

}  // namespace ui
