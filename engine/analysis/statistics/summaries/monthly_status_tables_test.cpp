// The three monthly status tables on synthetic months of ten-minute data.
#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/monthly_flag_application.h"
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"
#include "engine/analysis/statistics/summaries/monthly_project_status.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;

constexpr std::int64_t kStepsPerDay = 144;
constexpr std::int64_t kFebruary = 31 * kStepsPerDay;  // first step of February 2020 in A

// A: January to March 2020 (a leap February). Columns in frame order P,
// T, WS60, WD, WS80, RH. WS80 carries "Icing" (left out of calculations)
// on 446 January steps and lacks 176 February values; WD carries "Tower"
// (counted in calculations). B: 15 February to 15 March, a speed with
// "Icing" on its first day. C: March, a speed flagged "Tower" only.
class MonthlyStatusTables : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pA = AddDataset(m_workbook, "A", "2020-01-01T00:00:00Z", 91 * kStepsPerDay).m_pDataFrame.get();
    AddFlags(*m_pA);
    m_pA->GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast A";
    AddColumn(*m_pA, "P", 7, 1, 2.0f);
    AddColumn(*m_pA, "T", 6, 1, 2.0f);
    AddColumn(*m_pA, "WS60", 3, 1, 60.0f);
    Flag(AddColumn(*m_pA, "WD", 5, 1, 78.0f), "Tower", 0, 99);
    CDataColumn& ws80 = AddColumn(*m_pA, "WS80", 3, 1, 80.0f);
    Flag(ws80, "Icing", 100, 545);
    std::vector<float>& values = ws80.GetValuesForWriting(TestWriteKey());
    std::fill(values.begin() + kFebruary, values.begin() + kFebruary + 176, MissingValue);
    AddColumn(*m_pA, "RH", 8, 1, 2.0f);
    CDataFrame& b = *AddDataset(m_workbook, "B", "2020-02-15T00:00:00Z", 30 * kStepsPerDay).m_pDataFrame;
    AddFlags(b);
    Flag(AddColumn(b, "WSB", 3, 1, 80.0f), "Icing", 0, kStepsPerDay - 1);
    CDataFrame& c = *AddDataset(m_workbook, "C", "2020-03-01T00:00:00Z", 31 * kStepsPerDay).m_pDataFrame;
    AddFlags(c);
    Flag(AddColumn(c, "WSC", 3, 1, 80.0f), "Tower", 0, 9);
    m_settings.m_FilterCriteria = CFilterCriteria(m_workbook);
  }

  static void AddFlags(CDataFrame& frame) {
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Tower", 0, true, true, ""));
  }
  static void Flag(CDataColumn& column, const std::string& flagID, std::int64_t first, std::int64_t last) {
    column.GetFlaggedSegmentsForWriting(TestWriteKey())
        .SetChain(flagID, CSegmentChain(*column.GetDataFrame(), {first, last}));
  }

  CWorkbook m_workbook;
  CDataFrame* m_pA = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(MonthlyStatusTables, FlagApplicationSharesOfTheMonthsSteps) {
  CVizadivaMonthlyFlagApplication unit;
  EXPECT_TRUE(unit.UsesMonth());
  EXPECT_FALSE(unit.AllowsMonthFilter());
  EXPECT_FALSE(unit.AllowsDateRangeFilter());
  m_settings.m_YearMonth = CYearMonth(2020, 1);
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));  // always
  EXPECT_EQ(unit.m_iYear, 2020);
  EXPECT_EQ(unit.m_iMonth, 1);
  EXPECT_FLOAT_EQ(unit.m_fHighlightThreshold, 5.0f);
  // C's flags all count in calculations: no row. B does not reach January
  // but carries a left-out flag: its ratios are 0.
  ASSERT_EQ(unit.m_aRows.size(), 2u);
  const auto& a = unit.m_aRows[0];
  EXPECT_EQ(a.m_sNickname, "Mast A");
  std::vector<std::string> order;
  for (const auto& column : a.m_aColumns) {
    order.push_back(column.m_idColumn);
  }
  // By type: speeds, direction, temperature, humidity, pressure.
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.end()),
            (std::vector<std::string>{"WD", "T", "RH", "P"}));
  EXPECT_EQ(unit.GetFlagIDs(), std::vector<std::string>{"Icing"});
  const std::size_t ws80 = order[0] == "WS80" ? 0 : 1;
  EXPECT_FLOAT_EQ(unit.GetApplicationRatio(0, ws80, 0), 446.0f * 100.0f / 4464.0f);  // 9.991039, highlighted
  EXPECT_FLOAT_EQ(unit.GetApplicationRatio(0, 1 - ws80, 0), 0.0f);
  EXPECT_EQ(unit.m_aRows[1].m_idDataset, "B");
  EXPECT_FLOAT_EQ(unit.GetApplicationRatio(1, 0, 0), 0.0f);
  EXPECT_FLOAT_EQ(unit.GetApplicationRatio(2, 0, 0), -1.0f);
  EXPECT_FLOAT_EQ(unit.GetApplicationRatio(0, 6, 0), -1.0f);
  EXPECT_FLOAT_EQ(unit.GetApplicationRatio(0, 0, 1), -1.0f);

  // A flag that no longer occurs keeps its place, without ratios.
  m_pA->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Birds", 0, true, false, ""));
  Flag(*m_pA->FindColumnByID("T"), "Birds", 0, 0);
  unit.Generate(m_workbook, m_settings);
  m_pA->FindColumnByID("T")->GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
  m_workbook.GetDataset("B")->m_bActive = false;
  unit.Generate(m_workbook, m_settings);
  EXPECT_EQ(unit.GetFlagIDs(), (std::vector<std::string>{"Birds", "Icing"}));
  EXPECT_FLOAT_EQ(unit.GetApplicationRatio(0, 0, 0), -1.0f);
  EXPECT_EQ(unit.m_aRows.size(), 1u);
}

TEST_F(MonthlyStatusTables, TwelveMonthsEndingWithTheChosenOne) {
  const struct {
    CYearMonth m_chosen;
    CYearMonth m_first;
  } cases[] = {{{2020, 3}, {2019, 4}}, {{2020, 12}, {2020, 1}}, {{2021, 1}, {2020, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_chosen.m_iMonthOneIndexed);
    const CYearMonthArray months = GetTwelveMonthsEndingWith(c.m_chosen);
    ASSERT_EQ(months.m_aMonths.size(), 12u);
    EXPECT_EQ(months.m_aMonths.front(), c.m_first);
    EXPECT_EQ(months.m_aMonths.back(), c.m_chosen);
  }
}

TEST_F(MonthlyStatusTables, MeanSpeedAndCoverageOfTheTwelveMonths) {
  CVizadivaMonthlyMeanSpeedAndDCR unit;
  m_settings.m_YearMonth = CYearMonth(2020, 3);
  // Without concurrency the filter's other conditions do not count.
  m_settings.m_FilterCriteria.AddDataCriterionAtLeast(TriKey("A", "", "WS80"), 5.0f);
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_Months.m_aMonths.front(), CYearMonth(2019, 4));
  ASSERT_EQ(unit.m_aRows.size(), 3u);
  const auto& a = unit.m_aRows[0];
  EXPECT_EQ(a.m_idColumn, "WS80");
  EXPECT_EQ(a.m_sDatasetName, "Mast A");
  ASSERT_EQ(a.m_aMonths.size(), 12u);
  // April 2019 is not covered; January loses its iced steps; the leap
  // February has 4176 possible steps.
  EXPECT_EQ(a.m_aMonths[0].m_Stats.m_nCount, 0u);
  EXPECT_FLOAT_EQ(a.m_aMonths[0].m_fCoverage, 0.0f);
  EXPECT_FLOAT_EQ(a.m_aMonths[9].m_fCoverage, (4464.0f - 446.0f) * 100.0f / 4464.0f);
  EXPECT_EQ(a.m_aMonths[10].m_Stats.m_nCount, 4000u);
  EXPECT_FLOAT_EQ(a.m_aMonths[10].m_fCoverage, 95.78544f);
  const float values = 91.0f * kStepsPerDay - 446.0f - 176.0f;
  EXPECT_FLOAT_EQ(a.m_fYearCoverage, values * 100.0f / (366.0f * kStepsPerDay));
  EXPECT_FLOAT_EQ(a.m_fEntireCoverage, values * 100.0f / (91.0f * kStepsPerDay));

  // Across datasets only the steps where every primary speed passes count:
  // C starts on 1 March and B ends on 15 March.
  m_settings.m_FilterCriteria = CFilterCriteria(m_workbook);
  m_settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aRows.size(), 3u);
  for (const auto& row : unit.m_aRows) {
    SCOPED_TRACE(row.m_idDataset);
    EXPECT_EQ(row.m_aMonths[10].m_Stats.m_nCount, 0u);
    EXPECT_EQ(row.m_aMonths[11].m_Stats.m_nCount, static_cast<std::uint64_t>(15 * kStepsPerDay));
    EXPECT_FLOAT_EQ(row.m_aMonths[11].m_fCoverage, 15.0f * kStepsPerDay * 100.0f / 4464.0f);
  }
}

TEST_F(MonthlyStatusTables, ProjectStatusRecoveryOverTheListedColumns) {
  CVizadivaMonthlyProjectStatus unit;
  m_settings.m_YearMonth = CYearMonth(2020, 2);
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aRows.size(), 3u);
  const auto& a = unit.m_aRows[0];
  ASSERT_EQ(a.m_aTypes.size(), 6u);
  EXPECT_EQ(a.m_aTypes[1].m_iType, 5);
  EXPECT_EQ(a.m_aTypes[2].m_aColumns.size(), 0u);  // no vertical speed
  // Six columns of February, one lacking 176 values.
  EXPECT_FLOAT_EQ(a.m_fMonthRecovery, (6.0f * 4176.0f - 176.0f) * 100.0f / (6.0f * 4176.0f));
  EXPECT_TRUE(unit.HasColumnEntry(0, 3, 1));
  EXPECT_FALSE(unit.HasColumnEntry(0, 4, 0));
  EXPECT_FALSE(unit.HasColumnEntry(3, 3, 0));
  EXPECT_EQ(unit.GetColumnEntry(0, 6, 0).m_idColumn, "T");
  EXPECT_EQ(unit.GetColumnEntry(0, 6, 1).m_idColumn, "");

  // Two speeds of a month of 31 days, 4000 and 4464 values.
  CWorkbook workbook;
  CDataFrame& frame = *AddDataset(workbook, "D", "2020-03-01T00:00:00Z", 31 * kStepsPerDay).m_pDataFrame;
  std::vector<float>& speed = AddColumn(frame, "WS1", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  std::fill(speed.begin(), speed.begin() + 464, MissingValue);
  AddColumn(frame, "WS2", 3, 1, 60.0f);
  AddColumn(*AddDataset(workbook, "E", "2020-03-01T00:00:00Z", 10).m_pDataFrame, "Batt", 16, 1);
  m_settings.m_YearMonth = CYearMonth(2020, 3);
  ASSERT_TRUE(unit.Generate(workbook, m_settings));
  EXPECT_FLOAT_EQ(unit.m_aRows[0].m_fMonthRecovery, 94.80287f);
  // No listed column: both rates -1, not 0.
  EXPECT_FLOAT_EQ(unit.m_aRows[1].m_fMonthRecovery, -1.0f);
  EXPECT_FLOAT_EQ(unit.m_aRows[1].m_fYearRecovery, -1.0f);
  // A month no dataset reaches.
  m_settings.m_YearMonth = CYearMonth(2018, 3);
  ASSERT_TRUE(unit.Generate(workbook, m_settings));
  EXPECT_FLOAT_EQ(unit.m_aRows[0].m_fMonthRecovery, -1.0f);
  EXPECT_FLOAT_EQ(unit.m_aRows[0].m_fYearRecovery, -1.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
