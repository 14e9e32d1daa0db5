#include "ui/plots/plot_extreme_value_ewts.h"

#include <vector>

#include "engine/analysis/statistics/extremes/extreme_wind_ewts.h"

namespace ui {

namespace {

// The y axis is fixed to this height, which the site's line spans.
constexpr float kHighestRatio = 14.0f;

}  // namespace

CPlotExtremeValueEWTS::CPlotExtremeValueEWTS() {
  m_rectSettings.yAxis.fixedMinimum = true;
  m_rectSettings.yAxis.minimum = 0.0f;
  m_rectSettings.yAxis.fixedMaximum = true;
  m_rectSettings.yAxis.maximum = kHighestRatio;
  SetAutoAxisTitles(false);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Vref / Vave";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Weibull k";
  SetDoubleBuffered(true);
}

CPlotExtremeValueEWTS::~CPlotExtremeValueEWTS() = default;

void CPlotExtremeValueEWTS::SetData(const aeolyx_engine_lib::CVizadivaExtremeWindEWTS& result) {
  RemoveAllSeries();
  m_rectSettings.xAxis.fixedMinimum = true;
  m_rectSettings.xAxis.minimum = result.m_fCurveKStart;
  m_rectSettings.xAxis.fixedMaximum = true;
  m_rectSettings.xAxis.maximum = result.m_fCurveKEnd;
  // The method's ratios are functions of k alone: they stand without data.
  AddXYSeries(result.m_afCurveK, result.m_afRatioExact, platform::MakeColorRef(115, 192, 60), "Exact", {}, true,
              plotting::STYLE_LINE, false);
  AddXYSeries(result.m_afCurveK, result.m_afRatioGumbel, platform::MakeColorRef(240, 86, 32), "Gumbel", {}, true,
              plotting::STYLE_LINE, false);
  AddXYSeries(result.m_afCurveK, result.m_afRatioDavenport, platform::MakeColorRef(60, 54, 142), "Davenport", {},
              true, plotting::STYLE_LINE, false);
  for (plotting::CChannelPropertiesMPlot& channel : m_curvSettings.m_channels) {
    channel.m_bStandsWithoutData = true;
  }
  // The site's k, from the speeds counted: none where no speed was.
  const float k = result.m_fWeibullK;
  if (result.m_nCount > 0 && k > 0.0f) {
    AddXYSeries({k, k}, {0.0f, kHighestRatio}, platform::kBlack, {}, {}, true, plotting::STYLE_LINE, false);
  }
  Refresh();
}

}  // namespace ui
