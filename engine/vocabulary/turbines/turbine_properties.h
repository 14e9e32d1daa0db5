#pragma once
// The model of one wind turbine type: descriptive properties, power curves
// at one or more air densities, temperature derating curves by elevation,
// temperature shutdown limits and high-wind cut-out and restart conditions.
// A value: libraries, dialogs, turbine-output entries and the MCP
// performance test each hold their own copy. GetPowerOutput is the one
// place where power is read from a power curve.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/turbines/turbine_curves.h"

namespace aeolyx_engine_lib {

class CTurbineProperties : public cereal::IAeolyxXMLclass {
 public:
  // Where the power curve came from.
  enum ESourceType : std::int32_t {
    SOURCE_OTHER = 0,
    SOURCE_MANUFACTURER_GRAPH = 1,
    SOURCE_OTHER_GRAPH = 2,
    SOURCE_MANUFACTURER_TABLES = 3,
    SOURCE_OTHER_TABLES = 4,
  };
  // Decides the air-density correction of GetPowerOutput.
  enum EPowerRegulationType : std::int32_t { PITCH_CONTROL = 0, STALL_CONTROL = 1 };

  // The defaults, one empty power curve at 1.225 kg/m³ and one empty
  // derating curve at sea level.
  CTurbineProperties();
  CTurbineProperties(const CTurbineProperties&) = default;
  CTurbineProperties& operator=(const CTurbineProperties&) = default;
  ~CTurbineProperties() override;

  // Texts, source, dates (member-wise), regulation type, hub heights, the
  // enable flags, shutdown temperatures and hysteresis conditions; floats
  // nearly equal (relative 1e-4). Curves and colours are not compared.
  bool operator==(const CTurbineProperties& other) const;

  // Appends a copy of the last curve, or an empty one (1.225 kg/m³, sea
  // level) when there is none.
  void AddPowerCurve();
  void AddDeratingCurve();

  // kW at a speed (m/s) and air density (kg/m³) on the curve nearest in
  // density: pitch control reads the curve at v (ρ/ρc)^(1/3), stall control
  // scales the curve's power by ρ/ρc. 0 outside the curve, for a curve of
  // fewer than three speeds or two powers, and for ρ/ρc below 0.001. The
  // missing value for a speed or density that is no number or missing.
  float GetPowerOutput(float windSpeed, float airDensity) const;
  // GetPowerOutput of each of `count` speeds at one air density, bit for
  // bit, into `powers`: the curve and its correction are found once.
  void GetPowerOutputs(const float* windSpeeds, std::size_t count, float airDensity, float* powers) const;
  // kWh in a year of 8760 hours from a frequency distribution: bin edges
  // (m/s) and the percentage of time in each bin, each bin sampled at
  // 500 / bins midpoints (at least one). -1 when the lists do not fit (not
  // one more edge than bins) or there are fewer than two bins.
  float GetAnnualEnergyFromDistribution(const std::vector<float>& binEdges,
                                        const std::vector<float>& frequenciesPercent, float airDensity) const;
  // The same of a Weibull distribution of a mean speed and shape k over
  // 0.1 m/s bins up to 100 m/s.
  float GetAnnualEnergyFromWeibull(float meanSpeed, float shapeK, float airDensity) const;

  // The speeds of the curve nearest to 1.225 kg/m³ with the power there;
  // empty without curves.
  void GetStandardDensityPowerCurve(std::vector<float>& windSpeeds, std::vector<float>& powerOutputs) const;
  // One stored curve with its power coefficients; all empty past the list.
  void GetPowerCurve(std::size_t index, std::vector<float>& windSpeeds, std::vector<float>& powerOutputs,
                     std::vector<float>& powerCoefficients) const;
  std::vector<float> GetAirDensities() const;  // ascending
  // The description made a valid file name (it never leaves the folder it
  // is put in), with ".wtp".
  std::string GetFileName() const;
  static std::string GetSourceTypeText(std::int32_t sourceType);
  static std::string GetPowerRegulationTypeText(std::int32_t regulationType);

  // Derating curve indices by ascending elevation.
  std::vector<std::size_t> GetDeratingCurveOrder() const;
  // Copies of one derating curve's lists; both empty past the list.
  void GetDeratingCurve(std::size_t index, std::vector<float>& temperatures, std::vector<float>& powerOutputs) const;
  // The curve of the highest elevation not above the site's, or of the
  // lowest elevation for a site below them all; -1 when derating is off or
  // there is no curve.
  int FindDeratingCurveForElevation(float elevation) const;
  // The averaging times (s) of the cut-out (true) or restart conditions,
  // with the restart conditions' times that are not among them, ascending.
  std::vector<float> GetHysteresisAveragingTimes(bool cutOut) const;
  // Whether a condition of that list, or of the restart list, averages over
  // a time not nearly equal to the given one.
  bool HasOtherAveragingTime(bool cutOut, float averagingTime) const;

  // The turbine file's element "wind_turbine_properties". Reading finds
  // elements by name; a missing required element throws, and the load may
  // then leave the model partly changed (LoadTurbineFile reads into a
  // scratch model for that reason).
  const char* GetElementName() const override { return "wind_turbine_properties"; }
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

  std::string m_strDescription;
  std::string m_strManufacturer;
  std::string m_strWebsite;
  std::string m_strAuthor;
  std::int32_t m_eSourceType = SOURCE_OTHER;
  std::string m_strSourceText;  // when the source type is SOURCE_OTHER
  SDateTime m_dtLastModified;
  SDateTime m_dtCreated;
  std::string m_strNotes;
  std::int32_t m_ePowerRegulationType = PITCH_CONTROL;
  float m_fRatedPower = 1000.0f;   // kW
  float m_fRotorDiameter = 60.0f;  // m
  std::vector<float> m_afHubHeights{80.0f};
  std::vector<CTurbinePowerCurve> m_aPowerCurves;
  std::vector<std::uint32_t> m_anCurveColors;  // 0x00BBGGRR; neither saved nor compared
  bool m_bEnableTemperatureShutdown = false;
  float m_fHighTemperatureShutdown = 40.0f;  // stops when T rises above
  float m_fHighTemperatureRestart = 35.0f;   // runs again when T falls back to
  float m_fLowTemperatureShutdown = -30.0f;  // stops when T falls below
  float m_fLowTemperatureRestart = -20.0f;   // runs again when T rises back to
  bool m_bEnableTemperatureDerating = false;
  std::vector<CTurbineDeratingCurve> m_aDeratingCurves;
  bool m_bEnableHighWindHysteresis = false;
  CHighWindHysteresisSettings m_CutOutConditions;   // any one cuts out
  CHighWindHysteresisSettings m_RestartConditions;  // all must hold to restart

 private:
  // The elements after the texts; refused numbers name their field.
  void LoadFields(cereal::XMLInputArchive& ar);
  // The curve nearest in density (the earlier on ties); null without curves.
  const CTurbinePowerCurve* FindNearestPowerCurve(float airDensity) const;
};

}  // namespace aeolyx_engine_lib
