/*
 * Sets up a wind rose in percent and offers a static helper that computes one direction column's
 * sector frequencies and adds them to a rose as a series.
 */
#include "ui/plots/plot_wind_frequency_rose_new.h"

#include "engine/analysis/statistics/sectors/frequency_by_sector.h"

namespace ui {

CPlotWindFrequencyRoseNew::CPlotWindFrequencyRoseNew() {
  m_polarSettings.m_strTitle = "Wind Frequency Rose";
  m_polarSettings.m_strRadialUnits = '%';
  // Shows the legend even when the rose has a single series.
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  SetAnalysisStyle();
}

CPlotWindFrequencyRoseNew::~CPlotWindFrequencyRoseNew() = default;

// Works on whichever rose is passed and clears nothing: each call adds one more series, so the
// caller removes old ones first.
void CPlotWindFrequencyRoseNew::AddFrequencySeries(plotting::MPlotRose& rose,
                                                   const aeolyx_engine_lib::CDataFrame& frame,
                                                   const aeolyx_engine_lib::CFilterCriteria& filter,
                                                   const std::string& directionColumnID, const std::string& name,
                                                   platform::ColorRef color, std::size_t sectors) {
  aeolyx_engine_lib::CVizadivaFrequencyBySector frequency;
  frequency.Calculate(frame, directionColumnID, filter, sectors);
  rose.AddSeries(frequency.GetSectorFrequencies(), color, name, true);
}

}  // namespace ui
