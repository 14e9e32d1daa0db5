#pragma once
// The shear of the wind speed at each time step from speed columns at
// several heights: the power-law exponent (kind 1810) or the roughness
// length of a logarithmic profile (kind 1800), fitted to the speeds valid
// at the step above the displacement height of the step.

#include <string>
#include <vector>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionShearSpeed : public CCalculatedColumnDefinition {
 public:
  // Kind 0 (set by the loaded record), mean speeds, every speed column.
  CCalculatedColumnDefinitionShearSpeed();
  // The kind (1800 or 1810) and the statistic subtype of the speeds (1
  // mean, 2 standard deviation); every speed column of the subtype.
  CCalculatedColumnDefinitionShearSpeed(std::int32_t typeCode, std::int32_t speedSubtype);

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // A mean speed shear over mean speeds; none otherwise.
  bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const override;
  // Unitless for the exponents, metres for the roughness length.
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // At least two speed columns of the subtype (the exponent also takes
  // standard deviations alone) at two or more height levels, and every
  // calculated input checks out itself. Codes 9 and 10 for fewer than two
  // columns, 8 for columns of another kind, 11 for one level, 2 for a
  // calculated input outside a frame.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // A column is a dependency when the speeds pass the check with it and
  // fail without it (compared by ID).
  bool UsesColumn(const CDataFrame& frame, const CDataColumn* column) const override;
  // The speeds, then the frame's displacement-height column when it has one.
  std::vector<CDataColumn*> GetInputColumns(const CDataFrame& frame) const override;
  // Per step, from the speeds valid at it (equal heights averaged), above
  // the displacement height of the step: ln v = ln A + α ln(h - d) gives
  // the exponent α; v = m ln(h - d) + c gives the roughness length
  // exp(-c / m) (at least 1e-20) when m > 0. Missing where fewer than two
  // speeds are valid or the fit fails. False with fewer than two speed
  // columns.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // Every speed column again; inputs and switches stay.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // Role 1 once per ID, by column ID alone; the other inputs are dropped.
  void SetInputColumnIDs(const std::vector<std::string>& columnIDs);
  // The speed columns: every column of type 3 and the subtype, or the
  // inputs' columns.
  std::vector<CDataColumn*> GetShearInputs(const CDataFrame& frame) const;

  // u16 version 0 ("CCalculatedColumnDefinitionShearSpeed"), the base
  // part, u8 all columns, i32 speed subtype.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  bool m_bUseAllColumns = true;
  std::int32_t m_nSpeedSubtype = 1;

 protected:
  // The class whose definitions copy and compare these members.
  virtual std::int32_t GetClassCode() const;

 private:
  bool CheckSpeedColumns(const CDataFrame& frame, const std::vector<CDataColumn*>& columns,
                         std::int32_t& status) const;
};

// The power-law exponent fitted to the speeds' standard deviations (kind
// 1811): the shear speed with subtype 2, whose reset changes nothing.
class CCalculatedColumnDefinitionShearSpeedSD final : public CCalculatedColumnDefinitionShearSpeed {
 public:
  CCalculatedColumnDefinitionShearSpeedSD();

  void ResetToDefaults() override {}

  // u16 version 0 ("CCalculatedColumnDefinitionShearSpeedSD"), then the
  // whole shear-speed record.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 protected:
  std::int32_t GetClassCode() const override;
};

// Enters the speed shears and the speed-SD shear exponent in the calculated-column registry.
void RegisterShearSpeedDefinitions();

}  // namespace aeolyx_engine_lib
