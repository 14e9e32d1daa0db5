#pragma once
// The summary of a simulated power column over the steps a filter selects:
// speed and power statistics, gross and net mean power, annual energy,
// capacity factors, net energy and its share of the whole period, the same
// from the mean of monthly means, the time at zero and at rated power and
// the curtailed steps. The units by period (month of the dataset here; by
// calendar month, year, hour and direction elsewhere) fill one set per
// period with CalculateResults and the whole-period set as totals.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;
class CSegmentChain;
class CTurbineProperties;

// The sixteen figures hold the missing value until power values are found.
struct STurbineOutputResults {
  // The statistic kinds tables, graphs and titles ask for.
  enum EKind : int {
    GROSS_MEAN_POWER = 1,
    NET_MEAN_POWER = 2,
    GROSS_CAPACITY_FACTOR = 3,
    NET_CAPACITY_FACTOR = 4,
    NET_ENERGY = 5,
    PROPORTION_OF_NET_ENERGY = 6,
    CURTAILED_TIME_STEPS = 7,
    UNCURTAILED_TIME_STEPS = 8,
  };

  // The figure of a kind; -1 for any other kind. Kind 8 is the power
  // values less the curtailed steps, never below 0.
  float GetValue(int kind) const;

  CStatsBasic m_SpeedStats;
  CStatsBasic m_PowerStats;  // kW
  // Curtailed steps among the selected ones.
  std::uint64_t m_nCurtailedTimeSteps = 0;
  CStatsBasic m_UncurtailedSpeedStats;  // at the selected steps not curtailed
  float m_fPercentTimeAtZeroPower = MissingValue;   // below 1e-4 × rated
  float m_fPercentTimeAtRatedPower = MissingValue;  // above 0.9999 × rated
  float m_fGrossMeanPower = MissingValue;           // kW
  float m_fGrossAnnualEnergy = MissingValue;        // kWh a year
  float m_fGrossCapacityFactor = MissingValue;      // %
  float m_fNetMeanPower = MissingValue;             // kW
  float m_fNetEnergy = MissingValue;                // kWh over the selection
  float m_fProportionOfNetEnergy = MissingValue;    // % of the whole period's
  float m_fNetAnnualEnergy = MissingValue;
  float m_fNetCapacityFactor = MissingValue;
  float m_fMoMMGrossMeanPower = MissingValue;
  float m_fMoMMGrossAnnualEnergy = MissingValue;
  float m_fMoMMGrossCapacityFactor = MissingValue;
  float m_fMoMMNetMeanPower = MissingValue;
  float m_fMoMMNetAnnualEnergy = MissingValue;
  float m_fMoMMNetCapacityFactor = MissingValue;
};

class CVizadivaWindTurbineOutput : public CVizadiva {
 public:
  CVizadivaWindTurbineOutput();
  CVizadivaWindTurbineOutput(const CVizadivaWindTurbineOutput&) = default;
  CVizadivaWindTurbineOutput& operator=(const CVizadivaWindTurbineOutput&) = default;
  ~CVizadivaWindTurbineOutput() override;

  // The speed column's units, then the whole selection into m_Results
  // (its own totals). `curtailedSteps` may be null.
  void Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn, const CFilterCriteria& criteria,
                 const CTurbineProperties& turbine, float lossesPercent, const CSegmentChain* curtailedSteps);

  // One set over the steps at which the speed (power) column passes the
  // criteria. Losses are a percentage; `totals` give the whole period's net
  // energy (a set may be its own totals); `curtailedSteps` may be null; the
  // receiver gets the filter's progress and may cancel it.
  static void CalculateResults(STurbineOutputResults& results, const CDataColumn& speedColumn,
                               const CDataColumn& powerColumn, const CFilterCriteria& criteria,
                               const CTurbineProperties& turbine, const STurbineOutputResults& totals,
                               float lossesPercent, const CSegmentChain* curtailedSteps,
                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

  // Names and unit codes of the statistic kinds: empty and 1 for others.
  static std::string GetStatisticName(int kind);
  static std::int32_t GetStatisticUnits(int kind);

  STurbineOutputResults m_Results;
  std::int32_t m_iSpeedUnits = 0;
  std::string m_strSpeedUnits;
};

// One set per calendar month from the first month of the speed column's
// series, whatever months the criteria exclude (an excluded month keeps
// the missing value); monthly shares are of the whole selection's energy.
class CVizadivaWindTurbineOutputByMonthOfDataset : public CVizadivaWindTurbineOutput {
 public:
  CVizadivaWindTurbineOutputByMonthOfDataset() = default;
  CVizadivaWindTurbineOutputByMonthOfDataset(const CVizadivaWindTurbineOutputByMonthOfDataset&) = default;
  CVizadivaWindTurbineOutputByMonthOfDataset& operator=(const CVizadivaWindTurbineOutputByMonthOfDataset&) = default;
  ~CVizadivaWindTurbineOutputByMonthOfDataset() override;

  void Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn, const CFilterCriteria& criteria,
                 const CTurbineProperties& turbine, float lossesPercent, const CSegmentChain* curtailedSteps);
  // GetValue(kind) of each month's set, in order.
  std::vector<float> GetMonthlyValues(int kind) const;

  std::vector<STurbineOutputResults> m_aMonthResults;
  std::int32_t m_iFirstMonth = 0;  // 0 January .. 11 December
  std::int32_t m_iFirstYear = 0;
};

}  // namespace aeolyx_engine_lib
