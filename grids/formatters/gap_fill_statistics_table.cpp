/*
 * Turns the counts of a gap-fill statistics unit into cell text, widths, merges and colours, read
 * from the unit on each request. The last row holds the totals. A row above it takes its column ID
 * from that position in the settings list, and the ID then finds the label and the counts. Because
 * the row count comes from the map of columns but the order from that list, both text methods
 * check the row against the list before indexing it.
 */
#include "grids/formatters/gap_fill_statistics_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/analysis/statistics/gapfill/vizadiva_gap_fill_statistics.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr std::array<const char*, 3> kGapFillSides = {"Missing Data", "Flagged to Exclude", "Total"};
// The totals row's highlight is this much darker.
constexpr int kGapFillTotalsShade = 20;

}  // namespace

CGridFormatterGapFillStatistics::CGridFormatterGapFillStatistics(
    const aeolyx_engine_lib::CVizadivaGapFillStatistics& unit, bool highlightMissingOnly)
    : m_pnsGapFillStatistics(&unit), m_bHighlightMissingOnly(highlightMissingOnly) {}

// Two columns in the map give 3 rows, 0 and 1 for the columns and 2 for the totals; an empty map
// still leaves the totals row.
int CGridFormatterGapFillStatistics::GetNumberOfRows() const {
  return static_cast<int>(m_pnsGapFillStatistics->m_mapColumns.size()) + 1;
}

QString CGridFormatterGapFillStatistics::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < 0) {
    return headingRow == 1 ? QStringLiteral("Data Column") : QString();
  }
  // Column 0 alone carries the title, because GetMergedCells spreads that cell over columns 0 to
  // 2.
  if (headingRow == 0) {
    return col == 0 ? QStringLiteral("Time Steps in Selected Subset") : QString();
  }
  return QString::fromLatin1(kGapFillSides[static_cast<std::size_t>(col)]);
}

QString CGridFormatterGapFillStatistics::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row == GetNumberOfRows() - 1) {
    return QStringLiteral("Totals");
  }
  const std::vector<std::string>& ids = m_pnsGapFillStatistics->m_Settings.m_asColumnsToReconstruct;
  if (static_cast<std::size_t>(row) >= ids.size()) {
    return {};
  }
  // find() inserts nothing, so an ID that is not in the map gives an empty heading and leaves the
  // unit unchanged.
  const auto it = m_pnsGapFillStatistics->m_mapColumns.find(ids[static_cast<std::size_t>(row)]);
  return it == m_pnsGapFillStatistics->m_mapColumns.end() ? QString() : utilities::ToCString(it->second.m_sLabel);
}

int CGridFormatterGapFillStatistics::GetColumnWidth(int col) const {
  switch (col) {
    case -1:
      return 130;
    case 0:
    case 2:
      return 70;
    case 1:
      return 100;
    default:
      return 50;
  }
}

QString CGridFormatterGapFillStatistics::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Start from the grand totals, which the last row keeps; a row above it replaces both with the
  // counts of its own column.
  std::int64_t missing = m_pnsGapFillStatistics->m_nTotalMissing;
  std::int64_t excluded = m_pnsGapFillStatistics->m_nTotalExcluded;
  if (row < GetNumberOfRows() - 1) {
    const std::vector<std::string>& ids = m_pnsGapFillStatistics->m_Settings.m_asColumnsToReconstruct;
    if (static_cast<std::size_t>(row) >= ids.size()) {
      return {};
    }
    missing = m_pnsGapFillStatistics->GetMissingSteps(ids[static_cast<std::size_t>(row)]);
    excluded = m_pnsGapFillStatistics->GetExcludedSteps(ids[static_cast<std::size_t>(row)]);
  }
  // With 12 missing and 5 excluded steps, columns 0, 1 and 2 show 12, 5 and 17.
  const std::int64_t value = col == 0 ? missing : col == 1 ? excluded : missing + excluded;
  return GetCountText(static_cast<std::uint64_t>(value));
}

int CGridFormatterGapFillStatistics::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

void CGridFormatterGapFillStatistics::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // A range is first column, first row, last column, last row. Heading rows count up to -1, so -2
  // is the upper of the two.
  ranges.push_back({0, -2, 2, -2});
}

platform::ColorRef CGridFormatterGapFillStatistics::GetBackgroundColor(int col, int row) const {
  // The highlight goes to the missing steps or to the sum in column 2. The totals row is darkened
  // after this choice, so the highlight stays visible there.
  const int highlighted = m_bHighlightMissingOnly ? 0 : 2;
  const platform::ColorRef color = col == highlighted ? m_crHighlight : m_crBackground;
  return row == GetNumberOfRows() - 1 ? DarkenColor(color, kGapFillTotalsShade) : color;
}

}  // namespace ui
