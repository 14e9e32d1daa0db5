#pragma once
// What a Cartesian plot adds to the rectangular settings: the right-hand
// y axis's title and units (each a default the plot sets and a user text
// that overrides it) and the right axis's scaling and grid settings. The
// right axis is always drawn linear and without grid lines.

#include <string>

#include "plotting/plot_axis.h"

namespace plotting {

class MPlotCartesianSettings {
 public:
  MPlotCartesianSettings() = default;
  MPlotCartesianSettings(const MPlotCartesianSettings&) = default;
  MPlotCartesianSettings& operator=(const MPlotCartesianSettings&) = default;
  virtual ~MPlotCartesianSettings() = default;

  // The user text when it is not empty, else the default.
  const std::string& GetTitle() const { return m_strUserTitle.empty() ? m_strAutoTitle : m_strUserTitle; }
  const std::string& GetUnits() const { return m_strUserUnits.empty() ? m_strAutoUnits : m_strUserUnits; }

  std::string m_strAutoTitle;
  std::string m_strAutoUnits;
  std::string m_strUserTitle;
  std::string m_strUserUnits;
  MPlotAxis m_axis;
};

}  // namespace plotting
