#pragma once
// The shear window's graph of wind shear and wind speed by hour of the day:
// the hourly shear with the settings as the user set them, and the hourly
// mean speed of the primary speed column with the minimum speed at the
// target height switched off, so that calm hours keep their speeds.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;

class CVizadivaWindShearAndSpeedByHour : public CVizadiva {
 public:
  ~CVizadivaWindShearAndSpeedByHour() override;

  // Both breakdowns report through this unit's receiver; then the label,
  // colour and units of the primary speed measurement (else the first).
  // False when either breakdown is, or there is no measurement.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);
  // The hourly means of the primary speed measurement (else the first),
  // -1 for an hour without it; 24 zeros without any measurement.
  std::vector<float> GetSpeedByHour() const;

  CVizadivaWindShearProfileByHour m_ShearByHour;
  CVizadivaWindShearProfileByHour m_SpeedByHour;
  std::string m_sSpeedColumnLabel;
  std::uint32_t m_iSpeedColumnColour = 0;
  std::int32_t m_iSpeedColumnUnits = 0;
  std::string m_sSpeedColumnUnitsText;
};

}  // namespace aeolyx_engine_lib
