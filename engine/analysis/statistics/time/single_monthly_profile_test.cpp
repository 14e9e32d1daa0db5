/*
 * Checks the monthly profile against figures worked out by hand on small frames built in memory.
 * Each test sets a time grid, adds columns with known values, runs Calculate and compares the
 * stored months and the derived means. Two months of data are enough to tell the kinds of
 * weighting apart, since they differ in length, coverage and value. Further cases cover directions
 * with and without a speed, steps shorter than a minute, and a profile that was never calculated.
 */
#include "engine/analysis/statistics/time/single_monthly_profile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/mean_of_monthly_means_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;

// 10-minute data of January and February: every other January step holds
// 4 (2,232 of 4,464), every February step 6.
class SingleMonthlyProfile : public ::testing::Test {
 protected:
  // The start must be midnight on 1 January: the values are placed by index, and 31 x 144 = 4,464
  // is the first step of February only then.
  void Fill(const char* start, std::size_t februaryDays) {
    SetGrid(m_frame, start, testing::kTenMinutes, (31 + februaryDays) * 144);
    CDataColumn& column = AddColumn(m_frame, "V", ToCode(EMeasurementType::OTHER), ToCode(EMeasurementSubtype::MEAN));
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = i < 31 * 144 ? (i % 2 == 0 ? 4.0f : MissingValue) : 6.0f;
    }
  }

  CDataFrame m_frame;
};

TEST_F(SingleMonthlyProfile, MeansOfMonthlyMeansAgainstAHandComputation) {
  Fill("2021-01-01T00:00", 28);
  CVizadivaSingleMonthlyProfile profile;
  ASSERT_TRUE(profile.Calculate(m_frame, "V", CFilterCriteria(m_frame)));
  EXPECT_EQ(profile.m_aMonths[0].m_nCount, 2232u);
  EXPECT_EQ(profile.m_aMonths[1].m_nCount, 4032u);
  EXPECT_EQ(profile.m_fTimeStepsPerDay, 144.0f);
  // Compared with the preference itself, not a number, so the test holds whatever the user's
  // setting is.
  EXPECT_EQ(profile.m_fMinMonthlyCoverage, GetUserPreferences().GetDownsampleMinDataCoverage1Month());
  // The ten months without steps must answer the missing value, not 0.
  std::vector<float> means(12, MissingValue);
  means[0] = 4.0f;
  means[1] = 6.0f;
  EXPECT_EQ(profile.GetMonthlyMeans(), means);
  // January covers 0.5, February 4,032 / (144 x 28.24) = 0.9915: weights
  // 15.5 and 28 days; without fractions 31 and 28.24 days.
  EXPECT_FLOAT_EQ(profile.GetMeanOfMonthlyMeans(true), (4.0f * 15.5f + 6.0f * 28.0f) / 43.5f);
  // January, though half covered, weighs its full 31 days here, which pulls the mean down to
  // 293.44 / 59.24 = 4.953 from 5.287 with fractions.
  EXPECT_FLOAT_EQ(profile.GetMeanOfMonthlyMeans(false), (4.0f * 31.0f + 6.0f * 28.24f) / 59.24f);
  // This equals the fractional mean, 5.287, because neither month exceeds its expected count:
  // 2,232 / 144 = 15.5 and 4,032 / 144 = 28 are the same weights in days.
  EXPECT_FLOAT_EQ(profile.GetCountWeightedMean(), (4.0f * 2232 + 6.0f * 4032) / 6264.0f);
}

TEST_F(SingleMonthlyProfile, ALeapFebruaryIsComplete) {
  Fill("2020-01-01T00:00", 29);
  CVizadivaSingleMonthlyProfile profile;
  ASSERT_TRUE(profile.Calculate(m_frame, "V", CFilterCriteria(m_frame)));
  EXPECT_EQ(profile.m_aMonths[1].m_nCount, 4176u);  // above 144 x 28.24: factor 1
  // Without the cap at 1 February would weigh 29 days and the mean would be 236 / 44.5 = 5.303
  // instead of 231.44 / 43.74 = 5.291.
  EXPECT_FLOAT_EQ(profile.GetMeanOfMonthlyMeans(true), (4.0f * 15.5f + 6.0f * 28.24f) / (15.5f + 28.24f));
}

// A mean direction's months are combined as wind vectors, never as numbers:
// all of January (4,464 steps) at one direction, the first 14 days of
// February (2,016 steps, completeness 2,016 / (144 x 28.24)) at another;
// lengths from the associated speed (5 m/s, then 8) or unit vectors
// without one.
TEST(SingleMonthlyProfileDirections, MonthsCombineAsWindVectors) {
  using testing::ExpectedDirectionOfTwoMonths;
  constexpr std::size_t kJanuary = 31 * 144;
  constexpr std::size_t kFebruary = 14 * 144;
  for (const testing::STwoMonthDirections& c : testing::kTwoMonthDirections) {
    SCOPED_TRACE(::testing::Message() << c.m_fJanuary << " then " << c.m_fFebruary << ", speed " << c.m_bWithSpeed);
    // A new frame for each case, so that an association made in one does not reach the next.
    CDataFrame frame;
    SetGrid(frame, "2021-01-01T00:00", testing::kTenMinutes, kJanuary + kFebruary);
    CDataColumn& speed = AddColumn(frame, "Spd", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
    std::vector<float>& speeds = speed.GetValuesForWriting(TestWriteKey());
    // The speeds are filled in the cases without an association too, which shows that a speed
    // column merely present in the frame does not weight the directions.
    std::fill(speeds.begin(), speeds.begin() + kJanuary, 5.0f);
    std::fill(speeds.begin() + kJanuary, speeds.end(), 8.0f);
    CDataColumn& direction = AddColumn(frame, "Dir", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN));
    std::vector<float>& directions = direction.GetValuesForWriting(TestWriteKey());
    std::fill(directions.begin(), directions.begin() + kJanuary, c.m_fJanuary);
    std::fill(directions.begin() + kJanuary, directions.end(), c.m_fFebruary);
    // The direction finds its speed through an expression that names the column's ID, so the name
    // must match the "Spd" added above.
    if (c.m_bWithSpeed) {
      direction.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN,
                                                                       testing::ExpressionNaming("Spd"));
    }
    // The expected lengths below rest on this link, so the case stops here if it is not as
    // intended. The comparison is by address, taken before the second column was added.
    ASSERT_EQ(direction.GetAssociatedColumn(), c.m_bWithSpeed ? &speed : nullptr);

    CVizadivaSingleMonthlyProfile profile;
    ASSERT_TRUE(profile.Calculate(frame, "Dir", CFilterCriteria(frame)));
    const double januaryLength = c.m_bWithSpeed ? 5.0 : 1.0;
    const double februaryLength = c.m_bWithSpeed ? 8.0 : 1.0;
    // 2,016 / 4,066.56 = 0.496, which makes February weigh 28.24 x 0.496 = 14 days, the days it
    // really has.
    const double februaryCompleteness = static_cast<double>(kFebruary) / (144.0 * 28.24);
    const auto expected = [&c](double januaryWeight, double februaryWeight) {
      return ExpectedDirectionOfTwoMonths(c.m_fJanuary, c.m_fFebruary, januaryWeight, februaryWeight);
    };
    // Each weight is the month's steps times its vector length: with speeds 4,464 x 5 = 22,320
    // against 2,016 x 8 = 16,128, so January prevails.
    EXPECT_NEAR(profile.GetCountWeightedMean(), expected(kJanuary * januaryLength, kFebruary * februaryLength), 1e-3f);
    EXPECT_NEAR(profile.GetMeanOfMonthlyMeans(true),
                expected(31.0 * januaryLength, 28.24 * februaryCompleteness * februaryLength), 1e-3f);
    // With whole months the balance tips: 31 x 5 = 155 against 28.24 x 8 = 225.92, so February
    // prevails when speeds are used.
    EXPECT_NEAR(profile.GetMeanOfMonthlyMeans(false), expected(31.0 * januaryLength, 28.24 * februaryLength), 1e-3f);
    // A copy keeps the months' vectors.
    EXPECT_EQ(CVizadivaSingleMonthlyProfile(profile).GetCountWeightedMean(), profile.GetCountWeightedMean());
  }
}

// Steps of 20 and 50 seconds: 20 s rounds to no whole minute and counts
// exactly, 50 s rounds to one minute.
TEST(SingleMonthlyProfileSteps, StepsPerDayOfShortSteps) {
  struct Case {
    std::int64_t step;
    float perDay;
  };
  // The steps are in microseconds. An exact count for 50 s would be 86,400 / 50 = 1,728 a day; the
  // rounding to one minute gives 1,440.
  for (const Case c : {Case{20'000'000, 4320.0f}, Case{50'000'000, 1440.0f}, Case{testing::kTenMinutes, 144.0f}}) {
    CDataFrame frame;
    SetGrid(frame, "2021-01-01T00:00", c.step, 100);
    AddColumn(frame, "V", ToCode(EMeasurementType::OTHER), ToCode(EMeasurementSubtype::MEAN));
    CVizadivaSingleMonthlyProfile profile;
    ASSERT_TRUE(profile.Calculate(frame, "V", CFilterCriteria(frame)));
    EXPECT_EQ(profile.m_fTimeStepsPerDay, c.perDay) << c.step;
    EXPECT_EQ(profile.m_aMonths[0].m_nCount, 100u);
    // Only January has values, so its weight cancels out however small its completeness, here 100
    // / (4,320 x 31) = 0.0007 for the 20 s step.
    EXPECT_FLOAT_EQ(profile.GetMeanOfMonthlyMeans(true), 1.0f);
  }
}

TEST(SingleMonthlyProfileEmpty, ResetsAndMissingColumns) {
  CVizadivaSingleMonthlyProfile profile;
  EXPECT_EQ(profile.m_fTimeStepsPerDay, -1.0f);
  EXPECT_EQ(profile.m_nPreferredDecimals, 2);
  // With no counts and no steps per day the weights are all 0, and the means must come out as 0
  // rather than NaN from a division.
  EXPECT_EQ(profile.GetCountWeightedMean(), 0.0f);
  EXPECT_EQ(profile.GetMeanOfMonthlyMeans(true), 0.0f);
  EXPECT_EQ(profile.GetMeanOfMonthlyMeans(false), 0.0f);
  EXPECT_EQ(profile.GetMonthlyMeans(), std::vector<float>(12, MissingValue));
  CDataFrame frame;
  SetGrid(frame, "2021-01-01T00:00", testing::kTenMinutes, 10);
  // A marker set before the failing call: it survives only if Calculate returns without resetting
  // the profile.
  profile.m_sLabel = "kept";
  EXPECT_FALSE(profile.Calculate(frame, "None", CFilterCriteria(frame)));
  EXPECT_EQ(profile.m_sLabel, "kept");
  profile.m_sUnitsLabel = "km/h";
  profile.ConvertUnits(ToCode(EUnit::METRES_PER_SECOND));
  EXPECT_TRUE(profile.m_sUnitsLabel.empty());
  EXPECT_EQ(profile.m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
  profile.ResetToUnits(ToCode(EUnit::KNOTS));
  EXPECT_EQ(profile.m_iUnits, ToCode(EUnit::KNOTS));
  // The label "kept" outlived ConvertUnits, which leaves it alone, but ResetToUnits runs the full
  // Reset and clears it.
  EXPECT_TRUE(profile.m_sLabel.empty());
  const CVizadivaSingleMonthlyProfile copy(profile);
  EXPECT_EQ(copy.m_iUnits, ToCode(EUnit::KNOTS));
  EXPECT_TRUE(copy.GetReceiver().expired());
}

}  // namespace
}  // namespace aeolyx_engine_lib
