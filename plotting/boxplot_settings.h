#pragma once
// The box plot's own settings: how wide the boxes are and the display
// record of each series.

#include <vector>

#include "plotting/channel_properties.h"

namespace plotting {

class MPlotBoxplotSettings {
 public:
  MPlotBoxplotSettings() = default;
  MPlotBoxplotSettings(const MPlotBoxplotSettings&) = default;
  MPlotBoxplotSettings& operator=(const MPlotBoxplotSettings&) = default;
  virtual ~MPlotBoxplotSettings() = default;

  // The width of one series' boxes in tenths of the category width shared
  // among the series ("Bar thickness", from thin to thick).
  int m_nBarThickness = 3;
  // One per series, in series order.
  std::vector<CChannelProperties> m_channels;
};

}  // namespace plotting
