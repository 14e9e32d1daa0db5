#pragma once
// The wind-shear profile over calendar periods: by month of the year (12
// profiles, each month of any year, and one over every month), and by year
// and month (for every calendar year of the filtered period the year's
// profile and its twelve monthly profiles, with the month-of-year profiles
// over all years and the profile of all data). The filter's own month
// choice gives way to the months; a single year chosen by the user stays
// for the month-of-year profiles.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;
class CVizadivaSettingsWindShear;

class CVizadivaWindShearProfileByMonthOfYear : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::size_t kMonths = 12;

  CVizadivaWindShearProfileByMonthOfYear() = default;
  // The 13 profiles; a copy has no receiver.
  CVizadivaWindShearProfileByMonthOfYear(const CVizadivaWindShearProfileByMonthOfYear& other);
  CVizadivaWindShearProfileByMonthOfYear& operator=(const CVizadivaWindShearProfileByMonthOfYear& other);
  ~CVizadivaWindShearProfileByMonthOfYear() override;

  // Month m + 1 into m_aMonthProfiles[m], then the overall profile with the
  // filter's month choice cleared (not the settings as passed); no profile
  // at all when the frame on the filter's grid cannot be made.
  void Generate(const CDataFrame& frame, const ShearColumnPairs& pairs, const CVizadivaSettingsWindShear& settings);
  void GenerateFromSettings(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);
  // The frame's mean-speed settings without two-height combinations, on
  // the given filter.
  void GenerateFromFilterCriteria(const CDataFrame& frame, const CFilterCriteria& filter);

  // 12 values, January first: the exponent (roughness length) of each
  // monthly profile when valid, else the fallback.
  std::vector<float> GetPowerLawExponents(float fallback) const;
  std::vector<float> GetRoughnessLengths(float fallback) const;

  std::array<CVizadivaWindShearProfile, kMonths> m_aMonthProfiles;  // January at 0
  CVizadivaWindShearProfile m_Profile;
};

class CVizadivaWindShearProfileByYearAndMonth : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindShearProfileByYearAndMonth() = default;
  CVizadivaWindShearProfileByYearAndMonth(const CVizadivaWindShearProfileByYearAndMonth& other);
  CVizadivaWindShearProfileByYearAndMonth& operator=(const CVizadivaWindShearProfileByYearAndMonth& other);
  ~CVizadivaWindShearProfileByYearAndMonth() override;

  // One entry per calendar year that the filter's period touches (none for
  // an empty period); the month-of-year profiles and the all-data profile
  // in every case. False as the all-data profile's, and with no profile at
  // all when the frame on the filter's grid cannot be made.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);

  std::vector<CVizadivaWindShearProfileByMonthOfYear> m_aByYearAndMonth;  // year m_iFirstYear + k at k
  std::vector<CVizadivaWindShearProfile> m_aByYear;
  CVizadivaWindShearProfileByMonthOfYear m_ByMonthOfYear;
  CVizadivaWindShearProfile m_Profile;
  std::int32_t m_iFirstYear = 0;
};

}  // namespace aeolyx_engine_lib
