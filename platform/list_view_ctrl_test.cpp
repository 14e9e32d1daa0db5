/*
 * Drives CListViewCtrl, and briefly CDragImage, through real Qt widgets and checks what a caller
 * or user would observe. Most tests share a fixture that builds a fresh list of two columns and
 * five rows, shows it and waits for it to be exposed, so that simulated mouse and key events land
 * on real cell geometry. Results are read back through the list's own getters, through Qt's
 * selection model and signals, and, for focus frames, by comparing images of whole rows. Item data
 * is counted as it is made and destroyed, which makes the list's ownership of it visible. The
 * selection tests run tables of cases, each of which prepares a selection and names the rows
 * expected afterwards.
 */
#include "platform/list_view_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelection>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/drag_image.h"
#include "platform/list_view_screen_test_helper.h"

namespace {

using platform::CListViewCtrl;
using platform::EColumnAlignment;
using platform::testing::RepaintedRow;
using platform::testing::ShownRow;

// Item data that counts how many of its kind are alive.
struct SCountedData final : platform::IListItemData {
  // Counts up here and down in the destructor. A copy made by the implicit copy constructor would
  // be counted down without having been counted up, so objects are made in place with make_unique
  // and not copied.
  explicit SCountedData(int nValue) : m_nValue(nValue) { ++s_nAlive; }
  ~SCountedData() override { --s_nAlive; }
  int m_nValue;
  // Shared by all tests of the process. It returns to zero between tests because each fixture's
  // list takes its remaining item data with it, and the exact counts expected below depend on
  // that.
  static inline int s_nAlive = 0;
};

// Answers -1 for a row without data, a row outside the list or data of another kind, since
// dynamic_cast of null is null. The values stored by the tests are 0 to 4 and 9, so -1 cannot be
// mistaken for one.
int ValueOf(const CListViewCtrl& list, int nRow) {
  const auto* pData = dynamic_cast<const SCountedData*>(list.GetItemData(nRow));
  return pData != nullptr ? pData->m_nValue : -1;
}

// GoogleTest constructs a new fixture for each test, so checks, images, selection and handlers set
// in one test do not reach the next.
class ListViewCtrlTest : public ::testing::Test {
 protected:
  // Row n gets the text "row n", the count n x 10 and item data n, so any of the three tells where
  // a row came from after it moves: row 3 reads "row 3", "30" and 3.
  void SetUp() override {
    // A list starts without check boxes, and SetCheck is refused while it has none, so they are
    // turned on for the tests that tick rows.
    m_list.SetCheckBoxes(true);
    m_list.InsertColumn(0, "Name", EColumnAlignment::Left, 80);
    m_list.InsertColumn(1, "Count", EColumnAlignment::Right, 60);
    for (int n = 0; n < 5; ++n) {
      const int nRow = m_list.InsertItem(n, QStringLiteral("row %1").arg(n));
      m_list.SetItemText(nRow, 1, QString::number(n * 10));
      m_list.SetItemData(nRow, std::make_unique<SCountedData>(n));
    }
    // The height leaves room below the fifth row, which the hit tests need for a point that lies
    // in the viewport but over no row.
    m_list.resize(300, 200);
    m_list.show();
    // Mouse positions, focus and grabs depend on a laid-out window. A fatal failure in SetUp makes
    // GoogleTest skip the test body, so no test runs against a list that was not exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
  }

  // In viewport coordinates, the ones the hit tests and the simulated mouse events take; the
  // heading is not part of them.
  QPoint CellCentre(int nRow, int nColumn) const {
    return m_list.visualRect(m_list.model()->index(nRow, nColumn)).center();
  }
  // Asks the style where it would draw the box instead of assuming an offset, so the click hits
  // under any style.
  QPoint CheckBoxCentre(int nRow) const {
    QStyleOptionViewItem option;
    option.initFrom(m_list.viewport());
    option.rect = m_list.visualRect(m_list.model()->index(nRow, 0));
    // Without this feature the style lays the cell out with no room for a check box, and the
    // rectangle's centre would not be on one.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return m_list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &m_list).center();
  }

  CListViewCtrl m_list;
};

TEST_F(ListViewCtrlTest, ColumnsKeepTheirHeadingAlignmentAndWidth) {
  // The list has columns 0 and 1, so an insertion at 7 becomes column 2.
  EXPECT_EQ(m_list.InsertColumn(7, "Last", EColumnAlignment::Center, 0), 2) << "beyond the end: appended";
  EXPECT_EQ(m_list.GetColumnHeading(2), "Last");
  EXPECT_EQ(m_list.GetColumnWidth(2), 0) << "a column may be hidden by its width";
  EXPECT_EQ(m_list.GetColumnWidth(1), 60);
  // A missing column also reads 0, so a width of 0 alone does not tell a hidden column from one
  // that does not exist.
  EXPECT_EQ(m_list.GetColumnWidth(9), 0);
  // The column was added after the five rows, and the last of them must already accept a text in
  // it.
  EXPECT_TRUE(m_list.SetItemText(4, 2, "x")) << "existing rows get cells in a new column";
  EXPECT_EQ(m_list.item(0, 1)->textAlignment(), static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
  // Sizing to the contents also brings back a column hidden by width 0.
  m_list.AutoSizeColumn(2);
  EXPECT_GT(m_list.GetColumnWidth(2), 0);
  // With five rows the last index is 4, so 5 is the first one refused; the refused text must not
  // be readable afterwards either.
  EXPECT_FALSE(m_list.SetItemText(5, 0, "beyond"));
  EXPECT_EQ(m_list.GetItemText(5, 0), "");
}

TEST_F(ListViewCtrlTest, ItemDataTravelsWithItsRowAndGoesWithIt) {
  ASSERT_EQ(SCountedData::s_nAlive, 5);
  // Row 1 gets a tick and an image and row 3 a selection, so after the swap each property shows
  // whether it moved with the row or stayed at its index.
  m_list.SetCheck(1, true);
  // The pixmaps are left unfilled because this test compares image indices and not what is drawn.
  m_list.SetImageList({QPixmap(16, 16), QPixmap(16, 16)});
  m_list.SetItemImage(1, 1, 1);
  m_list.SetItemSelected(3, true);
  m_list.SwapRows(1, 3);
  EXPECT_EQ(ValueOf(m_list, 3), 1);
  EXPECT_EQ(ValueOf(m_list, 1), 3);
  // Row 1 was built with the count 1 x 10, so "10" in row 3 shows that the texts moved as well.
  EXPECT_EQ(m_list.GetItemText(3, 1), "10");
  EXPECT_TRUE(m_list.GetCheck(3));
  EXPECT_FALSE(m_list.GetCheck(1));
  EXPECT_EQ(m_list.GetItemImage(3, 1), 1);
  EXPECT_EQ(m_list.GetItemImage(1, 1), -1);
  EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{3}) << "the selection stays where it was";

  // The new object briefly makes six; the count is five again only if the list destroyed the data
  // it replaced.
  m_list.SetItemData(0, std::make_unique<SCountedData>(9));
  EXPECT_EQ(SCountedData::s_nAlive, 5) << "replaced data is freed";
  EXPECT_TRUE(m_list.DeleteItem(0));
  EXPECT_EQ(SCountedData::s_nAlive, 4);
  m_list.DeleteAllItems();
  EXPECT_EQ(SCountedData::s_nAlive, 0);
  // Row 0 no longer exists, so the query must cope with an index outside an empty list.
  EXPECT_EQ(m_list.GetItemData(0), nullptr);
}

// The colour at the middle of a cell's icon; none without an icon.
QColor IconColour(const CListViewCtrl& list, int nRow, int nColumn) {
  // The cell must exist, as the item is used without a null check; the fixture's rows have one in
  // both columns.
  const QIcon icon = list.item(nRow, nColumn)->icon();
  // An invalid colour stands for no icon, which keeps a missing image apart from one of any real
  // colour.
  return icon.isNull() ? QColor() : icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

// One solid colour at the size IconColour asks for, so the pixel at (8, 8) identifies the picture.
QPixmap Filled(Qt::GlobalColor colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(colour);
  return pixmap;
}

// A row rewritten with the images it shows is no change to the view; a
// new image is, and a new image list redraws the cells showing one.
TEST_F(ListViewCtrlTest, ImagesChangeTheViewOnlyWhenTheyChange) {
  m_list.SetImageList({Filled(Qt::red), Filled(Qt::blue)});
  ASSERT_TRUE(m_list.SetItemImage(2, 0, 1));
  // Created after the first image is set, so that change is not counted and the three calls below
  // must leave the count at zero.
  QSignalSpy changes(m_list.model(), &QAbstractItemModel::dataChanged);
  EXPECT_TRUE(m_list.SetItemImage(2, 0, 1));
  EXPECT_TRUE(m_list.SetItemImage(3, 0, -1));
  // The list holds images 0 and 1. Index 7 is accepted but shows nothing, and the cell showed
  // nothing before, so the model must stay silent.
  EXPECT_TRUE(m_list.SetItemImage(3, 1, 7)) << "beyond the list: no image, as before";
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(IconColour(m_list, 2, 0), QColor(Qt::blue));

  EXPECT_TRUE(m_list.SetItemImage(2, 0, 0));
  // At least one, because how many signals the model sends for one new image is not part of what
  // is checked.
  EXPECT_GE(changes.count(), 1);
  EXPECT_EQ(m_list.GetItemImage(2, 0), 0);
  EXPECT_EQ(IconColour(m_list, 2, 0), QColor(Qt::red));

  // The cell keeps index 0 while the picture behind it turns from red to green, so its icon must
  // be made again although its index is unchanged.
  m_list.SetImageList({Filled(Qt::green), Filled(Qt::blue)});
  EXPECT_EQ(m_list.GetItemImage(2, 0), 0);
  EXPECT_EQ(IconColour(m_list, 2, 0), QColor(Qt::green));
  EXPECT_FALSE(IconColour(m_list, 3, 0).isValid());
  m_list.SetImageList({});
  EXPECT_EQ(m_list.GetItemImage(2, 0), -1) << "an image the new list lacks is gone";
  EXPECT_FALSE(IconColour(m_list, 2, 0).isValid());
}

TEST_F(ListViewCtrlTest, ReportsChangedCheckBoxesButNotNewOrMovedRows) {
  std::vector<std::pair<int, bool>> changes;
  // Set after SetUp has made the rows, so whatever is recorded comes from the calls below.
  m_list.SetCheckChangedHandler([&changes](int nRow, bool bChecked) { changes.emplace_back(nRow, bChecked); });
  m_list.InsertItem(5, "new");
  m_list.SwapRows(0, 5);
  // Column 0 holds the check box too, so this changes the very cell whose changes are watched,
  // without changing its tick.
  m_list.SetItemText(2, 0, "renamed");
  EXPECT_TRUE(changes.empty());

  m_list.SetCheck(2, true);
  m_list.SetCheck(2, true);
  // Row 2 is ticked at this point. Taking the boxes away makes it read unchecked, yet this must
  // not be reported as a change, and neither must bringing them back.
  m_list.SetCheckBoxes(false);
  EXPECT_FALSE(m_list.GetCheck(2)) << "a list without check boxes has no ticked rows";
  EXPECT_FALSE(m_list.SetCheck(2, true));
  m_list.SetCheckBoxes(true);
  QTest::mouseClick(m_list.viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxCentre(4));
  // The first entry comes from the first SetCheck on row 2, the second from the user's click on
  // row 4. The repeated SetCheck, the refused one and both switches of the check boxes add none.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{2, true}, {4, true}}))
      << "a box set to its state is no change";
}

TEST_F(ListViewCtrlTest, FindsRowsCellsAndToolsUnderAPoint) {
  int nRow = -1;
  int nColumn = -1;
  EXPECT_EQ(m_list.HitTest(CellCentre(2, 1)), 2);
  ASSERT_TRUE(m_list.SubItemHitTest(CellCentre(3, 1), nRow, nColumn));
  EXPECT_EQ(std::make_pair(nRow, nColumn), std::make_pair(3, 1));
  // Row 3 x 1000 + column 1.
  EXPECT_EQ(m_list.ToolHitTest(CellCentre(3, 1)), 3001);
  // Its x of 5 lies within column 0, so the miss is due to there being no row at that height.
  const QPoint below(5, m_list.viewport()->height() - 2);
  EXPECT_EQ(m_list.HitTest(below), -1);
  EXPECT_FALSE(m_list.SubItemHitTest(below, nRow, nColumn));
  EXPECT_EQ(m_list.ToolHitTest(below), -1);
  EXPECT_FALSE(m_list.CreateDragImage(1).isNull());
  EXPECT_TRUE(m_list.CreateDragImage(9).isNull());
}

TEST_F(ListViewCtrlTest, ADragBeginsOverThePressedRowKeepingASelectionOfSeveral) {
  std::vector<int> starts;
  m_list.SetBeginDragHandler([&starts](int nRow, const QPoint&) { starts.push_back(nRow); });
  m_list.SetItemSelected(1, true);
  m_list.SetItemSelected(3, true);
  QTest::mousePress(m_list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(3, 0));
  EXPECT_EQ(m_list.GetSelectedItems(), (std::vector<int>{1, 3})) << "a press on a selected row keeps the selection";
  // The first move stays over row 3, three pixels above the press, and the others go on to rows 2
  // and 1. The drag must be reported once and with the pressed row 3, not the row the mouse has
  // reached by then.
  for (const int nRow : {3, 2, 1}) {
    QTest::mouseMove(m_list.viewport(), CellCentre(nRow, 0) + QPoint(0, -3));
  }
  EXPECT_EQ(starts, std::vector<int>{3});
  // Ends the drag, so the click that follows is a press and release of its own.
  QTest::mouseRelease(m_list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, 0));

  // A press and a release without moving select the row alone.
  QTest::mouseClick(m_list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(3, 0));
  EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{3});
  // Still the one start from before: a click that does not move begins no drag.
  EXPECT_EQ(starts.size(), 1u);
}

// Rows first to last of every column, as a drag or a shift-click selects.
QItemSelection RowSpan(const CListViewCtrl& list, int nFirst, int nLast) {
  // From the first cell of nFirst to the last cell of nLast, so the range covers whole rows
  // without needing the Rows flag. With two columns, rows 1 to 3 span (1, 0) to (3, 1).
  return QItemSelection(list.model()->index(nFirst, 0), list.model()->index(nLast, list.columnCount() - 1));
}

TEST_F(ListViewCtrlTest, TheSelectedRowsAreThoseTheViewShowsSelectedHoweverTheSelectionWasMade) {
  using Flags = QItemSelectionModel::SelectionFlags;
  // None of these flags includes Clear, so successive calls build on one another as separate user
  // gestures would.
  const Flags select = QItemSelectionModel::Select;
  const Flags deselect = QItemSelectionModel::Deselect;
  const Flags toggle = QItemSelectionModel::Toggle;
  // Added to a command, it replaces the span of the previous select call, which Qt keeps open.
  // Without it, the open span is first merged into the settled selection.
  const Flags current = QItemSelectionModel::Current;
  struct SCase {
    const char* m_pName;
    std::function<void(CListViewCtrl&)> m_make;
    std::vector<int> m_anRows;
  };
  const std::vector<SCase> cases = {
      {"nothing", [](CListViewCtrl&) {}, {}},
      {"one row", [&](CListViewCtrl& list) { list.selectionModel()->select(RowSpan(list, 2, 2), select); }, {2}},
      {"a span", [&](CListViewCtrl& list) { list.selectionModel()->select(RowSpan(list, 1, 3), select); }, {1, 2, 3}},
      {"spans that overlap",
       [&](CListViewCtrl& list) {
         list.selectionModel()->select(RowSpan(list, 0, 2), select);
         list.selectionModel()->select(RowSpan(list, 1, 3), select);
       },
       {0, 1, 2, 3}},
      {"a row taken out of a span",
       [&](CListViewCtrl& list) {
         list.selectionModel()->select(RowSpan(list, 0, 4), select);
         list.selectionModel()->select(RowSpan(list, 2, 2), deselect);
       },
       {0, 1, 3, 4}},
      {"a span toggled over another",
       [&](CListViewCtrl& list) {
         list.selectionModel()->select(RowSpan(list, 1, 3), select);
         // Rows 2 and 3 were selected and go off, row 4 was not and comes on, and row 1 is
         // untouched.
         list.selectionModel()->select(RowSpan(list, 2, 4), toggle);
       },
       {1, 4}},
      // A drag's span replaces the span it began with, over what was
      // selected before.
      {"a drag still selecting",
       [&](CListViewCtrl& list) {
         list.selectionModel()->select(RowSpan(list, 0, 0), select);
         list.selectionModel()->select(RowSpan(list, 4, 4), select);
         // Row 0 was settled when the second call came, but row 4 is still the open span and gives
         // way to rows 2 and 3.
         list.selectionModel()->select(RowSpan(list, 2, 3), select | current);
       },
       {0, 2, 3}},
      {"a drag still deselecting",
       [&](CListViewCtrl& list) {
         list.selectionModel()->select(RowSpan(list, 0, 4), select);
         list.selectionModel()->select(RowSpan(list, 4, 4), deselect);
         // The open span took row 4 out. Replacing it with rows 1 and 2 brings row 4 back, which
         // leaves 0, 3 and 4.
         list.selectionModel()->select(RowSpan(list, 1, 2), deselect | current);
       },
       {0, 3, 4}},
      {"a cell of another column alone",
       [&](CListViewCtrl& list) { list.selectionModel()->select(list.model()->index(2, 1), select); },
       {}},
      {"a row whose first cell cannot be selected",
       [&](CListViewCtrl& list) {
         list.selectionModel()->select(RowSpan(list, 1, 3), select);
         // The selection model's range still runs over row 2, but Qt reports a cell that is not
         // selectable as unselected, and column 0 decides for the row.
         list.item(2, 0)->setFlags(list.item(2, 0)->flags() & ~Qt::ItemIsSelectable);
       },
       {1, 3}},
      {"a row removed above the selection",
       [&](CListViewCtrl& list) {
         list.selectionModel()->select(RowSpan(list, 3, 4), select);
         // The selected rows 3 and 4 move up by one, so they are found at 2 and 3.
         list.DeleteItem(1);
       },
       {2, 3}},
  };
  for (const SCase& c : cases) {
    // A new list for each case, so no selection or open span is carried over. It is never shown,
    // as selection needs no window.
    CListViewCtrl list;
    list.InsertColumn(0, "Name", EColumnAlignment::Left, 80);
    list.InsertColumn(1, "Count", EColumnAlignment::Right, 60);
    for (int n = 0; n < 5; ++n) {
      list.InsertItem(n, QStringLiteral("row %1").arg(n));
    }
    c.m_make(list);
    // Gathered by asking row by row, then compared with the list's own answer, so the two ways of
    // reading the selection must agree. The loop runs upwards, which also checks the ascending
    // order.
    std::vector<int> shown;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
      if (list.IsItemSelected(nRow)) {
        shown.push_back(nRow);
      }
    }
    EXPECT_EQ(shown, c.m_anRows) << c.m_pName;
    EXPECT_EQ(list.GetSelectedItems(), c.m_anRows) << c.m_pName;
  }
}

// A row selected alone replaces whatever was selected, a drag's span still
// open included, in one change that the view hears once, and covers every
// column of the row; a row outside the list changes nothing.
TEST_F(ListViewCtrlTest, ARowSelectedAloneReplacesTheSelectionInOneChange) {
  const QItemSelectionModel::SelectionFlags select = QItemSelectionModel::Select;
  struct SCase {
    const char* m_pName;
    std::function<void(CListViewCtrl&)> m_before;
    int m_nRow;
    bool m_bSelected;
    std::vector<int> m_anRows;
  };
  const std::vector<SCase> cases = {
      {"nothing before", [](CListViewCtrl&) {}, 2, true, {2}},
      {"other rows before",
       [&](CListViewCtrl& list) {
         list.selectionModel()->select(RowSpan(list, 0, 1), select);
         list.selectionModel()->select(RowSpan(list, 4, 4), select);
       },
       3, true, {3}},
      {"the row among others", [&](CListViewCtrl& list) { list.selectionModel()->select(RowSpan(list, 1, 3), select); },
       2, true, {2}},
      {"a drag still selecting",
       [&](CListViewCtrl& list) {
         list.selectionModel()->select(RowSpan(list, 0, 0), select);
         // Current makes rows 2 and 3 the open span in place of row 0, which was itself still
         // open. Selecting row 4 alone must drop an open span as well as settled ranges.
         list.selectionModel()->select(RowSpan(list, 2, 3), select | QItemSelectionModel::Current);
       },
       4, true, {4}},
      {"a row outside the list", [&](CListViewCtrl& list) { list.selectionModel()->select(RowSpan(list, 1, 1), select); },
       9, false, {1}},
  };
  for (const SCase& c : cases) {
    // These cases share the fixture's list, so each starts by emptying the selection the previous
    // one left.
    m_list.selectionModel()->clear();
    c.m_before(m_list);
    // Attached after the case's own preparation, so it counts the signals of SelectOnlyItem alone.
    QSignalSpy changes(m_list.selectionModel(), &QItemSelectionModel::selectionChanged);
    EXPECT_EQ(m_list.SelectOnlyItem(c.m_nRow), c.m_bSelected) << c.m_pName;
    EXPECT_EQ(m_list.GetSelectedItems(), c.m_anRows) << c.m_pName;
    // A clear followed by a separate select would send two signals; a row outside the list must
    // send none and leave the old selection.
    EXPECT_EQ(changes.count(), c.m_bSelected ? 1 : 0) << c.m_pName;
    for (const int nRow : c.m_anRows) {
      // The list's getter goes by column 0, whereas the selection model's isRowSelected wants the
      // whole row, so this is what shows that every column was covered.
      EXPECT_TRUE(m_list.selectionModel()->isRowSelected(nRow, QModelIndex())) << c.m_pName << " " << nRow;
    }
  }
}

TEST(DragImageTest, FollowsThePointByItsHotSpotUntilItLeaves) {
  QWidget window;
  window.resize(200, 100);
  QPixmap picture(20, 10);
  picture.fill(Qt::red);
  // With the hot spot at the picture's corner, its position equals the point given, so the move to
  // (50, 45) can be compared directly.
  platform::CDragImage image(picture, QPoint(0, 0));
  EXPECT_FALSE(image.IsShown());
  window.show();
  image.DragEnter(window, QPoint(30, 40));
  EXPECT_TRUE(image.IsShown());
  image.DragMove(QPoint(50, 45));
  EXPECT_EQ(image.GetPosition(), QPoint(50, 45));
  image.DragLeave();
  EXPECT_FALSE(image.IsShown());
}

// A double-clicked cell takes no typing and shows no frame of its own: the
// row looks the same whichever of its cells was clicked. The user came to
// the list with Tab, after which the style frames the current cell.
TEST_F(ListViewCtrlTest, ADoubleClickedCellTakesNoTypingAndDrawsNoFrame) {
  QApplication::setActiveWindow(&m_list);
  m_list.setFocus(Qt::TabFocusReason);
  // Focus arrives through the window system's events, so it is waited for and not assumed after
  // the call.
  ASSERT_TRUE(QTest::qWaitFor([this] { return m_list.hasFocus(); }, 5000));
  // Set by hand because setFocus with a Tab reason sends no Tab key. Without it a style may leave
  // out the focus frame, and the image comparison would prove nothing.
  m_list.setAttribute(Qt::WA_KeyboardFocusChange);
  const auto rowImage = [this] {
    const QRect row = m_list.visualRect(m_list.model()->index(1, 0)).united(
        m_list.visualRect(m_list.model()->index(1, 1)));
    return m_list.viewport()->grab(row).toImage();
  };
  QTest::mouseDClick(m_list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, 1));
  // Were an editor open, these keys would replace the text; the count must still be 1 x 10.
  QTest::keyClicks(m_list.viewport(), QStringLiteral("7x"));
  EXPECT_EQ(m_list.GetItemText(1, 1), QStringLiteral("10"));
  EXPECT_TRUE(platform::IsRowSelected(m_list, 1));
  const QImage clickedCount = rowImage();
  // NoUpdate moves the current cell within the row and leaves the selection alone, so a frame
  // drawn by a single cell would be the one difference between the two images.
  m_list.selectionModel()->setCurrentIndex(m_list.model()->index(1, 0), QItemSelectionModel::NoUpdate);
  EXPECT_EQ(rowImage(), clickedCount);
}

// The keyboard's current row is framed whole, selected or not: Ctrl and
// the arrows move it over unselected rows of a list that selects several,
// and the user sees where Ctrl+Space would act.
TEST_F(ListViewCtrlTest, TheKeyboardsCurrentRowIsFramedWhole) {
  QApplication::setActiveWindow(&m_list);
  m_list.setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([this] { return m_list.hasFocus(); }, 5000));
  const auto rowImage = [this](int nRow) {
    const QRect row = m_list.visualRect(m_list.model()->index(nRow, 0)).united(
        m_list.visualRect(m_list.model()->index(nRow, 1)));
    return m_list.viewport()->grab(row).toImage();
  };
  QTest::mouseClick(m_list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, 1));
  ASSERT_TRUE(platform::IsRowSelected(m_list, 0));
  // Row 2 neither selected nor current: the reference for both the framed and the unframed state
  // below.
  const QImage notCurrent = rowImage(2);
  // The click made row 0 current, so two steps reach row 2.
  QTest::keyClick(m_list.viewport(), Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(m_list.viewport(), Qt::Key_Down, Qt::ControlModifier);
  ASSERT_EQ(m_list.currentIndex().row(), 2);
  EXPECT_FALSE(platform::IsRowSelected(m_list, 2));
  EXPECT_TRUE(platform::IsRowSelected(m_list, 0)) << "Ctrl and the arrows move the current row only";
  EXPECT_NE(rowImage(2), notCurrent) << "the current row unmarked";
  QTest::keyClick(m_list.viewport(), Qt::Key_Down, Qt::ControlModifier);
  // A grab paints the row anew, so this proves what the list draws, not that the screen was
  // refreshed; the next test covers that.
  EXPECT_EQ(rowImage(2), notCurrent) << "the mark left behind";
}

// After each key of the keyboard's current row (Ctrl and the arrows, which
// move it alone, and the focus leaving and coming back), the screen shows
// the row left unframed and the row entered framed across all its cells:
// each as a fresh painting of the whole row shows it.
TEST_F(ListViewCtrlTest, TheScreenFramesTheCurrentRowWholeAfterEachKey) {
  QApplication::setActiveWindow(&m_list);
  m_list.setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([this] { return m_list.hasFocus(); }, 5000));
  QTest::mouseClick(m_list.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, 1));
  ASSERT_TRUE(platform::IsRowSelected(m_list, 0));
  // Row 3 serves as the reference because it is never selected in this test. Images of other rows
  // cannot be compared with it, as their texts differ.
  const QImage unframed = RepaintedRow(m_list, 3);
  const auto expectShownAsPainted = [this](int nRow, const char* szWhat) {
    // Painted once before the wait, then held against what is shown until they match or five
    // seconds pass, since repaints are delivered later by the event loop.
    const QImage painted = RepaintedRow(m_list, nRow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownRow(m_list, nRow) == painted; }, 5000))
        << "row " << nRow << ", " << szWhat << ", not shown as a fresh painting shows it";
    return painted;
  };
  // The entries form a chain from the clicked row 0: each row left is the row entered before it,
  // through 1, 2, 3, 2, 4 and back to 0. An entry added in between must keep the chain whole.
  const struct {
    Qt::Key m_eKey;
    int m_nLeft;
    int m_nEntered;
  } keys[] = {{Qt::Key_Down, 0, 1}, {Qt::Key_Down, 1, 2}, {Qt::Key_Down, 2, 3},
              {Qt::Key_Up, 3, 2},   {Qt::Key_End, 2, 4},  {Qt::Key_Home, 4, 0}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.m_nEntered);
    QTest::keyClick(m_list.viewport(), key.m_eKey, Qt::ControlModifier);
    ASSERT_EQ(m_list.currentIndex().row(), key.m_nEntered);
    expectShownAsPainted(key.m_nLeft, "the row left");
    const QImage entered = expectShownAsPainted(key.m_nEntered, "the row entered");
    if (key.m_nEntered == 3) {
      EXPECT_NE(entered, unframed) << "the current row unmarked";
    }
  }
  // The focus gone, the frame goes; back, it frames the whole row again.
  EXPECT_TRUE(platform::IsRowSelected(m_list, 0));
  // The loop ended on row 0, so three steps lead to row 3, the row with a reference image.
  QTest::keyClick(m_list.viewport(), Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(m_list.viewport(), Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(m_list.viewport(), Qt::Key_Down, Qt::ControlModifier);
  ASSERT_EQ(m_list.currentIndex().row(), 3);
  m_list.clearFocus();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !m_list.hasFocus(); }, 5000));
  // Matching the first image of the row shows that losing the focus takes away the whole frame and
  // leaves nothing else changed.
  EXPECT_EQ(expectShownAsPainted(3, "the focus gone"), unframed);
  m_list.setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([this] { return m_list.hasFocus(); }, 5000));
  EXPECT_NE(expectShownAsPainted(3, "the focus back"), unframed);
  platform::testing::ReleaseModifiers(*m_list.viewport());
}

}  // namespace
