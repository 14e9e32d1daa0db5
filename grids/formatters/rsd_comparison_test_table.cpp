/*
 * Turns the results of a comparison test into the texts, widths, alignments and colours of a
 * ten-row grid. One array gives each row its quantity, and m_iFirstRowOfSecondRange decides which
 * speed range's results and thresholds the row draws on. PrepareData copies the verdicts from
 * Judge(), while thresholds and figures are read from the test whenever a cell is asked for. After
 * a change to the test PrepareData must therefore run again, or old verdicts stand beside new
 * figures. IsMade gates the figure, the verdict and its colour, so a result that was not made
 * stays blank.
 */
#include "grids/formatters/rsd_comparison_test_table.h"

#include <array>
#include <string>

#include "engine/foundation/display/number_format.h"
#include "platform/gridkit/ug_cell.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest;
using aeolyx_engine_lib::SSpeedRangeResults;
using aeolyx_engine_lib::SThresholdSet;

namespace {

// The test column's rows; their order is the order of the unit's verdicts.
enum class ERSDRow { R_SQUARED, MEAN_DEVIATION, STDDEV_OF_DEVIATION, AVAILABILITY, SLOPE, OFFSET, R_SQUARED_DOMINANT };

// Rows 0 to 2 belong to the range above 2 m/s and rows 3 to 9 to that from 4 to 16 m/s, a split
// that must agree with m_iFirstRowOfSecondRange. Passes and IsMade use the same row number to
// index the verdicts, so a row moved here but not in Judge() would show another quantity's
// verdict. An entry left out would still compile and read as R_SQUARED, the enumerator of value 0.
constexpr std::array<ERSDRow, CGridFormatterVMRComparisonTest::kRows> kRSDRowTests = {
    ERSDRow::R_SQUARED,           ERSDRow::MEAN_DEVIATION, ERSDRow::STDDEV_OF_DEVIATION, ERSDRow::AVAILABILITY,
    ERSDRow::SLOPE,               ERSDRow::OFFSET,         ERSDRow::R_SQUARED,           ERSDRow::R_SQUARED_DOMINANT,
    ERSDRow::MEAN_DEVIATION,      ERSDRow::STDDEV_OF_DEVIATION};

constexpr std::array<int, 5> kRSDTestWidths = {70, 260, 100, 110, 80};  // columns -2 to 2

// Three significant digits, trailing zeros kept: 0.98 reads 0.980.
QString ThresholdNumber(float value) {
  return QString::fromStdString(utilities::FloatToString(value, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true));
}

QString Between(float minimum, float maximum) {
  return ThresholdNumber(minimum) + QStringLiteral(" to ") + ThresholdNumber(maximum);
}

// The steps are the number of deviations kept for the range, grouped by GetCountText: 12345 reads
// 12,345. The superscript two takes two bytes in UTF-8, hence fromUtf8 and not a Latin-1 literal.
QString RSquaredOverHeading(std::uint64_t steps) {
  return QString::fromUtf8("R\u00b2  (over ") + GetCountText(steps) + QStringLiteral(" concurrent time steps)");
}

// Sector indices count from 0 and the heading from 1, so index 4 of 16 reads "sector 5 of 16".
// Only a single sector is named; none or several give their number, as in "0 dominant sectors",
// and front() is reached only when there is an element.
QString DominantSectorsHeading(const aeolyx_engine_lib::SDominantSectors& dominant) {
  const QString sectors = QString::number(dominant.m_iSectorCount);
  if (dominant.m_aiSectors.size() == 1) {
    return QString::fromUtf8("R\u00b2 in dominant sector (sector ") + QString::number(dominant.m_aiSectors.front() + 1) +
           QStringLiteral(" of ") + sectors + QLatin1Char(')');
  }
  return QString::fromUtf8("R\u00b2 in ") + QString::number(dominant.m_aiSectors.size()) +
         QStringLiteral(" dominant sectors (of ") + sectors + QStringLiteral(" sectors)");
}

}  // namespace

CGridFormatterVMRComparisonTest::CGridFormatterVMRComparisonTest(const CVizadivaValmerosaRSDComparisonTest& test,
                                                                 int ratioDecimals, int speedDecimals)
    : m_pTest(&test), m_iRatioDecimals(ratioDecimals), m_iSpeedDecimals(speedDecimals) {
  // Judges at once, so a formatter made after the test has run needs no separate call. Within the
  // constructor the call goes to this class's own PrepareData, and m_pTest is already set by then.
  PrepareData();
}

void CGridFormatterVMRComparisonTest::PrepareData() { m_aJudgements = m_pTest->Judge(); }

// False also stands for a row without a verdict, so callers ask IsMade first to tell a failure
// from a result that was not made.
bool CGridFormatterVMRComparisonTest::Passes(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < m_aJudgements.size() &&
         m_aJudgements[static_cast<std::size_t>(row)].m_bPasses;
}

bool CGridFormatterVMRComparisonTest::IsMade(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < m_aJudgements.size() &&
         m_aJudgements[static_cast<std::size_t>(row)].m_outcome.IsMade();
}

QString CGridFormatterVMRComparisonTest::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    switch (col) {
      case -1:
        return QStringLiteral("Speed Range and Test");
      case 0:
        return QStringLiteral("Threshold");
      case 1:
        return QStringLiteral("RSD vs. Reference");
      case 2:
        return QStringLiteral("Result");
      default:
        break;
    }
  }
  return QStringLiteral("CH %1,%2").arg(headingRow).arg(col);
}

QString CGridFormatterVMRComparisonTest::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= kRows) {
    return {};
  }
  if (headingCol == 0) {
    if (row == 0) {
      return QStringLiteral("> 2 m/s");
    }
    // The other rows of a range stay empty because GetMergedCells spans the heading over them.
    return row == m_iFirstRowOfSecondRange ? QStringLiteral("4 - 16 m/s") : QString();
  }
  if (headingCol != 1) {
    return {};
  }
  const bool secondRange = row >= m_iFirstRowOfSecondRange;
  const SSpeedRangeResults& results = secondRange ? m_pTest->m_4to16MPS : m_pTest->m_Above2MPS;
  switch (kRSDRowTests[static_cast<std::size_t>(row)]) {
    case ERSDRow::R_SQUARED:
      return RSquaredOverHeading(results.m_afDeviations.size());
    case ERSDRow::MEAN_DEVIATION:
      return QStringLiteral("Mean deviation (m/s)");
    case ERSDRow::STDDEV_OF_DEVIATION:
      return QStringLiteral("Standard deviation of deviation (m/s)");
    case ERSDRow::AVAILABILITY:
      return QStringLiteral("Availability (%)");
    case ERSDRow::SLOPE:
      return QStringLiteral("Slope");
    case ERSDRow::OFFSET:
      return QStringLiteral("Offset (m/s)");
    case ERSDRow::R_SQUARED_DOMINANT:
      return DominantSectorsHeading(results.m_DominantSectors);
  }
  return {};
}

int CGridFormatterVMRComparisonTest::GetColumnWidth(int col) const {
  return col >= -2 && col <= 2 ? kRSDTestWidths[static_cast<std::size_t>(col + 2)] : CGridFormatterBasic::GetColumnWidth(col);
}

// The row must lie in 0 to kRows - 1, which GetCellText ensures before the call.
QString CGridFormatterVMRComparisonTest::GetThresholdText(int row) const {
  if (m_pTest->m_pSettings == nullptr) {
    return {};
  }
  const SThresholdSet& t = row >= m_iFirstRowOfSecondRange ? m_pTest->m_pSettings->m_Thresholds.m_4to16MPS
                                                           : m_pTest->m_pSettings->m_Thresholds.m_Above2MPS;
  switch (kRSDRowTests[static_cast<std::size_t>(row)]) {
    case ERSDRow::R_SQUARED:
      return QStringLiteral("> ") + ThresholdNumber(t.m_fMinimumRSquaredOverall);
    case ERSDRow::MEAN_DEVIATION:
      return Between(t.m_fMinimumMeanDeviation, t.m_fMaximumMeanDeviation);
    case ERSDRow::STDDEV_OF_DEVIATION:
      return QStringLiteral("< ") + ThresholdNumber(t.m_fMaximumStdDevOfDeviation);
    case ERSDRow::AVAILABILITY:
      return QStringLiteral("> ") + ThresholdNumber(t.m_fMinimumDRRInPercent) + QLatin1Char('%');
    case ERSDRow::SLOPE:
      return Between(t.m_fMinimumSlope, t.m_fMaximumSlope);
    case ERSDRow::OFFSET:
      return Between(t.m_fMinimumOffset, t.m_fMaximumOffset);
    case ERSDRow::R_SQUARED_DOMINANT:
      return QStringLiteral("> ") + ThresholdNumber(t.m_fMinimumRSquaredDominantSectors);
  }
  return {};
}

// R2 has three decimals whatever the settings, the mean and standard deviation take the speed
// decimals, and availability, slope and offset the ratio decimals. With 2 ratio and 3 speed
// decimals an offset of -0.3 reads -0.30 and a mean of -0.5 reads -0.500.
QString CGridFormatterVMRComparisonTest::GetValueText(int row) const {
  // A result of no pair (or of too few) has no figure.
  if (!IsMade(row)) {
    return {};
  }
  const SSpeedRangeResults& results = row >= m_iFirstRowOfSecondRange ? m_pTest->m_4to16MPS : m_pTest->m_Above2MPS;
  switch (kRSDRowTests[static_cast<std::size_t>(row)]) {
    case ERSDRow::R_SQUARED:
      return GetPairsRSquaredText(results.m_Regression.m_fR2, results.m_Regression.m_iCount, 3);
    case ERSDRow::MEAN_DEVIATION:
      return GetFixedNumberText(results.m_DeviationStats.m_fMean, m_iSpeedDecimals);
    case ERSDRow::STDDEV_OF_DEVIATION:
      return GetFixedNumberText(results.m_DeviationStats.m_fSD, m_iSpeedDecimals);
    case ERSDRow::AVAILABILITY:
      // Availability is asked of the test and not read from the range's results; only one row of
      // the table, in the second range, shows it.
      return GetFixedNumberText(m_pTest->GetAvailability(true), m_iRatioDecimals);
    case ERSDRow::SLOPE:
      return GetFixedNumberText(results.m_Regression.m_fSlope, m_iRatioDecimals);
    case ERSDRow::OFFSET:
      return GetFixedNumberText(results.m_Regression.m_fIntercept, m_iRatioDecimals);
    case ERSDRow::R_SQUARED_DOMINANT:
      return GetPairsRSquaredText(results.m_DominantSectors.m_RSquared.m_fRSquared,
                                  results.m_DominantSectors.m_RSquared.m_iCount, 3);
  }
  return {};
}

QString CGridFormatterVMRComparisonTest::GetCellText(int col, int row) const {
  if (row < 0 || row >= kRows) {
    return {};
  }
  switch (col) {
    case 0:
      return GetThresholdText(row);
    case 1:
      return GetValueText(row);
    case 2:
      return !IsMade(row) ? QString() : Passes(row) ? QStringLiteral("Pass") : QStringLiteral("Fail");
    default:
      return {};
  }
}

int CGridFormatterVMRComparisonTest::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  if (row < 0) {
    return CGridFormatterBasic::GetAlignment(col, row);
  }
  switch (col) {
    case -2:
      return UG_ALIGNCENTER | UG_ALIGNVCENTER;
    case -1:
      return UG_ALIGNLEFT | UG_ALIGNVCENTER;
    case 1:
      return UG_ALIGNRIGHT;
    default:
      return UG_ALIGNCENTER;
  }
}

void CGridFormatterVMRComparisonTest::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Each range is first column, first row, last column, last row, ends included: with the second
  // range starting at row 3 these are rows 0 to 2 and 3 to 9 of column -2.
  ranges = {{-2, 0, -2, m_iFirstRowOfSecondRange - 1}, {-2, m_iFirstRowOfSecondRange, -2, kRows - 1}};
}

platform::ColorRef CGridFormatterVMRComparisonTest::GetBackgroundColor(int col, int row) const {
  platform::ColorRef color = CGridFormatterBasic::GetBackgroundColor(col, row);
  // A verdict that was not made keeps the base colour, so a blank cell looks neither passed nor
  // failed.
  if (col == 1) {
    color = platform::MakeColorRef(255, 255, 230);
  } else if (col == 2 && IsMade(row)) {
    color = Passes(row) ? platform::MakeColorRef(230, 255, 204) : platform::MakeColorRef(255, 220, 220);
  }
  // Darkening comes last so that it also acts on the value and verdict colours. It is no equal
  // step per channel: the red 255, 220, 220 becomes 255, 195, 195, while white becomes 243, 243,
  // 243.
  return row >= m_iFirstRowOfSecondRange ? DarkenColor(color, 12) : color;
}

}  // namespace ui
