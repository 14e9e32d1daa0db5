/*
 * Turns a QTableWidget into a report list with whole-row selection, cell images, check boxes, a
 * data object per row and handlers for clicks, checks and drags. Columns and rows come in through
 * InsertColumn, InsertItem and SetItemCount, which put an item from MakeItem into each new cell,
 * and SetCheckBoxes counts on those items being there. Image numbers, check states and data
 * objects live in the items, so they travel with a row when SwapRows moves it. The delegate asks
 * the list for each cell's colours, and paintEvent then outlines the current row over the cells.
 * The free functions give other item views the same look and row selection.
 */
#include "platform/list_view_ctrl.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <numeric>
#include <utility>

namespace platform {
namespace {

// Where a cell keeps the index of its picture, and the first column its
// row's item data.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kItemDataRole = Qt::UserRole + 2;

using ItemDataHolder = std::shared_ptr<IListItemData>;

// A tooltip longer than this is shown as a paragraph, which the tooltip
// wraps at its width; a shorter one on one line.
constexpr int kToolTipLineLength = 79;

// Left is also the answer for a value outside the enumeration, since the switch then falls through
// to the end.
Qt::Alignment ToQtAlignment(EColumnAlignment eAlignment) {
  switch (eAlignment) {
    case EColumnAlignment::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case EColumnAlignment::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case EColumnAlignment::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Paints a cell in the colours its list answers; a cell with neither colour
// is painted as the style paints it.
class CCellColourDelegate final : public QStyledItemDelegate {
 public:
  // The list is the delegate's parent and deletes it, so the reference to the list does not
  // outlive it.
  explicit CCellColourDelegate(CListViewCtrl& list) : QStyledItemDelegate(&list), m_list(list) {}

  void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The list selects whole rows and edits no cell: a focus frame around
    // the cell clicked would look like an editor waiting for typing.
    QStyleOptionViewItem cell(option);
    cell.state &= ~QStyle::State_HasFocus;
    const QColor background = m_list.GetCellBkColor(index.row(), index.column());
    const QColor text = m_list.GetCellTextColor(index.row(), index.column());
    // An invalid colour means the list has no wish for that part. With neither set, the base does
    // the whole job, including its own initStyleOption.
    if (!background.isValid() && !text.isValid()) {
      QStyledItemDelegate::paint(pPainter, cell, index);
      return;
    }
    // Fills in the text, the icon and the item's own colours, so the list's colours have to be set
    // after it or they would be overwritten.
    initStyleOption(&cell, index);
    if (background.isValid()) {
      pPainter->fillRect(cell.rect, background);
      // The list's colour stands for the selection.
      cell.state &= ~QStyle::State_Selected;
      // The background is already filled, and a brush left here would let the style paint over it.
      cell.backgroundBrush = Qt::NoBrush;
    }
    if (text.isValid()) {
      cell.palette.setColor(QPalette::Text, text);
      // Set for both palette roles, so that a selected cell with a text colour but no background
      // of its own keeps that colour on the highlight.
      cell.palette.setColor(QPalette::HighlightedText, text);
    }
    const QWidget* pWidget = cell.widget;
    QStyle* pStyle = pWidget != nullptr ? pWidget->style() : m_list.style();
    pStyle->drawControl(QStyle::CE_ItemViewItem, &cell, pPainter, pWidget);
  }

 private:
  CListViewCtrl& m_list;
};

}  // namespace

void ApplyReportListLook(QTableView& view) {
  view.verticalHeader()->hide();
  // Rows keep one height whatever their contents: the font's height plus 6, so a font of 14 pixels
  // gives rows of 20.
  view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
  view.horizontalHeader()->setSectionsClickable(false);
  view.horizontalHeader()->setHighlightSections(false);
  // Without this the header would hold columns at the style's minimum, and a width of 0 could not
  // hide one.
  view.horizontalHeader()->setMinimumSectionSize(0);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::ExtendedSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view.setShowGrid(false);
  view.setWordWrap(false);
}

// Looks at column 0 for the whole row, which holds while selection goes by rows as
// ApplyReportListLook sets it. A view without a model, or a row outside it, answers false.
bool IsRowSelected(const QAbstractItemView& view, int nRow) {
  const QAbstractItemModel* pModel = view.model();
  return pModel != nullptr && nRow >= 0 && nRow < pModel->rowCount() &&
         view.selectionModel()->isSelected(pModel->index(nRow, 0));
}

bool SetRowSelected(QAbstractItemView& view, int nRow, bool bSelected) {
  const QAbstractItemModel* pModel = view.model();
  if (pModel == nullptr || nRow < 0 || nRow >= pModel->rowCount()) {
    return false;
  }
  // The Rows flag widens the one index to its whole row. Other selected rows stay as they are, and
  // the current cell does not move.
  view.selectionModel()->select(
      pModel->index(nRow, 0),
      (bSelected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
  return true;
}

bool SelectOnlyRow(QAbstractItemView& view, int nRow) {
  const QAbstractItemModel* pModel = view.model();
  if (pModel == nullptr || nRow < 0 || nRow >= pModel->rowCount()) {
    return false;
  }
  // Clearing and selecting in one call lets listeners hear of a single change, with no moment of
  // an empty selection in between. A row that does not exist returns earlier and leaves the
  // selection alone.
  view.selectionModel()->select(pModel->index(nRow, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  return true;
}

// The rows come in ascending order, whatever order they were selected in. Each row of the model is
// tested, so the cost grows with the list and not with the selection.
std::vector<int> GetSelectedRows(const QAbstractItemView& view) {
  std::vector<int> rows;
  const int nRows = view.model() != nullptr ? view.model()->rowCount() : 0;
  for (int nRow = 0; nRow < nRows; ++nRow) {
    if (IsRowSelected(view, nRow)) {
      rows.push_back(nRow);
    }
  }
  return rows;
}

CListViewCtrl::CListViewCtrl(QWidget* pParent) : QTableWidget(pParent) {
  ApplyReportListLook(*this);
  setIconSize(QSize(16, 16));
  setItemDelegate(new CCellColourDelegate(*this));
  // This connection and the next are tied to the model and the selection model that QTableWidget
  // has made by now; a selection model set later would not be heard.
  connect(model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
            // Only a check box's own change counts: a new row or a moved
            // one is no change of its box.
            if (!m_onCheckChanged || m_bChangingCheckBoxes || !roles.contains(Qt::CheckStateRole) ||
                topLeft.column() != 0) {
              return;
            }
            // One signal may cover a block of rows, and the handler is called for each of them
            // with its state as it is now.
            for (int nRow = topLeft.row(); nRow <= bottomRight.row(); ++nRow) {
              m_onCheckChanged(nRow, GetCheck(nRow));
            }
          });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (m_onSelectionChanged) {
      m_onSelectionChanged();
    }
  });
}

CListViewCtrl::~CListViewCtrl() = default;

int CListViewCtrl::InsertColumn(int nColumn, const QString& heading, EColumnAlignment eAlignment, int nWidth) {
  // A position out of range goes to the nearest end: with 3 columns, -1 becomes 0 and 99 becomes
  // 3. The answer is the place really used.
  const int nAt = std::clamp(nColumn, 0, columnCount());
  insertColumn(nAt);
  // m_aeAlignments keeps one entry per column in column order. It has to grow before the loop
  // below, because MakeItem reads the new column's entry.
  m_aeAlignments.insert(m_aeAlignments.begin() + nAt, eAlignment);
  auto* pHeading = new QTableWidgetItem(heading);
  pHeading->setTextAlignment(ToQtAlignment(eAlignment));
  setHorizontalHeaderItem(nAt, pHeading);
  horizontalHeader()->resizeSection(nAt, std::max(nWidth, 0));
  // Rows already in the list get an empty item in the new column; without one, CellItem would
  // answer null there and SetItemText would fail.
  for (int nRow = 0; nRow < rowCount(); ++nRow) {
    setItem(nRow, nAt, MakeItem(nAt, QString()));
  }
  return nAt;
}

QString CListViewCtrl::GetColumnHeading(int nColumn) const {
  const QTableWidgetItem* pHeading = horizontalHeaderItem(nColumn);
  return pHeading != nullptr ? pHeading->text() : QString();
}

// 0 stands both for a column that does not exist and for one that is hidden.
int CListViewCtrl::GetColumnWidth(int nColumn) const {
  return nColumn >= 0 && nColumn < columnCount() ? horizontalHeader()->sectionSize(nColumn) : 0;
}

void CListViewCtrl::SetColumnWidth(int nColumn, int nWidth) {
  if (nColumn >= 0 && nColumn < columnCount()) {
    horizontalHeader()->resizeSection(nColumn, std::max(nWidth, 0));
  }
}

void CListViewCtrl::AutoSizeColumn(int nColumn) {
  if (nColumn >= 0 && nColumn < columnCount()) {
    resizeColumnToContents(nColumn);
  }
}

// Columns are widened and never narrowed, so a width the user has enlarged is kept. Measuring just
// the rows given spares a long list a full pass when few rows have changed.
void CListViewCtrl::WidenColumnsToRows(const std::vector<int>& anRows) {
  // Measured as the table measures a column it fits to its contents.
  const int nGrid = showGrid() ? 1 : 0;
  for (int nColumn = 0; nColumn < columnCount(); ++nColumn) {
    const int nWidth = GetColumnWidth(nColumn);
    // A hidden column stays hidden.
    if (isColumnHidden(nColumn) || nWidth <= 1) {
      continue;
    }
    // The heading must fit too, unless the header is hidden.
    int nNeeds = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sectionSizeHint(nColumn);
    for (const int nRow : anRows) {
      if (nRow >= 0 && nRow < rowCount()) {
        nNeeds = std::max(nNeeds, sizeHintForIndex(model()->index(nRow, nColumn)).width() + nGrid);
      }
    }
    // A column of 70 whose heading needs 60 and whose widest cell needs 85 becomes 85; one of 100
    // stays at 100.
    if (nNeeds > nWidth) {
      SetColumnWidth(nColumn, nNeeds);
    }
  }
}

void CListViewCtrl::WidenColumnsToContents() {
  std::vector<int> anRows(static_cast<std::size_t>(rowCount()));
  // Gives the row numbers 0, 1, 2 and so on up to the last, so that each cell of the visible
  // columns is measured.
  std::iota(anRows.begin(), anRows.end(), 0);
  WidenColumnsToRows(anRows);
}

// The caller must hand the item to setItem, which takes ownership of it. The flags leave out
// editing, and a check box appears in column 0 alone.
QTableWidgetItem* CListViewCtrl::MakeItem(int nColumn, const QString& text) const {
  auto* pItem = new QTableWidgetItem(text);
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
  if (nColumn == 0 && m_bCheckBoxes) {
    flags |= Qt::ItemIsUserCheckable;
    pItem->setCheckState(Qt::Unchecked);
  }
  pItem->setFlags(flags);
  pItem->setTextAlignment(ToQtAlignment(m_aeAlignments[static_cast<std::size_t>(nColumn)]));
  // Written out because a role never set reads as 0 through toInt, which would be the first
  // picture and not none.
  pItem->setData(kImageRole, -1);
  return pItem;
}

// The bounds check behind the text, image, data and check methods: a null answer becomes their
// false, empty or -1 result.
QTableWidgetItem* CListViewCtrl::CellItem(int nRow, int nColumn) const {
  if (nRow < 0 || nRow >= rowCount() || nColumn < 0 || nColumn >= columnCount()) {
    return nullptr;
  }
  return item(nRow, nColumn);
}

// The row is clamped as in InsertColumn, so a number beyond the end appends. Its text goes into
// column 0, and the other cells start empty.
int CListViewCtrl::InsertItem(int nRow, const QString& text) {
  const int nAt = std::clamp(nRow, 0, rowCount());
  insertRow(nAt);
  for (int nColumn = 0; nColumn < columnCount(); ++nColumn) {
    setItem(nAt, nColumn, MakeItem(nColumn, nColumn == 0 ? text : QString()));
  }
  return nAt;
}

bool CListViewCtrl::DeleteItem(int nRow) {
  if (nRow < 0 || nRow >= rowCount()) {
    return false;
  }
  removeRow(nRow);
  return true;
}

void CListViewCtrl::SetItemCount(int nCount) {
  const int nOld = rowCount();
  setRowCount(std::max(nCount, 0));
  // Only added rows are filled: growing from 3 to 5 makes items for rows 3 and 4, and rows that
  // stay keep their contents. When the list shrinks, or the count is negative, the loop does not
  // run.
  for (int nRow = nOld; nRow < nCount; ++nRow) {
    for (int nColumn = 0; nColumn < columnCount(); ++nColumn) {
      setItem(nRow, nColumn, MakeItem(nColumn, QString()));
    }
  }
}

void CListViewCtrl::DeleteAllItems() { setRowCount(0); }

bool CListViewCtrl::SetItemText(int nRow, int nColumn, const QString& text) {
  QTableWidgetItem* pItem = CellItem(nRow, nColumn);
  if (pItem == nullptr) {
    return false;
  }
  pItem->setText(text);
  return true;
}

QString CListViewCtrl::GetItemText(int nRow, int nColumn) const {
  const QTableWidgetItem* pItem = CellItem(nRow, nColumn);
  return pItem != nullptr ? pItem->text() : QString();
}

void CListViewCtrl::SetImageList(std::vector<QPixmap> images) {
  m_images = std::move(images);
  // The cells already showing an image show it from the new list.
  for (int nRow = 0; nRow < rowCount(); ++nRow) {
    for (int nColumn = 0; nColumn < columnCount(); ++nColumn) {
      if (QTableWidgetItem* pItem = item(nRow, nColumn); pItem != nullptr && pItem->data(kImageRole).toInt() >= 0) {
        ShowImage(*pItem, pItem->data(kImageRole).toInt());
      }
    }
  }
}

void CListViewCtrl::ShowImage(QTableWidgetItem& item, int nImage) const {
  const bool bShown = nImage >= 0 && static_cast<std::size_t>(nImage) < m_images.size();
  // A number without a picture is stored as -1, not as given, so it does not come to life when a
  // longer image list is set later.
  item.setData(kImageRole, bShown ? nImage : -1);
  item.setIcon(bShown ? QIcon(m_images[static_cast<std::size_t>(nImage)]) : QIcon());
}

bool CListViewCtrl::SetItemImage(int nRow, int nColumn, int nImage) {
  QTableWidgetItem* pItem = CellItem(nRow, nColumn);
  if (pItem == nullptr) {
    return false;
  }
  // A new icon is a change to the view even when it is the same picture:
  // a row rewritten with the same image leaves the cell alone.
  const bool bShown = nImage >= 0 && static_cast<std::size_t>(nImage) < m_images.size();
  // Compares what would be stored, not the number passed: with 4 images, 9 and -1 both mean no
  // picture, and neither touches a cell that has none.
  if (pItem->data(kImageRole).toInt() != (bShown ? nImage : -1)) {
    ShowImage(*pItem, nImage);
  }
  return true;
}

int CListViewCtrl::GetItemImage(int nRow, int nColumn) const {
  const QTableWidgetItem* pItem = CellItem(nRow, nColumn);
  return pItem != nullptr ? pItem->data(kImageRole).toInt() : -1;
}

// The list takes the object over and frees it when the data is replaced or the row is deleted.
// When the row does not exist, the object is destroyed with the parameter.
bool CListViewCtrl::SetItemData(int nRow, std::unique_ptr<IListItemData> pData) {
  QTableWidgetItem* pItem = CellItem(nRow, 0);
  if (pItem == nullptr) {
    return false;
  }
  // A QVariant needs a value it can copy, which a unique_ptr is not, hence the shared holder.
  pItem->setData(kItemDataRole, QVariant::fromValue(ItemDataHolder(std::move(pData))));
  return true;
}

// The pointer stays the list's: it is good until the row's data is replaced or the row goes, and
// the caller must not delete it.
IListItemData* CListViewCtrl::GetItemData(int nRow) const {
  const QTableWidgetItem* pItem = CellItem(nRow, 0);
  if (pItem == nullptr) {
    return nullptr;
  }
  // Read in place: a row rewrite asks for its record once per cell, and a
  // copy of the holder cost as much as the rest of the cell.
  const QVariant data = pItem->data(kItemDataRole);
  // The type is checked before the cast, because a row that was never given data holds an empty
  // QVariant; it answers null.
  return data.metaType() == QMetaType::fromType<ItemDataHolder>()
             ? static_cast<const ItemDataHolder*>(data.constData())->get()
             : nullptr;
}

void CListViewCtrl::SetCheckBoxes(bool bCheckBoxes) {
  // Returns early so that setting the same mode again does not clear the boxes already checked.
  if (bCheckBoxes == m_bCheckBoxes) {
    return;
  }
  m_bCheckBoxes = bCheckBoxes;
  // The boxes come and go; no box changes its state.
  m_bChangingCheckBoxes = true;
  for (int nRow = 0; nRow < rowCount(); ++nRow) {
    QTableWidgetItem* pItem = item(nRow, 0);
    pItem->setFlags(pItem->flags().setFlag(Qt::ItemIsUserCheckable, bCheckBoxes));
    // An empty value takes the box away, while Unchecked makes it appear. Boxes switched off and
    // on again therefore all start unchecked.
    pItem->setData(Qt::CheckStateRole, bCheckBoxes ? QVariant(Qt::Unchecked) : QVariant());
  }
  m_bChangingCheckBoxes = false;
}

bool CListViewCtrl::GetCheck(int nRow) const {
  const QTableWidgetItem* pItem = CellItem(nRow, 0);
  return pItem != nullptr && pItem->checkState() == Qt::Checked;
}

bool CListViewCtrl::SetCheck(int nRow, bool bChecked) {
  QTableWidgetItem* pItem = CellItem(nRow, 0);
  if (pItem == nullptr || !m_bCheckBoxes) {
    return false;
  }
  // A change made here reaches the check handler just as a click on the box does, so a handler
  // that calls back must expect that.
  pItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
  return true;
}

bool CListViewCtrl::IsItemSelected(int nRow) const { return IsRowSelected(*this, nRow); }

bool CListViewCtrl::SetItemSelected(int nRow, bool bSelected) { return SetRowSelected(*this, nRow, bSelected); }

bool CListViewCtrl::SelectOnlyItem(int nRow) { return SelectOnlyRow(*this, nRow); }

std::vector<int> CListViewCtrl::GetSelectedItems() const { return GetSelectedRows(*this); }

int CListViewCtrl::GetRowHeight() const {
  // An empty list has no row to measure and answers the height its rows would get.
  return rowCount() > 0 ? rowHeight(0) : verticalHeader()->defaultSectionSize();
}

// The items themselves change places, so texts, pictures, check states and data go along, while
// the selection and the current cell stay at their row numbers.
void CListViewCtrl::SwapRows(int nFirst, int nSecond) {
  if (nFirst == nSecond || CellItem(nFirst, 0) == nullptr || CellItem(nSecond, 0) == nullptr) {
    return;
  }
  for (int nColumn = 0; nColumn < columnCount(); ++nColumn) {
    // Both items are taken out before either is put back, because setItem deletes an item it finds
    // in the cell.
    QTableWidgetItem* pFirst = takeItem(nFirst, nColumn);
    QTableWidgetItem* pSecond = takeItem(nSecond, nColumn);
    setItem(nFirst, nColumn, pSecond);
    setItem(nSecond, nColumn, pFirst);
  }
}

int CListViewCtrl::HitTest(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  return index.isValid() ? index.row() : -1;
}

// nRow and nColumn are written on success alone, so a caller's starting values survive a miss.
bool CListViewCtrl::SubItemHitTest(const QPoint& point, int& nRow, int& nColumn) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) {
    return false;
  }
  nRow = index.row();
  nColumn = index.column();
  return true;
}

int CListViewCtrl::ToolHitTest(const QPoint& point) const {
  int nRow = -1;
  int nColumn = -1;
  // One number for row and column: row 12, column 3 gives 12003. It is unique as long as there are
  // fewer than 1000 columns.
  return SubItemHitTest(point, nRow, nColumn) ? nRow * 1000 + nColumn : -1;
}

QString CListViewCtrl::GetToolTipAt(const QPoint& point) const {
  int nRow = -1;
  int nColumn = -1;
  return SubItemHitTest(point, nRow, nColumn) ? GetCellToolTip(nRow, nColumn) : QString();
}

QPixmap CListViewCtrl::CreateDragImage(int nRow) const {
  if (nRow < 0 || nRow >= rowCount() || columnCount() == 0) {
    return {};
  }
  const QRect row = visualRect(model()->index(nRow, 0)).united(visualRect(model()->index(nRow, columnCount() - 1)));
  // Cut to the part in view, because that is what can be grabbed from the viewport; a row scrolled
  // out altogether gives a null picture.
  const QRect shown = row.intersected(viewport()->rect());
  return shown.isEmpty() ? QPixmap() : viewport()->grab(shown);
}

void CListViewCtrl::SetCheckChangedHandler(std::function<void(int, bool)> handler) {
  m_onCheckChanged = std::move(handler);
}
void CListViewCtrl::SetSelectionChangedHandler(std::function<void()> handler) {
  m_onSelectionChanged = std::move(handler);
}
void CListViewCtrl::SetClickHandler(std::function<void(int)> handler) { m_onClick = std::move(handler); }
void CListViewCtrl::SetDoubleClickHandler(std::function<void(int)> handler) { m_onDoubleClick = std::move(handler); }
void CListViewCtrl::SetBeginDragHandler(std::function<void(int, const QPoint&)> handler) {
  m_onBeginDrag = std::move(handler);
  // The view's own drag only decides when a drag begins, and keeps a
  // multiple selection when the press lands on a selected row.
  setDragEnabled(static_cast<bool>(m_onBeginDrag));
  // An empty handler switches dragging off again.
  setDragDropMode(m_onBeginDrag ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

// Invalid colours and an empty text mean no wish: the delegate leaves the cell to the style, and
// viewportEvent shows no tooltip.
QColor CListViewCtrl::GetCellTextColor(int /*nRow*/, int /*nColumn*/) const { return {}; }
QColor CListViewCtrl::GetCellBkColor(int /*nRow*/, int /*nColumn*/) const { return {}; }
QString CListViewCtrl::GetCellToolTip(int /*nRow*/, int /*nColumn*/) const { return {}; }

bool CListViewCtrl::viewportEvent(QEvent* pEvent) {
  if (pEvent->type() == QEvent::ToolTip) {
    auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    const QString text = GetToolTipAt(pHelp->pos());
    if (text.isEmpty()) {
      QToolTip::hideText();
      pEvent->ignore();
    } else {
      // The text is escaped because the paragraph makes it rich text, where a < or & of its own
      // would be read as markup.
      const QString shown =
          text.size() > kToolTipLineLength ? QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()) : text;
      // With the cell's rectangle given, the tooltip goes away when the pointer leaves the cell,
      // and the next cell can show its own.
      QToolTip::showText(pHelp->globalPos(), shown, viewport(), visualRect(indexAt(pHelp->pos())));
    }
    return true;
  }
  return QTableWidget::viewportEvent(pEvent);
}

void CListViewCtrl::mousePressEvent(QMouseEvent* pEvent) {
  // Kept for startDrag, which Qt calls from a later mouse move, when the pointer has already left
  // the place of the press.
  m_ptPressed = pEvent->position().toPoint();
  m_nPressedRow = HitTest(m_ptPressed);
  QTableWidget::mousePressEvent(pEvent);
}

void CListViewCtrl::mouseReleaseEvent(QMouseEvent* pEvent) {
  // The base goes first, so the handler finds the selection already settled. It gets -1 for a
  // click below the rows, and it hears of each mouse button.
  QTableWidget::mouseReleaseEvent(pEvent);
  if (m_onClick) {
    m_onClick(HitTest(pEvent->position().toPoint()));
  }
}

void CListViewCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  QTableWidget::mouseDoubleClickEvent(pEvent);
  if (m_onDoubleClick) {
    m_onDoubleClick(HitTest(pEvent->position().toPoint()));
  }
}

void CListViewCtrl::paintEvent(QPaintEvent* pEvent) {
  // The cells are painted first, or they would cover the outline.
  QTableWidget::paintEvent(pEvent);
  const QModelIndex current = currentIndex();
  if (!hasFocus() || !current.isValid() || columnCount() == 0) {
    return;
  }
  const QRect row = GetRowRect(current.row());
  if (row.isEmpty()) {
    return;
  }
  // A dotted outline alone, whatever moved the focus here (a click, then
  // Ctrl and the arrows): the style's focus frame tints the row, and the
  // lists' cell colours say something.
  // The dots lie on every other pixel by its place in the viewport, not
  // along a pen's dash pattern, which starts again wherever a repaint
  // clips the line: a row painted in parts shows one unbroken pattern.
  const QRect edges = row.adjusted(0, 0, -1, -1);
  // Only dots within the part being repainted are collected, which keeps the loops short for a
  // wide row.
  const QRect shown = edges.intersected(pEvent->rect());
  QPolygon dots;
  const auto addDot = [&dots](int x, int y) {
    // Dots fall where x + y is even: (10, 4) gets one, (11, 4) none, (11, 5) one again. The place
    // alone decides, so separate repaints agree.
    if (((x + y) & 1) == 0) {
      dots << QPoint(x, y);
    }
  };
  for (int x = shown.left(); x <= shown.right(); ++x) {
    addDot(x, edges.top());
    addDot(x, edges.bottom());
  }
  for (int y = shown.top(); y <= shown.bottom(); ++y) {
    addDot(edges.left(), y);
    addDot(edges.right(), y);
  }
  const bool selected = selectionModel() != nullptr && selectionModel()->isSelected(current);
  QPainter painter(viewport());
  // Takes the colour of the row's text, so the dots show on the highlight as well as on the plain
  // background. Width 0 gives a pen of one pixel at any scale.
  painter.setPen(QPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text), 0));
  painter.drawPoints(dots);
}

// United cell by cell, so hidden columns add nothing. The result is in viewport coordinates and
// may reach outside it; a row that does not exist gives an empty rectangle.
QRect CListViewCtrl::GetRowRect(int nRow) const {
  QRect row;
  if (nRow < 0 || nRow >= rowCount()) {
    return row;
  }
  for (int nColumn = 0; nColumn < columnCount(); ++nColumn) {
    if (!isColumnHidden(nColumn)) {
      row = row.united(visualRect(model()->index(nRow, nColumn)));
    }
  }
  return row;
}

void CListViewCtrl::UpdateRow(int nRow) {
  const QRect row = GetRowRect(nRow);
  if (!row.isEmpty()) {
    viewport()->update(row);
  }
}

void CListViewCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);
  // The outline spans whole rows, so the row it leaves and the row it enters are both repainted in
  // full. An invalid index has row -1, for which UpdateRow does nothing.
  UpdateRow(previous.row());
  UpdateRow(current.row());
}

void CListViewCtrl::focusInEvent(QFocusEvent* pEvent) {
  QTableWidget::focusInEvent(pEvent);
  // The outline is drawn only while the list has the focus, so gaining it and losing it both need
  // the current row repainted.
  UpdateRow(currentIndex().row());
}

void CListViewCtrl::focusOutEvent(QFocusEvent* pEvent) {
  QTableWidget::focusOutEvent(pEvent);
  UpdateRow(currentIndex().row());
}

void CListViewCtrl::startDrag(Qt::DropActions /*supportedActions*/) {
  // No drag of the platform's own: the owner follows the mouse from here.
  if (m_onBeginDrag && m_nPressedRow >= 0) {
    m_onBeginDrag(m_nPressedRow, m_ptPressed);
  }
}

}  // namespace platform
