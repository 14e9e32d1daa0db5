// The speed-and-energy and total-energy roses on masts imported from real
// logger files: the sectors add up to the whole, a clean unit reuses its
// results, and the two roses, which sum the same power densities their own
// ways, agree.
#include <gtest/gtest.h>

#include <string>

#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing::TestDataPath;

// Puts both energy roses through one imported mast at a time, once per parameter set, with a new
// workbook for each test. The shared Import step loads the file and hands back its frame, from
// which the tests pick the vane and, in the first test, one speed column. That test checks the
// sector sums of a single rose and then probes its stored results by changing one of them. The
// second generates the total-energy rose of the whole dataset and recomputes the shares of each
// speed with the other unit.
struct SRoseMastFile {
  const char* name;
  const char* path;
  const char* datasetID;
};

class ImportedSpeedEnergyRose : public ::testing::TestWithParam<SRoseMastFile> {
 protected:
  // The mast's frame in the workbook; null when it did not import.
  const CDataFrame* Import(CWorkbook& workbook) const {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {TestDataPath(GetParam().path)};
    AddDataToWorkbook(workbook, request, {});
    const CDataset* dataset = workbook.FindDataset(GetParam().datasetID);
    // This is a raw pointer taken from the dataset's smart pointer, so the caller's workbook has
    // to outlive it.
    return dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  }
};

TEST_P(ImportedSpeedEnergyRose, SectorsAddUpAndCleanRunsReuseResults) {
  CWorkbook workbook;
  const CDataFrame* imported = Import(workbook);
  ASSERT_NE(imported, nullptr);
  const CDataFrame& frame = *imported;
  const CDataColumn* speed = frame.FindColumnByID("Spd80mN");
  const CDataColumn* direction = frame.FindColumnByID("Dir78mS");
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(direction, nullptr);
  // The energy figures rest on the power densities linked to the speed, so a missing link stops
  // the test here, before Calculate.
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
  // Equality needs each step of the whole to land in exactly one sector: a step on a shared edge
  // counted twice would make the sum too large, a dropped one too small.
  EXPECT_EQ(valid, unit.m_AllData.m_SpeedStats.m_nCount);
  EXPECT_EQ(possible, unit.m_AllData.m_SpeedStats.m_nPossibleTimeSteps);
  // Near 100, neighbouring floats lie about 7.6e-6 apart, so 1e-3 leaves room for the rounding of
  // 16 additions but still shows a hundredth of a percent going missing.
  EXPECT_NEAR(frequency, 100.0f, 1e-3f);
  EXPECT_NEAR(energy, 100.0f, 1e-3f);
  EXPECT_GT(unit.m_AllData.m_WPDStats.m_fMean, 0.0f);

  // A clean unit keeps its results for equal inputs, even changed ones;
  // once dirty it computes them again.
  const std::vector<float> shares = unit.GetEnergyPercents();
  // No real share is negative, so -1 serves as a marker: it survives the next call only if that
  // call leaves the stored results alone.
  unit.m_aSectorData[0].m_fEnergyPercent = -1.0f;
  ASSERT_TRUE(unit.Calculate(workbook, filter, speed->GetTriKey(), direction->GetTriKey(), 16));
  EXPECT_EQ(unit.m_aSectorData[0].m_fEnergyPercent, -1.0f);
  unit.SetDirty(true);
  ASSERT_TRUE(unit.Calculate(workbook, filter, speed->GetTriKey(), direction->GetTriKey(), 16));
  // Exact comparison works because the same inputs summed in the same way give the same floats;
  // the marker in sector 0 must be gone as well.
  EXPECT_EQ(unit.GetEnergyPercents(), shares);
}

TEST_P(ImportedSpeedEnergyRose, EverySpeedsTotalEnergyRoseAddsUpAndAgreesWithItsSpeedAndEnergyRose) {
  CWorkbook workbook;
  const CDataFrame* frame = Import(workbook);
  ASSERT_NE(frame, nullptr);
  const CDataColumn* direction = frame->FindColumnByID("Dir78mS");
  ASSERT_NE(direction, nullptr);

  const CFilterCriteria filter(workbook);
  CVizadivaTotalWindEnergyBySector unit;
  ASSERT_TRUE(unit.Generate(workbook, GetParam().datasetID, filter, direction->GetTriKey(), 12));
  ASSERT_EQ(unit.m_aObjects.size(), 6u);  // the mast's six mean speeds
  EXPECT_GE(unit.GetObjectIndex(TriKey(GetParam().datasetID, "", "Spd80mN")), 0);
  for (const auto& entry : unit.m_aObjects) {
    SCOPED_TRACE(entry.m_kColumn.m_sColumnID);
    ASSERT_EQ(entry.m_afEnergyPercentBySector.size(), 12u);
    float total = 0.0f;
    for (const float share : entry.m_afEnergyPercentBySector) {
      EXPECT_GE(share, 0.0f);
      total += share;
    }
    EXPECT_NEAR(total, 100.0f, 1e-3f);

    CVizadivaSpeedAndEnergyBySector rose;
    // The entry's own column goes in with the same filter, vane and 12 sectors, so index k means
    // the same sector in both results.
    ASSERT_TRUE(rose.Calculate(workbook, filter, entry.m_kColumn, direction->GetTriKey(), 12));
    const std::vector<float> shares = rose.GetEnergyPercents();
    for (std::size_t k = 0; k < 12; ++k) {
      EXPECT_NEAR(entry.m_afEnergyPercentBySector[k], shares[k], 1e-3f) << k;
    }
  }
}

// GoogleTest appends the name to the test's name, so it must be unique and free of dots and
// slashes, which rules out using the path.
INSTANTIATE_TEST_SUITE_P(RealFiles, ImportedSpeedEnergyRose,
                         ::testing::Values(SRoseMastFile{"Generic", "generic/mast_10min_demo.csv", "mast_10min_demo"},
                                           SRoseMastFile{"Campbell", "campbell/toa5_mast_demo.csv", "toa5_mast_demo"}),
                         [](const ::testing::TestParamInfo<SRoseMastFile>& info) { return info.param.name; });

}  // namespace
}  // namespace aeolyx_engine_lib
