#pragma once
// The report-style list control under the program's lists, in the manner of
// the list view of the system the window code comes from: columns with a
// heading, an alignment and a width in pixels (0 hides a column); rows by
// index, each with a text per column, a check box in the first column, a
// picture per cell from the list's image list and a selected state; hit
// tests by point; and the notifications the owner reacts to. Rows are
// selected whole, several at a time; nothing is edited in place and the
// headings do not sort.
//
// The colours and the tooltip of a cell come from virtual queries that the
// lists of the program answer from their own cell records. Dragging rows
// only tells the owner that a drag began (over the row pressed, with the
// selection kept as it was): the owner follows the mouse and drops, as
// the lists' owners do.

#include <QPixmap>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemView;
class QIcon;
class QTableView;

namespace platform {

enum class EColumnAlignment { Left, Right, Center };

// The report list's look and manner on any table view, whatever model
// holds its cells: no row headings, rows of the font's height and whole
// rows selected, several at a time; headings that neither sort nor light
// up and shrink to nothing; nothing edited in place, no grid, no wrapping.
void ApplyReportListLook(QTableView& view);
// The rows by index over column 0 of the view's model; false outside them.
bool IsRowSelected(const QAbstractItemView& view, int nRow);
bool SetRowSelected(QAbstractItemView& view, int nRow, bool bSelected);
// The row becomes the only one selected, in one change of the selection.
bool SelectOnlyRow(QAbstractItemView& view, int nRow);
// Ascending.
std::vector<int> GetSelectedRows(const QAbstractItemView& view);

// What an owner keeps with a row (its item data). The list owns it: it goes
// with its row, when rows trade places too, and is destroyed with it.
class IListItemData {
 public:
  virtual ~IListItemData() = default;
};

class CListViewCtrl : public QTableWidget {
 public:
  explicit CListViewCtrl(QWidget* pParent = nullptr);
  ~CListViewCtrl() override;

  // Columns. InsertColumn answers the new column's index (the end when
  // nColumn lies beyond it).
  int InsertColumn(int nColumn, const QString& heading, EColumnAlignment eAlignment, int nWidth);
  int GetColumnCount() const { return columnCount(); }
  QString GetColumnHeading(int nColumn) const;
  // 0 for a column that does not exist.
  int GetColumnWidth(int nColumn) const;
  void SetColumnWidth(int nColumn, int nWidth);
  // The larger of the widths that fit the column's texts and pictures, and
  // those with its heading.
  void AutoSizeColumn(int nColumn);
  // Each shown column widened, never narrowed, to the width its heading
  // and the texts and pictures of the rows (of all rows) need: the
  // design's widths kept where the program's font fits them, and a width
  // the user widened kept.
  void WidenColumnsToRows(const std::vector<int>& anRows);
  void WidenColumnsToContents();

  // Rows. InsertItem answers the new row's index (the end when nRow lies
  // beyond it); the row starts unchecked and unselected, without pictures.
  int GetItemCount() const { return rowCount(); }
  int InsertItem(int nRow, const QString& text);
  bool DeleteItem(int nRow);
  // Rows appended at the end (texts empty) or taken from the end until the
  // list has that many; one model change each way, for lists of many
  // thousands of rows.
  void SetItemCount(int nCount);
  void DeleteAllItems();
  // False outside the rows and columns.
  bool SetItemText(int nRow, int nColumn, const QString& text);
  QString GetItemText(int nRow, int nColumn) const;
  // The list's pictures, by index; a cell shows one of them or none (-1).
  void SetImageList(std::vector<QPixmap> images);
  const std::vector<QPixmap>& GetImageList() const { return m_images; }
  bool SetItemImage(int nRow, int nColumn, int nImage);
  int GetItemImage(int nRow, int nColumn) const;
  // Replaces the row's item data; null outside the rows or for a row
  // without.
  bool SetItemData(int nRow, std::unique_ptr<IListItemData> pData);
  IListItemData* GetItemData(int nRow) const;
  // Rows show a check box in their first column only while the list has
  // check boxes (it starts without); a row without one reads unchecked.
  void SetCheckBoxes(bool bCheckBoxes);
  bool HasCheckBoxes() const { return m_bCheckBoxes; }
  bool GetCheck(int nRow) const;
  bool SetCheck(int nRow, bool bChecked);
  bool IsItemSelected(int nRow) const;
  bool SetItemSelected(int nRow, bool bSelected);
  bool SelectOnlyItem(int nRow);
  // Ascending.
  std::vector<int> GetSelectedItems() const;
  int GetRowHeight() const;
  // Both rows trade their texts, pictures, check boxes and item data; their
  // selected states stay where they are.
  void SwapRows(int nFirst, int nSecond);

  // Hit tests at a point of the list's client area (its viewport): the
  // row, or -1; the row and the column of the cell, false outside cells.
  int HitTest(const QPoint& point) const;
  bool SubItemHitTest(const QPoint& point, int& nRow, int& nColumn) const;
  // The tooltip tool of the cell under the point, row x 1000 + column; -1
  // outside cells.
  int ToolHitTest(const QPoint& point) const;
  // The tooltip shown over the point: the cell's, whole (a reason cut
  // mid-word would hide its end; a long one is shown wrapped); empty
  // outside cells.
  QString GetToolTipAt(const QPoint& point) const;
  // A picture of the row as the list shows it; null for no row.
  QPixmap CreateDragImage(int nRow) const;

  // The owner's handlers, one of each; none is called while it is unset.
  // A check box changed, by the user or the program (not when a row is
  // made).
  void SetCheckChangedHandler(std::function<void(int nRow, bool bChecked)> handler);
  void SetSelectionChangedHandler(std::function<void()> handler);
  // A click or a double click in the client area, over a row or -1.
  void SetClickHandler(std::function<void(int nRow)> handler);
  void SetDoubleClickHandler(std::function<void(int nRow)> handler);
  // The mouse moved, with the left button held, from a row far enough to
  // start a drag: the row and the point where the button went down. A
  // press on a selected row keeps the selection, so that several rows can
  // be dragged.
  void SetBeginDragHandler(std::function<void(int nRow, const QPoint& point)> handler);

  // The colours a cell is painted with; invalid colours paint it as the
  // style does (selected rows highlighted).
  virtual QColor GetCellTextColor(int nRow, int nColumn) const;
  virtual QColor GetCellBkColor(int nRow, int nColumn) const;
  // Empty: the cell shows no tooltip.
  virtual QString GetCellToolTip(int nRow, int nColumn) const;

 protected:
  bool viewportEvent(QEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  // The rows, then the keyboard's current row framed whole, as the cells
  // draw no focus frame of their own.
  void paintEvent(QPaintEvent* pEvent) override;
  // The frame spans the row: the rows left and entered, or the focus
  // gained or lost, are painted again in every column, not the one cell
  // the view would.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;
  void startDrag(Qt::DropActions supportedActions) override;
  // A cell of the column as the list makes it, with the text; for lists
  // that make their cells as rows come into view.
  QTableWidgetItem* MakeItem(int nColumn, const QString& text) const;

 private:
  QTableWidgetItem* CellItem(int nRow, int nColumn) const;
  // The row across its shown columns, in the viewport; empty outside.
  QRect GetRowRect(int nRow) const;
  void UpdateRow(int nRow);
  void ShowImage(QTableWidgetItem& item, int nImage) const;

  std::vector<EColumnAlignment> m_aeAlignments;
  bool m_bCheckBoxes = false;
  bool m_bChangingCheckBoxes = false;
  std::vector<QPixmap> m_images;
  int m_nPressedRow = -1;
  QPoint m_ptPressed;
  std::function<void(int, bool)> m_onCheckChanged;
  std::function<void()> m_onSelectionChanged;
  std::function<void(int)> m_onClick;
  std::function<void(int)> m_onDoubleClick;
  std::function<void(int, const QPoint&)> m_onBeginDrag;
};
}  // namespace platform
