// The demo site that scripts/demo_site writes (the CTest entry demo_site
// makes it first and names its folder in AEOLYTE_DEMO_SITE): both logger
// files import as the README's walk says, and the figures it states for the
// file as opened come out of the program's own import, long-term adjustment
// and turbine output. The walk itself runs in the program's window in
// app/demo_walk_test.cpp.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/io/workbookfiles/demo_site_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using testing::Figures;

// Both files imported once for the suite, as the walk opens them; the
// tests leave their data as they found it.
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
  // Twenty gap-free hourly years read as a modelled record: the walk finds
  // it ticked as a long-term reference.
  EXPECT_EQ(reference.GetMetadata().m_eStationType, static_cast<std::int32_t>(EDatasetType::MDL));
  EXPECT_NE(mast.GetMetadata().m_eStationType, static_cast<std::int32_t>(EDatasetType::MDL));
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

}  // namespace
}  // namespace aeolyx_engine_lib
