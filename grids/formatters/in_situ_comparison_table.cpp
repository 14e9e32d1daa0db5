/*
 * Formats the outcome of an anemometer comparison as a grid: a row per speed bin, an overall row
 * and, when the comparison passed with a root sum square warning, a suggestion row. Nothing is
 * cached: texts, colours and row counts are read from the comparison at each call, so the current
 * bin count decides which kind of row an index means. Verdict texts and cell colours are derived
 * separately but apply the same two limits and the same minimum number of points, and have to be
 * changed together.
 */
#include "grids/formatters/in_situ_comparison_table.h"

#include <algorithm>
#include <array>

#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "platform/gridkit/ug_cell.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers;

namespace {

using CSpeedBin = CVizadivaInSituComparisonOfAnemometers::CSpeedBin;

constexpr int kInSituColumns = 9;
constexpr int kInSituSubHeadingRows = 3;  // below the periods text

// Heading rows 1 to 3 of each data column.
constexpr std::array<std::array<const char*, kInSituSubHeadingRows>, kInSituColumns> kInSituHeadings = {{
    {"Bin", "Midpoint", "(m/s)"},
    {"Bin Endpoints", "Lower", "(m/s)"},
    {"", "Upper", "(m/s)"},
    {"Data Points in Bin", "Training", "Period"},
    {"", "Verification", "Period"},
    {"Systematic", "Deviation", "(m/s)"},
    {"Statistical", "Deviation", "(m/s)"},
    {"Root Sum", "Square", "(m/s)"},
    {"Test Result", "", ""},
}};

constexpr std::array<int, kInSituColumns + 1> kInSituWidths = {25, 60, 50, 50, 65, 65, 65, 65, 65, 190};  // from column -1

// The verdict limits of a bin's root sum square, m/s.
constexpr float kInSituFailLimit = 0.2f;
// Both limits are exclusive: exactly 0.1 still passes and exactly 0.2 is still a warning. The
// verdict text in GetBinCellText spells out 0.1 and must follow a change here.
constexpr float kInSituWarningLimit = 0.1f;

constexpr platform::ColorRef kInSituRed = platform::MakeColorRef(246, 106, 105);
constexpr platform::ColorRef kInSituGreen = platform::MakeColorRef(168, 220, 184);
constexpr platform::ColorRef kInSituYellow = platform::MakeColorRef(241, 234, 99);
constexpr platform::ColorRef kInSituGrey = platform::MakeColorRef(209, 209, 209);
constexpr platform::ColorRef kInSituPurple = platform::MakeColorRef(192, 128, 255);

platform::ColorRef RootSumSquareColor(float rootSumSquare) {
  if (rootSumSquare > kInSituFailLimit) {
    return kInSituRed;
  }
  return rootSumSquare > kInSituWarningLimit ? kInSituYellow : kInSituGreen;
}

std::uint64_t TrainingCount(const CSpeedBin& bin) { return bin.m_afTrainingPrimary.size(); }
std::uint64_t VerificationCount(const CSpeedBin& bin) { return bin.m_afVerificationPrimary.size(); }

}  // namespace

int CGridFormatterInSituComparisonResults::GetNumberOfBins() const {
  return static_cast<int>(m_pComparison->m_Results.m_aBins.size());
}

// Decides whether the extra row exists, so GetNumberOfRows and through it GetCellText rely on it.
// The warning alone is not enough, the status must be passed as well.
bool CGridFormatterInSituComparisonResults::HasSuggestion() const {
  const auto& results = m_pComparison->m_Results;
  return results.m_iStatus == CVizadivaInSituComparisonOfAnemometers::PASSED &&
         std::find(results.m_aiWarnings.begin(), results.m_aiWarnings.end(),
                   CVizadivaInSituComparisonOfAnemometers::ROOT_SUM_SQUARE_ABOVE_LIMIT) != results.m_aiWarnings.end();
}

std::uint64_t CGridFormatterInSituComparisonResults::GetMinimumPoints() const {
  // Without settings the minimum is 0, and since counts are unsigned every bin then has enough
  // points.
  return m_pComparison->m_pSettings == nullptr ? 0 : m_pComparison->m_pSettings->m_nMinimumPointsPerBin;
}

int CGridFormatterInSituComparisonResults::FindLargestRootSumSquare(float& largest) const {
  // Starting from 0 with a strict comparison, the first of equal bins wins: 0.05, 0.15, 0.15 gives
  // bin 1. With no bins or none above 0 the result is -1 and largest is 0.
  largest = 0.0f;
  int found = -1;
  for (int bin = 0; bin < GetNumberOfBins(); ++bin) {
    const float value = m_pComparison->m_Results.m_aBins[static_cast<std::size_t>(bin)].m_fRootSumSquare;
    if (value > largest) {
      largest = value;
      found = bin;
    }
  }
  return found;
}

int CGridFormatterInSituComparisonResults::GetNumberOfRows() const {
  return GetNumberOfBins() + 1 + (HasSuggestion() ? 1 : 0);
}

QString CGridFormatterInSituComparisonResults::GetPeriodsText() const {
  QString training;
  QString verification;
  if (const auto* pSettings = m_pComparison->m_pSettings.get()) {
    const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
    const auto span = [&preferences](const aeolyx_engine_lib::CDateRange& period) {
      return utilities::ToCString(
          preferences.FormatTimeSpan(period.GetStart(), period.GetEnd().m_tp, true, false, false));
    };
    training = span(pSettings->m_TrainingPeriod);
    verification = span(pSettings->m_VerificationPeriod);
  }
  return QStringLiteral("Training Period ") + training + QStringLiteral(", Verification Period ") + verification;
}

QString CGridFormatterInSituComparisonResults::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > kInSituSubHeadingRows || col < -1 || col >= kInSituColumns) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Bin");
  }
  // Every data column returns the same text; the merge of row -4 shows it once across all nine.
  if (headingRow == 0) {
    return GetPeriodsText();
  }
  return QString::fromLatin1(kInSituHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow - 1)]);
}

QString CGridFormatterInSituComparisonResults::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfBins() ? GetRowNumberText(row) : QString();
}

int CGridFormatterInSituComparisonResults::GetColumnWidth(int col) const {
  // The widths start at column -1, so column 8 reads index 9, which is 190; other columns get the
  // basic width.
  return col >= -1 && col < kInSituColumns ? kInSituWidths[static_cast<std::size_t>(col + 1)]
                                     : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterInSituComparisonResults::GetBinCellText(int col, int bin) const {
  const CSpeedBin& data = m_pComparison->m_Results.m_aBins[static_cast<std::size_t>(bin)];
  const std::uint64_t minimum = GetMinimumPoints();
  // Deviations need enough verification points as well as computed values; the training count is
  // not tested here, though the verdict in column 8 needs both.
  const bool deviationsShown = VerificationCount(data) >= minimum && data.HasDeviations();
  switch (col) {
    case 0:
      return GetFixedNumberText(data.m_fCentre, m_iMidpointDecimals);
    case 1:
      // Bins are 1 m/s wide about their centre: a centre of 5 runs from 4.5 to 5.5.
      return GetFixedNumberText(data.m_fCentre - 0.5f, m_iEndpointDecimals);
    case 2:
      return GetFixedNumberText(data.m_fCentre + 0.5f, m_iEndpointDecimals);
    case 3:
      return GetCountText(TrainingCount(data));
    case 4:
      return GetCountText(VerificationCount(data));
    case 5:
      return deviationsShown ? GetFixedNumberText(data.m_fSystematicDeviation, m_iSystematicDeviationDecimals)
                             : QString();
    case 6:
      return deviationsShown ? GetFixedNumberText(data.m_fStatisticalDeviation, m_iStatisticalDeviationDecimals)
                             : QString();
    case 7:
      return deviationsShown ? GetFixedNumberText(data.m_fRootSumSquare, m_iRootSumSquareDecimals) : QString();
    case 8:
      // Comes before the limits, so a bin with too few points fails even when its root sum square
      // is small.
      if (TrainingCount(data) < minimum || VerificationCount(data) < minimum) {
        return QStringLiteral("Fail due to insufficient data");
      }
      if (data.m_fRootSumSquare > kInSituFailLimit) {
        return QStringLiteral("Fail");
      }
      return data.m_fRootSumSquare > kInSituWarningLimit ? QStringLiteral("Root sum square exceeds 0.1 m/s")
                                                   : QStringLiteral("Pass");
    default:
      return {};
  }
}

QString CGridFormatterInSituComparisonResults::GetCellText(int col, int row) const {
  const int bins = GetNumberOfBins();
  // Bounding by GetNumberOfRows shuts out the suggestion row when there is none, so the code after
  // the overall row can assume it exists.
  if (col < 0 || col >= kInSituColumns || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row < bins) {
    return GetBinCellText(col, row);
  }
  const auto& results = m_pComparison->m_Results;
  if (row == bins) {
    switch (col) {
      case 0:
        return QStringLiteral("Overall");
      case 3:
      case 4: {
        std::uint64_t sum = 0;
        for (const CSpeedBin& bin : results.m_aBins) {
          sum += col == 3 ? TrainingCount(bin) : VerificationCount(bin);
        }
        return GetCountText(sum);
      }
      case 8:
        return utilities::ToCString(results.GetResultText());
      default:
        return {};
    }
  }
  if (col == 0) {
    return QStringLiteral("Uncertainty suggestion");
  }
  float largest = 0.0f;
  // The suggested uncertainty is the largest root sum square of the bins; the returned bin index
  // is not needed.
  FindLargestRootSumSquare(largest);
  return col == 7 ? GetFixedNumberText(largest, m_iRootSumSquareDecimals) : QString();
}

bool CGridFormatterInSituComparisonResults::RestsOnTheSelection(int col, int row) const {
  // In a bin row only columns 0 to 2 give false: midpoint and endpoints follow from the bin's
  // centre, not from its points.
  return row >= GetNumberOfBins() || col > 2;
}

int CGridFormatterInSituComparisonResults::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  if (row < 0) {
    return CGridFormatterBasic::GetAlignment(col, row);
  }
  if (col == -1) {
    return UG_ALIGNCENTER;
  }
  // Words go left: the results of column 8 and, from the overall row on, the titles of column 0.
  if (col == 8 || (col == 0 && row >= GetNumberOfBins())) {
    return UG_ALIGNLEFT;
  }
  return UG_ALIGNRIGHT;
}

void CGridFormatterInSituComparisonResults::GetMergedCells(std::vector<SCellRange>& ranges) const {
  const int bins = GetNumberOfBins();
  // Rows -4 to -1 are the four heading rows. With four bins the overall title covers columns 0 to
  // 2 of row 4, the suggestion title those of row 5.
  ranges = {{0, -4, 8, -4}, {1, -3, 2, -3}, {3, -3, 4, -3}, {8, -3, 8, -1}, {0, bins, 2, bins},
            {0, bins + 1, 2, bins + 1}};
}

platform::ColorRef CGridFormatterInSituComparisonResults::GetBinColor(int col, int bin) const {
  const CSpeedBin& data = m_pComparison->m_Results.m_aBins[static_cast<std::size_t>(bin)];
  const std::uint64_t minimum = GetMinimumPoints();
  const bool enoughData = TrainingCount(data) >= minimum && VerificationCount(data) >= minimum;
  switch (col) {
    case 3:
      return TrainingCount(data) < minimum ? kInSituRed : kInSituGreen;
    case 4:
      return VerificationCount(data) < minimum ? kInSituRed : kInSituGreen;
    case 7:
      // Too few points leave this cell plain while column 8 turns grey, so neither takes a verdict
      // colour.
      return enoughData ? RootSumSquareColor(data.m_fRootSumSquare) : m_crBackground;
    case 8:
      return enoughData ? RootSumSquareColor(data.m_fRootSumSquare) : kInSituGrey;
    default:
      return m_crBackground;
  }
}

platform::ColorRef CGridFormatterInSituComparisonResults::GetStatusColor() const {
  const auto& results = m_pComparison->m_Results;
  switch (results.m_iStatus) {
    case CVizadivaInSituComparisonOfAnemometers::INSUFFICIENT_DATA:
      return kInSituGrey;
    case CVizadivaInSituComparisonOfAnemometers::FAILED:
      return kInSituRed;
    case CVizadivaInSituComparisonOfAnemometers::PASSED:
      // A warning of any kind turns a pass yellow, not just the one that adds the suggestion row.
      return results.m_aiWarnings.empty() ? kInSituGreen : kInSituYellow;
    default:
      return kInSituPurple;
  }
}

platform::ColorRef CGridFormatterInSituComparisonResults::GetBackgroundColor(int col, int row) const {
  const int bins = GetNumberOfBins();
  // Tested before the column range, so the row heading of the overall row is darkened as well; the
  // suggestion row falls through to the plain background.
  if (row == bins) {
    return DarkenColor(col == 8 ? GetStatusColor() : m_crBackground, 12);
  }
  if (row < 0 || row > bins || col < 0 || col >= kInSituColumns) {
    return m_crBackground;
  }
  const platform::ColorRef color = GetBinColor(col, row);
  float largest = 0.0f;
  const int largestBin = FindLargestRootSumSquare(largest);
  // Marks the bin behind the suggested uncertainty. With enough points and values of 0.05, 0.15
  // and 0.12 in a passed comparison, the cell of 0.15 gets a darker yellow; a largest value of 0.1
  // or less marks nothing.
  const bool marked = col == 7 && row == largestBin && largest > kInSituWarningLimit &&
                      m_pComparison->m_Results.m_iStatus == CVizadivaInSituComparisonOfAnemometers::PASSED;
  return marked ? DarkenColor(color, 20) : color;
}

}  // namespace ui
