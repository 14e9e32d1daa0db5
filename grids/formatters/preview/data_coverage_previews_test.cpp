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

// Every table of the family has a result on at least one of the demo
// masts, with rows.
void ExpectEveryTableOnTheDemoMasts(void (*registerFamily)(CPreviewTableRegistry&)) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CPreviewTableRegistry registry;
  registerFamily(registry);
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

TEST(DataCoveragePreviews, EveryTableOnTheDemoMasts) { ExpectEveryTableOnTheDemoMasts(RegisterDataCoveragePreviews); }

// The icing detection compares each demo mast with the other; a mast
// alone is compared with itself.
TEST(FlaggingPreviews, EveryTableOnTheDemoMasts) {
  ExpectEveryTableOnTheDemoMasts(RegisterFlaggingPreviews);
  aeolyx_engine_lib::CWorkbook alone;
  const aeolyx_engine_lib::CDataFrame* frame = aeolyx_engine_lib::testing::AddGenericDemoMast(alone);
  ASSERT_NE(frame, nullptr);
  CPreviewTableRegistry registry;
  RegisterFlaggingPreviews(registry);
  for (const SPreviewTable& table : registry.GetTables()) {
    EXPECT_NE(table.m_fnMake(alone, *frame->GetDataset()).m_pFormatter, nullptr) << table.m_sTitle.toStdString();
  }
}

}  // namespace
}  // namespace ui::preview
