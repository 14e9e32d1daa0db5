#pragma once
// The grid kit under the program's grids, on Qt Widgets: a table of cells
// addressed by column and row, with heading rows above the cells and
// row-heading columns to their left kept in place as frozen bands while
// the cells scroll, merged ranges, per-cell properties, in-place editors,
// a multiple selection, clipboard copy and paste, a pop-up menu of the
// grid's own items and the kit's notifications as virtual calls.
//
// Coordinates: data columns 0 to columns-1 and data rows 0 to rows-1;
// heading rows -1 (next to the cells), -2, ... upwards; row-heading
// columns -1 (next to the cells), -2, ... leftwards. The corner is column
// -1, row -1.
//
// Rows are stored only once written, so a table of half a million rows
// costs nothing until its visible rows are filled. With more than 64000
// rows every row has one height, the last one set.

#include <QAbstractScrollArea>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gridkit/ug_cell.h"

namespace platform::gridkit {

class CUGEdit;

// One row's cells: its row-heading cells and its data cells.
struct SUGRowCells {
  std::vector<CUGCell> m_side;  // column -1 at index 0
  std::vector<CUGCell> m_data;
};

struct SUGFont {
  QString m_strFace;
  int m_iHeight = 13;  // pixels
  int m_iWeight = 400;
  // Tenths of a degree; 900 writes upwards.
  int m_iEscapement = 0;
};

// A command of the pop-up menu; command 0 with no text is a separator.
struct SUGMenuItem {
  int m_iCommand = 0;
  QString m_strText;
};

// The part of the grid a mouse event landed in.
enum EUGSection { UG_GRID = 0, UG_TOPHEADING = 1, UG_SIDEHEADING = 2, UG_CORNERBUTTON = 3 };

class CUGCtrl : public QAbstractScrollArea {
 public:
  // What a dialog hosting an editable grid is told. Rows come first.
  class ICallbackUltimateGrid {
   public:
    virtual ~ICallbackUltimateGrid() = default;
    virtual void OnGridCellChanged(int /*row*/, int /*col*/) {}
    virtual void OnGridPasteStarting() {}
    virtual void OnGridPasteFinished() {}
    virtual void OnGridCurrentCellChanged(int /*row*/, int /*col*/) {}
    virtual void OnGridSelectionChanged() {}
    virtual void OnGridResized(int /*width*/, int /*height*/) {}
  };

  explicit CUGCtrl(QWidget* pParent = nullptr);
  ~CUGCtrl() override;

  // Runs the set-up notification once; the grid "has a window" from then
  // on. Showing the grid creates it too.
  void CreateGrid();
  bool HasWindow() const { return m_bCreated; }

  void SetOwner(ICallbackUltimateGrid* pOwner) { m_pOwner = pOwner; }
  ICallbackUltimateGrid* GetOwner() const { return m_pOwner; }

  // ---- Layout -------------------------------------------------------------
  void SetNumberOfColumns(int count, bool bRedraw = true);
  int GetNumberOfColumns() const { return static_cast<int>(m_aiColWidths.size()); }
  void SetNumberOfRows(int count, bool bRedraw = true);
  int GetNumberOfRows() const { return m_nRows; }
  void SetNumberOfHeadingRows(int count);
  int GetNumberOfHeadingRows() const { return static_cast<int>(m_headingRows.size()); }
  void SetNumberOfRowHeadingColumns(int count);
  int GetNumberOfRowHeadingColumns() const { return static_cast<int>(m_aiSideWidths.size()); }

  // Columns from the leftmost row-heading column; 0 for one outside.
  void SetColumnWidth(int col, int width);
  int GetColumnWidth(int col) const;
  // A column 1 pixel or narrower is hidden: it shows nothing and copies
  // nothing.
  bool IsColumnShown(int col) const { return GetColumnWidth(col) > 1; }
  // Rows from the top heading row.
  void SetRowHeight(int row, int height);
  int GetRowHeight(int row) const;
  void SetDefaultRowHeight(int height);
  int GetDefaultRowHeight() const { return m_iDefRowHeight; }
  // The whole band left of the cells: column -1 takes what the other
  // row-heading columns leave.
  void SetRowHeadingBandWidth(int width);
  int GetRowHeadingBandWidth() const;
  int GetHeadingBandHeight() const;
  // 0 hides the scroll bar.
  void SetVScrollWidth(int width);
  void SetHScrollHeight(int height);
  // Sizes every column from col1 to col2 (-1 for the row-heading column) to
  // its widest text over the first `rowsToMeasure` rows counted from the
  // top heading row, cells merged across columns skipped (one merged down
  // its column counts once), plus 2 pixels, at most the width of the cell
  // area.
  void BestFit(int col1, int col2, int rowsToMeasure);
  // The same for the rows from firstRow to lastRow (heading rows negative)
  // of every column from col1 to col2, but a column only ever widens, a
  // hidden one (width 0) stays hidden, and a data column may widen past the
  // cell area (the grid scrolls to it). A merged cell within the columns
  // that starts in those rows widens its shown columns to its text.
  void WidenToFit(int col1, int col2, int firstRow, int lastRow);

  // ---- Cells --------------------------------------------------------------
  // An empty cell for coordinates outside the grid.
  const CUGCell& GetCell(int col, int row) const;
  // Null outside the grid.
  CUGCell* GetCellForWriting(int col, int row);
  QString GetText(int col, int row) const { return GetCell(col, row).GetText(); }
  QString GetDisplayText(int col, int row) const { return GetCell(col, row).GetDisplayText(); }
  void SetText(int col, int row, const QString& text);
  void SetText(int col, int row, QString&& text);
  // "%1.<d>lf" with the cell's decimals, "%lf" without.
  void SetNumber(int col, int row, double value);
  void SetAlignment(int col, int row, int alignment);
  void SetBackColor(int col, int row, ColorRef color);
  void SetTextColor(int col, int row, ColorRef color);
  void SetReadOnly(int col, int row, bool bReadOnly);
  void SetCellFont(int col, int row, int fontIndex);
  // The text of every data cell becomes empty.
  void ClearAllTexts();

  // The cells as they are now, kept apart from later writes. The data rows
  // are shared with the grid until it writes to one (it then copies that
  // row first), so a snapshot copies no cell of them.
  class CCellSnapshot {
   public:
    // Grid coordinates; an empty cell where the grid had none.
    const CUGCell& GetCell(int col, int row) const;

   private:
    friend class CUGCtrl;
    std::vector<std::shared_ptr<const SUGRowCells>> m_dataRows;
    std::vector<SUGRowCells> m_headingRows;
  };
  CCellSnapshot SnapshotCells() const;

  // Merged ranges. A range outside the grid or with an end before its
  // start is refused (false). The first range holding a cell counts.
  bool JoinCells(const SUGRange& range);
  void UnJoinAllCells();
  const SUGRange* FindJoin(int col, int row) const;
  const std::vector<SUGRange>& GetJoins() const { return m_joins; }

  // Fonts: an index into the list; -1 is the default font.
  int AddFont(const SUGFont& font);
  const SUGFont* GetFont(int index) const;
  int GetNumberOfFonts() const { return static_cast<int>(m_fonts.size()); }
  void SetDefaultFont(int index);
  QFont GetQFont(int index) const;

  // ---- Look ---------------------------------------------------------------
  // The space right of the last column and below the last row.
  void SetEmptyAreaColor(ColorRef color);
  // Frame lines along the visible cells: highlight at the left, shadow at
  // the right and bottom; suppressed by default.
  void SetSuppressFrameLines(bool bSuppress);
  bool AreFrameLinesSuppressed() const { return m_bSuppressFrameLines; }
  // A hint shows when both are on.
  void UseHints(bool bUse) { m_bUseHints = bUse; }
  void EnableToolTips(bool bEnable) { m_bToolTips = bEnable; }
  bool AreHintsShown() const { return m_bUseHints && m_bToolTips; }
  void RedrawAll();
  // Scroll ranges after a change of counts or sizes.
  void AdjustComponentSizes();

  // ---- Selection and view ---------------------------------------------------
  void SetMultiSelectMode(bool bMultiple) { m_bMultiSelect = bMultiple; }
  // Clicks select whole rows.
  void SetHighlightRow(bool bRows) { m_bHighlightRow = bRows; }
  bool IsHighlightRow() const { return m_bHighlightRow; }
  void ClearSelections();
  // Adds the block to the selection (or makes it the selection).
  void SelectRange(const SUGRange& range, bool bAdd = false);
  // The selected data cells (col, row) in the kit's order: block by block,
  // row by row, each cell once; the current cell alone when no block is
  // selected; none in a grid without cells.
  std::vector<std::pair<int, int>> GetSelectedCells() const;
  // The selected blocks in the order they were made; none for a plain
  // current cell.
  const std::vector<SUGRange>& GetSelectedRanges() const { return m_selection; }
  int GetCurrentCol() const { return m_iCurCol; }
  int GetCurrentRow() const { return m_iCurRow; }
  // Moves the current cell (and a plain selection with it) and brings it
  // into view.
  void GotoCell(int col, int row);
  int GetTopRow() const;
  // The last row at least partly visible; top - 1 without rows.
  int GetBottomRow() const;
  int GetLeftCol() const;
  int GetRightCol() const;
  void SetTopRow(int row);
  void SetLeftCol(int col);
  // Viewport coordinates; empty for a hidden cell.
  QRect GetCellRect(int col, int row) const;
  // False outside every cell.
  bool GetCellFromPoint(const QPoint& point, int& col, int& row) const;
  // The width right of the row headings.
  int GetCellAreaWidth() const;

  // ---- Editing ---------------------------------------------------------------
  void SetDefaultEditor(CUGEdit* pEdit) { m_pDefaultEditor = pEdit; }
  // Starts editing a data cell when it may be edited: the editor shows the
  // cell's text, or `firstKey` alone when given. False when no edit began.
  bool StartEdit(int col, int row, const QString& firstKey = {});
  bool IsEditing() const { return m_pActiveEditor != nullptr; }
  CUGEdit* GetActiveEditor() const { return m_pActiveEditor; }
  // Stores the editor's text unless cancelled; a changed text is reported
  // through OnCellTextChanged.
  void FinishEdit(bool bCancel);
  // Not read-only and allowed by OnCanEdit.
  bool CanEditCell(int col, int row) const;
  // True when every selected cell may be edited (and without a selection).
  virtual bool IsSelectionEditable() const;

  // ---- Clipboard ---------------------------------------------------------------
  // The selection as text: hidden columns left out,
  // tabs between the cells of a row, line feeds between rows.
  virtual QString GetSelectedText() const;
  // Copies the selection; with cut, empties each selected cell and reports
  // it.
  void CopySelected(bool bCut = false);
  // Pastes the clipboard's text at the current cell.
  void Paste();
  // Writes tab- and line-separated text from the current cell on: fields
  // outside the grid and cells that may not be edited are skipped, each
  // written cell is reported between OnPasteStarting and OnPasteFinished,
  // and the pasted block becomes the selection.
  void PasteText(const QString& text);

  // ---- Pop-up menu ---------------------------------------------------------------
  void EnableMenu(bool bEnable) { m_bMenu = bEnable; }
  bool IsMenuEnabled() const { return m_bMenu; }
  void EmptyMenu() { m_menu.clear(); }
  void AddMenuItem(int command, const QString& text) { m_menu.push_back({command, text}); }
  void AddMenuSeparator() { m_menu.push_back({0, {}}); }
  const std::vector<SUGMenuItem>& GetMenuItems() const { return m_menu; }

  // ---- Notifications -------------------------------------------------------------
  virtual void OnSetup() {}
  virtual void OnDClicked(int /*col*/, int /*row*/) {}
  // Before the kit's own keys (moves, Ctrl+C, Ctrl+X, Ctrl+V); set
  // `processed` to keep the kit from handling the key.
  virtual void OnKeyDown(int /*key*/, Qt::KeyboardModifiers /*modifiers*/, bool& /*processed*/) {}
  // A typed character (control characters included: Ctrl+C is 3);
  // `processed` tells whether the kit already handled the key.
  virtual void OnCharDown(char32_t /*character*/, const QString& /*text*/, bool /*processed*/) {}
  // The kit asks this before it starts any edit.
  virtual bool OnCanEdit(int /*col*/, int /*row*/) const { return true; }
  // May choose another editor; false refuses the edit.
  virtual bool OnEditStart(int /*col*/, int /*row*/, CUGEdit*& /*pEdit*/) { return true; }
  // False keeps the old text.
  virtual bool OnEditFinish(int /*col*/, int /*row*/, const QString& /*text*/, bool /*bCancelled*/) { return true; }
  // A cell's text was changed by the user (edit, paste, cut).
  virtual void OnCellTextChanged(int /*col*/, int /*row*/) {}
  // Asked for every cell a paste would write, before it writes any: false
  // refuses the whole paste.
  virtual bool OnCanPasteText(int /*col*/, int /*row*/, const QString& /*text*/) { return true; }
  virtual void OnPasteStarting() {}
  virtual void OnPasteFinished(int /*col*/, int /*row*/) {}
  virtual void OnCurrentCellChanged(int /*col*/, int /*row*/) {}
  virtual void OnSelectionChanged() {}
  // False shows no menu.
  virtual bool OnMenuStart(int /*col*/, int /*row*/, EUGSection /*section*/) { return true; }
  virtual void OnMenuCommand(int /*col*/, int /*row*/, EUGSection /*section*/, int /*command*/) {}
  // True with the text when the cell has a hint.
  virtual bool OnHint(int /*col*/, int /*row*/, QString& /*text*/) { return false; }
  // After scrolling, a move of the current cell that moved the view, or a
  // change of counts that moved it.
  virtual void OnViewMoved() {}
  virtual void OnSize(int /*width*/, int /*height*/) {}

 protected:
  // The selection's form of GetSelectedText with each cell's text from the
  // function.
  QString JoinSelectedTexts(const std::function<QString(int col, int row)>& textOf) const;

  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void showEvent(QShowEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  bool viewportEvent(QEvent* pEvent) override;
  void scrollContentsBy(int dx, int dy) override;
  // Shows the menu at the point and answers the chosen command (0 for
  // none); tests replace it.
  virtual int RunPopupMenu(const QPoint& globalPos);

 private:
  const SUGRowCells* RowForReading(int row) const;
  // A data row shared with a snapshot is copied first.
  SUGRowCells* RowForWriting(int row);
  void FitColumns(int col1, int col2, int firstRow, int lastRow, bool bWidenOnly);
  bool IsInside(int col, int row) const;
  int RowTop(int row) const;  // data rows, relative to the top row shown
  void InvalidateRowTops() { m_bRowTopsValid = false; }
  void EnsureRowTops() const;
  int DataAreaHeight() const;
  int MaxTopRow() const;
  int MaxLeftCol() const;
  int ColumnLeft(int col) const;  // viewport x
  void EnsureVisible(int col, int row);
  void MoveCurrent(int col, int row, bool bExtend);
  void ClickCell(int col, int row, Qt::KeyboardModifiers modifiers);
  int SizingColumnAt(const QPoint& point) const;
  void PaintCell(QPainter& painter, const QRect& rect, const CUGCell& cell, bool bHeading, bool bSelected) const;
  bool IsSelected(int col, int row) const;
  void ReportViewMoved();

  bool m_bCreated = false;
  ICallbackUltimateGrid* m_pOwner = nullptr;

  int m_nRows = 0;
  std::vector<std::shared_ptr<SUGRowCells>> m_dataRows;  // null until written
  std::vector<SUGRowCells> m_headingRows;                // index 0 is the top row
  std::vector<int> m_aiColWidths;
  std::vector<int> m_aiSideWidths;  // column -1 at index 0
  std::vector<int> m_aiHeadingHeights;
  std::vector<int> m_aiRowHeights;  // empty above 64000 rows
  int m_iDefRowHeight = 20;
  int m_iDefColWidth = 75;
  mutable std::vector<int> m_aiRowTops;
  mutable bool m_bRowTopsValid = false;

  std::vector<SUGRange> m_joins;
  std::vector<SUGFont> m_fonts;
  int m_iDefFont = -1;
  QFont m_defaultQFont;

  ColorRef m_crEmptyArea;
  bool m_bSuppressFrameLines = false;
  bool m_bUseHints = false;
  bool m_bToolTips = false;

  bool m_bMultiSelect = true;
  bool m_bHighlightRow = false;
  std::vector<SUGRange> m_selection;
  int m_iCurCol = 0;
  int m_iCurRow = 0;
  int m_iAnchorCol = 0;
  int m_iAnchorRow = 0;
  bool m_bDragSelecting = false;
  int m_iSizingCol = -100;  // the column whose border is dragged
  int m_iSizingStartX = 0;
  int m_iSizingStartWidth = 0;

  CUGEdit* m_pDefaultEditor = nullptr;
  CUGEdit* m_pActiveEditor = nullptr;
  int m_iEditCol = 0;
  int m_iEditRow = 0;
  bool m_bFinishingEdit = false;

  bool m_bMenu = false;
  std::vector<SUGMenuItem> m_menu;
  int m_iLastTopRow = 0;
  int m_iLastLeftCol = 0;
  int m_nVScrollWidth = -1;
  int m_nHScrollHeight = -1;
};

}  // namespace platform::gridkit
