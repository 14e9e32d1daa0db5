// The veer profile by sector and by bin of a device of hourly steps read
// on a mast's ten-minute grid that the filter names: each division's steps
// are those of the device's frame on that grid (every hour six steps) whose
// sensor or bin column lies in it. Frames are resampled by the downsampling
// workhorse, as in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"
#include "engine/editing/editing_kinds.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kRecordStart = "2021-01-01T00:00:00Z";
constexpr std::uint64_t kDeviceHours = 48;
constexpr std::int64_t kTenMinutesAnHour = 6;

// Each division's step count, the same at both heights.
std::vector<std::int64_t> StepsOf(const std::vector<CVizadivaWindVeerProfile>& profiles) {
  std::vector<std::int64_t> steps;
  for (const CVizadivaWindVeerProfile& profile : profiles) {
    const std::vector<SVeerMeasurement>& heights = profile.GetMeasurements();
    EXPECT_EQ(heights.size(), 2u);
    steps.push_back(heights.empty() ? -1 : heights.front().m_iTimeSteps);
    for (const SVeerMeasurement& height : heights) {
      EXPECT_EQ(height.m_iTimeSteps, steps.back());
    }
  }
  return steps;
}

TEST(WindVeerOnAnotherGrid, EachSectorAndBinCountsTheDevicesStepsOnThatGrid) {
  RegisterEditingKinds();
  CWorkbook workbook;
  CDataFrame& mast = *testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  testing::SetGrid(mast, kRecordStart, 10 * kMicrosecondsPerMinute, kTenMinutesAnHour * kDeviceHours);
  testing::AddColumn(mast, "WS", 3, 1, 80.0f);
  CDataFrame& device = *testing::AddDataset(workbook, "Device", nullptr, 0).m_pDataFrame;
  testing::SetGrid(device, kRecordStart, kMicrosecondsPerHour, kDeviceHours);
  // The hours turn through the four sectors in turn, north first, with a
  // speed of 4.5 m/s in the first half of the record and 6.5 in the second.
  std::vector<float>& upper = testing::AddColumn(device, "WD80", 5, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& lower = testing::AddColumn(device, "WD40", 5, 1, 40.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& speed = testing::AddColumn(device, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  for (std::uint64_t t = 0; t < kDeviceHours; ++t) {
    upper[t] = static_cast<float>(90 * (t % 4) + 10);
    lower[t] = upper[t] - 5.0f;
    speed[t] = t < kDeviceHours / 2 ? 4.5f : 6.5f;
  }
  CVizadivaSettingsWindVeer settings(device);
  settings.m_kWDColumn = device.FindColumnByID("WD80")->GetTriKey();
  settings.m_iSectors = 4;
  settings.m_kBinColumn = device.FindColumnByID("WS80")->GetTriKey();
  settings.m_BinSettings.m_fBinWidth = COptionalFloat(1.0f, true);
  ASSERT_TRUE(settings.m_FilterCriteria.SetTimeContext(mast));
  const std::int64_t nQuarter = kTenMinutesAnHour * kDeviceHours / 4;
  CVizadivaWindVeerProfileBySector bySector;
  bySector.Generate(device, settings);
  EXPECT_EQ(StepsOf(bySector.m_aSectorProfiles), (std::vector<std::int64_t>(4, nQuarter)));
  EXPECT_EQ(StepsOf({bySector.m_Profile}), (std::vector<std::int64_t>{4 * nQuarter}));
  CVizadivaWindVeerProfileByBin byBin;
  ASSERT_TRUE(byBin.Generate(device, settings));
  std::vector<std::int64_t> expected;
  for (std::size_t n = 0; n + 1 < byBin.m_afBinEdges.size(); ++n) {
    const float low = byBin.m_afBinEdges[n];
    const float high = byBin.m_afBinEdges[n + 1];
    expected.push_back((low <= 4.5f && 4.5f < high ? 2 * nQuarter : 0) + (low <= 6.5f && 6.5f < high ? 2 * nQuarter : 0));
  }
  EXPECT_EQ(StepsOf(byBin.m_aBinProfiles), expected);
  EXPECT_GT(*std::max_element(expected.begin(), expected.end()), 0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
