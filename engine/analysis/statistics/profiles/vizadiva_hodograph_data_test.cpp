// Hodograph points: one per vane of the veer profile whose speed sensor
// (its own, else the primary one) is in the shear profile, both with data,
// the vane with a mean direction.
#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

TEST(VizadivaHodographData, PairsEachVaneWithItsSpeedSensor) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", 4).m_pDataFrame;
  CDataColumn& ws80 = AddColumn(frame, "WS80", 3, 1, 80.0f);  // the primary speed
  CDataColumn& ws40 = AddColumn(frame, "WS40", 3, 1, 40.0f);
  AddColumn(frame, "WS20", 3, 1, 20.0f);
  ws80.GetValuesForWriting(TestWriteKey()) = {8.0f, 8.0f, 10.0f, 10.0f};
  ws40.GetValuesForWriting(TestWriteKey()) = {6.0f, 6.0f, 7.0f, 7.0f};
  CDataColumn& wd38 = AddColumn(frame, "WD38", 5, 1, 38.0f);
  CDataColumn& wd78 = AddColumn(frame, "WD78", 5, 1, 78.0f);
  CDataColumn& wd18 = AddColumn(frame, "WD18", 5, 1, 18.0f);
  CDataColumn& empty = AddColumn(frame, "WD58", 5, 1, 58.0f);
  // Its vectors cancel out: steps, but no mean direction.
  CDataColumn& cancelling = AddColumn(frame, "WD39", 5, 1, 39.0f);
  cancelling.GetValuesForWriting(TestWriteKey()) = {0.0f, 180.0f, 0.0f, 180.0f};
  cancelling.GetColumnExpressionsForWriting(TestWriteKey())
      .emplace(ASSOCIATED_HWS_COLUMN, testing::ExpressionNaming("WS40"));
  wd38.GetValuesForWriting(TestWriteKey()) = {90.0f, 90.0f, 90.0f, 90.0f};
  wd78.GetValuesForWriting(TestWriteKey()) = {100.0f, 100.0f, 100.0f, 100.0f};
  empty.GetValuesForWriting(TestWriteKey()).assign(4, MissingValue);
  wd38.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, testing::ExpressionNaming("WS40"));
  wd18.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, testing::ExpressionNaming("WS20"));
  wd78.SetCustomColor(0x123456);
  wd78.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);

  // The shear profile holds the speeds at 40 and 80 m, not the one at 20 m.
  CVizadivaSettingsWindShear shearSettings(frame, 1, false);
  shearSettings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  shearSettings.m_akColumnsFromWhichToCalculate = {ws40.GetTriKey(), ws80.GetTriKey()};
  CVizadivaWindShearProfile shear;
  ASSERT_TRUE(shear.GenerateFromSettings(frame, shearSettings));
  CVizadivaSettingsWindVeer veerSettings(frame);
  veerSettings.m_FilterCriteria.m_concurrency.m_iMode = 0;
  veerSettings.m_akDirectionColumns = {wd78.GetTriKey(), wd38.GetTriKey(), wd18.GetTriKey(), empty.GetTriKey(),
                                       cancelling.GetTriKey()};
  CVizadivaWindVeerProfile veer;
  veer.Generate(frame, veerSettings);

  CVizadivaHodographData hodograph;
  ASSERT_TRUE(hodograph.Generate(frame, shear, veer));
  // WD18's speed is not in the shear profile, WD58 has no direction and
  // WD39 no mean of one (no arrow at the angle of a missing value).
  ASSERT_EQ(hodograph.m_aPoints.size(), 2u);
  const CVizadivaHodographData::CHodographDataPoint& upper = hodograph.m_aPoints[0];
  EXPECT_FLOAT_EQ(upper.m_fHeight, 78.0f);
  EXPECT_FLOAT_EQ(upper.m_fScalarMeanSpeed, 9.0f);  // no speed of its own: the primary one
  EXPECT_EQ(upper.m_nSpeedTimeSteps, 4u);
  EXPECT_NEAR(upper.m_fVectorMeanDirection, 100.0f, 1e-3f);
  EXPECT_EQ(upper.m_nDirectionTimeSteps, 4u);
  EXPECT_EQ(upper.m_iColor, 0x123456);
  const CVizadivaHodographData::CHodographDataPoint& lower = hodograph.m_aPoints[1];
  EXPECT_FLOAT_EQ(lower.m_fScalarMeanSpeed, 6.5f);
  EXPECT_NEAR(lower.m_fVectorMeanDirection, 90.0f, 1e-3f);

  CVizadivaHodographData none;
  ASSERT_TRUE(none.Generate(frame, shear, CVizadivaWindVeerProfile()));
  EXPECT_TRUE(none.m_aPoints.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
