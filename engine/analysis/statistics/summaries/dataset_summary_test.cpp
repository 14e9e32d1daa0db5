/*
 * Pins the dataset summary's texts and the roughness class to values worked out by hand. The
 * fixture builds one synthetic dataset whose inputs are constant, so each expected text follows
 * from a few numbers. The tests run Generate on it as built, then with one wind-speed height
 * fewer, then with a dataset ID that does not exist. The last test also covers assignment between
 * two summaries.
 */
#include "engine/analysis/statistics/summaries/dataset_summary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/base/no_decimals_test_preferences.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// The tolerance of 1e-5 matters for 0.4 m, whose class 3.151435 is not a round number. The last
// two rows sit at the ends of the range, where the result is held instead of following the
// logarithm to minus infinity or past 100.
TEST(RoughnessClass, AgainstHandValues) {
  const struct {
    double roughness;
    double expected;
  } cases[] = {
      {0.03, 1.0}, {0.1, 2.0}, {0.4, 3.151435}, {0.0002, 0.0},
      {0.0, 0.0},      // the log of nothing is held at 0
      {1.0e100, 100.0}  // and the largest class at 100
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(GetRoughnessClass(c.roughness), c.expected, 1e-5) << c.roughness;
  }
}

// Two days of ten-minute steps at UTC+2 under a log law of roughness
// 0.1 m between 40 and 80 m, a thermometer in "C" and a barometer whose
// units text is "%".
class DatasetSummary : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00+02:00", 288).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_fCalmThreshold = 0.5f;
    for (const float height : {80.0f, 40.0f}) {
      // Only the ratio of height to roughness sets the speed: ln(80 / 0.1) = ln 800 = 6.685 and
      // ln(40 / 0.1) = ln 400 = 5.991. The shear texts expected below depend on these two values.
      const float speed = static_cast<float>(std::log(height / 0.1));
      AddColumn(frame, "WS" + std::to_string(static_cast<int>(height)), 3, 1, height)
          .GetValuesForWriting(TestWriteKey())
          .assign(288, speed);
    }
    CDataColumn& temperature = AddColumn(frame, "T", 6, 1, 2.0f);
    temperature.GetValuesForWriting(TestWriteKey()).assign(288, 10.25f);
    // The units code stays 0 and only the text is set, so the expected "10.250 C" and "95.500%"
    // take their suffix from this text. The percent sign follows the number without a space.
    temperature.GetUnitsForWriting(TestWriteKey()) = {0, "C"};
    CDataColumn& pressure = AddColumn(frame, "P", 7, 1, 2.0f);
    pressure.GetValuesForWriting(TestWriteKey()).assign(288, 95.5f);
    pressure.GetUnitsForWriting(TestWriteKey()) = {0, "%"};
    m_settings.m_idDataset = "Mast";
    m_settings.m_FilterCriteria = CFilterCriteria(frame);
  }

  testing::CNoDecimalsPreferences m_preferences;  // the means of monthly means show three decimals
  CWorkbook m_workbook;
  CVizadivaSettings m_settings;
};

TEST_F(DatasetSummary, TextsOfTheDataset) {
  CVizadivaDatasetSummary summary;
  ASSERT_TRUE(summary.Generate(m_workbook, m_settings));
  EXPECT_EQ(summary.m_iUTCOffsetMinutes, 120);
  EXPECT_TRUE(summary.m_bHasTimeZone);
  EXPECT_EQ(summary.m_sDuration, "48 hours");
  EXPECT_EQ(summary.m_sTimeStep, "10min");
  EXPECT_EQ(summary.m_sCalmThreshold, "0.5 m/s");
  EXPECT_EQ(summary.m_sMoMMTemperature, "10.250 C");
  EXPECT_EQ(summary.m_sMoMMPressure, "95.500%");
  // The fixture has no air density column, which gives an empty text here, while the wind power
  // texts read "n/a" for want of data.
  EXPECT_EQ(summary.m_sMoMMAirDensity, "");
  // No power-density columns to rate.
  EXPECT_EQ(summary.m_sWindPowerClass, "n/a");
  EXPECT_EQ(summary.m_sPowerDensityAt50m, "n/a");
  // ln(ln 800 / ln 400) / ln 2.
  EXPECT_EQ(summary.m_sPowerLawExponent, "0.158");
  EXPECT_EQ(summary.m_sSurfaceRoughness, "0.1 m");
  EXPECT_EQ(summary.m_sRoughnessClass, "2.00");
  // The end of the last step, on the dataset's own clock.
  EXPECT_EQ(summary.m_sPORStart, "2020-01-01 00:00");
  // 288 steps of 10 minutes are 2880 minutes, or 48 hours, after midnight on 1 January.
  EXPECT_EQ(summary.m_sPOREnd, "2020-01-03 00:00");
}

TEST_F(DatasetSummary, OneSpeedHeightGivesNoShear) {
  // Removes one of the two wind-speed columns. A single height cannot determine a profile, so the
  // exponent, the roughness and its class all become "n/a" while Generate still succeeds.
  m_workbook.m_apDatasets[0]->m_pDataFrame->GetColumnSlotsForWriting(TestWriteKey()).erase(
      m_workbook.m_apDatasets[0]->m_pDataFrame->GetColumnSlotsForWriting(TestWriteKey()).begin());
  CVizadivaDatasetSummary summary;
  ASSERT_TRUE(summary.Generate(m_workbook, m_settings));
  EXPECT_EQ(summary.m_sPowerLawExponent, "n/a");
  EXPECT_EQ(summary.m_sSurfaceRoughness, "n/a");
  EXPECT_EQ(summary.m_sRoughnessClass, "n/a");
}

TEST_F(DatasetSummary, MissingDatasetEmptiesEverythingAndAssignmentKeepsThePreference) {
  CVizadivaDatasetSummary summary;
  ASSERT_TRUE(summary.Generate(m_workbook, m_settings));
  // The same summary object is used again, so the empty texts show that a failed Generate clears
  // the results of the earlier successful one.
  m_settings.m_idDataset = "Nothing";
  EXPECT_FALSE(summary.Generate(m_workbook, m_settings));
  EXPECT_EQ(summary.m_sCalmThreshold, "");
  EXPECT_EQ(summary.m_sPowerLawExponent, "");
  EXPECT_EQ(summary.m_iUTCOffsetMinutes, 0);
  EXPECT_FALSE(summary.m_bHasTimeZone);

  // Set after construction, because the constructor reads the preference and would otherwise
  // decide the value.
  summary.m_bMoMMUseFractionalCompletenessFactors = false;
  CVizadivaDatasetSummary other;
  other.m_sCalmThreshold = "1 m/s";
  summary = other;
  EXPECT_EQ(summary.m_sCalmThreshold, "1 m/s");
  EXPECT_FALSE(summary.m_bMoMMUseFractionalCompletenessFactors);
}

}  // namespace
}  // namespace aeolyx_engine_lib
