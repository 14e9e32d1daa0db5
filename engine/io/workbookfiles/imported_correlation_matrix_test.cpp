// The correlation matrix across two real logger files of one mast, imported
// into one workbook on the same ten-minute grid: every pair of speed
// columns, the same sensor in both files correlating fully, at distance 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

void PlaceAt(CWorkbook& workbook, const std::string& datasetID, double latitude) {
  CLocation& location = workbook.FindDataset(datasetID)->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_location;
  location.SetLatitudeLongitude(latitude, -7.25);
}

TEST(ImportedCorrelationMatrix, TwoFilesOfOneMast) {
  CWorkbook workbook;
  testing::AddDemoMasts(workbook);
  PlaceAt(workbook, "toa5_mast_demo", 53.25);
  PlaceAt(workbook, "mast_10min_demo", 53.25);

  CVizadivaCorrelationMatrix unit;
  ASSERT_TRUE(unit.Generate(workbook, {3, 1}, CFilterCriteria(workbook)));
  const std::size_t n = unit.m_aColumns.size();
  ASSERT_GE(n, 12u);  // six mean speeds in each file
  EXPECT_EQ(unit.m_lEntries.size(), n * n);
  const TriKey campbell("toa5_mast_demo", "", "Spd80mN");
  const TriKey generic("mast_10min_demo", "", "Spd80mN");
  const auto find = [&](const TriKey& row, const TriKey& column) {
    return std::find_if(unit.m_lEntries.begin(), unit.m_lEntries.end(), [&](const SCorrelationMatrixEntry& entry) {
      return entry.m_kRow == row && entry.m_kColumn == column;
    });
  };
  const auto same = find(campbell, generic);
  ASSERT_NE(same, unit.m_lEntries.end());
  EXPECT_GT(same->m_RSquared.m_iCount, 150u);
  EXPECT_NEAR(same->m_RSquared.m_fRSquared, 1.0f, 1e-5f);
  EXPECT_EQ(same->m_fDistanceKm, 0.0f);
  const auto diagonal = find(campbell, campbell);
  EXPECT_EQ(diagonal->m_RSquared.m_iCount, same->m_RSquared.m_iCount);
  // Another height of the same mast agrees less than the same sensor.
  const auto lower = find(campbell, TriKey("mast_10min_demo", "", "Spd40mN"));
  ASSERT_NE(lower, unit.m_lEntries.end());
  EXPECT_LT(lower->m_RSquared.m_fRSquared, same->m_RSquared.m_fRSquared);
  EXPECT_GT(lower->m_RSquared.m_fRSquared, 0.5f);

  // A tenth of a degree further north: 11.1 km.
  PlaceAt(workbook, "mast_10min_demo", 53.35);
  unit.Reset();
  ASSERT_TRUE(unit.Generate(workbook, {3, 1}, CFilterCriteria(workbook)));
  EXPECT_NEAR(find(campbell, generic)->m_fDistanceKm, 0.1 * 6371.0 * 0.01745329252, 0.01);
}

}  // namespace
}  // namespace aeolyx_engine_lib
