// The shear by height comparison of an hourly device beside a ten-minute
// mast, read on the mast's grid: under concurrency within each dataset every
// profile of the device keeps the steps at which all the columns of its
// profiles hold values on that grid. Frames are resampled by the
// downsampling workhorse, as in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/editing/editing_kinds.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kStart = "2021-01-01T00:00:00Z";
constexpr std::int32_t kDeviceSteps = 300;
constexpr std::int32_t kMissingSteps = 10;

// The power law's exponent at a step: from 0.1 to 0.29, by twenty steps.
float ExponentAt(std::uint64_t step) { return 0.1f + 0.01f * static_cast<float>(step % 20); }

// Speeds of the power law at the heights, varying in time.
void AddLawColumns(CDataFrame& frame, const std::string& prefix, const std::vector<float>& heights,
                   std::uint64_t steps) {
  for (const float h : heights) {
    std::vector<float>& values =
        testing::AddColumn(frame, prefix + std::to_string(static_cast<int>(h)), 3, 1, h).GetValuesForWriting(TestWriteKey());
    values.resize(steps);
    for (std::uint64_t i = 0; i < steps; ++i) {
      values[i] = (5.0f + static_cast<float>(i % 7)) * std::pow(h / 80.0f, ExponentAt(i));
    }
  }
}

// The mean exponent of the device's hours from the first given on.
double MeanExponentFrom(std::uint64_t first, std::uint64_t steps) {
  double sum = 0.0;
  for (std::uint64_t i = first; i < steps; ++i) {
    sum += ExponentAt(i);
  }
  return sum / static_cast<double>(steps - first);
}

TEST(RSDShearOnAnotherGrid, WithinEachDatasetHoldsOnTheFiltersGrid) {
  RegisterEditingKinds();
  CWorkbook workbook;
  CDataFrame& device = *testing::AddDataset(workbook, "Lidar", nullptr, 0).m_pDataFrame;
  testing::SetGrid(device, kStart, kMicrosecondsPerHour, kDeviceSteps);
  AddLawColumns(device, "L", {40.0f, 50.0f, 80.0f}, kDeviceSteps);
  // The device's 40 m speed is missing in its first ten hours.
  std::vector<float>& lowest = device.FindColumnByID("L40")->GetValuesForWriting(TestWriteKey());
  std::fill_n(lowest.begin(), kMissingSteps, MissingValue);
  CDataFrame& mast = *testing::AddDataset(workbook, "Mast", kStart, 6 * kDeviceSteps).m_pDataFrame;
  AddLawColumns(mast, "M", {40.0f, 80.0f}, 6 * kDeviceSteps);
  for (CDataFrame* frame : {&device, &mast}) {
    frame->GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
  }
  SRSDComparisonSettings settings;
  settings.m_RSDDataset.m_idDataset = "Lidar";
  settings.m_RSDDataset.m_aasShearColumnIDs = {{"L50", "L80"}, {"L40", "L80"}};
  settings.m_ReferenceDataset.m_idDataset = "Mast";
  settings.m_ReferenceDataset.m_aasShearColumnIDs = {{"M40", "M80"}};
  // The device's profiles on ten-minute steps: within each dataset both
  // keep the hours all three of its speeds hold; without concurrency the
  // levels of the 40 m profile count apart. The 50 and 80 m profile's
  // exponent is the mean of its hours' (six steps each).
  const std::int32_t nCommon = 6 * (kDeviceSteps - kMissingSteps);
  const struct {
    const char* m_sScope;
    std::int32_t m_iMode;
    std::int32_t m_iFirstProfile;
    std::int32_t m_iSecondProfile;
    double m_dFirstExponent;
  } cases[] = {
      {"within each dataset", CConcurrencyRequirement::WITHIN_DATASETS, nCommon, nCommon,
       MeanExponentFrom(kMissingSteps, kDeviceSteps)},
      {"none", CConcurrencyRequirement::NONE, 6 * kDeviceSteps, -1, MeanExponentFrom(0, kDeviceSteps)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sScope);
    CFilterCriteria filter(workbook);
    ASSERT_TRUE(filter.SetTimeContext(mast));
    filter.m_concurrency.m_iMode = c.m_iMode;
    CVizadivaWindShearProfileKitAndCaboodle kit;
    ASSERT_TRUE(kit.Generate(workbook, settings, filter));
    ASSERT_EQ(kit.m_aRows.size(), 2u);
    EXPECT_EQ(kit.m_aRows[0].m_sRSDHeights, "50m & 80m");
    EXPECT_EQ(kit.m_aRows[0].m_iRSDTimeSteps, c.m_iFirstProfile);
    EXPECT_EQ(kit.m_aRows[1].m_sRSDHeights, "40m & 80m");
    EXPECT_EQ(kit.m_aRows[1].m_iRSDTimeSteps, c.m_iSecondProfile);
    EXPECT_EQ(kit.m_aRows[1].m_iReferenceTimeSteps, 6 * kDeviceSteps);
    EXPECT_NEAR(kit.m_aRows[0].m_fRSDShearExponent, c.m_dFirstExponent, 1e-4);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
