/*
 * Checks the three formatters on results computed from a made workbook and on results filled in by
 * hand. Texts are mostly read back through a grid after DisplayFormatter, while colours, widths,
 * alignments and rows past the end are asked of the formatter directly. Each formatter points at a
 * unit local to the test, so the unit is declared first and outlives it, and a later change to the
 * unit can be checked without building a new formatter.
 */
#include "grids/formatters/dataset_statistics_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/flags/flagged_records.h"
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using testing::CGridHost;
using testing::SCellCase;

class DatasetStatisticsTables : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // Reads whatever the grid shows, so DisplayFormatter has to run first and the last formatter
  // displayed is the one tested. A mismatch reports its column and row, and the remaining cases
  // still run.
  void ExpectTexts(const std::vector<SCellCase>& cases) {
    for (const SCellCase& c : cases) {
      EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    }
  }

  CGridHost<CGridFormattedData> m_host{900, 300};
};

// The test mast: 500 ten-minute steps, every column without its value at
// step 166. The second row is then marked as holding no data.
TEST_F(DatasetStatisticsTables, RecoveryStatisticsPerColumn) {
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> workbook = aeolyx_engine_lib::testing::MakeTestWorkbook(500);
  aeolyx_engine_lib::CVizadivaDataRecoveryStats unit;
  const aeolyx_engine_lib::CFilterCriteria filter(*workbook);
  unit.Generate(*workbook->FindDataset("Mast")->m_pDataFrame, filter);
  // An ASSERT, because the next statement indexes record 1 and must not run on a shorter list.
  ASSERT_GE(unit.m_aCoverage.size(), 2u);
  // Only the mark changes; the record keeps its chains and counts, so the blank cells expected
  // below come from the mark alone.
  unit.m_aCoverage[1].m_bValid = false;
  CGridFormatterDataRecoveryStats formatter(unit);
  Grid().DisplayFormatter(formatter, true);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 7);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 2);
  // The one lost step leaves segments of 166 and 333 steps around one gap: 499 valid points of
  // 500, 1 invalid, and 499 * 100 / 500 = 99.80.
  ExpectTexts({{-1, -2, ""}, {-1, -1, "Data Column"}, {0, -2, "Time"}, {0, -1, "Step"}, {1, -2, "Data Segments"},
               {2, -1, "Invalid"}, {3, -2, "Data Points"}, {5, -1, "Invalid"}, {6, -2, "Data Recovery"},
               {6, -1, "Rate (%)"}, {-1, 0, "Speed 80"}, {0, 0, "10min"}, {1, 0, "2"}, {2, 0, "1"},
               {3, 0, "500"}, {4, 0, "499"}, {5, 0, "1"}, {6, 0, "99.80"},
               // No data: its name and step, six empty cells.
               {-1, 1, "Speed 60"}, {0, 1, "10min"}, {1, 1, ""}, {3, 1, ""}, {6, 1, ""}});
  EXPECT_EQ(formatter.GetTextColor(3, 0), formatter.m_crText);
  EXPECT_EQ(formatter.GetBackgroundColor(3, 0), formatter.m_crBackground);
  // The dimmed colours are written out as numbers, so a change to the formatter's greys fails
  // here, while the normal row above is compared with the formatter's own members.
  EXPECT_EQ(formatter.GetTextColor(3, 1), platform::MakeColorRef(0xA4, 0xA4, 0xA4));
  EXPECT_EQ(formatter.GetBackgroundColor(3, 1), platform::MakeColorRef(0xFD, 0xFD, 0xFD));
  // Past the records: a row number, dimmed.
  EXPECT_EQ(formatter.GetRowHeadingText(40, 0).toStdString(), "41");
  EXPECT_EQ(formatter.GetTextColor(0, 40), formatter.m_crGrey);
  EXPECT_EQ(formatter.GetCellText(0, 40), QString());
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}, {3, -2, 5, -2}}));
  EXPECT_EQ(formatter.GetColumnWidth(-1), 160);
  EXPECT_EQ(formatter.GetColumnWidth(6), 80);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(1, 0), 2);

  // Fully covered: no invalid points, 100 %; and the workbook-wide unit's
  // rows are datasets.
  aeolyx_engine_lib::CVizadivaDataRecoveryStatsAcrossWorkbook datasets;
  ASSERT_TRUE(datasets.GenerateForWorkbook(*workbook));
  // The constructor accepts the workbook-wide unit as it is, and the heading over the row labels
  // follows the unit: "Dataset" in place of "Data Column".
  CGridFormatterDataRecoveryStats perDataset(datasets);
  EXPECT_EQ(perDataset.GetColumnHeadingText(-1, 1).toStdString(), "Dataset");
  aeolyx_engine_lib::CDataCoverageInfo& full = unit.m_aCoverage[0];
  // One unbroken segment from 0 to 499, both ends counted, makes 500 valid points. The invalid
  // points fall to 0 because they are possible less valid; the gap chain is left alone and plays
  // no part in that. The formatter sees the new chain through its pointer.
  full.m_Chain = aeolyx_engine_lib::CSegmentChain(full.m_Chain, aeolyx_engine_lib::CSegment(0, 499));
  EXPECT_EQ(formatter.GetCellText(5, 0).toStdString(), "0");
  EXPECT_EQ(formatter.GetCellText(6, 0).toStdString(), "100.00");
}

// A condition no value meets: each column counts its possible and valid
// points of none, and its recovery of nothing is blank (it read 0.00).
TEST_F(DatasetStatisticsTables, RecoveryOfAFilterOfNoStepIsBlank) {
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> workbook = aeolyx_engine_lib::testing::MakeTestWorkbook(500);
  aeolyx_engine_lib::CVizadivaDataRecoveryStats unit;
  aeolyx_engine_lib::CFilterCriteria filter(*workbook);
  const aeolyx_engine_lib::CDataFrame& mast = *workbook->FindDataset("Mast")->m_pDataFrame;
  // The condition names the first column only, yet the loop below expects 0 in every row: the
  // filter takes out whole time steps, not just that column's values.
  filter.AddDataCriterionAtLeast(mast.GetColumns().front()->GetTriKey(), 1.0e9f);
  unit.Generate(mast, filter);
  ASSERT_GE(unit.m_aCoverage.size(), 1u);
  CGridFormatterDataRecoveryStats formatter(unit);
  // No grid displays this formatter, so the test calls PrepareData itself before reading cells.
  formatter.PrepareData();
  // The "0" in columns 3 and 4 shows that the records still count as valid, since an invalid one
  // would be blank there too. The blank rate therefore comes from the possible count of 0.
  for (int row = 0; row < formatter.GetNumberOfRows(); ++row) {
    EXPECT_EQ(formatter.GetCellText(3, row).toStdString(), "0") << row;
    EXPECT_EQ(formatter.GetCellText(4, row).toStdString(), "0") << row;
    EXPECT_EQ(formatter.GetCellText(6, row).toStdString(), "") << row;
  }
}

TEST_F(DatasetStatisticsTables, FlaggedDataWithAMatrixShorterThanItsLists) {
  aeolyx_engine_lib::CVizadivaFlaggedData unit;
  unit.m_asColumnLabels = {"Speed <80>", "Speed 60", "Temp"};
  unit.m_asFlagIDs = {"<Unflagged data>", "Icing", "Tower shading"};
  // One row and one entry short of the lists. The grid still has four columns and three rows, as
  // those follow the lists, and cells beyond the matrix read 0. Entry (1, 0) is not set, and
  // nothing is expected of it.
  unit.m_Counts.Resize(2, 2);
  unit.m_Counts(0, 0) = 12345;
  unit.m_Counts(0, 1) = -3;
  unit.m_Counts(1, 1) = 7;
  CGridFormatterFlaggedData formatter(unit);
  Grid().DisplayFormatter(formatter, true);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  // Cases give the column first, the matrix the row first, and the labels shift flags by one:
  // entry (1, 1) = 7 is the case {2, 1}.
  ExpectTexts({{0, -2, "Data Column"}, {0, -1, ""}, {1, -2, "Time Steps Flagged As"}, {2, -2, ""},
               {1, -1, "<Unflagged data>"}, {3, -1, "Tower shading"}, {-1, 0, "1"}, {0, 0, "Speed <80>"},
               {1, 0, "12,345"}, {2, 0, "-3"}, {3, 0, "0"}, {2, 1, "7"}, {1, 2, "0"}, {3, 2, "0"}});
  EXPECT_EQ(formatter.GetColumnWidth(1), 100);
  EXPECT_EQ(formatter.GetColumnWidth(0), 180);
  EXPECT_EQ(formatter.GetColumnWidth(-1), 25);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 4);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(1, 0), 34);
  EXPECT_EQ(formatter.GetBackgroundColor(1, 0), formatter.m_crBackground);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -1}, {1, -2, 3, -2}}));
  // The grid shows angle brackets as they are, but the HTML has to escape them, in a cell label as
  // well as in a flag heading.
  const std::string html = formatter.GetHTMLTable(8);
  EXPECT_NE(html.find("Speed &lt;80&gt;"), std::string::npos);
  EXPECT_NE(html.find("&lt;Unflagged data&gt;"), std::string::npos);
}

// The test mast's flags counted from its columns' chains; a negative and a
// missing count show 0; rows take their type colour.
TEST_F(DatasetStatisticsTables, FlaggedRecords) {
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> workbook = aeolyx_engine_lib::testing::MakeTestWorkbook(500);
  aeolyx_engine_lib::CVizadivaFlaggedRecords unit;
  ASSERT_TRUE(unit.GenerateForColumnIDs(*workbook->FindDataset("Mast")->m_pDataFrame, {"Speed 80"}, {"Icing"}));
  CGridFormatterFlaggedRecords formatter(unit);
  Grid().DisplayFormatter(formatter, true);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  // The flag's place is looked up because the generated list may hold other flags too. A missing
  // name would give the list's size, which the ASSERT below catches.
  const int icing = static_cast<int>(
      std::find(unit.m_asFlagIDs.begin(), unit.m_asFlagIDs.end(), "Icing") - unit.m_asFlagIDs.begin());
  ASSERT_LT(icing, static_cast<int>(unit.m_asFlagIDs.size()));
  EXPECT_EQ(Grid().GetText(icing + 1, 0).toStdString(), "5");
  EXPECT_EQ(formatter.GetColumnWidth(1), unit.m_asFlagIDs.size() == 1 ? 150 : 100);

  aeolyx_engine_lib::CVizadivaFlaggedRecords made;
  made.m_aColumns.resize(2);
  made.m_aColumns[0].m_sLabel = "Speed";
  made.m_aColumns[0].m_iTypeColor = static_cast<std::int32_t>(platform::MakeColorRef(200, 10, 20));
  made.m_aColumns[1].m_sLabel = "Other";
  made.m_aColumns[1].m_iTypeColor = 0xFFFFFF;
  made.m_asFlagIDs = {"Icing"};
  // One entry for two rows: row 0 shows its -4 as 0, and row 1 has no entry and shows 0 as well.
  made.m_counts.Resize(1, 1);
  made.m_counts(0, 0) = -4;
  CGridFormatterFlaggedRecords table(made);
  Grid().DisplayFormatter(table, true);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
  ExpectTexts({{0, 0, "Speed"}, {1, 0, "0"}, {1, 1, "0"}, {-1, 1, "2"}, {1, -1, "Icing"}});
  // One flag makes two columns, below the limit of three, so the wider 150 applies.
  EXPECT_EQ(table.GetColumnWidth(1), 150);
  EXPECT_EQ(table.GetBackgroundColor(-1, 0), platform::MakeColorRef(200, 10, 20));
  EXPECT_EQ(table.GetBackgroundColor(1, 0), platform::MakeColorRef(200, 10, 20));
  EXPECT_EQ(table.GetBackgroundColor(0, 1), platform::MakeColorRef(255, 255, 255));
  // Row 2 is the first past the two columns, the edge of the bounds test.
  EXPECT_EQ(table.GetBackgroundColor(0, 2), 0u);
  EXPECT_EQ(table.GetCellText(0, 2), QString());
}

}  // namespace
}  // namespace ui
