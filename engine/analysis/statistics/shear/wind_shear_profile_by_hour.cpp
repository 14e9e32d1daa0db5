/*
 * Computes a shear profile for each hour of the day and an overall one, from a single frame that
 * is first brought onto the filter's grid. GenerateFromSettings picks the column pairs and hands
 * over to Generate, which narrows a copy of the settings to one hour at a time to fill
 * m_aHourProfiles, then fills m_Profile from the settings as passed. The getters only read these
 * stored profiles.
 */
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/threads/progress_task.h"

namespace aeolyx_engine_lib {

CVizadivaWindShearProfileByHour::CVizadivaWindShearProfileByHour() = default;

CVizadivaWindShearProfileByHour::CVizadivaWindShearProfileByHour(const CVizadivaWindShearProfileByHour& other)
    : callbacks::CCallbackTransmitter(), m_aHourProfiles(other.m_aHourProfiles), m_Profile(other.m_Profile) {}

// The receiver and m_pSettings are left out, so the target keeps its own. Generate relies on this:
// after resetting the profiles by assignment it still reports to the same receiver.
CVizadivaWindShearProfileByHour& CVizadivaWindShearProfileByHour::operator=(
    const CVizadivaWindShearProfileByHour& other) {
  if (&other != this) {
    m_aHourProfiles = other.m_aHourProfiles;
    m_Profile = other.m_Profile;
  }
  return *this;
}

// Defined here because the header only forward-declares CVizadivaSettingsWindShear, and unique_ptr
// needs the complete type to delete it.
CVizadivaWindShearProfileByHour::~CVizadivaWindShearProfileByHour() = default;

bool CVizadivaWindShearProfileByHour::GenerateFromSettings(const CDataFrame& frame,
                                                           const CVizadivaSettingsWindShear& settings) {
  return Generate(frame, settings.GetColumnsWithSelection(frame), settings);
}

bool CVizadivaWindShearProfileByHour::Generate(const CDataFrame& frame, const ShearColumnPairs& pairs,
                                               const CVizadivaSettingsWindShear& settings) {
  const std::string status = GetShearStatusText(settings, "hourly");
  ReportStatus(status, true);
  const CShearPrimaryColumnScope primaryColumns;
  // Stored before the first exit, so GetSettings also answers for a run whose frame could not be
  // made.
  m_pSettings = std::make_unique<CVizadivaSettingsWindShear>(settings);
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(frame, pairs, settings, GetReceiver());
  if (onGrid.m_pFrame == nullptr) {
    *this = CVizadivaWindShearProfileByHour();
    ReportStatus("", false);
    return false;
  }
  callbacks::CProgressTask progress(GetReceiver(), status, kHours + 1, callbacks::kDefaultProgressIntervalMs);
  for (std::size_t hour = 0; hour < kHours; ++hour) {
    CVizadivaSettingsWindShear limited(settings);
    SetFilterHour(limited, static_cast<std::int64_t>(hour));
    m_aHourProfiles[hour] = MakeShearProfile(*onGrid.m_pFrame, onGrid.m_aPairs, limited, GetReceiver());
    progress.Step();
    if (IsCancelled()) {
      break;
    }
  }
  bool result = false;
  if (IsCancelled()) {
    // Stopping early leaves a mixture: a cancel seen after hour 5 means hours 0 to 5 are from this
    // run and 6 to 23 from whatever was there before. Clearing them all prevents that from being
    // read as one result.
    m_aHourProfiles.fill(CVizadivaWindShearProfile());
    m_Profile = CVizadivaWindShearProfile();
  } else {
    m_Profile.SetCallbackReceiver(GetReceiver());
    result = m_Profile.Generate(*onGrid.m_pFrame, onGrid.m_aPairs, settings);
    progress.Step();
  }
  ReportStatus("", false);
  return result;
}

std::uint64_t CVizadivaWindShearProfileByHour::GetMeasurementTimeSteps(std::size_t hour,
                                                                       std::size_t measurement) const {
  if (hour >= kHours) {
    return 0;
  }
  const auto& measurements = m_aHourProfiles[hour].GetMeasurements();
  return measurement < measurements.size() ? measurements[measurement].m_Stats.m_nCount : 0;
}

std::vector<float> CVizadivaWindShearProfileByHour::GetPowerLawExponents(float fallback) const {
  return GetPowerLawExponentsOr(m_aHourProfiles, fallback);
}

std::vector<float> CVizadivaWindShearProfileByHour::GetRoughnessLengths(float fallback) const {
  return GetRoughnessLengthsOr(m_aHourProfiles, fallback);
}

}  // namespace aeolyx_engine_lib
