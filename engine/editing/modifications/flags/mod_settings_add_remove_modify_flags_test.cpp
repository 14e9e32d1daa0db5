// Changes of a dataset's flag definitions (kind 100003): the settings, their
// workbook-wide form and the dataset changer's runner.

#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/flags/mod_results_add_remove_modify_flags.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// Settings with one rename, one removal (an empty new ID), one added flag and a set of
// special-purpose IDs. The dataset tests replace the parts that they need different.
CModSettingsAddRemoveModifyFlags MakeSettings() {
  CModSettingsAddRemoveModifyFlags settings;
  settings.m_idDataset = "DS1";
  settings.m_modification.m_aRenames = {{"Icing", "Ice"}, {"Old", ""}};
  settings.m_modification.m_aFlags = {CFlag("New", 0x123456, true, false, "added")};
  settings.m_modification.m_SpecialPurposeFlagIDs = {"Tower shading", "Invalid", "Synthesized"};
  return settings;
}

// Saves through the class and loads through the object that the factory makes for the kind, so the
// test also covers the link between kind and class.
TEST(ModSettingsAddRemoveModifyFlags, RecordLeavesOutTheSpecialPurposeIDs) {
  testing::CScopedPreferences preferences;
  const CModSettingsAddRemoveModifyFlags settings = MakeSettings();
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive out(stream);
    settings.save(out);
  }
  std::unique_ptr<IModSettings> made = CreateModSettings(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS);
  // Checked before the static_cast below, which would be undefined on an object of another class.
  ASSERT_NE(dynamic_cast<CModSettingsAddRemoveModifyFlags*>(made.get()), nullptr);
  cereal::BinaryInputArchive in(stream);
  made->load(in);
  const auto& read = static_cast<const CModSettingsAddRemoveModifyFlags&>(*made);
  EXPECT_EQ(read.m_modification.m_aRenames, settings.m_modification.m_aRenames);
  EXPECT_EQ(read.m_modification.m_aFlags, settings.m_modification.m_aFlags);
  EXPECT_EQ(read.m_modification.m_SpecialPurposeFlagIDs, SSpecialPurposeFlagIDs());
  // The empty special-purpose IDs alone make the two differ, as renames and flags were just found
  // equal.
  EXPECT_FALSE(read.IsEqualTo(settings));
  // A clone keeps the special-purpose IDs, unlike the stored record.
  EXPECT_TRUE(settings.Clone()->IsEqualTo(settings));

  CWorkbookSettingsModifyFlags workbook;
  // Without elements there is no kind to report.
  EXPECT_EQ(workbook.GetModificationKind(), 0);
  workbook.m_aSettings = {settings, settings};
  workbook.SetSessionStep(4);
  EXPECT_EQ(workbook.GetModificationKind(), MOD_KIND_ADD_REMOVE_MODIFY_FLAGS);
  ASSERT_EQ(workbook.GetModSettings().size(), 2u);
  // The step is read from the second element to show that SetSessionStep reaches past the first.
  EXPECT_EQ(workbook.GetModSettings()[1]->m_iSessionStep, 4);
}

// A dataset of four ten-minute steps with one data column, the default special-purpose flags, a
// flag "Old" and two flag rules. Each test gets a fresh one, so changes made by one test do not
// reach the next.
class DatasetChangerModifyFlags : public ::testing::Test {
 protected:
  DatasetChangerModifyFlags() {
    m_dataset.m_sDatasetID = "DS1";
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, 4);
    testing::AddColumn(frame, "WS", 3, 1, 40.0f);
    frame.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Old", 0, true, false, ""));
    // The first rule spells its flag "old" while the flag itself is "Old": rules have to be
    // matched to flags regardless of letter case, and both tests below that remove or rename the
    // flag depend on it.
    for (const char* flag : {"old", "Invalid"}) {
      CFlagRuleDefinition& rule = m_dataset.m_flagRuleManager.m_aRules.emplace_back();
      rule.m_idFlag = flag;
    }
  }

  // The changer lives for this one call. What has to outlast it, such as the revision for a later
  // undo, is therefore kept by the dataset.
  std::shared_ptr<IModResults> Apply(CModSettingsAddRemoveModifyFlags& settings) {
    CDatasetChanger changer(m_dataset);
    return changer.ApplyModification(settings, {});
  }

  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
};

// Removing a flag must also remove the rules that set it, or they would refer to a flag that is
// gone.
TEST_F(DatasetChangerModifyFlags, RemovedFlagsTakeTheirRulesAlong) {
  CModSettingsAddRemoveModifyFlags settings = MakeSettings();
  settings.m_modification.m_aRenames = {{"Old", ""}};
  // The frame's own IDs are put in, so the change consists of the removal and the added flag
  // alone.
  settings.m_modification.m_SpecialPurposeFlagIDs = m_dataset.m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs();
  const auto results = std::dynamic_pointer_cast<CModResultsAddRemoveModifyFlags>(Apply(settings));
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(results->HasEffect());
  ASSERT_EQ(results->m_aRemovedFlags.size(), 1u);
  ASSERT_EQ(results->m_aAddedFlags.size(), 1u);
  const CFlagManager& flags = m_dataset.m_pDataFrame->GetFlagManager();
  EXPECT_FALSE(flags.HasFlag("Old"));
  EXPECT_TRUE(flags.HasFlag("New"));
  // Of the two rules from the fixture, the one on "old" went with the flag and the one on
  // "Invalid" stayed.
  ASSERT_EQ(m_dataset.m_flagRuleManager.m_aRules.size(), 1u);
  EXPECT_EQ(m_dataset.m_flagRuleManager.m_aRules[0].m_idFlag, "Invalid");
  // Flags and rules change together in a single revision, so one undo covers both.
  EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);
}

// What the dataset keeps by a flag's ID follows its rename: the rules that
// set it and the shear model's filter; the undo gives both back.
TEST_F(DatasetChangerModifyFlags, RenamedFlagsTakeTheirRulesAndTheShearFilterAlong) {
  CDataFrame& frame = *m_dataset.m_pDataFrame;
  CFilterCriteria shearFilter(frame);
  // One real flag that gets renamed and one entry for unflagged data, which has to stay as it is;
  // the excluded set holds a flag that the change does not touch.
  shearFilter.m_flagCriterion.m_setSelectedFlagIDs = {"Old", "<Unflagged data>"};
  shearFilter.m_flagCriterion.m_setExcludedFlagIDs = {"Invalid"};
  frame.GetShearModel().SetFilterCriteria(&shearFilter);
  // Both lambdas read the dataset anew at each call, so the same check serves after the change and
  // after the undo.
  const auto shearFlags = [&frame] {
    const CFilterCriterionFlag& flags = frame.GetShearModel().GetFilterCriteria()->m_flagCriterion;
    return std::pair{flags.m_setSelectedFlagIDs, flags.m_setExcludedFlagIDs};
  };
  const auto ruleFlags = [this] {
    std::vector<std::string> ids;
    for (const CFlagRuleDefinition& rule : m_dataset.m_flagRuleManager.m_aRules) {
      ids.push_back(rule.m_idFlag);
    }
    return ids;
  };
  using TSets = std::pair<std::set<std::string>, std::set<std::string>>;

  CModSettingsAddRemoveModifyFlags settings = MakeSettings();
  // The pairs build on each other in list order: "Old" becomes "Older", which the second pair
  // turns into "Oldest". Rules and filter must follow the whole chain and not stop at "Older".
  settings.m_modification.m_aRenames = {{"Old", "Older"}, {"Older", "Oldest"}};
  // Without added flags, the renames are the one change under test.
  settings.m_modification.m_aFlags.clear();
  settings.m_modification.m_SpecialPurposeFlagIDs = frame.GetFlagManager().GetSpecialPurposeFlagIDs();
  const auto results = Apply(settings);
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(results->HasEffect());
  EXPECT_TRUE(frame.GetFlagManager().HasFlag("Oldest"));
  EXPECT_EQ(ruleFlags(), (std::vector<std::string>{"Oldest", "Invalid"}));
  EXPECT_EQ(shearFlags(), (TSets{{"Oldest", "<Unflagged data>"}, {"Invalid"}}));

  // A new changer undoes the step, which works because the revision is on the dataset's stack.
  ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
  EXPECT_TRUE(frame.GetFlagManager().HasFlag("Old"));
  EXPECT_EQ(ruleFlags(), (std::vector<std::string>{"Old", "Invalid"})) << "the flag's own spelling";
  EXPECT_EQ(shearFlags(), (TSets{{"Old", "<Unflagged data>"}, {"Invalid"}}));
}

// Settings that are refused must be refused whole: they also carry the flag "New", whose absence
// afterwards shows that no part of them was applied.
TEST_F(DatasetChangerModifyFlags, SettingsThatCannotApplyChangeNothing) {
  struct SCase {
    const char* what;
    std::string dataset;
    std::vector<std::pair<std::string, std::string>> renames;
  };
  // The first case fails on its rename list, the second on the dataset ID, since the fixture's
  // dataset is "DS1".
  const SCase cases[] = {
      {"a rename without the old ID", "DS1", {{"", "Ice"}}},
      {"another dataset", "DS2", {{"Old", ""}}},
  };
  for (const SCase& c : cases) {
    CModSettingsAddRemoveModifyFlags settings = MakeSettings();
    settings.m_idDataset = c.dataset;
    settings.m_modification.m_aRenames = c.renames;
    const auto results = Apply(settings);
    // Either no results or results without an effect will do; what matters is the dataset's state
    // checked below.
    EXPECT_TRUE(results == nullptr || !results->HasEffect()) << c.what;
    EXPECT_TRUE(m_dataset.m_pDataFrame->GetFlagManager().HasFlag("Old")) << c.what;
    EXPECT_FALSE(m_dataset.m_pDataFrame->GetFlagManager().HasFlag("New")) << c.what;
    EXPECT_EQ(m_dataset.m_flagRuleManager.m_aRules.size(), 2u) << c.what;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
