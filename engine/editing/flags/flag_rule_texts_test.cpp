// Flag rules in words: comparisons and their choices, value texts with
// units, the selector texts by kind of expression, and whole criteria.
#include "engine/editing/flags/flag_rule_texts.h"

#include <gtest/gtest.h>

#include "engine/model/flags/flag_rule_definition.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_expression_xml.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

CColumnExpressionForFlagRule Selector(EColumnExpressionType expressionType, std::int32_t type, std::int32_t subtype,
                                      EHeightRelation relation) {
  CColumnExpressionForFlagRule expression;
  expression.m_eExpressionType = expressionType;
  expression.m_typekey = {type, subtype};
  expression.m_eHeightRelation = relation;
  return expression;
}

CColumnExpressionForFlagRule Column(const std::string& columnID) {
  CColumnExpressionForFlagRule expression;
  expression.m_akLimitingColumns = {TriKey("", "", columnID)};
  return expression;
}

TEST(FlagRuleTextsTest, ComparisonsInBothFormsAndTheChoicesOfEachKind) {
  const std::vector<std::tuple<EComparison, std::string, std::string>> words = {
      {EComparison::GREATER_THAN, "is greater than", ">"},
      {EComparison::LESS_THAN, "is less than", "<"},
      {EComparison::IS_WITHIN_RANGE, "is within range", "is within range"},
      {EComparison::IS_OUTSIDE_RANGE, "is outside range", "is outside range"},
      {EComparison::CHANGES_MORE_THAN, "changes more than", "changes more than"},
      {EComparison::CHANGES_LESS_THAN, "changes less than", "changes less than"},
      {EComparison::IS_MISSING, "is missing", "is missing data"},
      {EComparison::EQUAL_TO, "is equal to", "="},
      {static_cast<EComparison>(8), "", ""},
  };
  for (const auto& [comparison, longForm, shortForm] : words) {
    EXPECT_EQ(GetComparisonText(comparison, true), longForm);
    EXPECT_EQ(GetComparisonText(comparison, false), shortForm);
  }
  for (const ECriterionType kind : {ECriterionType::VALUE_OF, ECriterionType::RATIO_OF,
                                    ECriterionType::DIFFERENCE_BETWEEN, ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN}) {
    std::vector<EComparison> comparisons = {EComparison::LESS_THAN};
    std::vector<std::string> texts;
    GetComparisonChoices(kind, comparisons, texts);
    const bool value = kind == ECriterionType::VALUE_OF;
    ASSERT_EQ(comparisons.size(), value ? 8u : 7u);
    ASSERT_EQ(texts.size(), comparisons.size());
    EXPECT_EQ(texts.front(), "is equal to");
    EXPECT_EQ(texts.back(), value ? "is missing" : "changes less than");
  }
}

TEST(FlagRuleTextsTest, ValuesWithUnitsAndThreeSignificantDigits) {
  struct SCase {
    EComparison comparison;
    float first, second;
    std::string units, text;
  };
  const std::vector<SCase> cases = {
      {EComparison::IS_WITHIN_RANGE, 10, 20, "m/s", "10 to 20 m/s"},
      {EComparison::IS_OUTSIDE_RANGE, 90, 180, "\xC2\xB0", "90\xC2\xB0 to 180\xC2\xB0"},
      {EComparison::IS_WITHIN_RANGE, 5, 10, "%", "5% to 10%"},
      {EComparison::GREATER_THAN, 25, 0, "m/s", "25 m/s"},
      {EComparison::EQUAL_TO, 90, 0, "\xC2\xB0", "90\xC2\xB0"},
      {EComparison::LESS_THAN, 3, 0, "", "3"},
      {EComparison::IS_MISSING, 3, 4, "m/s", ""},
      {EComparison::GREATER_THAN, 25.5f, 0, "", "25.5"},
      {EComparison::GREATER_THAN, 12.345f, 0, "", "12.3"},
      {EComparison::GREATER_THAN, 0.0512f, 0, "", "0.0512"},
      {EComparison::GREATER_THAN, 1234.4f, 0, "", "1,234"},
      {EComparison::LESS_THAN, -3.25f, 0, "", "-3.25"},
  };
  for (const SCase& testCase : cases) {
    CFlagRuleCriteriaBase criterion;
    criterion.m_eComparison = testCase.comparison;
    criterion.m_fParameter1 = testCase.first;
    criterion.m_fParameter2 = testCase.second;
    EXPECT_EQ(GetCriterionValueText(criterion, testCase.units), testCase.text) << testCase.text;
  }
}

TEST(FlagRuleTextsTest, SelectorTextsByKindOfExpression) {
  using T = EColumnExpressionType;
  using H = EHeightRelation;
  struct SCase {
    CColumnExpressionForFlagRule expression;
    std::string first, second, toFlag;
  };
  const std::vector<SCase> cases = {
      {Selector(T::ALL_MATCHING_COLUMNS, 3, 1, H::NA), "any Spd column", "any other Spd column", "all Spd columns"},
      {Selector(T::ALL_MATCHING_COLUMNS, 3, 2, H::HIGHER), "any SpdSD column", "any higher SpdSD column",
       "all SpdSD columns"},
      {Selector(T::ALL_MATCHING_COLUMNS, 10, 1, H::COLOCATED), "any TI column", "any co-located TI column",
       "all TI columns"},
      {Selector(T::ALL_MATCHING_COLUMNS, 6, 1, H::NON_COLOCATED), "any Temp column", "any non co-located Temp column",
       "all Temp columns"},
      {Selector(T::ALL_MATCHING_COLUMNS, 5, 4, H::LOWER), "any DirMax column", "any lower DirMax column",
       "all DirMax columns"},
      {Selector(T::ALL_MATCHING_COLUMNS, 5, 1, H::CLOSEST), "any Dir column", "any Dir column", "all Dir columns"},
      {Selector(T::RELEVANT_COLUMN, 6, 1, H::NA), "any Temp column", "relevant Temp column", "relevant Temp column"},
      {Selector(T::RELEVANT_COLUMN, 1, 1, H::NA), "any Quality column", "relevant Quality column",
       "all columns associated with relevant quality column"},
      {Selector(T::ALL_MATCHING_COLUMNS, 0, 1, H::NA), "any column", "any other data column", "all data columns"},
      {Selector(T::ALL_MATCHING_COLUMNS, 20, 1, H::NA), "any  column", "any other  column", "all columns"},
      {Column("Spd 60m"), "'Spd 60m'", "'Spd 60m'", "'Spd 60m'"},
      {Column(""), "any column", "any other data column", "all data columns"},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.first);
    EXPECT_EQ(GetFirstColumnExpressionText(testCase.expression), testCase.first);
    EXPECT_EQ(GetSecondColumnExpressionText(testCase.expression), testCase.second);
    EXPECT_EQ(GetColumnsToFlagText(testCase.expression), testCase.toFlag);
  }
}

TEST(FlagRuleTextsTest, CriteriaReadAsSentencesForEveryKind) {
  const auto criterion = [](ECriterionType kind, EComparison comparison, float first, float second) {
    CFlagRuleCriteriaDefinition result;
    result.m_eType = kind;
    result.m_eComparison = comparison;
    result.m_fParameter1 = first;
    result.m_fParameter2 = second;
    result.m_columnExpression1 = Selector(EColumnExpressionType::ALL_MATCHING_COLUMNS, 3, 1, EHeightRelation::NA);
    result.m_columnExpression2 = Selector(EColumnExpressionType::ALL_MATCHING_COLUMNS, 3, 1, EHeightRelation::NA);
    return result;
  };
  struct SCase {
    CFlagRuleCriteriaDefinition criterion;
    std::string text;
  };
  CFlagRuleCriteriaDefinition single = criterion(ECriterionType::VALUE_OF, EComparison::LESS_THAN, 2, 0);
  single.m_columnExpression1 = Column("Temp 2m");
  const std::vector<SCase> cases = {
      {criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, 25, 0), "value of 'any Spd column' > 25"},
      {criterion(ECriterionType::RATIO_OF, EComparison::IS_OUTSIDE_RANGE, 0.9f, 1.1f),
       "ratio of 'any Spd column' to 'any other Spd column' is outside range 0.9 to 1.1"},
      {criterion(ECriterionType::DIFFERENCE_BETWEEN, EComparison::CHANGES_MORE_THAN, 1.5f, 0),
       "difference between 'any Spd column' and 'any other Spd column' changes more than 1.5"},
      {criterion(ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN, EComparison::EQUAL_TO, 0, 0),
       "absolute diff. between 'any Spd column' and 'any other Spd column' = 0"},
      {criterion(ECriterionType::VALUE_OF, EComparison::IS_MISSING, 0, 0), "value of 'any Spd column' is missing data "},
      {single, "value of ''Temp 2m'' < 2"},
  };
  for (const SCase& testCase : cases) {
    EXPECT_EQ(DescribeCriterionDefinition(testCase.criterion), testCase.text);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
