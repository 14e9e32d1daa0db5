#pragma once
// The wind-shear profile broken down by wind-direction sector: one profile
// per sector of the settings' direction column (sector 0 centred on north),
// one over every step with a direction from 0 up to but excluding 360 ("All
// Sectors") and one over every step whatever its direction ("All Data").
// The settings' own sector criteria take no part: the unit supplies the
// sectors. A value type; copies start without a receiver.

#include <cstddef>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;

class CVizadivaWindShearProfileBySector : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindShearProfileBySector() = default;
  CVizadivaWindShearProfileBySector(const CVizadivaWindShearProfileBySector& other);
  CVizadivaWindShearProfileBySector& operator=(const CVizadivaWindShearProfileBySector& other);
  ~CVizadivaWindShearProfileBySector() override;

  // Exactly m_iSectors sector profiles afterwards. False, with the sector
  // list resized and no profile computed, only when the direction column
  // belongs to another dataset and the frame has no workbook to find it
  // in. Without sector chains (a count outside 1 to 360, a direction column
  // that is not found) the sector profiles are not computed; the two
  // overall ones are. False, with no profile at all, when the frame on the
  // filter's grid cannot be made.
  bool Generate(const CDataFrame& frame, const ShearColumnPairs& pairs, const CVizadivaSettingsWindShear& settings);
  bool GenerateFromSettings(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);

  // One value per sector profile: its exponent (roughness length) when
  // valid, else the fallback.
  std::vector<float> GetPowerLawExponents(float fallback) const;
  std::vector<float> GetRoughnessLengths(float fallback) const;
  // The profile value of a measurement of a sector's profile; 0 for a
  // sector that is not there, -1 for a measurement that is not.
  float GetMeasurementValue(std::size_t sector, std::size_t measurement) const;

  std::vector<CVizadivaWindShearProfile> m_aSectorProfiles;  // sector 0 first
  CVizadivaWindShearProfile m_AllSectorsProfile;
  CVizadivaWindShearProfile m_Profile;
};

}  // namespace aeolyx_engine_lib
