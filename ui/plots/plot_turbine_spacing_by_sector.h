#pragma once
// The upwind separation between turbines, in rotor diameters, that each
// direction sector needs (or the fixed one the analysis was given), as
// wedges of a rose from 0.

#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaTurbineSpacing;
}

namespace ui {

class CPlotTurbineSpacingBySector : public plotting::MPlotRoseWithLegend {
 public:
  CPlotTurbineSpacingBySector();
  ~CPlotTurbineSpacingBySector() override;

  // The user's series styles kept.
  void SetData(const aeolyx_engine_lib::CVizadivaTurbineSpacing& unit);
};

}  // namespace ui
