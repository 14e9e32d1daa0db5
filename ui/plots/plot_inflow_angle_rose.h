#pragma once
// One inflow-angle quantity by direction sector, a line per sensor pair.

#include <cstdint>

#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaInflowAngleBySector;
}

namespace ui {

class CPlotInflowAngleRose : public plotting::MPlotRoseWithLegend {
 public:
  CPlotInflowAngleRose();
  ~CPlotInflowAngleRose() override;

  // Quantity 0 mean horizontal speed, 1 mean vertical speed, 2 mean inflow
  // angle, any other the number of time steps. A unit without sectors
  // leaves the rose empty with its title.
  void SetData(const aeolyx_engine_lib::CVizadivaInflowAngleBySector& unit, std::int32_t quantity);
};

}  // namespace ui
