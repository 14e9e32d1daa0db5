// The MCP algorithm performance test dialog on the long-term sites (ten
// years of ten-minute onsite data on twenty years of hourly reference
// data): a test of 400 scenarios started from "Run Test", the longest the
// window went without handling its events while the scenarios ran on the
// pool, and the time from "Cancel" to the end of the test.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "bench/long_term_sites.h"
#include "bench/offscreen_application.h"
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/workbook/workbook.h"
#include "ui/longterm/dlg_mcp_algorithm_performance_test.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"

namespace {

using Clock = std::chrono::steady_clock;
using Dialog = ui::CDlgMCPAlgorithmPerformanceTest;

struct SSites {
  SSites() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::bench::AddLongTermSites(workbook);
    pAdjustment = &aeolyx_engine_lib::bench::AddSiteAdjustment(workbook);
  }
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = nullptr;
};

SSites& Sites() {
  static SSites* sites = new SSites;
  return *sites;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Run Test with 400 scenarios, two seconds of running with the events
// handled every 10 ms, then Cancel and the wait for the end.
void BM_PerformanceTest400ScenariosCancelled(benchmark::State& state) {
  SSites& s = Sites();
  double start = 0.0;
  double longestTurn = 0.0;
  double cancel = 0.0;
  for (auto _ : state) {
    Dialog dialog(s.workbook, s.pAdjustment->GetID(), nullptr);
    dialog.resize(1400, 820);
    dialog.show();
    QCoreApplication::processEvents();
    auto* pKind = ui::FindControlAs<ui::CComboBoxOfIntegers>(dialog, Dialog::kTestKindID);
    pKind->SelectItemData(static_cast<int>(aeolyx_engine_lib::EMCPPerformanceTestType::RANDOM_HALF_400));
    emit pKind->activated(pKind->currentIndex());
    QCoreApplication::processEvents();
    const Clock::time_point run = Clock::now();
    dialog.OnRunTest();
    start = Milliseconds(Clock::now() - run);
    const Clock::time_point running = Clock::now();
    longestTurn = 0.0;
    while (dialog.IsTestRunning() && Clock::now() - running < std::chrono::seconds(2)) {
      const Clock::time_point turn = Clock::now();
      QCoreApplication::processEvents();
      longestTurn = std::max(longestTurn, Milliseconds(Clock::now() - turn));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const Clock::time_point cancelled = Clock::now();
    ui::FindControlAs<QPushButton>(dialog, Dialog::kCancelID)->click();
    while (dialog.IsTestRunning()) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    cancel = Milliseconds(Clock::now() - cancelled);
  }
  state.counters["run_test_ms"] = start;
  state.counters["longest_event_turn_ms"] = longestTurn;
  state.counters["cancel_ms"] = cancel;
}
BENCHMARK(BM_PerformanceTest400ScenariosCancelled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
