/*
 * Checks the observations table on units filled by hand, where each text is known, and on one
 * generated from the demo masts. The hand-made units pass through a real grid as well as through
 * direct calls; the grid numbers its heading row and heading column -1, while the formatter counts
 * its headings from 0. Other cases remove one observation at a time and probe the edges of the
 * compass sectors.
 */
#include "grids/formatters/extreme_wind_observations_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/date_range.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CVizadivaExtremeWind;
using aeolyx_engine_lib::SDateTime;

// Speeds with a mean of 1,234.5 and k 2.1234; a peak of 31.26 m/s from SW
// in the ten minutes from 12:00 on 1 March 2019.
CVizadivaExtremeWind MakeObservations(bool gusts) {
  CVizadivaExtremeWind unit;
  unit.m_nDecimalsSpeed = 1;
  unit.m_nDecimalsDirection = 1;
  unit.m_statsSpeed.m_nCount = 5000;
  unit.m_statsSpeed.m_fMean = 1234.5f;
  // Set directly, with no fit run; shape and scale together are enough for the unit to count as
  // fitted.
  unit.m_statsSpeed.m_Weibull.m_fK = 2.1234f;
  unit.m_statsSpeed.m_Weibull.m_fA = 1300.0f;
  if (gusts) {
    // A count other than zero is what makes the formatter add the sixth row.
    unit.m_statsGusts.m_nCount = 4000;
    unit.m_statsGusts.m_Weibull.m_fK = 1.8765f;
    unit.m_statsGusts.m_Weibull.m_fA = 1500.0f;
  }
  unit.m_fPeakSpeed = 31.26f;
  unit.m_fPeakDirection = 225.0f;
  const SDateTime year = CDateRange::Year(2019, SDateTime::FromTicks(0, 0)).GetStart();
  // January and February have 31 + 28 days in 2019, which is not a leap year, so 59 days after the
  // start of the year is 1 March; twelve hours more give noon.
  const std::int64_t start = year.GetTicks() + (31 + 28) * 24 * aeolyx_engine_lib::kTicksPerHour +
                             12 * aeolyx_engine_lib::kTicksPerHour;
  unit.m_drPeakInterval = CDateRange(SDateTime::FromTicks(start, 0),
                                     SDateTime::FromTicks(start + 10 * aeolyx_engine_lib::kTicksPerMinute, 0));
  return unit;
}

TEST(ExtremeWindObservationsTable, RowsWithAndWithoutGusts) {
  struct SCase {
    bool gusts;
    int rows;
    const char* kHeading;
  };
  for (const SCase& c : std::vector<SCase>{{true, 6, "Weibull k of means"}, {false, 5, "Weibull k"}}) {
    SCOPED_TRACE(c.gusts);
    testing::CGridHost<CGridFormattedData> host{500, 300};
    host.Create();
    const CVizadivaExtremeWind unit = MakeObservations(c.gusts);
    CGridFormatterExtremeWindObservations formatter(unit);
    CGridFormattedData& grid = host.Grid();
    grid.DisplayFormatter(formatter, false);
    ASSERT_EQ(grid.GetNumberOfColumns(), 1);
    ASSERT_EQ(grid.GetNumberOfRows(), c.rows);
    // The date goes through the same formatting as in the table, so the test holds for any date
    // style of the user. The time is the middle of 12:00 to 12:10. The string is named because the
    // list below keeps only a pointer to its characters.
    const std::string time =
        date_time_functions::FormatDate(unit.m_drPeakInterval.GetMidpoint(), 2) + " 12:05";
    const std::vector<testing::SCellCase> cases = {
        {-1, -1, "Quantity"}, {0, -1, "Observed Value"},
        {-1, 0, "Mean wind speed (m/s)"}, {0, 0, "1,234.5"}, {-1, 1, "Time of peak speed"}, {0, 1, time.c_str()},
        {-1, 2, "Peak wind speed (m/s)"}, {0, 2, "31.3"}, {-1, 3, "Direction of peak speed"},
        {0, 3, "225.0\u00B0 (SW)"}, {-1, 4, c.kHeading}, {0, 4, "2.123"},
    };
    for (const testing::SCellCase& cell : cases) {
      EXPECT_EQ(grid.GetText(cell.col, cell.row).toStdString(), cell.text) << cell.col << ", " << cell.row;
    }
    // Asked from the formatter and not the grid, because without gusts the grid has no row 5. With
    // gusts 1.8765 is rounded to 1.877.
    EXPECT_EQ(formatter.GetCellText(0, 5).toStdString(), c.gusts ? "1.877" : "");
    EXPECT_EQ(formatter.GetRowHeadingText(5, 0).toStdString(), c.gusts ? "Weibull k of gusts" : "");
    EXPECT_EQ(grid.GetColumnWidth(-1), 135);
    EXPECT_EQ(grid.GetColumnWidth(0), 120);
    EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
    EXPECT_EQ(formatter.GetAlignment(0, 0), 2);
    EXPECT_EQ(formatter.GetAlignment(0, -1), 36);
  }
}

// Without a peak its three rows are empty; without a direction only the
// direction; without speeds the mean and its shape factor.
TEST(ExtremeWindObservationsTable, MissingObservationsLeaveTheirCellsEmpty) {
  CVizadivaExtremeWind noPeak = MakeObservations(false);
  // Time and direction of the peak stay filled in, so their blank rows show that the peak speed
  // alone decides.
  noPeak.m_fPeakSpeed = -1.0f;
  CVizadivaExtremeWind noDirection = MakeObservations(false);
  noDirection.m_fPeakDirection = aeolyx_engine_lib::MissingValue;
  CVizadivaExtremeWind noSpeeds = MakeObservations(false);
  // The mean and the fitted shape factor stay in the unit; the zero count has to hide both.
  noSpeeds.m_statsSpeed.m_nCount = 0;
  struct SCase {
    const CVizadivaExtremeWind* unit;
    std::vector<bool> filled;  // rows 0 to 4
  };
  const std::vector<SCase> cases = {
      {&noPeak, {true, false, false, false, true}},
      {&noDirection, {true, true, true, false, true}},
      {&noSpeeds, {false, true, true, true, false}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    CGridFormatterExtremeWindObservations formatter(*cases[i].unit);
    for (int row = 0; row < 5; ++row) {
      // Only whether a text is there is compared; the texts themselves are covered by the test
      // above.
      EXPECT_EQ(!formatter.GetCellText(0, row).isEmpty(), cases[i].filled[static_cast<std::size_t>(row)])
          << i << ", " << row;
    }
  }
}

TEST(ExtremeWindObservationsTable, CompassNamesAtTheSectorBoundaries) {
  struct SCase {
    float degrees;
    const char* name;
  };
  // Both sides of a boundary are tried: 11.24 + 11.25 = 22.49 stays in sector 0, while 11.25 +
  // 11.25 = 22.5 starts sector 1. Multiples of 11.25 are exact in a float, so these boundaries are
  // hit without rounding. 359.9995 wraps to about 11.25 but stays below 22.5, and 360 and -5 are
  // out of range and fall back to north.
  for (const SCase& c : std::vector<SCase>{{11.24f, "N"},
                                           {11.25f, "NNE"},
                                           {33.75f, "NE"},
                                           {225.0f, "SW"},
                                           {348.74f, "NNW"},
                                           {348.75f, "N"},
                                           {359.9995f, "N"},
                                           {360.0f, "N"},
                                           {-5.0f, "N"}}) {
    EXPECT_EQ(GetCompassNameOfDirection(c.degrees).toStdString(), c.name) << c.degrees;
  }
}

// The demo mast's primary speed and its linked gusts: every row shows.
TEST(ExtremeWindObservationsTable, PrimarySpeedOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CVizadivaSettingsExtremeWind settings(workbook);
  // Building the general settings from the dataset picks its value column, which then serves as
  // the speed column to analyse.
  settings.m_kSpeedColumn =
      aeolyx_engine_lib::CVizadivaSettings(*workbook.FindDataset("mast_10min_demo")).m_kValueColumn;
  CVizadivaExtremeWind unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  // Stops here if no peak was found, since three of the rows below would then be blank for that
  // reason alone.
  ASSERT_GE(unit.m_fPeakSpeed, 0.0f);
  CGridFormatterExtremeWindObservations formatter(unit);
  // Six rows already prove that gusts were found. The loop then also requires a direction at the
  // peak and a fitted shape factor for both speeds and gusts.
  ASSERT_EQ(formatter.GetNumberOfRows(), 6);
  for (int row = 0; row < 6; ++row) {
    EXPECT_FALSE(formatter.GetCellText(0, row).isEmpty()) << row;
  }
}

}  // namespace
}  // namespace ui
