// The mean of monthly means table: month sizes, completeness factors and
// the three long-term means.
#include "engine/analysis/statistics/periods/vizadiva_momm.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kJanuary = 31 * 144;
constexpr std::uint64_t kFebruary = 28 * 144;

// January 2021 at 5 m/s and February 2021 at 7 m/s, complete, ten-minute.
class MeanOfMonthlyMeans : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& frame =
        *testing::AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", kJanuary + kFebruary).m_pDataFrame;
    std::vector<float> values(kJanuary, 5.0f);
    values.resize(kJanuary + kFebruary, 7.0f);
    m_pColumn = &testing::AddColumn(frame, "WS", 3, 1, 80.0f);
    m_pColumn->GetValuesForWriting(TestWriteKey()) = values;
    m_settings.m_kValueColumn = m_pColumn->GetTriKey();
    m_settings.m_FilterCriteria = CFilterCriteria(m_workbook);
  }

  CWorkbook m_workbook;
  CDataColumn* m_pColumn = nullptr;
  CVizadivaSettings m_settings;
};

// The direction two wind vectors of the given weights (speed times the
// month's weight) come from.
float DirectionOfWeighted(float first, double firstWeight, float second, double secondWeight) {
  const double kRadians = std::acos(-1.0) / 180.0;
  const double degrees = std::atan2(firstWeight * std::sin(first * kRadians) + secondWeight * std::sin(second * kRadians),
                                    firstWeight * std::cos(first * kRadians) + secondWeight * std::cos(second * kRadians)) /
                         kRadians;
  return static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees);
}

// A vane at 350 degrees in January and 10 in February, with the speed as
// its associated column: the three means combine the months' wind vectors
// (as numbers they would be near 186 degrees).
TEST_F(MeanOfMonthlyMeans, DirectionsCombineTheMonthsVectors) {
  CDataFrame& frame = *m_pColumn->GetDataFrame();
  CDataColumn& vane = testing::AddColumn(frame, "WD", 5, 1, 78.0f);
  std::vector<float> values(kJanuary, 350.0f);
  values.resize(kJanuary + kFebruary, 10.0f);
  vane.GetValuesForWriting(TestWriteKey()) = values;
  vane.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, testing::ExpressionNaming("WS"));
  m_settings.m_kValueColumn = vane.GetTriKey();
  CVizadivaMoMM unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_NEAR(unit.m_aMonths[0].m_Stats.m_fMean, 350.0f, 1e-3f);
  EXPECT_NEAR(unit.m_aMonths[1].m_Stats.m_fMean, 10.0f, 1e-3f);
  const double cf = 4032.0 / 4066.56;
  EXPECT_NEAR(unit.GetSimpleMean(), DirectionOfWeighted(350.0f, kJanuary * 5.0, 10.0f, kFebruary * 7.0), 1e-3f);
  EXPECT_NEAR(unit.GetMoMM(), DirectionOfWeighted(350.0f, 31.0 * 5.0, 10.0f, 28.24 * 7.0), 1e-3f);
  EXPECT_NEAR(unit.GetMoMMWithCF(), DirectionOfWeighted(350.0f, 31.0 * 5.0, 10.0f, 28.24 * cf * 7.0), 1e-3f);
}

TEST_F(MeanOfMonthlyMeans, MonthSizesAndCompleteness) {
  CVizadivaMoMM unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  const CVizadivaMoMM::CMonthlyStats& january = unit.m_aMonths[0];
  const CVizadivaMoMM::CMonthlyStats& february = unit.m_aMonths[1];
  EXPECT_EQ(january.m_Stats.m_nCount, kJanuary);
  EXPECT_FLOAT_EQ(january.m_fCompletenessFactor, 1.0f);
  EXPECT_FLOAT_EQ(january.m_fTimeStepsPerDay, 144.0f);
  // A whole non-leap February against the mean February of 28.24 days.
  EXPECT_FLOAT_EQ(february.m_fMonthSizeInDays, 28.24f);
  EXPECT_NEAR(february.m_fCompletenessFactor, 4032.0f / 4066.56f, 1e-6f);
  EXPECT_EQ(unit.m_aMonths[2].m_Stats.m_nCount, 0u);
  EXPECT_EQ(unit.m_aMonths[2].m_fCompletenessFactor, 0.0f);

  EXPECT_EQ(unit.GetTotalValidPoints(), static_cast<std::int64_t>(kJanuary + kFebruary));
  EXPECT_FLOAT_EQ(unit.GetTotalValidDays(), 59.0f);
  EXPECT_FLOAT_EQ(unit.GetSumMonthSize(), 31.0f + 28.24f);  // the months with data
  EXPECT_NEAR(unit.GetSimpleMean(), (kJanuary * 5.0f + kFebruary * 7.0f) / (kJanuary + kFebruary), 1e-5f);
  // Months without data weigh nothing: only January and February count.
  EXPECT_NEAR(unit.GetMoMM(), (31.0f * 5.0f + 28.24f * 7.0f) / (31.0f + 28.24f), 1e-5f);
  const float cf = 4032.0f / 4066.56f;
  EXPECT_NEAR(unit.GetMoMMWithCF(), (31.0f * 5.0f + 28.24f * cf * 7.0f) / (31.0f + 28.24f * cf), 1e-5f);
  EXPECT_EQ(unit.m_iDecimals, 5);  // means from 0 to 7
  EXPECT_EQ(unit.m_sColumnLabel, m_pColumn->GetLabel(false));
}

TEST_F(MeanOfMonthlyMeans, DecimalsFollowTheLargestMean) {
  // Five decimals less the larger order of magnitude of the monthly means
  // (empty months count as 0), at least none.
  const struct {
    float m_fJanuary;
    float m_fFebruary;
    std::int64_t m_iDecimals;
  } cases[] = {{0.5f, 9.7f, 5}, {3.0f, 1234.0f, 2}, {250000.0f, 1.0f, 0}};
  for (const auto& c : cases) {
    std::vector<float> values(kJanuary, c.m_fJanuary);
    values.resize(kJanuary + kFebruary, c.m_fFebruary);
    m_pColumn->GetValuesForWriting(TestWriteKey()) = values;
    m_pColumn->ClearCache(0);  // as a changer does after writing
    CVizadivaMoMM unit;
    ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
    EXPECT_EQ(unit.m_iDecimals, c.m_iDecimals) << c.m_fFebruary;
  }
}

TEST_F(MeanOfMonthlyMeans, NoDataAndMissingInputs) {
  m_pColumn->GetValuesForWriting(TestWriteKey()).assign(kJanuary + kFebruary, MissingValue);
  CVizadivaMoMM unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.GetSimpleMean(), 0.0f);
  EXPECT_EQ(unit.GetMoMM(), 0.0f);
  EXPECT_EQ(unit.GetMoMMWithCF(), 0.0f);
  // A revision the dataset does not hold: false, the months stay.
  unit.m_aMonths[0].m_fCompletenessFactor = 0.5f;
  m_settings.m_kValueColumn = TriKey("Mast", "Unknown revision", "WS");
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_aMonths[0].m_fCompletenessFactor, 0.5f);
}

// Ten-second data: a step that rounds to no whole minute counts exactly,
// 8640 a day, so a complete day has a completeness of a day over the
// month's days rather than 0.
TEST(MeanOfMonthlyMeansSubMinute, CompletenessOfTenSecondData) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Lidar", nullptr, 0).m_pDataFrame;
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", 10'000'000, 8640);
  CDataColumn& column = testing::AddColumn(frame, "WS", 3, 1, 80.0f);
  CVizadivaSettings settings;
  settings.m_kValueColumn = column.GetTriKey();
  settings.m_FilterCriteria = CFilterCriteria(workbook);
  CVizadivaMoMM unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  EXPECT_FLOAT_EQ(unit.m_aMonths[0].m_fTimeStepsPerDay, 8640.0f);
  EXPECT_NEAR(unit.m_aMonths[0].m_fCompletenessFactor, 1.0f / 31.0f, 1e-6f);
  EXPECT_NEAR(unit.GetMoMMWithCF(), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
