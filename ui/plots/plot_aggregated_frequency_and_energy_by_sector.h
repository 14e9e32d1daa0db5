#pragma once
// A row of frequency-and-energy roses, one per period of a speed column
// (a year, a season), sharing one radial range, one title and one legend.
// The looks the user gave the roses come back on every rebuild.

#include <memory>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/plot_aggregated_rose.h"
#include "plotting/plot_polar_rose_settings.h"

namespace aeolyx_engine_lib {
class CVizadivaSpeedAndEnergyBySector;
}

namespace plotting {
class MPlotRose;
}

namespace ui {

class CPlotAggregatedFrequencyAndEnergyBySector : public plotting::MPlotAggregatedRose {
 public:
  CPlotAggregatedFrequencyAndEnergyBySector();
  ~CPlotAggregatedFrequencyAndEnergyBySector() override;

  // A rose per result in period order, titled with the result's name up to
  // its column's quoted name and, with `addDates`, the period's months.
  // Without results the roses go and the title stays.
  void SetData(const std::vector<const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector*>& results,
               const std::string& speedLabel, bool addDates);

  const std::vector<std::shared_ptr<plotting::MPlotRose>>& GetRoses() const { return m_apRoses; }

 private:
  // The roses' looks, kept across rebuilds.
  plotting::MPlotRoseSettings m_roseSettings;
  std::vector<std::shared_ptr<plotting::MPlotRose>> m_apRoses;
  platform::ColorRef m_crEnergy;
  platform::ColorRef m_crTime;
};

}  // namespace ui
