#pragma once
// The vertical wind veer profile: the vector-mean direction at each
// measurement height as markers and the line fitted to them up to the
// profile height the user prefers (or the highest level). Directions that
// cross north are unwrapped so the profile reads as one line.

#include <vector>

#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaWindVeerProfile;
}  // namespace aeolyx_engine_lib

namespace ui {

// The directions with the levels past the first taken below north (less
// 360 where above 180) when any two neighbours differ by more than 180.
std::vector<float> UnwrapVeerDirections(std::vector<float> directions);

class CPlotWindVeerProfile : public plotting::MPlotCurvilinear {
 public:
  CPlotWindVeerProfile();
  ~CPlotWindVeerProfile() override;

  // Without levels the plot is emptied and keeps its texts.
  void SetData(const aeolyx_engine_lib::CVizadivaWindVeerProfile& profile);

  // The fitted line's legend name carries its slope.
  bool m_bShowSlope = true;
};

}  // namespace ui
