/*
 * Checks random parts and fold splits of a chain by the properties they must have, not by
 * particular drawn steps. Parametrised cases run over several seeds: parts must hit their target
 * count inside the source, and folds must partition it evenly in blocks of bounded length. The
 * seed is passed by reference and changed by drawing, so tests keep the starting value for
 * messages and compare final seeds to show that two runs drew alike. Separate suites pass
 * arguments that must be refused and look at what the output then holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/segments/fold_split.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing_support::T;
using Segments = std::vector<CSegment>;

// An empty list gives a chain without steps that still has the grid, which the fold test uses to
// collect a union.
CSegmentChain ChainOf(const Segments& segments) {
  CSegmentChain chain(CTimeContext(T("2020-01-01T00:00:00"), kMicrosecondsPerTenMinutes));
  for (const CSegment& segment : segments) {
    EXPECT_TRUE(chain.AppendSegment(segment));
  }
  return chain;
}

bool IsOnGridOf(const CSegmentChain& chain, const CSegmentChain& source) {
  return chain.GetTimeStep() == source.GetTimeStep() && chain.GetReferenceDate() == source.GetReferenceDate();
}

// ---------------------------------------------------------------------------
// Random parts.

struct SDrawCase {
  // Becomes part of the gtest test name, so it may contain only letters, digits and underscores.
  const char* name;
  Segments source;
  float fraction;
  // Bounds on the length of a block, in steps; the gaps are derived from them and the fraction.
  std::int64_t minimum;
  std::int64_t maximum;
};

class RandomSubchain : public testing::TestWithParam<SDrawCase> {};

TEST_P(RandomSubchain, HoldsExactlyTheTargetInBlocksOfTheSource) {
  const SDrawCase& c = GetParam();
  const CSegmentChain source = ChainOf(c.source);
  // Has to be the same expression as in DrawRandomSubchain, with the float widened to double
  // before truncation, or the counts could differ by one.
  const auto target = static_cast<std::int64_t>(static_cast<double>(source.GetNumberOfTimeSteps()) * c.fraction);
  int successes = 0;
  // Thirteen seeds, -1 down to -37. A single draw may miss its target, so a failure is passed
  // over, but at least one seed has to succeed.
  for (std::int32_t seed0 = -1; seed0 > -40; seed0 -= 3) {
    std::int32_t seed = seed0;
    CSegmentChain part;
    const bool drawn = source.DrawRandomSubchain(c.fraction, c.minimum, c.maximum, part, seed);
    // Holds for failed draws as well; otherwise a retry with the same seed would repeat the
    // failure.
    EXPECT_NE(seed, seed0);
    EXPECT_TRUE(IsOnGridOf(part, source));
    if (!drawn) {
      continue;
    }
    ++successes;
    EXPECT_EQ(part.GetNumberOfTimeSteps(), target) << seed0;
    CSegmentChain outside = part;
    // Removes the source's steps from the part, so whatever is left was drawn from outside the
    // source.
    outside.Not(source);
    EXPECT_TRUE(outside.IsEmpty()) << seed0;
  }
  EXPECT_GT(successes, 0);
}

TEST_P(RandomSubchain, RepeatsForASeedAndTheRetriesAlwaysFindOne) {
  const SDrawCase& c = GetParam();
  const CSegmentChain source = ChainOf(c.source);
  std::int32_t seedA = -77;
  std::int32_t seedB = -77;
  CSegmentChain a;
  CSegmentChain b;
  ASSERT_TRUE(source.DrawRandomSubchainWithRetries(c.fraction, c.minimum, c.maximum, a, seedA));
  ASSERT_TRUE(source.DrawRandomSubchainWithRetries(c.fraction, c.minimum, c.maximum, b, seedB));
  EXPECT_EQ(a, b);
  // Equal final seeds show that both calls also used up the same draws, so anything drawn
  // afterwards repeats too.
  EXPECT_EQ(seedA, seedB);
  std::int32_t seedC = -78;
  CSegmentChain other;
  ASSERT_TRUE(source.DrawRandomSubchainWithRetries(c.fraction, c.minimum, c.maximum, other, seedC));
  EXPECT_FALSE(a.IsEqual(other));
}

// The targets are 500 of 1000 steps, 100 of 1000 and 720 of 900. In the second case the gaps are
// 27 to 108 steps, nine times the block bounds, and often span the breaks between segments.
INSTANTIATE_TEST_SUITE_P(
    Chains, RandomSubchain,
    testing::Values(SDrawCase{"HalfOfOneSegment", {{0, 999}}, 0.5f, 5, 20},
                    SDrawCase{"ATenthAcrossSegments", {{0, 99}, {300, 349}, {1000, 1849}}, 0.1f, 3, 12},
                    SDrawCase{"MostOfAChainStartingBelowZero", {{-500, 399}}, 0.8f, 10, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// Blocks drawn on one segment are runs of at least the minimum, with gaps
// of at least the minimum scaled by (1 - f) / f between them; only the run
// that the chain's end cuts may be shorter.
TEST(RandomSubchain, IsMadeOfBlocksWithinTheBoundsAndGapsBetweenThem) {
  const CSegmentChain source = ChainOf({{0, 4999}});
  for (std::int32_t seed0 : {-5, -6, -7, -8}) {
    std::int32_t seed = seed0;
    CSegmentChain part;
    if (!source.DrawRandomSubchainWithRetries(0.25f, 6, 18, part, seed)) {
      ADD_FAILURE() << seed0;
      continue;
    }
    const Segments& pieces = part.GetSegments();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const std::int64_t length = pieces[i].GetNumberOfTimeSteps();
      EXPECT_LE(length, 18);
      // A piece that reaches the last step may have been cut there. Trimming cannot shorten the
      // others below 6, since it stops at the minimum.
      if (pieces[i].m_iLast != 4999) {
        EXPECT_GE(length, 6) << seed0 << " piece " << i;
      }
      if (i > 0) {
        // (1 - 0.25) / 0.25 is 3, so the shortest gap is 3 * 6 = 18. Trimming can only widen it.
        // As no gap is zero, two blocks never merge, which is why the limit of 18 above holds for
        // each piece.
        EXPECT_GE(pieces[i].m_iFirst - pieces[i - 1].m_iLast - 1, 18) << seed0 << " gap before " << i;
      }
    }
  }
}

class RefusedSubchain : public testing::TestWithParam<SDrawCase> {};

TEST_P(RefusedSubchain, IsFalseAndEmpty) {
  const SDrawCase& c = GetParam();
  const CSegmentChain source = ChainOf(c.source);
  std::int32_t seed = -3;
  // Filled beforehand, so that an empty part proves the call cleared it; it is filled again for
  // the second call.
  CSegmentChain part = ChainOf({{5, 9}});
  EXPECT_FALSE(source.DrawRandomSubchain(c.fraction, c.minimum, c.maximum, part, seed));
  EXPECT_TRUE(part.IsEmpty());
  part = ChainOf({{5, 9}});
  EXPECT_FALSE(source.DrawRandomSubchainWithRetries(c.fraction, c.minimum, c.maximum, part, seed));
  EXPECT_TRUE(part.IsEmpty());
}

// Both ends of the fraction's range are excluded, and a chain needs at least two steps to be
// divided.
INSTANTIATE_TEST_SUITE_P(Arguments, RefusedSubchain,
                         testing::Values(SDrawCase{"NoFraction", {{0, 99}}, 0.0f, 2, 5},
                                         SDrawCase{"AllOfIt", {{0, 99}}, 1.0f, 2, 5},
                                         SDrawCase{"OneStep", {{7, 7}}, 0.5f, 1, 1},
                                         // Blocks and gaps of no length would walk for ever.
                                         SDrawCase{"NoBlockLength", {{0, 99}}, 0.5f, 0, 0},
                                         SDrawCase{"BoundsReversed", {{0, 99}}, 0.5f, 6, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Fold splits.

// The fold of every step of the source, in order; -1 for a step in no fold.
std::vector<int> FoldOfEachStep(const CSegmentChain& source, const SFoldSplit& split) {
  std::vector<int> folds;
  // Entries follow the list of steps, not their numbers, so gaps between segments vanish and a
  // block that crosses one still shows as a single run.
  for (std::int64_t index : source.GetTimeStepIndices()) {
    int fold = -1;
    for (std::size_t f = 0; f < split.m_apFolds.size(); ++f) {
      if (split.m_apFolds[f]->ContainsTimeStep(index)) {
        // Without this check a step held twice would go unnoticed, because the later fold
        // overwrites the earlier.
        EXPECT_EQ(fold, -1) << "step " << index << " in two folds";
        fold = static_cast<int>(f);
      }
    }
    folds.push_back(fold);
  }
  return folds;
}

struct SFoldCase {
  const char* name;
  Segments source;
  // Used as a signed number so that refused values such as 0 can be passed like valid ones.
  std::int64_t folds;
  std::int64_t minimum;
  std::int64_t maximum;
};

class FoldSplit : public testing::TestWithParam<SFoldCase> {};

TEST_P(FoldSplit, PartitionsTheChainIntoEvenFoldsOfBoundedBlocks) {
  const SFoldCase& c = GetParam();
  const CSegmentChain source = ChainOf(c.source);
  const std::int64_t steps = source.GetNumberOfTimeSteps();
  for (std::int32_t seed0 : {-1, -2, -1234, -99999}) {
    std::int32_t seed = seed0;
    SFoldSplit split;
    ASSERT_TRUE(source.SplitIntoFolds(c.folds, c.minimum, c.maximum, seed, split)) << seed0;
    ASSERT_EQ(static_cast<std::int64_t>(split.m_apFolds.size()), c.folds);
    // Starts at the largest possible size, and `largest` at the smallest, so the first fold
    // replaces both.
    std::int64_t smallest = steps;
    std::int64_t largest = 0;
    CSegmentChain all = ChainOf({});
    for (const auto& fold : split.m_apFolds) {
      EXPECT_TRUE(IsOnGridOf(*fold, source));
      smallest = std::min(smallest, fold->GetNumberOfTimeSteps());
      largest = std::max(largest, fold->GetNumberOfTimeSteps());
      all.Or(*fold);
    }
    // The union shows that no step is lost or added; that none is held twice is checked in
    // FoldOfEachStep below.
    EXPECT_EQ(all, source) << seed0;
    EXPECT_EQ(split.m_nImbalance, largest - smallest);
    if (c.folds == 2) {
      // Every neighbour of a block is in the other fold, so balancing can
      // always move a step from the larger fold to the smaller.
      EXPECT_LT(split.m_nImbalance, 2) << seed0;
      // Follows from a difference below 2 and a fixed total: 1001 steps can only split into 500
      // and 501.
      EXPECT_EQ(smallest, steps / 2) << seed0;
    }

    // Runs of one fold along the chain are the blocks: neighbouring blocks
    // never share a fold, so each run is one block.
    const std::vector<int> folds = FoldOfEachStep(source, split);
    std::size_t start = 0;
    // Runs one past the end so that the last run is closed and measured as well.
    for (std::size_t i = 1; i <= folds.size(); ++i) {
      if (i < folds.size() && folds[i] == folds[start]) {
        continue;
      }
      const auto length = static_cast<std::int64_t>(i - start);
      EXPECT_LE(length, c.maximum) << seed0 << " block at " << start;
      // The last block is cut where the chain ends, so the minimum does not apply to it.
      if (i < folds.size()) {
        EXPECT_GE(length, c.minimum) << seed0 << " block at " << start;
      }
      start = i;
    }
  }
}

TEST_P(FoldSplit, RepeatsForASeed) {
  const SFoldCase& c = GetParam();
  const CSegmentChain source = ChainOf(c.source);
  std::int32_t seedA = -31;
  std::int32_t seedB = -31;
  std::int32_t seedC = -32;
  SFoldSplit a;
  SFoldSplit b;
  SFoldSplit other;
  ASSERT_TRUE(source.SplitIntoFolds(c.folds, c.minimum, c.maximum, seedA, a));
  ASSERT_TRUE(source.SplitIntoFolds(c.folds, c.minimum, c.maximum, seedB, b));
  ASSERT_TRUE(source.SplitIntoFolds(c.folds, c.minimum, c.maximum, seedC, other));
  EXPECT_EQ(seedA, seedB);
  // Compares the fold of each step, since the folds are held through pointers and comparing those
  // would compare addresses.
  EXPECT_EQ(FoldOfEachStep(source, a), FoldOfEachStep(source, b));
  EXPECT_NE(FoldOfEachStep(source, a), FoldOfEachStep(source, other));
}

// 1001 steps in ten folds cannot be even, and neither can 601 + 400 in two. The 1112 steps in
// seven folds include a segment of 12, exactly the minimum block length. Twenty folds is the most
// SplitIntoFolds accepts.
INSTANTIATE_TEST_SUITE_P(
    Chains, FoldSplit,
    testing::Values(SFoldCase{"TenFoldsOf1001Steps", {{0, 1000}}, 10, 5, 25},
                    SFoldCase{"TwoFoldsMustAlternate", {{0, 499}}, 2, 4, 12},
                    SFoldCase{"TwoFoldsOfAnOddCountAcrossSegments", {{0, 600}, {700, 1099}}, 2, 5, 30},
                    SFoldCase{"FoldsAcrossSegments", {{-50, 49}, {200, 211}, {400, 1399}}, 7, 12, 60},
                    SFoldCase{"TwentyFolds", {{0, 9999}}, 20, 72, 360}),
    [](const auto& info) { return std::string(info.param.name); });

// Blocks of one fixed length leave nothing to balance: 103 steps in blocks
// of 10 alternate between two folds, the first fold getting six blocks
// (the last cut to 3 steps): 53 against 50, on every attempt.
TEST(FoldSplit, TakesTheBestAttemptWhenNoneIsEven) {
  const CSegmentChain source = ChainOf({{0, 102}});
  std::int32_t seed = -8;
  SFoldSplit split;
  // With equal bounds no block is longer than the minimum or shorter than the maximum, so none can
  // give or take a step.
  ASSERT_TRUE(source.SplitIntoFolds(2, 10, 10, seed, split));
  EXPECT_EQ(split.m_nImbalance, 3);
  std::vector<std::int64_t> sizes{split.m_apFolds[0]->GetNumberOfTimeSteps(),
                                  split.m_apFolds[1]->GetNumberOfTimeSteps()};
  // Which fold comes first depends on the seed, so the sizes are put in order before comparing.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{50, 53}));
}

TEST(FoldSplit, OneFoldIsTheWholeChain) {
  const CSegmentChain source = ChainOf({{0, 9}, {20, 29}});
  std::int32_t seed = -4;
  SFoldSplit split;
  ASSERT_TRUE(source.SplitIntoFolds(1, 2, 4, seed, split));
  ASSERT_EQ(split.m_apFolds.size(), 1U);
  EXPECT_EQ(*split.m_apFolds[0], source);
  // One fold needs no random choice, so the caller's seed must not move. The block bounds play no
  // part either.
  EXPECT_EQ(seed, -4);
}

class RefusedSplit : public testing::TestWithParam<SFoldCase> {};

TEST_P(RefusedSplit, IsFalseWithoutFolds) {
  const SFoldCase& c = GetParam();
  const CSegmentChain source = ChainOf(c.source);
  std::int32_t seed = -4;
  SFoldSplit split;
  // A fold left from earlier use must be gone after the refusal.
  split.m_apFolds.push_back(std::make_shared<CSegmentChain>(source));
  EXPECT_FALSE(source.SplitIntoFolds(c.folds, c.minimum, c.maximum, seed, split));
  EXPECT_TRUE(split.m_apFolds.empty());
  EXPECT_EQ(split.m_nImbalance, -1);
}

// The first three are refused before an attempt is made. Zero-length blocks are refused inside
// each attempt, so there the call fails because no candidate was collected.
INSTANTIATE_TEST_SUITE_P(Arguments, RefusedSplit,
                         testing::Values(SFoldCase{"NoFolds", {{0, 99}}, 0, 2, 5},
                                         SFoldCase{"TwentyOneFolds", {{0, 999}}, 21, 2, 5},
                                         SFoldCase{"OneStep", {{3, 3}}, 2, 1, 1},
                                         SFoldCase{"NoBlockLength", {{0, 99}}, 3, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A single attempt with one fold could never draw a fold other than the
// previous block's: it is refused instead of drawing for ever.
TEST(FoldSplitAttempt, RefusesOneFold) {
  const CSegmentChain source = ChainOf({{0, 99}});
  std::int32_t seed = -4;
  SFoldSplit split;
  // Called directly, because SplitIntoFolds answers one fold with a copy of the chain and does not
  // reach this method.
  EXPECT_FALSE(source.TrySplitIntoFolds(1, 2, 5, seed, split));
  EXPECT_EQ(split.m_nImbalance, -1);
}

}  // namespace
