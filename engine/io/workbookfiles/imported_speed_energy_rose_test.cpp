// The speed-and-energy rose on masts imported from real logger files: the
// sectors add up to the whole, and a clean unit reuses its results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/analysis/statistics/speed_and_energy_by_sector.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/model/dataset.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/workbook.h"

namespace aeolyx_engine_lib {
namespace {

std::string TestDataPath(const std::string& name) {
  const char* folder = std::getenv("AEOLYTE_TEST_DATA");
  return std::string(folder != nullptr ? folder : "testdata") + "/" + name;
}

struct SMastFile {
  const char* name;
  const char* path;
  const char* datasetID;
};

class ImportedSpeedEnergyRose : public ::testing::TestWithParam<SMastFile> {};

TEST_P(ImportedSpeedEnergyRose, SectorsAddUpAndCleanRunsReuseResults) {
  CWorkbook workbook;
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {TestDataPath(GetParam().path)};
  AddDataToWorkbook(workbook, request, {});
  const CDataset* dataset = workbook.FindDataset(GetParam().datasetID);
  ASSERT_NE(dataset, nullptr);
  const CDataFrame& frame = *dataset->m_pDataFrame;
  const CDataColumn* speed = frame.FindColumnByID("Spd80mN");
  const CDataColumn* direction = frame.FindColumnByID("Dir78mS");
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(direction, nullptr);
  ASSERT_NE(speed->GetLinkedColumn(LINK_TO_CALCULATED_WPD), nullptr);

  const CFilterCriteria filter(workbook);
  CVizadivaSpeedAndEnergyBySector unit;
  ASSERT_TRUE(unit.Calculate(workbook, filter, speed->GetTriKey(), direction->GetTriKey(), 16));
  ASSERT_EQ(unit.m_aSectorData.size(), 16u);
  std::uint64_t valid = 0;
  std::uint64_t possible = 0;
  float frequency = 0.0f;
  float energy = 0.0f;
  for (std::size_t k = 0; k < 16; ++k) {
    const auto& sector = unit.m_aSectorData[k];
    EXPECT_LE(sector.m_SpeedStats.m_nCount, sector.m_SpeedStats.m_nPossibleTimeSteps);
    valid += sector.m_SpeedStats.m_nCount;
    possible += sector.m_SpeedStats.m_nPossibleTimeSteps;
    frequency += unit.GetFrequency(k);
    energy += sector.m_fEnergyPercent;
  }
  EXPECT_GT(valid, 100u);
  EXPECT_EQ(valid, unit.m_AllData.m_SpeedStats.m_nCount);
  EXPECT_EQ(possible, unit.m_AllData.m_SpeedStats.m_nPossibleTimeSteps);
  EXPECT_NEAR(frequency, 100.0f, 1e-3f);
  EXPECT_NEAR(energy, 100.0f, 1e-3f);
  EXPECT_GT(unit.m_AllData.m_WPDStats.m_fMean, 0.0f);

  // A clean unit keeps its results for equal inputs, even changed ones;
  // once dirty it computes them again.
  const std::vector<float> shares = unit.GetEnergyPercents();
  unit.m_aSectorData[0].m_fEnergyPercent = -1.0f;
  ASSERT_TRUE(unit.Calculate(workbook, filter, speed->GetTriKey(), direction->GetTriKey(), 16));
  EXPECT_EQ(unit.m_aSectorData[0].m_fEnergyPercent, -1.0f);
  unit.SetDirty(true);
  ASSERT_TRUE(unit.Calculate(workbook, filter, speed->GetTriKey(), direction->GetTriKey(), 16));
  EXPECT_EQ(unit.GetEnergyPercents(), shares);
}

INSTANTIATE_TEST_SUITE_P(RealFiles, ImportedSpeedEnergyRose,
                         ::testing::Values(SMastFile{"Generic", "generic/mast_10min_demo.csv", "mast_10min_demo"},
                                           SMastFile{"Campbell", "campbell/toa5_mast_demo.csv", "toa5_mast_demo"}),
                         [](const ::testing::TestParamInfo<SMastFile>& info) { return info.param.name; });

}  // namespace
}  // namespace aeolyx_engine_lib
