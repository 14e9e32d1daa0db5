#pragma once
// The wind-shear profile by direction sector and time: by sector and hour
// of the day (the sector breakdown of every hour, the hourly profiles over
// all sectors, the sector profiles over all hours and the profile of all
// data), by sector and month of the year, and the customer-specific form
// of the sector-and-hour breakdown on the time-series mean shear. The
// settings' own sector criteria take no part: the units supply the sectors.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;

class CVizadivaWindShearProfileBySectorAndHour : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::size_t kHours = 24;

  CVizadivaWindShearProfileBySectorAndHour();
  CVizadivaWindShearProfileBySectorAndHour(const CVizadivaWindShearProfileBySectorAndHour& other);
  CVizadivaWindShearProfileBySectorAndHour& operator=(const CVizadivaWindShearProfileBySectorAndHour& other);
  ~CVizadivaWindShearProfileBySectorAndHour() override;

  // The hourly profiles use the aggregate profile mean where the settings
  // ask for the means of monthly means (an hour of one month is too short
  // for them); the overall and per-sector profiles keep the settings'
  // method. False, with no profile at all, when the frame on the filter's
  // grid cannot be made.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);

  // Per hour, the exponent (roughness length) of the sector's profile of
  // that hour when there and valid, else the default.
  std::vector<float> GetPowerLawExponentsByHour(std::size_t sector, float defaultValue) const;
  std::vector<float> GetRoughnessLengthsByHour(std::size_t sector, float defaultValue) const;

  std::vector<CVizadivaWindShearProfileBySector> m_aHours;  // hour h at h
  std::vector<CVizadivaWindShearProfile> m_aSectorProfiles;
  std::array<CVizadivaWindShearProfile, kHours> m_aHourProfiles;
  CVizadivaWindShearProfile m_Profile;
};

class CVizadivaWindShearProfileBySectorAndMonth : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::size_t kMonths = 12;

  CVizadivaWindShearProfileBySectorAndMonth();
  CVizadivaWindShearProfileBySectorAndMonth(const CVizadivaWindShearProfileBySectorAndMonth& other);
  CVizadivaWindShearProfileBySectorAndMonth& operator=(const CVizadivaWindShearProfileBySectorAndMonth& other);
  ~CVizadivaWindShearProfileBySectorAndMonth() override;

  // False, with no profile at all, when the frame on the filter's grid
  // cannot be made.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);

  // Per month, January first, the exponent (roughness length) of the
  // sector's profile of that month when there and valid, else the default.
  std::vector<float> GetPowerLawExponentsByMonth(std::size_t sector, float defaultValue) const;
  std::vector<float> GetRoughnessLengthsByMonth(std::size_t sector, float defaultValue) const;

  std::vector<CVizadivaWindShearProfileBySector> m_aMonths;  // month m at m - 1
  CVizadivaWindShearProfileBySector m_BySector;
  CVizadivaWindShearProfileByMonthOfYear m_ByMonthOfYear;
  CVizadivaWindShearProfile m_Profile;
};

// The sector-and-hour breakdown of the time-series mean shear, with the
// veer and every-sensor criteria enforced.
class CVizadivaWindShearProfileBySectorAndHourValmerosa {
 public:
  virtual ~CVizadivaWindShearProfileBySectorAndHourValmerosa();

  void Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);

  CVizadivaWindShearProfileBySectorAndHour m_BySectorAndHour;
};

}  // namespace aeolyx_engine_lib
