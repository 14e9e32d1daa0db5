/*
 * Draws annual means as markers and the best-fit normal exceedance as a line, both in percent.
 * SetData rebuilds both series from the unit and carries the user's settings across the rebuild.
 */
#include "ui/plots/plot_probability_of_exceedence.h"

#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "ui/plots/series_units.h"

namespace ui {

CPlotProbabilityOfExceedence::CPlotProbabilityOfExceedence() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Probability of Exceedence";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Annual Mean";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Probability Of Exceedence";
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
  SetAnalysisStyle();
}

CPlotProbabilityOfExceedence::~CPlotProbabilityOfExceedence() = default;

void CPlotProbabilityOfExceedence::SetData(const aeolyx_engine_lib::CVizadivaProbabilityOfExceedence& unit) {
  // Read before the series are removed and applied once both exist again, so that the saved series
  // styles have series to go to.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  AddXYSeries(unit.m_afSortedValues, unit.m_afExceedance, m_crPointsColor, "Annual Means", "%", true,
              plotting::STYLE_MARKERS, false);
  AddXYSeries(unit.m_afNormalValues, unit.m_afNormalExceedance, m_crFitColor, "Best-Fit Normal Distribution", "%",
              true, plotting::STYLE_LINE, false);
  ApplySettingsGroup(group, true, false);
  // Set after the saved settings, so the axis shows the units of the unit now plotted.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = GetSeriesUnitsText(unit);
  Refresh();
}

}  // namespace ui
