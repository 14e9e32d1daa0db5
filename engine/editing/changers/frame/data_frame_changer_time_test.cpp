/*
 * Tests the frame changer's edits of the time axis: thresholds, step length, zone, reference date,
 * steps added or cut at either end, first set-up of the axis and blanking by segments. The fixture
 * gives each test a five-step frame whose speed column carries values, a calibration event and a
 * flag chain, so one edit can be checked on the axis and on the data attached to it. Refused edits
 * and edits without effect are checked beside the ones that change something.
 */
#include <gtest/gtest.h>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

// The time step counts microseconds while GetTicks() counts a finer unit, so a shift by whole
// steps must be scaled before start times are compared in ticks.
constexpr std::int64_t kTimeTicksPerStep = testing::kTenMinutes * kTicksPerMicrosecond;
using aeolyx_engine_lib::testing_support::M;

class TimeAxisEdits : public ::testing::Test {
 protected:
  // The grid must be set before the columns are filled: the calibration event takes its time from
  // the frame's start, and the flag chain is built on the frame's grid.
  TimeAxisEdits() {
    testing::SetGrid(m_frame, "2020-01-01T00:00+01:00", testing::kTenMinutes, 5);
    m_pSpeed = &testing::AddColumn(m_frame, "WS", 3, 1);
    m_pSpeed->GetValuesForWriting(TestWriteKey()) = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    m_pSpeed->GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), m_frame.GetStart());
    // Both ends of a segment count, so the flag covers indices 1 and 2, the values 2.0 and 3.0.
    m_pSpeed->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(1, 2)));
    m_pDirection = &testing::AddColumn(m_frame, "WD", 5, 1);
  }

  CDataFrame m_frame;
  CDataColumn* m_pSpeed;
  CDataColumn* m_pDirection;
  // Members are built in the order of declaration, so the changer must stay below the frame it is
  // bound to. It exists before the constructor body gives the frame its grid and columns.
  CDataFrameChangerDoNothingOnDestruction m_changer{m_frame};
};

TEST_F(TimeAxisEdits, ThresholdsAndTimeStep) {
  const float calm = m_frame.GetMetadata().m_fCalmThreshold;
  // A threshold that differs by one part in 100,000 counts as the same, so rounding does not
  // register as an edit.
  EXPECT_FALSE(m_changer.SetCalmThreshold(calm * 1.00001f));
  EXPECT_TRUE(m_changer.SetCalmThreshold(calm + 0.5f));
  EXPECT_TRUE(m_changer.SetColocationThreshold(m_frame.GetMetadata().m_fColocationThreshold + 1.0f));
  // Zero and negative steps are refused; the last value is the step the frame already has, which
  // is no change.
  for (const std::int64_t step : {std::int64_t{0}, std::int64_t{-5}, testing::kTenMinutes}) {
    EXPECT_FALSE(m_changer.SetTimeStep(step)) << step;
  }
  EXPECT_TRUE(m_changer.SetTimeStep(2 * testing::kTenMinutes));
  EXPECT_EQ(m_frame.GetTimeStep(), 2 * testing::kTenMinutes);
  // The count stays at 5 while the step doubles, so the axis now spans 100 minutes instead of 50.
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 5u);
}

TEST_F(TimeAxisEdits, TimeZoneKeepsTheInstantWhenBothZonesAreSet) {
  const SDateTime start = m_frame.GetStart();
  // The offset is in minutes: 60 is the +01:00 the grid was made with.
  EXPECT_FALSE(m_changer.SetTimeZone(60));
  EXPECT_TRUE(m_changer.SetTimeZone(0));
  EXPECT_EQ(m_frame.GetStart(), T("2019-12-31T23:00Z"));
  EXPECT_TRUE(date_time_functions::AreEqual(m_frame.GetStart(), start));
  EXPECT_EQ(m_pSpeed->GetOwnCalibrationEvents().GetTimeZone(), std::optional<std::int32_t>(0));
  EXPECT_EQ(m_pSpeed->GetFlaggedSegments().GetChain("Icing").GetReferenceDate(), T("2019-12-31T23:00Z"));
  // The flag is still found at index 1 because the chain's reference date moved along with the
  // frame's start.
  EXPECT_EQ(m_pSpeed->GetFlaggedSegments().GetFlagsAtIndex(1), std::set<std::string>{"Icing"});
  // From no zone only the zone is written.
  EXPECT_TRUE(m_changer.SetTimeZone(std::nullopt));
  const std::int64_t ticks = m_frame.GetStart().GetTicks();
  EXPECT_TRUE(m_changer.SetTimeZone(60));
  EXPECT_EQ(m_frame.GetStart().GetTicks(), ticks);
  EXPECT_EQ(m_pSpeed->GetOwnCalibrationEvents().GetEvents().begin()->first, ticks);
}

TEST_F(TimeAxisEdits, ANewReferenceDateMovesTheSeries) {
  EXPECT_FALSE(m_changer.SetReferenceDate(T("2020-01-01T00:00+01:00")));
  // The same instant in another zone.
  EXPECT_TRUE(m_changer.SetReferenceDate(T("2019-12-31T23:00Z")));
  EXPECT_EQ(m_frame.GetStart(), T("2019-12-31T23:00Z"));
  // The steps keep their instants and the readings stay as they were, so the mark for changed
  // values is not raised.
  EXPECT_FALSE(m_changer.m_bValuesChangedOnFinish);
  EXPECT_TRUE(m_changer.SetReferenceDate(T("2020-02-01T00:00Z")));
  EXPECT_EQ(m_frame.GetStart(), T("2020-02-01T00:00Z"));
  EXPECT_EQ(m_pSpeed->GetValues()[0], 1.0f);
  // The event was set at the old start and is now at the new one: what is attached to the steps
  // travels with them.
  EXPECT_EQ(m_pSpeed->GetOwnCalibrationEvents().GetEvents().begin()->first, T("2020-02-01T00:00Z").GetTicks());
  EXPECT_EQ(m_pSpeed->GetFlaggedSegments().GetFlagsAtIndex(1), std::set<std::string>{"Icing"});
}

TEST_F(TimeAxisEdits, StepsInsertedAndRemovedAtTheStart) {
  const SDateTime start = m_frame.GetStart();
  EXPECT_FALSE(m_changer.InsertTimeStepsAtStart(0));
  EXPECT_TRUE(m_changer.InsertTimeStepsAtStart(2));
  EXPECT_EQ(m_frame.GetStart().GetTicks(), start.GetTicks() - 2 * kTimeTicksPerStep);
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 7u);
  EXPECT_EQ(m_pSpeed->GetValues(), (std::vector<float>{M, M, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
  // Two steps in front turn the flagged indices 1 and 2 into 3 and 4, which leaves index 1 free.
  EXPECT_EQ(m_pSpeed->GetFlaggedSegments().GetFlagsAtIndex(3), std::set<std::string>{"Icing"});
  EXPECT_TRUE(m_pSpeed->GetFlaggedSegments().GetFlagsAtIndex(1).empty());
  EXPECT_TRUE(m_changer.m_bValuesChangedOnFinish);

  EXPECT_FALSE(m_changer.RemoveTimeStepsAtStart(0));
  // This takes off the two inserted steps and the first original one, so the frame starts one step
  // later than at first and the flag begins at index 0.
  EXPECT_TRUE(m_changer.RemoveTimeStepsAtStart(3));
  EXPECT_EQ(m_frame.GetStart().GetTicks(), start.GetTicks() + kTimeTicksPerStep);
  EXPECT_EQ(m_pSpeed->GetValues(), (std::vector<float>{2.0f, 3.0f, 4.0f, 5.0f}));
  EXPECT_EQ(m_pSpeed->GetFlaggedSegments().GetFlagsAtIndex(0), std::set<std::string>{"Icing"});
}

TEST_F(TimeAxisEdits, RemovingMoreStepsThanTheFrameHasEmptiesIt) {
  const SDateTime start = m_frame.GetStart();
  EXPECT_TRUE(m_changer.RemoveTimeStepsAtStart(10));
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 0u);
  EXPECT_TRUE(m_pSpeed->GetValues().empty() && m_pDirection->GetValues().empty());
  // The start moves by the ten steps asked for, not by the five that existed.
  EXPECT_EQ(m_frame.GetStart().GetTicks(), start.GetTicks() + 10 * kTimeTicksPerStep);
}

TEST_F(TimeAxisEdits, StepsRemovedAtTheEnd) {
  EXPECT_FALSE(m_changer.RemoveTimeStepsAtEnd(0));
  EXPECT_TRUE(m_changer.RemoveTimeStepsAtEnd(3));
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 2u);
  EXPECT_EQ(m_pSpeed->GetValues(), (std::vector<float>{1.0f, 2.0f}));
  // Indices 0 and 1 remain, so the flagged segment from 1 to 2 is clipped to index 1 alone.
  EXPECT_EQ(m_pSpeed->GetFlaggedSegments().GetChain("Icing").GetSegments(), std::vector<CSegment>{CSegment(1, 1)});
}

TEST_F(TimeAxisEdits, ARefusedRemovalLeavesEveryColumnWhole) {
  // A column that does not know its frame cannot be cut: found first.
  m_pDirection->GetDataFrameForWriting(TestWriteKey()) = nullptr;
  EXPECT_FALSE(m_changer.RemoveTimeStepsAtStart(2));
  EXPECT_FALSE(m_changer.RemoveTimeStepsAtEnd(2));
  m_pDirection->GetDataFrameForWriting(TestWriteKey()) = &m_frame;
  // The speed column comes before the faulty one, so checking each column just before cutting it
  // would already have shortened this one.
  EXPECT_EQ(m_pSpeed->GetValues().size(), 5u);
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 5u);
  EXPECT_EQ(m_frame.GetStart(), T("2020-01-01T00:00+01:00"));
  EXPECT_FALSE(m_changer.m_bValuesChangedOnFinish);
}

TEST_F(TimeAxisEdits, TheAxisIsInitialisedOnlyInAnEmptyFrame) {
  EXPECT_FALSE(m_changer.InitialiseTimeAxis(CDateRange(T("2021-01-01T00:00+01:00"), T("2021-01-01T01:00+01:00"))));
  CDataFrame empty;
  testing::SetGrid(empty, "2020-01-01T00:00Z", testing::kTenMinutes, 0);
  CDataFrameChangerDoNothingOnDestruction changer(empty);
  // The start of 00:05 is taken down to the ten-minute grid at 00:00, and the hour up to 01:00
  // makes six steps.
  EXPECT_TRUE(changer.InitialiseTimeAxis(CDateRange(T("2021-01-01T00:05Z"), T("2021-01-01T01:00Z"))));
  EXPECT_EQ(empty.GetStart(), T("2021-01-01T00:00Z"));
  EXPECT_EQ(empty.GetNumberOfTimeSteps(), 6u);
}

TEST_F(TimeAxisEdits, MissingValuesInSegmentsDropTheFlagsThere) {
  m_changer.SetValuesToMissingInSegments(*m_pSpeed, CSegmentChain(m_frame));
  EXPECT_FALSE(m_changer.m_bValuesChangedOnFinish);
  // Given on a grid a step earlier: the steps 2 and 3 of the frame.
  const CTimeContext earlier(T("2019-12-31T23:50+01:00"), testing::kTenMinutes);
  // Steps 3 and 4 counted from 23:50 begin at 00:20 and 00:30, where the frame holds 3.0 and 4.0.
  m_changer.SetValuesToMissingInSegments(*m_pSpeed, CSegmentChain(earlier, CSegment(3, 4)));
  EXPECT_EQ(m_pSpeed->GetValues(), (std::vector<float>{1.0f, 2.0f, M, M, 5.0f}));
  EXPECT_EQ(m_pSpeed->GetFlaggedSegments().GetChain("Icing").GetSegments(), std::vector<CSegment>{CSegment(1, 1)});
  // Another step names other times.
  m_changer.SetValuesToMissingInSegments(
      *m_pSpeed, CSegmentChain(CTimeContext(m_frame.GetStart(), 2 * testing::kTenMinutes), CSegment(0, 0)));
  EXPECT_EQ(m_pSpeed->GetValues()[0], 1.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
