#include <gtest/gtest.h>

#include <string>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

// On the 10-minute demo mast every modification-results table is made; the
// scaled first speed changes by 2 % and is the one row not dimmed.
TEST(ModResultsPreviews, MadeOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CPreviewTableRegistry registry;
  RegisterModResultsPreviews(registry);
  ASSERT_FALSE(registry.GetTables().empty());
  for (const SPreviewTable& table : registry.GetTables()) {
    const SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
    ASSERT_NE(instance.m_pFormatter, nullptr) << table.m_sTitle.toStdString();
    const CGridFormatter& formatter = *instance.m_pFormatter;
    EXPECT_GT(formatter.GetNumberOfRows(), 1) << table.m_sTitle.toStdString();
  }
  const SPreviewTableInstance beforeAndAfter = registry.GetTables().front().m_fnMake(workbook, dataset);
  const CGridFormatter& formatter = *beforeAndAfter.m_pFormatter;
  // The default three decimals for speeds.
  EXPECT_EQ(formatter.GetCellText(6, 0).toStdString(), "2.000");
  const platform::ColorRef nearWhite = platform::MakeColorRef(253, 253, 253);
  EXPECT_NE(formatter.GetBackgroundColor(4, 0), nearWhite);
  EXPECT_EQ(formatter.GetBackgroundColor(4, 1), nearWhite);

  // The gap filling of every possible step recovers all of them.
  bool foundFilling = false;
  for (const SPreviewTable& table : registry.GetTables()) {
    if (table.m_sTitle == QStringLiteral("Gap-Filling Results")) {
      foundFilling = true;
      EXPECT_EQ(table.m_fnMake(workbook, dataset).m_pFormatter->GetCellText(4, 0).toStdString(), "100.00%");
    }
  }
  EXPECT_TRUE(foundFilling);

  // The run fills the rest after a fit on the other demo mast; the flows
  // have a row per mast.
  for (const SPreviewTable& table : registry.GetTables()) {
    const SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
    if (table.m_sTitle == QStringLiteral("Gap-Filling Run Summary")) {
      EXPECT_EQ(instance.m_pFormatter->GetCellText(4, 0).toStdString(), "100.00%");
      EXPECT_EQ(instance.m_pFormatter->GetRowHeadingText(0, 0).toStdString(),
                dataset.m_pDataFrame->GetMetadata().m_sNickname);
    } else if (table.m_sTitle == QStringLiteral("Gap-Filling Run Steps")) {
      EXPECT_EQ(instance.m_pFormatter->GetRowHeadingText(0, 0).left(9).toStdString(), "MCP from ");
      EXPECT_EQ(instance.m_pFormatter->GetRowHeadingText(1, 0).toStdString(), "Markov");
    } else if (table.m_sTitle == QStringLiteral("Gap-Filling Run Flows")) {
      EXPECT_EQ(instance.m_pFormatter->GetNumberOfRows(), 2);
    }
  }
}

}  // namespace
}  // namespace ui::preview
