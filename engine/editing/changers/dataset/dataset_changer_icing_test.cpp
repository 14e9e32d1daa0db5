// The dataset changer flagging icing events on the chosen columns (kind
// 100018): the flags and the keys of the records for one flag or two, the
// database switch, settings of another dataset, and undo.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/modifications/mod_settings_flag_icing_events_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using Segments = std::vector<CSegment>;

// Thirty ten-minute steps at 5 °C and 50 %: ice forms at step 3 (-2 °C at
// saturation) and stays through steps 4 (-2 °C) and 5 (0.5 °C) until 1 °C
// at step 6; again at step 20, staying to the end below 1 °C.
class IcingRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = testing::AddDataset(m_workbook, "DS1", "2021-01-01T00:00:00Z", kSteps);
    m_pDataset = &dataset;
    CDataFrame& frame = *dataset.m_pDataFrame;
    std::vector<float>& t = testing::AddColumn(frame, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& rh = testing::AddColumn(frame, "RH", 8, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    t.assign(kSteps, 5.0f);
    rh.assign(kSteps, 50.0f);
    t[3] = -2.0f;
    rh[3] = 100.0f;
    t[4] = -2.0f;
    t[5] = 0.5f;
    t[6] = 1.0f;
    t[20] = -1.0f;
    rh[20] = 100.0f;
    for (std::size_t i = 21; i < kSteps; ++i) {
      t[i] = 0.0f;
    }
    testing::AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(kSteps, 7.0f);
    testing::AddColumn(frame, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()).assign(kSteps, 90.0f);
    for (const char* flag : {"Ice formation", "Ice presence", "Icing"}) {
      frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag(flag, 1, true, false, ""));
    }
    m_settings = testing::MakeIcingSettings("DS1", {"WS"});
    m_settings.m_abDatabaseSwitches.fill(true);
  }

  Segments Flagged(const char* column, const std::string& flag) const {
    const CSegmentChain* chain = m_pDataset->m_pDataFrame->FindColumnByID(column)->GetFlaggedSegments().FindChain(flag);
    return chain != nullptr ? chain->GetSegments() : Segments();
  }

  std::shared_ptr<IModResults> Apply() {
    return CDatasetChanger(*m_pDataset).ApplyModification(m_settings, m_pReceiver);
  }

  static constexpr std::size_t kSteps = 30;
  testing::CScopedPreferences m_preferences;
  CWorkbook m_workbook;
  CDataset* m_pDataset = nullptr;
  CModSettingsFlagIcingEvents m_settings;
  std::shared_ptr<testing::CStatusReceiver> m_pReceiver = std::make_shared<testing::CStatusReceiver>();
};

TEST_F(IcingRunner, FlagsOnlyTheChosenColumnsAndIsUndone) {
  struct SCase {
    const char* m_sFormationFlag;
    const char* m_sPresenceFlag;
    bool m_bPresence;
    std::vector<std::string> m_asKeys;
    std::vector<std::pair<std::string, Segments>> m_flagged;  // on WS
  };
  const Segments formation{CSegment(3, 3), CSegment(20, 20)};
  const Segments presence{CSegment(3, 5), CSegment(20, 29)};
  const SCase cases[] = {
      {"Ice formation",
       "Ice presence",
       true,
       {"FlagIceFormation", "FlagIcePresence"},
       {{"Ice formation", formation}, {"Ice presence", presence}}},
      {"Ice formation", "Ice presence", false, {"FlagIceFormation"}, {{"Ice formation", formation}, {"Ice presence", {}}}},
      // One flag for both (ignoring case): the presence periods, formation
      // included, under the presence flag's ID.
      {"Icing", "ICING", true, {"FlagIcingEvents"}, {{"ICING", presence}, {"Icing", {}}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.m_sFormationFlag) + " / " + c.m_sPresenceFlag);
    const testing::SFrameState before(*m_pDataset);
    m_settings.m_idIceFormationFlag = c.m_sFormationFlag;
    m_settings.m_idIcePresenceFlag = c.m_sPresenceFlag;
    m_settings.m_bApplyIcePresenceFlag = c.m_bPresence;
    const std::shared_ptr<IModResults> applied = Apply();
    ASSERT_NE(applied, nullptr);
    EXPECT_TRUE(applied->HasEffect());
    EXPECT_FALSE(applied->NeedsDatabaseDisconnect());
    const auto& results = dynamic_cast<const CModResultsExecuteFlagRules&>(*applied);
    std::vector<std::string> keys;
    for (const auto& [key, records] : results.m_mapResults) {
      keys.push_back(key);
      EXPECT_EQ(records.size(), 1u) << key;
    }
    EXPECT_EQ(keys, c.m_asKeys);
    for (const auto& [flag, segments] : c.m_flagged) {
      EXPECT_EQ(Flagged("WS", flag), segments) << flag;
      for (const char* other : {"WD", "T", "RH"}) {
        EXPECT_TRUE(Flagged(other, flag).empty()) << other << " " << flag;
      }
    }
    EXPECT_EQ(m_pDataset->m_revisionStack.m_aRevisions.size(), 1u);
    ASSERT_TRUE(CDatasetChanger(*m_pDataset).UndoLastRevision());
    before.ExpectEqual(testing::SFrameState(*m_pDataset));
    EXPECT_TRUE(m_pDataset->m_revisionStack.m_aRevisions.empty());
  }
}

// Steps of one editing session live in one revision; cancelling the
// session gives the frame back as it was before its first step.
TEST_F(IcingRunner, ASessionIsOneRevisionAndItsCancelUndoesIt) {
  const testing::SFrameState before(*m_pDataset);
  m_settings.m_sSessionTag = "icing dialog";
  ASSERT_NE(Apply(), nullptr);
  EXPECT_EQ(m_pDataset->m_revisionStack.m_aRevisions.size(), 1u);
  m_settings.m_akColumnsToFlag.push_back(TriKey("DS1", "", "WD"));
  ASSERT_NE(Apply(), nullptr);
  EXPECT_EQ(m_pDataset->m_revisionStack.m_aRevisions.size(), 1u);
  EXPECT_FALSE(Flagged("WD", "Ice presence").empty());
  // The same step again changes nothing more.
  ASSERT_NE(Apply(), nullptr);
  EXPECT_EQ(m_pDataset->m_revisionStack.m_aRevisions.size(), 1u);
  m_settings.m_iSessionStep = kSessionStepCancel;
  Apply();
  EXPECT_TRUE(m_pDataset->m_revisionStack.m_aRevisions.empty());
  before.ExpectEqual(testing::SFrameState(*m_pDataset));
}

TEST_F(IcingRunner, DatabaseSwitchAndForeignSettings) {
  m_settings.m_abDatabaseSwitches[DATABASE_SWITCH_FLAGGED_SEGMENTS] = false;
  CDatasetChanger changer(*m_pDataset);
  const std::shared_ptr<IModResults> results = changer.FlagIcingEvents(m_settings, *m_pDataset->m_pDataFrame);
  EXPECT_TRUE(results->HasEffect());
  EXPECT_TRUE(results->NeedsDatabaseDisconnect());

  // No column to flag: no effect, so the link stays.
  m_settings.m_akColumnsToFlag.clear();
  EXPECT_FALSE(changer.FlagIcingEvents(m_settings, *m_pDataset->m_pDataFrame)->NeedsDatabaseDisconnect());

  m_settings.m_akColumnsToFlag = {TriKey("DS1", "", "WD")};
  m_settings.m_idDataset = "Other";
  EXPECT_FALSE(changer.FlagIcingEvents(m_settings, *m_pDataset->m_pDataFrame)->HasEffect());
  EXPECT_FALSE(m_pDataset->m_pDataFrame->FindColumnByID("WD")->GetFlaggedSegments().HasFlaggedSteps("Ice formation"));
}

}  // namespace
}  // namespace aeolyx_engine_lib
