// Icing events: formation and presence over a hand series, gaps, a step
// under a minute, the accretion-rate method, the months of the range, and
// the comparison with a reference in hours.
#include "engine/analysis/statistics/recovery/icing_events.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/recovery/confusion_matrix.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using Steps = std::vector<std::int64_t>;
using aeolyx_engine_lib::testing_support::M;
constexpr float kStepHours = 1.0f / 6.0f;

// "Mast": ten-minute steps from 31 January 2021, 23:00, to 1 March, 01:00
// (three calendar months) with temperature and humidity; steps 6 to 18 miss
// both. "Ref": the same grid from 1 February (its step j is the mast's step
// j + 6) with temperature and an ice-accretion rate.
class IcingEvents : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSteps = 4044;

  void SetUp() override {
    CDataFrame& mast = *testing::AddDataset(m_workbook, "Mast", "2021-01-31T23:00:00Z", kSteps).m_pDataFrame;
    std::vector<float>& t = testing::AddColumn(mast, "T", ToCode(EMeasurementType::TMP), 1).GetValuesForWriting(TestWriteKey());
    std::vector<float>& rh = testing::AddColumn(mast, "RH", ToCode(EMeasurementType::RH), 1).GetValuesForWriting(TestWriteKey());
    t.assign(kSteps, 5.0f);
    rh.assign(kSteps, 50.0f);
    const struct {
      std::size_t i;
      float t, rh;
    } series[] = {
        {0, -2, 100},  // formation: T - Tdew = 0
        {1, -2, 50},   // presence
        {2, 0.5f, 50}, // presence
        {3, 1, 50},    // 1 °C ends it
        {4, 0, 100},   // 0 °C never forms ice
        {5, -1, 100},  // formation
        {19, -0.5f, 50},  // after 13 missing steps: more than 12, no presence
        {20, -3, 120},    // formation, humidity taken as 100 %
        {21, -3, -5},     // presence, humidity taken as 0
        {1000, -1, 100}, {1001, 0.2f, 50},  // February
        {4040, -1, 100},                    // March
    };
    for (const auto& s : series) {
      t[s.i] = s.t;
      rh[s.i] = s.rh;
    }
    for (std::size_t i = 6; i <= 18; ++i) {
      t[i] = rh[i] = M;
    }
    m_observed.m_kTemperatureColumn = TriKey("Mast", "", "T");
    m_observed.m_kRelativeHumidityColumn = TriKey("Mast", "", "RH");

    CDataFrame& ref = *testing::AddDataset(m_workbook, "Ref", "2021-02-01T00:00:00Z", kSteps - 6).m_pDataFrame;
    std::vector<float>& rt = testing::AddColumn(ref, "T", ToCode(EMeasurementType::TMP), 1).GetValuesForWriting(TestWriteKey());
    std::vector<float>& rate = testing::AddColumn(ref, "IAR", ToCode(EMeasurementType::OTHER), 1).GetValuesForWriting(TestWriteKey());
    rt.assign(kSteps - 6, 5.0f);
    rate.assign(kSteps - 6, 0.0f);
    for (const std::size_t j : {994u, 1994u}) {
      rt[j] = -1.0f;
      rate[j] = 10.0f;
    }
    rt[3000] = -1.0f;
    rate[3000] = 5.0f;  // at the critical rate: not above it
    m_reference.m_kTemperatureColumn = TriKey("Ref", "", "T");
    m_reference.m_kIceAccretionRateColumn = TriKey("Ref", "", "IAR");
    m_reference.m_fCriticalIceAccretionRate = 5.0f;
  }

  CWorkbook m_workbook;
  CModSettingsFlagIcingEvents m_observed{CModSettingsFlagIcingEvents::OBSERVED};
  CModSettingsFlagIcingEvents m_reference{CModSettingsFlagIcingEvents::REFERENCE};
};

TEST_F(IcingEvents, FormationPresenceAndMonths) {
  CVizadivaIcingEvents unit;
  unit.DetectIcingEvents(m_workbook, m_observed);
  ASSERT_NE(unit.m_pFormationChain, nullptr);
  EXPECT_EQ(unit.m_pFormationChain->GetTimeStepIndices(), (Steps{0, 5, 20, 1000, 4040}));
  EXPECT_EQ(unit.m_pPresenceChain->GetTimeStepIndices(), (Steps{0, 1, 2, 5, 20, 21, 1000, 1001, 4040}));
  EXPECT_EQ(unit.m_pValidChain->GetNumberOfTimeSteps(), 4044 - 13);
  EXPECT_EQ(unit.m_nFormationTimeSteps, 5u);
  EXPECT_EQ(unit.m_nPresenceTimeSteps, 9u);
  EXPECT_EQ(unit.GetStartMonth(), 1);
  ASSERT_EQ(unit.m_aMonthCounts.size(), 3u);
  // January holds only the steps 0 to 5.
  const std::uint64_t expected[3][2] = {{2, 4}, {2, 4}, {1, 1}};
  for (std::size_t m = 0; m < 3; ++m) {
    EXPECT_EQ(unit.m_aMonthCounts[m].m_nFormationTimeSteps, expected[m][0]) << m;
    EXPECT_EQ(unit.m_aMonthCounts[m].m_nPresenceTimeSteps, expected[m][1]) << m;
    EXPECT_EQ(unit.GetYearOfMonth(m), 2021);
    EXPECT_EQ(unit.GetMonthOfMonth(m), static_cast<std::int32_t>(m) + 1);
  }

  // The accretion rate: strictly above the critical rate.
  CVizadivaIcingEvents reference;
  reference.DetectIcingEvents(m_workbook, m_reference);
  EXPECT_EQ(reference.m_nFormationTimeSteps, 2u);
  ASSERT_EQ(reference.m_aMonthCounts.size(), 2u);  // from the first step of February
  EXPECT_EQ(reference.m_aMonthCounts[0].m_nFormationTimeSteps, 2u);
  EXPECT_EQ(reference.m_aMonthCounts[1].m_nPresenceTimeSteps, 0u);

  // Without the humidity column: the range and empty chains; without the
  // temperature column: nothing.
  CModSettingsFlagIcingEvents noHumidity = m_observed;
  noHumidity.m_kRelativeHumidityColumn = TriKey("Mast", "", "none");
  unit.DetectIcingEvents(m_workbook, noHumidity);
  EXPECT_EQ(unit.m_aMonthCounts.size(), 3u);
  EXPECT_EQ(unit.m_nFormationTimeSteps, 0u);
  noHumidity.m_kTemperatureColumn = TriKey("Mast", "", "none");
  unit.DetectIcingEvents(m_workbook, noHumidity);
  EXPECT_EQ(unit.m_pFormationChain, nullptr);
  EXPECT_FALSE(unit.m_drAnalysed.IsValid());
  EXPECT_TRUE(unit.m_aMonthCounts.empty());
}

TEST(IcingEventsOnShortSteps, GapsCountInStepsOfTheExactStep) {
  // Ten-second steps: 360 an hour, so 2 hours allow a gap of 720 steps.
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Fast", nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", 10000000, 1600);
  std::vector<float>& t = testing::AddColumn(frame, "T", ToCode(EMeasurementType::TMP), 1).GetValuesForWriting(TestWriteKey());
  std::vector<float>& rh = testing::AddColumn(frame, "RH", ToCode(EMeasurementType::RH), 1).GetValuesForWriting(TestWriteKey());
  t.assign(1600, 0.5f);
  rh.assign(1600, 50.0f);
  t[0] = t[800] = -1.0f;
  rh[0] = rh[800] = 100.0f;
  for (std::size_t i = 1; i < 701; ++i) {
    t[i] = M;  // 700 missing: presence goes on
  }
  for (std::size_t i = 801; i < 1531; ++i) {
    t[i] = M;  // 730 missing: presence ends
  }
  CModSettingsFlagIcingEvents settings;
  settings.m_kTemperatureColumn = TriKey("Fast", "", "T");
  settings.m_kRelativeHumidityColumn = TriKey("Fast", "", "RH");
  CVizadivaIcingEvents unit;
  unit.DetectIcingEvents(workbook, settings);
  ASSERT_NE(unit.m_pPresenceChain, nullptr);
  EXPECT_EQ(unit.m_nFormationTimeSteps, 2u);
  EXPECT_EQ(unit.m_nPresenceTimeSteps, 2u + 99u);  // steps 701 to 799 join, 1531 on do not
}

TEST_F(IcingEvents, ComparisonInHoursAndConfusionMatrix) {
  CVizadivaIcingComparison comparison;
  EXPECT_FALSE(comparison.Compare(0));
  comparison.m_reference.DetectIcingEvents(m_workbook, m_reference);
  comparison.RunObserved(m_workbook, m_observed);
  ASSERT_EQ(comparison.m_aMonths.size(), 3u);
  EXPECT_EQ(comparison.GetStartMonth(), 1);
  const SIcingComparison& january = comparison.m_aMonths[0].m_formation;
  EXPECT_TRUE(january.m_bObservedHasData);
  EXPECT_FALSE(january.m_bReferenceHasData);  // data on the observed side only
  EXPECT_NEAR(january.m_fObservedHours, 2 * kStepHours, 1e-5f);
  EXPECT_EQ(january.m_fReferenceHours, 0.0f);
  EXPECT_NEAR(january.m_fObservedHoursWithReferenceData, 0.0f, 1e-6f);
  const SIcingComparison& february = comparison.m_aMonths[1].m_formation;
  EXPECT_TRUE(february.m_bReferenceHasData);
  EXPECT_NEAR(february.m_fObservedHours, 2 * kStepHours, 1e-5f);
  EXPECT_NEAR(february.m_fObservedHoursWithReferenceData, 2 * kStepHours, 1e-5f);
  EXPECT_NEAR(february.m_fReferenceHours, 2 * kStepHours, 1e-5f);
  EXPECT_NEAR(february.m_fBothHours, kStepHours, 1e-5f);
  const SIcingComparison& total = comparison.m_total.m_formation;
  EXPECT_TRUE(total.m_bObservedHasData && total.m_bReferenceHasData);
  EXPECT_NEAR(total.m_fObservedHours, 5 * kStepHours, 1e-5f);
  EXPECT_NEAR(total.m_fObservedHoursWithReferenceData, 3 * kStepHours, 1e-5f);
  EXPECT_NEAR(total.m_fReferenceHoursWithObservedData, 2 * kStepHours, 1e-5f);
  EXPECT_NEAR(total.m_fBothHours, kStepHours, 1e-5f);

  CVizadivaConfusionMatrix matrix;
  ASSERT_TRUE(comparison.FillConfusionMatrix(*comparison.m_observed.m_pFormationChain,
                                             *comparison.m_reference.m_pFormationChain, matrix));
  EXPECT_NEAR(matrix.m_fBoth, kStepHours, 1e-5f);
  EXPECT_NEAR(matrix.m_fSecondOnly, kStepHours, 1e-5f);
  EXPECT_NEAR(matrix.m_fFirstOnly, 2 * kStepHours, 1e-5f);
  EXPECT_NEAR(matrix.m_fNeither, 4021 * kStepHours, 1e-2f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
