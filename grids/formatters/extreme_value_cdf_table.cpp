/*
 * Turns a Gumbel fit into a table of ranked maxima. PrepareData copies the fit's lists and derives
 * the original plotting positions; the row count and the cell texts then come from these copies,
 * so it has to run before the table is read and again after the fit changes. The units label and
 * the fitted state are still asked of the fit itself at each call. The lists run from the smallest
 * maximum to the largest, and GetCellText reverses them.
 */
#include "grids/formatters/extreme_value_cdf_table.h"

#include <cmath>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "grids/fixed_array_grid.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

// Keeps just the address of the fit and reads the preferred decimals once; the lists stay empty,
// giving no rows, until PrepareData.
CGridFormatterExtremeValueAnalysisCDF::CGridFormatterExtremeValueAnalysisCDF(
    const aeolyx_engine_lib::CVizadivaGumbelFit& fit)
    : m_pFit(&fit), m_nDecimals(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()) {}

void CGridFormatterExtremeValueAnalysisCDF::PrepareData() {
  m_afAnnualizedCDF = m_pFit->m_afAnnualProbabilities;
  m_afSingleCDF = m_pFit->m_afPlottingPositions;
  // Fills the extreme values along with the fitted probabilities, and the size of the former is
  // the table's row count.
  m_pFit->GetFittedCDF(m_afExtremeValues, m_afFittedCDF, true);
  m_afAdjustedPositions = m_pFit->m_afFitReducedVariates;
  // The other lists are replaced as a whole, but this one is appended to, so a second call without
  // the clear would double it.
  m_afOriginalPositions.clear();
  // For example 0.96 gives -ln(-ln 0.96) = 3.20. A placeholder is stored where there is no
  // variate, so that the indexes stay in step with the probabilities.
  for (const float probability : m_afAnnualizedCDF) {
    // The reduced variate; none for a probability of 0.
    m_afOriginalPositions.push_back(probability > 0.0f ? -std::log(-std::log(probability))
                                                       : aeolyx_engine_lib::MissingValue);
  }
}

// Column 2 has no text in the upper row because the merged heading of column 1 covers it. Columns
// 3 to 5 are merged too, but each returns the same text.
QString CGridFormatterExtremeValueAnalysisCDF::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    switch (col) {
      case -1:
        return QStringLiteral("Rank");
      case 0:
        return QStringLiteral("Extreme Value");
      case 1:
        return QStringLiteral("Plotting Positions");
      case 3:
      case 4:
      case 5:
        return QStringLiteral("CDF (%)");
      default:
        return {};
    }
  }
  if (headingRow != 1) {
    return {};
  }
  switch (col) {
    case -1:
      return QStringLiteral("Rank");
    case 0:
      return QStringLiteral("(") + utilities::ToCString(m_pFit->GetLabel()) + QStringLiteral(")");
    case 1:
      return QStringLiteral("Original");
    case 2:
      return QStringLiteral("Adjusted");
    case 3:
      return m_bStorms == 1 ? QStringLiteral("Single Storm") : QStringLiteral("Single Period");
    case 4:
      return QStringLiteral("Annualized");
    case 5:
      return QStringLiteral("Fitted");
    default:
      return {};
  }
}

QString CGridFormatterExtremeValueAnalysisCDF::GetRowHeadingText(int row, int /*headingCol*/) const {
  // Does not ask whether the fit succeeded, so the ranks show even beside empty cells.
  return row >= 0 && row < GetNumberOfRows() ? utilities::ToCString(utilities::IntToString(row + 1, true))
                                             : QString();
}

int CGridFormatterExtremeValueAnalysisCDF::GetColumnWidth(int col) const {
  if (col == -1) {
    return 50;
  }
  if (col < 0) {
    return 40;
  }
  return col == 1 || col == 2 ? 60 : 75;
}

QString CGridFormatterExtremeValueAnalysisCDF::GetCellText(int col, int row) const {
  const int rows = GetNumberOfRows();
  // Has to come before the index is computed: a row outside the table would make the subtraction
  // negative and the unsigned index huge.
  if (row < 0 || row >= rows || !m_pFit->IsFitted()) {
    return {};
  }
  // The largest maximum in the top row.
  const auto index = static_cast<std::size_t>(rows - 1 - row);
  // The probability lists may be shorter than the maxima, so each is checked for its own length. A
  // probability of 0.96 reads 96.00.
  const auto percent = [index](const std::vector<float>& list) {
    return index < list.size() ? GroupedFixedText(list[index] * 100.0f, 2) : QString();
  };
  switch (col) {
    // Needs no length check, as the row count is this list's size.
    case 0:
      return GroupedFixedText(m_afExtremeValues[index], m_nDecimals);
    case 1:
      return index < m_afOriginalPositions.size() && m_afOriginalPositions[index] != aeolyx_engine_lib::MissingValue
                 ? GroupedFixedText(m_afOriginalPositions[index], 2)
                 : QString();
    case 2: {
      // The regression's own list, read from its end.
      const int adjusted = static_cast<int>(m_afAdjustedPositions.size());
      // Its length may differ from the row count, so it is aligned at the largest value. With 3
      // entries, rows 0 to 2 read indexes 2 to 0 and row 3 is empty.
      return row < adjusted ? GroupedFixedText(m_afAdjustedPositions[static_cast<std::size_t>(adjusted - 1 - row)], 2)
                            : QString();
    }
    case 3:
      return percent(m_afSingleCDF);
    case 4:
      return percent(m_afAnnualizedCDF);
    case 5:
      return percent(m_afFittedCDF);
    default:
      return {};
  }
}

}  // namespace ui
