/*
 * Checks the turbine output units and the scenario that holds them against figures worked out by
 * hand. The fixture builds an hourly workbook with constant speed and a power given per step; a
 * test then runs a unit over a selection and compares its result sets. The power patterns are
 * chosen so that the expected energies, shares and step counts follow from simple sums. Some tests
 * call Calculate again on the same unit or scenario, so they also check what a second call
 * replaces or keeps. The last test ties the breakdowns together by adding their periods up to the
 * whole.
 */
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/analysis/statistics/turbine_output/turbine_output_scenario.h"
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output_periods.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using Results = STurbineOutputResults;

// Hours of the months of 2021.
constexpr int kMonthHours[12] = {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};

// An hourly year of 2021 (8760 steps) with the speed 8 m/s and the power
// the function gives the step.
class TurbineOutputYear {
 public:
  // The defaults give 365 × 24 = 8760 steps. The function receives the step index, not a time, so
  // patterns by hour or month hold only if the start is midnight or the first of a month.
  explicit TurbineOutputYear(const std::function<float(std::size_t)>& power, const char* start = "2021-01-01T00:00:00Z",
                             std::uint64_t steps = 8760) {
    CDataset& dataset = testing::AddDataset(m_workbook, "D", start, steps);
    // The data set keeps ownership of the frame; the fixture holds a plain pointer to it.
    m_pFrame = dataset.m_pDataFrame.get();
    testing::SetGrid(*m_pFrame, start, kMicrosecondsPerHour, steps);
    m_pSpeed = &testing::AddColumn(*m_pFrame, "WS", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
    m_pPower = &testing::AddColumn(*m_pFrame, "P", ToCode(EMeasurementType::WTO), ToCode(EMeasurementSubtype::NA));
    std::vector<float>& values = m_pPower->GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = power(i);
      // The speed is valid in every step, even where the power is missing, so speed counts and
      // power counts can differ in a test.
      m_pSpeed->GetValuesForWriting(TestWriteKey())[i] = 8.0f;
    }
    // Half of this is the 1000 kW used in several tests, which makes their gross capacity factor
    // 50 %.
    m_turbine.m_fRatedPower = 2000.0f;
  }

  // Both ends are included: Chain(10, 57) holds 48 steps. The chain takes the speed column's time
  // context, so its step numbers refer to the same grid as the data.
  CSegmentChain Chain(std::int64_t first, std::int64_t last) const {
    CSegmentChain chain(m_pSpeed->GetTimeContext());
    for (std::int64_t i = first; i <= last; ++i) {
      chain.AddTimeStep(i);
    }
    return chain;
  }

  // Members are built in this order and destroyed in reverse, so the preferences exist before the
  // workbook and outlast it.
  testing::CStatisticsTestPreferences m_preferences{false};
  CWorkbook m_workbook;
  // The three pointers refer to objects reached through m_workbook and are valid only as long as
  // this fixture lives.
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pPower = nullptr;
  CTurbineProperties m_turbine;
};

// 1000 kW every hour for a 2000 kW turbine with 10 % losses.
TEST(TurbineOutputStatistics, AYearOfConstantPower) {
  const TurbineOutputYear year([](std::size_t) { return 1000.0f; });
  CVizadivaWindTurbineOutput unit;
  unit.Calculate(*year.m_pSpeed, *year.m_pPower, CFilterCriteria(*year.m_pFrame), year.m_turbine, 10.0f, nullptr);
  const Results& r = unit.m_Results;
  EXPECT_FLOAT_EQ(r.m_fGrossMeanPower, 1000.0f);
  // 1000 kW × 8760 h. After 10 % losses 900 kW remain, which gives the 7.884e6 below.
  EXPECT_FLOAT_EQ(r.m_fGrossAnnualEnergy, 8.76e6f);
  EXPECT_FLOAT_EQ(r.m_fGrossCapacityFactor, 50.0f);
  EXPECT_FLOAT_EQ(r.m_fNetMeanPower, 900.0f);
  EXPECT_NEAR(r.m_fNetEnergy, 7.884e6f, 1.0f);
  // The data cover exactly 365 days, so the energy of the period and the energy scaled to a year
  // are the same.
  EXPECT_NEAR(r.m_fNetAnnualEnergy, 7.884e6f, 1.0f);
  EXPECT_FLOAT_EQ(r.m_fNetCapacityFactor, 45.0f);
  // The whole period is its own reference, hence 100 %.
  EXPECT_FLOAT_EQ(r.m_fProportionOfNetEnergy, 100.0f);
  // Every month has the same power, so however months are weighted the mean stays 1000 and the net
  // capacity factor 45 %.
  EXPECT_FLOAT_EQ(r.m_fMoMMGrossMeanPower, 1000.0f);
  EXPECT_FLOAT_EQ(r.m_fMoMMNetCapacityFactor, 45.0f);
  EXPECT_EQ(r.m_fPercentTimeAtRatedPower, 0.0f);
  EXPECT_EQ(r.m_fPercentTimeAtZeroPower, 0.0f);
  // Without a curtailment chain all steps count as uncurtailed.
  EXPECT_EQ(r.m_UncurtailedSpeedStats.m_nCount, 8760u);
}

// Month m (1..12) runs at 100 m kW, except that January's first day is at
// rated power and its second day at 0. By hand, with 10 % losses: the net
// energy of month m is 90 m × its hours (January: 90 × 696 + 1800 × 24);
// the whole year's is their sum.
TEST(TurbineOutputStatistics, ByMonthOfTheDatasetAgainstHandComputedEnergies) {
  const TurbineOutputYear year([](std::size_t i) {
    if (i < 24) {
      return 2000.0f;
    }
    if (i < 48) {
      return 0.0f;
    }
    // Takes off whole months until the rest lies within one: step 744 leaves hour 0 of month index
    // 1, so February starts at 200 kW. The step must be below 8760, or the loop would read past
    // the end of kMonthHours.
    std::size_t hour = i;
    int month = 0;
    while (hour >= static_cast<std::size_t>(kMonthHours[month])) {
      hour -= static_cast<std::size_t>(kMonthHours[month]);
      ++month;
    }
    return 100.0f * static_cast<float>(month + 1);
  });
  std::vector<double> monthEnergy(12);
  double yearEnergy = 0.0;
  for (int m = 0; m < 12; ++m) {
    // January gives 62640 + 43200 = 105840 kWh, its day at 0 adding nothing; February gives 180 ×
    // 672 = 120960 kWh.
    monthEnergy[static_cast<std::size_t>(m)] = m == 0 ? 90.0 * 696 + 1800.0 * 24 : 90.0 * (m + 1) * kMonthHours[m];
    yearEnergy += monthEnergy[static_cast<std::size_t>(m)];
  }
  CVizadivaWindTurbineOutputByMonthOfDataset unit;
  unit.Calculate(*year.m_pSpeed, *year.m_pPower, CFilterCriteria(*year.m_pFrame), year.m_turbine, 10.0f, nullptr);
  // Compared as a ratio because the figures are floats, whose rounding error grows with the size
  // of the energy.
  EXPECT_NEAR(unit.m_Results.m_fNetEnergy / yearEnergy, 1.0, 1e-5);
  // Dividing by 0.9 takes the losses back out, and dividing by the hours turns energy into mean
  // power.
  EXPECT_NEAR(unit.m_Results.m_fGrossMeanPower, yearEnergy / 0.9 / 8760.0, 1e-3);
  ASSERT_EQ(unit.m_aMonthResults.size(), 12u);
  // The first month counts from 0, so 0 is January, whereas SetMonth takes 1 for it.
  EXPECT_EQ(unit.m_iFirstMonth, 0);
  EXPECT_EQ(unit.m_iFirstYear, 2021);
  const std::vector<float> energies = unit.GetMonthlyValues(Results::NET_ENERGY);
  const std::vector<float> shares = unit.GetMonthlyValues(Results::PROPORTION_OF_NET_ENERGY);
  const std::vector<float> capacity = unit.GetMonthlyValues(Results::GROSS_CAPACITY_FACTOR);
  for (std::size_t m = 0; m < 12; ++m) {
    EXPECT_NEAR(energies[m] / monthEnergy[m], 1.0, 1e-5) << m;
    EXPECT_NEAR(shares[m], monthEnergy[m] / yearEnergy * 100.0, 1e-4) << m;
    // Net energy to gross, to mean kW, to percent of 2000 kW, where dividing by 20 is the same as
    // × 100 / 2000. February's 200 kW gives 10 %.
    EXPECT_NEAR(capacity[m], monthEnergy[m] / 0.9 / kMonthHours[m] / 20.0, 1e-4) << m;
  }
  const Results& january = unit.m_aMonthResults[0];
  // The same 24 hours are about 3.23 % of January but only about 0.27 % of the year, so the month
  // must be measured against its own steps.
  EXPECT_NEAR(january.m_fPercentTimeAtRatedPower, 24.0 * 100.0 / 744.0, 1e-4);
  EXPECT_NEAR(january.m_fPercentTimeAtZeroPower, 24.0 * 100.0 / 744.0, 1e-4);
  EXPECT_NEAR(unit.m_Results.m_fPercentTimeAtRatedPower, 24.0 * 100.0 / 8760.0, 1e-4);
  // The months' shares make up the year.
  double sum = 0.0;
  for (const float share : shares) {
    sum += share;
  }
  EXPECT_NEAR(sum, 100.0, 1e-3);
}

// Only the selection's curtailed steps count: a curtailment chain running
// on beyond a January-only selection adds nothing for its March steps.
TEST(TurbineOutputStatistics, CurtailedStepsAreCountedWithinTheSelection) {
  const TurbineOutputYear year([](std::size_t) { return 500.0f; });
  CSegmentChain curtailed = year.Chain(10, 57);  // 48 January hours
  // March covers steps 1416 to 2159, as January and February have 744 + 672 hours, so this stretch
  // lies wholly inside it.
  curtailed.Or(year.Chain(1500, 1599));          // 100 March hours
  CFilterCriteria january(*year.m_pFrame);
  january.GetTimeCriterionForChange().SetMonth(1);
  CVizadivaWindTurbineOutput unit;
  unit.Calculate(*year.m_pSpeed, *year.m_pPower, january, year.m_turbine, 0.0f, &curtailed);
  const Results& r = unit.m_Results;
  EXPECT_EQ(r.m_nCurtailedTimeSteps, 48u);
  // 696 speeds: January's hours less the curtailed ones inside it, untouched by the March stretch.
  EXPECT_EQ(r.m_UncurtailedSpeedStats.m_nCount, 744u - 48u);
  EXPECT_EQ(r.GetValue(Results::CURTAILED_TIME_STEPS), 48.0f);
  EXPECT_EQ(r.GetValue(Results::UNCURTAILED_TIME_STEPS), 744.0f - 48.0f);

  // Month by month: January's 48, February none, March's 100.
  CVizadivaWindTurbineOutputByMonthOfDataset byMonth;
  // Now the whole year is selected, so both stretches count and the total is 48 + 100.
  byMonth.Calculate(*year.m_pSpeed, *year.m_pPower, CFilterCriteria(*year.m_pFrame), year.m_turbine, 0.0f,
                    &curtailed);
  EXPECT_EQ(byMonth.m_Results.m_nCurtailedTimeSteps, 148u);
  const std::vector<float> counts = byMonth.GetMonthlyValues(Results::CURTAILED_TIME_STEPS);
  EXPECT_EQ(counts[0], 48.0f);
  EXPECT_EQ(counts[1], 0.0f);
  EXPECT_EQ(counts[2], 100.0f);
}

// Power values of exactly the rated power count as time at rated power,
// values of 0 as time at zero power; without power values every figure
// stays missing and the curtailed count still shows.
TEST(TurbineOutputStatistics, EdgesOfRatedAndZeroPowerAndNoValues) {
  {
    // Even steps run at exactly 2000 kW and odd ones at 0, 4380 of each, so both edges are hit
    // with no value in between.
    const TurbineOutputYear year([](std::size_t i) { return i % 2 == 0 ? 2000.0f : 0.0f; });
    CVizadivaWindTurbineOutput unit;
    unit.Calculate(*year.m_pSpeed, *year.m_pPower, CFilterCriteria(*year.m_pFrame), year.m_turbine, 0.0f, nullptr);
    EXPECT_FLOAT_EQ(unit.m_Results.m_fPercentTimeAtRatedPower, 50.0f);
    EXPECT_FLOAT_EQ(unit.m_Results.m_fPercentTimeAtZeroPower, 50.0f);
  }
  const TurbineOutputYear year([](std::size_t) { return MissingValue; });
  // Ten steps, whose speeds are valid although no power is.
  const CSegmentChain curtailed = year.Chain(0, 9);
  CVizadivaWindTurbineOutput unit;
  unit.Calculate(*year.m_pSpeed, *year.m_pPower, CFilterCriteria(*year.m_pFrame), year.m_turbine, 10.0f, &curtailed);
  // An exact comparison works because MissingValue is an ordinary float that equals itself, unlike
  // NaN.
  EXPECT_EQ(unit.m_Results.m_fGrossMeanPower, MissingValue);
  EXPECT_EQ(unit.m_Results.m_fMoMMNetCapacityFactor, MissingValue);
  EXPECT_EQ(unit.m_Results.m_fPercentTimeAtZeroPower, MissingValue);
  // The curtailed count goes by the speeds and so finds all ten steps, while the uncurtailed count
  // needs power values and finds none.
  EXPECT_EQ(unit.m_Results.GetValue(Results::CURTAILED_TIME_STEPS), 10.0f);
  EXPECT_EQ(unit.m_Results.GetValue(Results::UNCURTAILED_TIME_STEPS), 0.0f);  // no power values

  CTurbineProperties unrated = year.m_turbine;
  // A capacity factor divides by the rated power; with 0 the expected result is 0, not infinity or
  // a missing value.
  unrated.m_fRatedPower = 0.0f;
  const TurbineOutputYear powered([](std::size_t) { return 10.0f; });
  // Reuses the unit that has just given missing values, so the figures below also show that a
  // second call replaces the first.
  unit.Calculate(*powered.m_pSpeed, *powered.m_pPower, CFilterCriteria(*powered.m_pFrame), unrated, 0.0f, nullptr);
  EXPECT_EQ(unit.m_Results.m_fGrossCapacityFactor, 0.0f);
  EXPECT_EQ(unit.m_Results.m_fMoMMGrossCapacityFactor, 0.0f);
}

// A speed that is no number has no power (the simulation leaves the step
// missing): the speed figures, the curtailed count and the months leave it
// out as they leave out a missing speed, and valid speeds give what they
// gave before.
TEST(TurbineOutputStatistics, SpeedsThatAreNoNumberCountAsMissing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    std::function<float(std::size_t)> speedAt;  // the 8 m/s of the fixture elsewhere
    // Multiples of 10 below 8760 number 876, and below 744 they number 75 (0 to 740). Steps ending
    // in 1 are just as many, which doubles both losses in the third case. Of steps 0 to 9, one or
    // two drop out accordingly.
    std::uint64_t nValid;
    std::uint64_t nValidJanuary;
    std::uint64_t nCurtailed;  // of the first ten hours
  } cases[] = {
      {"all valid", [](std::size_t) { return 8.0f; }, 8760, 744, 10},
      {"every tenth no number", [nan](std::size_t i) { return i % 10 == 0 ? nan : 8.0f; }, 8760 - 876, 744 - 75, 9},
      {"no number and missing", [nan](std::size_t i) { return i % 10 == 0 ? nan : i % 10 == 1 ? MissingValue : 8.0f; },
       8760 - 2 * 876, 744 - 150, 8},
      {"January no number", [nan](std::size_t i) { return i < 744 ? nan : 8.0f; }, 8760 - 744, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, since the loop below overwrites both columns.
    TurbineOutputYear year([](std::size_t) { return 1000.0f; });
    std::vector<float>& speeds = year.m_pSpeed->GetValuesForWriting(TestWriteKey());
    std::vector<float>& powers = year.m_pPower->GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < speeds.size(); ++i) {
      speeds[i] = c.speedAt(i);
      // NaN is unequal to everything, so this one test catches both NaN and the missing value. The
      // power is cleared along with the speed to mirror what the simulation leaves behind.
      if (speeds[i] != 8.0f) {
        powers[i] = MissingValue;
      }
    }
    const CSegmentChain curtailed = year.Chain(0, 9);
    CVizadivaWindTurbineOutputByMonthOfDataset unit;
    unit.Calculate(*year.m_pSpeed, *year.m_pPower, CFilterCriteria(*year.m_pFrame), year.m_turbine, 0.0f, &curtailed);
    const Results& r = unit.m_Results;
    EXPECT_EQ(r.m_SpeedStats.m_nCount, c.nValid);
    // Mean, extremes and deviation are compared exactly: a single NaN let into the sums would make
    // the mean NaN, and any other value would shift it or widen the range.
    EXPECT_EQ(r.m_SpeedStats.m_fMean, 8.0f);
    EXPECT_EQ(r.m_SpeedStats.m_fMin, 8.0f);
    EXPECT_EQ(r.m_SpeedStats.m_fMax, 8.0f);
    EXPECT_EQ(r.m_SpeedStats.m_fSD, 0.0f);
    EXPECT_EQ(r.m_PowerStats.m_nCount, c.nValid);
    EXPECT_EQ(r.m_nCurtailedTimeSteps, c.nCurtailed);
    EXPECT_EQ(r.m_UncurtailedSpeedStats.m_nCount, c.nValid - c.nCurtailed);
    EXPECT_EQ(r.m_UncurtailedSpeedStats.m_fMean, 8.0f);
    EXPECT_EQ(r.GetValue(Results::UNCURTAILED_TIME_STEPS), static_cast<float>(c.nValid - c.nCurtailed));
    const Results& january = unit.m_aMonthResults.at(0);
    EXPECT_EQ(january.m_SpeedStats.m_nCount, c.nValidJanuary);
    // With no valid speed left in January the mean is expected to be 0, with the count of 0
    // telling it from a real calm.
    EXPECT_EQ(january.m_SpeedStats.m_fMean, c.nValidJanuary > 0 ? 8.0f : 0.0f);
    // The ten curtailed hours all lie in January, so the month's count equals the whole period's.
    EXPECT_EQ(january.m_nCurtailedTimeSteps, c.nCurtailed);
  }
}

// The period has 16 + 31 + 31 + 9 = 87 days, so the last step is 23:00 on 9 February. Months are
// listed in order of time, and the two partly covered ones get slots of their own.
TEST(TurbineOutputStatistics, MonthsOfADatasetOverTheTurnOfTheYear) {
  // 15 November 2020 to 10 February 2021, hourly: four months.
  const TurbineOutputYear data([](std::size_t) { return 700.0f; }, "2020-11-15T00:00:00Z", 87 * 24);
  const CFilterCriteria all(*data.m_pFrame);
  CVizadivaWindTurbineOutputByMonthOfDataset unit;
  unit.Calculate(*data.m_pSpeed, *data.m_pPower, all, data.m_turbine, 0.0f, nullptr);
  ASSERT_EQ(unit.m_aMonthResults.size(), 4u);
  // Counted from 0, so 10 is November.
  EXPECT_EQ(unit.m_iFirstMonth, 10);
  EXPECT_EQ(unit.m_iFirstYear, 2020);
  const std::vector<float> means = unit.GetMonthlyValues(Results::GROSS_MEAN_POWER);
  EXPECT_EQ(means, (std::vector<float>{700, 700, 700, 700}));
  const std::vector<float> energies = unit.GetMonthlyValues(Results::NET_ENERGY);
  EXPECT_FLOAT_EQ(energies[0], 700.0f * 16 * 24);  // 15 to 30 November
  EXPECT_FLOAT_EQ(energies[3], 700.0f * 9 * 24);   // 1 to 9 February

  // A month the criteria exclude keeps the missing value.
  CFilterCriteria january(*data.m_pFrame);
  january.GetTimeCriterionForChange().SetMonth(1);
  // The same unit again with a narrower selection. All four months keep their slots, January being
  // index 2, and its share is 100 because shares are taken of the selection, not of all the data.
  unit.Calculate(*data.m_pSpeed, *data.m_pPower, january, data.m_turbine, 0.0f, nullptr);
  const std::vector<float> shares = unit.GetMonthlyValues(Results::PROPORTION_OF_NET_ENERGY);
  EXPECT_EQ(shares, (std::vector<float>{MissingValue, MissingValue, 100.0f, MissingValue}));
}

TEST(TurbineOutputStatistics, KindsNameTheirFiguresAndUnits) {
  struct SCase {
    int m_iKind;
    const char* m_sName;
    std::int32_t m_iUnits;
  };
  // Kinds are written as plain numbers, so renumbering them would fail here. 0 and 9 lie outside
  // the known kinds and give an empty name and the units that a plain count has too.
  const SCase cases[] = {{1, "Gross Mean Power Output", 30}, {4, "Net Capacity Factor", 36}, {5, "Net Energy", 32},
                         {6, "Proportion of Net Energy", 36}, {8, "Uncurtailed Time Steps", 1}, {9, "", 1},
                         {0, "", 1}};
  for (const SCase& c : cases) {
    EXPECT_EQ(CVizadivaWindTurbineOutput::GetStatisticName(c.m_iKind), c.m_sName);
    EXPECT_EQ(CVizadivaWindTurbineOutput::GetStatisticUnits(c.m_iKind), c.m_iUnits);
  }
  // An unknown kind gives -1 even on a set that was never calculated.
  EXPECT_EQ(Results().GetValue(0), -1.0f);
}

// Month m at 100 m kW, hour h of each day at 10 h kW more: the months' and
// hours' means by hand; the shares of a breakdown make up the whole.
TEST(TurbineOutputStatistics, ByMonthAndByHourOfDay) {
  const TurbineOutputYear year([](std::size_t i) {
    std::size_t hour = i;
    int month = 0;
    // The same walk through the months as above, again only for steps below 8760.
    while (hour >= static_cast<std::size_t>(kMonthHours[month])) {
      hour -= static_cast<std::size_t>(kMonthHours[month]);
      ++month;
    }
    // i % 24 is the hour of day because the data start at midnight.
    return 100.0f * static_cast<float>(month + 1) + 10.0f * static_cast<float>(i % 24);
  });
  const CFilterCriteria all(*year.m_pFrame);
  CVizadivaWindTurbineOutputByMonth byMonth;
  byMonth.Calculate(*year.m_pSpeed, *year.m_pPower, all, year.m_turbine, 0.0f, nullptr);
  const std::vector<float> monthMeans = byMonth.GetFigures(Results::GROSS_MEAN_POWER);
  ASSERT_EQ(monthMeans.size(), 12u);
  for (std::size_t m = 0; m < 12; ++m) {
    // The hourly part averages 10 × (0 + … + 23) / 24 = 115 over whole days, so January comes to
    // 215 kW.
    EXPECT_NEAR(monthMeans[m], 100.0f * static_cast<float>(m + 1) + 115.0f, 1e-3f) << m;
  }
  // An unknown kind still gives one entry per month.
  EXPECT_EQ(byMonth.GetFigures(9), std::vector<float>(12, -1.0f));

  CVizadivaWindTurbineOutputByHour byHour;
  byHour.Calculate(*year.m_pSpeed, *year.m_pPower, all, year.m_turbine, 0.0f, nullptr);
  const std::vector<float> hourMeans = byHour.GetFigures(Results::GROSS_MEAN_POWER);
  // Every day is complete, so each hour of the day meets the same mix of months. Taking 115 off
  // the year's mean leaves that common part, to which hour h adds 10 h.
  const float yearMonthMean = byMonth.m_Results.m_fGrossMeanPower - 115.0f;  // the months' part
  double shares = 0.0;
  for (std::size_t h = 0; h < 24; ++h) {
    EXPECT_NEAR(hourMeans[h], yearMonthMean + 10.0f * static_cast<float>(h), 1e-2f) << h;
    shares += byHour.m_aHourResults[h].m_fProportionOfNetEnergy;
  }
  EXPECT_NEAR(shares, 100.0, 1e-3);
}

TEST(TurbineOutputStatistics, ByYearAndByDirection) {
  // July 2019 to June 2021: three calendar years.
  const TurbineOutputYear data([](std::size_t) { return 400.0f; }, "2019-07-01T00:00:00Z", 731 * 24);
  CVizadivaWindTurbineOutputByYear byYear;
  byYear.Calculate(*data.m_pSpeed, *data.m_pPower, CFilterCriteria(*data.m_pFrame), data.m_turbine, 0.0f, nullptr);
  ASSERT_EQ(byYear.m_aYearResults.size(), 3u);
  EXPECT_EQ(byYear.m_iFirstYear, 2019);
  EXPECT_NEAR(byYear.m_aYearResults[1].m_fNetEnergy, 400.0f * 366 * 24, 1.0f);  // all of 2020
  // Constant power makes a year's share its part of the days, here about 25.17 %.
  EXPECT_NEAR(byYear.m_aYearResults[0].m_fProportionOfNetEnergy, 184.0f * 100.0f / 731.0f, 1e-3f);

  // Directions turning by 30° each hour: twelve sectors of equal time.
  TurbineOutputYear turning([](std::size_t i) { return 100.0f * static_cast<float>(i % 12); });
  CDataColumn& direction = testing::AddColumn(*turning.m_pFrame, "Dir80", ToCode(EMeasurementType::WD),
                                              ToCode(EMeasurementSubtype::MEAN));
  std::vector<float>& directions = direction.GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < directions.size(); ++i) {
    directions[i] = 30.0f * static_cast<float>(i % 12);
  }
  CVizadivaWindTurbineOutputByDirection byDirection;
  byDirection.Calculate(*turning.m_pSpeed, *turning.m_pPower, CFilterCriteria(*turning.m_pFrame), turning.m_turbine,
                        0.0f, nullptr, "Dir80", 12);
  ASSERT_EQ(byDirection.m_aSectorResults.size(), 12u);
  for (std::size_t s = 0; s < 12; ++s) {
    EXPECT_FLOAT_EQ(byDirection.m_aSectorResults[s].m_fGrossMeanPower, 100.0f * static_cast<float>(s)) << s;
  }
  // Calls the same unit again, so the twelve sectors just checked must disappear for a count of 0.
  byDirection.Calculate(*turning.m_pSpeed, *turning.m_pPower, CFilterCriteria(*turning.m_pFrame), turning.m_turbine,
                        0.0f, nullptr, "Dir80", 0);
  EXPECT_TRUE(byDirection.m_aSectorResults.empty());
}

// 1000 kW every hour of 2021 for a 2000 kW turbine with 10 % losses: the
// six quantities by hand in every table.
TEST(TurbineOutputScenario, TheSixTablesOfAPowerColumn) {
  const TurbineOutputYear year([](std::size_t) { return 1000.0f; });
  CTurbineOutputScenario scenario("P");
  const CFilterCriteria all(*year.m_pFrame);
  // The losses go in here as the factor that remains, 0.9, while the units take them as 10
  // percent.
  scenario.CalculateMonthAndHourTables(*year.m_pFrame, all, 2000.0f, 0.9f);
  const auto& tables = scenario.m_aMonthHourTables;
  // The expected values show the order of the tables: gross mean, net mean, gross and net capacity
  // factor, net energy, share of net energy.
  EXPECT_FLOAT_EQ(tables[0].m_OverallStats.m_fMean, 1000.0f);
  EXPECT_FLOAT_EQ(tables[1].m_OverallStats.m_fMean, 900.0f);
  // Cells are indexed by month, then hour, both from 0: April at 7:00.
  EXPECT_FLOAT_EQ(tables[2].m_aaCellStats[3][7].m_fMean, 50.0f);
  EXPECT_FLOAT_EQ(tables[3].m_aRowStats[1].m_fMean, 45.0f);
  EXPECT_NEAR(tables[4].m_OverallStats.m_fMean, 900.0f * 8760.0f, 1.0f);
  EXPECT_NEAR(tables[4].m_aaCellStats[0][0].m_fMean, 900.0f * 31.0f, 1e-2f);  // 31 January hours at 0:00
  // Hour 5 occurs once a day, hence 365 hours of 900 kW.
  EXPECT_NEAR(tables[4].m_aHourStats[5].m_fMean, 900.0f * 365.0f, 1e-1f);
  EXPECT_FLOAT_EQ(tables[5].m_OverallStats.m_fMean, 100.0f);
  // February's 672 of 8760 hours, about 7.67 %.
  EXPECT_NEAR(tables[5].m_aRowStats[1].m_fMean, 672.0f * 100.0f / 8760.0f, 1e-4f);
  // Turning the cell's mean into an energy leaves its number of values alone.
  EXPECT_EQ(tables[4].m_aaCellStats[0][0].m_nCount, 31u);  // counts stay

  // Without a rated power the capacity factors are 0 everywhere.
  scenario.CalculateDayAndHourTables(*year.m_pFrame, all, 0.0f, 0.9f);
  EXPECT_EQ(scenario.m_aDayHourTables[2].m_aaCellStats[100][12].m_fMean, 0.0f);
  EXPECT_EQ(scenario.m_aDayHourTables[3].m_OverallStats.m_fMean, 0.0f);
  // One day at one hour is a single step in a year of data, so 900 kW over an hour. Energy does
  // not depend on the rated power and stays valid without it.
  EXPECT_NEAR(scenario.m_aDayHourTables[4].m_aaCellStats[100][12].m_fMean, 900.0f, 1e-3f);

  // Four limits make three bins, and 1000 kW falls in the middle one, from 500 to 1500.
  scenario.CalculatePowerDistribution(*year.m_pFrame, all, {0, 500, 1500, 2000});
  EXPECT_EQ(scenario.m_PowerDistribution.GetNumberOfBins(), 3u);
  EXPECT_FLOAT_EQ(scenario.m_PowerDistribution.GetFrequency(1), 100.0f);
  // One limit encloses no bin, so the call is expected to leave the earlier distribution in place.
  scenario.CalculatePowerDistribution(*year.m_pFrame, all, {0});
  EXPECT_EQ(scenario.m_PowerDistribution.GetNumberOfBins(), 3u);  // unchanged

  // A copy keeps every unit's results, the months of the dataset labelled
  // from the same first month.
  scenario.m_ByMonthOfDataset.Calculate(*year.m_pSpeed, *year.m_pPower, all, year.m_turbine, 10.0f, nullptr);
  const CTurbineOutputScenario copy = scenario;
  EXPECT_EQ(copy.m_strPowerColumnID, "P");
  EXPECT_EQ(copy.m_ByMonthOfDataset.m_iFirstYear, 2021);
  EXPECT_EQ(copy.m_ByMonthOfDataset.m_aMonthResults.size(), 12u);
  // Still the month and hour tables from the first call, which the day tables calculated later did
  // not touch.
  EXPECT_FLOAT_EQ(copy.m_aMonthHourTables[1].m_OverallStats.m_fMean, 900.0f);
}

// A scenario's breakdowns of one power column against its whole period:
// the net energies and step counts of the months, years, hours and sectors
// add up to the whole, and their shares to 100. Hour 3 of every day has no
// power, whose figures are missing; a selection of steps is curtailed.
TEST(TurbineOutputScenario, BreakdownsAddUpToTheWholePeriod) {
  // 37 shares no factor with 24, so the powers drift through the hours of the day instead of
  // repeating daily. From July 2020 the 365 days touch all twelve months and two calendar years.
  TurbineOutputYear year([](std::size_t i) { return i % 24 == 3 ? MissingValue : 50.0f * static_cast<float>(i % 37); },
                         "2020-07-01T00:00:00Z", 8760);
  CDataColumn& direction = testing::AddColumn(*year.m_pFrame, "Dir80", ToCode(EMeasurementType::WD),
                                              ToCode(EMeasurementSubtype::MEAN));
  std::vector<float>& directions = direction.GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < directions.size(); ++i) {
    // 7 shares no factor with 360, so the directions run through every whole degree before they
    // repeat.
    directions[i] = static_cast<float>(i * 7 % 360);
  }
  const CFilterCriteria all(*year.m_pFrame);
  // 2000 steps from July into September 2020, so the curtailment crosses month borders and must be
  // split between periods.
  const CSegmentChain curtailed = year.Chain(100, 2099);
  constexpr float kLosses = 10.0f;
  CTurbineOutputScenario scenario("P");
  // The four units get the same selection, losses and chain, so their whole periods agree and one
  // of them can serve as the reference for all.
  scenario.m_ByMonth.Calculate(*year.m_pSpeed, *year.m_pPower, all, year.m_turbine, kLosses, &curtailed);
  scenario.m_ByYear.Calculate(*year.m_pSpeed, *year.m_pPower, all, year.m_turbine, kLosses, &curtailed);
  scenario.m_ByHour.Calculate(*year.m_pSpeed, *year.m_pPower, all, year.m_turbine, kLosses, &curtailed);
  scenario.m_ByDirection.Calculate(*year.m_pSpeed, *year.m_pPower, all, year.m_turbine, kLosses, &curtailed, "Dir80",
                                   8);
  const Results& whole = scenario.m_ByMonth.m_Results;
  EXPECT_EQ(whole.m_PowerStats.m_nCount, 8760u - 365u);
  EXPECT_EQ(whole.m_nCurtailedTimeSteps, 2000u);  // the speeds have every step

  const struct {
    const char* name;
    // A reference, so the table looks at the scenario's own vectors, which outlive it.
    const std::vector<Results>& periods;
    std::size_t count;
  } breakdowns[] = {
      {"months", scenario.m_ByMonth.m_aMonthResults, 12},
      {"years", scenario.m_ByYear.m_aYearResults, 2},
      {"hours", scenario.m_ByHour.m_aHourResults, 24},
      {"sectors", scenario.m_ByDirection.m_aSectorResults, 8},
  };
  for (const auto& breakdown : breakdowns) {
    SCOPED_TRACE(breakdown.name);
    ASSERT_EQ(breakdown.periods.size(), breakdown.count);
    double energy = 0.0;
    double shares = 0.0;
    std::uint64_t steps = 0;
    std::uint64_t curtailedSteps = 0;
    for (const Results& period : breakdown.periods) {
      // A period without power holds MissingValue in its figures, which would spoil the sums; hour
      // 3 is such a period.
      if (period.m_PowerStats.m_nCount > 0) {
        energy += period.m_fNetEnergy;
        shares += period.m_fProportionOfNetEnergy;
      }
      steps += period.m_PowerStats.m_nCount;
      // Added for empty periods too: hour 3 has speeds, so its curtailed steps belong to the 2000.
      curtailedSteps += period.m_nCurtailedTimeSteps;
    }
    // The tolerance is relative, as the float energies are rounded period by period; the step
    // counts below must match exactly.
    EXPECT_NEAR(energy, whole.m_fNetEnergy, 1e-4 * whole.m_fNetEnergy);
    EXPECT_NEAR(shares, 100.0, 1e-3);
    EXPECT_EQ(steps, whole.m_PowerStats.m_nCount);
    EXPECT_EQ(curtailedSteps, whole.m_nCurtailedTimeSteps);
  }
  // The hour without power has no figures.
  const Results& empty = scenario.m_ByHour.m_aHourResults[3];
  EXPECT_EQ(empty.m_PowerStats.m_nCount, 0u);
  EXPECT_EQ(empty.m_fNetEnergy, MissingValue);
  EXPECT_EQ(empty.m_fProportionOfNetEnergy, MissingValue);
}

}  // namespace
}  // namespace aeolyx_engine_lib
