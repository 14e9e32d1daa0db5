/*
 * Builds wind veer units from vanes whose directions lie on a straight line against height, so the
 * expected directions, rates and intercepts can be worked out by hand. Each test fills a unit
 * through SetVanes, hands its address to a formatter and compares headings, cells, widths and
 * merged ranges with literal values. Some tests also show the table in the fixture's grid. Several
 * change the unit after the formatter is built and query the same formatter again, which holds the
 * tables to reading their unit on every call. Columns and rows count from 0, and negative indices
 * are headings.
 */
#include "grids/formatters/wind_veer_profile_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/wind_shear_table_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWindVeerProfile;
using aeolyx_engine_lib::CVizadivaWindVeerProfileByBin;
using aeolyx_engine_lib::CVizadivaWindVeerProfileByHour;
using aeolyx_engine_lib::CVizadivaWindVeerProfileByMonth;
using aeolyx_engine_lib::CVizadivaWindVeerProfileByMonthAndHour;
using aeolyx_engine_lib::CVizadivaWindVeerProfileBySector;
using aeolyx_engine_lib::SVeerMeasurement;
using testing::ExpectCells;
using testing::SCellCase;

// Vanes at 40, 60 and 80 m turning `rate` degrees per 100 m from `base`
// at the ground, each with its steps (0 leaves the vane without a mean).
void SetVanes(CVizadivaWindVeerProfile& profile, float base, float rate, std::vector<std::int64_t> steps) {
  // The number of entries in steps sets the number of vanes, so two entries give vanes at 40 and
  // 60 m only. A call replaces the profile's earlier vanes, which later tests rely on to shrink a
  // profile in place.
  std::vector<SVeerMeasurement> vanes;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const float height = 40.0f + 20.0f * static_cast<float>(i);
    SVeerMeasurement& vane = vanes.emplace_back();
    vane.m_fHeight = height;
    // With base 260 and rate 25 the vanes read 260 + 25 * 0.4 = 270, then 275 and 280 degrees. A
    // fit through them must give back 25 as the slope and 260 as the intercept. The sum is not
    // wrapped at 360, so callers pick values that stay below it.
    vane.m_fDirection = base + rate * height / 100.0f;
    vane.m_iTimeSteps = steps[i];
    // The label reappears as a column heading or a first cell, such as WD40 for the vane at 40 m.
    vane.m_sLabel = "WD" + std::to_string(static_cast<int>(height));
  }
  profile.SetMeasurements(std::move(vanes));
}

class WindVeerProfileTables : public testing::CFormattedGridTest {
 protected:
  // Made anew with the fixture for each test, so sector labels set in one test are not left in
  // this member for the next.
  testing::CShearTablePreferences m_preferences;
};

TEST_F(WindVeerProfileTables, ByBinShowsEndpointsStepsDirectionsAndTheVeer) {
  CVizadivaWindVeerProfileByBin unit;
  unit.m_afBinEdges = {0.5f, 1.5f, 2.5f};
  unit.m_sBinColumnUnits = "m/s";
  // The whole profile supplies the direction columns: 3 leading columns, 3 heights and the veer
  // make the 7 expected below. Its directions and 3,000 steps appear in no row.
  SetVanes(unit.m_Profile, 200.0f, 10.0f, {3000, 3000, 3000});
  unit.m_aBinProfiles.resize(2);
  SetVanes(unit.m_aBinProfiles[0], 260.0f, 25.0f, {1200, 1200, 1200});
  // The second bin covers the uneven case. Steps of 1200, 1250 and 0 differ, so the count reads
  // "varies"; 251.26 + 10 = 261.26 rounds to 261.3; the vane at 80 m has no mean and leaves its
  // cell blank. The two remaining vanes still fix the rate at 25.00.
  SetVanes(unit.m_aBinProfiles[1], 251.26f, 25.0f, {1200, 1250, 0});
  // Built while the endpoints have fractions and queried again after they become whole numbers, so
  // endpoint decimals fixed at construction would fail the later check.
  CGridFormatterWindVeerProfileByBin table(&unit, 1);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 7);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  ExpectTexts({{0, 0, "0.5"},
               {1, 0, "1.5"},
               {0, 1, "1.5"},
               {1, 1, "2.5"},
               {2, 0, "1,200"},
               {2, 1, "varies"},
               {3, 0, "270.0"},
               {5, 0, "280.0"},
               {6, 0, "25.00"},
               {3, 1, "261.3"},
               {5, 1, ""},
               {6, 1, "25.00"}});
  const char* const headings[2][8] = {
      {"", "Bin Endpoints (m/s)", "", "Time Steps", "Vector Mean Wind Direction (\u00B0)", "", "", "Wind Veer"},
      {"Bin", "Lower", "Upper", "in Bin", "WD40", "WD60", "WD80", "Magnitude (\u00B0/100m)"},
  };
  for (int row = 0; row < 2; ++row) {
    for (int col = -1; col < 7; ++col) {
      // The array starts with the row heading's column, which is column -1 to the table, hence the
      // shift by one.
      EXPECT_EQ(table.GetColumnHeadingText(col, row), QString::fromUtf8(headings[row][col + 1])) << col << ", " << row;
    }
  }
  EXPECT_EQ(table.GetRowHeadingText(1, 0), QStringLiteral("2"));
  ExpectWidths({{-1, 30}, {0, 65}, {2, 65}, {3, 110}, {6, 110}});
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  // A range reads first column, first row, last column, last row. Row -2 is the upper heading row,
  // so the endpoints heading spans columns 0 and 1 and the direction heading spans the three
  // heights.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}, {3, -2, 5, -2}}));
  EXPECT_EQ(table.GetAlignment(-1, 0), 36);
  EXPECT_EQ(table.GetAlignment(0, 0), 2);

  // Whole endpoints need no decimals; no decimals round the direction.
  unit.m_afBinEdges = {0.0f, 1.0f, 25.0f};
  ExpectCells(table, {{0, 0, "0"}, {1, 1, "25"}});  // the table shown follows them
  const CGridFormatterWindVeerProfileByBin whole(&unit, 0);
  ExpectCells(whole, {{0, 0, "0"}, {1, 1, "25"}, {3, 1, "261"}});
  // One vane gets a wide column; a profile of one vane has no veer.
  SetVanes(unit.m_Profile, 200.0f, 10.0f, {3000});
  SetVanes(unit.m_aBinProfiles[0], 260.0f, 25.0f, {1200});
  // 3 leading columns, 1 height and the veer. The whole profile alone decides this: the second bin
  // still holds three vanes.
  EXPECT_EQ(whole.GetNumberOfColumns(), 5);
  EXPECT_EQ(whole.GetColumnWidth(3), 170);
  ExpectCells(whole, {{3, 0, "270"}, {4, 0, ""}});
}

TEST_F(WindVeerProfileTables, HoursMonthsAndSectorsLabelTheirRows) {
  CVizadivaWindVeerProfileByHour hours;
  // The whole profile needs its two vanes even though no row shows it: they make the columns
  // steps, two directions and veer, which puts the veer in column 3 for all three tables.
  SetVanes(hours.m_Profile, 200.0f, 10.0f, {10, 10});
  SetVanes(hours.m_aHourProfiles[23], 200.0f, -12.5f, {10, 10});
  CVizadivaWindVeerProfileByMonth months;
  SetVanes(months.m_Profile, 200.0f, 10.0f, {10, 10});
  SetVanes(months.m_aMonthProfiles[11], 200.0f, 5.0f, {10, 10});
  CVizadivaWindVeerProfileBySector sectors;
  SetVanes(sectors.m_Profile, 200.0f, 10.0f, {10, 10});
  sectors.m_aSectorProfiles.resize(8);
  SetVanes(sectors.m_aSectorProfiles[3], 200.0f, 7.0f, {10, 10});
  m_preferences.m_sectorLabels = {2, false};

  const CGridFormatterWindVeerProfileByHour byHour(&hours, 1);
  const CGridFormatterWindVeerProfileByMonth byMonth(&months, 1);
  const CGridFormatterWindVeerProfileBySector bySector(&sectors, 1);
  // Takes the same settings as the preferences above, so the expected text follows the label rules
  // instead of repeating them. The string must outlive the cases, which keep only its c_str
  // pointer.
  const std::string sector3 = aeolyx_engine_lib::GetSectorLabel(3, 8, {2, false});
  struct {
    const CGridFormatterWindVeerProfileDivided* m_pTable;
    int m_nRows;
    const char* m_szCorner;
    int m_iLastRow;
    const char* m_szLastHeading;
    const char* m_szLastVeer;
    int m_nRowHeadingWidth;
  } const cases[] = {
      {&byHour, 24, "Hour", 23, "23:00 - 24:00", "-12.50", 80},
      {&byMonth, 12, "Month", 11, "Dec", "5.00", 50},
      {&bySector, 8, "Direction Sector", 3, sector3.c_str(), "7.00", 95},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szCorner);
    const CGridFormatterWindVeerProfileDivided& table = *c.m_pTable;
    ASSERT_EQ(table.GetNumberOfRows(), c.m_nRows);
    ASSERT_EQ(table.GetNumberOfColumns(), 4);
    EXPECT_EQ(table.GetColumnHeadingText(-1, 1).toStdString(), c.m_szCorner);
    EXPECT_EQ(table.GetColumnHeadingText(0, 0), QStringLiteral("Time Steps"));
    EXPECT_EQ(table.GetColumnHeadingText(0, 1), QString());
    EXPECT_EQ(table.GetRowHeadingText(c.m_iLastRow, 0).toStdString(), c.m_szLastHeading);
    EXPECT_EQ(table.GetCellText(3, c.m_iLastRow).toStdString(), c.m_szLastVeer);
    EXPECT_EQ(table.GetCellText(0, c.m_iLastRow), QStringLiteral("10"));
    EXPECT_EQ(table.GetColumnWidth(-1), c.m_nRowHeadingWidth);
    EXPECT_EQ(table.GetCellText(3, 0), QString());  // an empty profile fits nothing
    EXPECT_EQ(table.GetCellText(0, 0), QStringLiteral("0"));
  }
  EXPECT_EQ(byHour.GetRowHeadingText(0, 0), QStringLiteral("00:00 - 01:00"));
  EXPECT_EQ(byMonth.GetRowHeadingText(0, 0), QStringLiteral("Jan"));
  std::vector<SCellRange> ranges;
  byMonth.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}}));
  // The vector still holds the month table's range. The exact comparison below passes only if
  // GetMergedCells empties it before adding its own.
  bySector.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 2, -2}, {0, -2, 0, -1}}));
  // The whole profile keeps its two heights here, yet the direction columns must go: without
  // sectors only steps and veer remain.
  sectors.m_aSectorProfiles.clear();
  EXPECT_EQ(bySector.GetNumberOfColumns(), 2);
  EXPECT_EQ(bySector.GetNumberOfRows(), 0);
}

TEST_F(WindVeerProfileTables, MonthAndHourShowsEachMonthsHourlyRate) {
  CVizadivaWindVeerProfileByMonthAndHour unit;
  SetVanes(unit.m_aMonths[4].m_aHourProfiles[6], 200.0f, 3.25f, {10, 10});
  // The hourly profiles over all months feed column 12, while month index 4 feeds column 4, headed
  // May.
  SetVanes(unit.m_ByHour.m_aHourProfiles[6], 200.0f, -4.0f, {10, 10});
  const CGridFormatterWindVeerProfileByMonthAndHour table(&unit, 1);
  ASSERT_EQ(table.GetNumberOfColumns(), 13);
  ASSERT_EQ(table.GetNumberOfRows(), 24);
  // Hour 7 has no vanes and column 13 lies past the last one; both must give empty text.
  ExpectCells(table, {{4, 6, "3.25"}, {12, 6, "-4.00"}, {4, 7, ""}, {13, 6, ""}});
  EXPECT_EQ(table.GetColumnHeadingText(0, 0), QString::fromUtf8("Wind Veer Rate (\u00B0/100m)"));
  EXPECT_EQ(table.GetColumnHeadingText(1, 0), QString());
  EXPECT_EQ(table.GetColumnHeadingText(4, 1), QStringLiteral("May"));
  EXPECT_EQ(table.GetColumnHeadingText(12, 1), QStringLiteral("All"));
  EXPECT_EQ(table.GetColumnHeadingText(-1, 1), QStringLiteral("Hour"));
  EXPECT_EQ(table.GetRowHeadingText(6, 0), QStringLiteral("06:00 - 07:00"));
  EXPECT_EQ(table.GetColumnWidth(-1), 80);
  EXPECT_EQ(table.GetColumnWidth(5), 50);
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 12, -2}}));
}

TEST_F(WindVeerProfileTables, DirectionsAndTheFittedLineOfOneProfile) {
  CVizadivaWindVeerProfile profile;
  // The third vane has no steps, so its row stays with a count of 0 and a blank direction. The
  // line is fitted to the other two.
  SetVanes(profile, 260.0f, 25.0f, {52560, 52560, 0});
  CGridFormatterWindVeerProfileDirections directions(&profile, 1);
  Grid().DisplayFormatter(directions, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ASSERT_EQ(profile.GetHeightDecimals(), 2);
  ExpectTexts(
      {{0, 0, "WD40"}, {1, 2, "80.00"}, {2, 0, "52,560"}, {3, 0, "270.0"}, {3, 1, "275.0"}, {2, 2, "0"}, {3, 2, ""}});
  EXPECT_EQ(Grid().GetText(-1, 2), QStringLiteral("3"));
  EXPECT_EQ(directions.GetColumnHeadingText(3, 1), QString::fromUtf8("Wind Dir. (\u00B0)"));
  EXPECT_EQ(directions.GetColumnHeadingText(0, 1), QString());
  ExpectWidths({{-1, 25}, {0, 130}, {1, 50}, {2, 65}, {3, 100}});
  EXPECT_EQ(directions.GetAlignment(0, 0), 1);
  EXPECT_EQ(directions.GetAlignment(1, 0), 2);

  const CGridFormatterWindVeerProfileResults results(&profile, 1);
  // The intercept reads 260 although the table was given 1 direction decimal, so that setting does
  // not govern it.
  ExpectCells(results, {{0, 0, "Intercept (\u00B0)"}, {1, 0, "260"}, {0, 1, "Slope (\u00B0/100m)"}, {1, 1, "25.00"}});
  EXPECT_EQ(results.GetColumnHeadingText(0, 0), QStringLiteral("Quantity"));
  EXPECT_EQ(results.GetColumnWidth(-1), 0);
  EXPECT_EQ(results.GetRowHeadingText(0, 0), QString());
  SetVanes(profile, 0.0f, 50.0f, {10, 10});  // through 0 at the ground
  ExpectCells(results, {{1, 0, "0.00"}, {1, 1, "50.00"}});
  // One vane with a mean cannot fix a line, so intercept and slope are both blank.
  SetVanes(profile, 260.0f, 25.0f, {10, 0});
  ExpectCells(results, {{1, 0, ""}, {1, 1, ""}});
}

}  // namespace
}  // namespace ui
