/*
 * Builds each registered breakdown preview against two demo datasets and checks that it yields a
 * usable table, then checks the registered titles against a fixed list. The first pass covers
 * whatever the registry holds, so it can't notice a table that was dropped; the list does that.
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

// Every breakdown table has a result with rows and a top heading on each
// demo mast.
TEST(BreakdownPreviews, EveryTableShowsOnTheDemoMasts) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CPreviewTableRegistry registry;
  RegisterBreakdownPreviews(registry);
  // A set, because each title turns up once per mast and the second insert then changes nothing.
  std::set<QString> titles;
  for (const char* id : {"mast_10min_demo", "toa5_mast_demo"}) {
    for (const SPreviewTable& table : registry.GetTables()) {
      titles.insert(table.m_sTitle);
      const SPreviewTableInstance instance = table.m_fnMake(workbook, *workbook.FindDataset(id));
      // ASSERT and not EXPECT, since the lines below dereference the formatter. A failure ends the
      // whole test, so the title list isn't checked in that run.
      ASSERT_NE(instance.m_pFormatter, nullptr) << id << " " << table.m_sTitle.toStdString();
      // The rows and headings are read only after the data is prepared.
      instance.m_pFormatter->PrepareData();
      EXPECT_GT(instance.m_pFormatter->GetNumberOfRows(), 0) << id << " " << table.m_sTitle.toStdString();
      EXPECT_FALSE(instance.m_pFormatter->GetColumnHeadingText(0, 0).isEmpty())
          << id << " " << table.m_sTitle.toStdString();
    }
  }
  // One-way check: a listed title that is missing fails, but a newly registered table that isn't
  // listed passes unnoticed.
  for (const char* title : {"Mean by Month and Hour of Day [12 x 24]", "Occurrences by Day of Year and Hour [365 x 24]",
                            "Mean by Hour of Year [8760 x 1]", "Max. by Month", "Mean by Sector and Year",
                            "Mean by Sector", "Frequency by Sector and Month", "Max. by Sector and Hour",
                            "Std. Dev. by Year and Month", "Mean by Bin and Direction", "Speed and Direction Bins",
                            "Frequency by Bin", "Frequency by Sector", "Frequency by Sector and Year",
                            "Frequency by Bin and Hour of Day", "Occurrences by Bin and Month",
                            "Frequency and Energy by Sector", "Frequency and Energy by Sector of All Datasets",
                            "Workbook Statistical Summary", "Wind Speed Sensor Summary",
                            "Wind Speed Statistics for Synthesis", "Environmental Summary by Month",
                            "Mean by Month of Dataset", "Min Mean Max by Month", "Min Mean Max Speed", "Max Speed",
                            "Dataset Summary",
                            "Total Wind Energy by Sector",
                            "Total Wind Energy by Sector and Month"}) {
    EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
  }
}

}  // namespace
}  // namespace ui::preview
