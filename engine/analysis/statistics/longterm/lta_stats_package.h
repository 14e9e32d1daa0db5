#pragma once
// The long-term statistics of an adjustment's scaling method: the target's
// speed and temperature columns with their heights, the heights scaled to,
// and the reference, target, concurrent and long-term figures of both
// quantities, also at each height. The adjustment and the MCP workhorse
// fill it.

#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

struct SLTAStatsPackage {
  SLTAStatsPackage() = default;
  SLTAStatsPackage(const SLTAStatsPackage&) = default;
  SLTAStatsPackage& operator=(const SLTAStatsPackage&) = default;
  virtual ~SLTAStatsPackage();

  // Texts empty, heights 0, lists empty, every statistics object reset.
  void Reset();

  std::string m_sSpeedColumn;
  float m_fSpeedHeight = 0.0f;  // metres
  std::string m_sTemperatureColumn;
  float m_fTemperatureHeight = 0.0f;  // metres
  std::vector<float> m_afHeights;     // metres
  CStatsDataColumn m_referenceLongTermSpeed;
  CStatsDataColumn m_targetSpeed;
  CStatsDataColumn m_targetConcurrentSpeed;
  CStatsDataColumn m_targetLongTermSpeed;
  std::vector<CStatsDataColumn> m_aSpeedAtHeights;
  CStatsDataColumn m_turbulenceAt15;  // where the speed is 14.5 to 15.5 m/s
  CStatsDataColumn m_referenceLongTermTemperature;
  CStatsDataColumn m_targetTemperature;
  CStatsDataColumn m_targetLongTermTemperature;
  std::vector<CStatsDataColumn> m_aTemperatureAtHeights;
};

struct SLongTermAdjustmentStats {
  SLongTermAdjustmentStats();
  virtual ~SLongTermAdjustmentStats();

  std::unique_ptr<CSegmentChain> m_pConcurrentChain;  // of speed and direction; absent until computed
  SLTAStatsPackage m_package;
  // The message key of why no long-term speed was made (its figures then
  // stay empty); empty when it was.
  std::string m_sNotAdjustedKey;
  // The same of the temperature, which asks the same rule of its own pairs.
  std::string m_sTemperatureNotAdjustedKey;
};

}  // namespace aeolyx_engine_lib
