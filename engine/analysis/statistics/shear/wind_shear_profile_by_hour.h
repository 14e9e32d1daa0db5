#pragma once
// The wind-shear profile broken down by hour of the day: 24 profiles, one
// per hour as the filter's hour selection decides, and one over every step
// the filter passes. The only shear breakdown that stops early when the
// user cancels: a cancelled run leaves every profile empty.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;

class CVizadivaWindShearProfileByHour : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::size_t kHours = 24;

  CVizadivaWindShearProfileByHour();
  // The profiles only: a copy has neither settings nor a receiver.
  CVizadivaWindShearProfileByHour(const CVizadivaWindShearProfileByHour& other);
  CVizadivaWindShearProfileByHour& operator=(const CVizadivaWindShearProfileByHour& other);
  ~CVizadivaWindShearProfileByHour() override;

  // The overall profile's result; false when cancelled, and with no profile
  // at all when the frame on the filter's grid cannot be made. The hourly
  // profiles see the unit's receiver and so its cancel request.
  bool Generate(const CDataFrame& frame, const ShearColumnPairs& pairs, const CVizadivaSettingsWindShear& settings);
  bool GenerateFromSettings(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);

  // The steps behind a measurement of an hour's profile; 0 for an hour or
  // a measurement that is not there.
  std::uint64_t GetMeasurementTimeSteps(std::size_t hour, std::size_t measurement) const;
  // Per hour the exponent (roughness length) when valid, else the fallback.
  std::vector<float> GetPowerLawExponents(float fallback) const;
  std::vector<float> GetRoughnessLengths(float fallback) const;

  // The settings of the last run, also of a cancelled one; null before.
  const CVizadivaSettingsWindShear* GetSettings() const { return m_pSettings.get(); }

  std::array<CVizadivaWindShearProfile, kHours> m_aHourProfiles;
  CVizadivaWindShearProfile m_Profile;

 private:
  std::unique_ptr<CVizadivaSettingsWindShear> m_pSettings;
};

}  // namespace aeolyx_engine_lib
