// Define Flags over a workbook of the two demo masts with flags on known
// segments and a rule: the modification every dataset receives after OK,
// the questions of a deletion, the rename records, the messages of a
// workbook-wide run and the undo of each dataset's revision.
#include "ui/flags/dlg_define_flags.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/lists/list_ctrl_flag_properties.h"
#include "widgets/utilities/workbook_wide_run.h"
#include "ui/flags/dlg_flag_properties.h"
#include "ui/flags/flag_commands.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CWorkbook;
using platform::EPromptAnswer;

using testing::Control;

// A real mouse click, so a disabled button does not react to it.
void Click(const QWidget& dialog, int nID) { QTest::mouseClick(&Control<QPushButton>(dialog, nID), Qt::LeftButton); }

void Select(const QWidget& dialog, const std::vector<int>& rows) {
  auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
  // Cleared first, so that exactly the given rows end up selected; an empty list leaves none.
  list.clearSelection();
  for (const int nRow : rows) {
    list.SetItemSelected(nRow, true);
  }
}

// Finds the row by its text, so the tests don't depend on where the demo masts' own flags stand. A
// missing flag fails the test but does not end it; the caller then goes on with -1.
int RowOf(const QWidget& dialog, const std::string& flagID) {
  const auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
  for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
    if (list.GetItemText(nRow, 0).toStdString() == flagID) {
      return nRow;
    }
  }
  ADD_FAILURE() << flagID << " not listed";
  return -1;
}

std::vector<std::string> FlagIDs(const CDataFrame& frame) {
  std::vector<std::string> ids;
  for (const CFlag& flag : frame.GetFlagManager().GetFlagList()) {
    ids.push_back(flag.m_sFlagID);
  }
  return ids;
}

// The segments of the flag over the frame's columns.
std::size_t Segments(const CDataFrame& frame, const std::string& flagID) {
  std::size_t count = 0;
  for (const auto* pColumn : frame.GetColumns()) {
    count += pColumn->GetFlaggedSegments().GetSegmentCount(flagID);
  }
  return count;
}

// Gives each test a fresh workbook with two datasets that hold the same two flags but different
// numbers of flagged segments, so that a mix-up between the datasets shows. Prompts are answered
// by queued replies: a test queues the answer first and then makes the click that opens the
// prompt.
class DlgDefineFlagsTest : public ::testing::Test {
 protected:
  // Rime on two segments of the generic mast's first column and one of
  // the TOA5 mast's; Bird on nothing; the rule "Cold" sets Rime in both.
  void SetUp() override {
    aeolyx_engine_lib::testing::AddDemoMasts(m_workbook);
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    int nDataset = 0;
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      CDataFrame& frame = *pDataset->m_pDataFrame;
      auto& flags = frame.GetFlagManagerForWriting(changer.WriteKey());
      flags.AddFlagIfNew(CFlag("Rime", 0xFF8000, true, false, "Frozen cups"));
      flags.AddFlagIfNew(CFlag("Bird", 0x00AA00, true, true, ""));
      // Through a frame changer, so that the calculated columns that read
      // the column carry the flag as well.
      aeolyx_engine_lib::CDataFrameChangerDoNothingOnDestruction flagging(frame);
      const std::string columnID = frame.GetColumns().front()->GetID();
      flagging.FlagColumn(columnID, "Rime", CSegmentChain(frame, CSegment(10, 20)), false);
      // Only the first dataset gets the second segment, 40 to 45.
      if (nDataset++ == 0) {
        flagging.FlagColumn(columnID, "Rime", CSegmentChain(frame, CSegment(40, 45)), false);
      }
      // Counted and not written as 2 and 1, because calculated columns that read the flagged
      // column add segments of their own.
      m_aRimeSegments.push_back(Segments(frame, "Rime"));
      aeolyx_engine_lib::CFlagRuleDefinition rule;
      rule.m_sName = "Cold";
      rule.m_idFlag = "Rime";
      pDataset->m_flagRuleManager.AddRule(rule);
    }
  }

  CDataFrame& Frame(std::size_t index) { return *m_workbook.m_apDatasets.at(index)->m_pDataFrame; }

  // Define Flags from its command; `user` works the dialog and says whether
  // to press OK.
  void RunCommand(const std::function<bool(QDialog&)>& user) {
    CAnalysisWindowFactory windows;
    RegisterFlagCommands(windows);
    // Queued before the command runs, since the command returns only when its dialog has closed.
    m_services.Prompts().AnswerDialog(user);
    windows.RunCommandDialog(command_ids::ID_FLAG_DEFINE_FLAGS, {m_workbook, nullptr});
  }

  // The Flag Properties dialog that comes next gets the name typed over.
  void AnswerProperties(const QString& name) {
    // The name is captured by value: the lambda runs later, when the Flag Properties dialog opens,
    // and this function has returned by then.
    m_services.Prompts().AnswerDialog([name](QDialog& dialog) {
      auto& edit = Control<QLineEdit>(dialog, IDC_FLAG_NAME);
      edit.clear();
      QTest::keyClicks(&edit, name);
      return true;
    });
  }

  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
  std::vector<std::size_t> m_aRimeSegments;  // per dataset, after the set-up
};

// Works a rename, a deletion, an addition and a special-purpose choice in one session, then checks
// that both datasets took all of it as a single revision. The flags of the first dataset serve as
// the expected start for both.
TEST_F(DlgDefineFlagsTest, EveryDatasetTakesRenamesDeletionsNewFlagsAndSpecialPurposeIDsAsOneRevision) {
  const std::vector<std::size_t> revisionsBefore = {m_workbook.m_apDatasets[0]->m_revisionStack.GetRevisionIDs().size(),
                                                    m_workbook.m_apDatasets[1]->m_revisionStack.GetRevisionIDs().size()};
  const std::vector<std::string> flagsBefore = FlagIDs(Frame(0));
  RunCommand([&](QDialog& dialog) {
    Select(dialog, {RowOf(dialog, "Rime")});
    // The click on Edit blocks until the properties dialog closes, so its answer has to be waiting
    // already.
    AnswerProperties("Frost");
    Click(dialog, IDC_EDIT_FLAG);
    Select(dialog, {RowOf(dialog, "Bird")});
    // No answer is queued for this deletion: Bird flags no segment and no rule uses it, so there
    // is nothing to ask.
    Click(dialog, IDC_DELETE_FLAGS);
    // With no row selected, Add starts from a numbered name and not from a copy; the typed name
    // replaces it either way.
    Select(dialog, {});
    AnswerProperties("Dust");
    Click(dialog, IDC_ADD_FLAG);
    auto& towerShading = Control<CComboBoxOfFlags>(dialog, IDC_TOWER_SHADING_FLAG);
    towerShading.setCurrentText("Frost");
    // Setting the text in code does not emit activated, so the test emits it to make the dialog
    // read the combo as after a user's choice.
    emit towerShading.activated(towerShading.currentIndex());
    // Presses OK only if the dialog allows it; a disabled OK ends in a cancel, and the checks
    // below then fail.
    return Control<QPushButton>(dialog, IDOK).isEnabled();
  });
  for (std::size_t index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    const CDataFrame& frame = Frame(index);
    std::vector<std::string> expected;
    // The expected list keeps the order: Rime, Bird after the masts' own flags becomes Frost in
    // the place of Rime, Bird drops out, and Dust comes at the end.
    for (const std::string& id : flagsBefore) {
      if (id != "Bird") {
        expected.push_back(id == "Rime" ? "Frost" : id);
      }
    }
    expected.push_back("Dust");
    EXPECT_EQ(FlagIDs(frame), expected);
    // The segments follow the rename: as many under Frost as there were under Rime, and none left
    // under the old name.
    EXPECT_EQ(Segments(frame, "Frost"), m_aRimeSegments[index]);
    EXPECT_EQ(Segments(frame, "Rime"), 0u);
    EXPECT_EQ(frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading, "Frost");
    const auto& rules = m_workbook.m_apDatasets[index]->m_flagRuleManager.m_aRules;
    EXPECT_EQ(rules.size(), 1u) << "only a deletion takes the rules of its flag";
    EXPECT_EQ(m_workbook.m_apDatasets[index]->m_revisionStack.GetRevisionIDs().size(), revisionsBefore[index] + 1);
  }
  // Each dataset's revision undoes on its own.
  aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
  // The second dataset goes first, so the check that the first still has its Frost segments proves
  // that one undo leaves the other dataset alone.
  ASSERT_TRUE(changer.UndoLastRevision(m_workbook.m_apDatasets[1]->m_sDatasetID));
  EXPECT_EQ(FlagIDs(Frame(1)), flagsBefore);
  EXPECT_EQ(Segments(Frame(1), "Rime"), m_aRimeSegments[1]);
  EXPECT_EQ(Segments(Frame(0), "Frost"), m_aRimeSegments[0]);
  ASSERT_TRUE(changer.UndoLastRevision(m_workbook.m_apDatasets[0]->m_sDatasetID));
  EXPECT_EQ(FlagIDs(Frame(0)), flagsBefore);
  EXPECT_EQ(Segments(Frame(0), "Rime"), m_aRimeSegments[0]);
}

// Rime has both segments and a rule, so its deletion asks twice, and the flag goes only after Yes
// to both. The number in the first question is the sum over the two datasets, although the dialog
// lists the flags of the first one only.
TEST_F(DlgDefineFlagsTest, DeletingAskedAboutSegmentsOfBothDatasetsAndRulesRemovesThemEverywhere) {
  RunCommand([&](QDialog& dialog) {
    // The segments of the calculated columns that carry the flag count too.
    m_services.Prompts().AnswerMessageBoxSaying(
        std::to_string(m_aRimeSegments[0] + m_aRimeSegments[1]) +
            " data segments in the workbook are flagged with the `Rime` flag. If you delete this flag, Aeolyte will "
            "also remove these flagged segments.\n\nAre you sure you want to delete this flag?",
        EPromptAnswer::Yes);
    m_services.Prompts().AnswerMessageBoxSaying(
        "The following flag rule applies the 'Rime' flag:\n\n      Cold\n\nIf you delete this flag, Aeolyte will "
        "also remove this flag rule.\n\nAre you sure you want to delete this flag?",
        EPromptAnswer::Yes);
    Select(dialog, {RowOf(dialog, "Rime")});
    Click(dialog, IDC_DELETE_FLAGS);
    return true;
  });
  const auto& questions = m_services.Prompts().GetQuestions();
  // An assertion that ends the test, because the lines below index into the list.
  ASSERT_GE(questions.size(), 3u);
  // The question about segments shows the warning icon, the one about rules none.
  EXPECT_EQ(questions[1].eIcon, platform::EMessageBoxIcon::Warning);
  EXPECT_EQ(questions[2].eIcon, platform::EMessageBoxIcon::None);
  for (std::size_t index = 0; index < 2; ++index) {
    EXPECT_EQ(Segments(Frame(index), "Rime"), 0u);
    EXPECT_FALSE(Frame(index).GetFlagManager().HasFlag("Rime"));
    EXPECT_TRUE(m_workbook.m_apDatasets[index]->m_flagRuleManager.m_aRules.empty());
  }
}

// Runs the deletion twice: once with No to the question about segments, so the second question
// does not come up, and once with Yes to it and No to the one about rules. The flag must survive
// both.
TEST_F(DlgDefineFlagsTest, AnswersOtherThanYesKeepTheFlag) {
  for (const bool atSegments : {true, false}) {
    SCOPED_TRACE(atSegments);
    // Built directly and not through the command, so that the recorded changes can be read after
    // the dialog has closed.
    CDlgDefineFlags dialog(&m_workbook, Frame(0).GetFlagManager().GetFlagList(),
                           Frame(0).GetFlagManager().GetSpecialPurposeFlagIDs(), {});
    m_services.Prompts().AnswerDialog([&](QDialog&) {
      m_services.Prompts().AnswerMessageBox(atSegments ? EPromptAnswer::No : EPromptAnswer::Yes);
      if (!atSegments) {
        m_services.Prompts().AnswerMessageBox(EPromptAnswer::No);
      }
      Select(dialog, {RowOf(dialog, "Rime")});
      Click(dialog, IDC_DELETE_FLAGS);
      // Called only for its failure: it reports Rime if the flag is no longer listed.
      RowOf(dialog, "Rime");
      EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled()) << "nothing changed";
      return false;
    });
    dialog.DoModal();
    EXPECT_TRUE(dialog.GetFlagIDChanges().empty());
  }
}

// Checks the records of renames and deletions against what the datasets hold afterwards. The cases
// share one workbook, so their order matters: the first must give back Rime with all its segments,
// because the second renames and deletes it.
TEST_F(DlgDefineFlagsTest, RenameRecordsAndWhatTheDatasetsEndWith) {
  struct SCase {
    const char* szCase;
    std::vector<QString> renames;
    bool bDeleteAfter;
    std::vector<std::pair<std::string, std::string>> changes;
    // Whether Rime is still there at the end, with the segments it had after the set-up.
    bool bIcingKept;
  };
  // Renames are recorded one by one, so going there and back leaves two entries. A deletion folds
  // the chain: Rime to Frost to Hoar and then deleted leaves the single entry Rime with an empty
  // new ID, because the datasets know the flag only as Rime.
  const std::vector<SCase> cases = {
      {"there and back", {"Frost", "Rime"}, false, {{"Rime", "Frost"}, {"Frost", "Rime"}}, true},
      {"renamed then deleted", {"Frost", "Hoar"}, true, {{"Rime", ""}}, false},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.szCase);
    std::vector<std::pair<std::string, std::string>> changes;
    RunCommand([&](QDialog& dialog) {
      std::string current = "Rime";
      for (const QString& name : testCase.renames) {
        Select(dialog, {RowOf(dialog, current)});
        AnswerProperties(name);
        Click(dialog, IDC_EDIT_FLAG);
        // The next step has to find the row by the name the flag has now.
        current = name.toStdString();
      }
      if (testCase.bDeleteAfter) {
        // One Yes for the question about segments and one for the question about the rule.
        m_services.Prompts().AnswerMessageBox(EPromptAnswer::Yes);
        m_services.Prompts().AnswerMessageBox(EPromptAnswer::Yes);
        Select(dialog, {RowOf(dialog, testCase.renames.back().toStdString())});
        Click(dialog, IDC_DELETE_FLAGS);
      }
      // Copied while the dialog is open, as RunCommand gives no access to it afterwards.
      changes = static_cast<CDlgDefineFlags&>(dialog).GetFlagIDChanges();
      return true;
    });
    EXPECT_EQ(changes, testCase.changes);
    for (std::size_t index = 0; index < 2; ++index) {
      EXPECT_EQ(Frame(index).GetFlagManager().HasFlag("Rime"), testCase.bIcingKept);
      EXPECT_EQ(Segments(Frame(index), "Rime"), testCase.bIcingKept ? m_aRimeSegments[index] : 0u);
      for (const QString& name : testCase.renames) {
        // Rime itself is skipped, since in the first case it is also a new name and rightly
        // remains.
        if (name != "Rime") {
          EXPECT_FALSE(Frame(index).GetFlagManager().HasFlag(name.toStdString())) << name.toStdString();
        }
      }
    }
  }
}

// Walks through selections in an unchanged dialog and checks the buttons, the error line and the
// favourite marks. Everything runs inside the modal loop, because a Qt label counts as visible
// only while its window is shown.
TEST_F(DlgDefineFlagsTest, SelectionRulesForOKDeleteEditAndFavorites) {
  const std::vector<CFlag>& flags = Frame(0).GetFlagManager().GetFlagList();
  // At least one flag besides Rime and Bird is needed; otherwise selecting those two would already
  // be selecting all flags.
  ASSERT_GE(flags.size(), 3u);
  // Bird is handed in as a favourite already, Rime is not.
  CDlgDefineFlags dialog(&m_workbook, flags, Frame(0).GetFlagManager().GetSpecialPurposeFlagIDs(),
                         {CFlag("Bird", 0, true, true, "")});
  m_services.Prompts().AnswerDialog([&](QDialog&) {
    const auto enabled = [&](int nID) { return Control<QPushButton>(dialog, nID).isEnabled(); };
    const auto& error = Control<QLabel>(dialog, IDC_FLAG_LIST_ERROR_TEXT);
    std::vector<int> all;
    for (int nRow = 0; nRow < static_cast<int>(flags.size()); ++nRow) {
      all.push_back(nRow);
    }
    struct SCase {
      std::vector<int> rows;
      bool edit, del, favorites, ok, errorShown;
    };
    const int bird = RowOf(dialog, "Bird");
    const int icing = RowOf(dialog, "Rime");
    // Edit is enabled for a single row, Delete for one or more rows as long as a flag remains, Add
    // to Favorites for the single flag that is not yet a favourite. OK stays disabled throughout,
    // since a selection changes nothing. The case with all rows must stay last, because the error
    // text is read after the loop.
    const std::vector<SCase> cases = {
        {{}, false, false, false, false, false},
        {{icing}, true, true, true, false, false},
        {{bird}, true, true, false, false, false},
        {{icing, bird}, false, true, false, false, false},
        {all, false, false, false, false, true},
    };
    for (const SCase& testCase : cases) {
      SCOPED_TRACE(testCase.rows.size());
      Select(dialog, testCase.rows);
      EXPECT_EQ(enabled(IDC_EDIT_FLAG), testCase.edit);
      EXPECT_EQ(enabled(IDC_DELETE_FLAGS), testCase.del);
      EXPECT_EQ(enabled(IDC_ADD_TO_FAVORITES), testCase.favorites);
      EXPECT_EQ(enabled(IDOK), testCase.ok);
      EXPECT_EQ(error.isVisible(), testCase.errorShown);
    }
    EXPECT_EQ(error.text().toStdString(), "You cannot delete all flags from the dataset. At least one flag must remain.");
    // The favourite mark follows Add to Favorites; it alone enables nothing.
    auto& list = Control<CListCtrlFlagProperties>(dialog, IDC_FLAG_LIST);
    // Image 1 marks a favourite, 0 any other flag.
    EXPECT_EQ(list.GetItemImage(bird, 0), 1);
    EXPECT_EQ(list.GetItemImage(icing, 0), 0);
    Select(dialog, {icing});
    Click(dialog, IDC_ADD_TO_FAVORITES);
    EXPECT_EQ(list.GetItemImage(icing, 0), 1);
    // Selected again so that the button is judged for Rime: now that it is a favourite it cannot
    // be added a second time.
    Select(dialog, {icing});
    EXPECT_FALSE(enabled(IDC_ADD_TO_FAVORITES));
    EXPECT_FALSE(enabled(IDOK));
    return false;
  });
  EXPECT_NE(dialog.DoModal(), IDOK);
  // The list holds only what this dialog added, not Bird, and it can be read even after a cancel.
  ASSERT_EQ(dialog.GetNewFavoriteFlags().size(), 1u);
  EXPECT_EQ(dialog.GetNewFavoriteFlags().front().m_sFlagID, "Rime");
}

// Opens Add once with a row selected and once without, and reads what the properties dialog
// proposes before anything is typed.
TEST_F(DlgDefineFlagsTest, AddProposesCopiesAndNumberedNamesInThePaletteColours) {
  const std::vector<CFlag>& flags = Frame(0).GetFlagManager().GetFlagList();
  const std::size_t n = flags.size();
  CDlgDefineFlags dialog(&m_workbook, flags, Frame(0).GetFlagManager().GetSpecialPurposeFlagIDs(), {});
  std::vector<CFlag> proposed;
  // Each proposal is read and cancelled, so that the next one is made
  // beside the same flags.
  const auto record = [&](QDialog& properties) {
    proposed.push_back(static_cast<CDlgFlagProperties&>(properties).GetFlag());
    return false;
  };
  m_services.Prompts().AnswerDialog([&](QDialog&) {
    Select(dialog, {RowOf(dialog, "Rime")});
    m_services.Prompts().AnswerDialog(record);
    Click(dialog, IDC_ADD_FLAG);
    Select(dialog, {});
    m_services.Prompts().AnswerDialog(record);
    Click(dialog, IDC_ADD_FLAG);
    return false;
  });
  dialog.DoModal();
  ASSERT_EQ(proposed.size(), 2u);
  EXPECT_EQ(proposed[0].m_sFlagID, "Copy of Rime");
  EXPECT_EQ(proposed[0].m_sDescription, "Frozen cups");
  // Both proposals get the same colour, because the cancelled first one leaves the list at n
  // flags: with n = 8 both take entry 8 % 6 = 2. The copy keeps the description of Rime but not
  // its colour.
  EXPECT_EQ(proposed[0].m_iColor, CDlgDefineFlagsBase::GetDefaultColors()[n % 6]);
  EXPECT_EQ(proposed[1].m_sFlagID, "Flag " + std::to_string(n + 1));
  EXPECT_EQ(proposed[1].m_iColor, CDlgDefineFlagsBase::GetDefaultColors()[n % 6]);
}

// Runs the workbook-wide modification with none, one and both datasets changed, and checks the
// result, the message and its icon.
TEST_F(DlgDefineFlagsTest, WorkbookWideRunTellsNoneAndSomeChanged) {
  // A modification that gives a dataset what it has changes nothing there.
  int nRun = 0;
  const auto settingsFor = [this, &nRun](const std::vector<std::size_t>& changed) {
    // Numbers the added flag by run, so that it is new each time: the second case adds Dust 2 to
    // one dataset, the third Dust 3 to both. A name used before would already be in the list.
    ++nRun;
    aeolyx_engine_lib::CWorkbookSettingsModifyFlags settings;
    for (std::size_t index = 0; index < 2; ++index) {
      aeolyx_engine_lib::CModSettingsAddRemoveModifyFlags part;
      part.m_idDataset = m_workbook.m_apDatasets[index]->m_sDatasetID;
      // Starts from what the dataset holds now, so the settings have to be built just before their
      // run; settings from an earlier run would lack the flags added since.
      part.m_modification.m_aFlags = Frame(index).GetFlagManager().GetFlagList();
      part.m_modification.m_SpecialPurposeFlagIDs = Frame(index).GetFlagManager().GetSpecialPurposeFlagIDs();
      if (std::find(changed.begin(), changed.end(), index) != changed.end()) {
        part.m_modification.m_aFlags.emplace_back("Dust " + std::to_string(nRun), 0, true, false, "");
      }
      settings.m_aSettings.push_back(part);
    }
    return settings;
  };
  struct SCase {
    std::vector<std::size_t> changed;
    bool bResult;
    std::string message;
  };
  // No dataset changed gives false and the general failure text, one of two gives true and the
  // message about some datasets, both give true and no message.
  const std::vector<SCase> cases = {
      {{}, false, GetFailedRevisionText()},
      {{1}, true, "Aeolyte could not modify the flags on some of the datasets."},
      {{0, 1}, true, ""},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.changed.size());
    if (!testCase.message.empty()) {
      m_services.Prompts().AnswerMessageBoxSaying(testCase.message, EPromptAnswer::Ok);
    }
    // Taken before the run, as the list of questions grows over the cases; only the difference
    // counts.
    const std::size_t asked = m_services.Prompts().GetQuestions().size();
    auto settings = settingsFor(testCase.changed);
    EXPECT_EQ(RunWorkbookWideModification(m_workbook, settings,
                                          "Aeolyte could not modify the flags on some of the datasets.",
                                          platform::WMU_REFRESH, nullptr),
              testCase.bResult);
    EXPECT_EQ(m_services.Prompts().GetQuestions().size(), asked + (testCase.message.empty() ? 0 : 1));
    if (!testCase.message.empty()) {
      // A partial success is told as information, a complete failure as a warning.
      EXPECT_EQ(m_services.Prompts().GetQuestions().back().eIcon, testCase.bResult
                                                                      ? platform::EMessageBoxIcon::Information
                                                                      : platform::EMessageBoxIcon::Warning);
    }
    // Holds for both parts, also for the one whose dataset stayed as it was.
    for (const auto& part : settings.m_aSettings) {
      EXPECT_EQ(part.m_iSessionStep, aeolyx_engine_lib::kPartOfWorkbookChange);
    }
  }
  // Finding the text at position 0 makes this a test of the beginning only; what follows the words
  // is left open.
  EXPECT_EQ(GetFailedRevisionText().rfind("Aeolyte could not perform the revision you requested. Please contact ", 0),
            0u);
}

TEST(FlagCommandsTest, AllTenAreKnownAndOnlyThoseWithDialogsAreRegistered) {
  EXPECT_EQ(GetFlagCommands().size(), 10u);
  CAnalysisWindowFactory windows;
  RegisterFlagCommands(windows);
  // Compares the whole list, so a command that is missing, added or in another place fails the
  // test.
  EXPECT_EQ(windows.GetCommandDialogs(),
            (std::vector<int>{command_ids::ID_FLAG_BY_SCATTER_PLOT, command_ids::ID_FLAG_VIEW_FAVORITE_FLAG_RULES,
                              command_ids::ID_FLAG_DEFINE_FLAGS,
                              command_ids::ID_FLAG_ICING_EVENTS,
                              command_ids::ID_FLAG_INSPECT_AND_REMOVE,
                              command_ids::ID_FLAG_MANUALLY,
                              command_ids::ID_FLAG_POWER_CURVE_VALIDITY,
                              command_ids::ID_FLAG_TOWER_SHADING,
                              command_ids::ID_FLAG_WITH_RULES,
                              command_ids::ID_FLAG_DEFINE_FAVORITE_FLAGS}));
  // Define Flags works on the flags of a dataset and is not available in a workbook without one;
  // the favourite flags need no dataset.
  CWorkbook empty;
  EXPECT_FALSE(windows.IsCommandAvailable(command_ids::ID_FLAG_DEFINE_FLAGS, empty));
  EXPECT_TRUE(windows.IsCommandAvailable(command_ids::ID_FLAG_DEFINE_FAVORITE_FLAGS, empty));
}

}  // namespace
}  // namespace ui
