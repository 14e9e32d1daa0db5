/*
 * Shows one inflow quantity by direction sector on a rose, with a series per sensor pair. SetData
 * clears the old series, sets the texts, and has shared helpers pick each pair's values, colour
 * and label. Both of its paths end in RefreshPlotAndLegend, so an empty result also updates the
 * display.
 */
#include "ui/plots/plot_inflow_angle_rose.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "ui/plots/inflow_angle_series.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

CPlotInflowAngleRose::CPlotInflowAngleRose() { SetAnalysisStyle(); }

CPlotInflowAngleRose::~CPlotInflowAngleRose() = default;

void CPlotInflowAngleRose::SetData(const aeolyx_engine_lib::CVizadivaInflowAngleBySector& unit,
                                   std::int32_t quantity) {
  m_rose.ClearData();
  if (unit.m_aBins.empty()) {
    RefreshPlotAndLegend(*this);
    return;
  }
  plotting::MPlotPolarSettings& polar = m_rose.GetPolarSettings();
  polar.m_strTitle = GetInflowQuantityTitle(quantity);
  polar.m_strRadialUnits = GetInflowQuantityUnits(quantity);
  // These point into the unit's own bins, so they hold only while that list is unchanged.
  std::vector<const aeolyx_engine_lib::CVizadivaInflowAngleBin*> bins;
  for (const aeolyx_engine_lib::CVizadivaInflowAngleBySectorBin& bin : unit.m_aBins) {
    bins.push_back(&bin);
  }
  for (std::size_t pair = 0; pair < GetInflowPairCount(unit); ++pair) {
    m_rose.AddSeries(GetInflowQuantityValues(bins, pair, quantity), GetInflowPairColor(unit, pair),
                     GetInflowPairLabel(unit, pair), true);
    // Must follow AddSeries, as back() has to be the channel of the series just added.
    m_rose.GetRoseSettings().m_channels.back().m_sUnits = polar.m_strRadialUnits;
  }
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
