#include "grids/grid_flag_rule_results.h"

#include <QFontMetrics>
#include <algorithm>

#include "engine/foundation/display/number_format.h"

namespace ui {

namespace {

// The text's margins on both sides and the cell's line.
constexpr int kHeadingTextRoom = 12;

QString Count(std::uint64_t count) { return QString::fromStdString(utilities::UInt64ToString(count, true)); }

}  // namespace

CGridFlagRuleResults::CGridFlagRuleResults(QWidget* pParent) : CUltimateGrid(pParent) {}

void CGridFlagRuleResults::OnSetup() {
  CUltimateGrid::OnSetup();
  SetEditable(false);
  SetSuppressFrameLines(false);
  SetNumberOfHeadingRows(2);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  SetNumberOfColumns(3);
  SetText(-1, -1, QStringLiteral("Dataset"));
  SetText(0, -2, QStringLiteral("Flag Rule"));
  SetText(1, -2, QStringLiteral("Time Steps Caught"));
  SetText(1, -1, QStringLiteral("by Search Criteria"));
  SetText(2, -2, QStringLiteral("Data Points"));
  SetText(2, -1, QStringLiteral("Newly Flagged"));
  // Each column at least as wide as its heading texts in the grid's font.
  const QFontMetrics metrics(GetQFont(-1));
  const std::pair<int, int> widths[] = {{-1, 100}, {0, 180}, {1, 110}, {2, 110}};
  for (const auto& [col, width] : widths) {
    int needed = width;
    for (int row = -2; row < 0; ++row) {
      needed = std::max(needed, metrics.horizontalAdvance(GetText(col, row)) + kHeadingTextRoom);
    }
    SetColumnWidth(col, needed);
    m_aiFixedWidthColumns.push_back(col);
  }
  JoinCells({0, -2, 0, -1});
  RedrawAll();
  AdjustComponentSizes();
}

void CGridFlagRuleResults::SetResults(const std::vector<SFlagRuleDatasetResults>& datasets) {
  if (!HasWindow()) {
    return;
  }
  int rows = 0;
  for (const SFlagRuleDatasetResults& dataset : datasets) {
    rows += static_cast<int>(dataset.m_results.size());
  }
  SetNumberOfRows(rows);
  // The joins of the row headings are rebuilt; the heading's stays.
  std::vector<platform::gridkit::SUGRange> headingJoins;
  for (const auto& join : GetJoins()) {
    if (join.m_iStartRow < 0) {
      headingJoins.push_back(join);
    }
  }
  UnJoinAllCells();
  for (const auto& join : headingJoins) {
    JoinCells(join);
  }
  for (int col = 0; col < 3; ++col) {
    SetColumnAlignRight(col);
  }
  SetColumnAlignLeft(-1);
  SetColumnAlignLeft(0);
  for (int row = 0; row < rows; ++row) {
    SetRowBackColor(row, kEditableRowColor);
  }
  int first = 0;
  for (const SFlagRuleDatasetResults& dataset : datasets) {
    const int count = static_cast<int>(dataset.m_results.size());
    if (count > 0) {
      SetAlignment(-1, first, platform::gridkit::UG_ALIGNLEFT | platform::gridkit::UG_ALIGNVCENTER);
      JoinCells({-1, first, -1, first + count - 1});
    }
    if (first < rows) {
      SetText(-1, first, QString::fromStdString(dataset.m_strDatasetName));
    }
    for (int k = 0; k < count; ++k) {
      const SFlagRuleResult& result = dataset.m_results[static_cast<std::size_t>(k)];
      SetText(0, first + k, QString::fromStdString(result.m_strRuleName));
      SetText(1, first + k, Count(result.m_nCaught));
      SetText(2, first + k, Count(result.m_nNewlyFlagged));
    }
    first += count;
  }
  RedrawAll();
}

}  // namespace ui
