#pragma once
// For each hour of the day the mean speed of the speed column and, on the
// second axis, the shear of that hour (power-law exponent or roughness
// length); an hour without a valid fit is a gap in the shear line.

#include <string>
#include <vector>

#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearAndSpeedByHour;
class CVizadivaWindShearProfile;
}  // namespace aeolyx_engine_lib

namespace ui {

// The profile's measurement heights, equal ones within its tolerance
// merged into their mean: "40m / 80m" for two, "40, 60, 80m" otherwise.
std::string GetShearHeightsText(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile);

class CPlotWindShearAndSpeedByHour : public plotting::MPlotCurvilinear {
 public:
  CPlotWindShearAndSpeedByHour();
  ~CPlotWindShearAndSpeedByHour() override;

  // Kind non-zero for the exponent, 0 for the roughness length.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour& unit, int kind);
};

}  // namespace ui
