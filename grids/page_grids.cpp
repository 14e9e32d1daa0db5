/*
 * Each grid runs the base setup first, then sets its headings, columns and rows, and writes its
 * cells from data placed in its public members. The heading strings, units and pointers therefore
 * have to be set before the setup runs. The segment grid alone gets its rows later, through a call
 * that needs a window. Edited heights come back into their vector on request, while edited
 * abbreviations stay in the cells.
 */
#include "grids/page_grids.h"

#include <QFontMetrics>

#include <algorithm>

#include "engine/foundation/display/number_format.h"

namespace ui {

// ---- Column abbreviations ----------------------------------------------------------

CGridColumnAbbreviations::CGridColumnAbbreviations(QWidget* pParent) : CUltimateGrid(pParent) { m_bEditable = true; }

// The base setup gives the horizontal scroll bar the style's height, so setting it to 0 has to
// come afterwards. The last step writes the texts through Fill, which can also be called alone
// when the vectors change.
void CGridColumnAbbreviations::OnSetup() {
  CUltimateGrid::OnSetup();
  SetHScrollHeight(0);
  LayOut();
  Fill();
}

void CGridColumnAbbreviations::LayOut() {
  const int rows = m_pastrAbbreviations != nullptr ? static_cast<int>(m_pastrAbbreviations->size()) : 0;
  SetNumberOfHeadingRows(1);
  SetNumberOfColumns(1);
  SetNumberOfRows(rows);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  SetColumnWidth(-1, 160);
  FitColumnsToWidth(0, 0);
  SetColumnAlignLeft(-1);
  SetText(-1, -1, QStringLiteral("Label"));
  SetText(0, -1, QStringLiteral("Abbreviation"));
}

void CGridColumnAbbreviations::Fill() {
  if (!HasWindow()) {
    return;
  }
  const int rows = m_pastrAbbreviations != nullptr ? static_cast<int>(m_pastrAbbreviations->size()) : 0;
  SetNumberOfRows(rows);
  SetColumnAlignLeft(-1);
  // SetEditable colours the rows that exist at the call, so the row count has to be set first.
  SetEditable(m_bEditable);
  for (int row = 0; row < rows; ++row) {
    const auto index = static_cast<std::size_t>(row);
    SetText(-1, row, m_pastrLabels != nullptr && index < m_pastrLabels->size() ? (*m_pastrLabels)[index] : QString());
    // A null abbreviation list counts as no rows, which is why the loop can dereference it
    // unchecked.
    SetText(0, row, (*m_pastrAbbreviations)[index]);
  }
  AdjustComponentSizes();
  RedrawAll();
}

// ---- Extrapolation heights -------------------------------------------------------------

CGridExtrapolationHeightsAndShearParameters::CGridExtrapolationHeightsAndShearParameters(QWidget* pParent)
    : CUltimateGrid(pParent) {
  // A blank row is no height.
  SetNumberColumn(-1, {QStringLiteral("A height or shear parameter"), -1e4, 1e4, true});
}

void CGridExtrapolationHeightsAndShearParameters::OnSetup() {
  CUltimateGrid::OnSetup();
  SetEditable(true);
  // The heights can be written only once LayOut has made the rows, since the exchange loops over
  // the rows present.
  LayOut();
  ExchangeHeights(false);
  for (int col = -1; col < 1; ++col) {
    SetReadOnly(col, -1, true);
  }
  for (int row = 0; row < kRows; ++row) {
    SetReadOnly(-1, row, true);
  }
}

void CGridExtrapolationHeightsAndShearParameters::LayOut() {
  SetNumberOfHeadingRows(3);
  SetNumberOfColumns(1);
  SetNumberOfRows(kRows);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  // The design's widths, widened where the grid's font needs more for the
  // row numbers and the heading (two pixels and a line either side).
  const QFontMetrics metrics(GetQFont(-1));
  constexpr int kMargins = 6;
  // With a number 18 pixels wide the column gets 18 + 6 = 24 pixels; with one of 10 it stays at
  // 20.
  SetColumnWidth(-1, std::max(20, metrics.horizontalAdvance(QString::number(kRows)) + kMargins));
  SetColumnWidth(0, std::max(80, metrics.horizontalAdvance(QStringLiteral("Extrapolation")) + kMargins));
  SetText(0, -3, QStringLiteral("Extrapolation"));
  SetText(0, -2, QStringLiteral("Height"));
  SetText(0, -1, QStringLiteral("(") + m_strUnits + QStringLiteral(")"));
  for (int row = 0; row < kRows; ++row) {
    SetText(-1, row, QString::fromStdString(utilities::IntToString(row + 1)));
    if (platform::gridkit::CUGCell* pCell = GetCellForWriting(0, row)) {
      pCell->SetAlignment(platform::gridkit::UG_ALIGNRIGHT);
      // The format reads this count from the cell: with 1 decimal, 10 shows as 10.0.
      pCell->SetNumberDecimals(m_iDecimals);
      pCell->SetFormat(&m_numberFormat);
    }
    SetRowBackColor(row, kEditableRowColor);
  }
}

// Reading closes gaps: rows holding 10, 0, nothing and 80.5 give {10, 80.5}, and showing these
// again puts 80.5 in the second row. Text without a number reads as 0 and is dropped too.
void CGridExtrapolationHeightsAndShearParameters::ExchangeHeights(bool bRead) {
  if (bRead) {
    m_afHeights.clear();
    for (int row = 0; row < GetNumberOfRows(); ++row) {
      if (!IsCellEmpty(0, row)) {
        const float height = GetCellFloat(0, row);
        if (height > 0.0f) {
          m_afHeights.push_back(height);
        }
      }
    }
    return;
  }
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    if (row < static_cast<int>(m_afHeights.size())) {
      SetNumber(0, row, m_afHeights[static_cast<std::size_t>(row)]);
    } else {
      SetText(0, row, {});
    }
  }
  if (HasWindow()) {
    RedrawAll();
  }
}

// ---- Segment chains ---------------------------------------------------------------------

CGridSegmentChains::CGridSegmentChains(QWidget* pParent) : CUltimateGrid(pParent) {}

void CGridSegmentChains::OnSetup() {
  CUltimateGrid::OnSetup();
  SetEditable(false);
  SetSuppressFrameLines(false);
  LayOut();
  AdjustComponentSizes();
}

void CGridSegmentChains::LayOut() {
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  SetNumberOfColumns(1);
  SetColumnWidth(-1, 180);
  SetColumnWidth(0, 150);
  m_aiFixedWidthColumns.push_back(-1);
  m_aiFixedWidthColumns.push_back(0);
  SetText(-1, -1, QString::fromStdString(m_strCornerHeading));
  SetText(0, -1, QString::fromStdString(m_strColumnHeading));
}

// The chains aren't kept, so a call before the window exists has no later effect.
void CGridSegmentChains::Fill(const std::vector<SNamedSegmentChain>& chains) {
  if (!HasWindow()) {
    return;
  }
  SetNumberOfRows(static_cast<int>(chains.size()));
  SetColumnAlignRight(0);
  SetColumnAlignLeft(-1);
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    const SNamedSegmentChain& entry = chains[static_cast<std::size_t>(row)];
    SetRowBackColor(row, kEditableRowColor);
    SetText(-1, row, QString::fromStdString(entry.m_strName));
    // A negative count becomes 0 before the cast; -1 would otherwise turn into the largest 64-bit
    // number.
    const auto steps = static_cast<std::uint64_t>(std::max<std::int64_t>(entry.m_chain.GetNumberOfTimeSteps(), 0));
    SetText(0, row, QString::fromStdString(utilities::UInt64ToString(steps, true)));
  }
  AdjustComponentSizes();
  RedrawAll();
}

}  // namespace ui
