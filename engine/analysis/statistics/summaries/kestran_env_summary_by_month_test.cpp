/*
 * Runs the monthly environmental table on a synthetic mast whose columns hold constant values. The
 * expected counts then follow from the calendar alone and the expected means from the fill values.
 * The tests cover column order and month splitting, the period used without a dataset, decimals
 * derived from the monthly means, and the colour of a density column that is not a mean.
 */
#include "engine/analysis/statistics/summaries/kestran_env_summary_by_month.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/no_decimals_test_preferences.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// 1 January to 15 March 2020 on a 10-minute grid: three calendar months.
constexpr std::uint64_t kEnvSteps = (31 + 29 + 14) * 144;

class KestranEnvSummaryByMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00Z", kEnvSteps).m_pDataFrame.get();
    // The columns are added in a different order from the one the table shows, with T2 ahead of
    // RH2, P2 and T80. The order test thus depends on the sorting by type and height, not on the
    // order of insertion.
    Add("T2", EMeasurementType::TMP, 2.0f, 10.0f);
    Add("RH2", EMeasurementType::RH, 2.0f, 80.0f);
    Add("P2", EMeasurementType::PRES, 2.0f, 1013.0f);
    Add("T80", EMeasurementType::TMP, 80.0f, 9.0f);
    Add("AD", EMeasurementType::AIR_DENSITY, 80.0f, 1.2f);
    // Wind speed is not among the table's types, so this sixth column must be left out: the tests
    // expect five entries.
    Add("WS80", EMeasurementType::HWS, 80.0f, 7.0f);
    m_settings.m_idDataset = "Mast";
    m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  }

  // Fills the whole column with one value, which makes the mean of every month, and of the whole
  // period, equal to that value.
  void Add(const std::string& id, EMeasurementType type, float height, float value) {
    testing::AddColumn(*m_pFrame, id, ToCode(type), ToCode(EMeasurementSubtype::MEAN), height)
        .GetValuesForWriting(TestWriteKey())
        .assign(kEnvSteps, value);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(KestranEnvSummaryByMonth, TemperatureHumidityPressureThenAirDensity) {
  CVizadivaKESTRANEnvSummaryByMonth unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_iStartYear, 2020);
  EXPECT_EQ(unit.m_iStartMonth, 0);
  const std::vector<std::string> order = {"T80", "T2", "RH2", "P2", "AD"};
  const std::vector<float> means = {9.0f, 10.0f, 80.0f, 1013.0f, 1.2f};
  // At 144 steps a day the months hold 4464, 4176 and 2016 values, together the 10656 of
  // kEnvSteps. March has 14 days because the record ends as 15 March begins.
  const std::vector<std::uint64_t> days = {31, 29, 14};
  ASSERT_EQ(unit.m_aColumnStats.size(), order.size());
  for (std::size_t c = 0; c < order.size(); ++c) {
    SCOPED_TRACE(order[c]);
    const auto& entry = unit.m_aColumnStats[c];
    EXPECT_EQ(entry.m_sLabel, m_pFrame->FindColumnByID(order[c])->GetLabel(false));
    ASSERT_EQ(entry.m_aMonthlyStats.size(), days.size()) << "every column on the same months";
    for (std::size_t m = 0; m < days.size(); ++m) {
      EXPECT_EQ(entry.m_aMonthlyStats[m].m_nCount, days[m] * 144) << "month " << m;
      EXPECT_FLOAT_EQ(entry.m_aMonthlyStats[m].m_fMean, means[c]);
    }
    EXPECT_EQ(entry.m_AllStats.m_nCount, kEnvSteps);
    EXPECT_NE(entry.m_iColor, 255);
  }
}

// Clearing the dataset ID leaves no columns to select, yet the period still has a start. It comes
// from the earliest dataset in the workbook, here 20 November 2019, and November is month 10 when
// January is 0.
TEST_F(KestranEnvSummaryByMonth, WithoutADatasetThePeriodOfAllDatasets) {
  testing::AddDataset(m_workbook, "Earlier", "2019-11-20T00:00Z", 144);
  CVizadivaKESTRANEnvSummaryByMonth unit;
  CVizadivaSettings settings = m_settings;
  settings.m_idDataset.clear();
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  EXPECT_TRUE(unit.m_aColumnStats.empty());
  EXPECT_EQ(unit.m_iStartYear, 2019);
  EXPECT_EQ(unit.m_iStartMonth, 10);
}

// Without decimals preferences for temperature and pressure the monthly
// means set them: temperatures from 2.5 to 18.4 show one decimal, pressures
// of 1013 none.
TEST_F(KestranEnvSummaryByMonth, DecimalsFromTheMonthlyMeansWithoutPreferences) {
  const testing::CNoDecimalsPreferences preferences;
  std::vector<float>& temperatures = m_pFrame->FindColumnByID("T2")->GetValuesForWriting(TestWriteKey());
  // January takes the first 31 * 144 = 4464 steps and February runs on to 60 * 144 = 8640. March
  // keeps the fixture's 10, so the monthly means of T2 are 2.5, 18.4 and 10.
  std::fill(temperatures.begin(), temperatures.begin() + 31 * 144, 2.5f);
  std::fill(temperatures.begin() + 31 * 144, temperatures.begin() + 60 * 144, 18.4f);
  CVizadivaKESTRANEnvSummaryByMonth unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aColumnStats.size(), 5u);
  // The indices follow the table's order, T80, T2, RH2, P2, AD, so T2 is entry 1 although it was
  // added first.
  EXPECT_EQ(unit.m_aColumnStats[1].m_nDecimals, 1);  // T2
  EXPECT_EQ(unit.m_aColumnStats[0].m_nDecimals, 2);  // T80, 9 every month
  EXPECT_EQ(unit.m_aColumnStats[3].m_nDecimals, 0);  // P2
}

// A primary air density chosen among the statistic columns is drawn white.
TEST_F(KestranEnvSummaryByMonth, APrimaryAirDensityThatIsNoMeanIsWhite) {
  testing::AddColumn(*m_pFrame, "ADSD", ToCode(EMeasurementType::AIR_DENSITY), ToCode(EMeasurementSubtype::SD), 80.0f);
  // The explicit setting is what makes the standard deviation column primary. The fixture's mean
  // density column AD is still in the frame, and the label check shows that it was not the one
  // chosen.
  m_pFrame->GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings = {
      CPrimaryColumnSetting(ToCode(EMeasurementType::AIR_DENSITY), EPrimaryColumnOption::SPECIFIC_COLUMN, "ADSD")};
  CVizadivaKESTRANEnvSummaryByMonth unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aColumnStats.size(), 5u);
  EXPECT_EQ(unit.m_aColumnStats[4].m_sLabel, m_pFrame->FindColumnByID("ADSD")->GetLabel(false));
  EXPECT_EQ(unit.m_aColumnStats[4].m_iColor, 0xFFFFFF);
  EXPECT_NE(unit.m_aColumnStats[0].m_iColor, 0xFFFFFF);
}

}  // namespace
}  // namespace aeolyx_engine_lib
