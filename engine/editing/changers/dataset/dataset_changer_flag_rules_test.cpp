// The dataset changer giving a dataset the user's favourite flag rules.

#include <gtest/gtest.h>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

// Stands in for the user's preferences so that the favourites are read from the test's own
// temporary folder. The other answers are fixed fillers.
class CRuleFolderPreferences final : public IEngineLibUserPreferences {
 public:
  explicit CRuleFolderPreferences(std::string folder) : m_sFolder(std::move(folder)) {}
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "ana"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::string GetFavoriteFlagRulesFolder() const override { return m_sFolder; }

 private:
  std::string m_sFolder;
};

// The one criterion and the flagged column both refer to WS, the column the fixture adds. The
// tests vary just the name, the flag and the family ID.
CFlagRuleDefinition Rule(const std::string& name, const std::string& flagID, std::int32_t familyID) {
  CFlagRuleDefinition rule;
  rule.m_sName = name;
  rule.m_idFlag = flagID;
  rule.m_iFamilyID = familyID;
  CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
  criterion.m_fParameter1 = 0.5f;
  criterion.m_columnExpression1.SetLimitingColumn(TriKey("", "", "WS"));
  rule.SetColumnsToFlag({"WS"});
  return rule;
}

// Writes three favourite rule files, one for each way a rule's flag and number can be settled,
// next to a dataset that has a frame but no rules yet.
class DatasetChangerFavouriteFlagRules : public ::testing::Test {
 protected:
  DatasetChangerFavouriteFlagRules() {
    // The preferences are registered by address, so the object has to stay alive until the
    // destructor registers null in its place.
    SetUserPreferences(&m_preferences);
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, 3);
    testing::AddColumn(frame, "WS", 3, 1, 40.0f);
    frame.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
    // The template's ID differs from the rule's "ice on cups" in case alone, which exercises the
    // comparison that ignores case. It goes into the first file; the other two are written without
    // a flag.
    const CFlag template_("Ice on cups", 0x0000ff, true, false, "from the rule file");
    EXPECT_TRUE(Rule("Cups", "ice on cups", 16).ExportXMLFile(m_folder.GetPath() + "a.xml", &template_));
    EXPECT_TRUE(Rule("Spikes", "Invalid", 16).ExportXMLFile(m_folder.GetPath() + "b.xml", nullptr));
    // Neither the frame nor a template offers "Nowhere", and family ID 0 means that no number was
    // given, so both have to be made up.
    EXPECT_TRUE(Rule("Lost", "Nowhere", 0).ExportXMLFile(m_folder.GetPath() + "c.xml", nullptr));
  }
  // The destructor body runs before the members are destroyed, so the registered pointer is
  // cleared while m_preferences still exists.
  ~DatasetChangerFavouriteFlagRules() override { SetUserPreferences(nullptr); }

  // The folder must be declared before m_preferences, whose initializer reads its path; members
  // are built in the order of declaration.
  file_functions::CTemporaryFolder m_folder{"favourite_rules"};
  CRuleFolderPreferences m_preferences{m_folder.GetPath()};
  CDataset m_dataset;
};

TEST_F(DatasetChangerFavouriteFlagRules, ADatasetWithoutRulesTakesTheFavouritesAndTheirFlags) {
  CDatasetChanger(m_dataset).ApplyFavouriteFlagRules();
  const std::vector<CFlagRuleDefinition>& rules = m_dataset.m_flagRuleManager.m_aRules;
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[0].m_sName, "Cups");
  // Numbered afresh where the number was missing or taken.
  EXPECT_EQ(rules[0].m_iFamilyID, 16);
  EXPECT_EQ(rules[1].m_iFamilyID, 17);
  EXPECT_EQ(rules[2].m_iFamilyID, 18);

  const CFlagManager& flags = m_dataset.m_pDataFrame->GetFlagManager();
  const CFlag* cups = flags.FindFlag("Ice on cups");
  ASSERT_NE(cups, nullptr);
  // This description can come from the template alone, so it tells the template from the generated
  // fallback.
  EXPECT_EQ(cups->m_sDescription, "from the rule file");
  // The rule was exported with "ice on cups" and now has the spelling of the flag it sets.
  EXPECT_EQ(rules[0].m_idFlag, "Ice on cups");
  EXPECT_EQ(rules[1].m_idFlag, "Invalid");
  const CFlag* made = flags.FindFlag("Nowhere");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_sDescription, "Auto-generated flag");
  EXPECT_FALSE(made->m_bDisplayInTimeSeriesGraphs);
  EXPECT_FALSE(made->m_bIncludeInCalculations);
}

// The early return comes before any flag is ensured, so the flag list must keep its size as well
// as the rule list.
TEST_F(DatasetChangerFavouriteFlagRules, ADatasetWithRulesKeepsThem) {
  m_dataset.m_flagRuleManager.AddRule(Rule("Own", "Invalid", 0));
  const std::size_t flagCount = m_dataset.m_pDataFrame->GetFlagManager().GetFlagList().size();
  CDatasetChanger(m_dataset).ApplyFavouriteFlagRules();
  ASSERT_EQ(m_dataset.m_flagRuleManager.m_aRules.size(), 1u);
  EXPECT_EQ(m_dataset.m_flagRuleManager.m_aRules[0].m_sName, "Own");
  EXPECT_EQ(m_dataset.m_pDataFrame->GetFlagManager().GetFlagList().size(), flagCount);
}

}  // namespace
}  // namespace aeolyx_engine_lib
