#pragma once
// One direction sector's effective turbulence intensity by speed bin
// against the representative turbulence of the site's IEC category (and
// the limit raised by the allowed exceedance): bins over the limit within
// the speed range under test are red, the rest green, on a band over that
// range that is red when the sector fails.

#include <cstdint>

#include "engine/foundation/system/engine_user_preferences.h"
#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaTurbineSpacing;
}

namespace ui {

class CPlotEffectiveTurbulenceBySpeed : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotEffectiveTurbulenceBySpeed();
  ~CPlotEffectiveTurbulenceBySpeed() override;

  // Sector `sector` of the result; one outside its sectors (-1 for none
  // chosen) empties the plot and leaves its texts.
  void SetData(const aeolyx_engine_lib::CVizadivaTurbineSpacing& result, std::int32_t sector);

 private:
  // The user's sector naming, taken when the plot is made.
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabels;
};

}  // namespace ui
