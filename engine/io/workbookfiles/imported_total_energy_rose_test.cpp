// The total-energy rose of every speed of masts imported from real logger
// files: each rose adds up to 100, and it agrees with the speed-and-energy
// rose of the same speed, which sums the same power densities its own way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/analysis/statistics/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/total_wind_energy_by_sector.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/model/dataset.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/workbook.h"

namespace aeolyx_engine_lib {
namespace {

// Imports one mast per parameter set, generates the total-energy rose of its dataset against one
// vane, and recomputes the sector shares of each speed with the speed-and-energy unit for
// comparison. Input paths are resolved under the folder named by the environment variable
// AEOLYTE_TEST_DATA or, when it is not set, under testdata relative to the working directory.
std::string TestDataPath(const std::string& name) {
  const char* folder = std::getenv("AEOLYTE_TEST_DATA");
  return std::string(folder != nullptr ? folder : "testdata") + "/" + name;
}

struct SMastFile {
  const char* name;
  const char* path;
  const char* datasetID;
};

class ImportedTotalEnergyRose : public ::testing::TestWithParam<SMastFile> {};

TEST_P(ImportedTotalEnergyRose, EverySpeedsRoseAddsUpAndAgreesWithItsSpeedAndEnergyRose) {
  CWorkbook workbook;
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {TestDataPath(GetParam().path)};
  AddDataToWorkbook(workbook, request, {});
  const CDataset* dataset = workbook.FindDataset(GetParam().datasetID);
  // The outcome of the import shows first here: without a dataset under this ID, the next line
  // would dereference null.
  ASSERT_NE(dataset, nullptr);
  const CDataColumn* direction = dataset->m_pDataFrame->FindColumnByID("Dir78mS");
  ASSERT_NE(direction, nullptr);

  const CFilterCriteria filter(workbook);
  CVizadivaTotalWindEnergyBySector unit;
  // Only the dataset is named, not its speeds: the unit picks the speed columns itself, which is
  // why their number is checked next.
  ASSERT_TRUE(unit.Generate(workbook, GetParam().datasetID, filter, direction->GetTriKey(), 12));
  ASSERT_EQ(unit.m_aObjects.size(), 6u);  // the mast's six mean speeds
  EXPECT_GE(unit.GetObjectIndex(TriKey(GetParam().datasetID, "", "Spd80mN")), 0);
  for (const auto& entry : unit.m_aObjects) {
    SCOPED_TRACE(entry.m_kColumn.m_sColumnID);
    // This has to hold before the loops, as the shares are indexed up to 11 without a bounds
    // check.
    ASSERT_EQ(entry.m_afEnergyPercentBySector.size(), 12u);
    float total = 0.0f;
    for (const float share : entry.m_afEnergyPercentBySector) {
      // Each share is checked by itself because a total of 100 could hide a negative one, as with
      // -5 and 105.
      EXPECT_GE(share, 0.0f);
      total += share;
    }
    EXPECT_NEAR(total, 100.0f, 1e-3f);

    CVizadivaSpeedAndEnergyBySector rose;
    ASSERT_TRUE(rose.Calculate(workbook, filter, entry.m_kColumn, direction->GetTriKey(), 12));
    const std::vector<float> shares = rose.GetEnergyPercents();
    for (std::size_t k = 0; k < 12; ++k) {
      // The tolerance is in percentage points: 8.3330 and 8.3335 agree, 8.333 and 8.335 do not.
      EXPECT_NEAR(entry.m_afEnergyPercentBySector[k], shares[k], 1e-3f) << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RealFiles, ImportedTotalEnergyRose,
                         ::testing::Values(SMastFile{"Generic", "generic/mast_10min_demo.csv", "mast_10min_demo"},
                                           SMastFile{"Campbell", "campbell/toa5_mast_demo.csv", "toa5_mast_demo"}),
                         [](const ::testing::TestParamInfo<SMastFile>& info) { return info.param.name; });

}  // namespace
}  // namespace aeolyx_engine_lib
