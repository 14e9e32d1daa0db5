// Under concurrency across datasets the turbulence and shear figures of
// each dataset are made of the steps all the datasets share on that
// dataset's own grid, as pandas counts them on a ten-minute mast and an
// hourly dataset of three heights with turbulence that shares its last
// twelve hours (10 January 2016, 12:00 to 23:00): the mast its 72
// ten-minute steps, the hourly dataset its 12 hours, not the 72 steps of
// the mast's grid.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/analysis/statistics/turbulence/turbulence_by_height.h"
#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook.h"
#include "ui/analysis/analysis_test_helpers.h"

namespace {

using aeolyx_engine_lib::CConcurrencyRequirement;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CVizadivaSettingsTurbulence;
using aeolyx_engine_lib::CWorkbook;
using Counts = std::vector<std::uint64_t>;

class ProfilesOfTheirOwnGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::testing::ImportMastFiles(m_workbook, {ui::testing::kGenericMastFile, ui::testing::kHourlyProfileOfTheMastFile});
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
    m_ids = {m_workbook.m_apDatasets[0]->m_sDatasetID, m_workbook.m_apDatasets[1]->m_sDatasetID};
    ASSERT_NE(m_workbook.m_apDatasets[0]->m_pDataFrame->GetTimeStep(),
              m_workbook.m_apDatasets[1]->m_pDataFrame->GetTimeStep());
  }

  CFilterCriteria Across() const {
    CFilterCriteria filter(m_workbook);
    filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
    return filter;
  }

  // The settings of every dataset with turbulence data (none named).
  CVizadivaSettingsTurbulence TurbulenceSettings(float minimumSpeed) const {
    CVizadivaSettingsTurbulence settings(*m_workbook.m_apDatasets[0]->m_pDataFrame);
    settings.SetDefaults();
    settings.m_ofMinimumSpeedMPS = aeolyx_engine_lib::COptionalFloat(minimumSpeed, true);
    settings.m_FilterCriteria = Across();
    return settings;
  }

  CWorkbook m_workbook;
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

// Each turbulence unit of a dataset's primary speed counts its dataset's
// shared steps. With a minimum speed of 12 m/s on both primary speeds
// pandas finds 48 of the mast's steps (the hourly speed held through its
// hour) and 8 of the hourly dataset's hours (the mast's hourly means).
TEST_F(ProfilesOfTheirOwnGrid, TurbulenceCountsEachDatasetsOwnSharedSteps) {
  using namespace aeolyx_engine_lib;
  const struct {
    const char* szName;
    float fMinimumSpeed;
    std::function<Counts(const CWorkbook&, const CVizadivaSettingsTurbulence&)> run;
    Counts expected;
  } cases[] = {
      {"by speed", 3.0f, ValuesUsedByEntry<CVizadivaTurbulenceBySpeedCaboodle>, {72, 12}},
      {"by month", 3.0f, ValuesUsedByEntry<CVizadivaTurbulenceByMonthCaboodle>, {72, 12}},
      {"by hour", 3.0f, ValuesUsedByEntry<CVizadivaTurbulenceByHourCaboodle>, {72, 12}},
      {"by sector", 3.0f, ValuesUsedByEntry<CVizadivaTurbulenceBySectorCaboodle>, {72, 12}},
      {"by month above 12 m/s", 12.0f, ValuesUsedByEntry<CVizadivaTurbulenceByMonthCaboodle>, {48, 8}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.szName);
    EXPECT_EQ(each.run(m_workbook, TurbulenceSettings(each.fMinimumSpeed)), each.expected);
  }
}

// Turbulence by height: every height of each dataset on its own shared
// steps, the mast's six speeds and the hourly dataset's three.
TEST_F(ProfilesOfTheirOwnGrid, TurbulenceByHeightCountsEachDatasetsOwnSharedSteps) {
  aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle caboodle;
  caboodle.Generate(m_workbook, TurbulenceSettings(3.0f), "");
  std::vector<Counts> counts;
  for (const auto& dataset : caboodle.m_aDatasets) {
    Counts& ofDataset = counts.emplace_back();
    for (const auto& level : dataset.m_AllSpeeds.m_aEntries) {
      ofDataset.push_back(level.m_Bin.m_nCount);
    }
  }
  EXPECT_EQ(counts, (std::vector<Counts>{Counts(6, 72), Counts(3, 12)}));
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
// dataset, on its own grid's shared steps: the mast's selected heights and
// the hourly dataset's three.
TEST_F(ProfilesOfTheirOwnGrid, ShearCountsEachDatasetsOwnSharedSteps) {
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
  Settings settings(m_workbook, m_ids, 1);
  settings.m_FilterCriteria = Across();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.szName);
    const std::vector<Counts> counts = each.run(m_workbook, m_ids, settings);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_FALSE(counts[0].empty());
    EXPECT_EQ(counts[0], Counts(counts[0].size(), 72));
    EXPECT_EQ(counts[1], Counts(3, 12));
  }
}

// The composite of each dataset's shear model, its layers of its own
// dataset's heights, on its own grid's shared steps.
TEST_F(ProfilesOfTheirOwnGrid, ShearCompositeCountsEachDatasetsOwnSharedSteps) {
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
