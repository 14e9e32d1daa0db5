#include <gtest/gtest.h>

#include <string>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

// On the 10-minute demo mast its first two mean speeds are compared by
// hour, month and twelve sectors, the error column filled wherever both
// have values.
TEST(ExtrapolationTestPreviews, MadeOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CPreviewTableRegistry registry;
  RegisterExtrapolationTestPreviews(registry);
  ASSERT_EQ(registry.GetTables().size(), 3u);
  for (const SPreviewTable& table : registry.GetTables()) {
    const SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
    ASSERT_NE(instance.m_pFormatter, nullptr) << table.m_sTitle.toStdString();
    const CGridFormatter& formatter = *instance.m_pFormatter;
    const int error = formatter.GetNumberOfColumns() - 1;
    const int all = formatter.GetNumberOfRows() - 1;
    EXPECT_EQ(formatter.GetColumnHeadingText(error, 0).toStdString(), "Extrapolation") << table.m_sTitle.toStdString();
    EXPECT_FALSE(formatter.GetCellText(error, all).isEmpty()) << table.m_sTitle.toStdString();
    // The second entry's pair stands just before the error.
    EXPECT_EQ(formatter.GetColumnHeadingText(error - 2, 0).toStdString(), "Expected Speed")
        << table.m_sTitle.toStdString();
  }
  EXPECT_EQ(registry.GetTables().back().m_fnMake(workbook, dataset).m_pFormatter->GetNumberOfRows(), 13);
}

}  // namespace
}  // namespace ui::preview
