// "Correlate Speed" of the long-term adjustments window on the long-term
// sites (ten years of ten-minute onsite data on twenty years of hourly
// reference data): the page shown with its four default algorithms already
// fitted, and the total-least-squares panel of 12 sectors and 4 yearly
// divisions shown again after an edit (stored, refitted, plot and table
// redrawn).

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>

#include <memory>

#include "bench/long_term_sites.h"
#include "bench/offscreen_application.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/workbook/workbook.h"
#include "ui/longterm/dlg_mcp_algorithm_settings_curve_fit.h"
#include "ui/longterm/page_revise_lta_correlate_hws.h"
#include "widgets/control_ids.h"

namespace {

struct SSites {
  SSites() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::bench::AddLongTermSites(workbook);
    pAdjustment = &aeolyx_engine_lib::bench::AddSiteAdjustment(workbook);
    for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
      pAdjustment->RunMCPAlgorithm(i);
    }
  }
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = nullptr;
};

SSites& Sites() {
  static SSites* sites = new SSites;
  return *sites;
}

std::unique_ptr<ui::CPageReviseLTACorrelateHWS> ShowPage(SSites& s) {
  auto pPage = std::make_unique<ui::CPageReviseLTACorrelateHWS>(&s.workbook, s.pAdjustment->GetID());
  pPage->resize(1200, 560);
  pPage->show();
  pPage->OnSetActive();
  QCoreApplication::processEvents();
  return pPage;
}

// The four default algorithms fitted before: panels made, settings and
// fits shown, the selected panel drawn.
void BM_CorrelateSpeedShown(benchmark::State& state) {
  SSites& s = Sites();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ShowPage(s));
  }
}
BENCHMARK(BM_CorrelateSpeedShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// "Force zero intercept" switched in the total-least-squares panel.
void BM_TotalLeastSquaresEdit(benchmark::State& state) {
  SSites& s = Sites();
  {
    std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmSettings> settings =
        s.pAdjustment->m_apSpeedAlgorithms[1]->GetSettings().Clone();
    settings->m_nDirectionSectors = 12;
    settings->m_nYearDivisions = 4;
    aeolyx_engine_lib::CWorkbookChangerLTA(s.workbook).SetSpeedAlgorithmSettings(s.pAdjustment->GetID(), 1, *settings);
  }
  auto pPage = ShowPage(s);
  pPage->SelectAlgorithm(1);
  auto* pForceZero = ui::FindControlAs<QCheckBox>(*pPage->GetPanels()[1],
                                                  ui::CDlgMCPAlgorithmSettingsSimpleCurveFit::kForceZeroID);
  for (auto _ : state) {
    pForceZero->click();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_TotalLeastSquaresEdit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
