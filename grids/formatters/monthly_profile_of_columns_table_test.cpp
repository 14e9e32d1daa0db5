#include "grids/formatters/monthly_profile_of_columns_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle;
using aeolyx_engine_lib::CVizadivaPeriodStatsMonthly;

const platform::ColorRef kSpeedColor = platform::MakeColorRef(20, 40, 200);

// Twelve months of the year, month m with mean 5 + m and 100 values at
// 95 % coverage unless set otherwise; a direction keeps its figures in the
// second set, with figures in the first that no table may show.
CVizadivaPeriodStatsMonthly MakeProfileUnit(std::int32_t type, std::size_t months, int decimals) {
  const bool direction = type == 5;
  CVizadivaPeriodStatsMonthly unit;
  unit.m_eMeasurementType = type;
  unit.m_bMonthsOfYear = true;
  unit.m_nDecimals = decimals;
  unit.ResizePeriods(months, 0);
  for (std::size_t m = 0; m < months; ++m) {
    auto& period = unit.m_Periods[m];
    period.m_nMonth = static_cast<std::int32_t>(m) + 1;
    auto& shown = direction ? period.m_StatsDirectional : period.m_Stats;
    shown.m_nCount = 100;
    shown.m_fMean = 5.0f + static_cast<float>(m);
    (direction ? period.m_fDataCoverageDirectional : period.m_fDataCoverage) = 95.0f;
    (direction ? period.m_Stats : period.m_StatsDirectional).m_fMean = 999.0f;
    (direction ? period.m_Stats : period.m_StatsDirectional).m_nCount = 1;
    (direction ? period.m_fDataCoverage : period.m_fDataCoverageDirectional) = 10.0f;
  }
  auto& total = direction ? unit.m_Total.m_StatsDirectional : unit.m_Total.m_Stats;
  total.m_nCount = 1200;
  total.m_fMean = 1234.6f;
  return unit;
}

CVizadivaMonthlyMeansCaboodle MakeProfileCaboodle(const char* units) {
  CVizadivaMonthlyMeansCaboodle caboodle;
  caboodle.m_sUnits = units;
  caboodle.m_fMinDataCoverage = 80.0f;
  caboodle.m_aVizadivas.resize(2);
  caboodle.m_aVizadivas[0].m_Unit = MakeProfileUnit(3, 12, 2);
  caboodle.m_aVizadivas[0].m_sLabel = "Speed <60m>";
  caboodle.m_aVizadivas[0].m_iTypeColor = static_cast<std::int32_t>(kSpeedColor);
  auto& months = caboodle.m_aVizadivas[0].m_Unit.m_Periods;
  months[0].m_fDataCoverage = 79.99f;
  months[1].m_fDataCoverage = 80.0f;
  months[2].m_Stats.m_nCount = 0;
  // A direction with records for three months only.
  caboodle.m_aVizadivas[1].m_Unit = MakeProfileUnit(5, 3, 0);
  caboodle.m_aVizadivas[1].m_sLabel = "Direction";
  caboodle.m_aVizadivas[1].m_Unit.m_Periods[1].m_fDataCoverageDirectional = 50.0f;
  return caboodle;
}

class MonthlyProfileOfColumnsTable : public testing::CFormattedGridTest {};

TEST_F(MonthlyProfileOfColumnsTable, MonthsOfEachColumn) {
  const CVizadivaMonthlyMeansCaboodle caboodle = MakeProfileCaboodle("m/s");
  CGridFormatterMonthlyProfile formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 13);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  ExpectTexts({
      {-1, -2, ""}, {-1, -1, "Data Column"}, {0, -2, "Mean (m/s)"}, {0, -1, "Jan"}, {11, -1, "Dec"},
      {12, -1, "All"}, {-1, 0, "Speed <60m>"}, {-1, 1, "Direction"},
      // The column's decimals; a month without values is empty.
      {0, 0, "5.00"}, {1, 0, "6.00"}, {2, 0, ""}, {11, 0, "16.00"}, {12, 0, "1,234.60"},
      // The second set of a direction; months past its records show the
      // whole period.
      {0, 1, "5"}, {2, 1, "7"}, {3, 1, "1,235"}, {12, 1, "1,235"},
  });
  ExpectColors({
      // Just below the threshold greys, at it does not; "All" never greys
      // and sits on the type's colour.
      {0, 0, testing::kGreyText, testing::kWhiteCell}, {1, 0, testing::kBlackText, testing::kWhiteCell}, {12, 0, testing::kBlackText, kSpeedColor},
      // The direction's own coverage decides.
      {0, 1, testing::kBlackText, testing::kWhiteCell}, {1, 1, testing::kGreyText, testing::kWhiteCell}, {5, 1, testing::kBlackText, testing::kWhiteCell},
  });
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 12, -2}}));
  ExpectWidths({{-1, 220}, {0, 50}, {12, 50}});
  EXPECT_EQ(Grid().GetCell(3, 0).GetAlignment(), 34);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 1);
  EXPECT_EQ(formatter.GetAlignment(3, -1), 36);
  EXPECT_EQ(formatter.GetCellText(0, 2), QString());
  EXPECT_EQ(formatter.GetCellText(-2, 0), QString());
  EXPECT_EQ(formatter.GetRowHeadingText(2, 0), QString());
  // Labels come from imported files: the page escapes them.
  EXPECT_NE(formatter.GetHTMLTable(8).find("Speed &lt;60m&gt;"), std::string::npos);
}

TEST_F(MonthlyProfileOfColumnsTable, HeadingsWithoutUnitsAndWithoutColumns) {
  CVizadivaMonthlyMeansCaboodle caboodle = MakeProfileCaboodle("");
  CGridFormatterMonthlyProfile formatter(caboodle);
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), "Mean");
  caboodle.m_aVizadivas.clear();
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetNumberOfRows(), 0);
  EXPECT_EQ(Grid().GetText(12, -1).toStdString(), "All");
}

}  // namespace
}  // namespace ui
