/*
 * Checks the two-way units against the plain month unit, which divides the same steps by another
 * route. Hour bins summed within a month, and month bins summed over the years, have to give the
 * month unit's counts. Fixed numbers from the mast's calendar back this up, since an error shared
 * by both routes would pass a pure comparison. Each test ends with a second Generate on the same
 * unit, once to see the units replaced and once to see them kept.
 */
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/recovery/data_recovery_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CDataRecoveryMast;

TEST(DataRecoveryByMonthAndHour, EachMonthAgainstTheMonthUnit) {
  CDataRecoveryMast mast;
  const CVizadivaSettings settings = mast.Settings({"Spd80", "Spd60"});
  CVizadivaDataRecoveryByMonthAndHour unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
  CVizadivaDataRecoveryByMonth byMonth;
  ASSERT_TRUE(byMonth.Generate(mast.m_workbook, settings));
  ASSERT_EQ(unit.m_aMonthUnits.size(), 12u);
  for (std::size_t m = 0; m < 12; ++m) {
    SCOPED_TRACE(m);
    const CVizadivaDataRecoveryByHour& month = unit.m_aMonthUnits[m];
    // Each step of a month falls into one hour of the day, so the 24 hours together must neither
    // lose a step nor count one twice.
    std::uint64_t possible = 0;
    std::uint64_t valid = 0;
    for (const CVizadivaDataRecoveryBin& hour : month.m_aHourBins) {
      possible += hour.m_nPossibleDataPoints;
      valid += hour.m_nValidDataPoints;
    }
    EXPECT_EQ(possible, byMonth.m_aMonthBins[m].m_nPossibleDataPoints);
    EXPECT_EQ(valid, byMonth.m_aMonthBins[m].m_nValidDataPoints);
    EXPECT_EQ(month.m_OverallBin.m_nValidDataPoints, byMonth.m_aMonthBins[m].m_nValidDataPoints);
  }
  // February holds 9 days of 144 steps, and each of the two columns counts them: 2 x 1,296 =
  // 2,592. Gaps in Spd80 lower the valid points, not the possible ones.
  EXPECT_EQ(unit.m_aMonthUnits[1].m_OverallBin.m_nPossibleDataPoints, 2 * 9 * 144u);
  // A second run replaces the twelve units.
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings({"Spd80b"})));
  ASSERT_EQ(unit.m_aMonthUnits.size(), 12u);
  // With a single column the count halves to 1,296; units added to the old ones or left over from
  // the first run would show here or in the size above.
  EXPECT_EQ(unit.m_aMonthUnits[1].m_OverallBin.m_nPossibleDataPoints, 9 * 144u);
}

TEST(DataRecoveryByYearAndMonth, EachYearAgainstTheMonthUnit) {
  CDataRecoveryMast mast;
  const CVizadivaSettings settings = mast.Settings({"Spd80"});
  CVizadivaDataRecoveryByYearAndMonth unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
  EXPECT_EQ(unit.m_nFirstYear, 2014);
  ASSERT_EQ(unit.m_aYearUnits.size(), 2u);
  // January to October of 2014 hold no step: no rate.
  EXPECT_EQ(unit.m_aYearUnits[0].m_aMonthBins[0].m_nPossibleDataPoints, 0u);
  // Index 9 is October, the last month before the data starts, and index 10 is November with 16
  // days x 144 steps = 2,304.
  EXPECT_FLOAT_EQ(unit.m_aYearUnits[0].m_aMonthBins[9].GetValue(0), MissingValue);
  EXPECT_EQ(unit.m_aYearUnits[0].m_aMonthBins[10].m_nPossibleDataPoints, 2304u);
  // Both years' months together are the months over all years.
  CVizadivaDataRecoveryByMonth byMonth;
  // The settings choose no year, so this unit pools the months of 2014 and 2015.
  ASSERT_TRUE(byMonth.Generate(mast.m_workbook, settings));
  for (std::size_t m = 0; m < 12; ++m) {
    EXPECT_EQ(unit.m_aYearUnits[0].m_aMonthBins[m].m_nValidDataPoints +
                  unit.m_aYearUnits[1].m_aMonthBins[m].m_nValidDataPoints,
              byMonth.m_aMonthBins[m].m_nValidDataPoints)
        << m;
  }
  EXPECT_EQ(
      unit.m_aYearUnits[0].m_OverallBin.m_nPossibleDataPoints + unit.m_aYearUnits[1].m_OverallBin.m_nPossibleDataPoints,
      byMonth.m_OverallBin.m_nPossibleDataPoints);
  // A value column of a revision the dataset lacks: refused, units kept.
  CVizadivaSettings missing = settings;
  // Only the value column changes: the frame that sets the range of years is looked up through it,
  // not through the list of analysed columns.
  missing.m_kValueColumn = TriKey("Mast", "rev-none", "Spd80");
  EXPECT_FALSE(unit.Generate(mast.m_workbook, missing));
  EXPECT_EQ(unit.m_aYearUnits.size(), 2u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
