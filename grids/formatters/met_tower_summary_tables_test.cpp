/*
 * Checks both mast tables through a grid, once on demo data that the engine summarises and once on
 * a unit put together by hand. The demo test covers grouping, merged cells, repeated preparation
 * and the shear text. The hand-made unit covers what the demo lacks: kinds without sensors, a
 * sensor without possible records and a name that needs escaping in HTML. Displaying the sensor
 * formatter fills its groups, so the row and group checks come after that call.
 */
#include "grids/formatters/met_tower_summary_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/summaries/sensor_summary.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSensorSummary;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::SSensorSummaryRow;
using testing::SCellCase;

// Builds a sensor with the fields the tables show. Height, unit and decimals are fixed; the spread
// is a tenth of the mean, so one argument settles two cells.
SSensorSummaryRow MakeSensor(EMeasurementType type, const std::string& label, std::uint64_t valid,
                             std::uint64_t possible, float mean, std::int32_t colour) {
  SSensorSummaryRow sensor;
  sensor.m_iMeasurementType = aeolyx_engine_lib::ToCode(type);
  sensor.m_sLabel = label;
  sensor.m_Stats.m_nCount = valid;
  sensor.m_Stats.m_nPossibleTimeSteps = possible;
  sensor.m_Stats.m_fMean = mean;
  sensor.m_Stats.m_fSD = mean / 10.0f;
  sensor.m_iDecimals = 1;
  sensor.m_sUnits = "\u00b0";
  sensor.m_fHeight = 58.26f;
  sensor.m_iColor = colour;
  sensor.m_bFound = true;
  return sensor;
}

class MetTowerSummaryTables : public testing::CFormattedGridTest {
 protected:

  // As a member it is set up before each test body and lasts until that test's fixture is
  // destroyed.
  testing::CInstalledTablePreferences m_preferences;
};

// The demo mast's three levels of paired anemometers, three vanes and the
// temperature and humidity sensors (its pressure column is read as another
// kind), grouped in the fixed order.
TEST_F(MetTowerSummaryTables, TheDemoMastsSensorsGroupedAndItsSummaryLine) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CDataset& dataset = *workbook.FindDataset("mast_10min_demo");
  CVizadivaSensorSummary unit;
  ASSERT_TRUE(unit.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(dataset)));
  CGridFormatterMetTowerSensorSummary sensors(unit);
  EXPECT_EQ(sensors.GetNumberOfRows(), 0);  // before the groups are made
  Grid().DisplayFormatter(sensors, false);
  // Six anemometers, three vanes, one temperature and one humidity sensor.
  ASSERT_EQ(Grid().GetNumberOfRows(), 11);
  // Only the first row of a group carries its label; the empty entries are the rows that the
  // label's cell is merged over.
  const std::vector<std::string> groups = {"Anemometer", "", "", "", "", "", "Wind Vane", "", "", "Temperature",
                                           "Relative Humidity"};
  for (int row = 0; row < 11; ++row) {
    EXPECT_EQ(sensors.GetRowHeadingText(row, 0).toStdString(), groups[static_cast<std::size_t>(row)]) << row;
    EXPECT_FALSE(Grid().GetText(0, row).isEmpty()) << row;
  }
  EXPECT_EQ(Grid().GetText(0, 0).toStdString(), "Spd 80m A");
  EXPECT_EQ(Grid().GetText(0, 6).toStdString(), "Dir 78m");
  EXPECT_EQ(Grid().GetText(1, 0).toStdString(), "80.0");
  EXPECT_EQ(Grid().GetText(-1, -1).toStdString(), "Sensor Type");
  EXPECT_EQ(Grid().GetText(1, -1).toStdString(), "(m)");
  std::vector<SCellRange> ranges;
  sensors.GetMergedCells(ranges);
  // Four groups with sensors and three heading ranges. The barometer group is empty and adds none.
  ASSERT_EQ(ranges.size(), 7u);
  EXPECT_EQ(ranges[0].m_iEndRow, 5);
  EXPECT_EQ(ranges[1].m_iStartRow, 6);
  EXPECT_EQ(ranges[1].m_iEndRow, 8);
  // Humidity follows temperature directly, because the empty barometer group takes neither a row
  // nor a range.
  EXPECT_EQ(ranges[3].m_iStartRow, 10);
  // The heading ranges come after the groups, starting with the stream name's two rows.
  EXPECT_EQ(ranges[4].m_iStartRow, -2);
  // Preparing again gives the same groups, not twice as many.
  const auto counts = [&sensors] {
    // Copies type and count into pairs, which compare with ==, so that the lists before and after
    // can be checked as a whole.
    std::vector<std::pair<std::int32_t, std::int64_t>> list;
    for (const auto& group : sensors.m_aGroups) {
      list.emplace_back(group.m_iMeasurementType, group.m_iCount);
    }
    return list;
  };
  const auto before = counts();
  ASSERT_EQ(before.size(), 5u);
  // Called directly, as displaying the formatter has already prepared it once.
  sensors.PrepareData();
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(sensors.GetNumberOfRows(), 11);

  CGridFormatterMetTowerSummaryStats summary(unit);
  // The same grid now shows the other table, so the texts read from here on belong to the mast's
  // line.
  Grid().DisplayFormatter(summary, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  EXPECT_EQ(Grid().GetText(-1, 0).toStdString(), "mast_10min_demo");
  // The first anemometer's height, the same one that heads the sensor table.
  EXPECT_EQ(Grid().GetText(0, 0).toStdString(), "80.0");
  EXPECT_EQ(Grid().GetText(0, -1).toStdString(), "Height (m)");
  EXPECT_EQ(Grid().GetText(0, -3).toStdString(), "Wind Resource");
  EXPECT_EQ(Grid().GetText(4, -3).toStdString(), "Environmental Parameters");
  // The exponent between the highest and the lowest level, in the unit's
  // order.
  ASSERT_NE(unit.m_pShearProfile, nullptr);
  // Without valid parameters the cell is empty, so this has to hold before its text is compared.
  ASSERT_TRUE(unit.m_pShearProfile->HasValidShearParameters());
  EXPECT_EQ(Grid().GetText(2, 0), GetFixedNumberText(unit.m_pShearProfile->GetPowerLawExponent(), 2) +
                                      QStringLiteral(" (80m, 40m)"));
  EXPECT_EQ(Grid().GetText(3, 0).toStdString(), unit.m_sPrevailingSector);
  EXPECT_FALSE(Grid().GetText(4, 0).isEmpty());
}

// A mast without anemometers and humidity sensors: the vanes come first,
// the barometers last; a sensor without possible records has no recovery
// (it read 0.00); the summary leaves the speed cells and the shear empty.
TEST_F(MetTowerSummaryTables, AMastWithoutAnemometers) {
  CVizadivaSensorSummary unit;
  unit.m_idDataset = "Mast <A>";
  unit.m_sHeightUnits = "m";
  // The barometer is listed first on purpose: the fixed order of kinds must move it below both
  // vanes, while the vanes keep their own order.
  unit.m_aSensors = {MakeSensor(EMeasurementType::PRES, "P2m", 5, 10, 935.0f, 0x00FF00),
                     MakeSensor(EMeasurementType::WD, "Dir78m", 3, 0, 123.46f, 0x0000FF),
                     MakeSensor(EMeasurementType::WD, "Dir58m", 2, 3, 45.0f, 0x0000FE)};
  CGridFormatterMetTowerSensorSummary sensors(unit);
  Grid().DisplayFormatter(sensors, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  // Row 0 has a mean of 123.46, shown as 123.5, and a spread of 12.346, shown as 12.3; its height
  // of 58.26 reads 58.3. Its recovery is empty because no records were possible. The others give 2
  // / 3 = 66.67 and 5 / 10 = 50.00.
  const std::vector<SCellCase> cells = {
      {-1, 0, "Wind Vane"}, {0, 0, "Dir78m"}, {1, 0, "58.3"}, {3, 0, "123.5"}, {4, 0, "12.3"},
      {5, 0, "\u00b0"}, {6, 0, ""}, {0, 1, "Dir58m"}, {6, 1, "66.67"}, {-1, 2, "Barometer"},
      {0, 2, "P2m"}, {6, 2, "50.00"}, {2, 0, ""}, {7, 0, ""},
  };
  for (const SCellCase& c : cells) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // The row heading takes the colour of its own row's sensor, not that of the group's first one.
  EXPECT_EQ(sensors.GetBackgroundColor(-1, 1), 0x0000FEu);
  EXPECT_EQ(sensors.GetBackgroundColor(3, 2), 0x00FF00u);
  EXPECT_EQ(sensors.GetColumnWidth(2), 0);
  EXPECT_EQ(sensors.GetAlignment(-1, 0), 32);
  EXPECT_EQ(sensors.GetAlignment(5, 0), 1);
  // Groups 3, 5, 6, 7, 8 with their counts, empty ones included.
  ASSERT_EQ(sensors.m_aGroups.size(), 5u);
  // The groups follow the fixed order of kinds: index 0 is the anemometers, 1 the vanes and 3 the
  // barometers.
  EXPECT_EQ(sensors.m_aGroups[0].m_iCount, 0);
  EXPECT_EQ(sensors.m_aGroups[1].m_iCount, 2);
  EXPECT_EQ(sensors.m_aGroups[3].m_iCount, 1);

  CGridFormatterMetTowerSummaryStats summary(unit);
  Grid().DisplayFormatter(summary, false);
  // Column 3 is left out, since the prevailing direction comes from the unit and not from a
  // sensor.
  for (const int col : {0, 1, 2, 4, 5}) {
    EXPECT_EQ(Grid().GetText(col, 0), QString()) << col;
  }
  EXPECT_EQ(Grid().GetText(-1, 0).toStdString(), "Mast <A>");
  // The cell keeps the plain name, while the stored HTML must escape its angle brackets, or a
  // browser would read them as a tag.
  EXPECT_NE(Grid().GetStoredHtmlTable().find("Mast &lt;A&gt;"), std::string::npos);
}

}  // namespace
}  // namespace ui
