/*
 * Shows r² per wind direction sector in two forms, as a line over 0 to 360 degrees and as a rose.
 * The constructors fix the titles and axis ranges, and each SetData replaces the single series
 * while carrying the existing settings across. The line plot works on its member m_plot, whereas
 * the rose is itself the plot and adds its series directly.
 */
#include "ui/plots/plot_correlation_by_sector.h"

#include <QString>
#include <vector>

#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/correlation/correlation_pairs.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/close_at_north.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {
namespace {

constexpr platform::ColorRef kCorrelationColor = platform::MakeColorRef(255, 0, 0);
// Serves as the title before any data and as the first part of the title once a filter is joined
// to it.
constexpr const char* kByLineTitle = "Correlation By Sector";

}  // namespace

CPlotCorrelationBySector::CPlotCorrelationBySector() {
  plotting::MPlotRectangularSettings& settings = m_plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_TITLE] = kByLineTitle;
  settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Sector Midpoint";
  settings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "\u00b0";
  // Both ends are fixed, so the axis spans the full circle whatever midpoints the data has.
  settings.xAxis.fixedMinimum = true;
  settings.xAxis.minimum = 0.0f;
  settings.xAxis.fixedMaximum = true;
  settings.xAxis.maximum = 360.0f;
  SetAnalysisStyle();
  m_plot.SetAutoAxisTitles(false);
}

CPlotCorrelationBySector::~CPlotCorrelationBySector() = default;

void CPlotCorrelationBySector::SetData(const aeolyx_engine_lib::CVizadivaCorrelationBySector& unit,
                                       const std::string& name) {
  // Saved before the series go, as the styles are applied to the new series further down.
  const plotting::CSettingsGroupMPlotCurvilinear group = m_plot.GetSettingsGroup();
  m_plot.RemoveAllSeries();
  std::vector<float> midpoints = unit.GetSectorCentres();
  std::vector<float> rSquared = unit.GetSectorRSquared();
  // Both lists are handed over together and before the series is added, because midpoints and r²
  // are paired by position.
  CloseAtNorth(midpoints, {&rSquared});
  m_plot.AddXYSeries(midpoints, rSquared, kCorrelationColor, name, "", true, plotting::STYLE_LINE, false);
  m_plot.ApplySettingsGroup(group, true, false);
  // A unit may have no filter; the description is then empty and the pointer is not followed.
  const std::string filter = unit.m_pFilter != nullptr ? unit.m_pFilter->m_sDescription : std::string();
  m_plot.SetTitle(::utilities::JoinWithCommaSpace(kByLineTitle, QString::fromUtf8(filter)).toStdString());
  m_plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "r\u00b2";
  RefreshPlotAndLegend(*this);
}

CPlotCorrelationBySectorRose::CPlotCorrelationBySectorRose() {
  m_polarSettings.m_strTitle = "Correlation (r\u00b2) By Sector";
  m_polarSettings.m_strRadialUnits.clear();
  SetAnalysisStyle();
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  plotting::MPlotAxis& radial = m_polarSettings.m_radialAxis;
  // r² lies between 0 and 1, so a fixed radial axis lets roses of different data be compared
  // directly.
  radial.fixedMinimum = true;
  radial.minimum = 0.0f;
  radial.fixedMaximum = true;
  radial.maximum = 1.0f;
}

CPlotCorrelationBySectorRose::~CPlotCorrelationBySectorRose() = default;

void CPlotCorrelationBySectorRose::SetData(const aeolyx_engine_lib::CVizadivaCorrelationBySector& unit,
                                           const std::string& name) {
  // A copy and not a reference, so that ClearData cannot alter what is restored below.
  const plotting::MPlotRoseSettings saved = m_roseSettings;
  ClearData();
  std::vector<float> midpoints;
  std::vector<float> rSquared;
  // When the unit gives no sector series the rose stays cleared, and the layout and repaint below
  // still run.
  if (unit.GetSectorSeries(midpoints, rSquared)) {
    AddSeries(rSquared, kCorrelationColor, name, true);
    m_polarSettings.m_strRadialUnits.clear();
    SetRoseSettings(saved);
    // Emptied again after the settings are restored, so that r², which has no unit, is shown
    // without one whatever the calls above left here.
    m_polarSettings.m_strRadialUnits.clear();
  }
  RecomputeRadialRange();
  RecalcLayout();
  update();
}

}  // namespace ui
