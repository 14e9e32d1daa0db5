#pragma once
// The target of a long-term adjustment before and after its extension:
// the target at its own step, as the adjustment compares it, and the
// extended dataset, with the labels, heights and colours of the target's
// columns for the result pages.

#include <cstdint>
#include <string>

#include "engine/analysis/statistics/longterm/data_frame_stats.h"

namespace aeolyx_engine_lib {

class CLongTermAdjustment;
class CMCPOutputs;

class CVizadivaMCPDatasetBeforeAfter {
 public:
  CVizadivaMCPDatasetBeforeAfter() = default;
  CVizadivaMCPDatasetBeforeAfter(const CVizadivaMCPDatasetBeforeAfter&) = default;
  CVizadivaMCPDatasetBeforeAfter& operator=(const CVizadivaMCPDatasetBeforeAfter&) = default;
  virtual ~CVizadivaMCPDatasetBeforeAfter();

  // Without the target dataset only the three summaries are filled.
  void Update(const CLongTermAdjustment& adjustment, const CMCPOutputs& outputs);
  // The extended figure over the original one for speed (3) or temperature
  // (6, in kelvin): kind 0 the mean, 1 the median, 2 and 3 the means of monthly means
  // with and without completeness factors, any other the mean. 1 for
  // another type, without values on either side or an original figure not
  // above 0.
  float GetLongTermAdjustmentFactor(std::int32_t type, std::int32_t kind) const;

  CDataFrameStats m_statsOriginal;
  CDataFrameStats m_statsProcessed;
  CDataFrameStats m_statsExtended;
  std::int32_t m_iSpeedUnits = 0;
  std::int32_t m_iTemperatureUnits = 0;
  std::string m_sSpeedLabel;
  std::string m_sDirectionLabel;
  std::string m_sTemperatureLabel;
  std::string m_sSpeedHeight;
  std::string m_sDirectionHeight;
  std::string m_sTemperatureHeight;
  std::uint32_t m_iSpeedColor = 0xFFFFFF;
  std::uint32_t m_iDirectionColor = 0xFFFFFF;
  std::uint32_t m_iTemperatureColor = 0xFFFFFF;
};

}  // namespace aeolyx_engine_lib
