// The demo site that scripts/demo_site writes (the CTest entry demo_site
// makes it first and names its folder in AEOLYTE_DEMO_SITE): both logger
// files import as the README's walk says, and the figures the walk states
// come out of the program's own import, flagging, long-term adjustment (both
// roads), gap filling, vertical extrapolation and turbine output, each run
// with the settings its window starts from. The windows themselves walk it
// in app/demo_walk_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/io/workbookfiles/demo_site_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag_rule_vocabulary.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::Figures;
using testing::FlaggedSteps;

// The mean over the steps the frame's filter keeps (flagged steps of
// flags left out of calculations are not), as the windows count them.
double FilteredMean(const CDataFrame& frame, const std::string& columnID) {
  const std::vector<float>& values = frame.FindColumnByID(columnID)->GetValues();
  double sum = 0.0;
  std::size_t count = 0;
  for (const std::int64_t step : GetFilteredSegmentChainDefault(frame, {columnID}).GetTimeStepIndices()) {
    const float value = values[static_cast<std::size_t>(step)];
    if (value != MissingValue) {
      sum += value;
      ++count;
    }
  }
  return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

class DemoSite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* folder = std::getenv("AEOLYTE_DEMO_SITE");
    if (folder == nullptr) {
      return;
    }
    s_pWorkbook = new CWorkbook;
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {(std::filesystem::path(folder) / "demo_mast.dat").string(),
                         (std::filesystem::path(folder) / "demo_reference.dat").string()};
    AddDataToWorkbook(*s_pWorkbook, request, {});
  }
  static void TearDownTestSuite() {
    delete s_pWorkbook;
    s_pWorkbook = nullptr;
  }

  void SetUp() override {
    if (s_pWorkbook == nullptr) {
      GTEST_SKIP() << "run by the CTest entry demo_site, which writes the site first";
    }
    m_pMast = Workbook().FindDataset("demo_mast");
    m_pReference = Workbook().FindDataset("demo_reference");
    ASSERT_NE(m_pMast, nullptr);
    ASSERT_NE(m_pReference, nullptr);
  }

  static inline CWorkbook* s_pWorkbook = nullptr;
  static CWorkbook& Workbook() { return *s_pWorkbook; }
  CDataset* m_pMast = nullptr;
  CDataset* m_pReference = nullptr;
};

// Two years of ten-minute steps less the fortnight the logger was off; the
// sensors typed by their names and units at their heights; the gap of the
// 40 m anemometer; the figures the walk gives for the measured record.
TEST_F(DemoSite, TheMastAndTheReferenceImportAsTheWalkSays) {
  const CDataFrame& mast = *m_pMast->m_pDataFrame;
  constexpr std::int64_t kSteps = 731 * 144;  // 2019 and the leap year 2020
  EXPECT_EQ(mast.GetNumberOfTimeSteps(), kSteps);
  const std::map<std::string, std::pair<EMeasurementType, float>> sensors = {
      {"Spd80mN", {EMeasurementType::HWS, 80.0f}}, {"Spd60mN", {EMeasurementType::HWS, 60.0f}},
      {"Spd40mN", {EMeasurementType::HWS, 40.0f}}, {"Dir78mS", {EMeasurementType::WD, 78.0f}},
      {"T2m", {EMeasurementType::TMP, 2.0f}},      {"P2m", {EMeasurementType::PRES, 2.0f}},
  };
  for (const auto& [id, expected] : sensors) {
    SCOPED_TRACE(id);
    const CDataColumn* column = mast.FindColumnByID(id);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetType(), ToCode(expected.first));
    EXPECT_FLOAT_EQ(column->GetHeightInMetres(), expected.second);
  }
  constexpr std::size_t kOutage = 14 * 144;
  constexpr std::size_t kMissing40m = 10 * 144;
  EXPECT_EQ(Figures(mast, "Spd80mN").m_nValues, kSteps - kOutage);
  EXPECT_EQ(Figures(mast, "Spd40mN").m_nValues, kSteps - kOutage - kMissing40m);
  EXPECT_NEAR(Figures(mast, "Spd80mN").m_fMean, 7.42, 0.005);

  const CDataFrame& reference = *m_pReference->m_pDataFrame;
  EXPECT_EQ(reference.GetNumberOfTimeSteps(), std::int64_t{7305} * 24);
  EXPECT_NEAR(Figures(reference, "WS50m").m_fMean, 6.20, 0.005);
}

// The adjustment the walk adds: demo_mast on demo_reference, Spd80mN on
// WS50m compared hour by hour.
CLongTermAdjustment& AddTheWalksAdjustment(CWorkbook& workbook) {
  CLongTermAdjustment& adjustment = testing::AddAdjustment(workbook, "demo_mast", "demo_reference");
  adjustment.SetTimeStepOfComparison(60);
  adjustment.SetOnsiteSpeedColumnID("Spd80mN");
  adjustment.SetReferenceSpeedColumnID("WS50m");
  return adjustment;
}

// The extension road over the twenty years: the extended series' mean
// speed and the first algorithm's fit as the window shows it.
struct SExtension {
  std::uint64_t m_nHours = 0;
  float m_fMean = 0.0f;
  std::string m_sFit;
};
SExtension Extend(CLongTermAdjustment& adjustment) {
  adjustment.m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
  adjustment.SetRequestedExtendedDateRange(
      CDateRange(testing::T("2001-01-01T00:00:00Z"), testing::T("2021-01-01T00:00:00Z")));
  EXPECT_TRUE(adjustment.SynthesizeData());
  const CMCPOutputs& outputs = adjustment.m_outputs;
  EXPECT_NE(outputs.m_pExtendedDataset, nullptr);
  return {outputs.m_statsExtended.m_speedStats.m_nCount, outputs.m_statsExtended.m_speedStats.m_fMean,
          outputs.m_mapAlgorithmDescriptions.count(3) != 0 ? outputs.m_mapAlgorithmDescriptions.at(3) : ""};
}

// Measure-correlate-predict on the reference's hours: the twenty years'
// mean at 80 m follows the relation the site was made with
// (1.15 × 6.20 + 0.4 = 7.53 m/s), above the two calm years' measured
// 7.42 m/s: the walk states 7.52 m/s for the file as opened.
TEST_F(DemoSite, TheLongTermAdjustmentGivesTheStatedMean) {
  const SExtension extension = Extend(AddTheWalksAdjustment(Workbook()));
  EXPECT_EQ(extension.m_nHours, std::uint64_t{7305} * 24);
  EXPECT_NEAR(extension.m_fMean, 1.15f * 6.20f + 0.4f, 0.02f);
  EXPECT_NEAR(extension.m_fMean, 7.52f, 0.005f);
  EXPECT_TRUE(std::regex_match(extension.m_sFit, std::regex(R"(y = 1\.13\d+x \+ 0\.4[67]\d* \(R2 = 0\.98\d*\))")))
      << extension.m_sFit;
}

// The shipped "NREL 5 MW reference" (its published curve, the same points
// as testdata/reference_turbines) at a custom hub height on a speed column
// of the mast, the power curve adjusted to each step's air density from
// the mast's temperature and pressure, no losses.
STurbineOutputResults ShippedTurbineOutput(CWorkbook& workbook, const std::string& speedColumnID, float fHubHeight) {
  STurbineOutputEntry entry;
  entry.m_properties.m_strDescription = "NREL 5 MW reference";
  entry.m_properties.m_ePowerRegulationType = CTurbineProperties::PITCH_CONTROL;
  entry.m_properties.m_fRatedPower = 5000.0f;
  entry.m_properties.m_fRotorDiameter = 126.0f;
  entry.m_nHubHeightIndex = -1;
  entry.m_fCustomHubHeight = fHubHeight;
  std::ifstream curve(testing::TestDataPath("reference_turbines/NREL_Reference_5MW_126.csv"));
  std::string line;
  std::getline(curve, line);
  std::vector<float> speeds;
  std::vector<float> powers;
  while (std::getline(curve, line)) {
    std::istringstream fields(line);
    std::string speed;
    std::string power;
    std::getline(fields, speed, ',');
    std::getline(fields, power, ',');
    speeds.push_back(std::stof(speed));
    powers.push_back(std::stof(power));
  }
  EXPECT_EQ(speeds.size(), 50u);
  entry.m_properties.m_aPowerCurves.resize(1);
  entry.m_properties.m_aPowerCurves[0].SetPoints(speeds, powers);

  STurbineOutputSettings settings;
  settings.m_aSpeedColumns = {{fHubHeight, speedColumnID, ""}};
  CWorkhorseTurbineOutput workhorse(workbook.m_nSerialNumber, "demo_mast");
  EXPECT_TRUE(workhorse.CopyDatasetIntoPrivateWorkbook(workbook, "demo_mast"));
  std::vector<STurbineOutputEntry> entries = {entry};
  const STurbineOutputCheck check = workhorse.ValidateInputs(settings, entries);
  EXPECT_EQ(workhorse.RecalculateAllTurbineOutput(settings, check, entries), CWorkhorseTurbineOutput::ALL_CALCULATED);
  const CDataFrame& frame = *workhorse.GetDataFrame();
  const CDataColumn* power = frame.FindColumnByID(entries[0].GetPowerColumnID());
  if (power == nullptr) {
    ADD_FAILURE() << "no power column";
    return {};
  }
  CVizadivaWindTurbineOutput output;
  output.Calculate(*frame.FindColumnByID(speedColumnID), *power, CFilterCriteria(frame), entries[0].m_properties, 0.0f,
                   nullptr);
  return output.m_Results;
}

// At a custom 80 m on the measured 80 m speeds of the file as opened: the
// gross annual energy and capacity factor the walk states.
TEST_F(DemoSite, TheShippedTurbineGivesTheStatedEnergy) {
  const STurbineOutputResults results = ShippedTurbineOutput(Workbook(), "Spd80mN", 80.0f);
  // A plain script's figure, the curve read at each step's speed scaled by
  // the cube root of its density ratio, is 1,828 kW: within a percent.
  EXPECT_NEAR(results.m_fGrossMeanPower, 1828.0f, 18.0f);
  EXPECT_NEAR(results.m_fGrossMeanPower, 1824.4f, 0.5f);
  EXPECT_NEAR(results.m_fGrossAnnualEnergy, 15.982e6f, 0.005e6f);  // kWh a year
  EXPECT_NEAR(results.m_fGrossCapacityFactor, 36.49f, 0.01f);
}

// The walk's steps that change the data, in its order, each with its
// window's defaults: the icing flagged from the mast's temperature and
// humidity and the stuck anemometer by a rule; the long-term adjustment on
// both roads over the flagged record; the 40 m gap filled from the 60 m
// and 80 m anemometers; a 90 m column extrapolated from the three; the
// shipped turbine at its own hub height on it.
TEST_F(DemoSite, TheWalksChangesGiveTheStatedFigures) {
  CDataFrame& mast = *m_pMast->m_pDataFrame;
  {
    SCOPED_TRACE("icing");
    CModSettingsFlagIcingEvents icing(CModSettingsFlagIcingEvents::OBSERVED);
    icing.m_idDataset = "demo_mast";
    icing.SetDefaultsFromDataFrame(mast);
    icing.m_kRelativeHumidityColumn = mast.FindColumnByID("RH2m")->GetTriKey();
    icing.m_iSessionStep = kSessionStepClose;
    // The episode alone, 10 December to midday on the 13th: 504 steps of
    // formation, and the thaw right after it ends the presence.
    CVizadivaIcingEvents detected;
    detected.DetectIcingEvents(Workbook(), icing);
    EXPECT_EQ(detected.m_nFormationTimeSteps, 504u);
    EXPECT_EQ(detected.m_nPresenceTimeSteps, 504u);
    ASSERT_EQ(icing.GetFlagIDs(), std::vector<std::string>{"Icing"});
    ASSERT_NE(CWorkbookChanger(Workbook()).ModifyDataset(icing, {}), nullptr);
    for (const char* id : {"Spd80mN", "Spd60mN", "Spd40mN", "Dir78mS"}) {
      EXPECT_EQ(FlaggedSteps(mast, id, "Icing"), 504) << id;
    }
    // The iced cups read low: left out, the measured mean rises.
    EXPECT_NEAR(FilteredMean(mast, "Spd80mN"), 7.45, 0.005);
  }
  {
    SCOPED_TRACE("stuck anemometer");
    CModSettingsExecuteFlagRules rules;
    rules.m_idDataset = "demo_mast";
    rules.m_iSessionStep = kSessionStepClose;
    CFlagRuleDefinition& rule = rules.m_aRules.emplace_back();
    rule.m_sName = "Stuck 60 m";
    rule.m_idFlag = mast.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
    CFlagRuleCriteriaDefinition& stuck = rule.m_aCriteria.emplace_back();
    stuck.m_eComparison = EComparison::LESS_THAN;
    stuck.m_fParameter1 = 0.5f;
    stuck.m_columnExpression1.SetLimitingColumn(TriKey("", "", "Spd60mN"));
    CFlagRuleCriteriaDefinition& windy = rule.m_aCriteria.emplace_back();
    windy.m_eComparison = EComparison::GREATER_THAN;
    windy.m_fParameter1 = 1.0f;
    windy.m_columnExpression1.SetLimitingColumn(TriKey("", "", "Spd80mN"));
    rule.SetColumnsToFlag({"Spd60mN"});
    ASSERT_NE(CDatasetChanger(*m_pMast).ApplyModification(rules, {}), nullptr);
    // The eleven days but one calm ten minutes, and nothing else.
    EXPECT_EQ(FlaggedSteps(mast, "Spd60mN", rule.m_idFlag), 11 * 144 - 1);
  }
  {
    SCOPED_TRACE("long-term adjustment");
    CLongTermAdjustment& adjustment = AddTheWalksAdjustment(Workbook());
    const SExtension extension = Extend(adjustment);
    EXPECT_EQ(extension.m_nHours, std::uint64_t{7305} * 24);
    EXPECT_NEAR(extension.m_fMean, 7.53f, 0.005f);
    EXPECT_TRUE(std::regex_match(extension.m_sFit, std::regex(R"(y = 1\.135\d*x \+ 0\.490\d* \(R2 = 0\.987\d*\))")))
        << extension.m_sFit;
    // The scaling road: a seasonally balanced year of the record raised to
    // the reference's level.
    adjustment.m_eMethod = CLongTermAdjustment::SCALING;
    adjustment.RecalculateScalingTargets();
    EXPECT_EQ(adjustment.GetSelectedMonths().m_aMonths.size(), 12u);
    EXPECT_TRUE(adjustment.GetSelectedMonths().IsSeasonallyBalanced());
    const SLTAStatsPackage& package = adjustment.GetZKLTAStats().m_package;
    EXPECT_NEAR(package.m_targetSpeed.m_fMean, 7.45f, 0.005f);
    EXPECT_NEAR(package.m_targetLongTermSpeed.m_fMean, 7.53f, 0.005f);
    // The other heights take the window's extrapolation settings: the walk
    // in the windows checks them.
    EXPECT_EQ(adjustment.RunZKAdjustment(), CLongTermAdjustment::kScalingDone);
  }
  {
    SCOPED_TRACE("gap filling");
    CModSettingsReconstruction fill;
    fill.ResetForDataset(m_pMast);
    fill.m_idDataset = "demo_mast";
    fill.m_iSessionStep = kSessionStepClose;
    fill.m_asColumnsToReconstruct = {"Spd40mN"};
    fill.m_asPatternReferenceColumns = {"Spd60mN", "Spd80mN"};
    const std::size_t before = Figures(mast, "Spd40mN").m_nValues;
    ASSERT_NE(CDatasetChanger(*m_pMast).ApplyModification(fill, {}), nullptr);
    // The ten days of March come back; the logger's fortnight off has no
    // reference to fill from.
    EXPECT_EQ(before, std::size_t{(731 - 14 - 10) * 144});
    EXPECT_EQ(Figures(mast, "Spd40mN").m_nValues, std::size_t{(731 - 14) * 144});
  }
  {
    SCOPED_TRACE("vertical extrapolation");
    CModSettingsVerticalExtrapolation extrapolation;
    extrapolation.InitializeFromDataFrame(mast);
    extrapolation.SetRequestedHeights({90.0f});
    extrapolation.m_iSessionStep = kSessionStepClose;
    ASSERT_NE(CWorkbookChanger(Workbook()).ModifyDataset(extrapolation, {}), nullptr);
    ASSERT_NE(mast.FindColumnByID("Speed 90m syn"), nullptr);
    // Every measured step but the iced ones.
    EXPECT_EQ(Figures(mast, "Speed 90m syn").m_nValues, std::size_t{(731 - 14) * 144 - 504});
    EXPECT_NEAR(Figures(mast, "Speed 90m syn").m_fMean, 7.60, 0.005);
  }
  {
    SCOPED_TRACE("turbine output at 90 m");
    const STurbineOutputResults results = ShippedTurbineOutput(Workbook(), "Speed 90m syn", 90.0f);
    EXPECT_NEAR(results.m_fGrossMeanPower, 1890.0f, 0.5f);
    EXPECT_NEAR(results.m_fGrossAnnualEnergy, 16.554e6f, 0.005e6f);  // kWh a year
    EXPECT_NEAR(results.m_fGrossCapacityFactor, 37.80f, 0.01f);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
