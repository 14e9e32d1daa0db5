// The long-term adjustments window on the long-term sites (ten years of
// ten-minute onsite data, twenty years of hourly reference data) with ten
// long-term reference datasets: the window opened on "Onsite vs.
// Reference" with its summary tables, from an adjustment that holds no
// comparison yet, and the shown display again after a change of "Filter
// by date range" and of "Compare concurrent time steps only".

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "bench/long_term_sites.h"
#include "bench/offscreen_application.h"
#include "bench/seeded_series.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"

namespace {

using aeolyx_engine_lib::CWorkbook;

// The sites, nine more hourly references beside "Ref", and all ten as the
// workbook's long-term references.
struct SSites {
  SSites() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::bench::AddLongTermSites(workbook);
    std::vector<std::string> references{"Ref"};
    std::uint32_t seed = 100;
    for (int i = 2; i <= 10; ++i) {
      const std::string id = "Ref" + std::to_string(i);
      aeolyx_engine_lib::CDataFrame& frame = *aeolyx_engine_lib::testing::AddDataset(workbook, id, nullptr, 0).m_pDataFrame;
      aeolyx_engine_lib::testing::SetGrid(frame, "2000-01-01T00:00:00Z", aeolyx_engine_lib::kMicrosecondsPerHour,
                                          aeolyx_engine_lib::bench::kTwentyYearsOfHours);
      for (const auto& c : aeolyx_engine_lib::bench::kSeededQuantities) {
        aeolyx_engine_lib::testing::AddColumn(frame, c.m_sID, c.m_iType, 1, 10.0f)
            .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey()) = aeolyx_engine_lib::bench::MakeSeededValues(
            aeolyx_engine_lib::bench::kTwentyYearsOfHours, 24, seed++, c.m_fBase, c.m_fSwing, c.m_iType == 5);
      }
      references.push_back(id);
    }
    workbook.SetLongTermReferenceDatasets(references, true);
    pAdjustment = &aeolyx_engine_lib::bench::AddSiteAdjustment(workbook);
  }
  CWorkbook workbook;
  aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = nullptr;
};

SSites& Sites() {
  static SSites* sites = new SSites;
  return *sites;
}

ui::CPageReviseLTAOnsiteVsReference* FirstPage(ui::CDlgReviseLongTermAdjustments& dialog) {
  ui::CEmbeddedPropertySheet* pSheet =
      dialog.GetScalingSheet() != nullptr ? dialog.GetScalingSheet() : dialog.GetExtensionSheet();
  return pSheet != nullptr ? dynamic_cast<ui::CPageReviseLTAOnsiteVsReference*>(pSheet->GetPage(0)) : nullptr;
}

// Opened from an adjustment without its comparisons: the concurrent data,
// the candidates' comparison and the tables are all made.
void BM_OpenOnOnsiteVsReference(benchmark::State& state) {
  SSites& s = Sites();
  for (auto _ : state) {
    state.PauseTiming();
    s.pAdjustment->ResetResults();
    state.ResumeTiming();
    ui::CDlgReviseLongTermAdjustments dialog(s.workbook, nullptr);
    dialog.resize(1440, 860);
    dialog.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(FirstPage(dialog));
  }
}
BENCHMARK(BM_OpenOnOnsiteVsReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

struct SOpenWindow {
  SOpenWindow() : dialog(Sites().workbook, nullptr) {
    dialog.resize(1440, 860);
    dialog.show();
    QCoreApplication::processEvents();
    pPage = FirstPage(dialog);
  }
  ui::CDlgReviseLongTermAdjustments dialog;
  ui::CPageReviseLTAOnsiteVsReference* pPage = nullptr;
};

SOpenWindow& OpenWindow() {
  static SOpenWindow* window = new SOpenWindow;
  return *window;
}

// "Filter by date range" switched: the summary tables again.
void BM_FilterChangeOnSummaryTables(benchmark::State& state) {
  SOpenWindow& w = OpenWindow();
  w.pPage->SetDisplayKind(0);
  auto* pFilter = ui::FindControlAs<QCheckBox>(*w.pPage, ui::CPageReviseLTAOnsiteVsReference::kFilterID);
  for (auto _ : state) {
    pFilter->click();
  }
}
BENCHMARK(BM_FilterChangeOnSummaryTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// "Compare concurrent time steps only" switched on the summary graphs.
void BM_ConcurrentSwitchOnSummaryGraphs(benchmark::State& state) {
  SOpenWindow& w = OpenWindow();
  w.pPage->SetDisplayKind(1);
  bool bConcurrent = w.pPage->m_bCompareConcurrentOnly;
  for (auto _ : state) {
    bConcurrent = !bConcurrent;
    w.pPage->SetCompareConcurrentOnly(bConcurrent);
  }
}
BENCHMARK(BM_ConcurrentSwitchOnSummaryGraphs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
