#pragma once
// Mean values by hour of day: one line per data column, 24 points at the
// hour centres, empty hours as gaps. Hosts clear it and call SetData once
// per column, SetProfile for one column or SetProfiles for a set,
// keeping the user's edits.

#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaDiurnalProfile;
class CVizadivaDiurnalProfileCaboodle;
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
  // One line per entry of the set in the entry's colour, the user's edits
  // kept; the x axis names the set's time zone and the y axes what the
  // lines have in common. Without a window or entries nothing changes.
  void SetProfiles(const aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle& caboodle);

 private:
  // The line and the default title after its column, without a new
  // layout: a set of profiles is laid out once.
  void AddProfile(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile, const std::string& name,
                  platform::ColorRef color);
};

}  // namespace ui
