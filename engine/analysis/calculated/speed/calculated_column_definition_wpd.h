#pragma once
// Columns that combine a wind speed with an air density: the wind power
// density, ½ ρ u³ (W/m²), and the density-adjusted wind speed, the speed
// that carries the same power at a target density, u (ρ / ρ_target)^(1/3).

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionWPD final : public CCalculatedColumnDefinition {
 public:
  // Kind 4200, auto-generated, inputs taken unfiltered.
  CCalculatedColumnDefinitionWPD();

  // Inputs: role 4 the speed (converted to m/s when its unit converts),
  // role 8 the air density (kg/m³), each found exactly once; otherwise
  // false, writing nothing. A step is missing where either input is.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // No inputs, not auto-generated, inputs taken unfiltered.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionWPD"), the base part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

class CCalculatedColumnDefinitionDAWS final : public CCalculatedColumnDefinition {
 public:
  // Kind 600, target 1.225 kg/m³, inputs taken unfiltered.
  CCalculatedColumnDefinitionDAWS();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  // The targets equal within a relative 1e-4 (absolute next to 0).
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // A mean horizontal speed in the units of the speed input, at its height
  // (10 without a speed input).
  bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  bool GetOutputHeight(const CDataFrame& frame, float& height) const override;
  // The speed input (role 4) exists, status 5 otherwise; status 2 for a
  // target that is no number.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // The speed (role 4) with the frame's first mean air-density column
  // found by a visible-only search. The speed is converted to m/s for the
  // formula and the result back into the speed's units, so that the column
  // is in the units it declares.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // No inputs, switches off, then inputs taken unfiltered; target 1.225.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // Role 4 the column of the ID, role 8 the frame's first mean air-density
  // column (by ID alone); the other inputs are dropped.
  void SetInputsFromSpeedColumnID(const CDataFrame& frame, const std::string& columnID);

  // u16 version 0 ("CCalculatedColumnDefinitionDAWS"), the base part, f32
  // target.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  float m_fTargetAirDensity = 1.225f;  // kg/m³
};

// Enters the wind power density and the density-adjusted speed in the calculated-column registry.
void RegisterWPDDefinitions();

}  // namespace aeolyx_engine_lib
