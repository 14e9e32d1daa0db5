/*
 * Pins the base formatter's defaults, its HTML writer and the number and label texts by exact
 * expected values. The HTML tests build a CTableFormatter of a given size, set single texts,
 * colours, widths or merged ranges through its members, and then search the string GetHTMLTable
 * returns. The helper's texts carry their own coordinates, "c2 r0" for column 2 of row 0, so a
 * missing or misplaced cell shows in that string. The number and label tests call free functions
 * and need no formatter.
 */
#include "grids/formatters/grid_formatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "grids/formatters/table_formatter_test_helper.h"

namespace ui {
namespace {

using testing::CTableFormatter;

TEST(GridFormatterBasic, AnswersTheDefaults) {
  const CTableFormatter formatter(2, 3);
  const CGridFormatterBasic& basic = formatter;
  // The qualified calls run the base's own bodies and bypass virtual dispatch, so an override in
  // the helper cannot answer in their place.
  EXPECT_EQ(basic.CGridFormatterBasic::GetNumberOfHeadingRows(), 1);
  EXPECT_EQ(basic.CGridFormatterBasic::GetNumberOfRowHeadingColumns(), 1);
  EXPECT_EQ(basic.GetRowHeight(5), 17);
  EXPECT_EQ(basic.CGridFormatterBasic::GetColumnWidth(-1), 40);
  EXPECT_EQ(basic.CGridFormatterBasic::GetColumnWidth(0), 75);
  // 36 is 32 + 4 and 34 is 32 + 2: headings and data share the vertical centring and differ in the
  // horizontal bit.
  EXPECT_EQ(basic.GetAlignment(-1, 0), 36);
  EXPECT_EQ(basic.GetAlignment(0, -1), 36);
  EXPECT_EQ(basic.GetAlignment(0, 0), 34);
  EXPECT_EQ(basic.CGridFormatterBasic::GetTextColor(0, 0), platform::MakeColorRef(0, 0, 0));
  EXPECT_EQ(basic.CGridFormatterBasic::GetBackgroundColor(0, 0), platform::MakeColorRef(255, 255, 255));
  // The vector starts with a range in it, so the test sees that the default empties what the
  // caller passes and does not merely add nothing.
  std::vector<SCellRange> ranges{{0, 0, 1, 1}};
  basic.CGridFormatterBasic::GetMergedCells(ranges);
  EXPECT_TRUE(ranges.empty());
}

// The shades are the highlight with its lightness lowered by 8, 18 and 14;
// the conversions truncate, so these triplets are what tables show.
TEST(GridFormatterBasic, ComputesTheHighlightShades) {
  // HSL lightness is the midpoint of the largest and smallest channel: 242.5 for the highlight,
  // 233.5 for the first shade. That is 9 lower for an amount of 8, the extra step being lost to
  // truncation. Another rounding in the conversions would move these triplets.
  const CTableFormatter formatter(1, 1);
  EXPECT_EQ(formatter.m_crGrey, platform::MakeColorRef(164, 164, 164));
  EXPECT_EQ(formatter.m_crNearWhite, platform::MakeColorRef(253, 253, 253));
  EXPECT_EQ(formatter.m_crHighlight, platform::MakeColorRef(231, 243, 254));
  EXPECT_EQ(formatter.m_crHighlightShade1, platform::MakeColorRef(214, 235, 253));
  EXPECT_EQ(formatter.m_crHighlightShade2, platform::MakeColorRef(195, 226, 252));
  EXPECT_EQ(formatter.m_crHighlightShade3, platform::MakeColorRef(203, 230, 252));
}

// Holds the font size 7, so it fits tables written with GetHTMLTable(7); the corner test asks for
// 9 and spells out its own tag.
constexpr const char* kHeading = "<th class='data' style='font-size:7pt;background-color: #E7ECF1;'>";

TEST(GridFormatterHtml, WritesHeadingsRowHeadingsAndCells) {
  CTableFormatter formatter(1, 1);
  formatter.m_textColors[{0, 0}] = formatter.m_crGrey;
  formatter.m_backColors[{0, 0}] = formatter.m_crNearWhite;
  // The whole string is compared, so the order of the attributes and the line breaks are fixed
  // too. The colours appear as hexadecimal channels: 164 is A4 and 253 is FD.
  const std::string expected =
      std::string("\n<table class='data'>\n<tr class='data'>") + kHeading + "h0 c-1</th>" + kHeading +
      "h0 c0</th></tr>\n<tr class='data'><td class='datarowheader' align='center' style='font-size:7pt;'>r0 h0</td>"
      "<td class='data' style='font-size:7pt;color:#A4A4A4;background-color:#FDFDFD;' align='right'>c0 r0</td></tr>"
      "\n</table>";
  EXPECT_EQ(formatter.GetHTMLTable(7), expected);
}

TEST(GridFormatterHtml, JoinsTheCornerOverSeveralHeadingRows) {
  // Two columns, no rows, two heading rows and one row-heading column. The corner block is then
  // two rows high and one column wide, which gives a rowspan and no colspan.
  CTableFormatter formatter(2, 0, 2, 1);
  const std::string html = formatter.GetHTMLTable(9);
  const std::string corner =
      "<th class='data' rowspan='2' style='font-size:9pt;background-color: #E7ECF1;'>h0 c-1</th>";
  // The trailing "<th" shows that the data headings follow the corner within the same table row.
  EXPECT_NE(html.find("<tr class='data'>" + corner + "<th"), std::string::npos);
  // The second heading row starts with the first data column.
  EXPECT_NE(html.find("<tr class='data'><th class='data' style='font-size:9pt;background-color: #E7ECF1;'>h1 c0"),
            std::string::npos);
  EXPECT_EQ(html.find("<td"), std::string::npos);  // no data rows
}

TEST(GridFormatterHtml, LeavesHiddenColumnsOutOfRowsAndSpans) {
  CTableFormatter formatter(4, 2);
  formatter.m_widths[1] = 0;
  // The first range lies on the heading row, the second on data columns 1 to 3 and rows 0 to 1.
  // Hidden column 1 is in the middle of the one and at the start of the other, so both ways of
  // shortening a span are met.
  formatter.m_ranges = {{0, -1, 2, -1}, {1, 0, 3, 1}};
  const std::string html = formatter.GetHTMLTable(7);
  // The corner's "c-1" does not contain "c1", so a match could come from a text of column 1 alone.
  EXPECT_EQ(html.find("c1"), std::string::npos);
  // Heading range over columns 0 to 2 spans the two visible ones.
  EXPECT_NE(html.find("colspan='2' style='font-size:7pt;background-color: #E7ECF1;'>h0 c0</th>"), std::string::npos);
  // A range whose first column is hidden is written at its first visible one.
  EXPECT_NE(html.find("colspan='2' rowspan='2' align='right'>c2 r0</td>"), std::string::npos);
  // Both cells lie inside the block already written at column 2, row 0, so their texts must not
  // appear again.
  EXPECT_EQ(html.find("c3 r0"), std::string::npos);
  EXPECT_EQ(html.find("c2 r1"), std::string::npos);
}

TEST(GridFormatterHtml, FirstRangeDecidesAndBackwardRangesDoNothing) {
  CTableFormatter formatter(3, 2);
  // The first range runs from column 1 back to column 0 and therefore holds no cell. The other two
  // overlap in cells (0, 0) and (1, 0), where the earlier one wins; cell (2, 1) is left to the
  // last.
  formatter.m_ranges = {{1, 0, 0, 1}, {0, 0, 1, 0}, {0, 0, 2, 1}};
  SCellRange range;
  ASSERT_TRUE(formatter.FindMergedRange(1, 0, range));
  EXPECT_EQ(range, (SCellRange{0, 0, 1, 0}));
  EXPECT_TRUE(formatter.IsCoveredByMergedRange(1, 0));
  EXPECT_FALSE(formatter.IsCoveredByMergedRange(0, 0));
  ASSERT_TRUE(formatter.FindMergedRange(2, 1, range));
  EXPECT_EQ(range, (SCellRange{0, 0, 2, 1}));
  const std::string html = formatter.GetHTMLTable(7);
  // The row closes right after its first cell: column 1 is covered by the second range, and column
  // 2 by the third, whose first cell is (0, 0).
  EXPECT_NE(html.find("colspan='2' align='right'>c0 r0</td></tr>"), std::string::npos);
  EXPECT_EQ(html.find("c2 r0"), std::string::npos);
}

// Labels and names come from imported files: no text may become markup.
TEST(GridFormatterHtml, EscapesEveryText) {
  CTableFormatter formatter(1, 1);
  // This is also the units text of an unknown unit code, so such a heading can arise without a
  // hostile or odd file.
  formatter.m_headingTexts[{0, 0}] = QStringLiteral("<unknown>");
  formatter.m_rowHeadingTexts[{0, 0}] = QStringLiteral("a & b");
  formatter.m_cellTexts[{0, 0}] = QStringLiteral("<script>x</script>");
  const std::string html = formatter.GetHTMLTable(7);
  EXPECT_NE(html.find(">&lt;unknown&gt;</th>"), std::string::npos);
  EXPECT_NE(html.find(">a &amp; b</td>"), std::string::npos);
  EXPECT_NE(html.find(">&lt;script&gt;x&lt;/script&gt;</td>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

TEST(GridFormatterHtml, ATableWithoutHeadingRowsStartsWithItsData) {
  CTableFormatter formatter(1, 1, 0, 1);
  // Searching backwards from position 0 can match at the very start alone, which makes this a
  // "starts with" check. An empty heading row written before the data would break it.
  EXPECT_EQ(formatter.GetHTMLTable(7).rfind("\n<table class='data'>\n<tr class='data'><td", 0), 0u);
}

// A number written into a text gives its grouped fixed text, in the
// text's own storage when it has room and is not shared, and never into
// the storage of a text another holder shares.
TEST(GridFormatterNumbers, WrittenTextsAreTheMadeOnesAndLeaveSharedTextsAlone) {
  // The 40 reserved characters exceed the longest text written here, the 12 of "1,234,567.25", so
  // a write has no need to allocate.
  const auto roomy = [] {
    QString text;
    text.reserve(40);
    text.append(QLatin1Char('x'));
    return text;
  };
  struct SCase {
    const char* name;
    // A function and not a stored text, because copying a QString shares its storage: a text kept
    // in the case would turn the unshared cases into shared ones.
    std::function<QString()> start;
    bool bShared;
    // The text keeps its storage.
    bool bInPlace;
  };
  const std::vector<SCase> cases = {
      {"null", [] { return QString(); }, false, false},
      {"literal", [] { return QStringLiteral("12.5"); }, false, false},
      {"own with room", roomy, false, true},
      {"own without room", [] { return QString(QLatin1Char('x')); }, false, false},
      {"shared with room", roomy, true, false},
  };
  struct SNumber {
    float value;
    int decimals;
    const char* text;
  };
  // These values are exactly representable as floats, so the expected texts do not depend on how a
  // near miss would round.
  const std::vector<SNumber> numbers = {
      {1234567.25f, 2, "1,234,567.25"}, {-12.5f, 1, "-12.5"}, {3.0f, 3, "3.000"}, {0.0f, 1, "0.0"}};
  for (const SCase& c : cases) {
    const auto check = [&c](const std::function<void(QString&)>& write, const QString& expected) {
      QString text = c.start();
      const QString held = c.bShared ? text : QString();
      // Built from the characters, this copy has storage of its own. A plain copy would share with
      // `held` and change along with it, hiding the very damage the test looks for.
      const QString heldBefore(held.constData(), held.size());
      // constData does not detach; data() would give the shared text its own storage before the
      // write and spoil that case.
      const QChar* before = text.constData();
      write(text);
      EXPECT_EQ(text, expected) << c.name;
      EXPECT_EQ(held, heldBefore) << c.name;
      // The address is compared just for the text with room that nobody shares; for the others the
      // test leaves open where the result is stored.
      if (c.bInPlace) {
        EXPECT_EQ(text.constData(), before) << c.name;
      }
    };
    for (const SNumber& n : numbers) {
      SCOPED_TRACE(n.text);
      check([&n](QString& t) { WriteFixedNumberText(t, n.value, n.decimals); }, QString::fromLatin1(n.text));
      EXPECT_EQ(GetFixedNumberText(n.value, n.decimals), QString::fromLatin1(n.text));
    }
    check([](QString& t) { WriteCountText(t, 52560); }, QStringLiteral("52,560"));
    EXPECT_EQ(GetCountText(52560), QStringLiteral("52,560"));
  }
}

// A figure of no value is empty, never 0; an R2 needs two pairs, since one
// pair (a line through one point) correlates nothing.
TEST(GridFormatterNumbers, CountedFiguresAndRSquaredsOfTooFewAreEmpty) {
  struct SCase {
    float value;
    std::uint64_t count;
    const char* counted;
    const char* rSquared;
  };
  // The counts 0, 1 and 2 sit on both limits: a counted figure appears from one value on, an R2
  // from two. The float nearest 0.8765 lies slightly above it, so three decimals give 0.877.
  const std::vector<SCase> cases = {
      {0.0f, 0, "", ""},
      {1.0f, 1, "1.000", ""},
      {0.8765f, 2, "0.877", "0.877"},
      {0.5f, 52560, "0.500", "0.500"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.count);
    // QString compares a null text equal to an empty one, so either satisfies an expected "".
    EXPECT_EQ(GetCountedNumberText(c.value, c.count, 3), QString::fromLatin1(c.counted));
    EXPECT_EQ(GetPairsRSquaredText(c.value, c.count, 3), QString::fromLatin1(c.rSquared));
  }
}

TEST(GridFormatterLabels, PutsTheUnitsInParentheses) {
  // Code 30 has the text "kW", code 1 has an empty one and so gets no parentheses, and an unknown
  // code still gets them, around "<unknown>". The label is left unescaped; that is the HTML
  // writer's work.
  EXPECT_EQ(GetLabelWithUnits(QStringLiteral("Speed"), 30), QStringLiteral("Speed (kW)"));
  EXPECT_EQ(GetLabelWithUnits(QStringLiteral("Ratio"), 1), QStringLiteral("Ratio"));
  EXPECT_EQ(GetLabelWithUnits(QStringLiteral("X"), 987654), QStringLiteral("X (<unknown>)"));
}

}  // namespace
}  // namespace ui
