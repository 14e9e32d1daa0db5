/*
 * Checks the list of flagged stretches and what is derived from it, on a small frame with two
 * flagged columns. Each test fills its own unit with Generate first, then addresses the rows by
 * index, so the expected results depend on the order in which columns and flags were passed in.
 */
#include "engine/editing/flags/flagged_segments.h"

#include <gtest/gtest.h>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

// Twenty steps: A carries "Icing" in three stretches and "Tower" in one;
// B carries "Icing" in one.
class FlaggedSegments : public ::testing::Test {
 protected:
  // Segments include both end steps: 2-3 is two steps long and 7-7 is one. The three Icing
  // stretches of A are united into one chain before it is set, and they stay separate because none
  // of them touch.
  void SetUp() override {
    testing::SetGrid(m_frame, "2020-01-01T00:00:00Z", testing::kTenMinutes, 20);
    CDataColumn& a = AddColumn(m_frame, "A", 3, 1);
    CSegmentChain icing(m_frame);
    icing.Or(CSegmentChain(m_frame, CSegment(2, 3)));
    icing.Or(CSegmentChain(m_frame, CSegment(7, 7)));
    icing.Or(CSegmentChain(m_frame, CSegment(12, 15)));
    a.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", icing);
    a.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Tower", CSegmentChain(m_frame, CSegment(0, 1)));
    AddColumn(m_frame, "B", 6, 1)
        .GetFlaggedSegmentsForWriting(TestWriteKey())
        .SetChain("Icing", CSegmentChain(m_frame, CSegment(5, 6)));
  }

  CDataFrame m_frame;
};

TEST_F(FlaggedSegments, StretchesByColumnThenFlagThenTime) {
  CVizadivaFlaggedSegments unit;
  // B is asked for before A, so it comes first. "nowhere" is no column of the frame and "Unused"
  // is on neither column, and both must pass without a row or a failure.
  ASSERT_TRUE(unit.Generate(m_frame, {"B", "nowhere", "A"}, {"Icing", "Tower", "Unused"}));
  struct SRow {
    const char* m_sColumn;
    const char* m_sFlag;
    CSegment m_segment;
  };
  const SRow rows[] = {{"B", "Icing", {5, 6}},
                       {"A", "Icing", {2, 3}},
                       {"A", "Icing", {7, 7}},
                       {"A", "Icing", {12, 15}},
                       {"A", "Tower", {0, 1}}};
  ASSERT_EQ(unit.m_aFlaggedSegments.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(unit.m_aFlaggedSegments[i].m_sColumnID, rows[i].m_sColumn);
    EXPECT_EQ(unit.m_aFlaggedSegments[i].m_sFlagID, rows[i].m_sFlag);
    EXPECT_EQ(unit.m_aFlaggedSegments[i].m_Segment, rows[i].m_segment);
  }
  EXPECT_EQ(unit.m_aFlaggedSegments[1].m_sColumnLabel, m_frame.FindColumnByID("A")->GetLabel(false));
  // A second run on the same unit must drop the five rows of the first, even though no flag is
  // asked for.
  ASSERT_TRUE(unit.Generate(m_frame, {"A"}, {}));
  EXPECT_TRUE(unit.m_aFlaggedSegments.empty());
}

TEST_F(FlaggedSegments, InstructionsMergePerColumnAndFlag) {
  CVizadivaFlaggedSegments unit;
  unit.Generate(m_frame, {"B", "A"}, {"Icing", "Tower"});
  const auto all = unit.MakeFlagInstructions();
  // Five rows become three instructions, because rows 1 to 3 share column A and Icing.
  ASSERT_EQ(all->size(), 3u);
  for (const SFlagInstruction& instruction : *all) {
    EXPECT_EQ(instruction.m_iType, FLAG_INSTRUCTION_REMOVE);
    EXPECT_EQ(instruction.m_asColumnIDs.size(), 1u);
  }
  EXPECT_EQ((*all)[0].m_asColumnIDs.front(), "B");
  EXPECT_EQ((*all)[1].m_idFlag, "Icing");
  EXPECT_EQ((*all)[1].m_segments.GetSegments(), (std::vector<CSegment>{{2, 3}, {7, 7}, {12, 15}}));
  EXPECT_EQ((*all)[2].m_idFlag, "Tower");

  // Rows of the list only: a row past it names nothing.
  const auto some = unit.MakeFlagInstructionsForRows({3, 99, 1, 0});
  // Row 3 (A, 12-15) is met first, so A leads; row 1 (A, 2-3) joins it, and row 0 opens the
  // instruction for B. The merged stretches are in time order, not in the order of the rows.
  ASSERT_EQ(some->size(), 2u);
  EXPECT_EQ((*some)[0].m_asColumnIDs.front(), "A");
  EXPECT_EQ((*some)[0].m_segments.GetSegments(), (std::vector<CSegment>{{2, 3}, {12, 15}}));
  EXPECT_EQ((*some)[1].m_asColumnIDs.front(), "B");
  const auto none = unit.MakeFlagInstructionsForRows({});
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->empty());
  // The rows run from 0 to 4, so 5 is the first index past the end.
  EXPECT_TRUE(unit.MakeFlagInstructionsForRows({5, 17})->empty());

  // The same flag in another letter case joins the instruction.
  std::vector<SFlagInstruction> instructions = *unit.MakeFlagInstructionsForRows({1});
  // Row 2 is the single step 7. Added to steps 2-3 from row 1, it makes three steps in one
  // instruction.
  SFlaggedSegment other = unit.m_aFlaggedSegments[2];
  other.m_sFlagID = "ICING";
  unit.AddToFlagInstructions(other, instructions);
  ASSERT_EQ(instructions.size(), 1u);
  EXPECT_EQ(instructions[0].m_segments.GetNumberOfTimeSteps(), 3);
}

TEST_F(FlaggedSegments, DateRangesOfRows) {
  CVizadivaFlaggedSegments unit;
  unit.Generate(m_frame, {"A"}, {"Icing"});
  EXPECT_EQ(unit.GetDateRangesForRows({}), nullptr);
  // Three rows exist here, so 3 is the first index past the end, and with nothing left the answer
  // is null.
  EXPECT_EQ(unit.GetDateRangesForRows({3, 40}), nullptr);
  const auto ranges = unit.GetDateRangesForRows({1, 40, 0});
  ASSERT_NE(ranges, nullptr);
  ASSERT_EQ(ranges->size(), 2u);
  // A stretch of one step spans exactly that step.
  EXPECT_TRUE((*ranges)[0] == CDateRange(T("2020-01-01T01:10:00Z"), T("2020-01-01T01:20:00Z")));
  // Step 2 begins at 00:20 and step 3 ends at 00:40: a range runs to the end of its last step. Row
  // 0 comes second because it was asked for last.
  EXPECT_TRUE((*ranges)[1] == CDateRange(T("2020-01-01T00:20:00Z"), T("2020-01-01T00:40:00Z")));
}

}  // namespace
}  // namespace aeolyx_engine_lib
