// Flag rules in words: comparisons and their choices, value texts with
// units, the selector texts by kind of expression, whole criteria, and
// rules bound to a frame's columns.
#include "engine/editing/flags/flag_rule_texts.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_expression_xml.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// Selects columns by measurement type: no limiting column is set, so the texts must come from the
// kind of expression, the type and subtype pair and the height relation.
CColumnExpressionForFlagRule Selector(EColumnExpressionType expressionType, std::int32_t type, std::int32_t subtype,
                                      EHeightRelation relation) {
  CColumnExpressionForFlagRule expression;
  expression.m_eExpressionType = expressionType;
  expression.m_typekey = {type, subtype};
  expression.m_eHeightRelation = relation;
  return expression;
}

// Names one column by its ID, with the other two parts of the key left blank. Kind, type and
// relation keep their defaults, so an ID in a text can come from nowhere but the limiting column.
// An empty ID still leaves one entry in the list, which is a case of its own below.
CColumnExpressionForFlagRule Column(const std::string& columnID) {
  CColumnExpressionForFlagRule expression;
  expression.m_akLimitingColumns = {TriKey("", "", columnID)};
  return expression;
}

TEST(FlagRuleTextsTest, ComparisonsInBothFormsAndTheChoicesOfEachKind) {
  // Each row gives the comparison, its long form and its short form. Greater, less and equal
  // shorten to a symbol, the range and change comparisons read the same in both forms, and "is
  // missing" grows to "is missing data". The cast value 8 has no words: both forms are expected to
  // be empty.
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
    // Starts with an entry already in the list, so the size check shows that the call replaces the
    // contents. If it appended, VALUE_OF would end with nine comparisons, not eight.
    std::vector<EComparison> comparisons = {EComparison::LESS_THAN};
    std::vector<std::string> texts;
    GetComparisonChoices(kind, comparisons, texts);
    const bool value = kind == ECriterionType::VALUE_OF;
    // The sizes are asserted, not just expected, because front() and back() below are undefined on
    // an empty vector. A single value offers all eight choices and ends with "is missing"; the
    // kinds that take two columns offer seven and end one choice earlier.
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
  // The two range comparisons print both parameters, the other comparisons print the first, and
  // IS_MISSING prints nothing even with 3, 4 and units given. The degree sign (the UTF-8 bytes C2
  // B0) and the percent sign follow each number without a space, as in "5% to 10%", while "m/s"
  // comes once, after a space. Rounding to three digits turns 12.345 into 12.3 but keeps whole
  // digits: 1234.4 becomes "1,234", with a thousands separator.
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
    // The expected text doubles as the failure message, so a failing row can be told from the
    // others in the loop.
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
  // The first text leaves the height relation out; the second puts it into words, with "other" for
  // NA and no word for CLOSEST. A relevant column changes the second and third texts but not the
  // first, and type 1 (Quality) widens the third to all columns associated with it. Type 0 stands
  // for any data column, and a blank column ID falls back to the same three texts. Type 20 has no
  // name here, which leaves two spaces in the first two texts but one in the third.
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
    // Three checks share each row, so the trace adds the row's first text to a failure of any of
    // them.
    SCOPED_TRACE(testCase.first);
    EXPECT_EQ(GetFirstColumnExpressionText(testCase.expression), testCase.first);
    EXPECT_EQ(GetSecondColumnExpressionText(testCase.expression), testCase.second);
    EXPECT_EQ(GetColumnsToFlagText(testCase.expression), testCase.toFlag);
  }
}

TEST(FlagRuleTextsTest, CriteriaReadAsSentencesForEveryKind) {
  // Both column expressions are filled for every kind, VALUE_OF included, although its sentence
  // mentions one column: the kind decides whether the second is read. The two selectors are equal,
  // so the difference between "any Spd column" and "any other Spd column" comes from their
  // position in the sentence.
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
  // A named column brings its own quotes and the sentence adds another pair, hence the doubled
  // quotes around Temp 2m in the expected text.
  single.m_columnExpression1 = Column("Temp 2m");
  // Definitions use the short form of the comparison and have no units, since a selector is not
  // yet tied to a real column. With IS_MISSING the value text is empty but the space before it
  // stays, so that sentence ends in a blank.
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

// A day of 10-minute steps with two speeds, a vane, a temperature and a
// humidity, each column's units given as text.
class FlagRuleInstanceTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // 144 steps of ten minutes make exactly 24 hours, which the tests of intervals and date ranges
    // below count on.
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 144);
    // The literal for degrees Celsius is split in two because a hex escape takes in every hex
    // digit that follows it. C is such a digit, so in one piece the escape would be read as B0C,
    // which does not fit a char.
    for (const auto& [id, type, units] :
         {std::tuple{"Spd 60m", EMeasurementType::HWS, "m/s"}, std::tuple{"Spd 40m", EMeasurementType::HWS, "m/s"},
          std::tuple{"Dir 58m", EMeasurementType::WD, "\xC2\xB0"},
          std::tuple{"Temp 2m", EMeasurementType::TMP, "\xC2\xB0""C"}, std::tuple{"RH 2m", EMeasurementType::RH, "%"}}) {
      CDataColumn& column = testing::AddColumn(m_frame, id, static_cast<std::int32_t>(type), 1);
      // The units code is set to 0 beside the text; the expected sentences show that the text is
      // what gets printed.
      column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 0;
      column.GetUnitsForWriting(TestWriteKey()).m_sUnits = units;
    }
  }

  // Within the fixture this hides the free function of the same name: Column("Spd 60m") is here a
  // pointer to a column of m_frame, not an expression. The pointer is good for as long as the
  // frame keeps that column.
  CDataColumn* Column(const std::string& id) const { return m_frame.FindColumnByID(id); }

  // A null name gives a null column pointer, which stands for a column that is not bound. The
  // second name may be left out for VALUE_OF, which describes one column.
  CFlagRuleCriteriaInstance Criterion(ECriterionType kind, EComparison comparison, float first, float second,
                                      const char* column1, const char* column2 = nullptr) const {
    CFlagRuleCriteriaInstance criterion;
    criterion.m_eType = kind;
    criterion.m_eComparison = comparison;
    criterion.m_fParameter1 = first;
    criterion.m_fParameter2 = second;
    criterion.m_pColumn1 = column1 != nullptr ? Column(column1) : nullptr;
    criterion.m_pColumn2 = column2 != nullptr ? Column(column2) : nullptr;
    return criterion;
  }

  // The description comes back as a wide string; it is turned into UTF-8 so that it can be
  // compared with literals that hold the degree sign as bytes.
  std::string Describe(const CFlagRuleInstance& rule, const CDateRange& range) const {
    return utilities::UTF8FromWChar(DescribeFlagRuleInstance(m_frame, rule, range));
  }

  CDataFrame m_frame;
};

TEST_F(FlagRuleInstanceTexts, CriteriaReadWithTheirColumnsLabelsAndUnits) {
  struct SCase {
    CFlagRuleCriteriaInstance criterion;
    const char* text;
  };
  // Bound criteria use the long form of the comparison and take the units from the first column: 2
  // on Temp 2m reads "2 \xC2\xB0C" in bytes. A ratio has no units, although both of its columns
  // are in m/s. An unbound column reads as '' and, when it is the first, leaves the number without
  // units.
  const SCase cases[] = {
      {Criterion(ECriterionType::RATIO_OF, EComparison::IS_OUTSIDE_RANGE, 0.9f, 1.1f, "Spd 60m", "Spd 40m"),
       "ratio of 'Spd 60m' to 'Spd 40m' is outside range 0.9 to 1.1"},
      {Criterion(ECriterionType::VALUE_OF, EComparison::LESS_THAN, 2.0f, 0.0f, "Temp 2m"),
       "value of 'Temp 2m' is less than 2 \xC2\xB0""C"},
      {Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, 90.0f, 0.0f, "RH 2m"),
       "value of 'RH 2m' is greater than 90%"},
      {Criterion(ECriterionType::DIFFERENCE_BETWEEN, EComparison::IS_WITHIN_RANGE, 5.0f, 10.0f, "Dir 58m", nullptr),
       "difference between 'Dir 58m' and '' is within range 5\xC2\xB0 to 10\xC2\xB0"},
      {Criterion(ECriterionType::VALUE_OF, EComparison::IS_MISSING, 0.0f, 0.0f, "Spd 40m"),
       "value of 'Spd 40m' is missing "},
      {Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, 25.0f, 0.0f, nullptr),
       "value of '' is greater than 25"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(DescribeCriterionInstance(c.criterion), c.text);
  }
}

TEST_F(FlagRuleInstanceTexts, RulesReadWithTheirIntervalsAndDates) {
  CFlagRuleInstance rule;
  rule.m_idFlag = "Icing";
  rule.m_apColumnsToFlag = {Column("Spd 60m"), Column("Spd 40m"), Column("Dir 58m")};
  rule.m_aCriteria = {Criterion(ECriterionType::VALUE_OF, EComparison::LESS_THAN, 2.0f, 0.0f, "Temp 2m"),
                      Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, 90.0f, 0.0f, "RH 2m")};
  // The common part of every sentence below, so that the rows differ in their tail alone. Columns
  // are joined by commas with "and" before the last, criteria by "and".
  const std::string sentence = "Apply 'Icing' flag to 'Spd 60m, Spd 40m and Dir 58m' where value of 'Temp 2m' "
                               "is less than 2 \xC2\xB0""C and value of 'RH 2m' is greater than 90%";
  struct SCase {
    std::int32_t interval;
    ETimeInterval unit;
    const char* over;
  };
  // The tail appears when the interval is longer than one step. One time step adds nothing, and
  // neither do 10 minutes on this grid, while 25 minutes do. With the unit NA the count of 3 is
  // ignored.
  const SCase cases[] = {
      {3, ETimeInterval::HOURS, " over 3 hours"},
      {2, ETimeInterval::TIMESTEPS, " over 2 time steps"},
      {1, ETimeInterval::TIMESTEPS, ""},
      {10, ETimeInterval::MINUTES, ""},  // one step of ten minutes
      {25, ETimeInterval::MINUTES, " over 25 minutes"},
      {3, ETimeInterval::NA, ""},
  };
  // The frame's own range, for which no dates may follow the sentence.
  const CDateRange whole = m_frame.GetDateRange();
  for (const SCase& c : cases) {
    rule.m_iTimeInterval = c.interval;
    rule.m_eTimeIntervalUnit = c.unit;
    EXPECT_EQ(Describe(rule, whole), sentence + c.over) << c.interval;
  }

  // Part of the frame's period: the range's text follows.
  rule.m_iTimeInterval = 1;
  // Six of the 24 hours, so the rule no longer covers the whole frame and the dates must be named.
  const CDateRange part(m_frame.GetStart(), testing_support::T("2020-01-01T06:00Z"));
  const std::string partly = Describe(rule, part);
  // Searching backwards from position 0 can match at the start and nowhere else, which makes this
  // a prefix test. The format of the dates is left open: the next check asks just that some text
  // follows.
  ASSERT_EQ(partly.rfind(sentence + " in the interval ", 0), 0u) << partly;
  EXPECT_GT(partly.size(), (sentence + " in the interval ").size());

  // Done last because the rule is shared by the checks above. Without columns the sentence keeps
  // its shape, with an empty pair of quotes.
  rule.m_apColumnsToFlag.clear();
  EXPECT_EQ(Describe(rule, whole).rfind("Apply 'Icing' flag to '' where value of", 0), 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
