/*
 * Checks the Weibull table first with a sensor filled in by hand and then with a result generated
 * from demo data. Both tests load the formatter into a grid and read the texts back, and the
 * second compares one of them with statistics fetched separately from the engine. The result
 * object is declared before its formatter in both, because the formatter reads it through a
 * pointer.
 */
#include "grids/formatters/weibull_by_month_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/weibull_parameters_by_sensor_and_month.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWeibullParametersBySensorAndMonth;
using testing::CGridHost;
using testing::SCellCase;

class WeibullByMonthTable : public ::testing::Test {
 protected:
  void SetUp() override { m_host.Create(); }
  CGridFormattedData& Grid() { return m_host.Grid(); }

  CGridHost<CGridFormattedData> m_host{900, 400};
};

// A sensor with data in March only.
TEST_F(WeibullByMonthTable, MonthsWithoutDataAreEmpty) {
  CVizadivaWeibullParametersBySensorAndMonth unit;
  unit.m_iSpeedUnit = 2;  // m/s
  CVizadivaWeibullParametersBySensorAndMonth::CDataColumnStats sensor;
  sensor.m_sLabel = "WS 80m";
  sensor.m_nDecimals = 2;
  // March, at index 2, and the total get the same figures through pointers into the sensor. The
  // other months are left as constructed and are expected to show empty cells.
  for (aeolyx_engine_lib::CStatsDataColumn* stats : {&sensor.m_aMonthlyStats[2], &sensor.m_AllStats}) {
    stats->m_nCount = 100;
    stats->m_Weibull.m_fK = 2.05f;
    stats->m_Weibull.m_fA = 7.123f;
  }
  // The vector takes a copy, so the sensor has to be complete by this point.
  unit.m_aColumnStats.push_back(sensor);
  CGridFormatterWeibullParametersBySensorAndMonth formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 26);
  // March is column 2 for k and 13 + 2 = 15 for A, and the totals are columns 12 and 25. Grid row
  // -2 holds the block captions and -1 the months.
  const std::vector<SCellCase> cases = {
      {2, 0, "2.050"},  {12, 0, "2.050"}, {15, 0, "7.12"}, {25, 0, "7.12"}, {0, 0, ""},  {13, 0, ""}, {11, 0, ""},
      {0, -2, "Weibull k"}, {13, -2, "Weibull A (m/s)"}, {0, -1, "Jan"}, {12, -1, "All"}, {24, -1, "Dec"},
      {-1, -1, "Wind Speed Sensor"}, {-1, 0, "WS 80m"},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(Grid().GetCell(12, 0).GetBackColor(), platform::MakeColorRef(231, 243, 254));
  EXPECT_EQ(Grid().GetCell(25, 0).GetBackColor(), platform::MakeColorRef(231, 243, 254));
  EXPECT_EQ(Grid().GetCell(3, 0).GetBackColor(), platform::MakeColorRef(255, 255, 255));
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 1);
  EXPECT_EQ(Grid().GetCell(3, 0).GetAlignment(), 34);
  EXPECT_EQ(Grid().GetColumnWidth(-1), 155);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 12, -2}, {13, -2, 25, -2}}));

  // The formatter sees the new unit without being rebuilt. The heading is asked for directly,
  // where the upper row is 0, because the grid has not been loaded again. With unit 0 the
  // parentheses disappear.
  unit.m_iSpeedUnit = 0;
  EXPECT_EQ(formatter.GetColumnHeadingText(13, 0), QStringLiteral("Weibull A"));
  const CVizadivaWeibullParametersBySensorAndMonth empty;
  EXPECT_EQ(CGridFormatterWeibullParametersBySensorAndMonth(empty).GetNumberOfRows(), 0);
}

// The demo mast's speeds: the fits over all months are the engine's own.
TEST_F(WeibullByMonthTable, SensorsOfTheDemoMastEqualTheEngine) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("toa5_mast_demo");
  const aeolyx_engine_lib::CVizadivaSettings settings(dataset);
  CVizadivaWeibullParametersBySensorAndMonth unit;
  // A failed generation ends the test here, before the rows are compared.
  ASSERT_TRUE(unit.Generate(workbook, settings));
  ASSERT_FALSE(unit.m_aColumnStats.empty());
  CGridFormatterWeibullParametersBySensorAndMonth formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(unit.m_aColumnStats.size()));
  const aeolyx_engine_lib::CDataColumn& speed = *workbook.GetDataColumn(settings.m_kValueColumn);
  // The statistics use the filter criteria of the same settings that generated the table, as other
  // criteria could give another fit.
  const aeolyx_engine_lib::CStatsDataColumn stats =
      *aeolyx_engine_lib::GetCachedStatsOfColumn(speed, settings.m_FilterCriteria, true);
  int row = 0;
  // Finds the sensor's row by its label, testing the bound before reading the cell. If no label
  // matches, the row ends equal to the row count and the ASSERT below stops the test.
  while (row < Grid().GetNumberOfRows() && Grid().GetText(-1, row).toStdString() != speed.GetLabel(false)) {
    ++row;
  }
  ASSERT_LT(row, Grid().GetNumberOfRows());
  // Column 12 is k over all months, hence the three fixed decimals in the expected text.
  EXPECT_EQ(Grid().GetText(12, row).toStdString(),
            utilities::FloatToString(stats.m_Weibull.m_fK, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3, true));
}

}  // namespace
}  // namespace ui
