/*
 * Checks on the demo masts that the four gap-filling uncertainty tables come from one shared run
 * and that their figures match a run made directly with the engine. The tables are made first and
 * kept, then the same settings are written out by hand and run alone. The details table is
 * compared fold by fold, the column table by its number of rows.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs;

// On the demo masts the four tables show one short run of the first mast's
// first speed (two folds, MCP from the second mast): made once while the
// tables live, with the figures of the engine's own run of those settings.
TEST(GapFillUncertaintyPreviews, FourTablesOfOneRunOnTheDemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CPreviewTableRegistry registry;
  RegisterGapFillUncertaintyPreviews(registry);
  ASSERT_EQ(registry.GetTables().size(), 4U);
  // Keeps each instance alive past its loop pass. The shared run is held only by its instances, so
  // if they were dropped there, each table would run the test again and the pointer comparison
  // below would mean nothing.
  std::map<std::string, SPreviewTableInstance> made;
  for (const SPreviewTable& table : registry.GetTables()) {
    SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
    ASSERT_NE(instance.m_pFormatter, nullptr) << table.m_sTitle.toStdString();
    instance.m_pFormatter->PrepareData();
    EXPECT_GT(instance.m_pFormatter->GetNumberOfRows(), 0) << table.m_sTitle.toStdString();
    made.emplace(table.m_sTitle.toStdString(), std::move(instance));
  }
  const void* unit = made.begin()->second.m_pUnit.get();
  for (const auto& [title, instance] : made) {
    EXPECT_EQ(instance.m_pUnit.get(), unit) << title;
  }

  // The same settings run by the engine alone.
  aeolyx_engine_lib::CReconstructionUncertaintyTestInputs inputs;
  // These IDs have to be the columns the preview picks for itself, the first two mean speeds of
  // each mast.
  inputs.m_settings.m_akColumnsToReconstruct = {aeolyx_engine_lib::TriKey("mast_10min_demo", "", "Spd80mN")};
  inputs.m_settings.m_akPatternReferenceColumns = {aeolyx_engine_lib::TriKey("mast_10min_demo", "", "Spd80mS")};
  for (const char* id : {"Spd80mN", "Spd80mS"}) {
    inputs.m_settings.m_akMCPReferenceColumns.emplace_back("toa5_mast_demo", "", id);
  }
  inputs.m_settings.m_eSpeedAlgorithm = aeolyx_engine_lib::EMCPAlgorithm::LINEAR_LEAST_SQUARES;
  inputs.m_settings.m_nSpeedSectors = 1;
  inputs.m_settings.RefreshMetadata(workbook);
  inputs.m_nFolds = 2;
  inputs.m_nIterations = 1;
  CReconstructionUncertaintyTestOutputs outputs;
  aeolyx_engine_lib::CWorkhorseReconstructionUncertainty().Run(workbook, inputs, outputs);
  ASSERT_EQ(outputs.m_iStatus, 1);
  const CReconstructionUncertaintyTestOutputs::CColumnOutputs* column =
      outputs.FindColumn("mast_10min_demo", "Spd80mN");
  ASSERT_NE(column, nullptr);
  ASSERT_EQ(column->m_aSingleTests.size(), 2U);
  const CGridFormatter& details = *made.at("Gap Filling Uncertainty Test Details").m_pFormatter;
  for (const auto& entry : column->m_aSingleTests) {
    // The factor 2 is the number of folds: in iteration 0, folds 0 and 1 stand in rows 0 and 1.
    const int row = static_cast<int>(entry.m_iIteration * 2 + entry.m_iFold);
    // Column 0 holds the training count as text. Grouping commas are removed before parsing, as
    // toULongLong would give 0 for 1,234.
    EXPECT_EQ(details.GetCellText(0, row).remove(QLatin1Char(',')).toULongLong(),
              entry.m_test.m_statsTraining.m_nCount);
  }
  // Two folds, their mean, and the spreads of a speed.
  EXPECT_EQ(details.GetNumberOfRows(), 2 + 3);
  // This run has no summaries by column yet, so they are built before their number is read.
  outputs.BuildSummariesByColumn();
  EXPECT_EQ(made.at("Gap Filling Uncertainty by Column").m_pFormatter->GetNumberOfRows(),
            static_cast<int>(outputs.m_aSummariesByColumn.size()));
}

}  // namespace
}  // namespace ui::preview
