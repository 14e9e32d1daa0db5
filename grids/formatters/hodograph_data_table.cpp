/*
 * Answers the grid's queries for a hodograph straight from the result's points, without a cache,
 * so a changed point shows at the next query. The column order is held in three places that must
 * change together: the headings, the widths and the switch in GetCellText.
 */
#include "grids/formatters/hodograph_data_table.h"

#include <array>

#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"
#include "engine/foundation/display/number_format.h"
#include "platform/gridkit/ug_cell.h"

namespace ui {

namespace {

// First index the column, second the heading row from the top. GetNumberOfColumns is the bound
// used before indexing, so it must not exceed the five entries here.
constexpr std::array<std::array<const char*, 2>, 5> kHodographHeadings = {{
    {"Height", "(m)"},
    {"Scalar Mean", "Speed (m/s)"},
    {"Speed", "Time Steps"},
    {"Vector Mean", "Direction (\u00b0)"},
    {"Direction", "Time Steps"},
}};

constexpr std::array<int, 6> kHodographWidths = {25, 45, 80, 70, 80, 70};  // from column -1

}  // namespace

int CGridFormatterHodographData::GetNumberOfRows() const { return static_cast<int>(m_pResult->m_aPoints.size()); }

QString CGridFormatterHodographData::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 1) {
    return {};
  }
  // Read as UTF-8 for the degree sign, which takes two bytes there.
  return QString::fromUtf8(kHodographHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterHodographData::GetRowHeadingText(int row, int /*headingCol*/) const {
  return row >= 0 && row < GetNumberOfRows() ? GetRowNumberText(row) : QString();
}

int CGridFormatterHodographData::GetColumnWidth(int col) const {
  // The shift by one puts column -1 at index 0 (width 25) and column 4 at index 5 (width 70).
  return col >= -1 && col < GetNumberOfColumns() ? kHodographWidths[static_cast<std::size_t>(col + 1)]
                                                 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterHodographData::GetCellText(int col, int row) const {
  // The row must be checked before the point is fetched; an unknown column may wait for the
  // switch's default.
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& point = m_pResult->m_aPoints[static_cast<std::size_t>(row)];
  switch (col) {
    case 0:
      // At most four significant digits, trailing zeros dropped.
      return QString::fromStdString(
          utilities::FloatToString(point.m_fHeight, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 4, true));
    case 1:
      return GetFixedNumberText(point.m_fScalarMeanSpeed, m_nDecimalsSpeed);
    case 2:
      return GetCountText(point.m_nSpeedTimeSteps);
    case 3:
      // Rounding does not wrap the angle: 359.96 with one decimal reads 360.0, not 0.0.
      return GetFixedNumberText(point.m_fVectorMeanDirection, m_nDecimalsDirection);
    case 4:
      return GetCountText(point.m_nDirectionTimeSteps);
    default:
      return {};
  }
}

int CGridFormatterHodographData::GetAlignment(int col, int row) const {
  // The bare right bit, without the base's vertical centring, puts data at the top.
  return col < 0 || row < 0 ? CGridFormatterBasic::GetAlignment(col, row) : platform::gridkit::UG_ALIGNRIGHT;
}

}  // namespace ui
