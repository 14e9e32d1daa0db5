/*
 * Checks the rating of a site by its power density at 50 m, from the sensors of a frame to the
 * class and its texts. The fixture builds frames whose density columns are constant, so that the
 * expected mean of each sensor is known beforehand and only the merging, the fit and the rating
 * are under test. One test uses two months with different densities to check the averaging itself.
 * The class limits and names are tested without a frame.
 */
#include "engine/analysis/statistics/profiles/vizadiva_wind_power_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// One height serves both the speed column and its density column.
struct SSensor {
  float m_fHeight;
  float m_fDensity;  // every step of the linked density column
};

// 31 days of 144 ten-minute steps, 4464 in all.
constexpr std::uint64_t kJanuarySteps = 31 * 144;

// January 2020 on a 10-minute grid: a mean speed column per sensor, each
// with its linked power density column.
class WindPowerClass : public ::testing::Test {
 protected:
  // Each call adds another dataset to m_workbook, so a test that needs several frames clears
  // m_apDatasets in between. With linked false the density columns exist and hold data, but no
  // speed column leads to them.
  CDataFrame& MakeFrame(const std::vector<SSensor>& sensors, bool linked = true) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00Z", kJanuarySteps).m_pDataFrame;
    for (std::size_t i = 0; i < sensors.size(); ++i) {
      const std::string suffix = std::to_string(i);
      CDataColumn& speed = testing::AddColumn(frame, "S" + suffix, 3, 1, sensors[i].m_fHeight);
      CDataColumn& density =
          testing::AddColumn(frame, "WPD" + suffix, ToCode(EMeasurementType::WPD), 1, sensors[i].m_fHeight);
      // With one value at every step, the mean of monthly means is that value whichever
      // completeness form is used.
      density.GetValuesForWriting(TestWriteKey()).assign(kJanuarySteps, sensors[i].m_fDensity);
      if (linked) {
        speed.GetLinksForWriting(TestWriteKey()).push_back({density.GetID(), LINK_TO_CALCULATED_WPD});
      }
    }
    return frame;
  }

  // Sets fractional completeness for the tests that do not choose a form themselves.
  testing::CStatisticsTestPreferences m_preferences{true};
  CWorkbook m_workbook;
};

// Covers the direct reading at 50 m, the merging of equal heights and the fit. The sensor at
// 50.004 m lies within the relative tolerance; the one at 60 m does not, so the density keeps its
// cleared value of -1 although Calculate returns true. The three-height case lists its sensors out
// of order, which gives the check of the sorting something to find.
TEST_F(WindPowerClass, DensityAt50mFromOneOrMoreHeights) {
  struct SCase {
    const char* m_pName;
    std::vector<SSensor> m_aSensors;
    std::size_t m_nObservations;
    bool m_bFit;
    float m_fDensity;  // at 50 m
    const char* m_pClassText;
    const char* m_pDensityText;
  };
  // The two- and three-height densities are least-squares lines of
  // ln(density) on ln(height), computed apart in double precision.
  const std::vector<SCase> cases = {
      {"one sensor at 50 m", {{50.0f, 350.0f}}, 1, false, 350.0f, "3  (Fair)", "350 W/m\u00b2"},
      {"one sensor at 50.004 m", {{50.004f, 1234.4f}}, 1, false, 1234.4f, "7  (Superb)", "1,234 W/m\u00b2"},
      {"one sensor at 60 m", {{60.0f, 350.0f}}, 1, false, -1.0f, "n/a", "n/a"},
      {"two sensors at 50 m", {{50.0f, 300.0f}, {50.0f, 400.0f}}, 1, false, 350.0f, "3  (Fair)", "350 W/m\u00b2"},
      {"40 and 80 m", {{40.0f, 300.0f}, {80.0f, 450.0f}}, 2, true, 341.82985f, "3  (Fair)", "342 W/m\u00b2"},
      {"30, 50 and 80 m",
       {{30.0f, 250.0f}, {80.0f, 470.0f}, {50.0f, 330.0f}},
       3,
       true,
       341.43827f,
       "3  (Fair)",
       "341 W/m\u00b2"},
      {"a height without density is left out of the fit",
       {{40.0f, 300.0f}, {80.0f, 450.0f}, {60.0f, 0.0f}},
       3,
       true,
       341.82985f,
       "3  (Fair)",
       "342 W/m\u00b2"},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.m_pName);
    // Leaves each case with a single dataset in the workbook.
    m_workbook.m_apDatasets.clear();
    const CDataFrame& frame = MakeFrame(testCase.m_aSensors);
    CVizadivaWindPowerClass unit;
    ASSERT_TRUE(unit.Calculate(frame, CFilterCriteria(frame)));
    ASSERT_EQ(unit.m_aObservations.size(), testCase.m_nObservations);
    // The strict comparison also fails when two observations share a height, that is, when equal
    // heights were not merged.
    for (std::size_t i = 1; i < unit.m_aObservations.size(); ++i) {
      EXPECT_GT(unit.m_aObservations[i - 1].first, unit.m_aObservations[i].first) << "highest first";
    }
    EXPECT_EQ(unit.m_bFitValid, testCase.m_bFit);
    // The tolerance leaves room for the single-precision logarithms and exponential of the fit.
    EXPECT_NEAR(unit.m_fDensityAt50m, testCase.m_fDensity, 2e-3f);
    EXPECT_EQ(unit.GetClassText(), testCase.m_pClassText);
    EXPECT_EQ(unit.GetDensityText(), testCase.m_pDensityText);
    // A lone sensor at 50 m has a valid density but no curve, since nothing was fitted.
    EXPECT_EQ(unit.m_aFittedCurve.size(), testCase.m_bFit ? 100u : 0u);
  }
}

TEST_F(WindPowerClass, TheFitAndItsCurve) {
  const CDataFrame& frame = MakeFrame({{40.0f, 300.0f}, {80.0f, 450.0f}});
  CVizadivaWindPowerClass unit;
  ASSERT_TRUE(unit.Calculate(frame, CFilterCriteria(frame)));
  // Two points fix the line: ln(450 / 300) / ln(80 / 40), about 0.585.
  EXPECT_NEAR(unit.m_fSlope, std::log(1.5) / std::log(2.0), 1e-5);
  // This is ln 300 - 0.585 * ln 40, or 5.7038 - 2.1579.
  EXPECT_NEAR(unit.m_fIntercept, 3.5459263f, 1e-4f);
  // A line through two points leaves no residual, so R² is 1.
  EXPECT_NEAR(unit.m_fR2, 1.0f, 1e-5f);
  // From 10 m (below the lowest sensor) to the highest sensor, on the line.
  EXPECT_FLOAT_EQ(unit.m_aFittedCurve.front().first, 10.0f);
  EXPECT_FLOAT_EQ(unit.m_aFittedCurve.back().first, 80.0f);
  EXPECT_NEAR(unit.m_aFittedCurve.back().second, 450.0f, 0.05f);
  // 10 m is a quarter of 40 m, so the power law scales the 300 W/m² there by 0.25 to the slope,
  // which gives about 133 W/m².
  EXPECT_NEAR(unit.m_aFittedCurve.front().second, 300.0f * std::pow(0.25f, unit.m_fSlope), 0.05f);

  // Sensors below 50 m: the curve still reaches the rated height.
  m_workbook.m_apDatasets.clear();
  const CDataFrame& low = MakeFrame({{20.0f, 200.0f}, {30.0f, 250.0f}});
  // The unit is used again as it is and relies on Calculate to drop the earlier observations and
  // curve.
  ASSERT_TRUE(unit.Calculate(low, CFilterCriteria(low)));
  EXPECT_FLOAT_EQ(unit.m_aFittedCurve.front().first, 10.0f);
  EXPECT_FLOAT_EQ(unit.m_aFittedCurve.back().first, 50.0f);
  EXPECT_EQ(unit.m_iHeightDecimals, 0) << "whole metres need no decimals";
  m_workbook.m_apDatasets.clear();
  const CDataFrame& half = MakeFrame({{20.0f, 200.0f}, {30.5f, 250.0f}});
  ASSERT_TRUE(unit.Calculate(half, CFilterCriteria(half)));
  // The half metre in 30.5 needs one decimal, and that count holds for the whole list of heights.
  EXPECT_EQ(unit.m_iHeightDecimals, 1);
}

// Two ways to get false: densities that no speed column links to, and densities that are all too
// low.
TEST_F(WindPowerClass, NothingToRate) {
  const CDataFrame& unlinked = MakeFrame({{50.0f, 350.0f}}, false);
  CVizadivaWindPowerClass unit;
  EXPECT_FALSE(unit.Calculate(unlinked, CFilterCriteria(unlinked)));
  m_workbook.m_apDatasets.clear();
  // The limit is exclusive, so the sensor with 0.1 W/m² does not count either.
  const CDataFrame& weak = MakeFrame({{50.0f, 0.1f}, {80.0f, 0.05f}});
  EXPECT_FALSE(unit.Calculate(weak, CFilterCriteria(weak)));
  EXPECT_FALSE(unit.m_bValid);
  EXPECT_EQ(unit.GetClassText(), "n/a");
}

// The density is the mean of monthly means in the form the preferences ask
// for: January complete at 300 W/m², ten days of February at 600 W/m².
TEST_F(WindPowerClass, MeanOfMonthlyMeansByPreference) {
  // 4464 steps of January and 1440 of February, so the second month is only about a third complete
  // and its weight depends on the completeness form.
  constexpr std::uint64_t kSteps = kJanuarySteps + 10 * 144;
  CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00Z", kSteps).m_pDataFrame;
  CDataColumn& speed = testing::AddColumn(frame, "S50", 3, 1, 50.0f);
  CDataColumn& density = testing::AddColumn(frame, "WPD50", ToCode(EMeasurementType::WPD), 1, 50.0f);
  std::vector<float>& values = density.GetValuesForWriting(TestWriteKey());
  std::fill(values.begin() + kJanuarySteps, values.end(), 600.0f);
  std::fill(values.begin(), values.begin() + kJanuarySteps, 300.0f);
  speed.GetLinksForWriting(TestWriteKey()).push_back({"WPD50", LINK_TO_CALCULATED_WPD});
  const CFilterCriteria filter(frame);
  std::vector<float> found;
  // One pass for each form; the means are kept for the comparison after the loop.
  for (const bool fractional : {true, false}) {
    SCOPED_TRACE(fractional);
    // Has to exist before Calculate, which reads the preference while it runs, and lasts for one
    // pass of the loop.
    testing::CStatisticsTestPreferences preferences(fractional);
    CVizadivaWindPowerClass unit;
    ASSERT_TRUE(unit.Calculate(frame, filter));
    // The only sensor is at 50 m, so no fit changes the mean and it can be compared with the mean
    // computed directly from the column.
    EXPECT_NEAR(unit.m_fDensityAt50m, GetColumnMeanOfMonthlyMeans(density, filter, fractional), 1e-3f);
    found.push_back(unit.m_fDensityAt50m);
  }
  // Shows that the data tell the two forms apart; with equal means the check above would pass even
  // if the preference were ignored.
  EXPECT_NE(found[0], found[1]);
}

TEST(WindPowerClassBoundaries, ABoundaryBelongsToTheClassAbove) {
  // Values just below a limit are paired with the limit itself: 199.99 is class 1 and 200 is class
  // 2. The last, 1e6, reaches the row with the infinite limit.
  const std::vector<std::pair<float, std::int64_t>> cases = {
      {-0.5f, 0}, {0.0f, 1},    {199.99f, 1}, {200.0f, 2},    {299.9f, 2},    {300.0f, 3},  {400.0f, 4},
      {500.0f, 5}, {600.0f, 6}, {799.9f, 6},  {800.0f, 7},    {1999.9f, 7},   {2000.0f, 8}, {1e6f, 8},
  };
  for (const auto& [density, expected] : cases) {
    EXPECT_EQ(CVizadivaWindPowerClass::GetClassOfDensity(density), expected) << density;
  }
  // 0 and 9 lie just outside the table on either side. Classes 7 and 8 share a name, so a name
  // does not identify its class.
  const std::vector<std::pair<std::int64_t, const char*>> names = {
      {0, "n/a"},       {1, "Poor"},        {2, "Marginal"}, {3, "Fair"},   {4, "Good"},
      {5, "Excellent"}, {6, "Outstanding"}, {7, "Superb"},   {8, "Superb"}, {9, "n/a"},
  };
  for (const auto& [powerClass, name] : names) {
    EXPECT_EQ(CVizadivaWindPowerClass::GetClassName(powerClass), name) << powerClass;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
