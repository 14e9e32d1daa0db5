/*
 * Presents a two-class confusion matrix as two tables: the counts with their totals, and the
 * metrics derived from them. Both formatters keep a pointer to the matrix and fetch the counts
 * through GetConfusionCounts on each cell request, so the matrix must outlive them. The four
 * counts a, b, c, d are laid out row by row, with the reference classes down and the observed
 * classes across, and the formulas depend on that order.
 */
#include "grids/formatters/confusion_matrix_tables.h"

#include "engine/analysis/statistics/recovery/confusion_matrix.h"
#include "engine/foundation/display/number_format.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// A zero or negative denominator gives 0, so an empty matrix shows 0.0000 for the ratios instead
// of dividing by zero.
float Ratio(float numerator, float denominator) { return denominator > 0.0f ? numerator / denominator : 0.0f; }

QString ClassName(const aeolyx_engine_lib::CVizadivaConfusionMatrix& matrix, bool first) {
  return QString::fromStdWString(first ? matrix.m_sPositiveClass : matrix.m_sNegativeClass);
}

}  // namespace

// The unit's first classification is the observed one.
SConfusionCounts GetConfusionCounts(const aeolyx_engine_lib::CVizadivaConfusionMatrix& matrix) {
  // The second-only count comes before the first-only one because rows follow the second
  // classification, the reference. With 50 both, 10 second only, 5 first only and 35 neither, the
  // rows are 50, 10 and 5, 35; swapping the middle two would transpose the table.
  return {matrix.m_fBoth, matrix.m_fSecondOnly, matrix.m_fFirstOnly, matrix.m_fNeither};
}

CGridFormatterConfusionMatrix::CGridFormatterConfusionMatrix(
    const aeolyx_engine_lib::CVizadivaConfusionMatrix& matrix)
    : m_pnsConfusionMatrix(&matrix) {}

QString CGridFormatterConfusionMatrix::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    return col == 0 ? QStringLiteral("Observed") : QString();
  }
  if (headingRow != 1) {
    return {};
  }
  switch (col) {
    case -1:
      return QStringLiteral("Hours");
    case 0:
    case 1:
      return ClassName(*m_pnsConfusionMatrix, col == 0);
    case 2:
      return QStringLiteral("Total");
    default:
      return {};
  }
}

QString CGridFormatterConfusionMatrix::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol == 0) {
    return row == 0 ? QStringLiteral("Reference") : QString();
  }
  if (headingCol != 1 || row < 0 || row > 2) {
    return {};
  }
  // Row 0 is the positive class and row 1 the negative, matching the column order so that
  // agreement falls on the diagonal.
  return row == 2 ? QStringLiteral("Total") : ClassName(*m_pnsConfusionMatrix, row == 0);
}

int CGridFormatterConfusionMatrix::GetColumnWidth(int col) const {
  return col == -2 || col == 2 ? 75 : 90;
}

QString CGridFormatterConfusionMatrix::GetCellText(int col, int row) const {
  if (col < 0 || col > 2 || row < 0 || row > 2) {
    return {};
  }
  const auto [a, b, c, d] = GetConfusionCounts(*m_pnsConfusionMatrix);
  // Totals are summed here from the counts. In the example above the rows become 50, 10, 60, then
  // 5, 35, 40, then 55, 45, 100.
  const float cells[3][3] = {{a, b, a + b}, {c, d, c + d}, {a + c, b + d, a + b + c + d}};
  return GetFixedNumberText(cells[row][col], 2);
}

int CGridFormatterConfusionMatrix::GetAlignment(int col, int row) const {
  if (row < 0 || col < 0) {
    return 36;
  }
  return col == 0 ? 2 : 34;
}

void CGridFormatterConfusionMatrix::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The first range spreads Observed over the class and total columns, the second spreads
  // Reference down the three rows. Each text is returned for the first cell of its range alone.
  ranges = {{0, -2, 2, -2}, {-2, 0, -2, 2}};
}

platform::ColorRef CGridFormatterConfusionMatrix::GetBackgroundColor(int col, int row) const {
  // The grand total has to be tested first, since it also meets the total test below and lies on
  // the diagonal.
  if (col == 2 && row == 2) {
    return m_crHighlightShade1;
  }
  if (col == 2 || row == 2) {
    return m_crHighlight;
  }
  return col == row ? platform::MakeColorRef(230, 255, 204) : platform::MakeColorRef(255, 220, 220);
}

CGridFormatterConfusionMatrixMetrics::CGridFormatterConfusionMatrixMetrics(
    const aeolyx_engine_lib::CVizadivaConfusionMatrix& matrix)
    : m_pnsConfusionMatrix(&matrix) {}

QString CGridFormatterConfusionMatrixMetrics::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    return col == 0 ? QStringLiteral("Reference") : QString();
  }
  if (headingRow != 1) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Metric");
  }
  return col == 0 || col == 1 ? ClassName(*m_pnsConfusionMatrix, col == 0) : QString();
}

QString CGridFormatterConfusionMatrixMetrics::GetRowHeadingText(int row, int headingCol) const {
  // Indexed by row, so the order must match the switch in GetCellText, and rows 0 and 5 must
  // remain the joined ones there, in GetAlignment and in GetMergedCells.
  static const char* const kNames[] = {"Percent Correct (PC)",        "Ratio of False Alarms (FA)",
                                       "Detection Probability (DP)",  "Critical Events Index (CEI)",
                                       "Bias",                        "True Skill Score (TSS)"};
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::fromLatin1(kNames[row]);
}

QString CGridFormatterConfusionMatrixMetrics::GetCellText(int col, int row) const {
  if (col < 0 || col > 1 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const bool joined = row == 0 || row == 5;
  // A joined metric has one value for both classes, held in column 0; column 1 is covered by the
  // merge and stays empty.
  if (joined && col == 1) {
    return {};
  }
  const auto [a, b, c, d] = GetConfusionCounts(*m_pnsConfusionMatrix);
  // Column 0 takes the positive class as the event. Column 1 takes the negative class, which
  // exchanges a with d and b with c in the formulas.
  const bool first = col == 0;
  float value = 0.0f;
  switch (row) {
    case 0:
      value = Ratio(a + d, a + b + c + d);
      break;
    case 1:
      // With 50, 10, 5, 35 this gives 10 / 60 = 0.1667 for the positive class and 5 / 40 = 0.1250
      // for the negative.
      value = first ? Ratio(b, a + b) : Ratio(c, c + d);
      break;
    case 2:
      value = first ? Ratio(a, a + c) : Ratio(d, b + d);
      break;
    case 3:
      value = first ? Ratio(a + b, a + b + c) : Ratio(c + d, b + c + d);
      break;
    case 4:
      // Compares reference hours with observed hours of a class: 60 / 55 = 1.0909, where a value
      // above 1 means the reference assigns more hours to it.
      value = first ? Ratio(a + b, a + c) : Ratio(c + d, b + d);
      break;
    default:
      // (ad - bc) / ((a + c)(b + d)): the unit's Peirce skill score.
      value = m_pnsConfusionMatrix->GetPeirceSkillScore();
      break;
  }
  // Values are shown as fractions, so 85 agreeing hours out of 100 appear as 0.8500 in row 0.
  return GetFixedNumberText(value, 4);
}

int CGridFormatterConfusionMatrixMetrics::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 1;
  }
  // The joined rows are centred across both class columns.
  return col == 0 && (row == 0 || row == 5) ? 4 : 2;
}

void CGridFormatterConfusionMatrixMetrics::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{0, -2, 1, -2}, {0, 0, 1, 0}, {0, 5, 1, 5}};
}

}  // namespace ui
