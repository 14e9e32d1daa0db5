#pragma once
// A regression by direction sector on a rose beside its legend column:
// the time steps, slope, intercept and R2 of each sector's fit, the slope
// shown at first and the others ready to be ticked.

#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaRegressionBySector;
}

namespace ui {

class CPlotRegressionBySector : public plotting::MPlotRoseWithLegend {
 public:
  CPlotRegressionBySector();
  ~CPlotRegressionBySector() override;

  // Fewer than four sectors leave the rose empty.
  void SetData(const aeolyx_engine_lib::CVizadivaRegressionBySector& regression);
};

}  // namespace ui
