// The view of the grid kit: scroll ranges by rows and columns, geometry of
// cells in the frozen bands and the scrolled cell area, painting, mouse,
// keys, the pop-up menu and hints.

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "platform/gridkit/ug_ctrl.h"
#include "platform/gridkit/ug_edit.h"

namespace platform::gridkit {

namespace {

// Pixels kept free at both ends of a cell's text; for text turned upwards they come off the cell's
// height instead of its width.
constexpr int kTextMargin = 2;
// How near a heading's border the pointer must be to size the column.
constexpr int kSizingSlack = 3;

QColor ToQColor(ColorRef color) { return QColor(GetRed(color), GetGreen(color), GetBlue(color)); }

// Each axis is settled by itself, and its first matching bit wins: right before centre, bottom
// before middle. With no bits at all the text stands left and top, which is what PaintCell asks
// for by passing 0 for a cell without an alignment.
Qt::Alignment ToQtAlignment(int bits) {
  Qt::Alignment alignment = Qt::AlignLeft;
  if ((bits & UG_ALIGNRIGHT) != 0) {
    alignment = Qt::AlignRight;
  } else if ((bits & UG_ALIGNCENTER) != 0) {
    alignment = Qt::AlignHCenter;
  }
  if ((bits & UG_ALIGNBOTTOM) != 0) {
    alignment |= Qt::AlignBottom;
  } else if ((bits & UG_ALIGNVCENTER) != 0) {
    alignment |= Qt::AlignVCenter;
  } else {
    alignment |= Qt::AlignTop;
  }
  return alignment;
}

}  // namespace

// ---- Geometry ------------------------------------------------------------------------

void CUGCtrl::EnsureRowTops() const {
  // No stored heights means that rows share m_iDefRowHeight, so there is nothing to sum. The sums
  // are reused while m_bRowTopsValid is set, so code that changes a height or the number of
  // heights must clear that flag.
  if (m_bRowTopsValid || m_aiRowHeights.empty()) {
    return;
  }
  // One entry more than there are rows: heights 20, 30, 20 give tops 0, 20, 50, 70, and the last
  // entry is the height of the whole table.
  m_aiRowTops.resize(m_aiRowHeights.size() + 1);
  m_aiRowTops[0] = 0;
  for (std::size_t i = 0; i < m_aiRowHeights.size(); ++i) {
    m_aiRowTops[i + 1] = m_aiRowTops[i] + m_aiRowHeights[i];
  }
  m_bRowTopsValid = true;
}

// The distance in pixels from the top row in view to this row, without the heading band. It is
// negative for a row scrolled out above: with top row 2 and a default height of 18, row 5 answers
// 54 and row 1 answers -18.
int CUGCtrl::RowTop(int row) const {
  const int top = GetTopRow();
  if (m_aiRowHeights.empty()) {
    return (row - top) * m_iDefRowHeight;
  }
  EnsureRowTops();
  return m_aiRowTops[static_cast<std::size_t>(row)] - m_aiRowTops[static_cast<std::size_t>(top)];
}

// Can be zero or negative when the headings fill the viewport; GetBottomRow then counts no row at
// all.
int CUGCtrl::DataAreaHeight() const { return viewport()->height() - GetHeadingBandHeight(); }

int CUGCtrl::GetCellAreaWidth() const {
  // A grid not shown since its last resize has not laid out its viewport
  // yet (a page behind a tab is filled before it is shown): the area inside
  // its frame stands for the viewport until then.
  const int viewportWidth = testAttribute(Qt::WA_PendingResizeEvent) ? contentsRect().width() : viewport()->width();
  return viewportWidth - GetRowHeadingBandWidth();
}

// Adds heights from the last row upwards until they overflow the area; the row below the one that
// overflowed is the furthest useful top. Ten rows of 20 pixels in an area of 90: rows 9 to 6 use
// 80, row 5 makes 100, so the answer is 6. If the rows all fit the loop ends at -1 and gives 0; if
// the last row alone is too tall, the clamp still lets it be the top.
int CUGCtrl::MaxTopRow() const {
  const int area = DataAreaHeight();
  int used = 0;
  int row = m_nRows - 1;
  for (; row >= 0; --row) {
    used += GetRowHeight(row);
    if (used > area) {
      break;
    }
  }
  return std::clamp(row + 1, 0, std::max(0, m_nRows - 1));
}

// The same walk as MaxTopRow, from the last column to the left. A column of width 0 uses no room,
// and the row heading columns, with their negative numbers, take no part.
int CUGCtrl::MaxLeftCol() const {
  const int area = GetCellAreaWidth();
  int used = 0;
  int col = GetNumberOfColumns() - 1;
  for (; col >= 0; --col) {
    used += GetColumnWidth(col);
    if (used > area) {
      break;
    }
  }
  return std::clamp(col + 1, 0, std::max(0, GetNumberOfColumns() - 1));
}

// Must run after a change of rows, columns, widths or viewport size, because the scroll bars hold
// row and column numbers whose limits depend on these.
void CUGCtrl::AdjustComponentSizes() {
  QScrollBar* pV = verticalScrollBar();
  const int visibleRows = std::max(1, GetBottomRow() - GetTopRow() + 1);
  pV->setRange(0, MaxTopRow());
  pV->setPageStep(visibleRows);
  pV->setSingleStep(1);
  QScrollBar* pH = horizontalScrollBar();
  pH->setRange(0, MaxLeftCol());
  pH->setPageStep(std::max(1, GetRightCol() - GetLeftCol() + 1));
  pH->setSingleStep(1);
  // Narrowing a range can pull a scroll value down, and scrollContentsBy then reports the move
  // itself; this call adds nothing in that case, since ReportViewMoved compares with the last
  // position it reported.
  ReportViewMoved();
}

// The scroll value is a row number, not a pixel offset. It is capped because rows may have gone
// since the range was last set; an empty grid answers 0.
int CUGCtrl::GetTopRow() const { return std::min(verticalScrollBar()->value(), std::max(0, m_nRows - 1)); }

// A row cut off by the lower edge still counts. From top row 3, with rows of 20 pixels in an area
// of 50, rows 3, 4 and 5 are taken and 5 is the answer. Without rows or without room the answer is
// one less than the top row, which callers read as an empty range.
int CUGCtrl::GetBottomRow() const {
  const int top = GetTopRow();
  const int area = DataAreaHeight();
  int used = 0;
  int row = top;
  while (row < m_nRows && used < area) {
    used += GetRowHeight(row);
    ++row;
  }
  return row - 1;
}

int CUGCtrl::GetLeftCol() const {
  return std::min(horizontalScrollBar()->value(), std::max(0, GetNumberOfColumns() - 1));
}

// Counts a partly visible last column, as GetBottomRow does for rows, and answers one less than
// the left column when there is no room.
int CUGCtrl::GetRightCol() const {
  const int area = GetCellAreaWidth();
  int used = 0;
  int col = GetLeftCol();
  while (col < GetNumberOfColumns() && used < area) {
    used += GetColumnWidth(col);
    ++col;
  }
  return col - 1;
}

// The scroll bar clamps the row to the range that AdjustComponentSizes last set, and a real change
// of value comes back through scrollContentsBy.
void CUGCtrl::SetTopRow(int row) { verticalScrollBar()->setValue(row); }

void CUGCtrl::SetLeftCol(int col) { horizontalScrollBar()->setValue(col); }

// Row heading columns are measured from the viewport's left edge and never scroll. Other columns
// are measured from the left column in view, which starts where the heading band ends. With a band
// of 40, left column 2 and widths of 50, column 4 starts at 140 and column 1 at -10.
int CUGCtrl::ColumnLeft(int col) const {
  int x = 0;
  if (col < 0) {
    for (int c = -GetNumberOfRowHeadingColumns(); c < col; ++c) {
      x += GetColumnWidth(c);
    }
    return x;
  }
  x = GetRowHeadingBandWidth();
  const int left = GetLeftCol();
  if (col >= left) {
    for (int c = left; c < col; ++c) {
      x += GetColumnWidth(c);
    }
  } else {
    for (int c = col; c < left; ++c) {
      x -= GetColumnWidth(c);
    }
  }
  return x;
}

// In viewport coordinates. A cell that is scrolled out still gets a rectangle, which may lie under
// the headings or outside the viewport, so painting has to clip; a cell outside the grid gets an
// empty one.
QRect CUGCtrl::GetCellRect(int col, int row) const {
  if (!IsInside(col, row)) {
    return {};
  }
  int y = 0;
  if (row < 0) {
    // Heading rows are numbered upwards from the cells: -1 lies right above row 0, and the most
    // negative one is at the top of the viewport.
    for (int r = -GetNumberOfHeadingRows(); r < row; ++r) {
      y += GetRowHeight(r);
    }
  } else {
    y = GetHeadingBandHeight() + RowTop(row);
  }
  return {ColumnLeft(col), y, GetColumnWidth(col), GetRowHeight(row)};
}

// Finds the column first, then the row. When the column is found and the row is not, col has
// already been written although the answer is false, so a caller must set both afresh before using
// them.
bool CUGCtrl::GetCellFromPoint(const QPoint& point, int& col, int& row) const {
  const int band = GetRowHeadingBandWidth();
  bool bFound = false;
  if (point.x() < band) {
    int x = 0;
    for (int c = -GetNumberOfRowHeadingColumns(); c < 0 && !bFound; ++c) {
      x += GetColumnWidth(c);
      if (point.x() < x) {
        col = c;
        bFound = true;
      }
    }
  } else {
    int x = band;
    for (int c = GetLeftCol(); c < GetNumberOfColumns() && !bFound; ++c) {
      // x is the right edge of column c, and a pixel on it belongs to the next column. A column of
      // width 0 leaves x where it was and so can never be hit.
      x += GetColumnWidth(c);
      if (point.x() < x) {
        col = c;
        bFound = true;
      }
    }
  }
  if (!bFound) {
    return false;
  }
  const int headings = GetHeadingBandHeight();
  if (point.y() < headings) {
    int y = 0;
    for (int r = -GetNumberOfHeadingRows(); r < 0; ++r) {
      y += GetRowHeight(r);
      if (point.y() < y) {
        row = r;
        return true;
      }
    }
    return false;
  }
  int y = headings;
  // The walk stops once y has passed the lower edge, so a long table is not searched beyond what
  // is in view.
  for (int r = GetTopRow(); r < m_nRows && y <= viewport()->height(); ++r) {
    y += GetRowHeight(r);
    if (point.y() < y) {
      row = r;
      return true;
    }
  }
  return false;
}

// The view moves once, straight to where the cell shows: a move far down
// a long table is one scroll, not one per row.
void CUGCtrl::EnsureVisible(int col, int row) {
  // Rows and columns are handled apart, and a heading's negative number leaves its own direction
  // unscrolled. The std::max below gives GetCellRect an ordinary cell to measure in the other
  // direction.
  if (row >= 0 && row < m_nRows) {
    if (row < GetTopRow()) {
      SetTopRow(row);
    } else if (GetCellRect(std::max(col, 0), row).bottom() >= viewport()->height()) {
      // The row is brought to the lower edge: rows above it are added while they still fit whole.
      // For row 12, with rows of 20 in an area of 90, rows 11, 10 and 9 fit and 9 becomes the top.
      // A row taller than the area becomes the top itself.
      const int area = DataAreaHeight();
      int top = row;
      int used = GetRowHeight(row);
      while (top > 0 && used + GetRowHeight(top - 1) <= area) {
        used += GetRowHeight(--top);
      }
      SetTopRow(top);
    }
  }
  if (col >= 0 && col < GetNumberOfColumns()) {
    if (col < GetLeftCol()) {
      SetLeftCol(col);
    } else if (GetCellRect(col, std::max(row, 0)).right() >= viewport()->width()) {
      const int area = GetCellAreaWidth();
      int left = col;
      int used = GetColumnWidth(col);
      while (left > 0 && used + GetColumnWidth(left - 1) <= area) {
        used += GetColumnWidth(--left);
      }
      SetLeftCol(left);
    }
  }
}

// Qt calls this when a scroll bar's value changes. The distances are in rows and columns, so they
// cannot shift the painted pixels, and the whole view is drawn again.
void CUGCtrl::scrollContentsBy(int /*dx*/, int /*dy*/) {
  if (m_pActiveEditor != nullptr) {
    // The editor lies over one cell, so its edit is confirmed before other cells move in beneath
    // it.
    FinishEdit(false);
  }
  RedrawAll();
  ReportViewMoved();
}

void CUGCtrl::ReportViewMoved() {
  const int top = GetTopRow();
  const int left = GetLeftCol();
  if (top == m_iLastTopRow && left == m_iLastLeftCol) {
    return;
  }
  // Stored before the call, so that an OnViewMoved which scrolls again is compared with the new
  // position and not reported twice.
  m_iLastTopRow = top;
  m_iLastLeftCol = left;
  OnViewMoved();
}

void CUGCtrl::resizeEvent(QResizeEvent* pEvent) {
  QAbstractScrollArea::resizeEvent(pEvent);
  // Follows the base, and comes before OnSize, so that OnSize finds scroll ranges that match the
  // new size. The size passed on is the whole widget's, with its frame and scroll bars.
  AdjustComponentSizes();
  OnSize(width(), height());
}

void CUGCtrl::showEvent(QShowEvent* pEvent) {
  // Runs at each show and not just the first, ahead of the base's handling.
  CreateGrid();
  QAbstractScrollArea::showEvent(pEvent);
}

// ---- Painting ------------------------------------------------------------------------

void CUGCtrl::PaintCell(QPainter& painter, const QRect& rect, const CUGCell& cell, bool bHeading,
                        bool bSelected) const {
  // A cell's own colour goes before the heading's button colour, and white is left for the rest.
  QColor back = cell.IsPropertySet(CUGCell::BACK_COLOR) ? ToQColor(cell.GetBackColor())
                : bHeading                              ? palette().color(QPalette::Button)
                                                        : QColor(Qt::white);
  // The selection is mixed half and half with the cell's colour, so a coloured cell stays
  // recognisable: white (255) over a highlight component of 55 gives 155.
  if (bSelected) {
    const QColor highlight = palette().color(QPalette::Highlight);
    back = QColor((back.red() + highlight.red()) / 2, (back.green() + highlight.green()) / 2,
                  (back.blue() + highlight.blue()) / 2);
  }
  painter.fillRect(rect, back);
  painter.setPen(bHeading ? palette().color(QPalette::Dark) : QColor(0xD0, 0xD0, 0xD0));
  // A cell draws its right and lower lines alone; those on its left and top belong to its
  // neighbours, so no border is drawn double.
  painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
  painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());

  const QString text = cell.GetDisplayText();
  if (text.isEmpty()) {
    return;
  }
  const int fontIndex = cell.IsPropertySet(CUGCell::FONT) ? cell.GetFont() : -1;
  painter.setFont(GetQFont(fontIndex));
  painter.setPen(cell.IsPropertySet(CUGCell::TEXT_COLOR) ? ToQColor(cell.GetTextColor()) : QColor(Qt::black));
  const Qt::Alignment alignment = ToQtAlignment(cell.IsPropertySet(CUGCell::ALIGNMENT) ? cell.GetAlignment() : 0);
  const SUGFont* pFont = GetFont(fontIndex);
  if (pFont != nullptr && pFont->m_iEscapement == 900) {
    // Upwards: the cell's height is the text's line length; bottom-aligned
    // text starts at the cell's bottom edge.
    painter.save();
    // After the move and the turn, x runs up the cell from its lower edge and y runs from left to
    // right. That is why height and width change places: a cell 20 wide and 60 high gives a text
    // area 56 long and 20 deep. The cell's own alignment is not used here.
    painter.translate(rect.left(), rect.bottom() + 1);
    painter.rotate(-90);
    const QRect turned(kTextMargin, 0, rect.height() - 2 * kTextMargin, rect.width());
    Qt::Alignment turnedAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    painter.drawText(turned, static_cast<int>(turnedAlignment), text);
    painter.restore();
    return;
  }
  painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), static_cast<int>(alignment | Qt::TextSingleLine),
                   text);
}

// Paints the whole viewport whatever part was asked for. The order matters: the empty area's
// colour lies beneath, the four bands cover it, and the current cell's frame and the outer lines
// go on top.
void CUGCtrl::paintEvent(QPaintEvent* /*pEvent*/) {
  QPainter painter(viewport());
  const QRect all = viewport()->rect();
  painter.fillRect(all, ToQColor(m_crEmptyArea));
  const int bandLeft = GetRowHeadingBandWidth();
  const int bandTop = GetHeadingBandHeight();
  const int top = GetTopRow();
  const int bottom = GetBottomRow();
  const int left = GetLeftCol();
  const int right = GetRightCol();
  const int sideCols = GetNumberOfRowHeadingColumns();
  const int headingRows = GetNumberOfHeadingRows();

  // Each band paints its cells under its own clip; a merged range is
  // painted once per band by its first cell, over the whole range.
  auto paintBand = [&](const QRect& clip, int col1, int col2, int row1, int row2) {
    // A grid without headings ends here for their bands: no side columns give the range 0 to -1
    // and a clip of no width.
    if (clip.isEmpty() || col2 < col1 || row2 < row1) {
      return;
    }
    painter.save();
    painter.setClipRect(clip);
    std::vector<const SUGRange*> done;
    for (int row = row1; row <= row2; ++row) {
      for (int col = col1; col <= col2; ++col) {
        // Comes before the lookup of the merged range, so a range whose first column is hidden is
        // still painted when the loop reaches its next visible column.
        if (GetColumnWidth(col) == 0) {
          continue;
        }
        const SUGRange* pJoin = FindJoin(col, row);
        QRect rect = GetCellRect(col, row);
        int cellCol = col;
        int cellRow = row;
        if (pJoin != nullptr) {
          if (std::find(done.begin(), done.end(), pJoin) != done.end()) {
            continue;
          }
          done.push_back(pJoin);
          cellCol = pJoin->m_iStartCol;
          cellRow = pJoin->m_iStartRow;
          // The first cell may be scrolled out; its rectangle then starts outside the clip, and
          // the united one still places the text as if the whole range were in view.
          rect = GetCellRect(cellCol, cellRow).united(GetCellRect(pJoin->m_iEndCol, pJoin->m_iEndRow));
        }
        // The range's first cell decides, so a merged heading is drawn as a heading throughout,
        // and headings are never tinted as selected.
        const bool bHeading = cellCol < 0 || cellRow < 0;
        PaintCell(painter, rect, GetCell(cellCol, cellRow), bHeading, !bHeading && IsSelected(cellCol, cellRow));
      }
    }
    painter.restore();
  };

  // Held at zero for a viewport smaller than its headings, which paintBand then skips.
  const int dataHeight = std::max(0, all.height() - bandTop);
  const int dataWidth = std::max(0, all.width() - bandLeft);
  paintBand(QRect(bandLeft, bandTop, dataWidth, dataHeight), left, right, top, bottom);
  paintBand(QRect(0, bandTop, bandLeft, dataHeight), -sideCols, -1, top, bottom);
  paintBand(QRect(bandLeft, 0, dataWidth, bandTop), left, right, -headingRows, -1);
  paintBand(QRect(0, 0, bandLeft, bandTop), -sideCols, -1, -headingRows, -1);

  // The ranges start at column and row 0 or later, so a heading never gets this frame. The
  // rectangle is made one pixel smaller because drawRect draws its right and lower lines one pixel
  // outside.
  if (m_iCurCol >= left && m_iCurCol <= right && m_iCurRow >= top && m_iCurRow <= bottom && hasFocus()) {
    painter.setPen(QColor(Qt::black));
    painter.drawRect(GetCellRect(m_iCurCol, m_iCurRow).adjusted(0, 0, -1, -1));
  }

  if (!m_bSuppressFrameLines && right >= left && bottom >= top) {
    // The frame ends at the last cell or at the viewport's edge, whichever comes first. In a
    // viewport 200 wide, a last cell whose right pixel is 180 puts the line at 180, and one
    // reaching 230 puts it at 199.
    const int x1 = bandLeft;
    const int x2 = std::min(all.width(), GetCellRect(right, top).right() + 1) - 1;
    const int y1 = bandTop;
    const int y2 = std::min(all.height(), GetCellRect(left, bottom).bottom() + 1) - 1;
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(x1, y1, x1, y2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(x2, y1, x2, y2);
    painter.drawLine(x1, y2, x2, y2);
  }
}

// ---- Mouse ---------------------------------------------------------------------------

int CUGCtrl::SizingColumnAt(const QPoint& point) const {
  // Columns are sized in the heading band alone. -100 stands for no column, so the row heading
  // columns, numbered down from -1, must stay fewer than a hundred.
  if (point.y() >= GetHeadingBandHeight()) {
    return -100;
  }
  for (int col = -GetNumberOfRowHeadingColumns(); col < GetNumberOfColumns(); ++col) {
    // Columns scrolled out on the left are passed over: the right edge of the last of them
    // coincides with the heading band's edge and would compete for it.
    if (col >= 0 && col < GetLeftCol()) {
      continue;
    }
    const int edge = ColumnLeft(col) + GetColumnWidth(col);
    // An edge at 100 answers for 97 to 103. Where two edges are that near, the left column wins,
    // and a hidden column cannot be caught at all.
    if (GetColumnWidth(col) > 0 && std::abs(point.x() - edge) <= kSizingSlack) {
      return col;
    }
  }
  return -100;
}

void CUGCtrl::ClickCell(int col, int row, Qt::KeyboardModifiers modifiers) {
  if (col < 0 && row < 0) {
    return;
  }
  if (row < 0) {  // a column heading selects its column
    // The current cell goes to the top row in view, not to row 0, which may be scrolled out. The
    // range is selected last, so that it is what remains selected.
    GotoCell(col, GetTopRow());
    SelectRange({col, 0, col, m_nRows - 1});
    return;
  }
  if (col < 0) {  // a row heading selects its row
    GotoCell(GetLeftCol(), row);
    SelectRange({0, row, GetNumberOfColumns() - 1, row});
    return;
  }
  // Shift wins when Control is held as well. Control without m_bMultiSelect is a plain click.
  if ((modifiers & Qt::ShiftModifier) != 0) {
    MoveCurrent(col, row, true);
  } else if ((modifiers & Qt::ControlModifier) != 0 && m_bMultiSelect) {
    // With nothing selected the current cell counts as the first pick, so the click adds to it.
    if (m_selection.empty()) {
      m_selection.push_back({m_iCurCol, m_iCurRow, m_iCurCol, m_iCurRow});
    }
    // The ranges are copied before MoveCurrent and put back after it, so they survive whatever it
    // does to m_selection. The redraw and the report follow because the selection was written
    // directly.
    std::vector<SUGRange> kept = m_selection;
    MoveCurrent(col, row, false);
    kept.push_back({col, row, col, row});
    m_selection = std::move(kept);
    RedrawAll();
    OnSelectionChanged();
  } else {
    MoveCurrent(col, row, false);
  }
}

void CUGCtrl::mousePressEvent(QMouseEvent* pEvent) {
  if (m_pActiveEditor != nullptr) {
    FinishEdit(false);
  }
  setFocus();
  const QPoint point = pEvent->position().toPoint();
  // Asked before the cell is looked up: the strip along a border also belongs to a heading, and a
  // press there would otherwise select the column.
  const int sizing = pEvent->button() == Qt::LeftButton ? SizingColumnAt(point) : -100;
  if (sizing != -100) {
    m_iSizingCol = sizing;
    m_iSizingStartX = point.x();
    m_iSizingStartWidth = GetColumnWidth(sizing);
    return;
  }
  int col = 0;
  int row = 0;
  if (!GetCellFromPoint(point, col, row)) {
    return;
  }
  if (pEvent->button() == Qt::LeftButton) {
    ClickCell(col, row, pEvent->modifiers());
    m_bDragSelecting = col >= 0 && row >= 0;
  } else if (pEvent->button() == Qt::RightButton && col >= 0 && row >= 0 && !IsSelected(col, row) &&
             !(col == m_iCurCol && row == m_iCurRow)) {
    // A right click on the selection or on the current cell leaves both alone, so the menu acts on
    // what was chosen.
    GotoCell(col, row);
  }
}

void CUGCtrl::mouseMoveEvent(QMouseEvent* pEvent) {
  const QPoint point = pEvent->position().toPoint();
  if (m_iSizingCol != -100) {
    // Reckoned from the press and not from the last move, so rounding or a refused width does not
    // add up: width 80, pressed at 200, pointer at 215 gives 95.
    SetColumnWidth(m_iSizingCol, m_iSizingStartWidth + point.x() - m_iSizingStartX);
    AdjustComponentSizes();
    RedrawAll();
    return;
  }
  if (m_bDragSelecting && (pEvent->buttons() & Qt::LeftButton) != 0) {
    int col = 0;
    int row = 0;
    // Acts when the pointer enters another cell, not at each pixel. Headings and places outside
    // the cells leave the selection as it was.
    if (GetCellFromPoint(point, col, row) && col >= 0 && row >= 0 && (col != m_iCurCol || row != m_iCurRow)) {
      MoveCurrent(col, row, true);
    }
    return;
  }
  viewport()->setCursor(SizingColumnAt(point) != -100 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void CUGCtrl::mouseReleaseEvent(QMouseEvent* /*pEvent*/) {
  // The release of whichever button ends both sizing and drag selection.
  m_iSizingCol = -100;
  m_bDragSelecting = false;
}

void CUGCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  const QPoint point = pEvent->position().toPoint();
  int col = 0;
  int row = 0;
  if (SizingColumnAt(point) == -100 && GetCellFromPoint(point, col, row)) {
    OnDClicked(col, row);
  }
}

void CUGCtrl::contextMenuEvent(QContextMenuEvent* pEvent) {
  if (!m_bMenu) {
    return;
  }
  int col = 0;
  int row = 0;
  const QPoint point = viewport()->mapFrom(this, pEvent->pos());
  if (!GetCellFromPoint(point, col, row)) {
    // Both are set again, since the failed lookup may have written col. The menu then speaks for
    // the current cell.
    col = m_iCurCol;
    row = m_iCurRow;
  }
  const EUGSection section = col < 0 && row < 0 ? UG_CORNERBUTTON
                             : row < 0          ? UG_TOPHEADING
                             : col < 0          ? UG_SIDEHEADING
                                                : UG_GRID;
  // OnMenuStart comes first, so it can still fill m_menu or refuse the menu before the list is
  // looked at.
  if (!OnMenuStart(col, row, section) || m_menu.empty()) {
    return;
  }
  const int command = RunPopupMenu(pEvent->globalPos());
  if (command != 0) {
    OnMenuCommand(col, row, section, command);
  }
}

int CUGCtrl::RunPopupMenu(const QPoint& globalPos) {
  QMenu menu(this);
  for (const SUGMenuItem& item : m_menu) {
    if (item.m_iCommand == 0 && item.m_strText.isEmpty()) {
      menu.addSeparator();
    } else {
      menu.addAction(item.m_strText)->setData(item.m_iCommand);
    }
  }
  // The chosen action belongs to the menu on this stack, so its number is read before returning. 0
  // means nothing was chosen, and an item with command 0 is therefore never reported.
  const QAction* pChosen = menu.exec(globalPos);
  return pChosen != nullptr ? pChosen->data().toInt() : 0;
}

bool CUGCtrl::viewportEvent(QEvent* pEvent) {
  if (pEvent->type() == QEvent::ToolTip) {
    auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    int col = 0;
    int row = 0;
    QString text;
    if (AreHintsShown() && GetCellFromPoint(pHelp->pos(), col, row) && OnHint(col, row, text) && !text.isEmpty()) {
      // The tooltip control shows at most 79 characters.
      QToolTip::showText(pHelp->globalPos(), text.left(79), viewport());
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(pEvent);
}

// ---- Keys ------------------------------------------------------------------------------

void CUGCtrl::keyPressEvent(QKeyEvent* pEvent) {
  const int key = pEvent->key();
  const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
  bool bProcessed = false;
  // OnKeyDown sees the key first and can keep the grid from acting on it by setting bProcessed.
  OnKeyDown(key, modifiers, bProcessed);
  const bool bControl = (modifiers & Qt::ControlModifier) != 0;
  const bool bShift = (modifiers & Qt::ShiftModifier) != 0;
  if (!bProcessed) {
    bProcessed = true;
    // One row less than is in view, so a row stays in sight across a page: rows 10 to 19 give 9.
    const int page = std::max(1, GetBottomRow() - GetTopRow());
    if (bControl && key == Qt::Key_C) {
      CopySelected(false);
    } else if (bControl && key == Qt::Key_X) {
      // On a selection that cannot be edited the key does nothing, yet still counts as processed.
      if (IsSelectionEditable()) {
        CopySelected(true);
      }
    } else if (bControl && key == Qt::Key_V) {
      if (IsSelectionEditable()) {
        Paste();
      }
    } else if (key == Qt::Key_Left) {
      // The target is passed on unchecked and may lie outside the grid, such as column -1 from
      // column 0.
      MoveCurrent(m_iCurCol - 1, m_iCurRow, bShift);
    } else if (key == Qt::Key_Right) {
      MoveCurrent(m_iCurCol + 1, m_iCurRow, bShift);
    } else if (key == Qt::Key_Up) {
      MoveCurrent(m_iCurCol, m_iCurRow - 1, bShift);
    } else if (key == Qt::Key_Down) {
      MoveCurrent(m_iCurCol, m_iCurRow + 1, bShift);
    } else if (key == Qt::Key_PageUp) {
      MoveCurrent(m_iCurCol, m_iCurRow - page, bShift);
    } else if (key == Qt::Key_PageDown) {
      MoveCurrent(m_iCurCol, m_iCurRow + page, bShift);
    } else if (key == Qt::Key_Home) {
      MoveCurrent(0, bControl ? 0 : m_iCurRow, bShift);
    } else if (key == Qt::Key_End) {
      MoveCurrent(GetNumberOfColumns() - 1, bControl ? m_nRows - 1 : m_iCurRow, bShift);
    } else {
      bProcessed = false;
    }
  }
  if (!bProcessed && key == Qt::Key_Escape) {
    // An Escape the grid has no use for is its window's (a dialog closes),
    // as it is in any other control; in a cell's editor it cancels the edit.
    pEvent->ignore();
    return;
  }
  const QString text = pEvent->text();
  if (!text.isEmpty()) {
    // Taken as whole code points, so a character made of two UTF-16 units arrives as one. The call
    // is made for processed keys too, and bProcessed tells them apart.
    const QList<uint> characters = text.toUcs4();
    if (!characters.isEmpty()) {
      OnCharDown(static_cast<char32_t>(characters.front()), text, bProcessed);
    }
  }
}

}  // namespace platform::gridkit
