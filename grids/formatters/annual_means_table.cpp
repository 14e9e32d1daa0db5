/*
 * Shows one column's yearly statistics as a grid of three columns under two heading rows. The grid
 * asks for one text, width or colour at a time, and the answers are read from the period unit
 * through a kept pointer, so only the threshold and the coverage decimals are held here.
 * GetShownStats and GetShownCoverage pick the figures for both the texts and the greying, which
 * keeps the two in step.
 */
#include "grids/formatters/annual_means_table.h"

#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "grids/formatters/period_means_reading.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

// The coverage decimals are read once, so a later change of the preference does not reach an
// existing formatter.
CGridFormatterAnnualMeans::CGridFormatterAnnualMeans(const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
                                                     float minCoverage)
    : m_pnsPeriodStats(&unit),
      m_fMinCoverage(minCoverage),
      m_iDecimalsCoverage(aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR()) {}

int CGridFormatterAnnualMeans::GetNumberOfRows() const { return static_cast<int>(m_pnsPeriodStats->m_Periods.size()); }

QString CGridFormatterAnnualMeans::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return headingRow == 1 ? QStringLiteral("Year") : QString();
  }
  if (headingRow == 0) {
    static const char* const kUpper[] = {"Time", "Data", "Mean"};
    return col < 3 ? QString::fromLatin1(kUpper[col]) : QString();
  }
  if (headingRow != 1) {
    return {};
  }
  // The units come from the total and not from a year, so the heading is complete even when there
  // are no periods.
  if (col == 2) {
    const aeolyx_engine_lib::CStatsDataColumn& total = m_pnsPeriodStats->m_Total.m_Stats;
    return utilities::ToCString(utilities::EncloseInBrackets(
        GetUnitsTextOrLabel(total.m_iUnits, total.m_sUnits).toStdString(), '('));
  }
  static const char* const kLower[] = {"Steps", "Coverage (%)"};
  return col < 2 ? QString::fromLatin1(kLower[col]) : QString();
}

QString CGridFormatterAnnualMeans::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // A year is written without grouping: 2019, not 2,019.
  return utilities::ToCString(
      utilities::IntToString(m_pnsPeriodStats->m_Periods[static_cast<std::size_t>(row)].m_nYear, false));
}

int CGridFormatterAnnualMeans::GetColumnWidth(int col) const {
  if (col < 0) {
    return col == -1 ? 45 : 40;
  }
  return col == 0 ? 58 : col <= 2 ? 70 : 75;
}

QString CGridFormatterAnnualMeans::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& period = m_pnsPeriodStats->m_Periods[static_cast<std::size_t>(row)];
  const aeolyx_engine_lib::CStatsDataColumn& stats = GetShownStats(*m_pnsPeriodStats, period);
  switch (col) {
    case 0:
      return GetCountText(stats.m_nCount);
    case 1:
      return GetShownCoverageText(*m_pnsPeriodStats, period, static_cast<int>(m_iDecimalsCoverage));
    case 2:
      // A year without values has no mean, so its cell stays empty instead of reading 0.0000.
      return stats.m_nCount == 0 ? QString()
                                 : utilities::ToCString(utilities::FloatToString(
                                       stats.m_fMean, utilities::FLOAT_TEXT_FIXED_DECIMALS, 4, true));
    default:
      return {};
  }
}

bool CGridFormatterAnnualMeans::IsGreyed(int col, int row) const {
  // The row is checked before the period is read. The comparison is strict: 45 % against a
  // threshold of 45 is not greyed.
  return col == 2 && row >= 0 && row < GetNumberOfRows() &&
         GetShownCoverage(*m_pnsPeriodStats, m_pnsPeriodStats->m_Periods[static_cast<std::size_t>(row)]) < m_fMinCoverage;
}

platform::ColorRef CGridFormatterAnnualMeans::GetTextColor(int col, int row) const {
  return IsGreyed(col, row) ? m_crGrey : m_crText;
}

platform::ColorRef CGridFormatterAnnualMeans::GetBackgroundColor(int col, int row) const {
  return IsGreyed(col, row) ? m_crNearWhite : m_crBackground;
}

}  // namespace ui
