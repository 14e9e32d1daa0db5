// The dataset changer correcting tower distortion (kind 100011): a pair
// mounted 180 degrees apart with a known wave recovered and removed, the
// correction of means, spreads and extremes, a primary slowed inside a
// known wedge restored by its control, the flags of the corrected steps,
// the period, the database switch and undo.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using CCorrection = CModSettingsCorrectTowerDistortion;

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

class TowerDistortionRunner : public ::testing::Test {
 protected:
  // `steps` ten-minute steps of two speed columns at 80 m and a direction
  // at 78 m.
  void MakeFrame(std::size_t steps) {
    m_dataset.m_sDatasetID = "DS1";
    CDataFrame& frame = Frame();
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, steps);
    testing::AddColumn(frame, "P", 3, 1, 80.0f);
    testing::AddColumn(frame, "C", 3, 1, 80.0f);
    testing::AddColumn(frame, "WD", 5, 1, 78.0f);
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Corrected", 1, true, false, ""));
    m_settings.m_idDataset = "DS1";
    m_settings.m_abDatabaseSwitches.fill(true);
  }
  CDataFrame& Frame() { return *m_dataset.m_pDataFrame; }
  std::vector<float>& Values(const char* id) { return Frame().FindColumnByID(id)->GetValuesForWriting(TestWriteKey()); }
  // A statistic column of the mean, linked both ways.
  std::vector<float>& AddStatistic(const char* mean, const char* id, std::int32_t subtype) {
    CDataColumn& column = testing::AddColumn(Frame(), id, 3, subtype, 80.0f);
    CDataColumn& owner = *Frame().FindColumnByID(mean);
    testing::Link(owner, column, LINK_TO_STATISTIC);
    testing::Link(column, owner, LINK_TO_MEAN);
    return column.GetValuesForWriting(TestWriteKey());
  }
  CAnnexSAnemometerPairSettingsAndCalculations& AddPair(float amplitude, float phase) {
    CAnnexSAnemometerPairSettingsAndCalculations& pair = m_settings.m_AnnexS.m_aPairs.emplace_back();
    pair.m_idPrimaryAnemometer = "P";
    pair.m_idControlAnemometer = "C";
    pair.m_idDirectionColumn = "WD";
    pair.m_Calculations.m_fAmplitude = amplitude;
    pair.m_Calculations.m_fPhase = phase;
    return pair;
  }
  std::vector<std::int64_t> Flagged(const char* id) {
    const CSegmentChain* chain = Frame().FindColumnByID(id)->GetFlaggedSegments().FindChain("Corrected");
    return chain != nullptr ? chain->GetTimeStepIndices() : std::vector<std::int64_t>{};
  }
  std::shared_ptr<IModResults> Apply() { return CDatasetChanger(m_dataset).ApplyModification(m_settings, {}); }

  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
  CCorrection m_settings;
};

TEST_F(TowerDistortionRunner, AnnexSMovesHalfTheWaveFromThePrimaryToTheControl) {
  MakeFrame(4);
  Values("P") = {8.0f, 8.0f, 0.1f, MissingValue};
  Values("C") = {8.0f, 8.0f, 8.0f, 8.0f};
  Values("WD") = {90.0f, 0.0f, 90.0f, 90.0f};
  AddStatistic("C", "C SD", 2) = {1.0f, 1.0f, 1.0f, 1.0f};
  AddStatistic("P", "P Max", 4) = {10.0f, 10.0f, 10.0f, 10.0f};
  AddPair(0.4f, 0.0f);
  m_settings.m_bApplyFlag = true;
  m_settings.m_idFlag = "Corrected";
  const testing::SFrameState before(m_dataset);
  const std::shared_ptr<IModResults> results = Apply();
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->HasEffect());
  EXPECT_FALSE(results->NeedsDatabaseDisconnect());
  // At 90 degrees the wave is whole: the primary loses 0.2, never below 0,
  // the control gains it and its spread grows with it (8.2 / 8); at north
  // the wave is 0. A step without a value stays without one.
  const std::vector<float>& p = Values("P");
  EXPECT_FLOAT_EQ(p[0], 7.8f);
  EXPECT_FLOAT_EQ(p[1], 8.0f);
  EXPECT_FLOAT_EQ(p[2], 0.0f);
  EXPECT_EQ(p[3], MissingValue);
  EXPECT_FLOAT_EQ(Values("C")[0], 8.2f);
  EXPECT_FLOAT_EQ(Values("C")[3], 8.2f);
  EXPECT_FLOAT_EQ(Values("C SD")[0], 1.025f);
  EXPECT_FLOAT_EQ(Values("C SD")[1], 1.0f);
  EXPECT_FLOAT_EQ(Values("P Max")[0], 9.8f);
  // Each column carries the flag on the steps it was corrected at.
  EXPECT_EQ(Flagged("P"), (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(Flagged("C"), (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(Flagged("C SD"), (std::vector<std::int64_t>{0, 1, 2, 3}));
  ASSERT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);
  ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
  before.ExpectEqual(testing::SFrameState(m_dataset));
}

// Two anemometers 180 degrees apart read a true speed plus and minus half
// a wave of 0.3 m/s at phase 40: the fit finds the wave, and the
// correction brings both back to the true speed.
TEST_F(TowerDistortionRunner, AKnownWaveIsRecoveredAndRemoved) {
  constexpr std::size_t kSteps = 4000;
  MakeFrame(kSteps);
  std::vector<float> truth(kSteps);
  SAnnexSSeries series;
  for (std::size_t i = 0; i < kSteps; ++i) {
    const float direction = static_cast<float>(std::fmod(static_cast<double>(i) * 137.50776405, 360.0));
    truth[i] = 4.0f + 10.0f * static_cast<float>(std::fmod(static_cast<double>(i) * 0.7548776662, 1.0));
    const float wave = static_cast<float>(0.15 * std::sin((direction + 40.0) * kDegrees));
    Values("P")[i] = truth[i] + wave;
    Values("C")[i] = truth[i] - wave;
    Values("WD")[i] = direction;
  }
  series.m_afPrimary = Values("P");
  series.m_afControl = Values("C");
  series.m_afDirection = Values("WD");
  CAnnexSAnemometerPairSettingsAndCalculations& pair = AddPair(0.0f, 0.0f);
  ASSERT_TRUE(pair.m_Calculations.Calculate(series));
  EXPECT_NEAR(pair.m_Calculations.m_fAmplitude, 0.3f, 0.011f);
  EXPECT_NEAR(pair.m_Calculations.m_fPhase, 40.0f, 2.0f);
  ASSERT_TRUE(Apply()->HasEffect());
  float worst = 0.0f;
  for (std::size_t i = 0; i < kSteps; ++i) {
    worst = std::max({worst, std::fabs(Values("P")[i] - truth[i]), std::fabs(Values("C")[i] - truth[i])});
  }
  EXPECT_LT(worst, 0.015f);
}

TEST_F(TowerDistortionRunner, WhatAnnexSLeavesAlone) {
  MakeFrame(4);
  Values("WD").assign(4, 90.0f);
  AddPair(0.4f, 0.0f);
  struct SCase {
    const char* what;
    void (*prepare)(CCorrection&, CDataFrame&);
    std::vector<float> primary;
  };
  const SCase cases[] = {
      {"a pair not chosen", [](CCorrection& s, CDataFrame&) { s.m_AnnexS.m_aPairs[0].m_bCorrectThisPair = false; },
       std::vector<float>(4, 1.0f)},
      {"a pair without its direction column",
       [](CCorrection& s, CDataFrame&) { s.m_AnnexS.m_aPairs[0].m_idDirectionColumn = "Gone"; },
       std::vector<float>(4, 1.0f)},
      {"another dataset's settings", [](CCorrection& s, CDataFrame&) { s.m_idDataset = "DS2"; },
       std::vector<float>(4, 1.0f)},
      {"steps outside the period",
       [](CCorrection& s, CDataFrame& frame) {
         s.m_dateRange = COptionalDateRange(CDateRange(frame.GetStart(), testing::T("2020-01-01T00:20")));
       },
       {0.8f, 0.8f, 1.0f, 1.0f}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CCorrection kept = m_settings;
    c.prepare(m_settings, Frame());
    Values("P").assign(4, 1.0f);
    const std::shared_ptr<IModResults> results = Apply();
    const auto& recorded = dynamic_cast<const CModResultsBeforeAndAfter&>(*results);
    EXPECT_EQ(results->HasEffect(), c.primary[0] != 1.0f);
    // Nothing looked at: no statistics are kept.
    EXPECT_EQ(recorded.m_aData.empty(), c.primary[0] == 1.0f);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(Values("P")[i], c.primary[i]) << i;
    }
    m_settings = kept;
  }
}

TEST_F(TowerDistortionRunner, ADatabaseThatCannotStoreValuesIsLetGo) {
  MakeFrame(2);
  Values("WD").assign(2, 90.0f);
  AddPair(0.4f, 0.0f);
  m_settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATA_VALUES] = false;
  const std::shared_ptr<IModResults> results =
      CDatasetChanger(m_dataset).CorrectTowerDistortion(m_settings, Frame());
  EXPECT_TRUE(results->HasEffect());
  EXPECT_TRUE(results->NeedsDatabaseDisconnect());
}

// A primary read 20 % slow between 80 and 120 degrees, deepest at 100, and
// its control unshaded: inside the wedge the correction brings the ratio
// back to the ratio at the wedge's edges, outside it nothing changes.
TEST_F(TowerDistortionRunner, TheControlComparisonRestoresTheRatioInsideTheWedge) {
  constexpr std::size_t kSteps = 7200;
  MakeFrame(kSteps);
  SDEWISeries series;
  for (std::size_t i = 0; i < kSteps; ++i) {
    const float direction = static_cast<float>(i % 720) * 0.5f + 0.25f;
    const float depth = std::max(0.0f, 1.0f - std::fabs(direction - 100.0f) / 20.0f);
    Values("C")[i] = 8.0f;
    Values("P")[i] = 8.0f * (1.0f - 0.2f * depth);
    Values("WD")[i] = direction;
  }
  AddStatistic("P", "P SD", 2).assign(kSteps, 1.0f);
  series.m_afPrimary = Values("P");
  series.m_afControl = Values("C");
  series.m_afDirection = Values("WD");
  series.m_fMinimumControlSpeed = 3.0f;
  m_settings.m_iAction = CCorrection::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL;
  m_settings.m_DEWI.m_idPrimaryAnemometer = "P";
  m_settings.m_DEWI.m_idControlAnemometer = "C";
  m_settings.m_DEWI.m_idDirectionColumn = "WD";
  m_settings.m_DEWI.m_fShadedSectorStart = 75.0f;
  m_settings.m_DEWI.m_fShadedSectorEnd = 125.0f;
  ASSERT_TRUE(m_settings.m_DEWI.m_Calculations.Calculate(series));
  const std::vector<float> primary = Values("P");
  ASSERT_TRUE(Apply()->HasEffect());
  for (std::size_t i = 0; i < 720; ++i) {
    const float direction = Values("WD")[i];
    const float ratio = Values("P")[i] / Values("C")[i];
    SCOPED_TRACE(direction);
    if (direction < 75.0f || direction >= 125.0f) {
      EXPECT_EQ(Values("P")[i], primary[i]);
      EXPECT_EQ(Values("P SD")[i], 1.0f);
    } else {
      // The sectors are 5 degrees wide: the ratio within one is restored
      // as a sector mean, to within the wedge's slope over half a sector.
      EXPECT_NEAR(ratio, 1.0f, 0.03f);
      EXPECT_NEAR(Values("P SD")[i], Values("P")[i] / primary[i], 1e-5f);
    }
  }
}

TEST_F(TowerDistortionRunner, TheWedgeRunsFromItsStartUpToItsEndAcrossNorth) {
  MakeFrame(6);
  Values("P").assign(6, 4.0f);
  Values("C").assign(6, 8.0f);
  Values("WD") = {355.0f, 5.0f, 10.0f, 345.0f, 30.01f, 180.0f};
  SDEWISeries series;
  series.m_afPrimary = Values("P");
  series.m_afControl = Values("C");
  series.m_afDirection = Values("WD");
  m_settings.m_iAction = CCorrection::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL;
  m_settings.m_DEWI.m_idPrimaryAnemometer = "P";
  m_settings.m_DEWI.m_idControlAnemometer = "C";
  m_settings.m_DEWI.m_idDirectionColumn = "WD";
  m_settings.m_bApplyFlag = true;
  m_settings.m_idFlag = "Corrected";
  ASSERT_TRUE(m_settings.m_DEWI.m_Calculations.Calculate(series));
  struct SCase {
    float start;
    float end;
    std::vector<std::int64_t> corrected;
  };
  for (const SCase& c : {SCase{350.0f, 10.0f, {0, 1}}, SCase{30.0f, 30.05f, {}}}) {
    SCOPED_TRACE(c.start);
    m_settings.m_DEWI.m_fShadedSectorStart = c.start;
    m_settings.m_DEWI.m_fShadedSectorEnd = c.end;
    Values("P").assign(6, 4.0f);
    CDatasetChanger(m_dataset).CorrectTowerDistortion(m_settings, Frame());
    std::vector<std::int64_t> changed;
    for (std::int64_t i = 0; i < 6; ++i) {
      if (Values("P")[static_cast<std::size_t>(i)] != 4.0f) {
        changed.push_back(i);
      }
    }
    // Each sector's ratio is 0.5 and so are the edges': the factor is 1
    // and the values stay, yet the steps inside the wedge are the ones
    // corrected and flagged.
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(Flagged("P"), c.corrected);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
