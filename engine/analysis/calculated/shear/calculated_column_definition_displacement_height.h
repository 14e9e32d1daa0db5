#pragma once
// The frame's displacement-height settings as a time series: a constant, a
// value per direction sector of the direction measured at each step, or a
// value per calendar month. The shear fits use such a column, when the
// frame has one, as the displacement height of each step. No inputs: the
// settings say everything.

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionDisplacementHeight final : public CCalculatedColumnDefinition {
 public:
  // Kind 800, switches off.
  CCalculatedColumnDefinitionDisplacementHeight();

  // "Displacement Height", a mean displacement height in metres.
  bool GetDefaultName(const CDataFrame& frame, std::string& name) const override;
  bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // By sector, the settings' direction column must be a direction column
  // (the status stays as the base check set it) whose own calculation, when
  // it is calculated, checks out too.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // The settings' heights per time step; false, writing nothing, when
  // their count is not the column's.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionDisplacementHeight"), the
  // base part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

// Enters the displacement height in the calculated-column registry.
void RegisterDisplacementHeightDefinition();

}  // namespace aeolyx_engine_lib
