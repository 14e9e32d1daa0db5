#pragma once
// How many time steps each calendar month contributes to a long-term
// adjustment after its months were selected, one bar chart per column
// group of the selection's statistics. A month selected in more years
// than usual is darker, one in fewer lighter.

#include <vector>

#include "plotting/plot_bar_chart.h"

namespace aeolyx_engine_lib {
class CVizadivaExpurgatedDatasetStats;
}

namespace ui {

class CPlotMonthlySelectionBarCharts : public plotting::MPlotBarChart {
 public:
  CPlotMonthlySelectionBarCharts();
  ~CPlotMonthlySelectionBarCharts() override;

  // Chart j shows group j, for as many as both lists hold; the other
  // charts keep what they show.
  static void SetData(const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats& stats,
                      const std::vector<plotting::MPlotBarChart*>& charts);
};

}  // namespace ui
