/*
 * Checks the split of filtered steps into sectors and bins on a workbook with one ten-step
 * dataset. The fixture fills a direction and a speed column with values on and around the group
 * edges, and the main expectations run through both the frame form and the workbook form, which
 * must give the same steps. Bad counts, unknown columns and a shifted grid must give empty lists.
 */
#include "engine/model/filters/filtered_segment_chain_groups.h"

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::AddDataset;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing_support::T;
using Segments = std::vector<CSegment>;

class FilteredChainGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = AddDataset(m_workbook, "Mast", "2020-01-01T00:00", 10).m_pDataFrame.get();
    // With 16 sectors of 22.5 degrees, north reaches from 348.75 up to but not including 11.25, so
    // step 0 falls into sector 0 and step 1 into sector 1. The values 360.0 and 360.0005 still
    // count as north, 360.001 no longer does.
    AddColumn(*m_pFrame, "WD", 5, 1).GetValuesForWriting(TestWriteKey()) = {348.75f, 11.25f, 360.0f,      360.0005f, -1.0f,
                                                   400.0f,  360.001f, MissingValue, 90.0f,    180.0f};
    // The 4.0 at step 4 and the 2.0 at step 7 lie exactly on edges used below and belong to the
    // upper bin.
    AddColumn(*m_pFrame, "WS", 3, 1).GetValuesForWriting(TestWriteKey()) = {0.5f, 1.0f, 2.5f, 3.0f, 4.0f, 7.0f, MissingValue, 2.0f, 1.5f, 9.0f};
    m_filter = CFilterCriteria(*m_pFrame);
    m_filter.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;  // let missing values reach the split
  }
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CFilterCriteria m_filter;
  const TriKey m_kDirection{"Mast", "", "WD"};
  const TriKey m_kSpeed{"Mast", "", "WS"};
};

// Missing and out-of-range directions belong to no sector, as in the
// direction-sector condition of a filter.
TEST_F(FilteredChainGroups, SectorsOfDirections) {
  for (const auto& sectors : {GetSegmentChainsBySector(*m_pFrame, "WD", m_filter, 16),
                              GetSegmentChainsBySectorForKey(m_workbook, m_kDirection, m_filter, 16)}) {
    // Stops the test on a wrong size, as the indexing below would otherwise run past the end.
    ASSERT_EQ(sectors.size(), 16u);
    EXPECT_EQ(sectors[0].GetSegments(), (Segments{{0, 0}, {2, 3}}));
    EXPECT_EQ(sectors[1].GetSegments(), (Segments{{1, 1}}));
    // 90 / 22.5 gives sector 4, and 180 / 22.5 gives sector 8.
    EXPECT_EQ(sectors[4].GetSegments(), (Segments{{8, 8}}));
    EXPECT_EQ(sectors[8].GetSegments(), (Segments{{9, 9}}));
    std::int64_t total = 0;
    for (const CSegmentChain& sector : sectors) {
      total += sector.GetNumberOfTimeSteps();
    }
    // Ten steps less those with -1, 400, 360.001 and the missing value.
    EXPECT_EQ(total, 6);
  }
  EXPECT_EQ(GetSegmentChainsBySector(*m_pFrame, "WD", m_filter, 360).size(), 360u);
  EXPECT_TRUE(GetSegmentChainsBySector(*m_pFrame, "WD", m_filter, 0).empty());
  EXPECT_TRUE(GetSegmentChainsBySector(*m_pFrame, "WD", m_filter, 361).empty());
  EXPECT_TRUE(GetSegmentChainsBySector(*m_pFrame, "None", m_filter, 16).empty());
  EXPECT_TRUE(GetSegmentChainsBySectorForKey(m_workbook, TriKey("Mast", "", "None"), m_filter, 16).empty());
}

TEST_F(FilteredChainGroups, BinsOfValues) {
  const std::vector<float> edges{0.0f, 2.0f, 4.0f, 8.0f};
  for (const auto& bins : {GetSegmentChainsByBins(*m_pFrame, "WS", m_filter, edges),
                           GetSegmentChainsByBinsForKey(m_workbook, m_kSpeed, m_filter, edges)}) {
    ASSERT_EQ(bins.size(), 3u);
    EXPECT_EQ(bins[0].GetSegments(), (Segments{{0, 1}, {8, 8}}));
    EXPECT_EQ(bins[1].GetSegments(), (Segments{{2, 3}, {7, 7}}));
    EXPECT_EQ(bins[2].GetSegments(), (Segments{{4, 5}}));  // 9.0 and the missing value in none
  }
  EXPECT_EQ(GetSegmentChainsByBins(*m_pFrame, "WS", m_filter, {0.0f, 10.0f}).size(), 1u);
  // One edge more than the 1001 that are accepted.
  EXPECT_TRUE(GetSegmentChainsByBins(*m_pFrame, "WS", m_filter, std::vector<float>(1002, 1.0f)).empty());
  EXPECT_TRUE(GetSegmentChainsByBins(*m_pFrame, "None", m_filter, edges).empty());
  // A filter on a grid foreign to the frame's gives no result.
  CFilterCriteria shifted = m_filter;
  shifted.SetTimeContext(CTimeContext(T("2020-01-01T00:05"), kTenMinutes));
  EXPECT_TRUE(GetSegmentChainsByBins(*m_pFrame, "WS", shifted, edges).empty());
  EXPECT_TRUE(GetSegmentChainsByBinsForKey(m_workbook, m_kSpeed, shifted, edges).empty());
}

}  // namespace
