#include "engine/analysis/statistics/column_stats_cache.h"

#include <gtest/gtest.h>

#include "engine/model/data_frame_test_helpers.h"
#include "engine/model/filter_criteria.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/stats_data_column.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

TEST(ColumnStatsCache, StatisticsAreKeptPerFilterUntilTheValuesChange) {
  CDataFrame m_frame;
  SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 10);
  CDataColumn& m_column = AddColumn(m_frame, "WS", 3, 1);
  m_column.m_afValues[2] = MissingValue;
  m_column.m_afValues[3] = MissingValue;
  for (std::size_t i = 0; i < m_column.m_afValues.size(); ++i) {
    if (m_column.m_afValues[i] != MissingValue) {
      m_column.m_afValues[i] = static_cast<float>(i);
    }
  }
  const CFilterCriteria filter(m_frame);
  const CSegmentChain steps(m_frame, CSegment(4, 7));
  const std::shared_ptr<const CStatsDataColumn> stats = GetCachedStats(m_column.GetCache(), steps, filter, true);
  EXPECT_EQ(stats->m_nCount, 4u);
  EXPECT_EQ(stats->m_nPossibleTimeSteps, 10u);
  EXPECT_FLOAT_EQ(stats->m_fMean, 5.5f);
  EXPECT_FLOAT_EQ(stats->m_fMin, 4.0f);
  EXPECT_FLOAT_EQ(stats->m_fMax, 7.0f);
  EXPECT_FLOAT_EQ(stats->m_fMedian, 5.5f);
  EXPECT_EQ(GetCachedStats(m_column.GetCache(), steps, filter, true), stats);  // kept
  EXPECT_NE(GetCachedStats(m_column.GetCache(), steps, filter, false), stats);  // another entry
  // The second copy holds the same figures in an entry of its own.
  const std::shared_ptr<const CStatsDataColumn> second =
      GetCachedStatsSecondCopy(m_column.GetCache(), steps, filter, true);
  EXPECT_NE(second, stats);
  EXPECT_EQ(*second, *stats);
  EXPECT_EQ(GetCachedStatsSecondCopy(m_column.GetCache(), steps, filter, true), second);
  m_column.ClearCache(1);
  const CSegmentChain fewer(m_frame, CSegment(4, 5));
  EXPECT_EQ(GetCachedStats(m_column.GetCache(), fewer, filter, true)->m_nCount, 2u);
  EXPECT_EQ(GetCachedStatsSecondCopy(m_column.GetCache(), fewer, filter, true)->m_nCount, 2u);
}

}  // namespace
