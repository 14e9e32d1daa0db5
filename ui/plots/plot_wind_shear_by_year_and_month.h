#pragma once
// The fitted shear parameter (power-law exponent or roughness length) over
// January to December for all years and for each calendar year, the years
// in a gradient of colours, in a window with a legend.

#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileByMonthOfYear;
class CVizadivaWindShearProfileByYearAndMonth;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearByYearAndMonth : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotWindShearByYearAndMonth();
  ~CPlotWindShearByYearAndMonth() override;

  // "All Years" from the whole period's set, then a curve per year named by
  // it; exponents or roughness lengths. The legend rebuilt for them.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByYearAndMonth& years,
               const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear& allYears, bool powerLawExponent);
};

}  // namespace ui
