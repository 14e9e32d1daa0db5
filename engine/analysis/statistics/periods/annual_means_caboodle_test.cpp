// Annual means by column with coverage blanking and their trend tests.
#include "engine/analysis/statistics/periods/annual_means_caboodle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/vane_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/known_statistics.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kAnnualHour = kMicrosecondsPerHour;
constexpr int kAnnualFirstYear = 2010;
constexpr int kYears = 12;
const float kAnnualNoise[kYears] = {0.03f, -0.02f, 0.04f, -0.05f, 0.01f, -0.03f, 0.02f, 0.05f, -0.04f, 0.0f, 0.03f, -0.01f};
const float kFlat[kYears] = {0.2f, -0.1f, 0.15f, -0.2f, 0.05f, 0.1f, -0.15f, 0.2f, -0.05f, -0.1f, 0.1f, -0.2f};

int HoursOfYear(int year) { return (year % 4 == 0 ? 366 : 365) * 24; }

// Hourly data of 2010 to 2021: "Rising" gains 0.1 a year, with 2013 at
// exactly 90 % coverage and 2015 just below it; "Flat" only wobbles.
class AnnualMeansCaboodle : public ::testing::Test {
 protected:
  void SetUp() override {
    std::uint64_t steps = 0;
    for (int j = 0; j < kYears; ++j) {
      steps += static_cast<std::uint64_t>(HoursOfYear(kAnnualFirstYear + j));
    }
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, "2010-01-01T00:00:00Z", kAnnualHour, steps);
    std::vector<float> rising;
    std::vector<float> flat;
    for (int j = 0; j < kYears; ++j) {
      const int hours = HoursOfYear(kAnnualFirstYear + j);
      const int valid = j == 3 ? hours * 9 / 10 : j == 5 ? hours * 9 / 10 - 1 : hours;
      for (int h = 0; h < hours; ++h) {
        rising.push_back(h < valid ? 6.0f + 0.1f * static_cast<float>(j) + kAnnualNoise[j] : MissingValue);
        flat.push_back(6.0f + kFlat[j]);
      }
    }
    testing::AddColumn(frame, "Rising", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = rising;
    testing::AddColumn(frame, "Flat", 3, 1, 60.0f).GetValuesForWriting(TestWriteKey()) = flat;
    m_filter = CFilterCriteria(m_workbook);
  }

  CWorkbook m_workbook;
  CFilterCriteria m_filter;
};

TEST_F(AnnualMeansCaboodle, BlanksThinYearsAndTestsTheTrend) {
  CVizadivaAnnualMeansCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, {"Mast", "Unknown"}, m_filter, 3, false));
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 2u);
  EXPECT_FLOAT_EQ(caboodle.m_fMinDataCoverage, 90.0f);
  const SAnnualMeansVizadiva& rising = caboodle.m_aVizadivas[0];
  ASSERT_EQ(rising.m_Unit.m_Periods.size(), static_cast<std::size_t>(kYears));
  const std::vector<float>& means = rising.m_TrendTests.m_afY;
  ASSERT_EQ(means.size(), static_cast<std::size_t>(kYears));
  EXPECT_NEAR(means[3], 6.3f + kAnnualNoise[3], 1e-5f);  // exactly 90 % counts
  EXPECT_EQ(means[5], MissingValue);                // just below is blanked
  EXPECT_EQ(rising.m_TrendTests.m_afX.front(), 2010.0f);
  EXPECT_EQ(rising.m_TrendTests.m_afValidX.size(), static_cast<std::size_t>(kYears - 1));
  // From R (testdata/crosscheck/annual_means_caboodle.R): slope 0.0997,
  // both tests far beyond 95 %.
  const CRegressionResultsDoubleBarrelTrendTest& trend = rising.m_TrendTests.m_DoubleBarrelTest;
  EXPECT_NEAR(trend.m_linearRegression.m_lls.m_fSlope, 0.09970064f, 1e-4f);
  EXPECT_EQ(trend.GetConclusion(95.0f), "Positive trend");
  EXPECT_EQ(caboodle.m_aVizadivas[1].m_TrendTests.m_DoubleBarrelTest.GetConclusion(95.0f), "No trend");

  // Two dataset IDs: labels name the frame.
  EXPECT_NE(rising.m_sLabel.find("Rising"), std::string::npos);
  EXPECT_EQ(caboodle.GetFirstYear(0), 2010);
  EXPECT_EQ(caboodle.GetFirstYear(12), -1);
  EXPECT_EQ(caboodle.GetYearIndex(0, 2013), 3);
  EXPECT_EQ(caboodle.GetYearCount(0, 2013), static_cast<std::uint64_t>(HoursOfYear(2013) * 9 / 10));
  EXPECT_NEAR(caboodle.GetYearMean(1, 2011).value_or(0.0f), 6.0f + kFlat[1], 1e-5f);
  EXPECT_EQ(caboodle.GetYearIndex(0, 2030), -1);
  EXPECT_EQ(caboodle.GetYearCount(0, 2030), 0u);
  EXPECT_FALSE(caboodle.GetYearMean(0, 2030).has_value());
}

TEST_F(AnnualMeansCaboodle, YearsOfAFilterStartingLater) {
  m_filter.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(testing::T("2012-01-01T00:00:00Z"), testing::T("2022-01-01T00:00:00Z")));
  CVizadivaAnnualMeansCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, {"Mast"}, m_filter, 3, true));
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 1u);  // the primary column only
  const CVizadivaTrendTests& tests = caboodle.m_aVizadivas[0].m_TrendTests;
  ASSERT_EQ(tests.m_afX.size(), 10u);
  // The means start in 2012, and so do their years.
  EXPECT_EQ(tests.m_afX.front(), 2012.0f);
  EXPECT_EQ(caboodle.GetFirstYear(0), 2012);
}

TEST(AnnualMeansCaboodleDirections, MeansAndCountsAreCircular) {
  // A vane swinging across north, 350 and 10 degrees: the circular mean is
  // north, where the plain mean would be south.
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, "2020-01-01T00:00:00Z", kAnnualHour, 366 * 24);
  std::vector<float> vane;
  for (int h = 0; h < 366 * 24; ++h) {
    vane.push_back(h % 2 == 0 ? 350.0f : 10.0f);
  }
  testing::AddColumn(frame, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = vane;
  CVizadivaAnnualMeansCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, {"Mast"}, CFilterCriteria(workbook), 5, false));
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 1u);
  EXPECT_EQ(caboodle.GetYearCount(0, 2020), 366u * 24);
  const std::optional<float> mean = caboodle.GetYearMean(0, 2020);
  ASSERT_TRUE(mean.has_value());
  EXPECT_LT(std::min(*mean, 360.0f - *mean), 0.01f) << *mean;
}

TEST(AnnualMeansCaboodleDirections, NoMeanOfAVaneWhoseSpeedIsMissingThroughout) {
  // Each vector is weighted by the vane's speed; with none there is no mean
  // of the year nor of the whole (not north), though the vane's values
  // still count.
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, "2019-01-21T00:00:00Z", kAnnualHour, 14 * 24);
  testing::AddVaneWithItsSpeed(frame, "WD", "WS", MissingValue, 200.0f, 200.0f);
  CVizadivaAnnualMeansCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, {"Mast"}, CFilterCriteria(workbook), 5, false));
  ASSERT_EQ(caboodle.m_aVizadivas.size(), 1u);
  EXPECT_EQ(caboodle.GetYearCount(0, 2019), 14u * 24);
  EXPECT_FALSE(caboodle.GetYearMean(0, 2019).has_value()) << *caboodle.GetYearMean(0, 2019);
  const CVizadivaPeriodStatsAnnual& unit = caboodle.m_aVizadivas[0].m_Unit;
  const CStatsDataColumn& total = unit.m_Total.m_StatsDirectional;
  EXPECT_EQ(total.m_nCount, 14u * 24);
  EXPECT_FALSE(GetKnownMean(total).has_value()) << total.m_fMean;
  EXPECT_FALSE(GetKnownMoMM(total, true).has_value()) << total.m_fMoMMWithCFs;
  EXPECT_FALSE(GetKnownMoMM(total, false).has_value()) << total.m_fMoMMSansCFs;
  EXPECT_EQ(unit.GetMeansOrMissing(0.0f), std::vector<float>{MissingValue});
  EXPECT_TRUE(unit.GetMeansWithCoverage(0.0f).empty());
}

TEST(AnnualMeansCaboodleInputs, EmptyListsAndMissingColumns) {
  CWorkbook workbook;
  testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 10);
  CVizadivaAnnualMeansCaboodle caboodle;
  EXPECT_FALSE(caboodle.GenerateVizadivas(workbook, {}, CFilterCriteria(workbook), 3, false));
  EXPECT_EQ(caboodle.m_eColumnType, 3);
  EXPECT_EQ(caboodle.GetFirstYear(0), -1);
  // A frame without a column of the type contributes nothing.
  EXPECT_TRUE(caboodle.GenerateVizadivas(workbook, {"Mast"}, CFilterCriteria(workbook), 6, false));
  EXPECT_TRUE(caboodle.m_aVizadivas.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
