#pragma once
// Mean values by hour of day: one line per data column, 24 points at the
// hour centres, empty hours as gaps. Hosts clear it and call SetData once
// per column, or SetProfile for one column keeping the user's edits.

#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaDiurnalProfile;
}

namespace ui {

class CPlotDiurnalProfile : public plotting::MPlotCurvilinear {
 public:
  CPlotDiurnalProfile();
  ~CPlotDiurnalProfile() override;

  // Adds one line for the profile (earlier series stay) and titles the
  // plot after the profile's column; every series is then drawn as line
  // and markers.
  void SetData(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile, const std::string& name,
               platform::ColorRef color);
  // The plot's only line, the user's texts and series styles kept.
  void SetProfile(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile, const std::string& name,
                  platform::ColorRef color);
};

}  // namespace ui
