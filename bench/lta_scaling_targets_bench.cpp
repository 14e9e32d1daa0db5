// The scaling-target steps of the long-term adjustments window on the
// long-term sites (ten years of ten-minute onsite data on twenty years of
// hourly reference data), with five scaling-target adjustments of the
// mast ticked: a month unticked and ticked again on "Month Selection"
// (stored, coverage, both charts and the statistics redrawn), "Synthesize
// All" over the five, and the three summaries shown after the last run.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QListWidget>

#include <memory>
#include <vector>

#include "bench/long_term_sites.h"
#include "bench/offscreen_application.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "engine/vocabulary/time/year_month.h"
#include "ui/longterm/dlg_lta_aggregate_results.h"
#include "ui/longterm/page_revise_lta_monthly_selection.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_month_selector.h"

namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

struct SSites {
  SSites() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::bench::AddLongTermSites(workbook);
    aeolyx_engine_lib::CWorkbookChangerLTA changer(workbook);
    for (int i = 0; i < 5; ++i) {
      ids.push_back(changer.AddAdjustment(
          "Site", aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::DATASET, "Ref",
                                                      aeolyx_engine_lib::kNoReferenceAdjustmentID)));
      changer.SetTimeStepOfComparisonInMinutes(ids.back(), 60);
      changer.SetAdjustmentSelected(ids.back(), true);
    }
  }
  CLongTermAdjustment& Adjustment(std::size_t i) { return *aeolyx_engine_lib::FindLongTermAdjustment(workbook, ids[i]); }
  aeolyx_engine_lib::CWorkbook workbook;
  std::vector<std::int64_t> ids;
};

SSites& Sites() {
  static SSites* sites = new SSites;
  return *sites;
}

// One tick: the month stored through the changer, the summary, coverage,
// charts and statistics of the new selection shown.
void BM_MonthSelectionTick(benchmark::State& state) {
  SSites& s = Sites();
  auto pPage = std::make_unique<ui::CPageReviseLTAMonthlySelection>(&s.workbook, s.ids[0]);
  pPage->resize(1200, 760);
  pPage->show();
  pPage->OnSetActive();
  QCoreApplication::processEvents();
  ui::CListCtrlMonthSelector& list = pPage->GetMonthList();
  if (list.GetItemCount() < 120) {
    state.SkipWithError("the ten years of the mast give fewer than 120 months");
    return;
  }
  const bool bInitial = list.GetCheck(5);
  const std::size_t before = s.Adjustment(0).GetSelectedMonths().m_aMonths.size();
  bool bChecked = bInitial;
  for (auto _ : state) {
    bChecked = !bChecked;
    list.SetCheck(5, bChecked);
    QCoreApplication::processEvents();
  }
  const std::size_t expected = bChecked == bInitial ? before : (bChecked ? before + 1 : before - 1);
  if (s.Adjustment(0).GetSelectedMonths().m_aMonths.size() != expected) {
    state.SkipWithError("the tick was not stored");
  }
}
BENCHMARK(BM_MonthSelectionTick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

std::unique_ptr<ui::CDlgLTAAggregateResults> ShowResults(SSites& s) {
  auto pDialog = std::make_unique<ui::CDlgLTAAggregateResults>(s.workbook, nullptr);
  pDialog->resize(1200, 800);
  pDialog->show();
  QCoreApplication::processEvents();
  return pDialog;
}

// "Synthesize All" over the five adjustments, from fresh results each time.
void BM_SynthesizeAll(benchmark::State& state) {
  SSites& s = Sites();
  auto pDialog = ShowResults(s);
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < s.ids.size(); ++i) {
      s.Adjustment(i).ResetScalingResults();
    }
    state.ResumeTiming();
    pDialog->OnSynthesizeAll();
    QCoreApplication::processEvents();
  }
  for (std::size_t i = 0; i < s.ids.size(); ++i) {
    if (s.Adjustment(i).m_pScaledFrame == nullptr) {
      state.SkipWithError("an adjustment did not run");
    }
  }
}
BENCHMARK(BM_SynthesizeAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The three summaries over the five synthesized adjustments, each chosen
// and drawn.
void BM_SummariesShown(benchmark::State& state) {
  SSites& s = Sites();
  auto pDialog = ShowResults(s);
  if (s.Adjustment(0).m_pScaledFrame == nullptr) {
    pDialog->OnSynthesizeAll();
  }
  for (auto _ : state) {
    for (std::int64_t entry : {0, 1, 2}) {
      pDialog->SelectEntry(entry);
      QCoreApplication::processEvents();
    }
  }
}
BENCHMARK(BM_SummariesShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
