/*
 * Presents a discontinuity test in two tables. The first has a row for each quarter and, from left
 * to right, the quarter, three onsite columns, three columns for each long-term dataset and three
 * closing columns with the weighted change, adjusted mean and difference. Its methods find their
 * place by counting from column 4 or back from the last column, so headings, widths, texts, merges
 * and colours must keep to one layout. The second table turns the test's significances into
 * conclusions at a chosen level. Both read m_test when asked for a cell and compute no statistics
 * themselves.
 */
#include "grids/formatters/mcp_discontinuity_tables.h"

#include <string>

#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest;
using Dataset = CVizadivaMCPDiscontinuityTest::CDatasetDiscontinuityData;

constexpr platform::ColorRef kOnsiteBlue = platform::MakeColorRef(51, 128, 204);
constexpr platform::ColorRef kGrey = platform::MakeColorRef(128, 128, 128);
constexpr int kPale = 118;
constexpr int kLight = 100;
// The quarter, three onsite columns and three closing columns. With two datasets of three columns
// each the table has 7 + 6 = 13.
constexpr int kFixedColumns = 7;

// The quarter holds data, whatever its coverage.
bool HasData(const Dataset& dataset, std::size_t quarter) { return dataset.IsValidQuarter(quarter, 0.0f); }

// A quarter beyond the end of the list reads as 0 rather than out of range, so callers decide
// first whether the cell should be shown at all.
float ValueAt(const std::vector<float>& values, std::size_t quarter) {
  return quarter < values.size() ? values[quarter] : 0.0f;
}

// Returns null for a negative index or one past the candidates. The conclusions table then passes
// -1 on as the break point or the residual sum.
const aeolyx_engine_lib::SEasterlingPetersonCandidate* BestCandidate(
    const aeolyx_engine_lib::CRegressionResultsEasterlingPeterson& test) {
  const auto best = static_cast<std::size_t>(test.m_iBestCandidate);
  return test.m_iBestCandidate >= 0 && best < test.m_aCandidates.size() ? &test.m_aCandidates[best] : nullptr;
}

}  // namespace

CGridFormatterMCPDiscontinuityTest::CGridFormatterMCPDiscontinuityTest(const CVizadivaMCPDiscontinuityTest& test)
    : m_test(test),
      m_crOnsite(::utilities::ShiftLightness(kOnsiteBlue, kPale)),
      m_crDataset(::utilities::ShiftLightness(kGrey, kPale)),
      m_crWeighted(::utilities::ShiftLightness(kGrey, kLight)),
      m_crAdjusted(platform::MakeColorRef(230, 255, 204)),
      m_crDifference(platform::MakeColorRef(255, 220, 220)) {}

int CGridFormatterMCPDiscontinuityTest::GetDatasetCount() const {
  return static_cast<int>(m_test.m_aReferences.size());
}

int CGridFormatterMCPDiscontinuityTest::GetNumberOfColumns() const {
  return kFixedColumns + kColumnsPerDataset * GetDatasetCount();
}

int CGridFormatterMCPDiscontinuityTest::GetNumberOfRows() const { return static_cast<int>(m_test.m_iQuarters); }

// There are four heading rows: group, dataset name, then two lines for the figure and its unit.
QString CGridFormatterMCPDiscontinuityTest::GetColumnHeadingText(int col, int headingRow) const {
  const int n = GetNumberOfColumns();
  static const char* const kSteps[] = {"Time", "Steps"};
  static const char* const kMean[] = {"Mean", "(m/s)"};
  static const char* const kDifference[] = {"Difference", "(m/s)"};
  if (col == -1) {
    return headingRow == 0 ? QStringLiteral("#") : QString();
  }
  if (col == 0) {
    return headingRow == 0 ? QStringLiteral("Quarter") : QString();
  }
  // Taken before the dataset columns, because the modulo below would count these three as one more
  // dataset. With 13 columns they are 10, 11 and 12.
  if (col >= n - 3 && col < n) {
    static const char* const kLast[3][4] = {{"", "Weighted Mean", "Difference", "(m/s)"},
                                            {"Onsite", "Adjusted", "Mean", "(m/s)"},
                                            {"Onsite", "Measured -", "Adjusted", "(m/s)"}};
    return QString::fromUtf8(kLast[col - (n - 3)][headingRow]);
  }
  if (col < 1 || col >= n || headingRow < 0 || headingRow > 3) {
    return {};
  }
  // Column 1 starts the onsite group, 4 + 3i dataset i's.
  const int inGroup = col < 4 ? col - 1 : (col - 4) % kColumnsPerDataset;
  // The lower two rows repeat the same texts in each group; taking 2 off the row picks the first
  // or second line.
  if (headingRow >= 2) {
    const char* const* texts = inGroup == 0 ? kSteps : (inGroup == 1 ? kMean : kDifference);
    return QString::fromUtf8(texts[headingRow - 2]);
  }
  // The upper two rows are merged over a group's three columns, so only the first column carries
  // text.
  if (inGroup != 0) {
    return {};
  }
  if (col == 1) {
    return headingRow == 0 ? QStringLiteral("Onsite Dataset") : QString::fromUtf8(m_test.m_target.m_sName);
  }
  // Column 7, for example, gives (7 - 4) / 3 = 1, the second dataset.
  const Dataset& dataset = m_test.m_aReferences[static_cast<std::size_t>((col - 4) / kColumnsPerDataset)];
  // One cell is merged from column 4 over the datasets and the weighted column, so only column 4
  // has its text.
  if (headingRow == 0) {
    return col == 4 ? QStringLiteral("Long Term Datasets") : QString();
  }
  // The score is an R2 of the changes both measured: none below two.
  const QString score = GetFigureText(aeolyx_engine_lib::CFigureOutcome::OfPairs(dataset.m_nScorePairs), dataset.m_fScore, 3);
  // Without enough pairs the score text is empty, and the name stands alone instead of with an
  // empty bracket.
  return score.isEmpty() ? QString::fromUtf8(dataset.m_sName)
                         : QString::fromUtf8(dataset.m_sName) + QStringLiteral("  (R2 = ") + score + QLatin1Char(')');
}

QString CGridFormatterMCPDiscontinuityTest::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfRows() ? QString::number(row + 1) : QString();
}

// Widths are in layout order: heading, quarter and onsite columns, then the closing columns, and
// what is left belongs to the datasets, whose count column is the narrow one.
int CGridFormatterMCPDiscontinuityTest::GetColumnWidth(int col) const {
  const int n = GetNumberOfColumns();
  if (col < 0) {
    return 25;
  }
  if (col < 4) {
    static const int kWidths[] = {55, 48, 65, 70};
    return kWidths[col];
  }
  if (col == n - 3) {
    return 90;
  }
  if (col >= n - 2) {
    return 80;
  }
  return (col - 4) % kColumnsPerDataset == 0 ? 48 : 65;
}

// The target's number of decimals is used for the datasets too, so that the means in a row can be
// compared.
QString CGridFormatterMCPDiscontinuityTest::GetMeanText(float value) const {
  return GetFixedNumberText(value, m_test.m_target.m_quarterly.m_nDecimals);
}

// An empty cell means that the figure is not available; the tests before each figure keep a
// stand-by 0 from being shown as a measurement.
QString CGridFormatterMCPDiscontinuityTest::GetCellText(int col, int row) const {
  const int n = GetNumberOfColumns();
  if (col < 0 || col >= n || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto q = static_cast<std::size_t>(row);
  const Dataset& onsite = m_test.m_target;
  const float coverage = m_test.m_fMinCoverage;
  // The onsite dataset must reach the minimum coverage, while for the long-term datasets HasData
  // asks only for some data. The size check comes first because it guards the index.
  const bool onsiteCovered =
      q < onsite.m_quarterly.m_Periods.size() && onsite.m_quarterly.m_Periods[q].m_fDataCoverage >= coverage;
  // A change is measured from the quarter before, which the first row does not have.
  if (col == n - 3) {
    return row == 0 ? QString() : GetMeanText(ValueAt(m_test.m_afWeightedChanges, q));
  }
  if (col == n - 2) {
    return m_test.HasTargetDataUpTo(q) ? GetMeanText(ValueAt(m_test.m_afAdjusted, q)) : QString();
  }
  // Measured minus adjusted, so it needs an onsite mean with enough coverage in this same quarter.
  if (col == n - 1) {
    return onsiteCovered ? GetMeanText(ValueAt(m_test.m_afDifferences, q)) : QString();
  }
  const Dataset& dataset =
      col < 4 ? onsite : m_test.m_aReferences[static_cast<std::size_t>((col - 4) / kColumnsPerDataset)];
  // The number of rows comes from the test, not from this dataset, so its list of periods may end
  // earlier.
  if (q >= dataset.m_quarterly.m_Periods.size()) {
    return {};
  }
  const auto& period = dataset.m_quarterly.m_Periods[q];
  // The period's quarter counts from 0: year 2020 with quarter 0 reads "2020 Q1". Column 0 takes
  // its periods from the onsite dataset.
  if (col == 0) {
    return QString::fromUtf8(std::to_string(period.m_nYear) + " Q" + std::to_string(period.m_nQuarter + 1));
  }
  switch (col < 4 ? col - 1 : (col - 4) % kColumnsPerDataset) {
    // The count is shown whatever the coverage, so a blank mean beside it can be understood.
    case 0:
      return GetCountText(period.m_Stats.m_nCount);
    case 1:
      if (col < 4 ? !onsiteCovered : !HasData(dataset, q)) {
        return {};
      }
      return GetMeanText(period.m_Stats.m_fMean);
    default:
      // Both this quarter and the one before must hold data. The test for q == 0 has to come
      // first, as q - 1 would wrap round to a huge index.
      if (col < 4 ? !dataset.HasValidChange(q, coverage)
                  : (q == 0 || !HasData(dataset, q) || !HasData(dataset, q - 1))) {
        return {};
      }
      return GetMeanText(dataset.GetChange(q));
  }
}

int CGridFormatterMCPDiscontinuityTest::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  return col == 0 ? 1 : 2;
}

// Ranges are first column, first row, last column, last row, with heading rows -4 to -1. The loop
// joins each dataset's name over its three columns: 4 to 6 for the first, 7 to 9 for the second.
void CGridFormatterMCPDiscontinuityTest::GetMergedCells(std::vector<SCellRange>& ranges) const {
  const int n = GetNumberOfColumns();
  ranges = {{0, -4, 0, -1}, {1, -4, 3, -4}, {4, -4, n - 3, -4}, {1, -3, 3, -3}};
  for (int i = 0; i < GetDatasetCount(); ++i) {
    ranges.push_back({4 + 3 * i, -3, 6 + 3 * i, -3});
  }
}

platform::ColorRef CGridFormatterMCPDiscontinuityTest::GetBackgroundColor(int col, int /*row*/) const {
  const int n = GetNumberOfColumns();
  if (col <= 0) {
    return m_crBackground;
  }
  if (col < 4) {
    return m_crOnsite;
  }
  // The closing columns are picked out by their distance from the end; the columns left over
  // belong to the long-term datasets.
  if (col == n - 3) {
    return m_crWeighted;
  }
  if (col == n - 2) {
    return m_crAdjusted;
  }
  if (col == n - 1) {
    return m_crDifference;
  }
  return m_crDataset;
}

CGridFormatterMCPDiscontinuityTestConclusions::CGridFormatterMCPDiscontinuityTestConclusions(
    const CVizadivaMCPDiscontinuityTest& test, float significance)
    : m_test(test), m_fSignificance(significance) {}

QString CGridFormatterMCPDiscontinuityTestConclusions::GetColumnHeadingText(int col, int /*headingRow*/) const {
  if (col == 0) {
    return QStringLiteral("Significance");
  }
  if (col != 1) {
    return {};
  }
  // A negative level stands for no level chosen, so no percentage is named. A level of 95 reads
  // "Conclusion (95% significance)".
  if (m_fSignificance < 0.0f) {
    return QStringLiteral("Conclusion");
  }
  return QStringLiteral("Conclusion (%1% significance)").arg(static_cast<double>(m_fSignificance), 0, 'f', 0);
}

QString CGridFormatterMCPDiscontinuityTestConclusions::GetRowHeadingText(int row, int headingCol) const {
  static const char* const kRows[] = {"Most likely discontinuity point", "Test for two-phase fit",
                                      "Test for change in mean", "Overall conclusion"};
  return headingCol == 0 && row >= 0 && row < 4 ? QString::fromUtf8(kRows[row]) : QString();
}

int CGridFormatterMCPDiscontinuityTestConclusions::GetColumnWidth(int col) const {
  if (col < 0) {
    return 170;
  }
  return col == 0 ? 90 : 175;
}

// Column 0 gives the significance of the two tests, column 1 the verdicts. Only rows 1 and 2 have
// a significance of their own; the break point and the overall conclusion have none.
QString CGridFormatterMCPDiscontinuityTestConclusions::GetCellText(int col, int row) const {
  const aeolyx_engine_lib::CRegressionResultsEasterlingPeterson& test = m_test.m_easterlingPeterson;
  const float twoPhase = test.GetSlopeChangeSignificance();
  const float changeInMean = test.GetDiscontinuitySignificance();
  if (col == 0) {
    if (row == 1 || row == 2) {
      return GetFixedNumberText(row == 1 ? twoPhase : changeInMean, 2) + QStringLiteral("%");
    }
    return {};
  }
  if (col != 1 || row < 0 || row > 3) {
    return {};
  }
  // Handled before the level is looked at, because the break point does not depend on it.
  if (row == 0) {
    if (!test.m_bValid) {
      return QStringLiteral("Test failed");
    }
    const aeolyx_engine_lib::SEasterlingPetersonCandidate* best = BestCandidate(test);
    return QString::fromUtf8(
        aeolyx_engine_lib::GetBreakPointText(best != nullptr ? best->m_fBreakX : -1.0f, test.m_ePeriodKind));
  }
  // A level below 0 is no level: nothing can be concluded.
  if (m_fSignificance < 0.0f) {
    return {};
  }
  // A break counts when the test's significance reaches the level, equality included. At level 95
  // with 97 for the two-phase fit and 93 for the mean, row 1 reads "Discontinuity" and row 2 "No
  // discontinuity". The overall row needs both and so also reads "No discontinuity".
  const bool twoPhaseBreak = m_fSignificance <= twoPhase;
  const bool meanBreak = m_fSignificance <= changeInMean;
  const bool found = row == 1 ? twoPhaseBreak : (row == 2 ? meanBreak : twoPhaseBreak && meanBreak);
  return found ? QStringLiteral("Discontinuity") : QStringLiteral("No discontinuity");
}

// Only the blank cell beside the break point has a tooltip, with the residual sums of squares of
// the two fits.
QString CGridFormatterMCPDiscontinuityTestConclusions::GetCellTooltip(int col, int row) const {
  if (col != 0 || row != 0) {
    return {};
  }
  const aeolyx_engine_lib::CRegressionResultsEasterlingPeterson& test = m_test.m_easterlingPeterson;
  // After a failed test, or without a best candidate, RSS1 is given as -1, a value no sum of
  // squares can have.
  const aeolyx_engine_lib::SEasterlingPetersonCandidate* best = test.m_bValid ? BestCandidate(test) : nullptr;
  const auto text = [](float value) {
    return ::utilities::FloatToString(value, ::utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 6, true);
  };
  return QString::fromUtf8("RSS1 = " + text(best != nullptr ? best->m_fSSE : -1.0f) +
                           ", RSS2 = " + text(test.m_lls.m_fSSE));
}

int CGridFormatterMCPDiscontinuityTestConclusions::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

}  // namespace ui
