#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/shear_parameter_test_helpers.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing_support::M;

// Four March steps. The anchors have no value at step 1; the vane, at
// 60 m, has none at step 2.
class LookupSynthesis : public ::testing::Test {
 protected:
  LookupSynthesis() {
    testing::SetGrid(m_frame, "2021-03-01T00:00:00Z", testing::kTenMinutes, 4);
    Add("WS40", EMeasurementType::HWS, EMeasurementSubtype::MEAN, 40.0f, {5.0f, M, 8.0f, 5.0f});
    Add("SD40", EMeasurementType::HWS, EMeasurementSubtype::SD, 40.0f, {4.0f, M, 4.0f, 4.0f});
    Add("WD60", EMeasurementType::WD, EMeasurementSubtype::MEAN, 60.0f, {350.0f, 350.0f, M, 100.0f});
    Add("T2", EMeasurementType::TMP, EMeasurementSubtype::MEAN, 2.0f, {10.0f, M, -5.0f, 10.0f});
  }

  void Add(const std::string& id, EMeasurementType type, EMeasurementSubtype subtype, float height,
           std::vector<float> values) {
    testing::AddColumn(m_frame, id, ToCode(type), ToCode(subtype), height).GetValuesForWriting(TestWriteKey()) =
        std::move(values);
  }

  // One user table source carrying from the anchor.
  static void SetSource(CVESettingsType& settings, const std::string& anchor, ELookupTableType type, float constant) {
    CShearParameterSource source;
    source.m_bUserSpecified = true;
    source.column_from_which_to_extrapolate = anchor;
    source.SetShearParameterConstant(constant);
    CVizadivaShearParameterByMonth months;
    months.m_afValues = {0.2f, 0.2f};  // January and February only
    months.SetState(0);
    source.SetShearParametersByMonth(months);
    source.SetShearParametersBySector(testing::SectorTable({0.1f, 0.2f, 0.3f, 0.4f}));
    settings.layers = {source};
    settings.lookup_table_type = type;
    settings.WD_column = "WD60";
  }

  std::vector<float> Run(const std::function<std::int32_t(CWorkhorseVerticalExtrapolation&, CDataColumn&)>& call,
                         std::int32_t expectedResult = CWorkhorseVerticalExtrapolation::DONE) {
    CDataColumn column;
    CDataColumnChangerForSettingDataPoints(column).FillValues(4, M);
    CWorkhorseVerticalExtrapolation workhorse;
    workhorse.SetCallbackReceiver(m_receiver);
    EXPECT_EQ(call(workhorse, column), expectedResult);
    return column.GetValues();
  }

  static void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected,
                           const std::string& name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(actual[i], expected[i], 2e-5f * std::max(1.0f, std::fabs(expected[i]))) << name << " step " << i;
    }
  }

  CDataFrame m_frame;
  CModSettingsVerticalExtrapolation m_record;
  std::shared_ptr<testing::CStatusReceiver> m_receiver = std::make_shared<testing::CStatusReceiver>();
};

TEST_F(LookupSynthesis, SpeedFollowsThePowerOrLogLawOfTheTable) {
  // Expected values from the closed forms (python, double precision).
  const struct {
    const char* name;
    EShearLaw law;
    ELookupTableType type;
    float parameter;     // the constant
    float displacement;  // configured
    bool displacementColumn;  // 20 m at steps 0 to 2, no value at step 3
    std::vector<float> expected;
  } cases[] = {
      {"power law", EShearLaw::POWER_LAW, ELookupTableType::CONSTANT, 0.2f, 0.0f, false,
       {5.743491774985175f, M, 9.18958683997628f, 5.743491774985175f}},
      {"log law", EShearLaw::LOG_LAW, ELookupTableType::CONSTANT, 0.03f, 0.0f, false,
       {5.481657435612175f, M, 8.77065189697948f, 5.481657435612175f}},
      {"log law above a displacement height", EShearLaw::LOG_LAW, ELookupTableType::CONSTANT, 0.03f, 20.0f, false,
       {5.8447887281231905f, M, 9.351661964997104f, 5.8447887281231905f}},
      {"log law with a zero roughness", EShearLaw::LOG_LAW, ELookupTableType::CONSTANT, 0.0f, 0.0f, false,
       {5.141967691142198f, M, 8.0f * 5.141967691142198f / 5.0f, 5.141967691142198f}},
      {"log law without a solution", EShearLaw::LOG_LAW, ELookupTableType::CONSTANT, 100.0f, 0.0f, false,
       {M, M, M, M}},
      {"log law roughness above the anchor", EShearLaw::LOG_LAW, ELookupTableType::CONSTANT, 50.0f, 0.0f, false,
       {M, M, M, M}},
      {"displacement above the target", EShearLaw::POWER_LAW, ELookupTableType::CONSTANT, 0.2f, 90.0f, false,
       {5.0f, M, 8.0f, 5.0f}},
      {"displacement column, configured height where it has none", EShearLaw::POWER_LAW,
       ELookupTableType::CONSTANT, 0.2f, 0.0f, true, {6.228654698077587f, M, 8.0f * 6.228654698077587f / 5.0f,
       5.743491774985175f}},
      {"table without a value for the month", EShearLaw::POWER_LAW, ELookupTableType::BY_MONTH, 0.2f, 0.0f, false,
       {M, M, M, M}},
      // North sector at step 0, east at step 3, no vane reading at step 2.
      {"by sector", EShearLaw::POWER_LAW, ELookupTableType::BY_SECTOR, 0.0f, 0.0f, false,
       {5.0f * 1.0717734625362931f, M, M, 5.0f * 1.148698354997035f}},
  };
  for (const auto& c : cases) {
    m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_fHeight = c.displacement;
    if (c.displacementColumn) {
      Add("DH", EMeasurementType::DISPLACEMENT_HEIGHT, EMeasurementSubtype::MEAN, 0.0f, {20.0f, 20.0f, 20.0f, M});
    }
    m_record.speed_settings.shear_law = c.law;
    SetSource(m_record.speed_settings, "WS40", c.type, c.parameter);
    ExpectValues(Run([&](CWorkhorseVerticalExtrapolation& w, CDataColumn& column) {
                   return w.SynthesizeHWSByLookupTable(m_frame, 80.0f, m_record.speed_settings, column);
                 }),
                 c.expected, c.name);
    if (c.displacementColumn) {
      m_frame.GetColumnSlotsForWriting(TestWriteKey()).pop_back();
    }
  }
}

TEST_F(LookupSynthesis, DeviationDirectionAndTemperatureFromTheirAnchors) {
  SetSource(m_record.speedSD_settings, "SD40", ELookupTableType::CONSTANT, 0.1f);
  ExpectValues(Run([&](CWorkhorseVerticalExtrapolation& w, CDataColumn& column) {
                 return w.SynthesizeSDByLookupTable(m_frame, 80.0f, m_record.speedSD_settings, column);
               }),
               {4.2870938501451725f, M, 4.2870938501451725f, 4.2870938501451725f}, "speed SD");
  // 350 + 40 m x 20 / 100 m = 358; with 40 per 100 m across north to 6.
  const struct {
    float rate;
    std::vector<float> expected;
  } veers[] = {{20.0f, {358.0f, 358.0f, M, 108.0f}}, {40.0f, {6.0f, 6.0f, M, 116.0f}}};
  for (const auto& c : veers) {
    SetSource(m_record.direction_settings, "WD60", ELookupTableType::CONSTANT, c.rate);
    ExpectValues(Run([&](CWorkhorseVerticalExtrapolation& w, CDataColumn& column) {
                   return w.SynthesizeWDByLookupTable(m_frame, 100.0f, m_record.direction_settings, column);
                 }),
                 c.expected, "direction");
  }
  // -0.65 per 100 m over 100 m; below zero too.
  SetSource(m_record.temperature_settings, "T2", ELookupTableType::CONSTANT, -0.65f);
  ExpectValues(Run([&](CWorkhorseVerticalExtrapolation& w, CDataColumn& column) {
                 return w.SynthesizeTemperatureByLookupTable(m_frame, 102.0f, m_record.temperature_settings, column);
               }),
               {9.35f, M, -5.65f, 9.35f}, "temperature");
}

TEST_F(LookupSynthesis, NothingToWorkFromOrCancelledLeavesTheColumn) {
  m_record.speed_settings.layers.clear();
  EXPECT_EQ(Run([&](CWorkhorseVerticalExtrapolation& w, CDataColumn& column) {
              return w.SynthesizeHWSByLookupTable(m_frame, 80.0f, m_record.speed_settings, column);
            },
            CWorkhorseVerticalExtrapolation::NOTHING_TO_WORK_FROM),
            std::vector<float>(4, M));
  SetSource(m_record.direction_settings, "WD99", ELookupTableType::CONSTANT, 20.0f);
  EXPECT_EQ(Run([&](CWorkhorseVerticalExtrapolation& w, CDataColumn& column) {
              return w.SynthesizeWDByLookupTable(m_frame, 80.0f, m_record.direction_settings, column);
            },
            CWorkhorseVerticalExtrapolation::NOTHING_TO_WORK_FROM),
            std::vector<float>(4, M));
  SetSource(m_record.temperature_settings, "T2", ELookupTableType::CONSTANT, -0.65f);
  m_receiver->RequestCancel();
  EXPECT_EQ(Run([&](CWorkhorseVerticalExtrapolation& w, CDataColumn& column) {
              return w.SynthesizeTemperatureByLookupTable(m_frame, 102.0f, m_record.temperature_settings, column);
            },
            CWorkhorseVerticalExtrapolation::CANCELLED),
            std::vector<float>(4, M));
}

TEST_F(LookupSynthesis, LayerIsTheFirstReachingTheHeight) {
  std::vector<CShearModel::CHeightLayer>& layers = m_frame.GetShearModel().GetHeightLayers();
  layers.assign(2, CShearModel::CHeightLayer());
  layers[0].m_fUpperHeight = 50.0f;
  layers[1].m_fLowerHeight = 50.0f;
  layers[1].m_fUpperHeight = 100.0f;
  const struct {
    float height;
    std::size_t layer;
  } cases[] = {{30.0f, 0}, {50.0f, 0}, {80.0f, 1}, {150.0f, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(CWorkhorseVerticalExtrapolation::SelectLayer(m_frame, c.height), c.layer) << c.height;
  }
  layers.clear();
  EXPECT_EQ(CWorkhorseVerticalExtrapolation::SelectLayer(m_frame, 80.0f), 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
