/*
 * Shows four Weibull fits above a row for the measured data. OnSetup prepares a read-only grid
 * with three heading rows; the columns and rows appear with SetResults, which runs SetUpTable on
 * every call that finds a window and then writes the values. SetUpTable therefore resets joins,
 * hints and the list of fixed widths before adding to them. Column texts, widths and hints are
 * looked up by position, so the order of the tables here must match the order in which SetResults
 * writes its fields.
 */
#include "grids/grid_weibull_algorithm_comparison.h"

#include "engine/analysis/statistics/distributions/weibull_comparison.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaWeibullComparison;
using aeolyx_engine_lib::CWeibullDistribution;

constexpr int kFitColumns = 7;
// Serves both as the index of the data row and as the number of fits above it: rows 0 to 3 are
// fits, row 4 is the data.
constexpr int kActualDataRow = 4;
constexpr platform::ColorRef kFitRowColor = platform::MakeColorRef(255, 255, 255);
constexpr platform::ColorRef kActualDataColor = platform::MakeColorRef(199, 233, 192);

struct SFitColumn {
  const char* m_aHeadings[3];
  int m_iWidth;
  const char* m_sHint;
};

// The three headings run from top to bottom; an empty string holds the place of a heading row
// without text.
const SFitColumn kFitTable[kFitColumns] = {
    {{"Weibull", "k", ""}, 56, "Weibull shape parameter"},
    {{"Weibull", "A", "(m/s)"}, 56, "Weibull scale parameter"},
    {{"Mean", "", "(m/s)"}, 56, "Mean"},
    {{"Proportion", "Above", "Mean"}, 69, "The proportion of values that fall above the mean value"},
    {{"Power", "Density", "(W/m2)"}, 56, "The mean wind power density assuming constant standard air density"},
    {{"R", "Squared", ""}, 56, "A measure of how well the Weibull distribution fits the actual data"},
    {{"Elapsed", "Time", "(ms)"}, 56,
     "The computation time required to calculate the Weibull parameters with this algorithm"},
};

// In the order of m_aFitResults, since SetResults writes entry i to row i; the data row comes
// last.
const char* const kFitRowHeadings[] = {"Maximum likelihood", "Least squares", "ZIdP", "Layoutra", "Actual data"};

}  // namespace

CGridWeibullAlgorithmComparison::CGridWeibullAlgorithmComparison(QWidget* pParent) : CUltimateGrid(pParent) {}

void CGridWeibullAlgorithmComparison::OnSetup() {
  SetNumberOfHeadingRows(3);
  CUltimateGrid::OnSetup();
  SetEditable(false);
  SetSuppressFrameLines(false);
  AdjustComponentSizes();
}

void CGridWeibullAlgorithmComparison::SetUpTable() {
  EnableToolTips(true);
  SetSuppressFrameLines(false);
  // The table sits inside its page's own frame.
  setFrameShape(QFrame::NoFrame);
  SetNumberOfColumns(kFitColumns);
  SetNumberOfRows(kActualDataRow + 1);
  // Emptied first because each SetResults comes through here and would otherwise append the same
  // columns again.
  m_aiFixedWidthColumns.clear();
  SetColumnWidth(-1, 125);
  m_aiFixedWidthColumns.push_back(-1);
  for (int col = 0; col < kFitColumns; ++col) {
    SetColumnWidth(col, kFitTable[col].m_iWidth);
    m_aiFixedWidthColumns.push_back(col);
  }
  SetText(-1, -1, QStringLiteral("Algorithm"));
  for (int col = 0; col < kFitColumns; ++col) {
    for (int heading = 0; heading < 3; ++heading) {
      // Maps heading 0, 1, 2 to rows -3, -2, -1, from the top row down to the one next to the
      // cells.
      SetText(col, heading - 3, QString::fromLatin1(kFitTable[col].m_aHeadings[heading]));
    }
  }
  for (int row = 0; row <= kActualDataRow; ++row) {
    SetText(-1, row, QString::fromLatin1(kFitRowHeadings[row]));
  }
  UnJoinAllCells();
  // The data have no fitted k or A, so these two cells become one that holds the number of time
  // steps.
  JoinCells({0, kActualDataRow, 1, kActualDataRow});
  for (int col = 0; col < kFitColumns; ++col) {
    SetColumnAlignRight(col);
  }
  SetColumnAlignLeft(-1);
  // Follows the right alignment of column 0, so that this one cell ends up left-aligned.
  SetAlignment(0, kActualDataRow, platform::gridkit::UG_ALIGNLEFT);
  for (int row = 0; row <= kActualDataRow; ++row) {
    for (int col = 0; col < kFitColumns; ++col) {
      SetBackColor(col, row, row == kActualDataRow ? kActualDataColor : kFitRowColor);
    }
  }
  ClearCellHints();
  for (int col = 0; col < kFitColumns; ++col) {
    for (int row = -3; row <= kActualDataRow; ++row) {
      SetCellHint(col, row, QString::fromLatin1(kFitTable[col].m_sHint));
    }
  }
}

void CGridWeibullAlgorithmComparison::SetResults(const CVizadivaWeibullComparison& unit) {
  if (!HasWindow()) {
    return;
  }
  SetUpTable();
  for (int row = 0; row < kActualDataRow; ++row) {
    const CVizadivaWeibullComparison::CWeibullFitResults& fit = unit.m_aFitResults[static_cast<std::size_t>(row)];
    // A fit of no value (or one no method could make) shows no figure:
    // k 2 and A 0 would read as fitted.
    const CWeibullDistribution& distribution = fit.m_Distribution;
    SetText(0, row, GetWeibullFigureText(distribution, distribution.m_fK, 3));
    SetText(1, row, GetWeibullFigureText(distribution, distribution.m_fA, 3));
    SetText(2, row, GetWeibullFigureText(distribution, fit.m_fMeanSpeed, 3));
    SetText(3, row, GetWeibullFigureText(distribution, fit.m_fProbabilityAboveObservedMean, 3));
    SetText(4, row, GetWeibullFigureText(distribution, fit.m_fPowerDensity, 1));
    SetText(5, row, GetWeibullFigureText(distribution, fit.m_fRSquared, 4));
    // The time does not depend on the distribution, so it stays visible where the fit's figures
    // are blank.
    SetText(6, row, GetCountText(fit.m_nFitMilliseconds));
  }
  const std::uint64_t count = unit.m_nValueCount;
  // Written for a count of 0 too, as "(0 time steps)", while the figures beside it are then blank.
  // Columns 5 and 6 get no text in this row, because R squared and computing time belong to a fit.
  SetText(0, kActualDataRow, QStringLiteral("(%1 time steps)").arg(GetCountText(count)));
  SetText(2, kActualDataRow, GetCountedNumberText(unit.m_fObservedMeanSpeed, count, 3));
  SetText(3, kActualDataRow, GetCountedNumberText(unit.m_fObservedFractionAboveMean, count, 3));
  SetText(4, kActualDataRow, GetCountedNumberText(unit.m_fObservedPowerDensity, count, 1));
  const QString mean = GetCountedNumberText(unit.m_fObservedMeanSpeed, count, 3);
  // Replaces the word "Mean" that SetUpTable put in this heading, so that it names the actual
  // threshold: "Proportion", "Above", "6.500 m/s". Without values there is no mean and the cell is
  // emptied.
  SetText(3, -1, mean.isEmpty() ? QString() : mean + QStringLiteral(" m/s"));
  // The widths are the least a column takes: wider where its texts need it
  // in the grid's font.
  WidenToFit(-1, kFitColumns - 1, -GetNumberOfHeadingRows(), kActualDataRow);
  AdjustComponentSizes();
  RedrawAll();
}

}  // namespace ui
