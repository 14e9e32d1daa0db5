/*
 * Holds the grid's cell storage, sizes, fonts, selection, editing and clipboard work. Writes to
 * cells go through GetCellForWriting, which finds or creates the row and copies it first when a
 * snapshot still holds it, while reads fall back to one shared empty cell. The count setters trim
 * rows, joins, selection and current cell to the new size before scroll ranges are recomputed, so
 * later code can index without checking again. Selection feeds copy, cut and the editable test
 * through GetSelectedCells, and user edits reach derived classes through the On... virtual calls.
 * Measured text widths are shared by all grids, on the GUI thread, without a lock.
 */
#include "platform/gridkit/ug_ctrl.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <QScrollBar>
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/clipboard.h"
#include "platform/gridkit/ug_edit.h"

namespace platform::gridkit {

namespace {

// A cell's text is drawn on one line, its line breaks as spaces, which the
// measure must count: a heading of two lines was cut by their width.
QString AsDrawnOnOneLine(QString text) {
  // Each character is replaced on its own, so a "\r\n" pair counts as two spaces in the measured
  // width.
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

// Above this many rows every row has the same height.
constexpr int kMaxRowsWithOwnHeights = 64000;
// Pixels given to a row-heading column when it is added.
constexpr int kDefaultSideWidth = 40;
// The texts whose widths the column fits keep, a table's worth of
// distinct cells.
constexpr std::size_t kMaxKeptTextWidths = 50'000;

// What a text's width depends on: the font's request and the screen's
// resolution the metrics take.
struct STextWidthsKey {
  explicit STextWidthsKey(const QFont& font)
      : m_families(font.families()),
        m_styleName(font.styleName()),
        m_pointSize(font.pointSizeF()),
        m_pixelSize(font.pixelSize()),
        m_weight(font.weight()),
        m_style(font.style()),
        m_stretch(font.stretch()),
        m_styleHint(font.styleHint()),
        m_styleStrategy(font.styleStrategy()),
        m_hinting(font.hintingPreference()),
        m_capitalization(font.capitalization()),
        m_letterSpacingType(font.letterSpacingType()),
        m_letterSpacing(font.letterSpacing()),
        m_wordSpacing(font.wordSpacing()),
        m_bKerning(font.kerning()),
        m_bFixedPitch(font.fixedPitch()) {
    // Without a primary screen the resolution is 0, so widths measured then are kept apart from
    // those measured with a screen.
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    m_dpi = pScreen != nullptr ? pScreen->logicalDotsPerInchY() : 0.0;
  }
  // Orders keys field by field, so two fonts share kept widths only when all the fields are equal.
  bool operator<(const STextWidthsKey& other) const { return Tied() < other.Tied(); }

 private:
  using Tuple = std::tuple<const QStringList&, const QString&, const qreal&, const int&, const int&, const int&,
                           const int&, const int&, const int&, const int&, const int&, const int&, const qreal&,
                           const qreal&, const bool&, const bool&, const qreal&>;
  // Ties references rather than copies, since the map calls this for every comparison. A new field
  // that affects widths must be added to the constructor, to Tuple and here in the same position,
  // or fonts differing only in it would share wrong widths.
  Tuple Tied() const {
    return std::tie(m_families, m_styleName, m_pointSize, m_pixelSize, m_weight, m_style, m_stretch, m_styleHint,
                    m_styleStrategy, m_hinting, m_capitalization, m_letterSpacingType, m_letterSpacing, m_wordSpacing,
                    m_bKerning, m_bFixedPitch, m_dpi);
  }

  QStringList m_families;
  QString m_styleName;
  qreal m_pointSize;
  int m_pixelSize;
  int m_weight;
  int m_style;
  int m_stretch;
  int m_styleHint;
  int m_styleStrategy;
  int m_hinting;
  int m_capitalization;
  int m_letterSpacingType;
  qreal m_letterSpacing;
  qreal m_wordSpacing;
  bool m_bKerning;
  bool m_bFixedPitch;
  qreal m_dpi = 0.0;
};

// Shaping a text is a fit's whole cost, and a refill, a resize or a table
// shown again measures the same texts: the widths are kept by what they
// depend on (no font is kept: fonts must not outlive the application).
// Grids live on the GUI thread only.
std::map<STextWidthsKey, QHash<QString, int>>& KeptTextWidths() {
  static std::map<STextWidthsKey, QHash<QString, int>> kept;
  return kept;
}

// Past the bound every kept width is forgotten at once.
void BoundKeptTextWidths() {
  std::map<STextWidthsKey, QHash<QString, int>>& kept = KeptTextWidths();
  std::size_t count = 0;
  for (const auto& entry : kept) {
    // The bound covers the texts of all fonts together, not those of one font.
    count += static_cast<std::size_t>(entry.second.size());
  }
  if (count > kMaxKeptTextWidths) {
    kept.clear();
  }
}

// One static object stands for every cell that was never stored, so callers can hold the reference
// and no row has to be created just to be read.
const CUGCell& EmptyCell() {
  static const CUGCell cell;
  return cell;
}

ColorRef FromQColor(const QColor& color) { return MakeColorRef(color.red(), color.green(), color.blue()); }

// The cell of a row (null for a row never written) at a column, the
// row-heading columns negative; an empty cell where the row has none.
const CUGCell& CellOfRow(const SUGRowCells* pRow, int col) {
  if (pRow == nullptr) {
    return EmptyCell();
  }
  const auto& cells = col >= 0 ? pRow->m_data : pRow->m_side;
  // Column -1 maps to index 0 and column -2 to index 1. A row may hold fewer cells than the grid
  // has columns, because adding columns does not touch stored rows, hence the size test that
  // follows.
  const auto index = static_cast<std::size_t>(col >= 0 ? col : -col - 1);
  return index < cells.size() ? cells[index] : EmptyCell();
}

// The row for writing: a copy of its own first while a snapshot shares it.
SUGRowCells& OwnRow(std::shared_ptr<SUGRowCells>& pRow) {
  // A snapshot holds its own shared pointer to the row, so a count above 1 means someone else
  // still reads these cells. The copy replaces the grid's pointer and the snapshot keeps the old
  // row; references taken into the row before this call then no longer point at the grid's cells.
  if (pRow.use_count() > 1) {
    pRow = std::make_shared<SUGRowCells>(*pRow);
  }
  return *pRow;
}

}  // namespace

CUGCtrl::CUGCtrl(QWidget* pParent)
    : QAbstractScrollArea(pParent), m_crEmptyArea(FromQColor(palette().color(QPalette::Button))) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking Qt reports mouse moves only while a button is held.
  viewport()->setMouseTracking(true);
  m_defaultQFont = font();
  m_aiSideWidths.assign(1, kDefaultSideWidth);
  // A new grid starts with one heading row and one row-heading column. The heading rows and their
  // heights are separate vectors that must keep the same length, as the row index is checked
  // against the first and used on the second.
  m_headingRows.resize(1);
  m_aiHeadingHeights.assign(1, m_iDefRowHeight);
}

CUGCtrl::~CUGCtrl() = default;

void CUGCtrl::CreateGrid() {
  if (m_bCreated) {
    return;
  }
  // Set before OnSetup, so that a CreateGrid call made from within the set-up returns at once
  // instead of running it again.
  m_bCreated = true;
  OnSetup();
  AdjustComponentSizes();
}

// ---- Layout -------------------------------------------------------------------

void CUGCtrl::SetNumberOfColumns(int count, bool bRedraw) {
  count = std::max(count, 0);
  // Taken before the widths are resized, since GetNumberOfColumns reads the size of that very
  // vector.
  const bool bShrinks = count < GetNumberOfColumns();
  m_aiColWidths.resize(static_cast<std::size_t>(count), m_iDefColWidth);
  if (bShrinks) {
    // Cells past the new last column are cut off; otherwise their old texts would come back if the
    // count grew again. Growing needs no such pass, as GetCellForWriting lengthens a row when it
    // is next written.
    for (auto& pRow : m_dataRows) {
      if (pRow && pRow->m_data.size() > m_aiColWidths.size()) {
        OwnRow(pRow).m_data.resize(m_aiColWidths.size());
      }
    }
    for (auto& row : m_headingRows) {
      if (row.m_data.size() > m_aiColWidths.size()) {
        row.m_data.resize(m_aiColWidths.size());
      }
    }
  }
  // A join that loses even one column is dropped whole, not shortened. With 5 columns left, a join
  // over columns 3 to 5 goes and one over 3 to 4 stays.
  std::erase_if(m_joins, [this](const SUGRange& r) { return r.m_iEndCol >= GetNumberOfColumns(); });
  // With no columns the upper bound would be -1, so it is raised to 0 and the current column rests
  // at 0. The move is not reported through OnCurrentCellChanged.
  m_iCurCol = std::clamp(m_iCurCol, 0, std::max(0, count - 1));
  std::erase_if(m_selection, [count](const SUGRange& r) { return r.m_iStartCol >= count; });
  AdjustComponentSizes();
  if (bRedraw) {
    RedrawAll();
  }
}

void CUGCtrl::SetNumberOfRows(int count, bool bRedraw) {
  count = std::max(count, 0);
  m_nRows = count;
  // New rows are null pointers and take no cell storage. Removed rows are released here, but live
  // on in any snapshot that shares them.
  m_dataRows.resize(static_cast<std::size_t>(count));
  if (count > kMaxRowsWithOwnHeights) {
    // An empty height vector is the sign that all rows share m_iDefRowHeight. On coming back from
    // 70000 rows to 100, the resize in the other branch fills all 100 heights with that value, so
    // earlier individual heights are not restored.
    m_aiRowHeights.clear();
    m_aiRowHeights.shrink_to_fit();
  } else {
    m_aiRowHeights.resize(static_cast<std::size_t>(count), m_iDefRowHeight);
  }
  // The cached row tops depend on the count and the heights, so each change of either must
  // invalidate them.
  InvalidateRowTops();
  std::erase_if(m_joins, [count](const SUGRange& r) { return r.m_iEndRow >= count; });
  m_iCurRow = std::clamp(m_iCurRow, 0, std::max(0, count - 1));
  std::erase_if(m_selection, [count](const SUGRange& r) { return r.m_iStartRow >= count; });
  AdjustComponentSizes();
  if (bRedraw) {
    RedrawAll();
  }
}

void CUGCtrl::SetNumberOfHeadingRows(int count) {
  count = std::max(count, 0);
  m_headingRows.resize(static_cast<std::size_t>(count));
  m_aiHeadingHeights.resize(static_cast<std::size_t>(count), m_iDefRowHeight);
  // Heading rows count upwards from -1, so going from 2 to 1 drops the joins that start at row -2
  // and keeps those that start at -1.
  std::erase_if(m_joins, [count](const SUGRange& r) { return r.m_iStartRow < -count; });
  AdjustComponentSizes();
}

void CUGCtrl::SetNumberOfRowHeadingColumns(int count) {
  count = std::max(count, 0);
  const bool bShrinks = count < GetNumberOfRowHeadingColumns();
  m_aiSideWidths.resize(static_cast<std::size_t>(count), kDefaultSideWidth);
  const auto size = static_cast<std::size_t>(count);
  if (bShrinks) {
    for (auto& pRow : m_dataRows) {
      if (pRow && pRow->m_side.size() > size) {
        OwnRow(pRow).m_side.resize(size);
      }
    }
  }
  // Heading rows are held by value and snapshots copy them, so they can be trimmed in place
  // without OwnRow.
  for (auto& row : m_headingRows) {
    if (row.m_side.size() > size) {
      row.m_side.resize(size);
    }
  }
  std::erase_if(m_joins, [count](const SUGRange& r) { return r.m_iStartCol < -count; });
  AdjustComponentSizes();
}

// Stores the width only: it neither recomputes the scroll ranges nor repaints. Negative widths
// become 0 and columns outside the grid are ignored.
void CUGCtrl::SetColumnWidth(int col, int width) {
  width = std::max(width, 0);
  if (col >= 0 && col < GetNumberOfColumns()) {
    m_aiColWidths[static_cast<std::size_t>(col)] = width;
  } else if (col < 0 && -col <= GetNumberOfRowHeadingColumns()) {
    m_aiSideWidths[static_cast<std::size_t>(-col - 1)] = width;
  }
}

int CUGCtrl::GetColumnWidth(int col) const {
  if (col >= 0 && col < GetNumberOfColumns()) {
    return m_aiColWidths[static_cast<std::size_t>(col)];
  }
  if (col < 0 && -col <= GetNumberOfRowHeadingColumns()) {
    return m_aiSideWidths[static_cast<std::size_t>(-col - 1)];
  }
  return 0;
}

void CUGCtrl::SetRowHeight(int row, int height) {
  height = std::max(height, 0);
  if (row < 0 && -row <= GetNumberOfHeadingRows()) {
    m_aiHeadingHeights[static_cast<std::size_t>(-row - 1)] = height;
  } else if (row >= 0 && row < m_nRows) {
    // Empty here means more rows than may have their own heights, since the row was just found to
    // be inside the grid. The height then applies to all rows, whichever row was named.
    if (m_aiRowHeights.empty()) {
      m_iDefRowHeight = height;
    } else {
      m_aiRowHeights[static_cast<std::size_t>(row)] = height;
    }
    InvalidateRowTops();
  }
}

int CUGCtrl::GetRowHeight(int row) const {
  if (row < 0 && -row <= GetNumberOfHeadingRows()) {
    return m_aiHeadingHeights[static_cast<std::size_t>(-row - 1)];
  }
  if (row >= 0 && row < m_nRows) {
    return m_aiRowHeights.empty() ? m_iDefRowHeight : m_aiRowHeights[static_cast<std::size_t>(row)];
  }
  return 0;
}

void CUGCtrl::SetDefaultRowHeight(int height) {
  m_iDefRowHeight = std::max(height, 0);
  // Overwrites heights set for single rows; the heading rows keep theirs.
  std::fill(m_aiRowHeights.begin(), m_aiRowHeights.end(), m_iDefRowHeight);
  InvalidateRowTops();
}

void CUGCtrl::SetRowHeadingBandWidth(int width) {
  const int count = GetNumberOfRowHeadingColumns();
  if (count == 0) {
    return;
  }
  int others = 0;
  // Sums all row-heading columns except -1, which gets the rest. With column -2 at 30 and a width
  // of 100, column -1 becomes 70; if the others already exceed the width, SetColumnWidth raises
  // the negative rest to 0.
  for (int col = -count; col < -1; ++col) {
    others += GetColumnWidth(col);
  }
  SetColumnWidth(-1, width - others);
}

int CUGCtrl::GetRowHeadingBandWidth() const {
  int width = 0;
  for (int w : m_aiSideWidths) {
    width += w;
  }
  return width;
}

int CUGCtrl::GetHeadingBandHeight() const {
  int height = 0;
  for (int h : m_aiHeadingHeights) {
    height += h;
  }
  return height;
}

void CUGCtrl::SetVScrollWidth(int width) {
  m_nVScrollWidth = width;
  // A negative width leaves the bar shown as needed, at the style's own width.
  setVerticalScrollBarPolicy(width == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  if (width > 0) {
    verticalScrollBar()->setFixedWidth(width);
  }
}

void CUGCtrl::SetHScrollHeight(int height) {
  m_nHScrollHeight = height;
  setHorizontalScrollBarPolicy(height == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  if (height > 0) {
    horizontalScrollBar()->setFixedHeight(height);
  }
}

void CUGCtrl::BestFit(int col1, int col2, int rowsToMeasure) {
  // Counting starts at the top heading row: with 2 heading rows and 10 rows to measure, rows -2 to
  // 7 are measured.
  FitColumns(col1, col2, -GetNumberOfHeadingRows(), -GetNumberOfHeadingRows() + rowsToMeasure - 1, false);
}

void CUGCtrl::WidenToFit(int col1, int col2, int firstRow, int lastRow) {
  FitColumns(col1, col2, firstRow, lastRow, true);
}

void CUGCtrl::FitColumns(int col1, int col2, int firstRow, int lastRow, bool bWidenOnly) {
  // Must run before the lambda below takes pointers into the kept widths, as clearing the map
  // later would leave them dangling. One long fit can therefore pass the bound, which the next fit
  // then enforces.
  BoundKeptTextWidths();
  // A font's metrics and its kept widths, which stay in place as the map
  // of fonts grows.
  std::map<int, std::pair<QFontMetrics, QHash<QString, int>*>> metrics;
  // Measures a cell's text in the font of the given index. Metrics are built once per font and
  // fit, and a text already measured in an equal font, by any grid, is not shaped again.
  auto widthOf = [&](int font, const CUGCell& cell) {
    auto it = metrics.find(font);
    if (it == metrics.end()) {
      const QFont qFont = GetQFont(font);
      it = metrics.emplace(font, std::make_pair(QFontMetrics(qFont), &KeptTextWidths()[STextWidthsKey(qFont)])).first;
    }
    QString text = AsDrawnOnOneLine(cell.GetDisplayText());
    QHash<QString, int>& widths = *it->second.second;
    if (const auto known = widths.constFind(text); known != widths.cend()) {
      return *known;
    }
    // The text is moved into the hash afterwards, so it must be measured first.
    const int width = it->second.first.horizontalAdvance(text);
    widths.insert(std::move(text), width);
    return width;
  };
  const int cap = GetCellAreaWidth();
  // The frozen row headings are capped by the view, not by the cells their
  // own preset widths leave: they may take two thirds of it.
  const int headingCap = (cap + GetRowHeadingBandWidth()) * 2 / 3;
  // Clips the asked rows to those that exist, so callers may pass a range larger than the grid. If
  // nothing is left, the loops over rows and joins find no work.
  const int first = std::max(firstRow, -GetNumberOfHeadingRows());
  const int last = std::min(lastRow, m_nRows - 1);
  for (int col = col1; col <= col2; ++col) {
    if (col < -GetNumberOfRowHeadingColumns() || col >= GetNumberOfColumns() ||
        (bWidenOnly && GetColumnWidth(col) == 0)) {
      continue;
    }
    int widest = 0;
    for (int row = first; row <= last; ++row) {
      // A cell merged across columns is sized below; one merged down its
      // own column counts with its first cell.
      const SUGRange* pJoin = FindJoin(col, row);
      // A cell merged down rows 3 to 5 of its own column is measured at row 3 and skipped at 4 and
      // 5.
      if (pJoin != nullptr && (pJoin->m_iStartCol != pJoin->m_iEndCol || pJoin->m_iStartRow != row)) {
        continue;
      }
      const CUGCell& cell = GetCell(col, row);
      // Index -1 makes GetQFont return the default font, so unformatted cells share one metrics
      // entry.
      const int font = cell.IsPropertySet(CUGCell::FONT) ? cell.GetFont() : -1;
      widest = std::max(widest, widthOf(font, cell) + 4);
    }
    // With the 4 pixels added per text, a widest text of 50 pixels gives a column of 56. A column
    // without rows to measure gets 2, which still counts as shown.
    int width = widest + 2;
    // Widened to its texts, a data column may pass the cell area, which
    // then scrolls; the frozen row headings must leave it room.
    if (col < 0 && headingCap > 0) {
      // With a cell area of 300 and row headings of 60, each heading column is held to 360 * 2 / 3
      // = 240. A cap of 0 or less, as in a view without room yet, limits nothing.
      width = std::min(width, headingCap);
    } else if (col >= 0 && cap > 0 && !bWidenOnly) {
      width = std::min(width, cap);
    }
    if (!bWidenOnly || width > GetColumnWidth(col)) {
      SetColumnWidth(col, width);
    }
  }
  if (!bWidenOnly) {
    return;
  }
  // A merged cell's text needs the sum of its columns: what it lacks is
  // shared among its shown columns, the last one taking the remainder.
  for (const SUGRange& join : m_joins) {
    // Only joins lying wholly within the fitted columns and starting in the measured rows take
    // part. This pass runs after the single columns are set, so their new widths count towards
    // what the join already has.
    if (join.m_iStartCol == join.m_iEndCol || join.m_iStartCol < col1 || join.m_iEndCol > col2 ||
        join.m_iStartRow < first || join.m_iStartRow > last) {
      continue;
    }
    std::vector<int> shown;
    int has = 0;
    for (int col = join.m_iStartCol; col <= join.m_iEndCol; ++col) {
      // Hidden columns of width 0 take no share, which keeps them hidden.
      if (GetColumnWidth(col) > 0) {
        shown.push_back(col);
        has += GetColumnWidth(col);
      }
    }
    const CUGCell& cell = GetCell(join.m_iStartCol, join.m_iStartRow);
    const int font = cell.IsPropertySet(CUGCell::FONT) ? cell.GetFont() : -1;
    // The same 4 plus 2 pixels that a single column gets.
    int needs = widthOf(font, cell) + 6;
    if (headingCap > 0 && join.m_iStartCol < 0) {
      needs = std::min(needs, headingCap);
    }
    if (shown.empty() || needs <= has) {
      continue;
    }
    const int count = static_cast<int>(shown.size());
    const int share = (needs - has) / count;
    for (const int col : shown) {
      SetColumnWidth(col, GetColumnWidth(col) + share);
    }
    // Whole-number division can leave pixels over. With 100 needed, 80 present and three columns,
    // each gets 6 and the last one the remaining 2, so the sum is exactly 100.
    SetColumnWidth(shown.back(), GetColumnWidth(shown.back()) + (needs - has) - share * count);
  }
}

// ---- Cells ----------------------------------------------------------------------

bool CUGCtrl::IsInside(int col, int row) const {
  return col >= -GetNumberOfRowHeadingColumns() && col < GetNumberOfColumns() && row >= -GetNumberOfHeadingRows() &&
         row < m_nRows;
}

// The row must already be known to lie inside the grid, as neither index is checked. Returns null
// for a data row never written.
const SUGRowCells* CUGCtrl::RowForReading(int row) const {
  if (row >= 0) {
    return m_dataRows[static_cast<std::size_t>(row)].get();
  }
  return &m_headingRows[static_cast<std::size_t>(-row - 1)];
}

SUGRowCells* CUGCtrl::RowForWriting(int row) {
  if (row < 0) {
    return &m_headingRows[static_cast<std::size_t>(-row - 1)];
  }
  // Held by reference, so that a new row or a copy made by OwnRow lands in the grid's own slot.
  auto& pRow = m_dataRows[static_cast<std::size_t>(row)];
  if (!pRow) {
    pRow = std::make_shared<SUGRowCells>();
    return pRow.get();
  }
  return &OwnRow(pRow);
}

const CUGCell& CUGCtrl::GetCell(int col, int row) const {
  if (!IsInside(col, row)) {
    return EmptyCell();
  }
  return CellOfRow(RowForReading(row), col);
}

// Creates the row if needed and lengthens it to the present column count. The pointer is for
// immediate use: a change of counts, or a later write that has to copy the row for a snapshot,
// leaves it pointing elsewhere. The setters below do nothing when it is null.
CUGCell* CUGCtrl::GetCellForWriting(int col, int row) {
  if (!IsInside(col, row)) {
    return nullptr;
  }
  SUGRowCells* pRow = RowForWriting(row);
  if (col >= 0) {
    if (pRow->m_data.size() < m_aiColWidths.size()) {
      pRow->m_data.resize(m_aiColWidths.size());
    }
    return &pRow->m_data[static_cast<std::size_t>(col)];
  }
  if (pRow->m_side.size() < m_aiSideWidths.size()) {
    pRow->m_side.resize(m_aiSideWidths.size());
  }
  return &pRow->m_side[static_cast<std::size_t>(-col - 1)];
}

void CUGCtrl::SetText(int col, int row, const QString& text) {
  if (CUGCell* pCell = GetCellForWriting(col, row)) {
    pCell->SetText(text);
  }
}

void CUGCtrl::SetText(int col, int row, QString&& text) {
  if (CUGCell* pCell = GetCellForWriting(col, row)) {
    pCell->SetText(std::move(text));
  }
}

void CUGCtrl::SetNumber(int col, int row, double value) {
  if (CUGCell* pCell = GetCellForWriting(col, row)) {
    // Stored as text, so the decimals must be set on the cell beforehand: 3.14159 with 2 decimals
    // becomes "3.14", without the property "3.141590".
    pCell->SetText(pCell->IsPropertySet(CUGCell::DECIMALS)
                       ? QString::asprintf("%1.*f", pCell->GetNumberDecimals(), value)
                       : QString::asprintf("%f", value));
  }
}

void CUGCtrl::SetAlignment(int col, int row, int alignment) {
  if (CUGCell* pCell = GetCellForWriting(col, row)) {
    pCell->SetAlignment(alignment);
  }
}

void CUGCtrl::SetBackColor(int col, int row, ColorRef color) {
  if (CUGCell* pCell = GetCellForWriting(col, row)) {
    pCell->SetBackColor(color);
  }
}

void CUGCtrl::SetTextColor(int col, int row, ColorRef color) {
  if (CUGCell* pCell = GetCellForWriting(col, row)) {
    pCell->SetTextColor(color);
  }
}

void CUGCtrl::SetReadOnly(int col, int row, bool bReadOnly) {
  if (CUGCell* pCell = GetCellForWriting(col, row)) {
    pCell->SetReadOnly(bReadOnly);
  }
}

void CUGCtrl::SetCellFont(int col, int row, int fontIndex) {
  if (CUGCell* pCell = GetCellForWriting(col, row)) {
    pCell->SetFont(fontIndex);
  }
}

void CUGCtrl::ClearAllTexts() {
  for (auto& pRow : m_dataRows) {
    // Unwritten rows are skipped so that clearing creates no storage. Colours, fonts and other
    // properties stay, and OnCellTextChanged is not called.
    if (pRow) {
      for (CUGCell& cell : OwnRow(pRow).m_data) {
        cell.SetText({});
      }
    }
  }
}

CUGCtrl::CCellSnapshot CUGCtrl::SnapshotCells() const {
  CCellSnapshot snapshot;
  // Sharing the pointers raises their use counts, which is what makes OwnRow copy a row before the
  // grid's next write to it.
  snapshot.m_dataRows.assign(m_dataRows.begin(), m_dataRows.end());
  snapshot.m_headingRows = m_headingRows;
  return snapshot;
}

const CUGCell& CUGCtrl::CCellSnapshot::GetCell(int col, int row) const {
  if (row >= 0) {
    // Checked against the snapshot's own sizes, so it still answers for rows the grid has since
    // removed. The reference is valid as long as the snapshot is.
    return static_cast<std::size_t>(row) < m_dataRows.size()
               ? CellOfRow(m_dataRows[static_cast<std::size_t>(row)].get(), col)
               : EmptyCell();
  }
  const auto heading = static_cast<std::size_t>(-row - 1);
  return heading < m_headingRows.size() ? CellOfRow(&m_headingRows[heading], col) : EmptyCell();
}

bool CUGCtrl::JoinCells(const SUGRange& range) {
  // Both corners must be inside, which also covers all cells between them. Overlap with existing
  // joins is not refused.
  if (range.m_iEndCol < range.m_iStartCol || range.m_iEndRow < range.m_iStartRow ||
      !IsInside(range.m_iStartCol, range.m_iStartRow) || !IsInside(range.m_iEndCol, range.m_iEndRow)) {
    return false;
  }
  m_joins.push_back(range);
  return true;
}

void CUGCtrl::UnJoinAllCells() { m_joins.clear(); }

// Searches all joins in turn, so its cost grows with their number. The pointer is valid only until
// the joins are next changed.
const SUGRange* CUGCtrl::FindJoin(int col, int row) const {
  for (const SUGRange& range : m_joins) {
    if (range.Contains(col, row)) {
      return &range;
    }
  }
  return nullptr;
}

int CUGCtrl::AddFont(const SUGFont& font) {
  m_fonts.push_back(font);
  return static_cast<int>(m_fonts.size()) - 1;
}

const SUGFont* CUGCtrl::GetFont(int index) const {
  return index >= 0 && index < GetNumberOfFonts() ? &m_fonts[static_cast<std::size_t>(index)] : nullptr;
}

void CUGCtrl::SetDefaultFont(int index) {
  // An unknown index, -1 included, leaves the present default font in place.
  if (GetFont(index) == nullptr) {
    return;
  }
  m_defaultQFont = GetQFont(index);
  m_iDefFont = index;
  setFont(m_defaultQFont);
}

QFont CUGCtrl::GetQFont(int index) const {
  const SUGFont* pFont = GetFont(index);
  if (pFont == nullptr) {
    return m_defaultQFont;
  }
  QFont font(pFont->m_strFace);
  // Qt accepts only pixel sizes above 0, and the weight is clamped to the 100 to 900 scale of
  // QFont.
  font.setPixelSize(std::max(pFont->m_iHeight, 1));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(pFont->m_iWeight, 100, 900)));
  return font;
}

// ---- Look -------------------------------------------------------------------------

void CUGCtrl::SetEmptyAreaColor(ColorRef color) {
  m_crEmptyArea = color;
  RedrawAll();
}

void CUGCtrl::SetSuppressFrameLines(bool bSuppress) {
  m_bSuppressFrameLines = bSuppress;
  RedrawAll();
}

void CUGCtrl::RedrawAll() { viewport()->update(); }

// ---- Selection ---------------------------------------------------------------------

void CUGCtrl::ClearSelections() {
  const bool bHad = !m_selection.empty();
  m_selection.clear();
  RedrawAll();
  if (bHad) {
    OnSelectionChanged();
  }
}

void CUGCtrl::SelectRange(const SUGRange& range, bool bAdd) {
  if (!bAdd) {
    // The old selection goes even if the new range turns out to lie entirely outside the data
    // cells.
    m_selection.clear();
  }
  SUGRange clipped = range;
  // Clipping to data cells lets callers pass ranges that reach into the headings: rows -1 to 4
  // become 0 to 4.
  clipped.m_iStartCol = std::max(clipped.m_iStartCol, 0);
  clipped.m_iStartRow = std::max(clipped.m_iStartRow, 0);
  clipped.m_iEndCol = std::min(clipped.m_iEndCol, GetNumberOfColumns() - 1);
  clipped.m_iEndRow = std::min(clipped.m_iEndRow, m_nRows - 1);
  if (clipped.m_iStartCol <= clipped.m_iEndCol && clipped.m_iStartRow <= clipped.m_iEndRow) {
    m_selection.push_back(clipped);
  }
  RedrawAll();
  OnSelectionChanged();
}

std::vector<std::pair<int, int>> CUGCtrl::GetSelectedCells() const {
  std::vector<std::pair<int, int>> cells;
  if (GetNumberOfColumns() == 0 || m_nRows == 0) {
    return cells;
  }
  if (m_selection.empty()) {
    cells.emplace_back(m_iCurCol, m_iCurRow);
    return cells;
  }
  for (std::size_t block = 0; block < m_selection.size(); ++block) {
    const SUGRange& range = m_selection[block];
    for (int row = range.m_iStartRow; row <= range.m_iEndRow; ++row) {
      for (int col = range.m_iStartCol; col <= range.m_iEndCol; ++col) {
        // A cell in overlapping blocks is listed with the first block that holds it, so cut
        // empties and reports it once.
        const bool bEarlier = std::any_of(m_selection.begin(), m_selection.begin() + static_cast<std::ptrdiff_t>(block),
                                          [&](const SUGRange& r) { return r.Contains(col, row); });
        if (!bEarlier) {
          cells.emplace_back(col, row);
        }
      }
    }
  }
  return cells;
}

bool CUGCtrl::IsSelected(int col, int row) const {
  return std::any_of(m_selection.begin(), m_selection.end(), [&](const SUGRange& r) { return r.Contains(col, row); });
}

void CUGCtrl::MoveCurrent(int col, int row, bool bExtend) {
  if (GetNumberOfColumns() == 0 || m_nRows == 0) {
    return;
  }
  col = std::clamp(col, 0, GetNumberOfColumns() - 1);
  row = std::clamp(row, 0, m_nRows - 1);
  const bool bMoved = col != m_iCurCol || row != m_iCurRow;
  m_iCurCol = col;
  m_iCurRow = row;
  const bool bHadSelection = !m_selection.empty();
  if (bExtend && m_bMultiSelect) {
    // The anchor stays where the last plain move left it, and the block spans from there in either
    // direction. With the anchor at column 2, row 5, extending to column 0, row 3 selects columns
    // 0 to 2 and rows 3 to 5.
    SUGRange range{std::min(m_iAnchorCol, col), std::min(m_iAnchorRow, row), std::max(m_iAnchorCol, col),
                   std::max(m_iAnchorRow, row)};
    if (m_bHighlightRow) {
      range.m_iStartCol = 0;
      range.m_iEndCol = GetNumberOfColumns() - 1;
    }
    m_selection.assign(1, range);
  } else {
    // Also taken when extending is asked for but multiple selection is off. The new anchor is
    // where the next extension starts.
    m_iAnchorCol = col;
    m_iAnchorRow = row;
    m_selection.clear();
    if (m_bHighlightRow) {
      m_selection.push_back({0, row, GetNumberOfColumns() - 1, row});
    }
  }
  EnsureVisible(col, row);
  RedrawAll();
  // The notifications come last, when current cell, selection and view already agree, so a handler
  // can query the grid.
  if (bMoved) {
    OnCurrentCellChanged(col, row);
  }
  if (bHadSelection || !m_selection.empty()) {
    OnSelectionChanged();
  }
}

void CUGCtrl::GotoCell(int col, int row) { MoveCurrent(col, row, false); }

bool CUGCtrl::CanEditCell(int col, int row) const {
  // The sign tests exclude headings, which IsInside would accept. OnCanEdit comes last and is not
  // asked for read-only cells.
  return col >= 0 && row >= 0 && IsInside(col, row) && !GetCell(col, row).IsReadOnly() && OnCanEdit(col, row);
}

bool CUGCtrl::IsSelectionEditable() const {
  for (const auto& [col, row] : GetSelectedCells()) {
    if (!CanEditCell(col, row)) {
      return false;
    }
  }
  return true;
}

// ---- Editing -------------------------------------------------------------------------

bool CUGCtrl::StartEdit(int col, int row, const QString& firstKey) {
  if (m_pActiveEditor != nullptr) {
    // An edit still open is stored, not cancelled, before the new one begins.
    FinishEdit(false);
  }
  if (!CanEditCell(col, row)) {
    return false;
  }
  CUGEdit* pEdit = m_pDefaultEditor;
  // The override may replace the editor through the reference, so null is tested after the call.
  if (!OnEditStart(col, row, pEdit) || pEdit == nullptr) {
    return false;
  }
  // Must precede GetCellRect, whose viewport coordinates change when the grid scrolls.
  EnsureVisible(col, row);
  QRect rect = GetCellRect(col, row);
  if (const SUGRange* pJoin = FindJoin(col, row)) {
    // Uniting with the join's last cell makes the editor cover the merged area from the edited
    // cell on.
    rect = rect.united(GetCellRect(pJoin->m_iEndCol, pJoin->m_iEndRow));
  }
  const CUGCell& cell = GetCell(col, row);
  pEdit->setFont(cell.IsPropertySet(CUGCell::FONT) ? GetQFont(cell.GetFont()) : m_defaultQFont);
  pEdit->setGeometry(rect);
  pEdit->setText(firstKey.isEmpty() ? cell.GetText() : firstKey);
  m_pActiveEditor = pEdit;
  m_iEditCol = col;
  m_iEditRow = row;
  pEdit->show();
  pEdit->setFocus();
  return true;
}

void CUGCtrl::FinishEdit(bool bCancel) {
  CUGEdit* pEdit = m_pActiveEditor;
  if (pEdit == nullptr) {
    return;
  }
  // Cleared before hiding the editor, as hiding and the focus change can set off further events: a
  // FinishEdit call from them finds no active editor and returns, so the text is stored once.
  m_pActiveEditor = nullptr;
  const QString text = pEdit->text();
  pEdit->hide();
  if (pEdit->hasFocus() || isVisible()) {
    setFocus();
  }
  // Asked on cancel too, so overrides learn of every end of an edit, but then the answer has no
  // effect. An unchanged text is neither written nor reported.
  const bool bAccept = OnEditFinish(m_iEditCol, m_iEditRow, text, bCancel);
  if (!bCancel && bAccept && GetText(m_iEditCol, m_iEditRow) != text) {
    SetText(m_iEditCol, m_iEditRow, text);
    OnCellTextChanged(m_iEditCol, m_iEditRow);
  }
  RedrawAll();
}

// ---- Clipboard -------------------------------------------------------------------------

QString CUGCtrl::GetSelectedText() const {
  return JoinSelectedTexts([this](int col, int row) { return GetDisplayText(col, row); });
}

QString CUGCtrl::JoinSelectedTexts(const std::function<QString(int col, int row)>& textOf) const {
  // The map puts rows in ascending order and the sort below does so for columns, so the text
  // follows the grid's layout and not the order in which blocks were selected. Cells that were not
  // selected leave no empty field.
  std::map<int, std::vector<int>> rows;
  for (const auto& [col, row] : GetSelectedCells()) {
    if (IsColumnShown(col)) {
      rows[row].push_back(col);
    }
  }
  QString text;
  bool bFirstRow = true;
  for (auto& [row, cols] : rows) {
    std::sort(cols.begin(), cols.end());
    if (!bFirstRow) {
      text += QLatin1Char('\n');
    }
    bFirstRow = false;
    for (std::size_t i = 0; i < cols.size(); ++i) {
      if (i > 0) {
        text += QLatin1Char('\t');
      }
      text += textOf(cols[i], row);
    }
  }
  return text;
}

void CUGCtrl::CopySelected(bool bCut) {
  CClipboard clipboard;
  clipboard.SetText(GetSelectedText());
  if (!bCut) {
    return;
  }
  // Runs over a list made before the first change, so handlers that alter the selection do not
  // disturb the loop. Cells that may not be edited were copied but keep their text.
  for (const auto& [col, row] : GetSelectedCells()) {
    if (CanEditCell(col, row)) {
      SetText(col, row, {});
      OnCellTextChanged(col, row);
    }
  }
  RedrawAll();
}

void CUGCtrl::Paste() {
  CClipboard clipboard;
  PasteText(clipboard.GetText());
}

void CUGCtrl::PasteText(const QString& text) {
  QString normalised = text;
  // Pairs go first; otherwise "\r\n" would become two line feeds and add an empty line between
  // rows.
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Drops one closing line end, so "a\nb\n" writes two rows and does not empty a third.
  if (normalised.endsWith(QLatin1Char('\n'))) {
    normalised.chop(1);
  }
  // Kept apart because handlers called during the paste may move the current cell.
  const int startCol = m_iCurCol;
  const int startRow = m_iCurRow;
  const QStringList lines = normalised.split(QLatin1Char('\n'));
  for (int line = 0; line < lines.size(); ++line) {
    const QStringList fields = lines[line].split(QLatin1Char('\t'));
    for (int field = 0; field < fields.size(); ++field) {
      const int col = startCol + field;
      const int row = startRow + line;
      // First pass, which writes nothing: one refusal ends the paste before any cell changes and
      // before OnPasteStarting. Fields that would be skipped anyway are not asked about.
      if (col < GetNumberOfColumns() && row < m_nRows && CanEditCell(col, row) &&
          !OnCanPasteText(col, row, fields[field])) {
        return;
      }
    }
  }
  OnPasteStarting();
  // Ends one before its start, meaning nothing was written yet. The maxima below stretch it, and
  // if it stays that way the selection is left alone.
  SUGRange pasted{startCol, startRow, startCol - 1, startRow - 1};
  for (int line = 0; line < lines.size(); ++line) {
    const QStringList fields = lines[line].split(QLatin1Char('\t'));
    for (int field = 0; field < fields.size(); ++field) {
      const int col = startCol + field;
      const int row = startRow + line;
      // Tested again for each cell, since the handlers run by earlier writes may have changed
      // counts or editability.
      if (col >= GetNumberOfColumns() || row >= m_nRows || !CanEditCell(col, row)) {
        continue;
      }
      SetText(col, row, fields[field]);
      OnCellTextChanged(col, row);
      pasted.m_iEndCol = std::max(pasted.m_iEndCol, col);
      pasted.m_iEndRow = std::max(pasted.m_iEndRow, row);
    }
  }
  if (pasted.m_iEndCol >= pasted.m_iStartCol && pasted.m_iEndRow >= pasted.m_iStartRow) {
    // Selects the rectangle from the start cell to the furthest written column and row, skipped
    // cells within it included. It precedes OnPasteFinished, whose handler thus sees the new
    // selection.
    SelectRange(pasted);
  }
  RedrawAll();
  OnPasteFinished(startCol, startRow);
}

}  // namespace platform::gridkit
