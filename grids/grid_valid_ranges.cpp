/*
 * Fills two editable tables of minimum and maximum pairs from one list of parameters. Each Fill
 * drops the parameters whose number of ranges does not suit its table, lays the grid out for the
 * rest, writes the numbers as text and stores the kept list, so that row k (or column pair k)
 * belongs to m_aShownParameters[k]. The layout must come before the values, because it clears the
 * cells and sets the row and column counts. The widening comes after them, because it goes by the
 * texts.
 */
#include "grids/grid_valid_ranges.h"

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace ui {

namespace {

// Filters by the exact number of ranges and keeps the order. A parameter without ranges is dropped
// in both grids, since the callers ask for 1 or for a bin count of at least 1.
std::vector<SValidRangeParameter> KeepWithRanges(const std::vector<SValidRangeParameter>& parameters,
                                                 std::size_t count) {
  std::vector<SValidRangeParameter> kept;
  for (const SValidRangeParameter& parameter : parameters) {
    if (parameter.m_aRanges.size() == count) {
      kept.push_back(parameter);
    }
  }
  return kept;
}

// Editable, white rows, frame lines shown.
void MakeEditableWithFrame(CUltimateGrid& grid) {
  grid.SetEditable(true);
  grid.SetSuppressFrameLines(false);
}

// The laid-out widths are the least ones: wider where a heading or a cell
// needs it in the grid's font.
void WidenToTexts(CUltimateGrid& grid) {
  // Headings have negative indexes, so the area starts at minus their count: with two heading rows
  // it runs from row -2. In a grid without rows the last index is -1, which leaves just the
  // headings to measure.
  grid.WidenToFit(-grid.GetNumberOfRowHeadingColumns(), grid.GetNumberOfColumns() - 1,
                  -grid.GetNumberOfHeadingRows(), grid.GetNumberOfRows() - 1);
  grid.AdjustComponentSizes();
}

}  // namespace

QString GetRangeText(float value) {
  return QString::fromStdString(utilities::FloatToString(value, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 4));
}

CGridValidRanges::CGridValidRanges(QWidget* pParent) : CUltimateGrid(pParent) {
  m_bEditable = true;
  SetNumberColumn(-1, {QStringLiteral("A range's end"), -1e9, 1e9});
  SetSuppressFrameLines(false);
  SetNumberOfHeadingRows(2);
}

void CGridValidRanges::Fill(const std::vector<SValidRangeParameter>& parameters) {
  std::vector<SValidRangeParameter> kept = KeepWithRanges(parameters, 1);
  LayOut(static_cast<int>(kept.size()));
  for (int row = 0; row < static_cast<int>(kept.size()); ++row) {
    const SValidRangeParameter& parameter = kept[static_cast<std::size_t>(row)];
    SetText(-1, row, QString::fromStdString(parameter.m_strName));
    // Index 0 exists because the filter let through parameters with exactly one range.
    SetText(0, row, GetRangeText(parameter.m_aRanges[0].m_fMinimum));
    SetText(1, row, GetRangeText(parameter.m_aRanges[0].m_fMaximum));
  }
  // Moved after the loop, since the loop reads kept and a moved-from vector no longer holds the
  // parameters.
  m_aShownParameters = std::move(kept);
  WidenToTexts(*this);
  RedrawAll();
}

void CGridValidRanges::LayOut(int rows) {
  ClearAllCells();
  setFrameShape(QFrame::NoFrame);
  SetNumberOfHeadingRows(2);
  SetNumberOfColumns(2);
  SetNumberOfRows(rows);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  // A repeated Fill comes through here again, so earlier joins are undone before the heading is
  // joined anew.
  UnJoinAllCells();
  SetText(-1, -1, QStringLiteral("Parameter"));
  SetText(0, -2, QStringLiteral("Valid Range"));
  // The corners are given as column, row, column, row: "Valid Range" spans columns 0 and 1 of
  // heading row -2.
  JoinCells({0, -2, 1, -2});
  SetText(0, -1, QStringLiteral("Min"));
  SetText(1, -1, QStringLiteral("Max"));
  SetColumnWidth(-1, 125);
  SetColumnWidth(0, 80);
  SetColumnWidth(1, 80);
  SetColumnAlignLeft(-1);
  SetColumnAlignRight(0);
  SetColumnAlignRight(1);
  MakeEditableWithFrame(*this);
  AdjustComponentSizes();
}

CGridValidRangesBySpeedBin::CGridValidRangesBySpeedBin(QWidget* pParent) : CUltimateGrid(pParent) {
  m_bEditable = true;
  SetNumberColumn(-1, {QStringLiteral("A range's end"), -1e9, 1e9});
  SetSuppressFrameLines(false);
  SetNumberOfHeadingRows(3);
}

void CGridValidRangesBySpeedBin::Fill(const std::vector<float>& binEdges,
                                      const std::vector<SValidRangeParameter>& parameters) {
  // Fewer than two edges bound no bin, and with none at all the unsigned size() - 1 below would
  // wrap around to a huge count.
  if (binEdges.size() < 2) {
    RedrawAll();
    return;
  }
  // Stored before LayOut, which takes the number of rows and the bin labels from this member.
  m_afBinEdges = binEdges;
  const std::size_t bins = binEdges.size() - 1;
  std::vector<SValidRangeParameter> kept = KeepWithRanges(parameters, bins);
  LayOut(kept);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    for (std::size_t bin = 0; bin < bins; ++bin) {
      const auto& range = kept[k].m_aRanges[bin];
      // Parameter k owns columns 2k and 2k + 1, so the third one (k = 2) has its minimum in column
      // 4 and its maximum in column 5.
      SetText(static_cast<int>(2 * k), static_cast<int>(bin), GetRangeText(range.m_fMinimum));
      SetText(static_cast<int>(2 * k + 1), static_cast<int>(bin), GetRangeText(range.m_fMaximum));
    }
  }
  m_aShownParameters = std::move(kept);
  WidenToTexts(*this);
  RedrawAll();
}

void CGridValidRangesBySpeedBin::LayOut(const std::vector<SValidRangeParameter>& kept) {
  ClearAllCells();
  // LayOut can be called without Fill, when no edges are stored yet; it then stops with the cells
  // cleared.
  if (m_afBinEdges.size() < 2) {
    return;
  }
  setFrameShape(QFrame::NoFrame);
  const int bins = static_cast<int>(m_afBinEdges.size()) - 1;
  SetNumberOfHeadingRows(3);
  SetNumberOfColumns(static_cast<int>(2 * kept.size()));
  SetNumberOfRows(bins);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  UnJoinAllCells();
  // Blanks the three heading rows, corner cells included, because the steps below write only some
  // of them: row -3, for one, gets a single text.
  for (int row = -3; row < 0; ++row) {
    for (int col = -1; col < GetNumberOfColumns(); ++col) {
      SetText(col, row, {});
    }
  }
  SetText(-1, -1, QStringLiteral("Speed Bin"));
  // Without parameters there is no column 0 to carry the heading.
  if (!kept.empty()) {
    SetText(0, -3, QStringLiteral("Valid Range"));
  }
  SetColumnWidth(-1, 125);
  for (int row = 0; row < bins; ++row) {
    SetAlignment(-1, row, platform::gridkit::UG_ALIGNCENTER);
  }
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const int col = static_cast<int>(2 * k);
    SetText(col, -2, QString::fromStdString(kept[k].m_strName));
    JoinCells({col, -2, col + 1, -2});
    SetText(col, -1, QStringLiteral("Min"));
    SetText(col + 1, -1, QStringLiteral("Max"));
    SetColumnWidth(col, 80);
    SetColumnWidth(col + 1, 80);
    SetColumnAlignRight(col);
    SetColumnAlignRight(col + 1);
  }
  // One number of decimals serves all edges, so the labels match: with one decimal, edges 4.5 and
  // 5 read "4.5 - 5.0 m/s".
  const auto decimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(m_afBinEdges, 7));
  auto edgeText = [decimals](float edge) {
    return utilities::FloatToString(edge, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
  };
  for (int row = 0; row < bins; ++row) {
    const auto bin = static_cast<std::size_t>(row);
    // Neighbouring rows share an edge: the upper end of one bin is the lower end of the next, so n
    // edges give n - 1 rows.
    SetText(-1, row,
            QString::fromStdString(edgeText(m_afBinEdges[bin]) + " - " + edgeText(m_afBinEdges[bin + 1]) + " m/s"));
  }
  MakeEditableWithFrame(*this);
  AdjustComponentSizes();
}

}  // namespace ui
