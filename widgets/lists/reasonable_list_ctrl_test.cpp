/*
 * Checks the list with its own attribute store, and its header, through painted pixels, returned
 * pointers and recorded callbacks. The list fixture is shown with four rows of empty text, so that
 * the middle of a cell shows nothing but its background. The tests fill the store directly or let
 * GetRowAttributes grow it, and then look at what the list paints or answers. The header tests use
 * a list or header of their own, since they need other headings, pictures and heights.
 */
#include "widgets/lists/reasonable_list_ctrl.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QStringList>
#include <QtTest/QTest>
#include <algorithm>
#include <vector>

#include "widgets/lists/list_selection.h"
#include "widgets/lists/reasonable_header_ctrl.h"

namespace ui {
namespace {

// Renders the widget anew on each call, so it sees the present state; the point is in the widget's
// own coordinates, which for cells means passing the viewport.
QColor PixelAt(QWidget& widget, const QPoint& point) { return widget.grab().toImage().pixelColor(point); }

// The rows have the indexes 0 to 3, so 4 is the first one beyond the list. The attribute store
// starts empty.
class ReasonableListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_list.SetCheckBoxes(true);
    m_list.InsertColumn(0, "Name", platform::EColumnAlignment::Left, 80);
    m_list.InsertColumn(1, "Value", platform::EColumnAlignment::Right, 80);
    for (int n = 0; n < 4; ++n) {
      m_list.InsertItem(n, QString());
    }
    // The forced height starts at 0, which hides the header; -1 gives it back its own height.
    m_list.GetHeaderCtrl().SetForcedHeight(-1);
    m_list.resize(300, 200);
    m_list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
  }
  QPoint CellCentre(int nRow, int nColumn) const {
    return m_list.visualRect(m_list.model()->index(nRow, nColumn)).center();
  }

  CReasonableListCtrl m_list;
};

TEST_F(ReasonableListCtrlTest, PaintsCellsInTheirColoursAndSelectedRowsInTheSelectionColour) {
  // Row 0 has an empty list of entries, row 1 has one entry without colours and one with a blue
  // background, and rows 2 and 3 lie beyond the store. The four pixels below cover these kinds of
  // row.
  m_list.GetAttributeStore() = {{},
                                {{-1, -1, {}}, {static_cast<std::int32_t>(platform::MakeColorRef(0, 0, 255)), -1, {}}}};
  m_list.SetItemSelected(0, true);
  m_list.SetItemSelected(1, true);
  EXPECT_EQ(PixelAt(*m_list.viewport(), CellCentre(0, 1)), QColor(255, 255, 205)) << "a selected row without entries";
  EXPECT_EQ(PixelAt(*m_list.viewport(), CellCentre(1, 0)), QColor(255, 255, 205)) << "an entry without a colour";
  EXPECT_EQ(PixelAt(*m_list.viewport(), CellCentre(1, 1)), QColor(0, 0, 255)) << "the cell's own colour wins";
  EXPECT_EQ(PixelAt(*m_list.viewport(), CellCentre(2, 1)), m_list.palette().color(QPalette::Base));
}

TEST_F(ReasonableListCtrlTest, KeepsCellEntriesByRowAndGrowsARowsFirstEntryOnDemand) {
  EXPECT_EQ(m_list.GetCellAttributes(0, 0), nullptr);
  EXPECT_EQ(m_list.GetRowAttributes(-1), nullptr);
  EXPECT_EQ(m_list.GetRowAttributes(4), nullptr) << "beyond the list";
  // Growing the store up to row 2 also makes rows 0 and 1, but leaves them without entries, hence
  // the size of 3 and the null results that follow.
  SReasonableCellAttributes* pRow = m_list.GetRowAttributes(2);
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(m_list.GetAttributeStore().size(), 3u);
  EXPECT_EQ(m_list.GetCellAttributes(2, 0), pRow);
  EXPECT_EQ(m_list.GetCellAttributes(2, 1), nullptr) << "one entry only";
  EXPECT_EQ(m_list.GetCellAttributes(1, -1), nullptr);

  pRow->m_strToolTip = QString(100, QLatin1Char('x'));
  EXPECT_EQ(m_list.GetToolTipAt(CellCentre(2, 0)), QString(100, QLatin1Char('x')))
      << "shown whole";
  EXPECT_EQ(m_list.GetToolTipAt(CellCentre(1, 0)), "") << "a cell without an entry shows none";
  // The hit test goes by the place in the list: this cell has no entry in the store and is found
  // all the same.
  EXPECT_EQ(m_list.ToolHitTest(CellCentre(2, 1)), 2001);
}

TEST_F(ReasonableListCtrlTest, MovesTheSelectionByOneRowWithinTheList) {
  struct SCase {
    std::vector<int> selected;
    bool bNext;
    bool bMoved;
    std::vector<int> after;
  };
  // Both ends refuse the move and keep the selection as it was. In the last case only the first
  // selected row moves, so 1 and 3 become 2 and 3.
  const std::vector<SCase> cases{
      {{}, false, false, {}},  {{0}, false, false, {0}}, {{2}, false, true, {1}},
      {{3}, true, false, {3}}, {{1}, true, true, {2}},   {{1, 3}, true, true, {2, 3}},
  };
  for (const SCase& c : cases) {
    // Selecting a row adds to the selection, so what the case before left has to go first.
    ClearListSelection(&m_list);
    for (const int nRow : c.selected) {
      m_list.SetItemSelected(nRow, true);
    }
    EXPECT_EQ(c.bNext ? m_list.SelectNextRow() : m_list.SelectPreviousRow(), c.bMoved);
    EXPECT_EQ(m_list.GetSelectedItems(), c.after);
  }
  // The helper has to accept a null list and simply return.
  ClearListSelection(nullptr);
}

TEST_F(ReasonableListCtrlTest, TellsItsOwnerOfNewlySelectedRowsAndChangedBoxesUnlessSuppressed) {
  std::vector<int> selected;
  std::vector<std::pair<int, bool>> checked;
  m_list.SetSelectionCallback([&selected](int nRow) { selected.push_back(nRow); });
  m_list.SetCheckCallback([&checked](int nRow, bool bChecked) { checked.emplace_back(nRow, bChecked); });
  m_list.SetItemSelected(1, true);
  // Row 1 is still selected when row 3 joins it, yet must not be reported a second time; the
  // expected rows are 1 and 3, once each.
  m_list.SetItemSelected(3, true);
  m_list.SetCheck(2, true);
  // Set after the first changes, so the selection and the check of row 0 are the only ones that
  // must be missing from both records.
  m_list.m_bSuppressNotifications = true;
  m_list.SetItemSelected(0, true);
  m_list.SetCheck(0, true);
  EXPECT_EQ(selected, (std::vector<int>{1, 3}));
  EXPECT_EQ(checked, (std::vector<std::pair<int, bool>>{{2, true}}));
}

TEST(ReasonableHeaderCtrlTest, DrawsAPictureNamedByItsTextOrTheTextItself) {
  CReasonableListCtrl list;
  list.resize(400, 100);
  // One heading for each path: a number with an underscore, an underscore without a number, and
  // plain text that must not be taken for a picture.
  const std::vector<QString> headings{"3_", "Mean_", "Mean"};
  for (std::size_t n = 0; n < headings.size(); ++n) {
    list.InsertColumn(static_cast<int>(n), headings[n], platform::EColumnAlignment::Left, 100);
  }
  std::vector<QPixmap> images;
  // Four plain colours make the picture's index readable from a single pixel: index 0 is red and
  // index 3 magenta.
  for (const QColor colour : {Qt::red, Qt::green, Qt::blue, Qt::magenta}) {
    QPixmap picture(12, 12);
    picture.fill(colour);
    images.push_back(picture);
  }
  CReasonableHeaderCtrl& header = list.GetHeaderCtrl();
  header.SetImageList(images);
  EXPECT_EQ(header.sizeHint().height(), 0) << "hidden until the owner gives a height";
  header.SetForcedHeight(30);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  EXPECT_EQ(header.height(), 30);

  const QImage picture = header.grab().toImage();
  // A height of 16 lies inside the picture: the forced 30 less the top offset of 1 leaves 29, so a
  // picture 12 high starts at 1 + (29 - 12) / 2 = 9 and ends at 20.
  const auto centreOf = [&header](int nSection) {
    return QPoint(header.sectionViewportPosition(nSection) + header.sectionSize(nSection) / 2, 16);
  };
  EXPECT_EQ(picture.pixelColor(centreOf(0)), QColor(Qt::magenta)) << "image 3";
  EXPECT_EQ(picture.pixelColor(centreOf(1)), QColor(Qt::red)) << "no leading digits: image 0";
  const QColor face = header.palette().color(QPalette::Button);
  // Where the letters fall depends on the font, so one pixel differing from the face anywhere
  // along the section is enough.
  bool bTextDrawn = false;
  for (int x = header.sectionViewportPosition(2); x < header.sectionViewportPosition(2) + 100; ++x) {
    bTextDrawn = bTextDrawn || picture.pixelColor(x, 16) != face;
  }
  EXPECT_TRUE(bTextDrawn);

  // The picture is 12 wide and the section now 8, so only the face is drawn; 4 is the middle of
  // the narrowed section.
  list.setColumnWidth(0, 8);
  EXPECT_NE(header.grab().toImage().pixelColor(4, 16), QColor(Qt::magenta)) << "too narrow for its picture";
}

// A heading of two lines is shortened line by line: whole where each line
// fits its section, though the two as one line would not; only the line
// too long for the section loses its end.
TEST(ReasonableHeaderCtrlTest, ShortensEachLineOfAHeadingOnItsOwn) {
  // No model or window is needed: GetShownText works from the header's font and the width passed
  // in.
  CReasonableHeaderCtrl header;
  const QFontMetrics metrics = header.fontMetrics();
  const QString first = QStringLiteral("WS/WD");
  const QString second = QStringLiteral("Time Steps");
  const int nLines = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
  const QString heading = first + QLatin1Char('\n') + second;
  // Makes sure that the test can tell the two ways apart: shortened as a single line, the heading
  // would not fit in the width used next.
  ASSERT_GT(metrics.horizontalAdvance(first + QLatin1Char(' ') + second), nLines + 8);
  EXPECT_EQ(header.GetShownText(heading, nLines + 2), heading);
  // Leaves room for the first line with 2 pixels to spare, but not for the second.
  const int nNarrow = metrics.horizontalAdvance(first) + 2;
  ASSERT_LT(nNarrow, metrics.horizontalAdvance(second));
  const QStringList shown = header.GetShownText(heading, nNarrow).split(QLatin1Char('\n'));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], first);
  // The character is the ellipsis that Qt puts in place of the cut end, and the width checked next
  // includes it.
  EXPECT_TRUE(shown[1].endsWith(QChar(0x2026))) << shown[1].toStdString();
  EXPECT_LE(metrics.horizontalAdvance(shown[1]), nNarrow);
}

}  // namespace
}  // namespace ui
