/*
 * Turns a speed column and a simulated power column into the turbine-output figures for the steps
 * a filter selects. CalculateResults does the work for one set: it filters both columns, takes
 * their statistics, then derives power, energy, capacity factors and times at zero and rated
 * power. The whole selection is calculated first, as its own total; the month-by-month class then
 * calls CalculateResults again with narrowed criteria and that whole-period set as the total. The
 * kinds of STurbineOutputResults select the figure, name and units of a statistic.
 */
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// 365 days of 24 hours; annual energies take no account of leap years.
constexpr float kHoursPerYear = 8760.0f;

// Hours of one step of the grid the steps lie on; 0 for steps without one.
float HoursPerTimeStep(const CSegmentChain& steps) {
  // The grid's time step is in microseconds: 600,000,000 is ten minutes and gives 1/6 hour. The 0
  // returned without a grid makes the net energy 0 as well.
  if (!steps.HasTimeGrid()) {
    return 0.0f;
  }
  return static_cast<float>(static_cast<double>(steps.GetTimeStep()) / 1e6 / 60.0 / 60.0);
}

float CapacityFactor(float meanPower, float ratedPower) {
  // A mean of 450 kW on a rated power of 1500 kW gives 30 %. A rated power of 0 or less gives 0.
  return ratedPower > 0.0f ? meanPower * 100.0f / ratedPower : 0.0f;
}

// The steps without those whose speed is no number: such a step has no
// power, so it counts as a step of missing speed. The steps as they are when
// every speed is a number.
CSegmentChain WithoutSpeedsThatAreNoNumber(const CDataColumn& speedColumn, CSegmentChain steps,
                                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const std::vector<float> speeds = GetValuesAtSteps(speedColumn, steps, true, receiver);
  // The loop below pairs values with steps by position. When the number of values differs from the
  // number of steps that pairing is lost, so the steps go back unchanged.
  if (std::none_of(speeds.begin(), speeds.end(), [](float v) { return std::isnan(v); }) ||
      speeds.size() != static_cast<std::size_t>(steps.GetNumberOfTimeSteps())) {
    return steps;
  }
  CSegmentChain noNumber(steps);
  noNumber.Clear();
  // n runs on across segments while i restarts at the first step of the next one. With segments 10
  // to 12 and 20 to 21, step 20 belongs to speeds[3]. The last step of a segment is included.
  std::size_t n = 0;
  for (const CSegment& segment : steps.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i, ++n) {
      if (std::isnan(speeds[n])) {
        noNumber.AddTimeStep(i);
      }
    }
  }
  steps.Not(noNumber);
  return steps;
}

}  // namespace

float STurbineOutputResults::GetValue(int kind) const {
  switch (kind) {
    case GROSS_MEAN_POWER:
      return m_fGrossMeanPower;
    case NET_MEAN_POWER:
      return m_fNetMeanPower;
    case GROSS_CAPACITY_FACTOR:
      return m_fGrossCapacityFactor;
    case NET_CAPACITY_FACTOR:
      return m_fNetCapacityFactor;
    case NET_ENERGY:
      return m_fNetEnergy;
    case PROPORTION_OF_NET_ENERGY:
      return m_fProportionOfNetEnergy;
    case CURTAILED_TIME_STEPS:
      // A float holds whole numbers exactly up to 16,777,216; larger counts may be rounded.
      return static_cast<float>(m_nCurtailedTimeSteps);
    case UNCURTAILED_TIME_STEPS: {
      const std::uint64_t values = m_PowerStats.m_nCount;
      // The counts are unsigned, so 100 values less 120 curtailed steps would wrap to a huge
      // number; the test gives 0 instead. The two can differ because the count of values comes
      // from the power column and the curtailed steps from the speed column's selection.
      return values > m_nCurtailedTimeSteps ? static_cast<float>(values - m_nCurtailedTimeSteps) : 0.0f;
    }
    default:
      return -1.0f;
  }
}

CVizadivaWindTurbineOutput::CVizadivaWindTurbineOutput() = default;
CVizadivaWindTurbineOutput::~CVizadivaWindTurbineOutput() = default;
CVizadivaWindTurbineOutputByMonthOfDataset::~CVizadivaWindTurbineOutputByMonthOfDataset() = default;

std::string CVizadivaWindTurbineOutput::GetStatisticName(int kind) {
  switch (kind) {
    case STurbineOutputResults::GROSS_MEAN_POWER:
      return "Gross Mean Power Output";
    case STurbineOutputResults::NET_MEAN_POWER:
      return "Net Mean Power Output";
    case STurbineOutputResults::GROSS_CAPACITY_FACTOR:
      return "Gross Capacity Factor";
    case STurbineOutputResults::NET_CAPACITY_FACTOR:
      return "Net Capacity Factor";
    case STurbineOutputResults::NET_ENERGY:
      return "Net Energy";
    case STurbineOutputResults::PROPORTION_OF_NET_ENERGY:
      return "Proportion of Net Energy";
    case STurbineOutputResults::CURTAILED_TIME_STEPS:
      return "Curtailed Time Steps";
    case STurbineOutputResults::UNCURTAILED_TIME_STEPS:
      return "Uncurtailed Time Steps";
    // An empty name, not an error, marks an unknown kind; GetStatisticTitle relies on this and
    // still appends the label.
    default:
      return {};
  }
}

std::int32_t CVizadivaWindTurbineOutput::GetStatisticUnits(int kind) {
  switch (kind) {
    case STurbineOutputResults::GROSS_MEAN_POWER:
    case STurbineOutputResults::NET_MEAN_POWER:
      return ToCode(EUnit::KILOWATTS);
    case STurbineOutputResults::GROSS_CAPACITY_FACTOR:
    case STurbineOutputResults::NET_CAPACITY_FACTOR:
    case STurbineOutputResults::PROPORTION_OF_NET_ENERGY:
      return ToCode(EUnit::PERCENT);
    case STurbineOutputResults::NET_ENERGY:
      return ToCode(EUnit::KILOWATT_HOURS);
    // Both step counts end up here together with unknown kinds.
    default:
      return ToCode(EUnit::UNITLESS);
  }
}

void CVizadivaWindTurbineOutput::Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn,
                                           const CFilterCriteria& criteria, const CTurbineProperties& turbine,
                                           float lossesPercent, const CSegmentChain* curtailedSteps) {
  m_iSpeedUnits = speedColumn.GetUnits().m_iUnits;
  m_strSpeedUnits = speedColumn.GetUnitsText();
  // m_Results is passed both as the set to fill and as the totals, which makes CalculateResults
  // use the energy it has just worked out as the whole.
  CalculateResults(m_Results, speedColumn, powerColumn, criteria, turbine, m_Results, lossesPercent, curtailedSteps,
                   GetReceiver());
}

void CVizadivaWindTurbineOutput::CalculateResults(STurbineOutputResults& results, const CDataColumn& speedColumn,
                                                  const CDataColumn& powerColumn, const CFilterCriteria& criteria,
                                                  const CTurbineProperties& turbine,
                                                  const STurbineOutputResults& totals, float lossesPercent,
                                                  const CSegmentChain* curtailedSteps,
                                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // Every value is read where the filter's steps lie: a filter on another
  // grid reads the columns resampled onto it, each step of its length.
  const CSegmentChain speedSteps = WithoutSpeedsThatAreNoNumber(
      speedColumn, GetFilteredSegmentChainForColumn(speedColumn, criteria, receiver), receiver);
  // Steps whose speed is not a number are already gone, so the speed statistics and the
  // curtailment counts below rest on the same selection.
  const std::vector<float> speeds = GetValuesAtSteps(speedColumn, speedSteps, false, receiver);
  const float hoursPerStep = HoursPerTimeStep(speedSteps);
  // The power column is filtered by itself, so this list may differ in length from the speeds and
  // must not be paired with them by index.
  const std::vector<float> powers = GetFilteredValuesOfColumn(powerColumn, criteria, receiver);
  // The totals may be this very set: keep the whole period's energy first.
  const float totalNetEnergy = totals.m_fNetEnergy;

  // Starting from a fresh set keeps figures of an earlier run from surviving the early return
  // below. It also wipes the totals when they are this same set, so the energy must be read before
  // this line.
  results = STurbineOutputResults();
  // Losses of 10 % give a factor of 0.9.
  const float netFactor = 1.0f - lossesPercent / 100.0f;
  results.m_SpeedStats.Calculate(speeds, false);
  results.m_PowerStats.Calculate(powers, false);
  if (curtailedSteps != nullptr) {
    // Only the curtailed steps inside the selection count: a chain that
    // reaches beyond it must not inflate the count.
    CSegmentChain curtailedSelected = speedSteps;
    curtailedSelected.And(*curtailedSteps);
    results.m_nCurtailedTimeSteps = static_cast<std::uint64_t>(curtailedSelected.GetNumberOfTimeSteps());
    // Taken from the same steps as the curtailed ones, so the two chains split the selection
    // between them without overlap.
    CSegmentChain uncurtailed = speedSteps;
    uncurtailed.Not(*curtailedSteps);
    results.m_UncurtailedSpeedStats.Calculate(GetValuesAtSteps(speedColumn, uncurtailed, false, receiver), false);
  } else {
    // Without curtailment the uncurtailed steps are the whole selection, so its statistics are
    // copied instead of being read again.
    results.m_UncurtailedSpeedStats = results.m_SpeedStats;
  }
  // The speed statistics and the curtailed count are already filled at this point; the power
  // figures keep the missing value. The return also guards the divisions by the count further
  // down.
  if (powers.empty()) {
    return;
  }
  const auto count = static_cast<float>(powers.size());
  const float mean = results.m_PowerStats.m_fMean;
  const float rated = turbine.m_fRatedPower;
  results.m_fGrossMeanPower = mean;
  results.m_fGrossAnnualEnergy = mean * kHoursPerYear;
  results.m_fGrossCapacityFactor = CapacityFactor(mean, rated);
  results.m_fNetMeanPower = mean * netFactor;
  // A mean of 500 kW with a factor of 0.9 over 6 steps of 1/6 hour gives 450 kWh. Just the steps
  // that have a power value count; gaps are not filled with the mean.
  results.m_fNetEnergy = mean * netFactor * count * hoursPerStep;
  // The comparison is by address, not by content. A set that is its own total takes the energy
  // from the line above, since the value kept earlier dates from before this run; its share is
  // then 100 %, or 0 when there is no energy.
  const float wholeNetEnergy = &totals == &results ? results.m_fNetEnergy : totalNetEnergy;
  // A period without net energy has no share to give; 0 rather than a
  // division by zero.
  results.m_fProportionOfNetEnergy = wholeNetEnergy != 0.0f ? results.m_fNetEnergy / wholeNetEnergy * 100.0f : 0.0f;
  results.m_fNetAnnualEnergy = mean * kHoursPerYear * netFactor;
  // Builds on the gross capacity factor, so that must be set first.
  results.m_fNetCapacityFactor = results.m_fGrossCapacityFactor * netFactor;

  // A power column that belongs to no data frame gets 0 here, not the missing value, and the
  // figures derived from it below become 0 too.
  const float momm =
      powerColumn.GetDataFrame() == nullptr
          ? 0.0f
          : GetColumnMeanOfMonthlyMeans(powerColumn, criteria, GetUserPreferences().GetMoMMUseFractionalCompletenessFactors());
  results.m_fMoMMGrossMeanPower = momm;
  results.m_fMoMMGrossAnnualEnergy = momm * kHoursPerYear;
  results.m_fMoMMGrossCapacityFactor = CapacityFactor(momm, rated);
  results.m_fMoMMNetMeanPower = momm * netFactor;
  results.m_fMoMMNetAnnualEnergy = momm * kHoursPerYear * netFactor;
  results.m_fMoMMNetCapacityFactor = results.m_fMoMMGrossCapacityFactor * netFactor;

  // The limits allow for rounding in the simulated power. With a rated power of 1500 kW, values
  // above 1499.85 count as rated and values below 0.15 as zero; negative values count as zero too.
  const auto atRated = static_cast<float>(
      std::count_if(powers.begin(), powers.end(), [rated](float p) { return p > 0.9999f * rated; }));
  const auto atZero = static_cast<float>(
      std::count_if(powers.begin(), powers.end(), [rated](float p) { return p < 1e-4f * rated; }));
  results.m_fPercentTimeAtRatedPower = atRated * 100.0f / count;
  results.m_fPercentTimeAtZeroPower = atZero * 100.0f / count;
}

void CVizadivaWindTurbineOutputByMonthOfDataset::Calculate(const CDataColumn& speedColumn,
                                                           const CDataColumn& powerColumn,
                                                           const CFilterCriteria& criteria,
                                                           const CTurbineProperties& turbine, float lossesPercent,
                                                           const CSegmentChain* curtailedSteps) {
  // Must come first: it fills m_Results, whose net energy is the whole against which the monthly
  // shares are measured.
  CVizadivaWindTurbineOutput::Calculate(speedColumn, powerColumn, criteria, turbine, lossesPercent, curtailedSteps);
  if (speedColumn.GetDataFrame() == nullptr) {
    return;
  }
  const CDateRange range = speedColumn.GetDateRange();
  // The clamp keeps a negative count from turning into an enormous size in the cast below.
  const std::int64_t months = std::max<std::int64_t>(0, date_time_functions::GetNumberOfCalendarMonths(range));
  // Months without values where the column cannot be read on the filter's grid.
  m_aMonthResults.assign(static_cast<std::size_t>(months), STurbineOutputResults());
  // tm_mon counts from 0 and tm_year from 1900, so the year is shifted and the month is kept as it
  // is.
  const SDateTimeFields start = date_time_functions::BreakDownDateTime(range.GetStart());
  m_iFirstMonth = start.tm_mon;
  m_iFirstYear = start.tm_year + 1900;
  // The months' steps lie on the grid of the filter's steps, which may be
  // another than the speed column's: those of the column on that grid.
  const auto receiver = GetReceiver();
  const CDataColumn* onGrid =
      FindColumnOnGrid(speedColumn, GetFilteredSegmentChainForColumn(speedColumn, criteria, receiver), receiver);
  if (onGrid == nullptr) {
    return;
  }
  for (std::int64_t i = 0; i < months; ++i) {
    // Counts months from January of the first year. Starting in November 2020, m_iFirstMonth is
    // 10; for i = 3, h is 13, which gives 2021 and month 2, February.
    const std::int64_t h = m_iFirstMonth + i;
    const auto year = static_cast<std::int32_t>(m_iFirstYear + h / 12);
    const auto month = static_cast<std::int32_t>(h % 12 + 1);
    // The month's steps narrow the criteria rather than replace their time
    // part, so a month the criteria exclude stays without values.
    CSegmentChain monthSteps = onGrid->GetYearSegmentChain(year, range.GetStart());
    // The month chain is cut down to the one year, so the same month of other years stays out of
    // this set.
    monthSteps.And(onGrid->GetMonthOfYearSegmentChain(month, range.GetStart()));
    // A fresh copy for each month; narrowing one shared object would leave no steps from the
    // second month on.
    CFilterCriteria monthCriteria(criteria);
    monthCriteria.AndSegmentChain(monthSteps);
    CSegmentChain monthCurtailed;
    if (curtailedSteps != nullptr) {
      monthCurtailed = *curtailedSteps;
      monthCurtailed.And(monthSteps);
    }
    // The totals are m_Results and not the month's own set, so 450 kWh in a month out of 1800 kWh
    // gives 25 %. A null chain is passed on as null, so that CalculateResults takes its path
    // without curtailment.
    CalculateResults(m_aMonthResults[static_cast<std::size_t>(i)], speedColumn, powerColumn, monthCriteria, turbine,
                     m_Results, lossesPercent, curtailedSteps != nullptr ? &monthCurtailed : nullptr, receiver);
  }
}

// The order is that of m_aMonthResults, so element 0 is the month given by m_iFirstMonth and
// m_iFirstYear. Months without power values give the missing value for the power and energy kinds;
// an unknown kind gives -1 for every month.
std::vector<float> CVizadivaWindTurbineOutputByMonthOfDataset::GetMonthlyValues(int kind) const {
  std::vector<float> values;
  for (const STurbineOutputResults& results : m_aMonthResults) {
    values.push_back(results.GetValue(kind));
  }
  return values;
}

}  // namespace aeolyx_engine_lib
