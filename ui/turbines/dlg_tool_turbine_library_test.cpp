// The turbine library dialog on folders of turbine files: its enabling
// rules, New as a copy, Edit keeping the file, the groups with their
// members and highlight, deletion, and the exported list.
#include "ui/turbines/dlg_tool_turbine_library.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <optional>

#include "platform/list_view_screen_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/dlg_popup_input.h"
#include "ui/turbines/dlg_turbine_properties_edit.h"
#include "ui/turbines/list_ctrl_turbine_library.h"
#include "ui/turbines/turbine_library_test_helper.h"

namespace ui {
namespace {

using platform::EPromptAnswer;

// Gives each test its own folders with one installed turbine, two user turbines and a group "Site"
// of two entries, one of them without a file. The counts in the tests build on these three
// turbines. Answers to prompts are queued in m_prompts before the command that asks, because the
// command waits for its answer.
class TurbineLibraryDialogTest : public testing::CTurbineFolders {
 protected:
  void SetUp() override {
    aeolyx_engine_lib::CTurbineProperties installed = testing::MakeTurbine("Installed A");
    // Four digits, so that the tests can tell the grouped "2,000" of the list from the plain 2000
    // of the export.
    installed.m_fRatedPower = 2000.0f;
    WriteTurbine(Installed(), "Installed A.wtp", installed);
    WriteTurbine(User(), "User B.wtp", "User B");
    WriteTurbine(User(), "User C.wtp", "User C");
    // No test file "Gone.wtp" is written, so this entry stays unresolved and shows up as
    // "*Gone.wtp".
    WriteText(In(Groups(), "Site.xml"),
              "<?xml version=\"1.0\"?><virarurar><group name=\"Site\"><file dir=\"User\">User B.wtp</file>"
              "<file dir=\"User\">Gone.wtp</file></group></virarurar>");
  }

  // Makes a new dialog in place of an earlier one, so a test may open several in turn. Files and
  // profile settings have to be written before this call, since the dialog reads them as it opens.
  void Open() {
    m_pDialog = std::make_unique<CDlgToolTurbineLibrary>(nullptr);
    m_pDialog->show();
  }
  // Selects the rows of the turbines of these names.
  void Select(const std::vector<std::string>& names) {
    CListCtrlTurbineLibrary& list = m_pDialog->GetList();
    // Starts from an empty selection, so afterwards exactly the named turbines are selected; an
    // empty list of names just clears it.
    list.ClearSelection();
    for (const std::string& name : names) {
      const int nTurbine = m_pDialog->GetLibrary().FindTurbineByName(name);
      // A failed ASSERT leaves this helper only, not the test that called it, which goes on with a
      // partial selection.
      ASSERT_GE(nTurbine, 0) << name;
      list.SetItemSelected(list.FindRowOfTurbine(nTurbine), true);
    }
  }
  bool Enabled(int nID) const { return FindControlAs<QPushButton>(*m_pDialog, nID)->isEnabled(); }
  // Returns the lines in the order shown, that is sorted by text and not in the order of the
  // group's entries.
  std::vector<std::string> Members() const {
    std::vector<std::string> members;
    for (int n = 0; n < m_pDialog->GetMembers().count(); ++n) {
      members.push_back(m_pDialog->GetMembers().item(n)->text().toStdString());
    }
    return members;
  }
  // Names the highlighted rows from top to bottom by column 0. A turbine that is in the group
  // twice still counts as one row.
  std::vector<std::string> Highlighted() const {
    std::vector<std::string> names;
    CListCtrlTurbineLibrary& list = m_pDialog->GetList();
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
      if (list.IsHighlighted(nRow)) {
        names.push_back(list.GetItemText(nRow, 0).toStdString());
      }
    }
    return names;
  }

  // Has no parent widget, so the fixture alone owns it. As a member of the derived class it is
  // destroyed before the inherited folders and services that it uses.
  std::unique_ptr<CDlgToolTurbineLibrary> m_pDialog;
};

// In the program's font and in the larger default one, a long name and
// maker, the headings and the modification times are whole in their
// columns (the list scrolls across).
TEST_F(TurbineLibraryDialogTest, ListShowsLongNamesMakersAndHeadingsWhole) {
  aeolyx_engine_lib::CTurbineProperties reference = testing::MakeTurbine("NREL 2020 ATB 5.5 MW land-based reference (175 m rotor)");
  reference.m_strManufacturer = "National Renewable Energy Laboratory";
  WriteTurbine(User(), "reference.wtp", reference);
  for (const bool bProgramFont : {true, false}) {
    SCOPED_TRACE(bProgramFont ? "the program's font" : "the default font");
    // Filled in the first pass only, and before Open, so that the dialog is built with that font.
    // It is destroyed at the end of the pass, which leaves the second one with the default font.
    std::optional<testing::CProgramFontGuard> font;
    if (bProgramFont) {
      font.emplace();
    }
    Open();
    // The three turbines of SetUp and the reference. Without this an empty list would pass the
    // next check, having no texts to cut.
    ASSERT_EQ(m_pDialog->GetList().GetItemCount(), 4);
    EXPECT_EQ(testing::CutListTexts(*m_pDialog), std::vector<std::string>{});
  }
}

// The keyboard's current row framed across all its cells on screen, not
// the Name cell alone: after a click on a name, and as Ctrl and the arrows
// move it, the rows left and entered show as a fresh painting shows them.
TEST_F(TurbineLibraryDialogTest, TheScreenFramesTheCurrentRowWhole) {
  Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pDialog.get()));
  CListCtrlTurbineLibrary& list = m_pDialog->GetList();
  // Rows 0, 1 and 2 are visited below.
  ASSERT_GE(list.GetItemCount(), 3);
  // Compares what the window shows with a fresh painting of the same row. Painting on screen
  // happens later than the change, so the comparison is repeated for up to five seconds before it
  // counts as failed.
  const auto expectShownAsPainted = [&list](int nRow, const char* szWhat) {
    const QImage painted = platform::testing::RepaintedRow(list, nRow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform::testing::ShownRow(list, nRow) == painted; }, 5000))
        << "row " << nRow << ", " << szWhat << ", not shown as a fresh painting shows it";
  };
  // Keyboard focus goes to the active window, so the list could not gain it from the click
  // otherwise.
  QApplication::setActiveWindow(m_pDialog.get());
  // Sent to the viewport, as that is the widget of an item view that receives the mouse.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                    list.visualRect(list.model()->index(0, 0)).center());
  ASSERT_TRUE(QTest::qWaitFor([&list] { return list.hasFocus(); }, 5000)) << "the list's focus";
  expectShownAsPainted(0, "the name clicked");
  for (const int nRow : {1, 2}) {
    // Ctrl with an arrow key moves the current row without changing the selection, so the frame is
    // tested apart from the selection's colour.
    QTest::keyClick(list.viewport(), Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(list.currentIndex().row(), nRow);
    // The row left is checked too, since a frame remaining on it would be as wrong as one missing
    // on the row entered.
    expectShownAsPainted(nRow - 1, "the row left");
    expectShownAsPainted(nRow, "the row entered");
  }
  platform::testing::ReleaseModifiers(*list.viewport());
}

TEST_F(TurbineLibraryDialogTest, EnablesItsCommandsByTheSelectionTheFolderAndMasterMode) {
  // The second and third case differ in master mode alone and show that it decides Edit for an
  // installed turbine. A user turbine can be edited without it, and two selected turbines rule out
  // Edit and View but not Delete and Add.
  const struct {
    bool bMaster;
    std::vector<std::string> selected;
    bool bEdit, bView, bDelete, bAdd;
  } cases[] = {{false, {}, false, false, false, false},
               {false, {"Installed A"}, false, true, true, true},
               {true, {"Installed A"}, true, true, true, true},
               {false, {"User B"}, true, true, true, true},
               {false, {"User B", "User C"}, false, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selected) + (c.bMaster ? " master" : ""));
    // Written before Open, because the dialog reads the flag once, while it is being initialized.
    m_application.WriteProfileInt("Settings", "Master", c.bMaster ? 1 : 0);
    Open();
    Select(c.selected);
    EXPECT_EQ(Enabled(CDlgToolTurbineLibrary::kEditID), c.bEdit);
    EXPECT_EQ(Enabled(CDlgToolTurbineLibrary::kViewID), c.bView);
    EXPECT_EQ(Enabled(CDlgToolTurbineLibrary::kDeleteID), c.bDelete);
    // Compare shares the expectation of Delete: both need at least one turbine.
    EXPECT_EQ(Enabled(CDlgToolTurbineLibrary::kCompareID), c.bDelete);
    EXPECT_EQ(Enabled(CDlgToolTurbineLibrary::kAddToGroupID), c.bAdd);
    EXPECT_TRUE(Enabled(CDlgToolTurbineLibrary::kNewID));
    // Independent of the turbine selection: the group "Site" is selected from the start.
    EXPECT_TRUE(Enabled(CDlgToolTurbineLibrary::kDeleteGroupID));
    EXPECT_FALSE(Enabled(CDlgToolTurbineLibrary::kRemoveFromGroupID)) << "no member line selected";
  }
}

TEST_F(TurbineLibraryDialogTest, ListsTheGroupsMembersAndHighlightsThemAMissingOneStarred) {
  Open();
  EXPECT_EQ(m_pDialog->GetGroupCombo().currentText(), "Site");
  // The file lists "User B" first; the member list sorts by text and so puts the star in front.
  EXPECT_EQ(Members(), (std::vector<std::string>{"*Gone.wtp", "User B"}));
  EXPECT_EQ(Highlighted(), std::vector<std::string>{"User B"});
  EXPECT_EQ(m_pDialog->GetList().GetItemText(m_pDialog->GetList().FindRowOfTurbine(
                                                 m_pDialog->GetLibrary().FindTurbineByName("Installed A")),
                                             3),
            "2,000");

  // Two more turbines, one twice; then the starred line and one of the
  // twice-added go, whatever their order in the sorted list.
  Select({"User C", "Installed A"});
  // The group grows from two entries to four here and to five with the second addition of "User
  // C", since duplicates are kept.
  m_pDialog->OnAddToGroup();
  Select({"User C"});
  m_pDialog->OnAddToGroup();
  EXPECT_EQ(Members(), (std::vector<std::string>{"*Gone.wtp", "Installed A", "User B", "User C", "User C"}));
  // Five entries but three rows: the missing file has no row, and the two entries of "User C"
  // share one.
  EXPECT_EQ(Highlighted().size(), 3u);
  for (const char* szLine : {"*Gone.wtp", "User C"}) {
    // Two lines read "User C"; front() takes one of them, and the other has to survive the
    // removal.
    m_pDialog->GetMembers().findItems(QString::fromLatin1(szLine), Qt::MatchExactly).front()->setSelected(true);
  }
  EXPECT_TRUE(Enabled(CDlgToolTurbineLibrary::kRemoveFromGroupID));
  m_pDialog->OnRemoveFromGroup();
  EXPECT_EQ(Members(), (std::vector<std::string>{"Installed A", "User B", "User C"}));
  // Closing ends in reject(), which writes the groups that the library below reads back.
  m_pDialog->close();

  CTurbineLibrary reloaded;
  reloaded.Load();
  ASSERT_EQ(reloaded.GetGroups().size(), 1u);
  // Five entries less the two removed, now read from the files.
  EXPECT_EQ(reloaded.GetGroups()[0].m_group.GetEntryCount(), 3u) << "the groups are saved when the dialog closes";
}

TEST_F(TurbineLibraryDialogTest, TheGroupNameInputRefusesATakenOrBlankName) {
  Open();
  struct SCase {
    const char* szTyped;
    bool bAccepted;
  };
  // " Site " is refused and "site" accepted, so the comparison with the present "Site" ignores
  // spaces around a name but not its case.
  const SCase cases[] = {{"New Group", true}, {"", false}, {"   ", false}, {" Site ", false}, {"site", true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szTyped);
    bool bOK = false;
    std::string warning;
    // The handler runs while the input is open, types the name and notes the state of OK and the
    // warning. It returns false to leave the input without accepting, so no group is made in this
    // loop.
    m_prompts.AnswerDialog([&](QDialog& dialog) {
      auto& input = dynamic_cast<CDlgPopupInput&>(dialog);
      FindControlAs<QLineEdit>(input, CDlgPopupInput::kValueID)->setText(QString::fromLatin1(c.szTyped));
      bOK = FindControlAs<QPushButton>(input, IDOK)->isEnabled();
      warning = input.GetWarning();
      return false;
    });
    m_pDialog->OnNewGroup();
    EXPECT_EQ(bOK, c.bAccepted);
    EXPECT_EQ(warning.empty(), c.bAccepted) << warning;
  }
  // Accepts the input as it opens, with the proposed "New Group". That name is still free because
  // the loop above added nothing.
  m_prompts.AnswerDialog([](QDialog&) { return true; });
  m_pDialog->OnNewGroup();
  EXPECT_EQ(m_pDialog->GetGroupCombo().currentText(), "New Group");
  EXPECT_TRUE(Members().empty());
  EXPECT_TRUE(Highlighted().empty());
  m_pDialog->close();
  CTurbineLibrary reloaded;
  reloaded.Load();
  // "Site" and "New Group"; the latter has no entries and must still be written and read.
  EXPECT_EQ(reloaded.GetGroups().size(), 2u) << "a new group without turbines loads again";
}

TEST_F(TurbineLibraryDialogTest, RenamesAndDeletesGroupsTheSelectionFollowing) {
  WriteText(In(Groups(), "Other.xml"),
            "<?xml version=\"1.0\"?><virarurar><group name=\"Other\"><file dir=\"User\">User C.wtp</file>"
            "</group></virarurar>");
  Open();
  ASSERT_EQ(m_pDialog->GetGroupCombo().count(), 2);
  // Found by its text, so the test does not depend on the order in which the groups are loaded.
  m_pDialog->GetGroupCombo().setCurrentIndex(m_pDialog->GetGroupCombo().findText("Site"));
  bool bPresentTaken = false;
  m_prompts.AnswerDialog([&bPresentTaken](QDialog& dialog) {
    // Read before the text is changed: the input opens with the present name, which
    // RefuseGroupName already treats as taken, so OK starts disabled.
    bPresentTaken = !FindControlAs<QPushButton>(dialog, IDOK)->isEnabled();
    FindControlAs<QLineEdit>(dialog, CDlgPopupInput::kValueID)->setText(QStringLiteral("Site B"));
    return true;
  });
  m_pDialog->OnRenameGroup();
  EXPECT_TRUE(bPresentTaken) << "the present name is a taken one";
  EXPECT_EQ(m_pDialog->GetGroupCombo().currentText(), "Site B");
  // Checked with the dialog still open: a rename moves the group's file at once and does not wait
  // for the closing.
  EXPECT_TRUE(file_functions::FileExists(In(Groups(), "Site B.xml")));
  EXPECT_FALSE(file_functions::FileExists(In(Groups(), "Site.xml")));

  // The last group deleted: the one before it is selected; the only one
  // deleted: nothing is, and the combo is disabled.
  m_pDialog->GetGroupCombo().setCurrentIndex(1);
  // Group 1 of two goes, and min(1, 0) selects group 0.
  m_pDialog->OnDeleteGroup();
  ASSERT_EQ(m_pDialog->GetGroupCombo().count(), 1);
  EXPECT_EQ(m_pDialog->GetGroupCombo().currentIndex(), 0);
  // The only group goes, and min(0, -1) leaves nothing selected.
  m_pDialog->OnDeleteGroup();
  EXPECT_EQ(m_pDialog->GetGroupCombo().count(), 0);
  EXPECT_FALSE(m_pDialog->GetGroupCombo().isEnabled());
  EXPECT_TRUE(Members().empty());
  EXPECT_FALSE(Enabled(CDlgToolTurbineLibrary::kDeleteGroupID));
  // Deleting a group removes its file at once as well, so none is left while the dialog is still
  // open.
  EXPECT_TRUE(file_functions::FindFiles(Groups(), "*.xml").empty());
}

TEST_F(TurbineLibraryDialogTest, NewCopiesTheSelectedTurbineIntoTheUserFolderAndEditKeepsTheFile) {
  Open();
  Select({"Installed A"});
  std::string proposed;
  m_prompts.AnswerDialog([&proposed](QDialog& dialog) {
    proposed = FindControlAs<QLineEdit>(dialog, CDlgTurbinePropertiesEdit::kDescriptionID)->text().toStdString();
    return true;
  });
  m_pDialog->OnNew();
  EXPECT_EQ(proposed, "Copy of Installed A");
  EXPECT_EQ(m_prompts.GetQuestions().back().strTitle, "Create New Wind Turbine");
  // The file takes its name from the accepted description and goes to the user folder although its
  // pattern is an installed turbine.
  EXPECT_TRUE(file_functions::FileExists(In(User(), "Copy of Installed A.wtp")));
  ASSERT_EQ(m_pDialog->GetList().GetSelectedItems().size(), 1u) << "the new turbine is selected";

  // With two turbines selected neither is copied. The handler returns false, so this round adds no
  // turbine.
  Select({"User B", "User C"});
  m_prompts.AnswerDialog([&proposed](QDialog& dialog) {
    proposed = FindControlAs<QLineEdit>(dialog, CDlgTurbinePropertiesEdit::kDescriptionID)->text().toStdString();
    return false;
  });
  m_pDialog->OnNew();
  EXPECT_EQ(proposed, "New Turbine");

  Select({"User B"});
  m_prompts.AnswerDialog([](QDialog& dialog) {
    FindControlAs<QLineEdit>(dialog, CDlgTurbinePropertiesEdit::kDescriptionID)->setText(QStringLiteral("Renamed B"));
    return true;
  });
  m_pDialog->OnEdit();
  // The edit changes the description inside the file and leaves the file name, which the groups
  // refer to, as it was.
  EXPECT_FALSE(file_functions::FileExists(In(User(), "Renamed B.wtp")));
  CTurbineLibrary reloaded;
  reloaded.Load();
  const int nRenamed = reloaded.FindTurbineByName("Renamed B");
  ASSERT_GE(nRenamed, 0);
  EXPECT_EQ(reloaded.GetTurbines()[static_cast<std::size_t>(nRenamed)].m_strFileName, "User B.wtp");
  EXPECT_TRUE(reloaded.GetTurbines()[static_cast<std::size_t>(nRenamed)].m_properties.m_dtLastModified.IsValid());
  // The three turbines of SetUp and the accepted copy; the cancelled one and the edit add none.
  EXPECT_EQ(reloaded.GetTurbines().size(), 4u);
  // The entry names "User B.wtp", so the line shows the new description without any change to the
  // group.
  EXPECT_EQ(Members(), (std::vector<std::string>{"*Gone.wtp", "Renamed B"})) << "the group follows its file";
}

TEST_F(TurbineLibraryDialogTest, DeletesAfterTheQuestionAndNamesTheTurbinesItCouldNotDelete) {
  Open();
  Select({"User B", "User C"});
  // Also fixes the wording for several turbines; answering No must leave the three in place.
  m_prompts.AnswerMessageBoxSaying(
      "Are you sure you want to delete these 2 turbines? Aeolyte will delete the WTP files from the turbines folder.",
      EPromptAnswer::No);
  m_pDialog->OnDelete();
  EXPECT_EQ(m_pDialog->GetLibrary().GetTurbines().size(), 3u);

  // User C's file cannot be deleted.
  std::filesystem::remove(In(User(), "User C.wtp"));
  // A folder with something in it now has the file's name, and a plain remove fails on a folder
  // that is not empty. "User B.wtp" can still be deleted, so one call meets both outcomes.
  std::filesystem::create_directories(In(User(), "User C.wtp") + "/inside");
  Select({"User B", "User C"});
  // Two messages come in a row, so two answers are queued in that order: the question first, then
  // the warning that names what was kept.
  m_prompts.AnswerMessageBox(EPromptAnswer::Yes);
  m_prompts.AnswerMessageBoxSaying(
      "Aeolyte could not delete the files of these turbines, so they stay in the library: User C.",
      EPromptAnswer::Ok);
  m_pDialog->OnDelete();
  // Three less "User B"; "User C" stays because its file could not be deleted.
  EXPECT_EQ(m_pDialog->GetLibrary().GetTurbines().size(), 2u);
  EXPECT_GE(m_pDialog->GetLibrary().FindTurbineByName("User C"), 0);
  // The entry of "User B" has left the group and does not remain as a starred line, so the
  // deletion also clears the group's entries for that file.
  EXPECT_EQ(Members(), std::vector<std::string>{"*Gone.wtp"});
  EXPECT_TRUE(Highlighted().empty());
}

TEST_F(TurbineLibraryDialogTest, ExportsTheListAsTabSeparatedText) {
  Open();
  const std::string path = In(m_data.GetPath(), "list.txt");
  m_prompts.AnswerSaveFile(path);
  m_pDialog->OnExport();
  EXPECT_EQ(m_prompts.GetQuestions().back().strInitialPath, "AeolyteTurbineLibrary.txt");
  const std::string text = ReadText(path);
  // The first line of the file holds the column headings, separated by tabs.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "Name\tManufacturer\tRotor Diameter (m)\tRated Power (kW)\tDensity (kg/m3)\tSource\tFolder\tModified");
  // A file for other programs: plain numbers, where the list shows
  // "2,000".
  EXPECT_NE(text.find("Installed A\tMaker\t60\t2000\t1.060 - 1.225\tOther\tInstalled\t"), std::string::npos) << text;
  EXPECT_EQ(text.find("2,000"), std::string::npos) << text;
  const int nRow = m_pDialog->GetList().FindRowOfTurbine(m_pDialog->GetLibrary().FindTurbineByName("Installed A"));
  ASSERT_GE(nRow, 0);
  // The list itself still shows the grouped number after the export, in column 3.
  EXPECT_EQ(m_pDialog->GetList().model()->index(nRow, 3).data().toString().toStdString(), "2,000");
  // One heading line and three turbines, each ended by a line break.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);

  // The folder does not exist, so the file cannot be created and the dialog has to say so.
  m_prompts.AnswerSaveFile(In(m_data.GetPath(), "missing/folder/list.txt"));
  m_prompts.AnswerMessageBoxSaying("Unable to create export file.", EPromptAnswer::Ok);
  m_pDialog->OnExport();
}

}  // namespace
}  // namespace ui
