// The figures of a dataset under a filter are counted on the grid the
// filter names, each dataset read there, and on its own grid where the
// filter names none: under a condition on the hourly part of the mast (its
// speed 8 to 13 m/s), a filter of no grid counts the hourly part's 8 hours
// and the mast's 24 steps of the 4 hours it shares; on the hourly grid the
// hourly part's 8 hours and the mast's 4 hourly means of those hours. The sensor summary and the diurnal profile, of each. The
// figures are those pandas reads off the two files (the mast's hourly means
// of its six ten-minute steps each: 11.421667, 11.638333, 12.433333 and
// 11.255 at 12:00, 20:00, 21:00 and 23:00).

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/analysis/statistics/summaries/sensor_summary.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/wind_speed_sensor_tables.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;

// One dataset's figures of its speed at 80 m under the condition.
struct SOwnFigures {
  std::uint64_t m_nSteps;
  float m_fMean;
  float m_fMin;
  float m_fMax;
  // The steps and mean speed of each hour of the day (0 steps: no mean).
  std::array<std::uint64_t, 24> m_aHourSteps;
  std::array<float, 24> m_aHourMeans;
};

// pandas: the hours of mast_hourly_part.csv whose Spd80mN lies within 8 to
// 13, and the rows of mast_10min_demo.csv within those hours; on the
// hourly grid the mast's hourly means.
const SOwnFigures kHourly{8,
                          10.33875f,
                          8.04f,
                          12.12f,
                          {1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1},
                          {9.16f, 0, 0, 0, 8.04f, 11.09f, 0, 0, 0, 0, 0, 9.44f, 9.54f, 0, 0, 0, 0, 0, 0, 0, 12.12f,
                           11.70f, 0, 11.62f}};
const SOwnFigures kMast{24,
                        11.687083f,
                        9.54f,
                        13.83f,
                        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 6, 0, 6},
                        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11.421667f, 0, 0, 0, 0, 0, 0, 0, 11.638333f,
                         12.433333f, 0, 11.255f}};
const SOwnFigures kMastInHours{4,
                               11.687083f,
                               11.255f,
                               12.433333f,
                               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1},
                               kMast.m_aHourMeans};

class CountsOnTheSelectionGrid : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kHourlyPartOfTheMastFile});
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
    m_pMast = m_workbook.m_apDatasets[0]->m_pDataFrame.get();
    m_pHourly = m_workbook.m_apDatasets[1]->m_pDataFrame.get();
    m_pMastSpeed = m_pMast->FindColumnByID("Spd80mN");
    m_pHourlySpeed = m_pHourly->FindColumnByID("Spd80mN");
    ASSERT_NE(m_pMastSpeed, nullptr);
    ASSERT_NE(m_pHourlySpeed, nullptr);
  }
  bool OnHours() const { return GetParam(); }
  const SOwnFigures& MastFigures() const { return OnHours() ? kMastInHours : kMast; }
  const SOwnFigures& HourlyFigures() const { return kHourly; }
  // The condition on the hourly speed, on no grid of its own or (the
  // parameter) on the hourly one.
  CFilterCriteria Filter() const {
    CFilterCriteria filter(*m_pMast);
    filter.AddDataCriterionBetween(m_pHourlySpeed->GetTriKey(), 8.0f, 13.0f, false);
    if (GetParam()) {
      filter.SetTimeContext(*m_pHourly);
    }
    return filter;
  }

  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
  const CDataFrame* m_pMast = nullptr;
  const CDataFrame* m_pHourly = nullptr;
  const CDataColumn* m_pMastSpeed = nullptr;
  const CDataColumn* m_pHourlySpeed = nullptr;
};

TEST_P(CountsOnTheSelectionGrid, TheSensorSummaryCountsTheStepsOfTheFiltersGrid) {
  aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary summary;
  ASSERT_TRUE(summary.Analyze(m_workbook, {m_pMastSpeed->GetTriKey(), m_pHourlySpeed->GetTriKey()}, Filter()));
  ASSERT_EQ(summary.m_aSensors.size(), 2u);
  const CGridFormatterWindSpeedSensorSummary table(summary, false);
  for (const std::size_t i : {std::size_t{0}, std::size_t{1}}) {
    const SOwnFigures& expected = i == 0 ? MastFigures() : HourlyFigures();
    const auto& row = summary.m_aSensors[i];
    SCOPED_TRACE(row.m_strLabel);
    EXPECT_EQ(row.m_statsSpeed.m_nCount, expected.m_nSteps);
    EXPECT_EQ(row.m_statsSpeed.m_nPossibleTimeSteps, expected.m_nSteps) << "every step let through holds a speed";
    EXPECT_NEAR(row.m_statsSpeed.m_fMean, expected.m_fMean, 1e-4f);
    EXPECT_NEAR(row.m_statsSpeed.m_fMin, expected.m_fMin, 1e-4f);
    EXPECT_NEAR(row.m_statsSpeed.m_fMax, expected.m_fMax, 1e-4f);
    EXPECT_LE(row.m_fCalmFrequency, 100.0f);
    const int col = static_cast<int>(i);
    EXPECT_EQ(table.GetCellText(col, 16).toStdString(), std::to_string(expected.m_nSteps));
    EXPECT_EQ(table.GetCellText(col, 17).toStdString(), std::to_string(expected.m_nSteps));
    EXPECT_DOUBLE_EQ(table.GetCellText(col, 19).toDouble(), 100.0) << table.GetCellText(col, 19).toStdString();
  }
}

TEST_P(CountsOnTheSelectionGrid, TheDiurnalProfileCountsTheHoursOfTheFiltersGrid) {
  for (const CDataColumn* pSpeed : {m_pMastSpeed, m_pHourlySpeed}) {
    const SOwnFigures& expected = pSpeed == m_pMastSpeed ? MastFigures() : HourlyFigures();
    aeolyx_engine_lib::CVizadivaDiurnalProfile profile;
    ASSERT_TRUE(profile.CalculateForColumn(pSpeed, Filter()));
    std::uint64_t total = 0;
    for (std::size_t hour = 0; hour < 24; ++hour) {
      SCOPED_TRACE(pSpeed->GetLabel(true) + " at " + std::to_string(hour) + ":00");
      EXPECT_EQ(profile.m_aHours[hour].m_nCount, expected.m_aHourSteps[hour]);
      if (expected.m_aHourSteps[hour] > 0) {
        EXPECT_NEAR(profile.m_aHours[hour].m_fMean, expected.m_aHourMeans[hour], 1e-4f);
      }
      total += profile.m_aHours[hour].m_nCount;
    }
    EXPECT_EQ(total, expected.m_nSteps);
  }
}

// Under concurrency across the two datasets each row counts the steps the
// datasets share, of as many possible within the period the two share
// (the hourly part's other 4 hours lie outside the mast's record), on one
// grid for both: on the hourly grid the filter names the 4 shared hours, on
// no grid of the filter's the mast's (the workbook's first), the 24
// ten-minute steps of those hours, each hourly speed held through its hour;
// the hourly speed's mean over them 11.245, the mast's that of its steps or
// of its hourly means (one mean of the same six steps an hour), as pandas
// counts them.
TEST_P(CountsOnTheSelectionGrid, TheSensorSummaryCountsTheSharedStepsOfTheFiltersGrid) {
  CFilterCriteria filter = Filter();
  filter.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
  aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary summary;
  ASSERT_TRUE(summary.Analyze(m_workbook, {m_pMastSpeed->GetTriKey(), m_pHourlySpeed->GetTriKey()}, filter));
  ASSERT_EQ(summary.m_aSensors.size(), 2u);
  const CGridFormatterWindSpeedSensorSummary table(summary, false);
  struct SRow {
    float m_fMeanOfThePairs;
    const char* m_szPossible;
    const char* m_szValid;
    const char* m_szMissing;
    double m_dRecovery;
  };
  const char* const steps = OnHours() ? "4" : "24";
  const SRow expected[] = {{11.687083f, steps, steps, "0", 100.0}, {11.245f, steps, steps, "0", 100.0}};
  for (int col = 0; col < 2; ++col) {
    const auto& row = summary.m_aSensors[static_cast<std::size_t>(col)];
    const SRow& want = expected[col];
    SCOPED_TRACE(row.m_strLabel);
    EXPECT_NEAR(row.m_statsSpeed.m_fMean, want.m_fMeanOfThePairs, 1e-4f);
    EXPECT_EQ(table.GetCellText(col, 16).toStdString(), want.m_szPossible);
    EXPECT_EQ(table.GetCellText(col, 17).toStdString(), want.m_szValid);
    EXPECT_EQ(table.GetCellText(col, 18).toStdString(), want.m_szMissing);
    EXPECT_DOUBLE_EQ(table.GetCellText(col, 19).toDouble(), want.m_dRecovery) << table.GetCellText(col, 19).toStdString();
  }
}

// The diurnal profile window's profiles of both speeds on the filter's
// grid: without concurrency each dataset's steps as above; under
// concurrency across the datasets one chain of the 4 hours they share
// (12:00, 20:00, 21:00, 23:00) for both, one hour each on the hourly grid,
// the mast's six ten-minute steps each on no grid of the filter's (the
// hourly speed held through its hour), as pandas counts them.
TEST_P(CountsOnTheSelectionGrid, TheDiurnalProfilesCountTheStepsOfTheFiltersGrid) {
  using aeolyx_engine_lib::CConcurrencyRequirement;
  struct SCase {
    std::int32_t m_nMode;
    std::array<std::uint64_t, 24> m_aMastSteps;
    std::array<std::uint64_t, 24> m_aHourlySteps;
  };
  const SCase cases[] = {{CConcurrencyRequirement::NONE, MastFigures().m_aHourSteps, HourlyFigures().m_aHourSteps},
                         {CConcurrencyRequirement::ACROSS_DATASETS, MastFigures().m_aHourSteps,
                          MastFigures().m_aHourSteps}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_nMode);
    CFilterCriteria filter = Filter();
    filter.m_concurrency.m_iMode = c.m_nMode;
    aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle profiles;
    ASSERT_TRUE(
        profiles.GenerateVizadivasForColumns(m_workbook, {m_pMastSpeed->GetTriKey(), m_pHourlySpeed->GetTriKey()}, filter));
    for (const auto& [pSpeed, steps] : {std::pair{m_pMastSpeed, c.m_aMastSteps}, std::pair{m_pHourlySpeed, c.m_aHourlySteps}}) {
      const aeolyx_engine_lib::CVizadivaDiurnalProfile* pProfile = profiles.GetDiurnalProfile(pSpeed->GetTriKey());
      ASSERT_NE(pProfile, nullptr);
      std::array<std::uint64_t, 24> counted{};
      for (std::size_t hour = 0; hour < 24; ++hour) {
        counted[hour] = pProfile->m_aHours[hour].m_nCount;
        if (steps[hour] > 0 && pSpeed == m_pHourlySpeed) {
          EXPECT_NEAR(pProfile->m_aHours[hour].m_fMean, kHourly.m_aHourMeans[hour], 1e-4f) << hour;
        }
      }
      EXPECT_EQ(counted, steps) << pSpeed->GetLabel(true);
    }
  }
}

// The met tower's sensor summary is of one dataset: a filter's concurrency
// across datasets pairs it with none, and its rows count the steps of the
// filter's grid (the mast's 24 ten-minute steps, or its 4 hourly means), as
// pandas counts them.
TEST_P(CountsOnTheSelectionGrid, TheMetTowerSensorSummaryCountsTheFiltersGridUnderAnyConcurrency) {
  for (const std::int32_t mode : {aeolyx_engine_lib::CConcurrencyRequirement::NONE,
                                  aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS}) {
    SCOPED_TRACE(mode);
    CFilterCriteria filter = Filter();
    filter.m_concurrency.m_iMode = mode;
    const aeolyx_engine_lib::SSensorSummaryRow row =
        aeolyx_engine_lib::CVizadivaSensorSummary::MakeSensorRow(*m_pMast, filter, "Spd80mN", "");
    EXPECT_EQ(row.m_Stats.m_nCount, MastFigures().m_nSteps);
    EXPECT_EQ(row.m_Stats.m_nPossibleTimeSteps, MastFigures().m_nSteps);
    EXPECT_NEAR(row.m_Stats.m_fMean, MastFigures().m_fMean, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(EachGridOfTheFilter, CountsOnTheSelectionGrid, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("OnTheHourlyGrid") : std::string("OnNoGridOfItsOwn");
                         });

// Under concurrency across the two datasets, the steps they share on the
// mast's grid (10 January 12:00 to 23:50): the hourly part's profile reads
// its hours 12:00 to 23:00 there, six ten-minute steps each.
TEST(CountsOnTheSelectionGridUnderConcurrency, TheDiurnalProfileReadsTheSharedStepsOnTheirGrid) {
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile, testing::kHourlyPartOfTheMastFile});
  ASSERT_EQ(workbook.m_apDatasets.size(), 2u);
  const CDataFrame& mast = *workbook.m_apDatasets[0]->m_pDataFrame;
  const CDataColumn* pHourly = workbook.m_apDatasets[1]->m_pDataFrame->FindColumnByID("Spd80mN");
  ASSERT_NE(pHourly, nullptr);
  CFilterCriteria concurrent(mast);
  concurrent.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
  const aeolyx_engine_lib::CSegmentChain shared = aeolyx_engine_lib::GetFilteredSegmentChainForKeys(
      workbook, {mast.FindColumnByID("Spd80mN")->GetTriKey(), pHourly->GetTriKey()}, concurrent);
  ASSERT_EQ(shared.GetNumberOfTimeSteps(), 72) << "the twelve hours on the mast's grid";
  CFilterCriteria onShared(mast);
  onShared.SetSegmentChain(shared);
  aeolyx_engine_lib::CVizadivaDiurnalProfile profile;
  ASSERT_TRUE(profile.CalculateForColumn(pHourly, onShared));
  for (std::size_t hour = 0; hour < 24; ++hour) {
    EXPECT_EQ(profile.m_aHours[hour].m_nCount, hour >= 12 ? 6u : 0u) << hour;
  }
}

}  // namespace
}  // namespace ui
