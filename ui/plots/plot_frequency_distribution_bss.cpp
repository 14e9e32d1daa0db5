/*
 * Draws a speed histogram with its Weibull and Rayleigh curves over a band that depends on the
 * reference speed. SetData starts from nothing each time: the bars go in first, then the curves
 * worth drawing, then the background, the band and the texts, with Refresh at the end. AddCurve
 * works out each curve's mean, which decides whether it is drawn and appears in its label.
 */
#include "ui/plots/plot_frequency_distribution_bss.h"

#include <cmath>
#include <string>

#include "engine/analysis/statistics/distributions/frequency_by_bin_bss.h"
#include "engine/foundation/display/number_format.h"
#include "ui/plots/series_units.h"

namespace ui {

namespace {

constexpr float kBandFrom = 0.2f;
constexpr float kBandTo = 0.4f;
// A curve of a smaller mean is no fit worth drawing (an unfitted scale).
constexpr double kSmallestMean = 0.1;
constexpr int kCurveDecimals = 3;

std::string CurveNumber(double value) {
  return utilities::FloatToString(static_cast<float>(value), utilities::FLOAT_TEXT_FIXED_DECIMALS, kCurveDecimals,
                                  true);
}

// "Weibull with k = 2.000, mean = 7.090 m/s"; nothing for a curve whose
// mean is not above the smallest.
void AddCurve(plotting::MPlotCurvilinear& plot, const aeolyx_engine_lib::SWeibullCurve& curve,
              const std::string& name, bool showK) {
  const double k = curve.m_Weibull.m_fK;
  // The mean of a Weibull distribution is A * Γ(1 + 1/k): k = 2 and A = 8 give 8 * 0.8862 = 7.090.
  // A k of zero or less would break the division or the formula, so it counts as mean 0 and draws
  // nothing.
  const double mean = k > 0.0 ? curve.m_Weibull.m_fA * std::tgamma(1.0 + 1.0 / k) : 0.0;
  // The negated form also turns away a mean that is not a number, which a plain "less or equal"
  // would let through.
  if (!(mean > kSmallestMean)) {
    return;
  }
  std::string label = name + " with ";
  if (showK) {
    label += "k = " + CurveNumber(k) + ", ";
  }
  label += "mean = " + CurveNumber(mean) + " m/s";
  plot.AddXYSeries(curve.m_afSpeed, curve.m_afFrequency, static_cast<platform::ColorRef>(curve.m_iColor), label,
                   "%", true, plotting::STYLE_LINE, false);
}

}  // namespace

CPlotFrequencyDistributionBSS::CPlotFrequencyDistributionBSS() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Frequency Distribution";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Frequency";
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_TOP_RIGHT;
}

CPlotFrequencyDistributionBSS::~CPlotFrequencyDistributionBSS() = default;

void CPlotFrequencyDistributionBSS::SetData(const aeolyx_engine_lib::CVizadivaFrequencyByBinBSS& result,
                                            bool showScaledWeibull, float referenceSpeed) {
  RemoveAllSeries();
  AddBinnedBarSeries(result.m_FrequencyByBin.m_afEdges, result.m_FrequencyByBin.GetFrequencies(),
                     static_cast<platform::ColorRef>(result.m_iBarColor), result.m_sColumnLabel, "%");
  AddCurve(*this, result.m_FittedCurve, "Weibull", true);
  if (showScaledWeibull) {
    // Has the same name as the fitted curve; k and the mean in the label tell them apart.
    AddCurve(*this, result.m_ScaledCurve, "Weibull", true);
  }
  AddCurve(*this, result.m_RayleighCurve, "Rayleigh", false);
  m_settings.m_crBackground = platform::MakeColorRef(244, 244, 244);
  // A band is added on every call, so without this the bands of earlier reference speeds would
  // remain.
  ClearShadedBands();
  plotting::SHighlightBand band;
  band.bXRange = true;
  // A reference speed of 50 m/s gives a band from 10 to 20 m/s.
  band.fXFrom = kBandFrom * referenceSpeed;
  band.fXTo = kBandTo * referenceSpeed;
  band.crColor = platform::kWhite;
  AddShadedBands({band});
  // The text spells out both factors, so it has to change together with kBandFrom and kBandTo.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = "Highlighted range is 0.2Vref to 0.4Vref";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Wind Speed";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = GetSeriesUnitsText(result.m_FrequencyByBin);
  Refresh();
}

}  // namespace ui
