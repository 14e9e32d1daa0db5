/*
 * Makes each adjustment table for both demo masts in one workbook, then compares the tables with
 * the adjustment they were made on and with one another. The instances are kept in a map by title,
 * so that figures from different tables can be checked after the loop.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

// The demo masts hold no adjustment: the first is adjusted on the second,
// once, and the tables over it show the engine's figures; the second mast
// gets none.
TEST(LongTermAdjustmentPreviews, MadeOnAnAdjustmentOfTheFirstDemoMastOnTheSecond) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CPreviewTableRegistry registry;
  RegisterLongTermAdjustmentPreviews(registry);
  const aeolyx_engine_lib::CDataset& first = *workbook.FindDataset("mast_10min_demo");
  const aeolyx_engine_lib::CDataset& second = *workbook.FindDataset("toa5_mast_demo");
  std::map<std::string, SPreviewTableInstance> made;
  for (const SPreviewTable& table : registry.GetTables()) {
    SPreviewTableInstance instance = table.m_fnMake(workbook, first);
    EXPECT_EQ(table.m_fnMake(workbook, second).m_pFormatter, nullptr) << table.m_sTitle.toStdString();
    // A null instance is dropped here without failing; the title check below reports it.
    if (instance.m_pFormatter != nullptr) {
      made.emplace(table.m_sTitle.toStdString(), std::move(instance));
    }
  }
  // Seven tables asked for on two masts make fourteen calls, and still only one adjustment may be
  // in the workbook.
  ASSERT_EQ(workbook.m_apAdjustments.size(), 1U);
  // The cast to a reference throws if the adjustment is of another kind, which fails the test.
  auto& adjustment = dynamic_cast<aeolyx_engine_lib::CLongTermAdjustment&>(*workbook.m_apAdjustments.front());
  EXPECT_EQ(adjustment.GetTargetDatasetID(), "mast_10min_demo");
  for (const char* title : {"LTA Revision", "LTA Speed Projection Summary", "LTA Validation Spreadsheet",
                            "Onsite Before and After MCP", "Onsite Scale Before and After", "Expurgated Dataset Statistics",
                            "BKRO Extrapolation Results"}) {
    ASSERT_TRUE(made.contains(title)) << title;
    EXPECT_GT(made.at(title).m_pFormatter->GetNumberOfRows(), 0) << title;
  }
  // The revision table's measured onsite speed row counts the engine's steps.
  const aeolyx_engine_lib::SLTAStatsPackage& package = adjustment.GetZKLTAStats().m_package;
  // The cell is column 3, row 1. Its separators are removed before the conversion, as "1,234"
  // would not parse and would read as 0.
  EXPECT_EQ(made.at("LTA Revision").m_pFormatter->GetCellText(3, 1).remove(QLatin1Char(',')).toULongLong(),
            package.m_targetSpeed.m_nCount);
  // Text that fails to convert reads as 0, so a count of 0 could match it by accident above.
  EXPECT_GT(package.m_targetSpeed.m_nCount, 0U);
  EXPECT_EQ(made.at("LTA Validation Spreadsheet").m_pFormatter->GetCellText(0, 0).toStdString(),
            made.at("LTA Speed Projection Summary").m_pFormatter->GetColumnHeadingText(0, 0).toStdString());
}

}  // namespace
}  // namespace ui::preview
