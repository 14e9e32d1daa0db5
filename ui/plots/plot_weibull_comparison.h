#pragma once
// A wind speed column's measured frequency distribution as bars under the
// curves of the four Weibull fits, beside a legend.

#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaWeibullComparison;
}

namespace ui {

class CPlotWeibullComparison : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotWeibullComparison();
  ~CPlotWeibullComparison() override;

  // Replaces the series and texts; the series the user hid stay hidden
  // while the series are the same.
  void SetData(const aeolyx_engine_lib::CVizadivaWeibullComparison& unit);
};

}  // namespace ui
