// The favourite flags: the import dialog that offers the favourites a flag
// list lacks, Define Favorite Flags and View Favorite Flag Rules over a
// library and a folder of favourite rules in a scratch folder, with the
// report of rule files that cannot be removed.
#include "ui/flags/dlg_import_favorite_flags.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>

#include "engine/foundation/system/engine_user_preferences.h"
#include "platform/files.h"
#include "engine/model/flags/favorite_flag_manager.h"
#include "engine/model/flags/favorite_flag_rule_manager.h"
#include "widgets/command_ids.h"
#include "widgets/lists/list_ctrl_flag_properties.h"
#include "ui/flags/dlg_define_favorite_flag_rules.h"
#include "ui/flags/dlg_define_favorite_flags.h"
#include "ui/flags/dlg_import_favorite_flag_rules.h"
#include "ui/flags/flag_commands.h"
#include "ui/flags/flag_favorites_test_helpers.h"

#include "engine/model/workbook/workbook.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/common_check_list_box.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;
using platform::EPromptAnswer;
using testing::Control;

// A favourite counts as present by its ID alone. The steps then follow the Select all box through
// its three states while one row stays disabled.
TEST(DlgImportFavoriteFlagsTest, PresentFlagsAreDisabledAndSelectAllTicksTheOthers) {
  testing::CTestApplicationServices services;
  const std::vector<CFlag> favorites = {CFlag("Rime", 1, true, false, ""), CFlag("Icing", 2, true, false, ""),
                                        CFlag("Dust", 3, false, false, "")};
  // This "Icing" differs from the favourite of that name in its second and fourth arguments, yet
  // row 1 must be disabled, so comparing whole flags would break the test.
  CDlgImportFavoriteFlags dialog(favorites, {CFlag("Icing", 9, true, true, "")}, nullptr);
  services.Prompts().AnswerDialog([&](QDialog&) {
    auto& list = Control<CCheckboxListOfFlags>(dialog, IDC_IMPORT_FLAG_LIST);
    auto& selectAll = Control<QCheckBox>(dialog, IDC_IMPORT_SELECT_ALL);
    auto& ok = Control<QPushButton>(dialog, IDOK);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ((std::vector<bool>{list.IsItemEnabled(0), list.IsItemEnabled(1), list.IsItemEnabled(2)}),
              (std::vector<bool>{true, false, true}));
    // The offered rows start ticked and the disabled one does not, so accepting the dialog
    // untouched would import rows 0 and 2.
    EXPECT_EQ(list.GetCheckedIndices(), (std::vector<int>{0, 2}));
    struct SStep {
      const char* szStep;
      std::function<void()> act;
      Qt::CheckState selectAllState;
      std::vector<int> checked;
    };
    // The steps build on each other and cannot be reordered: {0, 2} goes to {}, back to {0, 2}, to
    // {0}, to {0, 2} and ends at {2}. From the partial state a click fills up the ticks instead of
    // clearing them, and row 1 is never ticked.
    const std::vector<SStep> steps = {
        {"all enabled ticked: Select all unticks them", [&] { selectAll.click(); }, Qt::Unchecked, {}},
        {"none ticked: Select all ticks the enabled ones", [&] { selectAll.click(); }, Qt::Checked, {0, 2}},
        {"one unticked by hand", [&] { list.SetCheck(2, 0); }, Qt::PartiallyChecked, {0}},
        {"some ticked: Select all ticks the rest", [&] { selectAll.click(); }, Qt::Checked, {0, 2}},
        {"one unticked again", [&] { list.SetCheck(0, 0); }, Qt::PartiallyChecked, {2}},
    };
    for (const SStep& step : steps) {
      SCOPED_TRACE(step.szStep);
      step.act();
      EXPECT_EQ(selectAll.checkState(), step.selectAllState);
      EXPECT_EQ(list.GetCheckedIndices(), step.checked);
      // With nothing ticked there is nothing to import, so OK has to follow the ticks at every
      // step.
      EXPECT_EQ(ok.isEnabled(), !step.checked.empty());
    }
    return true;
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(dialog.GetSelectedFlags().size(), 1u);
  // The last step left just row 2 ticked, which must come back as the dialog's own favourite with
  // all its fields, here "Dust".
  EXPECT_EQ(dialog.GetSelectedFlags().front(), favorites[2]);
}

// The folder refuses new and removed entries (or takes them again): write
// permission for a plain user, the immutable attribute for one who may
// write anywhere. Whether the folder now refuses a new file.
bool LockFolder(const std::string& folder, bool lock) {
  ::chmod(folder.c_str(), lock ? 0500 : 0700);
  if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
    // The attributes are read first so that setting or clearing the immutable bit leaves the
    // others as they were. On a file system without such attributes the ioctl fails and the
    // permission bits have to do alone.
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = lock ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  // Neither call above is checked for success, so the result comes from really trying to create a
  // file. The name is appended as it is, so the folder must end in a slash or the probe would land
  // beside it.
  const std::string probe = folder + "probe";
  const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
  if (fd < 0) {
    return true;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  // The probe is already gone here, so it cannot be counted among the rule files. This is also the
  // normal result after unlocking.
  return false;
}

// The other fields keep their defaults, since these tests tell rules apart by name and flag.
aeolyx_engine_lib::CFlagRuleDefinition Rule(const std::string& name, const std::string& flagID) {
  aeolyx_engine_lib::CFlagRuleDefinition rule;
  rule.m_sName = name;
  rule.m_idFlag = flagID;
  return rule;
}

// The tests work through files: SetUp writes the rules, a command edits them through its dialog,
// and the checks read the folders again with new managers. Nothing is compared with the state a
// dialog held in memory.
class DefineFavoriteFlagsTest : public ::testing::Test {
 protected:
  // The built-in favourites and three favourite rules: two set Icing (one
  // naming it in another letter case), one Tower shading.
  void SetUp() override {
    aeolyx_engine_lib::CFavoriteFlagManager favorites(m_home.m_sFlags);
    favorites.Load();
    aeolyx_engine_lib::CFavoriteFlagRuleManager rules(m_home.m_sRules);
    // The favourites must be loaded before this call, because the rules are stored together with
    // the flags they refer to.
    rules.Update({Rule("Cold", "Icing"), Rule("Frost", "ICING"), Rule("Shade", "Tower shading")}, favorites.GetFlags());
    // A second manager reads the folder again, so a rule that never reached the disk stops the
    // test here and not in a later, less clear check.
    ASSERT_EQ(aeolyx_engine_lib::CFavoriteFlagRuleManager(m_home.m_sRules).GetRules().size(), 3u);
  }

  // Builds a new manager on every call to show what the folder holds now. The names are sorted so
  // that expectations do not depend on the order in which the rules are read.
  std::vector<std::string> RuleNames() const {
    std::vector<std::string> names;
    const aeolyx_engine_lib::CFavoriteFlagRuleManager rules(m_home.m_sRules);
    for (const auto& rule : rules.GetRules()) {
      names.push_back(rule.m_sName);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The answer is registered before the command starts, because the command runs its dialog to the
  // end before returning. The callback's result decides whether the dialog is accepted: true
  // stands for OK. An empty workbook is enough, as the favourites live in the folders.
  void RunCommand(const std::function<bool(QDialog&)>& user,
                  int nCommandID = command_ids::ID_FLAG_DEFINE_FAVORITE_FLAGS) {
    CAnalysisWindowFactory windows;
    RegisterFlagCommands(windows);
    m_services.Prompts().AnswerDialog(user);
    aeolyx_engine_lib::CWorkbook empty;
    windows.RunCommandDialog(nCommandID, {empty, nullptr});
  }

  void TearDown() override { std::filesystem::remove_all(m_sHome); }

  testing::CTestApplicationServices m_services;
  // Must stay declared before m_home, which is initialised from it; members are built in the order
  // of declaration.
  std::string m_sHome = platform::CreateUniqueTempFolder("aeolyte_favorites");
  CFavoritesHome m_home{m_sHome};
};

// Finds the row whose first column equals the ID exactly, letter case included. A missing ID fails
// the test without stopping it, so a bare call also serves as a check that the flag is still
// listed.
int RowOf(const QDialog& dialog, const std::string& flagID) {
  const auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
  for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
    if (list.GetItemText(nRow, 0).toStdString() == flagID) {
      return nRow;
    }
  }
  ADD_FAILURE() << flagID;
  return -1;
}

// The click is handled before mouseClick returns, including the question it may raise, so the
// answer to that question has to be registered before this is called. Clearing the selection first
// keeps earlier rows out of the deletion.
void DeleteRow(const QDialog& dialog, const std::string& flagID) {
  auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
  list.clearSelection();
  list.SetItemSelected(RowOf(dialog, flagID), true);
  QTest::mouseClick(&Control<QPushButton>(dialog, IDC_DELETE_FLAGS), Qt::LeftButton);
}

TEST_F(DefineFavoriteFlagsTest, DeletingAFavoriteThatRulesUseAsksAndTakesTheRulesAlong) {
  // Frost is listed although its rule spells the flag "ICING", so rules are matched to a flag
  // regardless of letter case. Two rules give "rules apply" and "these rules", the single one
  // below "rule applies" and "this rule".
  const std::string two =
      "The following favorite flag rules apply the 'Icing' flag:\n\n      Cold\n      Frost\n\nIf you delete this "
      "flag, Aeolyte will also remove these rules.\n\nAre you sure you want to delete this flag?";
  const std::string one =
      "The following favorite flag rule applies the 'Tower shading' flag:\n\n      Shade\n\nIf you delete this "
      "flag, Aeolyte will also remove this rule.\n\nAre you sure you want to delete this flag?";
  RunCommand([&](QDialog& dialog) {
    EXPECT_EQ(Control<QLabel>(dialog, IDC_FAVORITE_FLAGS_FOLDER).text().toStdString(), m_home.m_sFlags);
    EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled()) << "nothing changed yet";
    m_services.Prompts().AnswerMessageBoxSaying(one, EPromptAnswer::No);
    DeleteRow(dialog, "Tower shading");
    // Called only for the failure it would record: after No the flag must still be in the list.
    RowOf(dialog, "Tower shading");
    m_services.Prompts().AnswerMessageBoxSaying(two, EPromptAnswer::Yes);
    DeleteRow(dialog, "Icing");
    // Accepts the dialog only if the deletion enabled OK; otherwise nothing would be stored and
    // the checks below would fail.
    return Control<QPushButton>(dialog, IDOK).isEnabled();
  });
  EXPECT_EQ(RuleNames(), std::vector<std::string>{"Shade"});
  aeolyx_engine_lib::CFavoriteFlagManager stored(m_home.m_sFlags);
  stored.Load();
  EXPECT_FALSE(aeolyx_engine_lib::HasFlagWithID(stored.GetFlags(), "Icing"));
  EXPECT_TRUE(aeolyx_engine_lib::HasFlagWithID(stored.GetFlags(), "Tower shading"));
}

// Moves the tower shading choice to a flag added in the same session and then deletes the flag
// that held it, so the stored choice must name a favourite that did not exist when the dialog
// opened.
TEST_F(DefineFavoriteFlagsTest, ASpecialPurposeChoiceOfANewFavoriteIsStoredWithTheList) {
  RunCommand([&](QDialog& dialog) {
    auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
    list.clearSelection();
    // Answers the second dialog, which the Add button opens on top of this one, so it has to be
    // registered before the click.
    m_services.Prompts().AnswerDialog([](QDialog& properties) {
      auto& name = Control<QLineEdit>(properties, IDC_FLAG_NAME);
      name.clear();
      QTest::keyClicks(&name, "Mast shadow");
      return true;
    });
    QTest::mouseClick(&Control<QPushButton>(dialog, IDC_ADD_FLAG), Qt::LeftButton);
    auto& towerShading = Control<QComboBox>(dialog, IDC_TOWER_SHADING_FLAG);
    towerShading.setCurrentText("Mast shadow");
    // Qt emits activated only when the user picks an entry, not when code sets the text, so the
    // signal is sent by hand for the dialog to notice the choice.
    emit towerShading.activated(towerShading.currentIndex());
    m_services.Prompts().AnswerMessageBox(EPromptAnswer::Yes);
    // The rule Shade uses this flag, so the deletion asks first and takes the rule along, which
    // leaves Cold and Frost at the end.
    DeleteRow(dialog, "Tower shading");
    return true;
  });
  aeolyx_engine_lib::CFavoriteFlagManager stored(m_home.m_sFlags);
  stored.Load();
  EXPECT_EQ(stored.GetSpecialPurposeFlagIDs().m_idTowerShading, "Mast shadow");
  EXPECT_TRUE(aeolyx_engine_lib::HasFlagWithID(stored.GetFlags(), "Mast shadow"));
  EXPECT_EQ(RuleNames(), (std::vector<std::string>{"Cold", "Frost"}));
}

TEST_F(DefineFavoriteFlagsTest, RuleFilesThatCannotBeRemovedAreReported) {
  if (!LockFolder(m_home.m_sRules, true)) {
    // A partly applied lock must be taken back before skipping, because TearDown still has to
    // delete the folder.
    LockFolder(m_home.m_sRules, false);
    GTEST_SKIP() << "the folder cannot be made read-only here";
  }
  RunCommand([&](QDialog& dialog) {
    m_services.Prompts().AnswerMessageBox(EPromptAnswer::Yes);
    DeleteRow(dialog, "Icing");
    // Registered after the deletion was confirmed, because this box belongs to a later moment: the
    // rule files are removed once the dialog is accepted, not when the row goes.
    m_services.Prompts().AnswerMessageBoxSaying(
        "Aeolyte failed to remove the following flag rules from the '" + m_home.m_sRules +
            "' folder:\n\n  Cold\n  Frost\n",
        EPromptAnswer::Ok);
    return true;
  });
  // Unlocking comes before the checks so that TearDown can remove the folder whatever they find.
  LockFolder(m_home.m_sRules, false);
  EXPECT_EQ(RuleNames(), (std::vector<std::string>{"Cold", "Frost", "Shade"})) << "the files stay";
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().eIcon, platform::EMessageBoxIcon::Warning);
}

TEST_F(DefineFavoriteFlagsTest, ViewFavoriteFlagRulesDeletesTheChosenRulesAndTheirFiles) {
  // The rows clicked as the user does, with Ctrl after the first.
  const auto select = [](const QDialog& dialog, const std::vector<int>& rows) {
    auto& list = Control<CListCtrlFlagRuleProperties>(dialog, IDC_FAVORITE_RULE_LIST);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
      // the list itself. The first click has no modifier and so replaces any earlier selection.
      const QPoint at = list.visualRect(list.model()->index(rows[i], 0)).center();
      QTest::mouseClick(list.viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
    }
  };
  RunCommand(
      [&](QDialog& dialog) {
        auto& list = Control<CListCtrlFlagRuleProperties>(dialog, IDC_FAVORITE_RULE_LIST);
        EXPECT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(Control<QLabel>(dialog, IDC_FAVORITE_RULES_FOLDER).text().toStdString(), m_home.m_sRules);
        EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled());
        std::vector<std::string> names;
        for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
          names.push_back(list.GetItemText(nRow, 0).toStdString());
        }
        // Looks in the names collected above, which match the rows only until one is deleted. A
        // name not found gives the count of names, here 3, one past the last row.
        const auto rowOf = [&names](const std::string& name) {
          return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        };
        // Two chosen, No keeps them; then one, Yes deletes it.
        select(dialog, {rowOf("Cold"), rowOf("Shade")});
        m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete these 2 flag rules?",
                                                    EPromptAnswer::No);
        QTest::mouseClick(&Control<QPushButton>(dialog, IDC_DELETE_FAVORITE_RULES), Qt::LeftButton);
        EXPECT_EQ(list.GetItemCount(), 3);
        EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled());
        // The plain click drops Cold and Shade from the selection, so the question names one rule
        // instead of giving a count.
        select(dialog, {rowOf("Frost")});
        m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete 'Frost'?", EPromptAnswer::Yes);
        QTest::mouseClick(&Control<QPushButton>(dialog, IDC_DELETE_FAVORITE_RULES), Qt::LeftButton);
        EXPECT_EQ(list.GetItemCount(), 2);
        return Control<QPushButton>(dialog, IDOK).isEnabled();
      },
      command_ids::ID_FLAG_VIEW_FAVORITE_FLAG_RULES);
  EXPECT_EQ(RuleNames(), (std::vector<std::string>{"Cold", "Shade"}));
  // Counts directory entries, not parsed rules, so a file left behind would show even if the
  // manager did not read it as a rule.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_home.m_sRules), std::filesystem::directory_iterator()),
            2);
}

// The rules of the library in its folder, offered beside a workbook's
// rules: a favourite is disabled exactly when a workbook rule has its very
// name, whatever its criteria and flag, and the note tells so.
TEST_F(DefineFavoriteFlagsTest, ImportFavoriteFlagRulesOffersOnlyNamesTheWorkbookLacks) {
  const std::vector<aeolyx_engine_lib::CFlagRuleDefinition> favorites =
      aeolyx_engine_lib::CFavoriteFlagRuleManager(m_home.m_sRules).GetRules();
  ASSERT_EQ(favorites.size(), 3u);
  struct SCase {
    std::vector<std::string> workbookNames;
    std::vector<std::string> disabledNames;
  };
  // "frost" does not disable "Frost", as names are compared with letter case, and "Warm" matches
  // no favourite. The disabled names must be written in sorted order, because the names found are
  // sorted before the comparison.
  for (const SCase& testCase : std::vector<SCase>{{{}, {}},
                                                  {{"frost", "Warm"}, {}},
                                                  {{"Frost"}, {"Frost"}},
                                                  {{"Shade", "Cold", "Frost"}, {"Cold", "Frost", "Shade"}}}) {
    SCOPED_TRACE(testCase.workbookNames.size());
    std::vector<aeolyx_engine_lib::CFlagRuleDefinition> workbookRules;
    for (const std::string& name : testCase.workbookNames) {
      // The flag differs from those of all the favourites, so only the name can cause a match.
      workbookRules.push_back(Rule(name, "Elsewhere"));
    }
    CDlgImportFavoriteFlagRules dialog(favorites, workbookRules, nullptr);
    std::vector<std::string> expectedSelection;
    m_services.Prompts().AnswerDialog([&](QDialog&) {
      auto& list = Control<CCommonCheckListBox>(dialog, IDC_IMPORT_RULE_LIST);
      EXPECT_EQ(Control<QLabel>(dialog, IDC_IMPORT_FOLDER).text().toStdString(), m_home.m_sRules);
      EXPECT_EQ(!Control<QLabel>(dialog, IDC_IMPORT_NOTE).isHidden(), !testCase.disabledNames.empty());
      std::vector<std::string> disabled;
      for (int index = 0; index < list.count(); ++index) {
        const std::string name = list.item(index)->text().toStdString();
        EXPECT_EQ(name, favorites[static_cast<std::size_t>(index)].m_sName);
        // An offered rule starts ticked and a disabled one unticked, so Select all starts checked
        // unless every favourite is disabled.
        EXPECT_EQ(list.GetCheck(index), list.IsItemEnabled(index) ? 1 : 0) << name;
        if (!list.IsItemEnabled(index)) {
          disabled.push_back(name);
        }
      }
      std::sort(disabled.begin(), disabled.end());
      EXPECT_EQ(disabled, testCase.disabledNames);
      const bool bAnyOffered = disabled.size() < favorites.size();
      EXPECT_EQ(Control<QPushButton>(dialog, IDOK).isEnabled(), bAnyOffered);
      EXPECT_EQ(Control<QCheckBox>(dialog, IDC_IMPORT_SELECT_ALL).checkState(),
                bAnyOffered ? Qt::Checked : Qt::Unchecked);
      // The first offered favourite is left out by hand.
      bool bLeftOut = false;
      for (int index = 0; index < list.count(); ++index) {
        if (!list.IsItemEnabled(index)) {
          continue;
        }
        // Unticks the first offered rule and expects the rest. With Frost disabled two are
        // offered, so one is expected; with nothing disabled three are offered and two are
        // expected.
        if (!bLeftOut) {
          list.SetCheck(index, 0);
          bLeftOut = true;
        } else {
          expectedSelection.push_back(list.item(index)->text().toStdString());
        }
      }
      // When all favourites are disabled OK is too, so this returns false and the dialog must not
      // end with IDOK.
      return Control<QPushButton>(dialog, IDOK).isEnabled();
    });
    const int result = dialog.DoModal();
    std::vector<std::string> selected;
    for (const auto& rule : dialog.GetSelectedRules()) {
      selected.push_back(rule.m_sName);
      const auto found = std::find_if(favorites.begin(), favorites.end(),
                                      [&rule](const auto& favorite) { return favorite.m_sName == rule.m_sName; });
      ASSERT_NE(found, favorites.end());
      // Comparing the whole rule shows that the favourite itself is returned, not just one with
      // the same name.
      EXPECT_EQ(rule, *found);
    }
    EXPECT_EQ(selected, expectedSelection);
    EXPECT_EQ(result == IDOK, !expectedSelection.empty());
  }
}

TEST(FlagRuleFileFailuresTest, TheReportNamesTheFilesWithTheirPluralForms) {
  struct SCase {
    aeolyx_engine_lib::FavoriteFlagRuleFileFailures writes;
    aeolyx_engine_lib::FavoriteFlagRuleFileFailures deletions;
    std::string text;
  };
  // Each pair holds a rule's name and its file name, and only the name is reported. Singular or
  // plural is chosen separately for the two lists, as in the last case with two saves and one
  // removal, where two blank lines part the sections. Without failures the text is empty.
  const std::vector<SCase> cases = {
      {{}, {}, ""},
      {{{"Cold", "Cold.xml"}}, {}, "Aeolyte failed to save the following flag rule into the 'F/' folder:\n\n  Cold\n"},
      {{},
       {{"Cold", "Cold.xml"}, {"Frost", "Frost.xml"}},
       "Aeolyte failed to remove the following flag rules from the 'F/' folder:\n\n  Cold\n  Frost\n"},
      {{{"A", "A.xml"}, {"B", "B.xml"}},
       {{"C", "C.xml"}},
       "Aeolyte failed to save the following flag rules into the 'F/' folder:\n\n  A\n  B\n\n\nAeolyte failed to "
       "remove the following flag rule from the 'F/' folder:\n\n  C\n"},
  };
  for (const SCase& testCase : cases) {
    EXPECT_EQ(DescribeFlagRuleFileFailures({"F/", testCase.writes, testCase.deletions}), testCase.text);
  }
}

}  // namespace
}  // namespace ui
