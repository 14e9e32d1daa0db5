#pragma once
// The sensors of one met-mast dataset: one row per mean sensor column
// (speeds, directions, temperatures, pressures, humidities, air densities)
// with its statistics under the filter, the prevailing direction at the
// highest vane, and a mean shear profile between the lowest and the
// highest anemometer levels, for the sensor summary tables and the report.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;
class CVizadivaWindShearProfile;

struct SSensorSummaryRow {
  std::int32_t m_iMeasurementType = 2;  // other, for a column not found
  std::string m_sLabel;                 // without the frame's name
  std::int32_t m_iColor = 0xFFFFFF;
  CStatsDataColumn m_Stats;
  std::int32_t m_iDecimals = 0;
  std::string m_sUnits;
  float m_fHeight = 0.0f;
  bool m_bFound = false;
};

class CVizadivaSensorSummary : public CVizadivaDiscerning {
 public:
  CVizadivaSensorSummary();
  ~CVizadivaSensorSummary() override;

  // The settings' dataset's current frame under their filter; false,
  // nothing changed, without one.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  // Always true.
  bool GenerateForDataFrame(const CDataFrame& frame, const CVizadivaSettings& settings);
  static SSensorSummaryRow MakeSensorRow(const CDataFrame& frame, const CFilterCriteria& filter,
                                         const std::string& columnID, const std::string& defaultUnits);

  std::string m_idDataset;
  std::vector<SSensorSummaryRow> m_aSensors;
  // Degrees, the centre of the fullest of 16 sectors, and its compass name;
  // the missing value and empty when the highest vane has no step.
  float m_fPrevailingDirection = 0.0f;
  std::string m_sPrevailingSector;
  std::unique_ptr<CVizadivaWindShearProfile> m_pShearProfile;
  std::vector<float> m_afShearHeights;  // metres, of the levels used
  std::string m_sHeightUnits;
};

}  // namespace aeolyx_engine_lib
