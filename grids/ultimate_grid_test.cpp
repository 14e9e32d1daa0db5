/*
 * Drives the grid inside a host window the way a user does, with keys, clicks, tooltips and
 * pastes, and then compares cell texts, the calls recorded by the owner and the messages that
 * reached the parent. Most tests share a fixture that fills a small table whose texts name their
 * own cells, so a misplaced text is seen at once. Where the grid asks or warns the user, the
 * answer is queued before the action, since the prompt comes up while the action is still running.
 * The recorded calls add up over a test and are cleared before a step that checks its own.
 */
#include "grids/ultimate_grid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "grids/ultimate_grid_test_helper.h"
#include "widgets/control_ids.h"
#include "platform/file_size_limit_test_helper.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

using testing::CGridHost;
using testing::ClipboardText;

// Two heading rows, one row-heading column and three columns by four rows
// of texts "c,r".
class UltimateGrid : public ::testing::Test {
 protected:
  // Texts give the column first, the owner's calls the row first: the cell with text "1,2" is
  // reported as "cell 2,1". Index -1 is a heading, so "-1,2" heads row 2.
  void SetUp() override {
    CUltimateGrid& grid = m_host.Create();
    grid.SetNumberOfHeadingRows(1);
    grid.SetNumberOfColumns(3);
    grid.SetNumberOfRows(4);
    for (int row = -1; row < 4; ++row) {
      for (int col = -1; col < 3; ++col) {
        grid.SetText(col, row, QStringLiteral("%1,%2").arg(col).arg(row));
      }
    }
  }

  CUltimateGrid& Grid() { return m_host.Grid(); }
  // Returned by reference so that a test can drop the calls of its preparation before the step it
  // checks.
  std::vector<std::string>& Calls() { return m_host.Owner().m_calls; }
  long CellMessages() {
    const auto& messages = m_host.Messages();
    // Counts only the per-cell message; the two paste messages land in the same list.
    return std::count(messages.begin(), messages.end(), WMU_GRID_CELL_CHANGED);
  }
  // In viewport coordinates, which is why the mouse and help events below go to the viewport and
  // not to the grid itself.
  QPoint CellCentre(int col, int row) { return Grid().GetCellRect(col, row).center(); }

  CGridHost<CUltimateGrid> m_host;
};

TEST_F(UltimateGrid, ANewGridIsReadOnlyUntilAnExceptionAllowsACell) {
  Grid().GotoCell(1, 1);
  // Typing, double click and Delete are the three ways into an edit, and each has to be stopped on
  // its own.
  QTest::keyClick(&Grid(), Qt::Key_7);
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
  QTest::keyClick(&Grid(), Qt::Key_Delete);
  EXPECT_FALSE(Grid().IsEditing());
  EXPECT_EQ(Grid().GetText(1, 1), QStringLiteral("1,1"));

  // An exception outweighs the grid's general setting, here allowing one cell of a read-only grid
  // and further down forbidding one of an editable grid.
  Grid().SetCellEditable(1, 1, true);
  EXPECT_TRUE(Grid().CanEditCell(1, 1));
  EXPECT_FALSE(Grid().CanEditCell(2, 1));
  QTest::keyClick(&Grid(), Qt::Key_Delete);
  // Qt treats a null and an empty string as equal, so this holds for any emptied cell.
  EXPECT_EQ(Grid().GetText(1, 1), QString());

  Grid().SetEditable(true);
  Grid().SetCellEditable(2, 2, false);
  EXPECT_FALSE(Grid().CanEditCell(2, 2));
  EXPECT_TRUE(Grid().CanEditCell(0, 3));
}

TEST_F(UltimateGrid, PaintsEditableRowsWhiteAndReadOnlyRowsGrey) {
  // The third round shows that the colours also return from white to grey.
  for (const bool bEditable : {false, true, false}) {
    Grid().SetEditable(bEditable);
    const platform::ColorRef expected = bEditable ? kEditableRowColor : kReadOnlyRowColor;
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(Grid().GetCell(2, row).GetBackColor(), expected);
    }
    const QImage image = Grid().viewport()->grab().toImage();
    // The cell record was checked above; this checks what is really painted. The shift of 30
    // pixels keeps the sample away from the cell's short text.
    const QColor pixel = image.pixelColor(CellCentre(2, 3) + QPoint(30, 0));
    EXPECT_EQ(platform::MakeColorRef(pixel.red(), pixel.green(), pixel.blue()), expected) << bEditable;
  }
}

TEST_F(UltimateGrid, ATypedDigitOpensTheEditorOfTheCellsAlignment) {
  Grid().SetEditable(true);
  // Aligns the rows that exist at the time of the call, so it has to follow the fixture's setting
  // of the row count.
  Grid().SetColumnAlignRight(1);
  Grid().GotoCell(1, 2);
  // C and V with Control are commands, not typed characters, and must not open the editor.
  QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(Grid().IsEditing());
  Calls().clear();  // the paste of the copied text
  QTest::keyClick(&Grid(), Qt::Key_5);
  ASSERT_TRUE(Grid().IsEditing());
  // Compares addresses: the grid owns one editor per alignment and has to hand out the
  // right-aligned one.
  EXPECT_EQ(Grid().GetActiveEditor(), &Grid().m_editRightAligned);
  // The typed digit replaces the old text "1,2" instead of being added to it.
  EXPECT_EQ(Grid().GetActiveEditor()->text(), QStringLiteral("5"));
  QTest::keyClick(Grid().GetActiveEditor(), Qt::Key_Return);
  EXPECT_EQ(Grid().GetText(1, 2), QStringLiteral("5"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"cell 2,1"}));

  Grid().GotoCell(0, 0);
  QTest::keyClick(&Grid(), Qt::Key_4);
  // Column 0 was never aligned, and the left-aligned editor serves such cells.
  EXPECT_EQ(Grid().GetActiveEditor(), &Grid().m_editLeftAligned);
}

TEST_F(UltimateGrid, ADoubleClickEditsTheCellAndAnUnchangedEditReportsNothing) {
  Grid().SetEditable(true);
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(2, 3));
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(2, 3));
  ASSERT_TRUE(Grid().IsEditing());
  // Unlike a typed digit, a double click opens the editor with the text the cell already has.
  EXPECT_EQ(Grid().GetActiveEditor()->text(), QStringLiteral("2,3"));
  QTest::keyClick(Grid().GetActiveEditor(), Qt::Key_Return);
  // Return with the same text is no change: neither the owner nor the parent may hear of it.
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(CellMessages(), 0);
}

TEST_F(UltimateGrid, DeleteClearsEachEditableCellOnceOrNothing) {
  Grid().SetEditable(true);
  // The range reads left, top, right, bottom: columns 0 to 2 of row 1.
  Grid().SelectRange({0, 1, 2, 1});
  Grid().SelectRange({1, 1, 1, 1}, true);  // a cell selected twice
  QTest::keyClick(&Grid(), Qt::Key_Delete);
  for (int col = 0; col < 3; ++col) {
    EXPECT_TRUE(Grid().IsCellEmpty(col, 1));
  }
  // The selections cover four cells counting the overlap, yet the shared cell 1,1 is emptied and
  // reported once, in column order.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"cell 1,0", "cell 1,1", "cell 1,2"}));
  EXPECT_EQ(CellMessages(), 3);

  Calls().clear();
  Grid().SelectRange({0, 2, 2, 2});
  // One read-only cell in the selection is enough to keep Delete from touching the two editable
  // ones.
  Grid().SetCellEditable(2, 2, false);
  QTest::keyClick(&Grid(), Qt::Key_Delete);
  EXPECT_EQ(Grid().GetText(0, 2), QStringLiteral("0,2"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(UltimateGrid, PasteReportsEachCellBetweenItsBrackets) {
  Grid().SetEditable(true);
  Grid().GotoCell(1, 2);
  // Both kinds of line end are accepted and the last one starts no further row. From column 1, row
  // 2, x stays there, y goes to column 2 and z to column 1 of row 3.
  Grid().PasteText(QStringLiteral("x\ty\r\nz\n"));
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"paste starting", "cell 2,1", "cell 2,2", "cell 3,1", "paste finished"}));
  // Posted messages wait for the event loop while sent ones arrive at once, so the parent gets
  // both brackets first. Only the owner hears the calls in their true order.
  const std::vector<platform::WindowMessage> expected{WMU_GRID_PASTE_STARTING, WMU_GRID_PASTE_FINISHED,
                                                      WMU_GRID_CELL_CHANGED, WMU_GRID_CELL_CHANGED,
                                                      WMU_GRID_CELL_CHANGED};
  EXPECT_EQ(m_host.Messages(), expected);  // the cell messages are posted, the brackets sent
  EXPECT_EQ(Grid().GetText(2, 2), QStringLiteral("y"));
  EXPECT_EQ(Grid().GetText(1, 3), QStringLiteral("z"));
}

// A number column takes a typed, pasted or deleted text only when it keeps
// the column's rule; otherwise the user is told the field and its range
// and no cell changes.
TEST_F(UltimateGrid, ANumberColumnRefusesTextsThatBreakItsRule) {
  testing::CTestApplicationServices services;
  Grid().SetEditable(true);
  // The rule is set while the column holds texts that were never checked against it; it bears on
  // later edits.
  Grid().SetNumberColumn(1, {QStringLiteral("Scale"), -10.0, 10.0});
  const std::string message = "Scale must be a number from -10 to 10.";
  // Goes through the editor and Return because SetText writes straight into the cell without
  // asking the rule.
  const auto type = [&](int col, const QString& text) {
    Grid().GotoCell(col, 2);
    Grid().StartEdit(col, 2);
    Grid().GetActiveEditor()->setText(text);
    QTest::keyClick(Grid().GetActiveEditor(), Qt::Key_Return);
  };
  struct SCase {
    const char* szText;
    bool bTaken;
  };
  // The cases cover no number at all, overflow of a double in both directions, nan, an empty text
  // and values just past each bound. " 9 " shows that surrounding blanks are allowed and stay in
  // the cell.
  const SCase cases[] = {{"abc", false},  {"1e400", false}, {"-1e400", false}, {"nan", false}, {"", false},
                         {"10.5", false}, {"-11", false},   {"7", true},       {"-2.5", true}, {" 9 ", true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szText);
    // Starts each case from a valid number, so a refused text is seen by the 3 that remains.
    Grid().SetText(1, 2, QStringLiteral("3"));
    Calls().clear();
    if (!c.bTaken) {
      // Queued only for texts to be refused, and tied to the exact wording, so the field name and
      // range are checked as well.
      services.Prompts().AnswerMessageBoxSaying(message, platform::EPromptAnswer::Ok);
    }
    type(1, QString::fromUtf8(c.szText));
    EXPECT_EQ(Grid().GetText(1, 2), c.bTaken ? QString::fromUtf8(c.szText) : QStringLiteral("3"));
    EXPECT_EQ(Calls().empty(), !c.bTaken);
  }
  // Another column takes any text.
  type(2, QStringLiteral("abc"));
  EXPECT_EQ(Grid().GetText(2, 2), QStringLiteral("abc"));

  // A paste with one bad number writes nothing.
  Calls().clear();
  Grid().GotoCell(0, 0);
  services.Prompts().AnswerMessageBoxSaying(message, platform::EPromptAnswer::Ok);
  // The bad number is the last of four cells. The three before it are fine and still must not be
  // written, so the whole block has to be checked before the first write.
  Grid().PasteText(QStringLiteral("x\t4\ny\tnan\n"));
  // Not even the opening bracket may be reported for a refused paste.
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Grid().GetText(0, 0), QStringLiteral("0,0"));
  Grid().PasteText(QStringLiteral("x\t4\n"));
  EXPECT_EQ(Grid().GetText(1, 0), QStringLiteral("4"));

  // Delete would leave the number column blank.
  Calls().clear();
  // Column 0 has no rule and could be emptied alone; selected together with column 1 it keeps its
  // text.
  Grid().SelectRange({0, 3, 1, 3});
  services.Prompts().AnswerMessageBoxSaying(message, platform::EPromptAnswer::Ok);
  QTest::keyClick(&Grid(), Qt::Key_Delete);
  EXPECT_EQ(Grid().GetText(0, 3), QStringLiteral("0,3"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(UltimateGrid, ReadsNumbersWithGroupingEmptyCellsAndLetters) {
  struct SCase {
    const char* text;
    double asDouble;
    int asInt;
  };
  // Commas go before reading, so "1,234.5" gives 1234.5. Reading as an integer stops at the first
  // character that fits none: 12.7 gives 12 without rounding, and " -3e2" gives -3 where the
  // double is -300.
  const SCase cases[] = {{"1,234.5", 1234.5, 1234},  {"", 0.0, 0},          {"abc", 0.0, 0},
                         {"12.7", 12.7, 12},         {" -3e2", -300.0, -3}, {"+7x", 7.0, 7},
                         {"1,000,000", 1e6, 1000000}};
  for (const SCase& c : cases) {
    Grid().SetText(0, 0, QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(Grid().GetCellDouble(0, 0), c.asDouble) << c.text;
    // The expected double is narrowed first, so the float is held against the nearest value it can
    // have.
    EXPECT_FLOAT_EQ(Grid().GetCellFloat(0, 0), static_cast<float>(c.asDouble)) << c.text;
    EXPECT_EQ(Grid().GetCellInt(0, 0), c.asInt) << c.text;
  }
}

TEST_F(UltimateGrid, KeepsTheFirst90CharactersOfAHint) {
  Grid().SetCellHint(1, 1, QString(120, QLatin1Char('a')));
  // An empty text does not remove a hint: the cut one from the line above is still expected below.
  Grid().SetCellHint(1, 1, QString());
  Grid().SetCellHint(1, 2, QStringLiteral("second"));
  Grid().SetCellHint(1, 2, QStringLiteral("replaced"));
  // Four calls leave two entries, since the second text for a cell replaces the first in its
  // place.
  ASSERT_EQ(Grid().GetCellHints().size(), 2u);
  EXPECT_EQ(Grid().GetCellHints()[0].m_strText, QString(90, QLatin1Char('a')));
  EXPECT_EQ(Grid().GetCellHints()[1].m_strText, QStringLiteral("replaced"));
}

TEST_F(UltimateGrid, ShowsAHintOnlyWithHintsAndTooltipsOnAndAtMost79Characters) {
  // Three lengths are in play: 100 characters are given, 90 are kept and 79 are shown.
  Grid().SetCellHint(2, 3, QString(100, QLatin1Char('h')));
  // Nothing shows a tooltip before: the first one shown is this grid's.
  auto hover = [this](int col, int row) {
    const QPoint point = CellCentre(col, row);
    QHelpEvent event(QEvent::ToolTip, point, Grid().viewport()->mapToGlobal(point));
    QApplication::sendEvent(Grid().viewport(), &event);
    // The tooltip belongs to the whole application, not to one grid, so the checks that expect
    // none have to run before one is shown.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(hover(2, 3), QString());
  // Hints and tooltips are separate switches, and one alone shows nothing.
  Grid().UseHints(true);
  EXPECT_EQ(hover(2, 3), QString());
  Grid().EnableToolTips(true);
  // With both switches on, a cell without a hint still stays silent.
  EXPECT_EQ(hover(1, 3), QString());
  EXPECT_EQ(hover(2, 3), QString(79, QLatin1Char('h')));
}

TEST_F(UltimateGrid, FitsColumnsToTheClientWidth) {
  const int client = Grid().GetCellAreaWidth();
  Grid().SetColumnWidth(0, 100);
  Grid().SetColumnWidth(1, 50);
  Grid().SetColumnWidth(2, 30);
  // A range that runs backwards and one past the last column, 2, are both refused, and the width
  // set above stays.
  EXPECT_EQ(Grid().FitColumnsToWidth(2, 1), 1);
  EXPECT_EQ(Grid().FitColumnsToWidth(0, 3), 1);
  EXPECT_EQ(Grid().GetColumnWidth(0), 100);

  ASSERT_EQ(Grid().FitColumnsToWidth(std::vector<int>{0, 1}), 0);
  // Column 2 keeps its 30 pixels and 2 more stay free. With a client width of 332 the space is
  // 300, which 100 to 50 divides into 200 and 100.
  const int space = client - 30 - 2;
  // Repeats the calculation in floats and cuts the fraction off; the sum below shows that the last
  // column takes up what the cutting loses.
  EXPECT_EQ(Grid().GetColumnWidth(0), static_cast<int>(static_cast<float>(space) / 150.0f * 100.0f));
  EXPECT_EQ(Grid().GetColumnWidth(0) + Grid().GetColumnWidth(1), space);

  // Columns without width share the space equally.
  Grid().SetColumnWidth(0, 0);
  Grid().SetColumnWidth(1, 0);
  ASSERT_EQ(Grid().FitColumnsToWidth(std::vector<int>{0, 1}), 0);
  EXPECT_EQ(Grid().GetColumnWidth(0), space / 2);
  // An odd space leaves its extra pixel to the last column: 301 becomes 150 and 151.
  EXPECT_EQ(Grid().GetColumnWidth(1), space - space / 2);

  Grid().m_aiFixedWidthColumns = {0, 1, 2};
  // With every data column fixed there is nothing left to fit, which is reported like an invalid
  // range.
  EXPECT_EQ(Grid().FitFlexibleColumnsToWidth(), 1);
  // Column 2 alone now fills the client area, so less than nothing remains for the other two.
  Grid().SetColumnWidth(2, client);
  EXPECT_EQ(Grid().FitColumnsToWidth(0, 1), 1);  // the others use the whole width
}

TEST(UltimateGridFit, GivesOneColumnTheClientWidthLessTwo) {
  CGridHost<CUltimateGrid> host(300, 200);
  CUltimateGrid& grid = host.Create();
  grid.SetNumberOfColumns(1);
  grid.SetNumberOfRows(3);
  ASSERT_EQ(grid.FitColumnsToWidth(0, 0), 0);
  EXPECT_EQ(grid.GetColumnWidth(0), grid.GetCellAreaWidth() - 2);
  // The total counts the row headings as well, while the fitted width covers only the data area.
  EXPECT_EQ(grid.GetTotalWidth(), grid.GetRowHeadingBandWidth() + grid.GetCellAreaWidth() - 2);
}

TEST_F(UltimateGrid, CopiesTheTableAndItsTransposeWithoutHiddenColumns) {
  Grid().SetNumberOfColumns(2);
  Grid().SetNumberOfRows(2);
  // Headings come along in both directions: the first line is the heading row, or the heading
  // column when transposed.
  EXPECT_EQ(Grid().GetTableText(false), QStringLiteral("-1,-1\t0,-1\t1,-1\n-1,0\t0,0\t1,0\n-1,1\t0,1\t1,1"));
  EXPECT_EQ(Grid().GetTableText(true), QStringLiteral("-1,-1\t-1,0\t-1,1\n0,-1\t0,0\t0,1\n1,-1\t1,0\t1,1"));
  // Width 0 hides the column, and it has to vanish from the text, the clipboard, the page and a
  // copied selection alike.
  Grid().SetColumnWidth(0, 0);
  EXPECT_EQ(Grid().GetTableText(false), QStringLiteral("-1,-1\t1,-1\n-1,0\t1,0\n-1,1\t1,1"));
  EXPECT_EQ(Grid().GetTableText(true), QStringLiteral("-1,-1\t-1,0\t-1,1\n1,-1\t1,0\t1,1"));
  ASSERT_EQ(Grid().CopyTableToClipboard(true), 0);
  EXPECT_EQ(ClipboardText(), QStringLiteral("-1,-1\t-1,0\t-1,1\n1,-1\t1,0\t1,1"));
  const std::string html = Grid().GetTableHTML(true);
  EXPECT_EQ(html.find("0,0"), std::string::npos);
  EXPECT_NE(html.find("1,1"), std::string::npos);
  // The selection spans the hidden column 0, but only the texts of column 1 may be copied.
  Grid().SelectRange({0, 0, 1, 1});
  Grid().CopySelected();
  EXPECT_EQ(ClipboardText(), QStringLiteral("1,0\n1,1"));  // no line feed at the end
}

TEST_F(UltimateGrid, WritesThePlainHtmlPageEscaped) {
  Grid().SetNumberOfColumns(1);
  Grid().SetNumberOfRows(1);
  // Without a heading column each table row of the page holds a single cell, which keeps the
  // expected text short.
  Grid().SetNumberOfRowHeadingColumns(0);
  Grid().SetText(0, -1, QStringLiteral("<b>"));
  Grid().SetText(0, 0, QStringLiteral("12.5"));
  Grid().SetAlignment(0, 0, platform::gridkit::UG_ALIGNRIGHT);
  Grid().SetBackColor(0, 0, kEditableRowColor);
  // The heading cell has no colour of its own. The expected one is read from the palette because
  // it differs between styles.
  const QColor face = Grid().palette().color(QPalette::Button);
  const std::string faceHex = QString::asprintf("%02X%02X%02X", face.red(), face.green(), face.blue()).toStdString();
  const std::string expected =
      "<html>\n<head>\n<meta charset='utf-8'>\n<title>Title</title>\n</head>\n<body>\n"
      " <table border='1' cellpadding='1' cellspacing='1'>\n"
      "  <tr>\n   <td align='' style=\"background-color:" +
      faceHex +
      "\">&lt;b&gt;  </td>\n  </tr>\n"
      "  <tr>\n   <td align='right' style=\"background-color:FFFFFF\">12.5  </td>\n  </tr>\n"
      " </table>\n</body>\n</html>\n";
  EXPECT_EQ(Grid().GetTableHTML(false), expected);
}

TEST_F(UltimateGrid, ExportsTextFilesWithCarriageReturnLineEnds) {
  testing::CTestApplicationServices services;
  const std::string path = QDir::tempPath().toStdString() + "/aeolyte_grid_export_test.txt";
  Grid().SetNumberOfColumns(1);
  Grid().SetNumberOfRows(1);
  services.Prompts().AnswerSaveFile(path);
  Grid().ExportTableAsText(false);
  // Read in binary mode, as a text mode may fold the line ends that are being checked.
  std::ifstream file(path, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // One heading column and one data column, with a line end after the last line too.
  EXPECT_EQ(content, "-1,-1\t0,-1\r\n-1,0\t0,0\r\n");
  EXPECT_EQ(services.Prompts().GetQuestions().at(0).strFilter, "Text Files (*.txt) | *.txt|All Files (*.*) | *.*||");
  std::remove(path.c_str());

  // Cancelling the file choice: no message box is queued, as none is expected.
  services.Prompts().AnswerSaveFile(std::nullopt);
  Grid().ExportTableAsHTML(false);
  const std::string unwritable = "/nonexistent-folder/table.htm";
  services.Prompts().AnswerSaveFile(unwritable);
  services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  Grid().ExportTableAsHTML(false);
  // The latest question is the warning, which came after the file choice of the same export.
  EXPECT_EQ(services.Prompts().GetQuestions().back().strText, "Unable to open " + unwritable);

  // A disk that refuses the table is reported, and no part of it is left.
  services.Prompts().AnswerSaveFile(path);
  services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  {
    // The page is far longer than 16 bytes, so writing has to fail. The inner block lifts the
    // limit before the checks run.
    platform::testing::CFileSizeLimit limit(16);
    Grid().ExportTableAsHTML(false);
  }
  EXPECT_EQ(services.Prompts().GetQuestions().back().strText, "Unable to write " + path);
  // The earlier export was removed from this path, so a file found here could only come from the
  // failed one.
  EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(UltimateGrid, OffersCutAndPasteOnlyOverAnEditableSelection) {
  // Calls the notification directly and reads the items it built, so no menu has to be opened on
  // the screen.
  auto commands = [this] {
    Grid().OnMenuStart(0, 0, platform::gridkit::UG_GRID);
    std::vector<int> result;
    for (const auto& item : Grid().GetMenuItems()) {
      result.push_back(item.m_iCommand);
    }
    return result;
  };
  // The zeros are the separators. Neither 1000, cut, nor 1003, paste, may appear while the grid is
  // read-only.
  EXPECT_EQ(commands(), (std::vector<int>{1001, 1002, 0, 1004, 1005, 0, 1006, 1007}));
  EXPECT_EQ(Grid().GetMenuItems().front().m_strText, QStringLiteral("Copy Selection"));
  Grid().GotoCell(0, 0);
  // Leaving the commands out of the menu is not enough: the shortcuts have to be refused as well.
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  QTest::keyClick(&Grid(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&Grid(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Grid().GetText(0, 0), QStringLiteral("0,0"));

  Grid().SetEditable(true);
  EXPECT_EQ(commands(), (std::vector<int>{1000, 1001, 1002, 1003, 0, 1004, 1005, 0, 1006, 1007}));
  Grid().OnMenuCommand(0, 0, platform::gridkit::UG_GRID, GRID_PASTE);
  // The text still comes from the clipboard set above, so the refused cut did not overwrite it
  // either.
  EXPECT_EQ(Grid().GetText(0, 0), QStringLiteral("pasted"));
  Grid().OnMenuCommand(0, 0, platform::gridkit::UG_GRID, GRID_COPY_TABLE);
  EXPECT_EQ(ClipboardText(), Grid().GetTableText(false));

  Calls().clear();
  Grid().SelectRange({1, 1, 2, 1});
  QTest::keyClick(&Grid(), Qt::Key_X, Qt::ControlModifier);
  // A cut copies before it empties, so the clipboard holds the old texts and each emptied cell is
  // reported like an edit.
  EXPECT_EQ(ClipboardText(), QStringLiteral("1,1\t2,1"));
  EXPECT_EQ(Grid().GetText(0, 1), QStringLiteral("0,1"));
  EXPECT_TRUE(Grid().IsCellEmpty(1, 1));
  EXPECT_TRUE(Grid().IsCellEmpty(2, 1));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"cell 1,1", "cell 1,2"}));
}

// A grid takes its placeholder's parent, place and number once.
TEST(UltimateGridPlaceholder, TheGridTakesItsPlaceParentAndNumber) {
  QWidget dialog;
  // The placeholder sits one level below the dialog, so the grid must take the direct parent of
  // the control and not the dialog passed in.
  auto* pGroup = new QWidget(&dialog);
  pGroup->setGeometry(5, 5, 600, 400);
  auto* pPlaceholder = new QWidget(pGroup);
  SetControlID(*pPlaceholder, 4400);
  pPlaceholder->setGeometry(20, 30, 300, 200);
  pPlaceholder->hide();
  CUltimateGrid grid;
  EXPECT_FALSE(grid.AttachToDlgItem(dialog, 4401)) << "no such control";
  // A failed attempt leaves the grid without a parent and ready for the next one.
  EXPECT_EQ(grid.parentWidget(), nullptr);
  ASSERT_TRUE(grid.AttachToDlgItem(dialog, 4400));
  EXPECT_EQ(grid.parentWidget(), pGroup);
  // The rectangle is relative to the group, as the placeholder's was.
  EXPECT_EQ(grid.geometry(), QRect(20, 30, 300, 200));
  EXPECT_EQ(FindControl(dialog, 4400), &grid) << "the placeholder is gone";
  EXPECT_EQ(grid.focusPolicy(), Qt::StrongFocus);
  EXPECT_NE(grid.frameShape(), QFrame::NoFrame);
  // The number now belongs to the grid itself, which must not replace itself.
  EXPECT_FALSE(grid.AttachToDlgItem(dialog, 4400)) << "its own number is no placeholder";
  // A Qt parent deletes its children, and this grid lives on the stack, so it leaves the dialog
  // first.
  grid.setParent(nullptr);
}

}  // namespace
}  // namespace ui
