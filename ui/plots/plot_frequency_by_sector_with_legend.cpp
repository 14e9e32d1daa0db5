/*
 * Fills a rose with a closed line for each direction entry that has a step, in counts or in
 * percent, and brings the legend column up to date. A refill saves the settings, empties the rose,
 * adds the series and puts the settings back. Only then are the units and the title written, since
 * they belong to the new data.
 */
#include "ui/plots/plot_frequency_by_sector_with_legend.h"

#include <QString>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

CPlotFrequencyBySectorWithLegend::CPlotFrequencyBySectorWithLegend() {
  m_rose.GetPolarSettings().m_strTitle.clear();
  m_rose.GetPolarSettings().m_strRadialUnits = '%';
  // Beside the column of check boxes a second legend at the side would
  // repeat it.
  m_rose.GetSettings().m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
  SetAnalysisStyle();
}

CPlotFrequencyBySectorWithLegend::~CPlotFrequencyBySectorWithLegend() = default;

void CPlotFrequencyBySectorWithLegend::SetFrequencyBySector(
    const aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle& frequencies, bool bOccurrences) {
  // A copy, because clearing the rose and adding series change the live settings.
  const plotting::MPlotRoseSettings saved = m_rose.GetRoseSettings();
  m_rose.ClearData();
  const std::string units = bOccurrences ? "" : "%";
  std::size_t drawn = 0;
  for (const aeolyx_engine_lib::SFrequencyBySectorEntry& entry : frequencies.m_aEntries) {
    if (!HasFrequencyStep(entry)) {
      continue;
    }
    ++drawn;
    std::vector<float> values;
    if (bOccurrences) {
      for (const std::uint64_t count : entry.m_frequency.GetSectorCounts()) {
        // A float holds whole numbers exactly up to 16,777,216, far above usual step counts.
        values.push_back(static_cast<float>(count));
      }
    } else {
      values = entry.m_frequency.GetSectorFrequencies();
    }
    m_rose.AddSeries(values, static_cast<platform::ColorRef>(entry.m_iColor), entry.m_sLabel, true);
    m_rose.GetRoseSettings().m_channels.back().m_sUnits = units;
  }
  m_rose.SetRoseSettings(saved);
  // Written after the saved settings are back, so a switch between counts and percent shows
  // whatever those held.
  m_rose.GetPolarSettings().m_strRadialUnits = units;
  QString title = ::utilities::JoinWithCommaSpace(
      QString::fromUtf8(bOccurrences ? "Wind Direction Occurrences" : "Wind Direction Frequency"),
      QString::fromUtf8(frequencies.m_sDescription));
  // An empty rose alone gives no reason.
  if (!frequencies.m_aEntries.empty() && drawn == 0) {
    title = ::utilities::JoinWithCommaSpace(title, QStringLiteral("no step passes the filter"));
  }
  m_rose.GetPolarSettings().m_strTitle = title.toStdString();
  RefreshPlotAndLegend(*this);
}

bool HasFrequencyStep(const aeolyx_engine_lib::SFrequencyBySectorEntry& entry) {
  const auto& total = entry.m_frequency.GetTotal();
  // Calm steps are counted apart, so a direction with 5 calm steps and no others still passes.
  return total.m_nCount + total.m_nCalmCount > 0;
}

}  // namespace ui
