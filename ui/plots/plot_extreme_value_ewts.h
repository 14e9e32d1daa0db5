#pragma once
// The EWTS ratios of the 50-year reference speed to the mean speed against
// the Weibull shape k (exact, Gumbel and Davenport forms), with a vertical
// line at the site's k. It keeps the plotting library's look; the report
// gives it the analysis style itself.

#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaExtremeWindEWTS;
}

namespace ui {

class CPlotExtremeValueEWTS : public plotting::MPlotCurvilinear {
 public:
  CPlotExtremeValueEWTS();
  ~CPlotExtremeValueEWTS() override;

  // Rebuilds over the result's k range.
  void SetData(const aeolyx_engine_lib::CVizadivaExtremeWindEWTS& result);
};

}  // namespace ui
