#pragma once
// The Gumbel fit of annual extremes as a density: the empirical annual
// density of the peaks as a histogram over the fit's bins, with the
// fitted Gumbel density.

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace ui {

class CPlotExtremeValuePDF : public plotting::MPlotCurvilinear {
 public:
  CPlotExtremeValuePDF();
  ~CPlotExtremeValuePDF() override;

  // Rebuilds from the fit; a fit without bins leaves the plot empty.
  void SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind);

  platform::ColorRef m_crPeaksColor = platform::MakeColorRef(0xE4, 0xBA, 0x2D);
  platform::ColorRef m_crFitColor = platform::MakeColorRef(0x64, 0x4C, 0x6E);
};

}  // namespace ui
