// The flag properties dialog: the name rules against the caller's flags,
// the two switches, the colour choice, import and export of flag files.
#include "ui/flags/dlg_flag_properties.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>

#include "engine/foundation/archives/xml_settings_file.h"
#include "platform/files.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/color_controls.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;
using platform::CScriptedUserPrompts;
using platform::EMessageBoxIcon;
using platform::EPromptAnswer;

// After name and colour come the graph switch, the calculations switch and the notes. The entries
// cover shown but not counted, neither, and both; "Flag 3" has both set, which the hiding test
// needs as its starting point.
const std::vector<CFlag> kFlags = {CFlag("Icing", 0x00FFFF, true, false, "Frozen sensors"),
                                   CFlag("Tower shading", 0x808080, false, false, ""),
                                   CFlag("Flag 3", 0x0000FF, true, true, "")};

using testing::Control;

class DlgFlagPropertiesTest : public ::testing::Test {
 protected:
  // Runs the dialog through the prompts; `user` works it and says whether
  // to press OK (which only accepts while the name is accepted).
  bool Run(CDlgFlagProperties& dialog, const std::function<void(CDlgFlagProperties&)>& user, bool pressOK = true) {
    // The answer is registered before DoModal, which does not return until the dialog ends; the
    // callback then works the dialog while it is open.
    m_services.Prompts().AnswerDialog([&](QDialog&) {
      user(dialog);
      if (pressOK) {
        QPushButton& ok = Control<QPushButton>(dialog, IDOK);
        // A refused name leaves OK disabled, so the click is skipped and the result stays other
        // than Accepted.
        if (ok.isEnabled()) {
          QTest::mouseClick(&ok, Qt::LeftButton);
        }
        return dialog.result() == QDialog::Accepted;
      }
      return false;
    });
    return dialog.DoModal() == IDOK;
  }

  // Works through key events because setText would not emit textEdited. Each key runs the name
  // check, so "Flag 3" passes through "F", "Fl" and so on, and the state read afterwards is that
  // of the last key. An empty text leaves just the deletion.
  static void Type(CDlgFlagProperties& dialog, const QString& text) {
    QLineEdit& name = Control<QLineEdit>(dialog, IDC_FLAG_NAME);
    name.selectAll();
    QTest::keyClick(&name, Qt::Key_Delete);
    QTest::keyClicks(&name, text);
  }

  testing::CTestApplicationServices m_services;
  // Holds the custom colours the dialog stores, so that a test can read them back.
  testing::CMemoryProfileApplication m_profile{""};
};

TEST_F(DlgFlagPropertiesTest, NameRulesFollowEveryKeystroke) {
  const std::string duplicate = "A flag by this name already exists.  Please enter a unique name.";
  const std::string empty = "You must specify a name for this flag.";
  struct SCase {
    bool bNewFlag;
    CFlag flag;
    QString typed;
    std::string error;
  };
  // An existing flag may keep "Icing", and "ICING" or "tower shading" pass because names are
  // compared byte by byte. Three blanks pass since only zero length counts as empty. A new flag
  // gets no exemption for the name it was proposed with, so "Flag 3" is a duplicate there although
  // it equals the initial name.
  const std::vector<SCase> cases = {
      {false, kFlags[0], "Icing", ""},
      {false, kFlags[0], "Tower shading", duplicate},
      {false, kFlags[0], "ICING", ""},
      {false, kFlags[0], "tower shading", ""},
      {false, kFlags[0], "", empty},
      {false, kFlags[0], "   ", ""},
      {true, CFlag("Flag 3", 0, true, false, ""), "Flag 3", duplicate},
      {true, CFlag("Flag 3", 0, true, false, ""), "Flag 4", ""},
      {true, CFlag("Flag 4", 0, true, false, ""), "Icing", duplicate},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.typed.toStdString());
    CDlgFlagProperties dialog(testCase.bNewFlag, testCase.flag, kFlags, nullptr);
    std::string error;
    bool okEnabled = false;
    bool errorShown = false;
    const bool accepted = Run(dialog, [&](CDlgFlagProperties& shown) {
      Type(shown, testCase.typed);
      error = shown.GetErrorText();
      okEnabled = Control<QPushButton>(shown, IDOK).isEnabled();
      // Visibility has to be read while the dialog is open, since a child of a closed dialog
      // reports itself as not visible.
      errorShown = Control<QLabel>(shown, IDC_FLAG_ERROR_TEXT).isVisible();
      EXPECT_EQ(Control<QLabel>(shown, IDC_FLAG_ERROR_TEXT).text().toStdString(), error);
    });
    EXPECT_EQ(error, testCase.error);
    EXPECT_EQ(okEnabled, testCase.error.empty());
    EXPECT_EQ(errorShown, !testCase.error.empty());
    EXPECT_EQ(accepted, testCase.error.empty());
    if (accepted) {
      // Stored exactly as typed, blanks included.
      EXPECT_EQ(dialog.GetFlag().m_sFlagID, testCase.typed.toStdString());
    }
  }
}

// Nothing is typed here, so the refusal must come from the check in OnInitDialog. OK is not
// pressed and the result of Run is of no interest.
TEST_F(DlgFlagPropertiesTest, ProposedNameOfANewFlagIsRefusedAtOnce) {
  CDlgFlagProperties dialog(true, CFlag("Flag 3", 0, true, false, ""), kFlags, nullptr);
  std::string title;
  Run(
      dialog,
      [&](CDlgFlagProperties& shown) {
        title = shown.windowTitle().toStdString();
        EXPECT_FALSE(Control<QPushButton>(shown, IDOK).isEnabled());
      },
      false);
  EXPECT_EQ(title, "New Flag Properties");
  // The dialog itself is the first question recorded, and it carries the caption as its title.
  EXPECT_EQ(m_services.Prompts().GetQuestions().front().strTitle, "New Flag Properties");
}

// The first click stores shown as false, clears the calculations tick and locks its box. The
// second unlocks the box but leaves it unticked, so the accepted flag is shown and not counted.
TEST_F(DlgFlagPropertiesTest, HidingFromGraphsClearsAndLocksIncludeInCalculations) {
  CDlgFlagProperties dialog(false, kFlags[2], kFlags, nullptr);
  ASSERT_TRUE(Run(dialog, [](CDlgFlagProperties& shown) {
    QCheckBox& include = Control<QCheckBox>(shown, IDC_FLAG_INCLUDE_IN_CALCULATIONS);
    QCheckBox& show = Control<QCheckBox>(shown, IDC_FLAG_SHOW_IN_GRAPHS);
    ASSERT_TRUE(include.isChecked());
    ASSERT_TRUE(include.isEnabled());
    show.click();
    EXPECT_FALSE(show.isChecked());
    EXPECT_FALSE(include.isChecked());
    EXPECT_FALSE(include.isEnabled());
    show.click();
    EXPECT_TRUE(include.isEnabled());
    EXPECT_FALSE(include.isChecked());
  }));
  EXPECT_TRUE(dialog.GetFlag().m_bDisplayInTimeSeriesGraphs);
  EXPECT_FALSE(dialog.GetFlag().m_bIncludeInCalculations);
}

// The rule that clears the calculations tick belongs to the click handler, so opening and
// accepting must not apply it. The box is locked but still ticked, and accept reads the tick
// whether or not the box is enabled.
TEST_F(DlgFlagPropertiesTest, AnOlderFlagCountedButHiddenKeepsBothValues) {
  const CFlag older("Older", 0x10, false, true, "");
  CDlgFlagProperties dialog(false, older, {older}, nullptr);
  ASSERT_TRUE(Run(dialog, [](CDlgFlagProperties& shown) {
    QCheckBox& include = Control<QCheckBox>(shown, IDC_FLAG_INCLUDE_IN_CALCULATIONS);
    EXPECT_TRUE(include.isChecked());
    EXPECT_FALSE(include.isEnabled());
  }));
  EXPECT_EQ(dialog.GetFlag(), older);
}

TEST_F(DlgFlagPropertiesTest, ColourChoiceKeepsTheCustomColoursAndCancelKeepsTheColour) {
  platform::CustomColors custom{};
  custom.fill(0xFFFFFF);
  custom[0] = 0x112233;
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen);
    CDlgFlagProperties dialog(false, kFlags[0], kFlags, nullptr);
    // Left at its default, the answer stands for cancelling the colour dialog.
    CScriptedUserPrompts::SColorAnswer answer;
    if (chosen) {
      answer = {0x445566, custom};
    }
    ASSERT_TRUE(Run(dialog, [&](CDlgFlagProperties& shown) {
      // The answer must be in place before the click, because the colour dialog runs to its end
      // inside mouseClick.
      m_services.Prompts().AnswerColor(answer);
      QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_CHOOSE_COLOR), Qt::LeftButton);
      EXPECT_EQ(Control<CColorStatic>(shown, IDC_FLAG_COLOR).GetBackgroundColor(), chosen ? 0x445566U : 0x00FFFFU);
    }));
    EXPECT_EQ(dialog.GetFlag().m_iColor, chosen ? 0x445566U : 0x00FFFFU);
    EXPECT_EQ(m_services.Prompts().GetQuestions().back().nInitialColor, 0x00FFFFU);
  }
  // The sixteen custom colours are stored as decimal numbers, each followed by a bar: 0x112233 is
  // 1122867 and the fifteen others are 0xFFFFFF, or 16777215. The cancelled second round must
  // leave them in place.
  EXPECT_EQ(m_profile.GetProfileString("Colors", "Flags", ""), "1122867|" + [] {
    std::string rest;
    for (int n = 1; n < 16; ++n) {
      rest += "16777215|";
    }
    return rest;
  }());
}

TEST_F(DlgFlagPropertiesTest, ExportThenImportGivesTheFlagWithoutItsDatabaseID) {
  // The slash makes the name unfit as a file name, so the proposal becomes "Speed mps.xml" while
  // the flag keeps its real name. The notes have two lines to show that the break survives the
  // file.
  CFlag stored("Speed m/s", 0x336699, true, true, "Line one\nline two");
  stored.m_sDatabaseID = "42";
  const std::string folder = platform::CreateUniqueTempFolder("aeolyte_flag_xml");
  const std::string path = folder + "exported.xml";
  CDlgFlagProperties exporting(false, stored, {stored}, nullptr);
  ASSERT_TRUE(Run(exporting, [&](CDlgFlagProperties& shown) {
    m_services.Prompts().AnswerSaveFile(path);
    QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_EXPORT_XML), Qt::LeftButton);
  }));
  const auto& save = m_services.Prompts().GetQuestions().back();
  EXPECT_EQ(save.strInitialPath, "Speed mps.xml");
  EXPECT_EQ(save.strFilter, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*||");

  // With no other flags to compare against, the imported name is free and OK can be pressed.
  CDlgFlagProperties importing(true, CFlag("Flag 4", 0, true, false, ""), {}, nullptr);
  ASSERT_TRUE(Run(importing, [&](CDlgFlagProperties& shown) {
    m_services.Prompts().AnswerOpenFiles({path});
    QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_IMPORT_XML), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(shown, IDC_FLAG_NAME).text(), QString("Speed m/s"));
    EXPECT_EQ(Control<QPlainTextEdit>(shown, IDC_FLAG_NOTES).toPlainText(), QString("Line one\nline two"));
  }));
  CFlag expected = stored;
  // The database ID is expected to be missing after the import, while the other compared values
  // match. The source path is checked separately, as `expected` is not given the path of the file.
  expected.m_sDatabaseID.clear();
  EXPECT_EQ(importing.GetFlag(), expected);
  EXPECT_EQ(importing.GetFlag().m_sSourcePath, path);
  std::filesystem::remove_all(folder);
}

// Reading the first file succeeds, but "Tower shading" is taken and differs from "Icing", the name
// the dialog was opened with, so OK is disabled. The second file cannot be read and must change
// nothing, which the typed "Renamed" makes visible.
TEST_F(DlgFlagPropertiesTest, ImportOfAnotherFlagsNameOrABadFileIsRefused) {
  const std::string folder = platform::CreateUniqueTempFolder("aeolyte_flag_xml");
  const std::string other = folder + "other.xml";
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(other, kFlags[1], {}));
  const std::string broken = folder + "broken.xml";
  // The elements are left unclosed to make the read fail. The temporary stream closes at the end
  // of the statement, so the text is on disk before the import.
  std::ofstream(broken) << "<virarurar><FlagProperties><flag_id>";
  CDlgFlagProperties dialog(false, kFlags[0], kFlags, nullptr);
  Run(
      dialog,
      [&](CDlgFlagProperties& shown) {
        m_services.Prompts().AnswerOpenFiles({other});
        QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_IMPORT_XML), Qt::LeftButton);
        EXPECT_EQ(shown.GetErrorText(), "A flag by this name already exists.  Please enter a unique name.");
        EXPECT_FALSE(Control<QPushButton>(shown, IDOK).isEnabled());
        Type(shown, "Renamed");
        m_services.Prompts().AnswerOpenFiles({broken});
        // Both the file choice and the warning come up within the one click, so both answers are
        // set beforehand.
        m_services.Prompts().AnswerMessageBoxSaying("Failed to import file.", EPromptAnswer::Ok);
        QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_IMPORT_XML), Qt::LeftButton);
        EXPECT_EQ(Control<QLineEdit>(shown, IDC_FLAG_NAME).text(), QString("Renamed"));
      },
      false);
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().eIcon, EMessageBoxIcon::Warning);
  std::filesystem::remove_all(folder);
}

// The folder does not exist, so saving returns false and the warning appears. Run then presses OK,
// which asks nothing further, so the warning is still the last question recorded.
TEST_F(DlgFlagPropertiesTest, ExportToAnUnwritablePathIsReported) {
  CDlgFlagProperties dialog(false, kFlags[0], kFlags, nullptr);
  Run(dialog, [&](CDlgFlagProperties& shown) {
    m_services.Prompts().AnswerSaveFile(std::string("/nonexistent-folder/for/sure/Icing.xml"));
    m_services.Prompts().AnswerMessageBoxSaying("Failed to export file.", EPromptAnswer::Ok);
    QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_EXPORT_XML), Qt::LeftButton);
  });
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().eIcon, EMessageBoxIcon::Warning);
}

}  // namespace
}  // namespace ui
