// The flag rule editor over the two demo masts (10-minute steps first): the
// message line and OK, the name rule with and without a dataset to list
// columns from, the criteria rows, the two modes and the rule files.
#include "ui/flags/dlg_flag_rule_properties.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "platform/files.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "ui/flags/flag_rule_criteria_combo_box.h"
#include "ui/flags/flag_rule_problem.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CColumnExpressionForFlagRule;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CFlagRuleCriteriaDefinition;
using aeolyx_engine_lib::CFlagRuleDefinition;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EComparison;
using aeolyx_engine_lib::ECriterionType;
using aeolyx_engine_lib::ETimeInterval;
using aeolyx_engine_lib::TriKey;
using platform::EMessageBoxIcon;
using platform::EPromptAnswer;
using testing::Control;

// These texts are compared in full, both with the text from FindFlagRuleProblem and with the
// message line of the shown dialog, so a reworded message has to change here as well.
const std::string kNameTaken = "A flag rule by this name already exists.";
const std::string kNoColumns = "You must choose to apply the flag to at least one data column.";
const std::string kTwoSteps = "You must set the time interval to at least two time steps.";
// The 10min comes from the time step text handed to the check. The first test passes it in by
// hand, while the dialog tests get it from the first demo dataset, so that dataset has to keep its
// 10-minute step for this text to match.
const std::string kShortInterval = "You must enter a time interval at least as long as the 10min time step.";
const std::string kNotApplicable = "This flag rule is not applicable to any dataset in this workbook.";

// Most rows break more than one rule at once, so the table fixes the order in which problems are
// reported and not just their detection. A taken name comes before the lack of a dataset and
// before the lack of columns, and the lack of columns comes before the interval rules.
TEST(FlagRuleProblemTest, FirstProblemWins) {
  struct SCase {
    SFlagRuleCheck check;
    EFlagRuleProblemLevel eLevel;
    std::string text;
  };
  // A check without a dataset gets a time step of 0, since there is no step to compare the
  // interval with. The step text stays 10min either way, so it can't be used to tell whether a
  // dataset was chosen.
  const auto with = [](bool taken, bool dataset, bool names, bool columns, bool changes, std::int64_t interval) {
    SFlagRuleCheck check;
    check.m_bNameTaken = taken;
    check.m_bDatasetSelected = dataset;
    check.m_bColumnNameMode = names;
    check.m_bHasColumnsToFlag = columns;
    check.m_bComparesChanges = changes;
    check.m_iIntervalMinutes = interval;
    check.m_iTimeStepMinutes = dataset ? 10 : 0;
    check.m_sTimeStepText = "10min";
    return check;
  };
  using L = EFlagRuleProblemLevel;
  // The step is 10 minutes in the rows with a dataset. A comparison of changes needs two steps, so
  // 10 minutes fails and 20 passes, while a comparison of values needs one step, so 10 passes and
  // 5 fails. An interval of -1 counts as too short. Without a dataset the interval rules are not
  // applied, and only the name mode reports that the rule is not applicable.
  const std::vector<SCase> cases = {
      {with(false, true, true, true, false, 10), L::NONE, ""},
      {with(true, true, true, false, true, 5), L::WARNING, kNameTaken},
      // The name is tested without a dataset too, in either mode.
      {with(true, false, true, true, false, 10), L::WARNING, kNameTaken},
      {with(true, false, false, true, false, 10), L::WARNING, kNameTaken},
      {with(false, true, true, false, true, 5), L::WARNING, kNoColumns},
      {with(false, true, true, true, true, 10), L::WARNING, kTwoSteps},
      {with(false, true, true, true, true, 20), L::NONE, ""},
      {with(false, true, true, true, false, 5), L::WARNING, kShortInterval},
      {with(false, true, true, true, false, -1), L::WARNING, kShortInterval},
      {with(false, false, true, false, true, -1), L::INFORMATION, kNotApplicable},
      {with(false, false, false, false, true, -1), L::NONE, ""},
  };
  for (std::size_t index = 0; index < cases.size(); ++index) {
    // The row index is streamed into both expectations because the rows carry no name of their
    // own, and EXPECT lets the later rows run after a failure.
    const SFlagRuleProblem problem = FindFlagRuleProblem(cases[index].check);
    EXPECT_EQ(problem.m_eLevel, cases[index].eLevel) << index;
    EXPECT_EQ(problem.m_sText, cases[index].text) << index;
  }
}

// The step goes in as microseconds and is rounded to the nearest minute, with halves going up:
// 89,999,999 is just under a minute and a half and gives 1, 90,000,000 is exactly that and gives
// 2. Anything under half a minute becomes 0.
TEST(FlagRuleProblemTest, StepsAndIntervalsInMinutes) {
  EXPECT_EQ(GetTimeStepMinutes(600'000'000), 10);
  EXPECT_EQ(GetTimeStepMinutes(89'999'999), 1);
  EXPECT_EQ(GetTimeStepMinutes(90'000'000), 2);
  EXPECT_EQ(GetTimeStepMinutes(29'999'999), 0);
  // The second argument is the unit: 0 multiplies by the step (3 x 10 = 30), 1 takes minutes as
  // they are, 2 multiplies by 60 (3 x 60 = 180). A unit of -1 gives -1, the value that the table
  // above expects to be reported as too short.
  EXPECT_EQ(GetIntervalMinutes(3, 0, 10), 30);
  EXPECT_EQ(GetIntervalMinutes(3, 1, 10), 3);
  EXPECT_EQ(GetIntervalMinutes(3, 2, 10), 180);
  EXPECT_EQ(GetIntervalMinutes(3, -1, 10), -1);
}

// "Value of Spd80mN is greater than 25" flags Spd80mN with Rime.
CFlagRuleDefinition NamedRule(const std::string& name, const std::string& columnID) {
  CFlagRuleDefinition rule;
  rule.m_sName = name;
  rule.m_idFlag = "Rime";
  // A family ID other than the 3 used in the import test, so a test can tell whether the dialog
  // kept the ID it was given or took one from elsewhere.
  rule.m_iFamilyID = 7;
  CFlagRuleCriteriaDefinition criterion;
  criterion.m_eComparison = EComparison::GREATER_THAN;
  criterion.m_fParameter1 = 25.0f;
  // Only the column ID is set and the other parts of the key stay empty, so the rule is not bound
  // to one dataset. The expectations below build their keys the same way.
  criterion.m_columnExpression1.SetLimitingColumn(TriKey({}, {}, columnID));
  rule.m_aCriteria.push_back(criterion);
  // The criterion's column is also the one to flag, so a rule made with an ID that no dataset has
  // fails to fit on both counts.
  rule.SetColumnsToFlag({columnID});
  return rule;
}

class DlgFlagRulePropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    aeolyx_engine_lib::testing::AddDemoMasts(m_workbook);
    // The flag manager is opened for writing only against a key from a changer, so the changer has
    // to exist before the loop and live through it.
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      auto& flags = pDataset->m_pDataFrame->GetFlagManagerForWriting(changer.WriteKey());
      // The flags go into every dataset because the dialog may list them from whichever one is
      // picked. The rules above refer to Rime, and the file test needs Bird as a second choice to
      // prove that the flag is imported.
      flags.AddFlagIfNew(CFlag("Bird", 0x00AA00, true, true, ""));
      flags.AddFlagIfNew(CFlag("Rime", 0xFF8000, true, false, "Frozen cups"));
    }
    // The first column of the first dataset doubles as the column that the dialog falls back to,
    // which several tests below rely on.
    m_sColumn = m_workbook.m_apDatasets.front()->m_pDataFrame->GetColumns().front()->GetID();
    // Cold is the rule that most tests edit, and Hot is the other name that must be refused. Cold
    // stays in the list passed to the dialog, so a rule's own name has to be accepted even though
    // the list holds it.
    m_aExisting = {NamedRule("Cold", m_sColumn), NamedRule("Hot", m_sColumn)};
  }

  // Runs the dialog; `user` works it; OK is pressed when it is enabled.
  bool Run(CDlgFlagRuleProperties& dialog, const std::function<void(CDlgFlagRuleProperties&)>& user) {
    // The answer has to be queued before DoModal, since that call does not return until the dialog
    // is closed. The function then runs while the dialog is on screen.
    m_services.Prompts().AnswerDialog([&](QDialog&) {
      user(dialog);
      QPushButton& ok = Control<QPushButton>(dialog, IDOK);
      // With OK disabled nothing is clicked and the result stays unaccepted, so a return of false
      // from Run tells a test that the rule was refused.
      if (ok.isEnabled()) {
        QTest::mouseClick(&ok, Qt::LeftButton);
      }
      return dialog.result() == QDialog::Accepted;
    });
    return dialog.DoModal() == IDOK;
  }

  // Types through key events instead of setText, because Qt emits textEdited only for user input
  // and a dialog may listen to that signal. An empty text just clears the edit.
  static void SetText(QWidget& dialog, int nID, const QString& text) {
    auto& edit = Control<QLineEdit>(dialog, nID);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
  }

  static void SelectData(QWidget& dialog, int nID, std::int64_t data) {
    // ASSERT leaves only this helper, not the calling test: the test is marked as failed but goes
    // on, so the value and control ID are streamed to show which choice was not in the list.
    ASSERT_TRUE(Control<CComboBoxOfIntegers>(dialog, nID).SelectItemData(data)) << nID << " " << data;
  }

  // Declared first, so the services are built before the workbook and destroyed after it.
  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
  std::string m_sColumn;
  std::vector<CFlagRuleDefinition> m_aExisting;
};

// Each row is worked in a dialog of its own, started from the Cold rule, so no edit carries over
// from one row to the next. The message, the state of its label and the outcome of OK have to
// agree.
TEST_F(DlgFlagRulePropertiesTest, MessageLineFollowsNameIntervalAndComparison) {
  struct SCase {
    QString name;
    QString interval;
    ETimeInterval eUnits;
    EComparison eComparison;
    std::string message;
  };
  // With the 10-minute step, 5 minutes is too short and 10 is just enough for a comparison of
  // values. For changes, one step is refused and two are accepted, and one hour passes because it
  // is 60 minutes, or six steps.
  const std::vector<SCase> cases = {
      {"Cold", "1", ETimeInterval::TIMESTEPS, EComparison::GREATER_THAN, ""},
      {"Hot", "1", ETimeInterval::TIMESTEPS, EComparison::GREATER_THAN, kNameTaken},
      // Byte for byte: another letter case is another name.
      {"hot", "1", ETimeInterval::TIMESTEPS, EComparison::GREATER_THAN, ""},
      {"Cold", "5", ETimeInterval::MINUTES, EComparison::GREATER_THAN, kShortInterval},
      {"Cold", "10", ETimeInterval::MINUTES, EComparison::GREATER_THAN, ""},
      {"Cold", "1", ETimeInterval::TIMESTEPS, EComparison::CHANGES_MORE_THAN, kTwoSteps},
      {"Cold", "2", ETimeInterval::TIMESTEPS, EComparison::CHANGES_LESS_THAN, ""},
      {"Cold", "1", ETimeInterval::HOURS, EComparison::CHANGES_MORE_THAN, ""},
  };
  for (const SCase& testCase : cases) {
    CDlgFlagRuleProperties dialog(m_workbook, m_aExisting[0], m_aExisting, nullptr);
    const bool accepted = Run(dialog, [&](CDlgFlagRuleProperties& shown) {
      // The dialog opens without a message although the rule's own name is in the list of existing
      // rules.
      EXPECT_EQ(shown.GetMessageText(), "");
      SetText(shown, IDC_FLAG_RULE_NAME, testCase.name);
      SetText(shown, IDC_FLAG_RULE_INTERVAL, testCase.interval);
      SelectData(shown, IDC_FLAG_RULE_INTERVAL_UNITS, static_cast<std::int64_t>(testCase.eUnits));
      SelectData(shown, IDC_FLAG_RULE_ROW_COMPARISON, static_cast<std::int64_t>(testCase.eComparison));
      // Only the message after the last of the four edits is checked. The states in between may
      // show others, such as a short interval while the old unit is still chosen.
      EXPECT_EQ(shown.GetMessageText(), testCase.message) << testCase.name.toStdString();
      // isVisibleTo asks whether the label would show within the dialog, so the result does not
      // depend on the window itself being on screen.
      EXPECT_EQ(Control<QLabel>(shown, IDC_FLAG_RULE_MESSAGE).isVisibleTo(&shown), !testCase.message.empty());
    });
    EXPECT_EQ(accepted, testCase.message.empty()) << testCase.name.toStdString();
    if (accepted) {
      const CFlagRuleDefinition& rule = dialog.GetRule();
      EXPECT_EQ(rule.m_sName, testCase.name.toStdString());
      EXPECT_EQ(rule.m_iTimeInterval, testCase.interval.toInt());
      EXPECT_EQ(rule.m_eTimeIntervalUnit, testCase.eUnits);
      ASSERT_EQ(rule.m_aCriteria.size(), 1U);
      EXPECT_EQ(rule.m_aCriteria[0].m_eComparison, testCase.eComparison);
      EXPECT_EQ(rule.m_aCriteria[0].m_columnExpression1.m_akLimitingColumns.at(0), TriKey({}, {}, m_sColumn));
      // The value, the flag and the family ID were not touched by the user, so they have to come
      // back as they went in.
      EXPECT_FLOAT_EQ(rule.m_aCriteria[0].m_fParameter1, 25.0f);
      EXPECT_EQ(rule.m_idFlag, "Rime");
      EXPECT_EQ(rule.m_iFamilyID, 7);
    }
  }
}

// Covers the two ways to have no usable dataset: named columns that are in no dataset, and a
// workbook that is empty. A taken name has to block OK in both, though the rest of the rule is let
// through.
TEST_F(DlgFlagRulePropertiesTest, NameIsTestedWhenNoDatasetCanTakeTheRule) {
  // Named columns that no dataset has, and a rule of types in an empty workbook.
  CFlagRuleDefinition named = NamedRule("Lost", "NoSuchColumn");
  CFlagRuleDefinition typed;
  typed.m_sName = "Typed";
  // The rule of types gets a default criterion and no columns to flag, which keeps it out of the
  // name mode.
  typed.SetDefaultCriterion();
  CWorkbook empty;
  struct SCase {
    const CWorkbook* pWorkbook;
    CFlagRuleDefinition rule;
    std::string initialMessage;
  };
  const std::vector<SCase> cases = {{&m_workbook, named, kNotApplicable}, {&empty, typed, ""}};
  for (const SCase& testCase : cases) {
    CDlgFlagRuleProperties dialog(*testCase.pWorkbook, testCase.rule, m_aExisting, nullptr);
    const bool accepted = Run(dialog, [&](CDlgFlagRuleProperties& shown) {
      EXPECT_EQ(shown.GetMessageText(), testCase.initialMessage);
      // Not being applicable is information and not a warning, so it leaves OK enabled.
      EXPECT_TRUE(Control<QPushButton>(shown, IDOK).isEnabled());
      SetText(shown, IDC_FLAG_RULE_NAME, "Hot");
      EXPECT_EQ(shown.GetMessageText(), kNameTaken);
      EXPECT_FALSE(Control<QPushButton>(shown, IDOK).isEnabled());
      // The free name lifts the warning again, which Run needs in order to press OK.
      SetText(shown, IDC_FLAG_RULE_NAME, "Warm");
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog.GetRule().m_sName, "Warm");
  }
}

// A rule that fits no dataset has nothing to fill its lists from, so the dialog shows the rule's
// own column IDs in disabled controls. This lets the user see the rule and press OK without losing
// its columns.
TEST_F(DlgFlagRulePropertiesTest, RuleWithoutApplicableDatasetShowsItsOwnColumns) {
  CDlgFlagRuleProperties dialog(m_workbook, NamedRule("Lost", "NoSuchColumn"), m_aExisting, nullptr);
  const bool accepted = Run(dialog, [&](CDlgFlagRuleProperties& shown) {
    EXPECT_EQ(Control<QComboBox>(shown, IDC_FLAG_RULE_DATASET).currentIndex(), -1);
    auto& first = Control<CFlagRuleCriteriaComboBox>(shown, IDC_FLAG_RULE_ROW_FIRST_COLUMN);
    EXPECT_FALSE(first.isEnabled());
    ASSERT_EQ(first.count(), 1);
    EXPECT_EQ(first.currentText(), QString("NoSuchColumn"));
    auto& names = Control<QListWidget>(shown, IDC_FLAG_RULE_COLUMN_NAMES);
    EXPECT_FALSE(names.isEnabled());
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(Control<QRadioButton>(shown, IDC_FLAG_RULE_BY_NAMES).isChecked());
  });
  ASSERT_TRUE(accepted);
  // The whole rule is compared, so accepting it untouched must not swap the unknown column for a
  // default one.
  EXPECT_EQ(dialog.GetRule(), NamedRule("Lost", "NoSuchColumn"));
}

// Starts from a rule that fits nowhere and then picks a dataset, which has to replace the lists
// that held only the rule's own column.
TEST_F(DlgFlagRulePropertiesTest, PickingADatasetOffersItsColumnsAndUnits) {
  const auto& frame = *m_workbook.m_apDatasets.front()->m_pDataFrame;
  const std::string units = frame.GetColumns().front()->GetUnitsText();
  // Empty units would make the label checks below pass without proving anything.
  ASSERT_FALSE(units.empty());
  CDlgFlagRuleProperties dialog(m_workbook, NamedRule("Lost", "NoSuchColumn"), m_aExisting, nullptr);
  const bool accepted = Run(dialog, [&](CDlgFlagRuleProperties& shown) {
    auto& datasets = Control<QComboBox>(shown, IDC_FLAG_RULE_DATASET);
    auto& first = Control<CFlagRuleCriteriaComboBox>(shown, IDC_FLAG_RULE_ROW_FIRST_COLUMN);
    EXPECT_EQ(Control<QLabel>(shown, IDC_FLAG_RULE_ROW_UNITS).text(), QString());
    // The index is set from code, and Qt then emits currentIndexChanged but not activated, so the
    // dialog has to follow the former.
    datasets.setCurrentIndex(0);
    EXPECT_TRUE(first.isEnabled());
    EXPECT_EQ(first.count(), static_cast<int>(frame.GetColumns().size()));
    // The rule's column is not there: the first column takes its place.
    EXPECT_EQ(first.currentText().toStdString(), m_sColumn);
    EXPECT_EQ(Control<QLabel>(shown, IDC_FLAG_RULE_ROW_UNITS).text().toStdString(), units);
    EXPECT_EQ(Control<QListWidget>(shown, IDC_FLAG_RULE_COLUMN_NAMES).count(),
              static_cast<int>(frame.GetColumns().size()));
    // The refilled list no longer holds the rule's unknown column, so nothing in it is ticked and
    // the rule has nothing to flag.
    EXPECT_EQ(shown.GetMessageText(), kNoColumns);
    QTest::mouseClick(&Control<QRadioButton>(shown, IDC_FLAG_RULE_BY_TYPES), Qt::LeftButton);
    // Selectors have no units of their own.
    EXPECT_EQ(Control<QLabel>(shown, IDC_FLAG_RULE_ROW_UNITS).text(), QString());
    EXPECT_EQ(first.currentIndex(), 0);
  });
  EXPECT_FALSE(accepted);
}

// The IDs of a row's controls are spaced by two: the base ID belongs to row 0, base + 2 to row 1
// and base + 4 to row 2. Rows come into use from the top, and just the check box of the next free
// row is offered.
TEST_F(DlgFlagRulePropertiesTest, RowsAreTakenInAndOutOfUseInOrder) {
  CDlgFlagRuleProperties dialog(m_workbook, m_aExisting[0], m_aExisting, nullptr);
  const bool accepted = Run(dialog, [&](CDlgFlagRuleProperties& shown) {
    const auto visible = [&shown](int nID) { return Control<QWidget>(shown, nID).isVisibleTo(&shown); };
    const auto enabled = [&shown](int nID) { return Control<QWidget>(shown, nID).isEnabled(); };
    // The rule has one criterion, so row 1 is the next row and shows its check box alone, and row
    // 2 is not offered yet.
    EXPECT_TRUE(visible(IDC_FLAG_RULE_ROW_IN_USE + 2));
    EXPECT_FALSE(visible(IDC_FLAG_RULE_ROW_IN_USE + 4));
    EXPECT_FALSE(visible(IDC_FLAG_RULE_ROW_KIND + 2));
    QTest::mouseClick(&Control<QCheckBox>(shown, IDC_FLAG_RULE_ROW_IN_USE + 2), Qt::LeftButton);
    EXPECT_TRUE(visible(IDC_FLAG_RULE_ROW_KIND + 2));
    EXPECT_TRUE(visible(IDC_FLAG_RULE_ROW_IN_USE + 4));
    EXPECT_TRUE(enabled(IDC_FLAG_RULE_ROW_IN_USE + 2));
    QTest::mouseClick(&Control<QCheckBox>(shown, IDC_FLAG_RULE_ROW_IN_USE + 4), Qt::LeftButton);
    // Row 1 is neither the last in use nor the next: it stays as it is.
    EXPECT_FALSE(enabled(IDC_FLAG_RULE_ROW_IN_USE + 2));
    // Unticking row 2 makes row 1 the last in use again and hides the fields of row 2. The
    // accepted rule then has to hold two criteria, not three.
    QTest::mouseClick(&Control<QCheckBox>(shown, IDC_FLAG_RULE_ROW_IN_USE + 4), Qt::LeftButton);
    EXPECT_FALSE(visible(IDC_FLAG_RULE_ROW_KIND + 4));

    // Row 1 as a ratio in range: second column after "to", no units.
    SelectData(shown, IDC_FLAG_RULE_ROW_KIND + 2, static_cast<std::int64_t>(ECriterionType::RATIO_OF));
    EXPECT_TRUE(visible(IDC_FLAG_RULE_ROW_SECOND_COLUMN + 2));
    EXPECT_EQ(Control<QLabel>(shown, IDC_FLAG_RULE_ROW_JOIN + 2).text(), QString("to"));
    EXPECT_FALSE(visible(IDC_FLAG_RULE_ROW_UNITS + 2));
    auto& comparison = Control<CComboBoxOfIntegers>(shown, IDC_FLAG_RULE_ROW_COMPARISON + 2);
    // A ratio is not offered the comparison for missing values, while row 0, which looks at one
    // column, is set to it further down.
    EXPECT_EQ(comparison.findText("is missing"), -1);
    SelectData(shown, IDC_FLAG_RULE_ROW_COMPARISON + 2, static_cast<std::int64_t>(EComparison::IS_WITHIN_RANGE));
    EXPECT_TRUE(visible(IDC_FLAG_RULE_ROW_VALUE2 + 2));
    SetText(shown, IDC_FLAG_RULE_ROW_VALUE1 + 2, "1.1");
    // Text that is not a number has to end up as 0 in the rule, as checked below, and must not
    // keep OK from being pressed.
    SetText(shown, IDC_FLAG_RULE_ROW_VALUE2 + 2, "abc");
    // Row 0 missing: no value, no units.
    SelectData(shown, IDC_FLAG_RULE_ROW_COMPARISON, static_cast<std::int64_t>(EComparison::IS_MISSING));
    EXPECT_FALSE(visible(IDC_FLAG_RULE_ROW_VALUE1));
    EXPECT_FALSE(visible(IDC_FLAG_RULE_ROW_UNITS));
  });
  ASSERT_TRUE(accepted);
  // A reference into the rule held by the dialog, valid here because the dialog is still in scope.
  const std::vector<CFlagRuleCriteriaDefinition>& criteria = dialog.GetRule().m_aCriteria;
  ASSERT_EQ(criteria.size(), 2U);
  EXPECT_EQ(criteria[0].m_eComparison, EComparison::IS_MISSING);
  EXPECT_EQ(criteria[1].m_eType, ECriterionType::RATIO_OF);
  EXPECT_EQ(criteria[1].m_eComparison, EComparison::IS_WITHIN_RANGE);
  EXPECT_FLOAT_EQ(criteria[1].m_fParameter1, 1.1f);
  EXPECT_FLOAT_EQ(criteria[1].m_fParameter2, 0.0f);
  // Named columns keep only their column IDs.
  ASSERT_TRUE(criteria[1].m_columnExpression2.IsSingleColumn());
  EXPECT_TRUE(criteria[1].m_columnExpression2.m_akLimitingColumns[0].m_sDatasetID.empty());
}

// The value edits show a criterion's limits to six significant digits; OK
// with a limit untouched keeps the limit the rule had, a typed one is read
// as typed, even the text shown.
TEST_F(DlgFlagRulePropertiesTest, LimitsTheUserLeavesKeepEveryDigit) {
  CFlagRuleDefinition rule = m_aExisting[0];
  rule.m_aCriteria[0].m_eComparison = EComparison::IS_WITHIN_RANGE;
  // Six significant digits show 1007.50274 as 1007.5 and 3.084021 as 3.08402, so reading the edits
  // back on OK would change both limits.
  rule.m_aCriteria[0].m_fParameter1 = 1007.50274f;
  rule.m_aCriteria[0].m_fParameter2 = 3.084021f;
  struct SCase {
    QString typed1;  // empty: left as shown
    QString typed2;
    float fExpected1;
    float fExpected2;
  };
  // The last row types exactly the text already shown. That counts as an edit, so the limit
  // becomes 3.08402, and comparing texts alone would not tell it from an untouched one.
  const std::vector<SCase> cases = {{"", "", 1007.50274f, 3.084021f},
                                    {"1007.6", "", 1007.6f, 3.084021f},
                                    {"", "3.08402", 1007.50274f, 3.08402f}};
  for (const SCase& testCase : cases) {
    CDlgFlagRuleProperties dialog(m_workbook, rule, m_aExisting, nullptr);
    const bool accepted = Run(dialog, [&](CDlgFlagRuleProperties& shown) {
      EXPECT_EQ(Control<QLineEdit>(shown, IDC_FLAG_RULE_ROW_VALUE1).text(), "1007.5");
      EXPECT_EQ(Control<QLineEdit>(shown, IDC_FLAG_RULE_ROW_VALUE2).text(), "3.08402");
      for (const auto& [nID, typed] : {std::pair{IDC_FLAG_RULE_ROW_VALUE1, testCase.typed1},
                                       std::pair{IDC_FLAG_RULE_ROW_VALUE2, testCase.typed2}}) {
        if (!typed.isEmpty()) {
          SetText(shown, nID, typed);
        }
      }
    });
    ASSERT_TRUE(accepted) << testCase.typed1.toStdString() << testCase.typed2.toStdString();
    ASSERT_EQ(dialog.GetRule().m_aCriteria.size(), 1U);
    // Compared exactly and not with the tolerance of EXPECT_FLOAT_EQ, since the point is that no
    // digit of the limit is lost.
    EXPECT_EQ(dialog.GetRule().m_aCriteria[0].m_fParameter1, testCase.fExpected1) << testCase.typed1.toStdString();
    EXPECT_EQ(dialog.GetRule().m_aCriteria[0].m_fParameter2, testCase.fExpected2) << testCase.typed2.toStdString();
  }
}

// Goes to the types and back to the names. The criterion and the ticks do not survive the trip,
// while the name does.
TEST_F(DlgFlagRulePropertiesTest, SwitchingModeStartsTheCriteriaOver) {
  CDlgFlagRuleProperties dialog(m_workbook, m_aExisting[0], m_aExisting, nullptr);
  CFlagRuleDefinition typed;
  const bool accepted = Run(dialog, [&](CDlgFlagRuleProperties& shown) {
    QTest::mouseClick(&Control<QRadioButton>(shown, IDC_FLAG_RULE_BY_TYPES), Qt::LeftButton);
    EXPECT_FALSE(Control<QWidget>(shown, IDC_FLAG_RULE_DATASET).isVisibleTo(&shown));
    EXPECT_TRUE(Control<QWidget>(shown, IDC_FLAG_RULE_COLUMN_TYPES).isVisibleTo(&shown));
    auto& types = Control<QListWidget>(shown, IDC_FLAG_RULE_COLUMN_TYPES);
    ASSERT_GT(types.count(), 0);
    types.item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(&Control<QRadioButton>(shown, IDC_FLAG_RULE_BY_NAMES), Qt::LeftButton);
    EXPECT_TRUE(Control<QWidget>(shown, IDC_FLAG_RULE_DATASET).isVisibleTo(&shown));
    // The rule came with one column ticked, so this message shows that the switch cleared the
    // ticks in the list of names.
    EXPECT_EQ(shown.GetMessageText(), kNoColumns);
    QTest::mouseClick(&Control<QCheckBox>(shown, IDC_FLAG_RULE_SELECT_ALL), Qt::LeftButton);
    EXPECT_EQ(shown.GetMessageText(), "");
  });
  ASSERT_TRUE(accepted);
  const CFlagRuleDefinition& rule = dialog.GetRule();
  ASSERT_EQ(rule.m_aCriteria.size(), 1U);
  // The starting criterion, greater than 25, is replaced by the default one: equal to 0 on the
  // first column.
  EXPECT_EQ(rule.m_aCriteria[0].m_eComparison, EComparison::EQUAL_TO);
  EXPECT_FLOAT_EQ(rule.m_aCriteria[0].m_fParameter1, 0.0f);
  EXPECT_EQ(rule.m_aCriteria[0].m_columnExpression1.m_akLimitingColumns.at(0).m_sColumnID, m_sColumn);
  EXPECT_EQ(rule.m_aColumnsToFlag.size(), m_workbook.m_apDatasets.front()->m_pDataFrame->GetColumns().size());
  EXPECT_EQ(rule.m_sName, "Cold");
}

// "Select all" over the named columns shows ticked only with every column
// ticked, partly with some, unticked with none: one ticked of several is
// not all.
TEST_F(DlgFlagRulePropertiesTest, SelectAllShowsWhetherAllSomeOrNoColumnsAreTicked) {
  // With fewer than two columns there is no partly ticked state to test.
  ASSERT_GE(m_workbook.m_apDatasets.front()->m_pDataFrame->GetColumns().size(), 2U);
  CDlgFlagRuleProperties dialog(m_workbook, m_aExisting[0], m_aExisting, nullptr);
  Run(dialog, [&](CDlgFlagRuleProperties& shown) {
    QTest::mouseClick(&Control<QRadioButton>(shown, IDC_FLAG_RULE_BY_NAMES), Qt::LeftButton);
    auto& names = Control<QListWidget>(shown, IDC_FLAG_RULE_COLUMN_NAMES);
    auto& selectAll = Control<QCheckBox>(shown, IDC_FLAG_RULE_SELECT_ALL);
    ASSERT_GE(names.count(), 2);
    // Ticks the first nTicked columns and clears the rest, one item at a time, so the box has to
    // follow the changes of single items and not just its own clicks.
    const auto tick = [&](int nTicked) {
      for (int n = 0; n < names.count(); ++n) {
        names.item(n)->setCheckState(n < nTicked ? Qt::Checked : Qt::Unchecked);
      }
    };
    // The counts go up and then down again because the ticks carry over from row to row, which
    // tests leaving a state as well as entering it.
    const struct {
      int m_nTicked;
      Qt::CheckState m_eShown;
    } cases[] = {{0, Qt::Unchecked}, {1, Qt::PartiallyChecked}, {names.count() - 1, Qt::PartiallyChecked},
                 {names.count(), Qt::Checked}, {1, Qt::PartiallyChecked}, {0, Qt::Unchecked}};
    for (const auto& ticked : cases) {
      tick(ticked.m_nTicked);
      EXPECT_EQ(selectAll.checkState(), ticked.m_eShown) << ticked.m_nTicked << " of " << names.count();
    }
    // A click with one ticked ticks all, a second clears all.
    tick(1);
    QTest::mouseClick(&selectAll, Qt::LeftButton);
    EXPECT_EQ(selectAll.checkState(), Qt::Checked);
    QTest::mouseClick(&selectAll, Qt::LeftButton);
    EXPECT_EQ(selectAll.checkState(), Qt::Unchecked);
  });
}

// Exports a rule from one dialog and imports it into another that edits a different rule. The
// content has to come from the file, but the family ID has to stay that of the rule being edited,
// 3 and not 7.
TEST_F(DlgFlagRulePropertiesTest, RuleFileRoundTripKeepsTheFamilyID) {
  const std::string folder = platform::CreateUniqueTempFolder("aeolyte_flag_rule_xml");
  const std::string path = folder + "exported.xml";
  // The slash can't be part of a file name, so the suggested name is expected to turn m/s into mps
  // while the rule keeps its own name.
  CFlagRuleDefinition stored = NamedRule("Speed m/s", m_sColumn);
  stored.m_sNotes = "Two\nlines";
  stored.m_idFlag = "Bird";
  CDlgFlagRuleProperties exporting(m_workbook, stored, m_aExisting, nullptr);
  ASSERT_TRUE(Run(exporting, [&](CDlgFlagRuleProperties& shown) {
    // The answer is queued before the click, since the click opens the file prompt and waits for
    // it.
    m_services.Prompts().AnswerSaveFile(path);
    QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_RULE_EXPORT_XML), Qt::LeftButton);
  }));
  // The last question is the file prompt, because the dialog itself was the first one asked.
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strInitialPath, "Speed mps.xml");

  const std::string broken = folder + "broken.xml";
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // the import opens it. The tags are left open so that parsing fails.
  std::ofstream(broken) << "<flag_rule><flag_rule_name>";
  CFlagRuleDefinition other = NamedRule("Other", m_sColumn);
  other.m_iFamilyID = 3;
  CDlgFlagRuleProperties importing(m_workbook, other, m_aExisting, nullptr);
  ASSERT_TRUE(Run(importing, [&](CDlgFlagRuleProperties& shown) {
    m_services.Prompts().AnswerOpenFiles({broken});
    // A failed import has to show this box and leave the controls as they were, so the name is
    // still Other afterwards.
    m_services.Prompts().AnswerMessageBoxSaying("Failed to import file.", EPromptAnswer::Ok);
    QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_RULE_IMPORT_XML), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(shown, IDC_FLAG_RULE_NAME).text(), QString("Other"));
    m_services.Prompts().AnswerOpenFiles({path});
    QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_RULE_IMPORT_XML), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(shown, IDC_FLAG_RULE_NAME).text(), QString("Speed m/s"));
    EXPECT_EQ(Control<QLineEdit>(shown, IDC_FLAG_RULE_ROW_VALUE1).text(), QString("25"));
    EXPECT_EQ(Control<CComboBoxOfFlags>(shown, IDC_FLAG_RULE_FLAG).GetSelectedFlagID(), "Bird");
  }));
  CFlagRuleDefinition expected = stored;
  // Importing records where the rule came from, so the expected rule needs the path of the file.
  expected.m_sSourcePath = path;
  // A one-column criterion's second column is not in the file; the rest is.
  const CFlagRuleDefinition& imported = importing.GetRule();
  // The base parts are compared apart from the criteria, because comparing whole rules would also
  // compare the second column that the file leaves out.
  EXPECT_TRUE(static_cast<const aeolyx_engine_lib::CFlagRuleBase&>(imported) == expected);
  ASSERT_EQ(imported.m_aCriteria.size(), 1U);
  EXPECT_TRUE(static_cast<const aeolyx_engine_lib::CFlagRuleCriteriaBase&>(imported.m_aCriteria[0]) ==
              expected.m_aCriteria[0]);
  EXPECT_TRUE(imported.m_aCriteria[0].m_columnExpression1.IsSameSelection(expected.m_aCriteria[0].m_columnExpression1));
  EXPECT_TRUE(imported.m_aColumnsToFlag == expected.m_aColumnsToFlag);
  EXPECT_EQ(importing.GetRule().m_iFamilyID, 3);
  std::filesystem::remove_all(folder);
}

// With no dataset in the workbook the export button must not open a file prompt. No answer is
// queued for one, and the count of questions proves that none was asked.
TEST_F(DlgFlagRulePropertiesTest, ExportWithoutDatasetAsksNothing) {
  CWorkbook empty;
  CDlgFlagRuleProperties dialog(empty, NamedRule("Cold", m_sColumn), {}, nullptr);
  Run(dialog, [&](CDlgFlagRuleProperties& shown) {
    QTest::mouseClick(&Control<QPushButton>(shown, IDC_FLAG_RULE_EXPORT_XML), Qt::LeftButton);
  });
  // Only the dialog itself was shown.
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), 1U);
}

}  // namespace
}  // namespace ui
