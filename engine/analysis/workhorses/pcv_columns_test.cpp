#include "engine/analysis/workhorses/pcv_columns.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;
using testing::AddColumn;

// Two vanes, at 40 m and 80 m, over five steps.
class PCVVeer : public ::testing::Test {
 protected:
  PCVVeer() {
    testing::SetGrid(m_frame, "2020-01-01T00:00:00Z", testing::kTenMinutes, 5);
    AddColumn(m_frame, "WD40", ToCode(EMeasurementType::WD), 1, 40.0f).GetValuesForWriting(TestWriteKey()) = {
        200.0f, 355.0f, 5.0f, 90.0f, MissingValue};
    AddColumn(m_frame, "WD80", ToCode(EMeasurementType::WD), 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {
        210.0f, 5.0f, 355.0f, 90.0f, 120.0f};
    m_entry.m_eVariable = CPCV::VEER;
    m_entry.m_eSetting = CPCV::ONE_RANGE;
    m_entry.m_definition.m_bUseDataColumn = false;
    m_entry.m_definition.m_asSourceColumnIDs = {"WD40", "WD80"};
  }

  CDataFrame m_frame;
  CPCV::CSettingAndDefinition m_entry;
};

TEST_F(PCVVeer, IsTheRateOfChangeOfDirectionWithHeightAcrossNorthToo) {
  const CDataColumn* veer = GetPCVColumn(m_frame, m_entry, nullptr);
  ASSERT_NE(veer, nullptr);
  // Degrees per 100 m: 10 degrees over 40 m, whichever way round north.
  const std::vector<float> expected = {25.0f, 25.0f, -25.0f, 0.0f, MissingValue};
  ASSERT_EQ(veer->GetValues().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(veer->GetValues()[i], expected[i], 1e-3) << i;
  }
  EXPECT_EQ(veer->GetID(), "PCV_Veer");
  EXPECT_EQ(veer->GetType(), ToCode(EMeasurementType::SHEAR_DIR));
  EXPECT_EQ(veer->GetUnits().m_iUnits, ToCode(EUnit::DEGREES_PER_100M));
  EXPECT_EQ(veer->GetLabel(false), "Veer Rate");
  EXPECT_EQ(veer->GetDataFrame(), &m_frame);
  // Kept until the frame's derived columns go.
  EXPECT_EQ(GetPCVColumn(m_frame, m_entry, nullptr), veer);
  m_frame.ClearDerivedObjects();
  const CDataColumn* again = GetPCVColumn(m_frame, m_entry, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetID(), "PCV_Veer");
}

TEST_F(PCVVeer, OneVaneGivesMissingValuesAndIsComputedAgainNextTime) {
  m_entry.m_definition.m_asSourceColumnIDs = {"WD40", "unknown"};
  const CDataColumn* veer = GetPCVColumn(m_frame, m_entry, nullptr);
  ASSERT_NE(veer, nullptr);
  EXPECT_EQ(veer->GetValues(), std::vector<float>(5, MissingValue));
  EXPECT_TRUE(veer->GetID().empty());
  EXPECT_NE(GetPCVColumn(m_frame, m_entry, nullptr), veer);
}

}  // namespace
}  // namespace aeolyx_engine_lib
