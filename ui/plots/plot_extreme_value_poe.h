#pragma once
// The Gumbel fit of annual extremes as the probability that a year's peak
// exceeds a speed, on a logarithmic axis, with lines crossing at the
// 50-year value.

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace ui {

class CPlotExtremeValuePOE : public plotting::MPlotCurvilinear {
 public:
  CPlotExtremeValuePOE();
  ~CPlotExtremeValuePOE() override;

  void SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind);

  platform::ColorRef m_crPeaksColor = platform::MakeColorRef(0xE4, 0xBA, 0x2D);
  platform::ColorRef m_crFitColor = platform::MakeColorRef(0x64, 0x4C, 0x6E);
};

}  // namespace ui
