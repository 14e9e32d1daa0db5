// Shear breakdowns of two masts imported from real logger files (speeds at
// three heights, three vanes): the sectors and the hours divide the
// analysed steps among them, and the shear of each is that of a mast.
#include <gtest/gtest.h>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing::TestDataPath;

TEST(ImportedMastShear, SectorsAndHoursShareTheAnalysedSteps) {
  CWorkbook workbook;
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv"), TestDataPath("campbell/toa5_mast_demo.csv")};
  AddDataToWorkbook(workbook, request, {});
  for (const char* id : {"mast_10min_demo", "toa5_mast_demo"}) {
    SCOPED_TRACE(id);
    const CDataset* dataset = workbook.FindDataset(id);
    ASSERT_NE(dataset, nullptr);
    const CDataFrame& frame = *dataset->m_pDataFrame;
    CVizadivaSettingsWindShear settings(frame, 1, false);
    settings.m_iSectors = 12;
    ASSERT_EQ(settings.m_akColumnsFromWhichToCalculate.size(), 6u);  // two booms at 40, 60 and 80 m
    ASSERT_FALSE(settings.m_kWDColumn.m_sColumnID.empty());

    CVizadivaWindShearProfileBySector bySector;
    ASSERT_TRUE(bySector.GenerateFromSettings(frame, settings));
    ASSERT_EQ(bySector.m_aSectorProfiles.size(), 12u);
    std::uint64_t inSectors = 0;
    for (const CVizadivaWindShearProfile& profile : bySector.m_aSectorProfiles) {
      inSectors += profile.GetFirstMeasurementTimeSteps();
    }
    const std::uint64_t analysed = bySector.m_Profile.GetFirstMeasurementTimeSteps();
    EXPECT_GT(analysed, 100u);
    EXPECT_EQ(inSectors, bySector.m_AllSectorsProfile.GetFirstMeasurementTimeSteps());
    EXPECT_LE(inSectors, analysed);
    // A mast over open ground: speeds rise with height, moderately.
    ASSERT_TRUE(bySector.m_Profile.HasValidShearParameters());
    EXPECT_GT(bySector.m_Profile.GetPowerLawExponent(), 0.0f);
    EXPECT_LT(bySector.m_Profile.GetPowerLawExponent(), 0.5f);
    EXPECT_EQ(bySector.m_Profile.GetHeightLevels().size(), 3u);

    CVizadivaWindShearProfileByHour byHour;
    ASSERT_TRUE(byHour.GenerateFromSettings(frame, settings));
    std::uint64_t inHours = 0;
    for (std::size_t h = 0; h < 24; ++h) {
      inHours += byHour.GetMeasurementTimeSteps(h, 0);
    }
    EXPECT_EQ(inHours, analysed);
    EXPECT_NEAR(byHour.m_Profile.GetPowerLawExponent(), bySector.m_Profile.GetPowerLawExponent(), 1e-6f);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
