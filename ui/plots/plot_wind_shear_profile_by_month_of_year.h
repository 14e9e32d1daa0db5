#pragma once
// Twelve fitted vertical wind profiles, one per calendar month in the
// month's colour, optionally with each month's selected measurements, in a
// window with a legend. A month without a valid fit has no curve.

#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileByMonthOfYear;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearProfileByMonthOfYear : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotWindShearProfileByMonthOfYear();
  ~CPlotWindShearProfileByMonthOfYear() override;

  // The power law's or the log law's curves up to the highest selected
  // height of the overall profile; the user's edits kept.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear& unit, bool powerLaw);

  bool m_bShowMeasuredData = false;
  // Each curve's name carries its fitted parameter.
  bool m_bShowFitParameters = true;
};

}  // namespace ui
