#pragma once
// The fitted shear parameter (power-law exponent or roughness length) over
// the 24 hours of the day: one curve of a by-hour set, or one per dataset
// of a caboodle. An hour without a valid fit is a gap.

#include <string>

#include "plotting/plot_curvilinear.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileByHour;
class CVizadivaWindShearProfileByHourCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearByHour : public plotting::MPlotCurvilinear {
 public:
  CPlotWindShearByHour();
  ~CPlotWindShearByHour() override;

  // Stores the kind and takes its value axis title, units and scale.
  void SetFitLaw(int kind);
  // One curve of the kind, the user's edits of the plot kept.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByHour& set, int kind);
  // One curve per entry in its colour, of the stored kind.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle& caboodle);
  // The 24 hours of the set, of the stored kind.
  void AddHourSeries(const aeolyx_engine_lib::CVizadivaWindShearProfileByHour& set, const std::string& name,
                     platform::ColorRef color, bool excluded);

  int m_iFitLaw = kShearKindPowerLaw;
};

}  // namespace ui
