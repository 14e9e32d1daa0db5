/*
 * Samples the fitted value at whole-year return periods and joins the samples into one curve.
 * SetData retitles the y axis for the quantity, rebuilds the curve only for a fitted model, and
 * then sets the reference lines at the marked period.
 */
#include "ui/plots/plot_extreme_value_return_period.h"

#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "ui/plots/extreme_value_plot_parts.h"

namespace ui {

namespace {

// Both ends are included, so the curve has 100 - 3 + 1 = 98 points. A period of 1 year would make
// 1 - 1/T zero, where -ln(-ln(1 - 1/T)) has no finite value.
constexpr int kShortestPeriod = 3;
constexpr int kLongestPeriod = 100;

}  // namespace

CPlotExtremeValueReturnPeriod::CPlotExtremeValueReturnPeriod() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Extreme Wind Speed vs. Return Period";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Return Period";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "yrs";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Extreme Value";
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  SetAnalysisStyle();
}

CPlotExtremeValueReturnPeriod::~CPlotExtremeValueReturnPeriod() = default;

void CPlotExtremeValueReturnPeriod::SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit,
                                            std::int32_t quantityKind) {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = GetExtremeQuantityTitle(quantityKind);
  RemoveAllSeries();
  if (fit.IsFitted()) {
    std::vector<float> periods;
    std::vector<float> values;
    for (int years = kShortestPeriod; years <= kLongestPeriod; ++years) {
      periods.push_back(static_cast<float>(years));
      values.push_back(fit.GetSpeedForReturnPeriod(static_cast<float>(years)));
    }
    // The series has no label, only the fit's name as its units.
    AddXYSeries(periods, values, m_crCurveColor, {}, fit.m_sName, true, plotting::STYLE_LINE, false);
  }
  const float speed = fit.GetSpeedForReturnPeriod(kMarkedReturnPeriod);
  SetCrossingReferenceLines(*this, fit, kMarkedReturnPeriod, speed, "50 yrs",
                            "50-yr extreme value = " + GetExtremeValueText(fit, speed));
  Refresh();
}

}  // namespace ui
