// The temperature profile: the gradient of the mean temperatures on height
// (as scipy.stats.linregress fits it), over common or separate steps, in
// the columns' own units; and the helpers the extrapolation uses step by
// step.
#include "engine/analysis/statistics/profiles/temperature_profile.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Gradients and intercepts from testdata/crosscheck/veer_and_temperature_profiles.py.
struct SLine {
  // Paired by index with the temperatures; the fit refuses lists of different lengths.
  std::vector<float> heights;
  std::vector<float> temperatures;
  float gradient;
  // The fitted line's value at height 0, below the lowest measurement: 15.0 + 10 * 0.65 / 100 =
  // 15.065 in the first line.
  float intercept;
};
const SLine kLines[] = {
    {{10.0f, 110.0f}, {15.0f, 14.35f}, -0.6499996f, 15.065f},
    {{2.0f, 40.0f, 80.0f}, {12.3f, 11.9f, 11.6f}, -0.8961435f, 12.29777f},
    {{10.0f, 50.0f, 100.0f}, {-3.2f, -2.9f, -2.5f}, 0.7786886f, -3.281967f},  // a frost inversion
    {{2.0f, 80.0f}, {50.0f, 48.6f}, -1.794874f, 50.0359f},                    // degrees Fahrenheit
};

TEST(TemperatureProfile, FitsTheGradientAsScipyDoes) {
  for (const SLine& line : kLines) {
    SCOPED_TRACE(line.intercept);
    float intercept = 0.0f;
    float gradient = 0.0f;
    ASSERT_TRUE(FitTemperatureGradient(line.heights, line.temperatures, intercept, gradient));
    // This tolerance scales with the size of the gradient, while that of the intercept is a fixed
    // amount.
    EXPECT_NEAR(gradient, line.gradient, 1e-4f * std::fabs(line.gradient));
    EXPECT_NEAR(intercept, line.intercept, 1e-4f);
  }
  // One height, two equal heights, and lists of unequal length: the first two have no spread in
  // height to divide by, the third cannot be paired.
  const std::pair<std::vector<float>, std::vector<float>> failing[] = {
      {{80.0f}, {10.0f}}, {{80.0f, 80.0f}, {10.0f, 11.0f}}, {{10.0f, 80.0f}, {10.0f}}};
  for (const auto& [heights, temperatures] : failing) {
    float intercept = 0.0f;
    float gradient = 0.0f;
    EXPECT_FALSE(FitTemperatureGradient(heights, temperatures, intercept, gradient));
    // A failed fit must overwrite both outputs, so that a caller who ignores the answer reads
    // missing values and not the zeros set above.
    EXPECT_EQ(intercept, MissingValue);
    EXPECT_EQ(gradient, MissingValue);
  }
}

// Hourly temperatures at the heights of a line, alternating one degree
// about the line's means, with a gap of two steps in the lowest column.
class CTemperatureMast {
 public:
  explicit CTemperatureMast(const SLine& line, std::int32_t units = ToCode(EUnit::DEGREES_CELSIUS)) {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", 12).m_pDataFrame.get();
    for (std::size_t i = 0; i < line.heights.size(); ++i) {
      CDataColumn& column = AddColumn(*m_pFrame, "T" + std::to_string(i), 6, 1, line.heights[i]);
      column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::size_t t = 0; t < values.size(); ++t) {
        // Even steps lie one degree above and odd steps one below. The 12 steps hold six of each,
        // so the mean stays exactly the line's temperature.
        values[t] = line.temperatures[i] + (t % 2 == 0 ? 1.0f : -1.0f);
      }
      if (i == 0) {
        // The gap removes one step of each sign, so the ten left still average to the line's
        // temperature. Blanking a single step would shift the mean by 1/11 degree and spoil the
        // expected gradients.
        values[0] = values[1] = MissingValue;
      }
    }
  }

  CWorkbook m_workbook;
  // Does not own the frame, which belongs to the dataset added to m_workbook; use it only while
  // the mast lives.
  CDataFrame* m_pFrame;
};

TEST(TemperatureProfile, ComputesTheMeansOverCommonOrSeparateSteps) {
  for (const bool concurrent : {true, false}) {
    SCOPED_TRACE(concurrent);
    const CTemperatureMast mast(kLines[1]);
    CVizadivaSettingsTemperatureGradient settings(*mast.m_pFrame);
    ASSERT_EQ(settings.m_asTemperatureColumnIDs, (std::vector<std::string>{"T0", "T1", "T2"}));
    EXPECT_EQ(settings.m_FilterCriteria.m_concurrency.m_iMode, 1);
    settings.m_bConcurrent = concurrent;
    CVizadivaTemperatureProfile profile;
    profile.Generate(*mast.m_pFrame, settings);
    ASSERT_EQ(profile.m_aMeasurements.size(), 3u);
    EXPECT_EQ(profile.m_aMeasurements[0].m_Stats.m_nCount, 10u);
    // T1 has no gap of its own: it loses the two steps missing in T0 only when the steps must be
    // common to the columns. T0 counts 10 either way.
    EXPECT_EQ(profile.m_aMeasurements[1].m_Stats.m_nCount, concurrent ? 10u : 12u);
    EXPECT_NEAR(profile.m_aMeasurements[1].m_Stats.m_fMean, 11.9f, 1e-5f);
    EXPECT_NEAR(profile.m_aMeasurements[1].m_Stats.m_fMax, 12.9f, 1e-5f);
    ASSERT_TRUE(profile.m_bFitValid);
    // Both modes expect the same line because the gap leaves every mean unchanged; only the counts
    // tell the modes apart.
    EXPECT_NEAR(profile.m_fGradient, kLines[1].gradient, 1e-4f);
    EXPECT_NEAR(profile.m_fIntercept, kLines[1].intercept, 1e-4f);
    EXPECT_EQ(profile.m_iHeightDecimals, 1);  // 80 m with three significant digits
  }
}

TEST(TemperatureProfile, KeepsTheColumnsUnitsAndSkipsIDsNotThere) {
  const CTemperatureMast mast(kLines[3], ToCode(EUnit::DEGREES_FAHRENHEIT));
  CVizadivaSettingsTemperatureGradient settings(*mast.m_pFrame);
  settings.m_bConcurrent = false;
  // The unknown ID comes first so that positions in this list and in the measurements differ: T0
  // is entry 1 here but measurement 0 below.
  settings.m_asTemperatureColumnIDs = {"Gone", "T0", "T1"};
  CVizadivaTemperatureProfile profile;
  profile.Generate(*mast.m_pFrame, settings);
  ASSERT_EQ(profile.m_aMeasurements.size(), 2u);
  EXPECT_EQ(profile.m_aMeasurements[0].m_sColumnID, "T0");
  EXPECT_EQ(profile.m_aMeasurements[1].m_Stats.m_nCount, 12u);  // T1 got its own steps
  ASSERT_TRUE(profile.m_bFitValid);
  // (48.6 - 50.0) / 78 * 100 = -1.795. Converted to Celsius it would be about -0.997, so a
  // conversion would show here.
  EXPECT_NEAR(profile.m_fGradient, kLines[3].gradient, 1e-3f);  // degrees Fahrenheit per 100 m
  EXPECT_EQ(profile.m_iHeightDecimals, 1);
  EXPECT_EQ(profile.GetHeights(), (std::vector<float>{2.0f, 80.0f}));

  settings.m_asTemperatureColumnIDs = {"T1"};
  // The same object is generated again on purpose: the valid fit and the two measurements of the
  // run before must not survive.
  profile.Generate(*mast.m_pFrame, settings);
  EXPECT_FALSE(profile.m_bFitValid);  // a single height: readers fall back on -0.65
  EXPECT_EQ(profile.m_fGradient, MissingValue);
  settings.m_asTemperatureColumnIDs.clear();
  profile.Generate(*mast.m_pFrame, settings);
  EXPECT_TRUE(profile.m_aMeasurements.empty());
}

TEST(TemperatureProfile, HeightsShowThreeSignificantDigits) {
  // The greater height decides: 80 is shown as 80.0, whereas 120 already has three digits and
  // needs no decimal, although 40 alone would take one.
  const std::pair<SLine, std::int64_t> cases[] = {
      {{{40.0f, 80.0f}, {10.0f, 9.0f}, 0.0f, 0.0f}, 1}, {{{40.0f, 120.0f}, {10.0f, 9.0f}, 0.0f, 0.0f}, 0}};
  for (const auto& [line, decimals] : cases) {
    const CTemperatureMast mast(line);
    CVizadivaTemperatureProfile profile;
    profile.Generate(*mast.m_pFrame, CVizadivaSettingsTemperatureGradient(*mast.m_pFrame));
    EXPECT_EQ(profile.m_iHeightDecimals, decimals);
  }
}

// Only a missing value stays out of the fixed-rate intercept: frost
// temperatures and north take part.
TEST(VerticalProfile, InterceptForAFixedRateKeepsFrostAndNorth) {
  struct SCase {
    const char* name;
    std::vector<CObservationAtHeight> observations;
    float rate;
    float intercept;
  };
  // The line of the given rate per 100 m passes through the mean height and mean value. Frost:
  // mean -2 at 60 m and rate -0.65 give -2 + 0.39 = -1.61. North: mean 5 at 60 m and rate -25 give
  // 5 + 15 = 20.
  const SCase cases[] = {
      {"frost", {{100.0f, -3.0f}, {20.0f, -1.0f}}, -0.65f, -2.0f + 60.0f * 0.65f / 100.0f},
      {"north", {{80.0f, 0.0f}, {40.0f, 10.0f}}, -25.0f, 5.0f + 60.0f * 25.0f / 100.0f},
      {"one missing", {{80.0f, MissingValue}, {40.0f, 10.0f}}, 20.0f, 10.0f},
      {"none", {{0.0f, 10.0f}}, 20.0f, 0.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVerticalProfileTemperature profile;
    profile.m_CombinedObservations.m_aObservations = c.observations;
    // No case expects 123, so an output left unwritten fails; the last case expects 0 even without
    // a usable observation.
    float intercept = 123.0f;
    profile.GetInterceptForFixedRate(c.rate, intercept);
    EXPECT_NEAR(intercept, c.intercept, 1e-4f);
  }
}

TEST(TemperatureProfile, ObservationsAtAStepFollowTheValidityBits) {
  CDataFrame frame;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", testing::kTenMinutes, 3);
  CDataColumn& low = AddColumn(frame, "T2", 6, 1, 2.0f);
  CDataColumn& high = AddColumn(frame, "T80", 6, 1, 80.0f);
  low.GetValuesForWriting(TestWriteKey()) = {1.0f, 2.0f, 3.0f};
  high.GetValuesForWriting(TestWriteKey()) = {4.0f, 5.0f, 6.0f};
  // Both outputs start with a stale entry, which the call must replace and not append to.
  std::vector<float> heights{9.0f};
  std::vector<float> values{9.0f};
  // The validity bits are indexed by column, then by step. At step 1 the bit of T2 is off, so its
  // stored 2.0 is passed over and only 80 m remains.
  GetObservationsAtTimeStep(1, {&low, &high}, {{true, false, true}, {true, true, true}}, heights, values);
  EXPECT_EQ(heights, std::vector<float>{80.0f});
  EXPECT_EQ(values, std::vector<float>{5.0f});
  GetObservationsAtTimeStep(2, {&low, &high}, {{true, false, true}, {true, true, false}}, heights, values);
  EXPECT_EQ(values, std::vector<float>{3.0f});
}

}  // namespace
}  // namespace aeolyx_engine_lib
