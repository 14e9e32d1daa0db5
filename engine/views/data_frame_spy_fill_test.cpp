/*
 * Checks when the view's HasNothingToFill answers true, on a grid of four ten-minute steps. The
 * first test builds a new frame for each case, makes at most one change to it and asks twice,
 * since the argument decides whether gaps in the calculated column count. The second asks the same
 * of a frame that has a grid but no columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

// What a frame of a measured and a calculated speed, each full, holds once
// a step of one of them is missing or flagged.
TEST(SpyNothingToFill, MissingAndExcludedStepsOfMeasuredAndCalculatedColumns) {
  enum class EChange { NONE, MISSING_MEASURED, MISSING_CALCULATED, EXCLUDED_FLAG, INCLUDED_FLAG };
  struct SCase {
    EChange change;
    bool withCalculated;
    bool withoutCalculated;
  };
  const std::vector<SCase> cases = {
      {EChange::NONE, true, true},
      {EChange::MISSING_MEASURED, false, false},
      {EChange::MISSING_CALCULATED, false, true},
      {EChange::EXCLUDED_FLAG, false, false},
      {EChange::INCLUDED_FLAG, true, true},
  };
  // The frame is built inside the loop, so no gap or flag carries over from one case to the next.
  for (const SCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.change));
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 4);
    CDataColumn& measured = testing::AddColumn(frame, "S1", 3, 1, 80.0f);
    CDataColumn& calculated = testing::AddColumn(frame, "C1", 3, 1, 60.0f);
    testing::MakeCalculated(calculated, 100);
    CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
    // Name aside, the two flags differ only in their fourth argument: a step under "Bad" counts as
    // one to fill, a step under "Noted" does not.
    flags.AddFlagIfNew(CFlag("Bad", 0, true, false, ""));
    flags.AddFlagIfNew(CFlag("Noted", 0, true, true, ""));
    switch (c.change) {
      case EChange::MISSING_MEASURED:
        measured.GetValuesForWriting(TestWriteKey())[2] = MissingValue;
        break;
      case EChange::MISSING_CALCULATED:
        calculated.GetValuesForWriting(TestWriteKey())[0] = MissingValue;
        break;
      case EChange::EXCLUDED_FLAG:
      case EChange::INCLUDED_FLAG:
        // Segment 3 to 3 is the last of the four steps. Its value stays in place, so a false
        // answer can come only from the flag.
        measured.GetFlaggedSegmentsForWriting(TestWriteKey())
            .SetChain(c.change == EChange::EXCLUDED_FLAG ? "Bad" : "Noted", CSegmentChain(frame, CSegment(3, 3)));
        break;
      case EChange::NONE:
        break;
    }
    EXPECT_EQ(frame.GetSpy().HasNothingToFill(true), c.withCalculated);
    EXPECT_EQ(frame.GetSpy().HasNothingToFill(false), c.withoutCalculated);
  }
}

TEST(SpyNothingToFill, AFrameWithoutColumnsIsNotCountedAsFull) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 4);
  EXPECT_FALSE(frame.GetSpy().HasNothingToFill(true));
  EXPECT_FALSE(frame.GetSpy().HasNothingToFill(false));
}

}  // namespace
}  // namespace aeolyx_engine_lib
