#pragma once
// The discontinuity test of a long-term adjustment's target: its measured
// quarterly means, the means the long records expect, their difference and
// the Easterling-Peterson fit of that difference.

#include "ui/plots/plot_annual_means.h"

namespace aeolyx_engine_lib {
class CVizadivaMCPDiscontinuityTest;
}

namespace ui {

class CPlotMCPDiscontinuityAnalysis : public CPlotAnnualMeans {
 public:
  CPlotMCPDiscontinuityAnalysis();
  ~CPlotMCPDiscontinuityAnalysis() override;

  // A finished test; quarters below its coverage are gaps.
  void SetData(const aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest& test);
};

}  // namespace ui
