/*
 * Checks the year-by-month table on a hand-countable series with a different constant value in
 * each of three calendar years. The fixture builds the workbook, the frame and the settings; the
 * tests change the filter or the key and call Generate again. Counts are written as days times 24,
 * so each expectation can be checked against a calendar.
 */
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;

// Hourly data from 15 November 2019 to 20 February 2021; the value of a
// step is 0.5 in 2019, 12 in 2020 and 3 in 2021.
class StatisticsByYearAndMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    // 16 days of November and 31 of December make 47, 2020 is a leap year with 366, and 31 days of
    // January with 20 of February make 51: 464 days or 11136 hours.
    const std::int64_t hours = (47 + 366 + 51) * 24;
    SetGrid(*m_pFrame, "2019-11-15T00:00:00Z", kMicrosecondsPerHour, static_cast<std::uint64_t>(hours));
    CDataColumn& column = AddColumn(*m_pFrame, "V", ToCode(EMeasurementType::OTHER), ToCode(EMeasurementSubtype::MEAN));
    // The values change at index 1128 (47 * 24), the start of 2020, and at 9912 (413 * 24), the
    // start of 2021. Writing by index needs a column that already holds a value for every hour, so
    // the grid is set before the column is added.
    for (std::int64_t i = 0; i < hours; ++i) {
      column.GetValuesForWriting(TestWriteKey())[static_cast<std::size_t>(i)] =
          i < 47 * 24 ? 0.5f : (i < (47 + 366) * 24 ? 12.0f : 3.0f);
    }
    m_settings.m_kValueColumn = column.GetTriKey();
    m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  }

  CWorkbook m_workbook;
  // Points into the dataset held by m_workbook, so it is valid only as long as the workbook keeps
  // that dataset.
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(StatisticsByYearAndMonth, EveryMonthOfEveryYearOfTheRange) {
  CVizadivaStatisticsByYearAndMonth unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_Years.size(), 3u);
  EXPECT_EQ(unit.m_Years[0].m_nYear, 2019);
  EXPECT_EQ(unit.m_Years[2].m_nYear, 2021);
  // One loop covers both empty ends: January to October of 2019 and, through m + 2, March to
  // December of 2021.
  for (std::size_t m = 0; m < 10; ++m) {
    EXPECT_EQ(unit.m_Years[0].m_aMonths[m].m_nCount, 0u) << m;
    EXPECT_EQ(unit.m_Years[0].m_aMonths[m].m_fMean, 0.0f) << m;
    EXPECT_EQ(unit.m_Years[2].m_aMonths[m + 2].m_nCount, 0u) << m;
  }
  EXPECT_EQ(unit.m_Years[0].m_aMonths[10].m_nCount, 16u * 24);  // from 15 November
  EXPECT_EQ(unit.m_Years[1].m_aMonths[1].m_nCount, 29u * 24);   // a leap February
  EXPECT_EQ(unit.m_Years[2].m_aMonths[1].m_nCount, 20u * 24);   // to 20 February
  EXPECT_EQ(unit.m_Years[1].m_Total.m_nCount, 366u * 24);
  EXPECT_FLOAT_EQ(unit.m_Years[1].m_Total.m_fMean, 12.0f);
  // All years: January holds 2020 and 2021.
  EXPECT_EQ(unit.m_AllYears.m_nYear, -1);
  EXPECT_EQ(unit.m_AllYears.m_aMonths[0].m_nCount, 62u * 24);
  // Both Januaries have 31 days, so the mean is (12 + 3) / 2 = 7.5.
  EXPECT_FLOAT_EQ(unit.m_AllYears.m_aMonths[0].m_fMean, 7.5f);
  EXPECT_EQ(unit.m_AllYears.m_Total.m_nCount, (47u + 366 + 51) * 24);
  // The mean 12 has the order of magnitude 1, and five significant digits then leave 4 - 1 = 3
  // decimals.
  EXPECT_EQ(unit.m_nDecimals, 3);  // means from 0.5 to 12
  EXPECT_EQ(unit.GetYearText(1), "2020");
  EXPECT_EQ(unit.GetYearText(-1), "");
  EXPECT_EQ(unit.GetYearText(3), "");
  EXPECT_EQ(unit.m_sLabel, "V");
}

// The filter's year limits the rows to one, but its month does not limit the columns, because
// Generate replaces the month in each copy. Only the overall total keeps June.
TEST_F(StatisticsByYearAndMonth, AFilterOfOneYearAndMonthStillGivesEveryMonthOfThatYear) {
  CFilterCriterionTime& time = m_settings.m_FilterCriteria.GetTimeCriterionForChange();
  time.SetYear(2020);
  time.SetMonth(6);
  CVizadivaStatisticsByYearAndMonth unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_Years.size(), 1u);
  EXPECT_EQ(unit.m_Years[0].m_nYear, 2020);
  EXPECT_EQ(unit.m_Years[0].m_aMonths[0].m_nCount, 31u * 24);
  EXPECT_EQ(unit.m_Years[0].m_aMonths[11].m_nCount, 31u * 24);
  EXPECT_EQ(unit.m_AllYears.m_Total.m_nCount, 30u * 24);  // the filter itself: June 2020
}

TEST_F(StatisticsByYearAndMonth, NoRangeNoYearsAndMissingInputs) {
  // An empty custom range selects no period.
  CFilterCriterionTime::CDateRangeFilter& dates =
      m_settings.m_FilterCriteria.GetTimeCriterionForChange().m_dateRangeFilter;
  dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  // Start and end are the same instant, so the range spans no calendar year and Generate succeeds
  // with an empty list.
  dates.m_customRange = CDateRange(testing::T("2020-06-01T00:00:00Z"), testing::T("2020-06-01T00:00:00Z"));
  CVizadivaStatisticsByYearAndMonth unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_TRUE(unit.m_Years.empty());
  // The all-years entry is still computed, over the same empty range.
  EXPECT_EQ(unit.m_AllYears.m_nYear, -1);
  EXPECT_EQ(unit.m_AllYears.m_aMonths[0].m_nCount, 0u);
  EXPECT_EQ(unit.m_AllYears.m_Total.m_nCount, 0u);
  // The dataset exists but the column does not; the next key names an existing column under an
  // unknown revision. Both must fail.
  m_settings.m_kValueColumn = TriKey("Mast", "", "None");
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  m_settings.m_kValueColumn = TriKey("Mast", "no such revision", "V");
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  // A speed column takes the user's decimals.
  CDataColumn& speed = AddColumn(*m_pFrame, "WS", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  m_settings.m_kValueColumn = speed.GetTriKey();
  // The empty range is still in force, so there are no means to derive decimals from and the
  // column's own setting must supply them.
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_nDecimals, speed.GetPreferredUnits());
  EXPECT_GE(unit.m_nDecimals, 0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
