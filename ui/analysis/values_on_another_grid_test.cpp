// Units that read a column's values under a filter whose steps lie on
// another dataset's grid: the filter the datasets pair on under
// concurrency across datasets (the other dataset's grid), or the bins of
// another dataset's column. Each reads the column resampled onto that grid,
// as the steps are: the box plot, the frequency distribution, the turbine
// output (its months too), the mean of monthly mean directions, a turbine
// scenario's power distribution, a breakdown's bin edges, the index by day
// and hour, the temperature profile, the displacement height, the
// turbulence by speed and the turbine spacing (their speed bins), and the
// turbulence model by day and hour (its TI-speed pairs), over a
// device whose stamps lie five minutes after the mast's, or over the
// ten-minute mast on a grid of whole hours. The figures are those of the
// device's values averaged over the part of each grid step its own steps
// cover, kept at half the step or more (a direction: the direction of the
// speed-weighted vectors), worked out apart from the program.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "engine/analysis/statistics/profiles/breakdown_bin_column.h"
#include "engine/analysis/statistics/profiles/temperature_profile.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/turbine_output/turbine_output_scenario.h"
#include "engine/analysis/statistics/turbulence/normal_turbulence_model.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/records_off_the_grid_test_helpers.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;

struct SGridCase {
  const char* m_szName;
  testing::ERecord m_eDevice;
  testing::ERecord m_eGrid;  // the dataset whose grid the filter's steps lie on
  // The device's 80 m speed on the grid.
  std::uint64_t m_nSpeeds;
  float m_fMeanSpeed;
  float m_fMedianSpeed;
  std::vector<std::uint64_t> m_anCountsByMetre;  // bins from 0.00025 m/s, one m/s wide
  // The device's 60 m speed on the grid, taken for a power.
  std::uint64_t m_nPowers;
  float m_fMeanPower;
  float m_fNetEnergy;  // mean x count x hours of a grid step
  // The device's 80 m speed on the grid: its smallest and largest value.
  float m_fLeastSpeed;
  float m_fGreatestSpeed;
  // The device's 2 m temperature on the grid.
  std::uint64_t m_nTemperatures;
  float m_fMeanTemperature;
  // The mean direction of the 78 m vane on the grid: the direction of the
  // sum of its steps' vectors, each the step's resampled direction with the
  // length of the resampled speed of the vane's associated column.
  const char* m_szVaneSpeed;
  float m_fMeanDirection;
  // The record 22 days later, across the end of January: the 80 m speed and
  // the 60 m speed taken for a power in January and in February.
  struct SMonth {
    std::uint64_t m_nSteps;
    float m_fMeanSpeed;
    float m_fMeanPower;
    float m_fNetEnergy;
    float m_fProportionOfNetEnergy;
  };
  std::array<SMonth, 2> m_aMonths;
  // The device's 80 m speed on the grid in bins one m/s wide centred on
  // whole m/s (the first from 0), up to 20 m/s.
  std::vector<std::uint64_t> m_anCountsByWholeMetre;
};

void PrintTo(const SGridCase& c, std::ostream* os) { *os << c.m_szName; }

class ValuesOnAnotherGrid : public ::testing::TestWithParam<SGridCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    const SGridCase& c = GetParam();
    m_pDevice = testing::ImportAsDataset(m_workbook, testing::WriteRecord(m_folder, c.m_eDevice, m_iDaysLater))
                    .m_pDataFrame.get();
    m_pGrid = testing::ImportAsDataset(m_workbook, testing::WriteRecord(m_folder, c.m_eGrid, m_iDaysLater))
                  .m_pDataFrame.get();
    ASSERT_NE(m_pDevice, nullptr);
    ASSERT_NE(m_pGrid, nullptr);
    ASSERT_NE(m_pDevice, m_pGrid);
    m_filter = CFilterCriteria(*m_pDevice);
    m_filter.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
    ASSERT_TRUE(m_filter.SetTimeContext(*m_pGrid));
  }
  const CDataColumn& Device(const char* id) const {
    const CDataColumn* column = m_pDevice->FindColumnByID(id);
    EXPECT_NE(column, nullptr) << id;
    return *column;
  }

  int m_iDaysLater = 0;
  testing::CTestApplicationServices m_services;
  QTemporaryDir m_folder;
  aeolyx_engine_lib::CWorkbook m_workbook;
  const CDataFrame* m_pDevice = nullptr;
  const CDataFrame* m_pGrid = nullptr;
  CFilterCriteria m_filter;
};

// The box of all the filter's steps holds the device's values on the grid.
TEST_P(ValuesOnAnotherGrid, TheBoxPlotReadsTheValuesOnTheFiltersGrid) {
  const SGridCase& c = GetParam();
  aeolyx_engine_lib::CVizadivaBoxplot boxplot;
  boxplot.GenerateByMonth(Device("Spd80mN"), m_filter, true);
  EXPECT_EQ(boxplot.m_Overall.m_nCount, c.m_nSpeeds);
  // The box's quartiles come from a sampled distribution of the values.
  EXPECT_NEAR(boxplot.m_Overall.m_fMedian, c.m_fMedianSpeed, 0.02f);
}

TEST_P(ValuesOnAnotherGrid, TheFrequencyDistributionCountsTheValuesOnTheFiltersGrid) {
  const SGridCase& c = GetParam();
  std::vector<float> edges;
  for (int k = 0; k <= 25; ++k) {
    edges.push_back(static_cast<float>(k) + 0.00025f);
  }
  aeolyx_engine_lib::CVizadivaFrequencyByBin frequency;
  ASSERT_TRUE(frequency.CalculateWithEdges(*m_pDevice, "Spd80mN", m_filter, 1.0f, edges, false));
  EXPECT_EQ(frequency.m_anCounts, c.m_anCountsByMetre);
  EXPECT_EQ(frequency.m_nOutside, 0u);
}

// Speeds, powers and the energy of the grid's steps, each of its length.
TEST_P(ValuesOnAnotherGrid, TheTurbineOutputReadsTheValuesOnTheFiltersGrid) {
  const SGridCase& c = GetParam();
  aeolyx_engine_lib::CTurbineProperties turbine;
  turbine.m_fRatedPower = 20.0f;
  aeolyx_engine_lib::CVizadivaWindTurbineOutput output;
  output.Calculate(Device("Spd80mN"), Device("Spd60mN"), m_filter, turbine, 0.0f, nullptr);
  const aeolyx_engine_lib::STurbineOutputResults& results = output.m_Results;
  EXPECT_EQ(results.m_SpeedStats.m_nCount, c.m_nSpeeds);
  EXPECT_NEAR(results.m_SpeedStats.m_fMean, c.m_fMeanSpeed, 2e-4f);
  EXPECT_EQ(results.m_PowerStats.m_nCount, c.m_nPowers);
  EXPECT_NEAR(results.m_fGrossMeanPower, c.m_fMeanPower, 2e-4f);
  EXPECT_NEAR(results.m_fNetEnergy, c.m_fNetEnergy, 0.05f);
  // One calendar month: its mean is the mean of the monthly means.
  EXPECT_NEAR(results.m_fMoMMGrossMeanPower, c.m_fMeanPower, 2e-4f);
}

// The same records across the end of a month.
class ValuesOnAnotherGridAcrossAMonthEnd : public ValuesOnAnotherGrid {
 protected:
  ValuesOnAnotherGridAcrossAMonthEnd() { m_iDaysLater = 22; }
};

// Each month holds the steps of the filter's grid in that month.
TEST_P(ValuesOnAnotherGridAcrossAMonthEnd, TheTurbineOutputByMonthOfDatasetBuildsTheMonthsOnTheFiltersGrid) {
  const SGridCase& c = GetParam();
  aeolyx_engine_lib::CTurbineProperties turbine;
  turbine.m_fRatedPower = 20.0f;
  aeolyx_engine_lib::CVizadivaWindTurbineOutputByMonthOfDataset output;
  output.Calculate(Device("Spd80mN"), Device("Spd60mN"), m_filter, turbine, 0.0f, nullptr);
  EXPECT_EQ(output.m_Results.m_SpeedStats.m_nCount, c.m_nSpeeds);
  ASSERT_EQ(output.m_aMonthResults.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "January" : "February");
    const aeolyx_engine_lib::STurbineOutputResults& month = output.m_aMonthResults[k];
    const SGridCase::SMonth& expected = c.m_aMonths[k];
    EXPECT_EQ(month.m_SpeedStats.m_nCount, expected.m_nSteps);
    EXPECT_NEAR(month.m_SpeedStats.m_fMean, expected.m_fMeanSpeed, 2e-4f);
    EXPECT_EQ(month.m_PowerStats.m_nCount, expected.m_nSteps);
    EXPECT_NEAR(month.m_fGrossMeanPower, expected.m_fMeanPower, 2e-4f);
    EXPECT_NEAR(month.m_fNetEnergy, expected.m_fNetEnergy, 0.05f);
    EXPECT_NEAR(month.m_fProportionOfNetEnergy, expected.m_fProportionOfNetEnergy, 0.01f);
  }
}

TEST_P(ValuesOnAnotherGrid, TheMeanOfMonthlyMeanDirectionsReadsTheVaneOnTheFiltersGrid) {
  const SGridCase& c = GetParam();
  const CDataColumn& vane = Device("Dir78mS");
  ASSERT_NE(vane.GetAssociatedColumn(), nullptr);
  ASSERT_EQ(vane.GetAssociatedColumn()->GetID(), c.m_szVaneSpeed);
  EXPECT_NEAR(aeolyx_engine_lib::GetColumnMeanOfMonthlyMeans(vane, m_filter, true), c.m_fMeanDirection, 2e-3f);
}

// Reads of one column's filtered values by other units: the power
// distribution of a turbine scenario, the range a breakdown's bins span,
// the index of values by day and hour, the column's cached statistics (of
// the column on the filter's grid) and a temperature profile's height.
TEST_P(ValuesOnAnotherGrid, OtherUnitsReadTheValuesOnTheFiltersGrid) {
  const SGridCase& c = GetParam();
  {
    SCOPED_TRACE("turbine scenario's power distribution");
    std::vector<float> edges;
    for (int k = 0; k <= 25; ++k) {
      edges.push_back(static_cast<float>(k) + 0.00025f);
    }
    aeolyx_engine_lib::CTurbineOutputScenario scenario;
    scenario.m_strPowerColumnID = "Spd80mN";
    scenario.CalculatePowerDistribution(*m_pDevice, m_filter, edges);
    EXPECT_EQ(scenario.m_PowerDistribution.m_anCounts, c.m_anCountsByMetre);
  }
  {
    SCOPED_TRACE("breakdown's bin edges");
    const aeolyx_engine_lib::CBinSettings settings;
    std::vector<float> expected;
    ASSERT_TRUE(aeolyx_engine_lib::CalculateBinEdges(c.m_fLeastSpeed, c.m_fGreatestSpeed, 5, 20, settings, expected));
    std::vector<float> edges;
    aeolyx_engine_lib::GetBinEdges(Device("Spd80mN"), m_filter, 5, 20, settings, {}, edges);
    EXPECT_EQ(edges, expected);
  }
  {
    SCOPED_TRACE("index by day and hour");
    const aeolyx_engine_lib::CDayHourValueIndex index(Device("Spd80mN"), m_filter);
    ASSERT_EQ(index.m_afAllValues.size(), c.m_nSpeeds);
    const double sum = std::accumulate(index.m_afAllValues.begin(), index.m_afAllValues.end(), 0.0);
    EXPECT_NEAR(sum / static_cast<double>(c.m_nSpeeds), c.m_fMeanSpeed, 2e-4);
    EXPECT_NEAR(index.m_afAllValues.front(), c.m_fLeastSpeed, 2e-4f);
    EXPECT_NEAR(index.m_afAllValues.back(), c.m_fGreatestSpeed, 2e-4f);
  }
  {
    SCOPED_TRACE("column's cached statistics");
    const auto stats = aeolyx_engine_lib::GetCachedStatsOfColumn(Device("Spd80mN"), m_filter, false);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->m_nCount, c.m_nSpeeds);
    EXPECT_NEAR(stats->m_fMean, c.m_fMeanSpeed, 2e-4f);
    EXPECT_NEAR(stats->m_fMin, c.m_fLeastSpeed, 2e-4f);
    EXPECT_NEAR(stats->m_fMax, c.m_fGreatestSpeed, 2e-4f);
  }
  for (const bool concurrent : {true, false}) {
    SCOPED_TRACE(concurrent ? "temperature profile, concurrent" : "temperature profile, each height");
    aeolyx_engine_lib::CVizadivaSettingsTemperatureGradient settings(*m_pDevice);
    settings.m_asTemperatureColumnIDs = {"T2m"};
    settings.m_bConcurrent = concurrent;
    settings.m_FilterCriteria = m_filter;
    aeolyx_engine_lib::CVizadivaTemperatureProfile profile;
    profile.Generate(*m_pDevice, settings);
    ASSERT_EQ(profile.m_aMeasurements.size(), 1u);
    EXPECT_EQ(profile.m_aMeasurements.front().m_Stats.m_nCount, c.m_nTemperatures);
    EXPECT_NEAR(profile.m_aMeasurements.front().m_Stats.m_fMean, c.m_fMeanTemperature, 2e-4f);
  }
}

// The units binning a speed's TI by speed: the 80 m speed's TI (the demo
// mast's standard deviation over its speed, a calculated column), its bins
// one m/s wide. Each bin holds the grid's steps of its speeds.
TEST_P(ValuesOnAnotherGrid, TheTurbulenceUnitsBinTheSpeedsOnTheFiltersGrid) {
  const SGridCase& c = GetParam();
  ASSERT_NE(aeolyx_engine_lib::FindTIColumn(Device("Spd80mN")), nullptr);
  {
    SCOPED_TRACE("turbulence by speed");
    aeolyx_engine_lib::CVizadivaSettingsTurbulence settings(*m_pDevice);
    settings.m_akSpeedColumns = {Device("Spd80mN").GetTriKey()};
    settings.m_FilterCriteria = m_filter;
    aeolyx_engine_lib::CVizadivaTurbulenceBySpeed unit;
    ASSERT_TRUE(unit.Generate(m_workbook, settings, ""));
    EXPECT_EQ(unit.m_nValuesUsed, c.m_nSpeeds);
    std::vector<std::uint64_t> counts;
    for (const aeolyx_engine_lib::STurbulenceBinWithRange& bin : unit.m_aBins) {
      counts.push_back(bin.m_Bin.m_nCount);
    }
    EXPECT_EQ(counts, c.m_anCountsByWholeMetre);
  }
  {
    SCOPED_TRACE("turbine spacing");
    aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing settings(*m_pDevice);
    settings.m_kSpeedColumn = Device("Spd80mN").GetTriKey();
    settings.m_kDirectionColumn = Device("Dir78mS").GetTriKey();
    settings.m_nSectors = 12;
    settings.m_filterCriteria = m_filter;
    aeolyx_engine_lib::CVizadivaTurbineSpacing unit;
    ASSERT_TRUE(unit.GenerateTurbineSpacing(*m_pDevice, settings));
    ASSERT_NE(unit.m_pAllSectors, nullptr);
    EXPECT_EQ(unit.m_pAllSectors->m_allSpeeds.m_nCount, c.m_nSpeeds);
    // Its bins run from 0.5 m/s, one m/s wide, to 30.5 m/s.
    std::vector<std::uint64_t> counts{0};
    for (const auto& bin : unit.m_pAllSectors->m_aSpeedBins) {
      counts.push_back(bin.m_turbulence.m_nCount);
    }
    counts.resize(c.m_anCountsByWholeMetre.size());
    EXPECT_EQ(counts, c.m_anCountsByWholeMetre);
  }
}

// The TI-speed model by day and hour pairs the 80 m speed with its TI at
// the grid's steps: every TI value on the grid counts, and each slot fits
// the pairs of its window of the nearest steps (all of them when fewer).
TEST_P(ValuesOnAnotherGrid, TheTurbulenceModelByDayAndHourPairsTheValuesOnTheFiltersGrid) {
  const SGridCase& c = GetParam();
  const CDataColumn* ti = aeolyx_engine_lib::FindTIColumn(Device("Spd80mN"));
  ASSERT_NE(ti, nullptr);
  aeolyx_engine_lib::CVizadivaNormalTurbulenceModelByDayAndHour model;
  ASSERT_TRUE(model.GenerateWithFilter(*m_pDevice, "Spd80mN", ti->GetID(), m_filter));
  EXPECT_EQ(model.m_TIStats.m_nCount, c.m_nSpeeds);
  ASSERT_FALSE(model.m_aModels.empty());
  // A window holds at least 100 steps where the grid has them.
  const auto least = static_cast<std::int64_t>(std::min<std::uint64_t>(100, c.m_nSpeeds));
  for (const std::size_t slot : {std::size_t{0}, model.m_aModels.size() / 2, model.m_aModels.size() - 1}) {
    SCOPED_TRACE(slot);
    const std::vector<std::int64_t>& counts = model.m_aModels[slot].m_BinStats.m_aiCount;
    const std::int64_t pairs = std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
    EXPECT_GE(pairs, least);
    EXPECT_LE(pairs, static_cast<std::int64_t>(c.m_nSpeeds));
  }
}

// A displacement height that varies by month, the same in every month: its
// steps' mean on the filter's grid is that height.
TEST_P(ValuesOnAnotherGrid, TheDisplacementHeightIsReadOnTheFiltersGrid) {
  CDataFrame& device = *m_workbook.m_apDatasets.front()->m_pDataFrame;
  ASSERT_EQ(&device, m_pDevice);
  auto& settings = device.GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_displacementHeightSettings;
  settings.m_eVariation = aeolyx_engine_lib::EDisplacementHeightVariation::VARIES_BY_MONTH;
  settings.m_afMonthlyHeights.assign(12, 12.5f);
  aeolyx_engine_lib::CDataFrameChangerDoNothingOnDestruction changer(device);
  ASSERT_TRUE(changer.CreateAutomaticCalculatedColumns());
  ASSERT_NE(device.FindColumnByID("Displacement Height"), nullptr);
  EXPECT_NEAR(aeolyx_engine_lib::CDataFrameQuery(&device).GetDisplacementHeight(m_filter), 12.5f, 1e-4f);
}

// The mast's bins of its own speed hold the device's values at the mast's
// steps of each bin.
TEST(ValuesOnAnotherGridByBin, TheBoxPlotByAnotherDatasetsBinsReadsTheValuesAtTheirSteps) {
  testing::CTestApplicationServices services;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  aeolyx_engine_lib::CWorkbook workbook;
  const CDataFrame* device =
      testing::ImportAsDataset(workbook, testing::WriteRecord(folder, testing::ERecord::FIVE_MINUTES_LATER))
          .m_pDataFrame.get();
  const CDataFrame* mast =
      testing::ImportAsDataset(workbook, testing::WriteRecord(folder, testing::ERecord::MAST)).m_pDataFrame.get();
  ASSERT_NE(device, nullptr);
  ASSERT_NE(mast, nullptr);
  aeolyx_engine_lib::CVizadivaBoxplot boxplot;
  boxplot.GenerateByBin(*device->FindColumnByID("Spd80mN"), *mast->FindColumnByID("Spd80mN"),
                        {0.0f, 5.0f, 10.0f, 15.0f, 20.0f}, CFilterCriteria(*mast));
  ASSERT_EQ(boxplot.m_aGroups.size(), 4u);
  const std::uint64_t counts[] = {17, 96, 50, 25};
  const float medians[] = {4.239f, 7.39725f, 12.89f, 15.58f};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(boxplot.m_aGroups[i].m_sLabel);
    EXPECT_EQ(boxplot.m_aGroups[i].m_nCount, counts[i]);
    EXPECT_NEAR(boxplot.m_aGroups[i].m_fMedian, medians[i], 0.05f);
  }
  EXPECT_EQ(boxplot.m_Overall.m_nCount, 188u);
  EXPECT_NEAR(boxplot.m_Overall.m_fMedian, 8.59225f, 0.02f);
}

// Worked out with pandas from the mast file (day-first stamps): each grid
// step's mean of the device's values weighted by the minutes they cover,
// where they cover half the step or more.
const SGridCase kGridCases[] = {
    SGridCase{"five minutes later on the mast's grid",
              testing::ERecord::FIVE_MINUTES_LATER,
              testing::ERecord::MAST,
              190,
              9.555837f,
              8.59225f,
              {0, 0, 2, 5, 6, 21, 27, 22, 22, 6, 12, 12, 7, 10, 14, 20, 4, 0, 0, 0, 0, 0, 0, 0, 0},
              190,
              8.965818f,
              283.9176f,
              2.696f,
              16.91f,
              190,
              0.657821f,
              "Spd80mN",
              213.4426f,
              {{{45, 7.395578f, 7.152411f, 53.6431f, 18.8939f}, {145, 10.226262f, 9.528600f, 230.2745f, 81.1061f}}},
              {0, 0, 0, 4, 5, 17, 27, 14, 26, 14, 13, 6, 12, 8, 14, 16, 13, 1, 0, 0, 0}},
    SGridCase{"the mast on a grid of whole hours",
              testing::ERecord::MAST,
              testing::ERecord::WHOLE_HOURS,
              31,
              9.578269f,
              8.590333f,
              {0, 0, 0, 0, 2, 5, 2, 5, 3, 2, 0, 3, 1, 2, 2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0},
              31,
              8.980941f,
              278.4092f,
              4.291333f,
              16.186667f,
              31,
              0.654312f,
              "Spd80mN",
              214.8131f,
              {{{7, 7.341548f, 7.080167f, 49.5612f, 17.8016f}, {24, 10.230646f, 9.535333f, 228.8480f, 82.1984f}}},
              {0, 0, 0, 0, 2, 3, 3, 3, 4, 4, 0, 2, 2, 1, 2, 3, 2, 0, 0, 0, 0}}};
INSTANTIATE_TEST_SUITE_P(Records, ValuesOnAnotherGrid, ::testing::ValuesIn(kGridCases));
INSTANTIATE_TEST_SUITE_P(Records, ValuesOnAnotherGridAcrossAMonthEnd, ::testing::ValuesIn(kGridCases));

}  // namespace
}  // namespace ui
