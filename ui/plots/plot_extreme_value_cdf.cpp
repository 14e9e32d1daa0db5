/*
 * Rebuilds a Gumbel fit's plot on a plain probability scale at each SetData call. The peaks are
 * added whatever the state of the fit, while the adjusted points and the curve need a completed
 * one. The reference lines and the refresh come last, on both paths.
 */
#include "ui/plots/plot_extreme_value_cdf.h"

#include <cmath>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "ui/plots/extreme_value_plot_parts.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

// The annual probability of not exceeding the 50-year value.
constexpr float kFiftyYearProbability = 0.98f;

}  // namespace

CPlotExtremeValueCDF::CPlotExtremeValueCDF() {
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] = "Cumulative Distribution Function";
  SetAnalysisStyle();
  m_plot.SetAutoAxisTitles(false);
}

CPlotExtremeValueCDF::~CPlotExtremeValueCDF() = default;

void CPlotExtremeValueCDF::SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind) {
  plotting::MPlotRectangularSettings& texts = m_plot.GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = GetExtremeFittedAxisLabel(fit, quantityKind);
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] =
      HasUnitExponent(fit) ? "Cumulative Probability, F(U*)" : "Cumulative Probability, F(q*)";

  m_plot.RemoveAllSeries();
  m_plot.AddXYSeries(fit.m_afTransformedValues, fit.m_afAnnualProbabilities, m_crPeaksColor, "Annualized peaks", {},
                     true, plotting::STYLE_MARKERS, false);
  if (fit.IsFitted()) {
    std::vector<float> x;
    std::vector<float> probabilities;
    GetValidAdjustedPoints(fit, x, probabilities);
    for (float& p : probabilities) {
      // The adjusted points arrive as reduced variates, so the Gumbel function turns them into
      // probabilities for this y axis: 0 becomes about 0.368 and 3.902 becomes 0.98.
      p = std::exp(-std::exp(-p));
    }
    AddHiddenAdjustedPoints(m_plot, x, probabilities, m_crAdjustedColor, m_crAdjustedBorderColor);
    std::vector<float> axis;
    std::vector<float> curve;
    fit.GetFittedCDF(axis, curve, false);
    m_plot.AddXYSeries(axis, curve, m_crFitColor, "Best-fit Gumbel", {}, true, plotting::STYLE_LINE, false);
  }

  const std::string value = GetExtremeValueText(fit, fit.GetSpeedForReturnPeriod(kMarkedReturnPeriod));
  // The crossing lies at the transformed value, the variable of the x axis, while the label quotes
  // the speed. Its height is 1 - 1/50 = 0.98.
  SetCrossingReferenceLines(m_plot, fit, fit.GetTransformedValueForReturnPeriod(kMarkedReturnPeriod), kFiftyYearProbability,
                            "50-yr extreme value = " + value, "F(U*) = 0.98:  50-yr extreme value = " + value);
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
