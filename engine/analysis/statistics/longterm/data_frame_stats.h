#pragma once
// A data frame summarised by its speed, direction and temperature columns,
// as the long-term adjustment and the MCP tests compare frames: speed
// statistics in m/s with those of its wind-power-density column,
// temperatures also in kelvin, twelve-month profiles of both and the mean
// direction.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataFrame;
class CSegmentChain;

class CDataFrameStats {
 public:
  // A column of the frame and the steps over which it is summarised.
  struct SColumnSteps {
    const std::string& m_sColumnID;
    const CSegmentChain& m_chain;
  };

  CDataFrameStats() = default;
  CDataFrameStats(const CDataFrameStats&) = default;
  CDataFrameStats& operator=(const CDataFrameStats&) = default;
  virtual ~CDataFrameStats();

  // Each column over its own steps; a column the frame lacks leaves its
  // parts reset (the speed profile in m/s, the temperature's in degrees
  // Celsius).
  void Calculate(const CDataFrame& frame, const SColumnSteps& speed, const SColumnSteps& direction,
                 const SColumnSteps& temperature, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  // Each column over the steps that pass the workbook's filter for the
  // frame (the frame's default filter outside a workbook).
  void Calculate(const CDataFrame& frame, const std::string& speedID, const std::string& directionID,
                 const std::string& temperatureID, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

  CStatsDataColumn m_speedStats;               // m/s
  CStatsDataColumn m_windPowerDensityStats;    // the speed's linked column over the speed's steps
  CStatsDataColumn m_temperatureStats;         // the column's units
  CStatsDataColumn m_temperatureStatsKelvin;
  CVizadivaSingleMonthlyProfile m_speedMonthly;  // m/s
  CVizadivaSingleMonthlyProfile m_temperatureMonthly;
  CVizadivaSingleMonthlyProfile m_temperatureMonthlyKelvin;
  float m_fDirectionMean = 0.0f;
  std::int64_t m_nDirectionCount = 0;

  // The mean direction; none of no step, or where it could not be made
  // (the vane's weighting speed missing throughout, or its vectors
  // cancelling out).
  std::optional<float> GetKnownDirectionMean() const;
};

}  // namespace aeolyx_engine_lib
