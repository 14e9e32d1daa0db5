#pragma once
// The wind-shear profile by calendar month and hour: by month of the year
// and hour of the day (the 24 hourly profiles of each month, the monthly
// and hourly profiles over everything and the profile of all data), and by
// month of the dataset (one profile per calendar month that the filter's
// period touches, in time order).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;

class CVizadivaWindShearProfileByMonthAndHour : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindShearProfileByMonthAndHour();
  CVizadivaWindShearProfileByMonthAndHour(const CVizadivaWindShearProfileByMonthAndHour& other);
  CVizadivaWindShearProfileByMonthAndHour& operator=(const CVizadivaWindShearProfileByMonthAndHour& other);
  ~CVizadivaWindShearProfileByMonthAndHour() override;

  // Stops after the month in which the user cancels, and then leaves every
  // result in its default state and is false; so too, with no profile at
  // all, when the frame on the filter's grid cannot be made.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);

  // For month 1 to 12, per hour the exponent (roughness length) of that
  // month's hourly profile when valid, else the default; 24 defaults for
  // another month.
  std::vector<float> GetPowerLawExponentsByHour(std::int64_t month, float defaultValue) const;
  std::vector<float> GetRoughnessLengthsByHour(std::int64_t month, float defaultValue) const;

  std::vector<CVizadivaWindShearProfileByHour> m_aMonths;  // month m at m - 1
  CVizadivaWindShearProfileByMonthOfYear m_ByMonthOfYear;
  CVizadivaWindShearProfileByHour m_ByHour;
  CVizadivaWindShearProfile m_Profile;
};

class CVizadivaWindShearProfileByMonthOfDataset : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindShearProfileByMonthOfDataset() = default;
  CVizadivaWindShearProfileByMonthOfDataset(const CVizadivaWindShearProfileByMonthOfDataset& other);
  CVizadivaWindShearProfileByMonthOfDataset& operator=(const CVizadivaWindShearProfileByMonthOfDataset& other);
  ~CVizadivaWindShearProfileByMonthOfDataset() override;

  // The success of the overall profile; false, with no monthly profile,
  // for a period that is not valid, and with no profile at all when the
  // frame on the filter's grid cannot be made.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);
  bool Generate(const CDataFrame& frame, const ShearColumnPairs& pairs, const CVizadivaSettingsWindShear& settings);

  // The calendar year and month (1 to 12) of the period's start, on its
  // own wall clock.
  std::int32_t GetStartYear() const;
  std::int32_t GetStartMonth() const;
  // The measurements of the first monthly profile; 0 without one.
  std::size_t GetMeasurementCount() const;
  // The months from the unit's first month to the range's first: the
  // signed offset, and the months the range starts before (after) it.
  void GetMonthOffset(const CDateRange& range, std::int64_t& monthsBefore, std::int64_t& monthsAfter,
                      std::int64_t& offset) const;
  // One value per calendar month of the range: the exponent (roughness
  // length) of the unit's profile of that month when valid, else the
  // default.
  std::vector<float> GetPowerLawExponentsForRange(const CDateRange& range, float defaultValue) const;
  std::vector<float> GetRoughnessLengthsForRange(const CDateRange& range, float defaultValue) const;

  std::vector<CVizadivaWindShearProfile> m_aMonthProfiles;  // in time order
  CVizadivaWindShearProfile m_Profile;
  CDateRange m_DateRange;  // what the filter selects over the frame

 private:
  template <typename Value>
  std::vector<float> GetValuesForRange(const CDateRange& range, float defaultValue, Value value) const;
};

}  // namespace aeolyx_engine_lib
