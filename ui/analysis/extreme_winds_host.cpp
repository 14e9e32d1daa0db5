/*
 * Builds the three extreme-wind method pages with their tabs and fills the host's two tables from
 * a computed unit. The pages are owned by m_apPages, while m_vecPages lists them in the same
 * order, so a tab's index is also its page's index.
 */
#include "ui/analysis/extreme_winds_host.h"

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "grids/formatters/extreme_wind_observations_table.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/dlg_analyze_extreme_winds_ewts.h"
#include "ui/analysis/dlg_analyze_extreme_winds_mis.h"
#include "ui/analysis/dlg_analyze_extreme_winds_pp.h"
#include "widgets/dialogs/smart_controls.h"

namespace ui {

CExtremeWindPages::CExtremeWindPages(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                     CDlgAnalyzeExtremeWindsBase::ICallbackXWA* pCallback, QWidget* pHost,
                                     CSmartTabCtrl& tabs)
    : m_apPages{std::make_unique<CDlgAnalyzeExtremeWindsPP>(pWorkbook, pCallback, pHost),
                std::make_unique<CDlgAnalyzeExtremeWindsMIS>(pWorkbook, pCallback, pHost),
                std::make_unique<CDlgAnalyzeExtremeWindsEWTS>(pWorkbook, pCallback, pHost)} {
  // Parallel to the order in which m_apPages is initialised; a page moved there needs its caption
  // moved here.
  const std::array<const char*, 3> captions{"Periodic Maxima", "Method of Independent Storms", "EWTS II"};
  // The first tab added to an empty bar becomes current and emits currentChanged, which would
  // reach the host before the pages are complete. The block lasts to the end of the constructor.
  const QSignalBlocker block(&tabs);
  for (std::size_t i = 0; i < m_apPages.size(); ++i) {
    m_vecPages.push_back(m_apPages[i].get());
    tabs.addTab(QString::fromUtf8(captions[i]));
  }
  for (CDlgAnalyzeExtremeWindsBase* pPage : m_vecPages) {
    pPage->CreateTabWindow(pHost);
  }
}

CExtremeWindPages::~CExtremeWindPages() = default;

void FillExtremeWindTables(const aeolyx_engine_lib::CVizadivaExtremeWind& unit, CGridFormattedData& observations,
                           CGridFormattedData& results, std::array<std::unique_ptr<CGridFormatter>, 2>& formatters) {
  auto pObservations = std::make_unique<CGridFormatterExtremeWindObservations>(unit);
  // Gusts are switched on only when the unit counted at least one gust value.
  pObservations->m_bGusts = unit.m_statsGusts.m_nCount > 0;
  pObservations->m_nDecimalsSpeed = unit.m_nDecimalsSpeed;
  pObservations->m_nDecimalsDirection = unit.m_nDecimalsDirection;
  // Stored in the caller's array before being displayed, so the formatters outlive this call.
  formatters[0] = std::move(pObservations);
  formatters[1] = std::make_unique<CGridFormatterExtremeWindsResults>(unit.m_results);
  observations.DisplayFormatter(*formatters[0], true);
  results.DisplayFormatter(*formatters[1], true);
}

}  // namespace ui
