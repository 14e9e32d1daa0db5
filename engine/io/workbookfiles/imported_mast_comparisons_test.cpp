// The sensor comparisons on a real mast file (north and south anemometers
// at 80, 60 and 40 m, vanes at 78, 58 and 38 m, temperature, humidity and
// pressure): the in-situ settings found from the frame and from booms set
// by a calibration change, the sensor summary, and the combined-speed
// summary once combining columns are added. Expected figures are counted
// from the frame's own values, not through the filter machinery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/summaries/combined_hws_summary.h"
#include "engine/analysis/statistics/summaries/sensor_summary.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

const char* const kMastID = "mast_10min_demo";

class ImportedMastComparisons : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddGenericDemoMast(m_workbook);
    ASSERT_NE(m_pFrame, nullptr);
  }

  // The booms of the two 80 m anemometers, stored by a calibration change.
  void SetBooms(float north, float south) {
    CModSettingsCalibration change;
    change.InitFromDataFrame(*m_pFrame, false);
    change.m_idDataset = kMastID;
    change.m_eAction = ECalibrationAction::STORE_WITHOUT_CHANGING_TIME_SERIES_DATA;
    for (const auto& [id, orientation] : {std::pair{"Spd80mN", north}, std::pair{"Spd80mS", south}}) {
      for (auto& [ticks, event] : change.m_mapNewHistories.at(id).GetEvents()) {
        event.m_fBoomOrientation = orientation;
      }
    }
    ASSERT_NE(CWorkbookChanger(m_workbook).ModifyDataset(change, {}), nullptr);
    m_pFrame = m_workbook.FindDataset(kMastID)->m_pDataFrame.get();
  }

  void AddCombined(const std::string& id, std::int32_t kind, const std::vector<std::string>& inputs) {
    auto definition = std::make_unique<CCalculatedColumnDefinitionCombineColumns>(kind);
    if (inputs.size() == 2) {
      definition->SetPrimaryAndBackupColumns(inputs[0], inputs[1]);
    } else {
      definition->SetCombinedColumns(inputs);
    }
    CModSettingsConfigChange settings;
    settings.m_idDataset = kMastID;
    settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
    SColumnEdit edit;
    edit.m_idNew = id;
    edit.m_pDefinition = std::move(definition);
    settings.m_aColumnEdits.push_back(std::move(edit));
    CDataFrameChangerComplete changer(*m_pFrame);
    ASSERT_TRUE(changer.AddCalculatedColumnFromConfigChange(settings)) << id;
  }

  // Valid values of the column and their mean, from its own values.
  std::pair<std::uint64_t, float> CountAndMean(const std::string& id) const {
    double sum = 0.0;
    std::uint64_t count = 0;
    for (const float v : m_pFrame->FindColumnByID(id)->GetValues()) {
      if (v != MissingValue) {
        sum += v;
        ++count;
      }
    }
    return {count, count > 0 ? static_cast<float>(sum / static_cast<double>(count)) : 0.0f};
  }

  std::string Label(const std::string& id) const { return m_pFrame->FindColumnByID(id)->GetLabel(false); }

  CVizadivaSettings SettingsForMast() const {
    CVizadivaSettings settings;
    settings.m_idDataset = kMastID;
    settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
    return settings;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

TEST_F(ImportedMastComparisons, InSituSettingsFromTheFrameAndItsBooms) {
  CVizadivaSettingsInSituComparisonOfAnemometers settings(m_workbook);
  settings.ConfigureForDataFrame(*m_pFrame);
  // The tallest anemometers, the tallest vane, a temperature to require.
  EXPECT_EQ(settings.m_idDataset, kMastID);
  EXPECT_EQ(settings.m_kPrimary.m_sColumnID, "Spd80mN");
  EXPECT_EQ(settings.m_kControl.m_sColumnID, "Spd80mS");
  EXPECT_EQ(settings.m_kDirection.m_sColumnID, "Dir78mS");
  EXPECT_TRUE(settings.m_ofMinimumTemperature.m_bIsSet);
  // Under eight weeks of data: both periods are the whole record.
  EXPECT_EQ(settings.m_TrainingPeriod, m_pFrame->GetDateRange());
  EXPECT_EQ(settings.m_VerificationPeriod, m_pFrame->GetDateRange());

  // The booms the calibration change stores centre the sector.
  SetBooms(350.0f, 10.0f);
  settings.SetSectorFromBooms(*m_pFrame);
  EXPECT_NEAR(settings.m_fSectorStart, 345.0f, 1e-3f);
  EXPECT_NEAR(settings.m_fSectorEnd, 15.0f, 1e-3f);
  SetBooms(120.0f, 100.0f);
  settings.SetSectorFromBooms(*m_pFrame);
  EXPECT_NEAR(settings.m_fSectorStart, 95.0f, 1e-3f);
  EXPECT_NEAR(settings.m_fSectorEnd, 125.0f, 1e-3f);

  // A day and a half of data in one period: too short, overlapping, and
  // far too few points for the upper bins. At under 1 degree the whole
  // record fails the temperature requirement of 2 degrees.
  CVizadivaInSituComparisonOfAnemometers::CInSituData data;
  ASSERT_TRUE(data.Compute(m_workbook, settings, {}));
  EXPECT_TRUE(data.m_afTrainingPrimary.empty());
  settings.m_ofMinimumTemperature.m_bIsSet = false;
  ASSERT_TRUE(data.Compute(m_workbook, settings, {}));
  EXPECT_EQ(data.m_aiWarnings,
            (std::vector<std::int32_t>{CVizadivaInSituComparisonOfAnemometers::PERIOD_SHORTER_THAN_4_WEEKS,
                                       CVizadivaInSituComparisonOfAnemometers::PERIODS_OVERLAP}));
  EXPECT_EQ(data.m_iStatus, CVizadivaInSituComparisonOfAnemometers::INSUFFICIENT_DATA);
  EXPECT_FALSE(data.m_afTrainingPrimary.empty());
  EXPECT_EQ(data.m_afTrainingPrimary, data.m_afVerificationPrimary);
}

TEST_F(ImportedMastComparisons, SensorSummary) {
  CVizadivaSensorSummary summary;
  ASSERT_TRUE(summary.Generate(m_workbook, SettingsForMast()));
  // Speeds, directions, temperature, humidity, then the air density the
  // import calculates; no statistics columns and no other quantities (the
  // file's pressure column is not recognised as one).
  const std::vector<std::string> ids{"Spd80mN", "Spd80mS", "Spd60mN", "Spd60mS", "Spd40mN", "Spd40mS",
                                     "Dir78mS", "Dir58mS", "Dir38mS", "T2m",     "RH2m"};
  ASSERT_EQ(summary.m_aSensors.size(), ids.size() + 1);
  EXPECT_EQ(summary.m_aSensors.back().m_iMeasurementType, 11);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const SSensorSummaryRow& row = summary.m_aSensors[i];
    const auto [count, mean] = CountAndMean(ids[i]);
    EXPECT_EQ(row.m_sLabel, Label(ids[i]));
    EXPECT_TRUE(row.m_bFound) << ids[i];
    EXPECT_EQ(row.m_Stats.m_nCount, count) << ids[i];
    if (row.m_iMeasurementType != 5) {  // directions take a vector mean
      EXPECT_NEAR(row.m_Stats.m_fMean, mean, 1e-3f * std::max(1.0f, std::fabs(mean))) << ids[i];
    }
  }
  EXPECT_EQ(summary.m_aSensors.front().m_fHeight, 80.0f);

  // The fullest of 16 sectors at the 78 m vane, counted here.
  std::vector<std::uint64_t> counts(16, 0);
  for (const float d : m_pFrame->FindColumnByID("Dir78mS")->GetValues()) {
    if (d != MissingValue && d >= 0.0f && d < 360.0f) {
      ++counts[static_cast<std::size_t>(std::fmod(d + 11.25f, 360.0f) / 22.5f)];
    }
  }
  const auto fullest = static_cast<float>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  EXPECT_EQ(summary.m_fPrevailingDirection, fullest * 22.5f);
  EXPECT_FALSE(summary.m_sPrevailingSector.empty());

  // The profile between the top and the bottom level, both anemometers of
  // each.
  EXPECT_EQ(summary.m_afShearHeights, (std::vector<float>{80.0f, 40.0f}));
  EXPECT_EQ(summary.m_sHeightUnits, "m");
  ASSERT_NE(summary.m_pShearProfile, nullptr);
  std::vector<std::string> profiled;
  for (const auto& measurement : summary.m_pShearProfile->GetMeasurements()) {
    if (measurement.m_bSelected) {
      profiled.push_back(measurement.m_pColumn->GetID());
    }
  }
  EXPECT_EQ(profiled, (std::vector<std::string>{"Spd80mN", "Spd80mS", "Spd40mN", "Spd40mS"}));

  // A dataset that is not there changes nothing.
  CVizadivaSettings elsewhere = SettingsForMast();
  elsewhere.m_idDataset = "elsewhere";
  EXPECT_FALSE(summary.Generate(m_workbook, elsewhere));
  EXPECT_EQ(summary.m_aSensors.size(), ids.size() + 1);
}

TEST_F(ImportedMastComparisons, CombinedSpeedSummary) {
  AddCombined("Avg80", 300, {"Spd80mN", "Spd80mS"});
  AddCombined("PB60", 302, {"Spd60mN", "Spd60mS"});
  AddCombined("Max40", 303, {"Spd40mN", "Spd40mS"});
  // Three speeds, and a speed with a standard deviation: no record.
  AddCombined("Max3", 303, {"Spd80mN", "Spd60mN", "Spd40mN"});
  AddCombined("MaxSD", 303, {"Spd80mN", "Spd80mNStd"});
  // A maximum takes no type from its inputs: the user makes it a mean speed.
  for (const char* id : {"Max40", "Max3", "MaxSD"}) {
    m_pFrame->FindColumnByID(id)->GetTypeForWriting(TestWriteKey()) = 3;
  }
  CVizadivaCombinedHWSSummary summary;
  ASSERT_TRUE(summary.Generate(m_workbook, SettingsForMast()));
  std::map<std::string, SCombinedHWSRecord> records;
  for (const SCombinedHWSRecord& record : summary.m_aCombinations) {
    records[record.m_Combined.m_sLabel] = record;
  }
  ASSERT_EQ(records.size(), 3u);
  const struct {
    const char* m_sID;
    const char* m_sMethod;
    const char* m_sInput1;
    const char* m_sInput2;
  } expected[] = {{"Avg80", "Average", "Spd80mN", "Spd80mS"},
                  {"PB60", "Primary-backup", "Spd60mN", "Spd60mS"},
                  {"Max40", "Maximum", "Spd40mN", "Spd40mS"}};
  for (const auto& e : expected) {
    ASSERT_EQ(records.count(Label(e.m_sID)), 1u) << e.m_sID;
    const SCombinedHWSRecord& record = records.at(Label(e.m_sID));
    EXPECT_EQ(record.m_sMethod, e.m_sMethod);
    EXPECT_EQ(record.m_Input1.m_sLabel, Label(e.m_sInput1));
    EXPECT_EQ(record.m_Input2.m_sLabel, Label(e.m_sInput2));
    const std::pair<const SColumnRecoveryRecord*, const char*> columns[] = {
        {&record.m_Combined, e.m_sID}, {&record.m_Input1, e.m_sInput1}, {&record.m_Input2, e.m_sInput2}};
    for (const auto& [column, id] : columns) {
      const auto [count, mean] = CountAndMean(id);
      EXPECT_EQ(column->m_iValid, count) << column->m_sLabel;
      EXPECT_EQ(column->m_iPossible, m_pFrame->GetNumberOfTimeSteps()) << column->m_sLabel;
      EXPECT_FLOAT_EQ(column->m_fRecoveryPercent,
                      static_cast<float>(count) * 100.0f / static_cast<float>(m_pFrame->GetNumberOfTimeSteps()));
      EXPECT_NEAR(column->m_fMean, mean, 1e-3f) << column->m_sLabel;
    }
  }
  EXPECT_EQ(records.at(Label("Avg80")).m_Input1.m_sHeight, "80 m");
  EXPECT_EQ(summary.m_iUnits, m_pFrame->FindColumnByID("Spd80mN")->GetUnits().m_iUnits);

  // A filter that selects no step: nothing possible, no division by zero.
  CVizadivaSettings none = SettingsForMast();
  none.m_FilterCriteria.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(testing_support::T("2030-01-01T00:00:00Z"), testing_support::T("2030-01-02T00:00:00Z")));
  ASSERT_TRUE(summary.Generate(m_workbook, none));
  ASSERT_EQ(summary.m_aCombinations.size(), 3u);
  EXPECT_EQ(summary.m_aCombinations.front().m_Combined.m_iPossible, 0u);
  EXPECT_EQ(summary.m_aCombinations.front().m_Combined.m_fRecoveryPercent, 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
