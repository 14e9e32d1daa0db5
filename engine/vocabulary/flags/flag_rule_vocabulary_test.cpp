/*
 * Pins down the name tables of the flag rule vocabulary and the column expressions its wildcards
 * stand for. The first two tests check lookups from value to name and back, including what comes
 * out for a value or name no table holds. The third goes from wildcards to expressions through two
 * functions: FindWildcardExpression, which can return null, and GetWildcardExpression, which then
 * gives a default expression. The entry list of ColumnWildcardNames drives two loops, so a new
 * wildcard is examined without being listed here, but the totals have to be raised by hand.
 */
#include "engine/vocabulary/flags/flag_rule_vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/vocabulary/columns/column_expression_xml.h"

namespace {

using namespace aeolyx_engine_lib;

TEST(FlagRuleVocabulary, WildcardNames) {
  EXPECT_EQ(ColumnWildcardNames.GetEntries().size(), 164u);
  EXPECT_EQ(ColumnWildcardNames.GetEntries().back().value, 930);
  // Besides ordinary entries, the list probes values no entry has: 114 falls in a gap inside the
  // range, 931 is one past the last value and -1 lies below zero. All three must read as "NA".
  const std::pair<std::int32_t, std::string_view> names[] = {
      {113, "ANY_OTHER_HWS_MEAN_COLUMN"}, {301, "ANY_HIGHER_WD_MEAN_COLUMN"}, {320, "RELEVANT_WD_MEAN_COLUMN"},
      {405, "RELEVANT_WTO_MEAN_COLUMN"},  {195, "ALL_HWS_COLUMNS"},           {440, "ALL_WTO_COLUMNS"},
      {250, "RELEVANT_VWS_SD_COLUMN"},    {754, "ANY_OTHER_PRES_MEAN_COLUMN"}, {733, "ANY_COLOCATED_TEMP_MAX_COLUMN"},
      {790, "ALL_PRES_COLUMNS"},          {620, "ALL_QUALITY_ASSOCIATED_COLUMNS"}, {114, "NA"},
      {931, "NA"},                        {-1, "NA"},
  };
  for (const auto& [value, name] : names) {
    EXPECT_EQ(GetEnumName(ColumnWildcardNames, value), name) << value;
  }
  // Names match whole and by exact case. Without its "_COLUMN" ending, or in lower case, a name is
  // unknown and gives 0.
  EXPECT_EQ(GetEnumFromName(ColumnWildcardNames, "ANY_HIGHER_HWS_MIN"), 0);
  EXPECT_EQ(GetEnumFromName<EColumnWildcard>(ColumnWildcardNames, "ANY_HIGHER_HWS_MIN_COLUMN"),
            EColumnWildcard::ANY_HIGHER_HWS_MIN_COLUMN);
  EXPECT_EQ(GetEnumFromName(ColumnWildcardNames, "any_column"), 0);
  // Every name is built from the prefixes and words, or is one of the others.
  for (const SEnumName<std::int32_t>& entry : ColumnWildcardNames.GetEntries()) {
    const std::string name(entry.name);
    EXPECT_TRUE(name.ends_with("_COLUMN") || name.ends_with("_COLUMNS") || name == "NA") << name;
  }
}

TEST(FlagRuleVocabulary, OtherTablesFallBackToTheirFirstEntry) {
  // Comparisons run from 0 to 7, so 8 is the first value past the end and gets the first entry's
  // name. This table has no "NA", so a bad value can't be told from a real GREATER_THAN by its
  // name.
  EXPECT_EQ(GetEnumName(ComparisonNames, 8), "GREATER_THAN");
  EXPECT_EQ(GetEnumName(ComparisonNames, EComparison::EQUAL_TO), "EQUAL_TO");
  EXPECT_EQ(GetEnumName(CriterionTypeNames, 4), "VALUE_OF");
  EXPECT_EQ(GetEnumFromName<ECriterionType>(CriterionTypeNames, "ABSOLUTE_DIFFERENCE_BETWEEN"),
            ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN);
  EXPECT_EQ(GetHeightRelationName(static_cast<EHeightRelation>(8)), "NA");
  EXPECT_EQ(GetColumnExpressionTypeName(static_cast<EColumnExpressionType>(-1)), "NA");
  EXPECT_EQ(GetHeightRelationFromName("LOWEST"), EHeightRelation::LOWEST);
  EXPECT_EQ(GetHeightRelationFromName("lowest"), EHeightRelation::NA);
  // Indexed by the numeric value of the comparison: those numbered 2 and 3 take two parameters, 6
  // takes none and the rest take one. Reordering the enumeration breaks this table.
  const std::int32_t counts[] = {1, 1, 2, 2, 1, 1, 0, 1};
  for (std::int32_t comparison = 0; comparison < 8; ++comparison) {
    EXPECT_EQ(GetComparisonParameterCount(static_cast<EComparison>(comparison)), counts[comparison]);
  }
}

TEST(FlagRuleVocabulary, WildcardExpressions) {
  // Counts the entries that have an expression: 66 of the 164, which leaves 98 for which the
  // lookup gives null.
  std::size_t withExpression = 0;
  for (const SEnumName<std::int32_t>& entry : ColumnWildcardNames.GetEntries()) {
    withExpression += FindWildcardExpression(static_cast<EColumnWildcard>(entry.value)) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(withExpression, 66u);

  const CColumnExpressionForFlagRule any = GetWildcardExpression(EColumnWildcard::ANY_HWS_MEAN_COLUMN);
  // The expression does not record the "other" in a wildcard's name, so code that must leave out a
  // column has to look at the wildcard itself.
  EXPECT_TRUE(any == GetWildcardExpression(EColumnWildcard::ANY_OTHER_HWS_MEAN_COLUMN));
  EXPECT_EQ(any.m_eExpressionType, EColumnExpressionType::ALL_MATCHING_COLUMNS);
  EXPECT_EQ(any.m_typekey, (STypeSubtypeKey{3, 1}));
  EXPECT_EQ(any.m_eOriginFilter, EColumnOriginFilter::STATIC);
  EXPECT_EQ(any.m_eVisibilityFilter, EColumnVisibilityFilter::VISIBLE);
  EXPECT_EQ(any.m_fTargetHeightInMetres, -1.0f);
  EXPECT_TRUE(any.m_akLimitingColumns.empty());

  // Changing one field of the copy and comparing the whole shows that the two wildcards differ in
  // the height relation alone.
  CColumnExpressionForFlagRule higher = any;
  higher.m_eHeightRelation = EHeightRelation::HIGHER;
  EXPECT_TRUE(higher == GetWildcardExpression(EColumnWildcard::ANY_HIGHER_HWS_MEAN_COLUMN));

  struct SCase {
    EColumnWildcard wildcard;
    EColumnExpressionType expressionType;
    STypeSubtypeKey key;
    EHeightRelation relation;
  };
  // In these rows a MEAN wildcard has 1 as the second key number, SD has 2 and MAX has 4. The
  // number can't be derived for the ALL wildcards, though: ALL_TEMP_COLUMNS has 0 and
  // ALL_WTO_COLUMNS has 1. Nor does ALL settle the expression type, as
  // ALL_QUALITY_ASSOCIATED_COLUMNS is a RELEVANT_COLUMN expression.
  const SCase cases[] = {
      {EColumnWildcard::ALL_WTO_COLUMNS, EColumnExpressionType::ALL_MATCHING_COLUMNS, {9, 1}, EHeightRelation::NA},
      {EColumnWildcard::ALL_TEMP_COLUMNS, EColumnExpressionType::ALL_MATCHING_COLUMNS, {6, 0}, EHeightRelation::NA},
      {EColumnWildcard::RELEVANT_COLUMN, EColumnExpressionType::RELEVANT_COLUMN, {0, 0}, EHeightRelation::NA},
      {EColumnWildcard::ALL_QUALITY_ASSOCIATED_COLUMNS, EColumnExpressionType::RELEVANT_COLUMN, {1, 1},
       EHeightRelation::NA},
      {EColumnWildcard::ANY_COLOCATED_WD_SD_COLUMN, EColumnExpressionType::ALL_MATCHING_COLUMNS, {5, 2},
       EHeightRelation::COLOCATED},
      {EColumnWildcard::ANY_LOWER_PRES_MEAN_COLUMN, EColumnExpressionType::ALL_MATCHING_COLUMNS, {7, 1},
       EHeightRelation::LOWER},
      {EColumnWildcard::RELEVANT_VWS_MAX_COLUMN, EColumnExpressionType::RELEVANT_COLUMN, {4, 4},
       EHeightRelation::NA},
      {EColumnWildcard::RH_MEAN_COLUMN, EColumnExpressionType::ALL_MATCHING_COLUMNS, {8, 1}, EHeightRelation::NA},
  };
  for (const SCase& c : cases) {
    const CColumnExpressionForFlagRule* expression = FindWildcardExpression(c.wildcard);
    // Must be an ASSERT, as the pointer is dereferenced next. A failure here ends the whole test,
    // not just this case.
    ASSERT_NE(expression, nullptr) << GetEnumName(ColumnWildcardNames, c.wildcard);
    EXPECT_EQ(expression->m_eExpressionType, c.expressionType);
    EXPECT_EQ(expression->m_typekey, c.key);
    EXPECT_EQ(expression->m_eHeightRelation, c.relation);
  }

  for (const EColumnWildcard without :
       {EColumnWildcard::ANY_HWS_MIN_COLUMN, EColumnWildcard::AIR_DENSITY_COLUMN, EColumnWildcard::NA,
        EColumnWildcard::ANY_VWS_MAX_COLUMN, EColumnWildcard::ANY_TEMP_SD_COLUMN, EColumnWildcard::RH_SD_COLUMN,
        EColumnWildcard::ANY_HIGHER_WTO_MEAN_COLUMN, EColumnWildcard::ALL_QUALITY_COLUMNS}) {
    EXPECT_EQ(FindWildcardExpression(without), nullptr) << GetEnumName(ColumnWildcardNames, without);
  }
  // A rule column given by such a wildcard gets an expression at its defaults.
  const CColumnExpressionForFlagRule fallback = GetWildcardExpression(EColumnWildcard::ANY_HWS_MIN_COLUMN);
  // The result gives no sign that the lookup failed, so a caller that needs to know must ask
  // FindWildcardExpression. The defaults also filter less: the origin is ANY here, but STATIC for
  // ANY_HWS_MEAN_COLUMN above.
  EXPECT_TRUE(fallback == CColumnExpressionForFlagRule());
  EXPECT_EQ(fallback.m_eExpressionType, EColumnExpressionType::NA);
  EXPECT_EQ(fallback.m_eOriginFilter, EColumnOriginFilter::ANY);
}

}  // namespace
