/*
 * Checks both wind-speed formatters through a displayed grid and by direct calls. Hand-made
 * results with known figures pin down the texts, blanks, tooltips, widths and merged headings,
 * while a demo workbook shows that a generated summary reaches the grid unchanged. Cells are
 * addressed as column then row, with -1 and -2 for headings. The formatters point at their units,
 * so a unit is declared before its formatter and lives as long.
 */
#include "grids/formatters/wind_speed_sensor_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/gapfill/vizadiva_wind_speed_stats_for_synthesis.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary;
using testing::SCellCase;

// Adds a short way to put a formatter into the fixture's grid; later reads through Grid() then go
// by way of that formatter.
class WindSpeedSensorTables : public testing::CFormattedGridTest {
 protected:
  void Show(CGridFormatter& formatter) { Grid().DisplayFormatter(formatter, false); }
};

// Two sensors: the first at 80 m fitted by least squares, the second at
// 10.5 m with no decimals preference, no power-density column (so no power
// density, where it read 0) and more valid values than possible steps.
CVizadivaWindSpeedSensorSummary MakeSensors() {
  CVizadivaWindSpeedSensorSummary unit;
  unit.m_aSensors.resize(2);
  auto& first = unit.m_aSensors[0];
  // The angle brackets are there for the HTML check, where they must come out escaped, while the
  // grid shows them as they are.
  first.m_strLabel = "WS80 <A>";
  first.m_fHeightInMetres = 80.0f;
  first.m_nDecimals = 2;
  // 7.125 lies exactly between two results at two decimals and is expected as "7.12", so the test
  // also fixes how ties are rounded.
  first.m_statsSpeed.m_fMean = 7.125f;
  // The two means of monthly means differ on purpose, 7.25 with completeness factors and 7.5
  // without, so a formatter that ignores its flag fails.
  first.m_statsSpeed.m_fMoMMWithCFs = 7.25f;
  first.m_statsSpeed.m_fMoMMSansCFs = 7.5f;
  first.m_statsSpeed.m_fMedian = 6.75f;
  first.m_statsSpeed.m_fMin = 0.25f;
  first.m_statsSpeed.m_fMax = 25.5f;
  first.m_statsSpeed.m_Weibull.m_fK = 2.0625f;
  first.m_statsSpeed.m_Weibull.m_fA = 8.25f;
  // The Weibull tooltips are expected to name this method as "LS".
  first.m_statsSpeed.m_Weibull.m_eMethod = 2;
  first.m_statsSpeed.m_nPossibleTimeSteps = 52560;
  first.m_statsSpeed.m_nCount = 52000;
  first.m_statsPowerDensity.m_nCount = 52000;
  first.m_statsPowerDensity.m_fMean = 412.6f;
  first.m_statsPowerDensity.m_fMoMMWithCFs = 420.0f;
  first.m_statsPowerDensity.m_fMoMMSansCFs = 400.0f;
  first.m_fCubeRootMeanCubedSpeed = 8.5f;
  first.m_fEnergyPatternFactor = 1.875f;
  first.m_fCalmFrequency = 1.5f;
  first.m_fCalmThreshold = 0.5f;
  auto& second = unit.m_aSensors[1];
  second.m_strLabel = "WS10";
  second.m_fHeightInMetres = 10.5f;
  // With -1 decimals the mean of 5.5 is expected as "5.500000".
  second.m_nDecimals = -1;
  second.m_statsSpeed.m_fMean = 5.5f;
  second.m_statsSpeed.m_nPossibleTimeSteps = 10;
  // Twelve values in ten possible steps must give "0" missing points, not a negative or wrapped
  // count.
  second.m_statsSpeed.m_nCount = 12;
  return unit;
}

TEST_F(WindSpeedSensorTables, SensorSummary) {
  const CVizadivaWindSpeedSensorSummary unit = MakeSensors();
  CGridFormatterWindSpeedSensorSummary formatter(unit, true);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 2);
  ASSERT_EQ(Grid().GetNumberOfRows(), 20);
  // Expected texts are given as column, row, text. Energy follows from density: 412.6 * 8.76 gives
  // 3,614 and 420 * 8.76 gives 3,679. The second sensor's density count stays at zero, so its cell
  // in row 9 is blank.
  ExpectTexts({{-1, -1, "Variable"}, {0, -1, "WS80 <A>"}, {-1, 0, "Measurement height (m)"},
               {-1, 11, "Mean energy content (kWh/m\u00B2/yr)"}, {0, 0, "80"}, {1, 0, "10.5"}, {0, 1, "7.12"},
               {0, 2, "7.25"}, {0, 3, "6.75"}, {0, 4, "0.25"}, {0, 5, "25.50"}, {0, 6, "8.50"}, {0, 7, "2.062"},
               {0, 8, "8.25"}, {0, 9, "413"}, {0, 10, "420"}, {0, 11, "3,614"}, {0, 12, "3,679"}, {0, 13, "1.875"},
               {0, 14, "1.50"}, {0, 15, "0.5"}, {0, 16, "52,560"}, {0, 17, "52,000"}, {0, 18, "560"},
               {1, 1, "5.500000"}, {1, 9, ""}, {1, 18, "0"}});
  // The recovery decimals are a user preference, so the expected text is built with the same
  // preference instead of being written out.
  EXPECT_EQ(Grid().GetText(0, 19).toStdString(),
            utilities::FloatToString(52000.0f * 100.0f / 52560.0f, utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                     aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR(), true));
  // Tooltips: the rows' texts, the fit method on the Weibull rows.
  EXPECT_EQ(formatter.GetCellTooltip(1, 1), QStringLiteral("Simple mean wind speed"));
  // The row heading shows the same tooltip as the cells of its row.
  EXPECT_EQ(formatter.GetCellTooltip(-1, 1), QStringLiteral("Simple mean wind speed"));
  EXPECT_EQ(formatter.GetCellTooltip(0, 7), QStringLiteral("Weibull shape factor (LS algorithm)"));
  // The second column reports LS although no method was set on that sensor, because the tooltip
  // takes it from the first one.
  EXPECT_EQ(formatter.GetCellTooltip(1, 8), QStringLiteral("Weibull scale factor (LS algorithm)"));
  // The summary counts a speed equal to the threshold as a calm.
  EXPECT_EQ(formatter.GetCellTooltip(0, 14),
            QStringLiteral("Frequency of wind speeds at or below calm threshold of the dataset"));
  // The height and data-point rows have no tooltip, and neither has the corner cell; a column
  // heading shows the sensor's label.
  EXPECT_EQ(formatter.GetCellTooltip(0, 0), QString());
  EXPECT_EQ(formatter.GetCellTooltip(0, 16), QString());
  EXPECT_EQ(formatter.GetCellTooltip(0, -1), QStringLiteral("WS80 <A>"));
  EXPECT_EQ(formatter.GetCellTooltip(-1, -1), QString());
  ExpectWidths({{-1, 200}, {0, 180}, {1, 180}});
  EXPECT_EQ(formatter.GetAlignment(-1, 3), 1);
  EXPECT_EQ(formatter.GetAlignment(0, 3), 2);
  const std::string html = formatter.GetHTMLTable(8);
  EXPECT_NE(html.find("Variable"), std::string::npos);
  EXPECT_NE(html.find("WS80 &lt;A&gt;"), std::string::npos);

  // The plain mean of monthly means.
  CGridFormatterWindSpeedSensorSummary plain(unit, false);
  // The same unit with the flag off: speed and density switch to the other mean, and the energy
  // follows, 400 * 8.76 = 3,504.
  EXPECT_EQ(plain.GetCellText(0, 2), QStringLiteral("7.50"));
  EXPECT_EQ(plain.GetCellText(0, 10), QStringLiteral("400"));
  EXPECT_EQ(plain.GetCellText(0, 12), QStringLiteral("3,504"));

  // Without sensors the Weibull tooltips name no method.
  const CVizadivaWindSpeedSensorSummary none;
  // An empty unit has no first sensor to ask for a method, so this guards the early return in the
  // tooltip.
  const CGridFormatterWindSpeedSensorSummary empty(none, true);
  EXPECT_EQ(empty.GetCellTooltip(-1, 7), QStringLiteral("Weibull shape factor"));
  EXPECT_EQ(empty.GetNumberOfColumns(), 0);
}

// What a sweep reads of each row where nothing was selected: the height
// is the column's own and the calm threshold its dataset's setting, the
// three rows of data points are counts; every other row is a figure of
// the selection.
TEST_F(WindSpeedSensorTables, SensorSummaryDeclaresWhatEachRowRestsOn) {
  // What one row should declare, found by its label, so that the test does not depend on row
  // numbers.
  struct SRowCase {
    const char* m_szRow;
    bool m_bOfTheSelection;
    bool m_bCount;
  };
  const SRowCase declared[] = {
      {"Measurement height (m)", false, false}, {"Calm threshold (m/s)", false, false},
      {"Possible data points", true, true},     {"Valid data points", true, true},
      {"Missing/invalid data points", true, true},
  };
  const CVizadivaWindSpeedSensorSummary unit = MakeSensors();
  CGridFormatterWindSpeedSensorSummary formatter(unit, true);
  Show(formatter);
  int nDeclared = 0;
  for (int row = 0; row < Grid().GetNumberOfRows(); ++row) {
    const std::string name = Grid().GetText(-1, row).toStdString();
    SCOPED_TRACE(name);
    // A row not listed above is expected to rest on the selection and not to be a count, so a
    // newly added row is tested against that too.
    SRowCase expected{nullptr, true, false};
    for (const SRowCase& c : declared) {
      if (name == c.m_szRow) {
        expected = c;
        ++nDeclared;
      }
    }
    for (int col = 0; col < Grid().GetNumberOfColumns(); ++col) {
      EXPECT_EQ(Grid().RestsOnTheSelection(col, row), expected.m_bOfTheSelection) << col;
      EXPECT_EQ(Grid().IsCountOfTheSelection(col, row), expected.m_bCount) << col;
    }
  }
  // A renamed label would quietly fall back to the default expectation; counting the matches makes
  // that show up.
  EXPECT_EQ(nDeclared, 5) << "every declared row found by its name";
}

// Fills January only, so that the other months show how missing data is handled.
TEST_F(WindSpeedSensorTables, StatsForSynthesis) {
  aeolyx_engine_lib::CVizadivaWindSpeedStatsForSynthesis unit;
  unit.m_sLabel = "WS80";
  unit.m_iUnitsID = 2;
  unit.m_aiValueCount[0] = 4464;
  unit.m_afWeibullK[0] = 2.0625f;
  unit.m_afAutocorrelation[0] = 0.9375f;
  unit.m_aaHourlyStats[0][0].m_nCount = 186;
  unit.m_aaHourlyStats[0][0].m_fMean = 1234.5f;
  // The hour has a count but the month has none, and the cell at column 2, row 1 must still be
  // blank.
  unit.m_aaHourlyStats[1][0].m_nCount = 10;  // February has no values as a month
  CGridFormatterWindSpeedStatsForSynthesis formatter(unit);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 26);
  ASSERT_EQ(Grid().GetNumberOfRows(), 12);
  // Rows -2 and -1 are the two heading rows. Column 3 is blank in the upper one because the
  // heading at column 2 spans it, and blank in January because its hour has no count.
  ExpectTexts({{0, -2, "Weibull"}, {1, -2, "Autocorr."}, {2, -2, "Mean of WS80 (m/s)"}, {3, -2, ""},
               {-1, -1, "Month"}, {0, -1, "k"}, {1, -1, "factor"}, {2, -1, "Hr 1"}, {25, -1, "Hr 24"},
               {-1, 0, "Jan"}, {-1, 11, "Dec"}, {0, 0, "2.062"}, {1, 0, "0.938"}, {2, 0, "1,234.50"}, {3, 0, ""},
               {0, 1, ""}, {2, 1, ""}});
  ExpectWidths({{-1, 40}, {0, 45}, {1, 55}, {2, 35}, {25, 35}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{2, -2, 25, -2}}));
  // The formatter reads the unit on each call, so clearing the label now changes the heading
  // without a new formatter.
  unit.m_sLabel.clear();
  EXPECT_EQ(formatter.GetColumnHeadingText(2, 0), QStringLiteral("Mean"));
}

// The demo mast's speeds: a column per speed sensor, the counts the
// unit's own.
TEST_F(WindSpeedSensorTables, SensorsOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CVizadivaWindSpeedSensorSummary unit;
  // Stops here if the summary cannot be generated, because the checks below index its first
  // sensor.
  ASSERT_TRUE(unit.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(*workbook.FindDataset("mast_10min_demo"))));
  ASSERT_FALSE(unit.m_aSensors.empty());
  CGridFormatterWindSpeedSensorSummary formatter(unit, true);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), static_cast<int>(unit.m_aSensors.size()));
  // Compares with the unit's own count instead of a fixed number, so a change to the demo data
  // does not break the test.
  EXPECT_EQ(Grid().GetText(0, 17).toStdString(),
            utilities::UInt64ToString(unit.m_aSensors[0].m_statsSpeed.m_nCount, true));
  EXPECT_EQ(Grid().GetText(0, -1).toStdString(), unit.m_aSensors[0].m_strLabel);
}

}  // namespace
}  // namespace ui
