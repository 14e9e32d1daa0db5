/*
 * Compares flag rules, gives them default criteria and moves them to and from a binary archive. A
 * rule nests criteria and columns to flag, a criterion nests two column expressions, and each
 * level writes its own schema number ahead of its data. Saving writes the current layout, while
 * loading also accepts older ones and converts their column references into expressions. The
 * archive carries no field names, so each load has to read in the order in which its save writes.
 */
#include "engine/model/flags/flag_rule_definition.h"

#include <cereal/archives/binary.hpp>
#include <cmath>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/legacy_flag_rule_criteria.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {
namespace {

// Load branches on these numbers: definitions below 3 and criteria below 1 hold older column
// references in place of expressions. A change to the written layout needs a higher number and a
// branch for the previous one.
constexpr std::uint16_t kDefinitionSchema = 3;
constexpr std::uint16_t kCriterionSchema = 1;
// The smallest records a count may announce: a criterion holds two
// schemas, two enumerations, two floats and two expressions of at least a
// schema each; a definition holds at least its fixed fields.
constexpr std::uint64_t kMinimumCriterionBytes = 2 + 2 + 4 + 4 + 4 + 4 + 2 + 2;
constexpr std::uint64_t kMinimumExpressionBytes = 2;
// An older column reference: schema, an empty ID's length and the code.
constexpr std::uint64_t kMinimumHandleBytes = 2 + 8 + 4;
// In order of writing: schema, family ID, base schema, the lengths of name and notes, interval,
// unit, the length of the flag ID and the two counts, 56 bytes together. A new field in save
// belongs in this sum too.
constexpr std::uint64_t kMinimumDefinitionBytes = 2 + 4 + 2 + 8 + 8 + 4 + 4 + 8 + 8 + 8;

// The relative float tolerance of rule comparisons; NaN equals nothing.
bool AreParametersEqual(float a, float b) {
  // As a result, a criterion with a NaN parameter is not equal even to itself.
  if (std::isnan(a) || std::isnan(b)) {
    return false;
  }
  // Zero cannot serve as the divisor below, so a comparison with zero uses an absolute tolerance
  // instead.
  if (a == 0.0f) {
    return std::fabs(b) <= 1.0e-4f;
  }
  if (b == 0.0f) {
    return std::fabs(a) <= 1.0e-4f;
  }
  // For example 1000 and 1000.05 differ by a share of 0.00005 and count as equal, while 1000 and
  // 1000.2 with 0.0002 do not.
  return std::fabs((a - b) / a) <= 1.0e-4f;
}

// Writes 32 bits whatever the enumeration's underlying type is, so changing that type does not
// alter the stored form.
template <typename TEnum>
void SaveEnum(cereal::BinaryOutputArchive& ar, TEnum value) {
  ar(static_cast<std::int32_t>(value));
}

}  // namespace

CFlagRuleBase::~CFlagRuleBase() = default;

// Name, notes and source path must match exactly. The flag ID ignores letter case, as the flag
// manager does for its IDs.
bool CFlagRuleBase::operator==(const CFlagRuleBase& other) const {
  return m_sName == other.m_sName && m_sNotes == other.m_sNotes && m_sSourcePath == other.m_sSourcePath &&
         m_iTimeInterval == other.m_iTimeInterval && m_eTimeIntervalUnit == other.m_eTimeIntervalUnit &&
         utilities::AreEqualIgnoringCase(m_idFlag, other.m_idFlag);
}

CFlagRuleCriteriaBase::~CFlagRuleCriteriaBase() = default;

bool CFlagRuleCriteriaBase::operator==(const CFlagRuleCriteriaBase& other) const {
  return m_eType == other.m_eType && m_eComparison == other.m_eComparison &&
         AreParametersEqual(m_fParameter1, other.m_fParameter1) &&
         AreParametersEqual(m_fParameter2, other.m_fParameter2);
}

// Tells whether the second column expression has a meaning. Loading old criteria and
// CriteriaNameSpecificColumns both rely on it, so a new kind with two columns has to be added
// here.
bool CFlagRuleCriteriaBase::IsTwoColumnKind() const {
  return m_eType == ECriterionType::RATIO_OF || m_eType == ECriterionType::DIFFERENCE_BETWEEN ||
         m_eType == ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN;
}

CFlagRuleCriteriaDefinition::~CFlagRuleCriteriaDefinition() = default;

bool CFlagRuleCriteriaDefinition::operator==(const CFlagRuleCriteriaDefinition& other) const {
  return CFlagRuleCriteriaBase::operator==(other) && m_columnExpression1.IsSameSelection(other.m_columnExpression1) &&
         m_columnExpression2.IsSameSelection(other.m_columnExpression2);
}

void CFlagRuleCriteriaDefinition::save(cereal::BinaryOutputArchive& ar) const {
  // The second number is the schema of the base part, which load checks separately.
  ar(kCriterionSchema, std::uint16_t{0});
  SaveEnum(ar, m_eType);
  SaveEnum(ar, m_eComparison);
  ar(m_fParameter1, m_fParameter2);
  m_columnExpression1.save(ar);
  m_columnExpression2.save(ar);
}

// Fills the members directly, so an exception midway leaves this criterion partly read. The
// definition's load avoids the effect on a rule by reading its criteria into a temporary.
void CFlagRuleCriteriaDefinition::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kCriterionSchema, "CFlagRuleCriteriaDefinition");
  utilities::LoadArchiveSchema(ar, 0, "CFlagRuleCriteriaBase");
  utilities::LoadEnum(ar, m_eType);
  utilities::LoadEnum(ar, m_eComparison);
  ar(m_fParameter1, m_fParameter2);
  if (schema >= kCriterionSchema) {
    m_columnExpression1.load(ar);
    m_columnExpression2.load(ar);
    return;
  }
  // Schema 0 named its columns by older references; a one-column kind's
  // second reference means nothing.
  SDataColumnHandleV5 first;
  SDataColumnHandleV5 second;
  first.load(ar);
  // The second reference is read for one-column kinds too, because its bytes must be consumed
  // before the next record begins.
  second.load(ar);
  m_columnExpression1 = CColumnExpressionForFlagRule(first);
  // Depends on m_eType, which has been loaded above by now.
  m_columnExpression2 = IsTwoColumnKind() ? CColumnExpressionForFlagRule(second) : CColumnExpressionForFlagRule();
}

CFlagRuleDefinition::~CFlagRuleDefinition() = default;

// Criteria and columns are compared position by position, so the same entries in another order
// make a different rule. The family ID is not compared.
bool CFlagRuleDefinition::operator==(const CFlagRuleDefinition& other) const {
  if (!CFlagRuleBase::operator==(other) || m_aCriteria.size() != other.m_aCriteria.size() ||
      m_aColumnsToFlag.size() != other.m_aColumnsToFlag.size()) {
    return false;
  }
  for (std::size_t i = 0; i < m_aCriteria.size(); ++i) {
    if (!(m_aCriteria[i] == other.m_aCriteria[i])) {
      return false;
    }
  }
  for (std::size_t i = 0; i < m_aColumnsToFlag.size(); ++i) {
    if (!m_aColumnsToFlag[i].IsSameSelection(other.m_aColumnsToFlag[i])) {
      return false;
    }
  }
  return true;
}

// A rule without criteria yields true. The second expression is checked for two-column kinds
// alone, since other kinds do not use it.
bool CFlagRuleDefinition::CriteriaNameSpecificColumns() const {
  for (const CFlagRuleCriteriaDefinition& criterion : m_aCriteria) {
    if (!criterion.m_columnExpression1.IsSingleColumn() ||
        (criterion.IsTwoColumnKind() && !criterion.m_columnExpression2.IsSingleColumn())) {
      return false;
    }
  }
  return true;
}

namespace {

CFlagRuleCriteriaDefinition EqualToCriterion(float value, CColumnExpressionForFlagRule first) {
  CFlagRuleCriteriaDefinition criterion;
  criterion.m_eType = ECriterionType::VALUE_OF;
  criterion.m_eComparison = EComparison::EQUAL_TO;
  criterion.m_fParameter1 = value;
  criterion.m_fParameter2 = 0.0f;
  criterion.m_columnExpression1 = std::move(first);
  return criterion;
}

}  // namespace

// Replaces the whole selection with one criterion, a value equal to -999 in any column, and leaves
// no columns to flag.
void CFlagRuleDefinition::SetDefaultCriterion() {
  m_aCriteria.clear();
  m_aColumnsToFlag.clear();
  m_aCriteria.push_back(EqualToCriterion(
      -999.0f, CColumnExpressionForFlagRule(EColumnExpressionType::ALL_MATCHING_COLUMNS, 0, 0, EHeightRelation::NA)));
}

void CFlagRuleDefinition::SetDefaultCriterionForDataFrame(const CDataFrame* frame) {
  m_aCriteria.clear();
  m_aColumnsToFlag.clear();
  TriKey key;
  // Without a frame, or with one that has no columns, the key stays blank and the criterion is
  // still added, so the rule ends up with exactly one criterion in all cases.
  if (frame != nullptr) {
    const std::vector<CDataColumn*> columns = frame->GetColumns();
    if (!columns.empty()) {
      key.m_sColumnID = columns.front()->GetID();
    }
  }
  CColumnExpressionForFlagRule first;
  first.SetLimitingColumn(key);
  m_aCriteria.push_back(EqualToCriterion(0.0f, std::move(first)));
}

// Replaces the former list. IDs are taken in the given order, without a check for duplicates or
// for whether such a column exists.
void CFlagRuleDefinition::SetColumnsToFlag(const std::vector<std::string>& columnIDs) {
  m_aColumnsToFlag.clear();
  for (const std::string& id : columnIDs) {
    m_aColumnsToFlag.emplace_back().SetLimitingColumn(TriKey("", "", id));
  }
}

void CFlagRuleDefinition::save(cereal::BinaryOutputArchive& ar) const {
  ar(kDefinitionSchema, m_iFamilyID, std::uint16_t{0}, m_sName, m_sNotes, m_iTimeInterval);
  SaveEnum(ar, m_eTimeIntervalUnit);
  // Counts are written as 64-bit values, so the stored form does not depend on the platform's
  // size_t.
  ar(m_idFlag, static_cast<std::uint64_t>(m_aCriteria.size()));
  for (const CFlagRuleCriteriaDefinition& criterion : m_aCriteria) {
    criterion.save(ar);
  }
  ar(static_cast<std::uint64_t>(m_aColumnsToFlag.size()));
  for (const CColumnExpressionForFlagRule& expression : m_aColumnsToFlag) {
    expression.save(ar);
  }
}

void CFlagRuleDefinition::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kDefinitionSchema, "flag rule definition");
  // Everything is read into a temporary and moved over at the end. If the archive is cut short or
  // refused, the exception leaves this rule as it was.
  CFlagRuleDefinition read;
  ar(read.m_iFamilyID);
  utilities::LoadArchiveSchema(ar, 0, "flag rule base");
  utilities::LoadArchiveText(ar, read.m_sName);
  utilities::LoadArchiveText(ar, read.m_sNotes);
  ar(read.m_iTimeInterval);
  utilities::LoadEnum(ar, read.m_eTimeIntervalUnit);
  utilities::LoadArchiveText(ar, read.m_idFlag);
  const std::uint64_t criteria = utilities::LoadArchiveCount(ar, kMinimumCriterionBytes);
  for (std::uint64_t i = 0; i < criteria; ++i) {
    read.m_aCriteria.emplace_back().load(ar);
  }
  // The criteria decide by their own schema how to read their columns. This branch concerns the
  // columns to flag, which definitions below schema 3 hold as older references.
  if (schema >= kDefinitionSchema) {
    const std::uint64_t columns = utilities::LoadArchiveCount(ar, kMinimumExpressionBytes);
    for (std::uint64_t i = 0; i < columns; ++i) {
      read.m_aColumnsToFlag.emplace_back().load(ar);
    }
  } else {
    const std::uint64_t columns = utilities::LoadArchiveCount(ar, kMinimumHandleBytes);
    for (std::uint64_t i = 0; i < columns; ++i) {
      SDataColumnHandleV5 handle;
      handle.load(ar);
      read.m_aColumnsToFlag.emplace_back(handle);
    }
  }
  *this = std::move(read);
}

void SaveFlagRuleDefinitions(cereal::BinaryOutputArchive& ar, const std::vector<CFlagRuleDefinition>& rules) {
  ar(static_cast<std::uint64_t>(rules.size()));
  for (const CFlagRuleDefinition& rule : rules) {
    rule.save(ar);
  }
}

// Replaces the given rules and does not append to them. The swap comes after the last record, so
// an exception leaves the caller's list untouched.
void LoadFlagRuleDefinitions(cereal::BinaryInputArchive& ar, std::vector<CFlagRuleDefinition>& rules) {
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kMinimumDefinitionBytes);
  std::vector<CFlagRuleDefinition> read;
  for (std::uint64_t i = 0; i < count; ++i) {
    read.emplace_back().load(ar);
  }
  rules.swap(read);
}

}  // namespace aeolyx_engine_lib
