#pragma once
// The site-suitability speed distribution: the histogram of the speed
// column with the fitted Weibull curve, the rescaled Weibull when asked and
// the Rayleigh curve, on a grey plot area with the speeds from 0.2 to 0.4
// of the reference speed left white. It keeps the plotting library's look.

#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaFrequencyByBinBSS;
}

namespace ui {

class CPlotFrequencyDistributionBSS : public plotting::MPlotCurvilinear {
 public:
  CPlotFrequencyDistributionBSS();
  ~CPlotFrequencyDistributionBSS() override;

  // Rebuilds from the result; `referenceSpeed` (m/s) places the band.
  void SetData(const aeolyx_engine_lib::CVizadivaFrequencyByBinBSS& result, bool showScaledWeibull,
               float referenceSpeed);
};

}  // namespace ui
