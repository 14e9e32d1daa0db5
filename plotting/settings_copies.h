#pragma once
// Copies of a plot's settings parts, as its Properties dialog edits them:
// the plot hands them over, the dialog changes them, and the plot applies
// them only when the user confirms. Parts a plot kind does not have stay
// empty.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/cartesian_settings.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/plot_polar_hodograph_settings.h"
#include "plotting/plot_polar_rose_settings.h"
#include "plotting/plot_polar_settings.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"
#include "plotting/settings_groups.h"

namespace plotting {

struct SPlotSettingsCopies {
  MPlotSettings general;
  std::optional<MPlotRectangularSettings> rectangular;
  std::optional<MPlotCartesianSettings> cartesian;
  // A shown series lies on the right y axis (the dialog offers its page).
  bool bRightAxisShown = false;
  // Of curvilinear plots: the series' looks, and what the dialog offers.
  std::optional<MPlotCurvilinearSettings> curvilinear;
  std::vector<std::string> colorSchemeNames;
  bool bColorSchemeMarkers = false;  // the colour-scheme controls
  bool bNumericXAxis = false;
  std::vector<std::size_t> shownOrder;
  // Of time-series plots.
  std::optional<MPlotTimeSeriesSettings> timeSeries;
  // Of polar plots, and the series' looks of roses (their shown order in
  // shownOrder).
  std::optional<MPlotPolarSettings> polar;
  std::optional<MPlotRoseSettings> rose;
  std::optional<MPlotHodographSettings> hodograph;
  // Of polar scatter plots: the points' colour.
  std::optional<platform::ColorRef> pointColor;
  // Of plots that colour a table cell by cell.
  std::optional<MPlotSurfaceSettings> surface;
  // Of day-by-hour colour maps.
  std::optional<MPlotDMapSettings> dmap;
  // Of box plots.
  std::optional<MPlotBoxplotSettings> boxplot;
  // The dialog's window-placement name; empty: the dialog's own.
  std::string placementName;
};

}  // namespace plotting
