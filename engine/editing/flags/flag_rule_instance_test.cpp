// Flag rules bound to a frame: the instances a definition gives, and the
// value and test of a criterion at a time step.

#include "engine/editing/flags/flag_rule_instance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Fixes the subtype at mean, so a selector made here matches mean columns only. A type of 0 names
// no type; the tests use it for relevant-column selectors that take whatever column a criterion is
// bound to.
CColumnExpressionForFlagRule Wildcard(EColumnExpressionType type, std::int32_t columnType,
                                      EHeightRelation relation = EHeightRelation::NA) {
  return CColumnExpressionForFlagRule(type, columnType, ToCode(EMeasurementSubtype::MEAN), relation);
}

// Both parameters stay at the definition's defaults, since the tests that call this look at which
// columns are bound and never at values. A one-column kind can leave the second selector out.
CFlagRuleCriteriaDefinition Criterion(ECriterionType kind, EComparison comparison, CColumnExpressionForFlagRule first,
                                      CColumnExpressionForFlagRule second = {}) {
  CFlagRuleCriteriaDefinition criterion;
  criterion.m_eType = kind;
  criterion.m_eComparison = comparison;
  criterion.m_columnExpression1 = std::move(first);
  criterion.m_columnExpression2 = std::move(second);
  return criterion;
}

// Reads the first criterion of each instance only. It must exist and have a first column, as
// neither is checked; an absent second column becomes an empty string.
std::vector<std::pair<std::string, std::string>> PairsOf(const std::vector<CFlagRuleInstance>& instances) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const CFlagRuleInstance& instance : instances) {
    const CFlagRuleCriteriaInstance& c = instance.m_aCriteria.front();
    pairs.emplace_back(c.m_pColumn1->GetID(), c.m_pColumn2 != nullptr ? c.m_pColumn2->GetID() : "");
  }
  return pairs;
}

// Three speed columns at 40, 60 and 80 and one direction column at 58, on three ten-minute steps.
// Expected lists follow the order in which the columns are added here, so reordering them breaks
// several tests. GoogleTest builds a new fixture for each test, so columns added or heights
// changed in one do not reach another.
class FlagRuleBinding : public ::testing::Test {
 protected:
  FlagRuleBinding() {
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 3);
    testing::AddColumn(m_frame, "S40", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 40.0f);
    testing::AddColumn(m_frame, "S60", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 60.0f);
    testing::AddColumn(m_frame, "S80", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 80.0f);
    testing::AddColumn(m_frame, "D58", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN), 58.0f);
  }

  // Declared ahead of the frame, so it is constructed before the frame and destroyed after it.
  testing::CScopedPreferences m_preferences;
  CDataFrame m_frame;
};

TEST_F(FlagRuleBinding, SpecificAndWildcardFormsAreNotMixed) {
  CFlagRuleDefinition rule;
  rule.m_aCriteria.push_back(Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, {}));
  // Naming a column by its ID turns the default selector into a specific one.
  rule.m_aCriteria.back().m_columnExpression1.SetLimitingColumn(TriKey("", "", "S40"));
  rule.SetColumnsToFlag({"S40", "Gone"});
  const std::vector<CFlagRuleInstance> specific = rule.CreateInstances(m_frame);
  ASSERT_EQ(specific.size(), 1u);
  // "Gone" is not in the frame and is left out without dropping the instance; S40 alone remains to
  // be flagged.
  EXPECT_EQ(specific.front().m_apColumnsToFlag, std::vector<CDataColumn*>{m_frame.FindColumnByID("S40")});

  // A relevant-column selector beside the two named columns makes the rule mixed, and it then
  // gives no instance at all.
  rule.m_aColumnsToFlag.push_back(Wildcard(EColumnExpressionType::RELEVANT_COLUMN, 0));
  EXPECT_TRUE(rule.CreateInstances(m_frame).empty());

  // A criterion column that is absent drops that criterion only.
  rule.SetColumnsToFlag({"S60"});
  // The copy still names S40 while the front one is renamed, so the criteria are now "Gone" and
  // S40. One instance comes out, holding the S40 criterion alone.
  rule.m_aCriteria.push_back(rule.m_aCriteria.front());
  rule.m_aCriteria.front().m_columnExpression1.SetLimitingColumn(TriKey("", "", "Gone"));
  ASSERT_EQ(rule.CreateInstances(m_frame).size(), 1u);
  EXPECT_EQ(rule.CreateInstances(m_frame).front().m_aCriteria.size(), 1u);
  // Removes the S40 criterion, leaving only the one on "Gone". With no criterion bound there is no
  // instance, rather than one without conditions.
  rule.m_aCriteria.pop_back();
  EXPECT_TRUE(rule.CreateInstances(m_frame).empty());

  CFlagRuleDefinition wildcard;
  wildcard.m_aCriteria.push_back(
      Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN,
                Wildcard(EColumnExpressionType::ALL_MATCHING_COLUMNS, ToCode(EMeasurementType::HWS))));
  wildcard.SetColumnsToFlag({"S40"});
  // The mix the other way round: a wildcard criterion with a named column to flag also gives
  // nothing.
  EXPECT_TRUE(wildcard.CreateInstances(m_frame).empty());
}

// The rule starts with a column to flag and two criteria so that the reset shows: both must be
// replaced, not added to.
TEST_F(FlagRuleBinding, DefaultCriteria) {
  CFlagRuleDefinition rule;
  rule.SetColumnsToFlag({"S40"});
  rule.m_aCriteria.resize(2);
  rule.SetDefaultCriterion();
  EXPECT_TRUE(rule.m_aColumnsToFlag.empty());
  ASSERT_EQ(rule.m_aCriteria.size(), 1u);
  const CFlagRuleCriteriaDefinition& any = rule.m_aCriteria.front();
  EXPECT_EQ(any.m_eType, ECriterionType::VALUE_OF);
  EXPECT_EQ(any.m_eComparison, EComparison::EQUAL_TO);
  EXPECT_EQ(any.m_fParameter1, -999.0f);
  EXPECT_EQ(any.m_fParameter2, 0.0f);
  // The cast to the base makes this an equality of plain column expressions; what the derived
  // selector adds takes no part in it.
  EXPECT_EQ(static_cast<const CColumnExpression&>(any.m_columnExpression1),
            CColumnExpression(EColumnExpressionType::ALL_MATCHING_COLUMNS, 0, 0, EHeightRelation::NA));
  EXPECT_FALSE(rule.CriteriaNameSpecificColumns());

  // With a frame the default becomes specific: its first column, S40, equal to 0 instead of any
  // column equal to -999.
  rule.SetDefaultCriterionForDataFrame(&m_frame);
  ASSERT_EQ(rule.m_aCriteria.size(), 1u);
  EXPECT_EQ(rule.m_aCriteria.front().m_fParameter1, 0.0f);
  EXPECT_EQ(rule.m_aCriteria.front().m_columnExpression1.m_akLimitingColumns, std::vector<TriKey>{TriKey("", "", "S40")});
  // Without a frame the selector still holds one key, a default-constructed one, and not an empty
  // list.
  rule.SetDefaultCriterionForDataFrame(nullptr);
  EXPECT_EQ(rule.m_aCriteria.front().m_columnExpression1.m_akLimitingColumns, std::vector<TriKey>{TriKey()});
}

// Type 0 and subtype 0 match every measured column here, the direction included. The calculated
// column would match as well and must be passed over.
TEST_F(FlagRuleBinding, RelevantColumnsOfAnyColumnCriterionSkipCalculatedColumns) {
  testing::MakeCalculated(
      testing::AddColumn(m_frame, "Calc", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 10.0f), 1);
  CFlagRuleDefinition rule;
  rule.m_aCriteria.push_back(Criterion(ECriterionType::VALUE_OF, EComparison::EQUAL_TO,
                                       CColumnExpressionForFlagRule(EColumnExpressionType::ALL_MATCHING_COLUMNS, 0,
                                                                    0, EHeightRelation::NA)));
  rule.m_aColumnsToFlag.emplace_back(EColumnExpressionType::RELEVANT_COLUMN, 0, 0, EHeightRelation::NA);
  const std::vector<CFlagRuleInstance> instances = rule.CreateInstances(m_frame);
  std::vector<std::string> flagged;
  for (const CFlagRuleInstance& instance : instances) {
    ASSERT_EQ(instance.m_apColumnsToFlag.size(), 1u);
    // Compares pointers: the relevant column is the very column the instance's own criterion
    // tests, so each of the four instances flags a different one.
    EXPECT_EQ(instance.m_apColumnsToFlag.front(), instance.m_aCriteria.front().m_pColumn1);
    flagged.push_back(instance.m_apColumnsToFlag.front()->GetID());
  }
  EXPECT_EQ(flagged, (std::vector<std::string>{"S40", "S60", "S80", "D58"}));
}

TEST_F(FlagRuleBinding, TwoColumnCandidatesFollowTheHeightRelation) {
  CFlagRuleDefinition rule;
  rule.m_aCriteria.push_back(Criterion(
      ECriterionType::DIFFERENCE_BETWEEN, EComparison::GREATER_THAN,
      Wildcard(EColumnExpressionType::ALL_MATCHING_COLUMNS, ToCode(EMeasurementType::HWS)),
      Wildcard(EColumnExpressionType::ALL_MATCHING_COLUMNS, ToCode(EMeasurementType::HWS), EHeightRelation::HIGHER)));
  rule.m_aColumnsToFlag.push_back(Wildcard(EColumnExpressionType::RELEVANT_COLUMN, 0));
  using P = std::pair<std::string, std::string>;
  // S40 has two higher partners, S60 has one and S80 has none, so S80 never appears as a first
  // column.
  EXPECT_EQ(PairsOf(rule.CreateInstances(m_frame)), (std::vector<P>{{"S40", "S60"}, {"S40", "S80"}, {"S60", "S80"}}));

  // A height of 60.5 is 0.5 away from S60 and still counts as co-located. The relation holds both
  // ways, so the pair appears in either order; S40 finds no partner, and no column is paired with
  // itself.
  m_frame.FindColumnByID("S80")->SetNumericProperty(CDataColumn::HEIGHT, 60.5f);
  rule.m_aCriteria.front().m_columnExpression2.m_eHeightRelation = EHeightRelation::COLOCATED;
  EXPECT_EQ(PairsOf(rule.CreateInstances(m_frame)), (std::vector<P>{{"S60", "S80"}, {"S80", "S60"}}));
}

// Three speed columns times two direction columns give six instances. The last criterion runs
// through its columns before the one ahead of it moves on, like the digits of a counter.
TEST_F(FlagRuleBinding, CombinationsTurnTheLastCriterionFastest) {
  CFlagRuleDefinition rule;
  rule.m_aCriteria.push_back(
      Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN,
                Wildcard(EColumnExpressionType::ALL_MATCHING_COLUMNS, ToCode(EMeasurementType::HWS))));
  testing::AddColumn(m_frame, "D90", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN), 90.0f);
  rule.m_aCriteria.push_back(
      Criterion(ECriterionType::VALUE_OF, EComparison::LESS_THAN,
                Wildcard(EColumnExpressionType::ALL_MATCHING_COLUMNS, ToCode(EMeasurementType::WD))));
  rule.m_aColumnsToFlag.push_back(Wildcard(EColumnExpressionType::RELEVANT_COLUMN, ToCode(EMeasurementType::HWS)));
  std::vector<std::string> order;
  for (const CFlagRuleInstance& instance : rule.CreateInstances(m_frame)) {
    order.push_back(instance.m_aCriteria[0].m_pColumn1->GetID() + "/" + instance.m_aCriteria[1].m_pColumn1->GetID());
    // The switch comes from the criterion's first column, here a mean wind direction.
    EXPECT_TRUE(instance.m_aCriteria[1].m_bDirectional);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"S40/D58", "S40/D90", "S60/D58", "S60/D90", "S80/D58", "S80/D90"}));
}

TEST_F(FlagRuleBinding, ValuesOfTheCriterionKinds) {
  CDataColumn& s40 = *m_frame.FindColumnByID("S40");
  CDataColumn& s60 = *m_frame.FindColumnByID("S60");
  CDataColumn& d58 = *m_frame.FindColumnByID("D58");
  CDataColumn& d90 =
      testing::AddColumn(m_frame, "D90", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN), 90.0f);
  // One value for each of the grid's three steps; index 0 and index 1 are the ones read below.
  s40.GetValuesForWriting(TestWriteKey()) = {2.0f, 5.0f, 1.0f};
  s60.GetValuesForWriting(TestWriteKey()) = {0.0f, 7.0f, 1.0f};
  d58.GetValuesForWriting(TestWriteKey()) = {350.0f, 10.0f, 0.0f};
  d90.GetValuesForWriting(TestWriteKey()) = {10.0f, 350.0f, 0.0f};
  // One object serves all kinds: each instance copies the kind when it is made, so changing it
  // between expectations affects only later ones.
  CFlagRuleCriteriaBase kind;
  kind.m_eType = ECriterionType::RATIO_OF;
  // S60 is 0 at this step, so the divisor becomes 1e-9 and the ratio is about 2e9, a huge finite
  // number instead of infinity.
  EXPECT_FLOAT_EQ(CFlagRuleCriteriaInstance(kind, &s40, &s60).GetValue(0), 2.0f / 1.0e-9f);
  EXPECT_TRUE(std::isnan(CFlagRuleCriteriaInstance(kind, &s40, nullptr).GetValue(0)));
  EXPECT_TRUE(std::isnan(CFlagRuleCriteriaInstance(kind, nullptr, &s60).GetValue(0)));
  kind.m_eType = ECriterionType::DIFFERENCE_BETWEEN;
  // 350 - 10 = 340 is brought into the half-open circle as -20, and at the next step 10 - 350 =
  // -340 becomes 20. The speed columns below are subtracted plainly: 5 - 7 = -2.
  EXPECT_FLOAT_EQ(CFlagRuleCriteriaInstance(kind, &d58, &d90).GetValue(0), -20.0f);
  EXPECT_FLOAT_EQ(CFlagRuleCriteriaInstance(kind, &d58, &d90).GetValue(1), 20.0f);
  EXPECT_FLOAT_EQ(CFlagRuleCriteriaInstance(kind, &s40, &s60).GetValue(1), -2.0f);
  kind.m_eType = ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN;
  EXPECT_FLOAT_EQ(CFlagRuleCriteriaInstance(kind, &s40, &s60).GetValue(1), 2.0f);
  EXPECT_EQ(CFlagRuleCriteriaInstance(kind, &s40, &s60).GetColumnIDs(), (std::vector<std::string>{"S40", "S60"}));
  kind.m_eType = ECriterionType::VALUE_OF;
  // S60 is bound here too, but a value-of criterion does not use it and so does not report it.
  EXPECT_EQ(CFlagRuleCriteriaInstance(kind, &s40, &s60).GetColumnIDs(), std::vector<std::string>{"S40"});
}

// One row of the comparison table: the two parameters, the direction switch, the value under test
// and the expected answer.
struct STestCase {
  EComparison comparison;
  float p1;
  float p2;
  bool directional;
  float value;
  bool passes;
};

// The range 350 to 10 runs across north only with the direction switch on; without it no value
// lies in it. The end is exclusive, so 10 fails. NaN counts as outside a range but is not greater
// than anything. The tolerance of equality grows with the parameter: near 0 it lies between
// 0.00005 and 0.0002, near 100 between 0.009 and 0.02.
TEST(FlagRuleCriterionTest, Comparisons) {
  const STestCase cases[] = {
      {EComparison::IS_WITHIN_RANGE, 350.0f, 10.0f, true, 355.0f, true},
      {EComparison::IS_WITHIN_RANGE, 350.0f, 10.0f, true, 5.0f, true},
      {EComparison::IS_WITHIN_RANGE, 350.0f, 10.0f, true, 360.0f, true},
      {EComparison::IS_WITHIN_RANGE, 350.0f, 10.0f, true, 360.0005f, true},
      {EComparison::IS_WITHIN_RANGE, 350.0f, 10.0f, true, 180.0f, false},
      {EComparison::IS_WITHIN_RANGE, 350.0f, 10.0f, true, 10.0f, false},
      {EComparison::IS_WITHIN_RANGE, 350.0f, 10.0f, false, 355.0f, false},
      {EComparison::IS_WITHIN_RANGE, 350.0f, 10.0f, false, 5.0f, false},
      {EComparison::IS_OUTSIDE_RANGE, 1.0f, 2.0f, false, NAN, true},
      {EComparison::EQUAL_TO, 0.0f, 0.0f, false, 0.00005f, true},
      {EComparison::EQUAL_TO, 0.0f, 0.0f, false, 0.0002f, false},
      {EComparison::EQUAL_TO, 100.0f, 0.0f, false, 100.009f, true},
      {EComparison::EQUAL_TO, 100.0f, 0.0f, false, 100.02f, false},
      {EComparison::EQUAL_TO, 9999.0f, 0.0f, false, 9990.0f, false},
      {EComparison::GREATER_THAN, 4.0f, 0.0f, false, NAN, false},
      {EComparison::CHANGES_MORE_THAN, 0.0f, 0.0f, false, 100.0f, false},
      {EComparison::IS_MISSING, 0.0f, 0.0f, false, 100.0f, false},
  };
  for (const STestCase& c : cases) {
    CFlagRuleCriteriaInstance criterion;
    criterion.m_eComparison = c.comparison;
    criterion.m_fParameter1 = c.p1;
    criterion.m_fParameter2 = c.p2;
    criterion.m_bDirectional = c.directional;
    // The value stands in for both window extremes, as for a window of one step. The second
    // argument is the ignored one.
    EXPECT_EQ(criterion.Test(c.value, 0.0f, c.value, c.value), c.passes)
        << static_cast<int>(c.comparison) << " " << c.value;
  }
  // The value is 5.5 in both calls, so only the extremes decide: 5.9 - 5.0 = 0.9 stays below the
  // limit of 1, while 5.9 - 4.0 = 1.9 does not.
  CFlagRuleCriteriaInstance steady;
  steady.m_eComparison = EComparison::CHANGES_LESS_THAN;
  steady.m_fParameter1 = 1.0f;
  EXPECT_TRUE(steady.Test(5.5f, 0.0f, 5.0f, 5.9f));
  EXPECT_FALSE(steady.Test(5.5f, 0.0f, 4.0f, 5.9f));
}

}  // namespace
}  // namespace aeolyx_engine_lib
