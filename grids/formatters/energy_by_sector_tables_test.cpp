/*
 * Checks four wind energy tables by building statistics, displaying them in a grid and comparing
 * cell texts, colours, widths and merged ranges. Three tests fill the statistics by hand so that
 * each blank or fallback has a known cause; the last two calculate them from demo masts and derive
 * the expected texts from the result. Cells are addressed as column, row: negative rows are
 * headings, with -1 next to the data, and column -1 is the row heading. Direct calls to a
 * formatter's GetColumnHeadingText count heading rows from 0 at the top instead. A grid has to be
 * shown again before its texts are read after a change.
 */
#include "grids/formatters/energy_by_sector_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector;
using aeolyx_engine_lib::CVizadivaTotalWindEnergyBySector;
using aeolyx_engine_lib::TriKey;
using testing::SCellCase;

class EnergyBySectorTables : public testing::CFormattedGridTest {
 protected:
  // Grid() keeps what the last display gave it, so each test goes through here before reading
  // cells.
  void Show(CGridFormatter& formatter) { Grid().DisplayFormatter(formatter, false); }
};

// Four sectors: the second never possible, the third without a mean.
void FillSpeedAndEnergy(CVizadivaSpeedAndEnergyBySector& unit) {
  // Four sectors give five rows, the last being "All data".
  unit.m_aSectorData.resize(4);
  for (std::size_t s = 0; s < 4; ++s) {
    auto& sector = unit.m_aSectorData[s];
    // With 0 possible and 0 counted steps, sector 1 separates a ratio that cannot be formed
    // (blank) from a plain zero ("0").
    sector.m_SpeedStats.m_nPossibleTimeSteps = s == 1 ? 0 : 20000;
    sector.m_SpeedStats.m_nCount = s == 1 ? 0 : 13140;
    // Sector 2 has values but a missing mean, so its blank speed cell must come from the marker
    // and not from the count.
    sector.m_SpeedStats.m_fMean = s == 2 ? aeolyx_engine_lib::MissingValue : 7.125f;
    sector.m_WPDStats.m_nCount = sector.m_SpeedStats.m_nCount;
    // Sector 1 gets this mean as well, although its count is 0. Its power cell is expected blank,
    // which shows that the count decides and not the mean.
    sector.m_WPDStats.m_fMean = 1234.56f;
    sector.m_fEnergyPercent = 33.333f;
  }
  unit.m_AllData.m_SpeedStats.m_nPossibleTimeSteps = 60000;
  // Set on its own, not summed from the sectors: 52560 is 4 * 13140, so each filled sector has a
  // share of exactly 25.00 %.
  unit.m_AllData.m_SpeedStats.m_nCount = 52560;
  unit.m_AllData.m_SpeedStats.m_fMean = 6.5f;
  unit.m_AllData.m_WPDStats.m_nCount = 52560;
  unit.m_AllData.m_WPDStats.m_fMean = 400.0f;
  unit.m_AllData.m_fEnergyPercent = 100.0f;
  unit.m_sSpeedUnits = "m/s";
}

TEST_F(EnergyBySectorTables, SpeedAndEnergyBySector) {
  CVizadivaSpeedAndEnergyBySector unit;
  FillSpeedAndEnergy(unit);
  CGridFormatterSpeedAndEnergyBySector formatter(unit);
  // The decimals and the label options are fixed here so that the expected texts do not hang on
  // the formatter's defaults.
  formatter.m_nDecimalsSpeed = 2;
  formatter.m_nDecimalsPowerDensity = 1;
  formatter.m_nDecimalsDRR = 2;
  formatter.m_sectorLabelOptions = {1, false};
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 8);
  // Sector 0 traced: recovery is 13140 / 20000 = 65.70 %, the share is 13140 / 52560 = 25.00 %.
  // The speed 7.125 is exact in binary and thus a true tie at two decimals; the text expected is
  // 7.12, not 7.13.
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  // The second sector has no possible step: no recovery, but a share of
  // 0.00 of the valid points.
  ExpectTexts({{0, -2, "Direction"}, {0, -1, "Sector"}, {3, -2, "DRR"}, {5, -1, "Power (W/m2)"},
               {6, -1, "Energy (%)"}, {7, -1, "Speed (m/s)"}, {-1, -1, ""},
               {0, 0, aeolyx_engine_lib::GetSectorLabel(0, 4, {1, false}).c_str()}, {1, 0, "20,000"},
               {2, 0, "13,140"}, {3, 0, "65.70"}, {4, 0, "25.00"}, {5, 0, "1,234.6"}, {6, 0, "33.33"},
               {7, 0, "7.12"}, {1, 1, "0"}, {3, 1, ""}, {4, 1, "0.00"}, {7, 2, ""}, {5, 2, "1,234.6"},
               {0, 4, "All data"}, {2, 4, "52,560"}, {4, 4, "100.00"}, {7, 4, "6.50"}, {-1, 3, "4"}, {-1, 4, ""},
               {5, 1, ""}, {6, 1, "33.33"}, {7, 1, ""}});
  // Row 4 is "All data" and highlighted; row 3, the last sector, keeps the plain background.
  EXPECT_EQ(Grid().GetCell(3, 4).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(3, 3).GetBackColor(), formatter.m_crBackground);
  ExpectWidths({{-1, 25}, {0, 100}, {4, 65}, {5, 75}, {6, 65}, {7, 75}});
  EXPECT_EQ(formatter.GetAlignment(0, 1), 1);
  EXPECT_EQ(formatter.GetAlignment(3, 1), 34);
  EXPECT_EQ(formatter.GetAlignment(-1, 1), 4);

  // The formatter was built before this change and still sees it, so it reads the caller's
  // statistics, which must stay alive as long as it does.
  unit.m_sSpeedUnits.clear();
  EXPECT_EQ(formatter.GetColumnHeadingText(7, 1), QStringLiteral("Speed"));

  // Of no power density at all, no sector has a share of the energy.
  unit.m_AllData.m_WPDStats.m_nCount = 0;
  Show(formatter);
  // The energy column depends on the overall power density count, so it goes blank in sector rows
  // too. The power column depends on the sector's own count and keeps its text.
  ExpectTexts({{6, 0, ""}, {6, 4, ""}, {5, 0, "1,234.6"}});
}

// Two speed columns, the second under the first one's key: a key finds
// its first entry.
TEST_F(EnergyBySectorTables, TotalWindEnergyBySector) {
  CVizadivaTotalWindEnergyBySector unit;
  unit.m_aObjects.resize(3);
  unit.m_aObjects[0].m_kColumn = TriKey("M", "r", "WS80");
  // The column heading comes from this ID and not from the key, so entries with equal keys can
  // still have different headings.
  unit.m_aObjects[0].m_sWPDColumnID = "WPD80";
  unit.m_aObjects[0].m_afEnergyPercentBySector = {60.0f, 30.0f, 10.0f, 0.0f};
  unit.m_aObjects[1].m_kColumn = TriKey("M", "r", "WS60");
  // The angle brackets must stay as typed in the grid but be escaped in the HTML table checked
  // below.
  unit.m_aObjects[1].m_sWPDColumnID = "WPD60 <a>";
  unit.m_aObjects[1].m_afEnergyPercentBySector = {25.0f, 25.0f, 25.0f, 25.0f};
  unit.m_aObjects[2] = unit.m_aObjects[0];
  unit.m_aObjects[2].m_sWPDColumnID = "again";
  // Differs from the first entry in each sector, so the text shows which entry was found. Column 3
  // expects 0.00 in the last sector, the first entry's value, and not 94.00. Both sets add up to
  // 100, so the "Total" row could not tell them apart.
  unit.m_aObjects[2].m_afEnergyPercentBySector = {1.0f, 2.0f, 3.0f, 94.0f};
  CGridFormatterTotalWindEnergyBySector formatter;
  formatter.m_totalWindEnergy = unit;
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 4);
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  // The expected label uses the same user preferences as the table, so the test holds whatever
  // style is set there.
  const auto options = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  ExpectTexts({{0, -2, "Sector"}, {1, -2, "Proportion of Total Wind Energy (%)"},
               {-1, -2, "Proportion of Total Wind Energy (%)"}, {-1, -1, "Sector"}, {0, -1, "Midpoint"},
               {1, -1, "WPD80"}, {2, -1, "WPD60 <a>"}, {3, -1, "again"},
               {0, 2, aeolyx_engine_lib::GetSectorLabel(2, 4, options).c_str()}, {1, 0, "60.00"}, {2, 3, "25.00"},
               {3, 3, "0.00"}, {0, 4, "Total"}, {3, 4, "100.00"}, {-1, 4, ""}});
  ExpectWidths({{-1, 40}, {0, 70}, {1, 150}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // One heading spans the three value columns in the upper heading row.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 3, -2}}));
  EXPECT_NE(formatter.GetHTMLTable(8).find("WPD60 &lt;a&gt;"), std::string::npos);

  CGridFormatterTotalWindEnergyBySector one;
  // Shortened before it is assigned, to give a table with a single value column.
  unit.m_aObjects.resize(1);
  one.m_totalWindEnergy = unit;
  Show(one);
  // A lone value column is 200 wide, against 150 with three of them.
  EXPECT_EQ(Grid().GetColumnWidth(1), 200);

  // Without entries: the "Total" row alone.
  CGridFormatterTotalWindEnergyBySector empty;
  Show(empty);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  ExpectTexts({{0, 0, "Total"}});
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), empty.m_crHighlight);
}

TEST_F(EnergyBySectorTables, TotalWindEnergyBySectorAndMonth) {
  CGridFormatterTotalWindEnergyBySectorAndMonth formatter;
  const TriKey key("M", "r", "WS80");
  for (std::size_t month = 0; month < 12; ++month) {
    auto& unit = formatter.m_totalWindEnergyByMonth.m_aMonths[month];
    unit.m_aObjects.resize(2);
    // The wanted column stands second in each month, so a lookup by position instead of by key
    // would show 50.00.
    unit.m_aObjects[0].m_kColumn = TriKey("M", "r", "WS60");
    unit.m_aObjects[0].m_afEnergyPercentBySector = {50.0f, 50.0f};
    unit.m_aObjects[1].m_kColumn = key;
    // Each month has its own pair of values: February, index 1, holds 1 and 99, December 11 and
    // 89. A mixed-up month or sector therefore shows in the text.
    unit.m_aObjects[1].m_afEnergyPercentBySector = {static_cast<float>(month), 100.0f - static_cast<float>(month)};
  }
  // March lacks the column.
  formatter.m_totalWindEnergyByMonth.m_aMonths[2].m_aObjects.resize(1);
  formatter.m_columnKey = key;
  formatter.m_sColumnLabel = QStringLiteral("WS80 mean");
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 13);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ExpectTexts({{1, -2, "Proportion of Total Wind Energy in WS80 mean (%)"}, {1, -1, "January"},
               {12, -1, "December"}, {1, 0, "0.00"}, {2, 1, "99.00"}, {3, 0, "0.00"}, {3, 1, "0.00"},
               {12, 0, "11.00"}, {12, 2, "100.00"}, {0, 2, "Total"}});
  ExpectWidths({{-1, 40}, {0, 70}, {5, 100}});
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // Columns 1 to 12 are the months; column 0 holds the sector labels and stays outside the merged
  // heading.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{1, -2, 12, -2}}));
  formatter.m_sColumnLabel.clear();
  // Without a label the heading drops the "in ..." part altogether. Column 4 lies inside the
  // merged range and still answers with the full text.
  EXPECT_EQ(formatter.GetColumnHeadingText(4, 0), QStringLiteral("Proportion of Total Wind Energy (%)"));
}

// The demo mast's primary speed by its primary direction: the sectors'
// valid counts add up to the "All data" row.
TEST_F(EnergyBySectorTables, SpeedAndEnergyOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  // Has to come first, because the dataset looked up by name in the next statement is one of those
  // added here.
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CVizadivaSettings settings(*workbook.FindDataset("mast_10min_demo"));
  CVizadivaSpeedAndEnergyBySector unit;
  // Eight sectors make nine rows, so row 8 below is "All data".
  ASSERT_TRUE(unit.Calculate(workbook, settings.m_FilterCriteria, settings.m_kValueColumn, settings.m_kWDColumn, 8));
  CGridFormatterSpeedAndEnergyBySector formatter(unit);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfRows(), 9);
  std::uint64_t valid = 0;
  for (const auto& sector : unit.m_aSectorData) {
    valid += sector.m_SpeedStats.m_nCount;
  }
  // The sum is taken over the sectors while the cell shows the overall count, so a step lost or
  // counted twice between sectors would show here.
  EXPECT_EQ(Grid().GetText(2, 8).toStdString(), utilities::UInt64ToString(valid, true));
  EXPECT_EQ(Grid().GetText(4, 8), QStringLiteral("100.00"));
  EXPECT_EQ(Grid().GetText(7, 8).toStdString(),
            utilities::FloatToString(unit.m_AllData.m_SpeedStats.m_fMean, utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                     formatter.m_nDecimalsSpeed, true));
}

// The two demo masts side by side in 16 sectors; the second's first sector
// emptied.
TEST_F(EnergyBySectorTables, SpeedAndEnergyOfSeveralDatasets) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle caboodle;
  std::uint64_t sectors = 16;
  ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, aeolyx_engine_lib::CFilterCriteria(workbook), sectors, ""));
  ASSERT_EQ(caboodle.m_aDatasetVizadivas.size(), 2u);
  auto& second = caboodle.m_aDatasetVizadivas[1];
  // Done after the calculation and for the speed count alone. The overall figures stay as they
  // were, so just this sector's count turns to "0" and its frequency and mean speed go blank.
  second.m_Vizadiva.m_aSectorData[0].m_SpeedStats.m_nCount = 0;
  second.m_sLabel = "Mast <B>";
  CGridFormatterSpeedAndEnergyBySectorCaboodle formatter(caboodle);
  formatter.m_iDecimalsHWS = 2;
  formatter.m_iDecimalsWPD = 1;
  Show(formatter);
  // One label column and five columns for each dataset: 1 + 2 * 5 = 11. The second dataset
  // therefore starts at column 6.
  ASSERT_EQ(Grid().GetNumberOfColumns(), 11);
  ASSERT_EQ(Grid().GetNumberOfRows(), 17);
  const auto& first = caboodle.m_aDatasetVizadivas[0].m_Vizadiva;
  const auto& sector2 = first.m_aSectorData[2];
  // Expected numbers go through the library's own text routine, since the demo data's values are
  // not written out in this test.
  const auto fixed = [](float value, int decimals) {
    return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
  };
  // The frequency is the sector's share of the dataset's valid steps, not of its possible ones.
  const float frequency = 100.0f * static_cast<float>(sector2.m_SpeedStats.m_nCount) /
                          static_cast<float>(first.m_AllData.m_SpeedStats.m_nCount);
  ExpectTexts({{0, -5, "Sector Endpoints"}, {6, -5, "Mast <B>"}, {1, -3, "Data"}, {2, -1, "(%)"},
               {5, -3, "Mean"}, {5, -1, "(m/s)"}, {9, -2, "of Total"}, {-1, -1, "Sector"}, {-1, -5, ""},
               {0, 16, "Total"}, {-1, 15, "16"}, {-1, 16, ""},
               {0, 2, aeolyx_engine_lib::GetSectorLabel(2, 16, formatter.m_sectorLabelStyle).c_str()},
               {1, 2, utilities::UInt64ToString(sector2.m_SpeedStats.m_nCount, true).c_str()},
               {2, 2, fixed(frequency, 2).c_str()}, {3, 2, fixed(sector2.m_WPDStats.m_fMean, 1).c_str()},
               {4, 2, fixed(sector2.m_fEnergyPercent, 2).c_str()}, {5, 2, fixed(sector2.m_SpeedStats.m_fMean, 2).c_str()},
               {2, 16, "100.00"}, {4, 16, "100.00"}, {6, 0, "0"}, {7, 0, ""}, {10, 0, ""}});
  // Checked on its own because the comparison that follows would also pass if both texts were
  // empty.
  EXPECT_FALSE(Grid().GetText(1, -4).isEmpty());
  EXPECT_EQ(Grid().GetText(1, -4).toStdString(),
            aeolyx_engine_lib::GetUserPreferences().FormatTimeSpan(caboodle.m_aDatasetVizadivas[0].m_DateRange.GetStart(),
                                                                 caboodle.m_aDatasetVizadivas[0].m_DateRange.GetEnd().m_tp,
                                                                 true, true, false));
  // Widths repeat with each dataset: column 6 is the second one's count column and is as wide as
  // column 1.
  ExpectWidths({{-1, 40}, {0, 125}, {1, 65}, {2, 70}, {3, 75}, {4, 85}, {5, 75}, {6, 65}});
  EXPECT_EQ(Grid().GetCell(3, 16).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(3, 15).GetBackColor(), formatter.m_crBackground);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // The label column's heading runs down all five heading rows. Each dataset's name and period,
  // rows -5 and -4, run across its five columns.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -5, 0, -1}, {1, -5, 5, -5}, {1, -4, 5, -4}, {6, -5, 10, -5},
                                             {6, -4, 10, -4}}));
  EXPECT_NE(formatter.GetHTMLTable(8).find("Mast &lt;B&gt;"), std::string::npos);

  // Without entries: the sector labels' column and "Total".
  aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle empty;
  CGridFormatterSpeedAndEnergyBySectorCaboodle none(empty);
  Show(none);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  EXPECT_EQ(Grid().GetText(0, 0), QStringLiteral("Total"));
}

}  // namespace
}  // namespace ui
