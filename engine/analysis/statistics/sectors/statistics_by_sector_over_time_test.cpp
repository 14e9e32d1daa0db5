/*
 * Checks the divisions by year, month and two-hour window on a small mast whose steps all fall
 * into the north sector, so a unit's north count equals the number of time steps its division
 * selected. The expected numbers can therefore be worked out from the calendar. Reuse is made
 * visible by altering a stored result and looking whether it survives the next call.
 */
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;

// A mast on the given grid whose wind always blows from the north.
struct SMast {
  // No values are written here: the counts rest on AddColumn giving the direction values within
  // sector 0 and the speed valid ones.
  SMast(const char* start, std::int64_t step, std::uint64_t steps) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame;
    SetGrid(frame, start, step, steps);
    m_kDirection = AddColumn(frame, "WD", 5, 1, 80.0f).GetTriKey();
    m_kSpeed = AddColumn(frame, "WS", 3, 1, 80.0f).GetTriKey();
    m_settings.m_kValueColumn = m_kSpeed;
    m_settings.m_kWDColumn = m_kDirection;
    m_settings.m_iSectors = 4;
    m_settings.m_FilterCriteria = CFilterCriteria(m_workbook);
  }

  CWorkbook m_workbook;
  TriKey m_kDirection;
  TriKey m_kSpeed;
  CVizadivaSettings m_settings;
};

// Gives 0 for a unit without sectors as well, so a count of 0 does not tell a failed run from a
// division without steps.
std::uint64_t North(const CVizadivaStatisticsBySector& unit) {
  return unit.m_aSectors.empty() ? 0 : unit.m_aSectors[0].m_nCount;
}

TEST(StatisticsBySectorAndYear, EveryCalendarYearTheFrameTouches) {
  // 15 November 2019 to 10 February 2021.
  SMast mast("2019-11-15T00:00:00Z", kMicrosecondsPerDay, 453);
  CVizadivaStatisticsBySectorAndYear unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.m_settings));
  EXPECT_EQ(unit.m_iFirstYear, 2019);
  ASSERT_EQ(unit.m_aYearUnits.size(), 3u);
  // 16 days of November and 31 of December.
  EXPECT_EQ(North(unit.m_aYearUnits[0]), 47u);
  EXPECT_EQ(North(unit.m_aYearUnits[1]), 366u);
  // 31 days of January and 9 of February: 47 + 366 + 40 = 453.
  EXPECT_EQ(North(unit.m_aYearUnits[2]), 40u);
  EXPECT_EQ(North(unit.m_AllYearsUnit), 453u);
  EXPECT_EQ(unit.m_sColumnLabel, "WS");
  EXPECT_EQ(unit.m_sDirectionColumnLabel, "WD");
  // The base's tables stay empty.
  EXPECT_TRUE(unit.m_aafCount.empty());

  // A chosen month stays chosen in every year.
  CFilterCriterionTime& time = mast.m_settings.m_FilterCriteria.GetTimeCriterionForChange();
  // The year set here is replaced in the yearly units, while the month stays. The frame holds a
  // March in 2020 alone, so the counts become 0, 31 and 0.
  time.SetYear(2020);
  time.SetMonth(3);
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.m_settings));
  EXPECT_EQ(North(unit.m_aYearUnits[0]), 0u);
  EXPECT_EQ(North(unit.m_aYearUnits[1]), 31u);
  EXPECT_EQ(North(unit.m_aYearUnits[2]), 0u);

  // Without the value key's frame: false, no first year.
  mast.m_settings.m_kValueColumn = TriKey("Nothing", "", "WS");
  EXPECT_FALSE(unit.Generate(mast.m_workbook, mast.m_settings));
  EXPECT_EQ(unit.m_iFirstYear, CVizadivaStatisticsBySectorAndYear::kNoYear);
}

TEST(StatisticsBySectorAndMonth, EachMonthAndUnchangedInputsReused) {
  // Two days of January, the 29 of a leap-year February and two of March make the 33 steps.
  SMast mast("2020-01-30T00:00:00Z", kMicrosecondsPerDay, 33);  // to 2 March
  const CFilterCriteria& filter = mast.m_settings.m_FilterCriteria;
  CVizadivaStatisticsBySectorAndMonth unit;
  unit.Generate(mast.m_workbook, filter, mast.m_kSpeed, mast.m_kDirection, 4);
  EXPECT_EQ(North(unit.m_aMonthUnits[0]), 2u);
  EXPECT_EQ(North(unit.m_aMonthUnits[1]), 29u);
  EXPECT_EQ(North(unit.m_aMonthUnits[2]), 2u);
  EXPECT_EQ(North(unit.m_aMonthUnits[12]), 33u);
  EXPECT_FALSE(unit.IsDirty());

  // Altered by hand as a marker: a new computation would bring back 29.
  unit.m_aMonthUnits[1].m_aSectors[0].m_nCount = 0;
  unit.Generate(mast.m_workbook, filter, mast.m_kSpeed, mast.m_kDirection, 4);
  EXPECT_EQ(North(unit.m_aMonthUnits[1]), 0u);  // not computed again
  // A different sector count is enough to miss the stored inputs, so the marker is overwritten.
  unit.Generate(mast.m_workbook, filter, mast.m_kSpeed, mast.m_kDirection, 8);
  EXPECT_EQ(unit.m_aMonthUnits[1].m_aSectors.size(), 8u);
  EXPECT_EQ(North(unit.m_aMonthUnits[1]), 29u);
}

TEST(StatisticsBySectorAndHour, TwoHourWindowsReplaceTheFiltersWindow) {
  SMast mast("2020-01-01T00:00:00Z", kMicrosecondsPerHour, 48);
  CFilterCriteria filter = mast.m_settings.m_FilterCriteria;
  filter.GetTimeCriterionForChange().m_iTimeOfDayStart = 6 * kMicrosecondsPerHour;
  filter.GetTimeCriterionForChange().m_iTimeOfDayEnd = 18 * kMicrosecondsPerHour;
  CVizadivaStatisticsBySectorAndHour unit;
  // Clearing before the first run must still leave twelve windows to fill.
  unit.Clear();
  unit.Generate(mast.m_workbook, filter, mast.m_kSpeed, mast.m_kDirection, 4);
  ASSERT_EQ(unit.m_aWindowUnits.size(), 12u);
  for (const CVizadivaStatisticsBySector& window : unit.m_aWindowUnits) {
    // The window from 00:00 to 02:00 lies outside the filter's 06:00 to 18:00 and would count 0 if
    // that still applied. Four rather than six also shows that the step at a window's end belongs
    // to the next window.
    EXPECT_EQ(North(window), 4u);  // two hours on each of two days
  }
  // Twelve hourly steps from 06:00 to 18:00 on two days.
  EXPECT_EQ(North(unit.m_AllHoursUnit), 24u);  // the filter's own window
  ASSERT_NE(unit.m_inputs.m_pLastCriteria, nullptr);
  // The stored filter is the caller's, not the copy changed for the last window.
  EXPECT_TRUE(*unit.m_inputs.m_pLastCriteria == filter);
}

}  // namespace
}  // namespace aeolyx_engine_lib
