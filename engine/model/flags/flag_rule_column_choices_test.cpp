/*
 * Checks the three choice lists by content and order. Codes turns the choices into short strings,
 * so that a failed comparison can be read directly, and On builds the criteria that go in. Whole
 * lists are compared where they are short; otherwise the tests look at the first entries and
 * search for single codes.
 */
#include "engine/model/flags/flag_rule_column_choices.h"

#include <gtest/gtest.h>

#include <string>

namespace aeolyx_engine_lib {
namespace {

// "A3.1", "R0.0", "A3.1>": expression kind (All, Relevant), type, subtype
// and a sign for a height relation.
std::vector<std::string> Codes(const std::vector<CColumnExpressionForFlagRule>& choices) {
  std::vector<std::string> codes;
  for (const CColumnExpressionForFlagRule& choice : choices) {
    // Any kind other than a relevant column is written as "A".
    std::string code = choice.m_eExpressionType == EColumnExpressionType::RELEVANT_COLUMN ? "R" : "A";
    code += std::to_string(choice.m_typekey.m_iType) + "." + std::to_string(choice.m_typekey.m_iSubtype);
    switch (choice.m_eHeightRelation) {
      case EHeightRelation::HIGHER: code += ">"; break;
      case EHeightRelation::LOWER: code += "<"; break;
      case EHeightRelation::COLOCATED: code += "="; break;
      // A choice without a height relation gets no sign.
      default: break;
    }
    codes.push_back(code);
  }
  return codes;
}

// Sets the first column expression alone, as that is the part of a criterion the choice functions
// read.
CFlagRuleCriteriaDefinition On(std::int32_t type, std::int32_t subtype) {
  CFlagRuleCriteriaDefinition criterion;
  criterion.m_columnExpression1 =
      CColumnExpressionForFlagRule(EColumnExpressionType::ALL_MATCHING_COLUMNS, type, subtype, EHeightRelation::NA);
  return criterion;
}

TEST(FlagRuleColumnChoices, CriterionColumns) {
  const std::vector<std::string> all = Codes(GetCriterionColumnChoices(false));
  // Any column, then 21 types of four subtypes and the quality columns once.
  ASSERT_EQ(all.size(), 1u + 21u * 4u + 1u);
  // The subtypes run through completely for type 3 before type 4 begins.
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 6),
            (std::vector<std::string>{"A0.0", "A3.1", "A3.2", "A3.3", "A3.4", "A4.1"}));
  // Type 1 is quality, offered with subtype 1, the mean, and with no other.
  EXPECT_NE(std::find(all.begin(), all.end(), "A1.1"), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), "A1.2"), all.end());
  const std::vector<std::string> without = Codes(GetCriterionColumnChoices(true));
  EXPECT_EQ(without, std::vector<std::string>(all.begin() + 1, all.end()));
}

TEST(FlagRuleColumnChoices, RelatedColumns) {
  EXPECT_EQ(Codes(GetRelatedColumnChoices(On(3, 2).m_columnExpression1)),
            (std::vector<std::string>{"A3.2", "A3.2>", "A3.2<", "A3.2="}));
  EXPECT_EQ(Codes(GetRelatedColumnChoices(On(16, 1).m_columnExpression1)), std::vector<std::string>{"A16.1"});
}

TEST(FlagRuleColumnChoices, ColumnsToFlag) {
  // The criteria name type 5 before type 3, yet the result follows the type table. Within type 3
  // the mean "R3.1" comes first although no criterion uses it, then subtypes 4 and 2 in criteria
  // order. Type 4 is used by no criterion and gets "A4.0" alone.
  const std::vector<std::string> choices = Codes(GetColumnsToFlagChoices({On(5, 1), On(3, 4), On(3, 2), On(1, 1)}));
  EXPECT_EQ(std::vector<std::string>(choices.begin(), choices.begin() + 7),
            (std::vector<std::string>{"A0.0", "R3.1", "R3.4", "R3.2", "A3.0", "A4.0", "R5.1"}));
  EXPECT_NE(std::find(choices.begin(), choices.end(), "R1.1"), choices.end());
  EXPECT_EQ(std::find(choices.begin(), choices.end(), "A1.0"), choices.end());
  // Types without a short label are never offered.
  for (const char* skipped : {"A19.0", "A20.0", "A21.0", "A22.0", "A23.0"}) {
    EXPECT_EQ(std::find(choices.begin(), choices.end(), skipped), choices.end()) << skipped;
  }
  // A criterion on any type puts "R0.0" in front of "A0.0". It does not count as using type 3, so
  // "A3.0" follows without an "R3" entry.
  const std::vector<std::string> anyType = Codes(GetColumnsToFlagChoices({On(0, 0)}));
  EXPECT_EQ(std::vector<std::string>(anyType.begin(), anyType.begin() + 3),
            (std::vector<std::string>{"R0.0", "A0.0", "A3.0"}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
