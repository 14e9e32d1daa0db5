/*
 * Checks the per-dataset coverage rows on three small datasets whose periods overlap only in part,
 * so the expected step counts can be worked out by hand on a ten-minute grid. The fixture builds
 * the workbook and its filter anew for each test; a test then changes the filter or the active
 * flags, runs Generate and reads the rows, the unit's range and the stored filter. Two of the
 * tests run Generate repeatedly on one unit, which relies on each run dropping the rows of the run
 * before.
 */
#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;
using testing::T;

// A: a day from midnight, its speed lacking the first ten steps; B: a day
// from noon with a complete speed; C: the next day, a temperature only.
class CoverageAcrossWorkbook : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& a = *AddDataset(m_workbook, "A", "2020-01-01T00:00:00Z", 144).m_pDataFrame;
    std::vector<float>& speed = AddColumn(a, "S", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::fill(speed.begin(), speed.begin() + 10, MissingValue);
    a.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast A";
    a.GetMetadataForWriting(TestWriteKey()).m_crColor = 0x0000FF;
    AddColumn(*AddDataset(m_workbook, "B", "2020-01-01T12:00:00Z", 144).m_pDataFrame, "S2", 3, 1, 80.0f);
    AddColumn(*AddDataset(m_workbook, "C", "2020-01-02T00:00:00Z", 144).m_pDataFrame, "T", 6, 1, 2.0f);
    m_filter = CFilterCriteria(m_workbook);
  }

  // The end is the moment the last step closes, not its time stamp: 144 steps from midnight end at
  // the next midnight. Spans other than a day are passed too.
  CDateRange DayOf(const char* start, const char* end) const { return CDateRange(T(start), T(end)); }

  CWorkbook m_workbook;
  CFilterCriteria m_filter;
};

TEST_F(CoverageAcrossWorkbook, EachRowItsDatasetsPeriodOrTheFiltersSelection) {
  CVizadivaDataRecoveryStatsAcrossWorkbook unit;
  // The unknown ID has no frame and gets no row, so four IDs give three rows and B is row 1, not
  // 2.
  ASSERT_TRUE(unit.Generate(m_workbook, {"A", "nowhere", "B", "C"}, m_filter, ToCode(EMeasurementType::HWS), false));
  EXPECT_EQ(unit.m_sRowHeading, "Dataset");
  EXPECT_EQ(unit.m_eColumnType, ToCode(EMeasurementType::HWS));
  ASSERT_EQ(unit.m_aCoverage.size(), 3u);
  const CDataCoverageInfo& a = unit.m_aCoverage[0];
  EXPECT_EQ(a.m_sLabel, "Mast A");
  EXPECT_EQ(a.m_iColor, 0x0000FF);
  EXPECT_TRUE(a.m_bValid);
  EXPECT_TRUE(a.m_DateRange == DayOf("2020-01-01T00:00:00Z", "2020-01-02T00:00:00Z"));
  EXPECT_EQ(a.m_Chain.GetNumberOfTimeSteps(), 134);
  EXPECT_EQ(a.m_GapChain.GetSegments(), (std::vector<CSegment>{{0, 9}}));
  EXPECT_EQ(unit.m_aCoverage[1].m_Chain.GetNumberOfTimeSteps(), 144);
  // No primary speed: an empty chain, all gap, no data.
  const CDataCoverageInfo& c = unit.m_aCoverage[2];
  EXPECT_FALSE(c.m_bValid);
  EXPECT_TRUE(c.m_Chain.IsEmpty());
  // The empty chain still carries C's grid, which is what lets Update turn the whole day of 144
  // steps into a gap.
  EXPECT_EQ(c.m_GapChain.GetNumberOfTimeSteps(), 144);
  // The bounding range runs from A's start to C's end; C counts although it has no speed.
  EXPECT_TRUE(unit.m_DateRange == DayOf("2020-01-01T00:00:00Z", "2020-01-03T00:00:00Z"));

  // The filter's selection: the custom range, also where it selects no step.
  auto& dates = m_filter.GetTimeCriterionForChange().m_dateRangeFilter;
  dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  dates.m_customRange = DayOf("2020-01-01T12:00:00Z", "2020-01-02T00:00:00Z");
  ASSERT_TRUE(unit.Generate(m_workbook, {"A", "B", "C"}, m_filter, ToCode(EMeasurementType::HWS), true));
  for (const CDataCoverageInfo& row : unit.m_aCoverage) {
    EXPECT_TRUE(row.m_DateRange == dates.m_customRange) << row.m_sLabel;
  }
  // Noon to midnight is 12 hours of 6 steps, 72. A's missing steps 0 to 9 end at 01:40, before the
  // range starts, so they are no gap here.
  EXPECT_EQ(unit.m_aCoverage[0].m_Chain.GetNumberOfTimeSteps(), 72);
  EXPECT_EQ(unit.m_aCoverage[0].m_GapChain.GetNumberOfTimeSteps(), 0);
  EXPECT_TRUE(unit.m_DateRange == dates.m_customRange);
  ASSERT_NE(unit.m_pFilter, nullptr);
  EXPECT_TRUE(*unit.m_pFilter == m_filter);
}

TEST_F(CoverageAcrossWorkbook, ConcurrencyAcrossDatasetsSharesOneChain) {
  m_filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  CVizadivaDataRecoveryStatsAcrossWorkbook unit;
  ASSERT_TRUE(unit.Generate(m_workbook, {"A", "B", "C"}, m_filter, ToCode(EMeasurementType::HWS), false));
  ASSERT_EQ(unit.m_aCoverage.size(), 3u);
  // Noon to midnight of the first day, where both speeds hold values.
  EXPECT_EQ(unit.m_aCoverage[0].m_Chain.GetNumberOfTimeSteps(), 72);
  EXPECT_TRUE(unit.m_aCoverage[0].m_Chain == unit.m_aCoverage[1].m_Chain);
  // C has no speed and so adds no key to the shared chain: it leaves the other rows' 72 steps
  // alone and gets an empty chain of its own.
  EXPECT_FALSE(unit.m_aCoverage[2].m_bValid);
  EXPECT_TRUE(unit.m_aCoverage[2].m_Chain.IsEmpty());
}

TEST_F(CoverageAcrossWorkbook, EveryTypeTheWholeWorkbookAndNoDataset) {
  CVizadivaDataRecoveryStatsAcrossWorkbook unit;
  ASSERT_TRUE(unit.GenerateForWorkbook(m_workbook));
  EXPECT_EQ(unit.m_eColumnType, 0);
  ASSERT_EQ(unit.m_aCoverage.size(), 3u);
  // Type 0 takes C's temperature, the primary column of its type.
  EXPECT_TRUE(unit.m_aCoverage[2].m_bValid);
  EXPECT_EQ(unit.m_aCoverage[2].m_Chain.GetNumberOfTimeSteps(), 144);
  for (const bool useFilterRange : {false, true}) {
    SCOPED_TRACE(useFilterRange);
    // An empty list returns before either range query, and Reset has by then dropped the three
    // rows of the run above.
    ASSERT_TRUE(unit.Generate(m_workbook, {}, m_filter, ToCode(EMeasurementType::HWS), useFilterRange));
    EXPECT_TRUE(unit.m_aCoverage.empty());
    EXPECT_FALSE(unit.m_DateRange.IsValid());
  }
  // No active dataset: the filter's selection spans nothing either.
  for (const auto& dataset : m_workbook.m_apDatasets) {
    dataset->m_bActive = false;
  }
  // With no active dataset the ID list is empty, so this takes the same early return.
  ASSERT_TRUE(unit.Generate(m_workbook, m_workbook.GetDatasetIDs(true), m_filter, 0, true));
  EXPECT_TRUE(unit.m_aCoverage.empty());
  EXPECT_FALSE(unit.m_DateRange.IsValid());
  // A row added from outside stands for no type.
  unit.m_eColumnType = ToCode(EMeasurementType::HWS);
  // The run above left the type at 0, so it is set to another value first; otherwise the check for
  // 0 would pass even without the override resetting it.
  EXPECT_TRUE(unit.AddCoverageInfo(CDataCoverageInfo("Extra", 0, CDateRange())));
  EXPECT_EQ(unit.m_eColumnType, 0);
  EXPECT_EQ(unit.m_aCoverage.size(), 1u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
