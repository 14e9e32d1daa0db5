#include "grids/grid_formatted_data.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace ui {

namespace {

// Tables with this many rows or more keep no HTML table of their own.
constexpr int kMaxRowsWithHtmlTable = 1000;
constexpr int kBestFitRows = 100;
constexpr int kHtmlFontSize = 7;

constexpr const char* kBorders =
    "border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;"
    "border-bottom: silver thin solid;";

std::string StyleSheet() {
  const std::string font = "font-family: Open Sans, Arial, sans-serif;";
  const std::string margins = "margin-right: 0pt;margin-top: 6pt;margin-left: 0pt;margin-bottom: 6pt;";
  std::string css;
  css += "body {" + font + "font-size: 11pt;background-color: white;}\n";
  css += "table {border-collapse: collapse;" + margins + "}\n";
  css += "table.data {border: none;" + margins + "}\n";
  css += "table.text {margin-right: 0pt;margin-top: 6pt;margin-left: 12pt;margin-bottom: 6pt;}\n";
  css += "th {" + font + "font-size: 9pt;" + kBorders + "}\n";
  css += "th.data {font-size: 9pt;background-color: #E7ECF1;padding: 3px;}\n";
  css += "th.datahighlight {font-size: 9pt;background-color: #FFFF99;padding: 3px;}\n";
  css += "th.text {" + font + "font-size: 10pt;text-align: center;" + kBorders +
         "background-color: #DAE8D8;padding: 4pt;}\n";
  css += "td {font-size: 8pt;" + font + "}\n";
  css += "td.data {font-size: 9pt;" + font + "margin-right: 2pt;margin-left: 2pt;" + kBorders +
         "padding: 3px;vertical-align: middle;}\n";
  css += "td.datarowheader {font-size: 9pt;" + font + "margin-right: 2pt;margin-left: 2pt;" + kBorders +
         "padding: 2px;vertical-align: middle;background-color: #E7ECF1;}\n";
  css += "td.text {" + font + "font-size: 10pt;text-align: left;font-weight: normal;" + kBorders +
         "padding: 4pt;vertical-align: middle;}\n";
  return css;
}

}  // namespace

CGridFormattedData::CGridFormattedData(QWidget* pParent) : CUltimateGrid(pParent) {}

void CGridFormattedData::OnSetup() {
  CUltimateGrid::OnSetup();
  SetEditable(false);
  SetSuppressFrameLines(false);
  UseHints(true);
  EnableToolTips(true);
  // A table filled before its first showing was measured in the widget's
  // font, not the grid's, which the setup has just set: fitted again.
  if (m_bBestFit) {
    FitColumns();
  } else if (m_eTextFit != ETextFit::NONE) {
    WidenToTexts();
  }
  AdjustComponentSizes();
}

void CGridFormattedData::DisplayFormatter(CGridFormatter& formatter, bool bBestFit) {
  // No cell is emptied first: the fill writes every data cell the new
  // counts leave, and the kit drops those beyond them. The last display's
  // snapshot goes first, so that the fill writes rows of the grid's own
  // instead of copying them.
  m_htmlLayout = {};
  m_bHtmlPending = false;
  UnJoinAllCells();
  ClearCellHints();
  m_bBestFit = bBestFit;
  m_eTextFit = ETextFit::NONE;
  LayOutFrom(formatter);
  BestFitDataColumns(formatter);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  for (const SCellRange& range : ranges) {
    JoinCells(range);
  }
  RedrawAll();
  m_strHtmlTable.clear();
  if (GetNumberOfRows() < kMaxRowsWithHtmlTable) {
    KeepHtmlLayout(formatter, std::move(ranges));
  }
}

// The formatter's table as the fill left it in the cells, read from the
// copies kept at display (a window may recolour the cells afterwards), the
// rest from the layout kept with them.
class CGridFormattedData::CCellsAsFormatter : public CGridFormatterBasic {
 public:
  explicit CCellsAsFormatter(const SHtmlLayout& layout) : m_layout(layout) {}

  int GetNumberOfColumns() const override { return m_layout.m_nCols; }
  int GetNumberOfRows() const override { return m_layout.m_nRows; }
  int GetNumberOfHeadingRows() const override { return m_layout.m_nHeadingRows; }
  int GetNumberOfRowHeadingColumns() const override { return m_layout.m_nHeadingCols; }
  QString GetColumnHeadingText(int col, int headingRow) const override {
    return Cell(col, headingRow - m_layout.m_nHeadingRows).GetText();
  }
  QString GetRowHeadingText(int row, int headingCol) const override {
    return Cell(headingCol - m_layout.m_nHeadingCols, row).GetText();
  }
  int GetRowHeight(int row) const override {
    return m_layout.m_aiHeights[static_cast<std::size_t>(row + m_layout.m_nHeadingRows)];
  }
  int GetColumnWidth(int col) const override {
    return m_layout.m_aiWidths[static_cast<std::size_t>(col + m_layout.m_nHeadingCols)];
  }
  QString GetCellText(int col, int row) const override { return Cell(col, row).GetText(); }
  int GetAlignment(int col, int row) const override {
    if (col < 0 && row >= 0) {
      return m_layout.m_aiRowHeadingAlignments[static_cast<std::size_t>(row * m_layout.m_nHeadingCols + col +
                                                                         m_layout.m_nHeadingCols)];
    }
    return Cell(col, row).GetAlignment();
  }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override { ranges = m_layout.m_aRanges; }
  platform::ColorRef GetTextColor(int col, int row) const override { return Cell(col, row).GetTextColor(); }
  platform::ColorRef GetBackgroundColor(int col, int row) const override { return Cell(col, row).GetBackColor(); }

 private:
  const platform::gridkit::CUGCell& Cell(int col, int row) const { return m_layout.m_cells.GetCell(col, row); }

  const SHtmlLayout& m_layout;
};

void CGridFormattedData::KeepHtmlLayout(const CGridFormatter& formatter, std::vector<SCellRange> ranges) {
  SHtmlLayout& layout = m_htmlLayout;
  layout.m_nHeadingRows = GetNumberOfHeadingRows();
  layout.m_nHeadingCols = GetNumberOfRowHeadingColumns();
  layout.m_nCols = GetNumberOfColumns();
  layout.m_nRows = GetNumberOfRows();
  const bool bInside = std::all_of(ranges.begin(), ranges.end(), [&layout](const SCellRange& range) {
    return range.m_iStartCol >= -layout.m_nHeadingCols && range.m_iEndCol < layout.m_nCols &&
           range.m_iStartRow >= -layout.m_nHeadingRows && range.m_iEndRow < layout.m_nRows;
  });
  if (!bInside) {
    m_strHtmlTable = formatter.GetHTMLTable(kHtmlFontSize, [this](int col, int row) { return GetText(col, row); });
    return;
  }
  layout.m_aiWidths.clear();
  for (int col = -layout.m_nHeadingCols; col < layout.m_nCols; ++col) {
    layout.m_aiWidths.push_back(formatter.GetColumnWidth(col));
  }
  layout.m_aiHeights.clear();
  for (int row = -layout.m_nHeadingRows; row < layout.m_nRows; ++row) {
    layout.m_aiHeights.push_back(formatter.GetRowHeight(row));
  }
  layout.m_aiRowHeadingAlignments.clear();
  for (int row = 0; row < layout.m_nRows; ++row) {
    for (int col = -layout.m_nHeadingCols; col < 0; ++col) {
      layout.m_aiRowHeadingAlignments.push_back(formatter.GetAlignment(col, row));
    }
  }
  layout.m_cells = SnapshotCells();
  layout.m_aRanges = std::move(ranges);
  m_bHtmlPending = true;
}

const std::string& CGridFormattedData::GetStoredHtmlTable() const {
  if (m_bHtmlPending) {
    m_bHtmlPending = false;
    m_strHtmlTable = CCellsAsFormatter(m_htmlLayout).GetHTMLTable(kHtmlFontSize);
  }
  return m_strHtmlTable;
}

void CGridFormattedData::LayOutFrom(CGridFormatter& formatter) {
  formatter.PrepareData();
  m_aCellsOffTheSelection.clear();
  m_aCountCells.clear();
  SetNumberOfHeadingRows(formatter.GetNumberOfHeadingRows());
  SetNumberOfRowHeadingColumns(formatter.GetNumberOfRowHeadingColumns());
  SetNumberOfColumns(formatter.GetNumberOfColumns(), false);
  SetNumberOfRows(formatter.GetNumberOfRows(), false);
  FillRowHeadings(formatter);
  FillColumnHeadings(formatter);
  FillCells(formatter);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  AdjustComponentSizes();
}

void CGridFormattedData::BestFitDataColumns(const CGridFormatter& formatter) {
  m_bFitCapped = false;
  if (!m_bBestFit) {
    return;
  }
  KeepRowHeadingFloors(formatter);
  FitColumns();
}

void CGridFormattedData::FitRowHeadings(const CGridFormatter& formatter) { FitToTexts(formatter, false); }

void CGridFormattedData::FitShownColumns(const CGridFormatter& formatter) { FitToTexts(formatter, true); }

void CGridFormattedData::FitToTexts(const CGridFormatter& formatter, bool bDataColumns) {
  KeepRowHeadingFloors(formatter);
  m_eTextFit = bDataColumns ? ETextFit::SHOWN_COLUMNS : ETextFit::ROW_HEADINGS;
  WidenToTexts();
  RedrawAll();
}

void CGridFormattedData::WidenToTexts() {
  FitRowHeadingColumns();
  // Every row counts, the row headings' too: a long record's table has
  // more rows than a best fit measures.
  if (m_eTextFit == ETextFit::SHOWN_COLUMNS && GetNumberOfColumns() > 0) {
    WidenToFit(-GetNumberOfRowHeadingColumns(), GetNumberOfColumns() - 1, -GetNumberOfHeadingRows(),
               GetNumberOfRows() - 1);
  }
  AdjustComponentSizes();
}

// The row headings keep the formatter's widths unless their texts need
// more in the grid's font.
void CGridFormattedData::KeepRowHeadingFloors(const CGridFormatter& formatter) {
  m_aiRowHeadingFloors.clear();
  for (int col = -GetNumberOfRowHeadingColumns(); col < 0; ++col) {
    m_aiRowHeadingFloors.push_back(formatter.GetColumnWidth(col));
  }
}

void CGridFormattedData::FitRowHeadingColumns() {
  const int headingCols = GetNumberOfRowHeadingColumns();
  if (headingCols <= 0) {
    return;
  }
  BestFit(-headingCols, -1, kBestFitRows);
  for (int col = -headingCols; col < 0; ++col) {
    const auto floor = static_cast<std::size_t>(col + headingCols);
    SetColumnWidth(col, std::max(GetColumnWidth(col), floor < m_aiRowHeadingFloors.size() ? m_aiRowHeadingFloors[floor] : 0));
  }
  // The best fit passes over a corner heading merged across the row-heading
  // columns: those columns widen together to its text.
  if (GetNumberOfHeadingRows() > 0) {
    WidenToFit(-headingCols, -1, -GetNumberOfHeadingRows(), -1);
  }
  int band = 0;
  for (int col = -headingCols; col < 0; ++col) {
    band += GetColumnWidth(col);
  }
  SetRowHeadingBandWidth(band);
}

void CGridFormattedData::FitColumns() {
  const int headingCols = GetNumberOfRowHeadingColumns();
  FitRowHeadingColumns();
  if (GetNumberOfColumns() > 0) {
    BestFit(0, GetNumberOfColumns() - 1, kBestFitRows);
  }
  for (const int col : m_aiHiddenColumns) {
    if (col < GetNumberOfColumns()) {
      SetColumnWidth(col, 0);
    }
  }
  const int cap = GetCellAreaWidth();
  m_bFitCapped = false;
  for (int col = -headingCols; col < GetNumberOfColumns() && !m_bFitCapped; ++col) {
    m_bFitCapped = cap > 0 && GetColumnWidth(col) >= cap;
  }
  AdjustComponentSizes();
}

void CGridFormattedData::OnSize(int width, int height) {
  if (m_bBestFit && m_bFitCapped) {
    FitColumns();
    RedrawAll();
  } else if (m_eTextFit != ETextFit::NONE) {
    WidenToTexts();
    RedrawAll();
  }
  CUltimateGrid::OnSize(width, height);
}

void CGridFormattedData::FillRowHeadings(CGridFormatter& formatter) {
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    FillRowHeading(formatter, row);
  }
}

void CGridFormattedData::FillRowHeading(CGridFormatter& formatter, int row) {
  const int count = GetNumberOfRowHeadingColumns();
  for (int col = -count; col < 0; ++col) {
    platform::gridkit::CUGCell* pCell = GetCellForWriting(col, row);
    if (pCell == nullptr) {
      return;
    }
    pCell->SetText(formatter.GetRowHeadingText(row, col + count));
    pCell->SetAlignment(formatter.GetAlignment(col, row));
    SetCellHint(col, row, formatter.GetCellTooltip(col, row));
  }
  if (count > 0) {
    SetRowHeight(row, formatter.GetRowHeight(row));
  }
}

void CGridFormattedData::FillColumnHeadings(CGridFormatter& formatter) {
  const int headingRows = formatter.GetNumberOfHeadingRows();
  const int headingCols = GetNumberOfRowHeadingColumns();
  SetText(-1, -1, formatter.GetColumnHeadingText(-1, 0));
  int bandWidth = 0;
  m_aiHiddenColumns.clear();
  for (int col = -headingCols; col < GetNumberOfColumns(); ++col) {
    const int width = formatter.GetColumnWidth(col);
    if (col < 0) {
      bandWidth += width;
    } else if (width == 0) {
      m_aiHiddenColumns.push_back(col);
    }
    if (!m_bBestFit) {
      SetColumnWidth(col, width);
    }
    for (int j = 0; j < headingRows; ++j) {
      const int row = j - headingRows;
      SetText(col, row, formatter.GetColumnHeadingText(col, j));
      SetCellHint(col, row, formatter.GetColumnHeadingTooltip(col, j));
      SetAlignment(col, row, formatter.GetAlignment(col, row));
      SetCellHint(col, row, formatter.GetCellTooltip(col, row));
    }
  }
  SetRowHeadingBandWidth(bandWidth);
}

void CGridFormattedData::FillCells(CGridFormatter& formatter) {
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    for (int col = 0; col < GetNumberOfColumns(); ++col) {
      FillCell(formatter, col, row);
    }
  }
}

void CGridFormattedData::FillCell(CGridFormatter& formatter, int col, int row) {
  platform::gridkit::CUGCell* pCell = GetCellForWriting(col, row);
  if (pCell == nullptr) {
    return;
  }
  // Written in place: a grid showing a table again keeps its cells' storage.
  formatter.WriteCellText(col, row, pCell->GetTextForWriting());
  pCell->SetBackColor(formatter.GetBackgroundColor(col, row));
  pCell->SetTextColor(formatter.GetTextColor(col, row));
  pCell->SetAlignment(formatter.GetAlignment(col, row));
  SetCellHint(col, row, formatter.GetCellTooltip(col, row));
  if (!formatter.RestsOnTheSelection(col, row)) {
    m_aCellsOffTheSelection.emplace_back(row, col);
  }
  if (formatter.IsCountOfTheSelection(col, row)) {
    m_aCountCells.emplace_back(row, col);
  }
}

bool CGridFormattedData::RestsOnTheSelection(int col, int row) const {
  return !std::binary_search(m_aCellsOffTheSelection.begin(), m_aCellsOffTheSelection.end(), std::pair(row, col));
}

bool CGridFormattedData::IsCountOfTheSelection(int col, int row) const {
  return std::binary_search(m_aCountCells.begin(), m_aCountCells.end(), std::pair(row, col));
}

std::string CGridFormattedData::GetTableHTML(bool bTransposed) const {
  if (bTransposed || GetStoredHtmlTable().empty()) {
    return CUltimateGrid::GetTableHTML(bTransposed);
  }
  return "<html>\n<head>\n<meta charset='utf-8'>\n<title></title>\n<style>\r" + StyleSheet() +
         "</style>\n</head>\n<body>\n" + m_strHtmlTable + "</body>\n</html>\n";
}

// ---- Lazy loader ------------------------------------------------------------------

CGridFormattedDataLazyLoader::CGridFormattedDataLazyLoader(QWidget* pParent) : CGridFormattedData(pParent) {}

void CGridFormattedDataLazyLoader::DisplayFormatter(CGridFormatter& formatter, bool bBestFit) {
  // A grid not yet shown is set up first: before, it knows no row height
  // and would take every row for one in view, and its font is not yet the
  // one the columns are fitted to.
  CreateGrid();
  m_bRefilling = true;
  m_bBestFit = bBestFit;
  FillView(formatter);
  BestFitDataColumns(formatter);
  WidenToView();
  m_bRefilling = false;
  RedrawAll();
}

// The first fill measured only the rows then in view, and the formatter's
// widths may be too narrow for the grid's font: no heading and no text in
// view is cut, with or without the fit.
void CGridFormattedDataLazyLoader::WidenToView() {
  const int last = GetNumberOfColumns() - 1;
  if (last >= 0) {
    WidenToFit(0, last, -GetNumberOfHeadingRows(), -1);
    WidenToFit(0, last, GetTopRow(), GetBottomRow());
  }
}

void CGridFormattedDataLazyLoader::FillView(CGridFormatter& formatter) {
  // A layout that moves the view (a shorter table) fills the rows it then
  // shows once more.
  for (int pass = 0; pass < 2; ++pass) {
    const int top = GetTopRow();
    LayOutFrom(formatter);
    if (GetTopRow() == top) {
      break;
    }
  }
  UnJoinAllCells();
  for (const SCellRange& range : m_aRanges) {
    JoinCells(range);
  }
}

std::vector<int> CGridFormattedDataLazyLoader::RowsToFill() const {
  const int top = GetTopRow();
  const int bottom = GetBottomRow();
  std::vector<int> rows;
  for (const SCellRange& range : m_aRanges) {
    if (range.m_iStartRow >= 0 && range.m_iStartRow < top && range.m_iEndRow >= top) {
      rows.push_back(range.m_iStartRow);
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row = top; row <= bottom; ++row) {
    rows.push_back(row);
  }
  return rows;
}

// The row headings come first in a fill: the ranges are asked here, after
// the formatter prepared its data.
void CGridFormattedDataLazyLoader::FillRowHeadings(CGridFormatter& formatter) {
  formatter.GetMergedCells(m_aRanges);
  for (const int row : RowsToFill()) {
    FillRowHeading(formatter, row);
  }
}

void CGridFormattedDataLazyLoader::FillCells(CGridFormatter& formatter) {
  for (const int row : RowsToFill()) {
    for (int col = 0; col < GetNumberOfColumns(); ++col) {
      FillCell(formatter, col, row);
    }
  }
}

void CGridFormattedDataLazyLoader::Refill() {
  if (m_pFormatter == nullptr || m_bRefilling) {
    return;
  }
  if (!m_bBestFit) {
    DisplayFormatter(*m_pFormatter, false);
    return;
  }
  // Fitted columns keep their widths while the view moves, so that they
  // neither jump nor fall back to the formatter's widths; rows that come
  // into view with wider texts widen them.
  m_bRefilling = true;
  const int band = GetRowHeadingBandWidth();
  FillView(*m_pFormatter);
  SetRowHeadingBandWidth(band);
  WidenToView();
  m_bRefilling = false;
  RedrawAll();
}

void CGridFormattedDataLazyLoader::OnViewMoved() {
  Refill();
  CGridFormattedData::OnViewMoved();
}

void CGridFormattedDataLazyLoader::OnSize(int width, int height) {
  Refill();
  CGridFormattedData::OnSize(width, height);
}

bool CGridFormattedDataLazyLoader::OnMenuStart(int /*col*/, int /*row*/, platform::gridkit::EUGSection /*section*/) {
  BuildMenu(false);
  return true;
}

QString CGridFormattedDataLazyLoader::GetSelectedText() const {
  if (m_pFormatter == nullptr) {
    return CGridFormattedData::GetSelectedText();
  }
  return JoinSelectedTexts([this](int col, int row) { return m_pFormatter->GetCellText(col, row); });
}

// ---- Vertical text ------------------------------------------------------------------

CGridFormattedDataVerticalText::CGridFormattedDataVerticalText(QWidget* pParent) : CGridFormattedData(pParent) {}

void CGridFormattedDataVerticalText::FillRowHeading(CGridFormatter& formatter, int row) {
  const int count = GetNumberOfRowHeadingColumns();
  for (int col = -count; col < 0; ++col) {
    SetText(col, row, formatter.GetRowHeadingText(row, col + count));
    if (col == -count) {
      if (GetFont(m_iVerticalFontIndex) != nullptr) {
        SetCellFont(col, row, m_iVerticalFontIndex);
      }
      SetAlignment(col, row, platform::gridkit::UG_ALIGNLEFT | platform::gridkit::UG_ALIGNBOTTOM);
    } else {
      SetAlignment(col, row, formatter.GetAlignment(col, row));
    }
    SetRowHeight(row, formatter.GetRowHeight(row));
  }
}

}  // namespace ui
