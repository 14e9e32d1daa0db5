/*
 * Translates the column wildcards of flag rules into general column expressions and tells how many
 * parameters a comparison takes. A constant table, one row per wildcard, is turned into a map
 * during static initialization, and both lookups read that map. One returns a pointer that is null
 * for a wildcard without a row, and the other builds on it to return a value in every case.
 * Nothing changes the map afterwards.
 */
#include "engine/vocabulary/flags/flag_rule_vocabulary.h"

#include <map>

#include "engine/vocabulary/columns/column_expression_xml.h"

namespace aeolyx_engine_lib {
namespace {

using W = EColumnWildcard;
using X = EColumnExpressionType;
using H = EHeightRelation;

// One table row. For example, the row for ANY_HIGHER_HWS_SD_COLUMN holds ALL_MATCHING_COLUMNS, 3,
// 2 and HIGHER: every column of type 3 and subtype 2 that meets the height relation. Rows are
// filled by position, and type and subtype are both plain integers, so swapping the two still
// compiles but selects other columns.
struct SWildcardExpression {
  EColumnWildcard wildcard;
  // Separates wildcards that stand for all matching columns from those that stand for the relevant
  // one. ANY_HWS_MEAN_COLUMN and RELEVANT_HWS_MEAN_COLUMN differ in nothing else.
  EColumnExpressionType expressionType;
  std::int32_t type;     // 0: any
  std::int32_t subtype;  // 0: any
  // NA where the wildcard sets no condition on height. The ANY_OTHER_ rows use it too, which makes
  // them equal to their ANY_ counterparts.
  EHeightRelation heightRelation;
};

// ANY_ and ANY_OTHER_ stand for the same columns; the MIN wildcards and most
// MAX, SD and WTO ones stand for nothing.
constexpr SWildcardExpression kWildcardExpressions[] = {
    {W::ANY_COLUMN, X::ALL_MATCHING_COLUMNS, 0, 0, H::NA},
    {W::ALL_COLUMNS, X::ALL_MATCHING_COLUMNS, 0, 0, H::NA},
    {W::RELEVANT_COLUMN, X::RELEVANT_COLUMN, 0, 0, H::NA},
    {W::ANY_HWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 1, H::NA},
    {W::ANY_HIGHER_HWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 1, H::HIGHER},
    {W::ANY_LOWER_HWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 1, H::LOWER},
    {W::ANY_COLOCATED_HWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 1, H::COLOCATED},
    {W::ANY_OTHER_HWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 1, H::NA},
    {W::RELEVANT_HWS_MEAN_COLUMN, X::RELEVANT_COLUMN, 3, 1, H::NA},
    {W::ANY_HWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 2, H::NA},
    {W::ANY_HIGHER_HWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 2, H::HIGHER},
    {W::ANY_LOWER_HWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 2, H::LOWER},
    {W::ANY_COLOCATED_HWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 2, H::COLOCATED},
    {W::ANY_OTHER_HWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 2, H::NA},
    {W::RELEVANT_HWS_SD_COLUMN, X::RELEVANT_COLUMN, 3, 2, H::NA},
    {W::ANY_HWS_MAX_COLUMN, X::ALL_MATCHING_COLUMNS, 3, 4, H::NA},
    {W::RELEVANT_HWS_MAX_COLUMN, X::RELEVANT_COLUMN, 3, 4, H::NA},
    {W::ALL_HWS_COLUMNS, X::ALL_MATCHING_COLUMNS, 3, 0, H::NA},
    {W::ANY_VWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 1, H::NA},
    {W::ANY_HIGHER_VWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 1, H::HIGHER},
    {W::ANY_LOWER_VWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 1, H::LOWER},
    {W::ANY_COLOCATED_VWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 1, H::COLOCATED},
    {W::ANY_OTHER_VWS_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 1, H::NA},
    {W::RELEVANT_VWS_MEAN_COLUMN, X::RELEVANT_COLUMN, 4, 1, H::NA},
    {W::ANY_VWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 2, H::NA},
    {W::ANY_HIGHER_VWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 2, H::HIGHER},
    {W::ANY_LOWER_VWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 2, H::LOWER},
    {W::ANY_COLOCATED_VWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 2, H::COLOCATED},
    {W::ANY_OTHER_VWS_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 4, 2, H::NA},
    {W::RELEVANT_VWS_SD_COLUMN, X::RELEVANT_COLUMN, 4, 2, H::NA},
    {W::RELEVANT_VWS_MAX_COLUMN, X::RELEVANT_COLUMN, 4, 4, H::NA},
    {W::ALL_VWS_COLUMNS, X::ALL_MATCHING_COLUMNS, 4, 0, H::NA},
    {W::ANY_WD_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 1, H::NA},
    {W::ANY_HIGHER_WD_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 1, H::HIGHER},
    {W::ANY_LOWER_WD_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 1, H::LOWER},
    {W::ANY_COLOCATED_WD_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 1, H::COLOCATED},
    {W::ANY_OTHER_WD_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 1, H::NA},
    {W::RELEVANT_WD_MEAN_COLUMN, X::RELEVANT_COLUMN, 5, 1, H::NA},
    {W::ANY_WD_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 2, H::NA},
    {W::ANY_HIGHER_WD_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 2, H::HIGHER},
    {W::ANY_LOWER_WD_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 2, H::LOWER},
    {W::ANY_COLOCATED_WD_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 2, H::COLOCATED},
    {W::ANY_OTHER_WD_SD_COLUMN, X::ALL_MATCHING_COLUMNS, 5, 2, H::NA},
    {W::RELEVANT_WD_SD_COLUMN, X::RELEVANT_COLUMN, 5, 2, H::NA},
    {W::ALL_WD_COLUMNS, X::ALL_MATCHING_COLUMNS, 5, 0, H::NA},
    {W::ANY_WTO_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 9, 1, H::NA},
    {W::ANY_OTHER_WTO_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 9, 1, H::NA},
    {W::RELEVANT_WTO_MEAN_COLUMN, X::RELEVANT_COLUMN, 9, 1, H::NA},
    {W::ALL_WTO_COLUMNS, X::ALL_MATCHING_COLUMNS, 9, 1, H::NA},
    {W::ANY_QUALITY_COLUMN, X::ALL_MATCHING_COLUMNS, 1, 1, H::NA},
    {W::ALL_QUALITY_ASSOCIATED_COLUMNS, X::RELEVANT_COLUMN, 1, 1, H::NA},
    {W::ANY_TEMP_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 6, 1, H::NA},
    {W::ANY_HIGHER_TEMP_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 6, 1, H::HIGHER},
    {W::ANY_LOWER_TEMP_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 6, 1, H::LOWER},
    {W::ANY_COLOCATED_TEMP_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 6, 1, H::COLOCATED},
    {W::ANY_OTHER_TEMP_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 6, 1, H::NA},
    {W::RELEVANT_TEMP_MEAN_COLUMN, X::RELEVANT_COLUMN, 6, 1, H::NA},
    {W::ALL_TEMP_COLUMNS, X::ALL_MATCHING_COLUMNS, 6, 0, H::NA},
    {W::ANY_PRES_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 7, 1, H::NA},
    {W::ANY_HIGHER_PRES_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 7, 1, H::HIGHER},
    {W::ANY_LOWER_PRES_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 7, 1, H::LOWER},
    {W::ANY_COLOCATED_PRES_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 7, 1, H::COLOCATED},
    {W::ANY_OTHER_PRES_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 7, 1, H::NA},
    {W::RELEVANT_PRES_MEAN_COLUMN, X::RELEVANT_COLUMN, 7, 1, H::NA},
    {W::ALL_PRES_COLUMNS, X::ALL_MATCHING_COLUMNS, 7, 0, H::NA},
    {W::RH_MEAN_COLUMN, X::ALL_MATCHING_COLUMNS, 8, 1, H::NA},
};

// Turns each table row into an expression, keyed by its wildcard. The order of the rows does not
// matter as long as every wildcard appears once.
std::map<EColumnWildcard, CColumnExpressionForFlagRule> BuildWildcardExpressions() {
  std::map<EColumnWildcard, CColumnExpressionForFlagRule> expressions;
  for (const SWildcardExpression& entry : kWildcardExpressions) {
    // emplace keeps an entry that already exists, so a second row for the same wildcard would be
    // dropped without any message; change the existing row instead of adding another.
    expressions.emplace(entry.wildcard, CColumnExpressionForFlagRule(entry.expressionType, entry.type, entry.subtype,
                                                                     entry.heightRelation));
  }
  return expressions;
}

// Built before the program's main code runs, like every vocabulary table.
const std::map<EColumnWildcard, CColumnExpressionForFlagRule> g_mapWildcardExpressions = BuildWildcardExpressions();

}  // namespace

// Gives the number of values a rule must supply with its comparison: a range needs its two ends, a
// test for missing data needs none, and the rest compare with a single value.
std::int32_t GetComparisonParameterCount(EComparison comparison) {
  switch (comparison) {
    case EComparison::IS_WITHIN_RANGE:
    case EComparison::IS_OUTSIDE_RANGE:
      return 2;
    case EComparison::IS_MISSING:
      return 0;
    // Catches every comparison not listed above, including numbers without an enumerator. A new
    // comparison that takes no value or two values needs its own case, because the compiler will
    // not point out its absence here.
    default:
      return 1;
  }
}

// A null result is an ordinary answer, since some wildcards, such as the MIN ones, have no row on
// purpose. Otherwise the pointer leads into the constant map and stays valid while the program
// runs, so callers need not copy the expression and must not delete it.
const CColumnExpressionForFlagRule* FindWildcardExpression(EColumnWildcard wildcard) {
  const auto found = g_mapWildcardExpressions.find(wildcard);
  return found != g_mapWildcardExpressions.end() ? &found->second : nullptr;
}

// For callers that want a value in every case. A wildcard without a row gives a
// default-constructed expression, which does not by itself reveal that the row is missing; code
// that has to know should call FindWildcardExpression and test for null. The result is a copy, so
// changing it leaves the shared map as it is.
CColumnExpressionForFlagRule GetWildcardExpression(EColumnWildcard wildcard) {
  const CColumnExpressionForFlagRule* expression = FindWildcardExpression(wildcard);
  return expression != nullptr ? *expression : CColumnExpressionForFlagRule();
}

}  // namespace aeolyx_engine_lib
