/*
 * Drives the two column-table formatters through a hosted grid and compares the texts, merged
 * ranges, widths, alignments and colours they give. The units come from a test workbook through
 * Generate, or are filled by hand for cases the workbook lacks. Grid rows -2 and -1 are the upper
 * and lower heading rows and column -1 holds the row headings. A formatter points to its unit, so
 * each test declares the unit first.
 */
#include "grids/formatters/column_metadata_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/primary_data_columns.h"
#include "engine/analysis/statistics/summaries/data_column_metadata.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using testing::CGridHost;
using testing::SCellCase;

class ColumnMetadataTables : public ::testing::Test {
 protected:
  // Runs before each test body, which shows its formatter through Grid().
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // Reads the grid and not the formatter, so DisplayFormatter must have run. A mismatch names its
  // column and row, and the remaining cases still run.
  void ExpectTexts(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  CGridHost<CGridFormattedData> m_host{1200, 400};
};

// The test mast's frame: typed columns at heights, no boom records.
TEST_F(ColumnMetadataTables, FrameColumnsWithTheCollectionsNames) {
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> workbook = aeolyx_engine_lib::testing::MakeTestWorkbook(50);
  aeolyx_engine_lib::CVizadivaDataColumnMetadata unit;
  ASSERT_TRUE(unit.Generate(*workbook->FindDataset("Mast")->m_pDataFrame));
  // Ends the test on another count, since the texts below name rows 0 to 3.
  ASSERT_EQ(unit.m_aColumns.size(), 4u);
  CGridFormatterDataColumnMetadata formatter(unit, true, false);
  Grid().DisplayFormatter(formatter, true);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 2);
  ExpectTexts({{-1, -2, ""}, {-1, -1, "#"}, {0, -2, "Data Column Identifiers"}, {0, -1, "Column ID"},
               {1, -1, "Label"}, {2, -2, "Type"}, {3, -2, "Subtype"}, {4, -2, "Height"}, {4, -1, "(m)"},
               {5, -2, "Boom"}, {5, -1, "Orientation"}, {-1, 0, "1"}, {0, 0, "Speed 80"}, {2, 0, "Speed"},
               {3, 0, "Mean"}, {4, 0, "80"}, {5, 0, ""}, {4, 3, "2"}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The identifiers heading spans columns 0 and 1 of the upper row; Type and Subtype have no
  // second line and span both heading rows.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}, {2, -2, 2, -1}, {3, -2, 3, -1}}));
  for (int col = 6; col < 10; ++col) {
    EXPECT_EQ(formatter.GetColumnWidth(col), 0) << col;
  }
  // The hidden counting columns stay out of the page: six data cells a row.
  const std::string html = formatter.GetHTMLTable(8);
  // The brackets make the label the whole text of a cell, not a part of a longer text.
  const std::size_t row = html.find(">Speed 80<");
  ASSERT_NE(row, std::string::npos);
  const std::size_t rowStart = html.rfind("<tr", row);
  // Cuts out the row around the label: back to the nearest row start, forward to the next row end.
  const std::string rowHtml = html.substr(rowStart, html.find("</tr>", row) - rowStart);
  std::size_t cells = 0;
  // Each search starts one past the last hit, so a cell is counted once.
  for (std::size_t at = rowHtml.find("<td"); at != std::string::npos; at = rowHtml.find("<td", at + 1)) {
    ++cells;
  }
  EXPECT_EQ(cells, 7u);  // the row number and six data cells

  // A unit that was never generated has no columns, yet both heading rows stay.
  const aeolyx_engine_lib::CVizadivaDataColumnMetadata none;
  CGridFormatterDataColumnMetadata empty(none, true, false);
  Grid().DisplayFormatter(empty, true);
  EXPECT_EQ(Grid().GetNumberOfRows(), 0);
  EXPECT_EQ(Grid().GetNumberOfHeadingRows(), 2);
}

// Codes the collection lacks, a boom, colours and the counting columns.
TEST_F(ColumnMetadataTables, MadeColumns) {
  aeolyx_engine_lib::CVizadivaDataColumnMetadata unit;
  unit.m_aColumns.resize(2);
  auto& odd = unit.m_aColumns[0];
  // The angle brackets show unchanged in the grid but must be escaped in the HTML page, as checked
  // below.
  odd.m_idColumn = "Ch <1>";
  odd.m_sLabel = "Odd";
  odd.m_eType = 13;
  odd.m_eSubtype = 9;
  odd.m_bHasHeight = true;
  odd.m_fHeight = 1234.5f;
  odd.m_bHasBoomOrientation = true;
  odd.m_fBoomOrientation = 270.0f;
  // The record keeps the colour as a signed 32-bit number, the formatter returns a ColorRef; hence
  // the cast.
  odd.m_iColor = static_cast<std::int32_t>(platform::MakeColorRef(10, 20, 30));
  odd.m_nColumnsOfType = 1500;
  odd.m_nIndexWithinType = 1;
  odd.m_nCohortSize = 2;
  // An index of 0 is a real place and must show as "0", not as an empty cell.
  odd.m_nIndexWithinCohort = 0;
  // This record sets no boom, so its orientation cell stays empty.
  auto& speed = unit.m_aColumns[1];
  speed.m_eType = 3;
  speed.m_eSubtype = 2;
  speed.m_bHasHeight = true;
  speed.m_fHeight = 59.5f;
  speed.m_iColor = static_cast<std::int32_t>(platform::MakeColorRef(255, 255, 255));
  CGridFormatterDataColumnMetadata formatter(unit, true, true);
  Grid().DisplayFormatter(formatter, true);
  ExpectTexts({{0, 0, "Ch <1>"}, {2, 0, "<unknown>"}, {3, 0, "<unknown>"}, {4, 0, "1,234.5"},
               {5, 0, "270.0\u00B0"}, {6, 0, "1,500"}, {7, 0, "1"}, {8, 0, "2"}, {9, 0, "0"}, {2, 1, "Speed"},
               {3, 1, "SD"}, {4, 1, "59.5"}, {5, 1, ""}, {6, -2, "Cols of"}, {9, -1, "cohort"}});
  EXPECT_EQ(formatter.GetColumnWidth(6), 60);
  EXPECT_EQ(formatter.GetColumnWidth(0), 250);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 30);
  // The colour belongs to the row, so the height cell has it too.
  EXPECT_EQ(formatter.GetBackgroundColor(4, 0), platform::MakeColorRef(10, 20, 30));
  EXPECT_EQ(formatter.GetBackgroundColor(0, 1), formatter.m_crBackground);
  EXPECT_EQ(formatter.GetAlignment(3, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(4, 0), 34);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 36);
  EXPECT_NE(formatter.GetHTMLTable(8).find("Ch &lt;1&gt;"), std::string::npos);

  // With colouring off the same coloured record gets the formatter's own background.
  CGridFormatterDataColumnMetadata plain(unit, false, true);
  EXPECT_EQ(plain.GetBackgroundColor(4, 0), plain.m_crBackground);
}

TEST_F(ColumnMetadataTables, PrimaryColumns) {
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> workbook = aeolyx_engine_lib::testing::MakeTestWorkbook(50);
  aeolyx_engine_lib::CVizadivaPrimaryDataColumns unit;
  ASSERT_TRUE(unit.Generate(*workbook->FindDataset("Mast")->m_pDataFrame));
  // Row 0 is read below, so an empty unit must stop here.
  ASSERT_FALSE(unit.m_aPrimaryColumns.empty());
  CGridFormatterPrimaryDataColumns formatter(unit);
  Grid().DisplayFormatter(formatter, true);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(unit.m_aPrimaryColumns.size()));
  ExpectTexts({{-1, -1, "Type"}, {0, -1, "Primary Column"}});
  for (std::size_t r = 0; r < unit.m_aPrimaryColumns.size(); ++r) {
    EXPECT_EQ(Grid().GetText(-1, static_cast<int>(r)).toStdString(), unit.m_aPrimaryColumns[r].m_sTypeName);
    EXPECT_EQ(Grid().GetText(0, static_cast<int>(r)).toStdString(), unit.m_aPrimaryColumns[r].m_sLabel);
  }
  // A literal label, since the loop above only compares the grid with the unit it was made from.
  EXPECT_EQ(Grid().GetText(0, 0).toStdString(), "Speed 80");
  EXPECT_EQ(formatter.GetColumnWidth(-1), 150);
  EXPECT_EQ(formatter.GetColumnWidth(0), 200);
  EXPECT_EQ(formatter.GetAlignment(0, -1), 1);
  // A column past the only one gives an empty text.
  EXPECT_EQ(formatter.GetCellText(1, 0), QString());
}

}  // namespace
}  // namespace ui
