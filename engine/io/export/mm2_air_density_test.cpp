// The air density of an MM2 height group against the closed forms,
// evaluated at development time in double precision for a mast at 500 m
// with its speed sensor at 80 m (z = 580 m).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/mm2_air_density.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Standard atmosphere at 580 m, 50 % humidity.
constexpr float kStandardSensorDensity = 1.1551463f;
// BKRO at the standard temperature, at 333.15 K and at 283.15 K.
constexpr float kStandardBKRODensity = 1.1558366f;
constexpr float kWarmestBKRODensity = 0.9970100f;
constexpr float kBKRODensityAt10C = 1.1604972f;

class MM2AirDensity : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& dataset = testing::AddExportDataset(m_workbook, "M1", "2021-03-01T00:00:00Z", 3);
    m_pFrame = dataset.m_pDataFrame.get();
    CLocation& location = m_pFrame->GetMetadataForWriting(TestWriteKey()).m_location;
    location.SetElevation(500.0f, ToCode(EUnit::METRES));
    testing::AddColumn(*m_pFrame, "Spd", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()).assign(3, 7.0f);
    m_group.m_fSpeedHeight = 80.0f;
    m_group.m_fSpeedHeightInMetres = 80.0f;
  }
  CDataColumn& Add(const char* id, std::int32_t type, float height, EUnit unit, std::vector<float> values) {
    CDataColumn& column = testing::AddColumn(*m_pFrame, id, type, 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(unit);
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    return column;
  }
  bool Calculate(bool bkro) {
    return CalculateMM2AirDensity(*m_pFrame, CFilterCriteria(*m_pFrame), bkro, m_group, {});
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  SAirDensityGroup m_group;
};

TEST_F(MM2AirDensity, WithoutSensorsEveryStepTakesTheStandardAtmosphere) {
  for (const auto& [bkro, expected] : {std::pair{false, kStandardSensorDensity}, {true, kStandardBKRODensity}}) {
    ASSERT_TRUE(Calculate(bkro));
    ASSERT_EQ(m_group.m_vDensity.size(), 3u);
    for (const float density : m_group.m_vDensity) {
      EXPECT_NEAR(density, expected, 1e-5f) << bkro;
    }
  }
}

TEST_F(MM2AirDensity, BKROUsesTheGroupsTemperatureClamped) {
  CDataColumn& temperature = Add("T", 6, 78.0f, EUnit::DEGREES_CELSIUS, {76.85f, 10.0f, MissingValue});
  m_group.m_pTemperature = &temperature;
  m_group.m_temperatureChain = GetFilteredSegmentChainForColumn(temperature, CFilterCriteria(*m_pFrame));
  ASSERT_TRUE(Calculate(true));
  const std::vector<float> expected{kWarmestBKRODensity, kBKRODensityAt10C, kStandardBKRODensity};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(m_group.m_vDensity[i], expected[i], 1e-5f) << i;
  }
}

// Step 0: 350 K (clamped in 1/T only), 120 % humidity, both pressure
// sensors valid: the farther one (10 m, visited last) plus the standard
// pressure difference up to 580 m. Step 1: 283.15 K, -5 %. Step 2: no
// temperature or humidity, only the 80 m pressure.
TEST_F(MM2AirDensity, SensorsNearestTheSpeedSensor) {
  Add("T", 6, 78.0f, EUnit::DEGREES_CELSIUS, {76.85f, 10.0f, MissingValue});
  Add("RH", 8, 2.0f, EUnit::PERCENT, {120.0f, -5.0f, MissingValue});
  Add("P80", 7, 80.0f, EUnit::KILOPASCALS, {95.0f, 95.0f, 95.0f});
  Add("P10", 7, 10.0f, EUnit::KILOPASCALS, {96.0f, 96.0f, MissingValue});
  ASSERT_TRUE(Calculate(false));
  const std::vector<float> expected{0.6697488f, 1.1712753f, 1.1607178f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(m_group.m_vDensity[i], expected[i], 2e-5f) << i;
  }
}

TEST_F(MM2AirDensity, ElevationWithoutMetresFails) {
  CLocation& location = m_pFrame->GetMetadataForWriting(TestWriteKey()).m_location;
  location.SetElevation(location.GetElevation(), ToCode(EUnit::METRES_PER_SECOND));
  EXPECT_FALSE(Calculate(false));
  EXPECT_TRUE(m_group.m_vDensity.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
