// The Define page of Flag With Rules over the two demo masts, each with the
// rules Cold (flag Rime) and Hot (flag Gone, which no dataset has): every
// change reaches both datasets, the buttons follow the selection, and the
// favourites take only rules whose flag the first dataset has.
#include "ui/flags/page_flag_rules_define.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <set>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/flags/flag_rule_column_choices.h"
#include "engine/model/flags/flag_rule_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/common_check_list_box.h"
#include "widgets/lists/list_ctrl_flag_properties.h"
#include "widgets/ui_test_helpers.h"
#include "ui/flags/dlg_flag_rule_properties.h"
#include "ui/flags/dlg_import_favorite_flag_rules.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CFlagRuleDefinition;
using aeolyx_engine_lib::CWorkbook;
using platform::EPromptAnswer;
using testing::Control;

// Drives the page through its real controls and answers its dialogs by script. m_nChanges counts
// the callbacks of the pages that are given one, so a test can tell a commit from a click that
// changed nothing.
class PageFlagRulesDefineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    aeolyx_engine_lib::testing::AddDemoMasts(m_workbook);
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    // The rules are written straight into each dataset, in the same order, so both start with
    // equal lists before the page makes its first commit.
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      auto& flags = pDataset->m_pDataFrame->GetFlagManagerForWriting(changer.WriteKey());
      flags.AddFlagIfNew(CFlag("Rime", 0xFF8000, true, false, ""));
      for (const auto& [name, flagID] : {std::pair{"Cold", "Rime"}, std::pair{"Hot", "Gone"}}) {
        CFlagRuleDefinition rule;
        rule.SetDefaultCriterion();
        rule.m_sName = name;
        rule.m_idFlag = flagID;
        // Takes the first column choice that the default criterion offers, so the rule has
        // something to flag from the start.
        rule.m_aColumnsToFlag = {aeolyx_engine_lib::GetColumnsToFlagChoices(rule.m_aCriteria).front()};
        pDataset->m_flagRuleManager.AddRule(rule);
      }
    }
  }

  // The rule names of every dataset, which must all be the same.
  std::vector<std::string> Names() const {
    std::vector<std::vector<std::string>> perDataset;
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      perDataset.emplace_back();
      for (const auto& rule : pDataset->m_flagRuleManager.m_aRules) {
        perDataset.back().push_back(rule.m_sName);
      }
    }
    // Compares each dataset with the first and goes on after a mismatch. The return value is the
    // first dataset's list, so the workbook needs at least one dataset.
    for (const auto& names : perDataset) {
      EXPECT_EQ(names, perDataset.front());
    }
    return perDataset.front();
  }

  void Select(CPageFlagRulesDefine& page, const std::vector<int>& rows) {
    auto& list = Control<CListCtrlFlagRuleProperties>(page, IDC_FLAG_RULES_LIST);
    // Clearing first makes the given rows the whole selection. The change goes through the list
    // itself, so the page's own selection handler sets the buttons. The page must have been shown,
    // or there would be no rows to select.
    list.clearSelection();
    for (const int nRow : rows) {
      list.SetItemSelected(nRow, true);
    }
  }

  static bool Enabled(const CPageFlagRulesDefine& page, int nID) { return Control<QPushButton>(page, nID).isEnabled(); }
  static void Click(const CPageFlagRulesDefine& page, int nID) {
    // A real click on the button: a disabled one would not run its handler, so the click tests the
    // enabled state as well.
    QTest::mouseClick(&Control<QPushButton>(page, nID), Qt::LeftButton);
  }

  // The properties dialog that comes next: checks the proposed name, types
  // another unless empty, flags the first column type when none is, and
  // presses OK or Cancel.
  void AnswerProperties(const std::string& expectedName, const QString& typed, bool bOK = true) {
    // Must be called before the click, since the click opens the dialog and waits for its answer.
    // The lambda runs after this function has returned, which is why it captures its arguments by
    // value.
    m_services.Prompts().AnswerDialog([=](QDialog& dialog) {
      auto& name = Control<QLineEdit>(dialog, IDC_FLAG_RULE_NAME);
      EXPECT_EQ(name.text().toStdString(), expectedName);
      if (!typed.isEmpty()) {
        name.setText(typed);
      }
      auto& types = Control<QListWidget>(dialog, IDC_FLAG_RULE_COLUMN_TYPES);
      if (types.count() > 0 && types.item(0)->checkState() != Qt::Checked) {
        types.item(0)->setCheckState(Qt::Checked);
      }
      return bOK;
    });
  }

  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
  int m_nChanges = 0;
};

TEST_F(PageFlagRulesDefineTest, ButtonsFollowTheSelection) {
  CPageFlagRulesDefine page(m_workbook, {}, [this] { ++m_nChanges; });
  page.show();
  struct SCase {
    std::vector<int> rows;
    bool bEdit;
    bool bDelete;
    bool bFavorite;
  };
  // No row, one row, two rows: Edit needs exactly one, while Delete and Add to Favorites accept
  // several. There are no favourites here, so the favourites button depends on the selection
  // alone.
  for (const SCase& testCase :
       std::vector<SCase>{{{}, false, false, false}, {{0}, true, true, true}, {{0, 1}, false, true, true}}) {
    Select(page, testCase.rows);
    EXPECT_EQ(Enabled(page, IDC_FLAG_RULES_EDIT), testCase.bEdit) << testCase.rows.size();
    EXPECT_EQ(Enabled(page, IDC_FLAG_RULES_DELETE), testCase.bDelete) << testCase.rows.size();
    EXPECT_EQ(Enabled(page, IDC_FLAG_RULES_ADD_TO_FAVORITES), testCase.bFavorite) << testCase.rows.size();
    EXPECT_TRUE(Enabled(page, IDC_FLAG_RULES_ADD));
  }
}

TEST_F(PageFlagRulesDefineTest, AddProposesANewRuleOrACopy) {
  CPageFlagRulesDefine page(m_workbook, {}, [this] { ++m_nChanges; });
  page.show();
  // The two rules of the fixture make the proposed number 3. The empty text leaves the proposed
  // name in place.
  AnswerProperties("Flag rule 3", "");
  Click(page, IDC_FLAG_RULES_ADD);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cold", "Hot", "Flag rule 3"}));
  Select(page, {0});
  AnswerProperties("Copy of Cold", "");
  Click(page, IDC_FLAG_RULES_ADD);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cold", "Hot", "Flag rule 3", "Copy of Cold"}));
  EXPECT_EQ(m_nChanges, 2);
  // Read from the last dataset, to show that the copy got past the first one. It keeps Cold's flag
  // but must have a family ID of its own.
  const auto& rules = m_workbook.m_apDatasets.back()->m_flagRuleManager.m_aRules;
  EXPECT_EQ(rules.back().m_idFlag, "Rime");
  EXPECT_NE(rules.back().m_iFamilyID, rules.front().m_iFamilyID);
  // Cancel adds nothing.
  Select(page, {0});
  AnswerProperties("Copy of Cold", "", false);
  Click(page, IDC_FLAG_RULES_ADD);
  EXPECT_EQ(Names().size(), 4U);
  EXPECT_EQ(m_nChanges, 2);
}

TEST_F(PageFlagRulesDefineTest, EditCommitsOnlyAChange) {
  CPageFlagRulesDefine page(m_workbook, {}, [this] { ++m_nChanges; });
  page.show();
  // Row 1 is Hot, whose flag no dataset has; it can be renamed all the same.
  Select(page, {1});
  AnswerProperties("Hot", "Warm");
  Click(page, IDC_FLAG_RULES_EDIT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cold", "Warm"}));
  EXPECT_EQ(m_nChanges, 1);
  // The page's own list is refilled after the commit, so it shows the new name too.
  EXPECT_EQ(page.GetRules().back().m_sName, "Warm");
  // The rule as the editor wrote it, opened and closed again unchanged.
  Select(page, {1});
  // The returned rule equals the stored one, so OnEdit stops before the commit and the count stays
  // at 1.
  AnswerProperties("Warm", "");
  Click(page, IDC_FLAG_RULES_EDIT);
  EXPECT_EQ(m_nChanges, 1);
  // Another rule's name is refused, so OK changes nothing.
  Select(page, {1});
  AnswerProperties("Warm", "Cold");
  Click(page, IDC_FLAG_RULES_EDIT);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cold", "Warm"}));
}

TEST_F(PageFlagRulesDefineTest, DeleteAsksOnceAndRemovesFromEveryDataset) {
  CPageFlagRulesDefine page(m_workbook, {}, [this] { ++m_nChanges; });
  page.show();
  Select(page, {0, 1});
  // Two selected rules are counted in the question, while a single one is named, as the second
  // question below shows. Answering No must leave both in place.
  m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete these 2 flag rules?", EPromptAnswer::No);
  Click(page, IDC_FLAG_RULES_DELETE);
  EXPECT_EQ(Names().size(), 2U);
  Select(page, {1});
  m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete 'Hot'?", EPromptAnswer::Yes);
  Click(page, IDC_FLAG_RULES_DELETE);
  EXPECT_EQ(Names(), std::vector<std::string>{"Cold"});
  // Only the confirmed deletion counts, and it reports once although two datasets changed.
  EXPECT_EQ(m_nChanges, 1);
  // The refilled list has no selection. Its signals are suppressed during the refill, so this
  // holds only because OnDelete updates the buttons itself afterwards.
  EXPECT_FALSE(Enabled(page, IDC_FLAG_RULES_DELETE));
}

TEST_F(PageFlagRulesDefineTest, FavoritesTakeRulesWithTheirFlags) {
  // Only the name is set: it alone makes the workbook's Hot count as a favourite. The page also
  // gets an empty callback here, which it must accept.
  CFlagRuleDefinition favorite;
  favorite.m_sName = "Hot";
  CPageFlagRulesDefine page(m_workbook, {favorite}, {});
  page.show();
  Select(page, {1});
  EXPECT_FALSE(Enabled(page, IDC_FLAG_RULES_ADD_TO_FAVORITES));
  // Cold could be added, but Hot is already a favourite, and one such rule blocks the whole
  // selection.
  Select(page, {0, 1});
  EXPECT_FALSE(Enabled(page, IDC_FLAG_RULES_ADD_TO_FAVORITES));
  Select(page, {0});
  Click(page, IDC_FLAG_RULES_ADD_TO_FAVORITES);
  ASSERT_EQ(page.m_aRulesAddedToFavorites.size(), 1U);
  EXPECT_EQ(page.m_aRulesAddedToFavorites[0].m_sName, "Cold");
  ASSERT_EQ(page.m_aFlagsOfAddedFavorites.size(), 1U);
  EXPECT_EQ(page.m_aFlagsOfAddedFavorites[0].m_sFlagID, "Rime");
  // The favourite passed in plus Cold; m_aRulesAddedToFavorites holds Cold alone.
  EXPECT_EQ(page.m_aFavoriteRules.size(), 2U);
  Select(page, {0});
  EXPECT_FALSE(Enabled(page, IDC_FLAG_RULES_ADD_TO_FAVORITES));
}

// Favourites named like a workbook rule are not offered; the others reach
// every dataset, renumbered where their family ID is taken or 0.
TEST_F(PageFlagRulesDefineTest, ImportFromFavoritesAddsTheTickedRulesToEveryDataset) {
  const auto& held = m_workbook.m_apDatasets.front()->m_flagRuleManager.m_aRules;
  // Named Cold like the workbook's rule but with another flag, to show that the name decides
  // whether a favourite is offered.
  CFlagRuleDefinition sameName = held[0];
  sameName.m_idFlag = "Gone";
  CFlagRuleDefinition takenID = held[0];
  takenID.m_sName = "Iced";
  // Iced carries the family ID of Hot and therefore has to be renumbered on import.
  takenID.m_iFamilyID = held[1].m_iFamilyID;
  CFlagRuleDefinition noID = held[1];
  noID.m_sName = "Dry";
  noID.m_iFamilyID = 0;
  // Offered and ticked like the others; the dialog answer below unticks it, so Damp must not reach
  // the workbook.
  CFlagRuleDefinition leftOut = noID;
  leftOut.m_sName = "Damp";
  CPageFlagRulesDefine page(m_workbook, {sameName, takenID, noID, leftOut}, [this] { ++m_nChanges; });
  page.show();
  EXPECT_TRUE(Enabled(page, IDC_FLAG_RULES_IMPORT_FAVORITES));
  // Cancel adds nothing.
  m_services.Prompts().AnswerDialog([](QDialog&) { return false; });
  Click(page, IDC_FLAG_RULES_IMPORT_FAVORITES);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cold", "Hot"}));
  m_services.Prompts().AnswerDialog([](QDialog& dialog) {
    auto& list = Control<CCommonCheckListBox>(dialog, IDC_IMPORT_RULE_LIST);
    // Rows follow the order of the favourites. Row 0 is the second Cold, disabled and unticked;
    // the other three start ticked.
    EXPECT_EQ(list.GetCheckedIndices(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(list.IsItemEnabled(0));
    list.SetCheck(3, 0);
    return true;
  });
  Click(page, IDC_FLAG_RULES_IMPORT_FAVORITES);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cold", "Hot", "Iced", "Dry"}));
  EXPECT_EQ(m_nChanges, 1);
  ASSERT_EQ(page.GetRules().size(), 4U);
  for (const auto& pDataset : m_workbook.m_apDatasets) {
    // A set drops duplicates, so four entries for four rules prove that the IDs are distinct. Iced
    // at index 2 must still have the flag Rime, which it took from Cold.
    std::set<std::int32_t> familyIDs;
    for (const auto& rule : pDataset->m_flagRuleManager.m_aRules) {
      EXPECT_NE(rule.m_iFamilyID, 0) << rule.m_sName;
      familyIDs.insert(rule.m_iFamilyID);
    }
    EXPECT_EQ(familyIDs.size(), 4U);
    EXPECT_EQ(pDataset->m_flagRuleManager.m_aRules[2].m_idFlag, "Rime");
  }
  EXPECT_EQ(m_nChanges, 1);
}

TEST_F(PageFlagRulesDefineTest, ListKeepsItsColumnWidths) {
  testing::CMemoryProfileApplication profile("");
  // The stored text lists the widths by column from 0, so column 2 is 70 wide. After the change to
  // 33 only that part of the text may differ.
  profile.m_values[{"UserInterface", "FlagRuleListColumnWidths"}] = "90,80,70,60";
  {
    CPageFlagRulesDefine page(m_workbook, {}, {});
    page.show();
    auto& list = Control<CListCtrlFlagRuleProperties>(page, IDC_FLAG_RULES_LIST);
    EXPECT_EQ(list.GetColumnWidth(2), 70);
    list.SetColumnWidth(2, 33);
  }
  // The widths are saved by the page's destructor, so the check has to come after the inner block
  // has ended.
  EXPECT_EQ((profile.m_values[{"UserInterface", "FlagRuleListColumnWidths"}]), "90,80,33,60");
}

TEST_F(PageFlagRulesDefineTest, RuleWhoseFlagIsMissingIsNoFavorite) {
  CPageFlagRulesDefine page(m_workbook, {}, {});
  page.show();
  Select(page, {1});
  // The button is enabled, as Hot is no favourite yet. AddToFavorites then finds no flag Gone in
  // the first dataset and leaves both vectors empty.
  Click(page, IDC_FLAG_RULES_ADD_TO_FAVORITES);
  EXPECT_TRUE(page.m_aRulesAddedToFavorites.empty());
  EXPECT_TRUE(page.m_aFlagsOfAddedFavorites.empty());
}

}  // namespace
}  // namespace ui
