// Copies of a chain share its segments until one of them changes: every
// change, on either side, leaves the other copy as it was and gives what
// the same change gives on a chain of its own.
#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::ParseISO8601DateTime;
using Segments = std::vector<CSegment>;

// Both grids start at the same instant, so one hourly step spans six steps of kGrid; the
// ConvertToTimeContext entry moves between them.
const CTimeContext kGrid(ParseISO8601DateTime("2020-01-01T00:00Z"), kMicrosecondsPerTenMinutes);
const CTimeContext kHourly(ParseISO8601DateTime("2020-01-01T00:00Z"), kMicrosecondsPerHour);

// Built step by step, never copied: nothing is shared.
CSegmentChain Fresh() {
  // The runs are laid out to give the changes something to hit: one lies wholly below zero,
  // indices 6 and 7 are the gap between 0..5 and 8, and 25 lies in the wide gap between 20 and 30.
  CSegmentChain chain(kGrid);
  for (const CSegment& segment : Segments{{-4, -2}, {0, 5}, {8, 8}, {12, 20}, {30, 31}}) {
    chain.AppendSegment(segment);
  }
  return chain;
}

// The run 4..13 cuts into 0..5, covers 8 and cuts into 12..20. And with it therefore leaves 4..5,
// 8 and 12..13, while Or fuses 0 to 20 into one run.
CSegmentChain Other() { return CSegmentChain(kGrid, CSegment(4, 13)); }

std::string Bytes(const CSegmentChain& chain) {
  std::stringstream stream;
  {
    // The inner scope ends the archive before the stream is read, so whatever the archive does on
    // destruction is in the bytes.
    cereal::BinaryOutputArchive ar(stream);
    chain.save(ar);
  }
  return stream.str();
}

// One mutation with the name that failures print. Return values are dropped inside the lambdas, so
// a change is judged by the chain it leaves.
struct SChange {
  const char* name;
  std::function<void(CSegmentChain&)> apply;
};

// The table is built once, at the first call. Entries that pass the chain as its own argument or
// output, such as Or with itself or the complement into itself, matter most for sharing: the input
// must be read before the same list is overwritten.
const std::vector<SChange>& Changes() {
  static const std::vector<SChange> changes = {
      {"Clear", [](CSegmentChain& c) { c.Clear(); }},
      {"AddTimeStep continuing the last segment", [](CSegmentChain& c) { c.AddTimeStep(32); }},
      {"AddTimeStep after a gap", [](CSegmentChain& c) { c.AddTimeStep(40); }},
      {"AddTimeStep joining two segments", [](CSegmentChain& c) { c.AddTimeStep(7); c.AddTimeStep(6); }},
      {"AddTimeStep inside a gap", [](CSegmentChain& c) { c.AddTimeStep(25); }},
      {"AddTimeStepOf", [](CSegmentChain& c) { c.AddTimeStepOf(kGrid, 10); }},
      {"AppendSegment adjacent", [](CSegmentChain& c) { c.AppendSegment(CSegment(32, 35)); }},
      {"AppendSegment apart", [](CSegmentChain& c) { c.AppendSegment(CSegment(40, 45)); }},
      {"SetTimeStepIndices", [](CSegmentChain& c) { c.SetTimeStepIndices({1, 2, 3, 9}); }},
      {"Or", [](CSegmentChain& c) { c.Or(Other()); }},
      {"Or counting", [](CSegmentChain& c) { std::int64_t added = 0; c.Or(Other(), added); }},
      {"Or with the added steps", [](CSegmentChain& c) { CSegmentChain added; c.Or(Other(), added); }},
      {"Or with itself", [](CSegmentChain& c) { c.Or(c); }},
      {"And", [](CSegmentChain& c) { c.And(Other()); }},
      {"And with a run covering the chain", [](CSegmentChain& c) { c.And(CSegmentChain(kGrid, CSegment(-9, 99))); }},
      {"AssignIntersection", [](CSegmentChain& c) { c.AssignIntersection(Other(), Fresh()); }},
      {"AssignIntersection of itself", [](CSegmentChain& c) { c.AssignIntersection(c, Other()); }},
      {"Not", [](CSegmentChain& c) { c.Not(Other()); }},
      {"complement into itself", [](CSegmentChain& c) { c.GetComplementInSegment(CSegment(0, 40), c); }},
      {"SetReferenceDate", [](CSegmentChain& c) { c.SetReferenceDate(ParseISO8601DateTime("2020-01-01T01:00Z")); }},
      {"RemoveNegativeIndices", [](CSegmentChain& c) { c.RemoveNegativeIndices(); }},
      {"RemoveIndicesAbove", [](CSegmentChain& c) { c.RemoveIndicesAbove(14); }},
      {"OrSmartSegment", [](CSegmentChain& c) { c.OrSmartSegment(CSmartSegment(kGrid, 3)); }},
      {"InvertWithinWindow", [](CSegmentChain& c) { c.InvertWithinWindow(CSmartSegment(kGrid, 40)); }},
      {"ShiftTimeSteps", [](CSegmentChain& c) { c.ShiftTimeSteps(CSmartSegment(kGrid, 10), 3); }},
      {"ConvertToTimeContext", [](CSegmentChain& c) { c.ConvertToTimeContext(kHourly); }},
      {"assignment", [](CSegmentChain& c) { c = Other(); }},
      {"Swap", [](CSegmentChain& c) { CSegmentChain other = Other(); c.Swap(other); }},
      {"load",
       [](CSegmentChain& c) {
         // The bytes hold another chain in full, so load has to drop the shared list and take a
         // new one instead of filling the old one in place.
         std::stringstream stream(Bytes(Other()));
         cereal::BinaryInputArchive ar(stream);
         c.load(ar);
       }},
  };
  return changes;
}

TEST(SegmentChainSharing, EveryChangeLeavesTheOtherCopyAsItWas) {
  const Segments original = Fresh().GetSegments();
  for (const SChange& change : Changes()) {
    // The reference result comes from a chain that shares nothing, so a difference later can only
    // come from the sharing.
    CSegmentChain expected = Fresh();
    change.apply(expected);
    // The copy changes, then the source.
    for (const bool changeTheCopy : {true, false}) {
      // Both chains are made anew for each direction; otherwise the second pass would start from
      // an already changed source.
      CSegmentChain source = Fresh();
      CSegmentChain copy(source);
      CSegmentChain& changed = changeTheCopy ? copy : source;
      const CSegmentChain& kept = changeTheCopy ? source : copy;
      kept.ContainsTimeStep(13);  // a cursor of its own, moved before the change
      change.apply(changed);
      EXPECT_EQ(kept.GetSegments(), original) << change.name << (changeTheCopy ? " (copy changed)" : "");
      // The earlier look-up of 13 left the cursor in 12..20. Step 14 lies in that same run and 25
      // in the gap after it, so a cursor led astray by the other chain's change would answer
      // wrongly here.
      EXPECT_TRUE(kept.ContainsTimeStep(14)) << change.name;
      EXPECT_FALSE(kept.ContainsTimeStep(25)) << change.name;
      EXPECT_TRUE(changed == expected) << change.name;
      // Equality also accepts the same steps counted from another reference date, so the bytes are
      // compared as well to pin down the grid and the indices.
      EXPECT_EQ(Bytes(changed), Bytes(expected)) << change.name;
      // The range starts one below the lowest original index, -4, and runs past 45, the highest
      // index that the appending changes reach.
      for (std::int64_t i = -5; i < 50; ++i) {
        ASSERT_EQ(changed.ContainsTimeStep(i), expected.ContainsTimeStep(i)) << change.name << " at " << i;
      }
    }
  }
}

TEST(SegmentChainSharing, CopiesOfCopiesAndAssignmentsStayApart) {
  CSegmentChain a = Fresh();
  CSegmentChain b = a;
  CSegmentChain c;
  // This is assignment over an existing default chain, a different path from the copy construction
  // of b.
  c = b;
  b.AddTimeStep(32);
  c.And(Other());
  a.Clear();
  EXPECT_TRUE(a.IsEmpty());
  // Each of the three chains changed in its own way: 32 extended the last run of b, c kept the
  // overlap with 4..13, and a was emptied.
  EXPECT_EQ(b.GetSegments(), (Segments{{-4, -2}, {0, 5}, {8, 8}, {12, 20}, {30, 32}}));
  EXPECT_EQ(c.GetSegments(), (Segments{{4, 5}, {8, 8}, {12, 13}}));
  // A run narrowed to a chain inside it takes that chain's list, and lets
  // it go again when it changes.
  CSegmentChain run(kGrid, CSegment(-9, 99));
  const CSegmentChain inside = Fresh();
  run.And(inside);
  run.AddTimeStep(50);
  EXPECT_EQ(inside.GetSegments(), Fresh().GetSegments());
  EXPECT_EQ(run.GetSegments(), (Segments{{-4, -2}, {0, 5}, {8, 8}, {12, 20}, {30, 31}, {50, 50}}));
  // A copy that was never written reads as its source did.
  const CSegmentChain d = b;
  b.Clear();
  EXPECT_EQ(d.GetNumberOfTimeSteps(), 3 + 6 + 1 + 9 + 3);
}

// Worker threads read copies of one chain while writing copies of their
// own; run under the sanitizers, a list freed or written while another copy
// still reads it shows here.
TEST(SegmentChainSharing, CopiesAreReadAndWrittenOnSeveralThreads) {
  CSegmentChain source(kGrid);
  // The starts 0, 3, ..., 19'998 give 6'667 runs of two steps with one free index between them,
  // 13'334 steps in all.
  for (std::int64_t i = 0; i < 20'000; i += 3) {
    source.AppendSegment(CSegment(i, i + 1));
  }
  const std::int64_t steps = source.GetNumberOfTimeSteps();
  const Segments original = source.GetSegments();
  std::vector<std::thread> workers;
  // Each thread writes its own element and the vector is not resized while they run, so the
  // counters need no lock.
  std::vector<int> failures(6, 0);
  for (std::size_t t = 0; t < failures.size(); ++t) {
    // The index t is captured by value because the loop goes on changing it; source and failures
    // are captured by reference and outlive the threads, which are joined below.
    workers.emplace_back([&source, &failures, steps, t] {
      for (int round = 0; round < 40; ++round) {
        CSegmentChain reader(source);
        // The writer starts on the list that the reader and the source share, and other threads
        // take copies of it at the same time.
        CSegmentChain writer(reader);
        if (t % 2 == 0) {
          writer.And(CSegmentChain(kGrid, CSegment(0, 999)));
        } else {
          // Step 2 fills the hole between 0..1 and 3..4, and the cut then drops the rest of the
          // list above 5'000.
          writer.AddTimeStep(2);
          writer.RemoveIndicesAbove(5'000);
        }
        std::int64_t found = 0;
        for (std::int64_t i = 0; i < 20'001; ++i) {
          found += reader.ContainsTimeStep(i) ? 1 : 0;
        }
        // Up to 999 there are 333 whole runs and the single step 999, so 2 * 333 + 1 = 667. Up to
        // 5'000 there are 1'667 whole runs, the last being 4'998..4'999, and the added step 2:
        // 3'334 + 1 = 3'335.
        const std::int64_t expected = t % 2 == 0 ? 667 : 3'335;
        if (found != steps || reader.GetNumberOfTimeSteps() != steps || writer.GetNumberOfTimeSteps() != expected) {
          ++failures[t];
        }
      }
    });
  }
  for (std::thread& worker : workers) {
    // The joins must come before the counters and the source are read below.
    worker.join();
  }
  EXPECT_EQ(failures, std::vector<int>(6, 0));
  EXPECT_EQ(source.GetSegments(), original);
}

}  // namespace
