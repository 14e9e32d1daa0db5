#pragma once
// Everything a temperature-gradient analysis needs besides the data: the
// temperature columns of the profile, whether they are read over common
// time steps, the direction column and sector count of the breakdowns by
// sector, and the filter. Every temperature unit keeps its own copy; held
// in memory only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CVizadivaSettingsTemperatureGradient {
 public:
  // The frame's filter with concurrency within datasets and every mean
  // temperature column of the frame, read over common steps.
  explicit CVizadivaSettingsTemperatureGradient(const CDataFrame& frame);
  CVizadivaSettingsTemperatureGradient(const CVizadivaSettingsTemperatureGradient& other) = default;
  CVizadivaSettingsTemperatureGradient& operator=(const CVizadivaSettingsTemperatureGradient& other) = default;
  virtual ~CVizadivaSettingsTemperatureGradient();

  std::vector<std::string> m_asTemperatureColumnIDs;
  bool m_bConcurrent = true;  // all columns over the steps at which all hold a value
  TriKey m_kWDColumn;         // its sectors divide the breakdowns by sector
  std::int64_t m_iSectors = 0;
  // Kept with the settings for the windows; no computation reads them.
  TriKey m_kBinColumn;
  CBinSettings m_BinSettings;
  CFilterCriteria m_FilterCriteria;
};

}  // namespace aeolyx_engine_lib
