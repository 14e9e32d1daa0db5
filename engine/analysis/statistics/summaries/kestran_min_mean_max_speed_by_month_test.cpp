/*
 * Checks the monthly speed table on small synthetic datasets whose counts and means can be worked
 * out by hand. SByMonthMast builds the workbook, the columns and the settings, and each test runs
 * Generate on them. The tests cover how a period is cut into calendar months, the use of a
 * resampled frame when the filter is set to its grid, and what survives a run whose column does
 * not exist.
 */
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed_by_month.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Ten-minute steps in a day: 24 * 60 / 10 = 144.
constexpr std::uint64_t kByMonthStepsPerDay = 144;

// A 10-minute dataset from the start for the days given, with a mean speed
// column WS and its minimum child.
struct SByMonthMast {
  CWorkbook m_workbook;
  // Points into a dataset held by m_workbook, so it is valid only as long as that dataset is.
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;

  SByMonthMast(const char* start, std::uint64_t days) {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", start, days * kByMonthStepsPerDay).m_pDataFrame.get();
    CDataColumn& speed = testing::AddColumn(*m_pFrame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
    CDataColumn& minimum = testing::AddColumn(*m_pFrame, "WS_Min", ToCode(EMeasurementType::HWS), 3, 80.0f);
    std::vector<float>& values = speed.GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Each whole hour holds 0, 1, 2, 3, 4 and 5, whose mean is 15 / 6 = 2.5. Any span of whole
      // days therefore has the mean 2.5, whatever its length.
      values[i] = static_cast<float>(i % 6);  // 0 to 5 within each hour
    }
    minimum.GetValuesForWriting(TestWriteKey()).assign(values.size(), 0.5f);
    // The link is what ties WS_Min to WS as its child. No maximum is linked, which is why the
    // tests expect empty maximum statistics.
    speed.GetLinksForWriting(TestWriteKey()).push_back({"WS_Min", LINK_TO_STATISTIC});
    m_settings.m_kValueColumn = TriKey("Mast", "", "WS");
    m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  }
};

TEST(KestranMinMeanMaxSpeedByMonth, TheCalendarMonthsThePeriodTouches) {
  struct SCase {
    const char* m_pName;
    const char* m_pStart;
    std::uint64_t m_nDays;
    std::int64_t m_iStartYear;
    std::int64_t m_iStartMonth;
    std::vector<std::uint64_t> m_aDaysPerMonth;
  };
  // The start month counts from zero, so 10 is November. From 15 November, 87 days split into 16 +
  // 31 + 31 + 9. From 1 January 2020, 60 days are 31 + 29 in a leap year and end exactly at
  // midnight on 1 March, which must not add a third, empty month.
  const std::vector<SCase> cases = {
      {"over New Year", "2019-11-15T00:00Z", 87, 2019, 10, {16, 31, 31, 9}},
      {"ending at midnight on 1 March", "2020-01-01T00:00Z", 60, 2020, 0, {31, 29}},
      {"within one month", "2020-03-03T00:00Z", 17, 2020, 2, {17}},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.m_pName);
    SByMonthMast mast(testCase.m_pStart, testCase.m_nDays);
    CVizadivaKESTRANMinMeanMaxSpeedByMonth unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.m_settings));
    EXPECT_EQ(unit.m_iStartYear, testCase.m_iStartYear);
    EXPECT_EQ(unit.m_iStartMonth, testCase.m_iStartMonth);
    ASSERT_EQ(unit.m_aMonths.size(), testCase.m_aDaysPerMonth.size());
    for (std::size_t m = 0; m < unit.m_aMonths.size(); ++m) {
      const auto& month = unit.m_aMonths[m];
      EXPECT_EQ(month.m_MeanStats.m_nCount, testCase.m_aDaysPerMonth[m] * kByMonthStepsPerDay) << "month " << m;
      EXPECT_FLOAT_EQ(month.m_MeanStats.m_fMean, 2.5f);
      EXPECT_FLOAT_EQ(month.m_MinStats.m_fMean, 0.5f);
      EXPECT_EQ(month.m_MaxStats.m_nCount, 0u) << "no maximum child: default statistics";
    }
    // The monthly day counts of each case add up to its number of days, so the overall count also
    // equals the sum over the months.
    EXPECT_EQ(unit.m_Overall.m_MeanStats.m_nCount, testCase.m_nDays * kByMonthStepsPerDay);
    EXPECT_EQ(unit.m_Overall.m_MinStats.m_nCount, testCase.m_nDays * kByMonthStepsPerDay);
    EXPECT_EQ(unit.m_Overall.m_MaxStats.m_nCount, 0u);
    EXPECT_EQ(unit.m_sLabel, mast.m_pFrame->FindColumnByID("WS")->GetLabel(false));
    EXPECT_EQ(unit.m_iTimeStepMinutes, 10);
    EXPECT_EQ(unit.m_nDecimals, mast.m_pFrame->FindColumnByID("WS")->GetPreferredUnits());
  }
}

TEST(KestranMinMeanMaxSpeedByMonth, OnTheFiltersGrid) {
  SByMonthMast mast("2020-01-01T00:00Z", 60);
  // Covers the same 60 days as the ten-minute frame, in 60 * 24 = 1440 hourly steps.
  CDataFrame& hourly = testing::AddResampledFrame(*mast.m_workbook.m_apDatasets.front(), "2020-01-01T00:00Z",
                                                  kMicrosecondsPerHour, 60 * 24);
  CDataColumn& speed = testing::AddColumn(hourly, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
  std::vector<float>& values = speed.GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The six-step pattern now spans six hours and fits four times into a day, so the mean of
    // whole days is again 2.5.
    values[i] = static_cast<float>(i % 6);
  }
  // Only the filter moves to the hourly grid; the value column's key still names the column of the
  // dataset. The 60-minute step and the hourly counts below show that the resampled column was
  // analysed.
  mast.m_settings.m_FilterCriteria.SetTimeContext(hourly);
  CVizadivaKESTRANMinMeanMaxSpeedByMonth unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.m_settings));
  EXPECT_EQ(unit.m_iTimeStepMinutes, 60);
  ASSERT_EQ(unit.m_aMonths.size(), 2u);
  // January gives 31 * 24 = 744 hourly steps; on the ten-minute grid it would be 4464.
  EXPECT_EQ(unit.m_aMonths[0].m_MeanStats.m_nCount, 31u * 24u);
  EXPECT_EQ(unit.m_aMonths[1].m_MeanStats.m_nCount, 29u * 24u);
  EXPECT_FLOAT_EQ(unit.m_Overall.m_MeanStats.m_fMean, 2.5f);
}

TEST(KestranMinMeanMaxSpeedByMonth, AMissingColumnChangesOnlyTheKey) {
  SByMonthMast mast("2020-01-01T00:00Z", 10);
  CVizadivaKESTRANMinMeanMaxSpeedByMonth unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.m_settings));
  CVizadivaSettings missing = mast.m_settings;
  missing.m_kValueColumn = TriKey("Mast", "", "Gone");
  // The same unit runs again, so the one month and the 10 * 144 = 1440 steps checked below are
  // left from the first run.
  EXPECT_FALSE(unit.Generate(mast.m_workbook, missing));
  EXPECT_EQ(unit.m_kColumn, missing.m_kValueColumn);
  EXPECT_EQ(unit.m_aMonths.size(), 1u);
  EXPECT_EQ(unit.m_Overall.m_MeanStats.m_nCount, 10u * kByMonthStepsPerDay);
}

}  // namespace
}  // namespace aeolyx_engine_lib
