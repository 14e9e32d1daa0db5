// The wind-veer profile: the line through the vector-mean directions of a
// frame's vanes, unwrapped across north, its curve, and the means over
// common or separate steps, weighted by a speed or not.
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/profiles/vector_mean_test_helpers.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::VectorMeanDirection;

// Builds measurements without columns, enough for the fit, which reads height, direction and step
// count. The default of 10 steps merely has to differ from 0, as a measurement without steps is
// left out. Directions, and steps when given, need at least as many entries as heights.
std::vector<SVeerMeasurement> Measurements(const std::vector<float>& heights, const std::vector<float>& directions,
                                           const std::vector<std::int64_t>& steps = {}) {
  std::vector<SVeerMeasurement> measurements(heights.size());
  for (std::size_t i = 0; i < heights.size(); ++i) {
    measurements[i].m_fHeight = heights[i];
    measurements[i].m_fDirection = directions[i];
    measurements[i].m_iTimeSteps = steps.empty() ? 10 : steps[i];
  }
  return measurements;
}

// Rates, intercepts and R2 from testdata/crosscheck/veer_and_temperature_profiles.py
// (numpy.polyfit of the unwrapped directions).
TEST(WindVeerProfile, FitsTheUnwrappedDirectionsAsNumpyDoes) {
  struct SCase {
    std::vector<float> heights;
    std::vector<float> directions;
    float rate;
    float intercept;
    float r2;
  };
  // In the last case 10, 355 and 348 become offsets 0, -15 and -22 from the first. Their slope
  // over 40, 80 and 120 m is -880 / 3200 = -0.275 per metre, a rate of -27.5. The mean offset
  // -12.333 at 80 m gives 9.667 at height 0, and adding the first direction back makes 19.667.
  const SCase cases[] = {
      {{40.0f, 80.0f}, {350.0f, 10.0f}, 50.0f, 330.0f, 1.0f},  // turning through north, not back across 340
      {{40.0f, 60.0f, 80.0f, 100.0f}, {355.0f, 2.0f, 12.0f, 15.0f}, 35.0f, 341.5f, 0.9645669f},
      {{10.0f, 50.0f, 90.0f}, {120.0f, 128.0f, 131.0f}, 13.75f, 119.4583f, 0.935567f},
      {{40.0f, 80.0f, 120.0f}, {10.0f, 355.0f, 348.0f}, -27.5f, 19.66667f, 0.9577836f},
  };
  for (const SCase& c : cases) {
    // The last direction differs in each case, so it is enough to name the one that fails.
    SCOPED_TRACE(c.directions.back());
    CVizadivaWindVeerProfile profile;
    EXPECT_TRUE(profile.SetMeasurements(Measurements(c.heights, c.directions)));
    ASSERT_TRUE(profile.IsFitValid());
    // The rate is checked relative to its size, the intercept absolutely. Near 341.5 neighbouring
    // floats lie about 0.00003 apart, so 0.0001 leaves room for just a few roundings.
    EXPECT_NEAR(profile.GetVeerRate(), c.rate, 1e-4f * std::fabs(c.rate));
    EXPECT_NEAR(profile.GetIntercept(), c.intercept, 1e-4f);
    EXPECT_NEAR(profile.GetRSquared(), c.r2, 1e-5f);
  }
}

TEST(WindVeerProfile, FewerThanTwoHeightsWithStepsGiveNoFit) {
  struct SCase {
    const char* name;
    std::vector<float> heights;
    std::vector<std::int64_t> steps;
  };
  // The first case passes the count of measurements and is refused by the regression, since one
  // height gives no slope. The other two are stopped by the count, the last because its second
  // vane has no steps.
  const SCase cases[] = {
      {"two vanes at one height", {80.0f, 80.0f}, {10, 10}},
      {"one vane", {80.0f}, {10}},
      {"a second vane without steps", {40.0f, 80.0f}, {10, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVizadivaWindVeerProfile profile;
    // The directions are equal throughout, so the heights and steps alone decide the outcome.
    profile.SetMeasurements(Measurements(c.heights, std::vector<float>(c.heights.size(), 90.0f), c.steps));
    EXPECT_FALSE(profile.IsFitValid());
    EXPECT_EQ(profile.GetVeerRate(), MissingValue);
    EXPECT_EQ(profile.GetIntercept(), MissingValue);
    EXPECT_EQ(profile.GetRSquared(), MissingValue);
  }
  // A profile that was never fitted shows an R2 of 0, unlike the missing value that a failed fit
  // leaves above.
  CVizadivaWindVeerProfile cleared;
  EXPECT_EQ(cleared.GetRSquared(), 0.0f);
  EXPECT_TRUE(cleared.IsConcurrent());
}

TEST(WindVeerProfile, HeightsShowFourSignificantDigits) {
  // The larger height sets the decimals: 80.00 has room for two, 120.0 for one and 9.000 for
  // three. An empty list gives 0.
  const std::pair<std::vector<float>, std::int32_t> cases[] = {
      {{40.0f, 80.0f}, 2}, {{40.0f, 120.0f}, 1}, {{5.5f, 9.0f}, 3}, {{}, 0}};
  for (const auto& [heights, decimals] : cases) {
    CVizadivaWindVeerProfile profile;
    profile.SetMeasurements(Measurements(heights, std::vector<float>(heights.size(), 0.0f)));
    EXPECT_EQ(profile.GetHeightDecimals(), decimals);
  }
}

TEST(WindVeerProfile, TheCurveCrossesNorthWithoutAJump) {
  CVizadivaWindVeerProfile crossing;
  // The same heights and directions as the last case of the numpy test, so its rate of -27.5 and
  // intercept of 19.667 apply here too.
  crossing.SetMeasurements(Measurements({40.0f, 80.0f, 120.0f}, {10.0f, 355.0f, 348.0f}));
  std::vector<float> heights;
  std::vector<float> directions;
  ASSERT_TRUE(crossing.GetFittedCurve(120.0f, heights, directions));
  ASSERT_EQ(heights.size(), 500u);
  // The points start at 120 / 500 = 0.24 m, not at the ground.
  EXPECT_FLOAT_EQ(heights.front(), 0.24f);
  EXPECT_FLOAT_EQ(heights.back(), 120.0f);
  // At 120 m the line has turned by -0.275 * 120 = -33 degrees and stands at -13.33, where the
  // normalised direction would be 346.67.
  EXPECT_NEAR(directions.back(), 19.66667f - 33.0f, 1e-3f);  // below north, not 346.7
  // Neighbouring points differ by 0.275 * 0.24 = 0.066 degrees, so a limit of 1 leaves room for
  // rounding but not for a wrap of 360.
  for (std::size_t k = 1; k < directions.size(); ++k) {
    EXPECT_LT(std::fabs(directions[k] - directions[k - 1]), 1.0f);
  }

  // A line that stays clear of north keeps its directions in 0 to 360. At 100 m it reaches 120 +
  // 0.1375 * 90 = 132.375.
  CVizadivaWindVeerProfile within;
  within.SetMeasurements(Measurements({10.0f, 90.0f}, {120.0f, 131.0f}));
  within.GetFittedCurve(100.0f, heights, directions);
  EXPECT_NEAR(directions.back(), 120.0f + 11.0f / 80.0f * 90.0f, 1e-3f);
  EXPECT_GT(directions.front(), 0.0f);

  // The two lists still hold the 500 points of the previous curve, so finding them empty shows
  // that the call clears them without a fit.
  CVizadivaWindVeerProfile unfitted;
  unfitted.SetMeasurements(Measurements({80.0f}, {90.0f}));
  EXPECT_TRUE(unfitted.GetFittedCurve(100.0f, heights, directions));
  EXPECT_TRUE(heights.empty());
  EXPECT_TRUE(directions.empty());
}

// A mast with vanes at 40 and 80 m and a speed at 80 m: the upper vane
// turns 20 degrees more while the wind is strong, so a speed-weighted mean
// leans to it.
class CVeerMast {
 public:
  CVeerMast() {
    // The workbook owns the frame; the member is a plain pointer into it and is valid as long as
    // the mast lives.
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", 6).m_pDataFrame.get();
    CDataColumn& speed = AddColumn(*m_pFrame, "WS80", 3, 1, 80.0f);
    CDataColumn& lower = AddColumn(*m_pFrame, "WD40", 5, 1, 40.0f);
    CDataColumn& upper = AddColumn(*m_pFrame, "WD80", 5, 1, 80.0f);
    // The fourth and fifth steps carry the strong wind, and the upper vane reads 20 at just those
    // two. The last step is missing in the speed and the upper vane but not in the lower vane,
    // whose step count therefore shows which chain was used.
    speed.GetValuesForWriting(TestWriteKey()) = {2.0f, 2.0f, 2.0f, 10.0f, 10.0f, MissingValue};
    lower.GetValuesForWriting(TestWriteKey()) = {350.0f, 350.0f, 350.0f, 350.0f, 350.0f, 350.0f};
    upper.GetValuesForWriting(TestWriteKey()) = {0.0f, 0.0f, 0.0f, 20.0f, 20.0f, MissingValue};
  }

  // Starts from the defaults for the frame, so both vanes are chosen, and changes the weighting
  // and the concurrency mode alone. Mode 0 stands for no requirement.
  CVizadivaSettingsWindVeer Settings(std::int32_t weighting, std::int32_t concurrency) const {
    CVizadivaSettingsWindVeer settings(*m_pFrame);
    settings.m_eSpeedWeighting = weighting;
    settings.m_FilterCriteria.m_concurrency.m_iMode = concurrency;
    return settings;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame;
};

TEST(WindVeerProfile, AveragesVectorsOverCommonOrSeparateSteps) {
  const CVeerMast mast;
  struct SCase {
    const char* name;
    std::int32_t weighting;
    std::int32_t concurrency;
    std::int64_t lowerSteps;
    float upperDirection;
  };
  // Weighted, the upper vane has 6 m/s in all at 0 degrees and 20 m/s at 20, which gives a mean of
  // about 15.4. With unit vectors three steps stand against two and the mean is about 8.0. The
  // lower vane has 6 steps only in the last case, where neither a speed nor the other vane takes
  // the last step from it.
  const SCase cases[] = {
      // The speed is missing at the last step: with concurrency no column
      // is read there, without it only the upper vane (missing itself) lacks it.
      {"weighted, concurrent", CVizadivaSettingsWindVeer::PRIMARY_SPEED, 1, 5,
       VectorMeanDirection({0, 0, 0, 20, 20}, {2, 2, 2, 10, 10})},
      {"weighted, separate", CVizadivaSettingsWindVeer::PRIMARY_SPEED, 0, 5,
       VectorMeanDirection({0, 0, 0, 20, 20}, {2, 2, 2, 10, 10})},
      {"unit vectors, concurrent", CVizadivaSettingsWindVeer::NO_WEIGHTING, 1, 5,
       VectorMeanDirection({0, 0, 0, 20, 20}, {1, 1, 1, 1, 1})},
      {"unit vectors, separate", CVizadivaSettingsWindVeer::NO_WEIGHTING, 0, 6,
       VectorMeanDirection({0, 0, 0, 20, 20}, {1, 1, 1, 1, 1})},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVizadivaWindVeerProfile profile;
    profile.Generate(*mast.m_pFrame, mast.Settings(c.weighting, c.concurrency));
    EXPECT_EQ(profile.IsConcurrent(), c.concurrency != 0);
    const std::vector<SVeerMeasurement>& measurements = profile.GetMeasurements();
    ASSERT_EQ(measurements.size(), 2u);
    EXPECT_EQ(measurements[0].m_sLabel, "WD40");
    EXPECT_EQ(measurements[0].m_iTimeSteps, c.lowerSteps);
    // The upper vane lacks the last step itself, so its count is 5 whatever the mode.
    EXPECT_EQ(measurements[1].m_iTimeSteps, 5);
    EXPECT_NEAR(measurements[0].m_fDirection, 350.0f, 1e-3f);
    EXPECT_NEAR(measurements[1].m_fDirection, c.upperDirection, 1e-3f);
    ASSERT_TRUE(profile.IsFitValid());
    // The lower vane's 350 counts as -10, so the turn over the 40 m between the vanes is the upper
    // direction plus 10. With 15.4 degrees that is about 63.6 per 100 m.
    EXPECT_NEAR(profile.GetVeerRate(), (c.upperDirection + 10.0f) / 40.0f * 100.0f, 1e-2f);
  }
  // The speed-weighted mean leans to the strong wind's direction.
  EXPECT_GT(cases[0].upperDirection, cases[2].upperDirection + 3.0f);
}

TEST(WindVeerProfile, ColumnsThatAreNotThereAreLeftOut) {
  const CVeerMast mast;
  CVizadivaSettingsWindVeer settings = mast.Settings(CVizadivaSettingsWindVeer::PRIMARY_SPEED, 1);
  // The unknown key goes in front, so that a gap left for it would shift the two real columns.
  settings.m_akDirectionColumns.insert(settings.m_akDirectionColumns.begin(), TriKey("Mast", "", "Gone"));
  CVizadivaWindVeerProfile profile;
  profile.Generate(*mast.m_pFrame, settings);
  EXPECT_EQ(profile.GetMeasurements().size(), 2u);
  ASSERT_NE(profile.GetSettings(), nullptr);
  // The stored settings still name the missing column: skipping it affects the measurements, not
  // the kept copy.
  EXPECT_EQ(*profile.GetSettings(), settings);

  // With no column left Generate returns early. The same profile is used again, so this also shows
  // that the two measurements and the fit of the run before are gone.
  settings.m_akDirectionColumns = {TriKey("Mast", "", "Gone")};
  profile.Generate(*mast.m_pFrame, settings);
  EXPECT_TRUE(profile.GetMeasurements().empty());
  EXPECT_FALSE(profile.IsFitValid());
}

// An hourly dataset under a condition on a ten-minute mast's speed read on
// the mast's grid: each height's mean is that of the mast's steps that
// pass, the hourly vanes read over them (each hour's held over its six
// steps), weighted or not.
TEST(WindVeerProfile, ReadsTheVanesOnTheFiltersGrid) {
  CWorkbook workbook;
  constexpr std::int64_t kHours = 4;
  // Created without a start and with 0 steps, as the hourly grid is set separately on the next
  // line.
  CDataFrame& hourly = *testing::AddDataset(workbook, "Hourly", nullptr, 0).m_pDataFrame;
  testing::SetGrid(hourly, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kHours);
  // The last two hours fail the mast's condition. Their 90 degrees on the upper vane would pull
  // the mean far off if any of their steps were read.
  const std::vector<float> speeds = {2.0f, 10.0f, 4.0f, 4.0f};
  const std::vector<float> lower = {350.0f, 350.0f, 350.0f, 350.0f};
  const std::vector<float> upper = {0.0f, 20.0f, 90.0f, 90.0f};
  AddColumn(hourly, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = speeds;
  AddColumn(hourly, "WD40", 5, 1, 40.0f).GetValuesForWriting(TestWriteKey()) = lower;
  AddColumn(hourly, "WD80", 5, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = upper;
  CDataFrame& held = testing::AddResampledFrame(*workbook.GetDataset("Hourly"), "2021-01-01T00:00:00Z",
                                                testing::kTenMinutes, 6 * kHours);
  // The copies keep the ID, type, subtype and height of the hourly columns and differ in their
  // grid alone.
  for (const CDataColumn* column : hourly.GetColumns()) {
    CDataColumn& copy = AddColumn(held, column->GetID(), column->GetType(), column->GetSubtype(),
                                  column->GetHeightInMetres());
    // The integer division holds each hour over six steps: steps 0 to 5 read hour 0 and steps 6 to
    // 11 read hour 1.
    testing::FillValues(copy, 6 * kHours, [column](std::int64_t i) { return column->GetValues()[i / 6]; });
  }
  // The mast's speed passes over the first two hours but for one step of
  // the first.
  CDataFrame& mast = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", 6 * kHours).m_pDataFrame;
  // 7 lies within the condition's 5 to 9 and 12 lies outside. Of the first 12 steps the third
  // fails, which leaves 5 steps in the first hour and 6 in the second.
  testing::FillValues(AddColumn(mast, "Spd 80m", 3, 1, 80.0f), 6 * kHours,
                      [](std::int64_t i) { return i < 12 && i != 2 ? 7.0f : 12.0f; });

  // The hourly columns have no gaps, so the concurrency mode must not change the 11 steps; the
  // weighting changes the mean of the upper vane.
  for (const std::int32_t weighting : {CVizadivaSettingsWindVeer::NO_WEIGHTING, CVizadivaSettingsWindVeer::PRIMARY_SPEED}) {
    for (const std::int32_t concurrency : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << weighting << " " << concurrency);
      CVizadivaSettingsWindVeer settings(hourly);
      settings.m_eSpeedWeighting = weighting;
      CFilterCriteria filter(workbook);
      // Puts the filter on the mast's ten-minute steps, while the profile is asked of the hourly
      // frame.
      filter.SetTimeContext(mast);
      filter.m_flagCriterion.m_bApply = false;
      filter.AddDataCriterionBetween(TriKey("Mast", "", "Spd 80m"), 5.0f, 9.0f, false);
      filter.m_concurrency.m_iMode = concurrency;
      settings.m_FilterCriteria = filter;
      CVizadivaWindVeerProfile profile;
      profile.Generate(hourly, settings);
      const std::vector<SVeerMeasurement>& measurements = profile.GetMeasurements();
      ASSERT_EQ(measurements.size(), 2u);
      const bool weighted = weighting == CVizadivaSettingsWindVeer::PRIMARY_SPEED;
      // Five weights of 2 for the first hour and six of 10 for the second, in step with the
      // directions below. The mean is about 17.2 degrees weighted and 10.9 with unit vectors;
      // counting the two hours evenly would give 10.
      const std::vector<float> weights = weighted ? std::vector<float>{2, 2, 2, 2, 2, 10, 10, 10, 10, 10, 10}
                                                  : std::vector<float>(11, 1.0f);
      EXPECT_EQ(measurements[0].m_iTimeSteps, 11);
      EXPECT_EQ(measurements[1].m_iTimeSteps, 11);
      EXPECT_NEAR(measurements[0].m_fDirection, 350.0f, 1e-3f);
      EXPECT_NEAR(measurements[1].m_fDirection,
                  VectorMeanDirection({0, 0, 0, 0, 0, 20, 20, 20, 20, 20, 20}, weights), 1e-3f);
      EXPECT_TRUE(profile.IsFitValid());
    }
  }
}

TEST(VizadivaSettingsWindVeer, TakesTheFramesVanesAndReplacesADatasetsOwn) {
  CVeerMast mast;
  // A second dataset with a vane of its own in the same workbook: settings made from the mast's
  // frame must not pick it up.
  CDataFrame& lidar = *testing::AddDataset(mast.m_workbook, "Lidar", "2021-01-01T00:00:00Z", 6).m_pDataFrame;
  AddColumn(lidar, "WD100", 5, 1, 100.0f);
  const CVizadivaSettingsWindVeer settings(*mast.m_pFrame);
  ASSERT_EQ(settings.m_akDirectionColumns.size(), 2u);
  EXPECT_EQ(settings.m_akDirectionColumns[0].m_sColumnID, "WD40");
  EXPECT_EQ(settings.m_eSpeedWeighting, CVizadivaSettingsWindVeer::PRIMARY_SPEED);
  EXPECT_EQ(settings.m_kWDColumn.m_sColumnID, "WD80");  // the primary vane: the highest
  EXPECT_EQ(settings.m_FilterCriteria.m_concurrency.m_iMode, 1);
  EXPECT_EQ(settings.m_iSectors, 0u);

  // A copy is changed, so that the untouched settings remain for the comparison below.
  CVizadivaSettingsWindVeer mixed(settings);
  // The lidar is set before the mast, so the order checked below cannot come from the order of the
  // calls. The first call adds a key beside the mast's two, and the second replaces those two by
  // one.
  mixed.SetDirectionColumnsForDataset({TriKey("Lidar", "", "WD100")}, mast.m_workbook, "Lidar");
  mixed.SetDirectionColumnsForDataset({TriKey("Mast", "", "WD80")}, mast.m_workbook, "Mast");
  ASSERT_EQ(mixed.m_akDirectionColumns.size(), 2u);
  EXPECT_EQ(mixed.m_akDirectionColumns[0], TriKey("Mast", "", "WD80"));  // in the workbook's order
  EXPECT_EQ(mixed.m_akDirectionColumns[1], TriKey("Lidar", "", "WD100"));
  EXPECT_FALSE(mixed == settings);
  // For a dataset name that the workbook does not hold, the given keys are all that remains and
  // those of the other datasets go.
  mixed.SetDirectionColumnsForDataset({TriKey("X", "", "Y")}, mast.m_workbook, "Nowhere");
  EXPECT_EQ(mixed.m_akDirectionColumns, std::vector<TriKey>{TriKey("X", "", "Y")});
}

}  // namespace
}  // namespace aeolyx_engine_lib
