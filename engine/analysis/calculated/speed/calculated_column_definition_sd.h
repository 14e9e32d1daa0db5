#pragma once
// A speed standard deviation derived from a turbulence intensity and its
// mean speed: SD = TI x mean at every time step. The data-frame changer
// adds such a column by itself for a mean speed column that has a linked
// turbulence-intensity column and no standard-deviation column of its own.

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionSD final : public CCalculatedColumnDefinition {
 public:
  // Kind 4300 ("Calculated SD"), no inputs, auto-generated, inputs taken
  // unfiltered.
  CCalculatedColumnDefinitionSD();

  // Inputs: role 4, the mean speed, and role 14, the turbulence intensity,
  // each found exactly once in the column's frame; without both nothing is
  // written and the answer is false. A step is missing where either input
  // is missing.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // No inputs, not auto-generated, inputs taken unfiltered.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionSD"), then the base part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

// Enters the calculated standard deviation in the calculated-column registry.
void RegisterSDDefinition();

}  // namespace aeolyx_engine_lib
