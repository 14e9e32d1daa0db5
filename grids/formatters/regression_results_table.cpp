#include "grids/formatters/regression_results_table.h"

#include <cstdint>

namespace ui {

QString CGridFormatterRegressionResults::GetColumnHeadingText(int col, int headingRow) const {
  static const char* const kTop[] = {"", "Time", "Best-fit", "", "R2"};
  static const char* const kBottom[] = {"Type", "Steps", "Intercept", "Slope", ""};
  if (col < -1 || col > 3 || headingRow < 0 || headingRow > 1) {
    return {};
  }
  return QString::fromLatin1((headingRow == 0 ? kTop : kBottom)[col + 1]);
}

QString CGridFormatterRegressionResults::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::fromStdWString(m_aData[static_cast<std::size_t>(row)].m_sName);
}

int CGridFormatterRegressionResults::GetColumnWidth(int col) const {
  switch (col) {
    case -1:
      return 80;
    case 0:
      return 50;
    case 1:
      return 75;
    case 2:
      return 49;
    case 3:
      return 46;
    default:
      return col < 0 ? 40 : 75;
  }
}

QString CGridFormatterRegressionResults::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SRegressionResultsEntry& entry = m_aData[static_cast<std::size_t>(row)];
  const aeolyx_engine_lib::CRegressionResultsBasic& results = entry.m_Results;
  // A fit never made (no pair) has no figures, only its count.
  const std::uint64_t pairs = results.m_iCount;
  switch (col) {
    case 0:
      return GetCountText(pairs);
    case 1:
      return pairs == 0 ? QString()
                        : GetFixedNumberText(results.m_fIntercept, 3) + QLatin1Char(' ') +
                              QString::fromStdWString(entry.m_sUnits);
    case 2:
      return GetCountedNumberText(results.m_fSlope, pairs, 3);
    case 3:
      return GetPairsRSquaredText(results.m_fR2, pairs, 3);
    default:
      return {};
  }
}

int CGridFormatterRegressionResults::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

void CGridFormatterRegressionResults::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{1, -2, 2, -2}, {3, -2, 3, -1}};
}

}  // namespace ui
