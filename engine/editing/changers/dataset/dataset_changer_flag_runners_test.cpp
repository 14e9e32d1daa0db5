// What every flag runner of this subsystem leaves behind when it changed
// the dataset: the resampled frames made from the old flags are gone, and
// one undo gives the frame back exactly.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/modifications/flags/mod_settings_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/model/modifications/mod_settings_flag_icing_events_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// Holds one dataset on which the runners are tried in turn. Its data and flags are prepared so
// that each of them finds something to change.
class FlagRunners : public ::testing::Test {
 protected:
  // The revise dataset inside a workbook, through which icing reads its
  // columns.
  void SetUp() override {
    testing::MakeReviseDataset(testing::AddDataset(m_workbook, "DS1", nullptr, 0));
    CDataFrame& frame = *Dataset().m_pDataFrame;
    // The reference reaches into the column's own storage, so the writes below change the frame
    // directly.
    std::vector<float>& humidity = testing::AddColumn(frame, "RH", 8, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    humidity.assign(20, 50.0f);
    // Step 3 alone gets a humidity of 100, and the next line sets the temperature there to -2,
    // which gives the icing runner a step to flag. The other steps stay at 50.
    humidity[3] = 100.0f;
    frame.FindColumnByID("T")->GetValuesForWriting(TestWriteKey())[3] = -2.0f;
    // These flags are defined before any frame state is captured, so they are no part of what a
    // runner adds or an undo takes away.
    for (const char* flag : {"Ice formation", "Ice presence", "Tower shading"}) {
      frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag(flag, 1, true, false, ""));
    }
  }

  CDataset& Dataset() { return *m_workbook.m_apDatasets.front(); }

  // Declared before the workbook, so the preferences are in place while the workbook is built and
  // until it is destroyed.
  testing::CScopedPreferences m_preferences;
  CWorkbook m_workbook;
};

// The cases share one dataset, so each must leave it as it found it, or the next would start from
// a different state.
TEST_F(FlagRunners, AChangeDropsTheResampledFramesAndIsUndoneExactly) {
  struct SCase {
    const char* what;
    // A factory rather than a finished object: the settings types differ, and each is built when
    // its case runs.
    std::function<std::unique_ptr<IModSettings>()> make;
  };
  const SCase cases[] = {
      {"tower shading",
       [] {
         auto settings = std::make_unique<CModSettingsFlagTowerShading>();
         settings->m_idFlag = "Tower shading";
         CModSettingsFlagTowerShading::CSensorData& sensor = settings->m_aSensors.emplace_back();
         sensor.m_idSpeedColumn = "WS";
         sensor.m_idDirectionColumn = "WD";
         sensor.m_iShadedSectorWidth = 30;
         sensor.m_aBoomOrientations.push_back({270.0f, testing_support::R("2020-01-01T00:00", "2020-01-01T04:00")});
         return settings;
       }},
      {"icing",
       [] { return std::make_unique<CModSettingsFlagIcingEvents>(testing::MakeIcingSettings("DS1", {"WS"})); }},
      {"flag rules",
       [] {
         // This case changes the dataset's rule list and does not execute the rule, so a rule
         // without criteria is enough.
         auto settings = std::make_unique<CModSettingsAddRemoveModifyFlagRules>();
         CFlagRuleDefinition& rule = settings->m_rules.m_aRules.emplace_back();
         rule.m_sName = "Calm";
         rule.m_idFlag = "F";
         rule.SetColumnsToFlag({"WS"});
         return settings;
       }},
  };
  CDataset& dataset = Dataset();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<IModSettings> settings = c.make();
    // The ID must match the dataset's. The flag rule runner, for one, hands back untouched results
    // when it differs.
    settings->m_idDataset = "DS1";
    // A resampled frame is planted for each case; without it the check that the list is empty
    // afterwards would prove nothing.
    dataset.m_lstResampledDataFrames.push_back(std::make_unique<CDataFrame>(&dataset));
    const testing::SFrameState before(dataset);
    const std::shared_ptr<IModResults> results = CDatasetChanger(dataset).ApplyModification(*settings, {});
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->HasEffect());
    EXPECT_TRUE(dataset.m_lstResampledDataFrames.empty());
    // The count is 1 in each pass because the undo at the end of the previous pass took its
    // revision off the stack.
    ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 1u);
    EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.back().m_iSettingsKind, settings->GetKind());
    ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
    before.ExpectEqual(testing::SFrameState(dataset));
    // A fresh manager gives the next case an empty rule list, whatever this one left behind.
    dataset.m_flagRuleManager = CFlagRuleManager();
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
