/*
 * Drives a shown list of three columns and three rows through its handling of records, row moves,
 * stored widths, export, sizing, painting and tooltips. The fixture fills the rows with AddRow and
 * SetCellText, so they start out with a record, and the tests compare what the list shows with
 * what the record holds. Column widths go through the fixture's m_profile, whose values a test can
 * read and write directly. The tests for widening and for the append status list build lists of
 * their own. In the table of moves and the table of stored widths a case starts from the state the
 * one before it left, so their order counts.
 */
#include "widgets/lists/mediocre_list_ctrl.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/lists/colored_mediocre_list_ctrl.h"
#include "widgets/lists/list_ctrl_append_status.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

// Binary mode keeps the line breaks untranslated, so the export is compared byte for byte; a file
// that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// The rows north, south and east have the heights 0, 10 and 20 with the tooltips tip 0, tip 1 and
// tip 2, and their Notes cells stay empty; many expected values below rest on this. GoogleTest
// makes a new fixture for each test, so changes do not carry over.
class MediocreListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_list.SetCheckBoxes(true);
    // The columns have to come before the rows: a record gets its cells from the columns present
    // when it is made, and SetCellText on a missing cell throws.
    m_list.InsertColumn(0, "Name", platform::EColumnAlignment::Left, 120);
    m_list.InsertColumn(1, "Height", platform::EColumnAlignment::Right, 80);
    m_list.InsertColumn(2, "Notes", platform::EColumnAlignment::Left, 61);
    for (const char* name : {"north", "south", "east"}) {
      const int nRow = m_list.AddRow(name);
      m_list.SetCellText(nRow, 1, QString::number(nRow * 10), QStringLiteral("tip %1").arg(nRow));
    }
    m_list.resize(400, 200);
    m_list.show();
    // Cell rectangles and grabbed pixels need a laid-out window; a failed assertion here also
    // keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
  }
  // In viewport coordinates, as GetToolTipAt and a picture grabbed from the viewport need them.
  QPoint CellCentre(int nRow, int nColumn) const {
    return m_list.visualRect(m_list.model()->index(nRow, nColumn)).center();
  }
  // Reads the texts the list shows, from the top row down, not those in the records.
  std::vector<std::string> Column(int nColumn) const {
    std::vector<std::string> texts;
    for (int nRow = 0; nRow < m_list.GetItemCount(); ++nRow) {
      texts.push_back(m_list.GetItemText(nRow, nColumn).toStdString());
    }
    return texts;
  }

  // Declared before the list, so it exists when the list is constructed and outlives it.
  testing::CMemoryProfileApplication m_profile{"/data"};
  CTTMediocreListCtrl m_list;
};

TEST_F(MediocreListCtrlTest, KeepsEachCellInTheRowRecordMadeWithTheColumnsOfItsTime) {
  // Row 1 is south, whose Height cell was written as 1 * 10 with the tooltip tip 1.
  const SMediocreItemData* pRecord = m_list.GetRowRecord(1);
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->m_mapCells.size(), 3u);
  EXPECT_EQ(pRecord->m_mapCells.at(1)->m_strText, "10");
  EXPECT_EQ(pRecord->m_mapCells.at(1)->m_strToolTip, "tip 1");
  EXPECT_TRUE(m_list.SetCellToolTip(1, 2, "notes"));
  EXPECT_EQ(m_list.GetItemText(1, 2), "") << "the tooltip alone";
  EXPECT_FALSE(m_list.SetCellToolTip(1, 7, "no such cell"));

  // A record already made keeps its three cells, with the keys 0 to 2, when the list grows to four
  // columns, so key 3 is missing.
  m_list.InsertColumn(3, "Later", platform::EColumnAlignment::Left, 50);
  EXPECT_THROW(m_list.SetCellText(1, 3, "x"), std::out_of_range) << "the record has no cell for a later column";
  // InsertItem, unlike AddRow, leaves the row without a record: a text still has the list to go
  // to, a tooltip has no place at all.
  const int nBare = m_list.InsertItem(3, "bare");
  EXPECT_TRUE(m_list.SetCellText(nBare, 3, "shown")) << "a row without a record shows its texts";
  EXPECT_FALSE(m_list.SetCellToolTip(nBare, 0, "tip"));
}

TEST_F(MediocreListCtrlTest, ARowRewrittenWithWhatItShowsStaysAsItIsAndEveryDifferenceIsTaken) {
  const std::int32_t red = static_cast<std::int32_t>(platform::MakeColorRef(255, 0, 0));
  struct SRewrite {
    const char* m_szWhat;
    QString m_strText;
    QString m_strToolTip;
    std::int32_t m_clrBackground;
    std::int32_t m_clrText;
    bool m_bChanges;
  };
  // Every entry after the first changes exactly one of the four values, so a comparison that
  // overlooks one of them fails in the entry named after it.
  const std::vector<SRewrite> rewrites = {
      {"the same cell", "10", "tip 1", -1, -1, false},
      {"another text", "11", "tip 1", -1, -1, true},
      {"another tooltip", "10", "", -1, -1, true},
      {"another background", "10", "tip 1", red, -1, true},
      {"another text colour", "10", "tip 1", -1, red, true},
  };
  for (const SRewrite& rewrite : rewrites) {
    SCOPED_TRACE(rewrite.m_szWhat);
    // Puts the cell back to its starting values, the default colours of -1 included, so that no
    // entry sees what the one before it wrote.
    m_list.SetCellText(1, 1, "10", "tip 1");
    const CMediocreDataItem& cell = *m_list.GetRowRecord(1)->m_mapCells.at(1);
    // An assigned QString takes over the buffer of its source, so storing an equal but separately
    // made string would change this pointer. That tells a skipped write from a repeated one.
    const QString::const_pointer pKept = cell.m_strText.constData();
    int nChanges = 0;
    // The lambda refers to the local counter, so the connection has to end before the counter goes
    // out of scope.
    const QMetaObject::Connection counting =
        QObject::connect(m_list.model(), &QAbstractItemModel::dataChanged, [&nChanges] { ++nChanges; });
    EXPECT_TRUE(m_list.SetCellText(1, 1, rewrite.m_strText, rewrite.m_strToolTip, rewrite.m_clrBackground,
                                   rewrite.m_clrText));
    QObject::disconnect(counting);
    EXPECT_EQ(cell.m_strText, rewrite.m_strText);
    EXPECT_EQ(cell.m_strToolTip, rewrite.m_strToolTip);
    EXPECT_EQ(cell.m_clrBackground, rewrite.m_clrBackground);
    EXPECT_EQ(cell.m_clrText, rewrite.m_clrText);
    EXPECT_EQ(m_list.GetItemText(1, 1), rewrite.m_strText);
    // Tooltip and colours live in the record, not in the list's model, so only a different text
    // announces a change: 11 gives one signal, a red background none.
    EXPECT_EQ(nChanges, rewrite.m_strText != "10" ? 1 : 0);
    if (!rewrite.m_bChanges) {
      EXPECT_EQ(cell.m_strText.constData(), pKept) << "the cell keeps its own string";
    }
  }
  // A text shown past the record is put right by a rewrite with the
  // record's own text.
  m_list.SetItemText(1, 1, "shown elsewhere");
  // The record still holds 10 at this point, so comparing with the record alone would skip the
  // write and leave the other text on view.
  m_list.SetCellText(1, 1, "10", "tip 1");
  EXPECT_EQ(m_list.GetItemText(1, 1), "10");
}

TEST_F(MediocreListCtrlTest, MovesTheFirstSelectedRowWithItsTextsCheckBoxAndRecord) {
  // Only north is checked, and its record's address is kept, so a check box or record that stayed
  // behind at its old row is noticed at the end.
  m_list.SetCheck(0, true);
  const SMediocreItemData* pNorth = m_list.GetRowRecord(0);
  struct SCase {
    int nSelected;
    bool bUp;
    bool bMoved;
    std::vector<std::string> names;
  };
  // The cases run on one list. Row 0 moved down gives south, north, east; row 1 moved down gives
  // south, east, north; at row 2 the downward move fails, and the upward one brings north back to
  // row 1.
  const std::vector<SCase> cases{
      {-1, true, false, {"north", "south", "east"}}, {0, true, false, {"north", "south", "east"}},
      {0, false, true, {"south", "north", "east"}},  {1, false, true, {"south", "east", "north"}},
      {2, false, false, {"south", "east", "north"}}, {2, true, true, {"south", "north", "east"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nSelected);
    // A moved row stays selected and a move takes the first selected row, so a leftover selection
    // would decide the next case.
    m_list.ClearSelection();
    if (c.nSelected >= 0) {
      m_list.SetItemSelected(c.nSelected, true);
    }
    EXPECT_EQ(c.bUp ? m_list.MoveSelectedItemUp() : m_list.MoveSelectedItemDown(), c.bMoved);
    EXPECT_EQ(Column(0), c.names);
    if (c.bMoved) {
      EXPECT_EQ(m_list.GetSelectedItems(), std::vector<int>{c.nSelected + (c.bUp ? -1 : 1)});
    }
  }
  // Two moves down and one up leave north at row 1. The same record address shows that the record
  // itself travelled and was not rebuilt, and the heights 10, 0, 20 show that the texts beyond
  // column 0 moved too.
  const int nNorth = 1;
  EXPECT_EQ(m_list.GetRowRecord(nNorth), pNorth);
  EXPECT_TRUE(m_list.GetCheck(nNorth));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"10", "0", "20"}));
}

TEST_F(MediocreListCtrlTest, KeepsColumnWidthsInTheProfileAndIgnoresStoredTextsThatDoNotFit) {
  // A hidden column has the width 0 and is stored as such, which keeps the number of pieces equal
  // to the number of columns.
  m_list.SetColumnWidth(2, 0);
  m_list.SaveColumnWidths("UserInterface", "Widths");
  EXPECT_EQ((m_profile.m_values[{"UserInterface", "Widths"}]), "120,80,0");

  struct SCase {
    const char* stored;
    bool bApplied;
    std::vector<int> widths;
  };
  // The refused texts are expected to leave 90, 70, 30 from the first case. In the accepted ones
  // the leading number of a piece counts (12px gives 12), an empty piece gives 0, and a width
  // wraps at 65536: -1 becomes 65535, and 65600 - 65536 leaves 64.
  const std::vector<SCase> cases{
      {"90\t70,30", true, {90, 70, 30}}, {"120,80", false, {90, 70, 30}}, {"1,2,3,4", false, {90, 70, 30}},
      {"", false, {90, 70, 30}},         {"abc,55,", true, {0, 55, 0}},   {"12px,-1,65600", true, {12, 65535, 64}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.stored);
    m_profile.m_values[{"UserInterface", "Widths"}] = c.stored;
    EXPECT_EQ(m_list.LoadColumnWidths("UserInterface", "Widths"), c.bApplied);
    EXPECT_EQ((std::vector<int>{m_list.GetColumnWidth(0), m_list.GetColumnWidth(1), m_list.GetColumnWidth(2)}),
              c.widths);
  }
  EXPECT_FALSE(m_list.LoadColumnWidths("UserInterface", "Missing"));
}

TEST_F(MediocreListCtrlTest, ExportsTheShownColumnsAsTabSeparatedLines) {
  const file_functions::CTemporaryFolder folder("aeolyte_list_export_");
  // Only east gets a note, so north and south show that an empty last value still has the tab
  // before it.
  m_list.SetCellText(2, 2, "cold");
  m_list.SetColumnWidth(1, 0);
  ASSERT_TRUE(m_list.ExportToTextFile(folder.GetPath() + "middle.txt"));
  EXPECT_EQ(ReadFile(folder.GetPath() + "middle.txt"), "Name\tNotes\nnorth\t\nsouth\t\neast\tcold\n");

  // A hidden last column still leaves every row on a line of its own.
  m_list.SetColumnWidth(1, 80);
  m_list.SetColumnWidth(2, 0);
  ASSERT_TRUE(m_list.ExportToTextFile(folder.GetPath() + "last.txt"));
  EXPECT_EQ(ReadFile(folder.GetPath() + "last.txt"), "Name\tHeight\nnorth\t0\nsouth\t10\neast\t20\n");

  // These folders do not exist and the export does not create them, so the file cannot be opened.
  EXPECT_FALSE(m_list.ExportToTextFile(folder.GetPath() + "no/such/folder.txt"));
}

TEST_F(MediocreListCtrlTest, SizesColumnsToTheirContentsAndTheFirstByTheRowHeight) {
  CTTMediocreListCtrl empty;
  empty.InsertColumn(0, "", platform::EColumnAlignment::Left, 77);
  empty.AutoSizeColumns(true);
  EXPECT_EQ(empty.GetColumnWidth(0), 77) << "no rows: column 0 keeps its width";

  m_list.SetCellText(0, 2, "a much longer note than the column shows");
  m_list.AutoSizeColumns(true);
  const int nHeight = m_list.GetRowHeight();
  // The added fifth is rounded by itself: a height of 17 gives 17 + 3 = 20.
  EXPECT_EQ(m_list.GetColumnWidth(0), nHeight + static_cast<int>(std::lround(nHeight * 0.2)));
  // The measured text is only the beginning of the cell's, a lower bound that holds whatever
  // padding the list adds.
  EXPECT_GT(m_list.GetColumnWidth(2), m_list.fontMetrics().horizontalAdvance("a much longer note"));
}

// Widening to the contents, in the program's font: a cell and a heading
// too long for their design widths get room, a column wider than its
// texts keeps its width, and a hidden column stays hidden.
TEST(ListWidenedToItsContents, FitsItsTextsNeverNarrowingOrShowingAHiddenColumn) {
  // Declared first, so it is in place before a text is measured and goes only after the window and
  // its list.
  const testing::CProgramFontGuard font;
  QWidget window;
  // The window owns the list as its child and deletes it.
  auto* pList = new CTTMediocreListCtrl(&window);
  pList->InsertColumn(0, "Name", platform::EColumnAlignment::Left, 60);
  pList->InsertColumn(1, "Rotor Diameter (m)", platform::EColumnAlignment::Right, 30);
  pList->InsertColumn(2, "Notes", platform::EColumnAlignment::Left, 300);
  pList->InsertColumn(3, "Hidden", platform::EColumnAlignment::Left, 0);
  for (const char* name : {"IEA 15 MW reference (IEA-15-240-RWT)", "Alpha"}) {
    const int nRow = pList->AddRow(name);
    pList->SetCellText(nRow, 1, "240");
    pList->SetCellText(nRow, 2, "short");
    pList->SetCellText(nRow, 3, "a text of a column the user hid");
  }
  pList->resize(400, 200);
  window.resize(420, 220);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // These are the long name in 60 pixels and the heading in 30. The hidden column's texts do not
  // count as cut, though they have no room at all.
  ASSERT_EQ(testing::CutListTexts(window).size(), 2u) << "the name and the heading are cut before";

  pList->WidenColumnsToContents();
  EXPECT_EQ(testing::CutListTexts(window), std::vector<std::string>{});
  EXPECT_EQ(pList->GetColumnWidth(2), 300);
  EXPECT_EQ(pList->GetColumnWidth(3), 0);
  // Taken after the first call: padding added anew by a further call would make the column creep
  // wider.
  const int nName = pList->GetColumnWidth(0);
  pList->WidenColumnsToContents();
  EXPECT_EQ(pList->GetColumnWidth(0), nName) << "a second call changes nothing";
}

TEST_F(MediocreListCtrlTest, PaintsCellColoursAndShowsTooltipsOrTheCellsText) {
  // Row 0 gets a cell colour and the selection, row 1 only the selection and row 2 neither, one
  // row for each outcome of the background choice.
  m_list.SetCellText(0, 1, "blue", {}, static_cast<std::int32_t>(platform::MakeColorRef(0, 0, 255)));
  m_list.SetItemSelected(0, true);
  m_list.SetItemSelected(1, true);
  const QImage picture = m_list.viewport()->grab().toImage();
  // The text stands at the right of a column 80 wide, so a point 30 left of the centre, about 10
  // from the left edge, shows background and no letter.
  EXPECT_EQ(picture.pixelColor(CellCentre(0, 1) + QPoint(-30, 0)), QColor(0, 0, 255)) << "the cell's own colour";
  EXPECT_EQ(picture.pixelColor(CellCentre(1, 2)), QColor(255, 255, 205)) << "the selection colour";
  EXPECT_EQ(picture.pixelColor(CellCentre(2, 2)), m_list.palette().color(QPalette::Base));

  EXPECT_EQ(m_list.GetToolTipAt(CellCentre(1, 1)), "tip 1");
  EXPECT_EQ(m_list.GetToolTipAt(CellCentre(1, 0)), "south") << "no tooltip of its own: the text";
  // A column 61 wide cannot show this text in full; without a tooltip of its own the cell answers
  // with all 100 letters.
  m_list.SetCellText(2, 2, QString(100, QLatin1Char('n')));
  EXPECT_EQ(m_list.GetToolTipAt(CellCentre(2, 2)), QString(100, QLatin1Char('n')))
      << "shown whole";
  EXPECT_EQ(m_list.GetToolTipAt(CellCentre(2, 0) + QPoint(0, 100)), "") << "below the rows";
}

TEST_F(MediocreListCtrlTest, ChecksEveryRowAndClearsTheSelection) {
  m_list.SetCheckAll(true);
  EXPECT_TRUE(m_list.GetCheck(0) && m_list.GetCheck(1) && m_list.GetCheck(2));
  // The two rows do not touch, so clearing only the first selected row would be noticed.
  m_list.SetItemSelected(0, true);
  m_list.SetItemSelected(2, true);
  m_list.ClearSelection();
  EXPECT_TRUE(m_list.GetSelectedItems().empty());
}

TEST(ListCtrlAppendStatusTest, HasTheColumnsOfAnAppendsFiles) {
  CListCtrlAppendStatus list;
  list.InsertColumns();
  std::vector<std::pair<std::string, int>> columns;
  // Heading and width are gathered in pairs, so one comparison checks the number, order, headings
  // and widths of the columns together.
  for (int nColumn = 0; nColumn < list.GetColumnCount(); ++nColumn) {
    columns.emplace_back(list.GetColumnHeading(nColumn).toStdString(), list.GetColumnWidth(nColumn));
  }
  EXPECT_EQ(columns, (std::vector<std::pair<std::string, int>>{
                         {"#", 25}, {"File Name", 160}, {"Status", 100}, {"Description", 250}, {"Time Steps", 60}}));
  EXPECT_EQ(list.horizontalHeaderItem(0)->textAlignment(), static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
}

}  // namespace
}  // namespace ui
