// The tower-shading settings made from a frame: sensors with the vane
// nearest their height and their booms, pairs of co-located anemometers
// with their ratios paired step by step and the shaded centres those show.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/editing/flags/tower_shading_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using CShading = CModSettingsFlagTowerShading;

class TowerShadingFromFrame : public ::testing::Test {
 protected:
  CDataFrame& MakeFrame(std::uint64_t steps) {
    m_pDataset = &testing::AddDataset(m_workbook, "DS1", "2020-01-01T00:00", steps);
    CDataFrame& frame = *m_pDataset->m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
    frame.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
    return frame;
  }
  std::vector<float>& Add(const char* id, std::int32_t type, float height) {
    return testing::AddColumn(*m_pDataset->m_pDataFrame, id, type, 1, height).GetValuesForWriting(TestWriteKey());
  }

  testing::CScopedPreferences m_preferences;
  CWorkbook m_workbook;
  CDataset* m_pDataset = nullptr;
};

TEST_F(TowerShadingFromFrame, SensorsTakeTheVaneNearestTheirHeight) {
  CDataFrame& frame = MakeFrame(4);
  Add("WS80", 3, 80.0f);
  Add("WS40", 3, 40.0f);
  CShading settings;
  settings.m_iMode = CShading::SENSOR_PAIRS;
  settings.GenerateSensors(frame);
  EXPECT_TRUE(settings.m_aSensors.empty());  // no vane at all
  Add("WD78", 5, 78.0f);
  Add("WD38", 5, 38.0f);
  settings.GenerateSensors(frame);
  ASSERT_EQ(settings.m_aSensors.size(), 2u);
  EXPECT_EQ(settings.m_iMode, CShading::SENSOR_PAIRS);
  const CShading::CSensorData& high = settings.m_aSensors[0].m_idSpeedColumn == "WS80" ? settings.m_aSensors[0]
                                                                                        : settings.m_aSensors[1];
  const CShading::CSensorData& low = &high == &settings.m_aSensors[0] ? settings.m_aSensors[1] : settings.m_aSensors[0];
  EXPECT_EQ(high.m_idDirectionColumn, "WD78");
  EXPECT_EQ(low.m_idDirectionColumn, "WD38");
  EXPECT_EQ(high.m_iShadedSectorWidth, 30);
  EXPECT_TRUE(high.m_bGenerateFlagRules);
  EXPECT_FALSE(high.m_sSpeedColumnLabel.empty());
}

// A reads 10 % slow around 100 degrees, B around 280: the ratio A / B is
// lowest at 100 and highest at 280.
TEST_F(TowerShadingFromFrame, PairsFindWhereEachAnemometerIsShaded) {
  constexpr std::size_t kSteps = 7200;
  CDataFrame& frame = MakeFrame(kSteps);
  std::vector<float>& a = Add("A", 3, 60.0f);
  std::vector<float>& b = Add("B", 3, 60.3f);
  Add("Single", 3, 40.0f);
  std::vector<float>& d = Add("WD", 5, 58.0f);
  for (std::size_t i = 0; i < kSteps; ++i) {
    d[i] = static_cast<float>(i % 360) + 0.5f;
    const auto wake = [&](float centre) { return std::fabs(d[i] - centre) < 10.0f ? 0.9f : 1.0f; };
    a[i] = 8.0f * wake(100.0f);
    b[i] = 8.0f * wake(280.0f);
  }
  CShading settings;
  settings.GenerateSensorPairs(frame);
  ASSERT_EQ(settings.m_apSensorPairs.size(), 1u);
  const CShading::CSensorPairData& pair = *settings.m_apSensorPairs.front();
  // The higher first, in the frame's column order.
  EXPECT_EQ(pair.m_idSpeedColumnA + "/" + pair.m_idSpeedColumnB, "B/A");
  EXPECT_EQ(pair.m_idDirectionColumn, "WD");
  EXPECT_TRUE(pair.m_bCalculated);
  EXPECT_EQ(pair.m_afRatios.size(), kSteps);
  EXPECT_EQ(pair.m_RatioBySector.m_aBins.size(), 72u);
  // B / A: lowest where B is shaded.
  EXPECT_NEAR(pair.m_fSensorAShadedSectorCenter, 280.0f, 6.0f);
  EXPECT_NEAR(pair.m_fSensorBShadedSectorCenter, 100.0f, 6.0f);
  EXPECT_EQ(pair.m_iColor, 0x3333CCu);
  EXPECT_EQ(pair.m_iSensorAShadedSectorWidth, 30);
}

// A month of a mast with booms at two orientations: A on the north boom
// reads 15 % low in winds from the south, B on the south boom in winds
// from the north; the wind blows from every side, most often from the
// west. The ratio A / B is lowest at 180 and highest at 0, and the rules
// flag each anemometer in its own wake.
TEST_F(TowerShadingFromFrame, BoomsAtTwoOrientationsShowTwoSectors) {
  constexpr std::size_t kSteps = 30 * 144;
  CDataFrame& frame = MakeFrame(kSteps);
  std::vector<float>& a = Add("A", 3, 60.0f);
  std::vector<float>& b = Add("B", 3, 60.3f);
  std::vector<float>& d = Add("WD", 5, 58.0f);
  std::uint32_t state = 12345;
  const auto uniform = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (std::size_t i = 0; i < kSteps; ++i) {
    // Half the steps anywhere, half within 60 degrees of west.
    const float direction = uniform() < 0.5f ? 360.0f * uniform() : 210.0f + 120.0f * uniform();
    d[i] = direction >= 360.0f ? direction - 360.0f : direction;
    const auto wake = [&](float centre) {
      const float off = std::fabs(std::remainder(d[i] - centre, 360.0f));
      return off < 15.0f ? 0.85f : 1.0f;
    };
    const float speed = 4.0f + 8.0f * uniform();
    a[i] = speed * wake(180.0f);
    b[i] = speed * wake(0.0f);
  }
  CShading settings;
  settings.GenerateSensorPairs(frame);
  ASSERT_EQ(settings.m_apSensorPairs.size(), 1u);
  CShading::CSensorPairData& pair = *settings.m_apSensorPairs.front();
  // The higher anemometer leads the pair.
  ASSERT_EQ(pair.m_idSpeedColumnA, "B");
  EXPECT_NEAR(std::remainder(pair.m_fSensorAShadedSectorCenter - 0.0f, 360.0f), 0.0f, 15.0f);
  EXPECT_NEAR(pair.m_fSensorBShadedSectorCenter, 180.0f, 15.0f);

  settings.m_iMode = CShading::SENSOR_PAIRS;
  settings.m_idFlag = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading;
  ASSERT_FALSE(settings.m_idFlag.empty());
  EXPECT_EQ(CreateTowerShadingRuleInstances(frame, settings).size(), 2u);
  // A centre that names no sector (none found, or left empty) makes no
  // rule: a sector around -1 would flag the winds from the north.
  for (const float none : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    pair.m_fSensorBShadedSectorCenter = none;
    const auto rules = CreateTowerShadingRuleInstances(frame, settings);
    ASSERT_EQ(rules.size(), 1u) << none;
    EXPECT_EQ(rules.front().m_instance.m_apColumnsToFlag.front()->GetID(), "B");
  }
}

// The ratios pair A, B and the direction of the same step; a step where
// any of them lacks a value gives none, and neither does a B of 0 or less.
TEST_F(TowerShadingFromFrame, RatiosArePairedStepByStep) {
  CDataFrame& frame = MakeFrame(6);
  Add("A", 3, 60.0f) = {2.0f, MissingValue, 6.0f, 8.0f, 9.0f, 4.0f};
  Add("B", 3, 60.0f) = {1.0f, 2.0f, MissingValue, 4.0f, 0.0f, -2.0f};
  Add("WD", 5, 58.0f) = {10.0f, 20.0f, 30.0f, MissingValue, 50.0f, 60.0f};
  CShading::CSensorPairData pair;
  pair.m_idSpeedColumnA = "A";
  pair.m_idSpeedColumnB = "B";
  pair.m_idDirectionColumn = "WD";
  pair.Calculate(frame);
  EXPECT_TRUE(pair.m_bCalculated);
  EXPECT_EQ(pair.m_afRatios, std::vector<float>{2.0f});
  EXPECT_EQ(pair.m_afDirections, std::vector<float>{10.0f});

  // Columns the frame lacks leave the pair as it was.
  CShading::CSensorPairData absent = pair;
  absent.m_idSpeedColumnB = "Gone";
  absent.m_afRatios = {7.0f};
  absent.Calculate(frame);
  EXPECT_EQ(absent.m_afRatios, std::vector<float>{7.0f});

  // A frame outside a workbook cannot be read.
  CDataFrame orphan;
  EXPECT_THROW(pair.Calculate(orphan), std::runtime_error);
}

}  // namespace
}  // namespace aeolyx_engine_lib
