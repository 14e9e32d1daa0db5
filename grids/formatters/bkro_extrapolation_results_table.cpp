/*
 * Shows each summary of a long-term adjustment as two grid rows, looking the figures up when the
 * grid asks for a text or a colour. Grid row r belongs to summary r / 2: an even r shows its
 * m_stats, an odd r its m_secondStats. FindRow holds that mapping together with the bounds check,
 * and the text and colour methods go through it before they touch a summary. Columns -2 and -1 are
 * the row headings, negative rows the column headings.
 */
#include "grids/formatters/bkro_extrapolation_results_table.h"

#include <array>
#include <vector>

#include "engine/analysis/statistics/longterm/zk_extrapolation_results.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace ui {
namespace {

// Pale yellow behind the scaled mean of the row the user selected.
constexpr platform::ColorRef kSelectedMeanColor = 0xB3FFFF;
constexpr int kMeanColumn = 3;
constexpr int kWeibullKDecimals = 3;

}  // namespace

// Keeps a pointer, not a copy, so later changes to the results show at the next call.
CGridFormatterBKROExtrapolationResults::CGridFormatterBKROExtrapolationResults(
    const aeolyx_engine_lib::CVizadivaZKExtrapolationResults& results, bool useFractional)
    : m_pResults(&results), m_bUseFractional(useFractional) {}

int CGridFormatterBKROExtrapolationResults::GetNumberOfRows() const {
  return 2 * static_cast<int>(m_pResults->m_aRows.size());
}

const aeolyx_engine_lib::SLTAColumnSummary* CGridFormatterBKROExtrapolationResults::FindRow(int row) const {
  // The check must come before the division: -1 / 2 is 0 in C++, so heading row -1 would pass for
  // the first summary.
  if (row < 0 || row >= GetNumberOfRows()) {
    return nullptr;
  }
  return &m_pResults->m_aRows[static_cast<std::size_t>(row / 2)];
}

// Works on the whole summary, so both rows of a pair share their decimals. Extremes of 0.3 and
// 24.9 give one decimal, 0.05 and 0.31 give three. A preference of 0 is a valid choice; only a
// negative one leads to the extremes.
int CGridFormatterBKROExtrapolationResults::GetRowDecimals(const aeolyx_engine_lib::SLTAColumnSummary& row) {
  if (row.m_iPreferredUnits >= 0) {
    return row.m_iPreferredUnits;
  }
  return utilities::GetDecimalPlacesForSignificantDigits(std::vector<float>{row.m_stats.m_fMin, row.m_stats.m_fMax}, 3);
}

QString CGridFormatterBKROExtrapolationResults::GetColumnHeadingText(int col, int headingRow) const {
  // Has one entry per column, like kWidths below; both must keep the length that
  // GetNumberOfColumns returns.
  static constexpr std::array<const char*, 10> kHeadings = {
      "Valid Time Steps", "DRR (%)", "Units", "Mean", "MoMM", "Min", "Max", "SD", "Weibull A", "Weibull k"};
  if (headingRow != 0 || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  return QString::fromLatin1(kHeadings[static_cast<std::size_t>(col)]);
}

QString CGridFormatterBKROExtrapolationResults::GetRowHeadingText(int row, int headingCol) const {
  const aeolyx_engine_lib::SLTAColumnSummary* summary = FindRow(row);
  if (summary == nullptr) {
    return {};
  }
  if (headingCol == 0) {
    // The upper row alone carries the name, because GetMergedCells joins both cells of column -2.
    return row % 2 == 0 ? QString::fromStdString(summary->m_sLabel) : QString();
  }
  if (headingCol == 1) {
    return row % 2 == 0 ? QStringLiteral("Extrapolated") : QStringLiteral("Scaled");
  }
  return {};
}

int CGridFormatterBKROExtrapolationResults::GetColumnWidth(int col) const {
  static constexpr std::array<int, 10> kWidths = {100, 55, 45, 55, 55, 55, 55, 55, 60, 60};
  if (col == -2) {
    return 180;
  }
  if (col == -1) {
    return 80;
  }
  if (col < 0) {
    return 40;
  }
  return col < GetNumberOfColumns() ? kWidths[static_cast<std::size_t>(col)] : 75;
}

QString CGridFormatterBKROExtrapolationResults::GetCellText(int col, int row) const {
  const aeolyx_engine_lib::SLTAColumnSummary* summary = FindRow(row);
  if (summary == nullptr || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const aeolyx_engine_lib::CStatsDataColumn& stats = row % 2 == 0 ? summary->m_stats : summary->m_secondStats;
  // A turbulence row's figures are its mean and spread only.
  const bool meansOnly = !summary->m_sLinkedColumn.empty();
  const bool hasWeibull = summary->m_bIsSpeedMean;
  if (meansOnly && col != 0 && col != kMeanColumn && col != 7) {
    return {};
  }
  const int decimals = GetRowDecimals(*summary);
  switch (col) {
    case 0:
      return GetCountText(stats.m_nCount);
    case 1: {
      const std::uint64_t total = m_pResults->m_nTimeSteps;
      // 900 valid steps of 1000 give 90.00; without any time steps the rate is 0, which avoids a
      // division by zero.
      const float rate =
          total == 0 ? 0.0f : static_cast<float>(stats.m_nCount) * 100.0f / static_cast<float>(total);
      return GetFixedNumberText(rate, 2);
    }
    case 2:
      return QString::fromStdString(summary->m_sUnits);
    case kMeanColumn:
      return GetFixedNumberText(stats.m_fMean, decimals);
    case 4:
      return GetFixedNumberText(stats.GetMoMM(m_bUseFractional), decimals);
    case 5:
      return GetFixedNumberText(stats.m_fMin, decimals);
    case 6:
      return GetFixedNumberText(stats.m_fMax, decimals);
    case 7:
      return GetFixedNumberText(stats.m_fSD, decimals);
    case 8:
      return hasWeibull ? GetWeibullFigureText(stats.m_Weibull, stats.m_Weibull.m_fA, decimals) : QString();
    // Only column 9 arrives here, since the check at the top rejects columns out of range.
    default:
      return hasWeibull ? GetWeibullFigureText(stats.m_Weibull, stats.m_Weibull.m_fK, kWeibullKDecimals) : QString();
  }
}

int CGridFormatterBKROExtrapolationResults::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -2) {
    return 33;
  }
  return col == -1 ? 1 : 2;
}

void CGridFormatterBKROExtrapolationResults::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  for (int row = 0; row < GetNumberOfRows(); row += 2) {
    // The order is column, row, column, row with both ends included, so summary 1 gives {-2, 2,
    // -2, 3}.
    ranges.push_back({-2, row, -2, row + 1});
  }
}

platform::ColorRef CGridFormatterBKROExtrapolationResults::GetBackgroundColor(int col, int row) const {
  const aeolyx_engine_lib::SLTAColumnSummary* summary = FindRow(row);
  if (summary == nullptr) {
    return m_crBackground;
  }
  // m_iSelectedRow counts summaries, not grid rows. With 2 selected, rows 4 and 5 match and row 5
  // gets the highlight; -1 matches nothing, as row is at least 0 here.
  const bool selected = m_pResults->m_iSelectedRow == row / 2;
  if (selected && row % 2 == 1 && col == kMeanColumn) {
    return kSelectedMeanColor;
  }
  return summary->m_uColor;
}

}  // namespace ui
