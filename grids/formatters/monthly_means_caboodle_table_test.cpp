#include "grids/formatters/monthly_means_caboodle_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/months.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/date_range.h"
#include "grids/formatters/monthly_means_caboodle_narrow_tables.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle;
using aeolyx_engine_lib::CVizadivaPeriodStatsMonthly;
using aeolyx_engine_lib::MissingValue;

class CMonthlyMeansPreferences final : public testing::CInstalledTablePreferences {
 public:
  std::int32_t GetDecimalsHWS() const override { return 2; }
  std::int32_t GetDecimalsWindDirection() const override { return 1; }
  std::int32_t GetDecimalsDRR() const override { return 1; }
};

// One month of a unit: its figures and, when it has one, its 12-month
// rolling mean and that mean's ratio.
struct SMonth {
  int year;
  int month;
  std::uint64_t count;
  std::uint64_t possible;
  float mean;
  float coverage;
  bool rollingValid = false;
  float rolling = MissingValue;
  float rollingRatio = MissingValue;
};

CStatsDataColumn MakeMonthlyStats(std::uint64_t count, std::uint64_t possible, float mean) {
  CStatsDataColumn stats;
  stats.m_nCount = count;
  stats.m_nPossibleTimeSteps = possible;
  stats.m_fMean = mean;
  return stats;
}

// A unit whose records are the given months; a direction keeps its
// figures in the second set, any other type in the first, and the other
// set holds figures no table may show.
CVizadivaPeriodStatsMonthly MakeMonthlyUnit(std::int32_t type, const std::vector<SMonth>& months, std::uint64_t count,
                                     std::uint64_t possible, float mean, float coverage) {
  const bool direction = type == 5;
  CVizadivaPeriodStatsMonthly unit;
  unit.m_eMeasurementType = type;
  unit.m_bNotDirection = !direction;
  unit.ResizePeriods(months.size(), 0);
  for (std::size_t i = 0; i < months.size(); ++i) {
    auto& period = unit.m_Periods[i];
    period.m_nYear = months[i].year;
    period.m_nMonth = months[i].month;
    (direction ? period.m_StatsDirectional : period.m_Stats) =
        MakeMonthlyStats(months[i].count, months[i].possible, months[i].mean);
    (direction ? period.m_fDataCoverageDirectional : period.m_fDataCoverage) = months[i].coverage;
    (direction ? period.m_Stats : period.m_StatsDirectional) = MakeMonthlyStats(1, 1, 999.0f);
    (direction ? period.m_fDataCoverage : period.m_fDataCoverageDirectional) = 99.0f;
    unit.m_vbRollingMeanValid.push_back(months[i].rollingValid);
    unit.m_afRollingMeans.push_back(months[i].rolling);
    unit.m_afRollingMeanRatios.push_back(months[i].rollingRatio);
  }
  (direction ? unit.m_Total.m_StatsDirectional : unit.m_Total.m_Stats) = MakeMonthlyStats(count, possible, mean);
  (direction ? unit.m_Total.m_fDataCoverageDirectional : unit.m_Total.m_fDataCoverage) = coverage;
  (direction ? unit.m_Total.m_Stats : unit.m_Total.m_StatsDirectional) = MakeMonthlyStats(7, 7, 999.0f);
  return unit;
}

// Months from the first of one month up to the first of another.
CVizadivaMonthlyMeansCaboodle MakeMonthlyCaboodle(std::int32_t type, const char* units, int firstYear, int firstMonth,
                                           int endYear, int endMonth,
                                           const std::vector<CVizadivaPeriodStatsMonthly>& unitsOfColumns) {
  CVizadivaMonthlyMeansCaboodle caboodle;
  caboodle.m_eColumnType = type;
  caboodle.m_sUnits = units;
  caboodle.m_fMinDataCoverage = 80.0f;
  const auto offset = aeolyx_engine_lib::SDateTime::FromTicks(0, 0);
  using aeolyx_engine_lib::CDateRange;
  caboodle.m_DateRange = CDateRange(CDateRange::Month(firstYear, firstMonth, offset).GetStart(),
                                    CDateRange::Month(endYear, endMonth, offset).GetStart());
  for (std::size_t i = 0; i < unitsOfColumns.size(); ++i) {
    caboodle.m_aVizadivas.emplace_back();
    caboodle.m_aVizadivas.back().m_Unit = unitsOfColumns[i];
    caboodle.m_aVizadivas.back().m_sLabel = "Speed <" + std::to_string(i + 1) + ">";
    caboodle.m_aVizadivas.back().m_sDatasetName = "mast " + std::to_string(i + 1) + ".txt";
  }
  return caboodle;
}

// Two speeds from November 2019 to February 2020 against an 80 %
// threshold. The first: November just below it, December at it, January
// with possible but no valid records and a rolling mean whose bit is not
// set. The second begins in January, whose coverage is low, and has no
// rolling means at all.
CVizadivaMonthlyMeansCaboodle MakeMonthlySpeeds() {
  return MakeMonthlyCaboodle(
      3, "m/s", 2019, 11, 2020, 3,
      {MakeMonthlyUnit(3,
                {{2019, 11, 1234, 2468, 6.0f, 79.99f},
                 {2019, 12, 900, 1000, 8.0f, 80.0f, true, 7.5f, 1.0714f},
                 {2020, 1, 0, 1000, 0.0f, 0.0f, false, 5.0f, 0.71f},
                 {2020, 2, 700, 1000, 7.0f, 95.0f, true, 7.25f, 1.0357f}},
                2834, 5668, 7.0f, 85.5f),
       []() {
         CVizadivaPeriodStatsMonthly later =
             MakeMonthlyUnit(3, {{2020, 1, 500, 2000, 5.0f, 50.0f}, {2020, 2, 600, 2400, 6.0f, 90.0f}}, 1100, 4400, 5.5f,
                      70.0f);
         later.m_vbRollingMeanValid.clear();
         return later;
       }()});
}


// The preferences the tables read, installed for each test.
class MonthlyMeansCaboodleTable : public testing::CFormattedGridTest {
 protected:
  CMonthlyMeansPreferences m_preferences;
};

TEST_F(MonthlyMeansCaboodleTable, MonthsWithAllAndRollingMeans) {
  const CVizadivaMonthlyMeansCaboodle caboodle = MakeMonthlySpeeds();
  CGridFormatterMonthlyMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 12);
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 3);
  ExpectTexts({
      {-1, -3, ""}, {-1, -2, ""}, {-1, -1, "Month"}, {0, -3, "Speed <1>"}, {1, -3, ""}, {6, -3, "Speed <2>"},
      {0, -2, "Data"}, {0, -1, "Points"}, {1, -2, "DCR"}, {1, -1, "(%)"}, {2, -2, "Mean"},
      {2, -1, "Absolute (m/s)"}, {3, -2, ""}, {3, -1, "Normalized"}, {4, -2, "12-Mo. Rolling Mean"},
      {4, -1, "Absolute (m/s)"}, {5, -1, "Normalized"}, {10, -2, "12-Mo. Rolling Mean"},
      {-1, 0, "2019 Nov"}, {-1, 1, "2019 Dec"}, {-1, 2, "2020 Jan"}, {-1, 3, "2020 Feb"}, {-1, 4, "All"},
      // Counts grouped, coverage with the DRR decimals, means with the
      // speed decimals, normalised with four; rolling means where set.
      {0, 0, "1,234"}, {1, 0, "80.0"}, {2, 0, "6.00"}, {3, 0, "0.8571"}, {4, 0, ""}, {5, 0, ""},
      {4, 1, "7.50"}, {5, 1, "1.0714"},
      // Possible records but none valid: the count and coverage, no means;
      // a rolling mean whose bit is not set stays hidden.
      {0, 2, "0"}, {1, 2, "0.0"}, {2, 2, ""}, {3, 2, ""}, {4, 2, ""}, {5, 2, ""},
      {4, 3, "7.25"}, {5, 3, "1.0357"},
      {0, 4, "2,834"}, {1, 4, ""}, {2, 4, "7.00"}, {3, 4, "1.0000"}, {4, 4, ""}, {5, 4, ""},
      // The later unit: nothing before its first month, and no rolling
      // means without their bits.
      {6, 0, ""}, {7, 0, ""}, {8, 1, ""}, {6, 2, "500"}, {7, 2, "50.0"}, {8, 2, "5.00"}, {9, 2, "0.9091"},
      {10, 2, ""}, {11, 3, ""}, {8, 3, "6.00"}, {6, 4, "1,100"}, {8, 4, "5.50"}, {9, 4, "1.0000"},
  });
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 5, -3}, {2, -2, 3, -2}, {4, -2, 5, -2}, {6, -3, 11, -3},
                                             {8, -2, 9, -2}, {10, -2, 11, -2}}));
  ExpectWidths({{-1, 58}, {0, 55}, {1, 46}, {2, 82}, {3, 68}, {4, 82}, {5, 68}, {11, 68}});
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(7, 0), QStringLiteral("mast 2.txt"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(1, 2), QStringLiteral("Data coverage ratio"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(4, 1),
            QStringLiteral("12-month rolling mean (min. 6 months with 10% DCR, weighted by DCR)"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(3, 1), QString());
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(-1, 2), QString());
  // Beyond the units: nothing, and no unit read.
  EXPECT_EQ(formatter.GetColumnHeadingText(12, 0), QString());
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(12, 0), QString());
  EXPECT_EQ(formatter.GetCellText(12, 0), QString());
  EXPECT_EQ(formatter.GetTextColor(14, 0), formatter.m_crText);
  EXPECT_EQ(Grid().GetCell(2, 0).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 1);
  EXPECT_EQ(formatter.GetAlignment(2, -1), 36);
  // Labels come from imported files: the page escapes them.
  const std::string html = formatter.GetHTMLTable(8);
  EXPECT_NE(html.find("Speed &lt;2&gt;"), std::string::npos);
  EXPECT_EQ(html.find("Speed <2>"), std::string::npos);
}

TEST_F(MonthlyMeansCaboodleTable, GreysMeansBelowTheThresholdAndShadesEverySecondColumn) {
  const CVizadivaMonthlyMeansCaboodle caboodle = MakeMonthlySpeeds();
  CGridFormatterMonthlyMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  ExpectColors({
      // 79.99 % greys both means, not the points, coverage or rolling
      // means; 80 % does not grey, nor a month without valid records.
      {2, 0, testing::kGreyText, testing::kWhiteCell}, {3, 0, testing::kGreyText, testing::kWhiteCell}, {0, 0, testing::kBlackText, testing::kWhiteCell}, {1, 0, testing::kBlackText, testing::kWhiteCell},
      {4, 0, testing::kBlackText, testing::kWhiteCell}, {2, 1, testing::kBlackText, testing::kWhiteCell}, {3, 1, testing::kBlackText, testing::kWhiteCell}, {2, 2, testing::kBlackText, testing::kWhiteCell},
      // The later unit is shaded; its own low month is greyed in its row.
      {8, 2, testing::kGreyText, testing::kShadedCell}, {9, 2, testing::kGreyText, testing::kShadedCell}, {8, 3, testing::kBlackText, testing::kShadedCell}, {6, 0, testing::kBlackText, testing::kShadedCell},
      // "All" darker, the row heading with the first unit.
      {2, 4, testing::kBlackText, testing::kAllEvenCell}, {8, 4, testing::kBlackText, testing::kAllOddCell},
  });
  EXPECT_EQ(formatter.GetBackgroundColor(-1, 4), testing::kAllEvenCell);
  EXPECT_EQ(formatter.GetBackgroundColor(-1, 3), testing::kWhiteCell);
}

// Quantities that are not normalised hide both normalised columns and
// widen the rolling mean; a direction reads its second set of statistics.
TEST_F(MonthlyMeansCaboodleTable, QuantitiesThatAreNotNormalized) {
  struct SCase {
    std::int32_t type;
    const char* units;
    const char* absoluteHeading;
    const char* mean;
    const char* rolling;
    int normalizedWidth;
    int rollingWidth;
  };
  const std::vector<SCase> cases = {
      {5, "deg", "Absolute (deg)", "181.0", "182.5", 0, 125},
      {6, "", "Absolute", "181.00", "182.50", 0, 125},
      // Without a decimals setting, six.
      {2, "V", "Absolute (V)", "181.000000", "182.500000", 0, 125},
      {7, "hPa", "Absolute (hPa)", "181.0", "182.5", 68, 82},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.type);
    const CVizadivaMonthlyMeansCaboodle caboodle = MakeMonthlyCaboodle(
        c.type, c.units, 2021, 5, 2021, 7,
        {MakeMonthlyUnit(c.type, {{2021, 5, 10, 20, 180.0f, 50.0f}, {2021, 6, 20, 20, 181.0f, 100.0f, true, 182.5f, 1.01f}},
                  30, 40, 182.0f, 75.0f)});
    CGridFormatterMonthlyMeansCaboodle formatter(caboodle);
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfRows(), 3);
    ExpectTexts({{2, -1, c.absoluteHeading}, {4, -1, c.absoluteHeading}, {0, 1, "20"}, {1, 1, "100.0"},
                 {2, 1, c.mean}, {4, 1, c.rolling}, {0, 2, "30"}});
    ExpectWidths({{3, c.normalizedWidth}, {4, c.rollingWidth}, {5, c.normalizedWidth}});
    // Hidden columns are still filled.
    EXPECT_EQ(formatter.GetCellText(5, 1).toStdString(), "1.0100");
    EXPECT_EQ(Grid().GetCell(2, 0).GetTextColor(), testing::kGreyText);
  }
}

TEST_F(MonthlyMeansCaboodleTable, NarrowForms) {
  CVizadivaMonthlyMeansCaboodle caboodle = MakeMonthlySpeeds();
  // A third unit without any valid record.
  caboodle.m_aVizadivas.push_back(caboodle.m_aVizadivas[1]);
  caboodle.m_aVizadivas[2].m_Unit = MakeMonthlyUnit(3, {{2019, 11, 0, 100, 0.0f, 0.0f}}, 0, 100, 0.0f, 0.0f);
  caboodle.m_aVizadivas[2].m_sLabel = "Speed 3";
  {
    CGridFormatterMonthlyMeansCaboodleRSD formatter(caboodle);
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 6);
    ASSERT_EQ(Grid().GetNumberOfRows(), 5);
    ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 2);
    ExpectTexts({
        {-1, -2, ""}, {-1, -1, "Month"}, {0, -2, "Speed <1>"}, {1, -2, ""}, {2, -2, "Speed <2>"},
        {0, -1, "DCR (%)"}, {1, -1, "Mean (m/s)"}, {-1, 0, "2019 Nov"}, {-1, 4, "All"},
        {0, 0, "80.0"}, {1, 0, "6.00"}, {0, 2, "0.0"}, {1, 2, ""}, {2, 0, ""}, {3, 0, ""},
        {2, 2, "50.0"}, {3, 2, "5.00"}, {0, 4, "85.5"}, {1, 4, "7.00"}, {2, 4, "70.0"}, {3, 4, "5.50"},
        {4, 0, "0.0"}, {5, 0, ""}, {4, 4, ""}, {5, 4, ""},
    });
    std::vector<SCellRange> ranges;
    formatter.GetMergedCells(ranges);
    EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 1, -2}, {2, -2, 3, -2}, {4, -2, 5, -2}}));
    ExpectWidths({{-1, 80}, {0, 80}, {3, 80}});
    EXPECT_EQ(formatter.GetColumnHeadingTooltip(2, 0), QStringLiteral("mast 2.txt"));
    EXPECT_EQ(formatter.GetColumnHeadingTooltip(0, 1), QStringLiteral("Data coverage ratio"));
    EXPECT_EQ(formatter.GetColumnHeadingTooltip(1, 1), QStringLiteral("Monthly mean"));
    // Never greyed; units still alternate.
    ExpectColors({{1, 0, testing::kBlackText, testing::kWhiteCell}, {3, 2, testing::kBlackText, testing::kShadedCell}, {3, 4, testing::kBlackText, testing::kAllOddCell}, {4, 4, testing::kBlackText, testing::kAllEvenCell}});
  }
  {
    CGridFormatterMonthlyDRR formatter(caboodle);
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
    ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 2);
    // Valid against possible records, not the coverage; the unit without
    // valid records is empty throughout.
    ExpectTexts({
        {-1, -1, "Month"}, {0, -2, "Speed <1>"}, {0, -1, "DRR (%)"}, {1, -2, "Speed <2>"}, {2, -1, "DRR (%)"},
        {0, 0, "50.0"}, {0, 1, "90.0"}, {0, 2, "0.0"}, {0, 3, "70.0"}, {0, 4, "50.0"},
        {1, 0, ""}, {1, 2, "25.0"}, {1, 4, "25.0"}, {2, 0, ""}, {2, 4, ""},
    });
    std::vector<SCellRange> ranges;
    formatter.GetMergedCells(ranges);
    EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -2, 0, -2}, {1, -2, 1, -2}, {2, -2, 2, -2}}));
    ExpectWidths({{-1, 100}, {0, 100}, {2, 100}});
    EXPECT_EQ(formatter.GetColumnHeadingTooltip(0, 0), QStringLiteral("mast 1.txt"));
    EXPECT_EQ(formatter.GetColumnHeadingTooltip(0, 1), QString());
    ExpectColors({{0, 0, testing::kBlackText, testing::kWhiteCell}, {1, 2, testing::kBlackText, testing::kShadedCell}, {1, 4, testing::kBlackText, testing::kAllOddCell}});
  }
}

// A month the filter takes no step of (a condition none of its steps
// passes) has no recovery; one of possible steps none of them valid has 0 %.
TEST_F(MonthlyMeansCaboodleTable, RecoveryOfAMonthOfNoPossibleStepIsEmpty) {
  const CVizadivaMonthlyMeansCaboodle caboodle = MakeMonthlyCaboodle(
      3, "m/s", 2019, 11, 2020, 2,
      {MakeMonthlyUnit(3, {{2019, 11, 0, 0, 0.0f, 0.0f}, {2019, 12, 0, 1000, 0.0f, 0.0f}, {2020, 1, 500, 1000, 7.0f, 50.0f}},
                       500, 2000, 7.0f, 16.8f)});
  CGridFormatterMonthlyDRR formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ExpectTexts({{0, 0, ""}, {0, 1, "0.0"}, {0, 2, "50.0"}, {0, 3, "25.0"}});
}

TEST_F(MonthlyMeansCaboodleTable, NoUnitsAndNoPeriod) {
  CVizadivaMonthlyMeansCaboodle caboodle = MakeMonthlyCaboodle(3, "m/s", 2020, 1, 2020, 4, {});
  CGridFormatterMonthlyMeansCaboodle formatter(caboodle);
  EXPECT_EQ(formatter.GetNumberOfColumns(), 0);
  EXPECT_EQ(formatter.GetNumberOfRows(), 4);
  EXPECT_EQ(formatter.GetRowHeadingText(3, 0).toStdString(), "All");
  caboodle.m_DateRange = aeolyx_engine_lib::CDateRange();
  formatter.PrepareData();
  EXPECT_EQ(formatter.GetNumberOfRows(), 1);
  EXPECT_EQ(formatter.GetRowHeadingText(0, 0).toStdString(), "All");
}

// The demo mast's speeds: a row for each month the record touches, whose
// points add up to those of "All".
TEST_F(MonthlyMeansCaboodleTable, DemoMastSpeeds) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  const aeolyx_engine_lib::CFilterCriteria filter(workbook);
  CVizadivaMonthlyMeansCaboodle caboodle;
  const std::int32_t speed = 3;
  ASSERT_TRUE(caboodle.GenerateVizadivasForDatasets(workbook, {workbook.FindDataset("mast_10min_demo")->m_sDatasetID},
                                                    filter, &speed, false, 0, 80.0f));
  ASSERT_FALSE(caboodle.m_aVizadivas.empty());
  CGridFormatterMonthlyMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  const int months = Grid().GetNumberOfRows() - 1;
  ASSERT_GT(months, 0);
  EXPECT_EQ(Grid().GetText(-1, 0).toStdString(),
            date_time_functions::GetYearAndMonthText(caboodle.GetYear(0), caboodle.GetMonth(0) - 1));
  for (int unit = 0; unit < static_cast<int>(caboodle.m_aVizadivas.size()); ++unit) {
    std::uint64_t points = 0;
    for (int row = 0; row < months; ++row) {
      points += Grid().GetText(unit * 6, row).remove(QLatin1Char(',')).toULongLong();
    }
    EXPECT_EQ(QString::number(points), Grid().GetText(unit * 6, months).remove(QLatin1Char(','))) << unit;
    EXPECT_GT(points, 0u);
  }
}

}  // namespace
}  // namespace ui
