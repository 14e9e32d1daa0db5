#pragma once
// The fitted shear parameter (power-law exponent or roughness length) over
// the bins of a third column, at the bins' centres. A bin without a valid
// fit is a gap.

#include <string>

#include "plotting/plot_curvilinear.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileByBin;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearByBin : public plotting::MPlotCurvilinear {
 public:
  CPlotWindShearByBin();
  ~CPlotWindShearByBin() override;

  // Stores the kind and takes its value axis title, units and scale.
  void SetFitLaw(int kind);
  // One curve of the kind, the user's edits of the plot kept; the bin
  // column titles the x axis.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByBin& unit, int kind);
  // The bins of the unit, of the stored kind.
  void AddBinSeries(const aeolyx_engine_lib::CVizadivaWindShearProfileByBin& unit, const std::string& name,
                    platform::ColorRef color);

  int m_iFitLaw = kShearKindPowerLaw;
};

}  // namespace ui
