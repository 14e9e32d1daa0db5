#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

// Every data-coverage table has a result on at least one of the demo masts,
// with rows.
TEST(DataCoveragePreviews, EveryTableOnTheDemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CPreviewTableRegistry registry;
  RegisterDataCoveragePreviews(registry);
  ASSERT_FALSE(registry.GetTables().empty());
  for (const SPreviewTable& table : registry.GetTables()) {
    std::map<std::string, int> rows;
    for (const char* id : {"mast_10min_demo", "toa5_mast_demo"}) {
      const SPreviewTableInstance instance = table.m_fnMake(workbook, *workbook.FindDataset(id));
      if (instance.m_pFormatter != nullptr) {
        instance.m_pFormatter->PrepareData();
        rows[id] = instance.m_pFormatter->GetNumberOfRows();
      }
    }
    SCOPED_TRACE(table.m_sTitle.toStdString());
    EXPECT_FALSE(rows.empty());
    int most = 0;
    for (const auto& [id, count] : rows) {
      most = std::max(most, count);
    }
    EXPECT_GT(most, 0);
  }
}

}  // namespace
}  // namespace ui::preview
