#pragma once
// The read-only grid on which every table of the analysis windows, revise
// dialogs and pages is shown: it fills itself from a table formatter's
// counts, headings, widths, texts, colours, alignments, tooltips and merged
// ranges, and keeps the formatter's own HTML table (for tables of fewer
// than 1000 rows) so that its HTML export is the styled page. That table
// is written when first asked for, from copies of the cells taken at
// display and what the formatter answered then, so a display that is never
// copied costs no HTML.
//
// The lazy loader fills only the visible rows (and the first cells of the
// merged ranges they show), again whenever the view moves or the grid is
// resized, for tables too long to fill at once; the vertical-text grid
// writes its leftmost row-heading column upwards.

#include <string>
#include <utility>
#include <vector>

#include "grids/ultimate_grid.h"

namespace ui {

class CGridFormatter;

class CGridFormattedData : public CUltimateGrid {
 public:
  explicit CGridFormattedData(QWidget* pParent = nullptr);

  // Replaces the whole content with the formatter's table; with best fit
  // the data columns are sized to their contents instead of taking the
  // formatter's widths. The formatter is used only during the call.
  virtual void DisplayFormatter(CGridFormatter& formatter, bool bBestFit);
  // The styled page around the formatter's table when one is kept and the
  // table is not transposed; the plain page otherwise.
  std::string GetTableHTML(bool bTransposed) const override;
  // Empty when none is kept.
  const std::string& GetStoredHtmlTable() const;
  bool IsBestFit() const { return m_bBestFit; }
  // The formatter's answer for the data cell at the last fill: whether its
  // figure rests on the time steps the selection lets through.
  bool RestsOnTheSelection(int col, int row) const;
  // The formatter's answer at the last fill: whether the figure is a count
  // of what the selection lets through.
  bool IsCountOfTheSelection(int col, int row) const;
  // For a table shown without best fit: the row headings widened to their
  // texts in the grid's font, never below the formatter's widths; the data
  // columns keep theirs.
  void FitRowHeadings(const CGridFormatter& formatter);
  // The same, and every shown column widened to its headings and the
  // cells of every row; a column the formatter hides (width 0) stays hidden.
  void FitShownColumns(const CGridFormatter& formatter);

  void OnSetup() override;
  // A best fit that the grid's width held back is made again when the
  // grid grows (a table filled before its window reached its size).
  void OnSize(int width, int height) override;

 protected:
  virtual void FillRowHeadings(CGridFormatter& formatter);
  virtual void FillRowHeading(CGridFormatter& formatter, int row);
  virtual void FillColumnHeadings(CGridFormatter& formatter);
  virtual void FillCells(CGridFormatter& formatter);
  virtual void FillCell(CGridFormatter& formatter, int col, int row);
  // Counts and fills from the formatter, then the heading heights.
  void LayOutFrom(CGridFormatter& formatter);
  void BestFitDataColumns(const CGridFormatter& formatter);

  bool m_bBestFit = false;

 private:
  // What the HTML table is written from when first asked for: the cells as
  // the fill left them (a snapshot sharing the grid's rows until the grid
  // writes to one), and what the formatter answered that the cells do not
  // keep: its widths from the
  // leftmost row-heading column, its heights from the top heading row, the
  // row headings' alignments row by row, and its merged ranges.
  struct SHtmlLayout {
    int m_nHeadingRows = 0;
    int m_nHeadingCols = 0;
    int m_nCols = 0;
    int m_nRows = 0;
    std::vector<int> m_aiWidths;
    std::vector<int> m_aiHeights;
    std::vector<int> m_aiRowHeadingAlignments;
    std::vector<platform::gridkit::SUGRange> m_aRanges;
    platform::gridkit::CUGCtrl::CCellSnapshot m_cells;
  };
  class CCellsAsFormatter;

  // Keeps the layout, or writes the table at once for ranges reaching
  // outside the table (whose sizes the layout does not hold).
  void KeepHtmlLayout(const CGridFormatter& formatter, std::vector<platform::gridkit::SUGRange> ranges);

  // Fits the columns to the cells' texts, the row headings not below their
  // floors.
  void FitColumns();
  void FitToTexts(const CGridFormatter& formatter, bool bDataColumns);
  // The fit asked for after the last display, made again at each resize: a
  // grid filled before its page was laid out measures against a narrow cap.
  void WidenToTexts();
  void KeepRowHeadingFloors(const CGridFormatter& formatter);
  void FitRowHeadingColumns();

  // The data cells filled last whose figures do not rest on the
  // selection, as (row, column) in the order of the fill.
  std::vector<std::pair<int, int>> m_aCellsOffTheSelection;
  // Those whose figures are counts of the selection, the same way.
  std::vector<std::pair<int, int>> m_aCountCells;
  std::vector<int> m_aiRowHeadingFloors;
  // The data columns the formatter hides (width 0): a fit leaves them
  // hidden, as the table's HTML leaves them out.
  std::vector<int> m_aiHiddenColumns;
  // The last fit was held back by the width of the cell area.
  bool m_bFitCapped = false;
  enum class ETextFit { NONE, ROW_HEADINGS, SHOWN_COLUMNS };
  ETextFit m_eTextFit = ETextFit::NONE;
  mutable std::string m_strHtmlTable;
  // The table is still to be written from m_htmlLayout.
  mutable bool m_bHtmlPending = false;
  SHtmlLayout m_htmlLayout;
};

class CGridFormattedDataLazyLoader : public CGridFormattedData {
 public:
  explicit CGridFormattedDataLazyLoader(QWidget* pParent = nullptr);

  // Lays out and fills the visible rows only, with the formatter's merged
  // ranges; keeps no HTML table. A column is never narrower than its
  // headings and the texts in view, fitted or not.
  void DisplayFormatter(CGridFormatter& formatter, bool bBestFit) override;

  // Not owned; the owner keeps it alive as long as the grid.
  CGridFormatter* m_pFormatter = nullptr;

  void OnViewMoved() override;
  void OnSize(int width, int height) override;
  bool OnMenuStart(int col, int row, platform::gridkit::EUGSection section) override;
  // The selected cells' texts come from the formatter: rows never shown
  // were never filled.
  QString GetSelectedText() const override;

 protected:
  void FillRowHeadings(CGridFormatter& formatter) override;
  void FillCells(CGridFormatter& formatter) override;

 private:
  // Lays out and fills the rows in view, with the merged ranges.
  void FillView(CGridFormatter& formatter);
  // Widens the columns to their headings and the texts of the rows in view.
  void WidenToView();
  // Fills again what came into view; fitted columns keep their widths
  // unless the rows now shown need more.
  void Refill();
  // The visible rows and, above them, the first rows of merged ranges that
  // reach into view, in order.
  std::vector<int> RowsToFill() const;
  bool m_bRefilling = false;
  // The formatter's merged ranges, asked once per fill.
  std::vector<platform::gridkit::SUGRange> m_aRanges;
};

class CGridFormattedDataVerticalText : public CGridFormattedData {
 public:
  explicit CGridFormattedDataVerticalText(QWidget* pParent = nullptr);

  // Index in the grid's font list of the upward font the owner added.
  int m_iVerticalFontIndex = -1;

 protected:
  void FillRowHeading(CGridFormatter& formatter, int row) override;
};

}  // namespace ui
