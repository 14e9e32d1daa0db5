// Rule files: the current form written and read back, the three older
// forms read, and files that are no rule files refused.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/foundation/files/file_functions.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

using H = EHeightRelation;
using X = EColumnExpressionType;

// Expression type, measurement type, subtype, height relation and the
// specific column's ID.
using SSelection = std::tuple<X, std::int32_t, std::int32_t, H, std::string>;

// Reduces an expression to the parts a rule file can carry, so one comparison checks them all. The
// ID is empty for a family of columns, and the single-column test guards the call to front().
SSelection Selection(const CColumnExpressionForFlagRule& expression) {
  return {expression.m_eExpressionType, expression.m_typekey.m_iType, expression.m_typekey.m_iSubtype,
          expression.m_eHeightRelation,
          expression.IsSingleColumn() ? expression.m_akLimitingColumns.front().m_sColumnID : std::string()};
}

// Gives a specific column known by its ID alone; the other two parts of the key stay empty, as
// they do after reading a file.
CColumnExpressionForFlagRule Column(const std::string& id) {
  CColumnExpressionForFlagRule expression;
  expression.SetLimitingColumn(TriKey("", "", id));
  return expression;
}

// Both parameters are stored even when the comparison does not use them, which lets a test prove
// that writing drops them.
CFlagRuleCriteriaDefinition Criterion(ECriterionType type, EComparison comparison, float first, float second,
                                      const CColumnExpressionForFlagRule& column1,
                                      const CColumnExpressionForFlagRule& column2 = {}) {
  CFlagRuleCriteriaDefinition criterion;
  criterion.m_eType = type;
  criterion.m_eComparison = comparison;
  criterion.m_fParameter1 = first;
  criterion.m_fParameter2 = second;
  criterion.m_columnExpression1 = column1;
  criterion.m_columnExpression2 = column2;
  return criterion;
}

// A file that cannot be opened gives an empty text, in which a search for absent text would
// succeed. Tests should therefore assert the export first.
std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Puts the body under a root element without attributes, so these tests also show that the rule
// element alone decides the form. The temporary stream closes at the end of its statement, so the
// file is complete before the path is returned.
std::string WriteText(const std::string& path, const std::string& body) {
  std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar>\n" << body << "\n</virarurar>\n";
  return path;
}

// One flag as forms 2 and 3 store it. The texts are inserted unescaped, so they must not contain
// markup characters.
std::string FlagProperties(const std::string& id, const std::string& description) {
  return "<FlagProperties><flag_id>" + id + "</flag_id><flag_description>" + description +
         "</flag_description><flag_color>255</flag_color><display_in_time_series_graphs>false"
         "</display_in_time_series_graphs><include_in_calculations>true</include_in_calculations></FlagProperties>";
}

// GoogleTest makes a new fixture object for each test, so every test has its own m_folder. Path
// adds no separator between the folder and the name.
class FlagRuleFile : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return m_folder.GetPath() + name; }

  file_functions::CTemporaryFolder m_folder{"flag_rule_file"};
};

// Takes four criterion kinds through export and import, checking the text of the file first and
// then the rule read from it. Looking at the text matters because a mistake made alike in save and
// load would cancel out in the round trip.
TEST_F(FlagRuleFile, EveryCriterionKindAndTheFlagReadBackAsWritten) {
  const CColumnExpressionForFlagRule higherSpeeds(X::ALL_MATCHING_COLUMNS, 3, 1, H::HIGHER);
  const CColumnExpressionForFlagRule relevantDirection(X::RELEVANT_COLUMN, 5, 1, H::NA);
  CFlagRuleDefinition rule;
  rule.m_iFamilyID = 17;
  // The name and the notes contain & and angle brackets, so they survive only if the archive
  // escapes them.
  rule.m_sName = "Ice & snow";
  rule.m_sNotes = "Cold <and> still";
  rule.m_iTimeInterval = 30;
  rule.m_eTimeIntervalUnit = ETimeInterval::MINUTES;
  // Must match the flag's ID below, or the import would not pick that flag out of "flags".
  rule.m_idFlag = "Icing";
  // Some parameters are deliberately surplus: 5 beside EQUAL_TO, and 3 and 4 beside IS_MISSING.
  // They must not reach the file.
  rule.m_aCriteria = {
      Criterion(ECriterionType::VALUE_OF, EComparison::EQUAL_TO, -999.0f, 5.0f, Column("T2")),
      Criterion(ECriterionType::RATIO_OF, EComparison::IS_WITHIN_RANGE, 0.5f, 1.5f, Column("WS80"), higherSpeeds),
      Criterion(ECriterionType::DIFFERENCE_BETWEEN, EComparison::IS_MISSING, 3.0f, 4.0f, Column("WS80"),
                Column("WS60")),
      Criterion(ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN, EComparison::IS_OUTSIDE_RANGE, 350.0f, 10.0f,
                relevantDirection, Column("WD2")),
      Criterion(ECriterionType::VALUE_OF, EComparison::CHANGES_LESS_THAN, 0.01f, 0.0f, higherSpeeds),
  };
  rule.m_aColumnsToFlag = {Column("WS80"), higherSpeeds};
  const CFlag flag("Icing", 0x00ff00, false, true, "Ice on the cups");
  const std::string path = Path("rule.xml");
  ASSERT_TRUE(rule.ExportXMLFile(path, &flag));

  const std::string text = ReadText(path);
  EXPECT_NE(text.find("<virarurar version=\"2\" created_by=\""), std::string::npos);
  EXPECT_NE(text.find("<flag_rule version=\"3\">"), std::string::npos);
  EXPECT_NE(text.find("<time_interval uom=\"MINUTES\">30</time_interval>"), std::string::npos);
  // The threshold -999 in scientific form with the six decimals that rule files use.
  EXPECT_NE(text.find("<value>-9.990000e+02</value>"), std::string::npos);
  EXPECT_NE(text.find("<search_criteria size=\"dynamic\">"), std::string::npos);
  EXPECT_NE(text.find("<flag_rule_column_expression version=\"0\">"), std::string::npos);
  // IS_MISSING carries no parameters, the ranges two, the others one.
  EXPECT_EQ(text.find("<value>4.000000e+00</value>"), std::string::npos);
  // The upper bound of the RATIO_OF range, showing that a range writes its second parameter.
  EXPECT_NE(text.find("<value>1.500000e+00</value>"), std::string::npos);
  EXPECT_EQ(text.find("<value>5.000000e+00</value>"), std::string::npos);

  CFlagRuleDefinition read;
  CFlag readFlag;
  ASSERT_TRUE(read.ImportXMLFile(path, readFlag));
  EXPECT_EQ(readFlag, flag);
  // Checked on its own because comparing two definitions ignores the family ID.
  EXPECT_EQ(read.m_iFamilyID, 17);
  EXPECT_EQ(read.m_sSourcePath, path);
  // Starts from the rule as written and applies just the changes a round trip is meant to make;
  // everything else has to be equal.
  CFlagRuleDefinition expected = rule;
  expected.m_sSourcePath = path;
  // Parameters the comparison does not use read back as 0; a VALUE_OF
  // criterion keeps no second column.
  expected.m_aCriteria[0].m_fParameter2 = 0.0f;
  expected.m_aCriteria[2].m_fParameter1 = 0.0f;
  expected.m_aCriteria[2].m_fParameter2 = 0.0f;
  EXPECT_EQ(read, expected);
  // An assertion rather than an expectation, since the lines below index into the list.
  ASSERT_EQ(read.m_aCriteria.size(), 5u);
  // An exact check: comparing whole criteria accepts parameters that differ relatively by up to
  // 1e-4.
  EXPECT_EQ(read.m_aCriteria[0].m_fParameter1, -999.0f);
  EXPECT_EQ(Selection(read.m_aCriteria[1].m_columnExpression2), Selection(higherSpeeds));
  EXPECT_EQ(Selection(read.m_aCriteria[3].m_columnExpression1), Selection(relevantDirection));
  // A specific column keeps nothing but its ID.
  EXPECT_EQ(Selection(read.m_aCriteria[3].m_columnExpression2),
            SSelection(X::ALL_MATCHING_COLUMNS, 0, 0, H::NA, "WD2"));
  EXPECT_EQ(Selection(read.m_aColumnsToFlag[1]), Selection(higherSpeeds));
}

// A missing "flags" element is no error. The rule keeps the ID from its own element, and the flag
// falls back to defaults.
TEST_F(FlagRuleFile, WithoutAFlagTheRuleKeepsItsFlagIDAndTheFlagItsDefaults) {
  CFlagRuleDefinition rule;
  rule.m_sName = "Spikes";
  rule.m_idFlag = "Invalid";
  rule.m_aCriteria = {Criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, 75.0f, 0.0f, Column("WS"))};
  const std::string path = Path("spikes.xml");
  ASSERT_TRUE(rule.ExportXMLFile(path, nullptr));
  EXPECT_EQ(ReadText(path).find("<flags"), std::string::npos);

  CFlagRuleDefinition read;
  // Filled with values that are not defaults, so the checks below prove the import reset the flag
  // rather than left it alone.
  CFlag flag("Old", 7, false, true, "kept description");
  ASSERT_TRUE(read.ImportXMLFile(path, flag));
  EXPECT_EQ(read.m_idFlag, "Invalid");
  EXPECT_TRUE(flag.m_sFlagID.empty());
  EXPECT_EQ(flag.m_iColor, 0u);

  // A rule cannot be written into a folder that does not exist.
  EXPECT_FALSE(rule.ExportXMLFile(Path("missing/rule.xml"), nullptr));
}

// Runs one body under different opening tags, so the version text is the only thing that can
// change the result.
TEST_F(FlagRuleFile, TheRuleVersionDecidesWhetherTheFileIsRead) {
  // Holds everything after the opening tag, which each case supplies. DAYS is no known unit, the
  // column has both a family and a specific ID, and the matching flag comes second, so the checks
  // below cover each of these choices.
  const std::string body =
      "<flag_rule_family_id>0</flag_rule_family_id><flag_rule_name>R</flag_rule_name>"
      "<flag_rule_notes/><time_interval uom=\"DAYS\">2</time_interval><flag_id>icing</flag_id>"
      "<search_criteria size=\"dynamic\"/><columns_to_flag size=\"dynamic\">"
      "<flag_rule_column_expression version=\"0\"><expression_type>RELEVANT_COLUMN</expression_type>"
      "<column_type_key><column_type>HWS</column_type><column_subtype>MEAN</column_subtype></column_type_key>"
      "<height_relation>HIGHER</height_relation><column_id>WS80</column_id></flag_rule_column_expression>"
      "</columns_to_flag></flag_rule>"
      "<flags size=\"dynamic\">" +
      FlagProperties("Other", "first") + FlagProperties("ICING", "second") + "</flags>";
  struct SCase {
    std::string element;
    bool read;
  };
  // 2.6 is accepted because it rounds to 3; 4 and 0 are out of range, and "new" or no version at
  // all gives no usable number.
  const SCase cases[] = {
      {"<flag_rule version=\"3\">", true},    {"<flag_rule version=\"2.6\">", true},
      {"<flag_rule version=\"4\">", false},   {"<flag_rule version=\"0\">", false},
      {"<flag_rule version=\"new\">", false}, {"<flag_rule>", false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.element);
    // Each case overwrites the same file, so nothing of the previous case is left in it.
    const std::string path = WriteText(Path("versions.xml"), c.element + body);
    CFlagRuleDefinition rule;
    // A marker that shows whether the import touched the rule: it must survive a refusal and give
    // way to "R" on success.
    rule.m_sName = "before";
    CFlag flag;
    EXPECT_EQ(rule.ImportXMLFile(path, flag), c.read);
    if (!c.read) {
      EXPECT_EQ(rule.m_sName, "before");
      continue;
    }
    EXPECT_EQ(rule.m_sName, "R");
    EXPECT_EQ(rule.m_iTimeInterval, 2);
    // An unknown unit name does not refuse the file; it reads as NA while the number 2 is kept.
    EXPECT_EQ(rule.m_eTimeIntervalUnit, ETimeInterval::NA);
    // The flag whose ID is the rule's, in any letter case.
    EXPECT_EQ(flag.m_sDescription, "second");
    // The rule keeps its own spelling and does not take over "ICING" from the flag it matched.
    EXPECT_EQ(rule.m_idFlag, "icing");
    ASSERT_EQ(rule.m_aColumnsToFlag.size(), 1u);
    // With a specific ID present, the stored RELEVANT_COLUMN, type, subtype and HIGHER are all
    // dropped in favour of the ID.
    EXPECT_EQ(Selection(rule.m_aColumnsToFlag[0]), SSelection(X::ALL_MATCHING_COLUMNS, 0, 0, H::NA, "WS80"));
  }
}

// Four ways to fail: a first element that is no rule, a rule without its required elements, a path
// that was never written, and text that is not XML. The first and third return false directly, the
// others through an exception.
TEST_F(FlagRuleFile, FilesWithoutARuleAreRefused) {
  const std::string cases[] = {
      WriteText(Path("flag.xml"), FlagProperties("Icing", "a flag file")),
      WriteText(Path("broken.xml"), "<flag_rule version=\"3\"><flag_rule_name>R</flag_rule_name></flag_rule>"),
      Path("missing.xml"),
  };
  // Written without WriteText, whose XML declaration and root element would defeat the purpose of
  // this case.
  std::ofstream(Path("text.xml")) << "not xml at all <";
  for (const std::string& path : {cases[0], cases[1], cases[2], Path("text.xml")}) {
    SCOPED_TRACE(path);
    CFlagRuleDefinition rule;
    CFlag flag;
    EXPECT_FALSE(rule.ImportXMLFile(path, flag));
    // The source path is set only after a complete read, so an empty one shows the rule was not
    // replaced.
    EXPECT_TRUE(rule.m_sSourcePath.empty());
  }
}

// Form 2 already has the current element names, but its columns are older references: a wildcard
// code, an ID or a label. The input mixes good entries with unknown ones, which must give defaults
// instead of refusing the file.
TEST_F(FlagRuleFile, Form2CriteriaAndReferencesAreConverted) {
  const std::string path = WriteText(Path("form2.xml"), R"(
  <flag_rule version="2">
    <flag_rule_family_id>5</flag_rule_family_id>
    <flag_rule_name>Calm</flag_rule_name>
    <flag_rule_notes>old</flag_rule_notes>
    <time_interval uom="HOURS">2</time_interval>
    <flag_id>Calm</flag_id>
    <search_criteria size="dynamic">
      <value>
        <criterion_type>VALUE_OF</criterion_type>
        <comparison>LESS_THAN</comparison>
        <parameters size="dynamic"><value>0.5</value></parameters>
        <columns size="dynamic">
          <value><column_wildcard_code>ANY_HIGHER_HWS_MEAN_COLUMN</column_wildcard_code></value>
        </columns>
      </value>
      <value>
        <criterion_type>RATIO_OF</criterion_type>
        <comparison>NO_SUCH_COMPARISON</comparison>
        <columns size="dynamic">
          <value><column_id>WS80</column_id></value>
          <value><column_label>WS60</column_label></value>
        </columns>
      </value>
    </search_criteria>
    <columns_to_flag size="dynamic">
      <value><column_wildcard_code>ALL_WTO_COLUMNS</column_wildcard_code></value>
      <value><column_wildcard_code>ANY_HWS_MIN_COLUMN</column_wildcard_code></value>
      <value><column_wildcard_code>NOT_A_CODE</column_wildcard_code></value>
      <value><column_height>80</column_height></value>
    </columns_to_flag>
  </flag_rule>
  <flags size="dynamic">)" + FlagProperties("calm", "quiet") + "</flags>");
  CFlagRuleDefinition rule;
  CFlag flag;
  ASSERT_TRUE(rule.ImportXMLFile(path, flag));
  EXPECT_EQ(rule.m_iFamilyID, 5);
  EXPECT_EQ(rule.m_eTimeIntervalUnit, ETimeInterval::HOURS);
  // The rule says "Calm" and the flag "calm", so form 2 also matches IDs without regard to letter
  // case.
  EXPECT_EQ(flag.m_sDescription, "quiet");
  EXPECT_EQ(rule.m_idFlag, "Calm");
  ASSERT_EQ(rule.m_aCriteria.size(), 2u);
  const CFlagRuleCriteriaDefinition& first = rule.m_aCriteria[0];
  EXPECT_EQ(first.m_eComparison, EComparison::LESS_THAN);
  EXPECT_EQ(first.m_fParameter1, 0.5f);
  // Only one value is in the file, so the second parameter stays at its default.
  EXPECT_EQ(first.m_fParameter2, 0.0f);
  // ANY_HIGHER_HWS_MEAN_COLUMN turns into measurement type 3, subtype 1 and the relation HIGHER,
  // without a specific ID.
  EXPECT_EQ(Selection(first.m_columnExpression1), SSelection(X::ALL_MATCHING_COLUMNS, 3, 1, H::HIGHER, ""));
  const CFlagRuleCriteriaDefinition& second = rule.m_aCriteria[1];
  EXPECT_EQ(second.m_eType, ECriterionType::RATIO_OF);
  // The unknown name gives GREATER_THAN, not the LESS_THAN a new criterion starts with, so the
  // value comes from the name lookup and not from a skipped read.
  EXPECT_EQ(second.m_eComparison, EComparison::GREATER_THAN);
  EXPECT_EQ(second.m_fParameter1, 0.0f);
  EXPECT_EQ(Selection(second.m_columnExpression1), SSelection(X::ALL_MATCHING_COLUMNS, 0, 0, H::NA, "WS80"));
  // A reference holding just a label ends up as a specific column, with the label in the place of
  // the ID.
  EXPECT_EQ(Selection(second.m_columnExpression2), SSelection(X::ALL_MATCHING_COLUMNS, 0, 0, H::NA, "WS60"));
  ASSERT_EQ(rule.m_aColumnsToFlag.size(), 4u);
  // ALL_WTO_COLUMNS stands for the mean subtype; a code without an
  // expression, an unknown name and an unknown child give defaults.
  EXPECT_EQ(Selection(rule.m_aColumnsToFlag[0]), SSelection(X::ALL_MATCHING_COLUMNS, 9, 1, H::NA, ""));
  // Entries 1 to 3 are the code without an expression, the unknown code name and the reference
  // with only a height. The index is printed to tell which one failed.
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(Selection(rule.m_aColumnsToFlag[i]), Selection(CColumnExpressionForFlagRule())) << i;
  }
}

// Form 1 differs from form 2 in three ways seen here: the interval element is called "interval",
// the comparison comes after the columns, and the flag is an older record behind the rule.
TEST_F(FlagRuleFile, Form1TakesItsFlagFromTheOlderFlagList) {
  const std::string path = WriteText(Path("form1.xml"), R"(
  <flag_rule version="1">
    <flag_rule_family_id>0</flag_rule_family_id>
    <flag_rule_name>Shade</flag_rule_name>
    <flag_rule_notes/>
    <interval uom="TIMESTEPS">3</interval>
    <flag_id>ignored</flag_id>
    <search_criteria size="dynamic">
      <value>
        <criterion_type>DIFFERENCE_BETWEEN</criterion_type>
        <columns size="dynamic">
          <value><column_wildcard_code>ANY_COLOCATED_WD_MEAN_COLUMN</column_wildcard_code></value>
          <value><column_id>WD2</column_id></value>
        </columns>
        <comparison>IS_WITHIN_RANGE</comparison>
        <parameters size="dynamic"><value>1</value><value>3</value></parameters>
      </value>
    </search_criteria>
    <columns_to_flag size="dynamic"><value><column_id>WS80</column_id></value></columns_to_flag>
  </flag_rule>
  <flag_list size="dynamic">
    <flag_properties><flag_id>7</flag_id><flag_name>Tower shade</flag_name><flag_description>d</flag_description>
      <flag_color>255</flag_color><display_in_time_series_graph>1</display_in_time_series_graph>
      <include_in_calculations>no</include_in_calculations></flag_properties>
  </flag_list>)");
  CFlagRuleDefinition rule;
  CFlag flag;
  ASSERT_TRUE(rule.ImportXMLFile(path, flag));
  EXPECT_EQ(rule.m_iTimeInterval, 3);
  EXPECT_EQ(rule.m_eTimeIntervalUnit, ETimeInterval::TIMESTEPS);
  // The older record's number 7 only shows that a flag is present; its name becomes the flag's ID.
  EXPECT_EQ(flag.m_sFlagID, "Tower shade");
  // The older flag spells its switches in different ways: "1" reads as true here and "no" as false
  // below.
  EXPECT_TRUE(flag.m_bDisplayInTimeSeriesGraphs);
  EXPECT_FALSE(flag.m_bIncludeInCalculations);
  // The "ignored" text inside the rule element is replaced by the ID of the flag that was read.
  EXPECT_EQ(rule.m_idFlag, "Tower shade");
  ASSERT_EQ(rule.m_aCriteria.size(), 1u);
  const CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria[0];
  EXPECT_EQ(criterion.m_eType, ECriterionType::DIFFERENCE_BETWEEN);
  EXPECT_EQ(criterion.m_eComparison, EComparison::IS_WITHIN_RANGE);
  EXPECT_EQ(criterion.m_fParameter2, 3.0f);
  // ANY_COLOCATED_WD_MEAN_COLUMN becomes type 5, subtype 1 with the relation COLOCATED.
  EXPECT_EQ(Selection(criterion.m_columnExpression1), SSelection(X::ALL_MATCHING_COLUMNS, 5, 1, H::COLOCATED, ""));
  EXPECT_EQ(Selection(criterion.m_columnExpression2), SSelection(X::ALL_MATCHING_COLUMNS, 0, 0, H::NA, "WD2"));
}

// In form 0 a reference carries a label and a numeric code side by side, and a switch says which
// one counts. The cases vary the spelling of the switch and use codes inside and outside the known
// range.
TEST_F(FlagRuleFile, Form0ReferencesFollowTheSpecificLabelSwitch) {
  // Builds one reference under the given element name, since criteria call it first_column or
  // second_column and the columns to flag call it row.
  const auto reference = [](const std::string& element, const std::string& specific, const std::string& label,
                            const std::string& code) {
    return "<" + element + "><column_schema>0</column_schema><specific_column_label>" + specific +
           "</specific_column_label><column_label>" + label + "</column_label><column_wildcard_code>" + code +
           "</column_wildcard_code></" + element + ">";
  };
  const std::string path = WriteText(
      Path("form0.xml"),
      "<flag_rule_properties><schema>0</schema><flag_rule_family_id>0</flag_rule_family_id>"
      "<flag_rule_name>Old</flag_rule_name><flag_rule_notes>n</flag_rule_notes><time_interval>10</time_interval>"
      "<time_interval_units>1</time_interval_units><flag_id>x</flag_id><criteria_table size=\"dynamic\"><row>"
      "<criterion_schema>0</criterion_schema><criterion_type>0</criterion_type><comparison>0</comparison>"
      "<first_parameter>25</first_parameter><second_parameter>0</second_parameter>" +
          reference("first_column", "TRUE", "WS80", "0") + reference("second_column", "false", "", "110") +
          "</row><row><criterion_schema>0</criterion_schema><criterion_type>1</criterion_type>"
          "<comparison>6</comparison><first_parameter>1</first_parameter><second_parameter>2</second_parameter>"
          "</row></criteria_table><columns_to_flag_table size=\"dynamic\">" +
          reference("row", "no", "", "40") + reference("row", "0", "", "931") + reference("row", "Yes", "", "303") +
          "<item><column><column_label>T2</column_label></column></item>"
          "</columns_to_flag_table></flag_rule_properties>"
          "<flag_list size=\"dynamic\"><flag><flag_id>0</flag_id><flag_name>Zero</flag_name><flag_description/>"
          "<flag_color>0</flag_color><display_in_time_series_graph>0</display_in_time_series_graph>"
          "<include_in_calculations>0</include_in_calculations></flag></flag_list>");
  CFlagRuleDefinition rule;
  CFlag flag;
  ASSERT_TRUE(rule.ImportXMLFile(path, flag));
  EXPECT_EQ(rule.m_sName, "Old");
  EXPECT_EQ(rule.m_iTimeInterval, 10);
  // The stored unit is the number 1, so this check fails if the enumerators of ETimeInterval are
  // renumbered.
  EXPECT_EQ(rule.m_eTimeIntervalUnit, ETimeInterval::MINUTES);
  // A flag record numbered 0 is not taken: the rule names no flag.
  EXPECT_TRUE(flag.m_sFlagID.empty());
  EXPECT_TRUE(rule.m_idFlag.empty());
  ASSERT_EQ(rule.m_aCriteria.size(), 2u);
  EXPECT_EQ(rule.m_aCriteria[0].m_fParameter1, 25.0f);
  // The switch "TRUE" selects the label WS80, and the code 0 beside it has no effect.
  EXPECT_EQ(Selection(rule.m_aCriteria[0].m_columnExpression1),
            SSelection(X::ALL_MATCHING_COLUMNS, 0, 0, H::NA, "WS80"));
  // With the switch off, code 110 gives the same selection as the name ANY_HIGHER_HWS_MEAN_COLUMN
  // does in form 2.
  EXPECT_EQ(Selection(rule.m_aCriteria[0].m_columnExpression2),
            SSelection(X::ALL_MATCHING_COLUMNS, 3, 1, H::HIGHER, ""));
  // Kind and comparison are numbers too: 1 reads as RATIO_OF and 6 as IS_MISSING. This row has no
  // column elements, and the rule is still read.
  EXPECT_EQ(rule.m_aCriteria[1].m_eType, ECriterionType::RATIO_OF);
  EXPECT_EQ(rule.m_aCriteria[1].m_eComparison, EComparison::IS_MISSING);
  // Form 0 stores both parameters whatever the comparison, so the 2 is kept although IS_MISSING
  // uses none. Exporting the rule would drop it.
  EXPECT_EQ(rule.m_aCriteria[1].m_fParameter2, 2.0f);
  ASSERT_EQ(rule.m_aColumnsToFlag.size(), 4u);
  const SSelection none = Selection(CColumnExpressionForFlagRule());
  EXPECT_EQ(Selection(rule.m_aColumnsToFlag[0]), none);  // code 40 is below the codes
  EXPECT_EQ(Selection(rule.m_aColumnsToFlag[1]), none);  // and 931 above them
  // "Yes" without a label still takes the code.
  EXPECT_EQ(Selection(rule.m_aColumnsToFlag[2]), SSelection(X::ALL_MATCHING_COLUMNS, 5, 1, H::COLOCATED, ""));
  // The last entry is called item instead of row and wraps its label in a column element; it still
  // gives the specific column T2.
  EXPECT_EQ(Selection(rule.m_aColumnsToFlag[3]), SSelection(X::ALL_MATCHING_COLUMNS, 0, 0, H::NA, "T2"));
}

}  // namespace
}  // namespace aeolyx_engine_lib
