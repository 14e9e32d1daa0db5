// Under concurrency across datasets every dataset's figures are made of
// one chain of steps for all of them, on the grid of the workbook's first
// dataset, every column read there, as pandas counts them
// (testdata/crosscheck/concurrent_chain.py) on a ten-minute mast and an
// hourly dataset of three heights with turbulence that shares its last
// twelve hours (10 January 2016, 12:00 to 23:00): the mast first, the 72
// ten-minute steps of those hours, the hourly values held through their
// hour; the hourly dataset first, its 12 hours, the mast's hourly means.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/analysis/statistics/time/diurnal_profile_by_month.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_by_height.h"
#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "ui/analysis/analysis_test_helpers.h"

namespace {

using aeolyx_engine_lib::CConcurrencyRequirement;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CVizadivaSettingsTurbulence;
using aeolyx_engine_lib::CWorkbook;
using Counts = std::vector<std::uint64_t>;

class ProfilesOfOneConcurrentChain : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::ImportMastFiles(m_workbook, {ui::testing::kGenericMastFile, ui::testing::kHourlyProfileOfTheMastFile});
    ui::testing::ImportMastFiles(m_hourlyFirst,
                                 {ui::testing::kHourlyProfileOfTheMastFile, ui::testing::kGenericMastFile});
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
    ASSERT_EQ(m_hourlyFirst.m_apDatasets.size(), 2u);
    m_ids = {m_workbook.m_apDatasets[0]->m_sDatasetID, m_workbook.m_apDatasets[1]->m_sDatasetID};
    ASSERT_NE(m_workbook.m_apDatasets[0]->m_pDataFrame->GetTimeStep(),
              m_workbook.m_apDatasets[1]->m_pDataFrame->GetTimeStep());
  }

  static CFilterCriteria Across(const CWorkbook& workbook) {
    CFilterCriteria filter(workbook);
    filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
    return filter;
  }

  // The settings of every dataset with turbulence data (none named).
  static CVizadivaSettingsTurbulence TurbulenceSettings(const CWorkbook& workbook, float minimumSpeed) {
    CVizadivaSettingsTurbulence settings(*workbook.m_apDatasets[0]->m_pDataFrame);
    settings.SetDefaults();
    settings.m_ofMinimumSpeedMPS = aeolyx_engine_lib::COptionalFloat(minimumSpeed, true);
    settings.m_FilterCriteria = Across(workbook);
    return settings;
  }

  // Both workbooks, each with the steps of its one chain.
  struct SOrder {
    const char* szName;
    const CWorkbook& workbook;
    std::uint64_t nSteps;
  };
  std::vector<SOrder> Orders() const {
    return {{"the mast first", m_workbook, 72}, {"the hourly dataset first", m_hourlyFirst, 12}};
  }

  CWorkbook m_workbook;
  // The same datasets, the hourly one first.
  CWorkbook m_hourlyFirst;
  std::vector<std::string> m_ids;
};

template <class TCaboodle>
Counts ValuesUsedByEntry(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings) {
  TCaboodle caboodle;
  caboodle.GenerateVizadivas(workbook, settings, "");
  Counts counts;
  for (const auto& entry : caboodle.m_aEntries) {
    counts.push_back(entry.m_turbulence.m_nValuesUsed);
  }
  return counts;
}

// The Histogram of both primary speeds counts each on the one chain, per
// 1 m/s bin from 0.5 m/s (lower end in), as pandas bins them: the hourly
// speeds each six times on the mast's grid, the mast's hourly means on the
// hourly grid; before, each dataset counted its own grid's steps (72 and 12).
TEST_F(ProfilesOfOneConcurrentChain, TheHistogramCountsEveryColumnOnTheOneChain) {
  using Bins = std::map<float, std::uint64_t>;  // lower end: occurrences
  const Bins mastOfTenMinutes{{9.5f, 2}, {10.5f, 7}, {11.5f, 11}, {12.5f, 6},
                              {13.5f, 16}, {14.5f, 16}, {15.5f, 11}, {16.5f, 3}};
  const Bins hourlyOfTenMinutes{{9.5f, 6}, {11.5f, 18}, {12.5f, 6}, {13.5f, 6}, {14.5f, 12}, {15.5f, 24}};
  const Bins mastByTheHour{{10.5f, 2}, {11.5f, 2}, {12.5f, 1}, {13.5f, 2}, {14.5f, 3}, {15.5f, 2}};
  const Bins hourly{{9.5f, 1}, {11.5f, 3}, {12.5f, 1}, {13.5f, 1}, {14.5f, 2}, {15.5f, 4}};
  const std::vector<std::vector<Bins>> expected{{mastOfTenMinutes, hourlyOfTenMinutes}, {hourly, mastByTheHour}};
  aeolyx_engine_lib::CBinSettings bins;
  bins.m_fBinWidth.SetValue(1.0f);
  bins.m_fBinStart.SetValue(0.5f);
  const std::vector<SOrder> orders = Orders();
  for (std::size_t o = 0; o < orders.size(); ++o) {
    SCOPED_TRACE(orders[o].szName);
    std::vector<aeolyx_engine_lib::TriKey> keys;
    for (const auto& dataset : orders[o].workbook.m_apDatasets) {
      keys.push_back(dataset->m_pDataFrame->FindColumnByID("Spd80mN")->GetTriKey());
    }
    aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle caboodle;
    caboodle.GenerateVizadivas(orders[o].workbook, Across(orders[o].workbook), keys, bins, false);
    ASSERT_EQ(caboodle.m_aVizadivas.size(), 2u);
    std::vector<Bins> shown;
    for (const auto& entry : caboodle.m_aVizadivas) {
      const auto& unit = entry.m_vizadiva;
      Bins& counts = shown.emplace_back();
      for (std::size_t b = 0; b < unit.m_anCounts.size() && b < unit.m_afEdges.size(); ++b) {
        if (unit.m_anCounts[b] != 0) {
          counts[unit.m_afEdges[b]] = unit.m_anCounts[b];
        }
      }
    }
    EXPECT_EQ(shown, expected[o]);
  }
}

// The diurnal profiles, single and by month (January), of both primary
// speeds read each on the one chain, as pandas groups them by the hour: 6
// ten-minute steps of every hour from 12:00 to 23:00 on the mast's grid
// (the hourly speed held through its hour), one step on the hourly grid
// (the mast's hourly mean), the same mean either way: at 12:00 the mast's
// 11.4217 m/s and the hourly dataset's 9.54 m/s. Before, each dataset
// counted its own grid's steps (6 and 1 an hour).
TEST_F(ProfilesOfOneConcurrentChain, TheDiurnalProfilesReadEveryColumnOnTheOneChain) {
  using aeolyx_engine_lib::CStatsDataColumn;
  const std::map<std::string, float> meanAtNoon{{"mast", 11.4217f}, {"hourly", 9.54f}};
  for (const SOrder& order : Orders()) {
    SCOPED_TRACE(order.szName);
    std::vector<aeolyx_engine_lib::TriKey> keys;
    for (const auto& dataset : order.workbook.m_apDatasets) {
      keys.push_back(dataset->m_pDataFrame->FindColumnByID("Spd80mN")->GetTriKey());
    }
    const std::uint64_t perHour = order.nSteps / 12;
    const auto check = [&](const std::array<CStatsDataColumn, 24>& hours, const aeolyx_engine_lib::TriKey& key) {
      const bool bHourly = order.workbook.GetDataset(key.m_sDatasetID)->m_pDataFrame->GetTimeStep() ==
                           aeolyx_engine_lib::kMicrosecondsPerHour;
      SCOPED_TRACE(bHourly ? "the hourly speed" : "the mast's speed");
      for (std::size_t hour = 0; hour < hours.size(); ++hour) {
        EXPECT_EQ(hours[hour].m_nCount, hour >= 12 ? perHour : 0u) << hour << ":00";
      }
      EXPECT_NEAR(hours[12].m_fMean, meanAtNoon.at(bHourly ? "hourly" : "mast"), 0.0005f);
    };
    aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle single;
    ASSERT_TRUE(single.GenerateVizadivasForColumns(order.workbook, keys, Across(order.workbook)));
    ASSERT_EQ(single.GetEntries().size(), 2u);
    for (const auto& entry : single.GetEntries()) {
      check(entry.m_Vizadiva.m_aHours, entry.m_kColumn);
    }
    aeolyx_engine_lib::CVizadivaDiurnalProfileByMonthCaboodle byMonth;
    ASSERT_TRUE(byMonth.GenerateVizadivas(order.workbook, keys, Across(order.workbook)));
    for (const auto& key : keys) {
      ASSERT_NE(byMonth.GetProfiles(key), nullptr);
      check(byMonth.GetProfiles(key)->m_aMonths[0].m_aHours, key);
    }
  }
}

// Each turbulence unit of a dataset's primary speed counts the one chain's
// steps. With a minimum speed of 12 m/s on both primary speeds pandas
// finds 48 steps on the mast's grid (the hourly speed held through its
// hour) and 8 hours on the hourly grid (the mast's hourly means).
TEST_F(ProfilesOfOneConcurrentChain, TurbulenceCountsTheOneChainsSteps) {
  using namespace aeolyx_engine_lib;
  const struct {
    const char* szName;
    float fMinimumSpeed;
    std::function<Counts(const CWorkbook&, const CVizadivaSettingsTurbulence&)> run;
    Counts mastFirst;
    Counts hourlyFirst;
  } cases[] = {
      {"by speed", 3.0f, ValuesUsedByEntry<CVizadivaTurbulenceBySpeedCaboodle>, {72, 72}, {12, 12}},
      {"by month", 3.0f, ValuesUsedByEntry<CVizadivaTurbulenceByMonthCaboodle>, {72, 72}, {12, 12}},
      {"by hour", 3.0f, ValuesUsedByEntry<CVizadivaTurbulenceByHourCaboodle>, {72, 72}, {12, 12}},
      {"by sector", 3.0f, ValuesUsedByEntry<CVizadivaTurbulenceBySectorCaboodle>, {72, 72}, {12, 12}},
      {"by month above 12 m/s", 12.0f, ValuesUsedByEntry<CVizadivaTurbulenceByMonthCaboodle>, {48, 48}, {8, 8}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.szName);
    EXPECT_EQ(each.run(m_workbook, TurbulenceSettings(m_workbook, each.fMinimumSpeed)), each.mastFirst);
    EXPECT_EQ(each.run(m_hourlyFirst, TurbulenceSettings(m_hourlyFirst, each.fMinimumSpeed)), each.hourlyFirst);
  }
}

// Turbulence by height: every height of each dataset on the one chain, the
// mast's six speeds and the hourly dataset's three.
TEST_F(ProfilesOfOneConcurrentChain, TurbulenceByHeightCountsTheOneChainsSteps) {
  for (const SOrder& order : Orders()) {
    SCOPED_TRACE(order.szName);
    aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle caboodle;
    caboodle.Generate(order.workbook, TurbulenceSettings(order.workbook, 3.0f), "");
    std::vector<std::size_t> heights;
    for (const auto& dataset : caboodle.m_aDatasets) {
      heights.push_back(dataset.m_AllSpeeds.m_aEntries.size());
      for (const auto& level : dataset.m_AllSpeeds.m_aEntries) {
        EXPECT_EQ(level.m_Bin.m_nCount, order.nSteps) << dataset.m_AllSpeeds.m_aEntries.size() << " heights";
      }
    }
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<std::size_t>{3, 6}));
  }
}

// The selected heights' counts of each entry's overall profile.
template <class TCaboodle, class FProfile>
std::vector<Counts> HeightCountsByEntry(const CWorkbook& workbook, const std::vector<std::string>& ids,
                                        const aeolyx_engine_lib::CVizadivaSettingsWindShear& settings,
                                        FProfile profileOf) {
  TCaboodle caboodle;
  caboodle.GenerateVizadivas(workbook, ids, settings);
  std::vector<Counts> counts;
  for (const auto& entry : caboodle.m_lstVizadivas) {
    Counts& ofDataset = counts.emplace_back();
    for (const auto& measurement : profileOf(entry.m_Vizadiva).GetMeasurements()) {
      if (measurement.m_bSelected) {
        ofDataset.push_back(measurement.m_Stats.m_nCount);
      }
    }
  }
  return counts;
}

// Each shear unit of a dataset's heights is made of pairs of its own
// dataset on the one chain: the mast's selected heights and the hourly
// dataset's three.
TEST_F(ProfilesOfOneConcurrentChain, ShearCountsTheOneChainsSteps) {
  using namespace aeolyx_engine_lib;
  using Settings = CVizadivaSettingsWindShear;
  const auto overall = [](const auto& unit) -> const CVizadivaWindShearProfile& { return unit.m_Profile; };
  const struct {
    const char* szName;
    std::function<std::vector<Counts>(const CWorkbook&, const std::vector<std::string>&, const Settings&)> run;
  } cases[] = {
      {"profile",
       [](const CWorkbook& workbook, const std::vector<std::string>& ids, const Settings& settings) {
         return HeightCountsByEntry<CVizadivaWindShearProfileCaboodle>(
             workbook, ids, settings, [](const CVizadivaWindShearProfile& unit) -> const auto& { return unit; });
       }},
      {"by hour",
       [&](const CWorkbook& workbook, const std::vector<std::string>& ids, const Settings& settings) {
         return HeightCountsByEntry<CVizadivaWindShearProfileByHourCaboodle>(workbook, ids, settings, overall);
       }},
      {"by month of year",
       [&](const CWorkbook& workbook, const std::vector<std::string>& ids, const Settings& settings) {
         return HeightCountsByEntry<CVizadivaWindShearProfileByMonthOfYearCaboodle>(workbook, ids, settings,
                                                                                     overall);
       }},
      {"by sector",
       [](const CWorkbook& workbook, const std::vector<std::string>& ids, const Settings& settings) {
         return HeightCountsByEntry<CVizadivaWindShearProfileBySectorCaboodle>(
             workbook, ids, settings,
             [](const CVizadivaWindShearProfileBySector& unit) -> const auto& { return unit.m_AllSectorsProfile; });
       }},
  };
  for (const SOrder& order : Orders()) {
    std::vector<std::string> ids;
    for (const auto& dataset : order.workbook.m_apDatasets) {
      ids.push_back(dataset->m_sDatasetID);
    }
    Settings settings(order.workbook, ids, 1);
    settings.m_FilterCriteria = Across(order.workbook);
    for (const auto& each : cases) {
      SCOPED_TRACE(std::string(order.szName) + ", " + each.szName);
      const std::vector<Counts> counts = each.run(order.workbook, ids, settings);
      ASSERT_EQ(counts.size(), 2u);
      for (const Counts& ofDataset : counts) {
        EXPECT_FALSE(ofDataset.empty());
        EXPECT_EQ(ofDataset, Counts(ofDataset.size(), order.nSteps));
      }
    }
  }
}

// The Wind Speed Sensor Summary of both primary speeds counts each row's
// valid and possible points on the one chain's grid, as pandas counts them:
// the chain's steps, of as many steps of that grid within the period the
// two records share; before, each row counted its own grid's (the hourly
// row 12 of 12 beside the mast's 72, the mast's 72 of 72 beside 12 hours).
TEST_F(ProfilesOfOneConcurrentChain, TheSensorSummaryCountsEveryRowOnTheOneChain) {
  using aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary;
  const auto tenMinutes = m_workbook.m_apDatasets[0]->m_pDataFrame->GetTimeStep();
  for (const SOrder& order : Orders()) {
    SCOPED_TRACE(order.szName);
    std::vector<aeolyx_engine_lib::TriKey> keys;
    std::vector<float> means;
    for (const auto& dataset : order.workbook.m_apDatasets) {
      const aeolyx_engine_lib::CDataFrame& frame = *dataset->m_pDataFrame;
      keys.push_back(frame.FindColumnByID("Spd80mN")->GetTriKey());
      means.push_back(frame.GetTimeStep() == tenMinutes ? 13.7850f : 13.7683f);
    }
    CVizadivaWindSpeedSensorSummary summary;
    ASSERT_TRUE(summary.Analyze(order.workbook, keys, Across(order.workbook)));
    ASSERT_EQ(summary.m_aSensors.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const auto& row = summary.m_aSensors[i];
      SCOPED_TRACE(row.m_strLabel);
      EXPECT_EQ(row.m_statsSpeed.m_nCount, order.nSteps);
      EXPECT_EQ(row.m_statsSpeed.m_nPossibleTimeSteps, order.nSteps);
      EXPECT_EQ(row.GetMissingCount(), 0u);
      EXPECT_NEAR(row.m_statsSpeed.m_fMean, means[i], 1e-4f);
    }
  }
}

// Data Coverage's rows of both primary speeds count each the one chain's
// steps, of its own record's steps on that chain's grid, as pandas counts
// them: the mast first, 72 of 195 and 72 of 144 (the hourly record's 24
// hours, six steps each); the hourly dataset first, 12 of the mast's 33
// hours and 12 of 24. Before, each row counted its own grid's (the hourly
// row 12 of 24 beside the mast's 72 of 195).
TEST_F(ProfilesOfOneConcurrentChain, DataCoverageCountsEveryRowOnTheOneChain) {
  const auto tenMinutes = m_workbook.m_apDatasets[0]->m_pDataFrame->GetTimeStep();
  for (const SOrder& order : Orders()) {
    SCOPED_TRACE(order.szName);
    std::vector<aeolyx_engine_lib::TriKey> keys;
    Counts possible;
    for (const auto& dataset : order.workbook.m_apDatasets) {
      const aeolyx_engine_lib::CDataFrame& frame = *dataset->m_pDataFrame;
      keys.push_back(frame.FindColumnByID("Spd80mN")->GetTriKey());
      const bool mast = frame.GetTimeStep() == tenMinutes;
      possible.push_back(order.nSteps == 72 ? (mast ? 195u : 144u) : (mast ? 33u : 24u));
    }
    // A row per column, and a row per dataset of its primary speed.
    aeolyx_engine_lib::CVizadivaDataRecoveryStats ofColumns;
    ofColumns.Generate(order.workbook, keys, Across(order.workbook), true, {});
    aeolyx_engine_lib::CVizadivaDataRecoveryStatsAcrossWorkbook ofDatasets;
    std::vector<std::string> ids;
    for (const auto& dataset : order.workbook.m_apDatasets) {
      ids.push_back(dataset->m_sDatasetID);
    }
    ASSERT_TRUE(ofDatasets.Generate(order.workbook, ids, Across(order.workbook), 3, false));
    for (const aeolyx_engine_lib::CVizadivaDataRecoveryStats* unit :
         {static_cast<const aeolyx_engine_lib::CVizadivaDataRecoveryStats*>(&ofColumns),
          static_cast<const aeolyx_engine_lib::CVizadivaDataRecoveryStats*>(&ofDatasets)}) {
      ASSERT_EQ(unit->m_aCoverage.size(), 2u);
      Counts valid;
      Counts counted;
      for (const auto& row : unit->m_aCoverage) {
        valid.push_back(static_cast<std::uint64_t>(row.m_Chain.GetNumberOfTimeSteps()));
        counted.push_back(row.GetPossibleCount());
      }
      EXPECT_EQ(valid, Counts(2, order.nSteps)) << (unit == &ofColumns ? "by column" : "by dataset");
      EXPECT_EQ(counted, possible) << (unit == &ofColumns ? "by column" : "by dataset");
    }
  }
}

// The composite of each dataset's shear model, its layers of its own
// dataset's heights, is still of the steps the datasets share on its own
// grid: the model's filter is evaluated for its dataset's frame.
TEST_F(ProfilesOfOneConcurrentChain, ShearCompositeCountsEachDatasetsOwnSharedSteps) {
  using aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle;
  std::vector<CVizadivaWindShearProfileCompositeCaboodle::ModelOfDataset> models;
  for (const auto& dataset : m_workbook.m_apDatasets) {
    aeolyx_engine_lib::CShearModel model;
    model.InitialiseForDataFrame(*dataset->m_pDataFrame);
    CFilterCriteria filter(*model.GetFilterCriteria());
    filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
    model.SetFilterCriteria(&filter);
    models.emplace_back(dataset->m_sDatasetID, model);
  }
  CVizadivaWindShearProfileCompositeCaboodle caboodle;
  caboodle.GenerateVizadivas(m_workbook, models);
  Counts counts;
  for (const auto& entry : caboodle.m_aVizadivas) {
    ASSERT_FALSE(entry.m_Vizadiva.GetLayers().empty());
    counts.push_back(entry.m_Vizadiva.GetLayers()[0].m_Profile.GetFirstMeasurementTimeSteps());
  }
  EXPECT_EQ(counts, (Counts{72, 12}));
}

}  // namespace
