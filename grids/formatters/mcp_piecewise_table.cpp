/*
 * Turns one piecewise-linear fit into the texts, widths and merged headings of a table with a row
 * per fitted point. The row count and the cells both go through GetFit, which looks the fit up
 * again on each call, so no copy can go stale.
 */
#include "grids/formatters/mcp_piecewise_table.h"

#include <array>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/foundation/display/number_format.h"

namespace ui {

CGridFormatterMCPPiecewiseLinear::CGridFormatterMCPPiecewiseLinear(
    const aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear& properties,
    const aeolyx_engine_lib::CMCPDivision& division)
    : m_pProperties(&properties), m_division(division) {}

// IsCell alone decides: a cell division whose own fit has no points gives an empty table here, not
// the overall fit.
const aeolyx_engine_lib::SMCPPiecewiseLinearFit& CGridFormatterMCPPiecewiseLinear::GetFit() const {
  return m_division.IsCell() ? m_pProperties->GetFitFor(m_division) : m_pProperties->GetOverallFit();
}

int CGridFormatterMCPPiecewiseLinear::GetNumberOfRows() const {
  return static_cast<int>(GetFit().m_afKnotSpeeds.size());
}

QString CGridFormatterMCPPiecewiseLinear::GetColumnHeadingText(int col, int headingRow) const {
  static constexpr std::array<std::array<const char*, 3>, 5> kHeadings = {{
      {"Endpoints", "Lower", "(m/s)"},
      {"", "Upper", "(m/s)"},
      {"Time", "Steps", "in Bin"},
      {"Fitted Points", "x", "(m/s)"},
      {"", "y", "(m/s)"},
  }};
  // Both indexes are checked before the casts below, since a negative one would become a huge
  // array index.
  if (headingRow < 0 || headingRow > 2) {
    return {};
  }
  if (col == -1) {
    return headingRow == 2 ? QStringLiteral("Bin") : QString();
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  return QString::fromLatin1(kHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterMCPPiecewiseLinear::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfRows() ? GetRowNumberText(row) : QString();
}

int CGridFormatterMCPPiecewiseLinear::GetColumnWidth(int col) const {
  static constexpr std::array<int, 5> kWidths = {55, 55, 50, 60, 60};
  if (col == -1) {
    return 25;
  }
  if (col < 0) {
    return 40;
  }
  return col < GetNumberOfColumns() ? kWidths[static_cast<std::size_t>(col)] : 75;
}

QString CGridFormatterMCPPiecewiseLinear::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const aeolyx_engine_lib::SMCPPiecewiseLinearFit& fit = GetFit();
  const auto bin = static_cast<std::size_t>(row);
  switch (col) {
    case 0:
    case 1: {
      // Neighbouring bins share an edge, so column 0 reads edge bin and column 1 edge bin + 1:
      // with edges 4, 6 and 8, row 1 shows 6.00 and 8.00.
      const std::size_t edge = bin + static_cast<std::size_t>(col);
      return edge < fit.m_afBinEdges.size() ? GetFixedNumberText(fit.m_afBinEdges[edge], 2) : QString();
    }
    case 2:
      return bin < fit.m_anTimeStepsPerBin.size() ? GetCountText(fit.m_anTimeStepsPerBin[bin]) : QString();
    case 3:
      // This index needs no check of its own, as the row count is the size of this very array; the
      // other arrays may be shorter and then give blank cells.
      return GetFixedNumberText(fit.m_afKnotSpeeds[bin], 3);
    default:
      return bin < fit.m_afKnotValues.size() ? GetFixedNumberText(fit.m_afKnotValues[bin], 3) : QString();
  }
}

void CGridFormatterMCPPiecewiseLinear::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Heading rows count upwards from -1, just above the first data row, so -3 is the top one of the
  // three.
  ranges = {{0, -3, 1, -3}, {3, -3, 4, -3}};
}

}  // namespace ui
