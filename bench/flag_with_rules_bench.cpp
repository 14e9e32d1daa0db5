// Flag With Rules on two datasets of the ten-year 10-minute mast file:
// "Execute Selected Rules" with ten rules (each flags the steps below its
// own threshold on every measured column with a flag of its own) against
// the same settings applied through CWorkbookChanger alone, each run undone
// outside the timing, both after a run to warm up (the process's first run
// pays for first touching its memory, whichever side it is); and the
// window opened with 200 rules (both lists filled, the Execute page's rules
// bound to both frames).

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <memory>
#include <string>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/model/flags/flag_rule_column_choices.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/control_ids.h"
#include "widgets/status/popup_status.h"
#include "ui/flags/dlg_flag_with_rules.h"
#include "ui/flags/page_flag_rules_execute.h"

namespace {

using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CFlagRuleDefinition;
using aeolyx_engine_lib::CWorkbook;

CFlagRuleDefinition MakeRule(int n, float below) {
  CFlagRuleDefinition rule;
  rule.SetDefaultCriterion();
  rule.m_sName = "Rule " + std::to_string(n);
  rule.m_idFlag = "Below " + std::to_string(n);
  rule.m_aCriteria.front().m_eComparison = aeolyx_engine_lib::EComparison::LESS_THAN;
  rule.m_aCriteria.front().m_fParameter1 = below;
  rule.m_aColumnsToFlag = {aeolyx_engine_lib::GetColumnsToFlagChoices(rule.m_aCriteria).front()};
  return rule;
}

struct SEnvironment {
  explicit SEnvironment(int nRules) {
    EnsureOffscreenApplication();
    for (int n = 0; n < 2; ++n) {
      aeolyx_engine_lib::bench::ImportMastFile(workbook);
    }
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    for (const auto& pDataset : workbook.m_apDatasets) {
      for (int n = 0; n < nRules; ++n) {
        pDataset->m_pDataFrame->GetFlagManagerForWriting(changer.WriteKey())
            .AddFlagIfNew(CFlag("Below " + std::to_string(n), 0x808080, true, false, ""));
        pDataset->m_flagRuleManager.AddRule(MakeRule(n, static_cast<float>(n + 1)));
      }
    }
  }

  void Undo() {
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    for (const auto& pDataset : workbook.m_apDatasets) {
      changer.UndoLastRevision(pDataset->m_sDatasetID);
    }
    aeolyx_engine_lib::bench::StopBackgroundWork(workbook);
  }

  CWorkbook workbook;
};

SEnvironment& TenRules() {
  static SEnvironment environment(10);
  return environment;
}

void BM_ExecuteSelectedRules(benchmark::State& state) {
  SEnvironment& e = TenRules();
  ui::CPageFlagRulesExecute page(e.workbook);
  page.show();
  auto* pRun = ui::FindControlAs<QAbstractButton>(page, ui::IDC_EXECUTE_RUN);
  for (auto _ : state) {
    pRun->click();
    benchmark::DoNotOptimize(page.GetResults().size());
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
  state.counters["datasets"] = static_cast<double>(page.GetResults().size());
}
BENCHMARK(BM_ExecuteSelectedRules)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(1.0);

// The anchor: each dataset's rules through the changer alone; with
// argument 1 reporting to a status pop-up as the page's runs do (the
// pop-up's share of the page's time apart).
void BM_ExecuteRulesThroughTheChangerAlone(benchmark::State& state) {
  SEnvironment& e = TenRules();
  const bool bPopUp = state.range(0) == 1;
  for (auto _ : state) {
    for (const auto& pDataset : e.workbook.m_apDatasets) {
      aeolyx_engine_lib::CModSettingsExecuteFlagRules settings;
      settings.m_idDataset = pDataset->m_sDatasetID;
      settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
      settings.m_aRules = pDataset->m_flagRuleManager.m_aRules;
      const std::shared_ptr<CDlgPopUpStatus> pStatus =
          bPopUp ? CDlgPopUpStatus::Create(nullptr, "ExecuteFlagRules", false, 50) : nullptr;
      aeolyx_engine_lib::CWorkbookChanger changer(e.workbook, pStatus);
      benchmark::DoNotOptimize(changer.ModifyDataset(settings, pStatus));
    }
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExecuteRulesThroughTheChangerAlone)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(1.0);

void BM_OpenWithTwoHundredRules(benchmark::State& state) {
  static SEnvironment e(200);
  for (auto _ : state) {
    ui::CDlgFlagWithRules dialog(e.workbook, {});
    dialog.show();
    dialog.GetSheet().SetActivePage(1);
    benchmark::DoNotOptimize(dialog.GetExecutePage().isVisible());
  }
}
BENCHMARK(BM_OpenWithTwoHundredRules)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
