/*
 * Runs the favourite rule library against real files in a temporary folder. Each test exports rule
 * files, builds a manager over the folder, which reads it at once, and then compares the lists in
 * memory with the files on disk. The tests depend on files being read in name order, since they
 * pick rules by index. Where the disk state matters after an update, a second manager reads the
 * folder afresh.
 */
#include "engine/model/flags/favorite_flag_rule_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/model/flags/favorite_flag_manager.h"

namespace aeolyx_engine_lib {
namespace {

// Makes a rule with the one criterion "WS" above the threshold, flagging the same column. Two
// rules of one name and flag ID differ only through the threshold, which is how a test gets
// unequal rules that want the same file name.
CFlagRuleDefinition Rule(const std::string& name, const std::string& flagID, float threshold = 25.0f) {
  CFlagRuleDefinition rule;
  rule.m_sName = name;
  rule.m_idFlag = flagID;
  CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
  criterion.m_eComparison = EComparison::GREATER_THAN;
  criterion.m_fParameter1 = threshold;
  criterion.m_columnExpression1.SetLimitingColumn(TriKey("", "", "WS"));
  rule.SetColumnsToFlag({"WS"});
  return rule;
}

std::vector<std::string> Names(const std::vector<CFlagRuleDefinition>& rules) {
  std::vector<std::string> names;
  for (const CFlagRuleDefinition& rule : rules) {
    names.push_back(rule.m_sName);
  }
  return names;
}

class FavoriteFlagRules : public ::testing::Test {
 protected:
  const std::string& Folder() const { return m_folder.GetPath(); }
  // Lists files of every extension, so stray or leftover files would show up in a comparison too.
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const std::string& path : ListFavoriteFiles(Folder(), "*")) {
      names.push_back(file_functions::GetFileNameFromPath(path));
    }
    return names;
  }
  // A failed ASSERT leaves only this helper, not the calling test, which then runs on without the
  // file.
  void Export(const CFlagRuleDefinition& rule, const std::string& name, const CFlag* flag) const {
    ASSERT_TRUE(rule.ExportXMLFile(Folder() + name, flag));
  }

  file_functions::CTemporaryFolder m_folder{"favorite_flag_rules"};
};

TEST_F(FavoriteFlagRules, ReloadReadsRuleFilesAndListsTheOthers) {
  const CFlag icing("Icing", 1, true, false, "first");
  const CFlag icingAgain("ICING", 2, true, false, "second");
  Export(Rule("A", "Icing"), "a.xml", &icing);
  Export(Rule("B", "icing"), "b.xml", &icingAgain);
  Export(Rule("C", "Other"), "c.xml", nullptr);
  // Well-formed XML that holds no rule. The temporary stream closes at the end of the statement,
  // so the text is on disk before the manager reads it.
  std::ofstream(Folder() + "notes.xml") << "<?xml version=\"1.0\"?><virarurar><note/></virarurar>";
  {
    // A rule file cut short.
    std::ifstream whole(Folder() + "a.xml");
    const std::string text((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    std::ofstream(Folder() + "damaged.xml") << text.substr(0, text.size() / 2);
  }
  // Does not match "*.xml", so it must appear neither as a rule nor among the failures.
  std::ofstream(Folder() + "readme.txt") << "not listed";

  CFavoriteFlagRuleManager favorites(Folder());
  EXPECT_EQ(Names(favorites.GetRules()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(favorites.GetRules()[1].m_sSourcePath, favorites.GetFolder() + "b.xml");
  // One flag per ID in any letter case: the first read.
  ASSERT_EQ(favorites.GetFlags().size(), 1u);
  EXPECT_EQ(favorites.GetFlags()[0].m_sDescription, "first");
  ASSERT_EQ(favorites.GetFailedFiles().size(), 2u);
  EXPECT_EQ(file_functions::GetFileNameFromPath(favorites.GetFailedFiles()[0]), "damaged.xml");
  EXPECT_EQ(file_functions::GetFileNameFromPath(favorites.GetFailedFiles()[1]), "notes.xml");

  // A second read of the unchanged folder gives the same two failures, through the argument as
  // well as the getter.
  std::vector<std::string> failed;
  EXPECT_FALSE(favorites.Reload(failed));
  EXPECT_EQ(failed, favorites.GetFailedFiles());
}

TEST_F(FavoriteFlagRules, FolderNamesGetASeparatorAndMissingFoldersAreMade) {
  EXPECT_EQ(CFavoriteFlagRuleManager(Folder() + "Favorites\\FlagRules").GetFolder(),
            Folder() + "Favorites\\FlagRules\\");
  // The temporary manager above made both missing levels, "Favorites" and "FlagRules", in its
  // constructor.
  EXPECT_TRUE(file_functions::DirectoryExists(Folder() + "Favorites/FlagRules"));
  EXPECT_EQ(CFavoriteFlagRuleManager(Folder()).GetFolder(), Folder());

  // Without a folder the library is empty and writes nothing.
  CFavoriteFlagRuleManager none("");
  EXPECT_TRUE(none.GetRules().empty());
  EXPECT_TRUE(none.GetFailedFiles().empty());
  // The rule is new, so a write is tried and fails. The failure still names the file the rule
  // would have had.
  const SFavoriteFlagRuleUpdateResults results = none.Update({Rule("A", "F")}, {});
  ASSERT_EQ(results.m_aFailedWrites.size(), 1u);
  EXPECT_EQ(results.m_aFailedWrites[0], std::make_pair(std::string("A"), std::string("A.xml")));
}

TEST_F(FavoriteFlagRules, UpdateWritesNewRulesAndDeletesRemovedOnes) {
  Export(Rule("Kept", "F"), "Kept.xml", nullptr);
  Export(Rule("Dropped", "F"), "Dropped.xml", nullptr);
  CFavoriteFlagRuleManager favorites(Folder());
  ASSERT_EQ(favorites.GetRules().size(), 2u);

  // "Dropped.xml" sorts before "Kept.xml", so index 1 is the kept rule. The check guards the index
  // used next.
  ASSERT_EQ(favorites.GetRules()[1].m_sName, "Kept");
  std::vector<CFlagRuleDefinition> edited{favorites.GetRules()[1], Rule("m/s or a/b", "ice", 1.0f),
                                          Rule("m/s or a/b", "ice", 2.0f)};
  // A family ID other than 0 shows that new rules come back with it reset, both from GetNewRules
  // and in the list Update holds.
  edited[1].m_iFamilyID = 16;
  const std::vector<CFlag> flags{CFlag("Other", 3, true, true, ""), CFlag("ICE", 5, false, false, "frozen")};
  const std::vector<CFlagRuleDefinition> added = favorites.GetNewRules(edited);
  EXPECT_EQ(Names(added), (std::vector<std::string>{"m/s or a/b", "m/s or a/b"}));
  EXPECT_EQ(added[0].m_iFamilyID, 0);
  EXPECT_EQ(Names(favorites.GetRemovedRules(edited)), (std::vector<std::string>{"Dropped"}));

  const SFavoriteFlagRuleUpdateResults results = favorites.Update(edited, flags);
  EXPECT_EQ(results.m_sFolder, favorites.GetFolder());
  EXPECT_TRUE(results.m_aFailedWrites.empty());
  EXPECT_TRUE(results.m_aFailedDeletions.empty());
  // Both new rules want "mps or a-b.xml", so the second gets " (1)". A space sorts before a dot,
  // which puts the counted name first.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Kept.xml", "mps or a-b (1).xml", "mps or a-b.xml"}));
  // In memory the given list is kept whole, "Other" included, although no written rule uses that
  // flag.
  EXPECT_EQ(favorites.GetFlags(), flags);
  EXPECT_EQ(favorites.GetRules()[1].m_iFamilyID, 0);

  // The written rule carries the flag of its ID in other letter case.
  CFavoriteFlagRuleManager again(Folder());
  EXPECT_EQ(again.GetRules().size(), 3u);
  // "Other" went into no file and "Kept.xml" was exported without a flag, so only "ICE" comes
  // back, once for its two files.
  ASSERT_EQ(again.GetFlags().size(), 1u);
  EXPECT_EQ(again.GetFlags()[0].m_sDescription, "frozen");

  // The same list again changes nothing.
  const SFavoriteFlagRuleUpdateResults same = again.Update(again.GetRules(), again.GetFlags());
  EXPECT_TRUE(same.m_aFailedWrites.empty());
  EXPECT_TRUE(same.m_aFailedDeletions.empty());
  EXPECT_EQ(FileNames().size(), 3u);
}

TEST_F(FavoriteFlagRules, FailuresAreListedNotThrown) {
  // A rule whose file lies outside the library is never deleted.
  file_functions::CTemporaryFolder elsewhere("elsewhere");
  const std::string outside = elsewhere.GetPath() + "outside.xml";
  CFlagRuleDefinition foreign = Rule("Foreign", "F");
  ASSERT_TRUE(foreign.ExportXMLFile(outside, nullptr));
  CFlag flag;
  // Reading the rule back ties it to its file outside the library, which DeleteRuleFiles must then
  // refuse to delete.
  ASSERT_TRUE(foreign.ImportXMLFile(outside, flag));
  Export(Rule("Gone", "F"), "gone.xml", nullptr);
  CFavoriteFlagRuleManager favorites(Folder());
  ASSERT_EQ(favorites.GetRules().size(), 1u);
  // Removed behind the manager's back, so the rule is still listed but deleting its file must
  // fail.
  std::remove((Folder() + "gone.xml").c_str());

  const FavoriteFlagRuleFileFailures deletions = favorites.DeleteRuleFiles({foreign, favorites.GetRules()[0]});
  EXPECT_EQ(deletions, (FavoriteFlagRuleFileFailures{{"Foreign", "outside.xml"}, {"Gone", "gone.xml"}}));
  EXPECT_TRUE(file_functions::FileExists(outside));

  // A library whose folder is a file cannot write.
  std::ofstream(Folder() + "taken") << "x";
  // A file already has the name the folder needs, so the folder cannot be made, yet building the
  // manager must not throw.
  CFavoriteFlagRuleManager blocked(Folder() + "taken");
  EXPECT_EQ(blocked.WriteRuleFiles({Rule("New", "F")}, {}),
            (FavoriteFlagRuleFileFailures{{"New", "New.xml"}}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
