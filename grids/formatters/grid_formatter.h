#pragma once
// The table formatter: a read-only table model over one analysis result.
// It answers how many columns, rows, heading rows and row-heading columns
// the table has, every heading and cell text, tooltips, alignment, merged
// cells, colours, widths and heights, and the whole table as an HTML table
// element. The formatted-data grid shows it, and reports and the grid's
// HTML export take its HTML.
//
// Index convention: data columns 0 to C-1 and rows 0 to R-1; row-heading
// columns -H to -1 and heading rows -K to -1 (-1 next to the data).
// GetColumnHeadingText counts heading rows from 0 at the top (row -K) and
// GetRowHeadingText counts row-heading columns from 0 at the left
// (column -H). Alignments are the grid kit's bits.
//
// After PrepareData every query may be asked any number of times, in any
// order, with the same answer; the grid asks them in this order: counts,
// row headings, column headings with widths, cells, merged cells. For
// tables of fewer than 1000 rows it writes the same HTML table later, when
// first asked for, from what it was told.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/vocabulary/statistics/figure_outcome.h"
#include "platform/gridkit/ug_cell.h"

namespace aeolyx_engine_lib {
class CWeibullDistribution;
}  // namespace aeolyx_engine_lib

namespace ui {

// First column, first row, last column, last row, both ends included.
using SCellRange = platform::gridkit::SUGRange;

// The text of a data cell (column, row), for a caller that holds the texts
// already.
using TCellTexts = std::function<QString(int col, int row)>;

class CGridFormatter {
 public:
  virtual ~CGridFormatter() = default;

  // Builds what the table caches from its result; rebuilds when asked
  // again.
  virtual void PrepareData() = 0;
  virtual int GetNumberOfColumns() const = 0;
  virtual int GetNumberOfRows() const = 0;
  virtual int GetNumberOfHeadingRows() const = 0;
  // Column -1 with heading row 0 is the corner text.
  virtual QString GetColumnHeadingText(int col, int headingRow) const = 0;
  virtual QString GetColumnHeadingTooltip(int col, int headingRow) const = 0;
  virtual int GetNumberOfRowHeadingColumns() const = 0;
  virtual QString GetRowHeadingText(int row, int headingCol) const = 0;
  virtual int GetRowHeight(int row) const = 0;
  // 0 (or less) hides the column.
  virtual int GetColumnWidth(int col) const = 0;
  virtual QString GetCellText(int col, int row) const = 0;
  // GetCellText's text written into `text`. A formatter may write it in
  // place, so that a grid showing the table again reuses its cells' storage
  // instead of making a text per cell.
  virtual void WriteCellText(int col, int row, QString& text) const { text = GetCellText(col, row); }
  // Whether the data cell's figure rests on the time steps the selection
  // lets through. A cell that holds a dataset's facts (its period's length,
  // its place, its heights), a bin's own edge or centre, a setting or a
  // reference curve's value does not: it stands without data.
  virtual bool RestsOnTheSelection(int /*col*/, int /*row*/) const { return true; }
  // Whether the data cell's figure is a count of the steps or values the
  // selection lets through: of none it is 0, a true figure, where any other
  // number would be one of nothing.
  virtual bool IsCountOfTheSelection(int /*col*/, int /*row*/) const { return false; }
  // Of any cell, headings included.
  virtual QString GetCellTooltip(int col, int row) const = 0;
  virtual int GetAlignment(int col, int row) const = 0;
  virtual void GetMergedCells(std::vector<SCellRange>& ranges) const = 0;
  // Of data cells.
  virtual platform::ColorRef GetTextColor(int col, int row) const = 0;
  virtual platform::ColorRef GetBackgroundColor(int col, int row) const = 0;
  // UTF-8. The data cells' texts come from `cellTexts` when given (the grid
  // passes those it has just filled, so no number is formatted twice),
  // otherwise from GetCellText.
  virtual std::string GetHTMLTable(int fontSize, const TCellTexts& cellTexts = {}) const = 0;
};

// The defaults every table formatter starts from, its colours and the
// shared HTML writer.
class CGridFormatterBasic : public CGridFormatter {
 public:
  CGridFormatterBasic();

  void PrepareData() override {}
  int GetNumberOfHeadingRows() const override { return 1; }
  QString GetColumnHeadingTooltip(int /*col*/, int /*headingRow*/) const override { return {}; }
  int GetNumberOfRowHeadingColumns() const override { return 1; }
  int GetRowHeight(int /*row*/) const override { return 17; }
  // 40 for row-heading columns, 75 for data columns.
  int GetColumnWidth(int col) const override { return col < 0 ? 40 : 75; }
  QString GetCellTooltip(int /*col*/, int /*row*/) const override { return {}; }
  // Centred both ways in the headings, right and vertically centred in the
  // data.
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 34; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override { ranges.clear(); }
  platform::ColorRef GetTextColor(int /*col*/, int /*row*/) const override { return m_crText; }
  platform::ColorRef GetBackgroundColor(int /*col*/, int /*row*/) const override { return m_crBackground; }
  // The table element with classes 'data' and 'datarowheader', spans,
  // alignment, colours and the font size on every cell. Every text is
  // escaped for markup: labels and names come from imported files.
  std::string GetHTMLTable(int fontSize, const TCellTexts& cellTexts = {}) const override;

  // The first range holding the cell: the formatter's own, then, with more
  // than one heading row or row-heading column, the corner block.
  bool FindMergedRange(int col, int row, SCellRange& range) const;
  // A cell of a range that is not its first visible cell.
  bool IsCoveredByMergedRange(int col, int row) const;

  platform::ColorRef m_crText;
  // Text of cells whose data fall below a threshold, on m_crNearWhite.
  platform::ColorRef m_crGrey;
  platform::ColorRef m_crBackground;
  platform::ColorRef m_crNearWhite;
  // Totals and summaries; the shades mark a second band and crossings.
  platform::ColorRef m_crHighlight;
  platform::ColorRef m_crHighlightShade1;
  platform::ColorRef m_crHighlightShade2;
  platform::ColorRef m_crHighlightShade3;

 private:
  std::vector<SCellRange> GetRangesWithCorner() const;
  static const SCellRange* FindIn(const std::vector<SCellRange>& ranges, int col, int row);
  bool IsCovered(const std::vector<SCellRange>& ranges, int col, int row) const;
  std::string SpanAttributes(const std::vector<SCellRange>& ranges, int col, int row) const;
};

// The colour with its lightness lowered by `amount` (not below 0), hue and
// saturation kept.
platform::ColorRef DarkenColor(platform::ColorRef color, int amount);
// The colour's hue and saturation at the lightness (0 to 255).
platform::ColorRef SetColorLightness(platform::ColorRef color, std::uint32_t lightness);

// The number in fixed notation with the decimals and "," grouping, "." as
// the point whatever the user's locale; a count grouped the same way.
QString GetFixedNumberText(float value, int decimals);
// The same with negative decimals (a kind without a decimals setting)
// writing six, fixed notation's own precision.
QString GetFixedNumberTextWithDefault(float value, int decimals);
QString GetCountText(std::uint64_t count);
// The figure with the decimals when it was made; empty when not, where a
// number would read as measured. Every cell of a fit, a comparison or a
// statistic is written through this.
QString GetFigureText(const aeolyx_engine_lib::CFigureOutcome& outcome, float value, int decimals);
// A figure that knows whether it was made (a comparison, a change) with
// the decimals; empty when it was not.
QString GetFigureText(const std::optional<float>& value, int decimals);
// A Weibull parameter, or a figure the fit implies, with the decimals;
// empty for a fit not made (CWeibullDistribution::IsFitted).
QString GetWeibullFigureText(const aeolyx_engine_lib::CWeibullDistribution& fit, float value, int decimals);
// A figure of `count` values (an R2 of pairs, a mean, a fit) with the
// decimals; empty when it rests on none, where 0 would read as measured.
QString GetCountedNumberText(float value, std::uint64_t count, int decimals);
// An R2 of `pairs` pairs with the decimals; empty below two pairs, since
// one pair (or none) correlates nothing.
QString GetPairsRSquaredText(float rSquared, std::uint64_t pairs, int decimals);
// The same texts written into `text`, in its own storage when that is not
// shared and large enough.
void WriteFixedNumberText(QString& text, float value, int decimals);
void WriteCountText(QString& text, std::uint64_t count);

// "label (units)" with the display text of the unit code; the label alone
// when that text is empty.
QString GetLabelWithUnits(const QString& label, std::int32_t unitCode);
// The display text of the unit code; the column's own units label (UTF-8)
// for code 0, a unit the vocabulary does not know.
QString GetUnitsTextOrLabel(std::int32_t unitCode, const std::string& ownLabel);

// A row's number with the plain separators (row + 1, grouped).
QString GetRowNumberText(int row);

}  // namespace ui
