#pragma once
// Turbulence intensity over the wind speed bins beside a legend. The
// statistics view shows one column's peak (hidden at first),
// representative and mean TI with a band of one standard error around the
// mean; the category view its representative TI against the normal
// turbulence model of the four IEC categories. Several columns compare
// their representative TI.

#include <array>
#include <vector>

#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaTurbulenceBySpeed;
class CVizadivaTurbulenceBySpeedCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotTurbulenceBySpeed : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotTurbulenceBySpeed();
  ~CPlotTurbulenceBySpeed() override;

  // Replaces the series; the x axis ends at the largest bin edge.
  void SetData(const aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& caboodle, bool bShowIECCategories);
  void AddUnitSeries(const aeolyx_engine_lib::CVizadivaTurbulenceBySpeed& unit, bool single, bool bShowIECCategories);
  // The four category areas up to the speed, the TI axis ending at 1.
  void AddIECCategoryCurves(float largestSpeed);
  // 500 speeds from 1 m/s up to (not including) the largest, and each
  // category's TI there.
  void ComputeIECCategoryCurves(float largestSpeed);

  std::vector<float> m_afCategorySpeeds;
  // A+, A, B, C.
  std::array<std::vector<float>, 4> m_aafCategoryTIs;
  std::array<platform::ColorRef, 4> m_acrCategoryColors;
};

}  // namespace ui
