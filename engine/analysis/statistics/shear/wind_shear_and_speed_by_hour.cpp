/*
 * Runs the same hourly breakdown twice over one frame, once for shear and once for speed, and
 * describes the column that the graph names. Generate fills both breakdowns and then takes the
 * label, colour and units from the shear run's measurements. GetSpeedByHour reads the speed run's
 * stored profiles, so it gives zeros until Generate has filled them. Both choose their measurement
 * by the same rule, each in its own breakdown's overall profile.
 */
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"

#include <algorithm>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kMeanValue = 0;

// The first measurement of the primary column, else the first one.
std::size_t FindPrimaryMeasurement(const CVizadivaWindShearProfile& profile) {
  const auto& measurements = profile.GetMeasurements();
  const auto primary = std::find_if(measurements.begin(), measurements.end(),
                                    [](const CVizadivaWindShearProfile::CMeasurement& m) { return m.m_bPrimaryColumn; });
  // An empty list gives 0 as well, so callers check that there is a measurement before they use
  // the index.
  return primary != measurements.end() ? static_cast<std::size_t>(primary - measurements.begin()) : 0;
}

}  // namespace

CVizadivaWindShearAndSpeedByHour::~CVizadivaWindShearAndSpeedByHour() = default;

bool CVizadivaWindShearAndSpeedByHour::Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings) {
  m_ShearByHour.SetCallbackReceiver(GetReceiver());
  const bool shear = m_ShearByHour.GenerateFromSettings(frame, settings);
  CVizadivaSettingsWindShear allSpeeds(settings);
  allSpeeds.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  m_SpeedByHour.SetCallbackReceiver(GetReceiver());
  // Runs even when the shear run failed, so that both breakdowns belong to the same call; the
  // results are joined at the end.
  const bool speed = m_SpeedByHour.GenerateFromSettings(frame, allSpeeds);
  SetDirty(false);

  // Cleared before the early return, so that a run without measurements does not keep the previous
  // column's label and units.
  m_sSpeedColumnLabel.clear();
  m_iSpeedColumnColour = 0;
  m_iSpeedColumnUnits = 0;
  m_sSpeedColumnUnitsText.clear();
  const auto& measurements = m_ShearByHour.m_Profile.GetMeasurements();
  if (measurements.empty()) {
    return false;
  }
  const CDataColumn* chosen = measurements[FindPrimaryMeasurement(m_ShearByHour.m_Profile)].m_pColumn;
  // Under a filter on another grid the measurement's column belongs to the resampled frame, so its
  // counterpart is looked up by ID in the caller's frame. If there is none, the fields stay
  // cleared and the result is unaffected.
  if (const CDataColumn* column = chosen != nullptr ? frame.FindColumnByID(chosen->GetID()) : nullptr) {
    m_sSpeedColumnLabel = column->GetLabel(false);
    m_iSpeedColumnColour = static_cast<std::uint32_t>(GetDisplayColor(*column));
    m_iSpeedColumnUnits = column->GetUnits().m_iUnits;
    m_sSpeedColumnUnitsText = column->GetUnits().m_sUnits;
  }
  return shear && speed;
}

std::vector<float> CVizadivaWindShearAndSpeedByHour::GetSpeedByHour() const {
  std::vector<float> speeds(CVizadivaWindShearProfileByHour::kHours, 0.0f);
  if (m_SpeedByHour.m_Profile.GetMeasurements().empty()) {
    return speeds;
  }
  // The index comes from the overall profile and is used in each hour's profile, which relies on
  // both listing their measurements in the same order.
  const std::size_t index = FindPrimaryMeasurement(m_SpeedByHour.m_Profile);
  for (std::size_t hour = 0; hour < speeds.size(); ++hour) {
    speeds[hour] = m_SpeedByHour.m_aHourProfiles[hour].GetMeasurementValue(index, kMeanValue);
  }
  return speeds;
}

}  // namespace aeolyx_engine_lib
