#pragma once
// The prediction errors of a long-term adjustment's speed algorithms over
// the scenarios of an MCP performance test, for one metric code (the
// statistic, quantity and form digits, and for the evolution the summary
// digit): the mean per algorithm as bars, its spread as boxes, and the
// running summary as scenarios are added. A null adjustment leaves them
// empty.

#include <cstdint>

#include "plotting/plot_bar_chart.h"
#include "plotting/plot_boxplot.h"
#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
}

namespace ui {

class CPlotMCPPerformanceTestBarChart : public plotting::MPlotBarChart {
 public:
  CPlotMCPPerformanceTestBarChart();
  ~CPlotMCPPerformanceTestBarChart() override;

  void SetData(aeolyx_engine_lib::CLongTermAdjustment* adjustment, std::int32_t code);
};

// A box per algorithm: whiskers at the minimum and maximum, the box one
// standard deviation about the mean.
class CPlotMCPPerformanceTestBoxplot : public plotting::MPlotBoxplot {
 public:
  CPlotMCPPerformanceTestBoxplot();
  ~CPlotMCPPerformanceTestBoxplot() override;

  void SetData(aeolyx_engine_lib::CLongTermAdjustment* adjustment, std::int32_t code);
};

// A line per tested algorithm: the summary over the first k scenarios at k.
class CPlotMCPPerformanceTestEvolution : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotMCPPerformanceTestEvolution();
  ~CPlotMCPPerformanceTestEvolution() override;

  void SetData(aeolyx_engine_lib::CLongTermAdjustment* adjustment, std::int32_t code);
};

}  // namespace ui
