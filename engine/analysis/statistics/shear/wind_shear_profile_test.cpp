/*
 * Checks the shear profile against synthetic masts whose speeds follow a power law exactly, so the
 * right exponent is known beforehand. The fixture owns a ten-minute frame of twelve steps; the
 * tests add speed columns to it, adjust a settings object and generate a profile from both. Where
 * values change between two runs on one frame, the test replaces the columns, clears the cached
 * figures or writes through a changer, so that the second run does not rest on old figures. The
 * later tests cover cancelled runs, copies and the scope that remembers the primary column.
 */
#include "engine/analysis/statistics/shear/wind_shear_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;

constexpr std::size_t kProfileSteps = 12;

// Speeds that follow v = a_t (z - d)^alpha exactly at every step, so the
// means over any common set of steps follow the same law.
std::vector<float> PowerLawSpeeds(float height, float alpha, float displacement = 0.0f) {
  // The height must lie above the displacement, since std::pow of a negative base with a
  // fractional exponent is not a number.
  std::vector<float> speeds;
  for (std::size_t t = 0; t < kProfileSteps; ++t) {
    // The factor climbs from 2.0 at step 0 to 4.75 at step 11, with a mean of 3.375. At 80 m and
    // an exponent of 0.2 that gives speeds from about 4.8 to 11.4.
    speeds.push_back((2.0f + 0.25f * static_cast<float>(t)) * std::pow(height - displacement, alpha));
  }
  return speeds;
}

// GoogleTest builds a new fixture for each test, so columns and metadata changed in one test do
// not reach the next.
class WindShearProfileOfFrame : public ::testing::Test {
 protected:
  void SetUp() override { SetGrid(m_frame, "2021-03-01T00:00:00Z", kTenMinutes, kProfileSteps); }

  // Two tests keep the returned reference while they add further columns, so they rely on the
  // frame leaving existing columns where they are in memory.
  CDataColumn& AddSpeed(const std::string& id, float height, std::vector<float> values, std::int32_t subtype = 1) {
    CDataColumn& column = AddColumn(m_frame, id, 3, subtype, height);
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    return column;
  }

  // The displacement shapes the speeds only. A test that wants the fit to allow for it must also
  // set the displacement height in the frame's metadata.
  void AddPowerLawMast(float alpha, float displacement = 0.0f) {
    // The ID is made from the height cut to an integer, so the heights must be whole numbers to
    // keep the IDs readable and distinct.
    for (const float height : {40.0f, 60.0f, 80.0f}) {
      AddSpeed("WS" + std::to_string(static_cast<int>(height)), height, PowerLawSpeeds(height, alpha, displacement));
    }
  }

  // By default this asks for the mean profile over the steps that all columns share; tests of
  // other behaviour change the method, the concurrency or single fields of the returned object.
  CVizadivaSettingsWindShear Settings(std::int32_t method = 2, std::int32_t concurrency = 1) const {
    CVizadivaSettingsWindShear settings(m_frame, 1, false);
    settings.m_eShearAggregationMethod = method;
    settings.m_FilterCriteria.m_concurrency.m_iMode = concurrency;
    // A minimum speed could drop slow steps and upset the expected step counts: the mast with an
    // exponent of -0.1 starts at only about 1.3 at 80 m.
    settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
    return settings;
  }

  CDataFrame m_frame;
};

TEST_F(WindShearProfileOfFrame, RecoversThePowerLawOfTheColumnMeans) {
  struct SCase {
    float alpha;
    float displacement;
  };
  for (const SCase& c : {SCase{0.2f, 0.0f}, SCase{0.11f, 0.0f}, SCase{0.3f, 12.5f}}) {
    // The columns of the previous case must go first, or the same IDs would stand in the frame
    // twice under two different laws.
    m_frame.GetColumnSlotsForWriting(TestWriteKey()).clear();
    AddPowerLawMast(c.alpha, c.displacement);
    // The fit has to use the displacement that made the speeds. With 12.5 the 40 m sensor counts
    // as 27.5 m, and only on such reduced heights does the exponent come out as 0.3.
    m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_fHeight = c.displacement;
    CVizadivaWindShearProfile unit;
    ASSERT_TRUE(unit.GenerateFromSettings(m_frame, Settings()));
    ASSERT_TRUE(unit.HasValidShearParameters());
    EXPECT_NEAR(unit.GetPowerLawExponent(), c.alpha, 1e-4f);
    EXPECT_FLOAT_EQ(unit.GetDisplacementHeight(), c.displacement);
    EXPECT_TRUE(unit.AreShearParametersValid());
    EXPECT_EQ(unit.GetHeights(), (std::vector<float>{80.0f, 60.0f, 40.0f}));  // the frame's display order
    EXPECT_FLOAT_EQ(unit.GetMaximumHeight(), 80.0f);
    EXPECT_FLOAT_EQ(unit.GetMaximumSelectedHeight(), 80.0f);
    EXPECT_EQ(unit.GetHeightLevels().size(), 3u);
    EXPECT_TRUE(unit.HaveEqualTimeStepCounts());
    EXPECT_EQ(unit.GetFirstMeasurementTimeSteps(), kProfileSteps);
    EXPECT_EQ(unit.GetHeightDecimals(), 2);
    // The index follows the display order, so 80 m is 0, 60 m is 1 and 40 m is 2; an unknown ID
    // gives -1.
    EXPECT_EQ(unit.FindMeasurementByColumnID("WS60"), 1);
    EXPECT_EQ(unit.FindMeasurementByColumnID("WS99"), -1);
    EXPECT_TRUE(unit.GetMeasurements()[0].m_bPrimaryColumn);  // the highest speed
    EXPECT_FALSE(unit.GetMeasurements()[2].m_bPrimaryColumn);
    // Every pair of heights lies on the same law, so the exponent of 40 and 80 m alone equals the
    // fitted one.
    EXPECT_NEAR(unit.GetHeightPairShearParameters(true, 0, 40.0f, 80.0f).m_fParameter, c.alpha, 1e-4f);
    EXPECT_NEAR(unit.GetHeightAboveDisplacement(2), 40.0f - c.displacement, 1e-4f);
  }
}

TEST_F(WindShearProfileOfFrame, ConcurrentColumnsArePairedOnTheirTimeSteps) {
  AddPowerLawMast(0.2f);
  // 40 m misses the first step, at which the other heights blow hard: read
  // over their own steps the means no longer follow the law.
  m_frame.FindColumnByID("WS40")->GetValuesForWriting(TestWriteKey())[0] = MissingValue;
  // Step 0 was about 4.5 here and 4.8 at 80 m. Raising it to 30 lifts the 80 m mean by about 2.1,
  // which the 40 m mean cannot show because it lacks that step.
  m_frame.FindColumnByID("WS60")->GetValuesForWriting(TestWriteKey())[0] = 30.0f;
  m_frame.FindColumnByID("WS80")->GetValuesForWriting(TestWriteKey())[0] = 30.0f;

  CVizadivaWindShearProfile concurrent;
  ASSERT_TRUE(concurrent.GenerateFromSettings(m_frame, Settings(2, 1)));
  EXPECT_TRUE(concurrent.IsConcurrent());
  EXPECT_TRUE(concurrent.HaveEqualTimeStepCounts());
  // Step 0 drops out for all three heights, and the eleven steps left follow the law exactly.
  EXPECT_EQ(concurrent.GetFirstMeasurementTimeSteps(), kProfileSteps - 1);
  EXPECT_NEAR(concurrent.GetPowerLawExponent(), 0.2f, 1e-4f);

  CVizadivaWindShearProfile separate;
  // Each column is now averaged over its own steps, eleven at 40 m and twelve above. The means are
  // about 7.3 at 40 m and 10.2 at 80 m, which alone give an exponent near 0.48.
  ASSERT_TRUE(separate.GenerateFromSettings(m_frame, Settings(2, 0)));
  EXPECT_FALSE(separate.IsConcurrent());
  EXPECT_FALSE(separate.HaveEqualTimeStepCounts());
  EXPECT_GT(std::fabs(separate.GetPowerLawExponent() - 0.2f), 0.05f);
}

TEST_F(WindShearProfileOfFrame, TheFilterChoosesTheAnalysedSteps) {
  AddPowerLawMast(0.2f);
  // The first four steps are calm at 80 m with a different shear; the
  // minimum speed at the sensor nearest the target height drops them.
  for (std::size_t t = 0; t < 4; ++t) {
    // From 40 to 80 m these values give an exponent of about 0.22, and 60 m reads the same as 40
    // m, so keeping the steps would pull the fit off 0.2.
    m_frame.FindColumnByID("WS40")->GetValuesForWriting(TestWriteKey())[t] = 3.0f;
    m_frame.FindColumnByID("WS60")->GetValuesForWriting(TestWriteKey())[t] = 3.0f;
    m_frame.FindColumnByID("WS80")->GetValuesForWriting(TestWriteKey())[t] = 3.5f;
  }
  CVizadivaSettingsWindShear settings = Settings();
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors = COptionalFloat(4.0f, true);
  // The sensor nearest to 75 m is the one at 80 m. Its 3.5 in the first four steps is below 4.0,
  // while the fifth step is about 7.2 and passes.
  settings.m_fMinSpeedTargetHeightInMetres = 75.0f;
  CVizadivaWindShearProfile unit;
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, settings));
  EXPECT_EQ(unit.GetFirstMeasurementTimeSteps(), kProfileSteps - 4);
  EXPECT_NEAR(unit.GetPowerLawExponent(), 0.2f, 1e-4f);

  // A data criterion of the settings' own filter narrows the steps too.
  CVizadivaSettingsWindShear narrowed = Settings();
  // The 40 m column reads 3.0 in the first four steps and at least about 6.3 afterwards, so this
  // limit leaves the same eight steps by another route. It tests one column, yet concurrency
  // removes the steps for all.
  narrowed.m_FilterCriteria.AddDataCriterionAtLeast(m_frame.FindColumnByID("WS40")->GetTriKey(), 3.5f);
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, narrowed));
  EXPECT_EQ(unit.GetFirstMeasurementTimeSteps(), kProfileSteps - 4);
  EXPECT_NEAR(unit.GetPowerLawExponent(), 0.2f, 1e-4f);
}

// Two sensors at 80 m and an empty one at 40 m leave a single height with data, and a slope needs
// two different heights. Generation still succeeds; only the fit is invalid.
TEST_F(WindShearProfileOfFrame, MissingHeightsLeaveInvalidFits) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_fHeight = 5.0f;
  AddSpeed("WS80a", 80.0f, PowerLawSpeeds(80.0f, 0.2f));
  AddSpeed("WS80b", 80.0f, PowerLawSpeeds(80.0f, 0.2f));
  AddSpeed("WS40", 40.0f, std::vector<float>(kProfileSteps, MissingValue));
  CVizadivaWindShearProfile unit;
  CVizadivaSettingsWindShear settings = Settings(2, 0);
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, settings));
  EXPECT_FALSE(unit.HasValidShearParameters());
  EXPECT_FALSE(unit.AreShearParametersValid());
  // An invalid fit reads as an exponent of zero, which looks like a real value, so callers need
  // the validity check to tell them apart.
  EXPECT_FLOAT_EQ(unit.GetPowerLawExponent(), 0.0f);
  EXPECT_FLOAT_EQ(unit.GetDisplacementHeight(), 5.0f);  // the frame's
  EXPECT_TRUE(unit.HasFrameDisplacementHeight());
  // Heights are listed per column with data, so equal heights are not merged.
  EXPECT_EQ(unit.GetHeights(), (std::vector<float>{80.0f, 80.0f}));  // 40 m has no data
  EXPECT_FALSE(unit.HasMeasurementValue(2));
  EXPECT_TRUE(unit.HasMeasurementValue(0));
  // An index past the three measurements gives -1 and is not an error.
  EXPECT_FLOAT_EQ(unit.GetMeasurementValue(7), -1.0f);
  EXPECT_EQ(unit.GetHeightLevels().size(), 2u);
}

TEST_F(WindShearProfileOfFrame, SelectedPointsLeaveOutUnselectedMeasurementsAndThoseWithoutData) {
  AddSpeed("WS80", 80.0f, PowerLawSpeeds(80.0f, 0.2f));
  AddSpeed("WS60", 60.0f, PowerLawSpeeds(60.0f, 0.2f));
  AddSpeed("WS40", 40.0f, std::vector<float>(kProfileSteps, MissingValue));
  CVizadivaWindShearProfile unit;
  // Without concurrency, so that the empty column does not empty the others.
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, Settings(2, 0)));
  ASSERT_EQ(unit.GetMeasurements().size(), 3u);
  // The getters read this flag when called, so the change takes effect without generating again.
  // GetHeights asks only for data, while the selected getters ask for data and the flag.
  unit.GetMeasurementsForChange()[1].m_bSelected = false;
  EXPECT_EQ(unit.GetHeights(), (std::vector<float>{80.0f, 60.0f}));
  EXPECT_EQ(unit.GetSelectedHeights(), (std::vector<float>{80.0f}));
  EXPECT_EQ(unit.GetSelectedValues(), (std::vector<float>{unit.GetMeasurementValue(0)}));
  EXPECT_EQ(unit.GetProfileValues().size(), 2u);
}

TEST_F(WindShearProfileOfFrame, AnEmptyFrameGivesAnEmptyProfile) {
  CVizadivaWindShearProfile unit;
  // Having nothing to measure counts as success, so the return value does not show whether the
  // profile holds any data.
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, Settings()));
  EXPECT_TRUE(unit.GetMeasurements().empty());
  EXPECT_FALSE(unit.HasValidShearParameters());
  // The two maxima fall back to different values when there are no measurements: 100 for all
  // heights and 0 for the selected ones.
  EXPECT_FLOAT_EQ(unit.GetMaximumHeight(), 100.0f);
  EXPECT_FLOAT_EQ(unit.GetMaximumSelectedHeight(), 0.0f);
  EXPECT_EQ(unit.FindMeasurementByColumnID("WS40"), -1);
  EXPECT_TRUE(unit.HaveEqualTimeStepCounts());
  EXPECT_EQ(unit.GetFirstMeasurementTimeSteps(), 0u);
  // Both vectors start with an old entry, which shows that the curve call empties its outputs even
  // when it has no law to draw.
  std::vector<float> heights{1.0f};
  std::vector<float> speeds{1.0f};
  EXPECT_TRUE(unit.GetPowerLawCurve(100.0f, heights, speeds));
  EXPECT_TRUE(heights.empty());
  EXPECT_TRUE(speeds.empty());

  // A profile that was never generated has no settings, yet its other getters must still answer:
  // the suffix falls back to that of the mean profile and the fits read as invalid.
  const CVizadivaWindShearProfile fresh;
  EXPECT_EQ(fresh.GetSettings(), nullptr);
  EXPECT_EQ(fresh.GetProfileNameSuffix(), " (mean profile)");
  EXPECT_FALSE(fresh.HasValidShearParameters());
  EXPECT_FALSE(fresh.GetHeightPairShearParameters(true, 0, 40.0f, 80.0f).m_bValid);
}

TEST_F(WindShearProfileOfFrame, AnUnselectedColumnIsMeasuredButNotFitted) {
  AddPowerLawMast(0.2f);
  // The mast's mean at 80 m is about 8.1, so 9.0 at 20 m would bend the exponent strongly if it
  // entered the fit.
  AddSpeed("WS20", 20.0f, std::vector<float>(kProfileSteps, 9.0f));  // far off the law
  CVizadivaSettingsWindShear settings = Settings();
  settings.m_akColumnsFromWhichToCalculate = CDataFrameQuery(&m_frame).GetColumnKeysFromIDs({"WS40", "WS60", "WS80"});
  // WS80 stands in both lists on purpose; the merged list must keep it once, with its selected
  // state.
  settings.m_akAdditionalColumnsToQuery = CDataFrameQuery(&m_frame).GetColumnKeysFromIDs({"WS20", "WS80"});
  const auto pairs = settings.GetColumnsWithSelection(m_frame);
  ASSERT_EQ(pairs.size(), 4u);  // WS80 once, selected
  EXPECT_TRUE(pairs[2].second);
  EXPECT_FALSE(pairs[3].second);

  CVizadivaWindShearProfile unit;
  // The pairs are handed over directly here, and the unselected column, last among them, is also
  // the last measurement.
  ASSERT_TRUE(unit.Generate(m_frame, pairs, settings));
  EXPECT_NEAR(unit.GetPowerLawExponent(), 0.2f, 1e-4f);
  ASSERT_EQ(unit.GetMeasurements().size(), 4u);
  EXPECT_FALSE(unit.GetMeasurements()[3].m_bSelected);
  EXPECT_FLOAT_EQ(unit.GetMeasurementValue(3), 9.0f);
  EXPECT_EQ(unit.GetHeightLevels().size(), 3u);  // selected columns only
}

TEST_F(WindShearProfileOfFrame, AggregationMethodsChooseTheirEntries) {
  AddPowerLawMast(0.2f);
  // The value kind depends on the method and, for method 3, on the completeness factors: 2 with
  // them and 3 without. An unknown method such as 7 still generates, but has no suffix and no
  // valid law.
  struct SCase {
    std::int32_t method;
    std::int32_t subtype;
    bool fractionalFactors;
    std::int32_t valueKind;
    std::string suffix;
    bool valid;
  };
  const SCase cases[] = {
      {2, 1, true, 0, " (mean profile)", true},
      {3, 1, true, 2, " (MoMM profile)", true},
      {3, 1, false, 3, " (MoMM profile)", true},
      {0, 2, true, 0, " (time series mean)", false},  // no time-series entry for deviations
      {1, 2, true, 0, " (time series median)", false},
      {7, 1, true, 0, "", false},
  };
  for (const SCase& c : cases) {
    CVizadivaSettingsWindShear settings = Settings(c.method);
    settings.m_eColumnSubtype = c.subtype;
    CVizadivaWindShearProfile unit;
    // This switch belongs to the profile and not to the settings, so it has to be set before
    // generating.
    unit.m_bUseFractionalCompletenessFactors = c.fractionalFactors;
    ASSERT_TRUE(unit.GenerateFromSettings(m_frame, settings));
    EXPECT_EQ(unit.GetValueKind(), c.valueKind) << c.method;
    EXPECT_EQ(unit.GetProfileNameSuffix(), c.suffix);
    EXPECT_EQ(unit.HasValidShearParameters(), c.valid) << c.method;
  }
}

TEST_F(WindShearProfileOfFrame, TimeSeriesMethodsAggregateTheShearOfEachStep) {
  // 40 and 80 m with a shear of its own at each step; 60 m stands at a
  // shear of 0.5 against 40 m throughout and is used only as a pair.
  const std::vector<float> alphas = {0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
  // With 5.0 at 40 m, a speed of 5 * 2^a at twice the height has an exponent of exactly a; for 0.4
  // the 80 m speed is about 6.6.
  AddSpeed("WS40", 40.0f, std::vector<float>(kProfileSteps, 5.0f));
  CDataColumn& top = AddSpeed("WS80", 80.0f, std::vector<float>(kProfileSteps, 0.0f));
  for (std::size_t t = 0; t < kProfileSteps; ++t) {
    top.GetValuesForWriting(TestWriteKey())[t] = 5.0f * std::pow(2.0f, alphas[t]);
  }
  // 60 m is 1.5 times 40 m, so 5 * 1.5^0.5, about 6.12, gives the pair an exponent of 0.5 at each
  // step.
  AddSpeed("WS60", 60.0f, std::vector<float>(kProfileSteps, 5.0f * std::pow(1.5f, 0.5f)));

  // A height pair of -1 asks for the whole profile; 0 is the only pair the settings define below.
  struct SCase {
    std::int32_t method;
    std::int32_t heightPair;
    bool missingStep;
    float exponent;
    std::uint64_t steps;
  };
  // The twelve exponents add up to 4.0, so the mean is about 0.333, while the two middle values of
  // the sorted list are both 0.3. Mean and median therefore cannot be confused. Without the 0.9 of
  // step 4 the mean is 3.1 / 11, about 0.282.
  const float mean = (0.1f + 0.2f + 0.4f + 0.9f + 8 * 0.3f) / 12.0f;
  const SCase cases[] = {
      {0, -1, false, mean, kProfileSteps},
      {1, -1, false, 0.3f, kProfileSteps},
      {0, 0, false, 0.5f, kProfileSteps},                               // the pair's own shear
      {0, 5, false, mean, kProfileSteps},                               // no such pair: the whole profile
      {0, -1, true, (mean * 12.0f - 0.9f) / 11.0f, kProfileSteps - 1},  // the step 80 m misses is not analysed
  };
  for (const SCase& c : cases) {
    // Step 4 is written in every case, so no case depends on what the one before it left there.
    top.GetValuesForWriting(TestWriteKey())[4] = c.missingStep ? MissingValue : 5.0f * std::pow(2.0f, alphas[4]);
    m_frame.ClearCache(1);  // as a changer does after new values
    // The shear columns made for the previous case go as well; otherwise the new case could find a
    // series worked out from the old values.
    m_frame.ClearDerivedObjects();
    CVizadivaSettingsWindShear settings = Settings(c.method);
    // WS60 is left out of the fitted columns and enters only through the pair, so its shear of 0.5
    // cannot reach the results of the whole profile.
    settings.m_akColumnsFromWhichToCalculate = CDataFrameQuery(&m_frame).GetColumnKeysFromIDs({"WS80", "WS40"});
    settings.SetTwoHeightColumnCombinations({{"WS60", "WS40"}});
    settings.m_iSpecificHeightPair = c.heightPair;
    CVizadivaWindShearProfile unit;
    ASSERT_TRUE(unit.GenerateFromSettings(m_frame, settings));
    ASSERT_TRUE(unit.HasValidShearParameters()) << c.method;
    // Without an argument this gives the law of the method in the settings, here the time series;
    // the call with 2 further down asks for the mean profile's law.
    const CShearParametersSpeed law = unit.GetShearParameters();
    EXPECT_NEAR(law.m_fParameter, c.exponent, 1e-4f) << c.method << " " << c.heightPair;
    EXPECT_EQ(law.m_iTimeSteps, c.steps);
    EXPECT_TRUE(unit.AreShearParametersValid());
    // The aggregate profile is fitted as well.
    EXPECT_TRUE(unit.GetShearParameters(2).m_bValid);
  }
  // Equal settings find the columns made before.
  m_frame.ClearDerivedObjects();
  // Mean and median differ only in how they sum up the same series, so the second run must reuse
  // the shear column of the first and leave one entry.
  CVizadivaWindShearProfile unit;
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, Settings(0)));
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, Settings(1)));
  EXPECT_EQ(GetGingerbreadColumnContainer(m_frame).GetShearEntries().size(), 1u);
}

TEST_F(WindShearProfileOfFrame, CurvesFollowTheFittedLaws) {
  // With a negative exponent the power grows without bound towards height zero, so the curve
  // cannot begin at the ground.
  AddPowerLawMast(-0.1f);
  CVizadivaWindShearProfile unit;
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, Settings()));
  std::vector<float> heights;
  std::vector<float> speeds;
  ASSERT_TRUE(unit.GetPowerLawCurve(200.0f, heights, speeds));
  ASSERT_EQ(heights.size(), 200u);
  EXPECT_FLOAT_EQ(heights.front(), 1.1f);  // a falling law starts above the ground
  EXPECT_FLOAT_EQ(heights.back(), 200.0f);
  const CShearParametersSpeed law = unit.GetShearParameters();
  // The displacement is zero in this part, so the full 200 m enters the formula.
  EXPECT_NEAR(speeds.back(), law.m_fCoefficient * std::pow(200.0f, law.m_fParameter), 1e-4f);

  m_frame.GetColumnSlotsForWriting(TestWriteKey()).clear();
  AddPowerLawMast(0.2f);
  // The speeds were made without a displacement, so the fit is only approximate from here on. The
  // checks look at the ends of the curve and its rise, not at the exponent.
  m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_fHeight = 12.5f;
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, Settings()));
  EXPECT_EQ(unit.GetDisplacementHeightText(), "Displacement height = 12.5m");
  ASSERT_TRUE(unit.GetLogLawCurve(100.0f, heights, speeds));
  EXPECT_FLOAT_EQ(heights.front(), 12.5f);
  EXPECT_FLOAT_EQ(speeds.front(), 0.0f);  // at the displacement height
  // The curve to 100 m must hold more than 101 points for this comparison to mean anything, as
  // index 100 has to exist and lie before the last.
  EXPECT_GT(speeds.back(), speeds[100]);
}

// Stops the work as soon as the unit reports its status.
class CCancellingReceiver : public callbacks::ICallbackReceiver {
 public:
  // The empty text that ends a run is recorded but never cancels. An armed receiver therefore
  // stops a run at its first real status, after the run has begun.
  void SetStatusText(const std::string& text, bool /*flag*/) override {
    m_asTexts.push_back(text);
    if (m_bCancel && !text.empty()) {
      RequestCancel();
    }
  }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

  // Left false for the first run, which must finish to give a result worth keeping, and set before
  // the second.
  bool m_bCancel = false;
  std::vector<std::string> m_asTexts;

 private:
  // Taken when the receiver is built, so it has to be created on the thread that counts as its
  // owner.
  std::thread::id m_owner = std::this_thread::get_id();
};

TEST_F(WindShearProfileOfFrame, ACancelledRunKeepsTheEarlierResult) {
  AddPowerLawMast(0.2f);
  auto receiver = std::make_shared<CCancellingReceiver>();
  CVizadivaWindShearProfile unit;
  unit.SetCallbackReceiver(receiver);
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, Settings()));
  // A finished run reports one status text and then clears it.
  EXPECT_EQ(receiver->m_asTexts, (std::vector<std::string>{"Analyzing shear", ""}));

  // A new fit would be unmistakable: a constant 1.0 at 40 m against a mean of about 8.1 at 80 m
  // gives an exponent near 3.
  m_frame.FindColumnByID("WS40")->GetValuesForWriting(TestWriteKey()).assign(kProfileSteps, 1.0f);
  m_frame.ClearCache(1);
  receiver->m_bCancel = true;
  // A cancelled run also returns true, so the caller cannot learn from the result that the figures
  // are the earlier ones.
  EXPECT_TRUE(unit.GenerateFromSettings(m_frame, Settings()));
  EXPECT_EQ(unit.GetMeasurements().size(), 3u);
  EXPECT_NEAR(unit.GetPowerLawExponent(), 0.2f, 1e-4f);  // not fitted again

  CVizadivaWindShearProfile fresh;
  fresh.SetCallbackReceiver(receiver);
  // Here the request stands before the run starts, and with no earlier result to keep the profile
  // stays empty.
  receiver->RequestCancel();
  EXPECT_TRUE(fresh.GenerateFromSettings(m_frame, Settings()));
  EXPECT_TRUE(fresh.GetMeasurements().empty());
  EXPECT_FALSE(fresh.HasValidShearParameters());
}

TEST_F(WindShearProfileOfFrame, CopiesKeepSettingsAndFits) {
  AddPowerLawMast(0.2f);
  CVizadivaWindShearProfile unit;
  ASSERT_TRUE(unit.GenerateFromSettings(m_frame, Settings()));
  const CVizadivaWindShearProfile copy(unit);
  ASSERT_NE(copy.GetSettings(), nullptr);
  // The copy holds a settings object of its own, equal in value, so neither profile depends on the
  // life of the other.
  EXPECT_NE(copy.GetSettings(), unit.GetSettings());
  EXPECT_NEAR(copy.GetPowerLawExponent(), 0.2f, 1e-4f);
  CVizadivaWindShearProfile assigned;
  // The target was never generated and has no settings yet, so assignment must create them and not
  // only overwrite.
  assigned = copy;
  EXPECT_EQ(assigned.GetMeasurements().size(), 3u);
  EXPECT_TRUE(*assigned.GetSettings() == *unit.GetSettings());
}

// The primary speed column is found once per frame under a breakdown's
// scope: the findings must be each frame's own, outlive an inner scope and
// end with the scope that holds them, so that a later profile sees the
// frame as it is then.
TEST_F(WindShearProfileOfFrame, PrimaryColumnsFoundUnderAScopeAreEachFramesOwnAndEndWithIt) {
  // Blanks the first count steps; count must not exceed the number of values, or the fill would
  // run past the end.
  const auto withMissing = [](std::vector<float> values, std::size_t count) {
    std::fill(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count), MissingValue);
    return values;
  };
  // The three columns miss 0, 1 and 2 steps, so WS80a is the most complete. Once it misses three,
  // WS80b with one takes its place.
  CDataColumn& best = AddSpeed("WS80a", 80.0f, PowerLawSpeeds(80.0f, 0.2f));
  AddSpeed("WS80b", 80.0f, withMissing(PowerLawSpeeds(80.0f, 0.2f), 1));
  AddSpeed("WS40", 40.0f, withMissing(PowerLawSpeeds(40.0f, 0.2f), 2));
  CDataFrame other;
  SetGrid(other, "2021-03-01T00:00:00Z", kTenMinutes, kProfileSteps);
  AddColumn(other, "X60", 3, 1, 60.0f).GetValuesForWriting(TestWriteKey()) = PowerLawSpeeds(60.0f, 0.2f);
  // The other frame's column is added with the same type code, so one type serves for both frames
  // and only the frame tells the two findings apart.
  const std::int32_t speed = best.GetType();
  ASSERT_EQ(CDataFrameQuery(&m_frame).GetPrimaryColumnIDOfType(speed), "WS80a");

  // Reads the primary column from the measurement flags, which shows that generating a profile
  // uses the same findings as the direct lookup. The result is empty when no measurement is
  // flagged.
  const auto primaryOfProfile = [this] {
    CVizadivaWindShearProfile unit;
    EXPECT_TRUE(unit.GenerateFromSettings(m_frame, Settings(2, 0)));
    std::string primary;
    for (const auto& measurement : unit.GetMeasurements()) {
      if (measurement.m_bPrimaryColumn) {
        primary = measurement.m_pColumn->GetID();
      }
    }
    return primary;
  };
  {
    const CShearPrimaryColumnScope outer;
    // This lookup makes the finding that the scope keeps. It has to come before the values change,
    // or the checks below would find WS80b.
    EXPECT_EQ(CShearPrimaryColumnScope::GetPrimaryColumnID(m_frame, speed), "WS80a");
    EXPECT_EQ(CShearPrimaryColumnScope::GetPrimaryColumnID(other, speed), "X60");
    { const CShearPrimaryColumnScope inner; }
    // Found before the change: the breakdown's cells agree with each other.
    // Through a changer, as the program writes: the column's kept figures go.
    CDataColumnChangerForSettingDataPoints(best).GetValuesToReplace() = withMissing(PowerLawSpeeds(80.0f, 0.2f), 3);
    // The inner scope has ended by now, so this also shows that its end did not discard what the
    // outer one holds.
    EXPECT_EQ(CShearPrimaryColumnScope::GetPrimaryColumnID(m_frame, speed), "WS80a");
    EXPECT_EQ(primaryOfProfile(), "WS80a");
  }
  // With no scope alive the lookup still works, but searches the frame as it now stands.
  EXPECT_EQ(CShearPrimaryColumnScope::GetPrimaryColumnID(m_frame, speed), "WS80b");
  EXPECT_EQ(primaryOfProfile(), "WS80b");
}

}  // namespace
}  // namespace aeolyx_engine_lib
