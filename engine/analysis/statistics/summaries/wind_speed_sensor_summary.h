#pragma once
// One row per horizontal wind-speed sensor: its height, speed statistics
// with the Weibull fit (in m/s), the statistics of its power density, the
// cube root of the mean cubed speed, the energy pattern factor and the
// frequency of calms. Behind the sensor-summary table of the tables window,
// the report and the remote-sensing comparison.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;

class CVizadivaWindSpeedSensorSummary : public CVizadivaDiscerning {
 public:
  class CSensorData {
   public:
    CSensorData() = default;
    CSensorData(const CSensorData&) = default;
    CSensorData& operator=(const CSensorData&) = default;
    virtual ~CSensorData();

    // The possible steps less the valid values; 0 when there are more valid
    // values than possible steps.
    std::uint64_t GetMissingCount() const;

    std::string m_strLabel;
    float m_fHeightInMetres = 0.0f;  // NaN when the height unit does not convert
    CStatsDataColumn m_statsSpeed;   // m/s
    CStatsDataColumn m_statsPowerDensity;  // empty without a power-density column
    float m_fCubeRootMeanCubedSpeed = 0.0f;
    float m_fEnergyPatternFactor = 0.0f;  // Σv³ / (n mean³)
    float m_fCalmFrequency = 0.0f;        // percent at or below the calm threshold
    std::int32_t m_eWeibullFitMethod = 1;
    float m_fCalmThreshold = 0.0f;  // m/s
    std::int32_t m_nDecimals = -1;  // preferred; -1 for none
  };

  ~CVizadivaWindSpeedSensorSummary() override;

  // The settings' columns; without them the visible mean speeds of the
  // settings' dataset, highest first; without that dataset the primary
  // speed of every active dataset. Always true.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  // One row per key that names a column with a frame, in key order. When
  // the filter asks for concurrency across the keys' several datasets, or
  // within the keys' one dataset, every row's figures are read on the steps
  // at which all keyed columns hold values, and its valid and possible
  // points are counted on its own dataset's grid: its steps of those shared
  // there, of its period's steps there. Always true.
  bool Analyze(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& filter);
  // The row of one column under the filter, with the calm threshold in m/s.
  CSensorData AnalyzeColumn(const CDataColumn& column, float calmThreshold, const CFilterCriteria& filter,
                            bool labelWithFrameName) const;

  // One dataset's rows may also read the concurrency within it.
  bool AllowsConcurrencyWithinDataset() const override { return true; }

  std::vector<CSensorData> m_aSensors;
  bool m_bAlwaysShowDatasetName = false;
};

}  // namespace aeolyx_engine_lib
