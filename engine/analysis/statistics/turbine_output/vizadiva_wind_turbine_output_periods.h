#pragma once
// The turbine-output figures of a power column period by period: the
// twelve calendar months, each calendar year of the data, the 24 hours of
// the day and the direction sectors. Each period's set is the whole-period
// unit's calculation over the criteria narrowed to that period, its share
// of energy taken of the whole selection. The tables and summaries that
// show them come with their windows.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"

namespace aeolyx_engine_lib {

class CVizadivaWindTurbineOutputByMonth : public CVizadivaWindTurbineOutput {
 public:
  ~CVizadivaWindTurbineOutputByMonth() override;
  // The whole period, then months 1 to 12 (the criteria's month replaced).
  void Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn, const CFilterCriteria& criteria,
                 const CTurbineProperties& turbine, float lossesPercent, const CSegmentChain* curtailedSteps);
  // GetValue(kind) of each month, January first.
  std::vector<float> GetFigures(int kind) const;

  std::vector<STurbineOutputResults> m_aMonthResults = std::vector<STurbineOutputResults>(12);
};

class CVizadivaWindTurbineOutputByYear : public CVizadivaWindTurbineOutput {
 public:
  ~CVizadivaWindTurbineOutputByYear() override;
  // The whole period, then each calendar year the speed column's series
  // touches (nothing more for a column without a frame).
  void Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn, const CFilterCriteria& criteria,
                 const CTurbineProperties& turbine, float lossesPercent, const CSegmentChain* curtailedSteps);

  std::vector<STurbineOutputResults> m_aYearResults;
  std::int64_t m_iFirstYear = 0;
};

class CVizadivaWindTurbineOutputByHour : public CVizadivaWindTurbineOutput {
 public:
  ~CVizadivaWindTurbineOutputByHour() override;
  // The whole period, then hours 0 to 23 of the day.
  void Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn, const CFilterCriteria& criteria,
                 const CTurbineProperties& turbine, float lossesPercent, const CSegmentChain* curtailedSteps);
  std::vector<float> GetFigures(int kind) const;

  std::vector<STurbineOutputResults> m_aHourResults = std::vector<STurbineOutputResults>(24);
};

class CVizadivaWindTurbineOutputByDirection : public CVizadivaWindTurbineOutput {
 public:
  ~CVizadivaWindTurbineOutputByDirection() override;
  // The whole period, then each sector of the direction column (sector 0
  // centred on north); no sector for a count of 0 or a split that does not
  // give that many sectors.
  void Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn, const CFilterCriteria& criteria,
                 const CTurbineProperties& turbine, float lossesPercent, const CSegmentChain* curtailedSteps,
                 const std::string& directionColumnID, std::uint64_t sectors);

  std::vector<STurbineOutputResults> m_aSectorResults;
};

}  // namespace aeolyx_engine_lib
