/*
 * Splits the filtered time steps into chains by wind direction and computes one shear profile per
 * chain, then one over the steps with a direction and one without regard to direction. Generate
 * needs its steps in this order: bring the frame onto the filter's grid, remove the settings' own
 * sector criteria, split, then limit a copy of the settings to one chain at a time. The
 * by-sector-and-time classes run this class once per hour or month.
 */
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"

namespace aeolyx_engine_lib {

CVizadivaWindShearProfileBySector::CVizadivaWindShearProfileBySector(const CVizadivaWindShearProfileBySector& other)
    : callbacks::CCallbackTransmitter(),
      m_aSectorProfiles(other.m_aSectorProfiles),
      m_AllSectorsProfile(other.m_AllSectorsProfile),
      m_Profile(other.m_Profile) {}

// Assigns the profiles only, so the reset in Generate does not detach the receiver.
CVizadivaWindShearProfileBySector& CVizadivaWindShearProfileBySector::operator=(
    const CVizadivaWindShearProfileBySector& other) {
  if (&other != this) {
    m_aSectorProfiles = other.m_aSectorProfiles;
    m_AllSectorsProfile = other.m_AllSectorsProfile;
    m_Profile = other.m_Profile;
  }
  return *this;
}

CVizadivaWindShearProfileBySector::~CVizadivaWindShearProfileBySector() = default;

bool CVizadivaWindShearProfileBySector::GenerateFromSettings(const CDataFrame& frame,
                                                             const CVizadivaSettingsWindShear& settings) {
  return Generate(frame, settings.GetColumnsWithSelection(frame), settings);
}

bool CVizadivaWindShearProfileBySector::Generate(const CDataFrame& original, const ShearColumnPairs& originalPairs,
                                                 const CVizadivaSettingsWindShear& settings) {
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(original, originalPairs, settings, GetReceiver());
  if (onGrid.m_pFrame == nullptr) {
    *this = CVizadivaWindShearProfileBySector();
    return false;
  }
  // References into onGrid, which must therefore stay alive until the last profile is made.
  const CDataFrame& frame = *onGrid.m_pFrame;
  const ShearColumnPairs& pairs = onGrid.m_aPairs;
  m_aSectorProfiles.resize(static_cast<std::size_t>(settings.m_iSectors));
  CVizadivaSettingsWindShear working(settings);
  // With the criteria left in, a filter limited to one sector would leave the other sectors
  // without steps.
  RemoveSectorCriteria(working);
  const std::string status = GetShearStatusText(settings);
  ReportStatus(status, true);
  const CShearPrimaryColumnScope primaryColumns;
  // One step per sector and a single one for both overall profiles together: 12 sectors make 13
  // steps.
  callbacks::CProgressTask progress(GetReceiver(), status, settings.m_iSectors + 1,
                                    callbacks::kDefaultProgressIntervalMs);

  CSegmentChain withDirection;
  std::vector<CSegmentChain> sectorChains;
  if (!SplitByDirectionSectors(frame, working.m_kWDColumn, working.BuildFilterCriteria(frame), working.m_iSectors,
                               GetReceiver(), withDirection, sectorChains)) {
    return false;
  }
  // The sector profiles neither report nor see a cancel request.
  for (std::size_t i = 0; i < sectorChains.size() && i < m_aSectorProfiles.size(); ++i) {
    m_aSectorProfiles[i] = MakeShearProfile(frame, pairs, LimitToChain(working, sectorChains[i]));
    progress.Step();
  }
  // A step that has speeds but no direction is missing here and from the sectors, yet counts in
  // m_Profile, which uses working without a chain.
  m_AllSectorsProfile.Generate(frame, pairs, LimitToChain(working, withDirection));
  m_Profile.Generate(frame, pairs, working);
  progress.Step();
  // Tells that the split went through; the results of the two overall Generate calls are not
  // passed on.
  return true;
}

std::vector<float> CVizadivaWindShearProfileBySector::GetPowerLawExponents(float fallback) const {
  return GetPowerLawExponentsOr(m_aSectorProfiles, fallback);
}

std::vector<float> CVizadivaWindShearProfileBySector::GetRoughnessLengths(float fallback) const {
  return GetRoughnessLengthsOr(m_aSectorProfiles, fallback);
}

float CVizadivaWindShearProfileBySector::GetMeasurementValue(std::size_t sector, std::size_t measurement) const {
  // Only the sector is checked here; the measurement index is left to the profile's own
  // GetMeasurementValue.
  return sector < m_aSectorProfiles.size() ? m_aSectorProfiles[sector].GetMeasurementValue(measurement) : 0.0f;
}

}  // namespace aeolyx_engine_lib
