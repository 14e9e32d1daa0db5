#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <string>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui::preview {
namespace {

// Every table of the family is made on the demo mast's imported file and
// has the rows given; a count of -1 asks for at least one row.
void ExpectTablesOfTheDemoMast(void (*registerTables)(CPreviewTableRegistry&),
                               const std::map<std::string, int>& rows) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CPreviewTableRegistry registry;
  registerTables(registry);
  ASSERT_EQ(registry.GetTables().size(), rows.size());
  ::ui::testing::CGridHost<CGridFormattedData> host(900, 400);
  host.Create();
  for (const SPreviewTable& table : registry.GetTables()) {
    const std::string title = table.m_sTitle.toStdString();
    SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
    ASSERT_NE(instance.m_pFormatter, nullptr) << title;
    host.Grid().DisplayFormatter(*instance.m_pFormatter, false);
    ASSERT_TRUE(rows.contains(title)) << title;
    if (rows.at(title) < 0) {
      EXPECT_GT(host.Grid().GetNumberOfRows(), 0) << title;
    } else {
      EXPECT_EQ(host.Grid().GetNumberOfRows(), rows.at(title)) << title;
    }
    EXPECT_FALSE(host.Grid().GetStoredHtmlTable().empty()) << title;
  }
}

// The demo mast's three levels of paired booms: ten tests; the nine speed
// bins and the overall row (its short record fills none); six speeds,
// three vanes and the file's temperature and humidity; the summary line;
// no combined speeds; nine properties; one point per vane.
TEST(SensorComparisonPreviews, EachTableOnTheDemoMast) {
  ExpectTablesOfTheDemoMast(RegisterSensorComparisonPreviews, {
                                                                 {"RSD Comparison Test", 10},
                                                                 {"In Situ Comparison", 10},
                                                                 {"Met Tower Sensor Summary", 11},
                                                                 {"Met Tower Summary Statistics", 1},
                                                                 {"Combined Speed Sensor Summary", 0},
                                                                 {"Tower Distortion Annex S", 9},
                                                                 {"Hodograph Data", 3},
                                                             });
}

// The shear tables of several datasets on the demo mast alone: 24 hours
// and the total, 12 months and the total, the record's one calendar month
// and all, 16 sectors with all sectors and all data (twice), the four
// results of mean speeds, the six speeds; the layers' speeds and the
// height pairs at least one row each.
TEST(SensorComparisonPreviews, EachShearTableOnTheDemoMast) {
  ExpectTablesOfTheDemoMast(RegisterShearCaboodlePreviews, {
                                                              {"Shear by Hour of Datasets", 25},
                                                              {"Shear by Month of Datasets", 13},
                                                              {"Shear by Calendar Month of Datasets", 2},
                                                              {"Shear by Sector of Datasets", 18},
                                                              {"Shear by Sector with Two-Height Exponents", 18},
                                                              {"Shear Results of Datasets", 4},
                                                              {"Shear Speeds of Datasets", 6},
                                                              {"Shear Model Layer Speeds", -1},
                                                              {"Shear by Height Comparison", -1},
                                                          });
}

}  // namespace
}  // namespace ui::preview
