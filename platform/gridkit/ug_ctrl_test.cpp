#include "platform/gridkit/ug_ctrl.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <vector>

#include "platform/gridkit/ug_edit.h"

namespace platform::gridkit {
namespace {

class CRecordingGrid final : public CUGCtrl {
 public:
  CRecordingGrid() : m_edit(*this, Qt::AlignLeft, 2) { SetDefaultEditor(&m_edit); }
  void OnCellTextChanged(int col, int row) override { m_changed.emplace_back(col, row); }
  void OnPasteStarting() override { m_events.push_back("start"); }
  void OnPasteFinished(int col, int row) override {
    m_events.push_back("finish " + std::to_string(col) + "," + std::to_string(row));
  }
  void OnViewMoved() override { ++m_nViewMoves; }

  CUGEdit m_edit;
  std::vector<std::pair<int, int>> m_changed;
  std::vector<std::string> m_events;
  int m_nViewMoves = 0;
};

// A grid of 2 heading rows, 1 row-heading column of 30 pixels and 4
// columns of 50 by 100 rows of 20 pixels, shown with a cell area of two
// columns and five rows.
class GridKit : public ::testing::Test {
 protected:
  void SetUp() override {
    m_grid.SetNumberOfHeadingRows(2);
    m_grid.SetNumberOfColumns(4);
    m_grid.SetNumberOfRows(100);
    m_grid.SetColumnWidth(-1, 30);
    for (int col = 0; col < 4; ++col) {
      m_grid.SetColumnWidth(col, 50);
    }
    m_grid.SetVScrollWidth(0);
    m_grid.SetHScrollHeight(0);
    m_grid.resize(130 + 2 * m_grid.frameWidth(), 140 + 2 * m_grid.frameWidth());
    m_grid.show();
    m_grid.AdjustComponentSizes();
  }

  CRecordingGrid m_grid;
};

TEST_F(GridKit, HeadingBandsStayInPlaceWhileTheCellsScroll) {
  EXPECT_EQ(m_grid.GetCellRect(-1, -2), QRect(0, 0, 30, 20));
  EXPECT_EQ(m_grid.GetCellRect(0, 0), QRect(30, 40, 50, 20));
  m_grid.SetTopRow(10);
  m_grid.SetLeftCol(1);
  EXPECT_EQ(m_grid.GetTopRow(), 10);
  EXPECT_EQ(m_grid.GetBottomRow(), 14);  // five rows of 20 in 100 pixels
  EXPECT_EQ(m_grid.GetCellRect(1, 10), QRect(30, 40, 50, 20));
  EXPECT_EQ(m_grid.GetCellRect(1, -1), QRect(30, 20, 50, 20));
  EXPECT_EQ(m_grid.GetCellRect(-1, 12), QRect(0, 80, 30, 20));
  int col = 0;
  int row = 0;
  ASSERT_TRUE(m_grid.GetCellFromPoint(QPoint(85, 65), col, row));
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(2, 11));
  ASSERT_TRUE(m_grid.GetCellFromPoint(QPoint(5, 5), col, row));
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(-1, -2));
  EXPECT_GE(m_grid.m_nViewMoves, 2);
}

TEST_F(GridKit, PaintsHeadingsCellsAndMergedRangesWhereTheyLie) {
  m_grid.SetBackColor(1, 0, MakeColorRef(255, 0, 0));
  ASSERT_TRUE(m_grid.JoinCells({0, 1, 1, 2}));
  m_grid.SetBackColor(0, 1, MakeColorRef(0, 0, 255));
  const QImage image = m_grid.viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(95, 50), QColor(255, 0, 0));
  // The merged block is painted by its first cell over all four cells.
  EXPECT_EQ(image.pixelColor(100, 85), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(45, 50), QColor(Qt::white));
  EXPECT_NE(image.pixelColor(10, 10), QColor(Qt::white));  // heading face
}

TEST_F(GridKit, RefusesRangesOutsideTheGridOrBackwards) {
  EXPECT_FALSE(m_grid.JoinCells({0, 0, 4, 0}));
  EXPECT_FALSE(m_grid.JoinCells({1, 0, 0, 0}));
  EXPECT_FALSE(m_grid.JoinCells({0, -3, 0, 0}));
  EXPECT_TRUE(m_grid.JoinCells({-1, -2, 0, -1}));
  EXPECT_EQ(m_grid.FindJoin(0, -2), &m_grid.GetJoins().front());
}

TEST_F(GridKit, WritesRowsOnlyWhenTheirCellsAreWritten) {
  m_grid.SetNumberOfRows(525960);
  m_grid.SetRowHeight(7, 25);  // one height for every row of so long a table
  EXPECT_EQ(m_grid.GetRowHeight(500000), 25);
  m_grid.SetText(3, 500000, QStringLiteral("x"));
  EXPECT_EQ(m_grid.GetText(3, 500000), QStringLiteral("x"));
  EXPECT_EQ(m_grid.GetText(3, 499999), QString());
  EXPECT_EQ(m_grid.GetCellForWriting(4, 0), nullptr);
}

// Every way the grid writes a cell after a snapshot leaves the snapshot as
// it was, and rows the grid did not write stay shared, not copied.
TEST_F(GridKit, ASnapshotKeepsTheCellsOfItsMomentWhateverTheGridWritesAfter) {
  const auto text = [](int col, int row) { return QStringLiteral("c%1r%2").arg(col).arg(row); };
  const auto fill = [&](CUGCtrl& grid) {
    for (int row = -2; row < 3; ++row) {
      for (int col = -1; col < 4; ++col) {
        grid.SetText(col, row, text(col, row));
        grid.SetBackColor(col, row, MakeColorRef(10, 20, 30));
      }
    }
  };
  struct SWrite {
    const char* m_szName;
    std::function<void(CUGCtrl&)> m_fnWrite;
    // What the grid shows after the write.
    std::function<bool(const CUGCtrl&)> m_fnWritten;
    // Row 0 is not written: still shared.
    bool m_bRowZeroShared;
  };
  const QString changed = QStringLiteral("new");
  const auto has = [changed](int col, int row) {
    return [changed, col, row](const CUGCtrl& g) { return g.GetText(col, row) == changed; };
  };
  const std::vector<SWrite> writes = {
      {"text", [&](CUGCtrl& g) { g.SetText(2, 1, changed); }, has(2, 1), true},
      {"moved text", [&](CUGCtrl& g) { g.SetText(2, 1, QString(changed)); }, has(2, 1), true},
      {"cell in place", [&](CUGCtrl& g) { g.GetCellForWriting(2, 1)->GetTextForWriting() = changed; }, has(2, 1),
       true},
      {"colour", [](CUGCtrl& g) { g.SetBackColor(2, 1, MakeColorRef(1, 2, 3)); },
       [](const CUGCtrl& g) { return g.GetCell(2, 1).GetBackColor() == MakeColorRef(1, 2, 3); }, true},
      {"row heading", [&](CUGCtrl& g) { g.SetText(-1, 1, changed); }, has(-1, 1), true},
      {"heading row", [&](CUGCtrl& g) { g.SetText(2, -1, changed); }, has(2, -1), true},
      {"fewer columns", [](CUGCtrl& g) { g.SetNumberOfColumns(2); },
       [](const CUGCtrl& g) { return g.GetText(2, 1).isEmpty(); }, false},
      {"no row headings", [](CUGCtrl& g) { g.SetNumberOfRowHeadingColumns(0); },
       [](const CUGCtrl& g) { return g.GetText(-1, 1).isEmpty(); }, false},
      {"fewer rows", [](CUGCtrl& g) { g.SetNumberOfRows(1); },
       [](const CUGCtrl& g) { return g.GetText(2, 1).isEmpty(); }, true},
      {"all texts cleared", [](CUGCtrl& g) { g.ClearAllTexts(); },
       [](const CUGCtrl& g) { return g.GetText(2, 1).isEmpty() && g.GetText(0, 0).isEmpty(); }, false},
  };
  for (const SWrite& write : writes) {
    SCOPED_TRACE(write.m_szName);
    CRecordingGrid grid;
    grid.SetNumberOfHeadingRows(2);
    grid.SetNumberOfColumns(4);
    grid.SetNumberOfRows(100);
    fill(grid);
    const CUGCtrl::CCellSnapshot snapshot = grid.SnapshotCells();
    // Shared: the very cells of the grid's rows, not copies of them.
    EXPECT_EQ(&snapshot.GetCell(2, 1), &grid.GetCell(2, 1));
    write.m_fnWrite(grid);
    EXPECT_TRUE(write.m_fnWritten(grid));
    for (int row = -2; row < 3; ++row) {
      for (int col = -1; col < 4; ++col) {
        EXPECT_EQ(snapshot.GetCell(col, row).GetText(), text(col, row)) << col << "," << row;
        EXPECT_EQ(snapshot.GetCell(col, row).GetBackColor(), MakeColorRef(10, 20, 30)) << col << "," << row;
      }
    }
    EXPECT_EQ(&snapshot.GetCell(0, 0) == &grid.GetCell(0, 0), write.m_bRowZeroShared);
  }
  // Outside what the grid had: empty cells.
  const CUGCtrl::CCellSnapshot snapshot = m_grid.SnapshotCells();
  EXPECT_EQ(snapshot.GetCell(0, 100).GetText(), QString());
  EXPECT_EQ(snapshot.GetCell(9, 0).GetText(), QString());
  EXPECT_EQ(snapshot.GetCell(-3, 0).GetText(), QString());
  EXPECT_EQ(snapshot.GetCell(0, -3).GetText(), QString());
}

TEST_F(GridKit, SelectionIsWalkedBlockByBlockEachCellOnce) {
  m_grid.SelectRange({0, 0, 1, 1});
  m_grid.SelectRange({1, 1, 2, 1}, true);
  const std::vector<std::pair<int, int>> expected{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}};
  EXPECT_EQ(m_grid.GetSelectedCells(), expected);
  m_grid.ClearSelections();
  m_grid.GotoCell(3, 5);
  EXPECT_EQ(m_grid.GetSelectedCells(), (std::vector<std::pair<int, int>>{{3, 5}}));
}

TEST_F(GridKit, PasteWritesInsideTheGridAndReportsEachCellBetweenItsBrackets) {
  m_grid.GotoCell(2, 98);
  m_grid.SetReadOnly(3, 99, true);
  m_grid.PasteText(QStringLiteral("a\tb\tc\r\nd\te\tf\r\ng\n"));
  EXPECT_EQ(m_grid.GetText(2, 98), QStringLiteral("a"));
  EXPECT_EQ(m_grid.GetText(3, 98), QStringLiteral("b"));
  EXPECT_EQ(m_grid.GetText(2, 99), QStringLiteral("d"));
  EXPECT_EQ(m_grid.GetText(3, 99), QString());  // read-only
  const std::vector<std::pair<int, int>> changed{{2, 98}, {3, 98}, {2, 99}};
  EXPECT_EQ(m_grid.m_changed, changed);
  EXPECT_EQ(m_grid.m_events, (std::vector<std::string>{"start", "finish 2,98"}));
  EXPECT_EQ(m_grid.GetSelectedCells(), (std::vector<std::pair<int, int>>{{2, 98}, {3, 98}, {2, 99}, {3, 99}}));
}

TEST_F(GridKit, SelectedTextLeavesHiddenColumnsOut) {
  m_grid.SetText(0, 0, QStringLiteral("a"));
  m_grid.SetText(1, 0, QStringLiteral("hidden"));
  m_grid.SetText(2, 0, QStringLiteral("b"));
  m_grid.SetText(0, 1, QStringLiteral("c"));
  m_grid.SetColumnWidth(1, 1);
  m_grid.SelectRange({0, 0, 2, 1});
  EXPECT_EQ(m_grid.GetSelectedText(), QStringLiteral("a\tb\nc\t"));
}

TEST_F(GridKit, AnEditStoresItsTextAndReportsOnlyAChange) {
  m_grid.SetText(1, 2, QStringLiteral("7"));
  ASSERT_TRUE(m_grid.StartEdit(1, 2));
  EXPECT_EQ(m_grid.m_edit.text(), QStringLiteral("7"));
  m_grid.FinishEdit(false);
  EXPECT_TRUE(m_grid.m_changed.empty());
  ASSERT_TRUE(m_grid.StartEdit(1, 2, QStringLiteral("8")));
  QTest::keyClick(&m_grid.m_edit, Qt::Key_Return);
  EXPECT_EQ(m_grid.GetText(1, 2), QStringLiteral("8"));
  EXPECT_EQ(m_grid.m_changed, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_FALSE(m_grid.StartEdit(1, -1));  // headings are never edited
}

// In a dialog, the first Escape ends the cell's edit without its text and
// the next, on the grid, closes the dialog, as from any other control.
TEST(GridKitInADialog, EscapeEndsTheEditThenClosesTheDialog) {
  QDialog dialog;
  auto* pGrid = new CRecordingGrid();
  auto* pLayout = new QVBoxLayout(&dialog);
  pLayout->addWidget(pGrid);
  pGrid->SetNumberOfColumns(2);
  pGrid->SetNumberOfRows(3);
  pGrid->SetText(0, 0, QStringLiteral("1.5"));
  dialog.show();
  pGrid->setFocus();
  ASSERT_TRUE(pGrid->StartEdit(0, 0, QStringLiteral("9")));
  QTest::keyClick(&pGrid->m_edit, Qt::Key_Escape);
  EXPECT_EQ(pGrid->GetActiveEditor(), nullptr);
  EXPECT_EQ(pGrid->GetText(0, 0), QStringLiteral("1.5"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  QTest::keyClick(pGrid, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Other keys stay the grid's.
  dialog.show();
  pGrid->GotoCell(0, 0);
  QTest::keyClick(pGrid, Qt::Key_Down);
  EXPECT_EQ(pGrid->GetCurrentRow(), 1);
  EXPECT_TRUE(dialog.isVisible());
}

// A window's own Escape (a shortcut that closes it) waits while a cell is
// edited: Escape gives up the cell's edit alone, and only the next one,
// with no cell edited, reaches the window.
TEST(GridKitInADialog, AWindowsEscapeShortcutLeavesTheCellsEscapeToItsEditor) {
  QDialog dialog;
  auto* pGrid = new CRecordingGrid();
  auto* pLayout = new QVBoxLayout(&dialog);
  pLayout->addWidget(pGrid);
  pGrid->SetNumberOfColumns(2);
  pGrid->SetNumberOfRows(3);
  pGrid->SetText(0, 0, QStringLiteral("1.5"));
  int nClosings = 0;
  auto* pClose = new QAction(&dialog);
  pClose->setShortcut(QKeySequence(Qt::Key_Escape));
  QObject::connect(pClose, &QAction::triggered, &dialog, [&nClosings] { ++nClosings; });
  dialog.addAction(pClose);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QTRY_VERIFY(dialog.isActiveWindow());
  pGrid->setFocus();
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(pGrid->StartEdit(0, 0, QStringLiteral("9")));
    QTest::keyClick(&pGrid->m_edit, key);
    EXPECT_EQ(pGrid->GetActiveEditor(), nullptr) << "the editor took its key";
    EXPECT_EQ(nClosings, 0);
    pGrid->SetText(0, 0, QStringLiteral("1.5"));
  }
  ASSERT_TRUE(pGrid->StartEdit(0, 0, QStringLiteral("9")));
  QTest::keyClick(&pGrid->m_edit, Qt::Key_Escape);
  EXPECT_EQ(pGrid->GetText(0, 0), QStringLiteral("1.5"));
  QTest::keyClick(pGrid, Qt::Key_Escape);
  EXPECT_EQ(nClosings, 1) << "with no cell edited, Escape is the window's";
}

// Tab in a cell's editor stores the text and goes to the next cell, Shift+
// Tab to the one before, even with other controls after the grid.
TEST_F(GridKit, TabInAnEditMovesToTheNextCellNotOutOfTheGrid) {
  QLineEdit after(&m_grid);
  after.show();
  m_grid.GotoCell(1, 2);
  ASSERT_TRUE(m_grid.StartEdit(1, 2, QStringLiteral("8")));
  QTest::keyClick(&m_grid.m_edit, Qt::Key_Tab);
  EXPECT_EQ(m_grid.GetText(1, 2), QStringLiteral("8"));
  EXPECT_EQ(m_grid.GetCurrentCol(), 2);
  EXPECT_EQ(m_grid.GetCurrentRow(), 2);
  ASSERT_TRUE(m_grid.StartEdit(2, 2, QStringLiteral("9")));
  QTest::keyClick(&m_grid.m_edit, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(m_grid.GetText(2, 2), QStringLiteral("9"));
  EXPECT_EQ(m_grid.GetCurrentCol(), 1);
}

TEST_F(GridKit, TheMouseSelectsCellsAndSizesColumns) {
  auto centre = [this](int col, int row) { return m_grid.GetCellRect(col, row).center(); };
  QTest::mouseClick(m_grid.viewport(), Qt::LeftButton, {}, centre(0, 1));
  QTest::mouseClick(m_grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(1, 2));
  EXPECT_EQ(m_grid.GetSelectedCells(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {0, 2}, {1, 2}}));
  QTest::mouseClick(m_grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(0, 4));
  EXPECT_EQ(m_grid.GetSelectedCells().back(), std::make_pair(0, 4));
  EXPECT_EQ(m_grid.GetSelectedCells().size(), 5u);
  QTest::mouseClick(m_grid.viewport(), Qt::LeftButton, {}, centre(-1, 3));  // a row heading: the row
  EXPECT_EQ(m_grid.GetSelectedCells().size(), 4u);
  EXPECT_EQ(m_grid.GetCurrentRow(), 3);

  // Dragging the border of column 0 in the headings widens it.
  const QPoint border(m_grid.GetCellRect(0, -1).right() + 1, 30);
  QTest::mousePress(m_grid.viewport(), Qt::LeftButton, {}, border);
  QMouseEvent move(QEvent::MouseMove, QPointF(border + QPoint(15, 0)), m_grid.viewport()->mapToGlobal(border),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(m_grid.viewport(), &move);
  QTest::mouseRelease(m_grid.viewport(), Qt::LeftButton, {}, border + QPoint(15, 0));
  EXPECT_EQ(m_grid.GetColumnWidth(0), 65);
}

TEST_F(GridKit, BestFitMeasuresTheFirstRowsAndSkipsMergedCells) {
  m_grid.SetText(0, -2, QStringLiteral("w"));
  m_grid.SetText(0, 1, QStringLiteral("a much longer text than the rest"));
  m_grid.SetText(1, 0, QStringLiteral("a much longer text than the rest"));
  m_grid.JoinCells({1, 0, 2, 0});
  m_grid.SetText(1, 1, QStringLiteral("ab"));
  const QFontMetrics metrics(m_grid.GetQFont(-1));
  m_grid.BestFit(0, 1, 3);  // rows -2, -1 and 0
  EXPECT_EQ(m_grid.GetColumnWidth(0), metrics.horizontalAdvance(QStringLiteral("w")) + 6);
  EXPECT_EQ(m_grid.GetColumnWidth(1), 6);
  m_grid.BestFit(0, 0, 100);
  EXPECT_EQ(m_grid.GetColumnWidth(0), 100);  // never wider than the cell area
}

// A text with line breaks is drawn on one line, each break a space: both
// fits count those spaces, alone and merged across columns.
TEST_F(GridKit, TheFitsMeasureLineBreaksAsTheSpacesDrawn) {
  const QFontMetrics metrics(m_grid.GetQFont(-1));
  const QString drawn = QStringLiteral(" WS Dir");
  m_grid.SetText(0, -1, QStringLiteral("\nWS\nDir"));
  m_grid.BestFit(0, 0, 2);
  EXPECT_EQ(m_grid.GetColumnWidth(0), metrics.horizontalAdvance(drawn) + 6);
  m_grid.SetText(1, -2, QStringLiteral("Mast\nSite"));
  ASSERT_TRUE(m_grid.JoinCells({1, -2, 2, -2}));
  m_grid.SetColumnWidth(1, 5);
  m_grid.SetColumnWidth(2, 5);
  m_grid.WidenToFit(1, 2, -2, -2);
  EXPECT_EQ(m_grid.GetColumnWidth(1) + m_grid.GetColumnWidth(2),
            metrics.horizontalAdvance(QStringLiteral("Mast Site")) + 6);
}

TEST_F(GridKit, WideningNeverNarrowsAColumnNorShowsAHiddenOne) {
  m_grid.SetText(0, 0, QStringLiteral("wider text"));
  m_grid.SetText(1, 0, QStringLiteral("x"));
  m_grid.SetText(2, 0, QStringLiteral("a hidden column's text"));
  m_grid.SetColumnWidth(0, 10);
  m_grid.SetColumnWidth(1, 60);
  m_grid.SetColumnWidth(2, 0);
  const QFontMetrics metrics(m_grid.GetQFont(-1));
  m_grid.WidenToFit(0, 2, 0, 0);
  EXPECT_EQ(m_grid.GetColumnWidth(0), metrics.horizontalAdvance(QStringLiteral("wider text")) + 6);
  EXPECT_EQ(m_grid.GetColumnWidth(1), 60);
  EXPECT_EQ(m_grid.GetColumnWidth(2), 0);
}

// A heading merged down two rows of its own column is that column's text,
// and a data column widens to a text past the cell area.
TEST_F(GridKit, WideningFitsACellMergedDownItsColumn) {
  const QString heading = QStringLiteral("Coverage (%)");
  m_grid.SetText(1, -2, heading);
  ASSERT_TRUE(m_grid.JoinCells({1, -2, 1, -1}));
  m_grid.SetColumnWidth(1, 10);
  m_grid.WidenToFit(0, 2, -2, 0);
  EXPECT_EQ(m_grid.GetColumnWidth(1), QFontMetrics(m_grid.GetQFont(-1)).horizontalAdvance(heading) + 6);
  // A text wider than the cell area widens its column past it: the grid
  // scrolls to the rest.
  const QString wide(m_grid.GetCellAreaWidth() / 2, QLatin1Char('w'));
  m_grid.SetText(2, 0, wide);
  m_grid.WidenToFit(0, 2, 0, 0);
  EXPECT_EQ(m_grid.GetColumnWidth(2), QFontMetrics(m_grid.GetQFont(-1)).horizontalAdvance(wide) + 6);
  EXPECT_GT(m_grid.GetColumnWidth(2), m_grid.GetCellAreaWidth());
}

TEST_F(GridKit, WideningGivesAMergedCellsShownColumnsWhatItsTextLacks) {
  const QString merged = QStringLiteral("Training Period");
  m_grid.SetText(0, -2, merged);
  ASSERT_TRUE(m_grid.JoinCells({0, -2, 2, -2}));
  m_grid.SetText(2, 5, QStringLiteral("a text below the rows widened"));
  ASSERT_TRUE(m_grid.JoinCells({2, 5, 3, 5}));
  m_grid.SetColumnWidth(0, 20);
  m_grid.SetColumnWidth(1, 0);
  m_grid.SetColumnWidth(2, 21);
  const int needs = QFontMetrics(m_grid.GetQFont(-1)).horizontalAdvance(merged) + 6;
  ASSERT_GT(needs, 41 + 2);
  ASSERT_LE(needs, m_grid.GetCellAreaWidth());
  m_grid.WidenToFit(0, 3, -2, -1);
  EXPECT_EQ(m_grid.GetColumnWidth(0) + m_grid.GetColumnWidth(2), needs);
  EXPECT_EQ(m_grid.GetColumnWidth(0), 20 + (needs - 41) / 2);
  EXPECT_EQ(m_grid.GetColumnWidth(1), 0);
  EXPECT_EQ(m_grid.GetColumnWidth(3), 50);
  // A merged cell whose text fits keeps its columns.
  m_grid.WidenToFit(0, 3, -2, -1);
  EXPECT_EQ(m_grid.GetColumnWidth(0) + m_grid.GetColumnWidth(2), needs);
}

// The fits keep the widths they measured: a text met again in another
// font, the cell's own or the grid's new default, is measured in that one.
TEST_F(GridKit, TheFitsMeasureATextAgainInEachFont) {
  const QString text = QStringLiteral("1234.5 m/s");
  m_grid.SetText(0, 0, text);
  m_grid.SetText(1, 0, text);
  m_grid.SetColumnWidth(0, 5);
  m_grid.SetColumnWidth(1, 5);
  m_grid.WidenToFit(0, 1, 0, 0);
  const int plain = QFontMetrics(m_grid.GetQFont(-1)).horizontalAdvance(text) + 6;
  EXPECT_EQ(m_grid.GetColumnWidth(0), plain);
  const int large = m_grid.AddFont({m_grid.GetQFont(-1).family(), 30, 700});
  const int largeWidth = QFontMetrics(m_grid.GetQFont(large)).horizontalAdvance(text) + 6;
  ASSERT_GT(largeWidth, plain);
  m_grid.SetCellFont(1, 0, large);
  m_grid.WidenToFit(0, 1, 0, 0);
  EXPECT_EQ(m_grid.GetColumnWidth(0), plain);
  EXPECT_EQ(m_grid.GetColumnWidth(1), largeWidth);
  m_grid.SetDefaultFont(large);
  m_grid.WidenToFit(0, 0, 0, 0);
  EXPECT_EQ(m_grid.GetColumnWidth(0), largeWidth);
}

}  // namespace
}  // namespace platform::gridkit
