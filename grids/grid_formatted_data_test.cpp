#include "grids/grid_formatted_data.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using testing::CGridHost;
using testing::CTableFormatter;

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

class FormattedData : public ::testing::Test {
 protected:
  CGridFormattedData& Grid() { return m_host.Grid(); }
  CGridHost<CGridFormattedData> m_host{600, 400};

  void SetUp() override { m_host.Create(); }
};

TEST_F(FormattedData, PlacesHeadingRowsAndRowHeadingColumnsByTheIndexConvention) {
  CTableFormatter formatter(3, 2, 2, 2);
  formatter.m_tooltips[{1, 1}] = QStringLiteral("cell tip");
  formatter.m_headingTooltips[{0, 1}] = QStringLiteral("heading tip");
  formatter.m_tooltips[{0, -1}] = QStringLiteral("replaces the heading tip");
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(formatter.m_nPrepared, 1);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 2);
  ASSERT_EQ(Grid().GetNumberOfRowHeadingColumns(), 2);
  EXPECT_EQ(Grid().GetText(0, -2), QStringLiteral("h0 c0"));
  EXPECT_EQ(Grid().GetText(0, -1), QStringLiteral("h1 c0"));
  EXPECT_EQ(Grid().GetText(-2, 1), QStringLiteral("r1 h0"));
  EXPECT_EQ(Grid().GetText(-1, 1), QStringLiteral("r1 h1"));
  EXPECT_EQ(Grid().GetText(2, 1), QStringLiteral("c2 r1"));
  EXPECT_EQ(Grid().GetCell(2, 1).GetAlignment(), 34);
  EXPECT_EQ(Grid().GetCell(0, -1).GetAlignment(), 36);
  EXPECT_EQ(Grid().GetCell(2, 1).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetRowHeight(-2), 17);
  QString hint;
  EXPECT_TRUE(Grid().OnHint(1, 1, hint));
  EXPECT_EQ(hint, QStringLiteral("cell tip"));
  EXPECT_TRUE(Grid().OnHint(0, -1, hint));
  EXPECT_EQ(hint, QStringLiteral("replaces the heading tip"));
  EXPECT_FALSE(Grid().IsEditable());
  EXPECT_TRUE(Grid().AreHintsShown());
  EXPECT_FALSE(Grid().AreFrameLinesSuppressed());
}

// A column the formatter hides stays hidden under a best fit too, as the
// table's page leaves it out: a compact form shows none of the columns of
// its detailed one.
TEST_F(FormattedData, HidesColumnsOfWidthZero) {
  CTableFormatter formatter(3, 1);
  formatter.m_widths[1] = 0;
  formatter.m_cellTexts[{1, 0}] = QStringLiteral("a hidden column's long text");
  for (const bool bBestFit : {false, true}) {
    SCOPED_TRACE(bBestFit ? "best fit" : "the formatter's widths");
    Grid().DisplayFormatter(formatter, bBestFit);
    EXPECT_EQ(Grid().GetColumnWidth(1), 0);
    EXPECT_GT(Grid().GetColumnWidth(2), 1);
    EXPECT_EQ(Grid().GetTableText(false), QStringLiteral("h0 c-1\th0 c0\th0 c2\nr0 h0\tc0 r0\tc2 r0"));
    EXPECT_EQ(Grid().GetTableHTML(false).find("c1"), std::string::npos);
  }
  // Shown again with the column, the fit sizes it.
  formatter.m_widths.erase(1);
  Grid().DisplayFormatter(formatter, true);
  EXPECT_GT(Grid().GetColumnWidth(1), 1);
}

TEST_F(FormattedData, FittingTheShownColumnsWidensOnlyWhatTheTextsNeedAndKeepsHiddenOnesHidden) {
  CTableFormatter formatter(3, 2, 2, 1);
  formatter.m_widths = {{-1, 40}, {0, 30}, {1, 0}, {2, 200}};
  formatter.m_headingTexts[{0, 0}] = QStringLiteral("Ice Formation");
  formatter.m_cellTexts[{1, 1}] = QStringLiteral("a hidden column's long text");
  formatter.m_rowHeadingTexts[{1, 0}] = QStringLiteral("2016 January");
  Grid().DisplayFormatter(formatter, false);
  Grid().FitShownColumns(formatter);
  const QFontMetrics metrics(Grid().GetQFont(-1));
  const auto needs = [&metrics](const char* text) { return metrics.horizontalAdvance(QString::fromLatin1(text)) + 6; };
  EXPECT_EQ(Grid().GetColumnWidth(0), std::max(30, needs("Ice Formation")));
  EXPECT_EQ(Grid().GetColumnWidth(1), 0);
  EXPECT_EQ(Grid().GetColumnWidth(2), 200) << "never narrower than the formatter's width";
  EXPECT_EQ(Grid().GetColumnWidth(-1), std::max(40, needs("2016 January")));
  EXPECT_EQ(Grid().GetRowHeadingBandWidth(), Grid().GetColumnWidth(-1));
  // Row headings alone leave the data columns at the formatter's widths.
  Grid().DisplayFormatter(formatter, false);
  Grid().FitRowHeadings(formatter);
  EXPECT_EQ(Grid().GetColumnWidth(0), 30);
  EXPECT_EQ(Grid().GetColumnWidth(-1), std::max(40, needs("2016 January")));

  // A grid narrower than the texts (a page not laid out yet) widens its
  // data columns all the same, and scrolls to them; the fit holds as the
  // grid grows.
  CGridHost<CGridFormattedData> host(60, 200);
  CGridFormattedData& narrow = host.Create();
  narrow.DisplayFormatter(formatter, false);
  narrow.FitShownColumns(formatter);
  EXPECT_EQ(narrow.GetColumnWidth(0), needs("Ice Formation")) << "not held back by the narrow grid";
  narrow.setGeometry(0, 0, 600, 200);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(narrow.GetColumnWidth(0), needs("Ice Formation"));
  EXPECT_EQ(narrow.GetColumnWidth(1), 0);
}

// A corner heading merged across both row-heading columns (and both
// heading rows) is as wide as its columns together, whichever fit runs.
TEST_F(FormattedData, AMergedCornerHeadingWidensTheRowHeadingColumnsToItsText) {
  CTableFormatter formatter(2, 2, 2, 2);
  formatter.m_widths = {{-2, 20}, {-1, 20}, {0, 60}, {1, 60}};
  formatter.m_ranges = {{-2, -2, -1, -1}};
  formatter.m_headingTexts[{-2, 0}] = QStringLiteral("Onsite and reference datasets compared");
  for (int row = 0; row < 2; ++row) {
    formatter.m_rowHeadingTexts[{row, 0}] = QStringLiteral("a");
    formatter.m_rowHeadingTexts[{row, 1}] = QStringLiteral("b");
  }
  const QFontMetrics metrics(Grid().GetQFont(-1));
  const int needs = metrics.horizontalAdvance(formatter.m_headingTexts[{-2, 0}]) + 6;
  for (const bool bBestFit : {false, true}) {
    Grid().DisplayFormatter(formatter, bBestFit);
    if (!bBestFit) {
      Grid().FitShownColumns(formatter);
    }
    EXPECT_GE(Grid().GetColumnWidth(-2) + Grid().GetColumnWidth(-1), needs) << bBestFit;
    EXPECT_EQ(Grid().GetRowHeadingBandWidth(), Grid().GetColumnWidth(-2) + Grid().GetColumnWidth(-1)) << bBestFit;
  }
}

TEST_F(FormattedData, BestFitSizesTheDataColumnsAndKeepsTheRowHeadingBand) {
  CTableFormatter formatter(2, 3, 1, 2);
  formatter.m_widths = {{-2, 50}, {-1, 60}, {0, 333}, {1, 333}};
  formatter.m_cellTexts[{1, 2}] = QStringLiteral("a rather longer text");
  Grid().DisplayFormatter(formatter, true);
  EXPECT_TRUE(Grid().IsBestFit());
  const QFontMetrics metrics(Grid().GetQFont(-1));
  int widest = 0;
  for (const char* text : {"h0 c0", "c0 r0", "c0 r1", "c0 r2"}) {
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(text)));
  }
  EXPECT_EQ(Grid().GetColumnWidth(0), widest + 6);
  EXPECT_EQ(Grid().GetColumnWidth(1), metrics.horizontalAdvance(QStringLiteral("a rather longer text")) + 6);
  // Row headings keep the formatter's widths where their texts fit and
  // grow where they do not.
  const auto fits = [&metrics](const char* text, int width) {
    return metrics.horizontalAdvance(QString::fromLatin1(text)) + 6 <= width;
  };
  for (const auto& [col, width] : {std::pair{-2, 50}, std::pair{-1, 60}}) {
    int needed = width;
    for (int row = 0; row < 3; ++row) {
      const QString text = QStringLiteral("r%1 h%2").arg(row).arg(col + 2);
      needed = std::max(needed, metrics.horizontalAdvance(text) + 6);
    }
    needed = std::max(needed, metrics.horizontalAdvance(QStringLiteral("h0 c%1").arg(col)) + 6);
    EXPECT_EQ(Grid().GetColumnWidth(col), needed) << col;
  }
  EXPECT_EQ(Grid().GetRowHeadingBandWidth(), Grid().GetColumnWidth(-2) + Grid().GetColumnWidth(-1));
  formatter.m_rowHeadingTexts[{1, 1}] = QStringLiteral("Mean wind speed (m/s)");
  Grid().DisplayFormatter(formatter, true);
  EXPECT_FALSE(fits("Mean wind speed (m/s)", 60));
  EXPECT_EQ(Grid().GetColumnWidth(-1), metrics.horizontalAdvance(QStringLiteral("Mean wind speed (m/s)")) + 6);

  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetColumnWidth(0), 333);
  EXPECT_EQ(Grid().GetColumnWidth(-2), 50);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 60);
}

// A table filled while its grid is narrow, or not yet laid out behind a
// hidden page, fits its columns again once the grid has its size.
TEST(FormattedDataFit, ATableFilledNarrowFitsItsTextsWhenTheGridGrows) {
  const QString longText = QStringLiteral("2016-01-10 17:35 and some more");
  for (const bool bHiddenFirst : {false, true}) {
    SCOPED_TRACE(bHiddenFirst);
    CGridHost<CGridFormattedData> host(160, 200);
    CGridFormattedData& grid = host.Create();
    CTableFormatter formatter(1, 2);
    formatter.m_cellTexts[{0, 1}] = longText;
    const int needed = QFontMetrics(grid.GetQFont(-1)).horizontalAdvance(longText) + 6;
    if (bHiddenFirst) {
      // A page behind a tab: given its size while hidden, filled, then shown.
      grid.hide();
      grid.setGeometry(0, 0, 600, 200);
      grid.DisplayFormatter(formatter, true);
      EXPECT_EQ(grid.GetColumnWidth(0), needed) << "the size it was given, not a viewport never laid out";
      grid.show();
    } else {
      grid.DisplayFormatter(formatter, true);
      EXPECT_LT(grid.GetColumnWidth(0), needed) << "held back by the narrow grid";
      grid.setGeometry(0, 0, 600, 200);
      QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(grid.GetColumnWidth(0), needed);
  }
}

TEST_F(FormattedData, AnotherDisplayReplacesRangesTextsAndTooltips) {
  CTableFormatter first(3, 3);
  first.m_ranges = {{0, 0, 1, 1}, {5, 0, 6, 0}};  // the second lies outside and is refused
  first.m_tooltips[{2, 2}] = QStringLiteral("tip");
  Grid().DisplayFormatter(first, false);
  EXPECT_EQ(Grid().GetJoins(), (std::vector<SCellRange>{{0, 0, 1, 1}}));
  CTableFormatter second(2, 2);
  second.m_cellTexts[{0, 0}] = QStringLiteral("new");
  Grid().DisplayFormatter(second, false);
  EXPECT_TRUE(Grid().GetJoins().empty());
  EXPECT_TRUE(Grid().GetCellHints().empty());
  EXPECT_EQ(Grid().GetText(0, 0), QStringLiteral("new"));
  // Cells the smaller table left out come back empty when the grid grows.
  Grid().SetNumberOfColumns(3, false);
  Grid().SetNumberOfRows(3, false);
  for (const auto& [col, row] : {std::pair{2, 0}, std::pair{0, 2}, std::pair{2, 2}}) {
    EXPECT_TRUE(Grid().IsCellEmpty(col, row)) << col << ", " << row;
  }
}

// A table whose first column (a bin's edge, say) and one more cell stand
// without data, and whose second column and one more cell count the steps.
class COffTheSelectionFormatter : public CTableFormatter {
 public:
  COffTheSelectionFormatter(int cols, int rows) : CTableFormatter(cols, rows) {}
  bool RestsOnTheSelection(int col, int row) const override { return col != 0 && !(col == 2 && row == 1); }
  bool IsCountOfTheSelection(int col, int row) const override { return col == 1 || (col == 2 && row == 3); }
};

// The grid answers for each data cell what its formatter said at the last
// display, and a display of another table answers for that table.
TEST_F(FormattedData, AnswersForEachCellWhetherItsFigureRestsOnTheSelectionAndIsACount) {
  COffTheSelectionFormatter first(3, 4);
  Grid().DisplayFormatter(first, false);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      EXPECT_EQ(Grid().RestsOnTheSelection(col, row), first.RestsOnTheSelection(col, row)) << col << ", " << row;
      EXPECT_EQ(Grid().IsCountOfTheSelection(col, row), first.IsCountOfTheSelection(col, row)) << col << ", " << row;
    }
  }
  CTableFormatter second(3, 4);
  Grid().DisplayFormatter(second, false);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      EXPECT_TRUE(Grid().RestsOnTheSelection(col, row)) << col << ", " << row;
      EXPECT_FALSE(Grid().IsCountOfTheSelection(col, row)) << col << ", " << row;
    }
  }
}

TEST_F(FormattedData, KeepsTheStyledTableForFewerThan1000RowsOnly) {
  struct SCase {
    int rows;
    bool bStyled;
  };
  for (const SCase c : {SCase{5, true}, SCase{2000, false}, SCase{999, true}, SCase{1000, false}}) {
    CTableFormatter formatter(2, c.rows);
    Grid().DisplayFormatter(formatter, false);
    const std::string page = Grid().GetTableHTML(false);
    EXPECT_EQ(!Grid().GetStoredHtmlTable().empty(), c.bStyled) << c.rows;
    EXPECT_EQ(page.find("<style>\r") != std::string::npos, c.bStyled) << c.rows;
    if (!c.bStyled) {
      EXPECT_EQ(CountOf(page, "  <tr>\n"), c.rows + 1) << c.rows;
    }
    // A transposed export is always the plain page: one line per column.
    EXPECT_EQ(CountOf(Grid().GetTableHTML(true), "  <tr>\n"), 3) << c.rows;
  }
}

// The stored page is built from the texts just put in the cells: each cell
// is formatted once, and the page is the formatter's own, spans, hidden
// columns and escaping included.
TEST_F(FormattedData, StoresTheFormattersPageWithEachCellFormattedOnce) {
  CTableFormatter formatter(4, 3, 2, 2);
  formatter.m_widths[2] = 0;
  formatter.m_ranges = {{0, 0, 1, 1}};
  formatter.m_cellTexts[{3, 2}] = QStringLiteral("<5 & more");
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(formatter.m_nCellTextsAsked, 4 * 3);
  EXPECT_EQ(Grid().GetStoredHtmlTable(), formatter.GetHTMLTable(7));
  EXPECT_NE(Grid().GetStoredHtmlTable().find("&lt;5 &amp; more"), std::string::npos);
}

// Row headings aligned right, row 2 hidden, colours that differ by cell.
class CShapedFormatter : public CTableFormatter {
 public:
  CShapedFormatter() : CTableFormatter(4, 6, 2, 2) {
    m_widths[2] = 0;
    m_cellTexts[{3, 4}] = QStringLiteral("<5 & more");
    m_rowHeadingTexts[{1, 0}] = QStringLiteral("\"quoted\" & <b>");
    m_textColors[{1, 3}] = platform::MakeColorRef(164, 164, 164);
    m_backColors[{0, 5}] = platform::MakeColorRef(231, 243, 254);
  }
  int GetAlignment(int col, int row) const override {
    return col < 0 && row >= 0 ? platform::gridkit::UG_ALIGNRIGHT : CTableFormatter::GetAlignment(col, row);
  }
  int GetRowHeight(int row) const override { return row == 2 ? 0 : 17; }
};

// The page is written when asked for, from the cells, and is the one the
// formatter writes itself: spans over hidden columns and rows, colours,
// alignments and escaping, whatever the grid did to its own widths and
// alignments.
TEST(FormattedDataPage, IsTheFormattersOwnPageWrittenWhenAskedFor) {
  struct SCase {
    const char* name;
    bool bBestFit;
    bool bVertical;
    std::vector<SCellRange> ranges;
  };
  const std::vector<SCase> cases = {
      {"heading and data ranges", false, false, {{0, -2, 1, -2}, {-2, 1, -2, 4}, {0, 1, 1, 3}}},
      {"a range over the hidden column", false, false, {{1, 0, 3, 0}}},
      {"best fit", true, false, {{0, -2, 3, -2}}},
      {"upward row headings", false, true, {{-2, 0, -2, 5}}},
      {"a range reaching outside the table", false, false, {{0, 4, 1, 9}}},
  };
  for (const SCase& c : cases) {
    CShapedFormatter formatter;
    formatter.m_ranges = c.ranges;
    const std::string expected = formatter.GetHTMLTable(7);
    std::string page;
    if (c.bVertical) {
      CGridHost<CGridFormattedDataVerticalText> host(600, 400);
      host.Create().DisplayFormatter(formatter, c.bBestFit);
      page = host.Grid().GetStoredHtmlTable();
    } else {
      CGridHost<CGridFormattedData> host(600, 400);
      host.Create().DisplayFormatter(formatter, c.bBestFit);
      const int asked = formatter.m_nCellTextsAsked;
      page = host.Grid().GetStoredHtmlTable();
      EXPECT_EQ(formatter.m_nCellTextsAsked, asked) << c.name;
      EXPECT_NE(host.Grid().GetTableHTML(false).find("<body>\n" + expected + "</body>\n"), std::string::npos) << c.name;
    }
    EXPECT_EQ(page, expected) << c.name;
  }
}

// A grid filled before it has its window turns its rows grey at set-up,
// and a window may write into the cells: the page stays the display's.
TEST(FormattedDataPage, StaysTheDisplaysWhenTheCellsChangeAfterIt) {
  CShapedFormatter formatter;
  CGridHost<CGridFormattedData> host(600, 400);
  host.Grid().DisplayFormatter(formatter, false);
  host.Create();
  ASSERT_NE(host.Grid().GetCell(0, 0).GetBackColor(), formatter.GetBackgroundColor(0, 0));
  host.Grid().SetText(1, 1, QStringLiteral("written later"));
  host.Grid().SetTextColor(3, 4, platform::MakeColorRef(255, 0, 0));
  EXPECT_EQ(host.Grid().GetStoredHtmlTable(), formatter.GetHTMLTable(7));
}

TEST_F(FormattedData, WritesThePageOfTheLastDisplay) {
  CShapedFormatter first;
  first.m_ranges = {{0, 0, 1, 1}};
  Grid().DisplayFormatter(first, false);
  CTableFormatter second(2, 3);
  second.m_cellTexts[{1, 2}] = QStringLiteral("second");
  Grid().DisplayFormatter(second, false);
  EXPECT_EQ(Grid().GetStoredHtmlTable(), second.GetHTMLTable(7));
  // Asked again, the same page.
  EXPECT_EQ(Grid().GetStoredHtmlTable(), second.GetHTMLTable(7));
  CTableFormatter longer(2, 1500);
  Grid().DisplayFormatter(longer, false);
  EXPECT_TRUE(Grid().GetStoredHtmlTable().empty());
}

// Numbers that name their cell, scaled, written in place.
class CNumberFormatter : public CTableFormatter {
 public:
  explicit CNumberFormatter(float scale) : CTableFormatter(3, 4), m_fScale(scale) {}
  float Value(int col, int row) const { return m_fScale * static_cast<float>((col + 1) * (row + 1)); }
  QString GetCellText(int col, int row) const override {
    QString text;
    WriteCellText(col, row, text);
    return text;
  }
  void WriteCellText(int col, int row, QString& text) const override { WriteFixedNumberText(text, Value(col, row), 2); }

 private:
  float m_fScale;
};

// A table shown again writes its numbers into the cells' own texts, the
// last display's kept cells let go first; a text a caller holds keeps its
// value, and the page is the new display's.
TEST_F(FormattedData, ATableShownAgainWritesIntoTheCellsOwnTextsOnly) {
  for (const bool bPageAsked : {false, true}) {
    SCOPED_TRACE(bPageAsked);
    CNumberFormatter first(1000.0f);
    Grid().DisplayFormatter(first, false);
    if (bPageAsked) {
      ASSERT_EQ(Grid().GetStoredHtmlTable(), first.GetHTMLTable(7));
    }
    const QString held = Grid().GetText(1, 1);
    const QChar* own = Grid().GetCell(2, 3).GetText().constData();
    CNumberFormatter second(1.5f);
    Grid().DisplayFormatter(second, false);
    EXPECT_EQ(held, QStringLiteral("4,000.00"));
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(Grid().GetText(col, row), GetFixedNumberText(second.Value(col, row), 2)) << col << "," << row;
      }
    }
    EXPECT_EQ(Grid().GetCell(2, 3).GetText().constData(), own);
    EXPECT_EQ(Grid().GetStoredHtmlTable(), second.GetHTMLTable(7));
  }
}

TEST_F(FormattedData, WrapsTheStyledTableInItsPage) {
  CTableFormatter formatter(1, 1);
  formatter.m_cellTexts[{0, 0}] = QStringLiteral("<none>");
  Grid().DisplayFormatter(formatter, false);
  const std::string page = Grid().GetTableHTML(false);
  EXPECT_EQ(page.rfind("<html>\n<head>\n<meta charset='utf-8'>\n<title></title>\n<style>\r"
                       "body {font-family: Open Sans, Arial, sans-serif;font-size: 11pt;background-color: white;}\n"
                       "table {border-collapse: collapse;margin-right: 0pt;",
                       0),
            0u);
  EXPECT_NE(page.find("td.datarowheader {font-size: 9pt;font-family: Open Sans, Arial, sans-serif;margin-right: 2pt;"
                      "margin-left: 2pt;border-right: silver thin solid;border-top: silver thin solid;"
                      "border-left: silver thin solid;border-bottom: silver thin solid;padding: 2px;"
                      "vertical-align: middle;background-color: #E7ECF1;}\ntd.text {"),
            std::string::npos);
  EXPECT_NE(page.find("padding: 4pt;vertical-align: middle;}\n</style>\n</head>\n<body>\n"), std::string::npos);
  EXPECT_NE(page.find(formatter.GetHTMLTable(7) + "</body>\n</html>\n"), std::string::npos);
  EXPECT_NE(page.find("&lt;none&gt;"), std::string::npos);
}

// The grid shows about 20 rows of a table of 10,000.
class LazyLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Grid().m_pFormatter = &m_formatter;
    m_host.Create();
    Grid().DisplayFormatter(m_formatter, false);
  }
  CGridFormattedDataLazyLoader& Grid() { return m_host.Grid(); }
  std::vector<int> FilledRows() {
    std::vector<int> rows;
    for (int row = 0; row < Grid().GetNumberOfRows(); ++row) {
      if (!Grid().IsCellEmpty(0, row)) {
        rows.push_back(row);
      }
    }
    return rows;
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int row = first; row <= last; ++row) {
      rows.push_back(row);
    }
    return rows;
  }

  CTableFormatter m_formatter{3, 10000};
  CGridHost<CGridFormattedDataLazyLoader> m_host{400, 17 * 22};
};

TEST_F(LazyLoader, FillsOnlyTheVisibleRowsAgainAfterScrolling) {
  const int top = Grid().GetTopRow();
  const int bottom = Grid().GetBottomRow();
  ASSERT_EQ(top, 0);
  ASSERT_GT(bottom, 10);
  ASSERT_LT(bottom, 30);
  EXPECT_EQ(FilledRows(), Range(0, bottom));
  EXPECT_EQ(Grid().GetText(-1, bottom), QStringLiteral("r%1 h0").arg(bottom));
  EXPECT_EQ(Grid().GetText(-1, bottom + 1), QString());

  const int prepared = m_formatter.m_nPrepared;
  Grid().verticalScrollBar()->setValue(5000);
  EXPECT_EQ(Grid().GetTopRow(), 5000);
  EXPECT_GT(m_formatter.m_nPrepared, prepared);
  const std::vector<int> filled = FilledRows();
  std::vector<int> expected = Range(0, bottom);
  const std::vector<int> visible = Range(5000, Grid().GetBottomRow());
  expected.insert(expected.end(), visible.begin(), visible.end());
  EXPECT_EQ(filled, expected);
  EXPECT_EQ(Grid().GetText(2, 5000), QStringLiteral("c2 r5000"));
  EXPECT_TRUE(Grid().GetStoredHtmlTable().empty());
}

// Rows filled as they come into view answer their formatter's word on each
// cell.
TEST(LazyLoaderSelection, RowsComingIntoViewAnswerWhetherTheirCellsRestOnTheSelection) {
  COffTheSelectionFormatter formatter(3, 10000);
  CGridHost<CGridFormattedDataLazyLoader> host{400, 17 * 22};
  host.Grid().m_pFormatter = &formatter;
  host.Create();
  host.Grid().DisplayFormatter(formatter, false);
  EXPECT_FALSE(host.Grid().RestsOnTheSelection(0, 0));
  EXPECT_FALSE(host.Grid().RestsOnTheSelection(2, 1));
  EXPECT_TRUE(host.Grid().RestsOnTheSelection(1, 1));
  host.Grid().verticalScrollBar()->setValue(5000);
  ASSERT_EQ(host.Grid().GetTopRow(), 5000);
  EXPECT_FALSE(host.Grid().RestsOnTheSelection(0, 5000));
  EXPECT_TRUE(host.Grid().RestsOnTheSelection(1, 5000));
  EXPECT_TRUE(host.Grid().RestsOnTheSelection(2, 5001));
}

TEST_F(LazyLoader, JumpsToTheLastRowInOneRefill) {
  const int prepared = m_formatter.m_nPrepared;
  QTest::keyClick(&Grid(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Grid().GetCurrentRow(), 9999);
  EXPECT_EQ(Grid().GetBottomRow(), 9999);
  EXPECT_LE(m_formatter.m_nPrepared - prepared, 2);
  EXPECT_EQ(Grid().GetText(2, 9999), QStringLiteral("c2 r9999"));
}

TEST_F(LazyLoader, RefillsWhenResized) {
  const int bottom = Grid().GetBottomRow();
  Grid().resize(400, 17 * 40);
  EXPECT_GT(Grid().GetBottomRow(), bottom);
  EXPECT_EQ(FilledRows(), Range(0, Grid().GetBottomRow()));
}

// Fitted columns keep their widths while the view moves and the grid is
// resized, never falling back to the formatter's narrower widths; the
// wider texts of rows that come into view ("c0 r5000" against "c0 r12")
// widen them, and scrolling back does not narrow them again. Without the
// fit a refill takes the formatter's widths where the headings and the
// texts in view fit, and widens a column where they do not.
TEST_F(LazyLoader, FittedColumnsKeepTheirWidthsAndWidenForWiderRowsInView) {
  m_formatter.m_widths = {{0, 20}, {1, 20}, {2, 20}};
  Grid().DisplayFormatter(m_formatter, true);
  const QFontMetrics metrics(Grid().GetQFont(-1));
  const int fitted = Grid().GetColumnWidth(0);
  EXPECT_GT(fitted, 20);
  EXPECT_GE(fitted, metrics.horizontalAdvance(QStringLiteral("c0 r%1").arg(Grid().GetBottomRow())) + 6);
  Grid().resize(420, 17 * 30);
  EXPECT_EQ(Grid().GetColumnWidth(0), fitted) << "resized";
  Grid().verticalScrollBar()->setValue(5000);
  ASSERT_EQ(Grid().GetTopRow(), 5000);
  const int wider = Grid().GetColumnWidth(0);
  EXPECT_EQ(wider, metrics.horizontalAdvance(QStringLiteral("c0 r5000")) + 6);
  EXPECT_GT(wider, fitted);
  Grid().verticalScrollBar()->setValue(0);
  EXPECT_EQ(Grid().GetColumnWidth(0), wider) << "back at the top";
  EXPECT_TRUE(Grid().IsBestFit());

  m_formatter.m_widths = {{0, 20}, {1, 200}, {2, 200}};
  Grid().DisplayFormatter(m_formatter, false);
  EXPECT_EQ(Grid().GetColumnWidth(1), 200);
  EXPECT_EQ(Grid().GetColumnWidth(0), metrics.horizontalAdvance(QStringLiteral("c0 r%1").arg(Grid().GetBottomRow())) + 6);
  Grid().verticalScrollBar()->setValue(5000);
  EXPECT_EQ(Grid().GetColumnWidth(0), wider);
  EXPECT_EQ(Grid().GetColumnWidth(1), 200);
  m_formatter.m_headingTexts[{0, 0}] = QStringLiteral("A heading much wider than any cell");
  Grid().resize(400, 17 * 22);
  EXPECT_EQ(Grid().GetColumnWidth(0), metrics.horizontalAdvance(m_formatter.m_headingTexts[{0, 0}]) + 6);
  EXPECT_FALSE(Grid().IsBestFit());
}

// A grid filled before it was ever shown sets itself up first (set up at
// its first showing, after the fill, it would colour every row of a long
// table), fills the rows in view only and fits its columns in the font it
// draws with.
TEST(LazyLoaderBeforeShown, FillsTheRowsInViewInItsOwnFont) {
  CTableFormatter formatter(3, 100000);
  CGridFormattedDataLazyLoader grid;
  grid.resize(400, 17 * 22);
  grid.m_pFormatter = &formatter;
  grid.DisplayFormatter(formatter, true);
  EXPECT_LT(formatter.m_nCellTextsAsked, 3 * 40);
  EXPECT_TRUE(grid.IsCellEmpty(0, 1000));
  EXPECT_EQ(grid.GetQFont(-1).family(), QStringLiteral("MS Shell Dlg 2")) << "the grid's own font";
  const QFontMetrics metrics(grid.GetQFont(-1));
  EXPECT_GE(grid.GetColumnWidth(0), metrics.horizontalAdvance(QStringLiteral("c0 r10")) + 6);
}

TEST_F(LazyLoader, CopiesSelectedRowsThatWereNeverShown) {
  Grid().SelectRange({0, 100, 1, 5000});
  Grid().OnMenuCommand(0, 100, platform::gridkit::UG_GRID, GRID_COPY_SELECTION);
  const QStringList lines = testing::ClipboardText().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 4901);
  EXPECT_EQ(lines.front(), QStringLiteral("c0 r100\tc1 r100"));
  EXPECT_EQ(lines.back(), QStringLiteral("c0 r5000\tc1 r5000"));
  EXPECT_TRUE(Grid().IsCellEmpty(0, 3000));  // nothing was stored for it
}

TEST_F(LazyLoader, OffersOnlyToCopyTheSelection) {
  Grid().OnMenuStart(0, 0, platform::gridkit::UG_GRID);
  ASSERT_EQ(Grid().GetMenuItems().size(), 1u);
  EXPECT_EQ(Grid().GetMenuItems().front().m_iCommand, GRID_COPY_SELECTION);
}

// Merged headings and ranges crossing the top of the view: the lazy grid
// joins what the full grid joins and shows and copies the same texts,
// those of a range's first cell above the view included.
TEST(LazyLoaderRanges, ShowsAndCopiesWhatTheFullGridDoes) {
  CTableFormatter formatter(3, 200, 2, 1);
  formatter.m_ranges = {{0, -2, 1, -2}, {-1, 10, -1, 40}, {0, 12, 2, 13}, {-1, 45, -1, 70}, {1, 60, 2, 60}};
  CGridHost<CGridFormattedData> full(400, 17 * 22);
  full.Create().DisplayFormatter(formatter, false);
  CGridHost<CGridFormattedDataLazyLoader> lazy(400, 17 * 22);
  lazy.Grid().m_pFormatter = &formatter;
  lazy.Create().DisplayFormatter(formatter, false);

  for (const int top : {55, 0, 13, 20}) {
    lazy.Grid().verticalScrollBar()->setValue(top);
    ASSERT_EQ(lazy.Grid().GetTopRow(), top);
    EXPECT_EQ(lazy.Grid().GetJoins(), full.Grid().GetJoins()) << top;
    std::vector<int> rows = {-2, -1};
    for (int row = top; row <= lazy.Grid().GetBottomRow(); ++row) {
      rows.push_back(row);
    }
    for (const int row : rows) {
      for (int col = -1; col < 3; ++col) {
        const platform::gridkit::SUGRange* pJoin = lazy.Grid().FindJoin(col, row);
        const int shownCol = pJoin != nullptr ? pJoin->m_iStartCol : col;
        const int shownRow = pJoin != nullptr ? pJoin->m_iStartRow : row;
        EXPECT_EQ(lazy.Grid().GetText(shownCol, shownRow), full.Grid().GetText(shownCol, shownRow))
            << top << ": " << col << ", " << row;
        EXPECT_FALSE(lazy.Grid().GetText(shownCol, shownRow).isEmpty()) << top << ": " << col << ", " << row;
      }
    }
    // The joined row heading of rows 45 to 70 has its text though row 45
    // was never in view.
    if (top == 55) {
      EXPECT_EQ(lazy.Grid().GetText(-1, 45), QStringLiteral("r45 h0"));
      EXPECT_TRUE(lazy.Grid().IsCellEmpty(0, 44));
    }
  }
  const platform::gridkit::SUGRange block{0, 5, 2, 70};
  lazy.Grid().SelectRange(block);
  full.Grid().SelectRange(block);
  EXPECT_EQ(lazy.Grid().GetSelectedText(), full.Grid().GetSelectedText());
}

TEST(VerticalText, WritesTheLeftmostRowHeadingsUpwardsWithoutTooltips) {
  CGridHost<CGridFormattedDataVerticalText> host(400, 300);
  CGridFormattedDataVerticalText& grid = host.Create();
  grid.m_iVerticalFontIndex = grid.AddFont({QStringLiteral("MS Shell Dlg 2"), 12, 400, 900});
  CTableFormatter formatter(1, 6, 1, 2);
  formatter.m_widths[-2] = 20;
  formatter.m_rowHeadingTexts[{0, 0}] = QStringLiteral("WWWWWWWW");
  formatter.m_ranges = {{-2, 0, -2, 5}};
  formatter.m_tooltips[{-2, 0}] = QStringLiteral("tip");
  formatter.m_tooltips[{-1, 0}] = QStringLiteral("tip");
  grid.DisplayFormatter(formatter, false);
  EXPECT_EQ(grid.GetCell(-2, 0).GetFont(), grid.m_iVerticalFontIndex);
  EXPECT_EQ(grid.GetCell(-2, 0).GetAlignment(), 17);
  EXPECT_EQ(grid.GetCell(-1, 0).GetAlignment(), 36);
  EXPECT_FALSE(grid.GetCell(-1, 0).IsPropertySet(platform::gridkit::CUGCell::FONT));
  QString hint;
  EXPECT_FALSE(grid.OnHint(-2, 0, hint));
  EXPECT_FALSE(grid.OnHint(-1, 0, hint));

  // The dark pixels of the label run up the joined cell, not across it.
  const QRect cell = grid.GetCellRect(-2, 0).united(grid.GetCellRect(-2, 5)).adjusted(0, 0, -2, -2);
  const QImage image = grid.viewport()->grab().toImage();
  int top = cell.bottom();
  int bottom = cell.top();
  int left = cell.right();
  int right = cell.left();
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      if (image.pixelColor(x, y).lightness() < 100) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_LE(top, bottom);
  EXPECT_GT(bottom - top, 3 * (right - left));
  EXPECT_LT(right - left, 20);
}

TEST(VerticalText, AnInvalidFontIndexGivesNoFont) {
  CGridHost<CGridFormattedDataVerticalText> host(400, 300);
  CGridFormattedDataVerticalText& grid = host.Create();
  grid.m_iVerticalFontIndex = 42;
  CTableFormatter formatter(1, 1);
  grid.DisplayFormatter(formatter, false);
  EXPECT_FALSE(grid.GetCell(-1, 0).IsPropertySet(platform::gridkit::CUGCell::FONT));
  EXPECT_EQ(grid.GetCell(-1, 0).GetAlignment(), 17);
}

}  // namespace
}  // namespace ui
