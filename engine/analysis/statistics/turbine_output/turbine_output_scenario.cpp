/*
 * Summarises one power column as month-and-hour or day-and-hour tables and as a frequency
 * distribution. For either kind of table just the first, gross mean power, is calculated from the
 * data; DeriveTables copies and scales it into the other five, so the first must be up to date
 * before the rest are made. The distribution is worked out on its own from the filtered power
 * values.
 */
#include "engine/analysis/statistics/turbine_output/turbine_output_scenario.h"

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {
namespace {

// Every entry of the table times its own count and the hours per step: its
// mean becomes the energy of its steps.
void ScaleToEnergy(CVizadivaStatisticsByRowAndHourOfDay& table, double hoursPerStep) {
  // Mean times count times hours gives energy: a mean of 500 kW over 6 steps of 1/6 hour is scaled
  // by 1 and becomes 500 kWh. The count differs from cell to cell, so one factor for the whole
  // table would not do.
  const auto toEnergy = [hoursPerStep](CStatsBasic& stats) {
    stats.Scale(static_cast<float>(static_cast<double>(stats.m_nCount) * hoursPerStep));
  };
  for (std::vector<CStatsBasic>& row : table.m_aaCellStats) {
    for (CStatsBasic& cell : row) {
      toEnergy(cell);
    }
  }
  for (CStatsBasic& stats : table.m_aRowStats) {
    toEnergy(stats);
  }
  for (CStatsBasic& stats : table.m_aHourStats) {
    toEnergy(stats);
  }
  toEnergy(table.m_OverallStats);
  table.m_iDecimals = table.ComputeDecimals();
}

// Tables 2 to 6 from table 1 (gross mean power).
template <typename TTable>
void DeriveTables(std::array<TTable, 6>& tables, const CDataFrame& frame, float ratedPower, float netFactor) {
  tables[1] = tables[0];
  tables[1].Scale(netFactor);
  // Copied while it still holds net mean power, which ScaleToEnergy needs as its input.
  tables[4] = tables[1];
  // The time step is in microseconds. A frame without columns gives 0 hours, and the energies are
  // then scaled by 0.
  const double hoursPerStep = frame.GetColumns().empty()
                                  ? 0.0
                                  : static_cast<double>(frame.GetColumns().front()->GetTimeStep()) / 1e6 / 60.0 / 60.0;
  ScaleToEnergy(tables[4], hoursPerStep);
  tables[5] = tables[4];
  const float totalEnergy = tables[4].m_OverallStats.m_fMean;
  // With a total of 2000 kWh the factor is 0.05, so a cell of 500 kWh becomes 25 %. A total of 0
  // scales by 0 instead of dividing by it.
  tables[5].Scale(totalEnergy != 0.0f ? 100.0f / totalEnergy : 0.0f);
  const float toPercentOfRated = ratedPower > 0.0f ? 100.0f / ratedPower : 0.0f;
  tables[2] = tables[0];
  tables[2].Scale(toPercentOfRated);
  tables[3] = tables[1];
  tables[3].Scale(toPercentOfRated);
}

}  // namespace

CTurbineOutputScenario::CTurbineOutputScenario(std::string powerColumnID)
    : m_strPowerColumnID(std::move(powerColumnID)) {}

CTurbineOutputScenario::~CTurbineOutputScenario() = default;

void CTurbineOutputScenario::CalculateMonthAndHourTables(const CDataFrame& frame, const CFilterCriteria& criteria,
                                                         float ratedPower, float netFactor) {
  m_aMonthHourTables[0].Calculate(frame, m_strPowerColumnID, criteria);
  DeriveTables(m_aMonthHourTables, frame, ratedPower, netFactor);
}

void CTurbineOutputScenario::CalculateDayAndHourTables(const CDataFrame& frame, const CFilterCriteria& criteria,
                                                       float ratedPower, float netFactor) {
  m_aDayHourTables[0].Calculate(frame, m_strPowerColumnID, criteria);
  DeriveTables(m_aDayHourTables, frame, ratedPower, netFactor);
}

void CTurbineOutputScenario::CalculatePowerDistribution(const CDataFrame& frame, const CFilterCriteria& criteria,
                                                        const std::vector<float>& binEdges) {
  if (binEdges.size() < 2) {
    return;
  }
  const CDataColumn* column = frame.FindColumnByID(m_strPowerColumnID);
  // A column that is not found gives an empty list with unit code 0, which is still passed on for
  // binning.
  const std::vector<float> values =
      column == nullptr
          ? std::vector<float>()
          : GetValuesAtSteps(*column, GetFilteredSegmentChain(frame, {m_strPowerColumnID}, criteria), false);
  m_PowerDistribution.BinWithEdges(values, column != nullptr ? column->GetUnits().m_iUnits : 0,
                                   column != nullptr ? column->GetUnitsText() : std::string(), binEdges, 0);
}

}  // namespace aeolyx_engine_lib
