/*
 * Exercises the flag and calibration edits of the frame changer on a small frame of five
 * ten-minute steps. The fixture writes columns, flags and links straight into the model under a
 * test write key; the tests then edit through the changer and read the model back. Return values
 * are checked along with the data, because the two can differ: an edit may report false and still
 * have stored something. The calls within a test build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/flags/flag_rule_results.h"
#include "engine/editing/modifications/flags/mod_results_add_remove_modify_flags.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

// The grid step counts microseconds while AddTicks moves dates by ticks, so the step is converted
// first.
constexpr std::int64_t kTicksPerStep = testing::kTenMinutes * kTicksPerMicrosecond;
using aeolyx_engine_lib::testing_support::M;

// A speed mean with an SD column and a direction column over five steps;
// the speed carries "Icing" on steps 1 and 2.
class FlagAndCalibrationEdits : public ::testing::Test {
 protected:
  FlagAndCalibrationEdits() {
    testing::SetGrid(m_frame, "2020-01-01T00:00+01:00", testing::kTenMinutes, 5);
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    m_pSpeed = &testing::AddColumn(m_frame, "WS", 3, 1);
    // This event is the history that ApplyCalibration has to undo before it applies new events.
    // The direction column gets none here, and NoHistoryNoRecalculation depends on that.
    m_pSpeed->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), m_frame.GetStart());
    m_pSpeed->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(1, 2)));
    m_pDirection = &testing::AddColumn(m_frame, "WD", 5, 1);
    m_pSD = &testing::AddColumn(m_frame, "WS SD", 3, 2);
    // The last argument asks for the reciprocal link too, so the SD column also points back to its
    // mean. Edits made on "WS" reach the SD column through this pair.
    m_pSpeed->AddLink(LINK_TO_STATISTIC, m_pSD, true);
  }

  CDataFrame m_frame;
  CDataColumn* m_pSpeed;
  CDataColumn* m_pDirection;
  CDataColumn* m_pSD;
  // Declared after m_frame, so it is built on a live frame and destroyed before it.
  CDataFrameChangerDoNothingOnDestruction m_changer{m_frame};
};

TEST_F(FlagAndCalibrationEdits, FlaggingAColumnAndItsChildren) {
  const CSegmentChain chain(m_frame, CSegment(3, 4));
  // Three calls that flag nothing: a flag the frame does not define, a column it does not have,
  // and an empty chain. The check on the SD column shows that they left no trace in the child
  // either.
  EXPECT_TRUE(m_changer.FlagColumn("WS", "Unknown", chain, true).empty());
  EXPECT_TRUE(m_changer.FlagColumn("Gone", "Icing", chain, true).empty());
  EXPECT_TRUE(m_changer.FlagColumn("WS", "Icing", CSegmentChain(m_frame), true).empty());
  EXPECT_TRUE(m_pSD->GetFlaggedSegments().IsEmpty());
  // One result per flagged column, the parent first. The speed already carries steps 1 and 2, yet
  // its result holds just 3 to 4, the segment of this call and not the union.
  const std::vector<CFlagRuleResults> results = m_changer.FlagColumn("WS", "Icing", chain, true);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].m_idColumn, "WS");
  EXPECT_EQ(results[1].m_idColumn, "WS SD");
  EXPECT_EQ(results[0].m_flaggedChain.GetSegments(), std::vector<CSegment>{CSegment(3, 4)});
  EXPECT_TRUE(m_pSD->GetFlaggedSegments().HasFlaggedSteps("Icing"));

  // There is no argument for the children, yet the SD column is changed as well. Segment bounds
  // are inclusive: 3 to 4 less step 4 leaves 3 to 3.
  EXPECT_TRUE(m_changer.RemoveFlagFromColumn("WS", "Icing", CSegmentChain(m_frame, CSegment(4, 4))));
  EXPECT_EQ(m_pSD->GetFlaggedSegments().GetChain("Icing").GetSegments(), std::vector<CSegment>{CSegment(3, 3)});
  // With false the children are left out: the speed loses its flags over the whole grid, while the
  // SD column keeps "Icing" on step 3.
  EXPECT_TRUE(m_changer.UnflagColumn("WS", CSegmentChain(m_frame, CSegment(0, 4)), false));
  EXPECT_FALSE(m_pSpeed->GetFlaggedSegments().HasFlaggedSteps("Icing"));
  EXPECT_TRUE(m_pSD->GetFlaggedSegments().HasFlaggedSteps("Icing"));
  EXPECT_FALSE(m_changer.UnflagColumn("Gone", CSegmentChain(m_frame, CSegment(0, 4)), true));
}

TEST_F(FlagAndCalibrationEdits, AssignedFlagsMustCoverTheFlagsInUse) {
  CFlagManager flags(nullptr);
  flags.AddFlagIfNew(CFlag("Shading", 0, true, false, ""));
  // All three IDs name a flag that the list defines, so the refusal below comes from the missing
  // "Icing" alone.
  flags.SetSpecialPurposeFlagIDs({"Shading", "Shading", "Shading"});
  // The speed column carries "Icing".
  EXPECT_FALSE(m_changer.AssignFlags(flags));
  flags.AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  EXPECT_TRUE(m_changer.AssignFlags(flags));
  EXPECT_TRUE(m_frame.GetFlagManager() == flags);
  // Assigning a list equal to the frame's own is no change and gives false.
  EXPECT_FALSE(m_changer.AssignFlags(flags));
  CFlagManager incomplete(nullptr);
  // This list does cover the flag in use, which leaves the unset IDs as the reason for the
  // refusal.
  incomplete.AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  EXPECT_FALSE(m_changer.AssignFlags(incomplete));  // no special-purpose IDs
}

TEST_F(FlagAndCalibrationEdits, FlagsRenamedRemovedAddedAndUpdated) {
  m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Birds", 1, true, true, ""));
  // Just the SD column carries "Birds", so its removal has to reach a column other than the speed.
  m_pSD->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Birds", CSegmentChain(m_frame, CSegment(0, 0)));
  CModResultsAddRemoveModifyFlags results;
  SFlagModification modification;
  // Special-purpose IDs that would name no flag refuse the whole change.
  modification.m_aRenames = {{"icing", "ICING"}};
  modification.m_SpecialPurposeFlagIDs = {"Nothing", "Nothing", "Nothing"};
  EXPECT_FALSE(m_changer.AddRemoveModifyFlags(modification, results));
  EXPECT_TRUE(m_frame.GetFlagManager().HasFlag("Icing"));
  // The exact spelling is compared, because letter case is all that the refused rename would have
  // altered.
  EXPECT_EQ(m_frame.GetFlagManager().GetFlagList()[0].m_sFlagID, "Icing");

  // Renamed although the old ID differs only in letter case; "Birds" goes;
  // "Shading" is new.
  modification.m_aRenames = {{"icing", "Ice"}, {"Birds", ""}};
  // These flags are matched against the IDs as they stand after the renames: "Ice" exists by then
  // and is updated, "Shading" does not and is added.
  modification.m_aFlags = {CFlag("Shading", 5, true, false, ""), CFlag("Ice", 7, true, false, "frozen")};
  modification.m_SpecialPurposeFlagIDs = {"Shading", "Ice", "Shading"};
  EXPECT_TRUE(m_changer.AddRemoveModifyFlags(modification, results));
  EXPECT_EQ(m_pSpeed->GetFlaggedSegments().GetFlagIDs(), std::set<std::string>{"Ice"});
  EXPECT_TRUE(m_pSD->GetFlaggedSegments().GetFlagIDs().empty());
  ASSERT_EQ(results.m_aRemovedFlags.size(), 1u);
  EXPECT_EQ(results.m_aRemovedFlags[0].m_sFlagID, "Birds");
  ASSERT_EQ(results.m_aAddedFlags.size(), 1u);
  EXPECT_EQ(results.m_aAddedFlags[0].m_sFlagID, "Shading");
  // The rename, then the update of the renamed flag.
  ASSERT_EQ(results.m_aModifiedFlags.size(), 2u);
  // Each entry pairs the flag before the change with the flag after it, so the old ID is read from
  // first and the new description from second.
  EXPECT_EQ(results.m_aModifiedFlags[0].first.m_sFlagID, "Icing");
  EXPECT_EQ(results.m_aModifiedFlags[1].second.m_sDescription, "frozen");
  EXPECT_EQ(results.m_InvalidDataIDChange, (CModResultsAddRemoveModifyFlags::SIDChange{"", "Ice"}));
  EXPECT_EQ(m_frame.GetFlagManager().GetSpecialPurposeFlagIDs(), (SSpecialPurposeFlagIDs{"Shading", "Ice", "Shading"}));
  // The same again changes nothing.
  EXPECT_FALSE(m_changer.AddRemoveModifyFlags(modification, results));
}

TEST_F(FlagAndCalibrationEdits, CalibrationEventsGoToTheChildrenToo) {
  CEventSequence<CCalibrationEvent> events;
  CCalibrationEvent event;
  event.m_fScale = 2.0f;
  events.AddEvent(event, m_frame.GetStart());
  EXPECT_FALSE(m_changer.SetCalibrationEvents("Gone", events));
  EXPECT_TRUE(m_changer.SetCalibrationEvents("WS", events));
  // The child had no events of its own; it now holds a sequence equal to its mean's.
  EXPECT_TRUE(m_pSD->GetOwnCalibrationEvents() == events);
  EXPECT_FALSE(m_changer.SetCalibrationEvents("WS", events));
}

TEST_F(FlagAndCalibrationEdits, ApplyingACalibrationRecalculatesTheValues) {
  m_pSpeed->GetValuesForWriting(TestWriteKey()) = {3.0f, M, 3.0f, 3.0f, 3.0f};
  m_pSD->GetValuesForWriting(TestWriteKey()).assign(5, 3.0f);
  CEventSequence<CCalibrationEvent> events;
  CCalibrationEvent event;
  event.m_fScale = 2.0f;
  event.m_fOffset = 1.0f;
  events.AddEvent(event, m_frame.GetStart());
  // The call on the child reports false and leaves its values at 3, as the 6 expected below shows.
  // The child is recalculated together with its mean.
  EXPECT_FALSE(m_changer.ApplyCalibration("WS SD", events));
  EXPECT_TRUE(m_changer.ApplyCalibration("WS", events));
  // Undoing the default event leaves 3, and 3 * 2 + 1 gives 7. The missing step stays missing.
  EXPECT_EQ(m_pSpeed->GetValues(), (std::vector<float>{7.0f, M, 7.0f, 7.0f, 7.0f}));
  EXPECT_EQ(m_pSD->GetValues(), std::vector<float>(5, 6.0f));  // no offset for a spread
  EXPECT_TRUE(m_pSD->GetOwnCalibrationEvents() == events);
  EXPECT_TRUE(m_changer.m_bValuesChangedOnFinish);
}

TEST_F(FlagAndCalibrationEdits, ACalibrationFromScaleZeroLeavesNoValue) {
  CEventSequence<CCalibrationEvent> zero;
  CCalibrationEvent event;
  event.m_fScale = 0.0f;
  zero.AddEvent(event, m_frame.GetStart());
  // Undoing this event would mean dividing by its scale of 0, so the uncalibrated reading cannot
  // be recovered and all five steps end up missing.
  m_pSpeed->GetOwnCalibrationEventsForWriting(TestWriteKey()) = zero;
  CEventSequence<CCalibrationEvent> one;
  one.AddEvent(CCalibrationEvent(), m_frame.GetStart());
  EXPECT_TRUE(m_changer.ApplyCalibration("WS", one));
  EXPECT_EQ(m_pSpeed->GetValues(), std::vector<float>(5, M));
}

TEST_F(FlagAndCalibrationEdits, NoHistoryNoRecalculation) {
  CEventSequence<CCalibrationEvent> events;
  CCalibrationEvent event;
  event.m_fScale = 2.0f;
  events.AddEvent(event, m_frame.GetStart());
  // The direction column has no calibration to undo.
  m_pDirection->GetValuesForWriting(TestWriteKey()).assign(5, 90.0f);
  // False says that no value was recalculated, not that nothing happened: the events are stored
  // all the same.
  EXPECT_FALSE(m_changer.ApplyCalibration("WD", events));
  EXPECT_EQ(m_pDirection->GetValues(), std::vector<float>(5, 90.0f));
  EXPECT_TRUE(m_pDirection->GetOwnCalibrationEvents() == events);
}

TEST_F(FlagAndCalibrationEdits, ARecalibratedDirectionStaysADirection) {
  m_pDirection->GetValuesForWriting(TestWriteKey()).assign(5, 350.0f);
  // With a history in place, unlike in the test above, the values can be recalculated.
  m_pDirection->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), m_frame.GetStart());
  CEventSequence<CCalibrationEvent> events;
  CCalibrationEvent event;
  event.m_fOffset = 20.0f;
  // From the third step on.
  events.AddEvent(CCalibrationEvent(), m_frame.GetStart());
  // Two steps after the start is index 2, so steps 0 and 1 fall under the default event and keep
  // 350.
  events.AddEvent(event, date_time_functions::AddTicks(m_frame.GetStart(), 2 * kTicksPerStep));
  EXPECT_TRUE(m_changer.ApplyCalibration("WD", events));
  // 350 + 20 = 370, which wraps round the circle to 10.
  EXPECT_EQ(m_pDirection->GetValues(), (std::vector<float>{350.0f, 350.0f, 10.0f, 10.0f, 10.0f}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
