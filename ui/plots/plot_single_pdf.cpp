/*
 * Turns a binned column into a bar series and, in percent mode, lays the fitted Weibull curve over
 * it. SetData saves the settings group, rebuilds the series from the unit, writes the axis texts
 * and gives the group back before the refresh. The display mode is read during that call, so a
 * changed mode shows only after the next SetData.
 */
#include "ui/plots/plot_single_pdf.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "ui/plots/series_units.h"

namespace ui {

namespace {

constexpr const char* kFrequency = "Frequency";
constexpr platform::ColorRef kCurveColor = 0;

// Both forms write k to three decimals: 2.1234 gives "Weibull k=2.123". snprintf cuts a units text
// that is too long for the buffer and still ends the string.
std::string CurveName(const aeolyx_engine_lib::CWeibullDistribution& fit, const std::string& units,
                      bool shortLegend) {
  char text[160];
  if (shortLegend) {
    std::snprintf(text, sizeof(text), "Weibull k=%.3f", static_cast<double>(fit.m_fK));
  } else {
    std::snprintf(text, sizeof(text), "Weibull k=%.3f, A=%.3f %s", static_cast<double>(fit.m_fK),
                  static_cast<double>(fit.m_fA), units.c_str());
  }
  return text;
}

}  // namespace

CPlotSinglePDF::CPlotSinglePDF() {
  SetAnalysisStyle();
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kFrequency;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Frequency Histogram";
  UpdatePlotSize();
}

CPlotSinglePDF::~CPlotSinglePDF() = default;

void CPlotSinglePDF::SetData(const aeolyx_engine_lib::CVizadivaFrequencyByBin& unit, platform::ColorRef color,
                             bool shortLegend) {
  // Has to be taken before the series are removed, since the styles the user gave them are put
  // back from it further down.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  const std::vector<float>& edges = unit.m_afEdges;
  const std::string units = GetSeriesUnitsText(unit);
  // No value in the bins (a filter that lets no step through): no bar,
  // whose zeros would be counted from nothing.
  if (!edges.empty() && unit.GetTotalFrequency() > 0.0f) {
    if (m_iDisplayMode == DISPLAY_PERCENT) {
      AddBinnedBarSeries(edges, unit.GetFrequencies(), color, "Data", "%");
    } else if (m_iDisplayMode == DISPLAY_COUNTS) {
      AddBinnedBarSeries(edges, unit.GetCounts(), color, "Data", "");
    }
  }
  const aeolyx_engine_lib::CWeibullDistribution& fit = unit.m_Weibull;
  // Method 0 means that no fit was made. This check does not look at the bins, so a fit is drawn
  // even where there are no bars.
  if (fit.m_eMethod != 0 && m_iDisplayMode == DISPLAY_PERCENT) {
    std::vector<float> x;
    std::vector<float> y;
    if (edges.size() < 3) {
      // Nothing to take a bin width from: a curve that draws nothing.
      x.assign(200, 0.0f);
      y.assign(200, 0.0f);
    } else {
      // Percent per bin, on the scale of the bars.
      fit.DensityCurve(edges.front(), edges.back(), edges[2] - edges[1], x, y);
    }
    AddXYSeries(x, y, kCurveColor, CurveName(fit, units, shortLegend), "%", true, plotting::STYLE_LINE, false);
  }
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = unit.m_sLabel;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = units;
  ApplySettingsGroup(group, true, false);
  // Done after the group is back, so the y title follows the mode of this call.
  if (m_iDisplayMode == DISPLAY_COUNTS) {
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Occurrences";
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_UNITS].clear();
  } else {
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kFrequency;
  }
  Refresh();
}

}  // namespace ui
