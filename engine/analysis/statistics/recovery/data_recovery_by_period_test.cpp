/*
 * Checks the units that split data recovery by hour, by calendar month and by month of the record,
 * on a synthetic mast of ten-minute steps from November 2014 into February 2015. Expected counts
 * are worked out from days and steps: 6 steps an hour, 144 a day, 4464 in a month of 31 days. Sums
 * over the bins are compared with the overall bin, which is counted separately, so a step lost or
 * counted twice shows up.
 */
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/analysis/statistics/recovery/data_recovery_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CDataRecoveryMast;
using testing::kMastSteps;
using testing::kStepsPerDay;
using testing::Spd80Values;
using testing::Sum;

// Without an hour in the filter each step belongs to exactly one hour, so the possible and the
// valid points of the 24 bins must both add up to the overall bin.
TEST(DataRecoveryByHour, HoursPartitionTheOverallBin) {
  CDataRecoveryMast mast;
  CVizadivaDataRecoveryByHour unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, mast.Settings({"Spd80", "nowhere", "Spd60"})));
  // The key that names no column is dropped before counting.
  ASSERT_EQ(unit.m_aColumnInfo.size(), 2u);
  EXPECT_FLOAT_EQ(unit.m_aColumnInfo[0].second, 80.0f);
  EXPECT_EQ(unit.m_OverallBin.m_nPossibleDataPoints, 2 * kMastSteps);
  // Spd60's icing is not unflagged data.
  EXPECT_EQ(unit.m_OverallBin.m_nValidDataPoints, Spd80Values(0, kMastSteps) + kMastSteps - kStepsPerDay);
  EXPECT_EQ(Sum(unit.m_aHourBins, &CVizadivaDataRecoveryBin::m_nPossibleDataPoints),
            unit.m_OverallBin.m_nPossibleDataPoints);
  EXPECT_EQ(Sum(unit.m_aHourBins, &CVizadivaDataRecoveryBin::m_nValidDataPoints), unit.m_OverallBin.m_nValidDataPoints);
  // Two columns, 6 steps in the hour and 87 days give 1044 possible points.
  EXPECT_EQ(unit.m_aHourBins[5].m_nPossibleDataPoints, 2 * 6 * 87u);
  // The hour unit does not fill in the height units, whereas the month unit does.
  EXPECT_TRUE(unit.m_sHeightUnits.empty());
}

// The record holds one whole December (2014) and one whole January (2015), so a chosen year shows
// up as one of the two months falling to zero.
TEST(DataRecoveryByMonth, MonthsUnderAChosenYear) {
  CDataRecoveryMast mast;
  struct SCase {
    const char* m_sName;
    std::function<void(CFilterCriterionTime&)> m_choose;
    std::uint64_t m_nDecember, m_nJanuary;
  };
  const SCase cases[] = {
      {"all years", [](CFilterCriterionTime&) {}, 4464, 4464},
      {"2014", [](CFilterCriterionTime& t) { t.SetYear(2014); }, 4464, 0},
      {"2015", [](CFilterCriterionTime& t) { t.SetYear(2015); }, 0, 4464},
      {"2014 and 2015",
       [](CFilterCriterionTime& t) {
         // Two entries, each with any month (-1) of its year. Narrowing to a month must keep both
         // years, or December or January would be lost.
         t.m_yearMonths.m_aMonths = {CYearMonth(2014, -1), CYearMonth(2015, -1)};
       },
       4464, 4464},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    // Built anew for each case, so one case's choice of years does not carry over into the next.
    CVizadivaSettings settings = mast.Settings({"Spd80b"});
    c.m_choose(settings.m_FilterCriteria.GetTimeCriterionForChange());
    CVizadivaDataRecoveryByMonth unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
    EXPECT_EQ(unit.m_aMonthBins[11].m_nPossibleDataPoints, c.m_nDecember);
    EXPECT_EQ(unit.m_aMonthBins[0].m_nPossibleDataPoints, c.m_nJanuary);
    EXPECT_EQ(unit.m_aMonthBins[5].m_nPossibleDataPoints, 0u);
    // June has no possible points, so its recovery has no denominator and must read as missing,
    // not as zero percent.
    EXPECT_FLOAT_EQ(unit.m_aMonthBins[5].GetValue(0), MissingValue);
    EXPECT_EQ(Sum(unit.m_aMonthBins, &CVizadivaDataRecoveryBin::m_nPossibleDataPoints),
              unit.m_OverallBin.m_nPossibleDataPoints);
    // The stored settings no longer choose a month; the height units are
    // the frame's.
    for (const CYearMonth& entry : unit.m_pSettings->m_FilterCriteria.GetTimeCriterion().m_yearMonths.m_aMonths) {
      EXPECT_EQ(entry.m_iMonthOneIndexed, -1);
    }
    EXPECT_FALSE(unit.m_sHeightUnits.empty());
  }
}

// The record touches November, December, January and February, so there are four bins, though the
// first and last months are only partly covered.
TEST(DataRecoveryByMonthOfDataSet, OneBinPerMonthOfTheRecord) {
  CDataRecoveryMast mast;
  CVizadivaDataRecoveryByMonthOfDataSet unit;
  ASSERT_TRUE(unit.Generate(mast.m_frame, mast.Settings({"Spd80"})));
  ASSERT_EQ(unit.m_aMonthBins.size(), 4u);
  // The first month counts from 0, so 10 is November.
  EXPECT_EQ(unit.m_nFirstMonth, 10u);
  EXPECT_EQ(unit.m_nFirstYear, 2014u);
  // Step index at which each month begins, closed by the end of the record. November holds 16 days
  // (16 * 144 = 2304) and February the 9 days left over: 12528 - 11232 = 1296 steps.
  const std::uint64_t starts[] = {0, 2304, 2304 + 4464, 2304 + 2 * 4464, kMastSteps};
  for (std::size_t m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    // The first and last months count only the steps that exist.
    EXPECT_EQ(unit.m_aMonthBins[m].m_nPossibleDataPoints, starts[m + 1] - starts[m]);
    EXPECT_EQ(unit.m_aMonthBins[m].m_nValidDataPoints, Spd80Values(starts[m], starts[m + 1]));
  }
  EXPECT_EQ(Sum(unit.m_aMonthBins, &CVizadivaDataRecoveryBin::m_nValidDataPoints),
            unit.m_OverallBin.m_nValidDataPoints);
  EXPECT_EQ(unit.m_asColumnLabels.size(), 1u);
  EXPECT_FLOAT_EQ(unit.m_afColumnHeights[0], 80.0f);
  // The stored settings have no time selection; the caller's filter with
  // its hours still narrows every month.
  CVizadivaSettings morning = mast.Settings({"Spd80b"});
  morning.m_FilterCriteria.GetTimeCriterionForChange().SetHour(6);
  ASSERT_TRUE(unit.Generate(mast.m_frame, morning));
  EXPECT_EQ(unit.m_pSettings->m_FilterCriteria.GetTimeCriterion().m_iHour, -1);
  // Bin 1 is December: 31 days with the 6 steps of the chosen hour give 186, so the month was
  // added to the caller's hour and did not replace it.
  EXPECT_EQ(unit.m_aMonthBins[1].m_nPossibleDataPoints, 31 * 6u);
}

TEST(DataRecoveryByPeriod, MissingInputsRefuse) {
  CDataRecoveryMast mast;
  CVizadivaSettings noKeys = mast.Settings({});
  CVizadivaSettings elsewhere = mast.Settings({});
  // The workbook has no such dataset, so the hour and month units find no frame.
  elsewhere.m_akColumns = {TriKey("Elsewhere", "", "Spd80")};
  for (const CVizadivaSettings* settings : {&noKeys, &elsewhere}) {
    CVizadivaDataRecoveryByHour byHour;
    CVizadivaDataRecoveryByMonth byMonth;
    EXPECT_FALSE(byHour.Generate(mast.m_workbook, *settings));
    EXPECT_FALSE(byMonth.Generate(mast.m_workbook, *settings));
    // A refused run must still leave 24 bins to index.
    EXPECT_EQ(byHour.m_aHourBins.size(), 24u);
  }
  CVizadivaDataRecoveryByMonthOfDataSet byMonthOfDataSet;
  EXPECT_FALSE(byMonthOfDataSet.Generate(mast.m_frame, noKeys));
  // The frame is handed over directly here, so the refusal comes from finding none of the keys
  // among its columns.
  EXPECT_FALSE(byMonthOfDataSet.Generate(mast.m_frame, elsewhere));
}

}  // namespace
}  // namespace aeolyx_engine_lib
