#pragma once
// The fitted shear parameter (power-law exponent or roughness length) over
// the hours of the day for all data and for each calendar month, in a
// window with a legend, or bare for the reports.

#include "plotting/plot_curvilinear.h"
#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CDataFrame;
class CVizadivaSettingsWindShear;
class CVizadivaWindShearProfileByHour;
class CVizadivaWindShearProfileByMonthAndHour;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearByMonthAndHour : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotWindShearByMonthAndHour();
  ~CPlotWindShearByMonthAndHour() override;

  // "All data" from the whole period's set, then January to December; the
  // legend rebuilt for them.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour& months,
               const aeolyx_engine_lib::CVizadivaWindShearProfileByHour& wholePeriod, int kind);
};

class CPlotWindShearByMonthAndHourNoLegends : public plotting::MPlotCurvilinear {
 public:
  CPlotWindShearByMonthAndHourNoLegends();
  ~CPlotWindShearByMonthAndHourNoLegends() override;

  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour& months,
               const aeolyx_engine_lib::CVizadivaWindShearProfileByHour& wholePeriod, int kind);
  // Both sets computed for the frame, of the frame's shear law.
  void SetData(const aeolyx_engine_lib::CDataFrame& frame,
               const aeolyx_engine_lib::CVizadivaSettingsWindShear& settings);
};

}  // namespace ui
