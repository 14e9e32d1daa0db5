#pragma once
// The Gumbel fit of annual extremes as a cumulative distribution: the
// annualized peaks, the adjusted plotting positions of the fitting method
// (listed in the legend, hidden until ticked) and the fitted curve, with
// lines crossing at the 50-year value.

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace ui {

class CPlotExtremeValueCDF : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotExtremeValueCDF();
  ~CPlotExtremeValueCDF() override;

  // Rebuilds from the fit; the quantity kind names the axis (0 wind speed,
  // 1 gust).
  void SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind);

  platform::ColorRef m_crPeaksColor = platform::MakeColorRef(0xE4, 0xBA, 0x2D);
  platform::ColorRef m_crFitColor = platform::MakeColorRef(0x64, 0x4C, 0x6E);
  platform::ColorRef m_crAdjustedColor = platform::MakeColorRef(0xC0, 0xC0, 0xC0);
  platform::ColorRef m_crAdjustedBorderColor = platform::MakeColorRef(0x80, 0x80, 0x80);
};

}  // namespace ui
