#pragma once
// How well two columns agree within each direction sector: r^2 as a line
// over the sector midpoints (every sector, closed at 360 when the first is
// centred on north) and as a rose (only the sectors with enough pairs).

#include <string>

#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose.h"

namespace aeolyx_engine_lib {
class CVizadivaCorrelationBySector;
}

namespace ui {

class CPlotCorrelationBySector : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotCorrelationBySector();
  ~CPlotCorrelationBySector() override;

  // The user's edits kept; the title names the unit's filter.
  void SetData(const aeolyx_engine_lib::CVizadivaCorrelationBySector& unit, const std::string& name);
};

class CPlotCorrelationBySectorRose : public plotting::MPlotRose {
 public:
  CPlotCorrelationBySectorRose();
  ~CPlotCorrelationBySectorRose() override;

  // Without sectors the rose stays empty with its texts.
  void SetData(const aeolyx_engine_lib::CVizadivaCorrelationBySector& unit, const std::string& name);
};

}  // namespace ui
