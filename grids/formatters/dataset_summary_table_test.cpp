/*
 * Checks the summary table twice: with a unit filled by hand, where each expected text is known,
 * and with one generated from the demo mast. Both tests show the formatter in the fixture's grid
 * and read the texts back through it. Cells that lie outside the table, and the time zone cases,
 * are asked of the formatter directly. In the grid's coordinates column -1 holds the row headings
 * and row -1 the column headings.
 */
#include "grids/formatters/dataset_summary_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using testing::SCellCase;

class DatasetSummaryTable : public testing::CFormattedGridTest {};

TEST_F(DatasetSummaryTable, SeventeenRowsOfTheUnitsTexts) {
  aeolyx_engine_lib::CVizadivaDatasetSummary unit;
  unit.m_sLatitude = "45.5 N";
  // The angle brackets are there for the HTML check further down; the grid itself must show them
  // unchanged.
  unit.m_sLongitude = "<73.6 W>";
  unit.m_sElevation = "120 m";
  unit.m_bHasTimeZone = true;
  unit.m_iUTCOffsetMinutes = -300;
  unit.m_sPORStart = "start";
  unit.m_sPOREnd = "end";
  unit.m_sDuration = "1 yr";
  unit.m_sTimeStep = "10 min";
  unit.m_sCalmThreshold = "0.5 m/s";
  unit.m_sMoMMTemperature = "8.2";
  unit.m_sMoMMPressure = "1,012.0";
  unit.m_sMoMMAirDensity = "1.225";
  unit.m_sPowerDensityAt50m = "412";
  unit.m_sWindPowerClass = "4";
  unit.m_sPowerLawExponent = "n/a";
  unit.m_sSurfaceRoughness = "0.03 m";
  unit.m_sRoughnessClass = "1.0";
  // Declared after the unit, so it is destroyed first and its pointer stays valid.
  CGridFormatterDatasetSummary formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  ASSERT_EQ(Grid().GetNumberOfRows(), 17);
  ExpectTexts({{-1, -1, "Variable"}, {0, -1, "Value"}, {-1, 0, "Latitude"}, {0, 0, "45.5 N"},
               {0, 1, "<73.6 W>"}, {-1, 3, "Time zone"}, {0, 3, "UTC-05"}, {-1, 4, "POR Start"}, {0, 5, "end"},
               {0, 7, "10 min"}, {-1, 12, "Power density at 50m"}, {0, 12, "412"}, {0, 13, "4"}, {0, 14, "n/a"},
               {-1, 16, "Roughness class"}, {0, 16, "1.0"}});
  ExpectWidths({{-1, 120}, {0, 125}});
  // The first column, cell row and heading row past the end give empty texts.
  EXPECT_EQ(formatter.GetCellText(1, 0), QString());
  EXPECT_EQ(formatter.GetCellText(0, 17), QString());
  EXPECT_EQ(formatter.GetRowHeadingText(17, 0), QString());
  EXPECT_NE(formatter.GetHTMLTable(8).find("&lt;73.6 W&gt;"), std::string::npos);

  // The zone's identifier: none, an offset of the table, one it lacks.
  struct SCase {
    bool hasZone;
    std::int32_t offset;
    const char* identifier;
  };
  // The first case keeps an offset of -300 while the flag is off, to show that the flag decides.
  // The 17 minutes stand for an offset the engine's table lacks.
  for (const SCase& c : std::vector<SCase>{{false, -300, "UTC*"}, {true, 330, "UTC+05:30"}, {true, 0, "UTC"},
                                           {true, 17, "<unknown>"}}) {
    // The formatter from above still points at this unit, so the new values show without building
    // another one.
    unit.m_bHasTimeZone = c.hasZone;
    unit.m_iUTCOffsetMinutes = c.offset;
    EXPECT_EQ(formatter.GetCellText(0, 3).toStdString(), c.identifier) << c.offset;
  }
}

// The demo mast: the unit's own texts in their rows.
TEST_F(DatasetSummaryTable, DemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CVizadivaDatasetSummary unit;
  // Asserted, because the comparisons below would mean little on a unit that failed to generate.
  ASSERT_TRUE(unit.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(*workbook.FindDataset("mast_10min_demo"))));
  CGridFormatterDatasetSummary formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetText(0, 4).toStdString(), unit.m_sPORStart);
  EXPECT_EQ(Grid().GetText(0, 13).toStdString(), unit.m_sWindPowerClass);
  // Only checked for being filled, so the test does not depend on the zone of the demo data.
  EXPECT_FALSE(Grid().GetText(0, 3).isEmpty());
}

}  // namespace
}  // namespace ui
