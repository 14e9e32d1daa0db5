#pragma once
// One speed column's rose beside its legend column: the share of time and
// the share of wind energy from each direction sector, as wedges. The
// user's series looks come back across rebuilds.

#include "platform/draw_context.h"
#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaSpeedAndEnergyBySector;
}

namespace plotting {
class MPlotRose;
}

namespace ui {

// The colours of the two wedges of every frequency-and-energy rose.
inline constexpr platform::ColorRef kEnergyWedgeColor = platform::MakeColorRef(77, 129, 173);
inline constexpr platform::ColorRef kTimeWedgeColor = platform::MakeColorRef(195, 197, 194);

// Clears the rose and adds the time and the energy wedges of the result
// in the colours; the rose's units become percent.
void AddTimeAndEnergyWedges(plotting::MPlotRose& rose, const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector& result,
                            platform::ColorRef timeColor, platform::ColorRef energyColor);

class CPlotFrequencyAndEnergyBySectorWithLegend : public plotting::MPlotRoseWithLegend {
 public:
  CPlotFrequencyAndEnergyBySectorWithLegend();
  ~CPlotFrequencyAndEnergyBySectorWithLegend() override;

  void SetData(const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector& result);

 private:
  platform::ColorRef m_crEnergy = kEnergyWedgeColor;
  platform::ColorRef m_crTime = kTimeWedgeColor;
};

}  // namespace ui
