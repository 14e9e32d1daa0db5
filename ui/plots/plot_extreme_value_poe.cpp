/*
 * Plots each peak's annual exceedance probability as a marker and the fitted exceedance as a line,
 * against speed on a logarithmic y axis. SetData rebuilds both from the fit and then sets the
 * lines crossing at the 50-year value.
 */
#include "ui/plots/plot_extreme_value_poe.h"

#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "ui/plots/extreme_value_plot_parts.h"

namespace ui {

namespace {

// Equals 1/50, so it has to agree with kMarkedReturnPeriod and with the "0.02" written out in
// SetData's text.
constexpr float kFiftyYearExceedance = 0.02f;

}  // namespace

CPlotExtremeValuePOE::CPlotExtremeValuePOE() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Probability of Exceedence";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Probability of Exceedence, 1-F(U*)";
  m_rectSettings.yAxis.logarithmic = true;
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  SetAnalysisStyle();
}

CPlotExtremeValuePOE::~CPlotExtremeValuePOE() = default;

void CPlotExtremeValuePOE::SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind) {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = GetExtremeSpeedAxisLabel(fit, quantityKind);
  RemoveAllSeries();
  AddXYSeries(fit.m_afValues, fit.m_afAnnualExceedanceProbabilities, m_crPeaksColor, "Annualized peaks", {}, true,
              plotting::STYLE_MARKERS, false);
  if (fit.IsFitted()) {
    std::vector<float> speeds;
    std::vector<float> exceedance;
    fit.GetFittedExceedance(speeds, exceedance, false);
    AddXYSeries(speeds, exceedance, m_crFitColor, "Best-fit Gumbel", {}, true, plotting::STYLE_LINE, false);
  }
  // Asked even of an unfitted model, which answers -1; the helper also receives the fit and leaves
  // the lines out in that case.
  const float speed = fit.GetSpeedForReturnPeriod(kMarkedReturnPeriod);
  const std::string value = GetExtremeValueText(fit, speed);
  SetCrossingReferenceLines(*this, fit, speed, kFiftyYearExceedance, "50-yr extreme value = " + value,
                            "1-F(U*) = 0.02:  50-yr extreme value = " + value);
  Refresh();
}

}  // namespace ui
