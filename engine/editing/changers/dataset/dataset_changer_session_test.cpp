/*
 * Checks how the dataset changer groups tagged steps into one revision, and how it renames,
 * annotates, copies, trims and restores a whole dataset. In the session tests a registered runner
 * adds a fixed amount to column S1, which starts at 1, so the column's values show which runs
 * still count. Each step builds on the top revision left by the step before it, so the order of
 * the calls matters. The later tests work on the changer's other methods and look at the dataset's
 * frame, notes, database link and revision stack afterwards.
 */
#include "engine/editing/changers/dataset/dataset_changer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer_test_fixture.h"
#include "engine/editing/changers/dataset/dataset_changer_test_helpers.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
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
#include "engine/vocabulary/columns/scale_offset.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CScopedPreferences;
using testing::CScopedRunner;
using testing::CTestModResults;
using testing::CTestModSettings;

using CReceiver = testing::CStatusReceiver;
using testing::AddToColumnA;
using testing::DatasetChangerTest;

// Registers a runner that adds 1 to S1 and counts its calls. As the tests use them, session step 0
// applies a step, 1 replaces, 3 cancels and 4 closes the session.
class DatasetChangerSessionTest : public DatasetChangerTest {
 protected:
  static constexpr std::int32_t kKind = MOD_KIND_SPECIAL_ADJUSTMENTS;

  // A step of the tagged session; value tells steps apart.
  std::shared_ptr<IModResults> Step(std::int32_t step, std::int32_t value) {
    // The settings are made anew for each call, so anything the changer writes into them is lost
    // here. A test that needs to see that builds its own settings.
    CTestModSettings settings(kKind, value);
    settings.m_sSessionTag = "tag";
    settings.m_iSessionStep = step;
    return Apply(settings);
  }

  // Declared before the runner, which is given its address, so that the counter is destroyed after
  // it.
  int m_nCalls = 0;
  CScopedRunner m_runner{kKind, AddToColumnA(MOD_RESULTS_BEFORE_AND_AFTER, 1.0f, &m_nCalls)};
};

// Three steps take S1 from 1 to 4, and one undo takes back all three.
TEST_F(DatasetChangerSessionTest, StepsUpToTheCloseFormOneRevision) {
  ASSERT_NE(Step(0, 1), nullptr);
  ASSERT_NE(Step(0, 2), nullptr);
  ASSERT_NE(Step(4, 3), nullptr);
  ASSERT_EQ(Revisions(), 1u);
  const CRevision& top = m_dataset.m_revisionStack.m_aRevisions.back();
  // Closing releases the settings and results kept in memory for an open session. From then on
  // they are read from the revision's snapshots, as done below.
  EXPECT_EQ(top.m_pKeptSettings, nullptr);
  EXPECT_EQ(top.m_pKeptResults, nullptr);
  CTestModSettings settings(kKind);
  CTestModResults results(MOD_RESULTS_BEFORE_AND_AFTER);
  ASSERT_TRUE(top.LoadSnapshots(&settings, &results, nullptr));
  EXPECT_EQ(settings.m_iValue, 3);  // the last step's settings
  EXPECT_EQ(results.m_iValue, 3);   // the three steps' results merged
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 4.0f));
  EXPECT_TRUE(Undo());
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
  EXPECT_EQ(Revisions(), 0u);
}

TEST_F(DatasetChangerSessionTest, CancelUndoesTheWholeSession) {
  CTestModSettings plain(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  // A modification of another kind, without a tag, comes first. It must survive the cancel as a
  // revision of its own.
  CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET, AddToColumnA(MOD_RESULTS_BEFORE_AND_AFTER, 10.0f));
  ASSERT_NE(Apply(plain), nullptr);
  ASSERT_NE(Step(0, 1), nullptr);
  ASSERT_NE(Step(0, 2), nullptr);
  // A cancel gives back no results. S1 went 1, 11, 12, 13 and returns to 11: the two session steps
  // are gone and the plain modification remains.
  EXPECT_EQ(Step(3, 0), nullptr);
  EXPECT_EQ(Revisions(), 1u);
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 11.0f));
}

TEST_F(DatasetChangerSessionTest, ReplacingTheLastStepStartsTheSessionAnew) {
  ASSERT_NE(Step(0, 1), nullptr);
  ASSERT_NE(Step(0, 2), nullptr);
  // Built here and not through Step(), because the test reads the session step back after the
  // call.
  CTestModSettings settings(kKind, 5);
  settings.m_sSessionTag = "tag";
  settings.m_iSessionStep = 1;
  ASSERT_NE(Apply(settings), nullptr);
  // The changer turns the replacing step into an ordinary one in the caller's settings.
  EXPECT_EQ(settings.m_iSessionStep, 0);
  ASSERT_EQ(Revisions(), 1u);
  // Two steps had brought S1 to 3. Replacing undoes the whole session, back to 1, and then adds 1.
  // Had the first step been kept, the value would be 3.
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 2.0f));
  const CRevision& top = m_dataset.m_revisionStack.m_aRevisions.back();
  // The session is still open, so its latest settings are kept in memory.
  ASSERT_NE(top.m_pKeptSettings, nullptr);
  EXPECT_EQ(static_cast<const CTestModSettings&>(*top.m_pKeptSettings).m_iValue, 5);
}

TEST_F(DatasetChangerSessionTest, ARepeatedStepReturnsTheKeptResults) {
  ASSERT_NE(Step(0, 1), nullptr);
  ASSERT_NE(Step(0, 2), nullptr);
  // Equal to the last step, so the runner is not called again: the count stays at 2 and the kept
  // results of the session come back.
  const std::shared_ptr<IModResults> repeated = Step(0, 2);
  ASSERT_NE(repeated, nullptr);
  EXPECT_EQ(static_cast<const CTestModResults&>(*repeated).m_iValue, 2);  // both steps merged
  EXPECT_EQ(m_nCalls, 2);

  // A close that repeats the last step still writes the session's state.
  ASSERT_NE(Step(4, 2), nullptr);
  EXPECT_EQ(m_nCalls, 2);
  const CRevision& top = m_dataset.m_revisionStack.m_aRevisions.back();
  EXPECT_EQ(top.m_pKeptSettings, nullptr);
  CTestModSettings settings(kKind);
  CTestModResults results(MOD_RESULTS_BEFORE_AND_AFTER);
  ASSERT_TRUE(top.LoadSnapshots(&settings, &results, nullptr));
  EXPECT_EQ(settings.m_iValue, 2);
  EXPECT_EQ(results.m_iValue, 2);
}

TEST_F(DatasetChangerSessionTest, AFailedStepUndoesTheSession) {
  ASSERT_NE(Step(0, 1), nullptr);
  // Takes the place of the fixture's runner for this kind. It spoils the values before it throws,
  // so the check below proves that they are restored. Throwing an int shows that failures not
  // derived from std::exception are handled too.
  CScopedRunner failing(kKind, [](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
    dataset.m_pDataFrame->FindColumnByID("S1")->GetValuesForWriting(TestWriteKey()).assign(4, 0.0f);
    throw 1;
  });
  EXPECT_EQ(Step(0, 2), nullptr);
  EXPECT_EQ(Revisions(), 0u);
  // Back to 1, the state before the first step, and not to the 2 that the first step had reached:
  // a failure costs the whole session.
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 1.0f));
  EXPECT_EQ(m_pReceiver->m_asTexts, std::vector<std::string>{"Aeolyte failed to make the modification to `DS1`"});
}

class DatasetChangerWholeDatasetTest : public DatasetChangerTest {};

TEST_F(DatasetChangerWholeDatasetTest, RenamingFollowsTheWorkbooksRules) {
  CWorkbook workbook;
  auto other = std::make_unique<CDataset>();
  other->m_sDatasetID = "DS2";
  other->m_pWorkbook = &workbook;
  workbook.m_apDatasets.push_back(std::move(other));
  m_dataset.m_pWorkbook = &workbook;
  // An expression that refers to a column by dataset ID, which has to follow the renaming or it
  // would point to a dataset that no longer exists under that ID.
  CColumnExpression expression;
  expression.m_kColumnAnchor = TriKey("DS1", "", "S2");
  m_dataset.m_pDataFrame->FindColumnByID("S1")->GetColumnExpressionsForWriting(TestWriteKey()).emplace(1, expression);

  CDatasetChanger changer(m_dataset);
  // An empty ID throws, while an ID taken by another dataset, compared without regard to case, and
  // the present ID are merely refused. None of the three changes the dataset.
  EXPECT_THROW(changer.SetDatasetID(""), std::runtime_error);
  EXPECT_FALSE(changer.SetDatasetID("ds2"));
  EXPECT_FALSE(changer.SetDatasetID("DS1"));
  EXPECT_EQ(m_dataset.m_sDatasetID, "DS1");
  EXPECT_TRUE(changer.SetDatasetID("Mast"));
  EXPECT_EQ(m_dataset.m_sDatasetID, "Mast");
  EXPECT_EQ(m_dataset.m_pDataFrame->FindColumnByID("S1")->GetColumnExpressions().at(1).m_kColumnAnchor.m_sDatasetID,
            "Mast");
}

TEST_F(DatasetChangerWholeDatasetTest, NotesOnOlderDatabasesReplaceTheFirstNote) {
  CDatasetChanger changer(m_dataset);
  EXPECT_TRUE(changer.AddHistoryNote("first"));
  ASSERT_EQ(m_dataset.m_esUserNotes.GetNumberOfEvents(), 1u);
  m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  // At database interface revision 8 the first note stays in front when another is added. At
  // revision 7, below, the new note takes its place and a single note is left.
  m_dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision = 8;
  EXPECT_TRUE(changer.AddHistoryNote("second"));
  EXPECT_EQ(m_dataset.m_esUserNotes.GetEvents().begin()->second, "first");
  EXPECT_TRUE(m_dataset.m_pDatabaseLink->m_bChanged);
  m_dataset.m_pDatabaseLink->m_iDatabaseInterfaceRevision = 7;
  EXPECT_TRUE(changer.AddHistoryNote("third"));
  EXPECT_EQ(m_dataset.m_esUserNotes.GetNumberOfEvents(), 1u);
  EXPECT_EQ(m_dataset.m_esUserNotes.GetEvents().begin()->second, "third");
}

TEST_F(DatasetChangerWholeDatasetTest, CopiesTakeTheFrameAndOptionallyTheHistory) {
  CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET, AddToColumnA(MOD_RESULTS_BEFORE_AND_AFTER, 1.0f));
  CTestModSettings settings(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  ASSERT_NE(Apply(settings), nullptr);
  m_dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
  m_dataset.m_pDatabaseLink->m_sDatabaseKey = "key";
  m_dataset.m_pDatabaseLink->m_connectionProperties.m_sPassword = "0123456789abcdef0123456789abcdef";
  m_dataset.m_esReviewerEvents.AddEvent("checked", testing::T("2020-01-01T00:00"));

  CDataset plain;
  CDatasetChanger(plain).CopyDatasetFrom(m_dataset);
  EXPECT_EQ(plain.m_sDatasetID, "DS1");
  // The copied frame must point back to the dataset that now owns it, not to the source.
  EXPECT_EQ(plain.m_pDataFrame->GetDataset(), &plain);
  EXPECT_EQ(plain.m_pDataFrame->FindColumnByID("S1")->GetValues(), std::vector<float>(4, 2.0f));
  EXPECT_TRUE(plain.m_revisionStack.m_aRevisions.empty());
  ASSERT_NE(plain.m_pDatabaseLink, nullptr);

  CDataset exported;
  // The first switch brings the revisions along, here "rev1" from the modification above. The
  // reviewer event stays behind.
  CDatasetChanger(exported).CopyDatasetForExport(m_dataset, true, false);
  EXPECT_EQ(exported.m_revisionStack.GetRevisionIDs(), std::vector<std::string>{"rev1"});
  EXPECT_TRUE(exported.m_esReviewerEvents.IsEmpty());
  // The exported copy carries neither the connection nor its password.
  EXPECT_EQ(exported.m_pDatabaseLink, nullptr);
  EXPECT_EQ(Values("S1"), std::vector<float>(4, 2.0f));
}

// The copy for export shares the source's values until either writes: a
// write through any of the column's writers reaches only the dataset it is
// made on.
TEST_F(DatasetChangerWholeDatasetTest, TheExportCopySharesValuesUntilEitherWrites) {
  const std::vector<float> original{1.0f, 2.0f, 3.0f, 4.0f};
  struct SWriter {
    const char* m_sWhat;
    std::function<void(CDataColumn&)> m_write;
  };
  // Each way of writing a column changes at least one value, so a write that had no effect would
  // be noticed. Scaling by 3, for instance, gives 3, 6, 9, 12, and scale 2 with offset 1 gives 3,
  // 5, 7, 9.
  const SWriter writers[] = {
      {"values for writing", [](CDataColumn& c) { c.GetValuesForWriting(TestWriteKey())[1] = 7.0f; }},
      {"data point changer", [](CDataColumn& c) { CDataColumnChangerForSettingDataPoints(c).GetValues()[1] = 7.0f; }},
      {"usable values scaled", [](CDataColumn& c) { CDataColumnChangerForSettingDataPoints(c).ScaleUsableValues(3.0f); }},
      {"values swapped",
       [](CDataColumn& c) {
         std::vector<float> values(4, 7.0f);
         // A failed ASSERT leaves this lambda, not the test, and it needs a function returning
         // void.
         ASSERT_TRUE(c.SwapValues(values));
       }},
      {"scale and offset",
       [](CDataColumn& c) {
         ASSERT_TRUE(c.ApplyScaleAndOffset(SScaleOffset{2.0f, 1.0f}, CSegmentChain(*c.GetDataFrame(), CSegment(0, 3))));
       }},
  };
  for (const SWriter& writer : writers) {
    for (const bool onCopy : {true, false}) {
      SCOPED_TRACE(std::string(writer.m_sWhat) + (onCopy ? " on the copy" : " on the source"));
      // The round before may have written to the source, so its values are put back first. This
      // has to come before the copy is made, as a write afterwards would end the sharing that is
      // checked below.
      m_dataset.m_pDataFrame->FindColumnByID("S1")->GetValuesForWriting(TestWriteKey()) = original;
      CDataset copy;
      CDatasetChanger(copy).CopyDatasetForExport(m_dataset, false, false);
      CDataColumn& copied = *copy.m_pDataFrame->FindColumnByID("S1");
      CDataColumn& source = *m_dataset.m_pDataFrame->FindColumnByID("S1");
      // Shared, not copied, while neither writes.
      ASSERT_EQ(copied.GetValues().data(), source.GetValues().data());
      EXPECT_EQ(copy.m_pDataFrame->GetNumberOfTimeSteps(), 4u);
      writer.m_write(onCopy ? copied : source);
      // The side that was not written keeps the original values, and the next line makes sure that
      // the write did reach the other side.
      EXPECT_EQ((onCopy ? source : copied).GetValues(), original);
      EXPECT_NE((onCopy ? copied : source).GetValues(), original);
      EXPECT_EQ(copy.m_pDataFrame->FindColumnByID("S2")->GetValues(), std::vector<float>(4, 1.0f));
    }
  }

  // A modification of the source, and the copy's frame replaced as the
  // resampled export replaces it; then the source goes, and the copy keeps
  // its values.
  m_dataset.m_pDataFrame->FindColumnByID("S1")->GetValuesForWriting(TestWriteKey()) = original;
  auto copy = std::make_unique<CDataset>();
  CDatasetChanger(*copy).CopyDatasetForExport(m_dataset, true, false);
  CScopedRunner runner(MOD_KIND_APPLY_SCALE_AND_OFFSET, AddToColumnA(MOD_RESULTS_BEFORE_AND_AFTER, 1.0f));
  CTestModSettings settings(MOD_KIND_APPLY_SCALE_AND_OFFSET);
  // Runs with the copy still sharing the source's values, so the runner's addition must not reach
  // the copy.
  ASSERT_NE(Apply(settings), nullptr);
  EXPECT_EQ(Values("S1"), (std::vector<float>{2.0f, 3.0f, 4.0f, 5.0f}));
  EXPECT_EQ(copy->m_pDataFrame->FindColumnByID("S1")->GetValues(), original);
  CDataset other;
  CDatasetChanger(other).CopyDatasetForExport(m_dataset, false, false);
  // The second copy starts with the modified values and then takes over the frame of the first,
  // which holds the original ones. The source must notice nothing of this.
  CDataFrameChangerComplete(*other.m_pDataFrame).AssignDataFrame(*copy->m_pDataFrame);
  EXPECT_EQ(Values("S1"), (std::vector<float>{2.0f, 3.0f, 4.0f, 5.0f}));
  // Destroys the source's old frame. Both copies must still hold the values they shared with it.
  m_dataset.m_pDataFrame = std::make_unique<CDataFrame>(&m_dataset);
  EXPECT_EQ(other.m_pDataFrame->FindColumnByID("S1")->GetValues(), original);
  EXPECT_EQ(copy->m_pDataFrame->FindColumnByID("S1")->GetValues(), original);
}

TEST_F(DatasetChangerWholeDatasetTest, RecordsAndTrimsRevisions) {
  CDatasetChanger changer(m_dataset);
  CTextFileReadSettings fileSettings;
  // Recorded as the first revision, "rev1", under the text-file kind of its settings. The
  // replacement of the frame below becomes "rev2".
  changer.RecordFileImport(fileSettings, CTestModResults(MOD_RESULTS_FILE_IMPORT, 1));
  CDataFrame newFrame;
  testing::SetGrid(newFrame, "2021-01-01T00:00", testing::kTenMinutes, 2);
  testing::AddColumn(newFrame, "N", 1, 1, 5.0f);
  changer.RecordModificationAndReplaceFrame(CTestModSettings(MOD_KIND_APPLY_SCALE_AND_OFFSET),
                                            CTestModResults(MOD_RESULTS_BEFORE_AND_AFTER, 1), newFrame,
                                            testing::T("2021-01-01T00:00"), testing::T("2021-01-01T00:01"));
  ASSERT_EQ(Revisions(), 2u);
  EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions[0].m_iSettingsKind, MOD_KIND_TEXT_FILE_READ);
  // The new frame takes the place of the old one entirely: S1 and S2 are gone and the dataset is
  // set as the owner of the frame.
  EXPECT_EQ(m_dataset.m_pDataFrame->GetColumnIDs(), std::vector<std::string>{"N"});
  EXPECT_EQ(m_dataset.m_pDataFrame->GetDataset(), &m_dataset);

  EXPECT_FALSE(changer.TrimThisAndOlderRevisions("unknown"));
  // Trimming takes the values from the named revision and every older one but leaves the revisions
  // on the stack. An unknown ID trims nothing and returns false.
  EXPECT_TRUE(changer.TrimThisAndOlderRevisions("rev2"));
  EXPECT_FALSE(m_dataset.m_revisionStack.m_aRevisions[0].m_bHasValues);
  EXPECT_FALSE(m_dataset.m_revisionStack.m_aRevisions[1].m_bHasValues);
}

TEST(DatasetChangerUndo, AnUndoneRevisionsFrameIsNotFoundUnderItsReusedID) {
  CDataset m_dataset;
  m_dataset.m_sDatasetID = "Mast";
  testing::SetGrid(*m_dataset.m_pDataFrame, "2020-01-01T00:00:00", testing::kTenMinutes, 100);
  testing::AddColumn(*m_dataset.m_pDataFrame, "Speed 80", 3, 1, 80.0f);
  // A revision that keeps the current frame (with its values), pushed as
  // the top; then the current frame's values change.
  const auto PushRevision = [&m_dataset](float newValue) {
    // The snapshot is taken before the values change, so the revision holds the state that an undo
    // returns to.
    CRevision revision;
    revision.SnapshotFrame(*m_dataset.m_pDataFrame, true);
    m_dataset.m_revisionStack.Push(revision);
    m_dataset.m_pDataFrame->FindColumnByID("Speed 80")->GetValuesForWriting(TestWriteKey()).assign(100, newValue);
  };
  PushRevision(5.0f);
  // A copy of the ID, because the undo removes the revision that holds it.
  const std::string id = m_dataset.m_revisionStack.m_aRevisions.back().m_idRevision;
  // Asking for the frame by revision ID also places it among the archived frames, which is what
  // the undo must clear out again.
  EXPECT_EQ(m_dataset.GetDataFrame(id)->FindColumnByID("Speed 80")->GetValues()[0], 1.0f);
  {
    CDatasetChanger changer(m_dataset);
    ASSERT_TRUE(changer.UndoLastRevision());
  }
  EXPECT_TRUE(m_dataset.m_mapArchivedDataFrames.empty());
  m_dataset.m_pDataFrame->FindColumnByID("Speed 80")->GetValuesForWriting(TestWriteKey()).assign(100, 9.0f);
  PushRevision(6.0f);
  // The new revision gets the ID of the undone one. Had the archived frame been left under that
  // ID, the next line would find its old value 1 and not the 9 that was current when this revision
  // was made.
  ASSERT_EQ(m_dataset.m_revisionStack.m_aRevisions.back().m_idRevision, id);
  EXPECT_EQ(m_dataset.GetDataFrame(id)->FindColumnByID("Speed 80")->GetValues()[0], 9.0f);

  // The last lookup filled the archive again, so the reset has both a frame and a revision to
  // clear.
  m_dataset.Reset();
  EXPECT_TRUE(m_dataset.m_mapArchivedDataFrames.empty());
  EXPECT_TRUE(m_dataset.m_revisionStack.m_aRevisions.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
