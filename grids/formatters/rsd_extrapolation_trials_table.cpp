/*
 * Shows extrapolation trials side by side, one column for each trial that GetTrials returns.
 * Nothing is cached: the column count and the cell texts are read from the trials at each call, so
 * the table follows a new run without any preparation. Rows 0 to 4 describe the source and rows 5
 * to 7 the target, and a mean or shear of no time steps is left blank and not shown as zero.
 */
#include "grids/formatters/rsd_extrapolation_trials_table.h"

#include <array>

#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"
#include "engine/foundation/display/number_format.h"
#include "platform/gridkit/ug_cell.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaRSDComparisonExtrapolationTrials;

namespace {

// The labels go by row and must keep step with the cases in GetCellText; the three repeated names
// belong to the target group.
constexpr std::array<const char*, CGridFormatterRSDComparisonExtrapolationTrials::kRows> kTrialQuantities = {
    "Sensor", "Height (m)", "Mean (m/s)", "Time steps", "Overall shear", "Height (m)", "Mean (m/s)", "Time steps"};

// Up to four significant digits, trailing zeros dropped: 80 reads 80.
QString HeightText(float height) {
  return QString::fromStdString(
      utilities::FloatToString(height, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 4, true));
}

QString MeanText(const aeolyx_engine_lib::CStatsDataColumn& statistics, int decimals) {
  return statistics.m_nCount == 0 ? QString() : GetFixedNumberText(statistics.m_fMean, decimals);
}

}  // namespace

CGridFormatterRSDComparisonExtrapolationTrials::CGridFormatterRSDComparisonExtrapolationTrials(
    const CVizadivaRSDComparisonExtrapolationTrials& trials, int speedDecimals, int exponentDecimals)
    : m_pTrials(&trials), m_iSpeedDecimals(speedDecimals), m_iExponentDecimals(exponentDecimals) {}

int CGridFormatterRSDComparisonExtrapolationTrials::GetNumberOfColumns() const {
  return static_cast<int>(m_pTrials->GetTrials().size());
}

QString CGridFormatterRSDComparisonExtrapolationTrials::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  if (col == -2 || col == -1) {
    return QStringLiteral("Value");
  }
  // Guards the index below; without trials no data column is valid.
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  return QString::fromStdString(m_pTrials->GetTrials()[static_cast<std::size_t>(col)].m_sName);
}

QString CGridFormatterRSDComparisonExtrapolationTrials::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= kRows) {
    return {};
  }
  if (headingCol == 0) {
    if (row == 0) {
      return QStringLiteral("Extrapolate from");
    }
    return row == kFirstTargetRow ? QStringLiteral("Extrapolate to") : QString();
  }
  return headingCol == 1 ? QString::fromLatin1(kTrialQuantities[static_cast<std::size_t>(row)]) : QString();
}

QString CGridFormatterRSDComparisonExtrapolationTrials::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= kRows) {
    return {};
  }
  const auto& trial = m_pTrials->GetTrials()[static_cast<std::size_t>(col)];
  switch (row) {
    case 0:
      return QString::fromStdString(trial.m_sSourceLabel);
    case 1:
      return HeightText(trial.m_fSourceHeight);
    case 2:
      return MeanText(trial.m_SourceStatistics, m_iSpeedDecimals);
    case 3:
      // Shown even when it is 0, which explains the blank mean and shear beside it.
      return GetCountText(trial.m_SourceStatistics.m_nCount);
    case 4:
      // Of no step, or of no profile, there is no shear to show.
      return trial.m_SourceStatistics.m_nCount == 0 || trial.m_fOverallShear == aeolyx_engine_lib::MissingValue
                 ? QString()
                 : GetFixedNumberText(trial.m_fOverallShear, m_iExponentDecimals);
    case 5:
      return HeightText(trial.m_fTargetHeight);
    case 6:
      // Before the extrapolation the result has no steps, so MeanText leaves this blank.
      return MeanText(trial.m_ResultStatistics, m_iSpeedDecimals);
    default:
      // Row 7, the one row left after the check above. Success decides here and not the count, so
      // a trial not yet run is blank while a successful one shows its count, even 0.
      return trial.IsSuccessful() ? GetCountText(trial.m_ResultStatistics.m_nCount) : QString();
  }
}

int CGridFormatterRSDComparisonExtrapolationTrials::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  if (row < 0 || col < 0) {
    return UG_ALIGNCENTER | UG_ALIGNVCENTER;
  }
  // The | binds before the ?:, so vertical centring goes to the figures only and not to the source
  // label in row 0.
  return row == 0 ? UG_ALIGNLEFT : UG_ALIGNRIGHT | UG_ALIGNVCENTER;
}

void CGridFormatterRSDComparisonExtrapolationTrials::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Column -2 is merged over rows 0 to 4 and rows 5 to 7, ends included.
  ranges = {{-2, 0, -2, kFirstTargetRow - 1}, {-2, kFirstTargetRow, -2, kRows - 1}};
}

platform::ColorRef CGridFormatterRSDComparisonExtrapolationTrials::GetBackgroundColor(int col, int row) const {
  const platform::ColorRef colour = CGridFormatterBasic::GetBackgroundColor(col, row);
  // The shade applies to whole rows, heading columns included.
  return row >= kFirstTargetRow ? DarkenColor(colour, 8) : colour;
}

}  // namespace ui
