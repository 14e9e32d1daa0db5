/*
 * Produces heading and cell text on demand and stores none of it: each cell looks up its whole
 * column in the result, since the number of decimals depends on all the column's values, and then
 * formats one of them. Column -1 stands for the row headings, and rows below 0 for the column
 * headings. Text for an index outside the table is empty.
 */
#include "grids/formatters/probability_of_exceedence_table.h"

#include <algorithm>
#include <string>

#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

// The percentages fall from 99 to 1, so the values grow from the top row down.
CGridFormatterProbabilityOfExceedence::CGridFormatterProbabilityOfExceedence(
    const aeolyx_engine_lib::CVizadivaProbabilityOfExceedence& result)
    : m_pResult(&result), m_vecExceedances{99.0f, 95.0f, 90.0f, 75.0f, 50.0f, 25.0f, 10.0f, 5.0f, 1.0f} {}

QString CGridFormatterProbabilityOfExceedence::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 2 ? QStringLiteral("Percentile") : QString();
  }
  if (col < 0 || col > 1) {
    return {};
  }
  switch (headingRow) {
    case 0:
      return col == 0 ? QStringLiteral("Actual") : QStringLiteral("Normal");
    case 1:
      return QStringLiteral("Distribution");
    case 2:
      return utilities::ToCString(utilities::EncloseInBrackets(
          GetUnitsTextOrLabel(m_pResult->m_iUnits, m_pResult->m_sUnitsLabel).toStdString(), '('));
    default:
      return {};
  }
}

QString CGridFormatterProbabilityOfExceedence::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // At most three significant digits.
  const float value = m_vecExceedances[static_cast<std::size_t>(row)];
  // For 99 the order of magnitude is 1, so one decimal is allowed; none is needed, and the text is
  // P99.
  const int wanted = std::min(12, std::max(0, 2 - utilities::GetOrderOfMagnitude(value)));
  const int decimals = static_cast<int>(utilities::GetDecimalPlacesNeeded(value, static_cast<unsigned>(wanted)));
  return QStringLiteral("P") +
         utilities::ToCString(utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true));
}

int CGridFormatterProbabilityOfExceedence::GetColumnWidth(int col) const {
  if (col == -1) {
    return 60;
  }
  return col < 0 ? 40 : 75;
}

QString CGridFormatterProbabilityOfExceedence::GetCellText(int col, int row) const {
  if (col < 0 || col > 1 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  std::vector<float> values(m_vecExceedances.size(), -1.0f);
  std::vector<bool> found;
  if (col == 0) {
    m_pResult->GetEmpiricalValuesAtExceedance(m_vecExceedances, values, found);
  } else {
    m_pResult->GetNormalValuesAtExceedance(m_vecExceedances, values, found);
  }
  const auto index = static_cast<std::size_t>(row);
  // The flags start empty, so a lookup that leaves them short also ends here instead of reading
  // past their end.
  if (index >= found.size() || !found[index]) {
    return {};
  }
  // The largest value with three significant digits, the others alike; the
  // -1 of a value off the curve counts.
  float min = 0.0f;
  float max = 0.0f;
  utilities::GetMinMax(values.data(), values.size(), min, max);
  // A column from -1 to 12 has order 1 at most and gets two decimals, so 7 reads 7.00; one from -1
  // to 0.7 has order 0 through the -1 and gets three, so 0.5 reads 0.500.
  const int decimals =
      std::max(0, 3 - std::max(utilities::GetOrderOfMagnitude(min), utilities::GetOrderOfMagnitude(max)));
  return utilities::ToCString(
      utilities::FloatToString(values[index], utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true));
}

// Heading rows are tested first, so the corner above the row headings is aligned like the other
// column headings.
int CGridFormatterProbabilityOfExceedence::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 1;
  }
  if (col == 0 || col == 1) {
    return 2;
  }
  return col >= 0 ? 34 : 36;
}

}  // namespace ui
