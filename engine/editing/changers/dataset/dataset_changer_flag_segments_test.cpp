/*
 * Runs hand-made flag instructions through CDatasetChanger::ApplyModification and checks the
 * flags, statistics, revisions and warnings they leave on a small dataset. A test starts a session
 * on the settings, sets the pending instructions and then calls Apply with a session step: 2
 * applies and keeps the session open, 3 cancels it and 4 closes it. The session has to be started
 * first, as it names the dataset the instructions are meant for. What carries a session from one
 * application to the next is the settings object and the dataset's revision stack, since each
 * Apply uses a new changer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using CReceiver = testing::CStatusReceiver;

// Both ends of the segment are included: first 1 and last 3 cover steps 1, 2 and 3.
SFlagInstruction Instruction(const std::string& flag, std::int32_t type, std::vector<std::string> columns,
                             std::int64_t first, std::int64_t last) {
  // The chain counts its steps from the same start and with the same step length as the fixture's
  // grid, so index 0 is the frame's first row.
  CSegmentChain chain(CTimeContext(testing::T("2020-01-01T00:00"), testing::kTenMinutes));
  chain.AppendSegment(CSegment(first, last));
  return SFlagInstruction(flag, type, std::move(columns), std::move(chain));
}

// Six steps of ten minutes with two columns, S1 and S2. The expected counts in the tests start
// from these six values per column.
class FlagSegmentsRunnerTest : public ::testing::Test {
 protected:
  FlagSegmentsRunnerTest() {
    // The runner compares this ID with the one given to StartSession and does nothing when they
    // differ.
    m_dataset.m_sDatasetID = "DS1";
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "DS1";
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
    testing::AddColumn(frame, "S1", 3, 1, 10.0f);
    testing::AddColumn(frame, "S2", 3, 1, 20.0f);
    // Both flags are kept out of calculations, so each flagged step lowers a column's "after"
    // count by one.
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 255, true, false, "Ice"));
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Tower", 0, true, false, "Shade"));
  }

  // The step is set on each call because an application puts it back to 0, as the session test
  // checks.
  std::shared_ptr<IModResults> Apply(CModSettingsFlagSegments& settings, std::int32_t step) {
    settings.m_iSessionStep = step;
    CDatasetChanger changer(m_dataset);
    return changer.ApplyModification(settings, m_pReceiver);
  }
  // The flags of the column at each step, joined: "Icing+Tower".
  std::vector<std::string> Flags(const std::string& columnID) const {
    const CDataColumn* column = m_dataset.m_pDataFrame->FindColumnByID(columnID);
    std::vector<std::string> steps;
    // Six is the grid length set in the constructor; a step without flags gives an empty string.
    for (std::int64_t i = 0; i < 6; ++i) {
      std::string text;
      for (const std::string& flag : column->GetFlaggedSegments().GetFlagsAtIndex(i)) {
        text += (text.empty() ? "" : "+") + flag;
      }
      steps.push_back(text);
    }
    return steps;
  }
  std::size_t Revisions() const { return m_dataset.m_revisionStack.m_aRevisions.size(); }

  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
  std::shared_ptr<CReceiver> m_pReceiver = std::make_shared<CReceiver>();
};

// Four applications with the same settings object must pile up in one revision, which closing
// completes and a single undo takes back.
TEST_F(FlagSegmentsRunnerTest, ASessionIsOneRevisionOfItsInstructions) {
  CModSettingsFlagSegments settings;
  settings.StartSession("DS1", true);
  settings.SetPendingInstruction(Instruction("Icing", FLAG_INSTRUCTION_APPLY, {"S1", "S2"}, 1, 3));
  ASSERT_NE(Apply(settings, 2), nullptr);
  EXPECT_EQ(settings.m_iSessionStep, 0);
  EXPECT_NE(std::find(m_pReceiver->m_asTexts.begin(), m_pReceiver->m_asTexts.end(), "Applying flags..."),
            m_pReceiver->m_asTexts.end());
  settings.SetPendingInstruction(Instruction("Tower", FLAG_INSTRUCTION_APPLY, {"S1"}, 3, 4));
  ASSERT_NE(Apply(settings, 2), nullptr);
  settings.SetPendingInstruction(Instruction("Icing", FLAG_INSTRUCTION_REMOVE, {"S1"}, 1, 1));
  ASSERT_NE(Apply(settings, 2), nullptr);
  settings.SetPendingInstruction(Instruction("", FLAG_INSTRUCTION_REMOVE_ALL, {"S2"}, 3, 3));
  ASSERT_NE(Apply(settings, 2), nullptr);
  // S1 got Icing on 1 to 3 and Tower on 3 to 4, then lost Icing on 1. That leaves Icing on 2, both
  // on 3 and Tower on 4.
  EXPECT_EQ(Flags("S1"), (std::vector<std::string>{"", "", "Icing", "Icing+Tower", "Tower", ""}));
  // S2 got Icing on 1 to 3, and the removal of all flags cleared step 3.
  EXPECT_EQ(Flags("S2"), (std::vector<std::string>{"", "Icing", "Icing", "", "", ""}));
  EXPECT_EQ(Revisions(), 1u);

  settings.ResetPendingInstructions();
  // Closes the session without a further instruction, so the effect reported has to come from the
  // earlier applications.
  const std::shared_ptr<IModResults> closed = Apply(settings, 4);
  ASSERT_NE(closed, nullptr);
  EXPECT_TRUE(closed->HasEffect());
  ASSERT_EQ(Revisions(), 1u);
  const CRevision& top = m_dataset.m_revisionStack.m_aRevisions.back();
  // Once the session is closed the revision no longer holds the settings object, so the test reads
  // the settings back from the snapshots.
  EXPECT_EQ(top.m_pKeptSettings, nullptr);
  CModSettingsFlagSegments recorded;
  CModResultsBeforeAndAfter results;
  ASSERT_TRUE(top.LoadSnapshots(&recorded, &results, nullptr));
  ASSERT_EQ(recorded.m_aRecordedInstructions.size(), 4u);
  EXPECT_EQ(recorded.m_aRecordedInstructions[2].m_iType, FLAG_INSTRUCTION_REMOVE);
  // Two applies, one remove and one remove-all are recorded; the repeated type is listed once.
  EXPECT_EQ(recorded.GetInstructionTypes(), (std::vector<std::int32_t>{0, 1, 2}));
  // Before and after of every column; Icing is kept out of calculations.
  EXPECT_EQ(results.GetColumnData("S2").m_statsBefore.m_nCount, 6u);
  // Steps 1 and 2 of S2 still carry Icing, so 6 - 2 = 4 values count.
  EXPECT_EQ(results.GetColumnData("S2").m_statsAfter.m_nCount, 4u);

  // Undo takes the whole session back.
  CDatasetChanger changer(m_dataset);
  ASSERT_TRUE(changer.UndoLastRevision());
  EXPECT_EQ(Flags("S1"), std::vector<std::string>(6, ""));
}

// Cancelling must take back the session's revision and no more: the change made before it stays,
// and the modified state follows what the caller passed to StartSession.
TEST_F(FlagSegmentsRunnerTest, CancelUndoesAndRestoresTheSavedState) {
  for (const bool modifiedAtStart : {false, true}) {
    SCOPED_TRACE(modifiedAtStart);
    // An unsaved change before the session.
    CModSettingsFlagSegments earlier;
    earlier.StartSession("DS1", true);
    earlier.SetPendingInstruction(Instruction("Tower", FLAG_INSTRUCTION_APPLY, {"S2"}, 5, 5));
    ASSERT_NE(Apply(earlier, 4), nullptr);
    // Counted rather than written as a number, because the dataset is shared by both passes and
    // keeps the revisions of the first.
    const std::size_t revisions = Revisions();
    // Makes sure that the dataset is modified before the session starts, so that reading as saved
    // afterwards can come from the cancel alone.
    ASSERT_TRUE(m_dataset.IsModified());

    CModSettingsFlagSegments settings;
    settings.StartSession("DS1", modifiedAtStart);
    settings.SetPendingInstruction(Instruction("Icing", FLAG_INSTRUCTION_APPLY, {"S1"}, 0, 5));
    ASSERT_NE(Apply(settings, 2), nullptr);
    EXPECT_EQ(Revisions(), revisions + 1);
    // A cancelled session has no results to show, hence null, where the applications in the other
    // tests return an object.
    EXPECT_EQ(Apply(settings, 3), nullptr);
    EXPECT_EQ(Revisions(), revisions);
    EXPECT_EQ(Flags("S1"), std::vector<std::string>(6, ""));
    // The caller said whether the dataset had unsaved changes when the
    // session began: without them it reads as saved again.
    EXPECT_EQ(m_dataset.IsModified(), modifiedAtStart);
  }
}

TEST_F(FlagSegmentsRunnerTest, UndefinedFlags) {
  struct SCase {
    const char* m_sName;
    SFlagInstruction m_instruction;
    // Stands for the flag and the warning alike: an undefined flag is either added and reported,
    // or neither.
    bool m_bFlagAdded;
  };
  const SCase cases[] = {
      {"apply with columns", Instruction("Bird", FLAG_INSTRUCTION_APPLY, {"S1"}, 2, 2), true},
      {"apply without columns", Instruction("Bird", FLAG_INSTRUCTION_APPLY, {}, 2, 2), false},
      {"remove", Instruction("Bird", FLAG_INSTRUCTION_REMOVE, {"S1"}, 2, 2), false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    // A new receiver for each case, so that a warning from an earlier case cannot be taken for one
    // of this case.
    auto receiver = std::make_shared<CReceiver>();
    m_pReceiver = receiver;
    CModSettingsFlagSegments settings;
    settings.StartSession("DS1", true);
    settings.SetPendingInstruction(c.m_instruction);
    ASSERT_NE(Apply(settings, 2), nullptr);
    const CFlag* added = m_dataset.m_pDataFrame->GetFlagManager().FindFlag("Bird");
    ASSERT_EQ(added != nullptr, c.m_bFlagAdded);
    EXPECT_EQ(receiver->HasExceptions(), c.m_bFlagAdded);
    // The checks below read the added flag, which is null in the other cases.
    if (!c.m_bFlagAdded) {
      continue;
    }
    EXPECT_FALSE(added->m_bIncludeInCalculations);
    EXPECT_TRUE(added->m_bDisplayInTimeSeriesGraphs);
    EXPECT_EQ(added->m_sDescription,
              "Added during flag segment operation because it was not defined as part of the instructions");
    EXPECT_EQ(Flags("S1")[2], "Bird");
    const callbacks::general_exception warning = receiver->GetFirstException();
    EXPECT_STREQ(warning.what(), "WARNING_FLAG_DEFAULT_FLAG_CREATED");
    EXPECT_EQ(warning.GetDetail(), "Did not find the `Bird` in the dataset or manual flag instructions.");
    // Undo takes the flag's steps back.
    CDatasetChanger changer(m_dataset);
    // Also needed by the cases that follow: they expect "Bird" to be undefined, and the definition
    // goes away with the undo.
    ASSERT_TRUE(changer.UndoLastRevision());
    EXPECT_EQ(m_dataset.m_pDataFrame->GetFlagManager().FindFlag("Bird"), nullptr);
  }
}

TEST_F(FlagSegmentsRunnerTest, AnApplicationThatClosesAtOnce) {
  // As a dropped file applies: a new session, closed by its only step.
  CModSettingsFlagSegments settings;
  settings.StartSession("DS1", false);
  // The order matters: Tower is put on steps 0 and 1, then step 1 is cleared, which leaves step 0.
  // In reverse, both steps would stay flagged.
  settings.m_oPendingInstructions =
      std::vector<SFlagInstruction>{Instruction("Tower", FLAG_INSTRUCTION_APPLY, {"S2"}, 0, 1),
                                    Instruction("", FLAG_INSTRUCTION_REMOVE_ALL, {"S2"}, 1, 1)};
  // With the flagged segments switch off, closing would ask for a database disconnect; the test
  // expects none.
  settings.m_abDatabaseSwitches.fill(true);
  const std::shared_ptr<IModResults> applied = Apply(settings, 4);
  ASSERT_NE(applied, nullptr);
  // A cast to a reference throws when the type is wrong, so the test fails here instead of reading
  // null.
  const auto& results = dynamic_cast<const CModResultsBeforeAndAfter&>(*applied);
  // No earlier application opened the session, so this one records its own "before" and, on
  // closing, its own "after": 6 values, then 5 with step 0 flagged.
  EXPECT_EQ(results.GetColumnData("S2").m_statsBefore.m_nCount, 6u);
  EXPECT_EQ(results.GetColumnData("S2").m_statsAfter.m_nCount, 5u);
  EXPECT_FALSE(applied->NeedsDatabaseDisconnect());
  EXPECT_EQ(Flags("S2"), (std::vector<std::string>{"Tower", "", "", "", "", ""}));
  ASSERT_EQ(Revisions(), 1u);
  CModSettingsFlagSegments recorded;
  ASSERT_TRUE(m_dataset.m_revisionStack.m_aRevisions.back().LoadSnapshots(&recorded, nullptr, nullptr));
  EXPECT_EQ(recorded.m_aRecordedInstructions.size(), 2u);
}

// The settings name DS2 while the dataset is DS1. The runner still returns results rather than
// null, but they are empty and S1 stays unflagged, even at the closing step.
TEST_F(FlagSegmentsRunnerTest, SettingsOfAnotherDatasetChangeNothing) {
  CModSettingsFlagSegments settings;
  settings.StartSession("DS2", true);
  settings.SetPendingInstruction(Instruction("Icing", FLAG_INSTRUCTION_APPLY, {"S1"}, 0, 5));
  const std::shared_ptr<IModResults> results = Apply(settings, 4);
  ASSERT_NE(results, nullptr);
  EXPECT_FALSE(results->HasEffect());
  EXPECT_EQ(Flags("S1"), std::vector<std::string>(6, ""));
}

}  // namespace
}  // namespace aeolyx_engine_lib
