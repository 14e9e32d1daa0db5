#pragma once
// The summary of one power column of a turbine entry: the turbine-output
// figures by calendar month, by month of the dataset, by year, by hour and
// by direction, twelve month-and-hour or day-and-hour tables of six
// quantities, and the frequency distribution of the power values. Each
// entry keeps two: of its power column with curtailment and without.

#include <array>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output_periods.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

class CTurbineOutputScenario {
 public:
  explicit CTurbineOutputScenario(std::string powerColumnID = {});
  CTurbineOutputScenario(const CTurbineOutputScenario&) = default;
  CTurbineOutputScenario& operator=(const CTurbineOutputScenario&) = default;
  virtual ~CTurbineOutputScenario();

  // The six tables of each kind hold, in order: gross mean power (kW), net
  // mean power (kW), gross and net capacity factor (%), net energy (kWh)
  // and proportion of net energy (%) of the power column under the
  // criteria; the net factor is 1 - losses / 100.
  void CalculateMonthAndHourTables(const CDataFrame& frame, const CFilterCriteria& criteria, float ratedPower,
                                   float netFactor);
  void CalculateDayAndHourTables(const CDataFrame& frame, const CFilterCriteria& criteria, float ratedPower,
                                 float netFactor);
  // The power values binned on the edges, without a fit; fewer than two
  // edges leave the distribution as it was.
  void CalculatePowerDistribution(const CDataFrame& frame, const CFilterCriteria& criteria,
                                  const std::vector<float>& binEdges);

  std::string m_strPowerColumnID;
  CVizadivaWindTurbineOutputByMonth m_ByMonth;
  CVizadivaWindTurbineOutputByMonthOfDataset m_ByMonthOfDataset;
  CVizadivaWindTurbineOutputByYear m_ByYear;
  CVizadivaWindTurbineOutputByHour m_ByHour;
  CVizadivaWindTurbineOutputByDirection m_ByDirection;
  std::array<CVizadivaStatisticsByMonthAndHourOfDay, 6> m_aMonthHourTables;
  std::array<CVizadivaStatisticsByDayOfYearAndHourOfDay, 6> m_aDayHourTables;
  CVizadivaFrequencyByBin m_PowerDistribution;
};

}  // namespace aeolyx_engine_lib
