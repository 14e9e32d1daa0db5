#include "ui/plots/plot_turbine_spacing_by_sector.h"

#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

// The separations the analysis searches run up to 10 diameters.
constexpr float kLargestSeparation = 10.0f;

// Each sector's required separation; a sector whose steps gave no TI has
// none: the search's start is no requirement of the data; nor has one whose
// compliance is not known.
std::vector<float> RequiredSeparations(const aeolyx_engine_lib::CVizadivaTurbineSpacing& unit) {
  std::vector<float> separations = unit.GetSpacingsBySector();
  for (std::size_t k = 0; k < separations.size(); ++k) {
    if (unit.m_aSectors[k].m_allSpeeds.m_nCount == 0 || !unit.m_aSectors[k].IsComplianceKnown(unit)) {
      separations[k] = plotting::MPlotPolar::kMissing;
    }
  }
  return separations;
}

}  // namespace

CPlotTurbineSpacingBySector::CPlotTurbineSpacingBySector() {
  plotting::MPlotSettings& settings = m_rose.GetSettings();
  settings.m_legend.m_bShown = true;
  settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  // Every sector has a wedge, so labels along a direction would lie on
  // the data.
  m_rose.SetRadialScaleBelow(true);
  SetAnalysisStyle();
}

CPlotTurbineSpacingBySector::~CPlotTurbineSpacingBySector() = default;

void CPlotTurbineSpacingBySector::SetData(const aeolyx_engine_lib::CVizadivaTurbineSpacing& unit) {
  const plotting::MPlotRoseSettings saved = m_rose.GetRoseSettings();
  m_rose.ClearData();
  plotting::CChannelPropertiesMPlotRose channel;
  channel.m_sName = "Upwind Separation";
  channel.m_crDefaultColor = platform::MakeColorRef(207, 95, 41);
  channel.m_eSeriesKind = plotting::ROSE_OUTLINED_BARS;
  // A fixed separation is the analysis's setting, drawn with or without
  // data.
  const bool fixed = unit.m_pSettings != nullptr && unit.m_pSettings->m_bFixedSpacing;
  channel.m_bStandsWithoutData = fixed;
  m_rose.AddData(fixed ? unit.GetSpacingsBySector() : RequiredSeparations(unit), channel, true);
  m_rose.SetRoseSettings(saved);
  plotting::MPlotPolarSettings& polar = m_rose.GetPolarSettings();
  polar.m_strTitle = fixed ? "Fixed Upwind Separation in Rotor Diameters" : "Required Upwind Separation in Rotor Diameters";
  polar.m_strRadialUnits.clear();
  // From 0 whatever the data; the top follows the data unless the user
  // fixed it.
  polar.m_radialAxis.fixedMinimum = true;
  polar.m_radialAxis.minimum = 0.0f;
  polar.m_radialAxis.maximum = kLargestSeparation;
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
