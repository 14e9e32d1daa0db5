#pragma once
// The curves of a turbine model drawn on a curvilinear plot with a legend:
// its power curves (power over wind speed, one series per air density) or
// its derating curves (most power over temperature, one series per site
// elevation), in shades of one hue from light to dark. A turbine with one
// curve draws one series named "Power".

#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CTurbineProperties;
}

namespace ui {

class CPlotPowerCurve : public plotting::MPlotCurvilinearWithLegend {
 public:
  explicit CPlotPowerCurve(QWidget* pParent = nullptr);
  void SetTurbine(const aeolyx_engine_lib::CTurbineProperties& turbine);
};

class CPlotDeratingCurve : public plotting::MPlotCurvilinearWithLegend {
 public:
  explicit CPlotDeratingCurve(QWidget* pParent = nullptr);
  void SetTurbine(const aeolyx_engine_lib::CTurbineProperties& turbine);
};

}  // namespace ui
