/*
 * Checks the gap-fill statistics table through a real grid host, comparing the displayed text and
 * colours with the unit's own counts. The unit is generated once from demo data and then shown by
 * two formatters in turn, one for each value of the highlight flag.
 */
#include "grids/formatters/gap_fill_statistics_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_gap_fill_statistics.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaGapFillStatistics;
using testing::CGridHost;

// The demo mast's first two mean speeds to fill: a row each with their
// counts and sum, the totals row, and the highlight by the run's flag.
TEST(GapFillStatisticsTable, StepsToFillOfTheDemoMast) {
  testing::CInstalledTablePreferences preferences;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataFrame& frame = *workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  const auto speeds = preview::GetMeanColumns(frame, aeolyx_engine_lib::EMeasurementType::HWS, 2);
  // The test must stop here if fewer than two columns are found, since the next lines index both.
  ASSERT_EQ(speeds.size(), 2u);
  aeolyx_engine_lib::CModSettingsReconstruction settings;
  settings.m_asColumnsToReconstruct = {speeds[0]->GetID(), speeds[1]->GetID()};
  CVizadivaGapFillStatistics unit;
  ASSERT_TRUE(unit.Generate(frame, settings));

  CGridHost<CGridFormattedData> host{500, 200};
  host.Create();
  for (const bool missingOnly : {true, false}) {
    // The formatter lives for one pass of the loop, and the grid is read within that same pass.
    CGridFormatterGapFillStatistics formatter(unit, missingOnly);
    host.Grid().DisplayFormatter(formatter, false);
    // Two columns to fill plus the totals row.
    ASSERT_EQ(host.Grid().GetNumberOfRows(), 3);
    // Row order must follow the settings list, so the expected ID is taken from it by row number.
    for (int row = 0; row < 2; ++row) {
      const std::string& id = settings.m_asColumnsToReconstruct[static_cast<std::size_t>(row)];
      const std::int64_t missing = unit.GetMissingSteps(id);
      const std::int64_t excluded = unit.GetExcludedSteps(id);
      EXPECT_EQ(host.Grid().GetText(-1, row).toStdString(), unit.m_mapColumns.at(id).m_sLabel);
      EXPECT_EQ(host.Grid().GetText(0, row), GetCountText(static_cast<std::uint64_t>(missing)));
      EXPECT_EQ(host.Grid().GetText(1, row), GetCountText(static_cast<std::uint64_t>(excluded)));
      EXPECT_EQ(host.Grid().GetText(2, row), GetCountText(static_cast<std::uint64_t>(missing + excluded)));
    }
    EXPECT_EQ(host.Grid().GetText(-1, 2).toStdString(), "Totals");
    EXPECT_EQ(host.Grid().GetText(2, 2),
              GetCountText(static_cast<std::uint64_t>(unit.m_nTotalMissing + unit.m_nTotalExcluded)));
    // Negative rows address the headings: -2 is heading row 0 and -1 is heading row 1.
    EXPECT_EQ(host.Grid().GetText(0, -2).toStdString(), "Time Steps in Selected Subset");
    EXPECT_EQ(host.Grid().GetText(1, -1).toStdString(), "Flagged to Exclude");
    const platform::ColorRef highlight = formatter.m_crHighlight;
    // With the flag set, column 0 is lit and column 2 plain; without it they swap.
    const int lit = missingOnly ? 0 : 2;
    const int plain = missingOnly ? 2 : 0;
    // The streamed flag tells in a failure message which pass of the loop it came from.
    EXPECT_EQ(host.Grid().GetCell(lit, 0).GetBackColor(), highlight) << missingOnly;
    EXPECT_EQ(host.Grid().GetCell(plain, 0).GetBackColor(), formatter.m_crBackground) << missingOnly;
    // The 20 repeats kGapFillTotalsShade, which is local to the formatter's source file, so a
    // change there needs the same change here.
    EXPECT_EQ(host.Grid().GetCell(lit, 2).GetBackColor(), DarkenColor(highlight, 20)) << missingOnly;
    // Column 1 is lit in neither pass, so its totals cell is the plain background, darkened.
    EXPECT_EQ(host.Grid().GetCell(1, 2).GetBackColor(), DarkenColor(formatter.m_crBackground, 20)) << missingOnly;
  }
}

}  // namespace
}  // namespace ui
