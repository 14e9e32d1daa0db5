#pragma once
// The settings of the triple time-series plot: one time-series group per
// pane, upper, middle and lower, each independent of the others.

#include "plotting/settings_groups.h"

namespace plotting {

class CSettingsGroupTripleTimeSeriesPlot {
 public:
  CSettingsGroupTripleTimeSeriesPlot() = default;
  CSettingsGroupTripleTimeSeriesPlot(const CSettingsGroupTripleTimeSeriesPlot&) = default;
  CSettingsGroupTripleTimeSeriesPlot& operator=(const CSettingsGroupTripleTimeSeriesPlot&) = default;
  virtual ~CSettingsGroupTripleTimeSeriesPlot() = default;

  CSettingsGroupTimeSeriesPlot m_Top;
  CSettingsGroupTimeSeriesPlot m_Middle;
  CSettingsGroupTimeSeriesPlot m_Bottom;
};

}  // namespace plotting
