#pragma once
// The fitted shear parameter (power-law exponent or roughness length) by
// direction sector and bin of a third column as a coloured polar surface:
// a ring per bin, a segment per sector. A cell without a valid fit has no
// value and shows the surface's hatch, never a parameter of 0.

#include "plotting/plot_polar_surface.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileByBinAndSector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotWindShearByBinAndSector : public plotting::MPlotPolarSurface {
 public:
  CPlotWindShearByBinAndSector();
  ~CPlotWindShearByBinAndSector() override;

  // The cells, rings and texts of the kind, the user's settings kept; the
  // caller refreshes.
  void SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileByBinAndSector& unit, int kind);
};

}  // namespace ui
