// Combine Direction Sensors: the command on a real mast against the engine
// alone and its undo, the walk of the rank combos, the default label, the
// empty label, and the hide choice in the profile.
#include "ui/revise/dlg_revise_combine_direction_sensors.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsCombineDirectionSensors;
using testing::Control;

// The item data of the "<None>" entry; offered vanes count from 0.
constexpr int kNone = -1;

// The rank combos are reached through the dialog's own accessor, the other controls by their IDs.
// The in-memory profile is new for each test.
class DlgReviseCombineDirectionSensorsTest : public ::testing::Test {
 protected:
  // Rank n shows the offered vane v, or "<None>" for kNone.
  static void Choose(CDlgReviseCombineDirectionSensors& dialog, int nRank, int nVane) {
    CComboBoxOfColumnIDs& combo = dialog.GetRankCombo(nRank);
    ASSERT_TRUE(combo.SelectItemData(nVane));
    // A selection made in code does not send activated, and without it the dialog would neither
    // read the choice nor adjust the ranks below.
    emit combo.activated(combo.currentIndex());
  }
  // Gives one flag per rank and checks on the way that each label is enabled or greyed together
  // with its combo.
  static std::vector<bool> Enabled(CDlgReviseCombineDirectionSensors& dialog) {
    std::vector<bool> enabled;
    for (int rank = 0; rank < CDlgReviseCombineDirectionSensors::kRanks; ++rank) {
      enabled.push_back(dialog.GetRankCombo(rank).isEnabled());
      EXPECT_EQ(Control<QWidget>(dialog, kCombineDirectionsRankLabels[static_cast<std::size_t>(rank)]).isEnabled(),
                enabled.back());
    }
    return enabled;
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

// Runs the command per case on a freshly loaded mast, once with the defaults and once with changed
// ranks, and then compares the result with the engine and undoes it.
TEST_F(DlgReviseCombineDirectionSensorsTest, TheRankedVanesCombineAsTheEngineDoesAndUndo) {
  struct SCase {
    const char* szName;
    std::vector<std::pair<int, int>> choices;  // rank, vane
    std::size_t nVanes;
  };
  // The second case starts from vanes 0, 1, 2. Rank 0 takes vane 2, giving 2, 1, 2, and "<None>"
  // at rank 2 cuts that to 2, 1, so two vanes remain.
  const SCase cases[] = {
      {"the three vanes, cut after the 2nd backup", {}, 3},
      {"the lowest vane first, no 2nd backup", {{0, 2}, {2, kNone}}, 2},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    testing::SRealDataset real(testing::kCampbellMast);
    const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
    CModSettingsCombineDirectionSensors applied;
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      auto& dialog = dynamic_cast<CDlgReviseCombineDirectionSensors&>(shown);
      // The mast's three vanes fill ranks 0 to 2, so rank 3 is the first one left empty.
      EXPECT_EQ(dialog.GetRankCombo(3).currentText(), "<None>");
      for (const auto& [rank, vane] : c.choices) {
        Choose(dialog, rank, vane);
      }
      QTest::mouseClick(&Control<QPushButton>(shown, IDOK), Qt::LeftButton);
      // The settings are copied while the dialog still exists, and after the click, as OK reads
      // the controls into them.
      applied = dialog.m_settings;
      return shown.result() == QDialog::Accepted;
    });
    EXPECT_EQ(testing::RunCommandOverView(real.m_workbook, RunCombineDirectionSensors),
              std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
    EXPECT_EQ(applied.m_asColumnIDs.size(), c.nVanes);
    EXPECT_EQ(applied.m_idDataset, real.Dataset().m_sDatasetID);
    // The new column is found with its label used as the column ID.
    EXPECT_NE(real.Dataset().m_pDataFrame->FindColumnByID(applied.m_sNewColumnName), nullptr);
    testing::ExpectSameAsTheEngine(real, applied);
    testing::ExpectUndoRestores(real.Dataset(), before);
  }
}

// Takes one dialog through a chain of choices, each starting from the state the one before left.
TEST_F(DlgReviseCombineDirectionSensorsTest, TheFirstNoneEndsTheListAndDisablesTheRanksAfterIt) {
  testing::SRealDataset real(testing::kCampbellMast);
  CDlgReviseCombineDirectionSensors dialog(&real.m_workbook);
  dialog.show();
  const std::vector<std::string> vanes = dialog.m_settings.m_asColumnIDs;
  ASSERT_EQ(vanes.size(), 3u);
  // Builds the expected flags: 4 means ranks 0 to 3 enabled and the other six greyed.
  const auto ranks = [](int nEnabled) {
    std::vector<bool> enabled(CDlgReviseCombineDirectionSensors::kRanks, false);
    std::fill(enabled.begin(), enabled.begin() + nEnabled, true);
    return enabled;
  };
  struct SStep {
    int nRank;
    int nVane;
    std::vector<std::string> list;
    int nEnabled;
  };
  // The enabled count is the length of the list plus one, for the "<None>" that ends it. The same
  // vane may stand at several ranks, and the dialog keeps the repeats. The rank of -1 in the first
  // step means that nothing is chosen and the state after the refresh is checked.
  const SStep steps[] = {
      // After the refresh the 3rd backup shows "<None>" and stays usable.
      {-1, 0, vanes, 4},
      {2, kNone, {vanes[0], vanes[1]}, 3},
      {2, 0, {vanes[0], vanes[1], vanes[0]}, 4},
      {3, 1, {vanes[0], vanes[1], vanes[0], vanes[1]}, 5},
      {4, 2, {vanes[0], vanes[1], vanes[0], vanes[1], vanes[2]}, 6},
      // A "<None>" higher up sets the ranks below it back to "<None>".
      {2, kNone, {vanes[0], vanes[1]}, 3},
      {1, 0, {vanes[0], vanes[0]}, 3},
  };
  for (const SStep& step : steps) {
    SCOPED_TRACE(std::to_string(step.nRank) + " takes " + std::to_string(step.nVane));
    if (step.nRank >= 0) {
      Choose(dialog, step.nRank, step.nVane);
    }
    EXPECT_EQ(dialog.m_settings.m_asColumnIDs, step.list);
    EXPECT_EQ(Enabled(dialog), ranks(step.nEnabled));
  }
  // Rank 4 held a vane before the "<None>" at rank 2, and choosing a vane higher up later does not
  // bring it back.
  EXPECT_EQ(dialog.GetRankCombo(4).currentText(), "<None>");
}

// Opens two dialogs in turn on the same workbook, with a column named after the first default
// added in between, and then edits the label by keyboard.
TEST_F(DlgReviseCombineDirectionSensorsTest, TheDefaultLabelIsFreeAndAnEmptyOneDisablesOK) {
  using aeolyx_engine_lib::ToCode;
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, "vanes", "2020-01-01T00:00:00", 12);
  aeolyx_engine_lib::CDataset& bare = aeolyx_engine_lib::testing::AddDataset(workbook, "bare", "2020-01-01T00:00:00", 12);
  // The bare dataset does hold a column, but not a direction one, so the missing vanes and not an
  // empty frame are what is tested.
  aeolyx_engine_lib::testing::AddColumn(*bare.m_pDataFrame, "WS", 3, 1, 50.0f);
  aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "D50", ToCode(aeolyx_engine_lib::EMeasurementType::WD),
                                        ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN), 50.0f);
  std::string first;
  {
    CDlgReviseCombineDirectionSensors dialog(&workbook);
    dialog.show();
    first = Control<QLineEdit>(dialog, IDC_COMBINE_DIRECTIONS_LABEL).text().toStdString();
    // A result of 0 from rfind with start 0 means that the text begins with the prefix.
    EXPECT_EQ(first.rfind("Dir ", 0), 0u) << first;
    EXPECT_EQ(dialog.GetRankCombo(0).currentText(), "D50");
    // The backup rank has no "<None>" entry, so with a single vane it falls to the first entry,
    // which is that vane again.
    EXPECT_EQ(dialog.GetRankCombo(1).currentText(), "D50") << "one vane shows as primary and backup";
  }
  // A column already named so: the next default steps aside.
  aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, first, 3, 1, 50.0f);
  CDlgReviseCombineDirectionSensors dialog(&workbook);
  dialog.show();
  auto& label = Control<QLineEdit>(dialog, IDC_COMBINE_DIRECTIONS_LABEL);
  const std::string second = label.text().toStdString();
  EXPECT_NE(second, first);
  EXPECT_EQ(dataset.m_pDataFrame->FindColumnByID(second), nullptr);
  auto& ok = Control<QPushButton>(dialog, IDOK);
  EXPECT_TRUE(ok.isEnabled());
  // Real key strokes are needed: the dialog listens to textEdited, which setText does not send.
  label.selectAll();
  QTest::keyClick(&label, Qt::Key_Delete);
  EXPECT_FALSE(ok.isEnabled()) << "at once";
  QTest::keyClicks(&label, "Vane");
  EXPECT_TRUE(ok.isEnabled());
  // Each key stroke is read into the settings, so the new label is there before OK.
  EXPECT_EQ(dialog.m_settings.m_sNewColumnName, "Vane");

  auto& datasets = Control<QComboBox>(dialog, IDC_REVISE_DATASET_COMBO);
  // Index 1 is the bare dataset, added second.
  datasets.setCurrentIndex(1);
  emit datasets.activated(1);
  EXPECT_EQ(label.text(), "Dir cmb") << "no vane in the other dataset";
  // The primary rank offers no "<None>", so without vanes its combo has no entry at all.
  EXPECT_EQ(dialog.GetRankCombo(0).count(), 0);
  EXPECT_TRUE(dialog.m_settings.m_asColumnIDs.empty());
}

TEST_F(DlgReviseCombineDirectionSensorsTest, TheHideChoiceComesFromTheProfileAndGoesBackAfterCancel) {
  testing::SRealDataset real(testing::kCampbellMast);
  const char* const szSection = CDlgReviseCombineDirectionSensors::kProfileSection;
  // Written before the dialog is made, as the choice is read when the dialog refreshes.
  m_profile.WriteProfileInt(szSection, "HideOriginalColumns", 0);
  {
    CDlgReviseCombineDirectionSensors dialog(&real.m_workbook);
    dialog.show();
    auto& hide = Control<QCheckBox>(dialog, IDC_COMBINE_DIRECTIONS_HIDE);
    EXPECT_FALSE(hide.isChecked());
    hide.click();
    EXPECT_TRUE(dialog.m_settings.m_bHideOriginalColumns);
    // The destructor at the end of this block writes the profile, so the check of the stored value
    // stands after it.
    dialog.reject();
  }
  EXPECT_EQ(m_profile.GetProfileInt(szSection, "HideOriginalColumns", -1), 1);
  // Cancel must add no revision: the count still equals that of the dataset on the engine's side.
  EXPECT_EQ(real.Dataset().m_revisionStack.m_aRevisions.size(),
            real.EngineDataset().m_revisionStack.m_aRevisions.size());
}

}  // namespace
}  // namespace ui
