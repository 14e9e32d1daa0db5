// The dataset summary, the wind-speed sensor summary, the wind power class
// and the turbine maker's speed table on the mast imported from the demo
// logger file, against figures computed from the file in plain Python
// (single-precision values, double sums).
#include <gtest/gtest.h>

#include <string>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/profiles/vizadiva_wind_power_class.h"
#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing::TestDataPath;

constexpr const char* kSummarisedMast = "mast_10min_demo";

class ImportedMastSummaries : public ::testing::Test {
 protected:
  void SetUp() override {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv")};
    AddDataToWorkbook(m_workbook, request, {});
    const CDataset* dataset = m_workbook.FindDataset(kSummarisedMast);
    ASSERT_NE(dataset, nullptr);
    m_pFrame = dataset->m_pDataFrame.get();
    m_settings.m_idDataset = kSummarisedMast;
    m_settings.m_FilterCriteria = CFilterCriteria(m_workbook);
  }

  CWorkbook m_workbook;
  const CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(ImportedMastSummaries, SensorSummaryAgainstTheFile) {
  CVizadivaWindSpeedSensorSummary unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aSensors.size(), 6u);
  const struct {
    std::size_t row;
    const char* id;
    float mean;
    float patternFactor;
    float cubeRoot;
    float calms;  // percent at or below 3 m/s
  } expected[] = {
      {0, "Spd80mN", 9.5647766f, 1.4915959f, 10.928450f, 1.0638298f},
      {2, "Spd60mN", 8.9718883f, 1.5588171f, 10.402768f, 2.1276596f},
      {4, "Spd40mN", 8.6293351f, 1.5353361f, 9.9550892f, 3.7234043f},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.id);
    const CVizadivaWindSpeedSensorSummary::CSensorData& row = unit.m_aSensors[e.row];
    EXPECT_EQ(row.m_strLabel, m_pFrame->FindColumnByID(e.id)->GetLabel(false));
    EXPECT_EQ(row.m_statsSpeed.m_nCount, 188u);
    EXPECT_NEAR(row.m_statsSpeed.m_fMean, e.mean, 1e-4f);
    EXPECT_NEAR(row.m_fEnergyPatternFactor, e.patternFactor, 1e-4f);
    EXPECT_NEAR(row.m_fCubeRootMeanCubedSpeed, e.cubeRoot, 1e-3f);
    ASSERT_EQ(row.m_fCalmThreshold, 3.0f);
    EXPECT_NEAR(row.m_fCalmFrequency, e.calms, 1e-4f);
    EXPECT_EQ(row.m_statsPowerDensity.m_nCount, 188u);
    EXPECT_GT(row.m_statsSpeed.m_Weibull.m_fA, 0.0f);
    EXPECT_EQ(row.GetMissingCount(), row.m_statsSpeed.m_nPossibleTimeSteps - 188u);
  }
}

TEST_F(ImportedMastSummaries, DatasetSummaryAndWindPowerClass) {
  CVizadivaWindPowerClass powerClass;
  ASSERT_TRUE(powerClass.Calculate(*m_pFrame, m_settings.m_FilterCriteria));
  ASSERT_TRUE(powerClass.m_bValid);
  // Three levels of 80, 60 and 40 m: 50 m lies between the lower two.
  ASSERT_EQ(powerClass.m_aObservations.size(), 3u);
  const float at60 = powerClass.m_aObservations[1].second;
  const float at40 = powerClass.m_aObservations[2].second;
  EXPECT_GT(powerClass.m_fDensityAt50m, std::min(at40, at60));
  EXPECT_LT(powerClass.m_fDensityAt50m, std::max(at40, at60));
  EXPECT_EQ(powerClass.m_iClass, CVizadivaWindPowerClass::GetClassOfDensity(powerClass.m_fDensityAt50m));

  CVizadivaDatasetSummary summary;
  ASSERT_TRUE(summary.Generate(m_workbook, m_settings));
  EXPECT_EQ(summary.m_sWindPowerClass, powerClass.GetClassText());
  EXPECT_EQ(summary.m_sPowerDensityAt50m, powerClass.GetDensityText());
  EXPECT_EQ(summary.m_sPORStart, "2016-01-09 15:30");
  EXPECT_EQ(summary.m_sPOREnd, "2016-01-11 00:00");
  EXPECT_EQ(summary.m_sTimeStep, "10min");
  EXPECT_EQ(summary.m_sCalmThreshold, "3 m/s");
  EXPECT_NE(summary.m_sPowerLawExponent, "n/a");
  EXPECT_NE(summary.m_sRoughnessClass, "n/a");
  EXPECT_FALSE(summary.m_sMoMMTemperature.empty());
}

TEST_F(ImportedMastSummaries, MakersSpeedTableHighestFirstWithMaximums) {
  CVizadivaKESTRANMinMeanMaxSpeed unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aColumnStats.size(), 6u);
  EXPECT_EQ(unit.m_iTimeStepMinutes, 10);
  const float heights[] = {80.0f, 80.0f, 60.0f, 60.0f, 40.0f, 40.0f};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(unit.m_aColumnStats[i].m_sLabel);
    EXPECT_EQ(unit.m_aColumnStats[i].m_fHeightInMetres, heights[i]);
    EXPECT_EQ(unit.m_aColumnStats[i].m_MeanStats.m_nCount, 188u);
    // The file logs maximums, no minimums.
    EXPECT_EQ(unit.m_aColumnStats[i].m_MaxStats.m_nCount, 188u);
    EXPECT_EQ(unit.m_aColumnStats[i].m_MinStats.m_nCount, 0u);
    EXPECT_GE(unit.m_aColumnStats[i].m_MaxStats.m_fMax, unit.m_aColumnStats[i].m_MeanStats.m_fMax);
  }
  EXPECT_NEAR(unit.m_aColumnStats[0].m_MeanStats.m_fMax, 17.04f, 1e-4f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
