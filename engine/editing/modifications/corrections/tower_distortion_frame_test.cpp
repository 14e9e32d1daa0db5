// The tower-distortion calculations read from a frame: the steps each part
// of the Annex S fit takes (flagged shading, missing directions, the
// period), the first choice of the pairs, and the control comparison with
// its wedge detected and its slow controls left out.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/editing/modifications/corrections/annex_s_settings.h"
#include "engine/editing/modifications/corrections/dewi_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr double kRadians = 3.14159265358979323846 / 180.0;
constexpr std::size_t kSteps = 3000;

class TowerDistortionFromFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, kSteps);
    m_frame.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 3.0f;
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
  }
  // Two anemometers at the height reading a true speed plus and minus half
  // a wave of the amplitude at phase 40, and a vane 2 m below.
  void AddPair(const std::string& suffix, float height, float amplitude) {
    std::vector<float>& p = Add("P" + suffix, 3, height);
    std::vector<float>& c = Add("C" + suffix, 3, height);
    std::vector<float>& d = Add("D" + suffix, 5, height - 2.0f);
    for (std::size_t i = 0; i < kSteps; ++i) {
      d[i] = static_cast<float>(std::fmod(static_cast<double>(i) * 137.50776405, 360.0));
      const float speed = 4.0f + 10.0f * static_cast<float>(std::fmod(static_cast<double>(i) * 0.7548776662, 1.0));
      const float wave = static_cast<float>(amplitude / 2.0 * std::sin((d[i] + 40.0) * kRadians));
      p[i] = speed + wave;
      c[i] = speed - wave;
    }
  }
  std::vector<float>& Add(const std::string& id, std::int32_t type, float height) {
    return testing::AddColumn(m_frame, id, type, 1, height).GetValuesForWriting(TestWriteKey());
  }
  std::string ShadingFlag() const { return m_frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading; }

  testing::CScopedPreferences m_preferences;
  CDataFrame m_frame;
};

TEST_F(TowerDistortionFromFrame, EachPartOfTheFitTakesItsOwnSteps) {
  AddPair("", 80.0f, 0.3f);
  m_frame.FindColumnByID("D")->GetValuesForWriting(TestWriteKey())[5] = MissingValue;
  m_frame.FindColumnByID("C")->GetValuesForWriting(TestWriteKey())[6] = MissingValue;
  m_frame.FindColumnByID("P")->GetFlaggedSegmentsForWriting(TestWriteKey())
      .SetChain(ShadingFlag(), CSegmentChain(m_frame, CSegment(10, 12)));
  CAnnexSCalculations fit;
  ASSERT_TRUE(fit.Calculate(m_frame, "P", "C", "D", COptionalDateRange()));
  EXPECT_NEAR(fit.m_fAmplitude, 0.3f, 0.011f);
  EXPECT_NEAR(fit.m_fPhase, 40.0f, 2.0f);
  // The regression leaves out the shaded steps and the step without a
  // control; the residuals also the step without a direction.
  EXPECT_EQ(fit.m_aiCommonSteps.size(), kSteps - 4);
  EXPECT_EQ(fit.m_aiUnshadedSteps.size(), kSteps - 5);
  EXPECT_EQ(fit.m_aiShadedSteps, (std::vector<std::int64_t>{10, 11, 12}));
  // The display units, shading counted: every step with all three.
  EXPECT_EQ(fit.m_RatioBySector.m_aBins.size(), 72u);
  EXPECT_EQ(fit.m_RatioBySector.m_iTotalOccurrences, kSteps - 2);
  EXPECT_EQ(fit.m_DifferenceBySector.m_aBins.size(), 72u);
  // Calculated: the results stand until a reset.
  EXPECT_FALSE(fit.Calculate(m_frame, "P", "C", "D", COptionalDateRange()));
  fit.Reset();
  // A period, and a missing column.
  ASSERT_TRUE(fit.Calculate(m_frame, "P", "C", "D",
                            COptionalDateRange(testing_support::R("2020-01-01T00:00", "2020-01-01T10:00"))));
  EXPECT_EQ(fit.m_aiCommonSteps.size() + fit.m_aiShadedSteps.size(), 60u - 1u);
  fit.Reset();
  EXPECT_FALSE(fit.Calculate(m_frame, "P", "Gone", "D", COptionalDateRange()));
}

TEST_F(TowerDistortionFromFrame, ThePairsAreChosenOnceAndOnlyWhenAllImprove) {
  AddPair("80", 80.0f, 0.3f);
  AddPair("40", 40.0f, 0.0f);  // nothing to correct
  Add("WS20", 3, 20.0f);       // alone at its height
  CAnnexSSettings settings;
  settings.m_bIncludeShadedData = true;
  settings.InitialisePairs(m_frame);
  EXPECT_FALSE(settings.m_bIncludeShadedData);
  ASSERT_EQ(settings.m_aPairs.size(), 2u);
  for (const CAnnexSAnemometerPairSettingsAndCalculations& pair : settings.m_aPairs) {
    EXPECT_EQ(pair.m_idDirectionColumn, "D" + pair.m_idPrimaryAnemometer.substr(1));
    EXPECT_EQ(pair.m_idControlAnemometer.substr(1), pair.m_idPrimaryAnemometer.substr(1));
  }
  EXPECT_TRUE(settings.Calculate(m_frame, COptionalDateRange()));
  EXPECT_TRUE(settings.m_bPairsSelected);
  for (const CAnnexSAnemometerPairSettingsAndCalculations& pair : settings.m_aPairs) {
    EXPECT_FALSE(pair.m_bCorrectThisPair) << pair.m_idPrimaryAnemometer;
  }
  // Later calculations leave the user's choice alone.
  settings.m_aPairs[1].m_bCorrectThisPair = true;
  settings.m_aPairs[0].m_Calculations.Reset();
  settings.Calculate(m_frame, COptionalDateRange());
  EXPECT_FALSE(settings.m_aPairs[0].m_bCorrectThisPair);
  EXPECT_TRUE(settings.m_aPairs[1].m_bCorrectThisPair);
  settings.m_aPairs[0].m_bCorrectThisPair = true;
  EXPECT_EQ(settings.GetSelectedPairHeights(m_frame), (std::vector<float>{40.0f, 80.0f}));
  // Only pairs that all improve are chosen by the first calculation.
  CAnnexSSettings improving;
  improving.InitialisePairs(m_frame);
  std::erase_if(improving.m_aPairs, [](const CAnnexSAnemometerPairSettingsAndCalculations& pair) {
    return pair.m_idPrimaryAnemometer.ends_with("40");
  });
  ASSERT_EQ(improving.m_aPairs.size(), 1u);
  improving.Calculate(m_frame, COptionalDateRange());
  EXPECT_TRUE(improving.m_aPairs[0].m_bCorrectThisPair);
}

TEST_F(TowerDistortionFromFrame, MountingAndTheColumnsACorrectionChanges) {
  AddPair("", 80.0f, 0.0f);
  CDataColumn& sd = testing::AddColumn(m_frame, "P SD", 3, 2, 80.0f);
  testing::Link(*m_frame.FindColumnByID("P"), sd, LINK_TO_STATISTIC);
  testing::Link(sd, *m_frame.FindColumnByID("P"), LINK_TO_MEAN);
  const auto boom = [this](const char* id, float orientation) {
    CCalibrationEvent event;
    event.m_fBoomOrientation = orientation;
    CEventSequence<CCalibrationEvent>& events =
        m_frame.FindColumnByID(id)->GetOwnCalibrationEventsForWriting(TestWriteKey());
    events = CEventSequence<CCalibrationEvent>();
    events.AddEvent(event, m_frame.GetStart());
  };
  CAnnexSSettings settings;
  CAnnexSAnemometerPairSettingsAndCalculations& pair = settings.m_aPairs.emplace_back();
  pair.m_idPrimaryAnemometer = "P";
  pair.m_idControlAnemometer = "C";
  struct SCase {
    float primary;
    float control;
    const char* separation;  // empty: mounted opposite
  };
  for (const SCase& c : {SCase{10.0f, 184.9f, "174.9"}, SCase{10.0f, 185.0f, ""}, SCase{350.0f, 170.0f, ""},
                         SCase{300.0f, 100.0f, "160"}, SCase{45.0f, 45.0f, "0"}}) {
    SCOPED_TRACE(c.primary);
    boom("P", c.primary);
    boom("C", c.control);
    std::string message = "kept";
    EXPECT_EQ(settings.CheckMounting(m_frame, message), *c.separation != '\0');
    if (*c.separation != '\0') {
      EXPECT_EQ(message, std::string("This procedure applies to sensors mounted 180\u00b0 apart, but '") +
                             m_frame.GetSpy().GetColumnName("P", 0) + "' is mounted " + c.separation +
                             "\u00b0 from its control sensor.");
    } else {
      EXPECT_EQ(message, "kept");
    }
  }
  // A pair not chosen is not checked.
  pair.m_bCorrectThisPair = false;
  std::string message;
  EXPECT_FALSE(settings.CheckMounting(m_frame, message));

  pair.m_bCorrectThisPair = true;
  CAnnexSAnemometerPairSettingsAndCalculations& other = settings.m_aPairs.emplace_back();
  other.m_idPrimaryAnemometer = "Gone";
  other.m_idControlAnemometer = "P";
  std::vector<const CDataColumn*> columns;
  for (const CDataColumn* column : m_frame.GetColumns()) {
    columns.push_back(column);
  }
  EXPECT_EQ(settings.GetColumnsToCorrect(columns), (std::vector<std::string>{"P", "P SD", "C", "Gone", "P", "P SD"}));
}

// A primary read 20 % slow between 80 and 120 degrees and an unshaded
// control; a third of the steps have a control below the minimum speed.
// The primary is the highest visible measured anemometer, the control the
// highest other visible one, calculated ones included; display order and
// hidden columns do not count.
TEST_F(TowerDistortionFromFrame, TheControlComparisonChoosesItsAnemometersByHeight) {
  struct SCase {
    const char* what;
    bool calculatedTop;
    bool hiddenTop;
    const char* primary;
    const char* control;
    const char* direction;
  };
  Add("Low", 3, 40.0f);
  Add("D60", 5, 59.0f);
  Add("Mid", 3, 60.0f);
  Add("Top", 3, 90.0f);
  Add("D90", 5, 89.0f);
  CDataColumn& top = *m_frame.FindColumnByID("Top");
  for (const SCase& c : {SCase{"measured top", false, false, "Top", "Mid", "D90"},
                         SCase{"calculated top", true, false, "Mid", "Top", "D60"},
                         SCase{"hidden top", false, true, "Mid", "Low", "D60"}}) {
    SCOPED_TRACE(c.what);
    top.GetCalculatorForWriting(TestWriteKey()).reset();
    if (c.calculatedTop) {
      testing::MakeCalculated(top, 1);
    }
    top.GetVisibilityForWriting(TestWriteKey()) =
        c.hiddenTop ? EColumnVisibility::HIDDEN : EColumnVisibility::VISIBLE;
    CDEWISettings settings;
    settings.InitialiseFromDataFrame(m_frame);
    EXPECT_EQ(settings.m_idPrimaryAnemometer, c.primary);
    EXPECT_EQ(settings.m_idControlAnemometer, c.control);
    EXPECT_EQ(settings.m_idDirectionColumn, c.direction);
    // The control made primary: the former primary is the highest other.
    settings.m_idPrimaryAnemometer = c.control;
    settings.ChooseControlAnemometer(m_frame);
    EXPECT_EQ(settings.m_idControlAnemometer, c.primary);
  }
}

TEST_F(TowerDistortionFromFrame, TheControlComparisonFindsTheWedgeAndLeavesOutSlowControls) {
  std::vector<float>& p = Add("P", 3, 80.0f);
  std::vector<float>& c = Add("C", 3, 79.0f);
  std::vector<float>& d = Add("D", 5, 78.0f);
  for (std::size_t i = 0; i < kSteps; ++i) {
    d[i] = static_cast<float>(i % 720) * 0.5f + 0.25f;
    c[i] = i % 3 == 0 ? 2.0f : 8.0f;
    const float depth = std::max(0.0f, 1.0f - std::fabs(d[i] - 100.0f) / 20.0f);
    p[i] = c[i] * (1.0f - 0.2f * depth) * (i % 3 == 0 ? 0.5f : 1.0f);
  }
  CDEWISettings settings;
  settings.m_fMinimumControlSpeed = 2.5f;
  settings.InitialiseFromDataFrame(m_frame);
  EXPECT_EQ(settings.m_idPrimaryAnemometer, "P");
  EXPECT_EQ(settings.m_idControlAnemometer, "C");
  EXPECT_EQ(settings.m_idDirectionColumn, "D");
  EXPECT_EQ(settings.m_fShadedSectorStart, -1.0f);
  EXPECT_EQ(settings.m_fMinimumControlSpeed, 2.5f);
  ASSERT_TRUE(settings.Calculate(m_frame, COptionalDateRange()));
  const CDEWICalculations& calculations = settings.m_Calculations;
  EXPECT_EQ(calculations.m_afRatios.size(), kSteps - kSteps / 3);
  // The detected wedge is stored as the sector to correct.
  EXPECT_NEAR(settings.m_fShadedSectorStart, 80.0f, 6.0f);
  EXPECT_NEAR(settings.m_fShadedSectorEnd, 120.0f, 6.0f);
  // The plot of the result: the sectors inside the wedge at the edges'
  // ratio, the others as measured.
  std::vector<float> ratios;
  std::vector<float> centres;
  settings.GetCorrectedRatiosBySector(ratios, centres);
  const std::vector<float> measured = calculations.m_RatioBySector.GetMedians(true);
  ASSERT_EQ(ratios.size(), 72u);
  ASSERT_EQ(centres.size(), 72u);
  for (std::size_t k = 0; k < ratios.size(); ++k) {
    const bool inside = centres[k] >= settings.m_fShadedSectorStart && centres[k] < settings.m_fShadedSectorEnd;
    if (inside) {
      EXPECT_NEAR(ratios[k], 1.0f, 0.02f) << centres[k];
    } else {
      EXPECT_EQ(ratios[k], measured[k]) << centres[k];
    }
  }
  for (std::size_t i = 0; i < calculations.m_afDirections.size(); ++i) {
    const float direction = calculations.m_afDirections[i];
    if (direction > settings.m_fShadedSectorStart + 3.0f && direction < settings.m_fShadedSectorEnd - 3.0f) {
      EXPECT_NEAR(calculations.m_afCorrectedRatios[i], 1.0f, 0.05f) << direction;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
