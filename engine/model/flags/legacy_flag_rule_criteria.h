#pragma once
// Criteria and column references of flag rules as older versions stored
// them in rule files: a column was named by its ID or by a wildcard code
// (a family of columns), and criteria were plain records. Only read, then
// turned into current criteria and column expressions. Rules in workbooks
// of those versions use the same references.

#include <cstdint>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/model/flags/flag_rule_definition.h"

namespace aeolyx_engine_lib {

// An older column reference: the column ID when not empty, else a
// wildcard code (EColumnWildcard).
struct SDataColumnHandleV5 {
  // Binary: u16 schema (0; a newer one fails with
  // "ERROR_OPEN_V5_SCHEMA_TOO_RECENT"), column ID, wildcard code (i32).
  void load(cereal::BinaryInputArchive& ar);
  // The element the archive stands on, as rule files of forms 1 and 2 hold
  // it: its first child decides. "column_wildcard_code" holds a wildcard
  // name (an unknown name gives 0); "column_id" or "column_label" the column
  // ID; any other child leaves the reference empty.
  void LoadXml(cereal::XMLInputArchive& ar);
  // The form of rule files of form 0. An element named "first_column",
  // "second_column" or "row" holds "column_schema", "specific_column_label",
  // "column_label" and "column_wildcard_code" (a number, taken from 50 to
  // 930 when no column is named); any other element holds, one level
  // deeper, the form of LoadXml.
  void LoadXmlForm0(cereal::XMLInputArchive& ar);

  std::string m_sColumnID;
  std::int32_t m_iWildcardCode = 0;
};

}  // namespace aeolyx_engine_lib

namespace LegacyFileOpen {

// Criteria of rule files of form 2: "criterion_type" and "comparison"
// (names; an unknown name gives VALUE_OF or GREATER_THAN), then optional
// "parameters" (numbers) and optional "columns" (references).
struct SFlagRuleCriterionFamilyV2 : public aeolyx_engine_lib::CFlagRuleCriteriaBase {
  ~SFlagRuleCriterionFamilyV2() override;
  void LoadXml(cereal::XMLInputArchive& ar);

  aeolyx_engine_lib::SDataColumnHandleV5 m_column1;
  aeolyx_engine_lib::SDataColumnHandleV5 m_column2;

 protected:
  void LoadXmlParameters(cereal::XMLInputArchive& ar);
  void LoadXmlColumns(cereal::XMLInputArchive& ar);
};

// Form 1: "criterion_type", "columns", "comparison", optional "parameters".
struct SFlagRuleCriterionFamilyV1 : public SFlagRuleCriterionFamilyV2 {
  ~SFlagRuleCriterionFamilyV1() override;
  void LoadXml(cereal::XMLInputArchive& ar);
};

// Form 0: "criterion_schema" (ignored), "criterion_type" and "comparison"
// (numbers), "first_parameter", "second_parameter", then optionally
// "first_column" and "second_column".
struct SFlagRuleCriterionFamilyV0 : public aeolyx_engine_lib::CFlagRuleCriteriaBase {
  ~SFlagRuleCriterionFamilyV0() override;
  void LoadXml(cereal::XMLInputArchive& ar);
  // The same criterion in the record that converts to a current one.
  SFlagRuleCriterionFamilyV2 ToFamilyV2() const;

  aeolyx_engine_lib::SDataColumnHandleV5 m_column1;
  aeolyx_engine_lib::SDataColumnHandleV5 m_column2;
};

}  // namespace LegacyFileOpen
