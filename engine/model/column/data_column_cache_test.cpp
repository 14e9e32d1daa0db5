/*
 * Checks what a column's cache hands out and when it builds a chain anew, on a ten-step column
 * made afresh for each test. The fixture writes two missing values and two flags with opposite
 * settings, so that the chain kinds all differ and a mix-up between them would show. Chains are
 * compared by their segments, and by pointer where the question is whether one was kept or
 * rebuilt.
 */
#include "engine/model/column/data_column_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;
using Segments = std::vector<CSegment>;

class DataColumnCache : public ::testing::Test {
 protected:
  DataColumnCache() : m_column(MakeColumn()) {}

  CDataColumn& MakeColumn() {
    SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 10);
    // The first switch keeps the flag's steps out of calculations and the second hides them, so
    // Icing alone reaches EXCLUDED_BY_FLAGS and Hidden alone is cut from DISPLAYED.
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Hidden", 0, false, true, ""));
    CDataColumn& column = AddColumn(m_frame, "WS", 3, 1);
    column.GetValuesForWriting(TestWriteKey())[2] = MissingValue;
    column.GetValuesForWriting(TestWriteKey())[3] = MissingValue;
    column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(0, 1)));
    column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Hidden", CSegmentChain(m_frame, CSegment(8, 9)));
    return column;
  }

  // Asks the cache again on each call, so two calls around a change show whether the chain was
  // kept.
  Segments Chain(std::int32_t kind) {
    return m_column.GetCache().GetSegmentChain(kind)->GetSegments();
  }

  // Must stay declared before m_column: members are initialised in this order, and m_column's
  // initialiser runs MakeColumn, which already writes the frame.
  CDataFrame m_frame;
  CDataColumn& m_column;
};

TEST_F(DataColumnCache, ChainsByKind) {
  EXPECT_EQ(Chain(CDataColumnCache::FLAGGED), (Segments{{0, 1}, {8, 9}}));
  EXPECT_EQ(Chain(CDataColumnCache::UNFLAGGED), (Segments{{2, 7}}));
  EXPECT_EQ(Chain(CDataColumnCache::MISSING), (Segments{{2, 3}}));
  EXPECT_EQ(Chain(CDataColumnCache::VALID), (Segments{{0, 1}, {4, 9}}));
  EXPECT_EQ(Chain(CDataColumnCache::EXCLUDED_BY_FLAGS), (Segments{{0, 1}}));
  // Steps 0 to 9 without Hidden's 8 to 9 and the missing 2 to 3; Icing's steps stay, since that
  // flag is not hidden.
  EXPECT_EQ(Chain(CDataColumnCache::DISPLAYED), (Segments{{0, 1}, {4, 7}}));
  EXPECT_TRUE(Chain(42).empty());
}

TEST_F(DataColumnCache, InvalidationModes) {
  // These two requests fill the cache; without them the later ones would build from the changed
  // values and prove nothing about keeping.
  EXPECT_EQ(Chain(CDataColumnCache::VALID), (Segments{{0, 1}, {4, 9}}));
  EXPECT_EQ(Chain(CDataColumnCache::FLAGGED), (Segments{{0, 1}, {8, 9}}));
  m_column.GetValuesForWriting(TestWriteKey())[5] = MissingValue;
  m_column.GetFlaggedSegmentsForWriting(TestWriteKey()).RemoveFlag("Hidden");  // clears the flag-dependent chains only
  EXPECT_EQ(Chain(CDataColumnCache::VALID), (Segments{{0, 1}, {4, 9}}));
  EXPECT_EQ(Chain(CDataColumnCache::FLAGGED), (Segments{{0, 1}}));
  m_column.ClearCache(1);
  // Step 5, missing since the write above, now splits 4 to 9 into 4 to 4 and 6 to 9.
  EXPECT_EQ(Chain(CDataColumnCache::VALID), (Segments{{0, 1}, {4, 4}, {6, 9}}));

  // A chain made before the frame's grid moved is rebuilt.
  const std::shared_ptr<const CSegmentChain> before = m_column.GetCache().GetSegmentChain(CDataColumnCache::VALID);
  SetGrid(m_frame, "2020-01-01T01:00", kTenMinutes, 10);
  const std::shared_ptr<const CSegmentChain> after =
      m_column.GetCache().GetSegmentChain(CDataColumnCache::VALID);
  // Holding `before` keeps the old chain alive, so a rebuilt one cannot reuse its address and pass
  // for it.
  EXPECT_NE(before, after);
  EXPECT_EQ(after->GetReferenceDate().GetTicks(), T("2020-01-01T01:00").GetTicks());
}

TEST_F(DataColumnCache, FlagSelections) {
  CFilterCriterionFlag criterion;
  criterion.m_bApply = true;
  criterion.m_setSelectedFlagIDs = {"<Unflagged data>", "Hidden"};
  criterion.m_setExcludedFlagIDs = {"NotOnThisColumn"};
  const std::shared_ptr<const CSegmentChain> chain = m_column.GetCache().GetFlagSelectionChain(criterion);
  // Unflagged 2 to 7 and Hidden's 8 to 9 join into one segment. Missing steps 2 and 3 count,
  // because only flags are looked at, and an excluded flag without a chain takes nothing away.
  EXPECT_EQ(chain->GetSegments(), (Segments{{2, 9}}));
  EXPECT_EQ(m_column.GetCache().GetFlagSelectionChain(criterion), chain);  // kept
  criterion.m_setExcludedFlagIDs = {"Hidden"};
  // The changed set gives another hash, hence another entry. Hidden is now both selected and
  // excluded, and the exclusion wins.
  EXPECT_EQ(m_column.GetCache().GetFlagSelectionChain(criterion)->GetSegments(), (Segments{{2, 7}}));
}

}  // namespace

// A batch finds what GetResult kept and only what serves; storing keeps
// each computed result unless one that serves was kept meanwhile, which it
// then hands back; results that do not serve are not kept.
TEST_F(DataColumnCache, ResultsLookedUpAndKeptTogether) {
  const CDataColumnCache& cache = m_column.GetCache();
  const auto text = [](const char* value) { return std::make_shared<const std::string>(value); };
  const auto isLong = [](const void* result) { return static_cast<const std::string*>(result)->size() > 3; };
  const std::shared_ptr<const void> kept = cache.GetResult(11, CDataColumnCache::BOXPLOT, [&] { return text("kept"); });
  // Without a test of usability even this short text is kept, which gives hash 12 an entry that
  // isLong turns down.
  cache.GetResult(12, CDataColumnCache::BOXPLOT, [&] { return text("no"); });
  const std::uint64_t hashes[] = {11, 12, 13, 14};
  std::shared_ptr<const void> found[4];
  cache.FindResults(4, hashes, CDataColumnCache::BOXPLOT, isLong, found);
  EXPECT_EQ(found[0], kept);
  EXPECT_EQ(found[1], nullptr);  // kept, but too short to serve
  EXPECT_EQ(found[2], nullptr);
  cache.FindResults(1, hashes, CDataColumnCache::STATS, {}, found + 3);
  EXPECT_EQ(found[3], nullptr);  // another slot

  std::shared_ptr<const void> computed[] = {text("other"), text("longer"), text("new one"), text("xy")};
  // Held apart because StoreResults may replace the entries of `computed`.
  const std::shared_ptr<const void> longer = computed[1];
  cache.StoreResults(4, hashes, CDataColumnCache::BOXPLOT, isLong, computed);
  EXPECT_EQ(computed[0], kept);  // the first kept stays and is handed back
  EXPECT_EQ(computed[1], longer);
  std::shared_ptr<const void> again[4];
  // Looked up without a test, so that a null result means nothing was stored, not that it was
  // turned down.
  cache.FindResults(4, hashes, CDataColumnCache::BOXPLOT, {}, again);
  EXPECT_EQ(again[0], kept);
  EXPECT_EQ(again[1], longer);  // replaces the one that did not serve
  EXPECT_EQ(again[2], computed[2]);
  EXPECT_EQ(again[3], nullptr);  // did not serve: never kept
}
