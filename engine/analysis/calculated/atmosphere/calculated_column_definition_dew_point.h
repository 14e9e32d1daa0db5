#pragma once
// The dew point (°C), step by step, from a dry-bulb temperature column and
// the frame's relative-humidity column, by the Magnus formula.

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionDewPoint final : public CCalculatedColumnDefinition {
 public:
  // Kind 700; inputs taken unfiltered.
  CCalculatedColumnDefinitionDewPoint();

  // "Dew point", in °C.
  bool GetDefaultName(const CDataFrame& frame, std::string& name) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // Status 31 without the temperature (role 9).
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // Missing where the temperature or the humidity is; false, writing
  // nothing, without a temperature or a mean humidity column in the frame.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // No inputs, switches off, then inputs taken unfiltered.
  void ResetToDefaults() override;
  // The frame's primary temperature becomes the input.
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionDewPoint"), the base part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

// Enters the dew point in the calculated-column registry.
void RegisterDewPointDefinition();

}  // namespace aeolyx_engine_lib
