/*
 * Makes every registered long-record table for one demo mast and checks each as it is made, then
 * checks the collected titles against a fixed list. The loop shows that what is registered works;
 * the list shows that nothing expected has gone missing.
 */
#include <gtest/gtest.h>

#include <QString>
#include <set>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

// Every long-record table has a result on the demo mast, with rows but
// for those that need a year of data or more: their headings stand.
TEST(LongRecordPreviews, EveryTableShowsOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  // Tables named here need only a first heading that isn't empty; any other registered table must
  // have rows, so a new one that stays empty on this short record has to be added.
  const std::set<QString> kYearsOfData = {QStringLiteral("Reference Periods"), QStringLiteral("Long-Term Trends"),
                                          QStringLiteral("Periodic Maxima")};
  CPreviewTableRegistry registry;
  RegisterLongRecordPreviews(registry);
  std::set<QString> titles;
  for (const SPreviewTable& table : registry.GetTables()) {
    titles.insert(table.m_sTitle);
    const SPreviewTableInstance instance = table.m_fnMake(workbook, *workbook.FindDataset("mast_10min_demo"));
    ASSERT_NE(instance.m_pFormatter, nullptr) << table.m_sTitle.toStdString();
    // The data is prepared before rows or headings are read.
    instance.m_pFormatter->PrepareData();
    if (kYearsOfData.contains(table.m_sTitle)) {
      EXPECT_FALSE(instance.m_pFormatter->GetColumnHeadingText(0, 0).isEmpty()) << table.m_sTitle.toStdString();
    } else {
      EXPECT_GT(instance.m_pFormatter->GetNumberOfRows(), 0) << table.m_sTitle.toStdString();
    }
  }
  // The loop above would pass on an empty registry, so the names are checked on their own. A table
  // registered beyond these does not fail the test.
  for (const char* title :
       {"Annual Means of Speeds", "Annual Means", "Monthly Means of Speeds", "Monthly Coverage and Means",
        "Monthly Recovery Rates", "Monthly Profile of Speeds", "Diurnal Profile by Year", "Homogeneity Tests",
        "Reference Periods", "Long-Term Trends", "Probability of Exceedance", "Extreme Wind Observations",
        "Storm Return Periods", "Periodic Maxima Return Periods", "Storm CDF", "Storm PDF", "Storm POE", "EWTS II",
        "Extreme Wind Results", "Independent Storms", "Periodic Maxima"}) {
    EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
  }
}

}  // namespace
}  // namespace ui::preview
