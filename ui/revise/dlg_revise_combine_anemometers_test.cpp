// Combine Anemometers: the command with each method against the engine
// alone and its undo, more pairs than rows, the swap and the headings, the
// profile across datasets and after Cancel, and the settings files.
#include "ui/revise/dlg_revise_combine_anemometers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsCombineAnemometers;
using testing::Control;

// Each test gets its own fixture, so a profile written by one test is not seen by the next. The
// dialogs live inside the test bodies or the commands they run, so a dialog that writes its
// choices on destruction still finds the profile here.
class DlgReviseCombineAnemometersTest : public ::testing::Test {
 protected:
  // Picks a method the way a user would. Qt sends activated for user choices but not for a
  // selection made in code, so the helper sends it itself; without that the dialog would not
  // react. The ASSERT leaves this helper, not the calling test.
  static void ChooseMethod(QDialog& dialog, int nMethod) {
    auto& combo = Control<CComboBoxOfIntegers>(dialog, IDC_COMBINE_ANEMOMETERS_METHOD);
    ASSERT_TRUE(combo.SelectItemData(nMethod));
    emit combo.activated(combo.currentIndex());
  }
  // The controls of a row lie two IDs apart: row 1 has its check box at 1846 + 2 = 1848.
  static QCheckBox& Check(QDialog& dialog, int nRow) {
    return Control<QCheckBox>(dialog, IDC_COMBINE_ANEMOMETERS_CHECK + 2 * nRow);
  }
  static QString Text(QDialog& dialog, int nID) { return Control<QLabel>(dialog, nID).text(); }
  static QPushButton& OK(QDialog& dialog) { return Control<QPushButton>(dialog, IDOK); }
  // The names passed in are fixed, so the two tests that write files use different ones and remove
  // them at their end.
  std::string TempPath(const char* szName) const {
    return (std::filesystem::temp_directory_path() / szName).string();
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

// Runs the whole command once per method, each time on a freshly loaded dataset, and hands the
// settings the dialog ended with to the comparison with the engine. The profile is shared by the
// rounds, so a later dialog can start from what an earlier one wrote.
TEST_F(DlgReviseCombineAnemometersTest, EachMethodCombinesAsTheEngineDoesAndUndoes) {
  struct SCase {
    int nMethod;
    bool bHide;
  };
  // Primary and backup is the one case that leaves the sensors shown, so both states of the hide
  // choice are applied.
  const SCase cases[] = {{CModSettingsCombineAnemometers::AVERAGE, true},
                         {CModSettingsCombineAnemometers::PRIMARY_BACKUP, false},
                         {CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION, true},
                         {CModSettingsCombineAnemometers::RECONSTRUCT_AND_AVERAGE, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nMethod);
    testing::SRealDataset real(testing::kCampbellMast);
    // Taken before the command runs, because the undo check at the end of the round compares
    // against it.
    const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
    const std::size_t nColumnsBefore = real.Dataset().m_pDataFrame->GetColumnIDs().size();
    CModSettingsCombineAnemometers applied;
    // The answer is queued first, since the dialog opens inside the command below. The dialog does
    // not outlive that command, so its settings are copied out through the captured variable.
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      auto& dialog = dynamic_cast<CDlgReviseCombineAnemometers&>(shown);
      EXPECT_EQ(dialog.m_settings.m_aSensorPairs.size(), 3u) << "N and S at 40, 60 and 80 m";
      ChooseMethod(shown, c.nMethod);
      // A click toggles, so it is made only when the box differs from the wanted state. The
      // starting state may come from the previous round by way of the profile.
      if (c.bHide != Control<QCheckBox>(shown, IDC_COMBINE_ANEMOMETERS_HIDE).isChecked()) {
        Control<QCheckBox>(shown, IDC_COMBINE_ANEMOMETERS_HIDE).click();
      }
      // The 60 m pair stays as it is.
      Check(shown, 1).click();
      // A real click on the button takes the user's path: were OK disabled, the click would do
      // nothing and the result would not be Accepted.
      QTest::mouseClick(&OK(shown), Qt::LeftButton);
      // Copied after the click, because accept reads the controls into the settings.
      applied = dialog.m_settings;
      return shown.result() == QDialog::Accepted;
    });
    // The list must match as a whole: one message, and no second one.
    EXPECT_EQ(testing::RunCommandOverView(real.m_workbook, RunCombineAnemometers),
              std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
    EXPECT_EQ(applied.m_iCombinationMethod, c.nMethod);
    EXPECT_EQ(applied.m_bHideOriginalColumns, c.bHide);
    EXPECT_EQ(applied.m_idDataset, real.Dataset().m_sDatasetID);
    // Stops the test here if the size is wrong, since the next line indexes the second pair.
    ASSERT_EQ(applied.m_aSensorPairs.size(), 3u);
    EXPECT_FALSE(applied.m_aSensorPairs[1].m_bEnabled);
    // The count has to grow in the hiding cases too, so hiding must not take the originals out of
    // the frame.
    EXPECT_GT(real.Dataset().m_pDataFrame->GetColumnIDs().size(), nColumnsBefore);
    testing::ExpectSameAsTheEngine(real, applied);
    // The undo comes last, as the comparison above needs the combined columns still in place.
    testing::ExpectUndoRestores(real.Dataset(), before);
  }
}

// Two pairs have no row and so no check box; they must keep their enabled state through the dialog
// and reach the engine.
TEST_F(DlgReviseCombineAnemometersTest, PairsBeyondTheTenRowsAreCombinedToo) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, "eleven", "2020-01-01T00:00:00", 24);
  // Heights 10 to 120 in steps of 10 make 12, each with an A and a B column, so 12 pairs stand
  // against 10 rows.
  for (int height = 10; height <= 120; height += 10) {
    const std::string text = std::to_string(height);
    aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "A" + text, 3, 1, static_cast<float>(height));
    aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "B" + text, 3, 1, static_cast<float>(height));
  }
  // Counted after the 24 columns are added, so that the difference at the end comes from the
  // command alone.
  const std::size_t nColumnsBefore = dataset.m_pDataFrame->GetColumnIDs().size();
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    EXPECT_EQ(dynamic_cast<CDlgReviseCombineAnemometers&>(shown).m_settings.m_aSensorPairs.size(), 12u);
    for (int row = 0; row < CDlgReviseCombineAnemometers::kRows; ++row) {
      EXPECT_TRUE(Check(shown, row).isVisible()) << row;
    }
    // Every shown row unticked: the two beyond them still combine.
    for (int row = 0; row < CDlgReviseCombineAnemometers::kRows; ++row) {
      Check(shown, row).click();
    }
    // OK follows all pairs of the settings and not just the visible ticks: 12 - 10 = 2 are still
    // enabled.
    EXPECT_TRUE(OK(shown).isEnabled());
    QTest::mouseClick(&OK(shown), Qt::LeftButton);
    return shown.result() == QDialog::Accepted;
  });
  testing::RunCommandOverView(workbook, RunCombineAnemometers);
  // One new column for each of the two pairs left: those at the end of the list, which were never
  // shown.
  EXPECT_EQ(dataset.m_pDataFrame->GetColumnIDs().size(), nColumnsBefore + 2);
}

// Works on one open dialog without running the command; the steps build on each other, so their
// order matters.
TEST_F(DlgReviseCombineAnemometersTest, TheSwapAndTheMethodChangeWhatTheRowsMean) {
  testing::SRealDataset real(testing::kCampbellMast);
  CDlgReviseCombineAnemometers dialog(&real.m_workbook);
  // Children of a window that is not shown report themselves as not visible, so the visibility
  // checks need this call first.
  dialog.show();
  const aeolyx_engine_lib::CDataFrame& frame = *real.Dataset().m_pDataFrame;
  // A copy, not a reference: the swap further down changes the dialog's pair, and the checks need
  // the order from before.
  const auto pair = dialog.m_settings.m_aSensorPairs[0];
  // The settings hold column IDs while the labels show names, so the name is looked up in the
  // frame.
  EXPECT_EQ(Text(dialog, IDC_COMBINE_ANEMOMETERS_FIRST).toStdString(), frame.GetSpy().GetColumnName(pair.m_sFirstColumn, 0));
  EXPECT_FALSE(Check(dialog, 3).isVisible()) << "three pairs, three rows";
  struct SCase {
    int nMethod;
    const char* szFirst;
    const char* szSecond;
    bool bOffset;
    bool bSectors;
  };
  // The order makes each extra control appear and then go away again: the offset shows in the
  // second case and must be hidden in the third, the sectors show in the third and must be hidden
  // in the fourth.
  const SCase cases[] = {
      {CModSettingsCombineAnemometers::PRIMARY_BACKUP, "Primary Anemometer", "Backup Anemometer", false, false},
      {CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION, "Primary Anemometer", "Control Anemometer", true, false},
      {CModSettingsCombineAnemometers::RECONSTRUCT_AND_AVERAGE, "First Anemometer", "Second Anemometer", false, true},
      {CModSettingsCombineAnemometers::AVERAGE, "First Anemometer", "Second Anemometer", false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nMethod);
    ChooseMethod(dialog, c.nMethod);
    EXPECT_EQ(Text(dialog, IDC_COMBINE_ANEMOMETERS_FIRST_HEADING), c.szFirst);
    EXPECT_EQ(Text(dialog, IDC_COMBINE_ANEMOMETERS_SECOND_HEADING), c.szSecond);
    EXPECT_EQ(Control<QLineEdit>(dialog, IDC_COMBINE_ANEMOMETERS_OFFSET).isVisible(), c.bOffset);
    EXPECT_EQ(Control<CComboBoxOfSectors>(dialog, IDC_COMBINE_ANEMOMETERS_SECTORS).isVisible(), c.bSectors);
  }
  // The loop ended on the average, so the method is set again to give the two columns different
  // roles for the swap.
  ChooseMethod(dialog, CModSettingsCombineAnemometers::PRIMARY_BACKUP);
  // The swap button shows its icon alone and says what it does.
  QPushButton& swap = Control<QPushButton>(dialog, IDC_COMBINE_ANEMOMETERS_SWAP);
  EXPECT_TRUE(swap.text().isEmpty()) << swap.text().toStdString();
  EXPECT_FALSE(swap.icon().isNull());
  EXPECT_FALSE(swap.toolTip().isEmpty());
  swap.click();
  EXPECT_EQ(dialog.m_settings.m_aSensorPairs[0].m_sFirstColumn, pair.m_sSecondColumn) << "the backup became primary";
  EXPECT_EQ(dialog.m_settings.m_aSensorPairs[0].m_sSecondColumn, pair.m_sFirstColumn);
  // The label has to follow the settings at once, without a new choice of method or dataset.
  EXPECT_EQ(Text(dialog, IDC_COMBINE_ANEMOMETERS_FIRST).toStdString(),
            frame.GetSpy().GetColumnName(pair.m_sSecondColumn, 0));
  // The swap touches the pair and must leave the method as chosen.
  EXPECT_EQ(dialog.m_settings.m_iCombinationMethod, CModSettingsCombineAnemometers::PRIMARY_BACKUP);
  // Both parameters stay whichever method shows.
  ChooseMethod(dialog, CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION);
  // The next choice hides this field, yet the 30 has to be in the settings afterwards.
  Control<QLineEdit>(dialog, IDC_COMBINE_ANEMOMETERS_OFFSET).setText("30");
  ChooseMethod(dialog, CModSettingsCombineAnemometers::RECONSTRUCT_AND_AVERAGE);
  EXPECT_FLOAT_EQ(dialog.m_settings.m_fOptimalOffsetInDegrees, 30.0f);
  // Nothing in this test sets the sectors, so 72 is the value the dialog starts with when the
  // profile holds none.
  EXPECT_EQ(dialog.m_settings.m_iSectors, 72);
  // An unticked row greys its names; no ticked pair disables OK.
  for (int row = 0; row < 3; ++row) {
    // Checked before each click, with three, two and then one pair ticked: OK stays enabled until
    // the last tick goes.
    EXPECT_TRUE(OK(dialog).isEnabled());
    Check(dialog, row).click();
    EXPECT_FALSE(Control<QPushButton>(dialog, IDC_COMBINE_ANEMOMETERS_SWAP + 2 * row).isEnabled());
  }
  EXPECT_FALSE(OK(dialog).isEnabled());
  // One ticked pair is enough to enable OK again.
  Check(dialog, 2).click();
  EXPECT_TRUE(OK(dialog).isEnabled());
}

// Follows the profile through three stages: empty, written from outside while the dialog is open,
// and written by the dialog when it goes away.
TEST_F(DlgReviseCombineAnemometersTest, TheProfileGivesTheMethodPerDatasetAndKeepsTheLastChoice) {
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
  // A dataset without added columns, at index 1 of the dataset combo, offers nothing to pair.
  aeolyx_engine_lib::testing::AddDataset(workbook, "bare", "2016-09-01T00:00:00", 100);
  const char* const szSection = CDlgReviseCombineAnemometers::kProfileSection;
  {
    CDlgReviseCombineAnemometers dialog(&workbook);
    dialog.show();
    ChooseMethod(dialog, CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION);
    auto& datasets = Control<QComboBox>(dialog, IDC_REVISE_DATASET_COMBO);
    // Setting the index alone does not count as a user's choice, so activated is sent by hand to
    // make the dialog refresh.
    datasets.setCurrentIndex(1);
    emit datasets.activated(1);
    EXPECT_FALSE(Check(dialog, 0).isVisible()) << "no pair in the bare dataset";
    EXPECT_FALSE(OK(dialog).isEnabled());
    datasets.setCurrentIndex(0);
    emit datasets.activated(0);
    EXPECT_EQ(dialog.m_settings.m_iCombinationMethod, CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION)
        << "kept while the profile holds none";
    // Written behind the open dialog's back. The new values take effect at the next refresh, which
    // is why the test then goes to the other dataset and returns.
    m_profile.WriteProfileInt(szSection, "CombinationMethod", CModSettingsCombineAnemometers::RECONSTRUCT_AND_AVERAGE);
    m_profile.WriteProfileInt(szSection, "HideOriginalColumns", 0);
    m_profile.WriteProfileInt(szSection, "Sectors", 36);
    datasets.setCurrentIndex(1);
    emit datasets.activated(1);
    datasets.setCurrentIndex(0);
    emit datasets.activated(0);
    EXPECT_EQ(dialog.m_settings.m_iCombinationMethod, CModSettingsCombineAnemometers::RECONSTRUCT_AND_AVERAGE);
    EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_COMBINE_ANEMOMETERS_HIDE).isChecked());
    EXPECT_EQ(Control<CComboBoxOfSectors>(dialog, IDC_COMBINE_ANEMOMETERS_SECTORS).GetNumberOfSectors(), 36);
    // Changes the method and the hide choice through the controls and leaves the 36 sectors alone,
    // so the final checks tell changed values from kept ones.
    ChooseMethod(dialog, CModSettingsCombineAnemometers::PRIMARY_BACKUP);
    Control<QCheckBox>(dialog, IDC_COMBINE_ANEMOMETERS_HIDE).click();
    // Cancels. The closing brace after it matters as much: the profile is written by the
    // destructor, so it is read below, outside the block.
    dialog.reject();
  }
  EXPECT_EQ(m_profile.GetProfileInt(szSection, "CombinationMethod", -1), CModSettingsCombineAnemometers::PRIMARY_BACKUP)
      << "written after Cancel too";
  // The profile gave 0 and one click made it 1. The fallback of -1 would show that nothing was
  // written.
  EXPECT_EQ(m_profile.GetProfileInt(szSection, "HideOriginalColumns", -1), 1);
  // The sectors go back as they were read, even though the method chosen last does not show them.
  EXPECT_EQ(m_profile.GetProfileInt(szSection, "Sectors", -1), 36);
}

// Sends three files through the same import button: one that fits in part, one with no fitting
// pair, and one that is not complete XML.
TEST_F(DlgReviseCombineAnemometersTest, AnImportKeepsThePairsThatFitAndRefusesAFileOfNone) {
  testing::SRealDataset real(testing::kCampbellMast);
  CDlgReviseCombineAnemometers dialog(&real.m_workbook);
  dialog.show();
  // A copy, because the first import replaces the dialog's list while the checks still need the
  // original pairs.
  const auto pairs = dialog.m_settings.m_aSensorPairs;
  ASSERT_EQ(pairs.size(), 3u);
  const std::string path = TempPath("aeolyte_combine_anemometers.xml");
  // Hide off and 36 sectors differ from what a fresh dialog holds, so the checks show that these
  // values come from the file.
  CModSettingsCombineAnemometers stored;
  stored.m_iCombinationMethod = CModSettingsCombineAnemometers::RECONSTRUCT_AND_AVERAGE;
  stored.m_bHideOriginalColumns = false;
  stored.m_iSectors = 36;
  // A pair of another mast, one across two heights, and the 60 m pair
  // swapped.
  stored.m_aSensorPairs = {{"Gone1", "Gone2"},
                           {pairs[0].m_sFirstColumn, pairs[2].m_sSecondColumn},
                           {pairs[1].m_sSecondColumn, pairs[1].m_sFirstColumn}};
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(path, stored, {}));
  // Queued before the click, since the file prompt is answered while the click is still being
  // handled.
  m_services.Prompts().AnswerOpenFiles({path});
  Control<QPushButton>(dialog, IDC_IMPORT_XML).click();
  // Of the three stored pairs one is left: the first names unknown columns, the second joins the
  // 40 m and 80 m heights, and the third is the 60 m pair.
  ASSERT_EQ(dialog.m_settings.m_aSensorPairs.size(), 1u);
  // The pair keeps the order of the file, so a swap survives the import and is not set back to the
  // dataset's own order.
  EXPECT_EQ(dialog.m_settings.m_aSensorPairs[0].m_sFirstColumn, pairs[1].m_sSecondColumn);
  EXPECT_EQ(dialog.m_settings.m_iCombinationMethod, CModSettingsCombineAnemometers::RECONSTRUCT_AND_AVERAGE);
  EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_COMBINE_ANEMOMETERS_HIDE).isChecked());
  EXPECT_EQ(dialog.m_settings.m_iSectors, 36);
  EXPECT_TRUE(Check(dialog, 0).isVisible());
  // The dataset's pairs that the file does not name are not added back, so a single row remains.
  EXPECT_FALSE(Check(dialog, 1).isVisible());

  stored.m_aSensorPairs = {{"Gone1", "Gone2"}};
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(path, stored, {}));
  // Taken after the successful import; both refused files below are compared with it.
  const CModSettingsCombineAnemometers kept = dialog.m_settings;
  m_services.Prompts().AnswerOpenFiles({path});
  m_services.Prompts().AnswerMessageBoxSaying("Those settings cannot be applied to this dataset.",
                                              platform::EPromptAnswer::Ok);
  Control<QPushButton>(dialog, IDC_IMPORT_XML).click();
  EXPECT_TRUE(dialog.m_settings.IsEqualTo(kept)) << "a refused file changes nothing";

  {
    // The inner block closes the stream, so the text is on disk before the import reads it. The
    // elements are left open on purpose to make the parse fail.
    std::ofstream broken(path);
    broken << "<combine_anemometers_settings><combination_method>NONE";
  }
  m_services.Prompts().AnswerOpenFiles({path});
  m_services.Prompts().AnswerMessageBoxSaying("Unable to import file.", platform::EPromptAnswer::Ok);
  Control<QPushButton>(dialog, IDC_IMPORT_XML).click();
  EXPECT_TRUE(dialog.m_settings.IsEqualTo(kept));
  std::filesystem::remove(path);
}

// Changes the method, the offset and one pair before exporting, so the file cannot match by
// holding defaults alone.
TEST_F(DlgReviseCombineAnemometersTest, AnExportedFileReadsBackAsTheDialogsSettings) {
  testing::SRealDataset real(testing::kCampbellMast);
  CDlgReviseCombineAnemometers dialog(&real.m_workbook);
  dialog.show();
  ChooseMethod(dialog, CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION);
  // A value with a fraction shows whether the offset passes through the file without being cut to
  // a whole number.
  Control<QLineEdit>(dialog, IDC_COMBINE_ANEMOMETERS_OFFSET).setText("22.5");
  // Adding 2 addresses row 1, so the second pair is the one swapped.
  Control<QPushButton>(dialog, IDC_COMBINE_ANEMOMETERS_SWAP + 2).click();
  const std::string path = TempPath("aeolyte_combine_anemometers_export.xml");
  m_services.Prompts().AnswerSaveFile(path);
  Control<QPushButton>(dialog, IDC_EXPORT_XML).click();
  // Looks at the latest prompt and searches for the file name within the path, as the folder in
  // front of it is not fixed.
  EXPECT_NE(m_services.Prompts().GetQuestions().back().strInitialPath.find("CombineAnemometersSettings.xml"),
            std::string::npos);
  CModSettingsCombineAnemometers read;
  // Read by the engine's loader and not by the dialog's import, which drops pairs and would hide
  // what the file really holds.
  ASSERT_TRUE(aeolyx_engine_lib::LoadFromXMLFile(path, read, {}));
  EXPECT_EQ(read.m_iCombinationMethod, CModSettingsCombineAnemometers::BY_BOOM_ORIENTATION);
  EXPECT_FLOAT_EQ(read.m_fOptimalOffsetInDegrees, 22.5f);
  EXPECT_EQ(read.m_aSensorPairs, dialog.m_settings.m_aSensorPairs);
  EXPECT_EQ(read.m_idDataset, real.Dataset().m_sDatasetID);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ui
