/*
 * Turns a turbine's power or derating curves into series of a plot with a legend. Each SetTurbine
 * collects its curves as SCurve records, and Show replaces the old series with them, so the two
 * windows differ just in source data, titles and hue. Show also carries the plot's settings across
 * the replacement. A turbine without curves leaves the plot without series.
 */
#include "ui/plots/plot_turbine_curves.h"

#include <string>
#include <vector>

#include "engine/foundation/display/colors.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "plotting/rectangular_settings.h"

namespace ui {
namespace {

// One series before drawing. The two lists may differ in length, as Show cuts both to the shorter.
struct SCurve {
  std::vector<float> m_afX;
  std::vector<float> m_afY;
  std::string m_strLabel;
};

constexpr std::uint32_t kPowerCurveHue = 0x00B06020;  // 0x00BBGGRR: a blue
// In the same byte order as above, this is blue 0x20, green 0x40 and red 0xC0.
constexpr std::uint32_t kDeratingHue = 0x002040C0;    // a red

void SetTitles(plotting::MPlotCurvilinear& plot, const char* szTitle, const char* szX, const char* szXUnits) {

  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_TITLE] = szTitle;
  texts[plotting::TEXT_X_TITLE] = szX;
  texts[plotting::TEXT_X_UNITS] = szXUnits;
  texts[plotting::TEXT_Y_TITLE] = "Power";
  texts[plotting::TEXT_Y_UNITS] = "kW";
  plot.SetAutoAxisTitles(false);
}

void Show(plotting::MPlotCurvilinearWithLegend& window, const std::vector<SCurve>& curves, std::uint32_t hue) {
  plotting::MPlotCurvilinear& plot = window.GetCurvilinearPlot();
  // Saved before the series go, and applied again once the new ones exist.
  const plotting::CSettingsGroupMPlotCurvilinear group = plot.GetSettingsGroup();
  plot.RemoveAllSeries();
  // The light end of the ramp is hard to see on white: it starts one step in.
  const std::vector<std::uint32_t> colors = utilities::GetLightToDarkShades(hue, curves.size() + 1);
  for (std::size_t n = 0; n < curves.size(); ++n) {
    const SCurve& curve = curves[n];
    // With 25 speeds and 24 outputs, the first 24 pairs are drawn and the last speed is dropped.
    const std::size_t count = std::min(curve.m_afX.size(), curve.m_afY.size());
    const std::vector<float> x(curve.m_afX.begin(), curve.m_afX.begin() + static_cast<std::ptrdiff_t>(count));
    const std::vector<float> y(curve.m_afY.begin(), curve.m_afY.begin() + static_cast<std::ptrdiff_t>(count));
    // Three curves get four shades and use indices 1 to 3; a single curve gets two and uses the
    // darker. The extra shade keeps n + 1 in range.
    plot.AddXYSeries(x, y, colors[n + 1], curves.size() == 1 ? "Power" : curve.m_strLabel, "kW", true,
                     plotting::STYLE_LINE_AND_MARKERS, false);
  }
  plot.ApplySettingsGroup(group, true, false);
  // SetTurbine may run before the window exists; the series are stored then, but the legend
  // buttons are left alone.
  if (window.IsCreated()) {
    window.CreateLegendButtons();
    window.UpdateLegendButtons();
  }
  plot.update();
}

}  // namespace

CPlotPowerCurve::CPlotPowerCurve(QWidget* pParent) : plotting::MPlotCurvilinearWithLegend(pParent) {
  SetLibraryStyle();
  SetTitles(GetCurvilinearPlot(), "Power Curve", "Wind Speed", "m/s");
}

void CPlotPowerCurve::SetTurbine(const aeolyx_engine_lib::CTurbineProperties& turbine) {
  std::vector<SCurve> curves;
  for (const aeolyx_engine_lib::CTurbinePowerCurve& curve : turbine.m_aPowerCurves) {
    curves.push_back({curve.GetWindSpeeds(), curve.GetPowerOutputs(), curve.GetAirDensityLabel()});
  }
  Show(*this, curves, kPowerCurveHue);
}

CPlotDeratingCurve::CPlotDeratingCurve(QWidget* pParent) : plotting::MPlotCurvilinearWithLegend(pParent) {
  SetLibraryStyle();
  SetTitles(GetCurvilinearPlot(), "Temperature Derating", "Temperature", "\u00b0C");
}

void CPlotDeratingCurve::SetTurbine(const aeolyx_engine_lib::CTurbineProperties& turbine) {
  std::vector<SCurve> curves;
  // The order comes from the turbine, not from storage. It decides the shades too, since Show
  // colours curves by position, from light to dark.
  for (const std::size_t index : turbine.GetDeratingCurveOrder()) {
    const aeolyx_engine_lib::CTurbineDeratingCurve& curve = turbine.m_aDeratingCurves[index];
    curves.push_back({curve.m_afTemperatures, curve.m_afPowerOutputs, curve.GetElevationLabel()});
  }
  Show(*this, curves, kDeratingHue);
}

}  // namespace ui
