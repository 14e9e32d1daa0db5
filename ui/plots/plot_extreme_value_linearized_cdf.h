#pragma once
// The Gumbel fit of annual extremes on Gumbel paper: reduced variates
// -ln(-ln F) against the fitted variable, where the fit is a straight line.
// Probabilities of 0 have no reduced variate and are left out.

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace ui {

class CPlotExtremeValueLinearizedCDF : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotExtremeValueLinearizedCDF();
  ~CPlotExtremeValueLinearizedCDF() override;

  // Rebuilds from the fit; the adjusted plotting positions are listed
  // (hidden) only for the methods that move them.
  void SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind);

  platform::ColorRef m_crPeaksColor = platform::MakeColorRef(0xE4, 0xBA, 0x2D);
  platform::ColorRef m_crFitColor = platform::MakeColorRef(0x64, 0x4C, 0x6E);
  platform::ColorRef m_crAdjustedColor = platform::MakeColorRef(0xC0, 0xC0, 0xC0);
  platform::ColorRef m_crAdjustedBorderColor = platform::MakeColorRef(0x80, 0x80, 0x80);
};

}  // namespace ui
