#include "ui/plots/plot_weibull_comparison.h"

#include <QString>
#include <vector>

#include "engine/analysis/statistics/distributions/weibull_comparison.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/series_units.h"

namespace ui {

namespace {

struct SFitCurve {
  const char* m_sName;
  std::vector<float> aeolyx_engine_lib::CVizadivaWeibullComparison::*m_pCurve;
  platform::ColorRef m_crColor;
};

using aeolyx_engine_lib::CVizadivaWeibullComparison;
const SFitCurve kFitCurves[] = {
    {"Maximum likelihood", &CVizadivaWeibullComparison::m_afMaximumLikelihoodCurve, platform::MakeColorRef(180, 61, 63)},
    {"Least squares", &CVizadivaWeibullComparison::m_afLeastSquaresCurve, platform::MakeColorRef(164, 164, 164)},
    {"ZIdP", &CVizadivaWeibullComparison::m_afZIdPCurve, platform::MakeColorRef(54, 80, 124)},
    {"Layoutra", &CVizadivaWeibullComparison::m_afLayoutraCurve, platform::MakeColorRef(228, 186, 45)},
};
constexpr platform::ColorRef kDataColor = platform::MakeColorRef(199, 233, 192);

}  // namespace

CPlotWeibullComparison::CPlotWeibullComparison() {
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Wind Speed";
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Frequency";
  SetAnalysisStyle();
  m_plot.SetAutoAxisTitles(false);
}

CPlotWeibullComparison::~CPlotWeibullComparison() = default;

void CPlotWeibullComparison::SetData(const CVizadivaWeibullComparison& unit) {
  const std::vector<float> frequencies = unit.m_Histogram.GetFrequencies();
  const plotting::MPlotVisibilitySettings visibility = m_plot.GetVisibilitySettings();
  const plotting::CSettingsGroupMPlotCurvilinear group = m_plot.GetSettingsGroup();
  m_plot.RemoveAllSeries();
  if (!unit.m_afCurveSpeeds.empty()) {
    for (const SFitCurve& curve : kFitCurves) {
      m_plot.AddXYSeries(unit.m_afCurveSpeeds, unit.*curve.m_pCurve, curve.m_crColor, curve.m_sName, "%", true,
                         plotting::STYLE_LINE, false);
    }
  }
  if (!frequencies.empty()) {
    m_plot.AddBinnedBarSeries(unit.m_Histogram.m_afEdges, frequencies, kDataColor, "Actual data", "%");
  }
  m_plot.ApplySettingsGroup(group, true, false);
  m_plot.ApplyVisibilitySettings(visibility);
  m_plot.SetTitle(::utilities::JoinWithCommaSpace(QStringLiteral("Wind Speed Frequency Distribution"),
                                                  QString::fromUtf8(unit.m_sCaption))
                      .toStdString());
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = unit.m_sColumnLabel;
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_UNITS] = GetSeriesUnitsText(unit.m_Histogram);
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
