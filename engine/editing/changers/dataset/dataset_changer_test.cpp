/*
 * Drives the dataset changer through apply and undo, mostly with small runners registered for one
 * kind while a scope lasts, and at the end with the built-in ones for deletion and special
 * adjustments. Settings go to the runner of their kind, the runner edits the frame, and its result
 * decides whether a revision is pushed; undo then rebuilds the frame from the top revision. The
 * tests share a fixture whose dataset DS1 has columns S1 and S2 with four values of 1.0, and a
 * receiver that collects status texts and exceptions. A runner has to be registered before the
 * settings are applied, and its scope has to outlast that call.
 */
#include "engine/editing/changers/dataset/dataset_changer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer_test_fixture.h"
#include "engine/editing/changers/dataset/dataset_changer_test_helpers.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/calculated_columns_test_fixture.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CScopedPreferences;
using testing::CScopedRunner;
using testing::CTestModResults;
using testing::CTestModSettings;

using CReceiver = testing::CStatusReceiver;
using testing::AddColumn;
using testing::AddToColumnA;
using testing::DatasetChangerTest;

// Three refusals that happen before a runner is entered: a file-read kind, the kind 5000, and a
// dataset without an ID. They give null, which is different from a result without effect.
TEST_F(DatasetChangerTest, SettingsThatCannotApplyChangeNothing) {
  int calls = 0;
  CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET, AddToColumnA(MOD_RESULTS_BEFORE_AND_AFTER, 1.0f, &calls));
  CTestModSettings fileRead(MOD_KIND_TEXT_FILE_READ);
  CTestModSettings older(5000);
  EXPECT_EQ(Apply(fileRead), nullptr);
  EXPECT_EQ(Apply(older), nullptr);
  // A runner is registered for the scale kind used next, so the empty ID alone keeps it from being
  // called, and the counter stays at zero.
  m_dataset.m_sDatasetID.clear();
  CTestModSettings scale(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  EXPECT_EQ(Apply(scale), nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Revisions(), 0u);
  // These refusals are silent, unlike a kind without a runner, which is reported as a failure.
  EXPECT_TRUE(m_pReceiver->m_asTexts.empty());
}

// A result without effect is taken at its word: no revision is pushed and the frame is not rolled
// back. A runner that changes data must therefore report an effect, or undo has nothing to return
// to.
TEST_F(DatasetChangerTest, ResultsWithoutEffectPushNoRevisionAndKeepTheFrame) {
  CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET,
                       [](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
                         // This write is there to be seen afterwards: the 7.0 survives although
                         // the result below reports an effect of 0.
                         dataset.m_pDataFrame->FindColumnByID("S1")->GetValuesForWriting(TestWriteKey())[0] = 7.0f;
                         return std::make_shared<CTestModResults>(MOD_RESULTS_BEFORE_AND_AFTER, 0);
                       });
  CTestModSettings settings(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  const std::shared_ptr<IModResults> results = Apply(settings);
  ASSERT_NE(results, nullptr);
  EXPECT_FALSE(results->HasEffect());
  EXPECT_EQ(Revisions(), 0u);
  EXPECT_EQ(Values("S1")[0], 7.0f);
}

// A runner that leaves the frame's calculated columns stale (as every
// complete changer does) is followed by their computation, so that no
// reader of the dataset meets them without values.
TEST_F(DatasetChangerTest, NoRunnerLeavesACalculatedColumnStale) {
  testing::SDatasetWithPowerDensity fixture;
  const CDataColumn* density = fixture.Frame().FindColumnByID("WS80 WPD");
  ASSERT_NE(density, nullptr);
  // The values are copied, so that they can be compared after the columns have been computed
  // again.
  const std::vector<float> computed = density->GetValues();
  // The complete changer is made and dropped at once, because its destruction is what leaves the
  // calculated columns stale. The runner itself computes nothing.
  CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET,
                       [](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
                         { CDataFrameChangerComplete changer(*dataset.m_pDataFrame); }
                         return std::make_shared<CTestModResults>(MOD_RESULTS_BEFORE_AND_AFTER, 1);
                       });
  CTestModSettings settings(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  // The empty receiver shows that applying a change works without anyone listening.
  ASSERT_TRUE(CDatasetChanger(fixture.m_dataset).ApplyModification(settings, {})->HasEffect());
  // The column is looked up again instead of trusting a pointer taken before the frame was
  // modified.
  density = fixture.Frame().FindColumnByID("WS80 WPD");
  ASSERT_NE(density, nullptr);
  EXPECT_TRUE(density->GetCalculator()->IsUpToDate());
  EXPECT_EQ(density->GetValues(), computed);
}

// The same failure twice gives two status texts but one recorded exception, so repeated errors
// don't pile up in the receiver.
TEST_F(DatasetChangerTest, AFailingRunnerIsReportedOnceAndTheFrameRestored) {
  CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET,
                       [](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
                         // The values are overwritten before the throw, so that the frame has
                         // something to restore: S1 must go from 9.0 back to 1.0.
                         dataset.m_pDataFrame->FindColumnByID("S1")->GetValuesForWriting(TestWriteKey()).assign(4, 9.0f);
                         throw std::runtime_error("x");
                       });
  CTestModSettings settings(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  EXPECT_EQ(Apply(settings), nullptr);
  EXPECT_EQ(Apply(settings), nullptr);
  const std::string text = "Aeolyte failed to make the modification to `DS1`; Details: x";
  EXPECT_EQ(m_pReceiver->m_asTexts, (std::vector<std::string>{text, text}));
  const std::vector<callbacks::general_exception> errors = m_pReceiver->GetExceptions();
  ASSERT_EQ(errors.size(), 1u);
  // A standard exception is wrapped under this general key, and its own text survives at the end
  // of the detail.
  EXPECT_STREQ(errors[0].what(), "ERROR_FAILED_TO_MODIFY_DATASET");
  EXPECT_EQ(errors[0].GetCode(), 3);
  EXPECT_EQ(errors[0].GetDetail(), text);
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
  EXPECT_EQ(Revisions(), 0u);
}

// An engine error keeps its own key when it is recorded, while the status text puts an opening
// sentence before that key. The error's detail is appended after "; Details: " when there is one;
// without it, the whole status text is recorded as the detail.
TEST_F(DatasetChangerTest, EngineErrorsAreReportedWithTheirKeyAndDetail) {
  struct SCase {
    callbacks::general_exception m_error;
    std::string m_sStatus;
    std::string m_sRecordedDetail;
  };
  const std::string opening = "Aeolyte failed to make the modification to `DS1` after encountering the following error: ";
  const std::vector<SCase> cases = {
      {callbacks::general_exception("ERROR_X", "file.txt", 1), opening + "ERROR_X; Details: file.txt", "file.txt"},
      {callbacks::general_exception("ERROR_Y"), opening + "ERROR_Y", opening + "ERROR_Y"},
  };
  for (const SCase& testCase : cases) {
    // A fresh receiver for each case keeps the texts and exceptions of the previous case out of
    // the counts below.
    m_pReceiver = std::make_shared<CReceiver>();
    CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET,
                         [&](CDatasetChanger&, IModSettings&, CDataset&) -> std::shared_ptr<IModResults> {
                           throw testCase.m_error;
                         });
    CTestModSettings settings(MOD_KIND_APPLY_SCALE_AND_OFFSET);
    EXPECT_EQ(Apply(settings), nullptr);
    EXPECT_EQ(m_pReceiver->m_asTexts, std::vector<std::string>{testCase.m_sStatus});
    ASSERT_EQ(m_pReceiver->GetExceptions().size(), 1u);
    EXPECT_STREQ(m_pReceiver->GetExceptions()[0].what(), testCase.m_error.what());
    EXPECT_EQ(m_pReceiver->GetExceptions()[0].GetDetail(), testCase.m_sRecordedDetail);
  }
}

// Kinds without a runner in this program (the append of files, whose
// runner lives in the layer that reads files, and kinds no table knows)
// say so through the failure report, alone or in a session, and change
// nothing.
TEST_F(DatasetChangerTest, AKindWithoutARunnerReportsThatItIsNotAvailable) {
  const std::string opening =
      "Aeolyte failed to make the modification to `DS1` after encountering the following error: ";
  struct SCase {
    std::int32_t m_iKind;
    std::string m_sDetail;
    const char* m_sTag;
  };
  // The kind 100015 has a known class name, which is added in brackets, and it runs with a session
  // tag. The kind 300000 has no name to add and runs without a tag.
  const SCase cases[] = {
      {MOD_KIND_APPEND, "No runner for the modification kind 100015 (CModSettingsAppend).", "s"},
      {300000, "No runner for the modification kind 300000.", ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_iKind);
    m_pReceiver = std::make_shared<CReceiver>();
    CTestModSettings settings(c.m_iKind);
    settings.m_sSessionTag = c.m_sTag;
    EXPECT_EQ(Apply(settings), nullptr);
    EXPECT_EQ(m_pReceiver->m_asTexts,
              std::vector<std::string>{opening + kModificationNotAvailableKey + "; Details: " + c.m_sDetail});
    ASSERT_EQ(m_pReceiver->GetExceptions().size(), 1u);
    // The key of the missing runner is recorded as it is, so a caller can tell this case from a
    // runner that failed.
    EXPECT_STREQ(m_pReceiver->GetExceptions()[0].what(), kModificationNotAvailableKey);
    EXPECT_EQ(m_pReceiver->GetExceptions()[0].GetDetail(), c.m_sDetail);
    EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
    EXPECT_EQ(Revisions(), 0u);
  }
}

// S1 goes from 1.0 to 2.0 and then to 4.0. The undos return it to 2.0 and 1.0, and a third one
// finds the stack empty and gives false.
TEST_F(DatasetChangerTest, UndoWalksBackAChainOfChanges) {
  CTestModSettings settings(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  {
    CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET, AddToColumnA(MOD_RESULTS_BEFORE_AND_AFTER, 1.0f));
    ASSERT_NE(Apply(settings), nullptr);
  }
  {
    // Both runners serve the same kind, so the block above ends the first registration before this
    // one begins.
    CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET, AddToColumnA(MOD_RESULTS_BEFORE_AND_AFTER, 2.0f));
    ASSERT_NE(Apply(settings), nullptr);
  }
  ASSERT_EQ(Revisions(), 2u);
  EXPECT_EQ(m_dataset.m_revisionStack.GetRevisionIDs(), (std::vector<std::string>{"rev1", "rev2"}));
  // This kind changes values in place, so its revision is marked to keep them; the undo could not
  // work them out from the changed frame.
  EXPECT_TRUE(m_dataset.m_revisionStack.m_aRevisions.back().m_bKeepValues);
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 4.0f));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 2.0f));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
  EXPECT_FALSE(Undo());
  EXPECT_EQ(m_dataset.m_pDataFrame->GetColumnIDs(), (std::vector<std::string>{"S1", "S2"}));
}

TEST_F(DatasetChangerTest, UndoWithoutStoredValuesMatchesColumnsByID) {
  // The change (of a kind whose revision keeps no values) reorders the
  // columns and adds one.
  CScopedRunner runner(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS,
                       [](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
                         CDataFrame& frame = *dataset.m_pDataFrame;
                         // The swap puts S2 before S1. An undo that matched columns by position
                         // would then give each of them the other's values.
                         std::swap(frame.GetColumnSlotsForWriting(TestWriteKey())[0], frame.GetColumnSlotsForWriting(TestWriteKey())[1]);
                         frame.FindColumnByID("S2")->GetValuesForWriting(TestWriteKey()).assign(4, 5.0f);
                         AddColumn(frame, "S3", 30.0f);
                         return std::make_shared<CTestModResults>(MOD_RESULTS_ADD_REMOVE_MODIFY_FLAGS, 1);
                       });
  CTestModSettings settings(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS);
  ASSERT_NE(Apply(settings), nullptr);
  ASSERT_EQ(Revisions(), 1u);
  // The snapshot holds the columns without their values, so the undo has to take the values from
  // the live frame.
  EXPECT_FALSE(m_dataset.m_revisionStack.m_aRevisions.back().m_bHasValues);
  EXPECT_TRUE(Undo());
  EXPECT_EQ(m_dataset.m_pDataFrame->GetColumnIDs(), (std::vector<std::string>{"S1", "S2"}));
  // Values follow their IDs, not the list positions.
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
  // The 5.0 written by the runner outlives the undo, because the revision had no older values for
  // S2. Order and column list are restored for this kind, value changes are not.
  EXPECT_EQ(Values("S2"), std::vector<float>(4, 5.0f));
  EXPECT_EQ(m_dataset.m_pDataFrame->GetNumberOfTimeSteps(), 4u);
}

// An undo that fails gives false, leaves the live frame as it was and keeps its revision on the
// stack. Two causes are tried: values that no longer exist and a snapshot that can't be read.
TEST_F(DatasetChangerTest, AFailedUndoLeavesTheDatasetAsItWas) {
  CScopedRunner runner(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS,
                       [](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
                         // The revision of this kind stores no values, so removing the slot
                         // destroys the last copy of those of S2.
                         dataset.m_pDataFrame->GetColumnSlotsForWriting(TestWriteKey()).pop_back();  // S2 goes
                         return std::make_shared<CTestModResults>(MOD_RESULTS_ADD_REMOVE_MODIFY_FLAGS, 1);
                       });
  CTestModSettings settings(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS);
  ASSERT_NE(Apply(settings), nullptr);
  // The values of S2 exist nowhere any more: the undo cannot rebuild it.
  EXPECT_FALSE(Undo());
  EXPECT_EQ(m_dataset.m_pDataFrame->GetColumnIDs(), std::vector<std::string>{"S1"});
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
  EXPECT_EQ(Revisions(), 1u);

  // A damaged snapshot with values: the live frame stays whole.
  CRevision damaged;
  // This snapshot is taken with values, so the undo depends on its bytes and not on the live
  // columns.
  damaged.SnapshotFrame(*m_dataset.m_pDataFrame, true);
  std::vector<std::uint8_t> half = damaged.m_frameSnapshot.Unpack();
  // Half of the unpacked bytes are cut off, so that reading the snapshot fails partway.
  half.resize(half.size() / 2);
  damaged.m_frameSnapshot = std::move(half);
  m_dataset.m_revisionStack.Push(damaged);
  // S1 changes after the snapshot was taken. Any value other than 3.0 after the undo would show
  // that the failed restore had touched the live frame.
  m_dataset.m_pDataFrame->FindColumnByID("S1")->GetValuesForWriting(TestWriteKey()).assign(4, 3.0f);
  EXPECT_FALSE(Undo());
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 3.0f));
  // The damaged revision stays on top of the one from the first part, which makes two.
  EXPECT_EQ(Revisions(), 2u);
}

TEST_F(DatasetChangerTest, AnInconsistentRestoredFrameLeavesTheValuesInPlace) {
  // The unit is cleared before the change is applied, so the snapshot carries the inconsistency
  // and the undo meets it in the frame it rebuilds.
  m_dataset.m_pDataFrame->FindColumnByID("S2")->GetUnitsForWriting(TestWriteKey()).m_iUnits = 0;  // a speed without a unit
  CScopedRunner runner(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS,
                       [](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
                         AddColumn(*dataset.m_pDataFrame, "S3", 30.0f);
                         return std::make_shared<CTestModResults>(MOD_RESULTS_ADD_REMOVE_MODIFY_FLAGS, 1);
                       });
  CTestModSettings settings(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS);
  ASSERT_NE(Apply(settings), nullptr);
  EXPECT_FALSE(Undo());
  // S3 is still there, so the frame after the change stayed in use and the rebuilt one was
  // dropped.
  EXPECT_EQ(m_dataset.m_pDataFrame->GetColumnIDs(), (std::vector<std::string>{"S1", "S2", "S3"}));
  // The revision has no values of its own, so the undo needs those of the live columns. A refused
  // undo must leave them where they were, or S1 and S2 would end up empty.
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
  EXPECT_EQ(Values("S2"), std::vector<float>(4, 1.0f));
}

TEST_F(DatasetChangerTest, UndoRefusesATopRevisionWhoseNeededValuesWereTrimmed) {
  CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET, AddToColumnA(MOD_RESULTS_BEFORE_AND_AFTER, 1.0f));
  CTestModSettings settings(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  ASSERT_NE(Apply(settings), nullptr);
  // Dropping the values leaves the revision on the stack but takes away what the undo of this kind
  // needs.
  ASSERT_TRUE(m_dataset.m_revisionStack.m_aRevisions.back().DropValues());
  EXPECT_FALSE(Undo());
  // The refusal comes before anything is altered: S1 keeps the 2.0 that the change gave it (1.0 +
  // 1.0).
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 2.0f));
  EXPECT_EQ(Revisions(), 1u);
}

// Cancelling an append still gives a result, so the caller must not read a non-null pointer as a
// completed change.
TEST_F(DatasetChangerTest, ACancelledAppendRestoresTheFrameWithoutARevision) {
  CScopedRunner runner(MOD_KIND_APPEND, AddToColumnA(MOD_RESULTS_APPEND_FILES, 1.0f));
  CTestModSettings settings(MOD_KIND_APPEND);
  // The cancel is requested before the call, so it is already pending when the append starts.
  m_pReceiver->RequestCancel();
  const std::shared_ptr<IModResults> results = Apply(settings);
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(Revisions(), 0u);
  // The registered runner adds 1.0 to S1; finding 1.0 and not 2.0 means that nothing of it
  // remains.
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
}

TEST_F(DatasetChangerTest, RunnersAskingForItCutTheDatabaseLink) {
  m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  // The permission is withdrawn on the dataset's link, and the runner checks that it arrives in
  // the settings.
  m_dataset.m_pDatabaseLink->m_abDatabasePermissions[0] = false;
  CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET,
                       [](CDatasetChanger&, IModSettings& settings, CDataset&) -> std::shared_ptr<IModResults> {
                         // The check sits inside the runner because the permissions have to be in
                         // the settings before the runner starts.
                         EXPECT_FALSE(settings.m_abDatabaseSwitches[0]);
                         auto results = std::make_shared<CTestModResults>(MOD_RESULTS_BEFORE_AND_AFTER, 1);
                         // The runner has no need to touch the link itself: it sets this switch,
                         // and the changer removes the link afterwards.
                         results->m_bDatabaseDisconnect = true;
                         return results;
                       });
  CTestModSettings settings(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  ASSERT_NE(Apply(settings), nullptr);
  EXPECT_EQ(m_dataset.m_pDatabaseLink, nullptr);
}

// The settings ask for a column deletion in both rounds, but the link goes only in the round whose
// result has an effect.
TEST_F(DatasetChangerTest, ColumnDeletionLeavesOlderDatabasesOnlyWhenItTookEffect) {
  for (const std::int32_t effect : {0, 1}) {
    // The link is made anew in each round, with an interface revision that counts as older, so
    // that both rounds start alike.
    m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
    m_dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision = 7;
    // The registered runner takes the place of the built-in deletion, so the effect can be chosen
    // without deleting anything.
    CScopedRunner runner(MOD_KIND_DELETE_DATA,
                         [effect](CDatasetChanger&, IModSettings&, CDataset&) -> std::shared_ptr<IModResults> {
                           return std::make_shared<CTestModResults>(MOD_RESULTS_BEFORE_AND_AFTER, effect);
                         });
    CModSettingsDeleteData settings;
    settings.m_eDeleteMechanism = EDeleteMechanism::DELETE_COLUMNS;
    settings.m_asColumnIDs = {"S1"};
    ASSERT_NE(Apply(settings), nullptr);
    EXPECT_EQ(m_dataset.m_pDatabaseLink == nullptr, effect != 0) << effect;
  }
}

// The built-in delete-data runner.
TEST_F(DatasetChangerTest, DeletingDataRecordsARevisionWithBeforeAndAfter) {
  CModSettingsDeleteData settings;
  settings.m_idDataset = "DS1";
  settings.m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
  settings.m_asColumnIDs = {"S1"};
  // The end of the range is excluded: the steps at 00:10 and 00:20 lose their values, while the
  // one at 00:30 keeps its own.
  settings.m_dateRange = CDateRange(testing::T("2020-01-01T00:10"), testing::T("2020-01-01T00:30"));
  const std::shared_ptr<IModResults> results = Apply(settings);
  ASSERT_NE(results, nullptr);
  const auto* beforeAndAfter = dynamic_cast<const CModResultsBeforeAndAfter*>(results.get());
  ASSERT_NE(beforeAndAfter, nullptr);
  EXPECT_TRUE(beforeAndAfter->HasEffect());
  EXPECT_EQ(beforeAndAfter->GetColumnData("S1").m_statsBefore.m_nCount, 4u);
  // Two of the four values of S1 are gone, so the count falls from 4 to 2. S2 is not named in the
  // settings but is in the results too, with its count unchanged.
  EXPECT_EQ(beforeAndAfter->GetColumnData("S1").m_statsAfter.m_nCount, 2u);
  EXPECT_EQ(beforeAndAfter->GetColumnData("S2").m_statsAfter.m_nCount, 4u);
  EXPECT_EQ(Values("S1"), (std::vector<float>{1.0f, MissingValue, MissingValue, 1.0f}));
  EXPECT_EQ(Revisions(), 1u);
  EXPECT_NE(std::find(m_pReceiver->m_asTexts.begin(), m_pReceiver->m_asTexts.end(), "Deleting data..."),
            m_pReceiver->m_asTexts.end());
  // Deleted values can't be derived from what is left, so this undo works only because the
  // revision stored them.
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
}

TEST_F(DatasetChangerTest, SpecialAdjustmentsRecordARevisionWithBeforeAndAfter) {
  CDataFrame& frame = *m_dataset.m_pDataFrame;
  CDataColumn& ti = testing::AddColumn(frame, "TI", 10, 1, 10.0f);
  ti.GetValuesForWriting(TestWriteKey()).assign(4, 0.5f);
  // The link gives S1 its turbulence partner. S2 gets none, which is the case where a section is
  // passed over.
  testing::Link(*frame.FindColumnByID("S1"), ti, LINK_TO_TI);
  CModSettingsSpecialAdjustments settings;
  settings.m_idDataset = "DS1";
  settings.m_aSections = {CModSettingsSpecialAdjustments::CColumnSection("S1", frame.GetDateRange()),
                          CModSettingsSpecialAdjustments::CColumnSection("S2", frame.GetDateRange())};
  const std::shared_ptr<IModResults> results = Apply(settings);
  const auto* beforeAndAfter = dynamic_cast<const CModResultsBeforeAndAfter*>(results.get());
  ASSERT_NE(beforeAndAfter, nullptr);
  // The four speeds are all 1.0 and the four intensities all 0.5, so the mean after the adjustment
  // equals the adjusted value of a single step.
  EXPECT_FLOAT_EQ(beforeAndAfter->GetColumnData("S1").m_statsAfter.m_fMean,
                  AdjustSpeedForTurbulenceIntensity(1.0f, 0.5f));
  EXPECT_EQ(Values("S2"), std::vector<float>(4, 1.0f));  // no partner: skipped
  // Two sections in one settings object make one revision, so a single undo takes back the whole
  // adjustment.
  EXPECT_EQ(Revisions(), 1u);
  EXPECT_NE(std::find(m_pReceiver->m_asTexts.begin(), m_pReceiver->m_asTexts.end(),
                      "Performing NRG40 TI adjustment..."),
            m_pReceiver->m_asTexts.end());
  // An adjustment kind the runner doesn't handle gives a result without effect, not null.
  settings.m_iAdjustmentKind = 7;
  EXPECT_FALSE(Apply(settings)->HasEffect());
  EXPECT_TRUE(Undo());
  // The undo reaches the original 1.0 in one step, so the call with the kind 7 pushed no revision
  // on top of the first.
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
}

// The built-in deletion answers with a result of its usual type even when it has nothing to do, so
// callers can read it without a check for null.
TEST_F(DatasetChangerTest, DeletionsThatCannotRunChangeNothing) {
  struct SCase {
    const char* m_sName;
    const char* m_sDatasetID;
    std::vector<std::string> m_asColumns;
  };
  const SCase cases[] = {
      {"another dataset", "DS2", {"S1"}},
      {"no columns", "DS1", {}},
      {"unknown columns", "DS1", {"X"}},
  };
  for (const SCase& testCase : cases) {
    // Each case gets a link that a deletion with an effect would cut, so its survival shows that
    // the case did nothing.
    m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
    m_dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision = 7;
    CModSettingsDeleteData settings;
    settings.m_idDataset = testCase.m_sDatasetID;
    settings.m_eDeleteMechanism = EDeleteMechanism::DELETE_COLUMNS;
    settings.m_asColumnIDs = testCase.m_asColumns;
    const std::shared_ptr<IModResults> results = Apply(settings);
    ASSERT_NE(results, nullptr) << testCase.m_sName;
    EXPECT_EQ(results->GetResultsType(), MOD_RESULTS_BEFORE_AND_AFTER);
    EXPECT_FALSE(results->HasEffect()) << testCase.m_sName;
    EXPECT_EQ(Revisions(), 0u);
    EXPECT_EQ(m_dataset.m_pDataFrame->GetColumns().size(), 2u);
    // A deletion that seems to have failed keeps the database link.
    EXPECT_NE(m_dataset.m_pDatabaseLink, nullptr) << testCase.m_sName;
  }
  // One that removes a column leaves an older database.
  CModSettingsDeleteData settings;
  settings.m_idDataset = "DS1";
  settings.m_eDeleteMechanism = EDeleteMechanism::DELETE_COLUMNS;
  settings.m_asColumnIDs = {"S2"};
  // The link left by the last refused case is still in place, so this deletion is the one that
  // removes it.
  ASSERT_NE(Apply(settings), nullptr);
  // The calculated columns were prepared on the way: only the automatic
  // ones come beside S1.
  for (const CDataColumn* column : m_dataset.m_pDataFrame->GetColumns()) {
    // The frame may hold more than S1 by now, so the check accepts automatically generated columns
    // instead of expecting a fixed count.
    EXPECT_TRUE(column->GetID() == "S1" || (column->IsCalculated() && column->GetCalculator()->IsAutoGenerated()))
        << column->GetID();
  }
  EXPECT_EQ(m_dataset.m_pDataFrame->FindColumnByID("S2"), nullptr);
  EXPECT_EQ(m_dataset.m_pDatabaseLink, nullptr);
  // The three refused deletions left no trace in the stack; the one revision belongs to the
  // removal of S2.
  EXPECT_EQ(Revisions(), 1u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
