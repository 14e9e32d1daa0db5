/*
 * Checks the workbook view's answers that depend on a filter: correlation of two columns,
 * statistics of one column, and the steps at which primary columns have values. The fixture holds
 * two datasets on the same six steps, with one gap in the lidar's speed and directions that cross
 * north. Expected counts follow from those values, so changing one value in the set-up can alter
 * several tests. Some tests add a frame or a further gap before they query.
 */
#include <gtest/gtest.h>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/data_column_spy.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::AddDataset;

// The lidar's speeds are twice the mast's except at the last step, and its directions are the
// mast's turned by 5 degrees, so both pairs correlate closely.
class WorkbookSpyFilters : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pMast = AddDataset(m_workbook, "Mast", "2020-01-01T00:00", 6).m_pDataFrame.get();
    m_pLidar = AddDataset(m_workbook, "Lidar", "2020-01-01T00:00", 6).m_pDataFrame.get();
    AddColumn(*m_pMast, "WS", 3, 1).GetValuesForWriting(TestWriteKey()) = {1, 2, 3, 4, 5, 6};
    // The gap at step 2 leaves five pairs, and 13 instead of 12 at the end keeps the correlation
    // just below 1.
    AddColumn(*m_pLidar, "WS", 3, 1).GetValuesForWriting(TestWriteKey()) = {2, 4, MissingValue, 8, 10, 13};
    AddColumn(*m_pMast, "WD", 5, 1).GetValuesForWriting(TestWriteKey()) = {350, 355, 5, 10, 15, 340};
    AddColumn(*m_pLidar, "WD", 5, 1).GetValuesForWriting(TestWriteKey()) = {355, 0, 10, 15, 20, 345};
    // The numbers equal those of the lidar's WD, so only the column's type can make the two
    // correlations differ.
    AddColumn(*m_pLidar, "Plain", 6, 1).GetValuesForWriting(TestWriteKey()) = {355, 0, 10, 15, 20, 345};
  }
  CFilterCriteria Filter() const {
    CFilterCriteria filter(m_workbook);
    filter.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
    return filter;
  }
  CWorkbook m_workbook;
  CDataFrame* m_pMast = nullptr;
  CDataFrame* m_pLidar = nullptr;
};

// Values are paired step by step: a step at which one column has no value
// gives no pair, so lists of unequal length never arise.
TEST_F(WorkbookSpyFilters, RSquaredPairsValuesOnCommonSteps) {
  const CRSquared speeds =
      m_workbook.GetSpy().GetRSquared(TriKey("Mast", "", "WS"), TriKey("Lidar", "", "WS"), Filter(), *m_pMast, {});
  EXPECT_EQ(speeds.m_iCount, 5u);
  EXPECT_GT(speeds.m_fRSquared, 0.98f);
  EXPECT_LT(speeds.m_fRSquared, 1.0f);
  // A missing column gives a count and a value of zero, not an undefined number.
  const CRSquared missing =
      m_workbook.GetSpy().GetRSquared(TriKey("Mast", "", "WS"), TriKey("None", "", "WS"), Filter(), *m_pMast, {});
  EXPECT_EQ(missing.m_iCount, 0u);
  EXPECT_EQ(missing.m_fRSquared, 0.0f);
}

// At step 1 the mast has 355 and the lidar 0, which are 5 degrees apart around north but 355 apart
// as plain numbers.
TEST_F(WorkbookSpyFilters, RSquaredOfDirectionsGoesAroundNorth) {
  const CRSquared directions =
      m_workbook.GetSpy().GetRSquared(TriKey("Mast", "", "WD"), TriKey("Lidar", "", "WD"), Filter(), *m_pMast, {});
  EXPECT_EQ(directions.m_iCount, 6u);
  EXPECT_GT(directions.m_fRSquared, 0.95f);
  // Against a column that is not a direction mean the plain correlation
  // sees 355 and 0 as far apart.
  const CRSquared plain =
      m_workbook.GetSpy().GetRSquared(TriKey("Mast", "", "WD"), TriKey("Lidar", "", "Plain"), Filter(), *m_pMast, {});
  EXPECT_EQ(plain.m_iCount, 6u);
  EXPECT_LT(plain.m_fRSquared, directions.m_fRSquared);
}

TEST_F(WorkbookSpyFilters, ColumnStatisticsUnderTheFilter) {
  // A key without a column must still give an object, because callers read its count without
  // testing the pointer.
  const auto none = m_workbook.GetSpy().GetColumnStats(TriKey("None", "", "WS"), Filter(), false);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->m_nCount, 0u);
  // The gap is not counted, so five of the six steps remain.
  const auto lidar = m_workbook.GetSpy().GetColumnStats(TriKey("Lidar", "", "WS"), CFilterCriteria(m_workbook), false);
  EXPECT_EQ(lidar->m_nCount, 5u);
  EXPECT_FLOAT_EQ(lidar->m_fMax, 13.0f);
}

// A filter on another grid is served by the dataset's frame on that grid.
TEST_F(WorkbookSpyFilters, StatisticsOnTheFiltersGrid) {
  // The fixture's six ten-minute steps cover one hour, while the added frame has two hourly steps,
  // the second of them beyond that period.
  CDataset& dataset = *m_pLidar->GetDataset();
  auto hourly = std::make_unique<CDataFrame>(&dataset);
  aeolyx_engine_lib::testing::SetGrid(*hourly, "2020-01-01T00:00", 6 * aeolyx_engine_lib::testing::kTenMinutes, 2);
  AddColumn(*hourly, "WS", 3, 1).GetValuesForWriting(TestWriteKey()) = {4.0f, 10.0f};
  // The plain pointer is taken before the move, after which the dataset owns the frame.
  CDataFrame* onGrid = hourly.get();
  dataset.m_lstResampledDataFrames.push_back(std::move(hourly));
  CFilterCriteria filter(m_workbook);
  filter.SetTimeContext(*onGrid);
  const CDataColumn& column = *m_pLidar->FindColumnByID("WS");
  // Addresses are compared, since both columns are called WS and only identity tells which frame
  // served the filter.
  EXPECT_EQ(&column.GetSpy().GetColumnForFilter(filter), onGrid->FindColumnByID("WS"));
  EXPECT_EQ(&column.GetSpy().GetColumnForFilter(CFilterCriteria(m_workbook)), &column);
  const auto stats = m_workbook.GetSpy().GetColumnStats(TriKey("Lidar", "", "WS"), filter, false);
  // Only the first hour lies within the datasets' period.
  EXPECT_EQ(stats->m_nCount, 1u);
  // The maximum is 4 and not 10, because the second hourly value lies outside the period.
  EXPECT_FLOAT_EQ(stats->m_fMax, 4.0f);
}

// A step counts only when the primary columns of both datasets have a value there. Segments
// include both ends, so 0 to 1 and 3 to 5 leave out just step 2.
TEST_F(WorkbookSpyFilters, FilteredStepsOfPrimaryColumns) {
  CFilterCriteria filter(m_workbook);
  // The lidar's speed misses step 2.
  const CSegmentChain speeds = m_workbook.GetSpy().GetFilteredSegmentChainForPrimaryColumns(filter, 3);
  EXPECT_EQ(speeds.GetSegments(), (std::vector<CSegment>{{0, 1}, {3, 5}}));
  // The new gap at step 4 splits the directions into 0 to 3 and the single step 5.
  m_pLidar->FindColumnByID("WD")->GetValuesForWriting(TestWriteKey())[4] = MissingValue;
  EXPECT_EQ(m_workbook.GetSpy().GetFilteredSegmentChainForDirections(filter).GetSegments(),
            (std::vector<CSegment>{{0, 3}, {5, 5}}));
  // The filter's concurrency types bring the datasets' speeds in.
  filter.m_concurrency.m_aMeasurementTypes = {3};
  // The speed gap at step 2 now cuts the directions as well, so 0 to 3 becomes 0 to 1 and the
  // single step 3.
  EXPECT_EQ(m_workbook.GetSpy().GetFilteredSegmentChainForDirections(filter).GetSegments(),
            (std::vector<CSegment>{{0, 1}, {3, 3}, {5, 5}}));
}

}  // namespace
