// The dataset changer replacing a dataset's flag-rule list (kind 100004):
// what the results record, the database switch, foreign settings, and an
// undo that gives back the frame and the earlier list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/modifications/flags/mod_settings_flag_rules.h"
#include "engine/model/modifications/mod_results_flag_rules.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

CFlagRuleDefinition ListedRule(const std::string& name, const std::string& flag, std::int32_t family) {
  CFlagRuleDefinition rule;
  rule.m_sName = name;
  rule.m_idFlag = flag;
  rule.m_iFamilyID = family;
  rule.SetColumnsToFlag({"WS"});
  return rule;
}

std::vector<std::string> RuleNames(const std::vector<CFlagRuleDefinition>& rules) {
  std::vector<std::string> names;
  for (const CFlagRuleDefinition& rule : rules) {
    names.push_back(rule.m_sName);
  }
  return names;
}

class FlagRuleListRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeReviseDataset(m_dataset);
    m_dataset.m_flagRuleManager.m_aRules = {ListedRule("Icing", "Icing", 16), ListedRule("Calm", "Calm", 17),
                                            ListedRule("Spike", "Spike", 18)};
    m_settings.m_idDataset = "DS1";
    // Calm removed, Spike renamed, Shading added; Icing as it was.
    m_settings.m_rules.m_aRules = {ListedRule("Icing", "Icing", 16), ListedRule("Spike v2", "SPIKE", 18),
                                   ListedRule("Shading", "Shading", 19)};
  }

  std::shared_ptr<IModResults> Apply() { return CDatasetChanger(m_dataset).ApplyModification(m_settings, {}); }

  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
  CModSettingsAddRemoveModifyFlagRules m_settings;
};

TEST_F(FlagRuleListRunner, ReplacesTheListAndRecordsWhatChangedAsOneRevision) {
  const testing::SFrameState before(m_dataset);
  const std::shared_ptr<IModResults> applied = Apply();
  const auto* results = dynamic_cast<const CModResultsAddRemoveModifyFlagRules*>(applied.get());
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->HasEffect());
  EXPECT_FALSE(results->NeedsDatabaseDisconnect());
  EXPECT_EQ(RuleNames(results->m_aAddedRules), std::vector<std::string>{"Shading"});
  // The current form of a changed rule, matched by flag ID in any case.
  EXPECT_EQ(RuleNames(results->m_aChangedRules), std::vector<std::string>{"Spike"});
  EXPECT_EQ(RuleNames(results->m_aRemovedRules), std::vector<std::string>{"Calm"});
  EXPECT_TRUE(m_dataset.m_flagRuleManager == m_settings.m_rules);
  ASSERT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);
  EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions.back().m_iSettingsKind, MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES);

  // The same list again changes nothing and records nothing.
  EXPECT_FALSE(Apply()->HasEffect());
  EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);

  // Rules change no data: the undo gives the frame back as it was, and
  // the earlier list in its order.
  ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
  before.ExpectEqual(testing::SFrameState(m_dataset));
  EXPECT_EQ(RuleNames(m_dataset.m_flagRuleManager.m_aRules), (std::vector<std::string>{"Icing", "Calm", "Spike"}));
  EXPECT_TRUE(m_dataset.m_revisionStack.m_aRevisions.empty());
}

TEST_F(FlagRuleListRunner, AnUndoThatCannotReadTheEarlierListChangesNothing) {
  const std::vector<std::string> later = RuleNames(m_settings.m_rules.m_aRules);
  struct SCase {
    const char* what;
    bool damaged;  // else written before lists were kept
    bool undone;
  };
  // Either way the later list stays: an old record gives the frame back
  // alone, a damaged one nothing.
  for (const SCase& c : {SCase{"a record without the earlier list", false, true},
                         SCase{"a damaged record", true, false}}) {
    SCOPED_TRACE(c.what);
    m_dataset.m_flagRuleManager.m_aRules = {ListedRule("Icing", "Icing", 16), ListedRule("Calm", "Calm", 17),
                                            ListedRule("Spike", "Spike", 18)};
    m_dataset.m_revisionStack.m_aRevisions.clear();
    ASSERT_TRUE(Apply()->HasEffect());
    CRevision& top = m_dataset.m_revisionStack.m_aRevisions.back();
    if (c.damaged) {
      top.m_abResultsSnapshot.resize(top.m_abResultsSnapshot.size() / 2);
    } else {
      CModResultsAddRemoveModifyFlagRules older;
      ReadSnapshot(top.m_abResultsSnapshot, older);
      older.m_oaEarlierRules.reset();
      top.m_abResultsSnapshot = WriteSnapshot(older);
    }
    EXPECT_EQ(CDatasetChanger(m_dataset).UndoLastRevision(), c.undone);
    EXPECT_EQ(RuleNames(m_dataset.m_flagRuleManager.m_aRules), later);
    EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), c.undone ? 0u : 1u);
  }
}

TEST_F(FlagRuleListRunner, ForeignSettingsChangeNothingAndTheRuleSwitchDecidesTheLink) {
  const CFlagRuleManager held = m_dataset.m_flagRuleManager;
  struct SCase {
    const char* what;
    const char* dataset;
    bool canStoreRules;
    bool changes;
    bool disconnects;
  };
  for (const SCase& c : {SCase{"another dataset", "DS2", false, false, false},
                         SCase{"rules not stored by the database", "DS1", false, true, true},
                         SCase{"rules stored by the database", "DS1", true, true, false}}) {
    SCOPED_TRACE(c.what);
    m_dataset.m_flagRuleManager = held;
    m_settings.m_idDataset = c.dataset;
    m_settings.m_abDatabaseSwitches.fill(true);
    m_settings.m_abDatabaseSwitches[DATABASE_SWITCH_FLAG_RULES] = c.canStoreRules;
    // Called directly: the changer would set the switches from the
    // dataset's database link.
    const std::shared_ptr<IModResults> results = CDatasetChanger(m_dataset).AddRemoveModifyFlagRules(m_settings, m_dataset);
    EXPECT_EQ(results->GetResultsType(), MOD_RESULTS_ADD_REMOVE_MODIFY_FLAG_RULES);
    EXPECT_EQ(results->HasEffect(), c.changes);
    EXPECT_EQ(results->NeedsDatabaseDisconnect(), c.disconnects);
    EXPECT_EQ(m_dataset.m_flagRuleManager == m_settings.m_rules, c.changes);
  }
  // Another settings class is refused the same way.
  testing::CTestModSettings other(MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES);
  other.m_idDataset = "DS1";
  m_dataset.m_flagRuleManager = held;
  EXPECT_FALSE(CDatasetChanger(m_dataset).AddRemoveModifyFlagRules(other, m_dataset)->HasEffect());
  EXPECT_TRUE(m_dataset.m_flagRuleManager == held);
}

}  // namespace
}  // namespace aeolyx_engine_lib
