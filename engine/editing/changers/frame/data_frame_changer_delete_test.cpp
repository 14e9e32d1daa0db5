// Clearing a frame's data over segment chains.

#include <gtest/gtest.h>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;
using testing::T;

// Twenty ten-minute steps of two stored columns (values 0 to 19) and, when
// asked, a calculated one.
void MakeFrame(CDataFrame& frame, bool withCalculated) {
  // Step i starts 10 * i minutes after midnight, so index 3 is 00:30 and the last, 19, is 03:10.
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 20);
  for (const char* id : {"A", "B"}) {
    std::vector<float>& values = testing::AddColumn(frame, id, 3, 1).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = static_cast<float>(i);
    }
  }
  // C is calculated and therefore not static: naming A and B still names every static column, and
  // the frame may be shortened.
  if (withCalculated) {
    testing::MakeCalculated(testing::AddColumn(frame, "C", 3, 1), 1);
  }
}

// Joins the segments into one chain on the frame's own grid, which DeleteDataInSegments needs to
// accept it.
CSegmentChain Steps(const CDataFrame& frame, std::vector<CSegment> segments) {
  CSegmentChain chain(frame);
  for (const CSegment& segment : segments) {
    chain.Or(CSegmentChain(frame, segment));
  }
  return chain;
}

// Runs each case with and without a calculated column, which must not alter the outcome. The
// expected length is 20 less the steps cut at the ends, and the start moves by those cut in front.
TEST(DeleteDataInSegments, TheFrameIsShortenedOnlyWhenEveryStaticColumnIsClearedAtAnEnd) {
  struct SCase {
    const char* m_szName;
    std::vector<std::string> m_asColumns;
    std::vector<CSegment> m_aSegments;
    std::int64_t m_nSteps;
    const char* m_szStart;
  };
  // In the third case 20 - 3 - 4 leaves 13 steps and the start moves three steps to 00:30; its
  // reversed column order must not matter. In the last case 15 to 40 is clipped to 15 to 19, which
  // reaches the frame's end and leaves 15 steps.
  const std::vector<SCase> cases = {
      {"the last 10", {"A", "B"}, {CSegment(10, 19)}, 10, "2020-01-01T00:00"},
      {"10 in the middle", {"A", "B"}, {CSegment(5, 14)}, 20, "2020-01-01T00:00"},
      {"the first 3 and the last 4", {"B", "A"}, {CSegment(0, 2), CSegment(16, 19)}, 13, "2020-01-01T00:30"},
      {"only some static columns", {"A"}, {CSegment(10, 19)}, 20, "2020-01-01T00:00"},
      {"a chain reaching past the frame", {"A", "B"}, {CSegment(15, 40)}, 15, "2020-01-01T00:00"},
  };
  for (const bool withCalculated : {false, true}) {
    for (const SCase& c : cases) {
      CDataFrame frame;
      MakeFrame(frame, withCalculated);
      {
        // The inner block ends the changer before the frame is checked.
        CDataFrameChangerComplete changer(frame);
        EXPECT_TRUE(changer.DeleteDataInSegments(c.m_asColumns, Steps(frame, c.m_aSegments))) << c.m_szName;
      }
      EXPECT_EQ(frame.GetNumberOfTimeSteps(), c.m_nSteps) << c.m_szName;
      EXPECT_EQ(frame.GetReferenceDate(), T(c.m_szStart)) << c.m_szName;
      // The calculated column is checked too: its values must be as long as the shortened frame.
      for (const CDataColumn* column : frame.GetColumns()) {
        EXPECT_EQ(column->GetValues().size(), static_cast<std::size_t>(c.m_nSteps)) << c.m_szName;
      }
    }
  }
  // Cleared runs inside stay as missing values.
  CDataFrame frame;
  MakeFrame(frame, true);
  {
    CDataFrameChangerComplete changer(frame);
    // Steps 0 and 1 touch the start and are cut, leaving 18. Steps 5 and 6 lie inside and become
    // missing, now at indices 3 and 4.
    changer.DeleteDataInSegments({"A", "B"}, Steps(frame, {CSegment(0, 1), CSegment(5, 6)}));
  }
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 18);
  EXPECT_EQ(std::vector<float>(frame.FindColumnByID("A")->GetValues().begin(),
                               frame.FindColumnByID("A")->GetValues().begin() + 6),
            (std::vector<float>{2, 3, 4, M, M, 7}));
}

TEST(DeleteDataInSegments, AChainOnAnotherGridChangesNothing) {
  CDataFrame frame;
  MakeFrame(frame, false);
  // Starts with the frame but has steps six times as long. Its indices 0 and 1 would also exist in
  // the frame, so the refusal must come from comparing the grids, before a value is written.
  const CSegmentChain hourly(CTimeContext(T("2020-01-01T00:00"), 6 * testing::kTenMinutes), CSegment(0, 1));
  CDataFrameChangerComplete changer(frame);
  EXPECT_FALSE(changer.DeleteDataInSegments({"A", "B"}, hourly));
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 20);
  EXPECT_EQ(frame.FindColumnByID("A")->GetValues()[0], 0.0f);
}

TEST(DeleteDataOutsideDateRange, CutsTheFrameToTheRange) {
  CDataFrame frame;
  MakeFrame(frame, true);
  {
    CDataFrameChangerComplete changer(frame);
    // The frame's own range leaves nothing outside it, so the call succeeds without clearing a
    // value.
    EXPECT_TRUE(changer.DeleteDataOutsideDateRange(frame.GetDateRange()));
  }
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 20);
  {
    CDataFrameChangerComplete changer(frame);
    // The range covers steps 3 to 8. Outside lie 0 to 2 and 9 to 19; the eleven at the end are cut
    // first, then the three at the start, which leaves 6.
    EXPECT_TRUE(changer.DeleteDataOutsideDateRange(CDateRange(T("2020-01-01T00:30"), T("2020-01-01T01:30"))));
  }
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 6);
  EXPECT_EQ(frame.GetReferenceDate(), T("2020-01-01T00:30"));
  EXPECT_EQ(frame.FindColumnByID("B")->GetValues(), (std::vector<float>{3, 4, 5, 6, 7, 8}));
}

// Both columns carry the flag on steps 2 to 7, so the two calls show opposite selections from the
// same flag.
TEST(DeleteFlaggedOrUnflaggedData, OnlyWithinTheChain) {
  CDataFrame frame;
  MakeFrame(frame, false);
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("F", 1, true, true, ""));
  frame.FindColumnByID("A")->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("F", Steps(frame, {CSegment(2, 7)}));
  frame.FindColumnByID("B")->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("F", Steps(frame, {CSegment(2, 7)}));
  const CFilterCriterionFlag flags(std::set<std::string>{"F"});
  {
    CDataFrameChangerComplete changer(frame);
    // The chain 0 to 4 and the flag 2 to 7 share steps 2 to 4; step 5 is flagged but outside the
    // chain and keeps its value.
    changer.DeleteFlaggedData({"A"}, Steps(frame, {CSegment(0, 4)}), flags);
    // Two separate segments: the steps between them keep their values.
    changer.DeleteUnflaggedData("B", Steps(frame, {CSegment(0, 3), CSegment(8, 9)}), flags);
  }
  EXPECT_EQ(std::vector<float>(frame.FindColumnByID("A")->GetValues().begin(),
                               frame.FindColumnByID("A")->GetValues().begin() + 6),
            (std::vector<float>{0, 1, M, M, M, 5}));
  EXPECT_EQ(std::vector<float>(frame.FindColumnByID("B")->GetValues().begin(),
                               frame.FindColumnByID("B")->GetValues().begin() + 11),
            (std::vector<float>{M, M, 2, 3, 4, 5, 6, 7, M, M, 10}));
  // These two calls clear values without shortening the frame, even where the cleared steps lie at
  // its start.
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 20);
}

}  // namespace
}  // namespace aeolyx_engine_lib
