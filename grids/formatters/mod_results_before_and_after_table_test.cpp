/*
 * Tests both before-and-after tables, mostly through a grid that displays the formatter, so the
 * grid's own row and column numbering is covered too. The full table is fed hand-made entries for
 * the edge cases, then the results of a real scale and offset on an imported file, which are also
 * compared after saving and reopening the workbook. The legacy table gets hand-made records and a
 * preference object of its own. Expected texts are written out with their grouping and decimals,
 * so they depend on the installed preferences.
 */
#include "grids/formatters/mod_results_before_and_after_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModResultsBeforeAndAfter;
using aeolyx_engine_lib::CStatsDataColumn;
using testing::CGridHost;
using testing::MakeColumnStats;
using testing::SCellCase;

CModResultsBeforeAndAfter::SFascinatingData Entry(const char* id, const char* label, aeolyx_engine_lib::SUnits units,
                                                  const CStatsDataColumn& before, const CStatsDataColumn& after) {
  return {id, label, units, before, after};
}

// A speed that lost time steps, a column filled from nothing, a mean
// rising from 0, one changed below the statistics' tolerance and one just
// above it.
CModResultsBeforeAndAfter BeforeAndAfterResults() {
  // These units come out as "m/s" in the cells test, while the entry with units of 0 shows its own
  // label, "degX".
  const aeolyx_engine_lib::SUnits speed{2, ""};
  CModResultsBeforeAndAfter results;
  // Tests address these entries by row number, 0 for the first to 4 for the last, so a new one
  // belongs at the end. The statistics are given as count, mean, minimum and maximum.
  results.m_aData = {
      Entry("WS", "Speed <80m>", speed, MakeColumnStats(3000, 1234.5678f, -1.5f, 3000.25f),
            MakeColumnStats(1766, 7.25f, 0.0f, 21.0f)),
      Entry("T", "Temp", {0, "degX"}, MakeColumnStats(0, 5.0f, 1.0f, 9.0f), MakeColumnStats(500, 12.0f, -3.0f, 30.0f)),
      Entry("Z", "Zero", speed, MakeColumnStats(10, 0.0f, -1.0f, 1.0f), MakeColumnStats(10, 2.0f, 1.0f, 3.0f)),
      Entry("Same", "Same", speed, MakeColumnStats(10, 10.0f, 1.0f, 20.0f),
            MakeColumnStats(10, 10.00001f, 1.0f, 20.0f)),
      Entry("Near", "Near", speed, MakeColumnStats(10, 10.0f, 1.0f, 20.0f), MakeColumnStats(10, 10.01f, 1.0f, 20.0f)),
  };
  return results;
}

class ModResultsBeforeAndAfterTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  // Declared before the host, so it is constructed first and destroyed last, and exists as long as
  // the grid does.
  testing::CInstalledTablePreferences m_preferences;
  CGridHost<CGridFormattedData> m_host{1000, 400};
};

TEST_F(ModResultsBeforeAndAfterTable, CellsOfEachSide) {
  CGridFormatterModResultsBeforeAndAfter formatter(BeforeAndAfterResults(), 3, true, true);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 11);
  // In the grid the upper heading row is -2 and the lower -1, and column -1 holds the row labels.
  // Row 0 checks the arithmetic: 1766 - 3000 is -1,234 steps, and a mean falling from 1234.5678 to
  // 7.25 is -99.413 percent.
  const std::vector<SCellCase> cases = {
      {-1, 0, "Speed <80m>"}, {0, 0, "3,000"},  {1, 0, "1,766"},  {2, 0, "-1,234"},  {3, 0, "m/s"},
      {4, 0, "1,234.568"},    {5, 0, "7.250"},  {6, 0, "-99.413"}, {7, 0, "-1.500"}, {8, 0, "0.000"},
      {9, 0, "3,000.250"},    {10, 0, "21.000"},
      // Nothing valid before: no figures before and no percent change.
      {0, 1, "0"}, {1, 1, "500"}, {2, 1, "500"}, {3, 1, "degX"}, {4, 1, ""}, {5, 1, "12.000"}, {6, 1, ""},
      {7, 1, ""}, {8, 1, "-3.000"}, {9, 1, ""}, {10, 1, "30.000"},
      {6, 2, "0.000"}, {2, 2, "0"},
      {0, -2, "Valid Time Steps"}, {2, -1, "Change"}, {3, -2, "Units"}, {4, -2, "Simple Mean"},
      {6, -1, "Change (%)"}, {7, -2, "Min"}, {9, -2, "Max"}, {10, -1, "After"}, {-1, -1, "Data Column"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Outside the table.
  for (const auto& [col, row] : std::vector<std::pair<int, int>>{{11, 0}, {0, 5}, {-2, 0}}) {
    // Each pair lies just past an edge: column 11 after the last, row 5 after the last, and column
    // -2 left of the row heading.
    EXPECT_TRUE(formatter.GetCellText(col, row).isEmpty()) << col << ", " << row;
  }
  // Labels come from imported files: escaped in the HTML.
  const std::string html = formatter.GetHTMLTable(8);
  EXPECT_NE(html.find("Speed &lt;80m&gt;"), std::string::npos);
  // The check above would also pass if the label were escaped in one place and written raw in
  // another; this one rules that out.
  EXPECT_EQ(html.find("<80m>"), std::string::npos);
}

TEST_F(ModResultsBeforeAndAfterTable, UnchangedRowsAreDimmedWithinTheTolerance) {
  // Two decimals would print the means of row 3 alike, but dimming compares the stored statistics,
  // so the decimals have no part in it.
  CGridFormatterModResultsBeforeAndAfter formatter(BeforeAndAfterResults(), 2, true, true);
  Grid().DisplayFormatter(formatter, false);
  const platform::ColorRef black = platform::MakeColorRef(0, 0, 0);
  const platform::ColorRef white = platform::MakeColorRef(255, 255, 255);
  const platform::ColorRef grey = platform::MakeColorRef(164, 164, 164);
  const platform::ColorRef nearWhite = platform::MakeColorRef(253, 253, 253);
  struct SRowColours {
    int row;
    bool dimmed;
  };
  // Rows 3 and 4 lie on either side of the tolerance: 10 against 10.00001 counts as unchanged, 10
  // against 10.01 as changed.
  for (const SRowColours& r : {SRowColours{0, false}, SRowColours{3, true}, SRowColours{4, false}}) {
    // The columns sample counts, units, percentage and maximum, because dimming goes by the row.
    // Row 4's units are the same on both sides, yet they stay undimmed since its mean changed.
    for (const int col : {0, 3, 6, 10}) {
      EXPECT_EQ(Grid().GetCell(col, r.row).GetTextColor(), r.dimmed ? grey : black) << col << ", " << r.row;
      EXPECT_EQ(Grid().GetCell(col, r.row).GetBackColor(), r.dimmed ? nearWhite : white) << col << ", " << r.row;
    }
    // The row heading keeps the default colours.
    EXPECT_EQ(formatter.GetTextColor(-1, r.row), black);
    EXPECT_EQ(formatter.GetBackgroundColor(-1, r.row), white);
  }
  struct SAlignment {
    int col;
    int row;
    int alignment;
  };
  // The last case puts the units column in a heading row: the heading alignment wins over the
  // column's own.
  for (const SAlignment& a : {SAlignment{-1, 0, 1}, SAlignment{3, 0, 1}, SAlignment{0, 0, 2}, SAlignment{6, 0, 2},
                              SAlignment{10, 0, 2}, SAlignment{4, -2, 36}, SAlignment{3, -1, 36}}) {
    EXPECT_EQ(formatter.GetAlignment(a.col, a.row), a.alignment) << a.col << ", " << a.row;
  }
}

// What each creator asks for: all, the extremes without the time steps,
// neither.
TEST_F(ModResultsBeforeAndAfterTable, ColumnSetsOfTheCreators) {
  struct SCase {
    bool showMinAndMax;
    bool showValidTimeSteps;
    int columns;
    int stepsWidth;
  };
  for (const SCase& c : {SCase{true, true, 11, 60}, SCase{true, false, 11, 0}, SCase{false, false, 7, 0}}) {
    CGridFormatterModResultsBeforeAndAfter formatter(BeforeAndAfterResults(), 3, c.showMinAndMax, c.showValidTimeSteps);
    Grid().DisplayFormatter(formatter, false);
    // Hidden step columns still count, so 11 and 7 include them, and column 6 is the percentage in
    // each case below.
    EXPECT_EQ(Grid().GetNumberOfColumns(), c.columns);
    for (const int col : {0, 1, 2}) {
      EXPECT_EQ(Grid().GetColumnWidth(col), c.stepsWidth) << col;
    }
    EXPECT_EQ(Grid().GetColumnWidth(-1), 140);
    EXPECT_EQ(Grid().GetColumnWidth(6), 80);
    EXPECT_EQ(Grid().GetColumnWidth(3), 60);
    // Hidden columns stay out of the HTML; "Units" spans both heading rows.
    const std::string html = formatter.GetHTMLTable(8);
    // "1,766" is row 0's count after the change and occurs in the steps columns only. The count
    // before, "3,000", would not do, as it is also the start of the maximum "3,000.250".
    EXPECT_EQ(html.find("1,766") != std::string::npos, c.showValidTimeSteps);
    EXPECT_EQ(html.find("Valid Time Steps") != std::string::npos, c.showValidTimeSteps);
    EXPECT_EQ(html.find("3,000.250") != std::string::npos, c.showMinAndMax);
    EXPECT_NE(html.find("rowspan='2'"), std::string::npos);
    std::vector<SCellRange> ranges;
    formatter.GetMergedCells(ranges);
    // The same five ranges are expected in all three cases, including groups whose columns are
    // hidden or left out.
    EXPECT_EQ(ranges, (std::vector<SCellRange>{
                          {0, -2, 2, -2}, {3, -2, 3, -1}, {4, -2, 6, -2}, {7, -2, 8, -2}, {9, -2, 10, -2}}));
  }
  // Without entries there are no rows, but the headings must still be there.
  CGridFormatterModResultsBeforeAndAfter empty(CModResultsBeforeAndAfter(), 3, true, true);
  Grid().DisplayFormatter(empty, false);
  EXPECT_EQ(Grid().GetNumberOfRows(), 0);
  EXPECT_EQ(Grid().GetText(4, -2).toStdString(), "Simple Mean");
}

// A scale and offset on a speed of the logger export records every
// visible column: only the speed's row changes, to the scaled mean; the
// others are dimmed. The saved workbook's revision restores the same.
TEST_F(ModResultsBeforeAndAfterTable, ScaleAndOffsetOfAnImportedSpeed) {
  aeolyx_engine_lib::testing::CScopedPreferences preferences;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& dataset =
      testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kLoggerExportFile));
  const std::vector<aeolyx_engine_lib::CDataColumn*> columns = dataset.m_pDataFrame->GetColumns();
  // Takes the first column measured as horizontal wind speed; the assertion below must hold before
  // the iterator is dereferenced.
  const auto found = std::find_if(columns.begin(), columns.end(), [](const aeolyx_engine_lib::CDataColumn* column) {
    return column->GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::HWS;
  });
  ASSERT_NE(found, columns.end());
  const aeolyx_engine_lib::CDataColumn* speed = *found;
  // A copy of the ID, so the lookups after the modification do not go through the column pointer.
  const std::string id = speed->GetID();
  aeolyx_engine_lib::CModSettingsApplyScaleAndOffset settings;
  settings.m_idDataset = dataset.m_sDatasetID;
  settings.m_asColumnIDs = {id};
  // Scale 2 and offset 1; the expected mean further down is built from the same two numbers.
  settings.m_constant = {2.0f, 1.0f};
  const auto results = aeolyx_engine_lib::CDatasetChanger(dataset).ApplyModification(
      settings, std::make_shared<aeolyx_engine_lib::testing::CStatusReceiver>());
  ASSERT_NE(results, nullptr);
  // A cast to a reference throws if the modification returned another kind of results, which fails
  // the test. The reference is into the object that results owns, so results has to stay alive.
  const auto& recorded = dynamic_cast<const CModResultsBeforeAndAfter&>(*results);
  const CModResultsBeforeAndAfter::SFascinatingData& entry = recorded.GetColumnData(id);
  // With no valid steps the mean cells would be blank and the comparison with the scaled mean
  // would mean nothing.
  ASSERT_GT(entry.m_statsBefore.m_nCount, 0u);
  // At least one other column has to be recorded, or the loop would never meet a row that should
  // be dimmed.
  ASSERT_GT(recorded.m_aData.size(), 1u);

  CGridFormatterModResultsBeforeAndAfter formatter(recorded, 2, true, true);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(recorded.m_aData.size()));
  const platform::ColorRef nearWhite = platform::MakeColorRef(253, 253, 253);
  for (int row = 0; row < Grid().GetNumberOfRows(); ++row) {
    const CModResultsBeforeAndAfter::SFascinatingData& shown = recorded.m_aData[static_cast<std::size_t>(row)];
    const bool isSpeed = shown.m_idColumn == id;
    // Background and identity must agree both ways: the speed's row is not dimmed and each other
    // row is.
    EXPECT_EQ(Grid().GetCell(5, row).GetBackColor() == nearWhite, !isSpeed) << row;
    EXPECT_EQ(Grid().GetText(-1, row).toStdString(), shown.m_sLabel) << row;
    // Scaling changes values, not which steps are valid, so the difference in counts is 0 for the
    // speed as well.
    EXPECT_EQ(Grid().GetText(2, row).toStdString(), "0") << row;
    if (isSpeed) {
      EXPECT_EQ(Grid().GetText(3, row).toStdString(), "m/s");
      // Because no step was gained or lost, the mean follows the same line as the values: a mean
      // of 5 would become 2 * 5 + 1 = 11.
      EXPECT_EQ(Grid().GetText(5, row), GetFixedNumberText(2.0f * entry.m_statsBefore.m_fMean + 1.0f, 2));
      EXPECT_NE(Grid().GetText(6, row), GetFixedNumberText(0.0f, 2));
    }
  }

  // Saved and reopened, the revision's snapshot gives the same table.
  aeolyx_engine_lib::testing::CScratchFolder folder;
  const std::string path = folder.File("scaled.aeolyx");
  ASSERT_TRUE(aeolyx_engine_lib::SWorkbookSaver().SaveWorkbook(path, workbook,
                                                               aeolyx_engine_lib::testing::TestProgramHeader()));
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> reopened =
      aeolyx_engine_lib::OpenWorkbookFile(path, aeolyx_engine_lib::testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  const aeolyx_engine_lib::CDataset* reread = reopened->FindDataset(dataset.m_sDatasetID);
  ASSERT_NE(reread, nullptr);
  // Compared before back() is used below, so a reopened dataset that lost revisions fails here.
  ASSERT_EQ(reread->m_revisionStack.m_aRevisions.size(), dataset.m_revisionStack.m_aRevisions.size());
  CModResultsBeforeAndAfter restored;
  // Only the before-and-after results are asked for; the other two snapshots are passed as null.
  ASSERT_TRUE(reread->m_revisionStack.m_aRevisions.back().LoadSnapshots(nullptr, &restored, nullptr));
  CGridFormatterModResultsBeforeAndAfter restoredTable(restored, 2, true, true);
  // Equal row counts let the loop use the first table's limits for both.
  ASSERT_EQ(restoredTable.GetNumberOfRows(), formatter.GetNumberOfRows());
  // Starts at -2 to take in the headings: row + 2 turns grid rows -2 and -1 into heading rows 0
  // and 1. For those rows both row headings are empty.
  for (int row = -2; row < formatter.GetNumberOfRows(); ++row) {
    EXPECT_EQ(restoredTable.GetRowHeadingText(row, 0), formatter.GetRowHeadingText(row, 0)) << row;
    for (int col = 0; col < formatter.GetNumberOfColumns(); ++col) {
      const QString text = row < 0 ? formatter.GetColumnHeadingText(col, row + 2) : formatter.GetCellText(col, row);
      EXPECT_EQ(row < 0 ? restoredTable.GetColumnHeadingText(col, row + 2) : restoredTable.GetCellText(col, row), text)
          << col << ", " << row;
      // Equal backgrounds mean that the restored statistics lead to the same dimming, which equal
      // texts alone would not show.
      EXPECT_EQ(restoredTable.GetBackgroundColor(col, row), formatter.GetBackgroundColor(col, row))
          << col << ", " << row;
    }
  }
}

// Decimals for speeds of 3, so that the legacy table shows it reads the
// user's preference.
class CThreeSpeedDecimals final : public testing::CInstalledTablePreferences {
 public:
  std::int32_t GetDecimalsHWS() const override { return 3; }
};

// Sets only the count and the mean; the table prints just the means, and the other members stay as
// the type initialises them.
LegacyFileOpen::SLegacyColumnStats LegacyStats(float mean) {
  LegacyFileOpen::SLegacyColumnStats stats;
  stats.m_nCount = 10;
  stats.m_fMean = mean;
  return stats;
}

// Means of an older workbook's record: grouped, a mean before of 0 giving a
// change of 0, and rows dimmed by the record's own equality.
TEST(LegacyModResultsBeforeAndAfterTable, MeansAndUnchangedRows) {
  // Has to exist before the formatter is constructed, since the constructor is where the decimals
  // are read.
  CThreeSpeedDecimals preferences;
  CGridHost<CGridFormattedData> host{600, 300};
  host.Create();
  LegacyFileOpen::SLegacyModResultsBeforeAndAfter results;
  results.m_aColumns = {
      {1, "Spd <60m>", "", LegacyStats(1234.5678f), LegacyStats(1000.0f)},
      {1, "Zero", "", LegacyStats(0.0f), LegacyStats(2.0f)},
      {1, "Same", "", LegacyStats(8.0f), LegacyStats(8.0002f)},
      {1, "Near", "", LegacyStats(8.0f), LegacyStats(8.01f)},
  };
  // Means are written whatever the counts.
  results.m_aColumns[1].m_statsBefore.m_nCount = 0;
  CGridFormatterLegacyModResultsBeforeAndAfterSpeed formatter(results);
  // The formatter keeps its own copy.
  results.m_aColumns.clear();
  CGridFormattedData& grid = host.Grid();
  grid.DisplayFormatter(formatter, false);
  ASSERT_EQ(grid.GetNumberOfRows(), 4);
  ASSERT_EQ(grid.GetNumberOfColumns(), 3);
  // The percentages by hand: (1000 - 1234.5678) * 100 / 1234.5678 is -19.000, and (8.01 - 8) * 100
  // / 8 is 0.125. Row 1 has a count of 0 before and still shows its mean as "0.000", where the
  // full table would leave the cell blank.
  const std::vector<SCellCase> cases = {
      {-1, 0, "Spd <60m>"},  {0, 0, "1,234.568"}, {1, 0, "1,000.000"}, {2, 0, "-19.000"},
      {0, 1, "0.000"},       {2, 1, "0.000"},     {2, 3, "0.125"},
      {0, -2, "Simple Mean (m/s)"}, {2, -1, "Change (%)"}, {-1, -1, "Data Column"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(grid.GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  const platform::ColorRef grey = platform::MakeColorRef(164, 164, 164);
  const platform::ColorRef nearWhite = platform::MakeColorRef(253, 253, 253);
  // Rows 2 and 3 bracket the legacy record's tolerance: 8 against 8.0002 is equal, 8 against 8.01
  // is not.
  for (const auto& [row, dimmed] : std::vector<std::pair<int, bool>>{{0, false}, {2, true}, {3, false}}) {
    EXPECT_EQ(grid.GetCell(1, row).GetTextColor() == grey, dimmed) << row;
    EXPECT_EQ(grid.GetCell(2, row).GetBackColor() == nearWhite, dimmed) << row;
    // The row heading stays white even for the dimmed row 2.
    EXPECT_EQ(formatter.GetBackgroundColor(-1, row), platform::MakeColorRef(255, 255, 255)) << row;
  }
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 2, -2}}));
  EXPECT_EQ(grid.GetColumnWidth(-1), 140);
  EXPECT_EQ(grid.GetColumnWidth(2), 80);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  // Labels of legacy records have to be escaped in the HTML as well.
  EXPECT_NE(formatter.GetHTMLTable(8).find("Spd &lt;60m&gt;"), std::string::npos);
}

}  // namespace
}  // namespace ui
