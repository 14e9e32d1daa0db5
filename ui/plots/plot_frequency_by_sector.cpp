/*
 * Draws one rose series per column or entry, from either wind energy shares or direction
 * frequencies. Both SetData overloads take the same path: copy the rose settings, clear, add the
 * series, and leave the rest to Finish. Finish restores the copied settings, writes the title,
 * picks the legend side from the series count and recomputes the range and layout before
 * repainting.
 */
#include "ui/plots/plot_frequency_by_sector.h"

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

namespace {

constexpr char kRoseUnits = '%';
// More series than this put the legend at the right of the rose.
constexpr std::size_t kSeriesForLegendBelow = 4;

}  // namespace

CPlotFrequencyBySector::CPlotFrequencyBySector() {
  m_polarSettings.m_strRadialUnits = kRoseUnits;
  SetAnalysisStyle();
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
}

CPlotFrequencyBySector::~CPlotFrequencyBySector() = default;

void CPlotFrequencyBySector::SetData(const aeolyx_engine_lib::CVizadivaTotalWindEnergyBySector& energy) {
  const plotting::MPlotRoseSettings saved = m_roseSettings;
  ClearData();
  for (const auto& object : energy.m_aObjects) {
    // The first record of the column holds its shares.
    const std::int32_t index = energy.GetObjectIndex(object.m_kColumn);
    // A column without a record still adds a series, with no values, so there is one series per
    // object.
    const std::vector<float> values = index >= 0
                                          ? energy.m_aObjects[static_cast<std::size_t>(index)].m_afEnergyPercentBySector
                                          : std::vector<float>();
    AddSeries(values, static_cast<platform::ColorRef>(object.m_iColor), object.m_sWPDColumnID, true);
  }
  Finish(saved, "Total Wind Energy Frequency", energy.m_sFilterDescription);
}

void CPlotFrequencyBySector::SetData(const aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle& frequencies) {
  const plotting::MPlotRoseSettings saved = m_roseSettings;
  ClearData();
  for (const aeolyx_engine_lib::SFrequencyBySectorEntry& entry : frequencies.m_aEntries) {
    AddSeries(entry.m_frequency.GetSectorFrequencies(), static_cast<platform::ColorRef>(entry.m_iColor), entry.m_sLabel,
              true);
    // The last channel is the one AddSeries has just appended, so this line has to stay directly
    // after that call.
    m_roseSettings.m_channels.back().m_sUnits = kRoseUnits;
  }
  Finish(saved, "Wind Direction Frequency", frequencies.m_sDescription);
}

// Keeps zero within the radial range: a computed minimum of 5 becomes 0, while one of -3 stays -3.
float CPlotFrequencyBySector::GetRadialMinimum() const { return std::min(0.0f, MPlotRose::GetRadialMinimum()); }

void CPlotFrequencyBySector::Finish(const plotting::MPlotRoseSettings& saved, const char* title,
                                    const std::string& description) {
  // Runs once all series exist, so the saved looks go over the new channels' defaults.
  SetRoseSettings(saved);
  m_polarSettings.m_strTitle =
      ::utilities::JoinWithCommaSpace(QString::fromUtf8(title), QString::fromUtf8(description)).toStdString();
  // Four series keep the legend below the rose; a fifth moves it to the right.
  m_settings.m_legend.m_nPlacement = GetSeriesCount() <= kSeriesForLegendBelow
                                         ? plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW
                                         : plotting::MPlotSettings::LEGEND_OUTSIDE_RIGHT;
  m_polarSettings.m_strRadialUnits = kRoseUnits;
  // The range follows from the new series and the layout from the new title, legend side and
  // range, so the repaint comes last.
  RecomputeRadialRange();
  RecalcLayout();
  update();
}

}  // namespace ui
