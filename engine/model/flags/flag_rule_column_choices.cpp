/*
 * Turns the measurement type and subtype tables into lists of column expressions. The three public
 * functions share no state: each fills a new vector through Choice and leaves out the tables' zero
 * entries, which stand for any type or no particular subtype. GetColumnsToFlagChoices also depends
 * on the rule's criteria, whose first column expressions decide which relevant-column choices
 * appear. The order of the result is the order of the pushes, so moving a push changes what a
 * caller sees.
 */
#include "engine/model/flags/flag_rule_column_choices.h"

#include <algorithm>

#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kAnyType = 0;

CColumnExpressionForFlagRule Choice(EColumnExpressionType kind, std::int32_t type, std::int32_t subtype,
                                    EHeightRelation relation = EHeightRelation::NA) {
  return CColumnExpressionForFlagRule(kind, type, subtype, relation);
}

// The measured quantities whose columns stand at heights worth comparing.
bool HasHeightRelations(std::int32_t type) {
  static constexpr std::int32_t kTypes[] = {3, 4, 5, 6, 7, 8, 10, 11, 17, 23};
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

}  // namespace

std::vector<CColumnExpressionForFlagRule> GetCriterionColumnChoices(bool withoutAllColumns) {
  std::vector<CColumnExpressionForFlagRule> choices;
  if (!withoutAllColumns) {
    choices.push_back(Choice(EColumnExpressionType::ALL_MATCHING_COLUMNS, kAnyType, 0));
  }
  for (const SMeasurementCode& type : MeasurementTypeTable) {
    // The choice for any type was handled above. Without this skip it would come back once per
    // subtype, even when the caller asked to leave it out.
    if (type.m_iValue == kAnyType) {
      continue;
    }
    // Quality columns are offered for the mean alone, so they must not reach the subtype loop.
    if (type.m_iValue == ToCode(EMeasurementType::QUALITY)) {
      choices.push_back(Choice(EColumnExpressionType::ALL_MATCHING_COLUMNS, ToCode(EMeasurementType::QUALITY), ToCode(EMeasurementSubtype::MEAN)));
      continue;
    }
    for (const SMeasurementCode& subtype : MeasurementSubtypeTable) {
      if (subtype.m_iValue != 0) {
        choices.push_back(Choice(EColumnExpressionType::ALL_MATCHING_COLUMNS, type.m_iValue, subtype.m_iValue));
      }
    }
  }
  return choices;
}

std::vector<CColumnExpressionForFlagRule> GetRelatedColumnChoices(const CColumnExpression& expression) {
  const std::int32_t type = expression.m_typekey.m_iType;
  const std::int32_t subtype = expression.m_typekey.m_iSubtype;
  std::vector<CColumnExpressionForFlagRule> choices{
      Choice(EColumnExpressionType::ALL_MATCHING_COLUMNS, type, subtype)};
  // For example type 3 with subtype 2 gives four choices, the plain one and three with a height
  // relation, while type 16 gives the plain one alone.
  if (HasHeightRelations(type)) {
    for (const EHeightRelation relation : {EHeightRelation::HIGHER, EHeightRelation::LOWER, EHeightRelation::COLOCATED}) {
      choices.push_back(Choice(EColumnExpressionType::ALL_MATCHING_COLUMNS, type, subtype, relation));
    }
  }
  return choices;
}

std::vector<CColumnExpressionForFlagRule> GetColumnsToFlagChoices(
    const std::vector<CFlagRuleCriteriaDefinition>& criteria) {
  // Looks at the first column expression of each criterion. The second one has no influence on the
  // choices.
  const auto usesType = [&criteria](std::int32_t type) {
    return std::any_of(criteria.begin(), criteria.end(), [type](const CFlagRuleCriteriaDefinition& criterion) {
      return criterion.m_columnExpression1.m_typekey.m_iType == type;
    });
  };
  std::vector<CColumnExpressionForFlagRule> choices;
  if (usesType(kAnyType)) {
    choices.push_back(Choice(EColumnExpressionType::RELEVANT_COLUMN, kAnyType, 0));
  }
  choices.push_back(Choice(EColumnExpressionType::ALL_MATCHING_COLUMNS, kAnyType, 0));
  for (const SMeasurementCode& type : MeasurementTypeTable) {
    const std::int32_t t = type.m_iValue;
    // A type without an abbreviation is left out even when a criterion uses it.
    if (t == kAnyType || type.m_sAbbreviation.empty()) {
      continue;
    }
    // Quality gets a relevant-column choice when a criterion uses it, but no choice for all of its
    // columns.
    if (t == ToCode(EMeasurementType::QUALITY)) {
      if (usesType(ToCode(EMeasurementType::QUALITY))) {
        choices.push_back(Choice(EColumnExpressionType::RELEVANT_COLUMN, ToCode(EMeasurementType::QUALITY), ToCode(EMeasurementSubtype::MEAN)));
      }
      continue;
    }
    if (usesType(t)) {
      // The mean is offered as soon as the type is used, even if no criterion asks for it. The
      // loop below therefore passes over the mean and adds the other subtypes in the order of the
      // criteria.
      choices.push_back(Choice(EColumnExpressionType::RELEVANT_COLUMN, t, ToCode(EMeasurementSubtype::MEAN)));
      for (const CFlagRuleCriteriaDefinition& criterion : criteria) {
        const STypeSubtypeKey& key = criterion.m_columnExpression1.m_typekey;
        if (key.m_iType == t && key.m_iSubtype != ToCode(EMeasurementSubtype::MEAN)) {
          choices.push_back(Choice(EColumnExpressionType::RELEVANT_COLUMN, t, key.m_iSubtype));
        }
      }
    }
    choices.push_back(Choice(EColumnExpressionType::ALL_MATCHING_COLUMNS, t, 0));
  }
  return choices;
}

}  // namespace aeolyx_engine_lib
