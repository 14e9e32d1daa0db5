/*
 * Checks the new columns table both by direct calls and through a grid that displays it. The first
 * two tests share five hand-made records and cover text, widths, alignment, HTML and colours; the
 * third records a column of an imported file and compares the grid with the recorded statistics.
 * Each test displays a formatter before it reads the grid.
 */
#include "grids/formatters/new_data_columns_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModResultsNewDataColumns;
using aeolyx_engine_lib::CStatsDataColumn;
using testing::CGridHost;
using testing::MakeColumnStats;
using testing::SCellCase;

// A mean speed recorded twice (the last counts), its standard deviation, a
// mean of a type without a colour, a column never valid and a record
// without statistics.
CModResultsNewDataColumns NewColumnResults() {
  // The order of these calls fixes the row numbers used in the tests: WS is row 0, WS_SD 1, Q 2, T
  // 3 and E 4.
  CModResultsNewDataColumns results;
  // The two sets of statistics differ in every figure, so showing the first by mistake would fail
  // the text checks: the count must read 12,345 and not 5.
  results.AddResults("WS", 3, 1, "Speed <100m>", "m/s",
                     std::vector<CStatsDataColumn>{MakeColumnStats(5, 1.0f, 0.0f, 2.0f),
                                                   MakeColumnStats(12345, 1234.5678f, -0.5f, 25.25f)});
  results.AddResults("WS_SD", 3, 2, "Speed SD", "m/s", MakeColumnStats(12000, 0.75f, 0.0f, 3.0f));
  results.AddResults("Q", 2, 1, "Other", "x", MakeColumnStats(10, 1.0f, 1.0f, 1.0f));
  // A count of zero with figures present shows that the table does not blank them.
  results.AddResults("T", 8, 1, "Temp", "degC", MakeColumnStats(0, 4.5f, 3.0f, 6.0f));
  results.AddResults("E", 3, 1, "Empty", "m/s", std::vector<CStatsDataColumn>{});
  return results;
}

class NewDataColumnsTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  // Declared before the host, so the preferences are in place when the host is built and are
  // destroyed after it.
  testing::CInstalledTablePreferences m_preferences;
  CGridHost<CGridFormattedData> m_host{800, 300};
};

TEST_F(NewDataColumnsTable, LastStatisticsOfEachRecord) {
  // The results are a temporary that ends with this statement; the formatter works on its own
  // copy.
  CGridFormatterModResultsNewDataColumns formatter(NewColumnResults(), 3, true);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 1);
  // Each case is column, row and expected text, with -1 for the row heading or the heading row.
  const std::vector<SCellCase> cases = {
      {-1, 0, "Speed <100m>"}, {0, 0, "12,345"}, {1, 0, "m/s"}, {2, 0, "1,234.568"}, {3, 0, "-0.500"},
      {4, 0, "25.250"},
      // Written whatever the count.
      {0, 3, "0"}, {2, 3, "4.500"}, {3, 3, "3.000"}, {4, 3, "6.000"},
      {-1, 4, "Empty"}, {0, 4, ""}, {1, 4, ""}, {2, 4, ""},
      {-1, -1, "New Data Column"}, {0, -1, "Time Steps"}, {1, -1, "Units"}, {2, -1, "Mean"}, {4, -1, "Max"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  for (const auto& [col, width] : std::vector<std::pair<int, int>>{{-1, 160}, {0, 75}, {4, 75}}) {
    EXPECT_EQ(Grid().GetColumnWidth(col), width) << col;
  }
  struct SAlignment {
    int col;
    int row;
    int alignment;
  };
  for (const SAlignment& a : {SAlignment{-1, 0, 1}, SAlignment{1, 0, 1}, SAlignment{0, 0, 2}, SAlignment{2, 0, 2},
                              SAlignment{2, -1, 36}}) {
    EXPECT_EQ(formatter.GetAlignment(a.col, a.row), a.alignment) << a.col << ", " << a.row;
  }
  // The grid shows the label as it is, while the HTML table must escape its angle brackets.
  EXPECT_NE(formatter.GetHTMLTable(8).find("Speed &lt;100m&gt;"), std::string::npos);

  // Without extremes the same record still holds a minimum and maximum, but columns 3 and 4 are
  // now out of range and give empty text. One decimal turns 1234.5678 into 1,234.6.
  CGridFormatterModResultsNewDataColumns narrow(NewColumnResults(), 1, false);
  Grid().DisplayFormatter(narrow, false);
  EXPECT_EQ(Grid().GetNumberOfColumns(), 3);
  EXPECT_EQ(Grid().GetText(2, 0).toStdString(), "1,234.6");
  EXPECT_TRUE(narrow.GetCellText(3, 0).isEmpty());
  EXPECT_TRUE(narrow.GetCellText(4, 0).isEmpty());

  // No records leave no rows, yet the column headings remain because they do not depend on a
  // record.
  CGridFormatterModResultsNewDataColumns empty(CModResultsNewDataColumns(), 3, true);
  Grid().DisplayFormatter(empty, false);
  EXPECT_EQ(Grid().GetNumberOfRows(), 0);
  EXPECT_EQ(Grid().GetText(0, -1).toStdString(), "Time Steps");
}

// Mean columns of a type with a colour take it on every data cell; other
// subtypes, types without a colour and row headings stay white.
TEST_F(NewDataColumnsTable, MeanColumnsColouredByType) {
  CGridFormatterModResultsNewDataColumns formatter(NewColumnResults(), 3, true);
  Grid().DisplayFormatter(formatter, false);
  const platform::ColorRef white = platform::MakeColorRef(255, 255, 255);
  const platform::ColorRef speed = aeolyx_engine_lib::GetMeasurementTypeColor(aeolyx_engine_lib::EMeasurementType::HWS);
  const platform::ColorRef temperature =
      aeolyx_engine_lib::GetMeasurementTypeColor(static_cast<aeolyx_engine_lib::EMeasurementType>(8));
  // If either colour were white, the row checks below could not tell a coloured row from a plain
  // one.
  ASSERT_NE(speed, white);
  ASSERT_NE(temperature, white);
  struct SRow {
    int row;
    platform::ColorRef color;
  };
  // Rows 0 and 1 have the same type and differ in subtype, so white on row 1 shows that the
  // subtype decides. Row 2 is a mean, but its type has no colour.
  for (const SRow& r : {SRow{0, speed}, SRow{1, white}, SRow{2, white}, SRow{3, temperature}}) {
    for (const int col : {0, 2, 4}) {
      EXPECT_EQ(Grid().GetCell(col, r.row).GetBackColor(), r.color) << col << ", " << r.row;
    }
    EXPECT_EQ(formatter.GetBackgroundColor(-1, r.row), white) << r.row;
    EXPECT_EQ(formatter.GetTextColor(0, r.row), platform::MakeColorRef(0, 0, 0)) << r.row;
  }
  // Column 5 and row 5 are each one past the end, where no record is found and the basic colour is
  // returned.
  EXPECT_EQ(formatter.GetBackgroundColor(5, 0), white);
  EXPECT_EQ(formatter.GetBackgroundColor(0, 5), white);
}

// A speed of the logger export recorded as a new column shows its
// statistics under the frame's default filter.
TEST_F(NewDataColumnsTable, RecordOfAnImportedSpeed) {
  aeolyx_engine_lib::CWorkbook workbook;
  const aeolyx_engine_lib::CDataset& dataset =
      testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kLoggerExportFile));
  const std::vector<aeolyx_engine_lib::CDataColumn*> columns = dataset.m_pDataFrame->GetColumns();
  const auto found = std::find_if(columns.begin(), columns.end(), [](const aeolyx_engine_lib::CDataColumn* column) {
    return column->GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::HWS;
  });
  // Stops the test before the end iterator would be dereferenced.
  ASSERT_NE(found, columns.end());
  const aeolyx_engine_lib::CDataColumn* speed = *found;
  CModResultsNewDataColumns results;
  results.RecordNewColumn(*speed);
  // Refers into the local results, which are not changed after this point, so it can serve as the
  // expected value to the end.
  const CStatsDataColumn& stats = results.m_aResults.front().m_aStatistics.back();
  // Makes sure the figures compared below come from valid time steps.
  ASSERT_GT(stats.m_nCount, 0u);
  CGridFormatterModResultsNewDataColumns formatter(results, 2, true);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  EXPECT_EQ(Grid().GetText(-1, 0).toStdString(), speed->GetID());
  // Expected texts are built from the recorded statistics with the same helpers and the same two
  // decimals, so the test does not depend on the figures in the file.
  EXPECT_EQ(Grid().GetText(0, 0), GetCountText(stats.m_nCount));
  EXPECT_EQ(Grid().GetText(2, 0), GetFixedNumberText(stats.m_fMean, 2));
  EXPECT_EQ(Grid().GetText(4, 0), GetFixedNumberText(stats.m_fMax, 2));
  EXPECT_EQ(Grid().GetCell(2, 0).GetBackColor(),
            aeolyx_engine_lib::GetMeasurementTypeColor(aeolyx_engine_lib::EMeasurementType::HWS));
}

}  // namespace
}  // namespace ui
