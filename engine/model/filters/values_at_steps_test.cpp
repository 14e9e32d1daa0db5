#include "engine/model/filters/values_at_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing_support::T;
using Segments = std::vector<CSegment>;

constexpr std::int64_t kHour = 6 * aeolyx_engine_lib::testing::kTenMinutes;

// A ten-minute column's filter taken onto its grid, from a filter on an
// hourly grid of its own: a condition's steps move onto the column's grid,
// while the pairs of a comparison (a chain the filter owns on the pairing
// grid) and concurrency across datasets stay on the grid they pair on, for
// the figures of the pairs; for a figure of the column alone both are
// taken onto its grid (hours 1 and 2 as its steps 6 to 17). Under
// concurrency across datasets a grid the filter's own conditions are read
// on is theirs, not the pairs': the column counts its own steps.
TEST(FilterOnTheGridOfAColumn, MovesOnlyWhatIsNotPairedElsewhere) {
  CDataFrame frame;
  aeolyx_engine_lib::testing::SetGrid(frame, "2020-01-01T00:00", aeolyx_engine_lib::testing::kTenMinutes, 36);
  const CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(frame, "WS", 3, 1);
  const CTimeContext hourly(T("2020-01-01T00:00"), kHour);
  const CSegmentChain pairs(hourly, CSegment(1, 2));

  struct SCase {
    const char* m_szName;
    bool m_bOwnsThePairs;
    std::int32_t m_nConcurrency;
    bool m_bStaysOnItsGrid;                   // GetFilterOnGridOf
    std::optional<Segments> m_oResampledChain;  // GetFilterResampledOntoGridOf's owned chain
    bool m_bCondition = false;                  // a condition of its own read on the hourly grid
  };
  const SCase cases[] = {
      {"a condition's steps on another grid", false, CConcurrencyRequirement::NONE, false, std::nullopt},
      {"the pairs of a comparison", true, CConcurrencyRequirement::NONE, true, Segments{{6, 17}}},
      {"concurrency across datasets", false, CConcurrencyRequirement::ACROSS_DATASETS, true, std::nullopt},
      {"the pairs under concurrency across datasets", true, CConcurrencyRequirement::ACROSS_DATASETS, true,
       Segments{{6, 17}}},
      {"a condition's steps under concurrency across datasets", false, CConcurrencyRequirement::ACROSS_DATASETS,
       false, std::nullopt, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CFilterCriteria filter(frame);
    filter.SetTimeContext(hourly);
    if (c.m_bOwnsThePairs) {
      filter.SetSegmentChain(pairs);
    }
    filter.m_concurrency.m_iMode = c.m_nConcurrency;
    if (c.m_bCondition) {
      filter.AddDataCriterionAtLeast(column.GetTriKey(), 5.0f);
    }

    const CFilterCriteria onItsGrid = GetFilterOnGridOf(filter, column);
    EXPECT_TRUE(date_time_functions::AreTimeContextsIdentical(onItsGrid.GetTimeContext(),
                                                              c.m_bStaysOnItsGrid ? hourly : CTimeContext(frame)));
    ASSERT_EQ(onItsGrid.GetSegmentChain() != nullptr, c.m_bOwnsThePairs);
    if (c.m_bOwnsThePairs) {
      EXPECT_TRUE(*onItsGrid.GetSegmentChain() == pairs) << "the pairs as they are";
    }
    // The figure of the pairs is kept under the filter it was asked for.
    EXPECT_EQ(onItsGrid.GetHash() == filter.GetHash(), c.m_bStaysOnItsGrid);

    const CFilterCriteria alone = GetFilterResampledOntoGridOf(filter, column);
    EXPECT_TRUE(date_time_functions::AreTimeContextsCompatible(alone.GetTimeContext(), frame));
    ASSERT_EQ(alone.GetSegmentChain() != nullptr, c.m_oResampledChain.has_value());
    if (c.m_oResampledChain) {
      ASSERT_TRUE(date_time_functions::AreTimeContextsCompatible(*alone.GetSegmentChain(), frame));
      CSegmentChain ofTheColumn(*alone.GetSegmentChain());
      ofTheColumn.SetReferenceDate(frame.GetReferenceDate());
      EXPECT_EQ(ofTheColumn.GetSegments(), *c.m_oResampledChain);
    }
  }
}

// A filter of no grid of its own, or of a column without a frame, is the
// filter itself.
TEST(FilterOnTheGridOfAColumn, LeavesAFilterOfNoOtherGrid) {
  CDataFrame frame;
  aeolyx_engine_lib::testing::SetGrid(frame, "2020-01-01T00:00", aeolyx_engine_lib::testing::kTenMinutes, 36);
  const CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(frame, "WS", 3, 1);
  const CDataColumn orphan;
  CFilterCriteria ofNoGrid;
  ofNoGrid.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  CFilterCriteria hourly(frame);
  hourly.SetTimeContext(CTimeContext(T("2020-01-01T00:00"), kHour));
  for (const auto& [pFilter, pColumn] : {std::pair{&ofNoGrid, &column}, std::pair{&hourly, &orphan}}) {
    EXPECT_TRUE(GetFilterOnGridOf(*pFilter, *pColumn) == *pFilter);
    EXPECT_TRUE(GetFilterResampledOntoGridOf(*pFilter, *pColumn) == *pFilter);
  }
}

}  // namespace
