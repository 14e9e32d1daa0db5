#pragma once
// The column choices the flag-rule editor offers: what a criterion can be
// evaluated on, the columns related to a chosen one, and what a rule can
// flag given its criteria. Built from the measurement type and subtype
// tables, in table order.

#include <vector>

#include "engine/model/flags/flag_rule_definition.h"

namespace aeolyx_engine_lib {

// Unless `withoutAllColumns`: every column first. Then every type but NA:
// the quality columns once, the other types once per subtype but NA.
std::vector<CColumnExpressionForFlagRule> GetCriterionColumnChoices(bool withoutAllColumns);
// Every column of the expression's type and subtype; for measured
// quantities also those higher, lower and co-located.
std::vector<CColumnExpressionForFlagRule> GetRelatedColumnChoices(const CColumnExpression& expression);
// The relevant columns of the criteria's types (the mean first, then each
// other subtype a criterion uses), and all columns of every type with a
// short label; any column first when a criterion looks at any type.
std::vector<CColumnExpressionForFlagRule> GetColumnsToFlagChoices(
    const std::vector<CFlagRuleCriteriaDefinition>& criteria);

}  // namespace aeolyx_engine_lib
