// The RSD comparison of a device whose steps lie off the reference's: the
// device's record five minutes later than the mast's, or on whole hours
// beside ten-minute steps. Under concurrency across the datasets every part
// of the window pairs the two records alike, on the reference's grid with
// the device's values resampled onto it: the sensor summary, the months,
// the histograms, the roses, the shear comparison and the testing page's
// trials read the pairs the comparison test and the sector correlation
// judge, whichever dataset the workbook holds first. The figures are those
// of the pairs worked out apart from the program (the device's values
// averaged over the part of each reference step its own steps cover, kept
// at half the step or more).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>

#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/records_off_the_grid_test_helpers.h"
#include "ui/analysis/dlg_analyze_rsd_comparison.h"
#include "ui/analysis/dlg_analyze_rsd_tab_compare.h"
#include "ui/analysis/dlg_analyze_rsd_tab_testing.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

using Compare = CDlgAnalyzeRSDtabCompare;
using aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary;

// One sensor's figures over the pairs.
struct SSensorFigures {
  float m_fMean;
  float m_fCubeRootMeanCubed;
  float m_fEnergyPatternFactor;
  float m_fCalmsPercent;
};

// The pairs of one range of reference speeds.
struct SRangeFigures {
  std::size_t m_nPairs;
  float m_fMeanDeviation;  // device - reference
  float m_fSDOfDeviation;
  float m_fRSquared;
};

struct SStepCase {
  const char* m_szName;
  testing::ERecord m_eDevice;
  testing::ERecord m_eReference;
  bool m_bDeviceFirst;  // in the workbook's order
  std::uint64_t m_nPairs;
  SSensorFigures m_device;
  SSensorFigures m_reference;
  SRangeFigures m_above2;
  SRangeFigures m_4to16;
  // The shear of 80 m over 40 m (the time-step mean of each step's
  // exponent of the two heights' mean speeds) over the steps at which
  // every speed of both datasets pairs.
  std::int32_t m_nShearPairs;
  float m_fDeviceShear;
  float m_fReferenceShear;
  // The steps at which both datasets' directions pair.
  std::uint64_t m_nDirectionPairs;
  // The steps of the shear by sector: every speed of both datasets at
  // 3 m/s or more, both directions there.
  std::uint64_t m_nSectorShearSteps;
};

void PrintTo(const SStepCase& c, std::ostream* os) { *os << c.m_szName; }

class RSDComparisonOfStepsOffTheReference : public ::testing::TestWithParam<SStepCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    const SStepCase& c = GetParam();
    const std::string device = testing::WriteRecord(m_folder, c.m_eDevice);
    const std::string reference = testing::WriteRecord(m_folder, c.m_eReference);
    testing::ImportAsDataset(m_workbook, c.m_bDeviceFirst ? device : reference);
    testing::ImportAsDataset(m_workbook, c.m_bDeviceFirst ? reference : device);
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
    m_workbook.m_apDatasets.at(c.m_bDeviceFirst ? 0 : 1)
        ->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey())
        .m_eStationType = static_cast<std::int32_t>(aeolyx_engine_lib::EDatasetType::LIDAR);
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeVMRRSDComparison>(IDD_ANALYZE_RSD_COMPARISON, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
    ASSERT_EQ(m_pWindow->GetFilterCriteria()->m_concurrency.m_iMode,
              aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS)
        << "the window asks concurrency across the datasets";
    ASSERT_EQ(m_pWindow->GetSettings().m_RSDDataset.m_idDataset,
              m_workbook.m_apDatasets.at(c.m_bDeviceFirst ? 0 : 1)->m_sDatasetID);
  }
  Compare& Page() const { return *m_pWindow->GetComparePage(); }
  void Show(Compare::EDisplay display) const {
    Page().SelectDisplay(display);
    QCoreApplication::processEvents();
  }

  testing::CTestApplicationServices m_services;
  QTemporaryDir m_folder;
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeVMRRSDComparison> m_pWindow;
};

void ExpectSensor(const CVizadivaWindSpeedSensorSummary::CSensorData& row, std::uint64_t valid,
                  const SSensorFigures& expected) {
  SCOPED_TRACE(row.m_strLabel);
  EXPECT_EQ(row.m_statsSpeed.m_nCount, valid);
  EXPECT_NEAR(row.m_statsSpeed.m_fMean, expected.m_fMean, 2e-4f);
  EXPECT_NEAR(row.m_fCubeRootMeanCubedSpeed, expected.m_fCubeRootMeanCubed, 2e-4f);
  EXPECT_NEAR(row.m_fEnergyPatternFactor, expected.m_fEnergyPatternFactor, 2e-4f);
  EXPECT_NEAR(row.m_fCalmFrequency, expected.m_fCalmsPercent, 1e-3f);
}

// Each sensor is read over the pairs, the device's values at the
// reference's steps, and counted on the grid they pair on: its valid points
// the pairs, its possible points the reference's steps within the period
// the two records share, in whole steps of that grid: 195 ten-minute steps
// from 9 January 2016 15:30 to 10 January 23:50 (the device five minutes
// later too), 31 whole hours, or the 186 ten-minute steps of the 31 hours a
// device of whole hours spans, as the demo mast's stamps count them.
TEST_P(RSDComparisonOfStepsOffTheReference, TheSensorSummaryReadsTheSensorsOverThePairs) {
  const SStepCase& c = GetParam();
  Show(Compare::SENSOR_SUMMARY);
  const CVizadivaWindSpeedSensorSummary* pSummary = Page().GetSensorSummary();
  ASSERT_NE(pSummary, nullptr);
  ASSERT_EQ(pSummary->m_aSensors.size(), 2u) << "the device's speed, then the reference's";
  std::uint64_t possible = 195;
  if (c.m_eReference == testing::ERecord::WHOLE_HOURS) {
    possible = 31;
  } else if (c.m_eDevice == testing::ERecord::WHOLE_HOURS) {
    possible = 186;
  }
  const std::uint64_t valid[] = {c.m_nPairs, c.m_nPairs};
  ExpectSensor(pSummary->m_aSensors[0], valid[0], c.m_device);
  ExpectSensor(pSummary->m_aSensors[1], valid[1], c.m_reference);
  EXPECT_EQ(pSummary->m_aSensors[0].m_statsSpeed.m_nPossibleTimeSteps, possible) << "the device's";
  EXPECT_EQ(pSummary->m_aSensors[1].m_statsSpeed.m_nPossibleTimeSteps, possible) << "the reference's";
  const CGridFormattedData& grid = *Page().GetGrid();
  ASSERT_EQ(grid.GetText(-1, 17), QStringLiteral("Valid data points"));
  for (int col = 0; col < 2; ++col) {
    EXPECT_EQ(grid.GetText(col, 17), QString::number(valid[col])) << col;
  }
}

// The test's pairs are the same, each range's the share of them its
// reference speeds admit.
TEST_P(RSDComparisonOfStepsOffTheReference, TheComparisonTestJudgesThePairs) {
  const SStepCase& c = GetParam();
  Show(Compare::COMPARISON_TEST);
  const aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest* pTest = Page().GetComparisonTest();
  ASSERT_NE(pTest, nullptr);
  for (const auto& [pRange, expected] : {std::pair{&pTest->m_Above2MPS, c.m_above2}, std::pair{&pTest->m_4to16MPS, c.m_4to16}}) {
    SCOPED_TRACE(expected.m_nPairs);
    EXPECT_EQ(pRange->m_afDeviations.size(), expected.m_nPairs);
    EXPECT_NEAR(pRange->m_DeviationStats.m_fMean, expected.m_fMeanDeviation, 2e-4f);
    EXPECT_NEAR(pRange->m_DeviationStats.m_fSD, expected.m_fSDOfDeviation, 2e-4f);
    EXPECT_NEAR(pRange->m_Regression.m_fR2, expected.m_fRSquared, 2e-4f);
  }
}

// The sector correlation and the speed histograms count the same pairs.
TEST_P(RSDComparisonOfStepsOffTheReference, TheCorrelationAndTheHistogramsCountThePairs) {
  const SStepCase& c = GetParam();
  Show(Compare::CORRELATION_BY_SECTOR);
  ASSERT_NE(Page().GetCorrelationBySector(), nullptr);
  EXPECT_EQ(Page().GetCorrelationBySector()->m_AllData.m_iCount, c.m_nPairs);
  Show(Compare::SPEED_HISTOGRAM);
  ASSERT_NE(Page().GetHistograms(), nullptr);
  ASSERT_EQ(Page().GetHistograms()->m_aVizadivas.size(), 2u);
  for (const auto& entry : Page().GetHistograms()->m_aVizadivas) {
    const std::vector<std::uint64_t>& counts = entry.m_vizadiva.m_anCounts;
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}) + entry.m_vizadiva.m_nOutside,
              c.m_nPairs)
        << entry.m_sLabel;
  }
}

// The months of both datasets are read over the pairs, the roses over the
// steps at which both directions pair.
TEST_P(RSDComparisonOfStepsOffTheReference, TheMonthsAndTheRosesReadThePairs) {
  const SStepCase& c = GetParam();
  Show(Compare::MONTHLY_MEANS);
  ASSERT_NE(Page().GetMonthlyMeans(), nullptr);
  const auto& months = Page().GetMonthlyMeans()->m_aVizadivas;
  ASSERT_EQ(months.size(), 2u) << "the device's speed, then the reference's";
  for (const auto& [pMonths, expected] : {std::pair{&months[0], c.m_device}, std::pair{&months[1], c.m_reference}}) {
    SCOPED_TRACE(pMonths->m_sLabel);
    EXPECT_EQ(pMonths->m_Unit.m_Total.m_Stats.m_nCount, c.m_nPairs);
    EXPECT_NEAR(pMonths->m_Unit.m_Total.m_Stats.m_fMean, expected.m_fMean, 2e-4f);
  }
  Show(Compare::FREQUENCY_ROSE);
  ASSERT_NE(Page().GetFrequencyBySector(), nullptr);
  ASSERT_EQ(Page().GetFrequencyBySector()->m_aEntries.size(), 2u);
  for (const auto& entry : Page().GetFrequencyBySector()->m_aEntries) {
    const auto& total = entry.m_frequency.GetTotal();
    EXPECT_EQ(total.m_nCount + total.m_nCalmCount, c.m_nDirectionPairs) << entry.m_sLabel;
  }
}

// Both datasets' shear profiles are read over the same pairs.
TEST_P(RSDComparisonOfStepsOffTheReference, TheShearComparisonReadsThePairs) {
  const SStepCase& c = GetParam();
  Show(Compare::SHEAR_BY_HEIGHT);
  ASSERT_NE(Page().GetShearComparison(), nullptr);
  const std::vector<aeolyx_engine_lib::SShearComparisonRow>& rows = Page().GetShearComparison()->m_aRows;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].m_sRSDHeights, "80m & 40m");
  EXPECT_EQ(rows[0].m_iRSDTimeSteps, c.m_nShearPairs);
  EXPECT_EQ(rows[0].m_iReferenceTimeSteps, c.m_nShearPairs);
  EXPECT_NEAR(rows[0].m_fRSDShearExponent, c.m_fDeviceShear, 2e-5f);
  EXPECT_NEAR(rows[0].m_fReferenceShearExponent, c.m_fReferenceShear, 2e-5f);
}

// Both datasets' shear by sector is read over the same pairs, each step
// with a direction in one sector; the veer limit it enforces reads each
// dataset's veer from its vanes.
TEST_P(RSDComparisonOfStepsOffTheReference, TheShearBySectorReadsThePairs) {
  const SStepCase& c = GetParam();
  Show(Compare::SHEAR_BY_SECTOR);
  ASSERT_NE(Page().GetShearBySector(), nullptr);
  const auto& entries = Page().GetShearBySector()->m_lstVizadivas;
  ASSERT_EQ(entries.size(), 2u) << "the device, then the reference";
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.m_sName);
    const aeolyx_engine_lib::CVizadivaWindShearProfileBySector& bySector = entry.m_Vizadiva.m_BySector;
    EXPECT_EQ(bySector.m_AllSectorsProfile.GetFirstMeasurementTimeSteps(), c.m_nSectorShearSteps);
    EXPECT_EQ(bySector.m_Profile.GetFirstMeasurementTimeSteps(), c.m_nSectorShearSteps);
    EXPECT_TRUE(bySector.m_AllSectorsProfile.HasValidShearParameters());
    std::uint64_t inSectors = 0;
    for (const auto& sector : bySector.m_aSectorProfiles) {
      inSectors += sector.GetFirstMeasurementTimeSteps();
    }
    EXPECT_EQ(inSectors, c.m_nSectorShearSteps);
  }
  if (c.m_eDevice == c.m_eReference) {
    EXPECT_FLOAT_EQ(entries[0].m_Vizadiva.m_BySector.m_AllSectorsProfile.GetPowerLawExponent(),
                    entries[1].m_Vizadiva.m_BySector.m_AllSectorsProfile.GetPowerLawExponent());
  }
  const CGridFormattedData& grid = *Page().GetGrid();
  const int allSectors = static_cast<int>(entries[0].m_Vizadiva.m_BySector.m_aSectorProfiles.size());
  ASSERT_EQ(grid.GetText(-1, allSectors), QStringLiteral("All Sectors"));
  EXPECT_EQ(grid.GetText(0, allSectors), QString::number(c.m_nSectorShearSteps));
  EXPECT_EQ(grid.GetText(3, allSectors), QString::number(c.m_nSectorShearSteps));
}

// The testing page's trials start from the device's speed over the same
// pairs of every chosen speed.
TEST_P(RSDComparisonOfStepsOffTheReference, TheTrialsStartFromTheDevicesSpeedOverThePairs) {
  const SStepCase& c = GetParam();
  m_pWindow->GetTabs()->setCurrentWidget(m_pWindow->GetTestingPage());
  QCoreApplication::processEvents();
  const auto& trials = m_pWindow->GetTestingPage()->GetTrials().GetTrials();
  ASSERT_FALSE(trials.empty());
  for (const auto& trial : trials) {
    ASSERT_TRUE(trial.m_okSourceColumn.has_value());
    ASSERT_EQ(*trial.m_okSourceColumn, m_pWindow->GetSettings().m_RSDDataset.m_kSpeedColumn);
    EXPECT_EQ(trial.m_SourceStatistics.m_nCount, static_cast<std::uint64_t>(c.m_nShearPairs)) << trial.m_sName;
    EXPECT_NEAR(trial.m_SourceStatistics.m_fMean, c.m_device.m_fMean, 2e-4f) << trial.m_sName;
  }
}

// Worked out with pandas from the mast file: the reference's valid steps at
// which the device's resampled speed is valid, then the figures of those
// pairs (calms at or below 3 m/s; deviations' spread of n - 1; the shear
// of every speed column of both, the device's resampled alike; the
// directions' pairs likewise; the shear by sector's steps those at which
// all of them pair).
INSTANTIATE_TEST_SUITE_P(
    Records, RSDComparisonOfStepsOffTheReference,
    ::testing::Values(
        SStepCase{"the same steps", testing::ERecord::MAST, testing::ERecord::MAST, false, 188,
                  {9.564777f, 10.928450f, 1.491596f, 1.063830f},
                  {9.564777f, 10.928450f, 1.491596f, 1.063830f},
                  {188, 0.0f, 0.0f, 1.0f},
                  {177, 0.0f, 0.0f, 1.0f},
                  188, 0.168011f, 0.168011f, 188, 181},
        SStepCase{"five minutes later, the device first", testing::ERecord::FIVE_MINUTES_LATER, testing::ERecord::MAST, true, 188,
                  {9.557282f, 10.909850f, 1.487487f, 1.063830f},
                  {9.564777f, 10.928450f, 1.491596f, 1.063830f},
                  {188, -0.007495f, 0.427543f, 0.987400f},
                  {177, -0.016845f, 0.405873f, 0.987065f},
                  188, 0.165911f, 0.168011f, 188, 180},
        SStepCase{"five minutes later, the mast first", testing::ERecord::FIVE_MINUTES_LATER, testing::ERecord::MAST, false, 188,
                  {9.557282f, 10.909850f, 1.487487f, 1.063830f},
                  {9.564777f, 10.928450f, 1.491596f, 1.063830f},
                  {188, -0.007495f, 0.427543f, 0.987400f},
                  {177, -0.016845f, 0.405873f, 0.987065f},
                  188, 0.165911f, 0.168011f, 188, 180},
        SStepCase{"a reference of whole hours", testing::ERecord::MAST, testing::ERecord::WHOLE_HOURS, true, 31,
                  {9.578269f, 10.895364f, 1.471852f, 0.0f},
                  {9.606290f, 11.001323f, 1.501992f, 0.0f},
                  {31, -0.028022f, 1.110459f, 0.919669f},
                  {29, -0.091862f, 1.069433f, 0.915295f},
                  31, 0.164438f, 0.176498f, 31, 30},
        SStepCase{"a device of whole hours", testing::ERecord::WHOLE_HOURS, testing::ERecord::MAST, true, 186,
                  {9.606290f, 11.001323f, 1.501992f, 0.0f},
                  {9.578269f, 10.950351f, 1.494249f, 1.075269f},
                  {186, 0.028022f, 1.408954f, 0.870359f},
                  {175, -0.022943f, 1.380347f, 0.864430f},
                  186, 0.176498f, 0.169225f, 186, 176}));

}  // namespace
}  // namespace ui
