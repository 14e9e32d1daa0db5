#include "grids/formatters/annual_means_caboodle_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/periods/annual_means_caboodle.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/vane_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;
using aeolyx_engine_lib::CVizadivaAnnualMeansCaboodle;
using aeolyx_engine_lib::CVizadivaPeriodStatsAnnual;

// The decimals the table reads, installed while the object lives.
class CAnnualMeansPreferences final : public aeolyx_engine_lib::IEngineLibDomainPreferences {
 public:
  CAnnualMeansPreferences() { aeolyx_engine_lib::SetDomainPreferences(this); }
  ~CAnnualMeansPreferences() override { aeolyx_engine_lib::SetDomainPreferences(nullptr); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::int32_t GetDecimalsHWS() const override { return 2; }
  std::int32_t GetDecimalsWindDirection() const override { return 1; }
  std::int32_t GetDecimalsDRR() const override { return 1; }
};

CStatsDataColumn MakeStats(std::uint64_t count, float mean) {
  CStatsDataColumn stats;
  stats.m_nCount = count;
  stats.m_fMean = mean;
  stats.m_fMoMMWithCFs = mean;
  stats.m_fMoMMSansCFs = mean;
  return stats;
}

// One year of a unit: its points, mean and coverage.
struct SYear {
  int year;
  std::uint64_t count;
  float mean;
  float coverage;
  std::uint64_t possible = 1000;  // the steps the filter lets through
};

// A unit whose records are the given years, in order; a direction keeps
// its figures in the second set and other figures in the first.
CVizadivaPeriodStatsAnnual MakeUnit(std::int32_t type, const std::vector<SYear>& years, std::uint64_t count,
                                    float mean) {
  CVizadivaPeriodStatsAnnual unit;
  unit.m_eMeasurementType = type;
  unit.m_bNotDirection = type != 5;
  unit.ResizePeriods(years.size(), 0);
  for (std::size_t i = 0; i < years.size(); ++i) {
    auto& period = unit.m_Periods[i];
    period.m_nYear = years[i].year;
    (type == 5 ? period.m_StatsDirectional : period.m_Stats) = MakeStats(years[i].count, years[i].mean);
    (type == 5 ? period.m_StatsDirectional : period.m_Stats).m_nPossibleTimeSteps = years[i].possible;
    (type == 5 ? period.m_fDataCoverageDirectional : period.m_fDataCoverage) = years[i].coverage;
    (type == 5 ? period.m_Stats : period.m_StatsDirectional) = MakeStats(1, 999.0f);
  }
  (type == 5 ? unit.m_Total.m_StatsDirectional : unit.m_Total.m_Stats) = MakeStats(count, mean);
  (type == 5 ? unit.m_Total.m_Stats : unit.m_Total.m_StatsDirectional) = MakeStats(7, 999.0f);
  return unit;
}

CVizadivaAnnualMeansCaboodle MakeCaboodle(std::int32_t type, const char* units, int firstYear, int lastYear,
                                          const std::vector<CVizadivaPeriodStatsAnnual>& unitsOfColumns) {
  CVizadivaAnnualMeansCaboodle caboodle;
  caboodle.m_eColumnType = type;
  caboodle.m_sUnits = units;
  caboodle.m_fMinDataCoverage = 90.0f;
  const auto offset = aeolyx_engine_lib::SDateTime::FromTicks(0, 0);
  using aeolyx_engine_lib::CDateRange;
  caboodle.m_DateRange =
      CDateRange(CDateRange::Year(firstYear, offset).GetStart(), CDateRange::Year(lastYear, offset).GetEnd());
  for (std::size_t i = 0; i < unitsOfColumns.size(); ++i) {
    caboodle.m_aVizadivas.emplace_back();
    caboodle.m_aVizadivas.back().m_Unit = unitsOfColumns[i];
    caboodle.m_aVizadivas.back().m_sLabel = "Speed <" + std::to_string(i + 1) + ">";
    caboodle.m_aVizadivas.back().m_sDatasetName = "mast " + std::to_string(i + 1) + ".txt";
  }
  return caboodle;
}

// Two speeds over 2019 to 2021: the first with 2019 just below the 90 %
// threshold and 2020 exactly at it; the second without a record for 2019
// and without data in 2021.
CVizadivaAnnualMeansCaboodle MakeSpeeds() {
  return MakeCaboodle(3, "m/s", 2019, 2021,
                      {MakeUnit(3, {{2019, 1234567, 6.0f, 89.99f}, {2020, 900, 8.0f, 90.0f}, {2021, 950, 7.0f, 95.0f}},
                                1236417, 7.0f),
                       MakeUnit(3, {{2020, 800, 5.0f, 91.0f}, {2021, 0, 0.0f, 0.0f}}, 800, 5.0f)});
}

class AnnualMeansCaboodleTable : public testing::CFormattedGridTest {
 protected:
  CAnnualMeansPreferences m_preferences;
};

TEST_F(AnnualMeansCaboodleTable, SpeedsByYearWithAllAndVariability) {
  const CVizadivaAnnualMeansCaboodle caboodle = MakeSpeeds();
  CGridFormatterAnnualMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 8);
  ASSERT_EQ(Grid().GetNumberOfRows(), 5);
  ASSERT_EQ(Grid().GetNumberOfHeadingRows(), 3);
  const std::string variability =
      utilities::FloatToString(caboodle.m_aVizadivas[0].m_Unit.GetInterAnnualVariability(90.0f),
                               utilities::FLOAT_TEXT_FIXED_DECIMALS, 2) +
      " %";
  ExpectTexts({
      {-1, -3, ""}, {-1, -2, ""}, {-1, -1, "Year"}, {0, -3, "Speed <1>"}, {4, -3, "Speed <2>"}, {0, -2, "Data"},
      {0, -1, "Points"}, {1, -2, "DCR"}, {1, -1, "(%)"}, {2, -2, "Mean"}, {2, -1, "Absolute (m/s)"},
      {3, -1, "Normalized"}, {6, -1, "Absolute (m/s)"},
      {-1, 0, "2019"}, {-1, 1, "2020"}, {-1, 2, "2021"}, {-1, 3, "All"}, {-1, 4, "IAV"},
      // Counts grouped, coverage with the DRR decimals, means with the
      // speed decimals, normalised with four.
      {0, 0, "1,234,567"}, {1, 0, "90.0"}, {2, 0, "6.00"}, {3, 0, "0.8571"}, {0, 1, "900"}, {3, 1, "1.1429"},
      // No record for 2019 (no possible step, no coverage), no data in
      // 2021 (a coverage of none): points, no means.
      {4, 0, "0"}, {5, 0, ""}, {6, 0, ""}, {7, 0, ""}, {4, 1, "800"}, {6, 1, "5.00"}, {7, 1, "1.0000"},
      {4, 2, "0"}, {5, 2, "0.0"}, {6, 2, ""}, {7, 2, ""},
      {0, 3, "1,236,417"}, {1, 3, ""}, {2, 3, "7.00"}, {3, 3, "1.0000"}, {4, 3, "800"}, {6, 3, "5.00"},
      // The second unit covers one year: no variability, not 0 %.
      {0, 4, ""}, {1, 4, ""}, {2, 4, variability.c_str()}, {3, 4, ""}, {6, 4, ""},
  });
  EXPECT_EQ(variability.substr(variability.size() - 2), " %");
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 3, -3}, {2, -2, 3, -2}, {4, -3, 7, -3}, {6, -2, 7, -2}}));
  const std::vector<std::pair<int, int>> widths = {{-1, 43}, {0, 58}, {1, 49}, {2, 82}, {3, 68}, {7, 68}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(Grid().GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(6, 0), QStringLiteral("mast 2.txt"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(3, 1), QStringLiteral("Annual Mean Divided By Overall Mean"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(1, 2), QStringLiteral("Data Recovery Rate"));
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(-1, 2), QString());
  // Beyond the units: nothing, and no unit read.
  EXPECT_EQ(formatter.GetColumnHeadingText(8, 0), QString());
  EXPECT_EQ(formatter.GetColumnHeadingTooltip(8, 0), QString());
  EXPECT_EQ(formatter.GetCellText(8, 0), QString());
  EXPECT_EQ(formatter.GetTextColor(10, 0), formatter.m_crText);
  EXPECT_EQ(Grid().GetCell(2, 0).GetAlignment(), 2);
  EXPECT_EQ(Grid().GetCell(-1, 0).GetAlignment(), 36);
  // Labels come from imported files: the page escapes them.
  const std::string html = formatter.GetHTMLTable(8);
  EXPECT_NE(html.find("Speed &lt;2&gt;"), std::string::npos);
  EXPECT_EQ(html.find("Speed <2>"), std::string::npos);
  EXPECT_NE(Grid().GetTableText(false).indexOf(QStringLiteral("1,236,417")), -1);
}

// A year the filter lets none of its steps through has no coverage (blank),
// one it lets steps through but holds no value of has one of 0.
TEST_F(AnnualMeansCaboodleTable, ACoverageOfNoPossibleStepIsBlank) {
  const CVizadivaAnnualMeansCaboodle caboodle = MakeCaboodle(
      3, "m/s", 2019, 2020, {MakeUnit(3, {{2019, 0, 0.0f, 0.0f, 0}, {2020, 0, 0.0f, 0.0f, 52704}}, 0, 0.0f)});
  CGridFormatterAnnualMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  ExpectTexts({{0, 0, "0"}, {1, 0, ""}, {2, 0, ""}, {0, 1, "0"}, {1, 1, "0.0"}, {2, 1, ""}});
}

TEST_F(AnnualMeansCaboodleTable, GreysMeansBelowTheThresholdAndShadesEverySecondColumn) {
  const CVizadivaAnnualMeansCaboodle caboodle = MakeSpeeds();
  CGridFormatterAnnualMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  const platform::ColorRef black = platform::MakeColorRef(0, 0, 0);
  const platform::ColorRef grey = platform::MakeColorRef(164, 164, 164);
  const platform::ColorRef white = platform::MakeColorRef(255, 255, 255);
  const platform::ColorRef shaded = platform::MakeColorRef(247, 247, 247);
  const platform::ColorRef allEven = platform::MakeColorRef(243, 243, 243);
  const platform::ColorRef allOdd = platform::MakeColorRef(235, 235, 235);
  ExpectColors({
      // 89.99 % greys the means, not the points or the coverage; 90 % does
      // not grey.
      {2, 0, grey, white}, {3, 0, grey, white}, {0, 0, black, white}, {1, 0, black, white},
      {2, 1, black, white}, {3, 1, black, white},
      // Without points nothing is greyed; the second unit is shaded.
      {6, 0, black, shaded}, {7, 2, black, shaded}, {4, 1, black, shaded},
      // "All" darker, the row heading with the first unit; "IAV" as a year.
      {2, 3, black, allEven}, {6, 3, black, allOdd}, {2, 4, black, white},
      {6, 4, black, shaded},
  });
  // The page takes the row heading's colour from the formatter.
  EXPECT_EQ(formatter.GetBackgroundColor(-1, 3), allEven);
  EXPECT_EQ(formatter.GetBackgroundColor(-1, 2), white);
}

// A year without a record in any unit, and units that begin in different
// years: every row is headed by the year its cells show.
TEST_F(AnnualMeansCaboodleTable, RowsFollowTheFirstYearWhenAYearIsMissingEverywhere) {
  const CVizadivaAnnualMeansCaboodle caboodle =
      MakeCaboodle(3, "m/s", 2018, 2021,
                   {MakeUnit(3, {{2018, 100, 6.0f, 95.0f}, {2020, 200, 7.0f, 95.0f}, {2021, 300, 8.0f, 95.0f}}, 600,
                             7.0f),
                    MakeUnit(3, {{2020, 400, 4.0f, 95.0f}, {2021, 500, 5.0f, 95.0f}}, 900, 4.5f)});
  CGridFormatterAnnualMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 6);
  ExpectTexts({
      {-1, 0, "2018"}, {0, 0, "100"}, {2, 0, "6.00"}, {4, 0, "0"}, {6, 0, ""},
      // No record of 2019 anywhere: no possible step, no coverage.
      {-1, 1, "2019"}, {0, 1, "0"}, {1, 1, ""}, {2, 1, ""}, {4, 1, "0"}, {5, 1, ""}, {6, 1, ""},
      {-1, 2, "2020"}, {0, 2, "200"}, {2, 2, "7.00"}, {4, 2, "400"}, {6, 2, "4.00"},
      {-1, 3, "2021"}, {0, 3, "300"}, {4, 3, "500"}, {6, 3, "5.00"},
      {-1, 4, "All"}, {-1, 5, "IAV"},
  });
}

// A selection of no record (a period the data do not reach) has no year
// row, never one of the year -1; its totals count nothing.
TEST_F(AnnualMeansCaboodleTable, NoRecordShowsNoYear) {
  const CVizadivaAnnualMeansCaboodle caboodle = MakeCaboodle(3, "m/s", 1990, 1990, {MakeUnit(3, {}, 0, 0.0f)});
  CGridFormatterAnnualMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  ExpectTexts({{-1, 0, "All"}, {0, 0, "0"}, {2, 0, ""}, {-1, 1, "IAV"}});
}

// Quantities that are not normalised hide the normalised column and show
// only their units; a direction reads its second set of statistics; no
// "IAV" row but for speeds.
TEST_F(AnnualMeansCaboodleTable, QuantitiesThatAreNotNormalized) {
  struct SCase {
    std::int32_t type;
    const char* units;
    const char* absoluteHeading;
    const char* mean2020;
    const char* allMean;
  };
  const std::vector<SCase> cases = {
      {5, "deg", " (deg)", "181.0", "182.0"},
      {6, "C", " (C)", "181.00", "182.00"},
      {6, "", "", "181.00", "182.00"},
      // Without a decimals setting, six.
      {2, "V", " (V)", "181.000000", "182.000000"},
      {7, "hPa", "Absolute (hPa)", "181.0", "182.0"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.type);
    const CVizadivaAnnualMeansCaboodle caboodle =
        MakeCaboodle(c.type, c.units, 2019, 2021,
                     {MakeUnit(c.type,
                               {{2019, 10, 180.0f, 95.0f}, {2020, 20, 181.0f, 95.0f}, {2021, 30, 183.0f, 95.0f}}, 60,
                               182.0f)});
    CGridFormatterAnnualMeansCaboodle formatter(caboodle);
    Grid().DisplayFormatter(formatter, false);
    EXPECT_EQ(Grid().GetNumberOfRows(), 4);
    ExpectTexts({{2, -1, c.absoluteHeading}, {2, 1, c.mean2020}, {0, 1, "20"}, {0, 3, "60"}, {2, 3, c.allMean},
                 {-1, 3, "All"}});
    EXPECT_EQ(Grid().GetColumnWidth(3), c.type == 7 ? 68 : 0);
    // Hidden, still filled.
    EXPECT_FALSE(formatter.GetCellText(3, 1).isEmpty());
  }
}

// The demo mast's speeds: a row per year from the caboodle's first year,
// each unit's points by year adding up to its count over all data.
TEST_F(AnnualMeansCaboodleTable, SpeedsOfTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  CVizadivaAnnualMeansCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, {"mast_10min_demo"}, aeolyx_engine_lib::CFilterCriteria(workbook),
                                         3, false));
  ASSERT_FALSE(caboodle.m_aVizadivas.empty());
  CGridFormatterAnnualMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  const int years = Grid().GetNumberOfRows() - 2;
  ASSERT_GT(years, 0);
  EXPECT_EQ(Grid().GetNumberOfColumns(), 4 * static_cast<int>(caboodle.m_aVizadivas.size()));
  EXPECT_EQ(Grid().GetText(-1, years).toStdString(), "All");
  for (std::size_t u = 0; u < caboodle.m_aVizadivas.size(); ++u) {
    const int col = 4 * static_cast<int>(u);
    SCOPED_TRACE(u);
    EXPECT_EQ(Grid().GetText(col, -3).toStdString(), caboodle.m_aVizadivas[u].m_sLabel);
    std::uint64_t points = 0;
    for (int row = 0; row < years; ++row) {
      const int year = caboodle.GetFirstYear(0) + row;
      EXPECT_EQ(Grid().GetText(-1, row).toStdString(), std::to_string(year));
      points += caboodle.GetYearCount(static_cast<std::int32_t>(u), year);
      EXPECT_EQ(Grid().GetText(col, row).toStdString(),
                utilities::UInt64ToString(caboodle.GetYearCount(static_cast<std::int32_t>(u), year), true));
    }
    EXPECT_EQ(Grid().GetText(col, years).toStdString(), utilities::UInt64ToString(points, true));
  }
}

// Two vanes of one dataset over a fortnight of 2019, each weighted by its
// own speed: one whose speed is missing at every step has no mean for the
// year nor for "All" (blank, not "0.0", which is north) beside its points,
// and one whose speed was measured has its mean.
TEST_F(AnnualMeansCaboodleTable, NoMeanOfAVaneWithoutItsSpeed) {
  namespace model = aeolyx_engine_lib::testing;
  aeolyx_engine_lib::CWorkbook workbook;
  model::AddMastOfTwoVanes(workbook, 200.0f, 200.0f);
  const struct {
    const char* m_szVane;
    const char* m_szMean;
  } vanes[] = {{model::kVaneWithoutItsSpeed, ""}, {model::kVaneWithItsSpeed, "200.0"}};
  CVizadivaAnnualMeansCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, {"Mast"}, aeolyx_engine_lib::CFilterCriteria(workbook), 5, false));
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 2u);
  CGridFormatterAnnualMeansCaboodle formatter(caboodle);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);  // 2019 and "All"
  for (std::size_t u = 0; u < caboodle.m_aVizadivas.size(); ++u) {
    // Each vane's unit by its label, in whatever order the units come.
    int col = -1;
    for (std::size_t k = 0; k < caboodle.m_aVizadivas.size(); ++k) {
      if (caboodle.m_aVizadivas[k].m_sLabel == vanes[u].m_szVane) {
        col = 4 * static_cast<int>(k);
      }
    }
    ASSERT_GE(col, 0) << vanes[u].m_szVane;
    SCOPED_TRACE(vanes[u].m_szVane);
    for (const int row : {0, 1}) {
      EXPECT_EQ(Grid().GetText(col, row).toStdString(), "2,016") << row;
      EXPECT_EQ(Grid().GetText(col + 2, row).toStdString(), vanes[u].m_szMean) << row;
    }
  }
}

}  // namespace
}  // namespace ui
