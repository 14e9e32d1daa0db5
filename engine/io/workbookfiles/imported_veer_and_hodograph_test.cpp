// Veer profiles and hodograph points of two masts imported from real logger
// files (three vanes, speeds at three heights): each vane's mean is the
// speed-weighted vector mean of its readings over the common steps, and
// every vane finds its speed in the shear profile.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/profiles/vector_mean_test_helpers.h"
#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

TEST(ImportedMastVeer, VanesGiveAProfileAndHodographPoints) {
  CWorkbook workbook;
  ASSERT_NO_FATAL_FAILURE(testing::AddDemoMasts(workbook));
  for (const char* id : {"mast_10min_demo", "toa5_mast_demo"}) {
    SCOPED_TRACE(id);
    const CDataset* dataset = workbook.FindDataset(id);
    ASSERT_NE(dataset, nullptr);
    const CDataFrame& frame = *dataset->m_pDataFrame;
    const CVizadivaSettingsWindVeer settings(frame);
    ASSERT_EQ(settings.m_akDirectionColumns.size(), 3u);  // Dir78mS, Dir58mS, Dir38mS

    CVizadivaWindVeerProfile veer;
    veer.Generate(frame, settings);
    const std::vector<SVeerMeasurement>& vanes = veer.GetMeasurements();
    ASSERT_EQ(vanes.size(), 3u);
    // Every vane over the steps at which all vanes and the primary speed
    // hold readings.
    const CDataColumn* speed = CDataFrameQuery(&frame).GetPrimaryColumn(ToCode(EMeasurementType::HWS));
    ASSERT_NE(speed, nullptr);
    std::vector<std::string> ids{speed->GetID()};
    for (const SVeerMeasurement& vane : vanes) {
      ids.push_back(vane.m_pColumn->GetID());
    }
    const CSegmentChain common = GetFilteredSegmentChain(frame, ids, settings.m_FilterCriteria);
    ASSERT_GT(common.GetNumberOfTimeSteps(), 100);
    for (const SVeerMeasurement& vane : vanes) {
      SCOPED_TRACE(vane.m_sLabel);
      EXPECT_EQ(vane.m_iTimeSteps, common.GetNumberOfTimeSteps());
      EXPECT_NEAR(vane.m_fDirection,
                  testing::VectorMeanDirection(vane.m_pColumn->GetValues(common, false), speed->GetValues(common, false)),
                  1e-2f);
    }
    ASSERT_TRUE(veer.IsFitValid());
    EXPECT_LT(std::fabs(veer.GetVeerRate()), 60.0f);  // degrees per 100 m over a 40 m span
    EXPECT_EQ(veer.GetHeightDecimals(), 2);

    CVizadivaSettingsWindShear shearSettings(frame, 1, false);
    shearSettings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
    CVizadivaWindShearProfile shear;
    ASSERT_TRUE(shear.GenerateFromSettings(frame, shearSettings));
    CVizadivaHodographData hodograph;
    ASSERT_TRUE(hodograph.Generate(frame, shear, veer));
    ASSERT_EQ(hodograph.m_aPoints.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const CVizadivaHodographData::CHodographDataPoint& point = hodograph.m_aPoints[i];
      EXPECT_FLOAT_EQ(point.m_fHeight, vanes[i].m_fHeight);
      EXPECT_FLOAT_EQ(point.m_fVectorMeanDirection, vanes[i].m_fDirection);
      EXPECT_GT(point.m_fScalarMeanSpeed, 1.0f);
      EXPECT_GT(point.m_nSpeedTimeSteps, 100u);
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
