// Statistics of a column over selected steps and under the frame's default
// filter.

#include "engine/analysis/statistics/column_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/model/data_frame.h"
#include "engine/model/data_frame_test_helpers.h"
#include "engine/model/data_column.h"
#include "engine/vocabulary/flag.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

CDataColumn& AddTemperature(CDataFrame& frame) {
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
  CDataColumn& column = testing::AddColumn(frame, "T", 6, 1);
  column.m_afValues = {1.0f, 2.0f, MissingValue, 4.0f, 10.0f, 3.0f};
  column.m_units.m_iUnits = 13;
  return column;
}

TEST(ColumnStatistics, MeansOfMonthlyMeansWeighMonthsByTheirSizeAndCompleteness) {
  // Hourly data: all of January at 6, the first ten days of February at 12,
  // and a last hour on 11 February left out of the selection.
  CDataFrame frame;
  constexpr std::int64_t kHour = 3'600'000'000;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", kHour, 744 + 241);
  CDataColumn& column = testing::AddColumn(frame, "WS", 3, 1);
  std::fill(column.m_afValues.begin(), column.m_afValues.begin() + 744, 6.0f);
  std::fill(column.m_afValues.begin() + 744, column.m_afValues.end(), 12.0f);
  const CStatsDataColumn stats = CalculateColumnStatistics(column, CSegmentChain(frame, CSegment(0, 744 + 239)));
  const double february = 240.0 / (28.24 * 24.0);
  EXPECT_NEAR(stats.m_fMoMMWithCFs, (6.0 * 31.0 + 12.0 * february * 28.24) / (31.0 + february * 28.24), 1e-4);
  EXPECT_NEAR(stats.m_fMoMMSansCFs, (6.0 * 31.0 + 12.0 * 28.24) / (31.0 + 28.24), 1e-4);
  EXPECT_NEAR(stats.m_fMean, (6.0 * 744 + 12.0 * 240) / 984.0, 1e-4);

  const CStatsDataColumn none = CalculateColumnStatistics(column, CSegmentChain(frame));
  EXPECT_FLOAT_EQ(none.m_fMoMMWithCFs, 0.0f);
  EXPECT_FLOAT_EQ(none.m_fMoMMSansCFs, 0.0f);
}

TEST(ColumnStatistics, ValidValuesOfTheSelectedSteps) {
  CDataFrame frame;
  const CDataColumn& column = AddTemperature(frame);
  // Steps 1..3 and 5, plus steps beyond the column that are ignored.
  CSegmentChain selection(frame, CSegment(1, 3));
  selection.Or(CSegmentChain(frame, CSegment(5, 8)));
  const CStatsDataColumn stats = CalculateColumnStatistics(column, selection);
  EXPECT_EQ(stats.m_nCount, 3u);
  EXPECT_EQ(stats.m_nPossibleTimeSteps, 4u);
  EXPECT_FLOAT_EQ(stats.m_fMean, 3.0f);
  EXPECT_FLOAT_EQ(stats.m_fMin, 2.0f);
  EXPECT_FLOAT_EQ(stats.m_fMax, 4.0f);
  EXPECT_FLOAT_EQ(stats.m_fMedian, 3.0f);
  EXPECT_FLOAT_EQ(stats.m_fSD, 1.0f);
  EXPECT_EQ(stats.m_iUnits, 13);

  const CStatsDataColumn none = CalculateColumnStatistics(column, CSegmentChain(frame));
  EXPECT_EQ(none.m_nCount, 0u);
  EXPECT_FLOAT_EQ(none.m_fMean, 0.0f);
}

TEST(ColumnStatistics, MeansOfMonthlyMeans) {
  // Hourly: all of January 2021 at 10, the first half of February at 4.
  CDataFrame frame;
  testing::SetGrid(frame, "2021-01-01T00:00:00+01:00", 3'600'000'000, (31 + 28) * 24);
  CDataColumn& column = testing::AddColumn(frame, "T", 6, 1);
  std::fill(column.m_afValues.begin(), column.m_afValues.begin() + 31 * 24, 10.0f);
  std::fill(column.m_afValues.begin() + 31 * 24, column.m_afValues.end(), MissingValue);
  std::fill(column.m_afValues.begin() + 31 * 24, column.m_afValues.begin() + 45 * 24, 4.0f);
  const CSegmentChain all(frame, CSegment(0, (31 + 28) * 24 - 1));
  CStatsDataColumn stats = CalculateColumnStatistics(column, all);
  // February weighs its 14 days of data (336 of 28.24 x 24 steps) with
  // fractional factors, its whole mean length without them.
  EXPECT_FLOAT_EQ(stats.m_fMoMMWithCFs, (10.0f * 31.0f + 4.0f * 14.0f) / 45.0f);
  EXPECT_FLOAT_EQ(stats.m_fMoMMSansCFs, (10.0f * 31.0f + 4.0f * 28.24f) / 59.24f);

  // Only February selected: January weighs nothing, with or without.
  stats = CalculateColumnStatistics(column, CSegmentChain(frame, CSegment(31 * 24, 45 * 24 - 1)));
  EXPECT_FLOAT_EQ(stats.m_fMoMMWithCFs, 4.0f);
  EXPECT_FLOAT_EQ(stats.m_fMoMMSansCFs, 4.0f);

  // The months are those of the record's own wall clock: the first hour of
  // January still counts in January although it is December in UTC.
  column.m_afValues[0] = 1000.0f;
  stats = CalculateColumnStatistics(column, CSegmentChain(frame, CSegment(0, 0)));
  EXPECT_FLOAT_EQ(stats.m_fMoMMSansCFs, 1000.0f);

  // No values: zeros.
  stats = CalculateColumnStatistics(column, CSegmentChain(frame, CSegment(50 * 24, 51 * 24)));
  EXPECT_EQ(stats.m_fMoMMWithCFs, 0.0f);
  EXPECT_EQ(stats.m_fMoMMSansCFs, 0.0f);
}

TEST(ColumnStatistics, TheDefaultFilterLeavesOutExcludedFlags) {
  CDataFrame frame;
  CDataColumn& column = AddTemperature(frame);
  // Without flags every step counts; an even count has the middle mean as
  // its median.
  CStatsDataColumn stats = CalculateColumnStatisticsUnderDefaultFilter(column, frame);
  EXPECT_EQ(stats.m_nCount, 5u);
  EXPECT_EQ(stats.m_nPossibleTimeSteps, 6u);
  EXPECT_FLOAT_EQ(stats.m_fMedian, 3.0f);

  frame.m_flagManager.AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  column.m_flaggedSegments.SetChain("Icing", CSegmentChain(frame, CSegment(4, 4)));
  column.ClearCache(0);
  stats = CalculateColumnStatisticsUnderDefaultFilter(column, frame);
  EXPECT_EQ(stats.m_nCount, 4u);
  EXPECT_FLOAT_EQ(stats.m_fMax, 4.0f);
  EXPECT_FLOAT_EQ(stats.m_fMedian, 2.5f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
