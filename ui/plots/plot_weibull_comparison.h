#pragma once
// The three plots of a wind speed column's four Weibull fits, each beside
// a legend: the measured frequency distribution as bars under the fits'
// densities, the measured cumulative frequency under the fits' cumulative
// curves, and the Weibull plot, on which each fit is a straight line.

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

class CPlotWeibullCumulative : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotWeibullCumulative();
  ~CPlotWeibullCumulative() override;

  void SetData(const aeolyx_engine_lib::CVizadivaWeibullComparison& unit);
};

class CPlotWeibullProbability : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotWeibullProbability();
  ~CPlotWeibullProbability() override;

  void SetData(const aeolyx_engine_lib::CVizadivaWeibullComparison& unit);
};

}  // namespace ui
