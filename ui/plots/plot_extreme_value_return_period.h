#pragma once
// The Gumbel fit of annual extremes as the value exceeded once in a return
// period, from 3 to 100 years, with lines crossing at 50 years.

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaGumbelFit;
}

namespace ui {

class CPlotExtremeValueReturnPeriod : public plotting::MPlotCurvilinear {
 public:
  CPlotExtremeValueReturnPeriod();
  ~CPlotExtremeValueReturnPeriod() override;

  // The curve only for a fitted model; the 50-year lines always.
  void SetData(const aeolyx_engine_lib::CVizadivaGumbelFit& fit, std::int32_t quantityKind);

  platform::ColorRef m_crCurveColor = platform::MakeColorRef(0x64, 0x4C, 0x6E);
};

}  // namespace ui
