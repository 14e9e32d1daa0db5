/*
 * Fills a rose with two wedge series, the share of time and the share of energy per sector, and
 * titles it from the result. AddTimeAndEnergyWedges works on whichever rose it is given; SetData
 * uses it on the plot's own rose, between saving and restoring the series settings, and then
 * refreshes plot and legend together.
 */
#include "ui/plots/plot_frequency_and_energy_by_sector.h"

#include <QString>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

constexpr char kWedgeUnits = '%';

plotting::CChannelPropertiesMPlotRose MakeWedges(const char* name, platform::ColorRef color) {
  plotting::CChannelPropertiesMPlotRose channel;
  channel.m_eSeriesKind = plotting::ROSE_OUTLINED_BARS;
  channel.m_sName = name;
  channel.m_sUnits = kWedgeUnits;
  channel.m_crDefaultColor = color;
  return channel;
}

}  // namespace

void AddTimeAndEnergyWedges(plotting::MPlotRose& rose, const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector& result,
                            platform::ColorRef timeColor, platform::ColorRef energyColor) {
  rose.ClearData();
  rose.GetPolarSettings().m_strRadialUnits = kWedgeUnits;
  // Shares of no valid speed are no shares: the wedges stay empty.
  const bool bCounted = result.m_AllData.m_SpeedStats.m_nCount > 0;
  // Time is added before energy, and with no counted speeds both series are still added, just
  // without values. The series count and order therefore do not depend on the data.
  rose.AddData(bCounted ? result.GetFrequencies() : std::vector<float>{}, MakeWedges("Percent of Total Time", timeColor),
               true);
  rose.AddData(bCounted ? result.GetEnergyPercents() : std::vector<float>{},
               MakeWedges("Percent of Total Energy", energyColor), true);
}

CPlotFrequencyAndEnergyBySectorWithLegend::CPlotFrequencyAndEnergyBySectorWithLegend() {
  plotting::MPlotSettings& settings = m_rose.GetSettings();
  m_rose.GetPolarSettings().m_strTitle = "Frequency and Energy";
  settings.m_legend.m_bShown = true;
  settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
  SetAnalysisStyle();
  // Set after SetAnalysisStyle so that this value is the one that stands.
  m_rose.GetPolarSettings().m_nInnerHolePercent = 0;
  m_rose.SetDoubleBuffered(true);
}

CPlotFrequencyAndEnergyBySectorWithLegend::~CPlotFrequencyAndEnergyBySectorWithLegend() = default;

void CPlotFrequencyAndEnergyBySectorWithLegend::SetData(
    const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector& result) {
  // A copy, not a reference: the wedges are cleared and added again below, which would change the
  // settings it has to preserve.
  const plotting::MPlotRoseSettings saved = m_rose.GetRoseSettings();
  AddTimeAndEnergyWedges(m_rose, result, m_crTime, m_crEnergy);
  // A label "A" with description "B" gives "Frequency and Energy: 'A', B".
  m_rose.GetPolarSettings().m_strTitle =
      ::utilities::JoinWithCommaSpace(
          QStringLiteral("Frequency and Energy: '%1'").arg(QString::fromUtf8(result.m_sSpeedLabel)),
          QString::fromUtf8(result.m_sDescription))
          .toStdString();
  // Has to follow the adding of the wedges, whose new channels would otherwise keep their default
  // looks.
  m_rose.SetRoseSettings(saved);
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
