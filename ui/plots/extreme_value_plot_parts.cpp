/*
 * Builds the texts and plot additions for a Gumbel fit from the fit object passed in, keeping no
 * state between calls. The quantity name feeds the title, and the title feeds the speed axis
 * label. The fitted axis label takes the name directly and also depends on the exponent test. The
 * remaining functions change a plot or fill the caller's vectors.
 */
#include "ui/plots/extreme_value_plot_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/display/number_format.h"
#include "plotting/plot_curvilinear.h"

namespace ui {

namespace {

constexpr float kExponentTolerance = 0.0001f;

}  // namespace

std::string GetExtremeQuantityName(std::int32_t quantityKind) {
  switch (quantityKind) {
    case 0:
      return "Wind Speed";
    case 1:
      return "Gust";
    default:
      return {};
  }
}

bool HasUnitExponent(const aeolyx_engine_lib::CVizadivaGumbelFit& fit) {
  const float exponent = fit.m_Settings.m_fExponent;
  // The difference is relative to the exponent: 1.00005 gives about 0.00005 and passes, 2 gives
  // 0.5 and fails. Testing for zero first keeps the division from running on 0.
  return exponent != 0.0f && std::fabs((exponent - 1.0f) / exponent) <= kExponentTolerance;
}

namespace {

// The label must arrive with its bracket already open: "Extreme Gust (U" with "m/s" becomes
// "Extreme Gust (U, m/s)", and with empty units "Extreme Gust (U)".
std::string Bracketed(std::string label, const std::string& units) {
  if (!units.empty()) {
    label += ", " + units;
  }
  return label + ")";
}

}  // namespace

std::string GetExtremeQuantityTitle(std::int32_t quantityKind) {
  const std::string name = GetExtremeQuantityName(quantityKind);
  return "Extreme " + (name.empty() ? std::string("Value") : name);
}

std::string GetExtremeFittedAxisLabel(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind) {
  const std::string name = GetExtremeQuantityName(quantityKind);
  // Both conditions are needed for U: kind 2 has no name, so it gets "Extreme Value (q" even at
  // exponent 1.
  return Bracketed(HasUnitExponent(fit) && !name.empty() ? "Extreme " + name + " (U" : "Extreme Value (q",
                   fit.GetLabel());
}

std::string GetExtremeSpeedAxisLabel(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind) {
  return Bracketed(GetExtremeQuantityTitle(quantityKind) + " (U", fit.m_sName);
}

std::string GetExtremeValueText(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, float value) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, static_cast<int>(fit.m_nDecimals),
                                  true) +
         " " + fit.m_sName;
}

void SetCrossingReferenceLines(plotting::MPlotRectangular& plot, const aeolyx_engine_lib::CVizadivaGumbelFit& fit,
                               float x, float y, const std::string& verticalText, const std::string& horizontalText) {
  // Clearing comes before the fit test so that a plot whose new fit failed doesn't keep the lines
  // of the previous one.
  plot.ClearCustomAxisLabels();
  if (!fit.IsFitted()) {
    return;
  }
  plot.AddCustomXAxisLabel(x, y, verticalText);
  plot.AddCustomYAxisLabel(y, x, horizontalText);
}

void GetValidAdjustedPoints(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::vector<float>& x,
                            std::vector<float>& variates) {
  // The smallest of the three sizes bounds both copies, keeping the outputs paired by index: a
  // count of 8 with 10 values and 9 variates yields 8 points.
  const auto used = static_cast<std::ptrdiff_t>(std::min<std::size_t>(
      {static_cast<std::size_t>(fit.m_nFitValueCount), fit.m_afFitValues.size(), fit.m_afFitReducedVariates.size()}));
  x.assign(fit.m_afFitValues.begin(), fit.m_afFitValues.begin() + used);
  variates.assign(fit.m_afFitReducedVariates.begin(), fit.m_afFitReducedVariates.begin() + used);
}

void AddHiddenAdjustedPoints(plotting::MPlotCurvilinear& plot, const std::vector<float>& x,
                             const std::vector<float>& y, platform::ColorRef color, platform::ColorRef borderColor) {
  if (!plot.AddXYSeries(x, y, color, "Adjusted plotting positions", {}, false, plotting::STYLE_MARKERS, false)) {
    return;
  }
  // The last channel is taken to be the series just added, so this must stay after the failure
  // return and before any other series is added.
  plotting::CChannelProperties& channel = plot.GetCurvilinearSettings().m_channels.back();
  channel.m_bBorder = true;
  channel.m_crBorderColor = borderColor;
}

}  // namespace ui
