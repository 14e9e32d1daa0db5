/*
 * Tests that statistics are computed once per filter and slot, and that they follow a change of
 * the values. Comparing the shared pointers shows whether a result came from the cache, while
 * comparing the objects shows whether the figures agree. The last test lets two threads ask for
 * the same filter at once.
 */
#include "engine/analysis/statistics/column_stats_cache.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/model/data_frame_test_helpers.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/model_write_key_test_helpers.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/stats_data_column.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

class ColumnStatsCache : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 10);
    CDataColumn& column = AddColumn(m_frame, "WS", 3, 1);
    // Each value equals its step index, which makes expected figures easy to derive; steps 2 and 3
    // are missing, leaving 8 valid values of 10.
    for (std::size_t i = 0; i < 10; ++i) {
      column.GetValuesForWriting(TestWriteKey())[i] = i == 2 || i == 3 ? MissingValue : static_cast<float>(i);
    }
  }
  CDataColumn& Column() { return *m_frame.FindColumnByID("WS"); }

  CDataFrame m_frame;
};

TEST_F(ColumnStatsCache, StatisticsAreKeptPerFilterUntilTheValuesChange) {
  // Steps 4 to 7 of the frame.
  const CFilterCriteria filter(CSegmentChain(m_frame, CSegment(4, 7)));
  const std::shared_ptr<const CStatsDataColumn> stats = GetCachedStats(Column().GetCache(), filter, true);
  EXPECT_EQ(stats->m_nCount, 4u);
  EXPECT_EQ(stats->m_nPossibleTimeSteps, 4u);
  EXPECT_FLOAT_EQ(stats->m_fMean, 5.5f);
  EXPECT_FLOAT_EQ(stats->m_fMin, 4.0f);
  EXPECT_FLOAT_EQ(stats->m_fMax, 7.0f);
  // Of the values 4, 5, 6 and 7 the upper middle one is expected here, while the mean is 22 / 4 =
  // 5.5.
  EXPECT_FLOAT_EQ(stats->m_fMedian, 6.0f);
  EXPECT_EQ(GetCachedStats(Column().GetCache(), filter, true), stats);   // kept
  EXPECT_NE(GetCachedStats(Column().GetCache(), filter, false), stats);  // another entry
  // The second copy holds the same figures in an entry of its own.
  const std::shared_ptr<const CStatsDataColumn> second = GetCachedStatsSecondCopy(Column().GetCache(), filter, true);
  EXPECT_NE(second, stats);
  EXPECT_EQ(*second, *stats);
  EXPECT_EQ(GetCachedStatsSecondCopy(Column().GetCache(), filter, true), second);
  // Step 5 lies inside the selection, so both copies must drop from 4 values to 3 once the cache
  // is cleared.
  Column().GetValuesForWriting(TestWriteKey())[5] = MissingValue;
  Column().ClearCache(1);
  EXPECT_EQ(GetCachedStats(Column().GetCache(), filter, true)->m_nCount, 3u);
  EXPECT_EQ(GetCachedStatsSecondCopy(Column().GetCache(), filter, true)->m_nCount, 3u);
}

TEST_F(ColumnStatsCache, TwoThreadsMissingOneFilterBothComputeAndOneEntryStays) {
  const CFilterCriteria filter(m_frame);
  std::shared_ptr<const CStatsDataColumn> first;
  std::shared_ptr<const CStatsDataColumn> second;
  std::thread a([&] { first = GetCachedStats(Column().GetCache(), filter, true); });
  std::thread b([&] { second = GetCachedStats(Column().GetCache(), filter, true); });
  // Both threads write to locals of this test, so they must have ended before the results are
  // read.
  a.join();
  b.join();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The figures are compared, not the pointers, since each thread may have received an object of
  // its own.
  EXPECT_EQ(*first, *second);
  EXPECT_EQ(first->m_nCount, 8u);
  const std::shared_ptr<const CStatsDataColumn> kept = GetCachedStats(Column().GetCache(), filter, true);
  // Which thread stores first depends on timing, so either result may be the one kept.
  EXPECT_TRUE(kept == first || kept == second);
  EXPECT_EQ(GetCachedStats(Column().GetCache(), filter, true), kept);
}

}  // namespace
