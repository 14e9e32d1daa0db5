#include <gtest/gtest.h>

#include <string>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/stepped_quarters_test_helpers.h"
#include "engine/io/workbookfiles/demo_mast_adjustment_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

// On the demo masts, which hold no adjustment, every long-term table is
// made on the generic mast adjusted on the Campbell mast, with a test of
// fifty random halves; but for the discontinuity test, which needs more
// than the masts' two days of quarters, and the candidate references, of
// which the masts hold none.
TEST(LongTermComparisonPreviews, MadeOnTheDemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CPreviewTableRegistry registry;
  RegisterLongTermComparisonPreviews(registry);
  ASSERT_FALSE(registry.GetTables().empty());
  for (const SPreviewTable& table : registry.GetTables()) {
    SCOPED_TRACE(table.m_sTitle.toStdString());
    const SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
    if (table.m_sTitle.startsWith(QStringLiteral("LTA Discontinuity")) ||
        table.m_sTitle.startsWith(QStringLiteral("LTA Candidate"))) {
      EXPECT_EQ(instance.m_pFormatter, nullptr);
      continue;
    }
    ASSERT_NE(instance.m_pFormatter, nullptr);
    CGridFormatter& formatter = *instance.m_pFormatter;
    formatter.PrepareData();
    EXPECT_GT(formatter.GetNumberOfRows(), 0);
    EXPECT_GT(formatter.GetNumberOfColumns(), 0);
    EXPECT_FALSE(formatter.GetCellText(formatter.GetNumberOfColumns() - 1, 0).isEmpty());
  }
  // Every table read the one adjustment the previews added to the workbook.
  ASSERT_EQ(workbook.m_apAdjustments.size(), 1U);
  EXPECT_EQ(dynamic_cast<const CLongTermAdjustment&>(*workbook.m_apAdjustments.front()).GetTargetDatasetID(),
            "mast_10min_demo");
}

// The workbook's reference, marked a long-term reference, is a candidate
// of its own adjustment.
TEST(LongTermComparisonPreviews, CandidateReferencesOfTheWorkbooksAdjustment) {
  aeolyx_engine_lib::CWorkbook workbook;
  ASSERT_NE(aeolyx_engine_lib::testing::AddDemoMastAdjustment(workbook).m_pAdjustment, nullptr);
  workbook.SetLongTermReferenceDatasets({aeolyx_engine_lib::testing::kScaledReferenceID}, true);
  CPreviewTableRegistry registry;
  RegisterLongTermComparisonPreviews(registry);
  int made = 0;
  for (const SPreviewTable& table : registry.GetTables()) {
    if (!table.m_sTitle.startsWith(QStringLiteral("LTA Candidate"))) {
      continue;
    }
    const SPreviewTableInstance instance =
        table.m_fnMake(workbook, *workbook.FindDataset(aeolyx_engine_lib::testing::kDemoMastID));
    ASSERT_NE(instance.m_pFormatter, nullptr) << table.m_sTitle.toStdString();
    EXPECT_GE(instance.m_pFormatter->GetNumberOfRows(), 1);
    ++made;
  }
  EXPECT_EQ(made, 2);
}

// A workbook's own adjustment is the one shown, its test results as they
// are: a test of one scenario gives one scenario row.
TEST(LongTermComparisonPreviews, OnTheWorkbooksAdjustment) {
  aeolyx_engine_lib::CWorkbook workbook;
  const aeolyx_engine_lib::testing::SDemoMastAdjustment made =
      aeolyx_engine_lib::testing::AddDemoMastAdjustment(workbook);
  ASSERT_NE(made.m_pAdjustment, nullptr);
  aeolyx_engine_lib::CWorkhorseMCP workhorse;
  aeolyx_engine_lib::testing::RunPerformanceTest(workhorse, *made.m_pAdjustment,
                                                 aeolyx_engine_lib::EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD);
  CPreviewTableRegistry registry;
  RegisterLongTermComparisonPreviews(registry);
  for (const SPreviewTable& table : registry.GetTables()) {
    if (table.m_sTitle != QStringLiteral("LTA MCP Test Results")) {
      continue;
    }
    const SPreviewTableInstance instance =
        table.m_fnMake(workbook, *workbook.FindDataset(aeolyx_engine_lib::testing::kDemoMastID));
    ASSERT_NE(instance.m_pFormatter, nullptr);
    instance.m_pFormatter->PrepareData();
    EXPECT_EQ(instance.m_pFormatter->GetNumberOfRows(), 1 + 4);
  }
  EXPECT_EQ(made.m_pAdjustment->m_apSpeedAlgorithms[0]->GetTestResults()->m_aResults.size(), 1u);
}

// Three years of quarters: the discontinuity tables of the workbook's
// adjustment.
TEST(LongTermComparisonPreviews, DiscontinuityTablesOfSeededQuarters) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddSteppedSite(workbook);
  CPreviewTableRegistry registry;
  RegisterLongTermComparisonPreviews(registry);
  int made = 0;
  for (const SPreviewTable& table : registry.GetTables()) {
    if (!table.m_sTitle.startsWith(QStringLiteral("LTA Discontinuity"))) {
      continue;
    }
    const SPreviewTableInstance instance = table.m_fnMake(workbook, *workbook.FindDataset("Onsite"));
    ASSERT_NE(instance.m_pFormatter, nullptr) << table.m_sTitle.toStdString();
    EXPECT_GE(instance.m_pFormatter->GetNumberOfRows(), 4);
    ++made;
  }
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace ui::preview
