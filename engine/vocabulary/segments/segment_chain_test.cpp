/*
 * Checks a chain of time step runs on a grid: its set algebra, look-ups, re-anchoring, text and
 * binary forms. Most tests build chains from a reference date and a list of runs, apply one
 * operation and compare the runs left, the grid and often the returned flag with results written
 * by hand. The random tests feed the same runs to the chain and to simple list walks defined here,
 * and expect equal results. Indices count from a chain's own reference date, so operands on
 * different dates must be shifted before they can be compared.
 */
#include "engine/vocabulary/segments/segment_chain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cereal/archives/binary.hpp>
#include <iterator>
#include <list>
#include <random>
#include <sstream>
#include <thread>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::FormatISO8601DateTime;
using date_time_functions::ParseISO8601DateTime;
using Segments = std::vector<CSegment>;

using aeolyx_engine_lib::testing_support::T;

// Builds a chain by appending, so the runs must come in ascending order without overlap; a refused
// run is reported as a test failure but does not stop the test. Touching runs would be merged, so
// a list given here reads back unchanged only when its runs lie apart.
CSegmentChain ChainOn(const char* reference, const Segments& segments, std::int64_t step = kMicrosecondsPerTenMinutes) {
  CSegmentChain chain(CTimeContext(T(reference), step));
  for (const CSegment& segment : segments) {
    EXPECT_TRUE(chain.AppendSegment(segment));
  }
  return chain;
}

// ---------------------------------------------------------------------------
// The set algebra, case by case.

enum class EOperation { Or, And, Not };

// One operation with both operands and its outcome. The expected runs are indices on the first
// operand's reference date, and a false changed stands both for an operation that had no effect
// and for one that was refused.
struct SAlgebraCase {
  const char* name;
  EOperation operation;
  const char* reference;
  Segments segments;
  const char* otherReference;
  std::int64_t otherStep;
  Segments otherSegments;
  bool changed;
  Segments expected;
};

class ChainAlgebra : public testing::TestWithParam<SAlgebraCase> {};

// The runs are checked even when the operation returns false, which shows that a refusal leaves
// the chain as it was.
TEST_P(ChainAlgebra, GivesTheExpectedSteps) {
  const SAlgebraCase& c = GetParam();
  CSegmentChain chain = ChainOn(c.reference, c.segments);
  const CSegmentChain other = ChainOn(c.otherReference, c.otherSegments, c.otherStep);
  bool changed = false;
  switch (c.operation) {
    case EOperation::Or:
      changed = chain.Or(other);
      break;
    case EOperation::And:
      changed = chain.And(other);
      break;
    case EOperation::Not:
      changed = chain.Not(other);
      break;
  }
  EXPECT_EQ(changed, c.changed);
  EXPECT_EQ(chain.GetSegments(), c.expected);
  // The dates are compared as text so that a changed offset would show too: the chain keeps its
  // own reference even when the other operand is anchored elsewhere.
  EXPECT_EQ(FormatISO8601DateTime(chain.GetReferenceDate()), FormatISO8601DateTime(T(c.reference)));
}

// The two references are an hour apart, six steps of ten minutes, so index i on k0100 is index i +
// 6 on k0000.
const char* const k0000 = "2020-01-01T00:00Z";
const char* const k0100 = "2020-01-01T01:00Z";

INSTANTIATE_TEST_SUITE_P(
    Cases, ChainAlgebra,
    testing::Values(
        SAlgebraCase{"OrFillsTheGap",
                     EOperation::Or,
                     k0000,
                     {{0, 2}, {10, 12}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {{3, 9}},
                     true,
                     {{0, 12}}},
        SAlgebraCase{"OrAppends",
                     EOperation::Or,
                     k0000,
                     {{0, 2}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {{3, 5}, {9, 9}},
                     true,
                     {{0, 5}, {9, 9}}},
        SAlgebraCase{"OrOfSubsetChangesNothing",
                     EOperation::Or,
                     k0000,
                     {{0, 10}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {{2, 3}, {5, 5}},
                     false,
                     {{0, 10}}},
        SAlgebraCase{"OrReanchorsTheOther",
                     EOperation::Or,
                     k0000,
                     {{0, 1}},
                     k0100,
                     kMicrosecondsPerTenMinutes,
                     {{0, 1}},
                     true,
                     {{0, 1}, {6, 7}}},
        SAlgebraCase{"OrReanchorsBackwards",
                     EOperation::Or,
                     k0100,
                     {{0, 1}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {{0, 1}},
                     true,
                     {{-6, -5}, {0, 1}}},
        SAlgebraCase{"OrAcrossOffsets",
                     EOperation::Or,
                     k0000,
                     {{0, 1}},
                     "2020-01-01T02:00+01:00",
                     kMicrosecondsPerTenMinutes,
                     {{0, 0}},
                     true,
                     {{0, 1}, {6, 6}}},
        SAlgebraCase{"OrOfOtherStepFails",
                     EOperation::Or,
                     k0000,
                     {{0, 1}},
                     k0000,
                     2 * kMicrosecondsPerTenMinutes,
                     {{4, 5}},
                     false,
                     {{0, 1}}},
        SAlgebraCase{"OrOffTheGridFails",
                     EOperation::Or,
                     k0000,
                     {{0, 1}},
                     "2020-01-01T00:05Z",
                     kMicrosecondsPerTenMinutes,
                     {{4, 5}},
                     false,
                     {{0, 1}}},
        SAlgebraCase{
            "OrOfEmptyFails", EOperation::Or, k0000, {{0, 1}}, k0000, kMicrosecondsPerTenMinutes, {}, false, {{0, 1}}},
        SAlgebraCase{"AndOfSeveral",
                     EOperation::And,
                     k0000,
                     {{0, 10}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {{2, 3}, {5, 6}, {8, 20}},
                     true,
                     {{2, 3}, {5, 6}, {8, 10}}},
        SAlgebraCase{"AndLongOtherSegment",
                     EOperation::And,
                     k0000,
                     {{0, 2}, {5, 7}, {9, 9}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {{1, 8}},
                     true,
                     {{1, 2}, {5, 7}}},
        SAlgebraCase{
            "AndDisjoint", EOperation::And, k0000, {{0, 2}}, k0000, kMicrosecondsPerTenMinutes, {{5, 7}}, true, {}},
        SAlgebraCase{"AndReanchors",
                     EOperation::And,
                     k0000,
                     {{0, 10}},
                     k0100,
                     kMicrosecondsPerTenMinutes,
                     {{-2, 0}},
                     true,
                     {{4, 6}}},
        SAlgebraCase{
            "AndOfEmptyThis", EOperation::And, k0000, {}, k0000, kMicrosecondsPerTenMinutes, {{0, 3}}, false, {}},
        SAlgebraCase{"AndOfOtherStepFails",
                     EOperation::And,
                     k0000,
                     {{0, 10}},
                     k0000,
                     2 * kMicrosecondsPerTenMinutes,
                     {{0, 1}},
                     false,
                     {{0, 10}}},
        SAlgebraCase{"NotCutsAHole",
                     EOperation::Not,
                     k0000,
                     {{0, 10}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {{3, 4}},
                     true,
                     {{0, 2}, {5, 10}}},
        SAlgebraCase{"NotOfEmptyFails",
                     EOperation::Not,
                     k0000,
                     {{0, 10}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {},
                     false,
                     {{0, 10}}},
        SAlgebraCase{"NotOfEverything",
                     EOperation::Not,
                     k0000,
                     {{0, 3}, {6, 8}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {{-5, 20}},
                     true,
                     {}},
        SAlgebraCase{"NotAcrossSegments",
                     EOperation::Not,
                     k0000,
                     {{0, 3}, {6, 8}, {12, 15}},
                     k0000,
                     kMicrosecondsPerTenMinutes,
                     {{2, 7}, {13, 13}},
                     true,
                     {{0, 1}, {8, 8}, {12, 12}, {14, 15}}},
        SAlgebraCase{"NotReanchors",
                     EOperation::Not,
                     k0000,
                     {{0, 10}},
                     k0100,
                     kMicrosecondsPerTenMinutes,
                     {{0, 0}},
                     true,
                     {{0, 5}, {7, 10}}},
        SAlgebraCase{"NotOffTheGridFails",
                     EOperation::Not,
                     k0000,
                     {{0, 10}},
                     "2020-01-01T00:05Z",
                     kMicrosecondsPerTenMinutes,
                     {{0, 0}},
                     false,
                     {{0, 10}}}),
    [](const testing::TestParamInfo<SAlgebraCase>& info) { return std::string(info.param.name); });

// The count and the chain of added steps are outputs that each call overwrites, also when nothing
// was added; the calls below reuse one variable to show it.
TEST(SegmentChain, OrReportsWhatItAdded) {
  CSegmentChain chain = ChainOn(k0000, {{0, 2}, {10, 12}});
  std::int64_t added = 0;
  EXPECT_TRUE(chain.Or(ChainOn(k0000, {{3, 9}}), added));
  // The gap 3..9 holds seven steps, all new, and filling it joins the two runs into 0..12.
  EXPECT_EQ(added, 7);
  // Runs after the last one, touching it or apart, add all their steps.
  EXPECT_TRUE(chain.Or(ChainOn(k0000, {{13, 15}}), added));
  EXPECT_EQ(added, 3);
  EXPECT_TRUE(chain.Or(ChainOn(k0000, {{20, 21}}), added));
  EXPECT_EQ(added, 2);
  EXPECT_EQ(chain.GetSegments(), (Segments{{0, 15}, {20, 21}}));
  // Step 21 is already there, so the union returns false and the count falls back to zero instead
  // of keeping the 2 of the call before.
  EXPECT_FALSE(chain.Or(ChainOn(k0000, {{21, 21}}), added));
  EXPECT_EQ(added, 0);

  CSegmentChain target = ChainOn(k0000, {{0, 2}, {10, 12}});
  // This chain has no grid at first; the union gives it the added steps, counted from the target's
  // reference.
  CSegmentChain addedSteps;
  EXPECT_TRUE(target.Or(ChainOn(k0100, {{0, 5}}), addedSteps));
  // The other's 0..5 from 01:00 is 6..11 here. Steps 10 and 11 were already in the target, which
  // leaves 6..9 as added.
  EXPECT_EQ(addedSteps.GetSegments(), (Segments{{6, 9}}));
  EXPECT_EQ(target.GetSegments(), (Segments{{0, 2}, {6, 12}}));
  EXPECT_TRUE(target.Or(ChainOn(k0000, {{20, 21}}), addedSteps));
  EXPECT_EQ(addedSteps.GetSegments(), (Segments{{20, 21}}));
  EXPECT_FALSE(target.Or(ChainOn(k0000, {{0, 1}}), addedSteps));
  EXPECT_TRUE(addedSteps.IsEmpty());
}

TEST(SegmentChain, OrIntoAChainWithoutGridKeepsItsOwnSegments) {
  // Index text carries no reference date or step, so the chain holds steps without a grid. A union
  // with a chain that has one adopts that grid and takes the indices already held as indices on
  // it.
  CSegmentChain fromText = CSegmentChain::FromIndexText("1,3|8");
  ASSERT_FALSE(fromText.HasTimeGrid());
  std::int64_t added = 0;
  EXPECT_TRUE(fromText.Or(ChainOn(k0000, {{4, 5}, {10, 10}}), added));
  EXPECT_EQ(fromText.GetSegments(), (Segments{{1, 5}, {8, 8}, {10, 10}}));
  // The new steps are 4, 5 and 10; the first two touch 1..3 and extend it, the last forms a run of
  // its own.
  EXPECT_EQ(added, 3);
  EXPECT_EQ(FormatISO8601DateTime(fromText.GetReferenceDate()), "2020-01-01T00:00Z");

  CSegmentChain empty;
  EXPECT_TRUE(empty.Or(ChainOn(k0000, {{4, 5}})));
  EXPECT_EQ(empty.GetSegments(), (Segments{{4, 5}}));
}

// ---------------------------------------------------------------------------
// Chains of no step, with a grid or without one (a filter that lets no step
// through may give one without), on either side of each operation: an
// intersection with one is empty whatever the grids, and keeps this chain's
// grid (the other's when this one has none); a union with one or a
// difference from one changes nothing. Non-empty chains on grids that are
// not compatible still refuse.

enum class EGrid { NONE, TEN_MINUTES, TEN_MINUTES_AN_HOUR_ON, HOURLY };

// Builds a chain for one of the grid kinds. With NONE the runs are added step by step, because
// AppendSegment refuses a chain that has no grid.
CSegmentChain ChainOnGrid(EGrid grid, const Segments& segments) {
  switch (grid) {
    case EGrid::NONE: {
      CSegmentChain chain;
      for (const CSegment& segment : segments) {
        for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
          chain.AddTimeStep(i);
        }
      }
      return chain;
    }
    case EGrid::TEN_MINUTES:
      return ChainOn(k0000, segments);
    case EGrid::TEN_MINUTES_AN_HOUR_ON:
      return ChainOn(k0100, segments);
    case EGrid::HOURLY:
      // One step here is six ten-minute steps from the same reference, so the grids differ in step
      // alone.
      return ChainOn(k0000, segments, 6 * kMicrosecondsPerTenMinutes);
  }
  // The switch returns for each enumerator; this return covers a value outside the enumeration.
  return CSegmentChain();
}

enum class EOfNoStep { OR, AND, NOT, ASSIGN_INTERSECTION };

// The expected grid is given apart from the expected runs, since an empty result still has to
// carry the right grid.
struct SOfNoStepCase {
  const char* name;
  EOfNoStep operation;
  EGrid grid;
  Segments segments;
  EGrid otherGrid;
  Segments otherSegments;
  bool changed;  // not asked of AssignIntersection, which answers nothing
  Segments expected;
  EGrid expectedGrid;
};

// A failure names the case, not its bytes.
void PrintTo(const SOfNoStepCase& c, std::ostream* os) { *os << c.name; }

class ChainsOfNoStep : public testing::TestWithParam<SOfNoStepCase> {};

TEST_P(ChainsOfNoStep, GiveTheStepsOfTheOperation) {
  const SOfNoStepCase& c = GetParam();
  const CSegmentChain other = ChainOnGrid(c.otherGrid, c.otherSegments);
  CSegmentChain chain = ChainOnGrid(c.grid, c.segments);
  // Starting from the expected value makes the later comparison hold for AssignIntersection, which
  // returns no flag to test.
  bool changed = c.changed;
  switch (c.operation) {
    case EOfNoStep::OR:
      changed = chain.Or(other);
      break;
    case EOfNoStep::AND:
      changed = chain.And(other);
      break;
    case EOfNoStep::NOT:
      changed = chain.Not(other);
      break;
    case EOfNoStep::ASSIGN_INTERSECTION: {
      // Into a chain that held steps of its own on another grid.
      CSegmentChain result = ChainOn(k0100, {{0, 50}}, 2 * kMicrosecondsPerTenMinutes);
      result.AssignIntersection(chain, other);
      chain = result;
      break;
    }
  }
  EXPECT_EQ(changed, c.changed);
  EXPECT_EQ(chain.GetSegments(), c.expected);
  // An empty chain of the expected kind serves as the model for the grid; for NONE it is a default
  // chain, whose reference date is not valid.
  const CSegmentChain expectedGrid = ChainOnGrid(c.expectedGrid, {});
  EXPECT_EQ(chain.GetTimeStep(), expectedGrid.GetTimeStep());
  EXPECT_EQ(chain.GetReferenceDate().IsValid(), expectedGrid.GetReferenceDate().IsValid());
  // Validity is compared first, and the texts are compared only when there is a date to format.
  if (expectedGrid.GetReferenceDate().IsValid()) {
    EXPECT_EQ(FormatISO8601DateTime(chain.GetReferenceDate()), FormatISO8601DateTime(expectedGrid.GetReferenceDate()));
  }
}

// An empty operand is accepted even on an incompatible grid, because it has no index that would
// need converting. The exception is a union into an empty hourly chain: steps 4..5 of ten minutes
// cannot be expressed there, so it is refused. AssignIntersection of two non-empty chains on
// incompatible grids leaves the first operand's runs in the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainsOfNoStep,
    testing::Values(
        SOfNoStepCase{"AndOfNoStepWithoutGrid", EOfNoStep::AND, EGrid::TEN_MINUTES, {{0, 10}}, EGrid::NONE, {}, true,
                      {}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"AndOfNoStepOnAnotherStep", EOfNoStep::AND, EGrid::TEN_MINUTES, {{0, 10}}, EGrid::HOURLY, {},
                      true, {}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"AndOfNoStepReanchored", EOfNoStep::AND, EGrid::TEN_MINUTES, {{0, 10}},
                      EGrid::TEN_MINUTES_AN_HOUR_ON, {}, true, {}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"AndOfNoStepOnTheSameGrid", EOfNoStep::AND, EGrid::TEN_MINUTES, {{0, 10}}, EGrid::TEN_MINUTES,
                      {}, true, {}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"AndIntoNoStepWithoutGrid", EOfNoStep::AND, EGrid::NONE, {}, EGrid::TEN_MINUTES, {{0, 3}}, false,
                      {}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"AndIntoNoStepOnAnotherStep", EOfNoStep::AND, EGrid::HOURLY, {}, EGrid::TEN_MINUTES, {{0, 3}},
                      false, {}, EGrid::HOURLY},
        SOfNoStepCase{"AndOfNoStepIntoNoStep", EOfNoStep::AND, EGrid::NONE, {}, EGrid::NONE, {}, false, {},
                      EGrid::NONE},
        SOfNoStepCase{"AndOfStepsWithoutGridFails", EOfNoStep::AND, EGrid::TEN_MINUTES, {{0, 10}}, EGrid::NONE,
                      {{2, 3}}, false, {{0, 10}}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"AndOfStepsOnAnotherStepFails", EOfNoStep::AND, EGrid::TEN_MINUTES, {{0, 10}}, EGrid::HOURLY,
                      {{0, 1}}, false, {{0, 10}}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"AndOfStepsIntoStepsWithoutGridFails", EOfNoStep::AND, EGrid::NONE, {{2, 3}},
                      EGrid::TEN_MINUTES, {{0, 10}}, false, {{2, 3}}, EGrid::NONE},
        SOfNoStepCase{"OrOfNoStepWithoutGrid", EOfNoStep::OR, EGrid::TEN_MINUTES, {{0, 10}}, EGrid::NONE, {}, false,
                      {{0, 10}}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"OrOfNoStepOnAnotherStep", EOfNoStep::OR, EGrid::TEN_MINUTES, {{0, 10}}, EGrid::HOURLY, {},
                      false, {{0, 10}}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"OrIntoNoStepWithoutGrid", EOfNoStep::OR, EGrid::NONE, {}, EGrid::TEN_MINUTES, {{4, 5}}, true,
                      {{4, 5}}, EGrid::TEN_MINUTES},
        // Steps of the other grid are no steps of this one's: refused.
        SOfNoStepCase{"OrIntoNoStepOnAnotherStepFails", EOfNoStep::OR, EGrid::HOURLY, {}, EGrid::TEN_MINUTES,
                      {{4, 5}}, false, {}, EGrid::HOURLY},
        SOfNoStepCase{"NotOfNoStepWithoutGrid", EOfNoStep::NOT, EGrid::TEN_MINUTES, {{0, 10}}, EGrid::NONE, {}, false,
                      {{0, 10}}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"NotOfNoStepOnAnotherStep", EOfNoStep::NOT, EGrid::TEN_MINUTES, {{0, 10}}, EGrid::HOURLY, {},
                      false, {{0, 10}}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"NotFromNoStepWithoutGrid", EOfNoStep::NOT, EGrid::NONE, {}, EGrid::TEN_MINUTES, {{0, 3}}, false,
                      {}, EGrid::NONE},
        SOfNoStepCase{"IntersectionWithNoStepWithoutGrid", EOfNoStep::ASSIGN_INTERSECTION, EGrid::TEN_MINUTES,
                      {{0, 10}}, EGrid::NONE, {}, false, {}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"IntersectionWithNoStepOnAnotherStep", EOfNoStep::ASSIGN_INTERSECTION, EGrid::TEN_MINUTES,
                      {{0, 10}}, EGrid::HOURLY, {}, false, {}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"IntersectionOfNoStepWithoutGrid", EOfNoStep::ASSIGN_INTERSECTION, EGrid::NONE, {},
                      EGrid::TEN_MINUTES, {{0, 10}}, false, {}, EGrid::TEN_MINUTES},
        SOfNoStepCase{"IntersectionOfNoStepOnAnotherStep", EOfNoStep::ASSIGN_INTERSECTION, EGrid::HOURLY, {},
                      EGrid::TEN_MINUTES, {{0, 10}}, false, {}, EGrid::HOURLY},
        SOfNoStepCase{"IntersectionOfStepsOnAnotherStepKeepsTheFirst", EOfNoStep::ASSIGN_INTERSECTION,
                      EGrid::TEN_MINUTES, {{0, 10}}, EGrid::HOURLY, {{0, 1}}, false, {{0, 10}}, EGrid::TEN_MINUTES}),
    [](const testing::TestParamInfo<SOfNoStepCase>& info) { return std::string(info.param.name); });

// A chain of no step flags none of a window's steps, whatever its grid; a
// chain of steps on a grid that is not compatible gives no mask.
TEST(SegmentChain, MaskOfNoStep) {
  // The window has six steps of ten minutes from 00:00, so a mask that can be made has six
  // entries.
  const CSmartSegment window(CTimeContext(T(k0000), kMicrosecondsPerTenMinutes), 6);
  EXPECT_EQ(CSegmentChain().GetTimeStepMask(window), std::vector<bool>(6, false));
  EXPECT_EQ(ChainOnGrid(EGrid::HOURLY, {}).GetTimeStepMask(window), std::vector<bool>(6, false));
  // Refusal is told apart from no hits by size: the vector is empty here, whereas an empty chain
  // gives six false entries.
  EXPECT_EQ(ChainOnGrid(EGrid::HOURLY, {{0, 0}}).GetTimeStepMask(window), std::vector<bool>{});
  EXPECT_EQ(ChainOnGrid(EGrid::TEN_MINUTES, {{1, 2}}).GetTimeStepMask(window),
            (std::vector<bool>{false, true, true, false, false, false}));
}

// ---------------------------------------------------------------------------
// Random chains against the plain walks over a linked list that define the
// operations: insertion with a merge pass (Or), the merge walk that steps
// back one segment (And), and the complement within the extent (Not).

using SegmentList = std::list<CSegment>;

// Adds a run at the end, or extends the last run when the new one touches it. It returns false and
// leaves the list untouched for a reversed run or one that starts at or before the last index,
// which lets WalkOr try it first and fall back.
bool AppendToList(SegmentList& list, const CSegment& segment) {
  if (segment.m_iLast < segment.m_iFirst) {
    return false;
  }
  if (!list.empty()) {
    if (segment.m_iFirst <= list.back().m_iLast) {
      return false;
    }
    // Touching means the next index exactly: after 1..2, the run 3..4 extends to 1..4, while 4..5
    // would stay apart.
    if (segment.m_iFirst == list.back().m_iLast + 1) {
      list.back().m_iLast = segment.m_iLast;
      return true;
    }
  }
  list.push_back(segment);
  return true;
}

// Union by insertion: the other list's runs are placed by their first index, overlaps and all, and
// a second pass fuses what meets. Between the two passes the list is sorted by start but may
// overlap.
void WalkOr(SegmentList& list, const SegmentList& other) {
  // A single run that fits at the end needs no merge pass. When the append is refused the list has
  // not changed, so the general path can start from it.
  if (other.size() == 1 && AppendToList(list, other.front())) {
    return;
  }
  for (const CSegment& o : other) {
    auto it = list.begin();
    while (it != list.end() && it->m_iFirst <= o.m_iFirst) {
      ++it;
    }
    list.insert(it, o);
  }
  // The current run stays put after a merge, since its new end may reach the following run too:
  // 0..2, 3..9, 10..12 becomes 0..9 and then 0..12.
  for (auto current = list.begin(); current != list.end();) {
    auto next = std::next(current);
    if (next != list.end() && next->m_iFirst <= current->m_iLast + 1) {
      // The maximum is needed because the next run may lie inside the current one; with 0..10
      // followed by 2..3 the end must stay 10.
      current->m_iLast = std::max(current->m_iLast, next->m_iLast);
      list.erase(next);
    } else {
      current = next;
    }
  }
}

// Intersection of two sorted lists, collected apart and swapped in at the end, because the walk
// may return to a run of the input that it has already used.
void WalkAnd(SegmentList& list, const SegmentList& other) {
  SegmentList result;
  auto p = list.begin();
  auto q = other.begin();
  const auto intersects = [](const CSegment& a, const CSegment& b) {
    return a.m_iFirst <= b.m_iLast && b.m_iFirst <= a.m_iLast;
  };
  while (p != list.end() && q != other.end()) {
    if (q->m_iLast < p->m_iFirst) {
      ++q;
    } else if (p->m_iLast < q->m_iFirst) {
      ++p;
    } else {
      result.emplace_back(std::max(p->m_iFirst, q->m_iFirst), std::min(p->m_iLast, q->m_iLast));
      // One run of the other list may cover several of this one, so this list advances first. If
      // its next run does not meet the same other run, the walk steps back and advances the other
      // list instead. With 0..10 against 2..3, 5..6 and 8..20, each step back keeps 0..10 in play,
      // which gives 2..3, 5..6 and 8..10.
      ++p;
      if (p == list.end() || !intersects(*p, *q)) {
        --p;
        ++q;
      }
    }
  }
  list.swap(result);
}

// Returns the parts of the segment that the list does not cover. For the runs 0..3 and 6..8 in
// -5..20 it gives -5..-1 before the first run, 4..5 between them and 9..20 after the last. The
// runs must be in order with at least one index between them.
SegmentList WalkComplement(const SegmentList& list, const CSegment& segment) {
  SegmentList out;
  auto q = list.begin();
  // Runs that end before the segment have no part in the result, so the walk starts at the first
  // one that reaches it.
  while (q != list.end() && q->m_iLast < segment.m_iFirst) {
    ++q;
  }
  // No run meets the segment, so its complement is the whole segment.
  if (q == list.end() || segment.m_iLast < q->m_iFirst) {
    out.push_back(segment);
    return out;
  }
  if (segment.m_iFirst < q->m_iFirst) {
    out.emplace_back(segment.m_iFirst, q->m_iFirst - 1);
  }
  // The first run that meets the segment also reaches its end, so nothing is left to the right of
  // it.
  if (q->m_iLast >= segment.m_iLast) {
    return out;
  }
  // From here on i is the first index not yet accounted for. The runs lie apart, so i is at most
  // one below the next run's start and each gap emitted holds at least one step.
  std::int64_t i = q->m_iLast + 1;
  for (auto r = std::next(q); r != list.end() && r->m_iFirst <= segment.m_iLast; ++r) {
    out.emplace_back(i, r->m_iFirst - 1);
    i = r->m_iLast;
    // The run's last index is tested before i moves past it: a run that reaches the segment's end
    // leaves no tail, and the final append would otherwise produce a reversed segment.
    if (i >= segment.m_iLast) {
      return out;
    }
    ++i;
  }
  out.emplace_back(i, segment.m_iLast);
  return out;
}

// Difference as an intersection with the complement. The early return guards front and back, which
// need a non-empty list; with nothing to subtract, the list is already the answer.
void WalkNot(SegmentList& list, const SegmentList& other) {
  if (list.empty() || other.empty()) {
    return;
  }
  // The complement is taken within the list's own extent, as steps outside it cannot survive the
  // intersection. For 0..3, 6..8, 12..15 less 2..7 and 13 it is 0..1, 8..12, 14..15, and the
  // intersection then gives 0..1, 8, 12, 14..15.
  WalkAnd(list, WalkComplement(other, CSegment(list.front().m_iFirst, list.back().m_iLast)));
}

// Draws up to the given number of runs in ascending order, possibly none. After a run, next is one
// past its end and the gap adds at least one more, so two runs never touch: 1..3 is followed by a
// start of 5 or later. That lets the result be compared with a chain's list without merging.
Segments RandomSegments(std::mt19937_64& random, std::int64_t start, int most = 12) {
  std::uniform_int_distribution<int> count(0, most);
  std::uniform_int_distribution<std::int64_t> gap(1, 6);
  std::uniform_int_distribution<std::int64_t> length(1, 8);
  Segments segments;
  std::int64_t next = start;
  for (int i = count(random); i > 0; --i) {
    const std::int64_t first = next + gap(random);
    // The length counts both ends, so a length of 1 gives a run of a single step.
    const std::int64_t last = first + length(random) - 1;
    segments.emplace_back(first, last);
    next = last + 1;
  }
  return segments;
}

TEST(SegmentChain, LinearMergesAgreeWithTheWalks) {
  // The fixed seed repeats the same draws from run to run, so the round number in a failure
  // message is enough to find the case again.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<std::int64_t> start(-20, 20);
  std::uniform_int_distribution<std::int64_t> anchorSteps(-10, 10);
  // Declared outside the loop so that it enters each round with the list and grid of the previous
  // one, which the assignment must replace.
  CSegmentChain reused;
  for (int round = 0; round < 2'000; ++round) {
    const Segments mine = RandomSegments(random, start(random));
    const Segments theirs = RandomSegments(random, start(random));
    // The other chain on a reference date some whole steps away.
    const std::int64_t shift = anchorSteps(random);
    SDateTime otherReference = T(k0000);
    // The date counts ten ticks to the microsecond, hence the factor 10 after the step in
    // microseconds.
    otherReference.m_tp.m_iTicks += shift * kMicrosecondsPerTenMinutes * 10;
    CSegmentChain otherChain(CTimeContext(otherReference, kMicrosecondsPerTenMinutes));
    for (const CSegment& s : theirs) {
      // Moving the reference forward by shift steps lowers each index by the same amount: step 5
      // on k0000 is index 2 when the shift is 3. The chain thus covers the same instants as the
      // plain list.
      otherChain.AppendSegment(CSegment(s.m_iFirst - shift, s.m_iLast - shift));
    }
    const SegmentList otherList(theirs.begin(), theirs.end());
    for (EOperation operation : {EOperation::Or, EOperation::And, EOperation::Not}) {
      // Chain and list are both rebuilt for each operation, as the previous one changed them in
      // place.
      CSegmentChain chain = ChainOn(k0000, mine);
      SegmentList list(mine.begin(), mine.end());
      const std::int64_t before = chain.GetNumberOfTimeSteps();
      bool changed = false;
      switch (operation) {
        case EOperation::Or:
          changed = chain.Or(otherChain);
          WalkOr(list, otherList);
          break;
        case EOperation::And:
          changed = chain.And(otherChain);
          WalkAnd(list, otherList);
          break;
        case EOperation::Not:
          changed = chain.Not(otherChain);
          WalkNot(list, otherList);
          break;
      }
      ASSERT_EQ(chain.GetSegments(), Segments(list.begin(), list.end())) << "round " << round;
      // Comparing counts is enough to tell a change: a union can only add steps and the other two
      // can only remove them, so an equal count means an equal set.
      ASSERT_EQ(changed, before != chain.GetNumberOfTimeSteps()) << "round " << round;
    }
    CSegmentChain complement;
    // The same intersection written into one chain reused round after
    // round, on the other's grid and on its own.
    reused.AssignIntersection(ChainOn(k0000, mine), otherChain);
    SegmentList anded(mine.begin(), mine.end());
    WalkAnd(anded, otherList);
    ASSERT_EQ(reused.GetSegments(), Segments(anded.begin(), anded.end())) << "round " << round;
    // Here both operands have the same reference, so no shift is needed; the result must match as
    // it did with the shifted operand, on top of what the first assignment left.
    reused.AssignIntersection(ChainOn(k0000, mine), ChainOn(k0000, theirs));
    anded.assign(mine.begin(), mine.end());
    WalkAnd(anded, SegmentList(theirs.begin(), theirs.end()));
    ASSERT_EQ(reused.GetSegments(), Segments(anded.begin(), anded.end())) << "round " << round;
    // Whichever operand was shifted, the result takes the first operand's reference date.
    ASSERT_TRUE(reused.GetReferenceDate() == T(k0000)) << "round " << round;
    const std::int64_t windowStart = start(random);
    // The window spans 31 steps and its start is drawn apart from the runs, so it may begin inside
    // a run, in a gap or beyond the last run.
    const CSegment window(windowStart, windowStart + 30);
    ChainOn(k0000, mine).GetComplementInSegment(window, complement);
    const SegmentList walked = WalkComplement(SegmentList(mine.begin(), mine.end()), window);
    ASSERT_EQ(complement.GetSegments(), Segments(walked.begin(), walked.end())) << "round " << round;
  }
}

// A few runs against hundreds, either way round: the long list is skipped
// through, not walked, and the result is still the walk's.
TEST(SegmentChain, IntersectionOfAShortAndALongList) {
  std::mt19937_64 random(20261220);
  // The short list may start anywhere from below the long list's first run to index 400, which
  // makes And skip a varying distance before the first overlap.
  std::uniform_int_distribution<std::int64_t> start(-20, 400);
  for (int round = 0; round < 500; ++round) {
    // At most three runs are drawn here and up to 400 in the long list; either may come out empty,
    // which tests that edge as well.
    const Segments few = RandomSegments(random, start(random), 3);
    const Segments many = RandomSegments(random, -20, 400);
    // Both orders are run because the operation changes the chain in place: once the chain being
    // changed is the short one, once the long one.
    for (const bool fewFirst : {true, false}) {
      const Segments& mine = fewFirst ? few : many;
      const Segments& theirs = fewFirst ? many : few;
      CSegmentChain chain = ChainOn(k0000, mine);
      chain.And(ChainOn(k0000, theirs));
      SegmentList list(mine.begin(), mine.end());
      WalkAnd(list, SegmentList(theirs.begin(), theirs.end()));
      ASSERT_EQ(chain.GetSegments(), Segments(list.begin(), list.end())) << "round " << round << " " << fewFirst;
    }
  }
}

// ---------------------------------------------------------------------------

TEST(SegmentChain, AddTimeStep) {
  CSegmentChain chain(CTimeContext(T(k0000), kMicrosecondsPerTenMinutes));
  EXPECT_TRUE(chain.AddTimeStep(5));
  EXPECT_TRUE(chain.AddTimeStep(6));
  EXPECT_TRUE(chain.AddTimeStep(7));
  EXPECT_EQ(chain.GetSegments(), (Segments{{5, 7}}));
  EXPECT_TRUE(chain.AddTimeStep(9));
  EXPECT_EQ(chain.GetSegments(), (Segments{{5, 7}, {9, 9}}));
  // Step 8 closes the gap between 5..7 and 9, so two runs become one without a new entry.
  EXPECT_TRUE(chain.AddTimeStep(8));
  EXPECT_EQ(chain.GetSegments(), (Segments{{5, 9}}));
  // A step already inside a run changes nothing, and the false result reports that.
  EXPECT_FALSE(chain.AddTimeStep(6));
  // From here the steps arrive before the existing runs and out of order: -3 goes to the front, 1
  // opens a run that 2 extends at its end, and 4 extends 5..9 at its start.
  EXPECT_TRUE(chain.AddTimeStep(-3));
  EXPECT_TRUE(chain.AddTimeStep(1));
  EXPECT_TRUE(chain.AddTimeStep(2));
  EXPECT_TRUE(chain.AddTimeStep(4));
  EXPECT_EQ(chain.GetSegments(), (Segments{{-3, -3}, {1, 2}, {4, 9}}));
  EXPECT_FALSE(chain.AddTimeStep(-3));
  EXPECT_TRUE(chain.AddTimeStep(3));
  EXPECT_EQ(chain.GetSegments(), (Segments{{-3, -3}, {1, 9}}));

  // A single step can be added without a grid, unlike a segment, which AppendSegment refuses in
  // that state.
  CSegmentChain noGrid;
  EXPECT_TRUE(noGrid.AddTimeStep(4));
  EXPECT_EQ(noGrid.GetSegments(), (Segments{{4, 4}}));

  // A step of another grid on the same lattice lands on this grid's index.
  const CTimeContext later(T("2020-01-01T01:00"), kMicrosecondsPerTenMinutes);
  CSegmentChain ofGrid(CTimeContext(T("2020-01-01T00:00"), kMicrosecondsPerTenMinutes));
  // Index 1 from 01:00 is the step at 01:10, which is index 7 from 00:00.
  EXPECT_TRUE(ofGrid.AddTimeStepOf(later, 1));
  EXPECT_EQ(ofGrid.GetSegments(), (Segments{{7, 7}}));
  EXPECT_FALSE(ofGrid.AddTimeStepOf(later, 1));
  // A grid five minutes off has no step that falls on one of this chain's, so the call is refused.
  EXPECT_FALSE(ofGrid.AddTimeStepOf(CTimeContext(T("2020-01-01T00:05"), kMicrosecondsPerTenMinutes), 0));
}

TEST(SegmentChain, AppendSegment) {
  CSegmentChain chain = ChainOn(k0000, {{1, 2}});
  // The run starts right after the last index, 2, so it extends the run instead of adding a second
  // one.
  EXPECT_TRUE(chain.AppendSegment({3, 4}));
  EXPECT_EQ(chain.GetSegments(), (Segments{{1, 4}}));
  // The start 2 lies inside 1..4. Appending works at the end alone and refuses this, although 5
  // and 6 would be new; the reversed run after it is refused as well.
  EXPECT_FALSE(chain.AppendSegment({2, 6}));
  EXPECT_FALSE(chain.AppendSegment({7, 6}));
  EXPECT_EQ(chain.GetSegments(), (Segments{{1, 4}}));
  CSegmentChain noGrid;
  EXPECT_FALSE(noGrid.AppendSegment({1, 2}));
}

// Runs handed over whole are taken only when they could be the chain's
// own list; a refused list leaves the chain, its cursor and its copies as
// they were.
TEST(SegmentChain, SetSegmentsInOrder) {
  // A list together with whether it may become the chain's own, which needs runs in ascending
  // order, none reversed and at least one free index between neighbours.
  struct SCase {
    const char* m_sName;
    Segments m_aRuns;
    bool m_bTaken;
  };
  const SCase cases[] = {
      {"apart", {{-4, -2}, {1, 1}, {3, 8}}, true},
      {"none", {}, true},
      {"adjacent", {{1, 2}, {3, 4}}, false},
      {"overlapping", {{1, 5}, {4, 6}}, false},
      {"descending", {{6, 7}, {1, 2}}, false},
      {"empty run", {{1, 2}, {5, 4}}, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    CSegmentChain chain = ChainOn(k0000, {{10, 12}});
    // The copy shares the runs when the list is replaced, so its later check shows that the
    // replacement did not write through to it.
    const CSegmentChain copy = chain;
    EXPECT_TRUE(chain.ContainsTimeStep(11));  // moves the cursor
    // The call takes its argument by move, so a copy is handed over and the case's own list stays
    // available for the comparison.
    Segments runs = c.m_aRuns;
    EXPECT_EQ(chain.SetSegmentsInOrder(std::move(runs)), c.m_bTaken);
    EXPECT_EQ(chain.GetSegments(), c.m_bTaken ? c.m_aRuns : (Segments{{10, 12}}));
    EXPECT_EQ(copy.GetSegments(), (Segments{{10, 12}}));
    for (const CSegment& segment : chain.GetSegments()) {
      // These look-ups follow the replacement, so a cursor still aimed at a position in the old
      // list would show up. The index after a run's end is outside because the runs lie apart.
      EXPECT_TRUE(chain.ContainsTimeStep(segment.m_iFirst));
      EXPECT_TRUE(chain.ContainsTimeStep(segment.m_iLast));
      EXPECT_FALSE(chain.ContainsTimeStep(segment.m_iLast + 1));
    }
  }
  CSegmentChain noGrid;
  // Whole lists need a grid just as AppendSegment does; without one the chain stays empty.
  EXPECT_FALSE(noGrid.SetSegmentsInOrder({{1, 2}}));
  EXPECT_TRUE(noGrid.IsEmpty());
}

TEST(SegmentChain, LookUpsFindNegativeIndicesAndOtherGrids) {
  const CSegmentChain chain = ChainOn(k0000, {{-8, -6}, {-2, 3}, {10, 12}});
  const struct {
    std::int64_t index;
    bool contained;
  } cases[] = {{-9, false}, {-8, true}, {-6, true}, {-5, false}, {-2, true}, {0, true},
               {3, true},   {4, false}, {10, true}, {12, true},  {13, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(chain.ContainsTimeStep(c.index), c.contained) << c.index;
    // The chain is passed as the grid as well, so no shift applies and both look-ups must agree.
    EXPECT_EQ(chain.Contains(chain, c.index), c.contained) << c.index;
  }
  // Ascending then descending look-ups through the cursor.
  for (std::int64_t i = 12; i >= -9; --i) {
    // The loop starts at 12, the last index held, so i >= 10 is enough to describe the final run.
    EXPECT_EQ(chain.ContainsTimeStep(i), (i >= -8 && i <= -6) || (i >= -2 && i <= 3) || i >= 10) << i;
  }
  // This grid starts six steps later, so 6 is added to its indices to get the chain's.
  const CTimeContext later(T(k0100), kMicrosecondsPerTenMinutes);
  EXPECT_TRUE(chain.Contains(later, 4));   // chain index 10
  EXPECT_FALSE(chain.Contains(later, 3));  // chain index 9
  EXPECT_TRUE(chain.Contains(later, -12)); // chain index -6
  // A grid that is not compatible holds nothing of the chain, not even at
  // the indices that the chain's own grid would hold.
  EXPECT_FALSE(chain.Contains(CTimeContext(T("2020-01-01T00:05Z"), kMicrosecondsPerTenMinutes), 0));
  // Index 0 is the same instant on both grids, yet the answer is no, since the step lengths
  // differ.
  EXPECT_FALSE(chain.Contains(CTimeContext(T(k0000), 2 * kMicrosecondsPerTenMinutes), 0));
}

// Threads reading one chain at once each move its cursor; every answer is
// still the chain's (run under the sanitizers, also ThreadSanitizer).
TEST(SegmentChain, LookUpsFromSeveralThreadsAtOnce) {
  Segments segments;
  for (std::int64_t i = 0; i < 200; ++i) {
    // Each block of ten holds five steps and then a gap of five, so membership can be computed
    // from the index alone; the last run is 1990..1994.
    segments.emplace_back(10 * i, 10 * i + 4);
  }
  const CSegmentChain chain = ChainOn(k0000, segments);
  std::vector<std::thread> threads;
  // The threads share this counter, so it is atomic; the chain itself is read without a lock.
  std::atomic<int> wrong{0};
  for (unsigned t = 0; t < 8; ++t) {
    threads.emplace_back([&chain, &wrong, t] {
      std::mt19937 random(t);
      // The range goes past both ends of the chain, so look-ups before the first and after the
      // last run are mixed in.
      std::uniform_int_distribution<std::int64_t> index(-5, 2005);
      for (int k = 0; k < 20000; ++k) {
        // Random, ascending and descending walks mixed.
        const std::int64_t i = k % 3 == 0 ? index(random) : (k % 3 == 1 ? k % 2000 : 2000 - k % 2000);
        // The sign is tested first because the remainder of a negative number is negative in C++:
        // -5 % 10 is -5, which would pass as <= 4.
        const bool expected = i >= 0 && i < 2000 && i % 10 <= 4;
        wrong += chain.ContainsTimeStep(i) != expected ? 1 : 0;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(wrong.load(), 0);
}

TEST(SegmentChain, ReanchoringAndNegativeIndices) {
  CSegmentChain chain = ChainOn(k0000, {{0, 5}});
  // The new reference is three steps later, so the same instants get indices three lower: 0..5
  // becomes -3..2.
  EXPECT_TRUE(chain.SetReferenceDate(T("2020-01-01T00:30Z")));
  EXPECT_EQ(chain.GetSegments(), (Segments{{-3, 2}}));
  // Setting the date it already has is no change. The next date, five minutes further on, is off
  // the lattice and is refused without touching the indices.
  EXPECT_FALSE(chain.SetReferenceDate(T("2020-01-01T00:30Z")));
  EXPECT_FALSE(chain.SetReferenceDate(T("2020-01-01T00:35Z")));
  // 01:30+01:00 is the same instant as 00:30Z. The indices stay, but the offset stored with the
  // date changes, and that counts as a change.
  EXPECT_TRUE(chain.SetReferenceDate(T("2020-01-01T01:30+01:00")));
  EXPECT_EQ(chain.GetSegments(), (Segments{{-3, 2}}));
  EXPECT_EQ(FormatISO8601DateTime(chain.GetReferenceDate()), "2020-01-01T01:30+01:00");
  chain.RemoveNegativeIndices();
  EXPECT_EQ(chain.GetSegments(), (Segments{{0, 2}}));

  CSegmentChain cut = ChainOn(k0000, {{0, 2}, {4, 8}, {10, 11}});
  // The limit itself is kept: the run 4..8 is cut to 4..5 and the run after it is dropped.
  cut.RemoveIndicesAbove(5);
  EXPECT_EQ(cut.GetSegments(), (Segments{{0, 2}, {4, 5}}));
}

// Two comparisons are told apart. Both accept the same instants counted from another reference,
// but operator== also asks for the same offset, so 01:00+01:00 against 00:00Z passes IsEqual and
// fails ==.
TEST(SegmentChain, Equality) {
  const CSegmentChain a = ChainOn(k0000, {{6, 7}});
  EXPECT_TRUE(a.IsEqual(ChainOn(k0100, {{0, 1}})));
  EXPECT_TRUE(a == ChainOn(k0100, {{0, 1}}));
  EXPECT_TRUE(a.IsEqual(ChainOn("2020-01-01T01:00+01:00", {{6, 7}})));
  EXPECT_FALSE(a == ChainOn("2020-01-01T01:00+01:00", {{6, 7}}));
  EXPECT_FALSE(a.IsEqual(ChainOn("2020-01-01T00:05Z", {{6, 7}})));
  EXPECT_FALSE(a.IsEqual(ChainOn(k0000, {{6, 7}}, 2 * kMicrosecondsPerTenMinutes)));
  EXPECT_FALSE(a.IsEqual(ChainOn(k0000, {{6, 8}})));
}

TEST(SegmentChain, QueriesOfTheExtentAndTheSteps) {
  const CSegmentChain chain = ChainOn(k0000, {{-1, 0}, {3, 4}});
  // Index -1 begins ten minutes before the reference. The end is the end of the last step, not its
  // start: step 4 begins at 00:40 and ends at 00:50.
  EXPECT_EQ(FormatISO8601DateTime(chain.GetStart()), "2019-12-31T23:50Z");
  EXPECT_EQ(FormatISO8601DateTime(chain.GetEnd()), "2020-01-01T00:50Z");
  EXPECT_EQ(chain.GetNumberOfTimeSteps(), 4);
  EXPECT_EQ(chain.GetTimeStepIndices(), (std::vector<std::int64_t>{-1, 0, 3, 4}));
  // The value 99 must be gone after the call, which shows that the output is replaced and not
  // appended to.
  std::vector<std::int64_t> indices{99};
  // The grid asked for starts an hour earlier, so each index rises by 6 and -1, 0, 3, 4 become 5,
  // 6, 9, 10.
  EXPECT_EQ(chain.GetTimeStepIndices(CTimeContext(T("2019-12-31T23:00Z"), kMicrosecondsPerTenMinutes), indices), 4u);
  EXPECT_EQ(indices, (std::vector<std::int64_t>{5, 6, 9, 10}));
  // On a grid that does not line up the count is zero, and the indices of the previous call are
  // cleared.
  EXPECT_EQ(chain.GetTimeStepIndices(CTimeContext(T("2019-12-31T23:05Z"), kMicrosecondsPerTenMinutes), indices), 0u);
  EXPECT_TRUE(indices.empty());
  const std::vector<CDateRange> ranges = chain.GetDateRanges();
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(FormatISO8601DateTime(ranges[1].GetStart()), "2020-01-01T00:30Z");
  EXPECT_EQ(FormatISO8601DateTime(ranges[1].GetEnd()), "2020-01-01T00:50Z");
  const CSegmentChain empty(CTimeContext(T(k0000), kMicrosecondsPerTenMinutes));
  // With no steps, both ends fall back to the reference date, which gives a span of no length.
  EXPECT_EQ(FormatISO8601DateTime(empty.GetStart()), "2020-01-01T00:00Z");
  EXPECT_EQ(FormatISO8601DateTime(empty.GetEnd()), "2020-01-01T00:00Z");
}

TEST(SegmentChain, ValueSemantics) {
  CSegmentChain a = ChainOn(k0000, {{0, 1}});
  CSegmentChain b = ChainOn(k0100, {{5, 5}, {7, 8}});
  // The grids are exchanged along with the runs, as the reference date of a shows two lines on;
  // swapping the runs alone would move them an hour.
  swap(a, b);
  EXPECT_EQ(a.GetSegments(), (Segments{{5, 5}, {7, 8}}));
  EXPECT_EQ(FormatISO8601DateTime(a.GetReferenceDate()), "2020-01-01T01:00Z");
  CSegmentChain moved(std::move(a));
  EXPECT_EQ(moved.GetSegmentCount(), 2u);
  EXPECT_FALSE(a.HasTimeGrid());  // NOLINT(bugprone-use-after-move): moved-from is a default chain
  b = moved;
  EXPECT_TRUE(b == moved);
  // Clearing removes the steps but keeps the grid, so segments can be appended again at once.
  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_TRUE(b.HasTimeGrid());
}

TEST(SegmentChain, DisplayText) {
  EXPECT_EQ(CSegmentChain().ToText(), "[empty]");
  EXPECT_EQ(ChainOn("2020-01-01T00:00", {{0, 5}}).ToText(), "1 segment: 2020-01-01T00:00 to 2020-01-01T01:00");
  // A step of one second makes the text show seconds, which the ten-minute chains leave out.
  EXPECT_EQ(ChainOn("2020-01-01T00:00", {{0, 0}, {2, 2}}, 1'000'000).ToText(),
            "2 segments: 2020-01-01T00:00:00 to 2020-01-01T00:00:01, 2020-01-01T00:00:02 to 2020-01-01T00:00:03");
  Segments many;
  for (std::int64_t i = 0; i < 21; ++i) {
    // Every second index is used so that the 21 runs stay apart. A list this long is shortened to
    // its first and last run; the last is index 40, 400 minutes after midnight, hence 06:40.
    many.emplace_back(2 * i, 2 * i);
  }
  EXPECT_EQ(ChainOn("2020-01-01T00:00", many).ToText(),
            "21 segments: 2020-01-01T00:00 to 2020-01-01T00:10,  ... , 2020-01-01T06:40 to 2020-01-01T06:50");
  std::ostringstream os;
  os << "flags";
  // The stream already holds text, so the chain's text follows after a comma and a space.
  ChainOn("2020-01-01T00:00", {{0, 0}}).AppendText(os);
  EXPECT_EQ(os.str(), "flags, 1 segment: 2020-01-01T00:00 to 2020-01-01T00:10");
  CSegmentChain withoutDate;
  // The chain has a step but no reference date to turn it into a time, so the text says it is
  // invalid instead of empty.
  withoutDate.AddTimeStep(1);
  EXPECT_EQ(withoutDate.ToText(), "[invalid segment chain]");
}

TEST(SegmentChain, IndexText) {
  EXPECT_EQ(ChainOn(k0000, {{-9, -7}, {1, 3}, {5, 5}}).ToIndexText(), "-9,-7|1,3|5");
  // The reversed run 7,6 is skipped and reading goes on with 8,9.
  EXPECT_EQ(CSegmentChain::FromIndexText("1,3|5|7,6|8,9").GetSegments(), (Segments{{1, 3}, {5, 5}, {8, 9}}));
  // Reading appends in order, so 1 after 2 is dropped and not sorted in front.
  EXPECT_EQ(CSegmentChain::FromIndexText("2|1").GetSegments(), (Segments{{2, 2}}));
  // Blanks around numbers are allowed, and 3 touches 1..2 and joins it. The entry with a letter,
  // the one with three numbers and the empty one are skipped without ending the read.
  EXPECT_EQ(CSegmentChain::FromIndexText(" 1 , 2 |3|x|4,5,6||9").GetSegments(), (Segments{{1, 3}, {9, 9}}));
  EXPECT_TRUE(CSegmentChain::FromIndexText("").IsEmpty());
  const CSegmentChain read = CSegmentChain::FromIndexText("-9,-7|1,3|5");
  EXPECT_FALSE(read.HasTimeGrid());
  EXPECT_EQ(read.ToIndexText(), "-9,-7|1,3|5");
}

TEST(SegmentChain, SegmentsOfASpan) {
  const CSmartSegment series(CTimeContext(T(k0000), kMicrosecondsPerTenMinutes), 6);  // 00:00 to 01:00
  const CDateRange inside(T("2020-01-01T00:15Z"), T("2020-01-01T00:45Z"));
  const CDateRange overhanging(T("2020-01-01T00:15Z"), T("2020-01-01T02:00Z"));
  const CDateRange before(T("2019-12-31T22:00Z"), T("2020-01-01T00:25Z"));
  const CDateRange apart(T("2020-01-01T03:00Z"), T("2020-01-01T04:00Z"));
  // 00:15 falls in step 1 and 00:45 in step 4, which runs from 00:40 to 00:50; steps covered in
  // part count as covered.
  EXPECT_EQ(GetSegmentOfTimeSpan(series, inside), CSegment(1, 4));
  // The span goes on past the series' end at 01:00, and the strict form answers with the empty
  // segment 0..-1. The clipped form below cuts the span to the last step, 5.
  EXPECT_EQ(GetSegmentOfTimeSpan(series, overhanging), CSegment(0, -1));
  EXPECT_EQ(GetClippedSegmentOfTimeSpan(series, overhanging), CSegment(1, 5));
  // The part before the series is cut off, so the segment starts at 0; 00:25 lies in step 2.
  EXPECT_EQ(GetClippedSegmentOfTimeSpan(series, before), CSegment(0, 2));
  // Clipping leaves nothing of a span that lies wholly after the series, so the answer is the
  // empty segment again.
  EXPECT_EQ(GetClippedSegmentOfTimeSpan(series, apart), CSegment(0, -1));
}

TEST(SegmentChain, BinaryForm) {
  const CSegmentChain written = ChainOn(k0000, {{-9, -7}, {1, 3}, {5, 5}});
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    written.save(ar);
  }
  const std::string bytes = stream.str();
  // Schema, grid record, the segments-present byte, the count, then three
  // segments of a schema and two indices each.
  EXPECT_EQ(bytes.substr(bytes.size() - (1 + 8 + 3 * 18), 9), std::string("\x01\x03\0\0\0\0\0\0\0", 9));
  // The chain read into already holds a run, so the comparison afterwards also shows that load
  // replaces what was there.
  CSegmentChain read = ChainOn(k0000, {{100, 200}});
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_TRUE(read == written);

  std::string newer = bytes;
  // The first byte belongs to the schema number, which is written as zero; any higher one must be
  // refused with an exception instead of being read as if the layout were known.
  newer[0] = 1;
  std::stringstream newerStream(newer);
  cereal::BinaryInputArchive ar(newerStream);
  EXPECT_THROW(read.load(ar), callbacks::general_exception);
}

TEST(SegmentChain, DamagedSegmentsAreReadInOrder) {
  // An empty chain supplies the grid record. The rest of the stream is written by hand, since a
  // chain's own methods refuse the disorder this test needs.
  const CSegmentChain grid = ChainOn(k0000, {});
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    ar(std::uint16_t{0});
    // The qualified call writes the base class's grid record alone; the chain's own save would add
    // its schema and segments.
    grid.CTimeContext::save(ar);
    // The flag says that segments follow, and the count of 4 includes the reversed one, so it must
    // match the number of pairs written below and not the number that survives.
    ar(std::uint8_t{1}, std::uint64_t{4});
    // The pairs hold three kinds of damage: 8..9 comes before lower runs, 4 touches 1..3, and 7..2
    // is reversed.
    for (const auto& [first, last] : {std::pair<std::int64_t, std::int64_t>{8, 9}, {1, 3}, {4, 4}, {7, 2}}) {
      ar(std::uint16_t{0}, first, last);
    }
  }
  CSegmentChain read;
  cereal::BinaryInputArchive ar(stream);
  read.load(ar);
  // Reading sorts the runs, joins 1..3 with 4 and drops the reversed pair, so the list again meets
  // the order that the look-up after this relies on.
  EXPECT_EQ(read.GetSegments(), (Segments{{1, 4}, {8, 9}}));
  EXPECT_TRUE(read.ContainsTimeStep(4));
}

}  // namespace
