#pragma once
// The joint distribution of two binned quantities as a coloured surface:
// one cell per pair of bins, coloured by its count of time steps or by its
// share of all of them. The axes always span the bin edges; the user's
// colour scheme and texts survive a rebuild.

#include "plotting/plot_surface.h"

namespace aeolyx_engine_lib {
class CVizadivaStatisticsByTwoBins;
}

namespace ui {

class CPlotJPDSurface : public plotting::MPlotSurface {
 public:
  enum EMode { MODE_COUNTS = 0, MODE_PERCENTAGES = 1 };

  // The primary bins along x, the secondary along y. Any mode other than
  // percentages shows counts.
  void SetData(const aeolyx_engine_lib::CVizadivaStatisticsByTwoBins& statistics, int mode);
};

}  // namespace ui
