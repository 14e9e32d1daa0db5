#pragma once
// A flag rule as the user edits it and as datasets, workbook files and the
// flag-rule modifications keep it: a flag set on chosen columns wherever
// conditions on data values hold for long enough. Columns are named through
// flag-rule column expressions, either one specific column by its ID or a
// family of columns by type, subtype and height relation.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/columns/column_expression_xml.h"
#include "engine/vocabulary/flags/flag_rule_enums.h"
#include "engine/vocabulary/flags/flag_rule_vocabulary.h"

namespace LegacyFileOpen {
struct SFlagRuleCriterionFamilyV2;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class CFlag;
class CFlagRuleInstance;

// What every form of a rule has.
class CFlagRuleBase {
 public:
  CFlagRuleBase() = default;
  CFlagRuleBase(const CFlagRuleBase&) = default;
  CFlagRuleBase& operator=(const CFlagRuleBase&) = default;
  virtual ~CFlagRuleBase();

  // Texts byte for byte, interval and unit, flag IDs ignoring case.
  bool operator==(const CFlagRuleBase& other) const;

  std::string m_sName;
  std::string m_sNotes;
  // The flag-rule file last read into the rule; never archived.
  std::string m_sSourcePath;
  std::int32_t m_iTimeInterval = 1;
  ETimeInterval m_eTimeIntervalUnit = ETimeInterval::TIMESTEPS;
  std::string m_idFlag;
};

class CFlagRuleCriteriaBase {
 public:
  CFlagRuleCriteriaBase() = default;
  CFlagRuleCriteriaBase(const CFlagRuleCriteriaBase&) = default;
  CFlagRuleCriteriaBase& operator=(const CFlagRuleCriteriaBase&) = default;
  virtual ~CFlagRuleCriteriaBase();

  // Kind and comparison equal; parameters relatively within 1e-4 (a NaN
  // equals nothing).
  bool operator==(const CFlagRuleCriteriaBase& other) const;
  // RATIO_OF and the two differences compare two columns.
  bool IsTwoColumnKind() const;

  ECriterionType m_eType = ECriterionType::VALUE_OF;
  EComparison m_eComparison = EComparison::LESS_THAN;
  float m_fParameter1 = 0.0f;
  float m_fParameter2 = 0.0f;
};

class CFlagRuleCriteriaDefinition : public CFlagRuleCriteriaBase {
 public:
  CFlagRuleCriteriaDefinition() = default;
  // The criterion of an older record; both references are converted and
  // lose their dataset (legacy_flag_rule_criteria.cpp).
  explicit CFlagRuleCriteriaDefinition(const LegacyFileOpen::SFlagRuleCriterionFamilyV2& older);
  CFlagRuleCriteriaDefinition(const CFlagRuleCriteriaDefinition&) = default;
  CFlagRuleCriteriaDefinition& operator=(const CFlagRuleCriteriaDefinition&) = default;
  ~CFlagRuleCriteriaDefinition() override;

  // The base part and both column selections.
  bool operator==(const CFlagRuleCriteriaDefinition& other) const;

  // Binary: u16 schema 1, u16 base schema 0, kind, comparison, both
  // parameters, then both column expressions. Schema 0 holds two older
  // column references instead; the second counts only for the two-column
  // kinds.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // Rule files (flag_rule_file.cpp): "criterion_type", "comparison",
  // "parameters" (as many as the comparison uses; none for IS_MISSING) and
  // "column_expressions" (the second only for the two-column kinds). Names
  // not in their tables read as the first entry; absent parameters and a
  // missing second expression keep their defaults.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);

  CColumnExpressionForFlagRule m_columnExpression1;
  // Read only by the two-column kinds.
  CColumnExpressionForFlagRule m_columnExpression2;
};

class CFlagRuleDefinition : public CFlagRuleBase {
 public:
  CFlagRuleDefinition() = default;
  CFlagRuleDefinition(const CFlagRuleDefinition&) = default;
  CFlagRuleDefinition& operator=(const CFlagRuleDefinition&) = default;
  ~CFlagRuleDefinition() override;

  // Base fields, criteria and columns to flag in order; the family ID is
  // not compared.
  bool operator==(const CFlagRuleDefinition& other) const;

  // Every criterion's first column, and the second of the two-column kinds,
  // names one specific column. True without criteria.
  bool CriteriaNameSpecificColumns() const;
  // The rule bound to the frame's columns (flag_rule_binding.cpp). A rule
  // whose criteria and columns to flag all name specific columns gives one
  // instance; a rule with wildcards in both gives one per combination of
  // the criteria's candidate columns; a mix gives none. Only instances with
  // a criterion and a column to flag are kept.
  std::vector<CFlagRuleInstance> CreateInstances(const CDataFrame& frame) const;
  // Both drop every criterion and column to flag and start over with one
  // VALUE_OF criterion: EQUAL_TO -999 on all visible measured columns, or
  // EQUAL_TO 0 on the frame's first column (an empty key without a frame
  // or column).
  void SetDefaultCriterion();
  void SetDefaultCriterionForDataFrame(const CDataFrame* frame);
  // One specific-column expression per ID, in order, keyed by the column ID
  // alone so that the rule applies to any dataset.
  void SetColumnsToFlag(const std::vector<std::string>& columnIDs);

  // Binary: u16 schema 3, family ID, u16 base schema 0, name, notes, time
  // interval and unit, flag ID, the criteria (u64 count) and the columns to
  // flag (u64 count, each a column expression). The source path is never
  // written. Rules of the older schemas 0 to 2 hold older column
  // references (u64 count) as their columns to flag.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // The rule file (flag_rule_file.cpp): the "flag_rule" element of version
  // 3 with "flag_rule_family_id", "flag_rule_name", "flag_rule_notes",
  // "time_interval" (its unit in "uom"), "flag_id", "search_criteria" and
  // "columns_to_flag"; after it, when a flag is given, "flags" holding it.
  // Floats are written with six decimals. True when the whole file was
  // written; a failed write leaves an earlier file of that path as it was.
  bool ExportXMLFile(const std::string& path, const CFlag* flag) const;
  // Reads the current and the three older forms of a rule file. The flag
  // gets its defaults, then the rule's flag when the file holds it. True,
  // with the rule replaced and the source path set, when the rule was read;
  // on false the rule is unchanged. Failures go to the debugger output.
  bool ImportXMLFile(const std::string& path, CFlag& flag);
  // The element's attribute "version" and children of the current form.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);

  // Number within a dataset's rule list; 0 = not numbered.
  std::int32_t m_iFamilyID = 0;
  std::vector<CFlagRuleCriteriaDefinition> m_aCriteria;
  std::vector<CColumnExpressionForFlagRule> m_aColumnsToFlag;
};

// A list of definitions: u64 count and each definition.
void SaveFlagRuleDefinitions(cereal::BinaryOutputArchive& ar, const std::vector<CFlagRuleDefinition>& rules);
void LoadFlagRuleDefinitions(cereal::BinaryInputArchive& ar, std::vector<CFlagRuleDefinition>& rules);

}  // namespace aeolyx_engine_lib
