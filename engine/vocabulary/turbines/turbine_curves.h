#pragma once
// The curves and condition lists a turbine model owns by value: a power
// curve at one air density, a temperature derating curve at one site
// elevation, and a list of high-wind conditions (speed over an averaging
// time). Units: m/s, kW, kg/m³, °C, m, seconds.

#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/vocabulary/turbines/power_curve_lookup.h"

namespace aeolyx_engine_lib {

class CTurbinePowerCurve : public cereal::IAeolyxXMLclass {
 public:
  CTurbinePowerCurve() = default;
  CTurbinePowerCurve(const CTurbinePowerCurve&) = default;
  CTurbinePowerCurve& operator=(const CTurbinePowerCurve&) = default;
  ~CTurbinePowerCurve() override;

  // The power coefficient at each point for a rotor area in m²: the point's
  // power over the wind power ρ v³ / 2 × area (0 where that is not above
  // 0). Empty when the two lists differ in length.
  std::vector<float> GetPowerCoefficients(float rotorArea) const;
  // "1.225 kg/m³": three decimals, "," grouping, never the user's locale.
  std::string GetAirDensityLabel() const;

  float GetAirDensity() const { return m_fAirDensity; }
  const std::vector<float>& GetWindSpeeds() const { return m_afWindSpeeds; }
  const std::vector<float>& GetPowerOutputs() const { return m_afPowerOutputs; }
  // Every change goes through these, so that the lookup always reads the
  // curve as it stands. The lists may differ in length: the pairs of the
  // shorter are read.
  void SetAirDensity(float airDensity);
  void SetPoints(std::vector<float> windSpeeds, std::vector<float> powerOutputs);
  // What each power reading of this curve uses.
  const CPowerCurveLookup& GetLookup() const { return m_lookup; }

  // "air_density" and "power_curve_table" (one "wind_speed", "power_output"
  // item per speed; a missing power is written 0).
  const char* GetElementName() const override { return "power_curve"; }
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

 private:
  float m_fAirDensity = 1.225f;
  std::vector<float> m_afWindSpeeds;    // ascending
  std::vector<float> m_afPowerOutputs;  // at the speed of the same index
  CPowerCurveLookup m_lookup;
};

class CTurbineDeratingCurve {
 public:
  CTurbineDeratingCurve() = default;
  CTurbineDeratingCurve(const CTurbineDeratingCurve&) = default;
  CTurbineDeratingCurve& operator=(const CTurbineDeratingCurve&) = default;
  virtual ~CTurbineDeratingCurve();

  // "Sea level" within 1e-4 m of 0, else about four significant digits,
  // grouped, "m" appended: "1,500m", "250.5m".
  std::string GetElevationLabel() const;
  // The most power the turbine gives at a temperature: interpolated on the
  // curve from its first to its last temperature, and 0 below or above them
  // (the table is where the turbine may run). Two points make a curve, a
  // straight line; one of fewer sets no limit (infinity). A temperature
  // that is no number or missing gives the missing value.
  float GetMaximumPower(float temperature) const;

  // "elevation" and "temperature_derating_table" ("temperature",
  // "power_output" items; an empty table when the lists differ in length).
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);

  float m_fElevation = 0.0f;            // m; 0 is sea level
  std::vector<float> m_afTemperatures;  // ascending
  std::vector<float> m_afPowerOutputs;  // most power at that temperature
};

class CHighWindHysteresisSettings {
 public:
  struct SHighWindHysteresisPoint {
    float m_fSpeed = 0.0f;          // m/s
    float m_fAveragingTime = 0.0f;  // seconds
  };

  CHighWindHysteresisSettings() = default;
  CHighWindHysteresisSettings(const CHighWindHysteresisSettings&) = default;
  CHighWindHysteresisSettings& operator=(const CHighWindHysteresisSettings&) = default;
  virtual ~CHighWindHysteresisSettings();

  // Replaces the conditions by the pairs of the same index; false, keeping
  // them, when the lists differ in length.
  bool SetPoints(const std::vector<float>& speeds, const std::vector<float>& averagingTimes);

  // One "speed", "averaging_time" item per condition in the list `name`.
  void save(cereal::XMLOutputArchive& ar, const char* name) const;
  void load(cereal::XMLInputArchive& ar, const char* name);

  std::vector<SHighWindHysteresisPoint> m_aPoints;
};

}  // namespace aeolyx_engine_lib
