// The Valmerosa shear by sector of a device of hourly steps and a mast of
// ten-minute steps under concurrency across datasets: one chain of the steps
// common to both on the filter's (the mast's) grid, each dataset read there and
// counted there, whichever dataset comes first. Frames are resampled by the
// downsampling workhorse, as in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/editing/editing_kinds.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kStart = "2021-01-01T00:00:00Z";
constexpr std::uint64_t kDeviceSteps = 30 * 24;
constexpr std::uint64_t kMastSteps = 6 * kDeviceSteps;

TEST(WindShearAcrossGrids, BothDatasetsCountTheCommonStepsInEitherOrder) {
  RegisterEditingKinds();
  CWorkbook workbook;
  CDataFrame& mast = *testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  testing::SetGrid(mast, kStart, 10 * kMicrosecondsPerMinute, kMastSteps);
  testing::AddShearMastColumns(mast, testing::EShearDivision::SECTOR, 0.0f);
  CDataFrame& device = testing::AddShearMastDataset(workbook, "Device", testing::EShearDivision::SECTOR, 0.0f, kStart,
                                                    kDeviceSteps);
  // The mast records nothing in its first 100 hours, the device nothing in
  // its hours 200 to 299.
  for (const char* id : {"WS40", "WS60", "WS80"}) {
    std::vector<float>& ten = mast.FindColumnByID(id)->GetValuesForWriting(TestWriteKey());
    std::fill(ten.begin(), ten.begin() + 600, MissingValue);
    std::vector<float>& hourly = device.FindColumnByID(id)->GetValuesForWriting(TestWriteKey());
    std::fill(hourly.begin() + 200, hourly.begin() + 300, MissingValue);
  }
  // The device's second vane, a few degrees off its first.
  CDataColumn& lower = testing::AddColumn(device, "WD40", 5, 1, 40.0f);
  for (std::uint64_t t = 0; t < kDeviceSteps; ++t) {
    lower.GetValuesForWriting(TestWriteKey())[t] = device.FindColumnByID("WD")->GetValues()[t] + 5.0f;
  }
  const DatasetDirection ofDevice{"Device", device.FindColumnByID("WD")->GetTriKey()};
  const DatasetDirection ofMast{"Mast", mast.FindColumnByID("WD")->GetTriKey()};
  for (const bool deviceFirst : {true, false}) {
    SCOPED_TRACE(deviceFirst ? "device first" : "mast first");
    CVizadivaSettingsWindShear settings(workbook, std::vector<std::string>{"Mast", "Device"}, 1);
    settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
    settings.m_iSectors = testing::kMastSectors;
    settings.m_bEnforceAdditionalFilterCriteria = true;
    settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
    ASSERT_TRUE(settings.m_FilterCriteria.SetTimeContext(mast));
    const std::vector<DatasetDirection> datasets =
        deviceFirst ? std::vector<DatasetDirection>{ofDevice, ofMast} : std::vector<DatasetDirection>{ofMast, ofDevice};
    CVizadivaWindShearProfileBySectorValmerosaCaboodle caboodle;
    ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, datasets, settings));
    ASSERT_EQ(caboodle.GetNumberOfVizadivas(), 2u);
    for (const auto& entry : caboodle.m_lstVizadivas) {
      EXPECT_EQ(entry.m_Vizadiva.m_BySector.m_Profile.GetFirstMeasurementTimeSteps(), kMastSteps - 1200)
          << entry.m_sDatasetID;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
