/*
 * Turns a caboodle of monthly means into the texts, colours and alignments of a grid, one cell per
 * call. Cell texts and text colours start from GetUnit, which answers a bad row or a negative
 * column with null. Nothing is cached, so a change in the caboodle shows at the next call.
 */
#include "grids/formatters/monthly_profile_of_columns_table.h"

#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/foundation/dates/months.h"
#include "grids/formatters/period_means_reading.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Columns 0 to 11 are January to December, and the overall mean follows them.
constexpr int kAllColumn = 12;

}  // namespace

int CGridFormatterMonthlyProfile::GetNumberOfRows() const {
  return static_cast<int>(m_pnsCaboodle->m_aVizadivas.size());
}

const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly* CGridFormatterMonthlyProfile::GetUnit(int col, int row) const {
  // Column 12 and beyond still yield a unit, so callers check the upper bound. The pointer is
  // valid only while m_aVizadivas keeps its elements in place.
  return col < 0 || row < 0 || row >= GetNumberOfRows() ? nullptr
                                                        : &m_pnsCaboodle->m_aVizadivas[static_cast<std::size_t>(row)].m_Unit;
}

QString CGridFormatterMonthlyProfile::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    if (col != 0) {
      return {};
    }
    QString heading = QStringLiteral("Mean");
    if (!m_pnsCaboodle->m_sUnits.empty()) {
      heading += QStringLiteral(" (") + utilities::ToCString(m_pnsCaboodle->m_sUnits) + QStringLiteral(")");
    }
    return heading;
  }
  if (headingRow != 1) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Data Column");
  }
  if (col == kAllColumn) {
    return QStringLiteral("All");
  }
  return col >= 0 && col < kAllColumn ? QString::fromLatin1(date_time_functions::GetMonthShortName(col)) : QString();
}

QString CGridFormatterMonthlyProfile::GetRowHeadingText(int row, int /*headingCol*/) const {
  return row >= 0 && row < GetNumberOfRows()
             ? utilities::ToCString(m_pnsCaboodle->m_aVizadivas[static_cast<std::size_t>(row)].m_sLabel)
             : QString();
}

QString CGridFormatterMonthlyProfile::GetCellText(int col, int row) const {
  const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly* unit = GetUnit(col, row);
  // The null test also rules out a negative column, so the cast below cannot wrap.
  if (unit == nullptr || col > kAllColumn) {
    return {};
  }
  // A month past the unit's records shows the whole period.
  const auto month = static_cast<std::size_t>(col);
  // With three periods, column 2 reads m_Periods[2], while columns 3 to 12 read m_Total.
  const auto& period = col < kAllColumn && month < unit->m_Periods.size() ? unit->m_Periods[month] : unit->m_Total;
  const aeolyx_engine_lib::CStatsDataColumn& stats = GetShownStats(*unit, period);
  return stats.m_nCount == 0 ? QString() : GetFixedNumberText(stats.m_fMean, unit->m_nDecimals);
}

int CGridFormatterMonthlyProfile::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 34;
}

platform::ColorRef CGridFormatterMonthlyProfile::GetTextColor(int col, int row) const {
  const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly* unit = GetUnit(col, row);
  const auto month = static_cast<std::size_t>(col);
  // A month that falls back to the whole period is not judged by coverage and keeps the normal
  // colour.
  if (unit == nullptr || col >= kAllColumn || month >= unit->m_Periods.size()) {
    return m_crText;
  }
  return GetShownCoverage(*unit, unit->m_Periods[month]) < m_pnsCaboodle->m_fMinDataCoverage ? m_crGrey : m_crText;
}

platform::ColorRef CGridFormatterMonthlyProfile::GetBackgroundColor(int col, int row) const {
  // Heading rows are negative, so the row test also keeps them from indexing the vector.
  return col == kAllColumn && row >= 0 && row < GetNumberOfRows()
             ? static_cast<platform::ColorRef>(m_pnsCaboodle->m_aVizadivas[static_cast<std::size_t>(row)].m_iTypeColor)
             : m_crBackground;
}

}  // namespace ui
