/*
 * Overlays frequency distributions as lines on one plot whose x axis has a single unit.
 * AddDistribution checks the units, then skips empty distributions, then adds the line and, if it
 * is the first, binds the plot to its units. RemoveAllSeries undoes that binding.
 */
#include "ui/plots/plot_multiple_pdf.h"

#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "ui/plots/series_units.h"

namespace ui {

CPlotMultiplePDF::CPlotMultiplePDF() {
  // The library's fonts and tick lengths, not the analysis style.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Frequency by Bin";
  UpdatePlotSize();
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
}

CPlotMultiplePDF::~CPlotMultiplePDF() = default;

bool CPlotMultiplePDF::AddDistribution(const aeolyx_engine_lib::CVizadivaFrequencyByBin& distribution, bool percent,
                                       const std::string& name, platform::ColorRef color) {
  const std::string units = GetSeriesUnitsText(distribution);
  // Checked before emptiness, so an empty distribution in other units is refused as well.
  if (m_bUnitsSet && units != m_sUnits) {
    return false;
  }
  // No value in its bins: no line, whose zeros would be counted from
  // nothing, and no entry in the legend.
  if (!(distribution.GetTotalFrequency() > 0.0f)) {
    return true;
  }
  // Taken before the new series and applied again after it, so that the user's colours for earlier
  // lines survive.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  // Edges 0, 2, 4, 8 give the centres 1, 3, 6.
  const std::vector<float> x = ::utilities::GetMidpoints(distribution.m_afEdges);
  if (percent) {
    AddXYSeries(x, distribution.GetFrequencies(), color, name, "%", true, plotting::STYLE_LINE, false);
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Frequency";
  } else {
    AddXYSeries(x, distribution.GetCounts(), color, name, "", true, plotting::STYLE_LINE, false);
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Occurrences";
  }
  ApplySettingsGroup(group, true, false);
  if (!m_bUnitsSet) {
    m_bUnitsSet = true;
    m_sUnits = units;
  }
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = m_sUnits;
  Refresh();
  return true;
}

void CPlotMultiplePDF::RemoveAllSeries() {
  // The old text may stay in m_sUnits: it is not read until the next line overwrites it.
  m_bUnitsSet = false;
  MPlotCurvilinear::RemoveAllSeries();
}

}  // namespace ui
