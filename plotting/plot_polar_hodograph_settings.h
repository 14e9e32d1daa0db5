#pragma once
// The looks of a hodograph's vectors: one display record per vector, in
// the order they were added.

#include <vector>

#include "plotting/channel_properties.h"

namespace plotting {

class MPlotHodographSettings {
 public:
  MPlotHodographSettings() = default;
  MPlotHodographSettings(const MPlotHodographSettings&) = default;
  MPlotHodographSettings& operator=(const MPlotHodographSettings&) = default;
  virtual ~MPlotHodographSettings() = default;

  std::vector<CChannelProperties> m_channels;
};

}  // namespace plotting
