// Flag With Rules over the two demo masts, each with the rules Low (flag
// Rime, values below 5 on every measured column), Never (Rime, values
// below -1e9: applicable, catches nothing) and Nowhere (every column
// searched, one named column flagged: such a mix binds to no columns, so
// it applies nowhere). Every run is checked against the same settings
// applied through the changer to a twin workbook.
#include "ui/flags/dlg_flag_with_rules.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <map>
#include <string>
#include <vector>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/flags/page_flag_rules_define.h"
#include "ui/flags/flag_rule_test_helpers.h"
#include "ui/flags/page_flag_rules_execute.h"
#include "ui/flags/flag_window_close_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CFlagRuleDefinition;
using aeolyx_engine_lib::CWorkbook;
using testing::Control;
using testing::MakeRuleBelow;

// Every column's flagged segments by flag, in column order.
using TFlags = std::vector<std::map<std::string, aeolyx_engine_lib::CSegmentChain>>;
TFlags Flags(const CWorkbook& workbook, const char* id) {
  TFlags flags;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : workbook.FindDataset(id)->m_pDataFrame->GetColumns()) {
    const aeolyx_engine_lib::CColumnSegmentChainCollection& segments = pColumn->GetFlaggedSegments();
    flags.emplace_back();
    for (const std::string& flagID : segments.GetFlagIDs()) {
      flags.back().emplace(flagID, segments.GetChain(flagID));
    }
  }
  return flags;
}

void AddMastsWithRules(CWorkbook& workbook) {
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  testing::AddFlagToEveryDataset(workbook, CFlag("Rime", 0xFF8000, true, false, ""));
  for (const auto& pDataset : workbook.m_apDatasets) {
    pDataset->m_flagRuleManager.AddRule(MakeRuleBelow("Low", "Rime", 5.0f));
    pDataset->m_flagRuleManager.AddRule(MakeRuleBelow("Never", "Rime", -1e9f));
    CFlagRuleDefinition nowhere = MakeRuleBelow("Nowhere", "Rime", 5.0f);
    nowhere.SetColumnsToFlag({"Speed 80 m"});
    pDataset->m_flagRuleManager.AddRule(nowhere);
  }
}

class FlagWithRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddMastsWithRules(m_workbook);
    AddMastsWithRules(m_twin);
  }

  // The rules' texts in the Execute page's list, with their checks.
  static std::vector<std::pair<std::string, int>> Rules(const CPageFlagRulesExecute& page) {
    const auto& list = Control<CCheckboxListOfFlagRules>(page, IDC_EXECUTE_RULES);
    std::vector<std::pair<std::string, int>> rules;
    for (int n = 0; n < list.count(); ++n) {
      rules.emplace_back(list.item(n)->text().toStdString(), list.GetCheck(n));
    }
    return rules;
  }

  static void SetDatasetCheck(CPageFlagRulesExecute& page, int nItem, int nState) {
    Control<CCheckboxListOfDatasets>(page, IDC_EXECUTE_DATASETS).item(nItem)->setCheckState(
        nState == 1 ? Qt::Checked : Qt::Unchecked);
  }

  // On the button's indicator, where a check box takes the click.
  static void Click(const QWidget& page, int nID) {
    auto& button = Control<QAbstractButton>(page, nID);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
  }

  // The grid's rows: dataset (of a row that starts one), rule, the two
  // counts without their grouping.
  static std::vector<std::vector<std::string>> GridRows(const CPageFlagRulesExecute& page) {
    const auto& grid = Control<CGridFlagRuleResults>(page, IDC_EXECUTE_RESULTS);
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
      std::vector<std::string> cells;
      for (int col = -1; col < 3; ++col) {
        cells.push_back(grid.GetText(col, row).remove(',').toStdString());
      }
      rows.push_back(cells);
    }
    return rows;
  }

  // The same rules applied to the twin's dataset through the changer, as
  // the grid's rows.
  std::vector<std::vector<std::string>> Expected(const std::string& datasetID,
                                                 const std::vector<std::string>& ruleNames,
                                                 const aeolyx_engine_lib::COptionalDateRange& interval) {
    aeolyx_engine_lib::CDataset& dataset = *m_twin.FindDataset(datasetID);
    aeolyx_engine_lib::CModSettingsExecuteFlagRules settings;
    settings.m_idDataset = datasetID;
    settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
    settings.m_dateRange = interval;
    for (const std::string& name : ruleNames) {
      for (const CFlagRuleDefinition& rule : dataset.m_flagRuleManager.m_aRules) {
        if (rule.m_sName == name) {
          settings.m_aRules.push_back(rule);
        }
      }
    }
    std::shared_ptr<aeolyx_engine_lib::IModResults> pResults;
    {
      aeolyx_engine_lib::CWorkbookChanger changer(m_twin);
      pResults = changer.ModifyDataset(settings, {});
    }
    std::vector<std::vector<std::string>> rows;
    const auto& executed = dynamic_cast<const aeolyx_engine_lib::CModResultsExecuteFlagRules&>(*pResults);
    for (const auto& summary : executed.GetSummary()) {
      rows.push_back({rows.empty() ? m_twin.FindDataset(datasetID)->m_pDataFrame->GetMetadata().m_sNickname : "",
                      summary.m_sName, std::to_string(summary.m_nStepsMeetingRule),
                      std::to_string(summary.m_nNewlyFlagged)});
    }
    return rows;
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{"/nonexistent"};
  CWorkbook m_workbook;
  CWorkbook m_twin;
};

TEST_F(FlagWithRulesTest, ListsTheApplicableRulesOfTheCheckedDatasets) {
  CPageFlagRulesExecute page(m_workbook);
  page.show();
  using TRules = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Rules(page), (TRules{{"Low", 1}, {"Never", 1}})) << "Nowhere binds to no column";
  EXPECT_EQ(Control<QCheckBox>(page, IDC_EXECUTE_RULES_SELECT_ALL).checkState(), Qt::Checked);

  // Unchecked rules stay unchecked through a refill; a new rule comes checked.
  Control<CCheckboxListOfFlagRules>(page, IDC_EXECUTE_RULES).item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(Control<QCheckBox>(page, IDC_EXECUTE_RULES_SELECT_ALL).checkState(), Qt::PartiallyChecked);
  for (const auto& pDataset : m_workbook.m_apDatasets) {
    pDataset->m_flagRuleManager.AddRule(MakeRuleBelow("Also", "Rime", 1.0f));
  }
  page.SetRulesChanged();
  page.OnSetActive();
  EXPECT_EQ(Rules(page), (TRules{{"Low", 0}, {"Never", 1}, {"Also", 1}}));

  // No dataset checked: nothing to run.
  Click(page, IDC_EXECUTE_DATASETS_SELECT_ALL);
  EXPECT_TRUE(Rules(page).empty());
  EXPECT_FALSE(Control<QPushButton>(page, IDC_EXECUTE_RUN).isEnabled());
  EXPECT_EQ(Control<QCheckBox>(page, IDC_EXECUTE_DATASETS_SELECT_ALL).checkState(), Qt::Unchecked);
  Click(page, IDC_EXECUTE_DATASETS_SELECT_ALL);
  EXPECT_EQ(Rules(page).size(), 3u);
  EXPECT_TRUE(Control<QPushButton>(page, IDC_EXECUTE_RUN).isEnabled());
}

// Each checked dataset gets one revision of the rules that apply to it; the
// grid shows what the changer alone gives, and a second run replaces the
// first run's rows.
TEST_F(FlagWithRulesTest, ExecutesTheCheckedRulesAsOneRevisionPerDataset) {
  CPageFlagRulesExecute page(m_workbook);
  page.show();
  const std::size_t revisions = m_workbook.FindDataset("mast_10min_demo")->m_revisionStack.m_aRevisions.size();
  Click(page, IDC_EXECUTE_RUN);
  std::vector<std::vector<std::string>> expected = Expected("mast_10min_demo", {"Low", "Never"}, {});
  const auto second = Expected("toa5_mast_demo", {"Low", "Never"}, {});
  expected.insert(expected.end(), second.begin(), second.end());
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_NE(expected[0][2], "0") << "Low catches the calm steps";
  EXPECT_EQ(GridRows(page), expected);
  for (const char* id : {"mast_10min_demo", "toa5_mast_demo"}) {
    const auto& stack = m_workbook.FindDataset(id)->m_revisionStack.m_aRevisions;
    ASSERT_EQ(stack.size(), revisions + 1) << id;
    EXPECT_EQ(stack.back().m_iSettingsKind, aeolyx_engine_lib::MOD_KIND_EXECUTE_FLAG_RULES) << id;
  }
  for (const char* id : {"mast_10min_demo", "toa5_mast_demo"}) {
    EXPECT_EQ(Flags(m_workbook, id), Flags(m_twin, id)) << id;
  }

  // Only the second dataset and only Low: the steps are flagged already.
  SetDatasetCheck(page, 0, 0);
  Control<CCheckboxListOfFlagRules>(page, IDC_EXECUTE_RULES).item(1)->setCheckState(Qt::Unchecked);
  Click(page, IDC_EXECUTE_RUN);
  const auto again = Expected("toa5_mast_demo", {"Low"}, {});
  EXPECT_EQ(GridRows(page), again);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0][3], "0");

  // A run that flags nothing new leaves no revision; undoing the first
  // run's takes its flags away again.
  EXPECT_EQ(m_workbook.FindDataset("toa5_mast_demo")->m_revisionStack.m_aRevisions.size(), revisions + 1);
  aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
  ASSERT_TRUE(changer.UndoLastRevision("toa5_mast_demo"));
  for (const auto& segments : Flags(m_workbook, "toa5_mast_demo")) {
    EXPECT_TRUE(segments.empty()) << "the mast carries no flags of its own";
  }
}

// The interval: read in the first dataset's zone, an end before the start
// taken as the start; a change of the checked datasets resets it to their
// period, Select all does not; the pickers follow the radio buttons.
TEST_F(FlagWithRulesTest, IntervalFollowsTheControlsAndTheCheckedDatasets) {
  CPageFlagRulesExecute page(m_workbook);
  page.show();
  EXPECT_FALSE(page.GetInterval().IsSet());
  EXPECT_FALSE(Control<CAeolyxDateCtrl>(page, IDC_EXECUTE_FROM_DATE).isEnabled());
  Click(page, IDC_EXECUTE_INTERVAL);
  EXPECT_TRUE(page.GetInterval().IsSet());
  EXPECT_TRUE(Control<CAeolyxDateCtrl>(page, IDC_EXECUTE_FROM_DATE).isEnabled());

  const auto& first = *m_workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  auto& fromDate = Control<CAeolyxDateCtrl>(page, IDC_EXECUTE_FROM_DATE);
  auto& toDate = Control<CAeolyxDateCtrl>(page, IDC_EXECUTE_TO_DATE);
  auto& toTime = Control<CAeolyxTimeCtrl>(page, IDC_EXECUTE_TO_TIME);
  const QDateTime start = fromDate.dateTime();
  toDate.setDateTime(start.addDays(-1));
  EXPECT_EQ(page.GetInterval().GetEnd().GetTicks(), page.GetInterval().GetStart().GetTicks())
      << "an end before the start is the start";
  EXPECT_EQ(page.GetInterval().GetStart().m_oiUTCOffsetMinutes, first.GetStart().m_oiUTCOffsetMinutes);
  toDate.setDateTime(start);
  toTime.setTime(QTime(23, 50));
  const std::int64_t setEnd = page.GetInterval().GetEnd().GetTicks();

  Click(page, IDC_EXECUTE_DATASETS_SELECT_ALL);
  Click(page, IDC_EXECUTE_DATASETS_SELECT_ALL);
  EXPECT_EQ(page.GetInterval().GetEnd().GetTicks(), setEnd) << "Select all keeps the interval";
  SetDatasetCheck(page, 1, 0);
  const auto period = aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetOverallDateRange({"mast_10min_demo"});
  EXPECT_EQ(page.GetInterval().GetStart().GetTicks(), period.GetStart().GetTicks());
  EXPECT_EQ(page.GetInterval().GetEnd().GetTicks(), period.GetEnd().GetTicks());
  EXPECT_TRUE(page.GetInterval().IsSet()) << "the switch stays";

  // A run limited to the interval changes only its steps.
  Click(page, IDC_EXECUTE_RUN);
  EXPECT_EQ(GridRows(page), Expected("mast_10min_demo", {"Low", "Never"}, page.GetInterval()));
}

// The window: Define then Execute, the page last used reopened, and a rule
// added on Define reaching Execute when it is shown.
// Execute keeps its flags as it runs: the window's close (the title bar's,
// Alt+F4, a close of the widget) ends the window and leaves them.
TEST_F(FlagWithRulesTest, TheWindowsCloseLeavesTheExecutedFlags) {
  for (const testing::SWindowClose& close : testing::kWindowCloses) {
    SCOPED_TRACE(close.m_sWhat);
    CDlgFlagWithRules dialog(m_workbook, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.GetSheet().SetActivePage(1);
    Click(dialog.GetExecutePage(), IDC_EXECUTE_RUN);
    const auto flagged = Flags(m_workbook, "mast_10min_demo");
    EXPECT_TRUE(testing::RequestClose(dialog, close.m_eHow));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Flags(m_workbook, "mast_10min_demo"), flagged);
  }
  Expected("mast_10min_demo", {"Low", "Never"}, {});
  EXPECT_EQ(Flags(m_workbook, "mast_10min_demo"), Flags(m_twin, "mast_10min_demo"));
}

TEST_F(FlagWithRulesTest, WindowKeepsItsPagesAndRemembersTheLastOne) {
  {
    CDlgFlagWithRules dialog(m_workbook, {});
    dialog.show();
    ASSERT_EQ(dialog.GetSheet().GetPageCount(), 2);
    EXPECT_EQ(dialog.windowTitle(), "Flag With Rules");
    EXPECT_EQ(dialog.GetSheet().GetPage(0)->windowTitle(), "Define");
    EXPECT_EQ(dialog.GetSheet().GetPage(1)->windowTitle(), "Execute");
    EXPECT_EQ(dialog.GetSheet().GetActiveIndex(), 0);
    dialog.GetSheet().SetActivePage(1);
    EXPECT_EQ(Rules(dialog.GetExecutePage()).size(), 2u);
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      pDataset->m_flagRuleManager.AddRule(MakeRuleBelow("Also", "Rime", 1.0f));
    }
    dialog.GetSheet().SetActivePage(0);
    dialog.GetExecutePage().SetRulesChanged();
    dialog.GetSheet().SetActivePage(1);
    EXPECT_EQ(Rules(dialog.GetExecutePage()).size(), 3u);
    dialog.done(QDialog::Accepted);
  }
  EXPECT_EQ(m_profile.GetProfileInt(CDlgFlagWithRules::kTabSection, CDlgFlagWithRules::kTabEntry, -1), 1);
  CDlgFlagWithRules again(m_workbook, {});
  again.show();
  EXPECT_EQ(again.GetSheet().GetActiveIndex(), 1);
}

}  // namespace
}  // namespace ui
