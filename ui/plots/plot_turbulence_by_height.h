#pragma once
// The mean turbulence intensity measured at each height of a mast, height
// upwards, and the power law fitted to it, named with its exponent. The
// fitted curve runs up to 100 m or the highest level and stops where it
// exceeds one and a half times the largest measured mean; heights where
// the law gives no positive TI (at and below its height offset) have no
// point.

#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaTurbulenceByHeightCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotTurbulenceByHeight : public plotting::MPlotCurvilinear {
 public:
  CPlotTurbulenceByHeight();
  ~CPlotTurbulenceByHeight() override;

  // Per dataset its levels as markers and its fitted curve, in its colour.
  void SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle& caboodle);
};

}  // namespace ui
