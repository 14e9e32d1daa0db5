#pragma once
// The environmental conditions of one dataset: the statistics, under the
// filter, of its primary columns of temperature, pressure, relative
// humidity, air density and energy-weighted air density, with their units,
// heights, colours and decimals.

#include <cstdint>
#include <string>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;

class CVizadivaEnvironmentalSummary : public CVizadivaDiscerning {
 public:
  struct SQuantityRecord {
    SQuantityRecord();

    // Some text of the key is set.
    bool HasColumn() const {
      return !m_kColumn.m_sDatasetID.empty() || !m_kColumn.m_sRevisionID.empty() || !m_kColumn.m_sColumnID.empty();
    }

    std::int32_t m_iUnits = 0;
    std::string m_sUnitsText;
    TriKey m_kColumn;  // empty without a column
    CStatsDataColumn m_Stats;
    std::int32_t m_iDecimals = 0;  // the user's preference; negative without one
    float m_fHeight = 0.0f;        // in the frame's height units
    std::int32_t m_iColor = 0xFFFFFF;
  };

  ~CVizadivaEnvironmentalSummary() override;

  // The settings' dataset and filter; false, keeping the records, without
  // the dataset or its frame. A quantity without a primary column keeps
  // empty statistics in its default units.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  // The column's record under the filter (statistics without their
  // distribution); without a column, the default units and nothing else.
  SQuantityRecord MakeQuantityRecord(const CFilterCriteria& filter, const CDataColumn* column,
                                     std::int32_t defaultUnits) const;

  SQuantityRecord m_Temperature;
  SQuantityRecord m_Pressure;
  SQuantityRecord m_Humidity;
  SQuantityRecord m_AirDensity;
  SQuantityRecord m_EnergyWeightedAirDensity;
  std::int32_t m_iHeightUnits = 0;  // of the frame's heights
};

}  // namespace aeolyx_engine_lib
