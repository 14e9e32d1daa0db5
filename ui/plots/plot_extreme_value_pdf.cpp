/*
 * Turns a Gumbel fit into a bar series of the peaks' density and, when the model is fitted, a
 * curve over it. SetData clears the old series first and returns early without bins or peaks, so
 * the axis titles of the previous data then stay. Bars and curve share one units text.
 */
#include "ui/plots/plot_extreme_value_pdf.h"

#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "ui/plots/extreme_value_plot_parts.h"

namespace ui {

CPlotExtremeValuePDF::CPlotExtremeValuePDF() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Frequency Histogram";
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  SetAnalysisStyle();
}

CPlotExtremeValuePDF::~CPlotExtremeValuePDF() = default;

void CPlotExtremeValuePDF::SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind) {
  RemoveAllSeries();
  // No peak, no density: the bins of no value hold nothing to draw.
  if (fit.m_afHistogramBinEdges.size() < 2 || fit.m_afValues.empty()) {
    Refresh();
    return;
  }
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = GetExtremeFittedAxisLabel(fit, quantityKind);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] =
      HasUnitExponent(fit) ? "Probability Density, f(U*)" : "Probability Density, f(q*)";
  // A density is per unit of the fitted variable; the series' units title
  // the axis.
  const std::string label = fit.GetLabel();
  // For "m/s" this gives "1/(m/s)"; an empty label gives no units instead of "1/()".
  const std::string units = label.empty() ? std::string() : "1/(" + label + ")";

  AddBinnedBarSeries(fit.m_afHistogramBinEdges, fit.m_afHistogramDensity, m_crPeaksColor, "Annualized peaks", units);
  if (fit.IsFitted()) {
    std::vector<float> axis;
    std::vector<float> density;
    fit.GetFittedPDF(axis, density, false);
    // The axis holds interval ends and the density one value per interval: 100 grid points give 99
    // midpoints.
    AddXYSeries(utilities::GetMidpoints(axis), density, m_crFitColor, "Best-fit Gumbel", units, true,
                plotting::STYLE_LINE, false);
  }
  Refresh();
}

}  // namespace ui
