#pragma once
// Flag rules in words, for the lists and the rule editor: a criterion as a
// short sentence ("ratio of 'any Spd column' to 'any other Spd column' is
// outside range 0.9 to 1.1"), the comparisons offered for a kind of
// criterion, the texts of the column selectors and of the columns a rule
// flags; and a rule bound to a frame's columns as one sentence ("Apply
// 'Icing' flag to 'Spd 60m and Dir 58m' where value of 'Temp 2m' is less
// than 2 °C over 3 hours").

#include <string>
#include <vector>

#include "engine/vocabulary/flags/flag_rule_vocabulary.h"

namespace aeolyx_engine_lib {

class CColumnExpression;
class CDataFrame;
class CDateRange;
class CFlagRuleCriteriaBase;
class CFlagRuleCriteriaDefinition;
class CFlagRuleCriteriaInstance;
class CFlagRuleInstance;

namespace modification_texts {

// "Value of", "Ratio of", "Difference between", "Absolute diff. between";
// empty for another kind.
std::string GetCriterionKindText(ECriterionType kind);
// The long form ("is greater than") or the short one (">"); empty for a
// code outside the table.
std::string GetComparisonText(EComparison comparison, bool longForm);
// The comparisons offered for the kind, in the editor's order, with their
// long forms; "is missing" only for a value.
void GetComparisonChoices(ECriterionType kind, std::vector<EComparison>& comparisons,
                          std::vector<std::string>& texts);
// The value (or range) in three significant digits with "," grouping, the
// units after it: "°" and "%" attached to every number, others after one
// space and only once. Empty for "is missing".
std::string GetCriterionValueText(const CFlagRuleCriteriaBase& criterion, const std::string& units);
// 'Spd 60m' for a single column, else "any Spd column", "any SpdSD column"
// or "any column".
std::string GetFirstColumnExpressionText(const CColumnExpression& expression);
// The second column of a two-column criterion: "relevant Temp column",
// "any higher SpdSD column", "any other data column".
std::string GetSecondColumnExpressionText(const CColumnExpression& expression);
// The columns a rule flags: 'Spd 60m', "all Spd columns", "relevant TI
// column", "all columns associated with relevant quality column".
std::string GetColumnsToFlagText(const CColumnExpression& expression);
// The selectors of a criterion, each in quotes, joined by " to " (ratio)
// or " and " (differences).
std::string GetCriterionDefinitionColumnsText(const CFlagRuleCriteriaDefinition& criterion);
// "value of 'any Spd column' > 25": kind, selectors, short comparison and
// the value without units, always joined by single blanks.
std::string DescribeCriterionDefinition(const CFlagRuleCriteriaDefinition& criterion);

// The value text in the first column's units (none for a ratio or without
// a column).
std::string GetCriterionInstanceValueText(const CFlagRuleCriteriaInstance& criterion);
// The columns' labels in quotes, joined by " to " (ratio) or " and "
// (differences); an absent column gives empty quotes.
std::string GetCriterionInstanceColumnsText(const CFlagRuleCriteriaInstance& criterion);
// "ratio of 'Spd 60m' to 'Spd 40m' is outside range 0.9 to 1.1": kind,
// columns, long comparison and value, always joined by single blanks.
std::string DescribeCriterionInstance(const CFlagRuleCriteriaInstance& criterion);
// The whole rule: its flag, the columns it flags and its criteria as lists,
// " over N hours" when its interval spans more than one of the frame's
// steps, and " in the interval " with the range's text when the range is
// not the frame's own.
std::u16string DescribeFlagRuleInstance(const CDataFrame& frame, const CFlagRuleInstance& rule,
                                        const CDateRange& range);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
