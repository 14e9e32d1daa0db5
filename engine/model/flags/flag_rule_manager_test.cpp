/*
 * Tests flag rules from the single definition up to the archived list. Most cases start from
 * MakeRule, whose rules differ by flag ID and threshold, and then alter single fields to see which
 * of them count. The manager tests cover numbering, merging, change records and binary round
 * trips. Older and newer archive forms are produced by editing saved bytes or by writing a record
 * field by field, so the order of the appended values has to follow the archive layout exactly.
 */
#include "engine/model/flags/flag_rule_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/modifications/mod_results_flag_rules.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::LoadBinary;
using aeolyx_engine_lib::testing::SaveBinary;

// Builds a rule with one criterion on two columns and two columns to flag. The threshold goes into
// the first parameter, and the family ID keeps its default until a manager or a test sets it.
CFlagRuleDefinition MakeRule(const std::string& flagID, float threshold) {
  CFlagRuleDefinition rule;
  rule.m_sName = "Icing " + flagID;
  rule.m_idFlag = flagID;
  rule.m_iTimeInterval = 3;
  rule.m_eTimeIntervalUnit = ETimeInterval::HOURS;
  CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
  criterion.m_eType = ECriterionType::DIFFERENCE_BETWEEN;
  criterion.m_eComparison = EComparison::GREATER_THAN;
  criterion.m_fParameter1 = threshold;
  // The first column is named by its ID and the second is a family of matching columns; the test
  // of specific columns depends on this mix.
  criterion.m_columnExpression1.SetLimitingColumn(TriKey("", "", "Speed 80"));
  criterion.m_columnExpression2 =
      CColumnExpressionForFlagRule(EColumnExpressionType::ALL_MATCHING_COLUMNS, 3, 1, EHeightRelation::HIGHER);
  rule.SetColumnsToFlag({"Speed 80", "Dir 78"});
  return rule;
}

// The edits to the copy add up: a new family ID and another letter case leave it equal, so the
// source path alone makes the last comparison of the block fail.
TEST(FlagRuleDefinition, EqualityKeepsToWhatTheRuleMeans) {
  const CFlagRuleDefinition rule = MakeRule("Icing", 100.0f);
  CFlagRuleDefinition other = rule;
  other.m_iFamilyID = 99;
  EXPECT_TRUE(other == rule);
  other.m_idFlag = "ICING";
  EXPECT_TRUE(other == rule);
  other.m_sSourcePath = "rules\\icing.xml";
  EXPECT_FALSE(other == rule);

  // Parameters are compared with a tolerance: around 100, a difference of 0.005 still counts as
  // equal and one of 0.02 does not.
  EXPECT_TRUE(MakeRule("Icing", 100.005f) == rule);
  EXPECT_FALSE(MakeRule("Icing", 100.02f) == rule);

  other = rule;
  other.m_aCriteria.front().m_columnExpression1.SetLimitingColumn(TriKey("", "", "Speed 60"));
  EXPECT_FALSE(other == rule);
  other = rule;
  other.m_aColumnsToFlag.pop_back();
  EXPECT_FALSE(other == rule);

  // NaN is unequal to itself, so a criterion that holds one does not even equal the same object.
  CFlagRuleCriteriaBase nan;
  nan.m_fParameter1 = std::nanf("");
  EXPECT_FALSE(nan == nan);
}

TEST(FlagRuleDefinition, SpecificColumnsAreNamedByIDAlone) {
  CFlagRuleDefinition rule = MakeRule("Icing", 1.0f);
  EXPECT_FALSE(rule.CriteriaNameSpecificColumns());  // the second column is a family
  // VALUE_OF uses the first column alone, so the family in the second no longer counts.
  rule.m_aCriteria.front().m_eType = ECriterionType::VALUE_OF;
  EXPECT_TRUE(rule.CriteriaNameSpecificColumns());
  ASSERT_EQ(rule.m_aColumnsToFlag.size(), 2u);
  EXPECT_TRUE(rule.m_aColumnsToFlag[1].IsSingleColumn());
  EXPECT_EQ(rule.m_aColumnsToFlag[1].m_akLimitingColumns.front(), TriKey("", "", "Dir 78"));
  // A default rule names no column that could be a family, and the answer is true.
  EXPECT_TRUE(CFlagRuleDefinition().CriteriaNameSpecificColumns());
}

TEST(FlagRuleManager, NumbersRulesFromSixteenAndSkipsDuplicates) {
  CFlagRuleManager manager;
  EXPECT_EQ(manager.AddRule(MakeRule("Icing", 1.0f)), 16);
  EXPECT_EQ(manager.AddRule(MakeRule("Low", 2.0f)), 17);
  // Equal to the rule numbered 16, so it returns 0 and uses up no number.
  EXPECT_EQ(manager.AddRule(MakeRule("Icing", 1.0f)), 0);
  ASSERT_EQ(manager.m_aRules.size(), 2u);
  EXPECT_EQ(manager.GetFlagIDs(), (std::set<std::string>{"Icing", "Low"}));

  CFlagRuleManager other;
  other.m_aRules = {MakeRule("New", 3.0f), MakeRule("Other", 4.0f), MakeRule("Low", 2.0f)};
  // "New" has no ID and "Other" brings 16, which is taken, so they become 18 and 19 in turn. "Low"
  // is already held as 17 and is skipped in spite of its different ID, 40.
  other.m_aRules[0].m_iFamilyID = 0;
  other.m_aRules[1].m_iFamilyID = 16;
  other.m_aRules[2].m_iFamilyID = 40;
  EXPECT_TRUE(manager.MergeRules(other));
  ASSERT_EQ(manager.m_aRules.size(), 4u);
  EXPECT_EQ(manager.m_aRules[2].m_iFamilyID, 18);
  EXPECT_EQ(manager.m_aRules[3].m_iFamilyID, 19);
  // The second merge finds an equal definition for each rule, so nothing is added although the IDs
  // in the two lists differ.
  EXPECT_FALSE(manager.MergeRules(other));

  CFlagRuleManager copy = manager;
  EXPECT_TRUE(copy == manager);
  // The definitions still agree; the family ID alone makes the managers unequal.
  copy.m_aRules[1].m_iFamilyID = 50;
  EXPECT_FALSE(copy == manager);
}

// Keeps order and repeats, unlike GetFlagIDs, so the expectations below also check the sequence of
// the recorded rules.
std::vector<std::string> FlagsOf(const std::vector<CFlagRuleDefinition>& rules) {
  std::vector<std::string> flags;
  for (const CFlagRuleDefinition& rule : rules) {
    flags.push_back(rule.m_idFlag);
  }
  return flags;
}

// Changes a copy of a four-rule list in one way per rule, compares the two, then sends the results
// through the archive. The same results object is used again for the later comparisons, which
// therefore also depend on the lists being cleared.
TEST(FlagRuleManager, ChangeRecordsMatchRulesByFlag) {
  CFlagRuleManager current;
  current.AddRule(MakeRule("Icing", 1.0f));
  current.AddRule(MakeRule("Spikes", 2.0f));
  current.AddRule(MakeRule("Gone", 3.0f));
  current.AddRule(MakeRule("Renumbered", 4.0f));
  CFlagRuleManager next = current;
  next.m_aRules[0].m_idFlag = "ICING";                  // the same rule, another letter case
  next.m_aRules[1].m_aCriteria.front().m_fParameter1 = 5.0f;  // changed
  next.m_aRules[3].m_iFamilyID = 40;                   // changed number only
  // Erased after the other edits, because "Renumbered" moves from index 3 to index 2 here.
  next.m_aRules.erase(next.m_aRules.begin() + 2);       // removed
  // Gets 41, one above the 40 set by hand.
  next.AddRule(MakeRule("New", 6.0f));                  // added

  CModResultsAddRemoveModifyFlagRules results;
  // Must be gone after the comparison, which replaces the lists and does not append to them.
  results.m_aAddedRules.push_back(MakeRule("Stale", 0.0f));
  current.CompareWith(next, results);
  EXPECT_EQ(FlagsOf(results.m_aAddedRules), std::vector<std::string>{"New"});
  EXPECT_EQ(FlagsOf(results.m_aChangedRules), (std::vector<std::string>{"Spikes", "Renumbered"}));
  // The current form of a changed rule.
  EXPECT_EQ(results.m_aChangedRules.front().m_aCriteria.front().m_fParameter1, 2.0f);
  EXPECT_EQ(FlagsOf(results.m_aRemovedRules), std::vector<std::string>{"Gone"});
  EXPECT_TRUE(results.HasEffect());

  // Through the record and back.
  results.m_iDurationNanoseconds = 7;
  CModResultsAddRemoveModifyFlagRules read;
  LoadBinary(read, SaveBinary(results));
  EXPECT_EQ(read.m_aAddedRules, results.m_aAddedRules);
  EXPECT_EQ(read.m_aChangedRules, results.m_aChangedRules);
  EXPECT_EQ(read.m_aRemovedRules, results.m_aRemovedRules);
  EXPECT_FALSE(read.m_oaEarlierRules.has_value());
  // An earlier list is kept as it was, an empty one too; a record of the
  // first schema ends after the removed rules and holds none.
  for (const std::vector<CFlagRuleDefinition>& earlier : {current.m_aRules, std::vector<CFlagRuleDefinition>{}}) {
    results.m_oaEarlierRules = earlier;
    // Loaded into the same object on both passes, so the second pass also shows that an empty list
    // replaces a filled one and still counts as a value.
    LoadBinary(read, SaveBinary(results));
    ASSERT_TRUE(read.m_oaEarlierRules.has_value());
    EXPECT_EQ(*read.m_oaEarlierRules, earlier);
  }
  results.m_oaEarlierRules.reset();
  std::string first = SaveBinary(results);
  // Without an earlier list, one last byte separates the current record from one of the first
  // schema. Dropping it and setting the leading schema byte to 0 gives the older form.
  first.pop_back();
  first[0] = 0;
  // Filled beforehand, so the check below proves that loading an older record resets the member.
  read.m_oaEarlierRules = current.m_aRules;
  LoadBinary(read, first);
  EXPECT_EQ(read.m_aRemovedRules, results.m_aRemovedRules);
  EXPECT_FALSE(read.m_oaEarlierRules.has_value());
  std::string newer = SaveBinary(results);
  newer[0] = 2;
  aeolyx_engine_lib::testing::ExpectTooRecent(
      [&] { LoadBinary(read, newer); },
      "The 'CModResultsAddRemoveModifyFlagRules' class had an archive schema too recent for this version of Aeolyte");

  // The results still hold the entries of the first comparison, so this passes only if equal lists
  // clear them.
  current.CompareWith(current, results);
  EXPECT_FALSE(results.HasEffect());

  // Rules that set one flag pair by their order: a second rule for a flag
  // is added, and the first of two removed ones is matched first.
  CFlagRuleManager one;
  one.m_aRules = {MakeRule("Icing", 1.0f)};
  CFlagRuleManager two = one;
  // Appended directly and not through AddRule, so it keeps its default family ID. It is the second
  // rule of the flag, finds no partner in the shorter list, and leaves the first pair unchanged.
  two.m_aRules.push_back(MakeRule("ICING", 2.0f));
  one.CompareWith(two, results);
  ASSERT_EQ(results.m_aAddedRules.size(), 1u);
  EXPECT_EQ(results.m_aAddedRules.front().m_aCriteria.front().m_fParameter1, 2.0f);
  EXPECT_TRUE(results.m_aChangedRules.empty());
  EXPECT_TRUE(results.m_aRemovedRules.empty());
  two.CompareWith(one, results);
  ASSERT_EQ(results.m_aRemovedRules.size(), 1u);
  EXPECT_EQ(results.m_aRemovedRules.front().m_aCriteria.front().m_fParameter1, 2.0f);
  EXPECT_TRUE(results.m_aAddedRules.empty());
}

// Saves one rule, loads it and saves it again, expecting identical bytes. Then raises the schema
// of the definition in those bytes and expects the load to fail.
TEST(FlagRuleManager, BinaryRecordRoundTripsAndRefusesNewerSchemas) {
  CFlagRuleManager manager;
  manager.AddRule(MakeRule("Icing", 1.5f));
  manager.m_aRules.front().m_sNotes = "from the mast report";
  manager.m_aRules.front().m_sSourcePath = "not archived";
  const std::string bytes = SaveBinary(manager);

  CFlagRuleManager read;
  LoadBinary(read, bytes);
  ASSERT_EQ(read.m_aRules.size(), 1u);
  EXPECT_TRUE(read.m_aRules.front().m_sSourcePath.empty());
  // The source path is not archived but counts in rule equality, so it is put back before the
  // managers are compared.
  read.m_aRules.front().m_sSourcePath = "not archived";
  EXPECT_TRUE(read == manager);
  EXPECT_EQ(read.m_aRules.front().m_aCriteria.front().m_columnExpression2.m_eHeightRelation,
            EHeightRelation::HIGHER);
  EXPECT_EQ(SaveBinary(read), bytes);

  // Manager schema, count, then the definition's schema.
  const std::size_t definitionSchemaAt = 2 + 8;
  std::string changed = bytes;
  // Offset 10 is the first byte of the definition's schema, and 4 is a number the loader refuses.
  changed[definitionSchemaAt] = static_cast<char>(4);
  CFlagRuleManager refused;
  try {
    LoadBinary(refused, changed);
    // Without this line the test would pass even if no exception came.
    ADD_FAILURE() << "schema 4 was read";
  } catch (const callbacks::general_exception& exception) {
    EXPECT_STREQ(exception.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }
  // The manager schema and the count were read before the failure, yet no half-read rule stays in
  // the list.
  EXPECT_TRUE(refused.m_aRules.empty());
}

// An older column reference: schema, column ID, wildcard code.
void AppendHandle(std::string& bytes, const std::string& columnID, std::int32_t code, std::uint16_t schema = 0) {
  aeolyx_engine_lib::testing::AppendBytes(bytes, schema);
  aeolyx_engine_lib::testing::AppendText(bytes, columnID);
  aeolyx_engine_lib::testing::AppendBytes(bytes, code);
}

// A rule of definition schema 2 whose criteria have schema 0: columns are
// named by older references.
std::string OlderRuleBytes(std::uint16_t handleSchema) {
  using aeolyx_engine_lib::testing::AppendBytes;
  using aeolyx_engine_lib::testing::AppendText;
  // The values are appended in reading order and with exact widths; one of another size would
  // shift everything that follows.
  std::string bytes;
  AppendBytes(bytes, std::uint16_t{0});  // manager
  AppendBytes(bytes, std::uint64_t{1});
  AppendBytes(bytes, std::uint16_t{2});
  AppendBytes(bytes, std::int32_t{16});
  AppendBytes(bytes, std::uint16_t{0});
  AppendText(bytes, "Old rule");
  AppendText(bytes, "notes");
  AppendBytes(bytes, std::int32_t{2});
  // Read back as MINUTES by the conversion test.
  AppendBytes(bytes, std::int32_t{1});
  AppendText(bytes, "Icing");
  AppendBytes(bytes, std::uint64_t{2});
  for (const std::int32_t kind : {0, 1}) {  // VALUE_OF, RATIO_OF
    AppendBytes(bytes, std::uint16_t{0});
    AppendBytes(bytes, std::uint16_t{0});
    AppendBytes(bytes, kind);
    AppendBytes(bytes, std::int32_t{0});
    AppendBytes(bytes, 2.5f);
    AppendBytes(bytes, 0.0f);
    // The first reference names a column by ID and the second has an empty ID and a wildcard code,
    // so both ways of converting are covered.
    AppendHandle(bytes, "T2", 0);
    AppendHandle(bytes, "", 112);
  }
  AppendBytes(bytes, std::uint64_t{2});
  // The given schema goes into this reference alone. With 1, loading fails here, after the
  // criteria have already been read.
  AppendHandle(bytes, "", 195, handleSchema);
  AppendHandle(bytes, "", 160);
  return bytes;
}

// Expects column IDs to become single-column selections and wildcard codes to become families: 112
// gives colocatedSpeeds and 195 the expression with height relation NA. The code 160 yields the
// same selection as a default expression.
TEST(FlagRuleManager, OlderBinaryRulesConvertTheirColumnReferences) {
  CFlagRuleManager manager;
  LoadBinary(manager, OlderRuleBytes(0));
  ASSERT_EQ(manager.m_aRules.size(), 1u);
  const CFlagRuleDefinition& rule = manager.m_aRules[0];
  EXPECT_EQ(rule.m_sName, "Old rule");
  EXPECT_EQ(rule.m_eTimeIntervalUnit, ETimeInterval::MINUTES);
  ASSERT_EQ(rule.m_aCriteria.size(), 2u);
  const CColumnExpressionForFlagRule colocatedSpeeds(EColumnExpressionType::ALL_MATCHING_COLUMNS, 3, 1,
                                                     EHeightRelation::COLOCATED);
  EXPECT_TRUE(rule.m_aCriteria[0].m_columnExpression1.IsSingleColumn());
  EXPECT_EQ(rule.m_aCriteria[0].m_columnExpression1.m_akLimitingColumns.front().m_sColumnID, "T2");
  // VALUE_OF ignores its second reference; RATIO_OF converts it.
  EXPECT_TRUE(rule.m_aCriteria[0].m_columnExpression2.IsSameSelection(CColumnExpressionForFlagRule()));
  EXPECT_TRUE(rule.m_aCriteria[1].m_columnExpression2.IsSameSelection(colocatedSpeeds));
  ASSERT_EQ(rule.m_aColumnsToFlag.size(), 2u);
  EXPECT_TRUE(rule.m_aColumnsToFlag[0].IsSameSelection(
      CColumnExpressionForFlagRule(EColumnExpressionType::ALL_MATCHING_COLUMNS, 3, 0, EHeightRelation::NA)));
  // A code with a name but no expression.
  EXPECT_TRUE(rule.m_aColumnsToFlag[1].IsSameSelection(CColumnExpressionForFlagRule()));

  CFlagRuleManager refused;
  try {
    // References are accepted up to schema 0, so 1 is refused, and again the rule list has to stay
    // empty.
    LoadBinary(refused, OlderRuleBytes(1));
    ADD_FAILURE() << "a newer reference was read";
  } catch (const callbacks::general_exception& exception) {
    EXPECT_STREQ(exception.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }
  EXPECT_TRUE(refused.m_aRules.empty());
}

}  // namespace
