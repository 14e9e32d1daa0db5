#pragma once
// The temperature profile broken down by month of the year, hour of the
// day, direction sector, and month or hour with sector, or month with hour:
// one profile per division from a copy of the settings restricted to it.
// No overall profile is computed, and cancellation is not tested. The
// sectors are split from the direction column's filtered steps in one pass.
// Copies carry the profiles (measurements and fits), not the settings or
// the receiver.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/temperature_profile.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsTemperatureGradient;

class CVizadivaTemperatureProfileByMonth : public CVizadivaTemperatureProfileBase {
 public:
  static constexpr std::size_t kMonths = 12;

  CVizadivaTemperatureProfileByMonth();
  ~CVizadivaTemperatureProfileByMonth() override;

  // The filter's own month choice gives way to the months.
  void Generate(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings);
  // That of the first month's profile; empty without one.
  std::string GetMeasurementLabel(std::size_t index) const override;

  std::vector<CVizadivaTemperatureProfile> m_aMonthProfiles;  // month m at m - 1
};

class CVizadivaTemperatureProfileByHour : public CVizadivaTemperatureProfileBase {
 public:
  static constexpr std::size_t kHours = 24;

  CVizadivaTemperatureProfileByHour();
  ~CVizadivaTemperatureProfileByHour() override;

  void Generate(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings);
  std::string GetMeasurementLabel(std::size_t index) const override;

  std::vector<CVizadivaTemperatureProfile> m_aHourProfiles;  // hour h at h
};

class CVizadivaTemperatureProfileBySector : public CVizadivaTemperatureProfileBase {
 public:
  CVizadivaTemperatureProfileBySector() = default;
  ~CVizadivaTemperatureProfileBySector() override;

  // m_iSectors profiles of the sectors of m_kWDColumn (sector 0 centred on
  // north), which may be a column of another dataset of the workbook; the
  // caller's own sector criteria still narrow the steps. False, changing
  // nothing, for a frame outside any workbook.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings);
  std::string GetMeasurementLabel(std::size_t index) const override;

  std::vector<CVizadivaTemperatureProfile> m_aSectorProfiles;  // sector 0 first
};

class CVizadivaTemperatureProfileByMonthAndHour : public CVizadivaTemperatureProfileBase {
 public:
  CVizadivaTemperatureProfileByMonthAndHour();
  ~CVizadivaTemperatureProfileByMonthAndHour() override;

  void Generate(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings);
  std::string GetMeasurementLabel(std::size_t index) const override;

  std::vector<CVizadivaTemperatureProfileByHour> m_aMonths;  // month m at m - 1
};

class CVizadivaTemperatureProfileBySectorAndMonth : public CVizadivaTemperatureProfileBase {
 public:
  CVizadivaTemperatureProfileBySectorAndMonth();
  ~CVizadivaTemperatureProfileBySectorAndMonth() override;

  // False, changing nothing, for a frame outside any workbook.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings);
  std::string GetMeasurementLabel(std::size_t index) const override;
  // Per month, January first, the gradient of the sector's profile when its
  // fit is valid, else the default.
  std::vector<float> GetGradientsByMonth(std::size_t sector, float defaultValue) const;

  std::vector<CVizadivaTemperatureProfileBySector> m_aMonths;  // month m at m - 1
};

class CVizadivaTemperatureProfileBySectorAndHour : public CVizadivaTemperatureProfileBase {
 public:
  CVizadivaTemperatureProfileBySectorAndHour();
  ~CVizadivaTemperatureProfileBySectorAndHour() override;

  // False, changing nothing, for a frame outside any workbook.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings);
  std::string GetMeasurementLabel(std::size_t index) const override;
  // Per hour the gradient of the sector's profile when its fit is valid,
  // else the default.
  std::vector<float> GetGradientsByHour(std::size_t sector, float defaultValue) const;

  std::vector<CVizadivaTemperatureProfileBySector> m_aHours;  // hour h at h
};

// The gradient of the profile when its fit is valid, else the default.
float GetGradientOr(const CVizadivaTemperatureProfile& profile, float defaultValue);

}  // namespace aeolyx_engine_lib
