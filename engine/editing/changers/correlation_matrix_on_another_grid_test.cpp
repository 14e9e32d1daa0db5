// The correlation matrix of vanes read on a finer grid than their own: an
// hourly reading taken onto ten-minute steps by the downsampling workhorse,
// as in the program, holds one direction over six steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/editing/editing_kinds.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// Of one hourly reading, each vane's six steps have no spread: r2 0 for
// every pair of them and for each with itself, whichever way the single-
// precision means of 233.4 and 220.9 round; the ten-minute vane keeps r2 1
// with itself.
TEST(CorrelationMatrixOnAnotherGrid, VanesOfOneHourlyReadingHaveNoCorrelation) {
  RegisterEditingKinds();
  CWorkbook workbook;
  CDataFrame& mast = *testing::AddDataset(workbook, "Mast", "2019-03-07T23:00:00Z", 6).m_pDataFrame;
  testing::AddColumn(mast, "D", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = {204.2f, 188.1f, 186.9f,
                                                                                   191.0f, 179.0f, 178.9f};
  CDataFrame& hourly = *testing::AddDataset(workbook, "Hourly", nullptr, 0).m_pDataFrame;
  testing::SetGrid(hourly, "2019-03-07T23:00:00Z", kMicrosecondsPerHour, 1);
  testing::AddColumn(hourly, "S", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {8.48f};
  const struct {
    const char* m_szID;
    float m_fHeight;
    float m_fDirection;
  } vanes[] = {{"D80", 80.0f, 233.4f}, {"D40", 40.0f, 220.9f}, {"D100", 100.0f, 140.2f}};
  for (const auto& vane : vanes) {
    testing::AddColumn(hourly, vane.m_szID, 5, 1, vane.m_fHeight).GetValuesForWriting(TestWriteKey()) = {
        vane.m_fDirection};
  }
  CFilterCriteria filter(workbook);
  ASSERT_TRUE(filter.SetTimeContext(mast));
  CVizadivaCorrelationMatrix unit;
  ASSERT_TRUE(unit.Generate(workbook, {5, 1}, filter));
  ASSERT_EQ(unit.m_lEntries.size(), 16u);
  for (const SCorrelationMatrixEntry& entry : unit.m_lEntries) {
    SCOPED_TRACE(entry.m_kRow.m_sColumnID + " with " + entry.m_kColumn.m_sColumnID);
    EXPECT_EQ(entry.m_RSquared.m_iCount, 6u);
    if (entry.m_kRow.m_sDatasetID == "Mast" && entry.m_kColumn.m_sDatasetID == "Mast") {
      EXPECT_NEAR(entry.m_RSquared.m_fRSquared, 1.0f, 1e-5f);
    } else {
      EXPECT_EQ(entry.m_RSquared.m_fRSquared, 0.0f);
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
