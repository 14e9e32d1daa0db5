#include "engine/model/filters/values_at_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing_support::T;
using Segments = std::vector<CSegment>;

constexpr std::int64_t kHour = 6 * aeolyx_engine_lib::testing::kTenMinutes;

// The column a figure under a filter reads: the keyed column itself under
// a filter that names no grid or the column's own, the same column of its
// dataset's frame on the grid the filter names otherwise, whatever the
// filter asks besides (a condition, the pairs of a comparison, concurrency
// across datasets): one grid for every figure of a selection.
TEST(ColumnOfAFigure, IsReadOnTheGridTheFilterNames) {
  CWorkbook workbook;
  CDataset& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, "Mast", "2020-01-01T00:00", 36);
  const CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "WS", 3, 1);
  auto frame = std::make_unique<CDataFrame>(&dataset);
  aeolyx_engine_lib::testing::SetGrid(*frame, "2020-01-01T00:00", kHour, 6);
  const CDataColumn& hourlyColumn = aeolyx_engine_lib::testing::AddColumn(*frame, "WS", 3, 1);
  dataset.m_lstResampledDataFrames.push_back(std::move(frame));
  const CTimeContext hourly(T("2020-01-01T00:00"), kHour);

  struct SCase {
    const char* m_szName;
    bool m_bNamesHours;
    bool m_bOwnsThePairs;
    std::int32_t m_nConcurrency;
    bool m_bCondition;
  };
  const SCase cases[] = {
      {"no grid", false, false, CConcurrencyRequirement::NONE, false},
      {"no grid, a condition", false, false, CConcurrencyRequirement::NONE, true},
      {"a condition read on the hours", true, false, CConcurrencyRequirement::NONE, true},
      {"the pairs of a comparison on the hours", true, true, CConcurrencyRequirement::NONE, false},
      {"concurrency across datasets on the hours", true, false, CConcurrencyRequirement::ACROSS_DATASETS, true},
      {"the pairs under concurrency across datasets", true, true, CConcurrencyRequirement::ACROSS_DATASETS, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CFilterCriteria filter(workbook);
    if (c.m_bNamesHours) {
      filter.SetTimeContext(hourly);
    }
    if (c.m_bOwnsThePairs) {
      filter.SetSegmentChain(CSegmentChain(hourly, CSegment(1, 2)));
    }
    filter.m_concurrency.m_iMode = c.m_nConcurrency;
    if (c.m_bCondition) {
      filter.AddDataCriterionAtLeast(column.GetTriKey(), 5.0f);
    }
    EXPECT_EQ(FindColumnOfFigure(workbook, column.GetTriKey(), filter), c.m_bNamesHours ? &hourlyColumn : &column);
  }
  // The dataset's own grid named: its own column.
  CFilterCriteria own(workbook);
  own.SetTimeContext(*dataset.m_pDataFrame);
  EXPECT_EQ(FindColumnOfFigure(workbook, column.GetTriKey(), own), &column);
  EXPECT_EQ(FindColumnOfFigure(workbook, TriKey("Mast", "", "none"), own), nullptr);
}

}  // namespace
