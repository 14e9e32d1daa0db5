#include <gtest/gtest.h>

#include <QString>
#include <set>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

// Every long-record table has a result on the demo mast, with rows.
TEST(LongRecordPreviews, EveryTableShowsOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CPreviewTableRegistry registry;
  RegisterLongRecordPreviews(registry);
  std::set<QString> titles;
  for (const SPreviewTable& table : registry.GetTables()) {
    titles.insert(table.m_sTitle);
    const SPreviewTableInstance instance = table.m_fnMake(workbook, *workbook.FindDataset("mast_10min_demo"));
    ASSERT_NE(instance.m_pFormatter, nullptr) << table.m_sTitle.toStdString();
    instance.m_pFormatter->PrepareData();
    EXPECT_GT(instance.m_pFormatter->GetNumberOfRows(), 0) << table.m_sTitle.toStdString();
  }
  for (const char* title : {"Annual Means of Speeds", "Annual Means", "Diurnal Profile by Year",
                            "Probability of Exceedance", "Extreme Wind Observations",
                            "Storm Return Periods", "Periodic Maxima Return Periods", "Storm CDF", "Storm PDF"}) {
    EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
  }
}

}  // namespace
}  // namespace ui::preview
