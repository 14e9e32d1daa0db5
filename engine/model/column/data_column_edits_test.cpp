/*
 * Runs the edits of a column on twenty ten-minute steps whose values equal their indices, so that
 * a moved or removed value can be told by its number. The tests follow values, flags and
 * calibration events together, because an edit of the time axis must keep all three in line. They
 * also cover requests that change nothing, shifts that are refused, and the order in which
 * calculated columns that depend on each other are brought up to date.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/columns/scale_offset.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;
using testing::T;

// The frame owns the column, and the fixture holds a reference to it for the length of a test.
class ColumnEdits : public ::testing::Test {
 protected:
  ColumnEdits() : m_column(testing::AddColumn(m_frame, "ws", 1, 1)) {
    // The grid is set after the column was added, so the values are brought to its twenty steps by
    // hand.
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 20);
    m_column.GetValuesForWriting(TestWriteKey()).resize(20);
    for (std::size_t i = 0; i < 20; ++i) {
      m_column.GetValuesForWriting(TestWriteKey())[i] = static_cast<float>(i);
    }
  }

  // A chain on the frame's own grid, both ends included.
  CSegmentChain Chain(std::int64_t first, std::int64_t last) const {
    return CSegmentChain(m_frame, CSegment(first, last));
  }
  // The flagged steps as text, which makes a failed comparison readable.
  std::string FlagText(const char* flagID) const {
    return m_column.GetFlaggedSegments().GetSegmentChainForFlag(flagID).ToIndexText();
  }

  // Must stay before m_column: members are initialised in the order of declaration, and AddColumn
  // needs a finished frame.
  CDataFrame m_frame;
  CDataColumn& m_column;
};

TEST_F(ColumnEdits, NothingToDoAnswersFalse) {
  EXPECT_FALSE(m_column.RemoveLeadingTimeSteps(0, T("2020-01-01T00:00")));
  EXPECT_FALSE(m_column.RemoveTrailingTimeSteps(0));
  EXPECT_FALSE(m_column.ChangeStart(T("2020-01-01T00:00"), T("2020-01-01T00:00")));
  EXPECT_FALSE(m_column.ShiftValues(CDateRange(T("2020-01-01T00:00"), T("2020-01-01T01:00")), 0));
  // A default pair has scale 1 and offset 0, so it has no effect.
  EXPECT_FALSE(m_column.ApplyScaleAndOffset(SScaleOffset{}, Chain(0, 19)));
  EXPECT_EQ(m_column.GetValues().size(), 20u);
}

TEST_F(ColumnEdits, RemovingLeadingStepsKeepsFlagsAndCalibrationInPlace) {
  m_column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("icing", Chain(5, 15));
  CCalibrationEvent changed;
  changed.m_fScale = 0.5f;
  m_column.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), T("2020-01-01T00:00"));
  m_column.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(changed, T("2020-01-01T00:30"));
  // Ten steps of ten minutes after the old start. The method takes this date from the caller and
  // does not work it out.
  const SDateTime newStart = T("2020-01-01T01:40");
  EXPECT_TRUE(m_column.RemoveLeadingTimeSteps(10, newStart));
  EXPECT_EQ(m_column.GetValues().front(), 10.0f);
  EXPECT_EQ(m_column.GetValues().size(), 10u);
  // Of steps 5 to 15, 10 to 15 remain and are counted from the new start as 0 to 5.
  EXPECT_EQ(FlagText("icing"), CSegmentChain(CTimeContext(newStart, testing::kTenMinutes), CSegment(0, 5)).ToIndexText());
  // The event of 00:30 lay in the removed span, but its scale must still apply to the values that
  // are left.
  EXPECT_EQ(m_column.GetOwnCalibrationEvents().FindEventAt(newStart)->second.m_fScale, 0.5f);
}

TEST_F(ColumnEdits, RemovingTrailingStepsDropsTheirFlags) {
  m_column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("icing", Chain(15, 19));
  // This flag lies wholly in the three removed steps, 17 to 19, while the other keeps steps 15 and
  // 16.
  m_column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("late", Chain(18, 19));
  EXPECT_TRUE(m_column.RemoveTrailingTimeSteps(3));
  EXPECT_EQ(m_column.GetValues().size(), 17u);
  EXPECT_EQ(FlagText("icing"), Chain(15, 16).ToIndexText());
  EXPECT_FALSE(m_column.GetFlaggedSegments().HasFlaggedSteps("late"));
}

TEST_F(ColumnEdits, ChangingTheStart) {
  m_column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("icing", Chain(2, 3));
  m_column.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), T("2020-01-01T00:20Z"));
  // The same instant in another zone: only zones change.
  EXPECT_TRUE(m_column.ChangeStart(T("2020-01-01T00:00Z"), T("2020-01-01T01:00+01:00")));
  EXPECT_EQ(m_column.GetOwnCalibrationEvents().GetTimeZone(), std::optional<std::int32_t>(60));
  // The event of 00:20Z is the same instant, now written as 01:20 in the new zone.
  EXPECT_EQ(m_column.GetOwnCalibrationEvents().GetEvents().begin()->first, T("2020-01-01T01:20").GetTicks());
  // Ten minutes later in the same zone: events move, flags keep indices.
  const SDateTime moved = T("2020-01-01T01:10+01:00");
  EXPECT_TRUE(m_column.ChangeStart(T("2020-01-01T01:00+01:00"), moved));
  EXPECT_EQ(m_column.GetOwnCalibrationEvents().GetEvents().begin()->first, T("2020-01-01T01:30").GetTicks());
  const CSegmentChain& flags = m_column.GetFlaggedSegments().GetSegmentChainForFlag("icing");
  EXPECT_EQ(flags.GetReferenceDate(), moved);
  // The flag still names steps 2 and 3, so it has moved ten minutes with its values.
  EXPECT_EQ(flags.GetSegments(), (std::vector<CSegment>{CSegment(2, 3)}));
}

TEST_F(ColumnEdits, ShiftingValues) {
  // Steps 5..9 move two steps on; the first two of the range become missing.
  const CDateRange range(T("2020-01-01T00:50"), T("2020-01-01T01:40"));
  EXPECT_TRUE(m_column.ShiftValues(range, 2));
  EXPECT_EQ(std::vector<float>(m_column.GetValues().begin() + 4, m_column.GetValues().begin() + 12),
            (std::vector<float>{4, M, M, 5, 6, 7, 8, 9}));
  // Steps 7 to 11 now hold 5 to 9 and move back, which restores those values. Steps 10 and 11 end
  // up missing: their first contents were overwritten by the shift before.
  EXPECT_TRUE(m_column.ShiftValues(CDateRange(T("2020-01-01T01:10"), T("2020-01-01T02:00")), -2));
  EXPECT_EQ(std::vector<float>(m_column.GetValues().begin() + 4, m_column.GetValues().begin() + 12),
            (std::vector<float>{4, 5, 6, 7, 8, 9, M, M}));
}

// The limits are checked before the first write, so a refused shift must leave values and flags as
// they were.
TEST_F(ColumnEdits, AShiftOutOfTheColumnChangesNothing) {
  m_column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("icing", Chain(17, 18));
  const std::vector<float> before = m_column.GetValues();
  // Steps 17 to 19 would end at 21, past the last step, 19.
  EXPECT_THROW(m_column.ShiftValues(CDateRange(T("2020-01-01T02:50"), T("2020-01-01T03:20")), 2), std::out_of_range);
  // Steps 0 to 2 would begin at -1.
  EXPECT_THROW(m_column.ShiftValues(CDateRange(T("2020-01-01T00:00"), T("2020-01-01T00:30")), -1), std::out_of_range);
  EXPECT_EQ(m_column.GetValues(), before);
  EXPECT_EQ(FlagText("icing"), Chain(17, 18).ToIndexText());
}

TEST_F(ColumnEdits, ScaleAndOffsetByKindOfColumn) {
  // The type and unit codes decide which formula applies to the value.
  struct SCase {
    std::int32_t type;
    std::int32_t units;
    SScaleOffset scaleOffset;
    float value;
    float expected;
  };
  const SCase cases[] = {
      {1, 5, {2.0f, 1.0f}, 3.0f, 7.0f},                  // in the column's own units
      {5, 0, {1.0f, 10.0f}, 355.0f, 5.0f},               // directions wrap
      {6, 9, {1.01f, 0.0f}, 10.0f, 12.8315f},           // Celsius scaled as kelvin
      {1, 5, {2.0f, 1.0f}, MissingValue, MissingValue},  // missing stays missing
  };
  for (const SCase& c : cases) {
    m_column.GetTypeForWriting(TestWriteKey()) = c.type;
    m_column.GetUnitsForWriting(TestWriteKey()).m_iUnits = c.units;
    // Step 3 is written anew for each case, so no case builds on the result of another.
    m_column.GetValuesForWriting(TestWriteKey())[3] = c.value;
    m_column.ApplyScaleAndOffset(c.scaleOffset, Chain(3, 3));
    EXPECT_NEAR(m_column.GetValues()[3], c.expected, 1e-3) << c.type;
  }
}

// The name shown while the column was calculated must outlive the calculator, which no longer
// supplies it.
TEST_F(ColumnEdits, DetachingKeepsTheLabelAndAddsACalibration) {
  testing::MakeCalculated(m_column, 4300);
  m_column.GetAutomaticNameForWriting(TestWriteKey()) = "Speed 80 m";
  m_column.DetachCalculator();
  EXPECT_FALSE(m_column.IsCalculated());
  EXPECT_EQ(m_column.GetLabel(false), "Speed 80 m");
  // The column had no calibration of its own, so detaching gives it one.
  EXPECT_EQ(m_column.GetOwnCalibrationEvents().GetNumberOfEvents(), 1u);
}

TEST_F(ColumnEdits, CalculationWaitsForItsInputs) {
  CDataColumn& input = testing::AddColumn(m_frame, "input", 1, 1);
  testing::MakeCalculated(input, 4300);
  testing::MakeCalculated(m_column, 4300);
  // Makes this column depend on another calculated column that has not been calculated yet.
  m_column.GetCalculatorForWriting(TestWriteKey())->GetDefinition()->SetSourceColumnID("input");
  EXPECT_FALSE(m_column.UpdateCalculatedColumn({}));
  // The refused update has already reset the values, so none from before remain.
  EXPECT_EQ(m_column.GetValues(), std::vector<float>(20, M));
  // With the input up to date the second attempt succeeds, and the third finds nothing left to do.
  EXPECT_TRUE(input.UpdateCalculatedColumn({}));
  EXPECT_TRUE(m_column.UpdateCalculatedColumn({}));
  EXPECT_FALSE(m_column.UpdateCalculatedColumn({}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
