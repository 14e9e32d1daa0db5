// "Synthesize Data" of the long-term adjustments window on the long-term
// sites (ten years of ten-minute onsite data on twenty years of hourly
// reference data, extended over the twenty years): "Extend Onsite Dataset"
// from a click to the extended dataset's views shown, the speed algorithm
// already fitted as the page's opening leaves it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPushButton>

#include <memory>

#include "bench/long_term_sites.h"
#include "bench/offscreen_application.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/workbook/workbook.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"
#include "widgets/control_ids.h"

namespace {

struct SSites {
  SSites() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::bench::AddLongTermSites(workbook);
    pAdjustment = &aeolyx_engine_lib::bench::AddSiteAdjustment(workbook);
    pPage = std::make_unique<ui::CPageReviseLTASynthesizeData>(&workbook, pAdjustment->GetID());
    pPage->resize(1440, 800);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
  }
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = nullptr;
  std::unique_ptr<ui::CPageReviseLTASynthesizeData> pPage;
};

SSites& Sites() {
  static SSites* sites = new SSites;
  return *sites;
}

// The synthesis, the views filled and painted.
void BM_ExtendOnsiteDatasetShowsTheViews(benchmark::State& state) {
  SSites& s = Sites();
  auto* pExtend = ui::FindControlAs<QPushButton>(*s.pPage, ui::CPageReviseLTASynthesizeData::kExtendID);
  for (auto _ : state) {
    state.PauseTiming();
    // The extension dropped, as any change of a setting drops it.
    s.pAdjustment->m_outputs.Invalidate();
    s.pPage->UpdateControls();
    state.ResumeTiming();
    pExtend->click();
    s.pPage->repaint();
    QCoreApplication::processEvents();
    if (!s.pPage->IsCurrent()) {
      state.SkipWithError("no extended dataset");
    }
  }
}
BENCHMARK(BM_ExtendOnsiteDatasetShowsTheViews)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
