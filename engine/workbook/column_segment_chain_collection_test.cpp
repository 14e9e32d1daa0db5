/*
 * Exercises the per-flag chain store through columns of a 20-step, ten-minute frame and through
 * collections without an owner. The first test follows flags through storing, uniting, looking up
 * and removing; its calls depend on their order, since each expectation builds on the chains the
 * earlier calls left behind. The second compares the binary form of equal collections and then
 * reads a stream written by hand.
 */
#include "engine/workbook/column_segment_chain_collection.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archive_text.h"

#include <sstream>

#include "engine/foundation/general_exception.h"
#include "engine/modifications/data_frame_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

TEST(ColumnSegmentChainCollection, ChainsLieOnTheColumnsGrid) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 20);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  CColumnSegmentChainCollection& flags = column.m_flaggedSegments;
  // A chain on a later reference date is re-anchored.
  const CTimeContext later(T("2020-01-01T00:30"), kTenMinutes);
  // Step 0 of this chain is 00:30, three ten-minute steps after the frame's 00:00, so its steps 0
  // to 1 become 3 to 4 on the column's grid.
  EXPECT_TRUE(flags.SetChain("Icing", CSegmentChain(later, CSegment(0, 1))));
  const CSegmentChain& icing = flags.GetSegmentChainForFlag("Icing");
  EXPECT_EQ(icing.GetReferenceDate().GetTicks(), frame.GetReferenceDate().GetTicks());
  EXPECT_EQ(icing.GetSegments(), std::vector<CSegment>{CSegment(3, 4)});
  // A second chain for the flag is united with the first.
  EXPECT_TRUE(flags.SetChain("Icing", CSegmentChain(frame, CSegment(5, 6))));
  // Steps 3 to 4 and 5 to 6 share no step but are adjacent, so the union is the single segment 3
  // to 6.
  EXPECT_EQ(flags.GetSegmentChainForFlag("Icing").GetSegments(), std::vector<CSegment>{CSegment(3, 6)});
  // Steps 4 to 5 already lie within 3 to 6, so the chain stays as it was and the answer is false.
  EXPECT_FALSE(flags.MergeChain("Icing", CSegmentChain(frame, CSegment(4, 5))));
  EXPECT_TRUE(flags.MergeChain("Invalid", CSegmentChain(frame, CSegment(0, 0))));
  EXPECT_EQ(flags.GetFlagIDs(), (std::set<std::string>{"Icing", "Invalid"}));
  EXPECT_EQ(flags.GetSegmentCount("Icing"), 1u);
  EXPECT_EQ(flags.GetSegmentCount("Unknown"), 0u);
  EXPECT_TRUE(flags.HasFlaggedSteps("Invalid"));
  EXPECT_FALSE(flags.HasFlaggedSteps("icing"));  // IDs are compared byte for byte here
  try {
    flags.GetSegmentChainForFlag("Unknown");
    // Reached only when the lookup did not throw; without it a missing exception would go
    // unnoticed.
    ADD_FAILURE();
  } catch (const callbacks::general_exception& e) {
    EXPECT_EQ(std::string(e.what()), "ERROR_FLAGGED_SEGMENT_CHAIN_NOT_FOUND");
  }
  EXPECT_TRUE(flags.RemoveFlag("Invalid"));
  EXPECT_FALSE(flags.RemoveFlag("Invalid"));
}

TEST(ColumnSegmentChainCollection, BinaryFormInIDOrderDropsEmptyChains) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 20);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  for (const char* id : {"Zeta", "Alpha", "Mid"}) {
    column.m_flaggedSegments.SetChain(id, CSegmentChain(frame, CSegment(1, 2)));
  }
  CDataColumn& other = AddColumn(frame, "WD", 5, 1);
  // The same flags as above in the opposite insertion order, so equal bytes show that the order of
  // insertion does not reach the output.
  for (const char* id : {"Mid", "Alpha", "Zeta"}) {
    other.m_flaggedSegments.SetChain(id, CSegmentChain(frame, CSegment(1, 2)));
  }
  const auto save = [](const CColumnSegmentChainCollection& flags) {
    std::ostringstream out;
    cereal::BinaryOutputArchive ar(out);
    flags.save(ar);
    return out.str();
  };
  const std::string bytes = save(column.m_flaggedSegments);
  EXPECT_EQ(bytes, save(other.m_flaggedSegments));  // the same flags give the same bytes

  // An entry whose chain has no step is dropped when read.
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    // The layout load expects: schema 0, a count of two, then an ID and a chain per flag. The
    // count includes the empty entry, which is dropped only after it has been read.
    ar(std::uint16_t{0}, std::uint64_t{2}, std::string("Empty"));
    CSegmentChain(frame).save(ar);
    ar(std::string("Full"));
    CSegmentChain(frame, CSegment(0, 3)).save(ar);
  }
  CColumnSegmentChainCollection loaded(nullptr);
  std::istringstream in(out.str());
  cereal::BinaryInputArchive ar(in);
  loaded.load(ar);
  EXPECT_EQ(loaded.GetFlagIDs(), std::set<std::string>{"Full"});

  CColumnSegmentChainCollection copy(nullptr);
  copy = column.m_flaggedSegments;
  EXPECT_TRUE(copy == column.m_flaggedSegments);
  EXPECT_FALSE(copy == loaded);
}

}  // namespace
