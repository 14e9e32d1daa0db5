/*
 * Puts flag rules into English at two levels: definitions, whose selectors may stand for many
 * columns, and instances, whose columns are known and appear by label. Both levels share the words
 * for the kind and the comparison and the formatting of the value. They differ in the column part,
 * in the form of the comparison (short for a definition, long for an instance) and in the units,
 * which only an instance can take from a column. Text is built in UTF-8; the sentence for a whole
 * rule joins the instance texts, adds interval and range, and is converted to UTF-16 last.
 */
#include "engine/editing/flags/flag_rule_texts.h"

#include "engine/editing/flags/flag_rule_execution.h"
#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// Single values and both ends of a range pass through here, so they are rounded alike; parameters
// that differ only beyond the third significant digit read the same.
std::string NumberText(float value) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, true);
}

// Returned as a string of its own, so that callers can append it or test it for being empty.
std::string TypeText(const CColumnExpression& expression) {
  return std::string(GetMeasurementTypeAbbreviation(static_cast<EMeasurementType>(expression.m_typekey.m_iType)));
}

// "SD", "Min" or "Max" directly after the type; nothing for the mean and
// for any subtype.
std::string SubtypeSuffix(const CColumnExpression& expression) {
  // Relies on the order of the codes: whatever does not lie above MEAN, such as 0 for any subtype,
  // gets no suffix.
  return expression.m_typekey.m_iSubtype > static_cast<std::int32_t>(EMeasurementSubtype::MEAN)
             ? std::string(GetMeasurementSubtypeAbbreviation(
                   static_cast<EMeasurementSubtype>(expression.m_typekey.m_iSubtype)))
             : std::string();
}

// The ID of the one column the expression names, else empty.
std::string SingleColumnID(const CColumnExpression& expression) {
  // Exactly one key counts. With none or several, or one key whose ID is empty, the result is
  // empty and the callers fall back to their wildcard wording.
  return expression.m_akLimitingColumns.size() == 1 ? expression.m_akLimitingColumns.front().m_sColumnID
                                                    : std::string();
}

// Each word brings its leading blank, so it can follow "any" directly, and an unknown relation
// leaves no double blank behind.
const char* HeightRelationWord(EHeightRelation relation) {
  switch (relation) {
    case EHeightRelation::NA: return " other";
    case EHeightRelation::COLOCATED: return " co-located";
    case EHeightRelation::NON_COLOCATED: return " non co-located";
    case EHeightRelation::HIGHER: return " higher";
    case EHeightRelation::LOWER: return " lower";
    default: return "";
  }
}

// A text in single quotes, appended piece by piece: GCC 12 at -O3 warns
// falsely of a literal put before a temporary string.
std::string Quoted(const std::string& text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace

std::string GetCriterionKindText(ECriterionType kind) {
  switch (kind) {
    case ECriterionType::VALUE_OF: return "Value of";
    case ECriterionType::RATIO_OF: return "Ratio of";
    case ECriterionType::DIFFERENCE_BETWEEN: return "Difference between";
    case ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN: return "Absolute diff. between";
  }
  // Reached only by a value outside the listed kinds.
  return {};
}

// Only greater, less and equal have a symbol. The range and change comparisons read the same in
// both forms, and for missing data the short form is the longer text.
std::string GetComparisonText(EComparison comparison, bool longForm) {
  switch (comparison) {
    case EComparison::GREATER_THAN: return longForm ? "is greater than" : ">";
    case EComparison::LESS_THAN: return longForm ? "is less than" : "<";
    case EComparison::IS_WITHIN_RANGE: return "is within range";
    case EComparison::IS_OUTSIDE_RANGE: return "is outside range";
    case EComparison::CHANGES_MORE_THAN: return "changes more than";
    case EComparison::CHANGES_LESS_THAN: return "changes less than";
    case EComparison::IS_MISSING: return longForm ? "is missing" : "is missing data";
    case EComparison::EQUAL_TO: return longForm ? "is equal to" : "=";
  }
  return {};
}

// Replaces what both vectors held. They run in parallel, texts[i] naming comparisons[i], with
// seven entries or, for a value, eight.
void GetComparisonChoices(ECriterionType kind, std::vector<EComparison>& comparisons,
                          std::vector<std::string>& texts) {
  comparisons = {EComparison::EQUAL_TO,          EComparison::GREATER_THAN,     EComparison::LESS_THAN,
                 EComparison::IS_WITHIN_RANGE,   EComparison::IS_OUTSIDE_RANGE, EComparison::CHANGES_MORE_THAN,
                 EComparison::CHANGES_LESS_THAN};
  // Appended last, so the positions of the other seven are the same for every kind.
  if (kind == ECriterionType::VALUE_OF) {
    comparisons.push_back(EComparison::IS_MISSING);
  }
  texts.resize(comparisons.size());
  for (std::size_t i = 0; i < comparisons.size(); ++i) {
    texts[i] = GetComparisonText(comparisons[i], true);
  }
}

std::string GetCriterionValueText(const CFlagRuleCriteriaBase& criterion, const std::string& units) {
  if (criterion.m_eComparison == EComparison::IS_MISSING) {
    return {};
  }
  // The two bytes are the degree sign in UTF-8. The match is on the whole text, so "°C" is not
  // attached: 350 to 10 in "°" gives "350° to 10°", while 2 in "°C" gives "2 °C".
  const bool attached = units == "\xC2\xB0" || units == "%";
  const std::string trailing = units.empty() ? std::string() : attached ? units : " " + units;
  if (criterion.m_eComparison == EComparison::IS_WITHIN_RANGE ||
      criterion.m_eComparison == EComparison::IS_OUTSIDE_RANGE) {
    // The first number carries units only when they are attached; others appear once, at the end,
    // as in "4 to 25 m/s".
    return NumberText(criterion.m_fParameter1) + (attached ? units : std::string()) + " to " +
           NumberText(criterion.m_fParameter2) + trailing;
  }
  return NumberText(criterion.m_fParameter1) + trailing;
}

std::string GetFirstColumnExpressionText(const CColumnExpression& expression) {
  if (const std::string columnID = SingleColumnID(expression); !columnID.empty()) {
    return Quoted(columnID);
  }
  std::string text = "any";
  // Type 0 stands for any type: the type and its blank are left out, and a subtype is not
  // mentioned either, which gives "any column".
  if (expression.m_typekey.m_iType != 0) {
    text += ' ';
    text += TypeText(expression);
    text += SubtypeSuffix(expression);
  }
  return text + " column";
}

std::string GetSecondColumnExpressionText(const CColumnExpression& expression) {
  if (const std::string columnID = SingleColumnID(expression); !columnID.empty()) {
    return Quoted(columnID);
  }
  // The height relation is worded for a wildcard only; a relevant column ignores it. With HIGHER
  // and a mean speed the pieces are "any", " higher", " ", "Spd" and " column".
  std::string text = expression.m_eExpressionType == EColumnExpressionType::RELEVANT_COLUMN
                         ? std::string("relevant")
                         : std::string("any") + HeightRelationWord(expression.m_eHeightRelation);
  text += ' ';
  text += TypeText(expression);
  text += SubtypeSuffix(expression);
  return text + " column";
}

std::string GetColumnsToFlagText(const CColumnExpression& expression) {
  if (const std::string columnID = SingleColumnID(expression); !columnID.empty()) {
    return Quoted(columnID);
  }
  const bool relevant = expression.m_eExpressionType == EColumnExpressionType::RELEVANT_COLUMN;
  // A relevant quality column stands for the columns associated with it, hence a sentence of its
  // own. A selector that names one column has already returned above, whatever its type.
  if (relevant && expression.m_typekey.m_iType == static_cast<std::int32_t>(EMeasurementType::QUALITY)) {
    return "all columns associated with relevant quality column";
  }
  std::string text = relevant ? "relevant" : "all";
  // Tests the text and not the type code, so a type without an abbreviation adds no stray blank.
  if (const std::string type = TypeText(expression); !type.empty()) {
    text += ' ';
    text += type;
  }
  text += SubtypeSuffix(expression);
  return text + (relevant ? " column" : " columns");
}

std::string GetCriterionDefinitionColumnsText(const CFlagRuleCriteriaDefinition& criterion) {
  std::string text = Quoted(GetFirstColumnExpressionText(criterion.m_columnExpression1));
  // The ratio comes before the general two-column case because it needs its own joining word; a
  // value-of criterion takes neither branch and shows its first selector only.
  if (criterion.m_eType == ECriterionType::RATIO_OF) {
    text += " to ";
    text += Quoted(GetSecondColumnExpressionText(criterion.m_columnExpression2));
  } else if (criterion.IsTwoColumnKind()) {
    text += " and ";
    text += Quoted(GetSecondColumnExpressionText(criterion.m_columnExpression2));
  }
  return text;
}

std::string DescribeCriterionDefinition(const CFlagRuleCriteriaDefinition& criterion) {
  std::string kind = GetCriterionKindText(criterion.m_eType);
  // The kind text is capitalized for use on its own; here it stands within a sentence.
  utilities::ToLowerCase(kind);
  // No units are passed, as a definition is not tied to a column that could supply them. The
  // blanks are unconditional, so a missing-data criterion, whose value text is empty, ends in one.
  return kind + " " + GetCriterionDefinitionColumnsText(criterion) + " " +
         GetComparisonText(criterion.m_eComparison, false) + " " + GetCriterionValueText(criterion, {});
}

namespace {

// Accepts null, which lets the instance texts be built for a criterion that lacks a column.
std::string LabelOf(const CDataColumn* pColumn) { return pColumn != nullptr ? pColumn->GetLabel(false) : std::string(); }

// The words of an interval's units; empty for others.
std::string IntervalUnitsText(ETimeInterval unit) {
  switch (unit) {
    case ETimeInterval::TIMESTEPS:
      return "time steps";
    case ETimeInterval::MINUTES:
      return "minutes";
    case ETimeInterval::HOURS:
      return "hours";
    case ETimeInterval::NA:
      break;
  }
  return {};
}

}  // namespace

std::string GetCriterionInstanceValueText(const CFlagRuleCriteriaInstance& criterion) {
  // A ratio is shown without units even when its columns have them. Differences take the first
  // column's units; the second column is not consulted. The null check must come before the call
  // on the column.
  const std::string units = criterion.m_eType == ECriterionType::RATIO_OF || criterion.m_pColumn1 == nullptr
                                ? std::string()
                                : criterion.m_pColumn1->GetUnitsText();
  return GetCriterionValueText(criterion, units);
}

std::string GetCriterionInstanceColumnsText(const CFlagRuleCriteriaInstance& criterion) {
  std::string text = Quoted(LabelOf(criterion.m_pColumn1));
  if (criterion.m_eType == ECriterionType::RATIO_OF) {
    text += " to ";
    text += Quoted(LabelOf(criterion.m_pColumn2));
  } else if (criterion.IsTwoColumnKind()) {
    text += " and ";
    text += Quoted(LabelOf(criterion.m_pColumn2));
  }
  return text;
}

// Same order of parts as for a definition, but with labels, the long comparison and units: "value
// of 'Temp 2m' is less than 2 °C".
std::string DescribeCriterionInstance(const CFlagRuleCriteriaInstance& criterion) {
  std::string kind = GetCriterionKindText(criterion.m_eType);
  utilities::ToLowerCase(kind);
  return kind + " " + GetCriterionInstanceColumnsText(criterion) + " " +
         GetComparisonText(criterion.m_eComparison, true) + " " + GetCriterionInstanceValueText(criterion);
}

std::u16string DescribeFlagRuleInstance(const CDataFrame& frame, const CFlagRuleInstance& rule,
                                        const CDateRange& range) {
  std::vector<std::string> columns;
  for (const CDataColumn* pColumn : rule.m_apColumnsToFlag) {
    columns.push_back(LabelOf(pColumn));
  }
  std::vector<std::string> criteria;
  for (const CFlagRuleCriteriaInstance& criterion : rule.m_aCriteria) {
    criteria.push_back(DescribeCriterionInstance(criterion));
  }
  // One pair of quotes encloses the whole list of columns, not each label, while the criteria
  // bring their own quotes around their columns.
  std::string text = "Apply '" + rule.m_idFlag + "' flag to '" + utilities::JoinAsList(columns) + "' where " +
                     utilities::JoinAsList(criteria);
  // The length is judged in the frame's steps but written in the rule's own number and unit. At
  // ten-minute steps, 3 hours are 18 steps and are mentioned; 10 minutes are a single step and are
  // not.
  if (GetIntervalInTimeSteps(rule.m_iTimeInterval, rule.m_eTimeIntervalUnit, frame.GetTimeStep()) > 1) {
    text += " over " + std::to_string(rule.m_iTimeInterval) + " " + IntervalUnitsText(rule.m_eTimeIntervalUnit);
  }
  // Both sides are cast to the base so that they are compared as time spans. A range equal to the
  // frame's own adds nothing to the sentence.
  if (!(static_cast<const ITimeSpan&>(range) == static_cast<const ITimeSpan&>(frame.GetDateRange()))) {
    text += " in the interval " + GetUserPreferences().FormatTimeSpan(range.GetStart(), range.GetEnd().m_tp, true,
                                                                        false, false);
  }
  // Converted once, after all pieces are joined, since the labels, units and formatted dates are
  // all handled as UTF-8 up to here.
  return utilities::WCharFromUTF8(text);
}

}  // namespace aeolyx_engine_lib::modification_texts
