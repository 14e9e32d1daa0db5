/*
 * Checks the splitting of a chain by comparing the time step indices or segments of the resulting
 * chains with lists worked out by hand or with a reference built inside the test. The fixture
 * keeps one data frame, which the tests fill through Column before they ask for its steps. A
 * value's position in the list given to Column is its time step in the frame, so the expected
 * lists can be read straight off the values. The tests aim at the borders: values on and beside
 * edges, the passage through north, the limits on the number of groups, and grids that differ from
 * the frame's.
 */
#include "engine/model/filters/segment_chain_split.h"

#include <gtest/gtest.h>

#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::SetGrid;
using aeolyx_engine_lib::testing_support::T;
using Indices = std::vector<std::int64_t>;

// GoogleTest builds a new fixture object for each test, so no column or grid carries over from one
// test to the next.
class SegmentChainSplit : public ::testing::Test {
 protected:
  // Sets the grid and the values from the same list, one ten-minute step per value, so the column
  // is as long as the grid. The reference points to a column of m_frame and is meant for use
  // within the test.
  CDataColumn& Column(const std::vector<float>& values) {
    SetGrid(m_frame, "2020-01-01T00:00Z", kTenMinutes, values.size());
    CDataColumn& column = AddColumn(m_frame, "C", 1, 0);
    column.GetValuesForWriting(TestWriteKey()) = values;
    return column;
  }
  // Call it after Column: the number of steps is read from the frame at the time of the call. The
  // last index of a segment is inclusive, hence the - 1.
  CSegmentChain AllSteps() const { return CSegmentChain(m_frame, CSegment(0, m_frame.GetNumberOfTimeSteps() - 1)); }

  CDataFrame m_frame;
};

TEST_F(SegmentChainSplit, SectorsWrapThroughNorth) {
  // Sixteen sectors are 22.5 degrees wide, so sector 0 runs from 348.75 up to but excluding 11.25.
  // The value 348.75 therefore opens sector 0 and 11.25 opens sector 1, while 348.7 still belongs
  // to sector 15. A value a hair beyond north, 360.0005, is taken as north, but 360.001 is not.
  const CDataColumn& column =
      Column({348.75f, 11.25f, 360.0f, 360.0005f, 348.7f, -1.0f, 400.0f, MissingValue, 90.0f, 11.2f, 360.001f});
  const std::vector<CSegmentChain> sectors = SplitSegmentChainBySectors(column, AllSteps(), 16);
  ASSERT_EQ(sectors.size(), 16u);
  EXPECT_EQ(sectors[0].GetTimeStepIndices(), (Indices{0, 2, 3, 9}));
  EXPECT_EQ(sectors[1].GetTimeStepIndices(), (Indices{1}));
  EXPECT_EQ(sectors[4].GetTimeStepIndices(), (Indices{8}));
  EXPECT_EQ(sectors[15].GetTimeStepIndices(), (Indices{4}));
  // Negative, beyond north and missing directions belong to no sector.
  std::int64_t counted = 0;
  // The sum covers the sectors not checked by name: of eleven values, -1, 400, the missing one and
  // 360.001 drop out, which leaves seven.
  for (const CSegmentChain& sector : sectors) {
    counted += sector.GetNumberOfTimeSteps();
    // Holds for the empty sectors too: a chain without steps still carries the grid.
    EXPECT_TRUE(date_time_functions::AreTimeContextsEqual(sector, m_frame));
  }
  EXPECT_EQ(counted, 7);
}

TEST_F(SegmentChainSplit, DirectionsBelowNorthAndTheirSectors) {
  // The limit at north is stricter here than in SplitSegmentChainBySectors, which puts 360.0 into
  // sector 0.
  const CDataColumn& column = Column({348.75f, 11.25f, 360.0f, 359.99f, -1.0f, MissingValue, 90.0f});
  CSegmentChain withDirection;
  std::vector<CSegmentChain> sectors;
  SplitSegmentChainByDirection(column, AllSteps(), 16, withDirection, sectors);
  // 360 itself, a negative and a missing direction are in none.
  EXPECT_EQ(withDirection.GetTimeStepIndices(), (Indices{0, 1, 3, 6}));
  ASSERT_EQ(sectors.size(), 16u);
  // Step 2, the value 360.0, is absent although it would fall into sector 0 by its angle: the
  // sectors are filled only from the steps in withDirection.
  EXPECT_EQ(sectors[0].GetTimeStepIndices(), (Indices{0, 3}));
  EXPECT_EQ(sectors[1].GetTimeStepIndices(), (Indices{1}));
  EXPECT_EQ(sectors[4].GetTimeStepIndices(), (Indices{6}));
  // Without a usable sector count only the steps with a direction.
  SplitSegmentChainByDirection(column, AllSteps(), 361, withDirection, sectors);
  // The vector still held the 16 chains of the call before, so an unusable sector count has to
  // empty it rather than leave it as it was.
  EXPECT_TRUE(sectors.empty());
  EXPECT_EQ(withDirection.GetNumberOfTimeSteps(), 4);
}

TEST_F(SegmentChainSplit, SectorCounts) {
  // With 360 sectors, sector k runs from k - 0.5 up to but excluding k + 0.5: 0.4 and 359.6 meet
  // in sector 0, and 0.5 already opens sector 1. The last value serves the 17 sectors below, where
  // sector 0 begins at about 349.411765.
  const CDataColumn& column = Column({0.4f, 0.5f, 1.5f, 359.6f, 349.411743f});
  // 0 and 361 are the nearest counts outside the accepted range, 360 the largest inside it.
  EXPECT_TRUE(SplitSegmentChainBySectors(column, AllSteps(), 0).empty());
  EXPECT_TRUE(SplitSegmentChainBySectors(column, AllSteps(), 361).empty());
  const std::vector<CSegmentChain> degrees = SplitSegmentChainBySectors(column, AllSteps(), 360);
  ASSERT_EQ(degrees.size(), 360u);
  EXPECT_EQ(degrees[0].GetTimeStepIndices(), (Indices{0, 3}));
  EXPECT_EQ(degrees[1].GetTimeStepIndices(), (Indices{1}));
  EXPECT_EQ(degrees[2].GetTimeStepIndices(), (Indices{2}));
  // Just short of sector 0 of 17 sectors, where rounding reaches 17.
  const std::vector<CSegmentChain> seventeen = SplitSegmentChainBySectors(column, AllSteps(), 17);
  ASSERT_EQ(seventeen.size(), 17u);
  EXPECT_EQ(seventeen[16].GetTimeStepIndices(), (Indices{4}));
}

TEST_F(SegmentChainSplit, OnlyTheChainsStepsOnItsOwnGrid) {
  // The chain's steps 0, 1 and 2 read the frame's steps 2, 3 and 4, that is 190, 280 and 10
  // degrees, which go into sectors 2, 3 and 0 of four. The two values of 100 degrees lie at steps
  // the chain does not hold, so sector 1 stays empty.
  const CDataColumn& column = Column({10.0f, 100.0f, 190.0f, 280.0f, 10.0f, 100.0f});
  // A chain anchored two steps later: its index 0 is the frame's step 2.
  CSegmentChain chain(CTimeContext(T("2020-01-01T00:20Z"), kTenMinutes), CSegment(0, 2));
  // These two steps are the frame's steps 7 and 8, past the end of the six values, and must turn
  // up in no sector.
  chain.Or(CSegmentChain(chain, CSegment(5, 6)));
  const std::vector<CSegmentChain> sectors = SplitSegmentChainBySectors(column, chain, 4);
  ASSERT_EQ(sectors.size(), 4u);
  EXPECT_EQ(sectors[0].GetTimeStepIndices(), (Indices{2}));
  EXPECT_EQ(sectors[1].GetTimeStepIndices(), (Indices{}));
  EXPECT_EQ(sectors[2].GetTimeStepIndices(), (Indices{0}));
  EXPECT_EQ(sectors[3].GetTimeStepIndices(), (Indices{1}));
  // The results count from the chain's start, not the frame's, so their indices can be compared
  // with those of the chain.
  EXPECT_EQ(sectors[0].GetReferenceDate(), chain.GetReferenceDate());
}

TEST_F(SegmentChainSplit, BinsAtTheirEdges) {
  // An inner edge belongs to the bin on its upper side, so 5.0 joins 7.0. The outermost upper edge
  // is included as well, with a small tolerance: 10.0 and 10.0005 are in the last bin, 11.0 is in
  // none.
  const CDataColumn& column = Column({0.0f, 4.99f, 5.0f, 10.0f, 10.0005f, -0.5f, 11.0f, MissingValue, 7.0f});
  // m_aBins lists the expected steps in the order of the edges, so for descending edges the bin
  // with the highest values comes first.
  struct SCase {
    std::vector<float> m_afEdges;
    std::vector<Indices> m_aBins;
  };
  const SCase cases[] = {
      {{0.0f, 5.0f, 10.0f}, {{0, 1}, {2, 3, 4, 8}}},
      {{0.0f, 100.0f}, {{0, 1, 2, 3, 4, 6, 8}}},
      {{10.0f, 5.0f, 0.0f}, {{2, 3, 4, 8}, {0, 1}}},
      // Missing values fall into no bin, even between descending edges
      // that reach below them.
      {{20.0f, -2'000'000.0f}, {{0, 1, 2, 3, 4, 5, 6, 8}}},
  };
  for (const SCase& c : cases) {
    const std::vector<CSegmentChain> bins = SplitSegmentChainByBins(column, AllSteps(), c.m_afEdges);
    ASSERT_EQ(bins.size(), c.m_aBins.size());
    for (std::size_t b = 0; b < bins.size(); ++b) {
      EXPECT_EQ(bins[b].GetTimeStepIndices(), c.m_aBins[b]) << c.m_afEdges.front() << " bin " << b;
    }
  }
}

// Every step lands in the bin FindBracketingIndices names for its value,
// on uneven edges, a repeated edge and values on and just beside them.
TEST_F(SegmentChainSplit, BinsAsBracketingIndicesNameThem) {
  // The repeated 4.0 makes a bin of no width, where a lookup could name either neighbour. The
  // offsets test each edge at two distances on both sides.
  const std::vector<float> edges = {0.5f, 1.5f, 2.25f, 4.0f, 4.0f, 7.5f, 30.5f};
  std::vector<float> values;
  for (const float edge : edges) {
    for (const float offset : {-1e-3f, -1e-5f, 0.0f, 1e-5f, 1e-3f}) {
      values.push_back(edge + offset);
    }
  }
  // The ramp runs from -1 to about 31.6, so it starts below the first edge and ends above the last
  // one.
  for (int k = 0; k < 400; ++k) {
    values.push_back(-1.0f + 0.0817f * static_cast<float>(k));
  }
  const CDataColumn& column = Column(values);
  const std::vector<CSegmentChain> bins = SplitSegmentChainByBins(column, AllSteps(), edges);
  ASSERT_EQ(bins.size(), edges.size() - 1);
  std::vector<Indices> expected(bins.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::size_t lower = 0;
    std::size_t upper = 0;
    // A value for which the lookup returns false belongs to no bin; otherwise only the lower index
    // names the bin.
    if (utilities::FindBracketingIndices(edges, values[i], lower, upper)) {
      expected[lower].push_back(static_cast<std::int64_t>(i));
    }
  }
  for (std::size_t b = 0; b < bins.size(); ++b) {
    EXPECT_EQ(bins[b].GetTimeStepIndices(), expected[b]) << "bin " << b;
  }
}

// A chain long enough to be split in runs side by side gives the chains of
// one pass: steps in order, neighbours across a run's end joined.
TEST_F(SegmentChainSplit, LongChainsAsOnePass) {
  constexpr std::int64_t kSteps = 300'000;
  std::vector<float> values(kSteps);
  for (std::int64_t i = 0; i < kSteps; ++i) {
    // Long runs of one bin across the runs' ends, and some missing values.
    values[static_cast<std::size_t>(i)] = i % 9973 == 0 ? MissingValue : static_cast<float>((i / 5000) % 4) + 0.5f;
  }
  const CDataColumn& column = Column(values);
  // The two segments leave out step 70,001, whose value 2.5 belongs to bin 2 like those of its
  // neighbours. Bin 2 must therefore show a break there.
  CSegmentChain chain(m_frame, CSegment(3, 70'000));
  chain.Or(CSegmentChain(m_frame, CSegment(70'002, kSteps - 10)));
  const std::vector<float> edges = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
  std::vector<CSegmentChain> expected(4, CSegmentChain(m_frame));
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      const float value = values[static_cast<std::size_t>(i)];
      // Missing values are dropped before the cast below, which turns a value into an index: 2.5
      // becomes 2, the bin between the edges 2 and 3.
      if (value != MissingValue) {
        expected[static_cast<std::size_t>(value)].AddTimeStep(i);
      }
    }
  }
  const std::vector<CSegmentChain> bins = SplitSegmentChainByBins(column, chain, edges);
  // Both functions must agree here because each value lies in the middle of its bin, away from the
  // edges where their rules differ.
  const std::vector<CSegmentChain> limits = SplitSegmentChainByBinLimits(column, chain, edges, false);
  ASSERT_EQ(bins.size(), 4u);
  ASSERT_EQ(limits.size(), 4u);
  for (std::size_t b = 0; b < 4; ++b) {
    // Comparing segments is stricter than comparing indices: two touching segments left unjoined
    // would hold the same steps but fail.
    EXPECT_EQ(bins[b].GetSegments(), expected[b].GetSegments()) << "bin " << b;
    EXPECT_EQ(limits[b].GetSegments(), expected[b].GetSegments()) << "bin " << b;
  }
}

TEST_F(SegmentChainSplit, BinLimitsKeepWhatABetweenCriterionKeeps) {
  // Unlike SplitSegmentChainByBins, the last upper edge is excluded, so 10.0 drops out of the
  // first case. In the wrapped bin from 340 to 10, the values 350, 359.9 and 360 come in from
  // below north and 0, 4.99 and 5 from above it, while 10.0 goes to the next bin.
  const CDataColumn& column = Column({0.0f, 4.99f, 5.0f, 10.0f, 350.0f, 359.9f, 360.0f, 20.0f, MissingValue, -1.0f});
  struct SCase {
    std::vector<float> m_afEdges;
    bool m_bWrap;
    std::vector<Indices> m_aBins;
  };
  const SCase cases[] = {
      // The upper edge belongs to the next bin, the last one to none.
      {{0.0f, 5.0f, 10.0f}, false, {{0, 1}, {2}}},
      // A bin whose lower edge lies above its upper one: nothing without
      // the wrap, the directions through north with it.
      {{340.0f, 10.0f, 30.0f}, false, {{}, {3, 7}}},
      {{340.0f, 10.0f, 30.0f}, true, {{0, 1, 2, 4, 5, 6}, {3, 7}}},
  };
  for (const SCase& c : cases) {
    const std::vector<CSegmentChain> bins = SplitSegmentChainByBinLimits(column, AllSteps(), c.m_afEdges, c.m_bWrap);
    ASSERT_EQ(bins.size(), c.m_aBins.size());
    for (std::size_t b = 0; b < bins.size(); ++b) {
      EXPECT_EQ(bins[b].GetTimeStepIndices(), c.m_aBins[b]) << c.m_afEdges.front() << c.m_bWrap << " bin " << b;
    }
  }
  EXPECT_TRUE(SplitSegmentChainByBinLimits(column, AllSteps(), {1.0f}, false).empty());
}

TEST_F(SegmentChainSplit, BinCounts) {
  const CDataColumn& column = Column({1.0f, 2.0f});
  EXPECT_TRUE(SplitSegmentChainByBins(column, AllSteps(), {}).empty());
  EXPECT_TRUE(SplitSegmentChainByBins(column, AllSteps(), {1.0f}).empty());
  // 1001 edges are the most that are accepted and give 1000 bins; one more edge gives an empty
  // list, not a shortened one.
  std::vector<float> edges(1001);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    edges[i] = static_cast<float>(i);
  }
  EXPECT_EQ(SplitSegmentChainByBins(column, AllSteps(), edges).size(), 1000u);
  edges.push_back(1001.0f);
  EXPECT_TRUE(SplitSegmentChainByBins(column, AllSteps(), edges).empty());
}

TEST_F(SegmentChainSplit, ColumnOnAnotherGridFillsNothing) {
  const CDataColumn& column = Column({1.0f, 2.0f, 3.0f});
  // The chain's steps start five minutes off the frame's ten-minute grid, so none of them
  // coincides with a step of the column. The list still has its full number of chains, so a caller
  // can index it by bin or sector.
  const CSegmentChain chain(CTimeContext(T("2020-01-01T00:05Z"), kTenMinutes), CSegment(0, 2));
  const std::vector<CSegmentChain> bins = SplitSegmentChainByBins(column, chain, {0.0f, 2.0f, 4.0f});
  ASSERT_EQ(bins.size(), 2u);
  EXPECT_TRUE(bins[0].IsEmpty());
  EXPECT_TRUE(bins[1].IsEmpty());
  const std::vector<CSegmentChain> sectors = SplitSegmentChainBySectors(column, chain, 4);
  ASSERT_EQ(sectors.size(), 4u);
  EXPECT_TRUE(sectors[0].IsEmpty());
}

}  // namespace
