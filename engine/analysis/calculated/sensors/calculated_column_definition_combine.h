#pragma once
// The combination of two or more columns of a frame, step by step: their
// average, median, primary-with-backup choice, maximum, minimum or sum
// (2 to 1000 inputs, either an explicit list or every column a type
// expression finds), or the difference, absolute difference, ratio or
// product of exactly two. Directions are averaged as vectors and
// differenced across north. The combine-sensors modification makes its
// primary-backup and average columns with this class too.

#include <string>
#include <vector>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionCombineColumns final : public CCalculatedColumnDefinition {
 public:
  // The average (kind 300), as a record is read into.
  CCalculatedColumnDefinitionCombineColumns();
  // Kinds 300 to 309; another kind is a program error (std::runtime_error).
  explicit CCalculatedColumnDefinitionCombineColumns(std::int32_t typeCode);

  // Kinds other than the many-input ones (300, 301, 303 to 305) need an
  // explicit list.
  void SetTypeCode(std::int32_t typeCode) override;
  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // "Avg of A and B" for the average of exactly two columns.
  bool GetDefaultName(const CDataFrame& frame, std::string& name) const override;
  // Average, median and primary-backup of inputs of one type and subtype.
  bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const override;
  // The first input's units; a ratio of inputs in the units passed in is
  // unitless.
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // The mean height of the inputs of the physical types.
  bool GetOutputHeight(const CDataFrame& frame, float& height) const override;
  // Status 6 below two inputs, 2 above the kind's maximum or for a type
  // expression where the kind needs explicit columns.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // The explicit-list switch on; nothing else changes.
  void ResetToDefaults() override;
  // The first two visible mean speeds (highest first), else the first two
  // visible columns of any type.
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // The first two columns go to roles 2 and 3; a third turns the list into
  // role-1 entries in order.
  void AddCombinedColumn(const CDataFrame& frame, const std::string& columnID);
  // Appends one role-1 entry per ID (callers clear the entries first).
  void SetCombinedColumns(const std::vector<std::string>& columnIDs);
  // Replaces every entry by the two columns (roles 2 and 3).
  void SetPrimaryAndBackupColumns(const std::string& firstColumnID, const std::string& secondColumnID);
  // The type expression of the single role-1 entry, else a default one.
  CColumnExpression GetCombinedTypeExpression() const;

  // u16 version 0 ("CCalculatedColumnDefinitionCombineColumns"), the base
  // part, the explicit-list switch (u8).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // True: the inputs are the listed columns; false: one role-1 type
  // expression finds them.
  bool m_bSpecificColumns = true;
};

// Enters the combination of columns in the calculated-column registry.
void RegisterCombineColumnsDefinition();

}  // namespace aeolyx_engine_lib
