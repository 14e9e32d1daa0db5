#pragma once
// What the user chooses for the scaling method of a long-term adjustment:
// the MCP settings of the speed and temperature relations, the temperature
// gradient, optional long-term targets that override the computed ones,
// the months the method uses and the vertical extrapolation that
// synthesises data at the scaling heights. The adjustment owns one and
// archives it with itself.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/settings/optional_float.h"
#include "engine/vocabulary/time/year_month.h"

namespace aeolyx_engine_lib {

class CModSettingsVerticalExtrapolation;
class CWorkbook;

class CZKPathwayInputs {
 public:
  static constexpr std::uint16_t kSchema = 3;

  CZKPathwayInputs();
  CZKPathwayInputs(const CZKPathwayInputs&) = delete;
  CZKPathwayInputs& operator=(const CZKPathwayInputs&) = delete;
  virtual ~CZKPathwayInputs();

  // Labels "Speed" and "Temperature" with colours black and red, both
  // overrides off at the missing value, the preferences' temperature
  // gradient, no vertical extrapolation, the freshly-reset mark. The
  // selected months stay.
  void ResetToDefaults();
  // Fresh default vertical-extrapolation settings replace the present ones.
  void CreateDefaultVerticalExtrapolationSettings();
  // Heights 50, 80, 110 and 140 m; speed SD, direction and temperature
  // from a constant lookup table (0, 0 and -0.65) through a single source;
  // then the sources pointed at the dataset's columns. Needs settings.
  void ApplyDefaultVerticalExtrapolation(const CWorkbook* workbook, const std::string& datasetID);
  // The sources extrapolate from the dataset's primary speed, speed SD,
  // direction and temperature columns; a quantity whose column or source
  // is missing keeps its own, and nothing changes without the dataset.
  void PointToDatasetColumns(const CWorkbook* workbook, const std::string& datasetID);

  // A switched-off override holds the missing value.
  void NormaliseTargetOverrides();
  // Stores the value, the switch untouched, when it differs by more than
  // 0.1 % from the stored one (0.001 next to 0, always from or to a NaN); whether
  // it stored.
  bool SetTemperatureTargetValue(float value);
  // False when the months are those already selected, in the same order.
  bool SetSelectedMonths(const CYearMonthArray& months);

  // Binary: u16 schema 3, both settings by value, the gradient, the spare
  // text, both overrides, the months, the extrapolation settings as an
  // owning pointer (null allowed). Older schemas hold the settings as
  // pointers (0, 1), the gradient as two lists (0 to 2) and the overrides
  // as raw fields (0). A newer schema is refused.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // Settings files: both settings, the gradient, each override only when
  // switched on, the months, the extrapolation settings when there are
  // some. An override read switches it on; the spare text and the mark are
  // not written.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  std::uint16_t m_nSchema = kSchema;
  CMCPAlgorithmSettingsLinear m_speedSettings;
  CMCPAlgorithmSettingsLinear m_temperatureSettings;
  float m_fTemperatureGradient = -0.65f;  // per 100 m
  std::string m_sSpare;                   // carried by binary records only
  COptionalFloat m_speedTargetOverride;
  COptionalFloat m_temperatureTargetOverride;
  std::unique_ptr<CModSettingsVerticalExtrapolation> m_pVerticalExtrapolation;
  CYearMonthArray m_selectedMonths;
  bool m_bFreshlyReset = true;  // cleared once the adjustment sets the extrapolation up for its dataset

 private:
  template <class TArchive>
  void SaveText(TArchive& ar) const;
  template <class TArchive>
  void LoadText(TArchive& ar);
};

}  // namespace aeolyx_engine_lib
