/*
 * Serves a grid with one value column per series, a row per decile level and a row of point counts
 * below them. The figures are not copied: each call reads the unit's levels, deciles and series
 * anew, so the row count follows the levels. The points row is recognised by its index, which
 * equals the number of levels.
 */
#include "grids/formatters/qq_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "engine/foundation/display/number_format.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

CGridFormatterQQ::CGridFormatterQQ(const aeolyx_engine_lib::CVizadivaQQ& unit, int decimalsFirst, int decimalsSecond)
    : m_iDecimalsFirst(decimalsFirst), m_iDecimalsSecond(decimalsSecond), m_pnsQQ(&unit) {}

int CGridFormatterQQ::GetNumberOfLevels() const { return static_cast<int>(m_pnsQQ->m_afDecileLevels.size()); }

int CGridFormatterQQ::GetNumberOfRows() const { return GetNumberOfLevels() + 1; }

QString CGridFormatterQQ::GetColumnHeadingText(int col, int headingRow) const {
  // Column -1 passes because it holds the heading above the row headings; it gets the same text in
  // both heading rows.
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Value");
  }
  const auto& series = col == 0 ? m_pnsQQ->m_seriesX : m_pnsQQ->m_seriesY;
  if (headingRow == 0) {
    return utilities::ToCString(series.m_sLabel);
  }
  return series.m_sUnits.empty() ? QString() : QStringLiteral("(") + utilities::ToCString(series.m_sUnits) + ')';
}

QString CGridFormatterQQ::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row == GetNumberOfLevels()) {
    return QStringLiteral("Points");
  }
  // Levels are rounded to whole numbers, so 49.6 reads "P50".
  return QStringLiteral("P") +
         QString::number(std::lround(m_pnsQQ->m_afDecileLevels[static_cast<std::size_t>(row)]));
}

int CGridFormatterQQ::GetColumnWidth(int col) const {
  if (col == -1) {
    return 70;
  }
  return col == 0 || col == 1 ? 150 : 60;
}

QString CGridFormatterQQ::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const bool first = col == 0;
  if (row == GetNumberOfLevels()) {
    const std::int64_t points = (first ? m_pnsQQ->m_seriesX : m_pnsQQ->m_seriesY).m_nValues;
    // The series counts with a signed number while the text takes an unsigned one; a negative
    // count is held at 0 rather than wrapping to a huge value.
    return GetCountText(static_cast<std::uint64_t>(std::max<std::int64_t>(points, 0)));
  }
  const std::vector<float>& values = first ? m_pnsQQ->m_afXDeciles : m_pnsQQ->m_afYDeciles;
  const auto r = static_cast<std::size_t>(row);
  // The deciles are a separate vector from the levels; a level without a value in this series
  // stays blank.
  if (r >= values.size()) {
    return {};
  }
  const int decimals = first ? m_iDecimalsFirst : m_iDecimalsSecond;
  // Without a decimals preference the six decimals of plain fixed notation.
  return GetFixedNumberText(values[r], decimals < 0 ? 6 : decimals);
}

platform::ColorRef CGridFormatterQQ::GetBackgroundColor(int /*col*/, int row) const {
  return row == GetNumberOfLevels() ? m_crHighlight : m_crBackground;
}

}  // namespace ui
