#pragma once
// Copies of a plot's settings parts, as its Properties dialog edits them:
// the plot hands them over, the dialog changes them, and the plot applies
// them only when the user confirms. Parts a plot kind does not have stay
// empty.

#include <optional>

#include "plotting/cartesian_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"

namespace plotting {

struct SPlotSettingsCopies {
  MPlotSettings general;
  std::optional<MPlotRectangularSettings> rectangular;
  std::optional<MPlotCartesianSettings> cartesian;
  // A shown series lies on the right y axis (the dialog offers its page).
  bool bRightAxisShown = false;
};

}  // namespace plotting
