/*
 * Checks the maker's monthly and speed sensor tables by filling engine units by hand, showing a
 * formatter in the grid and comparing texts, colours, widths and merged ranges. Cells are named by
 * column and row, with -1 for the row headings and negative rows for the headings, the lowest
 * heading row being -1. Other checks ask the formatter directly, which needs no grid. The last
 * test instead lets the engine generate the unit from the demo mast and compares the table with
 * the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/kestran_env_summary_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_mean_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed_by_month.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/formatted_grid_test_fixture.h"
#include "grids/formatters/kestran_monthly_tables.h"
#include "grids/formatters/kestran_speed_tables.h"

namespace ui {
namespace {

using testing::MakeColumnStats;
using testing::SCellCase;

class KestranSummaryTables : public testing::CFormattedGridTest {
 protected:
  // Checks made through Grid() concern the formatter shown last, so a test that moves on to
  // another table must call this again first.
  void Show(CGridFormatter& formatter) { Grid().DisplayFormatter(formatter, false); }
};

// The colour given to data columns in the units below, so that a cell's background can be compared
// with it or with its darkened form.
constexpr platform::ColorRef kColumnColour = platform::MakeColorRef(200, 220, 255);

// Four months from November 2019: December without values.
aeolyx_engine_lib::CVizadivaKESTRANEnvSummaryByMonth MakeEnvironment() {
  aeolyx_engine_lib::CVizadivaKESTRANEnvSummaryByMonth unit;
  unit.m_iStartYear = 2019;
  // Months count from 0, so 10 is November and the third month falls in the next year.
  unit.m_iStartMonth = 10;
  unit.m_aColumnStats.resize(1);
  auto& pressure = unit.m_aColumnStats[0];
  // The angle brackets give the HTML check something to escape.
  pressure.m_sLabel = "P <hPa>";
  pressure.m_sUnits = "hPa";
  pressure.m_iColor = static_cast<std::int32_t>(kColumnColour);
  pressure.m_nDecimals = 1;
  pressure.m_aMonthlyStats.assign(4, MakeColumnStats(100, 1012.3f, 1000.0f, 1020.0f));
  // Empty statistics in place of a month: the row stays and its cell must be blank, not zero.
  pressure.m_aMonthlyStats[1] = {};
  pressure.m_AllStats = MakeColumnStats(300, 1010.0f, 990.0f, 1030.0f);
  // The two means of monthly means differ from each other and from the plain mean of 1010, so a
  // mix-up of the three shows in the text.
  pressure.m_AllStats.m_fMoMMWithCFs = 1011.0f;
  pressure.m_AllStats.m_fMoMMSansCFs = 1009.0f;
  return unit;
}

TEST_F(KestranSummaryTables, EnvironmentByMonthAcrossAYearChange) {
  const auto unit = MakeEnvironment();
  CGridFormatterKestranEnvSummaryByMonth formatter(unit, true);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 1);
  // Four months and two summary rows.
  ASSERT_EQ(Grid().GetNumberOfRows(), 6);
  ExpectTexts({{0, -2, "P <hPa>"}, {0, -1, "hPa"}, {-1, -1, "Month"}, {-1, -2, ""}, {-1, 0, "2019 Nov"},
               {-1, 1, "2019 Dec"}, {-1, 2, "2020 Jan"}, {-1, 3, "2020 Feb"}, {-1, 4, "Overall Mean"},
               {-1, 5, "Overall MoMM"}, {0, 0, "1,012.3"}, {0, 1, ""}, {0, 4, "1,010.0"}, {0, 5, "1,011.0"}});
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), kColumnColour);
  EXPECT_EQ(Grid().GetCell(0, 4).GetBackColor(), DarkenColor(kColumnColour, 16));
  ExpectWidths({{-1, 85}, {0, 150}});
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 1);
  EXPECT_EQ(formatter.GetAlignment(0, 0), 34);
  // The same unit with the flag off must give the other mean of monthly means in row 5, which is 4
  // months + 1.
  CGridFormatterKestranEnvSummaryByMonth without(unit, false);
  EXPECT_EQ(without.GetCellText(0, 5), QStringLiteral("1,009.0"));
  EXPECT_NE(formatter.GetHTMLTable(8).find("P &lt;hPa&gt;"), std::string::npos);

  // No environmental columns: the two summary rows alone.
  const aeolyx_engine_lib::CVizadivaKESTRANEnvSummaryByMonth none;
  // With no column to count months from, row 0 is already "Overall Mean".
  CGridFormatterKestranEnvSummaryByMonth empty(none, true);
  EXPECT_EQ(empty.GetNumberOfColumns(), 0);
  EXPECT_EQ(empty.GetNumberOfRows(), 2);
  EXPECT_EQ(empty.GetRowHeadingText(0, 0), QStringLiteral("Overall Mean"));
}

TEST_F(KestranSummaryTables, MeanByMonthGroupsAndOverallStatistic) {
  aeolyx_engine_lib::CVizadivaKestranMeanByMonth unit;
  unit.m_iStartYear = 2020;
  unit.m_iStartMonth = 0;
  unit.m_aColumns.resize(3);
  // All three columns share the same figures; labels, heights and one count of possible steps set
  // them apart below.
  for (auto& column : unit.m_aColumns) {
    column.m_iColor = static_cast<std::int32_t>(kColumnColour);
    column.m_iDecimals = 2;
    column.m_aMonths.assign(2, MakeColumnStats(10, 7.5f, 1.0f, 12.0f));
    column.m_Overall = MakeColumnStats(20, 7.25f, 1.0f, 12.0f);
    // 20 values in 40 possible steps make the 50.00 expected in the recovery row.
    column.m_Overall.m_nPossibleTimeSteps = 40;
    column.m_Overall.m_fMedian = 7.0f;
    column.m_Overall.m_fMoMMWithCFs = 7.3f;
    column.m_Overall.m_fMoMMSansCFs = 7.4f;
  }
  unit.m_aColumns[0].m_sLabel = "WS80";
  unit.m_aColumns[0].m_fHeightInMetres = 80.0f;
  unit.m_aColumns[1].m_sLabel = "WS60";
  unit.m_aColumns[1].m_fHeightInMetres = 60.0f;
  unit.m_aColumns[2].m_sLabel = "T2";
  unit.m_aColumns[2].m_fHeightInMetres = 2.0f;
  // This column keeps its 20 values but has no possible step, so its recovery cell must be blank
  // while its other cells are not.
  unit.m_aColumns[2].m_Overall.m_nPossibleTimeSteps = 0;
  // Group bounds are column indices with the last one included; the second group covers a single
  // column.
  unit.m_aGroups = {{"Wind Speed (m/s)", 0, 1}, {"Temperature (\u00B0C)", 2, 2}};
  struct SCase {
    int statistic;
    const char* overall;
  };
  // Each code must pick its own figure, and 0 stands for the codes that fall back to the mean. The
  // four figures differ, so a wrong choice cannot pass.
  for (const SCase& c : std::vector<SCase>{{1, "7.00"}, {2, "7.30"}, {3, "7.40"}, {0, "7.25"}}) {
    CGridFormatterKestranMeanByMonth formatter(unit, 1, 2, c.statistic);
    // Row 3 follows two months and the "Overall Mean" row.
    EXPECT_EQ(formatter.GetCellText(0, 3).toStdString(), c.overall) << c.statistic;
  }
  CGridFormatterKestranMeanByMonth formatter(unit, 1, 2, 2);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  // A column of no possible step has no recovery, where 0.00 would read
  // as measured.
  ExpectTexts({{0, -3, "Wind Speed (m/s)"}, {1, -3, ""}, {2, -3, "Temperature (\u00B0C)"}, {0, -2, "WS80"},
               {0, -1, "80.0m"}, {2, -1, "2.0m"}, {-1, -1, "Month"}, {-1, -3, ""}, {-1, 0, "2020 Jan"},
               {-1, 4, "DRR (%)"}, {0, 0, "7.50"}, {0, 2, "7.25"}, {0, 4, "50.00"}, {2, 4, ""}});
  // The recovery row, 4, is white, the summary row above it a darker shade of the column's colour,
  // and a month row the plain colour.
  EXPECT_EQ(Grid().GetCell(2, 4).GetBackColor(), platform::MakeColorRef(255, 255, 255));
  EXPECT_EQ(Grid().GetCell(2, 3).GetBackColor(), DarkenColor(kColumnColour, 16));
  EXPECT_EQ(Grid().GetCell(2, 1).GetBackColor(), kColumnColour);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  // A group of one column still yields a range, with the same first and last cell.
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 1, -3}, {2, -3, 2, -3}}));
}

TEST_F(KestranSummaryTables, MinMeanMaxSpeedByMonth) {
  aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeedByMonth unit;
  unit.m_iStartYear = 2019;
  // Month 11 is December, so the very next row must already read 2020.
  unit.m_iStartMonth = 11;
  unit.m_sLabel = "WS80";
  unit.m_iUnits = 2;
  unit.m_iTimeStepMinutes = 10;
  unit.m_nDecimals = 2;
  unit.m_aMonths.resize(2);
  unit.m_aMonths[0].m_MeanStats = MakeColumnStats(10, 7.5f, 0.5f, 20.0f);
  unit.m_aMonths[0].m_MinStats = MakeColumnStats(10, 3.0f, 0.25f, 9.0f);
  unit.m_aMonths[0].m_MaxStats = MakeColumnStats(10, 9.0f, 2.0f, 30.5f);
  // Its minimum and maximum stats stay empty, so columns 0 and 4 of this row are blank while the
  // mean still shows 6.50.
  unit.m_aMonths[1].m_MeanStats = MakeColumnStats(10, 6.5f, 0.75f, 18.0f);  // no linked extremes
  // A copy of the first month, to which the mean of monthly means is then added for the last row.
  unit.m_Overall = unit.m_aMonths[0];
  // 7.125 is exact in binary and lies halfway between two texts of two decimals; the expected
  // "7.12" pins which one is shown.
  unit.m_Overall.m_MeanStats.m_fMoMMWithCFs = 7.125f;
  CGridFormatterKestranMinMeanMaxSpeedByMonth formatter(unit, true);
  Show(formatter);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ExpectTexts({{0, -3, "WS80 (m/s)"}, {0, -2, "Min"}, {2, -2, "Mean"}, {3, -2, "Max"}, {4, -2, ""},
               {0, -1, "3-sec"}, {1, -1, "10-min"}, {3, -1, "10-min"}, {4, -1, "3-sec"}, {-1, -3, "Month"},
               {-1, -1, "Month"}, {-1, 0, "2019 Dec"}, {-1, 1, "2020 Jan"}, {-1, 2, "Overall"},
               {-1, 3, "Overall MoMM"}, {0, 0, "0.25"}, {1, 0, "0.50"}, {2, 0, "7.50"}, {3, 0, "20.00"},
               {4, 0, "30.50"}, {0, 1, ""}, {2, 1, "6.50"}, {4, 1, ""}, {0, 3, ""}, {1, 3, ""}, {2, 3, "7.12"},
               {3, 3, ""}, {4, 3, ""}});
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), formatter.m_crBackground);
  EXPECT_EQ(Grid().GetCell(1, 0).GetBackColor(), formatter.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(2, 0).GetBackColor(), formatter.m_crHighlightShade1);
  // Row 2 is the first summary row after two months, so the highlight of column 3 is darkened by
  // 8, not by the 16 of the other tables.
  EXPECT_EQ(Grid().GetCell(3, 2).GetBackColor(), DarkenColor(formatter.m_crHighlight, 8));
  ExpectWidths({{-1, 85}, {0, 80}});
  EXPECT_EQ(formatter.GetAlignment(2, 0), 2);
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 4, -3}, {0, -2, 1, -2}, {3, -2, 4, -2}}));
  // The formatter points at the unit, so a change made after its construction must show in the
  // next heading.
  unit.m_iTimeStepMinutes = 60;
  EXPECT_EQ(formatter.GetColumnHeadingText(2, 2), QStringLiteral("60-min"));
}

// Three sensors in the unit's order; the second lacks a maximum and a
// turbulence column.
aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed MakeSpeeds() {
  aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed unit;
  unit.m_iUnits = 2;
  unit.m_iTimeStepMinutes = 10;
  unit.m_aColumnStats.resize(3);
  const std::vector<const char*> labels = {"WS80", "WS60", "WS40"};
  for (std::size_t s = 0; s < 3; ++s) {
    auto& sensor = unit.m_aColumnStats[s];
    sensor.m_sLabel = labels[s];
    // Heights fall by 20 per sensor: 80, 60 and 40.
    sensor.m_fHeightInMetres = 80.0f - 20.0f * static_cast<float>(s);
    // The means are 7, 6 and 5, so a cell read from the wrong row shows; row 1 must give "6.00".
    sensor.m_MeanStats = MakeColumnStats(100, 7.0f - static_cast<float>(s), 0.5f, 20.0f);
    sensor.m_MeanStats.m_fMoMMWithCFs = 7.25f;
    sensor.m_MeanStats.m_fMoMMSansCFs = 7.75f;
    sensor.m_MinStats = MakeColumnStats(100, 3.0f, 0.25f, 9.0f);
    // A value above a thousand brings the group separator into the text, "1,234.50".
    sensor.m_MaxStats = MakeColumnStats(100, 9.0f, 2.0f, 1234.5f);
    sensor.m_TIStats = MakeColumnStats(100, 0.125f, 0.0f, 0.5f);
  }
  // Emptied after the loop, so the second sensor keeps its time-step figures: its highest mean
  // still reads 20.00 beside a blank 3-second maximum.
  unit.m_aColumnStats[1].m_MaxStats = {};
  unit.m_aColumnStats[1].m_TIStats = {};
  return unit;
}

TEST_F(KestranSummaryTables, SpeedSensors) {
  const auto unit = MakeSpeeds();
  CGridFormatterKestranMinMeanMaxSpeed table(unit, 2, true);
  Show(table);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
  ExpectTexts({{0, -3, "Wind Speed (m/s)"}, {0, -2, "Min"}, {2, -2, "Mean"}, {3, -2, "MoMM"}, {4, -2, "Max"},
               {0, -1, "3-sec"}, {2, -1, "10-min"}, {5, -1, "3-sec"}, {-1, -2, "Speed Sensor"}, {-1, 0, "WS80"},
               {-1, 2, "WS40"}, {0, 0, "0.25"}, {1, 0, "0.50"}, {2, 1, "6.00"}, {3, 0, "7.25"}, {4, 0, "20.00"},
               {5, 0, "1,234.50"}, {5, 1, ""}, {4, 1, "20.00"}});
  EXPECT_EQ(Grid().GetCell(0, 0).GetBackColor(), table.m_crBackground);
  EXPECT_EQ(Grid().GetCell(4, 0).GetBackColor(), table.m_crHighlight);
  EXPECT_EQ(Grid().GetCell(3, 0).GetBackColor(), table.m_crHighlightShade1);
  ExpectWidths({{-1, 180}, {0, 80}});
  CGridFormatterKestranMinMeanMaxSpeed sans(unit, 2, false);
  // The first table reads 7.25 in this same cell, so the flag alone decides the figure.
  EXPECT_EQ(sans.GetCellText(3, 0), QStringLiteral("7.75"));

  // The same unit turned round, sensors now across; the decimals are 1 for heights and 2 for
  // values.
  CGridFormatterKestranMaxSpeed maxima(unit, 1, 2);
  Show(maxima);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  // A turbulence of 0.125 is another exact halfway case and is expected as "0.12".
  ExpectTexts({{0, -2, "WS80"}, {2, -2, "WS40"}, {0, -1, "80.0m"}, {1, -1, "60.0m"}, {-1, -2, "Variable"},
               {-1, -1, "Variable"}, {-1, 0, "Maximum 10-min avg value (m/s)"}, {-1, 1, "Maximum 3-sec value (m/s)"},
               {-1, 2, "Mean turbulence intensity"}, {0, 0, "20.00"}, {0, 1, "1,234.50"}, {0, 2, "0.12"},
               {1, 0, "20.00"}, {1, 1, ""}, {1, 2, ""}});
  ExpectWidths({{-1, 180}, {0, 180}});

  // No speed sensors: headings without rows, three rows without columns.
  const aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed none;
  // Headings depend on the column alone, so they must answer without any sensor to read.
  CGridFormatterKestranMinMeanMaxSpeed noRows(none, 2, true);
  EXPECT_EQ(noRows.GetNumberOfRows(), 0);
  EXPECT_EQ(noRows.GetColumnHeadingText(0, 1), QStringLiteral("Min"));
  CGridFormatterKestranMaxSpeed noColumns(none, 1, 2);
  EXPECT_EQ(noColumns.GetNumberOfColumns(), 0);
  EXPECT_EQ(noColumns.GetRowHeadingText(2, 0), QStringLiteral("Mean turbulence intensity"));
}

// The demo mast's speeds: a row per speed sensor, in the unit's order.
TEST_F(KestranSummaryTables, SpeedSensorsOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed unit;
  // An ASSERT, as the rows compared below would mean nothing if the unit were not generated.
  ASSERT_TRUE(unit.Generate(workbook, aeolyx_engine_lib::CVizadivaSettings(*workbook.FindDataset("mast_10min_demo"))));
  // Without this check the loop below could run zero times and pass on an empty unit.
  ASSERT_FALSE(unit.m_aColumnStats.empty());
  CGridFormatterKestranMinMeanMaxSpeed table(unit, 2, true);
  Show(table);
  ASSERT_EQ(Grid().GetNumberOfRows(), static_cast<int>(unit.m_aColumnStats.size()));
  for (int row = 0; row < Grid().GetNumberOfRows(); ++row) {
    EXPECT_EQ(Grid().GetText(-1, row).toStdString(), unit.m_aColumnStats[static_cast<std::size_t>(row)].m_sLabel);
  }
  // The step heading is built from the generated unit, so the check holds for whatever time step
  // the engine found.
  EXPECT_EQ(Grid().GetText(2, -1).toStdString(), std::to_string(unit.m_iTimeStepMinutes) + "-min");
}

}  // namespace
}  // namespace ui
