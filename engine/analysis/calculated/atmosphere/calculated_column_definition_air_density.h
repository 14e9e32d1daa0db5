#pragma once
// Air-density columns: the density of the air at the site, step by step,
// from the frame's primary temperature, pressure and humidity columns with
// the International Standard Atmosphere as a fallback (or a dry-air
// approximation from temperature and altitude); and the energy-weighted
// air density, each step's density weighted by that step's wind power, so
// that the plain mean of the column over any period is the energy-weighted
// mean density.

#include <string>
#include <vector>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

// Density of moist air in kg/m³ from the temperature (K), the pressure
// (kPa) and the relative humidity (%): the temperature is limited to
// [213.15, 333.15] K in the 1/T factor only, the humidity to [0, 100] %.
float CalculateAirDensity(float temperatureK, float pressureKPa, float relativeHumidity);
// The International Standard Atmosphere at z metres above sea level.
float GetStandardAtmosphereTemperature(float altitude);  // K
float GetStandardAtmospherePressure(float altitude);     // kPa
// The frame's first mean air-density column, of any visibility and
// origin; null when there is none.
CDataColumn* FindFirstMeanAirDensityColumn(const CDataFrame& frame);

class CCalculatedColumnDefinitionAirDensity final : public CCalculatedColumnDefinition {
 public:
  // Where the density is computed: at the primary temperature sensor's
  // height (else the pressure sensor's, else the ground), at the ground, or
  // at m_fHeight.
  enum EHeightMode : std::int32_t { HEIGHT_OF_SENSORS = 0, GROUND_LEVEL = 1, USER_HEIGHT = 2 };

  // Kind 200 with the defaults (the user's preferences for the four
  // switches that have one), auto-generated.
  CCalculatedColumnDefinitionAirDensity();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  // The members equal, the two floats within a relative 1e-4.
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // "Air Density", a mean air density in kg/m³.
  bool GetDefaultName(const CDataFrame& frame, std::string& name) const override;
  bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // Status 2 for an assumed humidity that is no number, unless dry air is
  // assumed.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // Reads the frame's primary temperature, pressure and humidity columns of
  // the moment at the steps at which each passes the frame's default
  // filter; a step without a usable temperature (or pressure, unless dry
  // air is assumed) is missing unless the standard atmosphere may stand
  // in, and steps computed from a standard value are flagged with the
  // frame's synthesized-data flag when asked. Always true.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // The listed inputs and the primary columns the calculation reads now:
  // the temperature, and the pressure and humidity unless dry air is
  // assumed (the humidity only when measured values are used).
  std::vector<CDataColumn*> GetInputColumns(const CDataFrame& frame) const override;
  // The defaults, switches off, no inputs.
  void ResetToDefaults() override;
  // The defaults, then roles 9, 12 and 13 name the frame's primary
  // temperature, pressure and humidity columns that exist.
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // The height above ground, in metres, at which the density is computed.
  float GetHeightInMetres(const CDataFrame& frame) const;

  // u16 version 0 ("CCalculatedColumnDefinitionAirDensity"), the base
  // part, i32 height mode, f32 height, u8 dry air, u8 measured RH, f32
  // default RH, u8 synthesize temperature, u8 synthesize pressure, u8 flag
  // synthetic values.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::int32_t m_eHeightMode = HEIGHT_OF_SENSORS;
  float m_fHeight = 0.0f;  // metres above ground, for USER_HEIGHT
  bool m_bAssumeDryAir = false;
  bool m_bUseMeasuredRH = true;
  float m_fDefaultRH = 50.0f;  // %
  bool m_bSynthesizeTemperature = false;
  bool m_bSynthesizePressure = false;
  bool m_bFlagSynthetic = false;

 private:
  void ApplyDefaults();
};

class CCalculatedColumnDefinitionEWAirDensity final : public CCalculatedColumnDefinition {
 public:
  // Kind 900, inputs taken unfiltered.
  CCalculatedColumnDefinitionEWAirDensity();

  // "Energy-Weighted Air Density", a mean energy-weighted air density in
  // kg/m³.
  bool GetDefaultName(const CDataFrame& frame, std::string& name) const override;
  bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // The speed input (role 4) and a mean air-density column exist; status 5
  // otherwise.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // ρ P / P̄ per step, P = ½ ρ u³ (u in m/s when its unit converts) and P̄
  // the mean power over the steps at which both pass the frame's default
  // filter; ρ P when that mean is not above 0. False, writing nothing,
  // without the speed or a mean air-density column.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // No inputs, switches off, then inputs taken unfiltered.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // Role 4 the column of the ID and role 8 the frame's first mean
  // air-density column, each when there is one; other roles stay.
  void SetInputsFromSpeedColumnID(const CDataFrame& frame, const std::string& columnID);

  // u16 version 0 ("CCalculatedColumnDefinitionEWAirDensity"), the base
  // part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

// Enters the air density and the energy-weighted air density in the calculated-column registry.
void RegisterAirDensityDefinitions();

}  // namespace aeolyx_engine_lib
