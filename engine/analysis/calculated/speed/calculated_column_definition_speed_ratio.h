#pragma once
// Two columns derived step by step from two speed columns, on the stored
// values (no flag filter): the ratio of one anemometer's speed to
// another's (the data-frame changer adds one for each pair of colocated
// mean speeds), and the inflow angle of the wind above the horizontal from
// a horizontal and a vertical speed.

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionSpeedRatio final : public CCalculatedColumnDefinition {
 public:
  // Kind 4000; role 2 (numerator) and role 3 (denominator) with empty
  // keys; inputs taken unfiltered.
  CCalculatedColumnDefinitionSpeedRatio();

  // A / B where both are present and B is not 0; missing otherwise. False,
  // writing nothing, without both inputs.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // Switches off, roles 2 and 3 with empty keys, inputs taken unfiltered.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // Roles 2 and 3 become the full keys of the two columns, when the frame
  // has both; otherwise nothing changes.
  void SetSpeedColumnIDs(const CDataFrame& frame, const std::string& firstColumnID,
                         const std::string& secondColumnID);

  // u16 version 0 ("CCalculatedColumnDefinitionSpeedRatio"), the base part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

class CCalculatedColumnDefinitionInflowAngle final : public CCalculatedColumnDefinition {
 public:
  // Kind 1100, no inputs, inputs taken unfiltered.
  CCalculatedColumnDefinitionInflowAngle();

  // "Inflow angle", in degrees.
  bool GetDefaultName(const CDataFrame& frame, std::string& name) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // Status 29 without the horizontal speed (role 4), 30 without the
  // vertical speed (role 6).
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // atan2(V, H) in degrees, in (-180, 180], where both are present.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // No inputs, switches off, then inputs taken unfiltered.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionInflowAngle"), the base
  // part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

// Enters the speed ratio and the inflow angle in the calculated-column registry.
void RegisterSpeedRatioDefinitions();

}  // namespace aeolyx_engine_lib
