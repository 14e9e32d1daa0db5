/*
 * Shows a Gumbel fit with its probabilities turned into reduced variates, so that the y values of
 * all series and of the reference line share one scale. Peaks and fitted curve come as
 * probabilities and pass through AddReducedVariates, whereas the adjusted points are variates
 * already. Without a completed fit only the peaks are added as a series.
 */
#include "ui/plots/plot_extreme_value_linearized_cdf.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/display/number_format.h"
#include "ui/plots/extreme_value_plot_parts.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

constexpr int kReducedVariateDigits = 4;

// The points whose probability has a reduced variate -ln(-ln F); F of 0
// or less would give an infinite one.
void AddReducedVariates(const std::vector<float>& x, const std::vector<float>& probabilities,
                        std::vector<float>& keptX, std::vector<float>& variates) {
  // Stopping at the shorter list keeps both reads in range. Results are appended as pairs and
  // nothing is cleared, so callers hand in empty vectors.
  const std::size_t n = std::min(x.size(), probabilities.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (probabilities[i] > 0.0f) {
      keptX.push_back(x[i]);
      // A probability of 0.98 gives about 3.902, and one of 0.368 gives about 0.
      variates.push_back(-std::log(-std::log(probabilities[i])));
    }
  }
}

}  // namespace

CPlotExtremeValueLinearizedCDF::CPlotExtremeValueLinearizedCDF() {
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] =
      "Linearized Cumulative Distribution Function";
  SetAnalysisStyle();
  m_plot.SetAutoAxisTitles(false);
}

CPlotExtremeValueLinearizedCDF::~CPlotExtremeValueLinearizedCDF() = default;

void CPlotExtremeValueLinearizedCDF::SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit,
                                             std::int32_t quantityKind) {
  plotting::MPlotRectangularSettings& texts = m_plot.GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = GetExtremeFittedAxisLabel(fit, quantityKind);
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] =
      HasUnitExponent(fit) ? "Reduced Variate, -ln(-ln(F(U*)))" : "Reduced Variate, -ln(-ln(F(q*)))";

  m_plot.RemoveAllSeries();
  std::vector<float> peaks;
  std::vector<float> variates;
  AddReducedVariates(fit.m_afTransformedValues, fit.m_afAnnualProbabilities, peaks, variates);
  m_plot.AddXYSeries(peaks, variates, m_crPeaksColor, "Annualized peaks", {}, true, plotting::STYLE_MARKERS, false);
  if (fit.IsFitted()) {
    // The plain least-squares fit keeps the plotting positions as they
    // are, so only the other methods have adjusted points to show.
    if (fit.m_Settings.m_eMethod != aeolyx_engine_lib::CVizadivaSettingsGumbelFit::SIMPLE) {
      std::vector<float> x;
      std::vector<float> adjusted;
      // No conversion follows here, unlike in the cumulative plot, which has to turn these same
      // values back into probabilities.
      GetValidAdjustedPoints(fit, x, adjusted);
      AddHiddenAdjustedPoints(m_plot, x, adjusted, m_crAdjustedColor, m_crAdjustedBorderColor);
    }
    std::vector<float> axis;
    std::vector<float> curve;
    fit.GetFittedCDF(axis, curve, false);
    std::vector<float> lineX;
    std::vector<float> line;
    // Taking the double logarithm undoes the Gumbel function and leaves a line in x. Curve points
    // whose probability is 0 drop out, so the line may start later than the axis values do.
    AddReducedVariates(axis, curve, lineX, line);
    m_plot.AddXYSeries(lineX, line, m_crFitColor, "Best-fit Gumbel", {}, true, plotting::STYLE_LINE, false);
  }

  // The horizontal line needs its height in variates too: 0.98 becomes about 3.902, and passing
  // the probability itself would place the line far below the 50-year point.
  const float fiftyYearVariate = -std::log(-std::log(0.98f));
  const std::string value = GetExtremeValueText(fit, fit.GetSpeedForReturnPeriod(kMarkedReturnPeriod));
  SetCrossingReferenceLines(
      m_plot, fit, fit.GetTransformedValueForReturnPeriod(kMarkedReturnPeriod), fiftyYearVariate,
      "50-yr extreme value = " + value,
      "-ln(-ln(0.98)) = " +
          utilities::FloatToString(fiftyYearVariate, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, kReducedVariateDigits,
                                   true) +
          ":  50-yr extreme value = " + value);
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
