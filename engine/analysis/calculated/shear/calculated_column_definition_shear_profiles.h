#pragma once
// The change with height of the direction (veer rate, degrees per 100 m)
// and of the temperature (gradient, degrees per 100 m) at each time step,
// from columns at several heights: the slope of a straight line fitted to
// the values valid at the step against their heights.

#include <vector>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionShearDirection final : public CCalculatedColumnDefinition {
 public:
  // Kind 1900, every direction column.
  CCalculatedColumnDefinitionShearDirection();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // A mean direction shear in degrees per 100 m.
  bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // Code 14 below two columns, 5 for an input that finds nothing, 13 for a
  // column that is not a mean direction, 16 for one height level.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // A column is a dependency when the directions pass the check with it
  // and fail without it (compared by ID).
  bool UsesColumn(const CDataFrame& frame, const CDataColumn* column) const override;
  std::vector<CDataColumn*> GetInputColumns(const CDataFrame& frame) const override;
  // Per step, the directions valid at it unwrapped against the first one
  // and fitted against height; missing below two directions. False with
  // fewer than two direction columns.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // Switches off, no inputs, every direction column.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionShearDirection"), the base
  // part, u8 all columns.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  bool m_bUseAllColumns = true;
};

class CCalculatedColumnDefinitionShearTemperature final : public CCalculatedColumnDefinition {
 public:
  // Kind 2000, every temperature column.
  CCalculatedColumnDefinitionShearTemperature();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // Degrees Celsius per 100 m (the temperatures are used in their own
  // units); no output type is declared.
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // Code 5 for an input that finds nothing, 18 for a column that is not a
  // mean temperature, 19 below two columns, 20 for one height level.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  bool UsesColumn(const CDataFrame& frame, const CDataColumn* column) const override;
  std::vector<CDataColumn*> GetInputColumns(const CDataFrame& frame) const override;
  // Per step, the temperatures valid at it fitted against height; missing
  // below two temperatures.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // Every temperature column again; inputs and switches stay.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionShearTemperature"), the
  // base part, u8 all columns.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  bool m_bUseAllColumns = true;
};

// Enters the veer rate and the temperature gradient in the calculated-column registry.
void RegisterShearProfileDefinitions();

}  // namespace aeolyx_engine_lib
