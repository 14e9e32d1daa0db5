/*
 * Lists a fit's maxima with three exceedance probabilities each. PrepareData copies four parallel
 * lists from m_pFit, which must be set by then; they run from the smallest maximum to the largest,
 * and GetCellText reads them backwards. The row count comes from the copied maxima, while units,
 * decimals and the fitted check are taken from the fit at each call.
 */
#include "grids/formatters/extreme_value_poe_table.h"

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "grids/fixed_array_grid.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

void CGridFormatterExtremeValueAnalysisPOE::PrepareData() {
  m_afSinglePOE = m_pFit->m_afExceedanceProbabilities;
  m_afAnnualPOE = m_pFit->m_afAnnualExceedanceProbabilities;
  m_pFit->GetFittedExceedance(m_afExtremeValues, m_afFittedPOE, true);
}

QString CGridFormatterExtremeValueAnalysisPOE::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    switch (col) {
      case 0:
        return QStringLiteral("Extreme Value");
      case 1:
      case 2:
      case 3:
        // The three probability columns share one merged cell in this heading row, and each
        // answers with the same text.
        return QStringLiteral("POE (%)");
      default:
        return {};
    }
  }
  if (headingRow != 1) {
    return {};
  }
  switch (col) {
    case 0:
      // The values as observed: the plain units, never the exponent.
      return QStringLiteral("(") + utilities::ToCString(m_pFit->m_sName) + QStringLiteral(")");
    case 1:
      return m_bStorms == 1 ? QStringLiteral("Single Storm") : QStringLiteral("Single Period");
    case 2:
      return QStringLiteral("Annualized");
    case 3:
      return QStringLiteral("Fitted");
    default:
      return {};
  }
}

int CGridFormatterExtremeValueAnalysisPOE::GetColumnWidth(int col) const {
  if (col == -1) {
    return 0;
  }
  return col < 0 ? 40 : 75;
}

QString CGridFormatterExtremeValueAnalysisPOE::GetCellText(int col, int row) const {
  const int rows = GetNumberOfRows();
  if (row < 0 || row >= rows || !m_pFit->IsFitted()) {
    return {};
  }
  // The largest maximum in the top row.
  const auto index = static_cast<std::size_t>(rows - 1 - row);
  // Blank instead of a read past the end when a probability list is shorter than the maxima.
  // Column 0 needs no such test, since its list sets the row count. With 5 rows, row 0 reads index
  // 4.
  const auto percent = [index](const std::vector<float>& list) {
    return index < list.size() ? GroupedFixedText(list[index] * 100.0f, 2) : QString();
  };
  switch (col) {
    case 0:
      return GroupedFixedText(m_afExtremeValues[index], static_cast<int>(m_pFit->m_nDecimals));
    case 1:
      return percent(m_afSinglePOE);
    case 2:
      return percent(m_afAnnualPOE);
    case 3:
      return percent(m_afFittedPOE);
    default:
      return {};
  }
}

}  // namespace ui
