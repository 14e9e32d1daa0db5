/*
 * Builds confusion matrices with hand-picked hours and compares what the two formatters report
 * with literal text, colours, widths, alignments and merged ranges. MakeMatrix fills the unit and
 * ExpectCells reads cells back by column and row. A formatter keeps a pointer to its matrix, so
 * the tests hold the matrix in a named local declared before the formatter.
 */
#include "grids/formatters/confusion_matrix_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/recovery/confusion_matrix.h"
#include "grids/formatters/table_formatter_test_helper.h"

namespace ui {
namespace {

using testing::SCellCase;

// The unit's first classification is the observed one: `referenceOnly`
// hours are b, `observedOnly` hours c.
aeolyx_engine_lib::CVizadivaConfusionMatrix MakeMatrix(float both, float referenceOnly, float observedOnly,
                                                       float neither) {
  aeolyx_engine_lib::CVizadivaConfusionMatrix matrix;
  matrix.m_sPositiveClass = L"Icing";
  matrix.m_sNegativeClass = L"No <icing>";
  matrix.m_fBoth = both;
  // The unit stores hours from the view of its first classification, so b goes to m_fSecondOnly
  // and c to m_fFirstOnly. Swapping the two would exchange the disagreement cells and their
  // subtotals, yet leave the grand total unchanged.
  matrix.m_fSecondOnly = referenceOnly;
  matrix.m_fFirstOnly = observedOnly;
  matrix.m_fNeither = neither;
  return matrix;
}

// Uses EXPECT rather than ASSERT, so one wrong cell does not hide the others; the column and row
// are appended because the text alone would not tell which cell failed.
void ExpectCells(const CGridFormatter& formatter, const std::vector<SCellCase>& cases) {
  for (const SCellCase& c : cases) {
    EXPECT_EQ(formatter.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
}

TEST(ConfusionMatrixTables, MatrixWithTotals) {
  // Four different counts make a swapped cell or subtotal visible: the reference rows sum to
  // 1234.5 + 10 = 1244.5 and 20 + 100 = 120, the observed columns to 1254.5 and 110, and both ways
  // to 1364.5.
  const auto matrix = MakeMatrix(1234.5f, 10.0f, 20.0f, 100.0f);
  const CGridFormatterConfusionMatrix formatter(matrix);
  ExpectCells(formatter, {{0, 0, "1,234.50"}, {1, 0, "10.00"}, {2, 0, "1,244.50"}, {0, 1, "20.00"},
                          {1, 1, "100.00"}, {2, 1, "120.00"}, {0, 2, "1,254.50"}, {1, 2, "110.00"},
                          {2, 2, "1,364.50"}, {3, 0, ""}, {0, 3, ""}});
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), "Observed");
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 1).toStdString(), "Hours");
  EXPECT_EQ(formatter.GetColumnHeadingText(1, 1).toStdString(), "No <icing>");
  EXPECT_EQ(formatter.GetColumnHeadingText(2, 1).toStdString(), "Total");
  EXPECT_EQ(formatter.GetRowHeadingText(0, 0).toStdString(), "Reference");
  // The outer heading stands in row 0 alone; the rows merged with it return no text.
  EXPECT_EQ(formatter.GetRowHeadingText(1, 0), QString());
  EXPECT_EQ(formatter.GetRowHeadingText(0, 1).toStdString(), "Icing");
  EXPECT_EQ(formatter.GetRowHeadingText(2, 1).toStdString(), "Total");
  const platform::ColorRef green = platform::MakeColorRef(230, 255, 204);
  const platform::ColorRef red = platform::MakeColorRef(255, 220, 220);
  EXPECT_EQ(formatter.GetBackgroundColor(0, 0), green);
  EXPECT_EQ(formatter.GetBackgroundColor(1, 1), green);
  EXPECT_EQ(formatter.GetBackgroundColor(1, 0), red);
  EXPECT_EQ(formatter.GetBackgroundColor(0, 1), red);
  EXPECT_EQ(formatter.GetBackgroundColor(2, 0), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetBackgroundColor(1, 2), formatter.m_crHighlight);
  EXPECT_EQ(formatter.GetBackgroundColor(2, 2), DarkenColor(formatter.m_crHighlight, 8));
  // The stale range checks that GetMergedCells replaces the contents of the vector instead of
  // appending to it.
  std::vector<SCellRange> ranges{{9, 9, 9, 9}};
  formatter.GetMergedCells(ranges);
  // Ranges read first column, first row, last column, last row. Negative indices are headings:
  // with two heading rows, heading row 0 is row -2.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 2, -2}, {-2, 0, -2, 2}}));
  EXPECT_EQ(formatter.GetColumnWidth(-2), 75);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 90);
  EXPECT_EQ(formatter.GetColumnWidth(2), 75);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(1, 0), 34);
  EXPECT_EQ(formatter.GetAlignment(-2, 0), 36);
  // Class names come from files: escaped in the page.
  EXPECT_NE(formatter.GetHTMLTable(8).find("No &lt;icing&gt;"), std::string::npos);
}

TEST(ConfusionMatrixTables, Metrics) {
  struct SMetricsCase {
    const char* name;
    float a, b, c, d;
    std::vector<SCellCase> cells;
  };
  // For the mixed case, percent correct is (1234.5 + 100) / 1364.5 = 0.9780. Row 1 divides the
  // disagreement by the reference total, 10 / 1244.5 = 0.0080 and 20 / 120 = 0.1667. The skill
  // score is 1234.5 / 1254.5 - 10 / 110 = 0.8931. Rows 0 and 5 leave column 1 empty because their
  // value spans both classes.
  const std::vector<SMetricsCase> cases = {
      {"mixed", 1234.5f, 10.0f, 20.0f, 100.0f,
       {{0, 0, "0.9780"}, {1, 0, ""}, {0, 1, "0.0080"}, {1, 1, "0.1667"}, {0, 2, "0.9841"}, {1, 2, "0.9091"},
        {0, 3, "0.9842"}, {1, 3, "0.9231"}, {0, 4, "0.9920"}, {1, 4, "1.0909"}, {0, 5, "0.8931"}, {1, 5, ""}}},
      {"no hours", 0.0f, 0.0f, 0.0f, 0.0f,
       {{0, 0, "0.0000"}, {0, 1, "0.0000"}, {1, 1, "0.0000"}, {0, 2, "0.0000"}, {1, 3, "0.0000"},
        {1, 4, "0.0000"}, {0, 5, "0.0000"}}},
      {"perfect", 5.0f, 0.0f, 0.0f, 3.0f,
       {{0, 0, "1.0000"}, {0, 1, "0.0000"}, {1, 1, "0.0000"}, {0, 2, "1.0000"}, {1, 2, "1.0000"},
        {0, 3, "1.0000"}, {1, 3, "1.0000"}, {0, 5, "1.0000"}}},
      // Never agreeing on the first class: an empty class of agreement.
      {"no agreement", 0.0f, 2.0f, 3.0f, 5.0f, {{0, 2, "0.0000"}, {0, 3, "0.4000"}, {0, 1, "1.0000"}}},
  };
  for (const SMetricsCase& m : cases) {
    // Names the case in a failure message, since the cases share the same cell positions.
    SCOPED_TRACE(m.name);
    const auto matrix = MakeMatrix(m.a, m.b, m.c, m.d);
    const CGridFormatterConfusionMatrixMetrics formatter(matrix);
    ExpectCells(formatter, m.cells);
  }
  // Headings, merges and alignment do not depend on the hours, so one matrix of equal counts
  // serves for them.
  const auto matrix = MakeMatrix(1.0f, 1.0f, 1.0f, 1.0f);
  const CGridFormatterConfusionMatrixMetrics formatter(matrix);
  EXPECT_EQ(formatter.GetRowHeadingText(0, 0).toStdString(), "Percent Correct (PC)");
  EXPECT_EQ(formatter.GetRowHeadingText(5, 0).toStdString(), "True Skill Score (TSS)");
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), "Reference");
  EXPECT_EQ(formatter.GetColumnHeadingText(-1, 1).toStdString(), "Metric");
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 1).toStdString(), "Icing");
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}, {0, 0, 1, 0}, {0, 5, 1, 5}}));
  EXPECT_EQ(formatter.GetAlignment(0, 0), 4);
  EXPECT_EQ(formatter.GetAlignment(0, 5), 4);
  EXPECT_EQ(formatter.GetAlignment(0, 1), 2);
  EXPECT_EQ(formatter.GetAlignment(-1, 1), 1);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 138);
  EXPECT_EQ(formatter.GetBackgroundColor(0, 0), formatter.m_crBackground);
}

}  // namespace
}  // namespace ui
