// Figures of a ten-minute mast under a filter on an hourly dataset's speed:
// made of the mast's own steps that the filter lets through, against
// figures pandas gives for the same series (each hourly value holding for
// its hour's six steps).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;
using testing::AddResampledFrame;
using testing::FillValues;
using testing::kTenMinutes;
using testing::SetGrid;

constexpr std::int64_t kHourlySteps = 92 * 24;       // June to August 2019
constexpr std::int64_t kMastTenMinuteSteps = 92 * 144;  // July to September 2019
constexpr std::int64_t kMastFirstHour = 30 * 24;

float HourlySpeed(std::int64_t hour) { return static_cast<float>((hour * 37 + 11) % 160) / 10.0f; }

// The mast follows the hour's speed; every 97th step is missing.
float MastSpeed(std::int64_t step) {
  const std::int64_t hour = kMastFirstHour + step / 6;
  const float base = hour < kHourlySteps ? HourlySpeed(hour) : 0.0f;
  return step % 97 == 0 ? MissingValue : base + static_cast<float>((step * 7) % 10) / 10.0f - 0.4f;
}

// The hourly dataset comes first, so that its grid is the workbook's first
// and its record starts a month before the mast's.
class FilterOnAnotherGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto speed = ToCode(EMeasurementType::HWS);
    const auto mean = ToCode(EMeasurementSubtype::MEAN);
    CDataset& hourly = AddDataset(m_workbook, "Hourly", nullptr, 0);
    SetGrid(*hourly.m_pDataFrame, "2019-06-01T00:00:00Z", kMicrosecondsPerHour, kHourlySteps);
    FillValues(AddColumn(*hourly.m_pDataFrame, "Spd", speed, mean), kHourlySteps, HourlySpeed);
    CDataFrame& onTenMinutes = AddResampledFrame(hourly, "2019-06-01T00:00:00Z", kTenMinutes, kHourlySteps * 6);
    FillValues(AddColumn(onTenMinutes, "Spd", speed, mean), kHourlySteps * 6, [](std::int64_t step) { return HourlySpeed(step / 6); });
    CDataset& mast = AddDataset(m_workbook, "Mast", "2019-07-01T00:00:00Z", kMastTenMinuteSteps);
    m_pMast = &AddColumn(*mast.m_pDataFrame, "Spd 80m", speed, mean, 80.0f);
    FillValues(*m_pMast, kMastTenMinuteSteps, MastSpeed);
    m_filter = CFilterCriteria(m_workbook);
    m_filter.AddDataCriterionBetween(TriKey("Hourly", "", "Spd"), 5.0f, 9.0f, false);
  }

  CWorkbook m_workbook;
  CDataColumn* m_pMast = nullptr;
  CFilterCriteria m_filter;
};

struct SMonthPassing {
  std::int32_t month;
  std::uint64_t count;     // valid passing steps
  std::uint64_t passing;   // steps the filter passes
  float mean;
  float minimum;
  float maximum;
  std::int32_t days;
};

// pandas: July 1,093 valid of 1,104 passing steps, August 1,111 of 1,122,
// September (no hourly record) none.
constexpr SMonthPassing kMonthsPassing[] = {{7, 1093, 1104, 7.010613f, 4.7f, 9.4f, 31},
                                      {8, 1111, 1122, 6.985238f, 4.7f, 9.4f, 31},
                                      {9, 0, 0, 0.0f, 0.0f, 0.0f, 30}};

TEST_F(FilterOnAnotherGrid, MonthlyStatisticsOfTheRecordAreOfTheStepsThatPass) {
  CVizadivaPeriodStatsMonthly unit;
  ASSERT_TRUE(unit.Calculate(*m_pMast, m_filter, false));
  ASSERT_EQ(unit.m_Periods.size(), std::size(kMonthsPassing));
  for (std::size_t i = 0; i < std::size(kMonthsPassing); ++i) {
    const SMonthPassing& expected = kMonthsPassing[i];
    const auto& period = unit.m_Periods[i];
    SCOPED_TRACE(expected.month);
    EXPECT_EQ(period.m_nMonth, expected.month);
    EXPECT_EQ(period.m_Stats.m_nCount, expected.count);
    EXPECT_EQ(period.m_Stats.m_nPossibleTimeSteps, expected.passing);
    if (expected.count > 0) {
      EXPECT_NEAR(period.m_Stats.m_fMean, expected.mean, 1e-4f);
      EXPECT_FLOAT_EQ(period.m_Stats.m_fMin, expected.minimum);
      EXPECT_FLOAT_EQ(period.m_Stats.m_fMax, expected.maximum);
      EXPECT_FLOAT_EQ(period.GetDataRecovery(false),
                      100.0f * static_cast<float>(expected.count) / static_cast<float>(expected.passing));
    }
    // Coverage against the whole month of ten-minute steps.
    EXPECT_FLOAT_EQ(period.m_fPossibleTimeSteps, static_cast<float>(expected.days * 144));
    EXPECT_NEAR(period.m_fDataCoverage,
                100.0 * static_cast<double>(expected.count) / static_cast<double>(expected.days * 144), 1e-3);
  }
  EXPECT_EQ(unit.m_Total.m_Stats.m_nCount, 2204u);
  EXPECT_EQ(unit.m_Total.m_Stats.m_nPossibleTimeSteps, 2226u);
  EXPECT_NEAR(unit.m_Total.m_Stats.m_fMean, 6.997822f, 1e-4f);
  EXPECT_FLOAT_EQ(unit.m_Total.m_Stats.m_fMax, 9.4f);
}

TEST_F(FilterOnAnotherGrid, MonthsOfTheYearAgreeWithTheMonthsOfTheRecord) {
  CVizadivaPeriodStatsMonthly unit;
  ASSERT_TRUE(unit.Calculate(*m_pMast, m_filter, true));
  ASSERT_EQ(unit.m_Periods.size(), 12u);
  for (const SMonthPassing& expected : kMonthsPassing) {
    const auto& period = unit.m_Periods[static_cast<std::size_t>(expected.month - 1)];
    SCOPED_TRACE(expected.month);
    EXPECT_EQ(period.m_Stats.m_nCount, expected.count);
    EXPECT_EQ(period.m_Stats.m_nPossibleTimeSteps, expected.passing);
    if (expected.count > 0) {
      EXPECT_NEAR(period.m_Stats.m_fMean, expected.mean, 1e-4f);
      EXPECT_FLOAT_EQ(period.m_Stats.m_fMax, expected.maximum);
    }
  }
}

// The tables window and the report make their monthly, quarterly and
// annual tables from the dataset's settings: of the mast's own steps that
// pass, each period's recovery against those (pandas: 2,204 of 2,226 over
// the record) and its coverage, the all-data row's too, against the
// calendar periods' ten-minute steps.
TEST_F(FilterOnAnotherGrid, TheTablesOfTheSettingsAreOfTheStepsThatPassOnTheMastsGrid) {
  CVizadivaSettings settings(*m_workbook.FindDataset("Mast"));
  settings.m_kValueColumn = m_pMast->GetTriKey();
  settings.m_FilterCriteria = m_filter;
  CVizadivaPeriodStatsMonthly monthly;
  ASSERT_TRUE(monthly.Generate(m_workbook, settings));
  CVizadivaPeriodStatsQuarterly quarterly;
  ASSERT_TRUE(quarterly.Generate(m_workbook, settings));
  CVizadivaPeriodStatsAnnual annual;
  ASSERT_TRUE(annual.Generate(m_workbook, settings));
  ASSERT_EQ(quarterly.m_Periods.size(), 1u);
  ASSERT_EQ(monthly.m_Periods.size(), std::size(kMonthsPassing));
  for (std::size_t i = 0; i < std::size(kMonthsPassing); ++i) {
    SCOPED_TRACE(kMonthsPassing[i].month);
    EXPECT_EQ(monthly.m_Periods[i].m_Stats.m_nCount, kMonthsPassing[i].count);
    EXPECT_EQ(monthly.m_Periods[i].m_Stats.m_nPossibleTimeSteps, kMonthsPassing[i].passing);
  }
  ASSERT_EQ(annual.m_Periods.size(), 1u);
  EXPECT_EQ(annual.m_Periods[0].m_nYear, 2019);
  const struct {
    const char* szTable;
    const CVizadivaPeriodStats::CVizadivaStatisticsObject& period;
    float calendarSteps;
  } tables[] = {{"July", monthly.m_Periods[0], 31.0f * 144.0f},
                {"2019", annual.m_Periods[0], 365.0f * 144.0f},
                {"2019 Q3", quarterly.m_Periods[0], 92.0f * 144.0f},
                {"the months' all data", monthly.m_Total, 92.0f * 144.0f},
                {"the quarters' all data", quarterly.m_Total, 92.0f * 144.0f},
                {"the years' all data", annual.m_Total, 365.0f * 144.0f}};
  for (const auto& table : tables) {
    SCOPED_TRACE(table.szTable);
    const bool wholeRecord = std::string(table.szTable) != "July";
    EXPECT_EQ(table.period.m_Stats.m_nCount, wholeRecord ? 2204u : 1093u);
    EXPECT_EQ(table.period.m_Stats.m_nPossibleTimeSteps, wholeRecord ? 2226u : 1104u);
    EXPECT_NEAR(table.period.m_Stats.m_fMean, wholeRecord ? 6.997822f : 7.010613f, 1e-4f);
    EXPECT_NEAR(table.period.m_fDataCoverage,
                100.0f * static_cast<float>(table.period.m_Stats.m_nCount) / table.calendarSteps, 1e-3f);
  }
}

// The sensor summary's and the availability's figures: possible steps of
// each dataset counted on its own grid, never above its valid ones.
TEST_F(FilterOnAnotherGrid, RecoveryOfEachDatasetIsCountedOnItsOwnGrid) {
  const CStatsDataColumn mast = GetCachedStatsForKey(m_workbook, m_pMast->GetTriKey(), m_filter, true);
  EXPECT_EQ(mast.m_nCount, 2204u);
  EXPECT_EQ(mast.m_nPossibleTimeSteps, 2226u);
  EXPECT_NEAR(mast.m_fMean, 6.997822f, 1e-4f);
  // pandas: 553 of the 2,208 hours pass, every one valid.
  const CStatsDataColumn hourly = GetCachedStatsForKey(m_workbook, TriKey("Hourly", "", "Spd"), m_filter, false);
  EXPECT_EQ(hourly.m_nCount, 553u);
  EXPECT_EQ(hourly.m_nPossibleTimeSteps, 553u);
  // A condition no value meets passes no step of either, on any grid.
  CFilterCriteria none(m_workbook);
  none.AddDataCriterionBetween(TriKey("Hourly", "", "Spd"), 50.0f, 60.0f, false);
  for (const TriKey& key : {m_pMast->GetTriKey(), TriKey("Hourly", "", "Spd")}) {
    const CStatsDataColumn stats = GetCachedStatsForKey(m_workbook, key, none, false);
    EXPECT_EQ(stats.m_nCount, 0u) << key.ToString();
    EXPECT_EQ(stats.m_nPossibleTimeSteps, 0u) << key.ToString();
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
