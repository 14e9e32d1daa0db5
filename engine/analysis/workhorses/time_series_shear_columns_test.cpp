#include "engine/analysis/workhorses/time_series_shear_columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/calculated/shear/calculated_column_definition_shear_speed.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;

// The speed at height z of a profile with exponent 0.2 above the
// displacement height d, 5 m/s at 40 m.
float Speed(float z, float d) { return 5.0f * std::pow((z - d) / (40.0f - d), 0.2f); }

// z0 of the log law through two points: v = m ln(z - d) + c.
double RoughnessThroughTwo(double z1, double v1, double z2, double v2, double d) {
  const double m = (v2 - v1) / (std::log(z2 - d) - std::log(z1 - d));
  const double c = v1 - m * std::log(z1 - d);
  return std::exp(-c / m);
}

// Three heights over four steps. The displacement-height column says 10 m
// at the first three steps and has no value at the last. Step 1: the 60 m
// value is wild and flagged with a flag excluded from calculations. Step 2:
// only the 40 m speed. Step 3: no 60 m speed; its speeds follow d = 20 m.
class TimeSeriesShear : public ::testing::Test {
 protected:
  TimeSeriesShear() {
    testing::SetGrid(m_frame, "2021-03-01T00:00:00Z", testing::kTenMinutes, 4);
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    Add("WS40", 40.0f, {Speed(40, 10), Speed(40, 10), Speed(40, 10), Speed(40, 20)});
    Add("WS60", 60.0f, {Speed(60, 10), 50.0f, M, M})
        .GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(1, 1)));
    Add("WS80", 80.0f, {Speed(80, 10), Speed(80, 10), M, Speed(80, 20)});
    testing::AddColumn(m_frame, "DH", 19, 1).GetValuesForWriting(TestWriteKey()) = {10.0f, 10.0f, 10.0f, M};
  }

  CDataColumn& Add(const std::string& id, float height, std::vector<float> values) {
    CDataColumn& column = testing::AddColumn(m_frame, id, 3, 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    m_apSpeeds.push_back(&column);
    return column;
  }

  CVizadivaSettingsWindShear Settings(std::int32_t concurrency) const {
    CVizadivaSettingsWindShear settings(m_frame, 1, false);
    settings.m_FilterCriteria.m_concurrency.m_iMode = concurrency;
    return settings;
  }

  CDataFrame m_frame;
  std::vector<CDataColumn*> m_apSpeeds;
};

TEST_F(TimeSeriesShear, FlaggedValuesAndConcurrencyDecideWhichSpeedsCount) {
  CVizadivaSettingsWindShear settings = Settings(CConcurrencyRequirement::NONE);
  settings.m_ofDisplacementHeightOverride = COptionalFloat(20.0f, true);  // the column comes first
  CDataColumn exponent;
  CDataColumn roughness;
  ASSERT_TRUE(CalculateTimeSeriesShearColumns(m_apSpeeds, settings, &exponent, &roughness, {}));
  ASSERT_EQ(exponent.GetValues().size(), 4u);
  EXPECT_NEAR(exponent.GetValues()[0], 0.2f, 1e-5f);
  EXPECT_NEAR(exponent.GetValues()[1], 0.2f, 1e-5f);  // the flagged 60 m value left out
  EXPECT_EQ(exponent.GetValues()[2], M);               // one speed
  EXPECT_NEAR(exponent.GetValues()[3], 0.2f, 1e-5f);  // no column value: the override
  EXPECT_NEAR(roughness.GetValues()[1], RoughnessThroughTwo(40, Speed(40, 10), 80, Speed(80, 10), 10),
              1e-4 * roughness.GetValues()[1]);
  EXPECT_NEAR(roughness.GetValues()[3], RoughnessThroughTwo(40, Speed(40, 20), 80, Speed(80, 20), 20),
              1e-4 * roughness.GetValues()[3]);
  EXPECT_EQ(roughness.GetValues()[2], M);

  // Every speed must count together: only the first step is fitted.
  CDataColumn together;
  ASSERT_TRUE(
      CalculateTimeSeriesShearColumns(m_apSpeeds, Settings(CConcurrencyRequirement::WITHIN_DATASETS), &together,
                                      nullptr, {}));
  EXPECT_NEAR(together.GetValues()[0], 0.2f, 1e-5f);
  EXPECT_EQ(together.GetValues(), (std::vector<float>{together.GetValues()[0], M, M, M}));
}

TEST_F(TimeSeriesShear, NothingToFitAndOutputsOfAFrame) {
  const CVizadivaSettingsWindShear settings = Settings(CConcurrencyRequirement::NONE);
  CDataColumn exponent;
  exponent.GetValuesForWriting(TestWriteKey()) = {1.0f};
  EXPECT_FALSE(CalculateTimeSeriesShearColumns(m_apSpeeds, settings, nullptr, nullptr, {}));
  EXPECT_FALSE(CalculateTimeSeriesShearColumns({}, settings, &exponent, nullptr, {}));
  EXPECT_EQ(exponent.GetValues(), std::vector<float>{1.0f});
  CDataColumn stranger;
  std::vector<CDataColumn*> mixed = m_apSpeeds;
  mixed.push_back(&stranger);
  EXPECT_FALSE(CalculateTimeSeriesShearColumns(mixed, settings, &exponent, nullptr, {}));

  // A single speed: false, and missing values throughout.
  EXPECT_FALSE(CalculateTimeSeriesShearColumns({m_apSpeeds.front()}, settings, &exponent, nullptr, {}));
  EXPECT_EQ(exponent.GetValues(), std::vector<float>(4, M));

  EXPECT_THROW(CalculateTimeSeriesShearColumns(m_apSpeeds, settings, m_apSpeeds.front(), nullptr, {}),
               std::runtime_error);
}

// The frame's generated columns and the exponent calculated column are the
// one computation.
TEST_F(TimeSeriesShear, GeneratedAndCalculatedColumnsAgree) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_fHeight = 20.0f;
  const std::vector<float> expected = [this] {
    CDataColumn exponent;
    CalculateTimeSeriesShearColumns(m_apSpeeds, Settings(CConcurrencyRequirement::NONE), &exponent, nullptr, {});
    return exponent.GetValues();
  }();
  EXPECT_NEAR(expected[3], 0.2f, 1e-5f);  // the configured height

  CVizadivaSettingsWindShear settings = Settings(CConcurrencyRequirement::NONE);
  settings.m_akColumnsFromWhichToCalculate.clear();
  for (const CDataColumn* speed : m_apSpeeds) {
    settings.m_akColumnsFromWhichToCalculate.push_back(speed->GetTriKey());
  }
  CGingerbreadColumnContainer& container = GetGingerbreadColumnContainer(m_frame);
  const std::size_t index = container.GetOrCreateShearColumn(settings);
  EXPECT_EQ(container.GetShearEntry(index).m_columnPowerLawExponent.GetValues(), expected);
  // Another concurrency is another set.
  settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  EXPECT_NE(container.GetOrCreateShearColumn(settings), index);

  CDataColumn& out = testing::AddColumn(m_frame, "Shear", 2, 1);
  CCalculatedColumnDefinitionShearSpeed definition(1810, 1);
  ASSERT_TRUE(definition.Calculate(out, {}));
  EXPECT_EQ(out.GetValues(), expected);
}

// A frame long enough to be fitted in pieces (16,384 steps a piece, the
// last one short): every step's exponent is its own profile's, at the
// pieces' edges too; a step with one speed has none.
TEST(TimeSeriesShearInPieces, EveryStepFitsItsOwnProfile) {
  constexpr std::size_t kSteps = 3 * 16384 + 100;
  CDataFrame frame;
  testing::SetGrid(frame, "2021-03-01T00:00:00Z", testing::kTenMinutes, kSteps);
  // The exponent of step i.
  const auto alpha = [](std::size_t i) { return 0.05f + 0.3f * static_cast<float>(i % 97) / 97.0f; };
  std::vector<CDataColumn*> speeds;
  for (const float height : {40.0f, 60.0f, 80.0f}) {
    CDataColumn& column = testing::AddColumn(frame, "WS" + std::to_string(static_cast<int>(height)), 3, 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    values.resize(kSteps);
    for (std::size_t i = 0; i < kSteps; ++i) {
      values[i] = 5.0f * std::pow(height / 40.0f, alpha(i));
    }
    speeds.push_back(&column);
  }
  // Steps with the 40 m speed alone: at a piece's end and at the next's start.
  for (const std::size_t i : {std::size_t{16383}, std::size_t{16384}, kSteps - 1}) {
    speeds[1]->GetValuesForWriting(TestWriteKey())[i] = M;
    speeds[2]->GetValuesForWriting(TestWriteKey())[i] = M;
  }
  CVizadivaSettingsWindShear settings(frame, 1, false);
  settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::NONE;
  CDataColumn exponent;
  ASSERT_TRUE(CalculateTimeSeriesShearColumns(speeds, settings, &exponent, nullptr, {}));
  ASSERT_EQ(exponent.GetValues().size(), kSteps);
  for (std::size_t i = 0; i < kSteps; ++i) {
    if (i == 16383 || i == 16384 || i == kSteps - 1) {
      EXPECT_EQ(exponent.GetValues()[i], M) << i;
    } else {
      ASSERT_NEAR(exponent.GetValues()[i], alpha(i), 1e-5f) << i;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
