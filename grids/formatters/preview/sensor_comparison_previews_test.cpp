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

// The sensor tables on the demo mast's three levels of paired booms: each
// is made from the imported file, with the rows its units give.
TEST(SensorComparisonPreviews, EachTableOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CPreviewTableRegistry registry;
  RegisterSensorComparisonPreviews(registry);
  // Rows of each table: ten tests; nine speed bins and the overall row at
  // least; six speeds and three vanes, the two kinds of the file's other
  // sensors; the summary line; no combined speeds; nine properties; one
  // point per vane.
  const std::map<std::string, int> rows = {
      {"RSD Comparison Test", 10},         {"In Situ Comparison", 10},
      {"Met Tower Sensor Summary", 11},    {"Met Tower Summary Statistics", 1},
      {"Combined Speed Sensor Summary", 0}, {"Tower Distortion Annex S", 9},
      {"Hodograph Data", 3},
  };
  ASSERT_EQ(registry.GetTables().size(), rows.size());
  ::ui::testing::CGridHost<CGridFormattedData> host(900, 400);
  host.Create();
  for (const SPreviewTable& table : registry.GetTables()) {
    const std::string title = table.m_sTitle.toStdString();
    SPreviewTableInstance instance = table.m_fnMake(workbook, dataset);
    ASSERT_NE(instance.m_pFormatter, nullptr) << title;
    host.Grid().DisplayFormatter(*instance.m_pFormatter, false);
    ASSERT_TRUE(rows.contains(title)) << title;
    EXPECT_GE(host.Grid().GetNumberOfRows(), rows.at(title)) << title;
    if (title != "In Situ Comparison") {
      EXPECT_EQ(host.Grid().GetNumberOfRows(), rows.at(title)) << title;
    }
    EXPECT_FALSE(host.Grid().GetStoredHtmlTable().empty()) << title;
  }
}

}  // namespace
}  // namespace ui::preview
