/*
 * Checks the date ranges and reference dates that m_spy answers for lists of dataset IDs. One
 * workbook grows through the test, from empty to two overlapping datasets and one without a time
 * grid, then to one far later in time, so each expectation depends on the AddDataset calls before
 * it. An invalid start date stands for "no range".
 */
#include "engine/workbook/workbook_spy.h"

#include <gtest/gtest.h>

#include "engine/modifications/data_frame_test_helpers.h"
#include "engine/workbook/dataset.h"
#include "engine/workbook/workbook.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::SetGrid;
using aeolyx_engine_lib::testing::T;

// A null start leaves the data frame as constructed. The returned reference outlives later
// additions, since the list holds pointers.
CDataset& AddDataset(CWorkbook& workbook, const std::string& id, const char* start, std::uint64_t steps) {
  auto dataset = std::make_unique<CDataset>();
  dataset->m_sDatasetID = id;
  dataset->m_pWorkbook = &workbook;
  if (start != nullptr) {
    SetGrid(*dataset->m_pDataFrame, start, kTenMinutes, steps);
  }
  workbook.m_apDatasets.push_back(std::move(dataset));
  return *workbook.m_apDatasets.back();
}

TEST(WorkbookSpy, OverallAndCommonDateRanges) {
  CWorkbook workbook;
  EXPECT_FALSE(workbook.m_spy.GetOverallDateRange({}).GetStart().IsValid());
  EXPECT_FALSE(workbook.m_spy.GetCommonDateRange({"D1"}).GetStart().IsValid());

  // 1440 ten-minute steps make ten days: D1 ends on 2020-01-11, D2 on 2020-01-15 at 00:05.
  AddDataset(workbook, "D1", "2020-01-01T00:00:00", 10 * 144);
  AddDataset(workbook, "D2", "2020-01-05T00:05:00", 10 * 144);  // off D1's grid
  AddDataset(workbook, "Empty", nullptr, 0);

  EXPECT_TRUE(workbook.m_spy.GetOverallDateRange({}) == CDateRange(T("2020-01-01T00:00:00"), T("2020-01-15T00:05:00")));
  // Datasets without data and unknown IDs are passed over, leaving D2's own range.
  EXPECT_TRUE(workbook.m_spy.GetOverallDateRange({"D2", "Empty", "Unknown"}) ==
              CDateRange(T("2020-01-05T00:05:00"), T("2020-01-15T00:05:00")));
  // D2 widened onto D1's grid, then the overlap.
  EXPECT_TRUE(workbook.m_spy.GetCommonDateRange({"D1", "D2"}) ==
              CDateRange(T("2020-01-05T00:00:00"), T("2020-01-11T00:00:00")));
  EXPECT_TRUE(workbook.m_spy.GetTimeContextOfDatasets({"D2"}).GetReferenceDate() == T("2020-01-05T00:05:00"));
  EXPECT_TRUE(workbook.m_spy.GetTimeContextOfDatasets({"Unknown"}).GetReferenceDate() == T("2020-01-01T00:00:00"));

  // D1 and D2 still overlap, but D3 shares no time with them, so the three have no common range.
  AddDataset(workbook, "D3", "2021-01-01T00:00:00", 144);
  EXPECT_FALSE(workbook.m_spy.GetCommonDateRange({"D1", "D3", "D2"}).GetStart().IsValid());
}

}  // namespace
