/*
 * Applies configuration changes to one small dataset and checks the returned results, the revision
 * stack and the database link afterwards. Settings normally pass through the fixture's Apply,
 * which builds a new changer around the shared dataset, so whatever one step leaves for the next
 * lives in that dataset or in the settings. The tests cover a single change with its undo, a
 * session that closes or is cancelled, a rename, settings of a foreign class, and links that
 * cannot store a change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/config/mod_results_config_change.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// Holds a dataset whose ID and nickname are both "Mast" and whose frame has two columns, S1 and
// S2, on a grid of six ten-minute steps. Undo and cancel are judged by whether these starting
// values come back.
class ConfigChangeRunnerTest : public ::testing::Test {
 protected:
  ConfigChangeRunnerTest() {
    m_dataset.m_sDatasetID = "Mast";
    CDataFrame& frame = Frame();
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast";
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
    testing::AddColumn(frame, "S1", 3, 1, 10.0f);
    testing::AddColumn(frame, "S2", 3, 1, 20.0f);
  }

  CDataFrame& Frame() { return *m_dataset.m_pDataFrame; }
  // The changer lives for this call only, so a session spread over several calls must be
  // recognised from the settings' tag and the dataset's revision stack.
  std::shared_ptr<IModResults> Apply(CModSettingsConfigChange& settings) {
    CDatasetChanger changer(m_dataset);
    return changer.ApplyModification(settings, m_pReceiver);
  }
  std::size_t Revisions() const { return m_dataset.m_revisionStack.m_aRevisions.size(); }
  // Plain settings of one change, outside any session.
  CModSettingsConfigChange SingleChange() {
    CModSettingsConfigChange settings;
    settings.Reset(&m_dataset, true);
    // Reset leaves the settings with a session tag, which the session tests rely on; an empty tag
    // makes this a change on its own.
    settings.m_sSessionTag.clear();
    return settings;
  }

  // Declared before the dataset, so it is constructed first and destroyed last, and the
  // preferences scope covers the dataset's whole life.
  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
  std::shared_ptr<testing::CStatusReceiver> m_pReceiver = std::make_shared<testing::CStatusReceiver>();
};

TEST_F(ConfigChangeRunnerTest, AChangeIsRecordedAndUndone) {
  CModSettingsConfigChange settings = SingleChange();
  settings.m_pDescription = "Hill top";
  settings.m_aColumnEdits = {SColumnEdit()};
  settings.m_aColumnEdits.front().m_idOld = "S1";
  settings.m_aColumnEdits.front().m_idNew = "Speed 10";
  settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;

  const std::shared_ptr<IModResults> results = Apply(settings);
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->GetResultsType(), MOD_RESULTS_CONFIG_CHANGE);
  EXPECT_TRUE(results->HasEffect());
  ASSERT_EQ(Revisions(), 1u);
  const CRevision& revision = m_dataset.m_revisionStack.m_aRevisions.back();
  EXPECT_EQ(revision.m_iSettingsKind, MOD_KIND_CONFIG_CHANGE);
  EXPECT_EQ(revision.m_iResultsType, MOD_RESULTS_CONFIG_CHANGE);
  EXPECT_EQ(Frame().GetMetadata().m_sSiteDescription, "Hill top");
  EXPECT_NE(Frame().FindColumnByID("Speed 10"), nullptr);
  // Outside a session no frame copy is kept.
  EXPECT_TRUE(static_cast<const CModResultsConfigChange&>(*results).m_dataFrame.GetColumns().empty());

  CModSettingsConfigChange recorded;
  CModResultsConfigChange recordedResults;
  ASSERT_TRUE(revision.LoadSnapshots(&recorded, &recordedResults, nullptr));
  // The test never sets this ID itself, so finding "Mast" shows that it was filled in before the
  // settings were recorded.
  EXPECT_EQ(recorded.m_idDataset, "Mast");

  // Nothing asked: no revision.
  CModSettingsConfigChange nothing = SingleChange();
  // A change without effect still returns results, so callers must ask HasEffect and not test for
  // null.
  const std::shared_ptr<IModResults> none = Apply(nothing);
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->HasEffect());
  EXPECT_EQ(Revisions(), 1u);

  CDatasetChanger changer(m_dataset);
  ASSERT_TRUE(changer.UndoLastRevision());
  EXPECT_TRUE(Frame().GetMetadata().m_sSiteDescription.empty());
  // The revision kept no values (the change rewrites none): the renamed
  // column gets its values back by position.
  ASSERT_NE(Frame().FindColumnByID("S1"), nullptr);
  // Six values of 1, one for each grid step, as the fixture built the column.
  EXPECT_EQ(Frame().FindColumnByID("S1")->GetValues(), std::vector<float>(6, 1.0f));
  EXPECT_EQ(Frame().FindColumnByID("Speed 10"), nullptr);
}

TEST_F(ConfigChangeRunnerTest, ASessionKeepsTheFrameCopyOfItsClose) {
  CModSettingsConfigChange settings;
  settings.Reset(&m_dataset, true);
  settings.m_pNickname = "North";
  ASSERT_NE(Apply(settings), nullptr);
  ASSERT_EQ(Revisions(), 1u);
  EXPECT_TRUE(m_dataset.m_revisionStack.IsTopRevisionTagged(settings.m_sSessionTag));

  // Drops the nickname, so the closing step asks only for the description. The recorded frame must
  // still show both "North" and "Hill", because it is a copy of the whole frame and not of the
  // last step. The tag is not set again, and the close is expected to join the first step's
  // revision.
  settings.ClearSettings();
  settings.m_pDescription = "Hill";
  settings.m_iSessionStep = kSessionStepClose;
  const std::shared_ptr<IModResults> closing = Apply(settings);
  ASSERT_NE(closing, nullptr);
  EXPECT_FALSE(static_cast<const CModResultsConfigChange&>(*closing).m_dataFrame.GetColumns().empty());
  ASSERT_EQ(Revisions(), 1u);
  // The revision's results now hold the frame as the session left it.
  const CRevision& revision = m_dataset.m_revisionStack.m_aRevisions.back();
  // Checked before loading, so that the frame read below comes from the recorded snapshot and not
  // from a results object still held.
  EXPECT_EQ(revision.m_pKeptResults, nullptr);
  CModResultsConfigChange recorded;
  ASSERT_TRUE(revision.LoadSnapshots(nullptr, &recorded, nullptr));
  EXPECT_EQ(recorded.m_dataFrame.GetMetadata().m_sNickname, "North");
  EXPECT_EQ(recorded.m_dataFrame.GetMetadata().m_sSiteDescription, "Hill");
  EXPECT_EQ(recorded.m_dataFrame.GetColumnIDs(), Frame().GetColumnIDs());
}

TEST_F(ConfigChangeRunnerTest, ACancelledSessionRestoresTheSavedStateWhenItBeganSaved) {
  for (const bool modifiedAtStart : {false, true}) {
    CDataset& dataset = m_dataset;
    // Filled again on each pass, because the pass that began saved is expected to leave the list
    // empty.
    dataset.m_revisionStack.m_aSavedRevisionGUIDs = {"an earlier state"};
    CModSettingsConfigChange settings;
    settings.Reset(&dataset, modifiedAtStart);
    settings.m_pNickname = "North";
    ASSERT_NE(Apply(settings), nullptr);
    ASSERT_EQ(Revisions(), 1u);
    EXPECT_EQ(Frame().GetMetadata().m_sNickname, "North");

    settings.m_iSessionStep = kSessionStepCancel;
    // A cancel answers null even though it worked; the empty revision stack and the restored
    // nickname are what show its success.
    EXPECT_EQ(Apply(settings), nullptr);
    EXPECT_EQ(Revisions(), 0u);
    EXPECT_EQ(Frame().GetMetadata().m_sNickname, "Mast");
    // A dataset that was saved when the session began is saved again;
    // one that had unsaved changes keeps its mark.
    EXPECT_EQ(dataset.m_revisionStack.m_aSavedRevisionGUIDs.empty(), !modifiedAtStart) << modifiedAtStart;
  }
}

TEST_F(ConfigChangeRunnerTest, UndoGivesBackTheIDARenameTook) {
  CWorkbook workbook;
  m_dataset.m_pWorkbook = &workbook;
  CModSettingsConfigChange settings;
  settings.Reset(&m_dataset, true);
  settings.m_idNewDatasetID = "Mast B";
  settings.m_pNickname = "North";
  settings.m_iSessionStep = kSessionStepClose;
  ASSERT_NE(Apply(settings), nullptr);
  {
    // The rename itself is the workbook's, through the dataset changer.
    CDatasetChanger changer(m_dataset);
    // Must follow the applied change: GetLastRename below reads the old and new ID from the
    // revision stack, where that change left its revision.
    ASSERT_TRUE(changer.SetDatasetID(settings.m_idNewDatasetID));
  }
  EXPECT_EQ(m_dataset.m_sDatasetID, "Mast B");
  std::string oldID;
  std::string newID;
  ASSERT_TRUE(m_dataset.m_revisionStack.GetLastRename(oldID, newID));
  EXPECT_EQ(oldID, "Mast");
  EXPECT_EQ(newID, "Mast B");

  CDatasetChanger changer(m_dataset);
  // One undo takes back both the nickname and the ID, though they were changed by two separate
  // calls.
  ASSERT_TRUE(changer.UndoLastRevision());
  EXPECT_EQ(m_dataset.m_sDatasetID, "Mast");
  EXPECT_EQ(Frame().GetMetadata().m_sNickname, "Mast");
  // Both strings still hold the IDs from the earlier lookup, so finding them empty shows that a
  // failed lookup clears its outputs.
  EXPECT_FALSE(m_dataset.m_revisionStack.GetLastRename(oldID, newID));
  EXPECT_TRUE(oldID.empty());
  EXPECT_TRUE(newID.empty());
  // The workbook is local to this test and is destroyed before the fixture's dataset, which must
  // not keep a pointer to it.
  m_dataset.m_pWorkbook = nullptr;
}

TEST_F(ConfigChangeRunnerTest, ForeignSettingsGiveEmptyResults) {
  // Kind and dataset ID both match, so the class is the only thing left to refuse.
  testing::CTestModSettings foreign(MOD_KIND_CONFIG_CHANGE);
  foreign.m_idDataset = "Mast";
  CDatasetChanger changer(m_dataset);
  // Called directly, so that the runner's own check of the settings class gives the answer.
  const std::shared_ptr<IModResults> results = changer.ChangeConfiguration(foreign, Frame());
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->GetResultsType(), MOD_RESULTS_CONFIG_CHANGE);
  EXPECT_FALSE(results->HasEffect());
}

TEST_F(ConfigChangeRunnerTest, OlderDatabaseInterfacesLetGoOfChangesTheyCannotStore) {
  struct SCase {
    const char* m_sName;
    bool m_bDuplicate;
    std::int32_t m_iInterfaceRevision;
    bool m_bPropertiesSwitch;
    bool m_bConnectedAfter;
  };
  // A duplicate depends on the interface revision: 7 drops the link and 8 keeps it, with the
  // properties switch on both times. A property depends on its switch: revision 7 keeps the link
  // when the switch is on, while revision 8 loses it when the switch is off.
  for (const SCase& c : {SCase{"duplicate, old interface", true, 7, true, false},
                         SCase{"duplicate, new interface", true, 8, true, true},
                         SCase{"property, stored", false, 7, true, true},
                         SCase{"property, not stored", false, 8, false, false}}) {
    SDatasetDatabaseLink link;
    link.m_iDatabaseInterfaceRevision = c.m_iInterfaceRevision;
    link.m_abDatabasePermissions.fill(true);
    link.m_abDatabasePermissions[DATABASE_SWITCH_DATASET_PROPERTIES] = c.m_bPropertiesSwitch;
    {
      // The link is set anew for each case, since an earlier case may have dropped it.
      CDatasetChanger changer(m_dataset);
      changer.SetDatabaseLink(link);
    }
    CModSettingsConfigChange settings = SingleChange();
    if (c.m_bDuplicate) {
      settings.m_aColumnEdits = {SColumnEdit()};
      settings.m_aColumnEdits.front().m_idOld = "S1";
      // The old and new ID are the same, so the edit renames nothing and the duplicate is the
      // change under test.
      settings.m_aColumnEdits.front().m_idNew = "S1";
      settings.m_eEditMode = CModSettingsConfigChange::MULTIPLE_COLUMN_EDIT;
      settings.m_pDuplicateColumnIDs = std::vector<std::string>{"S1"};
    } else {
      // Counted from the current threshold, because cases are not undone between passes; a fixed
      // value could already be in place and have no effect.
      settings.m_pCalmThreshold = Frame().GetMetadata().m_fCalmThreshold + 1.0f;
    }
    const std::shared_ptr<IModResults> results = Apply(settings);
    ASSERT_NE(results, nullptr) << c.m_sName;
    EXPECT_TRUE(results->HasEffect()) << c.m_sName;
    EXPECT_EQ(m_dataset.m_pDatabaseLink != nullptr, c.m_bConnectedAfter) << c.m_sName;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
