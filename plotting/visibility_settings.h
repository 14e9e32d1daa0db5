#pragma once
// Which series of a Cartesian plot are shown, by series label, so that the
// choice survives when a window empties its plot and fills it again: the
// window reads the settings before the rebuild and applies them after it
// (MPlotCartesian::GetVisibilitySettings and ApplyVisibilitySettings).
// Labels compare as exact texts; a label several series share has one
// entry, true when any of them is shown.

#include <map>
#include <string>

namespace plotting {

class MPlotVisibilitySettings {
 public:
  MPlotVisibilitySettings() = default;
  MPlotVisibilitySettings(const MPlotVisibilitySettings&) = default;
  MPlotVisibilitySettings& operator=(const MPlotVisibilitySettings&) = default;
  virtual ~MPlotVisibilitySettings() = default;

  // False for a label without an entry.
  bool IsShown(const std::string& label) const;
  bool HasEntry(const std::string& label) const { return m_shown.count(label) != 0; }

  std::map<std::string, bool> m_shown;
};

// The triple time-series plot's: its three panes and the entries of its
// common series list (shown: the entry is selected).
class MPlotTripleTSVisibilitySettings {
 public:
  MPlotTripleTSVisibilitySettings() = default;
  MPlotTripleTSVisibilitySettings(const MPlotTripleTSVisibilitySettings&) = default;
  MPlotTripleTSVisibilitySettings& operator=(const MPlotTripleTSVisibilitySettings&) = default;
  virtual ~MPlotTripleTSVisibilitySettings() = default;

  MPlotVisibilitySettings m_top;
  MPlotVisibilitySettings m_middle;
  MPlotVisibilitySettings m_bottom;
  MPlotVisibilitySettings m_commonSeries;
};

}  // namespace plotting
