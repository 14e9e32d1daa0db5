/*
 * Lays out Weibull k and A per sensor as two blocks of thirteen columns, twelve months followed by
 * a total. The cell and heading methods turn a column into a block and a month by the same
 * subtraction, so they agree as long as they share the constants below. Nothing is copied from the
 * result: rows, labels, units and figures are read from it on each call.
 */
#include "grids/formatters/weibull_by_month_table.h"

#include <string>

#include "engine/analysis/statistics/distributions/weibull_parameters_by_sensor_and_month.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Within a block, the column less the block's start gives 0 to 11 for January to December and 12
// for the total. Changing one constant means changing the others and the 26 columns in the header.
constexpr int kWeibullMonths = 12;
constexpr int kAllK = 12;        // k over all months
constexpr int kFirstA = 13;      // A of January
constexpr int kAllA = 25;        // A over all months
constexpr int kShapeDecimals = 3;

}  // namespace

// Keeps the address alone, so changes to the unit show in the next call.
CGridFormatterWeibullParametersBySensorAndMonth::CGridFormatterWeibullParametersBySensorAndMonth(
    const aeolyx_engine_lib::CVizadivaWeibullParametersBySensorAndMonth& unit)
    : m_pResult(&unit) {}

int CGridFormatterWeibullParametersBySensorAndMonth::GetNumberOfRows() const {
  return static_cast<int>(m_pResult->m_aColumnStats.size());
}

QString CGridFormatterWeibullParametersBySensorAndMonth::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    if (col == 0) {
      return QStringLiteral("Weibull k");
    }
    if (col == kFirstA) {
      return utilities::ToCString(
          utilities::AppendInParentheses("Weibull A", GetUnitsTextOrLabel(m_pResult->m_iSpeedUnit, {}).toStdString()));
    }
    return {};
  }
  if (headingRow != 1 || col < -1 || col > kAllA) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Wind Speed Sensor");
  }
  if (col == kAllK || col == kAllA) {
    return QStringLiteral("All");
  }
  // Column -1 and both totals have returned by now, which leaves 0 to 11 here: column 24 gives 24
  // - 13 = 11, December.
  return utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(col < kFirstA ? col : col - kFirstA));
}

QString CGridFormatterWeibullParametersBySensorAndMonth::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_pResult->m_aColumnStats[static_cast<std::size_t>(row)].m_sLabel);
}

QString CGridFormatterWeibullParametersBySensorAndMonth::GetCellText(int col, int row) const {
  if (col < 0 || col > kAllA || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& sensor = m_pResult->m_aColumnStats[static_cast<std::size_t>(row)];
  const bool shape = col < kFirstA;
  const int month = shape ? col : col - kFirstA;
  // Column 15 gives month 2, March. Month 12 is the total and must not index the monthly records.
  const aeolyx_engine_lib::CStatsDataColumn& stats =
      month == kWeibullMonths ? sensor.m_AllStats : sensor.m_aMonthlyStats[static_cast<std::size_t>(month)];
  // A month without data shows an empty cell instead of a fit.
  if (stats.m_nCount == 0) {
    return {};
  }
  const float value = shape ? stats.m_Weibull.m_fK : stats.m_Weibull.m_fA;
  // k has three decimals for all sensors, while A follows the sensor: 7.123 with two decimals
  // reads 7.12.
  const int decimals = shape ? kShapeDecimals : static_cast<int>(sensor.m_nDecimals);
  return GetWeibullFigureText(stats.m_Weibull, value, decimals);
}

int CGridFormatterWeibullParametersBySensorAndMonth::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 1;
  }
  return col < 0 ? 36 : 34;
}

void CGridFormatterWeibullParametersBySensorAndMonth::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Row -2 is the upper heading row. Each range starts at the column that carries its block's
  // caption.
  ranges.push_back({0, -2, kAllK, -2});
  ranges.push_back({kFirstA, -2, kAllA, -2});
}

platform::ColorRef CGridFormatterWeibullParametersBySensorAndMonth::GetBackgroundColor(int col, int row) const {
  // The row is not looked at, so heading cells of the total columns get the highlight as well.
  if (col == kAllK || col == kAllA) {
    return m_crHighlight;
  }
  return CGridFormatterBasic::GetBackgroundColor(col, row);
}

}  // namespace ui
