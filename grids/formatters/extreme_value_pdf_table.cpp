/*
 * Turns a fit's histogram into a table of bins with their bounds, observed density and fitted
 * density. m_pFit must be set first; PrepareData then copies the lists, and the row count and cell
 * values come from those copies, while the headings and the fitted check still ask the fit. After
 * the fit changes, PrepareData has to run again.
 */
#include "grids/formatters/extreme_value_pdf_table.h"

#include <cmath>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "grids/fixed_array_grid.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

void CGridFormatterExtremeValueAnalysisPDF::PrepareData() {
  m_afActualPDF = m_pFit->m_afHistogramDensity;
  m_pFit->GetFittedPDF(m_afBinEndpoints, m_afFittedPDF, true);
}

int CGridFormatterExtremeValueAnalysisPDF::GetNumberOfRows() const {
  // n endpoints bound n - 1 bins; without the separate empty case the count would come out as -1.
  return m_afBinEndpoints.empty() ? 0 : static_cast<int>(m_afBinEndpoints.size()) - 1;
}

QString CGridFormatterExtremeValueAnalysisPDF::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    switch (col) {
      case -1:
        return QStringLiteral("Bin");
      case 0:
        return utilities::ToCString(utilities::AppendInParentheses("Bin Endpoints", m_pFit->GetLabel()));
      case 2:
        return QStringLiteral("Actual PDF");
      case 3:
        return QStringLiteral("Fitted PDF");
      default:
        return {};
    }
  }
  if (headingRow != 1) {
    return {};
  }
  switch (col) {
    case -1:
      return QStringLiteral("Bin");
    case 0:
      return QStringLiteral("Lower");
    case 1:
      return QStringLiteral("Upper");
    case 2:
    case 3:
      return QStringLiteral("(%)");
    default:
      return {};
  }
}

QString CGridFormatterExtremeValueAnalysisPDF::GetRowHeadingText(int row, int /*headingCol*/) const {
  return utilities::ToCString(utilities::IntToString(row + 1, true));
}

int CGridFormatterExtremeValueAnalysisPDF::GetColumnWidth(int col) const {
  if (col == -1) {
    const double rows = static_cast<double>(GetNumberOfRows());
    // The 0.9 gives powers of ten their extra digit: 9 bins give log10(9.9), rounded up to 1 and
    // 18 pixels, while 10 bins give log10(10.9), rounded up to 2 and 26. It also keeps log10 away
    // from 0 for an empty table.
    return 8 * static_cast<int>(std::ceil(std::log10(rows + 0.9))) + 10;
  }
  return col < 0 ? 40 : 75;
}

QString CGridFormatterExtremeValueAnalysisPDF::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows() || !m_pFit->IsFitted()) {
    return {};
  }
  const auto bin = static_cast<std::size_t>(row);
  switch (col) {
    case 0:
      return GroupedFixedText(m_afBinEndpoints[bin], m_nDecimals);
    case 1:
      return GroupedFixedText(m_afBinEndpoints[bin + 1], m_nDecimals);
    case 2:
      // Rows are counted from the endpoints alone, so a shorter density list leaves a blank cell
      // here instead of being read past its end.
      return bin < m_afActualPDF.size() ? GroupedFixedText(m_afActualPDF[bin] * 100.0f, 2) : QString();
    case 3:
      return bin < m_afFittedPDF.size() ? GroupedFixedText(m_afFittedPDF[bin] * 100.0f, 2) : QString();
    default:
      return {};
  }
}

}  // namespace ui
