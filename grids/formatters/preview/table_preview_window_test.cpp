/*
 * Checks the preview tables on filled workbooks: the first test builds the window and compares its
 * tabs with what the registered makers return, while the other three call the makers directly and
 * look at the formatters, without a window. Each test fills a workbook, takes a dataset from it
 * and registers the tables, then picks the ones it needs by title. The titles are therefore part
 * of what is tested, and a renamed table shows up as a wrong count or a missing entry.
 */
#include "grids/formatters/preview/table_preview_window.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"

namespace ui::preview {
namespace {

// The demo masts: every registered table that has a result gets its tab,
// and the data-columns tabs show each dataset's own labels.
TEST(TablePreviewWindow, ShowsEveryTableOfTheDemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CPreviewTableRegistry registry;
  RegisterAllPreviewTables(registry);
  // The constructor computes the tables, so the workbook and the registry must both be filled
  // before this line.
  CTablePreviewWindow window(workbook, registry);
  window.show();
  std::set<QString> titles;
  for (int tab = 0; tab < window.count(); ++tab) {
    titles.insert(window.tabText(tab));
    EXPECT_GT(window.GetGrid(tab).GetNumberOfHeadingRows(), 0) << window.tabText(tab).toStdString();
  }
  for (const char* id : {"mast_10min_demo", "toa5_mast_demo"}) {
    const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset(id);
    for (const SPreviewTable& table : registry.GetTables()) {
      // A table whose unit has a result for the dataset has its tab.
      const bool made = table.m_fnMake(workbook, dataset).m_pFormatter != nullptr;
      // The comparison works both ways: a maker that returns a formatter must have its tab, and
      // one that does not must have none. The expected text is built as the window builds it, for
      // example "mast_10min_demo: Data Columns".
      EXPECT_EQ(titles.contains(QString::fromLatin1(id) + QStringLiteral(": ") + table.m_sTitle), made)
          << id << " " << table.m_sTitle.toStdString();
    }
    const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
    int tab = 0;
    // The tab number depends on how many tables before it had a result, so the tab is searched by
    // its text. Without a match the loop ends at count(), and the assertion stops the test before
    // GetGrid is asked for a tab that does not exist.
    while (tab < window.count() && window.tabText(tab) != QString::fromLatin1(id) + QStringLiteral(": Data Columns")) {
      ++tab;
    }
    ASSERT_LT(tab, window.count());
    std::set<QString> labels;
    for (int row = 0; row < window.GetGrid(tab).GetNumberOfRows(); ++row) {
      labels.insert(window.GetGrid(tab).GetText(0, row));
    }
    for (const aeolyx_engine_lib::CDataColumn* column : frame.GetColumns()) {
      // Hidden columns are not looked for, and the check runs one way only: further labels in the
      // grid do not fail it.
      if (column->IsVisible()) {
        EXPECT_TRUE(labels.contains(QString::fromStdString(column->GetLabel(false)))) << column->GetLabel(false);
      }
    }
  }
}


// The demo masts have no vertical speeds: the sodar file's two levels give
// the inflow-angle tables one column per level.
TEST(TablePreviewWindow, InflowAngleTablesOfTheSodarFile) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CWorkbookSettingsAddData request;
  request.m_iMode = aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {aeolyx_engine_lib::testing::TestDataPath("import_formats/aq500/sodar.txt")};
  aeolyx_engine_lib::AddDataToWorkbook(workbook, request, {});
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.GetAllDatasets().front();
  CPreviewTableRegistry registry;
  RegisterAllPreviewTables(registry);
  int made = 0;
  for (const SPreviewTable& table : registry.GetTables()) {
    if (!table.m_sTitle.startsWith(QStringLiteral("Inflow Angle by "))) {
      continue;
    }
    const SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
    ASSERT_NE(instance.m_pFormatter, nullptr) << table.m_sTitle.toStdString();
    const CGridFormatter& formatter = *instance.m_pFormatter;
    const int pairs = 2;
    // The levels are the last two columns: in a table of five columns they would be 3 and 4,
    // behind whatever columns come first.
    const int first = formatter.GetNumberOfColumns() - pairs;
    EXPECT_EQ(formatter.GetColumnHeadingText(first, 1), QStringLiteral("40.0m")) << table.m_sTitle.toStdString();
    EXPECT_EQ(formatter.GetColumnHeadingText(first + 1, 1), QStringLiteral("60.0m")) << table.m_sTitle.toStdString();
    bool anyAngle = false;
    for (int row = 0; row < formatter.GetNumberOfRows(); ++row) {
      // One filled cell in the 40 m column is enough, since single rows may have no angle.
      anyAngle = anyAngle || !formatter.GetCellText(first, row).isEmpty();
    }
    EXPECT_TRUE(anyAngle) << table.m_sTitle.toStdString();
    ++made;
  }
  // Without this count the test would pass if no title matched and the loop checked nothing.
  EXPECT_EQ(made, 4);
}

// The MCP tables of the generic mast fitted on the Campbell mast's speed in
// 12 sectors: twelve sector rows and the All row, whose points are those of
// the sectors together, and a weighted R2 between 0 and 1.
TEST(TablePreviewWindow, MCPTablesOfTheDemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CPreviewTableRegistry registry;
  RegisterAllPreviewTables(registry);
  int made = 0;
  for (const SPreviewTable& table : registry.GetTables()) {
    if (!table.m_sTitle.startsWith(QStringLiteral("MCP "))) {
      continue;
    }
    const std::string title = table.m_sTitle.toStdString();
    const SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
    ASSERT_NE(instance.m_pFormatter, nullptr) << title;
    ++made;
    const CGridFormatter& formatter = *instance.m_pFormatter;
    // Three row heading columns mark the tables by sector; the others have no fixed number of rows
    // here and only need to have some.
    if (formatter.GetNumberOfRowHeadingColumns() != 3) {
      EXPECT_GT(formatter.GetNumberOfRows(), 0) << title;  // the piecewise bins
      continue;
    }
    ASSERT_EQ(formatter.GetNumberOfRows(), 13) << title;
    EXPECT_EQ(formatter.GetRowHeadingText(12, 2), QStringLiteral("All")) << title;
    EXPECT_EQ(formatter.GetColumnHeadingText(-1, 2), QStringLiteral("Sector")) << title;
    std::uint64_t points = 0;
    for (int row = 0; row < 12; ++row) {
      // The counts may hold commas between thousands, which toULongLong does not read: "1,234"
      // would give 0 instead of 1234.
      points += formatter.GetCellText(0, row).remove(QLatin1Char(',')).toULongLong();
    }
    EXPECT_GT(points, 0u) << title;
    EXPECT_EQ(formatter.GetCellText(0, 12).remove(QLatin1Char(',')).toULongLong(), points) << title;
    // Searches from the right for the heading R2. Column 0 holds the points, so ending there means
    // that no such column was found, and the assertion after the loop fails.
    int r2 = formatter.GetNumberOfColumns() - 1;
    while (r2 > 0 && formatter.GetColumnHeadingText(r2, 0) != QStringLiteral("R2")) {
      --r2;
    }
    ASSERT_GT(r2, 0) << title;
    // Row 12 is the All row. An empty cell would convert to 0 and fail the first of the two
    // limits.
    const double weighted = formatter.GetCellText(r2, 12).toDouble();
    EXPECT_GT(weighted, 0.0) << title;
    EXPECT_LE(weighted, 1.0) << title;
  }
  EXPECT_EQ(made, 6);
}

// The comparison and wind-climate tables that need a speed pair, a vane or
// a second dataset all have a result on the generic demo mast.
TEST(TablePreviewWindow, ComparisonTablesOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CPreviewTableRegistry registry;
  RegisterAllPreviewTables(registry);
  const std::set<QString> expected = {
      QStringLiteral("Effective Turbulence by Speed"), QStringLiteral("Frequency Distributions"),
      QStringLiteral("Two Frequency Distributions"),   QStringLiteral("Correlation by Sector"),
      QStringLiteral("Correlation Matrix"),            QStringLiteral("Correlation vs. Distance"),
      QStringLiteral("Optimal Time Offsets"),          QStringLiteral("Q-Q"),
      QStringLiteral("Ratio by Sector"),               QStringLiteral("Ratio by Sector per Year"),
      QStringLiteral("Difference by Sector"),          QStringLiteral("Difference by Sector per Year"),
      QStringLiteral("Ratios of Anemometer Pairs"),    QStringLiteral("Differences of Anemometer Pairs"),
      QStringLiteral("Speed Ratio by Sector"),         QStringLiteral("Regression by Sector"),
  };
  std::set<QString> made;
  for (const SPreviewTable& table : registry.GetTables()) {
    if (expected.contains(table.m_sTitle)) {
      const SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
      ASSERT_NE(instance.m_pFormatter, nullptr) << table.m_sTitle.toStdString();
      EXPECT_GT(instance.m_pFormatter->GetNumberOfRows(), 0) << table.m_sTitle.toStdString();
      made.insert(table.m_sTitle);
    }
  }
  // Comparing whole sets also catches a title that was never registered: without "Q-Q", made would
  // have 15 entries against 16.
  EXPECT_EQ(made, expected);
}

}  // namespace
}  // namespace ui::preview
