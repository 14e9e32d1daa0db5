/*
 * Checks the flag chains of a column against small ten-minute grids whose step numbers can be
 * worked out by hand. Most tests build a data frame with one or more columns, obtain the writable
 * flag collection through the test write key, edit it, and compare the resulting segments,
 * including what is answered when nothing changes. Other tests run look-ups from two threads,
 * compare saved bytes, and put the writers through a table to see that each leaves a stamp not met
 * before.
 */
#include "engine/model/frame/column_segment_chain_collection.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <sstream>
#include <thread>

#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// The string is taken while the archive still exists. That works because cereal's binary archive
// writes straight to the stream and holds nothing back.
std::string SavedBytes(const CColumnSegmentChainCollection& flags) {
  std::ostringstream out;
  cereal::BinaryOutputArchive ar(out);
  flags.save(ar);
  return out.str();
}

// Covers how SetChain and MergeChain place and unite chains, what their answers mean, and how
// look-ups treat an ID without a chain.
TEST(ColumnSegmentChainCollection, ChainsLieOnTheColumnsGrid) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 20);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  CColumnSegmentChainCollection& flags = column.GetFlaggedSegmentsForWriting(TestWriteKey());
  // A chain on a later reference date is re-anchored.
  const CTimeContext later(T("2020-01-01T00:30"), kTenMinutes);
  // 00:30 lies three ten-minute steps after the column's start, so steps 0-1 of the given chain
  // must become steps 3-4.
  EXPECT_TRUE(flags.SetChain("Icing", CSegmentChain(later, CSegment(0, 1))));
  const CSegmentChain& icing = flags.GetSegmentChainForFlag("Icing");
  EXPECT_EQ(icing.GetReferenceDate().GetTicks(), frame.GetReferenceDate().GetTicks());
  EXPECT_EQ(icing.GetSegments(), std::vector<CSegment>{CSegment(3, 4)});
  // A second chain for the flag is united with the first.
  EXPECT_TRUE(flags.SetChain("Icing", CSegmentChain(frame, CSegment(5, 6))));
  // Segments 3-4 and 5-6 touch, so they fuse into one segment 3-6. That is why GetSegmentCount
  // below gives 1 for four flagged steps.
  EXPECT_EQ(flags.GetSegmentChainForFlag("Icing").GetSegments(), std::vector<CSegment>{CSegment(3, 6)});
  // Steps 4-5 already lie within 3-6, so the union changes nothing and the answer is false.
  EXPECT_FALSE(flags.MergeChain("Icing", CSegmentChain(frame, CSegment(4, 5))));
  EXPECT_TRUE(flags.MergeChain("Invalid", CSegmentChain(frame, CSegment(0, 0))));
  EXPECT_EQ(flags.GetFlagIDs(), (std::set<std::string>{"Icing", "Invalid"}));
  EXPECT_EQ(flags.GetSegmentCount("Icing"), 1u);
  EXPECT_EQ(flags.GetSegmentCount("Unknown"), 0u);
  EXPECT_TRUE(flags.HasFlaggedSteps("Invalid"));
  EXPECT_FALSE(flags.HasFlaggedSteps("icing"));  // IDs are compared byte for byte here
  // The handler is written out because the error code is compared too, which EXPECT_THROW alone
  // would not do. ADD_FAILURE reports a call that returns normally.
  try {
    flags.GetSegmentChainForFlag("Unknown");
    ADD_FAILURE();
  } catch (const callbacks::general_exception& e) {
    EXPECT_EQ(std::string(e.what()), "ERROR_FLAGGED_SEGMENT_CHAIN_NOT_FOUND");
  }
  EXPECT_TRUE(flags.RemoveFlag("Invalid"));
  EXPECT_FALSE(flags.RemoveFlag("Invalid"));
}

// Follows one flag through three AddSegments calls (new, repeated, overlapping) and watches the
// cached FLAGGED chain to tell whether the column's cache was cleared.
TEST(ColumnSegmentChainCollection, AddSegmentsOnlyWhereTheColumnHasValues) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 30);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  // Three missing values in the middle make the flagged range 10-20 fall apart into 10-14 and
  // 18-20.
  for (std::size_t i = 15; i <= 17; ++i) {
    column.GetValuesForWriting(TestWriteKey())[i] = MissingValue;
  }
  CColumnSegmentChainCollection& flags = column.GetFlaggedSegmentsForWriting(TestWriteKey());
  const std::vector<CSegment> expected{CSegment(10, 14), CSegment(18, 20)};
  EXPECT_EQ(flags.AddSegments("F", CSegmentChain(frame, CSegment(10, 20))).GetSegments(), expected);
  EXPECT_EQ(flags.GetChain("F").GetSegments(), expected);
  // Nothing new: an empty answer, and the cached chains stay.
  const std::shared_ptr<const CSegmentChain> flagged = column.GetCache().GetSegmentChain(CDataColumnCache::FLAGGED);
  EXPECT_TRUE(flags.AddSegments("F", CSegmentChain(frame, CSegment(10, 20))).IsEmpty());
  EXPECT_EQ(column.GetCache().GetSegmentChain(CDataColumnCache::FLAGGED), flagged);
  // Only the steps that were not flagged come back; the cache is cleared.
  EXPECT_EQ(flags.AddSegments("F", CSegmentChain(frame, CSegment(20, 22))).GetSegments(),
            std::vector<CSegment>{CSegment(21, 22)});
  EXPECT_NE(column.GetCache().GetSegmentChain(CDataColumnCache::FLAGGED), flagged);
  // A column without a frame takes every step.
  CDataColumn orphan;
  // All 30 values are missing, yet steps 10-20 are taken whole: without a data frame the limit to
  // steps with a value does not apply.
  orphan.GetValuesForWriting(TestWriteKey()).assign(30, MissingValue);
  EXPECT_EQ(orphan.GetFlaggedSegmentsForWriting(TestWriteKey()).AddSegments("F", CSegmentChain(frame, CSegment(10, 20))).GetSegments(),
            std::vector<CSegment>{CSegment(10, 20)});
  EXPECT_THROW(orphan.GetFlaggedSegments().GetChain("G"), std::out_of_range);
}

// Edits two flags in sequence, each block building on what the previous one left behind.
TEST(ColumnSegmentChainCollection, AddTimeStepRemoveAndRename) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 30);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  CColumnSegmentChainCollection& flags = column.GetFlaggedSegmentsForWriting(TestWriteKey());
  flags.SetChain("F", CSegmentChain(frame, CSegment(4, 6)));
  EXPECT_TRUE(flags.AddTimeStep({"F", "G"}, 5));  // F holds 5 already, G is new
  EXPECT_EQ(flags.GetChain("G").GetSegments(), std::vector<CSegment>{CSegment(5, 5)});
  // Both flags now hold step 5, so the same call has nothing to change.
  EXPECT_FALSE(flags.AddTimeStep({"F", "G"}, 5));

  // F loses the middle of 4-6 and splits in two. G loses its single step but keeps its entry, now
  // with an empty chain.
  EXPECT_TRUE(flags.RemoveSegmentsFromAllFlags(CSegmentChain(frame, CSegment(5, 5))));
  EXPECT_EQ(flags.GetChain("F").GetSegments(), (std::vector<CSegment>{CSegment(4, 4), CSegment(6, 6)}));
  EXPECT_FALSE(flags.RemoveSegments("Unknown", CSegmentChain(frame, CSegment(0, 9))));
  // No chain reaches steps 20-25, so no flag reports a change.
  EXPECT_FALSE(flags.RemoveSegmentsFromAllFlags(CSegmentChain(frame, CSegment(20, 25))));

  // Gives G a step that the rename must discard. Step 9 is missing from the chain checked below,
  // which shows that the old chain of G is replaced and not united with F's.
  flags.SetChain("G", CSegmentChain(frame, CSegment(9, 9)));
  EXPECT_TRUE(flags.RenameFlag("F", "G"));  // G takes F's chain
  EXPECT_EQ(flags.GetFlagIDs(), std::set<std::string>{"G"});
  EXPECT_EQ(flags.GetChain("G").GetSegments(), (std::vector<CSegment>{CSegment(4, 4), CSegment(6, 6)}));
  // F gave up its entry in the rename above, so there is nothing left to move.
  EXPECT_FALSE(flags.RenameFlag("F", "H"));
  EXPECT_FALSE(flags.RenameFlag("G", "G"));
}

// Compares the cursor look-up with the binary search at each index, then moves indices of other
// grids onto the column's.
TEST(ColumnSegmentChainCollection, FlagsAtIndexAndTimeStep) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 20);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  CColumnSegmentChainCollection& flags = column.GetFlaggedSegmentsForWriting(TestWriteKey());
  // F gets two segments with the gap 5-8 between them, and G overlaps F at step 12, so the scan
  // meets no flag, one flag and two flags.
  CSegmentChain chain(frame, CSegment(0, 4));
  chain.Or(CSegmentChain(frame, CSegment(9, 12)));
  flags.SetChain("F", chain);
  flags.SetChain("G", CSegmentChain(frame, CSegment(12, 13)));

  // Built after the flags are set, since the constructor collects the chains once and keeps
  // pointers to them.
  CFlagLookup lookup(flags);
  // Runs from -1, where a negative index must give nothing, to 19, well past the last flagged step
  // 13.
  for (std::int64_t i = -1; i < 20; ++i) {
    std::set<std::string> expected;
    if ((i >= 0 && i <= 4) || (i >= 9 && i <= 12)) {
      expected.insert("F");
    }
    if (i >= 12 && i <= 13) {
      expected.insert("G");
    }
    EXPECT_EQ(lookup.GetFlagsAtIndex(i), expected) << i;
    EXPECT_EQ(flags.GetFlagsAtIndex(i), expected) << i;
  }
  // A smaller index after a larger one starts the chain afresh.
  EXPECT_EQ(lookup.GetFlagsAtIndex(10), std::set<std::string>{"F"});
  // The cursor stands on segment 9-12 after index 10. As 3 is smaller, the walk restarts at the
  // first segment and finds 0-4.
  EXPECT_EQ(lookup.GetFlagsAtIndex(3), std::set<std::string>{"F"});

  // Index 0 of a grid two steps later is index 2 of the column.
  const CTimeContext later(T("2020-01-01T00:20"), kTenMinutes);
  EXPECT_EQ(flags.GetFlagsAtTimeStep(later, 0), std::set<std::string>{"F"});
  // Index 4 moves to step 6, which lies in the gap between 0-4 and 9-12.
  EXPECT_EQ(flags.GetFlagsAtTimeStep(later, 4), std::set<std::string>());
  // Index 18 moves to step 20, while the column's steps end at 19.
  EXPECT_EQ(flags.GetFlagsAtTimeStep(later, 18), std::set<std::string>());  // beyond the values
  // 23:50 is one step before the column's start, so index 0 moves to -1.
  const CTimeContext earlier(T("2019-12-31T23:50"), kTenMinutes);
  EXPECT_EQ(flags.GetFlagsAtTimeStep(earlier, 0), std::set<std::string>());  // before the values
  const CTimeContext offGrid(T("2020-01-01T00:05"), kTenMinutes);
  // Index 1 of this grid falls at 00:15, halfway between two steps of the column, so it has no
  // counterpart there.
  EXPECT_EQ(flags.GetFlagsAtTimeStep(offGrid, 1), std::set<std::string>());
}

// Two threads scan the same column at different strides, and each must count the hits a single
// scan would.
TEST(ColumnSegmentChainCollection, ScansFromSeveralThreadsAgree) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 2000);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  CSegmentChain chain(frame);
  // Flags steps 0, 7, 14 up to 1995. That makes 1995 / 7 + 1 = 286 single steps, none touching the
  // next, so the chain has 286 segments.
  for (std::int64_t i = 0; i < 2000; i += 7) {
    chain.AddTimeStep(i);
  }
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("F", chain);
  // Each scan keeps its own cursors, so neither disturbs the other.
  const auto scan = [&column](std::int64_t first, std::int64_t step, std::size_t& hits) {
    CFlagLookup lookup(column.GetFlaggedSegments());
    for (std::int64_t i = first; i < 2000; i += step) {
      // Each flagged step counts twice, once from the cursor look-up and once from the binary
      // search, so a miss in either shows in the total.
      hits += lookup.GetFlagsAtIndex(i).size() + column.GetFlaggedSegments().GetFlagsAtIndex(i).size();
    }
  };
  // Each thread adds to a counter of its own, and both are read after the joins, so the counting
  // needs no lock. std::ref is needed because std::thread copies its arguments.
  std::size_t ascending = 0;
  std::size_t sparse = 0;
  std::thread a(scan, 0, 1, std::ref(ascending));
  std::thread b(scan, 0, 7, std::ref(sparse));
  a.join();
  b.join();
  // The first scan visits all 2000 indices and the second just the 286 flagged ones, so both end
  // at 2 * 286 = 572.
  EXPECT_EQ(ascending, 2u * 286u);
  EXPECT_EQ(sparse, 2u * 286u);
}

// Two sources share flag F and one also has G. The calculated column must end up with the union,
// cut to its own values.
TEST(ColumnSegmentChainCollection, CalculatedColumnInheritsItsSourcesFlags) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 20);
  CDataColumn& a = AddColumn(frame, "A", 3, 1);
  CDataColumn& b = AddColumn(frame, "B", 3, 1);
  a.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("F", CSegmentChain(frame, CSegment(0, 3)));
  b.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("F", CSegmentChain(frame, CSegment(3, 6)));
  b.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("G", CSegmentChain(frame, CSegment(10, 11)));
  CDataColumn& sum = AddColumn(frame, "Sum", 3, 1);
  // The missing value at step 11 is what later cuts G from 10-11 down to 10.
  sum.GetValuesForWriting(TestWriteKey())[11] = MissingValue;
  // A flag that neither source has, to show whether the column's former chains were cleared.
  sum.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Old", CSegmentChain(frame, CSegment(0, 0)));
  MakeCalculated(sum, 300);
  CCalculatedColumnDefinition& definition = *sum.GetCalculatorForWriting(TestWriteKey())->GetDefinition();
  definition.m_aInputs.push_back({1, CColumnExpression(a.GetTriKey())});
  definition.m_aInputs.push_back({2, CColumnExpression(b.GetTriKey())});

  sum.GetFlaggedSegmentsForWriting(TestWriteKey()).InheritFromSourceColumns();  // the switch is off: nothing changes
  EXPECT_EQ(sum.GetFlaggedSegments().GetFlagIDs(), std::set<std::string>{"Old"});

  // The definition is held by reference, so the switch takes effect on the column's own
  // calculator.
  definition.m_bUnfilteredInputs = true;
  sum.GetFlaggedSegmentsForWriting(TestWriteKey()).InheritFromSourceColumns();
  EXPECT_EQ(sum.GetFlaggedSegments().GetFlagIDs(), (std::set<std::string>{"F", "G"}));
  // Steps 0-3 from A and 3-6 from B share step 3 and unite into 0-6.
  EXPECT_EQ(sum.GetFlaggedSegments().GetChain("F").GetSegments(), std::vector<CSegment>{CSegment(0, 6)});
  EXPECT_EQ(sum.GetFlaggedSegments().GetChain("G").GetSegments(), std::vector<CSegment>{CSegment(10, 10)});
}

// Checks that the saved bytes do not depend on the order in which flags were set, that reading
// drops empty chains, and that assignment gives an equal collection.
TEST(ColumnSegmentChainCollection, BinaryFormInIDOrderDropsEmptyChains) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 20);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  for (const char* id : {"Zeta", "Alpha", "Mid"}) {
    column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(id, CSegmentChain(frame, CSegment(1, 2)));
  }
  CDataColumn& other = AddColumn(frame, "WD", 5, 1);
  // The same three flags go in in another order, which may give the unordered map another
  // iteration order. Saving by sorted ID must hide that.
  for (const char* id : {"Mid", "Alpha", "Zeta"}) {
    other.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(id, CSegmentChain(frame, CSegment(1, 2)));
  }
  const std::string bytes = SavedBytes(column.GetFlaggedSegments());
  EXPECT_EQ(bytes, SavedBytes(other.GetFlaggedSegments()));  // the same flags give the same bytes

  // An entry whose chain has no step is dropped when read.
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    // Writes by hand the layout that load expects: schema 0, a count of 2, then an ID and a chain
    // for each entry. The count includes the empty chain, which still has to be read to reach the
    // next entry.
    ar(std::uint16_t{0}, std::uint64_t{2}, std::string("Empty"));
    CSegmentChain(frame).save(ar);
    ar(std::string("Full"));
    CSegmentChain(frame, CSegment(0, 3)).save(ar);
  }
  // No column owns this collection, so loading has to work without one.
  CColumnSegmentChainCollection loaded(nullptr);
  std::istringstream in(out.str());
  cereal::BinaryInputArchive ar(in);
  loaded.load(ar);
  EXPECT_EQ(loaded.GetFlagIDs(), std::set<std::string>{"Full"});

  // The copy constructor is deleted, so a copy is made by constructing an ownerless collection and
  // assigning to it. The comparison ignores the owner.
  CColumnSegmentChainCollection copy(nullptr);
  copy = column.GetFlaggedSegments();
  EXPECT_TRUE(copy == column.GetFlaggedSegments());
  EXPECT_FALSE(copy == loaded);
}

}  // namespace

// Every writer gives the collection a new change stamp, also when it
// changes nothing, so a reader that kept the stamp never keeps a stale
// chain; readers leave it alone; no two collections share a stamp.
TEST(ColumnSegmentChainCollection, EveryWriterTakesANewChangeStamp) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 20);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  CDataColumn& other = AddColumn(frame, "WD", 5, 1);
  other.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("F", CSegmentChain(frame, CSegment(2, 3)));
  const std::string bytes = SavedBytes(other.GetFlaggedSegments());
  // The writers are plain function pointers, which lambdas with captures cannot convert to. What
  // they need is therefore passed in through this struct.
  struct SContext {
    const CDataFrame& frame;
    const CDataColumn& other;
    const std::string& bytes;
  };
  const SContext context{frame, other, bytes};
  using Writer = void (*)(CColumnSegmentChainCollection&, const SContext&);
  // Being static and constexpr, the helper can be used inside the captureless lambdas below.
  static constexpr auto kChain = [](const SContext& c, std::int64_t first, std::int64_t last) {
    return CSegmentChain(c.frame, CSegment(first, last));
  };
  // The order matters, as each writer works on what the previous ones left. The second AddSegments
  // finds nothing new because the first flagged 6-7, and RenameFlag from F to H leaves no F for
  // the next rename and gives RemoveFlag its H.
  const struct {
    const char* what;
    Writer write;
  } writers[] = {
      {"SetChain", [](auto& f, const SContext& c) { f.SetChain("F", kChain(c, 1, 1)); }},
      {"MergeChain", [](auto& f, const SContext& c) { f.MergeChain("G", kChain(c, 4, 4)); }},
      {"AddSegments", [](auto& f, const SContext& c) { f.AddSegments("F", kChain(c, 6, 7)); }},
      {"AddSegments, nothing new", [](auto& f, const SContext& c) { f.AddSegments("F", kChain(c, 6, 7)); }},
      {"AddTimeStep", [](auto& f, const SContext&) { f.AddTimeStep({"F"}, 9); }},
      {"RemoveSegments", [](auto& f, const SContext& c) { f.RemoveSegments("F", kChain(c, 9, 9)); }},
      {"RemoveSegmentsFromAllFlags", [](auto& f, const SContext& c) { f.RemoveSegmentsFromAllFlags(kChain(c, 4, 4)); }},
      {"RenameFlag", [](auto& f, const SContext&) { f.RenameFlag("F", "H"); }},
      {"RenameFlag, no such flag", [](auto& f, const SContext&) { f.RenameFlag("F", "K"); }},
      {"EditChains", [](auto& f, const SContext&) { f.EditChains([](CSegmentChain&) { return false; }); }},
      {"InheritFromSourceColumns", [](auto& f, const SContext&) { f.InheritFromSourceColumns(); }},
      {"RemoveFlag", [](auto& f, const SContext&) { f.RemoveFlag("H"); }},
      {"copied from another", [](auto& f, const SContext& c) { f = c.other.GetFlaggedSegments(); }},
      {"Clear", [](auto& f, const SContext&) { f.Clear(); }},
      {"load",
       [](auto& f, const SContext& c) {
         // A fresh stream for each call, since reading uses it up.
         std::istringstream in(c.bytes);
         cereal::BinaryInputArchive ar(in);
         f.load(ar);
       }},
  };
  CColumnSegmentChainCollection& flags = column.GetFlaggedSegmentsForWriting(TestWriteKey());
  // Starts with the stamps of both columns, so a stamp taken over from the other collection by the
  // assignment would count as seen.
  std::set<std::uint64_t> seen{flags.GetChangeStamp(), other.GetFlaggedSegments().GetChangeStamp()};
  EXPECT_EQ(seen.size(), 2u);
  for (const auto& writer : writers) {
    // The two look-ups that follow must leave this stamp as it is.
    const std::uint64_t before = flags.GetChangeStamp();
    (void)flags.GetFlagsAtIndex(4);
    (void)CFlagLookup(flags).GetFlagsAtIndex(4);
    EXPECT_EQ(flags.GetChangeStamp(), before) << "read before " << writer.what;
    writer.write(flags, context);
    // insert reports false for a value already in the set, so each stamp is checked against all
    // stamps collected so far and not just the one before.
    EXPECT_TRUE(seen.insert(flags.GetChangeStamp()).second) << writer.what;
    EXPECT_NE(flags.GetChangeStamp(), 0u) << writer.what;
  }
  // Clear emptied the collection just before load, so F can come from nowhere but the saved bytes.
  EXPECT_EQ(flags.GetFlagIDs(), std::set<std::string>{"F"});  // as loaded
  // A new collection, wherever it lies, starts on a stamp no other had.
  const CColumnSegmentChainCollection fresh(nullptr);
  EXPECT_TRUE(seen.insert(fresh.GetChangeStamp()).second);
}
