/*
 * Checks the exact wording the application gives to column types, column searches, displacement
 * heights, column choices and flag rules. Small builders make the searches and criteria, and the
 * tests compare the texts from a started application held by the fixture. The wording nests:
 * criteria contain column searches, flag rules contain criteria, and the dataset history contains
 * flag rules, so a change to an inner text shows up in the outer tests too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/aeolyte_app.h"
#include "app/app_test_helpers.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/modifications/revision.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/history/revision_texts.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/site/displacement_height_settings.h"

namespace {

using aeolyx_engine_lib::CColumnExpression;
using aeolyx_engine_lib::CColumnExpressionForFlagRule;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlagRuleCriteriaDefinition;
using aeolyx_engine_lib::CFlagRuleDefinition;
using aeolyx_engine_lib::CModSettingsExecuteFlagRules;
using aeolyx_engine_lib::CRevision;
using aeolyx_engine_lib::EColumnExpressionType;
using aeolyx_engine_lib::EColumnOriginFilter;
using aeolyx_engine_lib::EColumnVisibilityFilter;
using aeolyx_engine_lib::EComparison;
using aeolyx_engine_lib::ECriterionType;
using aeolyx_engine_lib::EHeightRelation;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ETimeInterval;
using aeolyx_engine_lib::MakeTypeKey;
using aeolyx_engine_lib::STypeSubtypeKey;
using aeolyx_engine_lib::TriKey;

// Names one column by its ID. The first two key parts stay empty, so the text shows the ID alone,
// as in 'Speed 80m'.
CColumnExpressionForFlagRule Specific(const std::string& columnID) {
  CColumnExpressionForFlagRule expression;
  expression.SetLimitingColumn(TriKey("", "", columnID));
  return expression;
}

// Builds a search over all matching columns. The default key adds no type phrase:
// Search(EHeightRelation::NA) reads as "any column" inside a criterion, while a mean speed key
// appends "of type 'Wind Speed'".
CColumnExpressionForFlagRule Search(EHeightRelation relation, STypeSubtypeKey key = {}) {
  CColumnExpressionForFlagRule expression;
  expression.m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  expression.m_eHeightRelation = relation;
  expression.m_typekey = key;
  return expression;
}

// The second parameter shows up only for the two range comparisons, and the second expression only
// for ratios and differences.
CFlagRuleCriteriaDefinition Criterion(ECriterionType type, EComparison comparison, float first, float second,
                                      CColumnExpressionForFlagRule one, CColumnExpressionForFlagRule two = {}) {
  CFlagRuleCriteriaDefinition criterion;
  criterion.m_eType = type;
  criterion.m_eComparison = comparison;
  criterion.m_fParameter1 = first;
  criterion.m_fParameter2 = second;
  criterion.m_columnExpression1 = std::move(one);
  criterion.m_columnExpression2 = std::move(two);
  return criterion;
}

// GoogleTest makes a new fixture for each test, so each gets its own started application, which
// lives until the test has ended.
class DescriptiveTextsTest : public ::testing::Test {
 protected:
  CAeolyteApp& App() { return m_started.App(); }
  app_testing::CStartedApp m_started;
};

// The form number picks the wording: for speed, 0 gives "Spd", 1 "Wind Speed" and 2 "Horizontal
// Wind Speed". The mean subtype is left out unless bShowMean is set; SD is shown even when the
// flag is false.
TEST_F(DescriptiveTextsTest, NamesTypesWithTheirSubtypes) {
  struct SCase {
    STypeSubtypeKey key;
    bool bShowMean;
    std::int32_t nForm;
    const char* text;
  };
  // The last rows are the edges. An NA subtype adds neither slash nor word even with bShowMean
  // set, and form 7 still yields "Temperature". Type 99 has no name, so only the slash and the
  // subtype remain: "/Min".
  const std::vector<SCase> cases{
      {MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN), false, 1, "Wind Speed"},
      {MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN), true, 1, "Wind Speed/Mean"},
      {MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN), true, 0, "Spd/Mean"},
      {MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD), false, 1, "Wind Speed/SD"},
      {MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD), false, 2,
       "Horizontal Wind Speed/Standard Deviation"},
      {MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MAX), false, 0, "Dir/Max"},
      {MakeTypeKey(EMeasurementType::TMP, EMeasurementSubtype::NA), true, 7, "Temperature"},
      {{99, 3}, false, 1, "/Min"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(App().GetColumnTypeKeyText(c.key, c.bShowMean, c.nForm), c.text) << c.text;
  }
}

// The phrase has a fixed order: any or all, height relation, visibility, origin, "column" or
// "columns", then the type in quotes. A part left at its neutral value adds no word.
TEST_F(DescriptiveTextsTest, DescribesColumnSearchesByRelationVisibilityAndOrigin) {
  struct SCase {
    CColumnExpression search;
    bool bSingular;
    const char* text;
  };
  CColumnExpression named;
  named.SetLimitingColumn(TriKey("Mast", "", "Speed 80m"));
  // Fills the relation, visibility and origin slots together, so the expected text fixes their
  // order. It is used twice, with bSingular switching between "any" with "column" and "all" with
  // "columns".
  CColumnExpression example = Search(EHeightRelation::HIGHEST);
  example.m_eVisibilityFilter = EColumnVisibilityFilter::VISIBLE;
  example.m_eOriginFilter = EColumnOriginFilter::STATIC;
  CColumnExpression hidden = Search(EHeightRelation::NA, MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD));
  hidden.m_eVisibilityFilter = EColumnVisibilityFilter::HIDDEN;
  hidden.m_eOriginFilter = EColumnOriginFilter::STATIC_OR_USER_GENERATED;
  CColumnExpression relevant;
  relevant.m_eExpressionType = EColumnExpressionType::RELEVANT_COLUMN;
  CColumnExpression otherKind = Search(EHeightRelation::LOWER);
  // Overrides the kind that Search sets. The text falls back to "column search criterion" and does
  // not mention the LOWER relation.
  otherKind.m_eExpressionType = EColumnExpressionType::NON_ANCHOR_MATCHING_COLUMNS;

  std::vector<SCase> cases{
      {named, true, "Mast~Speed 80m"},
      {example, true, "any highest visible static column"},
      {example, false, "all highest visible static columns"},
      {hidden, false, "all hidden static or user-generated calculated columns of type 'Wind Speed/SD'"},
      {Search(EHeightRelation::COLOCATED, MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN)), true,
       "any colocated column of type 'Wind Speed'"},
      {relevant, true, "the relevant column"},
      {otherKind, true, "column search criterion"},
      {CColumnExpression(), false, "column search criterion"},
  };
  // Visibility and origin keep their defaults here, so the relation is the only adjective.
  // NON_COLOCATED reads as "other".
  const std::vector<std::pair<EHeightRelation, const char*>> relations{
      {EHeightRelation::NON_COLOCATED, "any other column"},
      {EHeightRelation::CLOSEST, "any closest column"},
      {EHeightRelation::HIGHER, "any higher column"},
      {EHeightRelation::LOWER, "any lower column"},
      {EHeightRelation::LOWEST, "any lowest column"}};
  for (const auto& [relation, text] : relations) {
    cases.push_back({Search(relation), true, text});
  }
  const std::vector<std::pair<EColumnOriginFilter, const char*>> origins{
      {EColumnOriginFilter::CALCULATED, "any calculated column"},
      {EColumnOriginFilter::USER_GENERATED_CALCULATED, "any user-generated calculated column"},
      {EColumnOriginFilter::AUTOGENERATED_CALCULATED, "any autogenerated calculated column"}};
  for (const auto& [origin, text] : origins) {
    CColumnExpression search = Search(EHeightRelation::NA);
    search.m_eOriginFilter = origin;
    cases.push_back({search, true, text});
  }
  for (const SCase& c : cases) {
    EXPECT_EQ(App().DescribeColumnSearch(c.search, c.bSingular), c.text);
  }
}

TEST_F(DescriptiveTextsTest, DescribesDisplacementHeightsAndColumnChoices) {
  using aeolyx_engine_lib::CDisplacementHeightSettings;
  using aeolyx_engine_lib::EDisplacementHeightVariation;
  CDisplacementHeightSettings settings;
  // Small values keep three significant digits, so 0.01234 becomes 0.0123, but whole digits are
  // not rounded away: 12345 becomes 12,345 with a thousands separator. Trailing zeros and a bare
  // decimal point are dropped, as in 12.
  const std::vector<std::pair<float, const char*>> constants{
      {12345.0f, "12,345 m"}, {0.01234f, "0.0123 m"}, {0.5f, "0.5 m"}, {12.0f, "12 m"}};
  for (const auto& [height, text] : constants) {
    settings.m_fHeight = height;
    EXPECT_EQ(App().DescribeDisplacementHeightSetting(settings), text);
  }
  // The count in the text comes from the number of sector heights, here 16; the heights themselves
  // are not shown.
  settings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_SECTOR;
  settings.m_afSectorHeights.assign(16, 1.0f);
  settings.m_sDirectionColumnId = "Dir 78m";
  EXPECT_EQ(App().DescribeDisplacementHeightSetting(settings), "varies by 16 sectors per 'Dir 78m'");
  settings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_MONTH;
  EXPECT_EQ(App().DescribeDisplacementHeightSetting(settings), "varies by month");
  settings.m_eVariation = static_cast<EDisplacementHeightVariation>(3);
  EXPECT_EQ(App().DescribeDisplacementHeightSetting(settings), "<unknown>");

  // Each list ends with an edge of its function. Layer choice 9 yields "<specific column>",
  // visibility mode 3 an empty name, and column choice 4 "<specific column>".
  const std::vector<std::vector<std::string>> names{
      {App().GetLayerColumnChoiceName(0), App().GetLayerColumnChoiceName(1), App().GetLayerColumnChoiceName(2),
       App().GetLayerColumnChoiceName(9)},
      {App().GetVisibilityModeName(0), App().GetVisibilityModeName(1), App().GetVisibilityModeName(2),
       App().GetVisibilityModeName(3)},
      {App().GetColumnChoiceName(0), App().GetColumnChoiceName(1), App().GetColumnChoiceName(2),
       App().GetColumnChoiceName(3), App().GetColumnChoiceName(4)}};
  EXPECT_EQ(names,
            (std::vector<std::vector<std::string>>{
                {"<highest visible column in layer>", "<lowest visible column in layer>", "<visible column nearest to>",
                 "<specific column>"},
                {"Visible", "Hidden", "Per column display settings", ""},
                {"<highest visible column>", "<lowest visible column>", "<visible column nearest to target height>",
                 "<visible column with highest DRR>", "<specific column>"}}));

  using aeolyx_engine_lib::CPrimaryColumnSetting;
  using aeolyx_engine_lib::EPrimaryColumnOption;
  const std::int32_t speed = aeolyx_engine_lib::ToCode(EMeasurementType::HWS);
  // A specific column is described by its own ID instead of the placeholder that choice 4 has. The
  // DRR option below gives the same text as GetColumnChoiceName(3).
  EXPECT_EQ(
      App().DescribeColumnChoice(CPrimaryColumnSetting(speed, EPrimaryColumnOption::SPECIFIC_COLUMN, "Spd 60m"), 4),
      "Spd 60m");
  EXPECT_EQ(App().DescribeColumnChoice(
                CPrimaryColumnSetting(speed, EPrimaryColumnOption::VISIBLE_COLUMN_WITH_HIGHEST_DRR), 3),
            "<visible column with highest DRR>");
}

// A criterion reads as subject, comparison, then numbers, which are formatted like the heights:
// -0.01234 gives -0.0123 and 12345 gives 12,345.
TEST_F(DescriptiveTextsTest, DescribesFlagRuleCriteria) {
  const auto speed = MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN);
  struct SCase {
    CFlagRuleCriteriaDefinition criterion;
    const char* text;
  };
  // IS_MISSING ignores both parameters, so 7 and 8 do not appear and the text ends in a space. The
  // two rows with code 9 show what an unknown enumerator does: its part of the text is empty and
  // the rest stays, as in " is greater than 1".
  const std::vector<SCase> cases{
      {Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, 25, 0, Specific("Speed 80m")),
       "the value of 'Speed 80m' is greater than 25"},
      {Criterion(ECriterionType::VALUE_OF, EComparison::LESS_THAN, -0.01234f, 0, Search(EHeightRelation::NA, speed)),
       "the value of any column of type 'Wind Speed' is less than -0.0123"},
      {Criterion(ECriterionType::RATIO_OF, EComparison::IS_WITHIN_RANGE, 1, 12345, Specific("A"), Specific("B")),
       "the ratio of 'A' to 'B' is within the range [1, 12,345]"},
      {Criterion(ECriterionType::DIFFERENCE_BETWEEN, EComparison::IS_OUTSIDE_RANGE, -2.5f, 2.5f, Specific("A"),
                 Search(EHeightRelation::COLOCATED, speed)),
       "the difference between 'A' and 'any colocated column of type 'Wind Speed'' is outside the range [-2.5, 2.5]"},
      {Criterion(ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN, EComparison::CHANGES_MORE_THAN, 3, 0,
                 Search(EHeightRelation::NA), Search(EHeightRelation::HIGHER)),
       "the absolute difference between any column and any higher column changes more than 3"},
      {Criterion(ECriterionType::VALUE_OF, EComparison::CHANGES_LESS_THAN, 0.001f, 0, Specific("T")),
       "the value of 'T' changes less than 0.001"},
      {Criterion(ECriterionType::VALUE_OF, EComparison::IS_MISSING, 7, 8, Specific("T")),
       "the value of 'T' is missing "},
      {Criterion(ECriterionType::VALUE_OF, EComparison::EQUAL_TO, -999, 0, Specific("T")),
       "the value of 'T' is equal to -999"},
      {Criterion(static_cast<ECriterionType>(9), EComparison::GREATER_THAN, 1, 0, Specific("T")), " is greater than 1"},
      {Criterion(ECriterionType::VALUE_OF, static_cast<EComparison>(9), 1, 0, Specific("T")), "the value of 'T'1"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(App().DescribeFlagRuleCriterion(c.criterion), c.text);
  }
}

// One rule is reshaped step by step, so each block relies on what the one before it left behind.
// The order matters when a case is added.
TEST_F(DescriptiveTextsTest, DescribesFlagRulesShortAndDetailed) {
  CFlagRuleDefinition rule;
  rule.m_sName = "High speeds";
  rule.m_idFlag = "Suspect";
  rule.m_aCriteria = {Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, 40, 0, Specific("Speed 80m"))};
  rule.m_aColumnsToFlag = {Specific("80")};

  struct SInterval {
    ETimeInterval eUnit;
    std::int32_t nCount;
    const char* text;
  };
  // A single time step gives plain "timesteps". The other rows name a minimum length, with the
  // unit singular for 1 and plural above it: 1 minute, 1,500 hours. NA leaves a bare "s" after the
  // number.
  const std::vector<SInterval> intervals{
      {ETimeInterval::TIMESTEPS, 1, "timesteps"},
      {ETimeInterval::TIMESTEPS, 3, "time intervals of at least 3 time steps"},
      {ETimeInterval::MINUTES, 1, "time intervals of at least 1 minute"},
      {ETimeInterval::HOURS, 1500, "time intervals of at least 1,500 hours"},
      {ETimeInterval::NA, 2, "time intervals of at least 2 s"},
  };
  for (const SInterval& interval : intervals) {
    rule.m_eTimeIntervalUnit = interval.eUnit;
    rule.m_iTimeInterval = interval.nCount;
    EXPECT_EQ(App().DescribeFlagRule(rule, false),
              std::string("Executed flag rule 'High speeds', which searches for ") + interval.text +
                  " in which the value of 'Speed 80m' is greater than 40");
  }

  // The loop ends with NA and 2, so the interval is set back to one time step for the checks that
  // follow.
  rule.m_eTimeIntervalUnit = ETimeInterval::TIMESTEPS;
  rule.m_iTimeInterval = 1;
  // The detailed form puts each criterion on its own indented line and adds the flag and its
  // target. A single named column stays in the sentence, and the text ends with two line breaks.
  EXPECT_EQ(App().DescribeFlagRule(rule, true),
            "Executed flag rule 'High speeds', which searches for timesteps in which:\n"
            "  the value of 'Speed 80m' is greater than 40\n\n"
            "and applies flag 'Suspect' to column 80\n\n")
      << "a numeric column name is not quoted";

  rule.m_aCriteria.push_back(Criterion(ECriterionType::VALUE_OF, EComparison::IS_MISSING, 0, 0, Specific("Dir")));
  EXPECT_EQ(App().DescribeFlagRule(rule, false), "Executed flag rule 'High speeds'") << "several criteria";
  // Two targets turn the ending into an indented list and add a third line break at the end. -1.5
  // counts as a number, sign and decimal point included, so it goes unquoted.
  rule.m_aColumnsToFlag = {Specific("Speed 80m"), Specific("-1.5")};
  EXPECT_EQ(App().DescribeFlagRule(rule, true),
            "Executed flag rule 'High speeds', which searches for timesteps in which:\n"
            "  the value of 'Speed 80m' is greater than 40\n"
            "  the value of 'Dir' is missing \n\n"
            "and applies flag 'Suspect' to:\n  'Speed 80m'\n  -1.5\n\n\n");

  // A lone search stays in the sentence and closes with a full stop, unlike a lone named column.
  // Only the ending is compared, since the criteria before it have not changed.
  rule.m_aColumnsToFlag = {Search(EHeightRelation::NA, MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD))};
  const std::string oneSearch = App().DescribeFlagRule(rule, true);
  EXPECT_TRUE(oneSearch.ends_with("to all columns of type 'Wind Speed/SD'.\n\n")) << oneSearch;
  rule.m_aColumnsToFlag.push_back(Specific("80"));
  const std::string mixed = App().DescribeFlagRule(rule, true);
  EXPECT_TRUE(mixed.ends_with("to:\n  all columns of type 'Wind Speed/SD'\n  80\n\n\n")) << mixed;
}

// The dataset history asks the installed preferences for a run rule's
// sentence: the started application answers with its own, in both forms,
// one rule to a line.
TEST_F(DescriptiveTextsTest, TellsTheHistoryItsFlagRuleSentences) {
  CModSettingsExecuteFlagRules settings;
  CFlagRuleDefinition& high = settings.m_aRules.emplace_back();
  high.m_sName = "High speeds";
  high.m_idFlag = "Suspect";
  high.m_aCriteria = {Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, 40, 0, Specific("Speed 80m"))};
  high.m_aColumnsToFlag = {Specific("Speed 80m")};

  // Records a run as a revision over an empty data frame. The results object is created from the
  // type listed for the run's kind, and that kind must be known, because the lookup result is
  // dereferenced directly.
  const auto record = [](const CModSettingsExecuteFlagRules& run) {
    const std::unique_ptr<aeolyx_engine_lib::IModResults> results = aeolyx_engine_lib::CreateModResults(
        aeolyx_engine_lib::FindModificationKind(run.GetKind())->m_iResultsType);
    CRevision revision;
    EXPECT_TRUE(revision.Record(run, *results, CDataFrame(), {}, {}));
    return revision;
  };
  namespace texts = aeolyx_engine_lib::modification_texts;
  const CRevision one = record(settings);
  EXPECT_EQ(texts::DescribeRevision(one, false), App().DescribeFlagRule(high, false));
  EXPECT_EQ(texts::DescribeRevision(one, true), App().DescribeFlagRule(high, true));
  // The two comparisons above would also pass if both sides were empty, so this pins the start of
  // the real sentence.
  EXPECT_TRUE(App().DescribeFlagRule(high, false).starts_with("Executed flag rule 'High speeds', which searches"));

  // Adding a rule can move the stored ones, so high is not used after this line and the first rule
  // is read through m_aRules[0]. The copy keeps the flag and columns; only the name and criteria
  // change.
  CFlagRuleDefinition& calm = settings.m_aRules.emplace_back(high);
  calm.m_sName = "Calm";
  calm.m_aCriteria = {Criterion(ECriterionType::VALUE_OF, EComparison::LESS_THAN, 0.5f, 0, Specific("Speed 80m"))};
  const CRevision two = record(settings);
  // One line break is added between the two texts and none after the last, on top of those that
  // each detailed text already ends with.
  EXPECT_EQ(texts::DescribeRevision(two, true),
            App().DescribeFlagRule(settings.m_aRules[0], true) + "\n" + App().DescribeFlagRule(calm, true));
}

}  // namespace
