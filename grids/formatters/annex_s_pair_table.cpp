/*
 * Presents the results of one anemometer pair as a table in three coloured blocks: regression in
 * rows 0 to 3, sine fit in rows 4 to 6 and residuals in rows 7 and 8. Two heading columns name the
 * block and the quantity, and column 0 holds the value. Nothing is cached: each cell text is made
 * from the pair's current calculations when it is asked for. A row's label, value, merged range
 * and colour come from separate methods, which must agree on the row numbers.
 */
#include "grids/formatters/annex_s_pair_table.h"

#include "engine/editing/modifications/corrections/annex_s_settings.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/gridkit/ug_cell.h"

namespace ui {

namespace {

using aeolyx_engine_lib::EUnit;

// The blocks' first rows: regression, sine fit, residuals.
constexpr int kAnnexSSineFitRow = 4;
// Rows inside a block are written as plain numbers in the switches below, so moving a block means
// changing those along with these constants.
constexpr int kAnnexSResidualsRow = 7;

}  // namespace

// Keeps only the address of the pair, which must therefore outlive the formatter.
CGridFormatterCorrectTowerDistortionAnnexS::CGridFormatterCorrectTowerDistortionAnnexS(
    const aeolyx_engine_lib::CAnnexSAnemometerPairSettingsAndCalculations& pair)
    : m_pPair(&pair),
      m_crRegression(SetColorLightness(platform::MakeColorRef(250, 193, 39), 240)),
      m_crSineFit(SetColorLightness(platform::MakeColorRef(131, 141, 184), 240)),
      m_crResiduals(platform::MakeColorRef(237, 253, 234)) {}

QString CGridFormatterCorrectTowerDistortionAnnexS::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  if (col == -2) {
    return QStringLiteral("Variable");
  }
  return col == 0 ? QStringLiteral("Value") : QString();
}

// Heading columns count from 0 here, while the other methods use -2 and -1 for the same two. The
// block title is given for the first row of its block only, since GetMergedCells joins the rest to
// it.
QString CGridFormatterCorrectTowerDistortionAnnexS::GetRowHeadingText(int row, int headingCol) const {
  const auto metresPerSecond = aeolyx_engine_lib::ToCode(EUnit::METRES_PER_SECOND);
  if (headingCol == 0) {
    switch (row) {
      case 0:
        return QStringLiteral("Regression");
      case kAnnexSSineFitRow:
        return QStringLiteral("Sin curve fit");
      case kAnnexSResidualsRow:
        return QStringLiteral("SD of Residuals");
      default:
        return {};
    }
  }
  if (headingCol != 1) {
    return {};
  }
  switch (row) {
    case 0:
    case kAnnexSSineFitRow:
      return QStringLiteral("Points");
    case 1:
      return QStringLiteral("Slope");
    case 2:
      return GetLabelWithUnits(QStringLiteral("Intercept"), metresPerSecond);
    case 3:
      return QStringLiteral("R2");
    case 5:
      return GetLabelWithUnits(QStringLiteral("Amplitude"), metresPerSecond);
    case 6:
      return GetLabelWithUnits(QStringLiteral("Phase"), aeolyx_engine_lib::ToCode(EUnit::DEGREES));
    case 7:
      return GetLabelWithUnits(QStringLiteral("Uncorrected"), metresPerSecond);
    case 8:
      return GetLabelWithUnits(QStringLiteral("Corrected"), metresPerSecond);
    default:
      return {};
  }
}

int CGridFormatterCorrectTowerDistortionAnnexS::GetColumnWidth(int col) const {
  switch (col) {
    case -2:
      return 85;
    case -1:
      return 100;
    case 0:
      return 70;
    default:
      return CGridFormatterBasic::GetColumnWidth(col);
  }
}

QString CGridFormatterCorrectTowerDistortionAnnexS::GetCellText(int col, int row) const {
  if (col != 0) {
    return {};
  }
  const auto& calculations = m_pPair->m_Calculations;
  const auto& regression = calculations.m_Regression;
  // Handled ahead of the validity check, so the number of points is shown even when the regression
  // has no valid result.
  if (row == 0) {
    return GetCountText(regression.m_iCount);
  }
  if (row < kAnnexSSineFitRow) {
    if (!regression.m_bValid) {
      return {};
    }
    switch (row) {
      case 1:
        return GetFixedNumberText(regression.m_fSlope, m_iSlopeDecimals);
      case 2:
        return GetFixedNumberText(regression.m_fIntercept, m_iInterceptDecimals);
      // Only row 3, R2, reaches this; its text depends on the number of points as well as on the
      // value.
      default:
        return GetPairsRSquaredText(regression.m_fR2, regression.m_iCount, m_iR2Decimals);
    }
  }
  // The sine fit and residual rows have a condition of their own, so the regression can be shown
  // while all rows from 4 on stay blank.
  if (!calculations.IsCalculated()) {
    return {};
  }
  switch (row) {
    case kAnnexSSineFitRow:
      // These points are the unshaded residuals, so the number can differ from the regression's
      // points in row 0.
      return GetCountText(calculations.m_afUnshadedResiduals.size());
    case 5:
      return GetFixedNumberText(calculations.m_fAmplitude, m_iAmplitudeDecimals);
    case 6:
      return GetFixedNumberText(calculations.m_fPhase, m_iPhaseDecimals);
    case kAnnexSResidualsRow:
      return GetFixedNumberText(calculations.m_ResidualStats.m_fSD, m_iResidualSDDecimals);
    case 8:
      // Uses the same decimals as the uncorrected row above, so that the two deviations can be
      // compared digit by digit.
      return GetFixedNumberText(calculations.m_CorrectedResidualStats.m_fSD, m_iResidualSDDecimals);
    default:
      return {};
  }
}

int CGridFormatterCorrectTowerDistortionAnnexS::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  if (row < 0) {
    return CGridFormatterBasic::GetAlignment(col, row);
  }
  return col < 0 ? UG_ALIGNLEFT | UG_ALIGNVCENTER : UG_ALIGNRIGHT;
}

void CGridFormatterCorrectTowerDistortionAnnexS::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Each range gives first column, first row, last column and last row, the last ones included:
  // rows 0 to 3, 4 to 6 and 7 to 8. The closing 8 is the table's last row and must grow with it.
  // The assignment replaces whatever the list held before.
  ranges = {{-2, 0, -2, kAnnexSSineFitRow - 1}, {-2, kAnnexSSineFitRow, -2, kAnnexSResidualsRow - 1}, {-2, kAnnexSResidualsRow, -2, 8}};
}

// Heading rows are negative and so fall under the first test, which gives them the regression
// colour.
platform::ColorRef CGridFormatterCorrectTowerDistortionAnnexS::GetBackgroundColor(int /*col*/, int row) const {
  if (row < kAnnexSSineFitRow) {
    return m_crRegression;
  }
  return row < kAnnexSResidualsRow ? m_crSineFit : m_crResiduals;
}

}  // namespace ui
